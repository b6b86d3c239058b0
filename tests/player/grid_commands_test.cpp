// The grid commands: the staircases (where they lead, shafts, the ironman rule, the
// question before leaving a guild quest's level), the steps the direction commands
// share ("easy_open", the direction, the turn, confusion, counts, a monster in the way),
// searching, jamming and the alter command.
#include "player/grid_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/message_log.h"
#include "data/data_state.h"
#include "support/level_test_support.h"
#include "support/screen_test_support.h"
#include "world/world_state.h"

namespace {

// Gives each staircase case a tiny level, a fresh message log and quest tables of its own. The
// game reaches limits and quests through global pointers, so the fixture points those at its own
// members and puts the old pointers back afterwards.
class StairsCommands : public ScreenFixture {
protected:
    limits_entry limits{};
    // Two rows, matching the quest_count of 2 set below. Only row 1 is ever filled; row 0 stays
    // zeroed.
    quest_entry quests[2]{};
    // The globals as found. They must be restored, since limits and quests die with the fixture
    // and the pointers would dangle in the next test.
    limits_entry *saved_limits = nullptr;
    quest_entry *saved_quests = nullptr;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        saved_limits = game_limits;
        saved_quests = quest_info;
        limits.quest_count = 2;
        game_limits = &limits;
        quest_info = quests;
        // The log has to exist before a command writes a message. It is released in TearDown, and
        // stand_on swaps it for a new one, so there is one log at a time.
        allocate_message_log();
        character_exists = true;
        option(OPT_auto_more, true);
        clear_level_map();
        // In a 3 by 3 level, (1, 1) is the one grid not on the edge. It is also the grid stand_on
        // changes, so the player is always on the feature under test.
        player->level_height = 3;
        player->level_width = 3;
        player->grid_y = 1;
        player->grid_x = 1;
    }

    void TearDown() override
    {
        game_limits = saved_limits;
        quest_info = saved_quests;
        character_exists = false;
        release_message_log();
        clear_level_map();
        ScreenFixture::TearDown();
    }

    // A fresh log for each case, so a repeated message is read as itself.
    void stand_on(int feature, int depth)
    {
        release_message_log();
        allocate_message_log();
        set_grid_feature(1, 1, feature);
        player->dungeon_level = static_cast<std::int16_t>(depth);
        // Cleared so that the values read after a command come from that command and not from the
        // case before.
        player->energy_used = 0;
        player->leaving_level = 0;
        player->arrival_stair = 0;
    }

    // A guild quest of that kind waiting at that depth.
    void quest_at(int depth, int kind)
    {
        // Depth 0 with kind 0 empties the row again, which is how a table case without a quest
        // removes the quest left by an earlier case.
        quests[1].quest_kind = static_cast<byte>(kind);
        quests[1].active_level = static_cast<byte>(depth);
    }
};

// A staircase moves one level and a shaft two, so a shaft goes from 5 to 3 or to 7. A shaft is cut
// to one level by the town (1 to 0), by the bottom (126 to 127) or by a quest on the level between
// (5 to 4 with a quest at 4). The arrival stair points back the way the player came: a shaft after
// a full two-level move, a plain staircase after a shortened one.
TEST_F(StairsCommands, EachStaircaseLeadsWhereItShould)
{
    const struct {
        const char *name;
        int feature;
        bool up;
        int depth, quest_depth;
        int new_depth, arrival;
    } cases[] = {
        {"up a staircase", FEAT_UP_STAIRCASE, true, 5, 0, 4, FEAT_DOWN_STAIRCASE},
        {"up a shaft", FEAT_UP_SHAFT, true, 5, 0, 3, FEAT_DOWN_SHAFT},
        {"up a shaft into the town", FEAT_UP_SHAFT, true, 1, 0, 0, FEAT_DOWN_STAIRCASE},
        {"up a shaft to a quest", FEAT_UP_SHAFT, true, 5, 4, 4, FEAT_DOWN_STAIRCASE},
        {"down a staircase", FEAT_DOWN_STAIRCASE, false, 5, 0, 6, FEAT_UP_STAIRCASE},
        {"down a shaft", FEAT_DOWN_SHAFT, false, 5, 0, 7, FEAT_UP_SHAFT},
        {"down a shaft to the bottom", FEAT_DOWN_SHAFT, false, 126, 0, 127, FEAT_UP_STAIRCASE},
        {"down a shaft to a quest", FEAT_DOWN_SHAFT, false, 5, 6, 6, FEAT_UP_STAIRCASE},
    };
    for (const auto &c : cases) {
        // The quest lies at the destination, not on the level being left, so the question about
        // abandoning a quest plays no part here.
        quest_at(c.quest_depth, c.quest_depth ? 1 : 0);
        stand_on(c.feature, c.depth);
        if (c.up) {
            go_up_stairs_command();
        } else {
            go_down_stairs_command();
        }
        EXPECT_EQ(player->dungeon_level, c.new_depth) << c.name;
        EXPECT_EQ(player->arrival_stair, c.arrival) << c.name;
        EXPECT_EQ(player->energy_used, 100) << c.name;
        EXPECT_EQ(player->leaving_level, 1) << c.name;
        // Index 0 is the newest message, so the staircase line must be the last thing the command
        // says.
        EXPECT_EQ(fetch_message_type(0), MESSAGE_STAIRS) << c.name;
        EXPECT_STREQ(fetch_message_text(0), c.up ? "階段を上って新たなる迷宮へと足を踏み入れた。"
                                                 : "階段を下りて新たなる迷宮へと足を踏み入れた。")
            << c.name;
    }
}

// Besides bare floor, the table tries staircases and shafts of the opposite way. Depth 5 leaves
// room to move both up and down, so a refusal can only come from the feature underfoot.
TEST_F(StairsCommands, NoStaircaseOfThatWayNoStepAndNoTime)
{
    const struct {
        int feature;
        bool up;
        const char *message;
    } cases[] = {
        {FEAT_FLOOR, true, "ここには上り階段が見当たらない。"},
        {FEAT_DOWN_STAIRCASE, true, "ここには上り階段が見当たらない。"},
        {FEAT_DOWN_SHAFT, true, "ここには上り階段が見当たらない。"},
        {FEAT_FLOOR, false, "ここには下り階段が見当たらない。"},
        {FEAT_UP_STAIRCASE, false, "ここには下り階段が見当たらない。"},
        {FEAT_UP_SHAFT, false, "ここには下り階段が見当たらない。"},
    };
    for (const auto &c : cases) {
        stand_on(c.feature, 5);
        if (c.up) {
            go_up_stairs_command();
        } else {
            go_down_stairs_command();
        }
        EXPECT_STREQ(fetch_message_text(0), c.message);
        EXPECT_EQ(player->dungeon_level, 5);
        EXPECT_EQ(player->energy_used, 0);
        EXPECT_EQ(player->leaving_level, 0);
    }
}

TEST_F(StairsCommands, AnIronmanNeverGoesUp)
{
    option(OPT_adult_ironman, true);
    stand_on(FEAT_UP_STAIRCASE, 5);
    go_up_stairs_command();
    EXPECT_STREQ(fetch_message_text(0), "何も起きなかった！");
    EXPECT_EQ(player->dungeon_level, 5);
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(player->leaving_level, 0);

    // The way down stays open under the same option; stand_on has put the depth back to 5, so one
    // step gives 6.
    stand_on(FEAT_DOWN_STAIRCASE, 5);
    go_down_stairs_command();
    EXPECT_EQ(player->dungeon_level, 6);
}

// Each kind that asks is run twice: "n" must leave level and energy untouched, "y" must go down
// and cost a full turn. Kind 1 is left without a question even with the option on.
TEST_F(StairsCommands, LeavingAGuildQuestsLevelIsConfirmedFirst)
{
    const struct {
        int kind;
        const char *question;   // null: nothing is asked
    } cases[] = {
        {1, nullptr},
        {3, "クエストに失敗するかもしれませんがよろしいですか? "},
        {4, "クエストに失敗するかもしれませんがよろしいですか? "},
        {5, "クエストに失敗しますがよろしいですか? "},   // the quest item is not carried
        {6, "クエストに失敗しますがよろしいですか? "},
        {8, "クエストに失敗しますがよろしいですか? "},
    };
    option(OPT_verify_leave_quests, true);
    for (const auto &c : cases) {
        quest_at(5, c.kind);
        stand_on(FEAT_DOWN_STAIRCASE, 5);
        // Drops the screens recorded by earlier cases, so prompts() holds only what this case
        // asked.
        screen_test.rows_at_waits.clear();
        if (!c.question) {
            go_down_stairs_command();
            EXPECT_TRUE(prompts().empty()) << c.kind;
            EXPECT_EQ(player->dungeon_level, 6) << c.kind;
            continue;
        }
        keys("n");
        go_down_stairs_command();
        ASSERT_FALSE(prompts().empty()) << c.kind;
        // rfind with position 0 tests for a prefix; whatever the prompt line shows after the
        // question is ignored.
        EXPECT_EQ(prompts()[0].rfind(c.question, 0), 0u) << c.kind << ": " << prompts()[0];
        EXPECT_EQ(player->dungeon_level, 5) << c.kind;
        EXPECT_EQ(player->energy_used, 0) << c.kind;

        // No new stand_on is needed: the refusal left the player on the same staircase at depth 5
        // with no energy used.
        keys("y");
        go_down_stairs_command();
        EXPECT_EQ(player->dungeon_level, 6) << c.kind;
        EXPECT_EQ(player->energy_used, 100) << c.kind;
    }
}

TEST_F(StairsCommands, WithoutTheOptionAQuestLevelIsLeftUnasked)
{
    // Kind 6 does ask when the option is on, as the test above shows, so the silence here is due
    // to the option alone.
    quest_at(5, 6);
    stand_on(FEAT_UP_STAIRCASE, 5);
    go_up_stairs_command();
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(player->dungeon_level, 4);
}

// ---------------------------------------------------------------- direction commands

constexpr int KIND_SPIKE = level_test::KIND_JUNK;

// Runs the commands that act on a neighbouring grid. Directions are keypad digits: from the player
// at (2, 3), 6 is (2, 4), 3 is (3, 4) and 7 is (1, 2). Cases place a feature with put and then run
// the command through start.
class DirectionCommands : public level_test::LevelFixture {
protected:
    // The player at (2, 3); the grid east of the player is what a case puts there.
    void SetUp() override
    {
        LevelFixture::SetUp();
        lay_out({
            "#######",
            "#.....#",
            "#..@..#",
            "#.....#",
            "#######"});
        map_test::tables.kinds[KIND_SPIKE].tval = TVAL_SPIKE;
    }

    static void put(int y, int x, int feature) { set_grid_feature(y, x, feature); }

    // One command, as the command reader starts it: no direction yet, no energy used.
    static void start(void (*command)(), int direction = 0, int count = 0)
    {
        // Direction 0 leaves the command to find or ask for one. The count goes into
        // command_argument while command_repeat is zeroed, so a repeat seen afterwards was set by
        // the command itself.
        player->command_direction = static_cast<std::int16_t>(direction);
        player->command_argument = static_cast<std::int16_t>(count);
        player->command_repeat = 0;
        player->energy_used = 0;
        command();
    }

    static void carry_spikes(int count)
    {
        // The slot is rebuilt from an empty object, so nothing remains of a stack used up earlier.
        inventory[0] = object_instance{};
        inventory[0].kind = KIND_SPIKE;
        inventory[0].tval = TVAL_SPIKE;
        inventory[0].number = static_cast<byte>(count);
        player->pack_count = 1;
    }
};

TEST_F(DirectionCommands, ACancelledOrRefusedCommandTakesNoTime)
{
    put(2, 4, FEAT_FLOOR);
    key(27);
    start(close_command);
    EXPECT_EQ(player->energy_used, 0) << "ESC at the direction prompt";

    // The direction is given, so no prompt comes up and the refusal comes from testing the grid,
    // before any energy is spent.
    start(close_command, 6);
    EXPECT_EQ(player->energy_used, 0) << "nothing to close";
    EXPECT_TRUE(said("そこには閉じるものが見当たらない。"));
}

TEST_F(DirectionCommands, ACountRepeatsAndAMonsterInTheWayIsAttacked)
{
    put(2, 4, FEAT_CLOSED_DOOR_FIRST + 7);   // locked hard: the lock resists
    player->skill_disarm = 0;
    // The lock is picked by a random roll, so a fixed seed makes the failed try repeatable.
    seed_random_state(7);
    start(open_command, 6, 5);
    EXPECT_EQ(player->energy_used, 100);
    ASSERT_NE(level_map.feature[2][4], FEAT_OPEN_DOOR) << "2 in 100 would open it; this seed does not";
    // The try just made counts as one of the five, which leaves 4.
    EXPECT_EQ(player->command_repeat, 4) << "the count is the repeat count";
    EXPECT_TRUE(said("鍵をはずせなかった。"));

    place_monster(level_test::RACE_ORC, 2, 4);
    forget_messages();
    start(open_command, 6, 5);
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(player->command_repeat, 0) << "a fight ends the repeat";
    EXPECT_TRUE(said("モンスターが立ちふさがっている！"));
    // The attack takes the place of the opening, so the lock is not even tried.
    EXPECT_EQ(level_map.feature[2][4], FEAT_CLOSED_DOOR_FIRST + 7);
}

TEST_F(DirectionCommands, EasyOpenTakesTheOneCandidateWithoutAsking)
{
    set_option(OPT_easy_open, true);
    put(1, 2, FEAT_CLOSED_DOOR_FIRST);
    start(open_command);
    EXPECT_TRUE(prompts().empty()) << "no direction was asked";
    EXPECT_EQ(level_map.feature[1][2], FEAT_OPEN_DOOR);
    EXPECT_EQ(player->energy_used, 100);

    // The door opened a moment ago is now the one open door beside the player, so closing needs no
    // direction either.
    start(close_command);
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(level_map.feature[1][2], FEAT_CLOSED_DOOR_FIRST);

    // Two doors: the player must say which.
    put(3, 4, FEAT_CLOSED_DOOR_FIRST);
    // Answers the prompt with southeast, the door at (3, 4); the other door must stay shut.
    key('3');
    start(open_command);
    EXPECT_FALSE(prompts().empty());
    EXPECT_EQ(level_map.feature[3][4], FEAT_OPEN_DOOR);
    EXPECT_EQ(level_map.feature[1][2], FEAT_CLOSED_DOOR_FIRST);
}

// The turning aside is random, so up to 39 seeds are tried until one shows it. The turn is spent
// in every round, even when the command ends up at a grid with nothing to open.
TEST_F(DirectionCommands, ConfusionMayTurnTheCommandAside)
{
    put(2, 4, FEAT_CLOSED_DOOR_FIRST);
    player->timed_effects[TIMED_CONFUSED] = 10;
    bool turned = false;
    for (int seed = 1; seed < 40 && !turned; seed++) {
        seed_random_state(static_cast<std::uint32_t>(seed));
        // A round that was not turned aside leaves the door open, so it is closed again before the
        // next.
        put(2, 4, FEAT_CLOSED_DOOR_FIRST);
        forget_messages();
        start(open_command, 6);
        EXPECT_EQ(player->energy_used, 100);
        // A plain door opens at the first try, so one still closed means the command went to
        // another grid. The other neighbours are floor, hence the message that there is nothing to
        // open.
        if (level_map.feature[2][4] == FEAT_CLOSED_DOOR_FIRST) {
            turned = true;
            EXPECT_TRUE(said("あなたは混乱している。"));
            EXPECT_TRUE(said("そこには開けるものが見当たらない。")) << "the grid turned to is tested anew";
        }
    }
    EXPECT_TRUE(turned);
}

TEST_F(DirectionCommands, SearchingOnceOrInSearchMode)
{
    start(search_once_command, 0, 3);
    EXPECT_EQ(player->energy_used, 100);
    // A count of 3 includes the search just done, leaving 2.
    EXPECT_EQ(player->command_repeat, 2);

    // The search above used 100; cleared to show that switching the mode is free.
    player->energy_used = 0;
    toggle_search_mode_command();
    EXPECT_EQ(player->search_mode, 1);
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_TRUE(player->pending_update & UPDATE_BONUSES) << "search mode costs speed";
    toggle_search_mode_command();
    EXPECT_EQ(player->search_mode, 0);
}

// Door features run from plain through locked to stuck, with stuck strength 0 at offset 8. A spike
// turns a door into its stuck form and adds one strength up to the last: plain 0 becomes 8, then
// 9; 9 becomes 10; locked 7 becomes 15, already the last, and gains no more.
TEST_F(DirectionCommands, SpikesJamADoorHarderEachTime)
{
    start(jam_door_command, 6);
    EXPECT_TRUE(said("くさびを持っていない！"));
    EXPECT_EQ(player->energy_used, 0);

    // One spike for each row of the table; the check after the loop relies on these numbers
    // matching.
    carry_spikes(3);
    const struct {
        int before, after;
    } cases[] = {
        {FEAT_CLOSED_DOOR_FIRST, FEAT_CLOSED_DOOR_FIRST + 9},    // plain: stuck 1
        {FEAT_CLOSED_DOOR_FIRST + 9, FEAT_CLOSED_DOOR_FIRST + 10},
        {FEAT_CLOSED_DOOR_FIRST + 7, FEAT_CLOSED_DOOR_LAST},     // locked 7: stuck 7
    };
    for (const auto &c : cases) {
        put(2, 4, c.before);
        forget_messages();
        start(jam_door_command, 6, 5);
        EXPECT_EQ(level_map.feature[2][4], c.after) << c.before;
        EXPECT_EQ(player->energy_used, 100);
        EXPECT_EQ(player->command_repeat, 0) << "jamming takes no count";
        EXPECT_TRUE(said("ドアにくさびを打ち込んだ。"));
    }
    EXPECT_EQ(inventory[0].kind, 0) << "the three spikes are used up";
    carry_spikes(1);
    put(2, 4, FEAT_CLOSED_DOOR_LAST);
    start(jam_door_command, 6);
    EXPECT_EQ(level_map.feature[2][4], FEAT_CLOSED_DOOR_LAST) << "the hardest stays as it is";
}

TEST_F(DirectionCommands, AlterDoesWhatTheGridCallsFor)
{
    // Skills high enough that each dig, lock and trap is settled in one command, so one start per
    // row is enough.
    player->skill_digging = 5000;
    player->skill_disarm = 500;
    // The message for the player's own trap is built from the terrain's name, so the name must be
    // set for the row that expects it.
    map_test::tables.terrain[FEAT_PLAYER_TRAP_FIRST].japanese_name = level_test::terrain_name_block.add("仕掛け");
    // Taken after the add, because adding text may move the block.
    terrain_names = level_test::terrain_name_block.text.data();
    // A null message means the text is not checked. The last two rows have nothing to alter, yet
    // they still cost a full turn.
    const struct {
        int feature, after;
        const char *message;
    } cases[] = {
        {FEAT_RUBBLE, FEAT_FLOOR, "岩石をくずした。"},
        {FEAT_GRANITE, FEAT_FLOOR, "穴を掘り終えた。"},
        {FEAT_CLOSED_DOOR_FIRST, FEAT_OPEN_DOOR, nullptr},
        {FEAT_TRAP_FIRST + 8, FEAT_FLOOR, "罠を解除した。"},
        {FEAT_PLAYER_TRAP_FIRST, FEAT_FLOOR, "仕掛けを解除した。"},
        {FEAT_OPEN_DOOR, FEAT_OPEN_DOOR, "おっと..."},
        {FEAT_FLOOR, FEAT_FLOOR, "おっと..."},
    };
    for (const auto &c : cases) {
        put(2, 4, c.feature);
        // A finished dig or disarming makes the player forget the grid, so the mark is set again
        // for each row.
        level_map.grid_info[2][4] |= GRID_REMEMBERED;
        forget_messages();
        start(alter_grid_command, 6);
        EXPECT_EQ(level_map.feature[2][4], c.after) << c.feature;
        EXPECT_EQ(player->energy_used, 100) << c.feature;
        if (c.message) {
            EXPECT_TRUE(said(c.message)) << c.feature;
        }
    }
    // The last row left plain floor at (2, 4), so the orc is all there is to act on.
    place_monster(level_test::RACE_ORC, 2, 4);
    forget_messages();
    start(alter_grid_command, 6);
    EXPECT_FALSE(said("モンスターが立ちふさがっている！")) << "alter attacks without a word";
}

// The count is returned and the position of a match goes out through the two pointers. The
// optional own grid raises the count from 2 to 3, and forgetting (3, 4) lowers it to 1.
TEST_F(DirectionCommands, AdjacentFeaturesAreCountedInsideTheLevel)
{
    auto is_door = [](int f) { return f >= FEAT_CLOSED_DOOR_FIRST && f <= FEAT_CLOSED_DOOR_LAST; };
    put(1, 2, FEAT_CLOSED_DOOR_FIRST);
    put(3, 4, FEAT_CLOSED_DOOR_FIRST + 2);
    put(2, 3, FEAT_CLOSED_DOOR_FIRST);   // under the player: counted only when asked
    int y = 0, x = 0;
    EXPECT_EQ(count_adjacent_features(&y, &x, is_door, false), 2);
    EXPECT_EQ(std::make_pair(y, x), std::make_pair(3, 4)) << "the last one found";
    EXPECT_EQ(count_adjacent_features(&y, &x, is_door, true), 3);
    forget_grid(3, 4);
    EXPECT_EQ(count_adjacent_features(&y, &x, is_door, false), 1) << "only remembered grids";
    // Seen from (2, 3), (1, 2) is one row up and one column left, keypad 7; (3, 3) is straight
    // below, keypad 2.
    EXPECT_EQ(compute_direction_to_grid(1, 2), 7);
    EXPECT_EQ(compute_direction_to_grid(3, 3), 2);
}

}  // namespace
