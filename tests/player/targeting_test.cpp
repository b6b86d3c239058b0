// Tests of directions and targets: keys to directions through both keysets' keymaps,
// the step and aim prompts (stored, replayed and asked directions, the target, the old
// target, confusion), the target checks, the look and target commands (candidates
// nearest first, cycling, jumps by direction, free mode, the sentences, the path of a
// shot), the health words and the shared race order.
#include "player/targeting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/repeat_queue.h"
#include "core/sort.h"
#include "monsters/monster_lore.h"
#include "player/look_description.h"
#include "support/level_test_support.h"

namespace {

using level_test::KIND_POTION;
using level_test::KIND_SWORD;
using level_test::RACE_GHOUL;
using level_test::RACE_ORC;
using strings = std::vector<std::string>;

constexpr char ESC = 27;

// The player stands at row 2, column 3. Floor covers rows 1 to 4 and columns 1 to 8, so row 5 and
// columns 0 and 9 are outer wall. The coordinates, distances and edge cases in the tests below all
// depend on this layout.
const std::vector<std::string> ROOM = {
    "##########",
    "#........#",
    "#..@.....#",
    "#........#",
    "#........#",
    "##########",
};

// This one carries its own brackets. The targetable variant has none, because it is joined either
// to a "[r思," prefix on a monster line or to a plain "[" on the lines about its load.
const char LIST_HELP[] = "[q止 p自 o現 +次 -前 <向>]";
const char LIST_HELP_TARGETABLE[] = "q止 t決 p自 o現 +次 -前 <向>";
const char FREE_HELP[] = "[q止 t決 p自 m近 +次 -前 <向>]";

// The base set-up must run first, since the room and keymaps are laid over the state it prepares.
// Without the keymaps the key scripts would have no bindings to turn digits or letters into
// directions.
class TargetingFixture : public level_test::LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        lay_out(ROOM);
        load_movement_keymaps();
    }
};

// ---------------------------------------------------------------- directions

class Directions : public TargetingFixture {};

TEST_F(Directions, KeysBecomeDirectionsThroughTheCurrentKeymap)
{
    struct key_case {
        char key;
        int standard, rogue_like;
    };
    // Zero means the key gives no direction, which is also the result for '5'. Letters give
    // directions only in the rogue-like keyset, while the digits give the same result in both.
    const key_case cases[] = {
        {'1', 1, 1}, {'2', 2, 2}, {'3', 3, 3}, {'4', 4, 4}, {'5', 0, 0}, {'6', 6, 6}, {'7', 7, 7},
        {'8', 8, 8}, {'9', 9, 9}, {'0', 0, 0}, {'h', 0, 4}, {'j', 0, 2}, {'k', 0, 8}, {'l', 0, 6},
        {'y', 0, 7}, {'u', 0, 9}, {'b', 0, 1}, {'n', 0, 3}, {'H', 0, 4}, {'x', 0, 0}, {';', 0, 0},
    };
    for (const key_case &c : cases) {
        SCOPED_TRACE(std::string(1, c.key));
        set_option(OPT_rogue_like_commands, false);
        EXPECT_EQ(map_key_to_direction(c.key), c.standard);
        set_option(OPT_rogue_like_commands, true);
        EXPECT_EQ(map_key_to_direction(c.key), c.rogue_like);
    }
}

TEST_F(Directions, DirectionBetweenGridsFollowsTheKeypad)
{
    struct grid_case {
        int y2, x2, direction;
    };
    // Only the signs of the two differences count, not their sizes: from (5,5) to (6,30) is one
    // row down and 25 columns right, yet the answer is the diagonal 3. Equal grids give 5.
    const grid_case cases[] = {
        {5, 5, 5}, {9, 5, 2}, {0, 5, 8}, {5, 9, 6}, {5, 0, 4},
        {9, 9, 3}, {9, 0, 1}, {0, 9, 9}, {0, 0, 7}, {6, 30, 3},
    };
    for (const grid_case &c : cases) EXPECT_EQ(direction_between(5, 5, c.y2, c.x2), c.direction) << c.y2 << "," << c.x2;
}

TEST_F(Directions, TheStepPromptUsesTheStoredDirectionThenTheQueueThenAsks)
{
    int direction = 0;
    // The ';' fills slot 0 of the queue, as the command key would, so the direction recorded by
    // the prompt lands in slot 1 and the count becomes 2.
    record_repeat_value(';');
    player->command_direction = 3;
    EXPECT_TRUE(prompt_step_direction(&direction));
    EXPECT_EQ(direction, 3);
    EXPECT_TRUE(prompts().empty()) << "a stored direction is not asked for";
    ASSERT_EQ(repeat_queue.count, 2);
    EXPECT_EQ(repeat_queue.values[1], 3);

    // ^V replays the recorded answer, even over another stored direction.
    repeat_queue.position = 1;
    player->command_direction = 0;
    EXPECT_TRUE(prompt_step_direction(&direction));
    EXPECT_EQ(direction, 3);
    EXPECT_EQ(repeat_queue.count, 2);

    // A value no step can take is asked again, and the answer replaces it.
    repeat_queue.values[1] = 30;
    repeat_queue.position = 1;
    player->command_direction = 0;
    // The 30 is rejected without a message. The first prompt gets 'z', which gives the one error
    // message, and the second gets 7. The 7 overwrites slot 1, so the count stays 2 and a later
    // replay would read a usable value.
    keys("z7");
    EXPECT_TRUE(prompt_step_direction(&direction));
    EXPECT_EQ(direction, 7);
    EXPECT_EQ(player->command_direction, 7);
    EXPECT_EQ(repeat_queue.count, 2);
    EXPECT_EQ(repeat_queue.values[1], 7);
    EXPECT_EQ(prompts(), (strings{"方向 (ESCで中断)?", "方向 (ESCで中断)?"}));
    EXPECT_EQ(messages(), strings{"無効な方向です！"});

    player->command_direction = 0;
    key(ESC);
    EXPECT_FALSE(prompt_step_direction(&direction));
}

TEST_F(Directions, TheAimPromptOffersTheTargetWhileItIsValid)
{
    int direction = 0;
    // Two prompts are expected because the refused 5 costs one and the 6 answers the other. The
    // prompt text leaves out the '5' choice while there is no valid target.
    keys("56");   // no target yet: 5 is refused
    EXPECT_TRUE(prompt_aim_direction(&direction));
    EXPECT_EQ(direction, 6);
    EXPECT_EQ(prompts(), (strings{"方向 ('*'でターゲット選択, ESCで中断)?", "方向 ('*'でターゲット選択, ESCで中断)?"}));

    const int orc = place_monster(RACE_ORC, 2, 7);
    set_monster_target(orc);
    ASSERT_TRUE(check_target_valid());
    screen_test.rows_at_waits.clear();
    // An answer stays in command_direction after the prompt, so it has to be cleared before each
    // new question. Otherwise the 6 from above would be used without asking.
    player->command_direction = 0;
    // Either 't' or '5' can name the target; both come back as direction 5.
    key('t');
    EXPECT_TRUE(prompt_aim_direction(&direction));
    EXPECT_EQ(direction, 5);
    EXPECT_EQ(prompts(), strings{"方向 ('5'でターゲットへ, '*'でターゲット再選択, ESCで中断)?"});

    // With "use_old_target" a valid target is taken without asking.
    set_option(OPT_use_old_target, true);
    screen_test.rows_at_waits.clear();
    // The old target wins even over a stored direction: 4 is set here, yet 5 comes back and no
    // prompt appears.
    player->command_direction = 4;
    EXPECT_TRUE(prompt_aim_direction(&direction));
    EXPECT_EQ(direction, 5);
    EXPECT_TRUE(prompts().empty());

    // A target that left the line of fire is no target: 5 is refused again.
    level_map.grid_info[2][7] &= static_cast<std::uint16_t>(~GRID_LINE_OF_FIRE);
    EXPECT_FALSE(check_target_valid());
    player->command_direction = 0;
    keys("59");
    EXPECT_TRUE(prompt_aim_direction(&direction));
    EXPECT_EQ(direction, 9);

    player->command_direction = 0;
    key(ESC);
    EXPECT_FALSE(prompt_aim_direction(&direction));
}

TEST_F(Directions, AReplayedTargetThatIsGoneIsAskedAgain)
{
    // The queue is emptied first so that 'f' is surely slot 0 and the 5 slot 1. The 5 means "at
    // the target", and with no target set it cannot be replayed, so the new answer 2 replaces it
    // in place.
    repeat_queue = repeat_queue_record{};
    record_repeat_value('f');
    record_repeat_value(5);
    repeat_queue.position = 1;
    int direction = 0;
    key('2');
    EXPECT_TRUE(prompt_aim_direction(&direction));
    EXPECT_EQ(direction, 2);
    EXPECT_EQ(repeat_queue.count, 2);
    EXPECT_EQ(repeat_queue.values[1], 2);
}

TEST_F(Directions, AConfusedAimGoesAstrayAndSaysSoOnlyWhenItDoes)
{
    player->timed_effects[TIMED_CONFUSED] = 10;
    int changed = 0, kept = 0;
    // Seeding anew on every pass makes each draw repeatable. Forty seeds are enough for both
    // outcomes to turn up, which the two counters confirm at the end.
    for (std::uint32_t seed = 1; seed <= 40; seed++) {
        seed_random_state(seed);
        forget_messages();
        player->command_direction = 6;
        int direction = 0;
        ASSERT_TRUE(prompt_aim_direction(&direction));
        // Confusion alters only the returned direction. The player's own choice stays 6 in
        // command_direction, whatever was drawn.
        EXPECT_EQ(player->command_direction, 6) << "the chosen direction is kept";
        EXPECT_NE(direction, 5);
        // A draw can land on the chosen direction again. That counts as not going astray, so the
        // message must be absent even though the player is confused.
        if (direction == 6) {
            EXPECT_TRUE(messages().empty());
            kept++;
        } else {
            EXPECT_EQ(messages(), strings{"あなたは混乱している。"});
            changed++;
        }
    }
    EXPECT_GT(changed, 0);
    EXPECT_GT(kept, 0);
}

TEST_F(Directions, ConfusionScramblesStepsMostOfTheTimeAndTheTargetAlways)
{
    int direction = 6;
    EXPECT_FALSE(scramble_direction_if_confused(&direction));
    EXPECT_EQ(direction, 6);

    player->timed_effects[TIMED_CONFUSED] = 3;
    int changed = 0;
    for (std::uint32_t seed = 1; seed <= 200; seed++) {
        seed_random_state(seed);
        // Direction 5 stands for the target and is not a way to move, so confusion must replace it
        // on every seed. An ordinary direction such as 6 may survive.
        direction = 5;
        EXPECT_TRUE(scramble_direction_if_confused(&direction));
        EXPECT_NE(direction, 5);
        direction = 6;
        // The return value tells whether the direction changed, not whether a draw was made: a
        // draw of 6 again returns false.
        if (scramble_direction_if_confused(&direction)) {
            EXPECT_NE(direction, 6);
            changed++;
        } else {
            EXPECT_EQ(direction, 6);
        }
    }
    // About three in four draw a new direction, one in eight of them the same one again.
    EXPECT_GT(changed, 100);
    EXPECT_LT(changed, 190);
}

// ---------------------------------------------------------------- targets

class Targets : public TargetingFixture {};

TEST_F(Targets, OnlyASeenUndisguisedMonsterInTheLineOfFireCanBeTargeted)
{
    const int orc = place_monster(RACE_ORC, 2, 6);
    EXPECT_TRUE(check_monster_targetable(orc));
    // Index 0 stands for "no monster", and monster_high_mark is already one past the last usable
    // index. Both ends are refused, as is a negative number.
    EXPECT_FALSE(check_monster_targetable(0));
    EXPECT_FALSE(check_monster_targetable(-1));
    EXPECT_FALSE(check_monster_targetable(monster_high_mark));

    // Each obstacle is set alone and undone before the next, so each refusal has exactly one
    // cause.
    monster_list[orc].visible = 0;
    EXPECT_FALSE(check_monster_targetable(orc));
    monster_list[orc].visible = 1;
    monster_list[orc].mimic_kind = KIND_POTION;
    EXPECT_FALSE(check_monster_targetable(orc));
    monster_list[orc].mimic_kind = 0;
    player->timed_effects[TIMED_HALLUCINATING] = 5;
    EXPECT_FALSE(check_monster_targetable(orc));
    player->timed_effects[TIMED_HALLUCINATING] = 0;

    set_monster_target(orc);
    EXPECT_EQ(player->target_set, 1);
    EXPECT_EQ(player->target_monster, orc);
    EXPECT_EQ(player->target_y, 2);
    EXPECT_EQ(player->target_x, 6);

    // The target follows the monster.
    level_map.monster_index[2][6] = 0;
    level_map.monster_index[3][7] = static_cast<std::int16_t>(orc);
    monster_list[orc].y = 3;
    monster_list[orc].x = 7;
    // The check does more than answer: it also copies the monster's present position into the
    // target. The stored grid is still (2,6) before this call and (3,7) after it.
    EXPECT_TRUE(check_target_valid());
    EXPECT_EQ(player->target_y, 3);
    EXPECT_EQ(player->target_x, 7);

    // Setting a target that is not targetable drops the one held before, rather than leaving it in
    // place.
    monster_list[orc].visible = 0;
    set_monster_target(orc);
    EXPECT_EQ(player->target_set, 0);
    EXPECT_EQ(player->target_monster, 0);
    EXPECT_EQ(player->target_y, 0);
}

TEST_F(Targets, AGridTargetMustLieInsideTheOuterWall)
{
    // This is the floor's far corner, the last row and column still accepted. A target_monster of
    // 0 marks the target as a grid rather than a monster.
    set_grid_target(4, 8);
    EXPECT_TRUE(check_target_valid());
    EXPECT_EQ(player->target_monster, 0);
    EXPECT_EQ(player->target_y, 4);
    EXPECT_EQ(player->target_x, 8);
    // One row further is wall. The refused call also clears the earlier target at (4,8),
    // coordinates included.
    set_grid_target(5, 8);   // the bottom wall
    EXPECT_EQ(player->target_set, 0);
    EXPECT_EQ(player->target_y, 0);
    EXPECT_EQ(player->target_x, 0);
    EXPECT_FALSE(check_target_valid());
    set_grid_target(2, 0);
    EXPECT_EQ(player->target_set, 0);
}

// ---------------------------------------------------------------- look

class Look : public TargetingFixture {
protected:
    // Queues the whole script before looking starts, so each key answers one prompt in turn. The
    // result is true only when the script ends by setting a target.
    static bool look(const char *script, headless_terminal *h)
    {
        push_script_keys(h, script);
        return choose_target_interactively(TARGET_MODE_LOOK);
    }
};

TEST_F(Look, LookingAtTheOwnGridStartsWithYou)
{
    EXPECT_FALSE(look("\x1b", screen));
    EXPECT_EQ(prompts(), strings{std::string("あなたは床の上にいる") + LIST_HELP});
    // On leaving, the prompt line is blank again and the shared list of candidate grids is empty,
    // so nothing is left over for the next user of that list.
    EXPECT_EQ(row(0), "");
    EXPECT_EQ(temp_grid_list.count, 0);
}

TEST_F(Look, CandidatesComeNearestFirstAndTheListEndsPastTheLast)
{
    // The things lie 1, 3 and 4 columns east of the player, the stairs also two rows down, so they
    // are offered in the order orc, potion, stairs after the player's own grid.
    place_monster(RACE_ORC, 2, 4);
    place_object(KIND_POTION, 2, 6);
    set_grid_feature(4, 7, FEAT_UP_STAIRCASE);
    set_grid_feature(1, 8, FEAT_GRANITE);   // remembered, but walls are not interesting
    const strings sentences = {
        std::string("あなたは床の上にいる") + LIST_HELP,
        std::string("オーク(無傷)が見える[r思,") + LIST_HELP_TARGETABLE + "]",
        std::string("回復の薬が見える") + LIST_HELP,
        std::string("上り階段が見える") + LIST_HELP,
    };
    // Three spaces step to the orc, the potion and the stairs. The fourth goes past the last
    // candidate and ends the look, so four keys meet four prompts.
    EXPECT_FALSE(look("    ", screen));
    EXPECT_EQ(prompts(), sentences);

    // With "expand_list" the list goes round, and '-' walks it backwards.
    set_option(OPT_expand_list, true);
    screen_test.rows_at_waits.clear();
    // The fourth space now wraps to the player's grid, the first '-' wraps back to the stairs and
    // the second goes to the potion. Escape is needed to leave, as the list no longer ends by
    // itself.
    EXPECT_FALSE(look("    --\x1b", screen));
    EXPECT_EQ(prompts(), (strings{sentences[0], sentences[1], sentences[2], sentences[3], sentences[0], sentences[3],
                                  sentences[2]}));

    set_option(OPT_expand_list, false);
    screen_test.rows_at_waits.clear();
    // Without wrapping, stepping back from the first candidate ends the look just as stepping past
    // the last one does.
    EXPECT_FALSE(look("-", screen));
    EXPECT_EQ(prompts(), strings{sentences[0]});
}

TEST_F(Look, OnlyGridsInViewCountUnlessExpandLookIsOn)
{
    place_object(KIND_POTION, 4, 8);
    level_map.grid_info[4][8] &= static_cast<std::uint16_t>(~GRID_IN_VIEW);
    // The potion is not a candidate, so a single space already runs past the end. Under
    // expand_look it takes two.
    EXPECT_FALSE(look(" ", screen));
    EXPECT_EQ(prompts().size(), 1u);

    set_option(OPT_expand_look, true);
    screen_test.rows_at_waits.clear();
    EXPECT_FALSE(look("  ", screen));
    EXPECT_EQ(prompts().size(), 2u);
}

TEST_F(Look, EnterStepsThroughTheMonsterItsLoadAndThePileUnderIt)
{
    const int orc = place_monster(RACE_ORC, 2, 4, 6, 10);
    monster_list[orc].sleep = 20;
    // What the orc carries: a sword, and a potion it was given in a vault.
    const int sword = place_object(KIND_SWORD, 0, 0);
    const int potion = place_object(KIND_POTION, 0, 0);
    level_map.object_index[0][0] = 0;
    object_list[sword].next_in_pile = static_cast<std::int16_t>(potion);
    object_list[potion].next_in_pile = 0;
    // This mark hides the potion from an ordinary look, so the first script passes from the sword
    // straight to the pile on the floor.
    object_list[potion].ident = IDENT_MONSTER_START;
    monster_list[orc].first_object = static_cast<std::int16_t>(sword);
    place_object(KIND_POTION, 2, 4, 3);

    const std::string help = std::string("[") + LIST_HELP_TARGETABLE + "]";
    // The space reaches the orc. The three Enters then show the sword, the three potions under the
    // orc, and the orc again, as the steps go round. 6 of 10 hit points read as lightly wounded.
    EXPECT_FALSE(look(" \r\r\r\x1b", screen));
    const std::string orc_line = std::string("オーク(軽傷,睡眠)が見える[r思,") + LIST_HELP_TARGETABLE + "]";
    EXPECT_EQ(prompts(), (strings{std::string("あなたは床の上にいる") + LIST_HELP, orc_line, "彼は長剣(2d5)<未知>を持っている" + help,
                                  "それは3服の 回復の薬の上にいる" + help, orc_line}));
    // Looking at a monster also makes it the one followed by the health display and the recall,
    // though no target was chosen.
    EXPECT_EQ(player->health_monster, orc);
    EXPECT_EQ(player->recall_race, RACE_ORC);

    // With "cheat_peek" the vault gift shows too, after the first thing carried.
    set_option(OPT_cheat_peek, true);
    screen_test.rows_at_waits.clear();
    EXPECT_FALSE(look(" \r\r\x1b", screen));
    ASSERT_EQ(prompts().size(), 4u);
    EXPECT_EQ(prompts()[3], "彼は回復の薬をまた持っている" + help);
}

TEST_F(Look, TheRecallKeyTogglesTheMonsterRecall)
{
    place_monster(RACE_ORC, 2, 4);
    // prompts() gives the watched row as it stood at each wait for a key. The recall heading is on
    // row 0, so that is the row to watch here.
    screen_test.watched_row = 0;
    EXPECT_FALSE(look(" rr\x1b", screen));
    ASSERT_EQ(prompts().size(), 4u);
    EXPECT_EQ(prompts()[2], std::string("オーク ('o')/('o'):  [r思 ") + LIST_HELP_TARGETABLE + "]");
    EXPECT_EQ(prompts()[3], prompts()[1]);
    // Every saved screen must have been restored, even though the look ended after the recall was
    // opened and closed.
    EXPECT_EQ(screen_push_depth, 0);
}

TEST_F(Look, TerrainUnderObjectsAndShopEntrancesReadNaturally)
{
    set_grid_feature(2, 4, FEAT_OPEN_DOOR);
    place_object(KIND_SWORD, 2, 4);
    set_grid_feature(2, 6, FEAT_SHOP_FIRST);
    place_object(KIND_POTION, 4, 3, 2);
    set_grid_feature(4, 3, FEAT_UP_STAIRCASE);   // a staircase under an object is not told
    // Enter moves from the sword to the door beneath it, then back to the sword.
    EXPECT_FALSE(look(" \r\r\x1b", screen));
    EXPECT_EQ(prompts(), (strings{std::string("あなたは床の上にいる") + LIST_HELP, std::string("長剣(2d5)<未知>が見える") + LIST_HELP,
                                  std::string("それは開いたドアの上に見える") + LIST_HELP, std::string("長剣(2d5)<未知>が見える") + LIST_HELP}));

    screen_test.rows_at_waits.clear();
    // Two spaces reach the potions. Enter has no second sentence there because of the staircase
    // rule, so the same line repeats. The next space shows the shop, and the last one ends the
    // list.
    EXPECT_FALSE(look("  \r  ", screen));
    EXPECT_EQ(prompts(), (strings{std::string("あなたは床の上にいる") + LIST_HELP, std::string("長剣(2d5)<未知>が見える") + LIST_HELP,
                                  std::string("2服の 回復の薬が見える") + LIST_HELP, std::string("2服の 回復の薬が見える") + LIST_HELP,
                                  std::string("雑貨屋の入口が見える") + LIST_HELP}));
}

TEST_F(Look, AHallucinatingPlayerSeesOnlySomethingStrange)
{
    place_monster(RACE_ORC, 2, 4);
    player->timed_effects[TIMED_HALLUCINATING] = 10;
    // Enter repeats the same strange sentence, and the space ends the look instead of moving to
    // the orc, which is no candidate in this state.
    EXPECT_FALSE(look("\r ", screen));
    EXPECT_EQ(prompts(), (strings{std::string("あなたは何か奇妙な物の上にいる") + LIST_HELP,
                                  std::string("あなたは何か奇妙な物の上にいる") + LIST_HELP}));
}

TEST_F(Look, ADirectionJumpsToTheNearestCandidateThatWay)
{
    place_monster(RACE_ORC, 2, 6);
    place_object(KIND_POTION, 4, 3);
    const std::string orc_line = std::string("オーク(無傷)が見える[r思,") + LIST_HELP_TARGETABLE + "]";
    const std::string potion_line = std::string("回復の薬が見える") + LIST_HELP;
    // From the orc, south finds nothing: the potion lies more west than south of it.
    EXPECT_FALSE(look("62z1\x1b", screen));
    EXPECT_EQ(prompts(), (strings{std::string("あなたは床の上にいる") + LIST_HELP, orc_line, orc_line, orc_line,
                                  potion_line}));
    EXPECT_EQ(messages(), strings{"無効なキーです！"});
}

TEST_F(Look, FreeModeMovesACursorAndTargetsAGrid)
{
    EXPECT_TRUE(look("o6t", screen));
    EXPECT_EQ(prompts(), (strings{std::string("あなたは床の上にいる") + LIST_HELP, std::string("あなたは床の上にいる") + FREE_HELP,
                                  std::string("床が見える") + FREE_HELP}));
    EXPECT_EQ(player->target_monster, 0);
    EXPECT_EQ(player->target_y, 2);
    EXPECT_EQ(player->target_x, 4);

    // The cursor stops at the level's edge; the outer wall is no target.
    screen_test.rows_at_waits.clear();
    // From column 3 the cursor goes to 2, 1 and 0, and the fourth 4 changes nothing. With the list
    // prompt and the first free prompt that makes six. The 't' on column 0 then sets no target.
    EXPECT_FALSE(look("o4444t", screen));
    EXPECT_EQ(prompts().size(), 6u);
    EXPECT_EQ(prompts()[4], prompts()[5]) << "no step past column 0";
    EXPECT_EQ(player->target_set, 0);

    // 'm' goes back to the candidates, 'p' brings the cursor home.
    place_object(KIND_POTION, 4, 8);
    screen_test.rows_at_waits.clear();
    // Three diagonal steps lead from (2,3) to (5,6). After 'm' the list help is shown again, and
    // 'p' leaves the list for free mode at the player's own grid.
    EXPECT_FALSE(look("o333mp\x1b", screen));
    ASSERT_EQ(prompts().size(), 7u);
    EXPECT_EQ(prompts()[5], std::string("回復の薬が見える") + LIST_HELP);
    EXPECT_EQ(prompts()[6], std::string("あなたは床の上にいる") + FREE_HELP);
}

TEST_F(Look, TheLookCommandTellsOnlyOfATargetSet)
{
    keys("\x1b");
    look_command();
    EXPECT_TRUE(messages().empty());
    // In free mode 't' at once takes the player's own grid, which is inside the wall and so a
    // valid target.
    keys("ot");
    look_command();
    EXPECT_EQ(messages(), strings{"ターゲット決定。"});
}

// ---------------------------------------------------------------- the target command

class TargetCommand : public TargetingFixture {};

TEST_F(TargetCommand, OnlyTargetableMonstersAreOfferedAndTheShotsPathIsDrawn)
{
    const int orc = place_monster(RACE_ORC, 2, 6);
    const int hidden = place_monster(RACE_ORC, 4, 3);
    monster_list[hidden].visible = 0;
    place_object(KIND_POTION, 2, 4);
    // The watched row is the map row of the player and the orc, so prompts() here returns the
    // drawn path and not the sentence.
    screen_test.watched_row = MAP_SCREEN_ROW + 2;
    keys("t");
    target_command();
    EXPECT_EQ(player->target_monster, orc);
    EXPECT_EQ(player->health_monster, orc);
    EXPECT_EQ(messages(), strings{"ターゲット決定。"});
    ASSERT_EQ(prompts().size(), 1u);
    const std::string path_row = prompts()[0];
    ASSERT_GE(path_row.size(), static_cast<std::size_t>(MAP_SCREEN_COL + 7));
    // The slice starts at the player's column 3, which gets no star. Stars cover columns 4 to 7:
    // the orc stands at 6, and 7 shows that the path runs on behind it.
    EXPECT_EQ(path_row.substr(MAP_SCREEN_COL + 3, 5), " ****") << "from beside the player to the orc and past it";
    EXPECT_EQ(read_wanted_row(MAP_SCREEN_ROW + 2), "") << "the path is wiped";
}

TEST_F(TargetCommand, EscapeLeavesNoTarget)
{
    place_monster(RACE_ORC, 2, 6);
    // An earlier target is set first to show that Escape clears it, rather than merely declining
    // to choose a new one.
    set_grid_target(3, 3);
    keys("\x1b");
    target_command();
    EXPECT_EQ(player->target_set, 0);
    EXPECT_EQ(messages(), strings{"ターゲット解除。"});
    ASSERT_EQ(prompts().size(), 1u);

    // Without a monster to offer, targeting starts at the player in free mode.
    forget_messages();
    monster_list[1].visible = 0;
    screen_test.rows_at_waits.clear();
    keys("\x1b");
    target_command();
    EXPECT_EQ(prompts(), strings{std::string("あなたは床の上にいる") + FREE_HELP});
}

TEST_F(TargetCommand, ThePathIsColouredByWhatEachGridHoldsAndPutBack)
{
    place_monster(RACE_ORC, 2, 6);
    place_object(KIND_POTION, 2, 4);
    forget_grid(2, 5);
    level_map.grid_info[2][5] &= static_cast<std::uint16_t>(~GRID_IN_VIEW);
    const int row = MAP_SCREEN_ROW + 2;
    // A marked cell on the path, '!' in colour 3, shows later whether erasing restores the old
    // contents or only blanks them.
    set_wanted_cell(MAP_SCREEN_COL + 4, row, 3, '!', 0, 0);
    target_path_record path{};
    draw_target_path(&path, 2, 6);
    // The path starts beside the player at column 4, passes the orc at 6 and ends at column 8, the
    // last floor before the wall.
    ASSERT_EQ(path.count, 5);
    const byte expected[5] = {11, 8, 12, 1, 1};   // object, unknown, monster, floor, floor
    for (int k = 0; k < 5; k++) {
        byte attr = 0;
        char ch = 0;
        query_cell(MAP_SCREEN_COL + 4 + k, row, &attr, &ch);
        EXPECT_EQ(ch, '*') << k;
        EXPECT_EQ(attr, expected[k]) << k;
    }
    // Erasing works from the same record that drawing filled in, so the two calls must be paired
    // on one record.
    erase_target_path(&path);
    byte attr = 0;
    char ch = 0;
    query_cell(MAP_SCREEN_COL + 4, row, &attr, &ch);
    EXPECT_EQ(ch, '!');
    EXPECT_EQ(attr, 3);
    EXPECT_EQ(read_wanted_row(row), std::string(MAP_SCREEN_COL + 4, ' ') + "!");
}

// ---------------------------------------------------------------- health and race order

class MonsterHealth : public TargetingFixture {};

TEST_F(MonsterHealth, WordsFollowTheHurtAndWhatAilsTheMonster)
{
    struct health_case {
        int race, hp;
        const char *words;
    };
    // The words depend on the share of hit points left, not the number. Of the orc's cases, 6 of
    // 10 is light, 5 of 10 and 2 of 8 (25%) are wounds, and 1 of 10 is grave. The ghoul gets the
    // damage wording instead.
    const health_case cases[] = {
        {RACE_ORC, 10, "無傷"},    {RACE_ORC, 6, "軽傷"},        {RACE_ORC, 5, "負傷"},
        {RACE_ORC, 2, "負傷"},     {RACE_ORC, 1, "重傷"},        {RACE_ORC, 0, "半死半生"},
        {RACE_GHOUL, 10, "無ダメージ"}, {RACE_GHOUL, 6, "小ダメージ"}, {RACE_GHOUL, 3, "中ダメージ"},
        {RACE_GHOUL, 1, "大ダメージ"},  {RACE_GHOUL, -1, "倒れかけ"},
    };
    char text[64];
    for (const health_case &c : cases) {
        const int m = place_monster(c.race, 1, 1, c.hp, c.race == RACE_ORC && c.hp == 2 ? 8 : 10);
        describe_monster_health_status(text, sizeof text, m);
        EXPECT_STREQ(text, c.words) << c.race << " " << c.hp;
    }

    const int m = place_monster(RACE_ORC, 1, 2);
    monster_instance &orc = monster_list[m];
    // All conditions are switched on together to fix the order of the words. The hurt comes first
    // and the speed word last.
    orc.state = MONSTER_STATE_TOWN_WANDERER | MONSTER_STATE_ON_GUARD;
    orc.sleep = orc.confusion = orc.fear = orc.stun = 1;
    orc.slow_timer = 5;
    describe_monster_health_status(text, sizeof text, m);
    EXPECT_STREQ(text, "無傷,町,警戒,睡眠,混乱,恐怖,朦朧,減速");
    orc.haste_timer = 5;
    describe_monster_health_status(text, sizeof text, m);
    EXPECT_STREQ(text, "無傷,町,警戒,睡眠,混乱,恐怖,朦朧") << "hasted and slowed cancel out";
    orc.slow_timer = 0;
    describe_monster_health_status(text, sizeof text, m);
    EXPECT_STREQ(text, "無傷,町,警戒,睡眠,混乱,恐怖,朦朧,加速");

    // A monster posing as an object gives an empty text, so its health does not betray it.
    orc.mimic_kind = KIND_POTION;
    describe_monster_health_status(text, sizeof text, m);
    EXPECT_STREQ(text, "");

    // Symbols of things that never lived read as damage.
    map_test::tables.races[RACE_ORC].symbol = '$';
    // A fresh record clears the disguise and all timers, leaving only the changed symbol to decide
    // the wording.
    orc = monster_instance{};
    orc.race = RACE_ORC;
    orc.hp = orc.max_hp = 4;
    describe_monster_health_status(text, sizeof text, m);
    EXPECT_STREQ(text, "無ダメージ");

    // A short buffer is cut at a whole character.
    char small[6];
    describe_monster_health_status(small, sizeof small, m);
    EXPECT_STREQ(small, "無ダ");
}

class RaceOrder : public TargetingFixture {};

TEST_F(RaceOrder, RacesRiseByKillsDepthAndExperienceByMode)
{
    monster_entry *races = map_test::tables.races;
    monster_memory memories[map_test::RACE_COUNT]{};
    // The global table points at a local array during this test, so the old pointer must be put
    // back before the array goes out of scope.
    monster_memory *saved = monster_memory_table;
    monster_memory_table = memories;
    // race: level, experience, kills this life, kills in all lives
    const int stats[4][5] = {{1, 9, 50, 0, 7}, {2, 3, 50, 5, 5}, {3, 3, 10, 2, 9}, {4, 6, 1, 2, 1}};
    for (const auto &s : stats) {
        races[s[0]].level = static_cast<byte>(s[1]);
        races[s[0]].experience = s[2];
        memories[s[0]].kills_this_life = static_cast<std::int16_t>(s[3]);
        memories[s[0]].kills_all_lives = static_cast<std::int16_t>(s[4]);
    }
    // Ties show the second key. In mode 2, races 2 and 3 share level 3, and experience 10 beats
    // 50, so 3 leads. In mode 4, races 4 and 3 share two kills, and 4 leads although both depth
    // and index would favour 3.
    const std::vector<std::vector<std::uint16_t>> expected = {
        {1, 2, 3, 4},   // mode 0: the index
        {4, 3, 1, 2},   // mode 1: experience, then the index
        {3, 2, 4, 1},   // mode 2: depth first, then experience
        {4, 2, 1, 3},   // mode 3: kills in all lives first
        {1, 4, 3, 2},   // mode 4: kills in this life first
    };
    for (std::uint16_t mode = 0; mode <= 4; mode++) {
        // The start order is mixed so that even mode 0 has to move something.
        std::uint16_t who[4] = {3, 1, 4, 2};
        // The sort reads its compare and swap functions from globals, so both must be set before
        // the call. The mode travels to the comparison through the second pointer.
        sort_callbacks.compare = compare_monster_races;
        sort_callbacks.swap = swap_monster_races;
        sort_with_callbacks(who, &mode, 4);
        EXPECT_EQ(std::vector<std::uint16_t>(who, who + 4), expected[mode]) << "mode " << mode;
    }
    monster_memory_table = saved;
}

}  // namespace
