// Tests of moving the character: what walking into walls, rubble, doors, monsters, shop
// entrances and traps does and costs, confusion, counts, the direction prompt with both
// keysets, searching, resting, and the objects met underfoot or taken from the menu.
#include "player/movement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/interned_strings.h"
#include "core/repeat_queue.h"
#include "game/command_dispatcher.h"
#include "player/command_reader.h"
#include "player/targeting.h"
#include "support/level_test_support.h"

namespace {

using level_test::KIND_CHEST;
using level_test::KIND_GOLD;
using level_test::KIND_JUNK;
using level_test::KIND_POTION;
using level_test::KIND_SWORD;
using level_test::RACE_ORC;
using strings = std::vector<std::string>;

// The player at (2, 3) in a lit room; north of the player is what the test puts there.
const std::vector<std::string> ROOM = {
    "#######",
    "#.....#",
    "#..@..#",
    "#.....#",
    "#######",
};

// Coordinates are (y, x). ROOM has 5 rows and 7 columns, so the floor spans rows 1 to 3 and
// columns 1 to 5, and (1, 3) is directly north of the start.
class Movement : public level_test::LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        lay_out(ROOM);
    }

    // Takes one step and clears energy_used first, so that its value afterwards is the cost of
    // this step alone. Directions follow the numeric keypad: from (2, 3), 8 leads to (1, 3) and 6
    // to (2, 4). A direction of 0 leaves the choice open, and the command then asks for it.
    static void walk(int direction)
    {
        player->command_direction = static_cast<std::int16_t>(direction);
        player->energy_used = 0;
        walk_command();
    }

    // Prepares the step as walk() does but runs the other command. The tests below depend on the
    // differences: a jump bumps into a door that easy_alter would have a walk open, and picks up
    // an object that a walk merely announces.
    static void jump(int direction)
    {
        player->command_direction = static_cast<std::int16_t>(direction);
        player->energy_used = 0;
        jump_command();
    }

    // Checks both records of the position, the coordinates in the player record and the -1 that
    // marks the player in monster_index. A move that updated just one of them fails here.
    static bool player_at(int y, int x)
    {
        return player->grid_y == y && player->grid_x == x && level_map.monster_index[y][x] == -1;
    }
};

// The obstacle counts as remembered because forget_grid is not called, unlike in the next test.
// The refusal then comes before the turn begins, which leaves energy_used at 0.
TEST_F(Movement, WalkingIntoARememberedObstacleCostsNothing)
{
    struct obstacle_case {
        int feature;
        const char *message;
    };
    // The two door rows are the ends of the closed-door range, so the message must not depend on
    // which feature of that range stands there.
    const obstacle_case cases[] = {
        {FEAT_GRANITE, "行く手に壁がある！"},
        {FEAT_PERMANENT_FIRST, "行く手に壁がある！"},
        {FEAT_SECRET_DOOR, "行く手に壁がある！"},   // a secret door looks like any wall
        {FEAT_RUBBLE, "行く手に岩石がある！"},
        {FEAT_CLOSED_DOOR_FIRST, "行く手にドアがある！"},
        {FEAT_CLOSED_DOOR_LAST, "行く手にドアがある！"},
    };
    for (const obstacle_case &c : cases) {
        SCOPED_TRACE(c.feature);
        // The check below compares the whole message list, so a line left over from the previous
        // case would fail it.
        forget_messages();
        // No case lets the player leave (2, 3), so the same cell to the north can be overwritten
        // for each obstacle.
        set_grid_feature(1, 3, c.feature);
        walk(8);
        EXPECT_EQ(player->energy_used, 0);
        EXPECT_TRUE(player_at(2, 3));
        EXPECT_EQ(messages(), strings{c.message});
    }
}

TEST_F(Movement, BumpingIntoAnUnknownObstacleCostsATurnAndRemembersIt)
{
    // Holds the two messages in the order they must appear: bump when the obstacle is first met,
    // known when the same walk is tried again.
    struct obstacle_case {
        int feature;
        const char *bump;
        const char *known;
    };
    const obstacle_case cases[] = {
        {FEAT_GRANITE, "壁が行く手をはばんでいるようだ。", "行く手に壁がある！"},
        {FEAT_RUBBLE, "岩石が行く手をはばんでいるようだ。", "行く手に岩石がある！"},
        {FEAT_CLOSED_DOOR_FIRST, "ドアが行く手をはばんでいるようだ。", "行く手にドアがある！"},
    };
    for (const obstacle_case &c : cases) {
        SCOPED_TRACE(c.feature);
        forget_messages();
        set_grid_feature(1, 3, c.feature);
        // Without this the first walk would be the free refusal of the previous test, and neither
        // the bump message nor the cost of 100 would appear.
        forget_grid(1, 3);
        // A rest in progress is set up just so that its drop to 0 can show the disturbance.
        player->rest_count = 5;
        walk(8);
        EXPECT_EQ(player->energy_used, 100);
        EXPECT_TRUE(player_at(2, 3));
        EXPECT_TRUE(level_map.grid_info[1][3] & GRID_REMEMBERED);
        EXPECT_EQ(player->rest_count, 0) << "the bump disturbs";
        // Read before the second walk, while the bump is the only message since forget_messages().
        EXPECT_EQ(fetch_message_type(0), 15) << "hitwall";
        // The first walk has set GRID_REMEMBERED, so the same step is now refused for nothing,
        // with the wording for a known obstacle.
        walk(8);
        EXPECT_EQ(player->energy_used, 0);
        EXPECT_EQ(messages(), (strings{c.bump, c.known}));
    }
}

TEST_F(Movement, WalkingOntoFloorMovesThePlayerAndAsksForTheView)
{
    walk(6);
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_TRUE(player_at(2, 4));
    // The cell left behind must go back to 0, or the map would hold the player in two places.
    EXPECT_EQ(level_map.monster_index[2][3], 0);
    // Comparing the masked value with the full mask requires all three flags at once. A plain
    // truth test would pass with any one of them, while other pending updates are still allowed
    // here.
    EXPECT_EQ(player->pending_update & (UPDATE_VIEW | UPDATE_PANEL | UPDATE_MONSTER_DISTANCES),
              UPDATE_VIEW | UPDATE_PANEL | UPDATE_MONSTER_DISTANCES);
    // Direction 7 is up and to the left, so this step goes from (2, 4) to (1, 3).
    walk(7);
    EXPECT_TRUE(player_at(1, 3));
    EXPECT_TRUE(messages().empty());
}

TEST_F(Movement, ACountGivenWithTheCommandBecomesItsRepeatCount)
{
    // The step being taken uses up one of the five, which leaves 4 to repeat. The argument itself
    // must be cleared, or the next command would take the count again.
    player->command_argument = 5;
    walk(6);
    EXPECT_EQ(player->command_repeat, 4);
    EXPECT_EQ(player->command_argument, 0);
    EXPECT_TRUE(player->pending_redraw & REDRAW_STATE);

    // A walk refused before it starts keeps the count for nothing.
    player->command_repeat = 0;
    player->command_argument = 5;
    // The player stands at (2, 4) after the first step, so the wall belongs at (1, 4) to be in the
    // way of direction 8.
    set_grid_feature(1, 4, FEAT_GRANITE);
    walk(8);
    EXPECT_EQ(player->command_repeat, 0);
}

TEST_F(Movement, AConfusedWalkMayStumbleIntoAWallAndStillCostTheTurn)
{
    // In a corridor one cell high, the only open neighbour of (1, 1) is (1, 2). A step in any
    // other direction meets a wall, so each walk ends in one of just two ways.
    lay_out({
        "#####",
        "#@..#",
        "#####",
    });
    player->timed_effects[TIMED_CONFUSED] = 10;
    int moved = 0, stumbled = 0;
    // Fixed seeds make the run repeatable. The two counters demand that both outcomes occur
    // somewhere in the sixty tries, without tying an outcome to a particular seed.
    for (std::uint32_t seed = 1; seed <= 60; seed++) {
        // A walk that succeeded left the player at (1, 2), so each try has to start again from the
        // west end.
        map_test::move_player_to(1, 1);
        forget_messages();
        seed_random_state(seed);
        walk(6);
        // The cost is the same for both outcomes. The wall message is the one of the free refusal,
        // but here the confusion has already committed the player to the turn.
        EXPECT_EQ(player->energy_used, 100) << "seed " << seed;
        if (player_at(1, 2)) {
            moved++;
        } else {
            EXPECT_TRUE(player_at(1, 1));
            EXPECT_EQ(messages(), (strings{"あなたは混乱している。", "行く手に壁がある！"})) << "seed " << seed;
            stumbled++;
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_GT(stumbled, 0);
}

TEST_F(Movement, WithEasyAlterAKnownDoorIsWorkedOnInsteadOfBumped)
{
    set_grid_feature(1, 3, FEAT_CLOSED_DOOR_FIRST);
    set_option(OPT_easy_alter, true);
    walk(8);
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_TRUE(player_at(2, 3));
    EXPECT_TRUE(messages().empty()) << "no bump: the alter command took it";
    EXPECT_EQ(level_map.feature[1][3], FEAT_OPEN_DOOR) << "and opened the door";

    set_grid_feature(1, 3, FEAT_CLOSED_DOOR_FIRST + 8);   // stuck: the alter command gives up at once
    set_option(OPT_always_repeat, true);
    // This calls the step itself instead of walk_command(), so the direction and the energy that
    // walk() would set are prepared by hand.
    player->command_direction = 8;
    player->energy_used = 0;
    step_player_in_direction(8, false);
    EXPECT_EQ(player->command_repeat, 0) << "the stuck door ended the repeat";
    set_grid_feature(1, 3, FEAT_CLOSED_DOOR_FIRST + 7);
    // With no disarming skill the lock is likely to hold, and the fixed seed makes the result
    // repeatable. The ASSERT after the walk guards that assumption: if the order of random draws
    // changes, another seed has to be chosen.
    player->skill_disarm = 0;
    seed_random_state(3);
    walk(8);
    ASSERT_EQ(level_map.feature[1][3], FEAT_CLOSED_DOOR_FIRST + 7) << "this seed leaves the lock shut";
    EXPECT_EQ(player->command_repeat, 99) << "a lock that resists is tried again and again";
    // The 99 left by the walk would otherwise hide whether the jump sets a repeat count of its
    // own.
    player->command_repeat = 0;
    forget_messages();

    // Jumping never opens a door: it bumps into it.
    jump(8);
    // The door is the locked one from above and is still known, yet the jump pays the full turn.
    // The free refusal for remembered obstacles holds for walking, and the message here differs
    // from both walking ones.
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_TRUE(player_at(2, 3));
    EXPECT_EQ(messages(), strings{"ドアが行く手をはばんでいる。"});
    EXPECT_EQ(player->command_repeat, 0);
}

TEST_F(Movement, SteppingOntoAShopEntranceQueuesTheStoreAndCostsNothing)
{
    set_grid_feature(2, 4, FEAT_SHOP_FIRST);
    // The step does take place, as the position shows, but its energy is given back as 0 and the
    // store command waits in next_command_key.
    walk(6);
    EXPECT_TRUE(player_at(2, 4));
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(player->next_command_key, '_');

    player->next_command_key = 0;
    player->energy_used = 0;
    // Holding still on the entrance has to queue the store again. Both fields were cleared just
    // before, so the values checked come from this call and not from the step.
    hold_command();
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(player->next_command_key, '_');
}

TEST_F(Movement, WalkingIntoAMonsterAttacksItWithoutMoving)
{
    const int seen = place_monster(RACE_ORC, 2, 4);
    const int unseen = place_monster(RACE_ORC, 1, 3);
    // An unseen monster must stop the walk in the same way: the player attacks, pays the turn and
    // stays put, instead of moving into an occupied cell.
    monster_list[unseen].visible = 0;
    walk(6);
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_TRUE(player_at(2, 3));
    // The cell must still hold the same monster index, so the check also relies on the orc
    // surviving one round of blows.
    EXPECT_EQ(level_map.monster_index[2][4], seen);
    walk(8);
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_TRUE(player_at(2, 3));
    EXPECT_EQ(level_map.monster_index[1][3], unseen);
}

TEST_F(Movement, AHiddenTrapUnderfootIsRevealedAndSprung)
{
    set_grid_feature(2, 4, FEAT_HIDDEN_TRAP);
    player->hp = player->max_hp = 5000;   // whatever the trap turns out to be
    walk(6);
    EXPECT_TRUE(player_at(2, 4));
    // Which trap appears is not fixed, so the test accepts the whole range from FEAT_TRAP_FIRST to
    // FEAT_TRAP_LAST.
    EXPECT_GE(level_map.feature[2][4], FEAT_TRAP_FIRST);
    EXPECT_LE(level_map.feature[2][4], FEAT_TRAP_LAST);
    ASSERT_GE(messages().size(), 2u) << "the trap says what it does";
    EXPECT_EQ(messages()[0], "トラップだ！");

    // A trap set by the player gives a single message about examining it, and the exact comparison
    // below rules out the announcement that the hidden trap gave.
    set_grid_feature(2, 5, FEAT_PLAYER_TRAP_FIRST);
    forget_messages();
    walk(6);
    EXPECT_TRUE(player_at(2, 5));
    EXPECT_EQ(messages(), strings{"自分で仕掛けたトラップを調べた。"});
}

TEST_F(Movement, TheDirectionPromptTakesStandardAndRogueLikeKeys)
{
    load_movement_keymaps();
    // The x is refused with a message and the prompt comes back for the 8, which is why two
    // prompts are recorded for one step.
    keys("x8");
    walk(0);
    EXPECT_TRUE(player_at(1, 3));
    EXPECT_EQ(player->command_direction, 8);
    EXPECT_EQ(messages(), strings{"無効な方向です！"});
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts()[0], "方向 (ESCで中断)?");

    set_option(OPT_rogue_like_commands, true);
    // With the rogue-like keys, j steps down from (1, 3) to (2, 3), and the l below steps right to
    // (2, 4).
    keys("j");
    walk(0);
    EXPECT_TRUE(player_at(2, 3));
    keys("5l");   // 5 is no step
    walk(0);
    EXPECT_TRUE(player_at(2, 4));

    // Escape leaves the command without a direction, so no step is taken and no energy is spent.
    keys("\x1b");
    walk(0);
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_TRUE(player_at(2, 4));
}

TEST_F(Movement, AKeymappedKeyWalksThroughTheCommandReaderWithoutAPrompt)
{
    load_movement_keymaps();
    set_option(OPT_rogue_like_commands, true);
    keys("k");
    // The reader turns k into the walking command and its direction together. Dispatching must
    // follow, and finds the direction already set, so it has no reason to ask.
    read_command(false);
    EXPECT_EQ(player->command_key, ';');
    dispatch_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_TRUE(player_at(1, 3));
    EXPECT_EQ(prompts().size(), 1u) << "only the wait for the command";
    // Guards the read of values[1] below, where the direction is stored for repeating the command.
    ASSERT_GE(repeat_queue.count, 2);
    EXPECT_EQ(repeat_queue.values[1], 8) << "^V walks the same way";
}

TEST_F(Movement, HoldingStillTakesATurnAndMeetsTheObjectsUnderfoot)
{
    place_object(KIND_POTION, 2, 3);
    set_option(OPT_always_pickup, true);
    // This variant turns the pickup setting round: with always_pickup on, the potion is merely
    // announced and stays on the floor for the next part of the test.
    hold_inverted_pickup_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(messages(), strings{"回復の薬がある。"});

    // A count becomes the repeat count, but every object met disturbs and ends it.
    forget_messages();
    player->command_argument = 3;
    hold_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(player->command_repeat, 0);
    EXPECT_EQ(messages(), (strings{"回復の薬を拾った。", "回復の薬(a)を持っている。"}));
    EXPECT_EQ(pile_size(2, 3), 0);

    // The potion is gone now, so nothing disturbs the player and the count survives: 3 less the
    // current turn leaves 2.
    player->command_argument = 3;
    hold_command();
    EXPECT_EQ(player->command_repeat, 2);
}

TEST_F(Movement, EveryStepSearchesWhenTheSearchFrequencyIsFull)
{
    player->skill_search = 100;
    player->search_frequency = 50;
    // The door at (1, 5) is two columns away from the start but diagonally next to (2, 4). It can
    // be found only if the search takes place after the move, from the new cell.
    set_grid_feature(1, 5, FEAT_SECRET_DOOR);
    walk(6);
    EXPECT_TRUE(player_at(2, 4));
    EXPECT_GE(level_map.feature[1][5], FEAT_CLOSED_DOOR_FIRST);
    EXPECT_LE(level_map.feature[1][5], FEAT_CLOSED_DOOR_LAST);
    EXPECT_EQ(messages(), strings{"隠しドアを発見した。"});
}

// ---------------------------------------------------------------- searching

class Searching : public Movement {};

TEST_F(Searching, FindsHiddenTrapsSecretDoorsAndTrappedChests)
{
    player->skill_search = 100;
    set_grid_feature(1, 3, FEAT_SECRET_DOOR);
    set_grid_feature(2, 4, FEAT_HIDDEN_TRAP);
    // The sign of pval separates the chests: above 0 is trapped, 0 is empty, and below 0 is a trap
    // already disarmed. Only the first sort may be reported and marked as known.
    const int trapped = place_object(KIND_CHEST, 2, 2);
    object_list[trapped].pval = 2;
    const int deep = place_object(KIND_CHEST, 3, 2);
    object_list[deep].pval = 90;   // deeper than the trap table: the deepest traps
    const int empty = place_object(KIND_CHEST, 3, 4);
    object_list[empty].pval = 0;
    const int disarmed = place_object(KIND_CHEST, 3, 3);
    object_list[disarmed].pval = -2;
    player->rest_count = 10;

    search_around_player();
    EXPECT_GE(level_map.feature[1][3], FEAT_CLOSED_DOOR_FIRST);
    EXPECT_LE(level_map.feature[1][3], FEAT_CLOSED_DOOR_LAST);
    EXPECT_GE(level_map.feature[2][4], FEAT_TRAP_FIRST);
    EXPECT_LE(level_map.feature[2][4], FEAT_TRAP_LAST);
    EXPECT_TRUE(object_list[trapped].ident & IDENT_KNOWN);
    EXPECT_TRUE(object_list[deep].ident & IDENT_KNOWN);
    EXPECT_FALSE(object_list[empty].ident & IDENT_KNOWN);
    EXPECT_FALSE(object_list[disarmed].ident & IDENT_KNOWN);
    const strings found = messages();
    // Counting each message leaves the order of the cells searched open. The two chest finds are
    // the trapped one and the deep one.
    EXPECT_EQ(std::count(found.begin(), found.end(), "隠しドアを発見した。"), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), "トラップを発見した。"), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), "箱に仕掛けられたトラップを発見した！"), 2);
    EXPECT_EQ(player->rest_count, 0) << "a find interrupts the rest";

    // A chest known to be trapped is not found again.
    forget_messages();
    // Nothing is left to find: the door and the trap have lost their hidden features, and both
    // trapped chests carry IDENT_KNOWN.
    search_around_player();
    EXPECT_TRUE(messages().empty());
}

TEST_F(Searching, BlindnessAndConfusionEachCutTheChanceTenfold)
{
    set_grid_feature(1, 3, FEAT_SECRET_DOOR);
    // The value matters because the divisions drop the remainder: 99 gives 9 and then 0, while 100
    // would give 10 and then 1, and fifty searches might then find the door.
    player->skill_search = 99;
    player->timed_effects[TIMED_BLIND] = 5;
    player->timed_effects[TIMED_CONFUSED] = 5;
    for (int i = 0; i < 50; i++) search_around_player();   // 99 / 10 / 10 = 0
    EXPECT_EQ(level_map.feature[1][3], FEAT_SECRET_DOOR);
    EXPECT_TRUE(messages().empty());
}

// ---------------------------------------------------------------- resting

class Resting : public Movement {};

TEST_F(Resting, ThePromptTakesACountOrHealingOrAsNeeded)
{
    struct answer_case {
        const char *keys;
        int rest_count;   // 0: no rest, no time
    };
    // Negative values of rest_count are codes, -1 for healing and -2 for as long as needed. A
    // typed -3 must therefore be refused and not stored as a count.
    const answer_case cases[] = {
        {"\r", -2},        // the default "&": as long as needed
        {"&\r", -2},
        {"*\r", -1},       // until hit points and mana are full
        {"25\r", 25},
        {"12345\r", 1234}, // four characters at most
        {"0\r", 0},
        {"-3\r", 0},
        {"abc\r", 0},
        {"\x1b", 0},
    };
    for (const answer_case &c : cases) {
        SCOPED_TRACE(c.keys);
        // Prompts recorded for earlier answers have to go, since the check below reads the first
        // one.
        screen_test.rows_at_waits.clear();
        *player = player_record{};
        // Wiping the player record also wiped the position and the level size, so they are set
        // again to match ROOM.
        player->grid_y = 2;
        player->grid_x = 3;
        player->level_height = 5;
        player->level_width = 7;
        // Search mode starts switched on so that both results can be seen: starting a rest turns
        // it off, and a refused or cancelled rest leaves it alone.
        player->search_mode = 1;
        keys(c.keys);
        rest_command();
        EXPECT_EQ(player->rest_count, c.rest_count);
        EXPECT_EQ(player->energy_used, c.rest_count ? 100 : 0);
        EXPECT_EQ(player->search_mode, c.rest_count ? 0 : 1);
        ASSERT_FALSE(prompts().empty());
        EXPECT_EQ(prompts()[0], "休憩 (0-9999, '*' で HP/MP, '&' で必要なだけ): &");
    }
}

TEST_F(Resting, ACountGivenWithTheCommandSkipsThePrompt)
{
    player->command_argument = 40;
    rest_command();
    EXPECT_EQ(player->rest_count, 40);
    EXPECT_EQ(player->command_argument, 0);
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_TRUE(prompts().empty());

    // A count given with the command skips the prompt and its limit of four characters, so it is
    // the command that must cut 15000 down to 9999.
    player->command_argument = 15000;
    rest_command();
    EXPECT_EQ(player->rest_count, 9999);
}

TEST_F(Resting, ADisturbanceEndsTheRest)
{
    player->command_argument = 500;
    rest_command();
    ASSERT_EQ(player->rest_count, 500);
    // Starting the rest may itself ask for a redraw. Clearing the flags first makes REDRAW_STATE
    // below evidence of the disturbance.
    player->pending_redraw = 0;
    player->skill_search = 100;
    set_grid_feature(1, 3, FEAT_SECRET_DOOR);
    search_around_player();
    EXPECT_EQ(player->rest_count, 0);
    EXPECT_TRUE(player->pending_redraw & REDRAW_STATE);
}

// ---------------------------------------------------------------- objects underfoot

class Pickup : public Movement {
protected:
    void SetUp() override
    {
        Movement::SetUp();
        player->gold = 100;
    }

    // Fills the slots directly, without going through the pickup code, and sets pack_count to
    // match. The slots hold swords, so a potion has no stack to join and needs a free slot that
    // does not exist.
    static int fill_pack()
    {
        player->pack_count = INVENTORY_PACK_SLOTS;
        for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) {
            inventory[slot].kind = KIND_SWORD;
            inventory[slot].number = 1;
        }
        return INVENTORY_PACK_SLOTS;
    }
};

TEST_F(Pickup, GoldIsAlwaysTaken)
{
    // No pickup option is set here, yet the gold is taken: 100 from the set-up and 120 from the
    // pile make 220.
    const int gold = place_object(KIND_GOLD, 2, 4);
    object_list[gold].pval = 120;
    walk(6);
    EXPECT_EQ(player->gold, 220);
    EXPECT_EQ(pile_size(2, 4), 0);
    EXPECT_TRUE(player->pending_redraw & REDRAW_GOLD);
    EXPECT_EQ(messages(), strings{" $120 の価値がある金貨を見つけた。"});
}

TEST_F(Pickup, WalkingAnnouncesAndJumpingTakesWithoutAlwaysPickup)
{
    place_object(KIND_POTION, 2, 4);
    walk(6);
    EXPECT_EQ(messages(), strings{"回復の薬がある。"});
    EXPECT_EQ(pile_size(2, 4), 1);

    // The walk left the potion lying there, so going back one cell lets the jump meet the same
    // object.
    map_test::move_player_to(2, 3);
    forget_messages();
    jump(6);
    EXPECT_EQ(messages(), (strings{"回復の薬を拾った。", "回復の薬(a)を持っている。"}));
    EXPECT_EQ(pile_size(2, 4), 0);
    EXPECT_EQ(inventory[0].kind, KIND_POTION);
    EXPECT_EQ(player->pack_count, 1);
}

TEST_F(Pickup, CarryQueryAsksBeforeEachObject)
{
    set_option(OPT_always_pickup, true);
    set_option(OPT_carry_query_flag, true);
    place_object(KIND_POTION, 2, 4);
    place_object(KIND_SWORD, 2, 4);   // on top of the pile
    // The sword was placed last and is asked about first, so n refuses the sword and y takes the
    // potion. The one object left in the pile is the sword.
    keys("ny");
    walk(6);
    EXPECT_EQ(prompts(), (strings{"長剣(2d5)<未知>を拾いますか? [y/n]", "回復の薬を拾いますか? [y/n]"}));
    EXPECT_EQ(inventory[0].kind, KIND_POTION);
    EXPECT_EQ(pile_size(2, 4), 1);
}

TEST_F(Pickup, AFullPackTakesNothing)
{
    set_option(OPT_always_pickup, true);
    fill_pack();
    place_object(KIND_POTION, 2, 4);
    walk(6);
    EXPECT_EQ(messages(), strings{"ザックには回復の薬を入れる隙間がない。"});
    EXPECT_EQ(pile_size(2, 4), 1);
}

TEST_F(Pickup, InscriptionsAndSettingsPickUpOrLeaveObjects)
{
    // "=g" in the inscription: taken even by a plain walk.
    const int inscribed = place_object(KIND_SWORD, 2, 4);
    // The pickup mark follows another tag in the text, so it has to be recognised wherever it
    // stands and not just at the start.
    object_list[inscribed].inscription = intern_string("@w1=g");
    walk(6);
    EXPECT_EQ(pile_size(2, 4), 0);
    EXPECT_EQ(inventory[0].kind, KIND_SWORD);

    // A kind set to be always picked up.
    map_test::tables.kinds[KIND_POTION].aware = 1;
    map_test::tables.kinds[KIND_POTION].squelch = 2;
    place_object(KIND_POTION, 2, 5);
    walk(6);
    EXPECT_EQ(pile_size(2, 5), 0);

    // A kind never picked up, even with "always_pickup".
    set_option(OPT_always_pickup, true);
    // The setting 1 wins over always_pickup, but the object is still announced and stays on the
    // floor.
    map_test::tables.kinds[KIND_POTION].squelch = 1;
    place_object(KIND_POTION, 1, 5);
    forget_messages();
    walk(8);
    EXPECT_EQ(pile_size(1, 5), 1);
    EXPECT_EQ(messages(), strings{"回復の薬がある。"});
}

TEST_F(Pickup, SquelchedObjectsVanishAndASquelchedArtifactEndsTheLook)
{
    set_option(OPT_always_pickup, true);
    place_object(KIND_POTION, 2, 4);
    place_object(KIND_JUNK, 2, 4);
    walk(6);
    EXPECT_EQ(pile_size(2, 4), 0) << "the junk is destroyed, the potion taken";
    EXPECT_EQ(inventory[0].kind, KIND_POTION);

    place_object(KIND_POTION, 2, 5);
    // Placed last, the artifact is met first. The look stops there, so the potion beneath is
    // neither taken nor announced although always_pickup is on.
    const int artifact = place_object(KIND_JUNK, 2, 5);
    object_list[artifact].name1 = 1;
    forget_messages();
    walk(6);
    EXPECT_EQ(pile_size(2, 5), 2) << "nothing after the artifact is looked at";
    EXPECT_TRUE(messages().empty());
}

TEST_F(Pickup, EasyFloorSumsUpWhatItLeaves)
{
    set_option(OPT_easy_floor, true);
    place_object(KIND_POTION, 2, 4);
    place_object(KIND_SWORD, 2, 4);
    walk(6);
    EXPECT_EQ(messages(), strings{"2個のアイテムの山がある。"});

    // A single object is announced by name, since the summary is for a pile of two or more.
    place_object(KIND_POTION, 2, 5);
    forget_messages();
    walk(6);
    EXPECT_EQ(messages(), strings{"回復の薬がある。"});

    set_option(OPT_always_pickup, true);
    fill_pack();
    place_object(KIND_SWORD, 2, 5);
    // The potion from above still lies at (2, 5) under the new sword. The player goes back one
    // cell to step onto that pile with a full pack.
    map_test::move_player_to(2, 4);
    forget_messages();
    walk(6);
    EXPECT_EQ(messages(), strings{"ザックには床の上のアイテムを入れる隙間が一つもない。"});
}

TEST_F(Pickup, EasyFloorTakesTheOneAskableObjectOfAJump)
{
    set_option(OPT_easy_floor, true);
    set_option(OPT_carry_query_flag, true);
    place_object(KIND_POTION, 2, 4);
    // A lone object is taken without a question even though carry_query_flag is on, which the
    // empty prompt list confirms.
    jump(6);
    EXPECT_EQ(pile_size(2, 4), 0);
    EXPECT_EQ(messages(), (strings{"回復の薬を拾った。", "回復の薬(a)を持っている。"}));
    EXPECT_TRUE(prompts().empty());
}

TEST_F(Pickup, TheMenuTakesChosenObjectsAndUsesNoTime)
{
    place_object(KIND_POTION, 2, 3);
    place_object(KIND_SWORD, 2, 3);
    player->pending_notice = 0;
    // The sword was placed last and is listed as a. Once the potion is taken the menu is built
    // again with the sword alone, so the second choice is a as well.
    keys("b");   // the potion, second in the pile
    keys("a");   // then the sword
    pick_up_items_command();
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(pile_size(2, 3), 0);
    EXPECT_EQ(inventory[0].kind, KIND_POTION);
    EXPECT_EQ(inventory[1].kind, KIND_SWORD);
    // Two choices give two prompts: once the pile is empty, the command ends by itself and does
    // not ask a third time.
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts()[0], "どのアイテムを拾いますか? (ESCでキャンセル):");
    const strings said = messages();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "あなたの足下にはもうアイテムはありません。");
    EXPECT_EQ(player->pending_notice, 0u) << "combining and sorting served";

    forget_messages();
    pick_up_items_command();
    EXPECT_EQ(messages(), strings{"あなたの足下にはアイテムはありません。"});
}

TEST_F(Pickup, TheMenuEndsOnEscapeOrAFullPack)
{
    place_object(KIND_POTION, 2, 3);
    key('\x1b');
    pick_up_items_command();
    EXPECT_EQ(pile_size(2, 3), 1);
    EXPECT_TRUE(messages().empty());

    fill_pack();
    // The potion is still underfoot, but no key is queued: with a full pack the command has to
    // give its message and end without opening the menu.
    pick_up_items_command();
    EXPECT_EQ(messages(), strings{"ザックにはアイテムを入れる隙間がない。"});
}

}  // namespace
