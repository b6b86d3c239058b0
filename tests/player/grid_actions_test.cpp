// The actions on doors, walls and traps, and the test of each action's grid: opening
// plain, locked and stuck doors, closing and broken doors, bashing by strength and
// balance, the tunnelling table with its treasure and rubble finds, disarming floor
// traps and the player's own, and the skill of hands-on work in the dark or confused.
#include "player/grid_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "objects/objects_state.h"
#include "support/level_test_support.h"
#include "world/generate.h"

namespace {

constexpr int DOOR = FEAT_CLOSED_DOOR_FIRST;
constexpr int TOP_STAT_ROW = 37;

class GridActions : public level_test::LevelFixture {
protected:
    // The player at (1, 1); the grid at (1, 2) is what a case puts there.
    void SetUp() override
    {
        LevelFixture::SetUp();
        lay_out({
            "#####",
            "#@..#",
            "#####"});
        level_map.grid_info[1][1] |= GRID_GLOWING;
        player->dungeon_level = 20;
        player->hp = player->max_hp = 5000;   // traps set off by a clumsy hand hurt
    }

    static void put(int feature)
    {
        set_grid_feature(1, 2, feature);
        level_map.grid_info[1][2] |= GRID_REMEMBERED;
    }

    static int feature() { return level_map.feature[1][2]; }

    // Tries the action until it gives a result other than "go on", at most limit times:
    // the number of tries it took, or limit + 1 when it never ended.
    static int tries_until_done(bool (*action)(int, int), int limit)
    {
        for (int i = 1; i <= limit; i++)
            if (!action(1, 2)) return i;
        return limit + 1;
    }
};

TEST_F(GridActions, EachTestNamesWhatTheGridLacks)
{
    const struct {
        bool (*test)(int, int);
        int passes, fails;
        const char *message;
    } cases[] = {
        {check_openable_grid, FEAT_CLOSED_DOOR_FIRST + 3, FEAT_OPEN_DOOR, "そこには開けるものが見当たらない。"},
        {check_closable_grid, FEAT_BROKEN_DOOR, FEAT_CLOSED_DOOR_FIRST, "そこには閉じるものが見当たらない。"},
        {check_diggable_grid, FEAT_RUBBLE, FEAT_FLOOR, "そこには掘るものが見当たらない。"},
        {check_disarmable_grid, FEAT_PLAYER_TRAP_FIRST, FEAT_HIDDEN_TRAP, "そこには解除するものが見当たらない。"},
        {check_bashable_grid, FEAT_CLOSED_DOOR_LAST, FEAT_SECRET_DOOR, "そこには体当たりするものが見当たらない。"},
        {check_jammable_grid, FEAT_CLOSED_DOOR_FIRST, FEAT_BROKEN_DOOR, "そこにはくさびを打てるものが見当たらない。"},
    };
    for (const auto &c : cases) {
        put(c.passes);
        EXPECT_TRUE(c.test(1, 2)) << c.message;
        put(c.fails);
        forget_messages();
        EXPECT_FALSE(c.test(1, 2)) << c.message;
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        put(c.passes);
        forget_grid(1, 2);
        forget_messages();
        EXPECT_FALSE(c.test(1, 2)) << c.message;
        EXPECT_EQ(messages(), std::vector<std::string>{"そこには何も見当たらない。"});
        level_map.grid_info[1][2] |= GRID_REMEMBERED;
    }
    put(FEAT_OPEN_DOOR);
    forget_messages();
    check_openable_grid(1, 2);
    EXPECT_EQ(fetch_message_type(0), MESSAGE_NOTHING_TO_OPEN);
}

TEST_F(GridActions, DoorsOpenPickedOrNotAtAll)
{
    put(DOOR);
    EXPECT_FALSE(open_door_at(1, 2));
    EXPECT_EQ(feature(), FEAT_OPEN_DOOR);
    EXPECT_TRUE(player->pending_update & UPDATE_VIEW);
    EXPECT_TRUE(player->pending_update & UPDATE_MONSTERS);

    put(DOOR + 8);
    EXPECT_FALSE(open_door_at(1, 2)) << "a stuck door never gives";
    EXPECT_EQ(feature(), DOOR + 8);
    EXPECT_TRUE(said("ドアはがっちりと閉じられているようだ。"));

    // A skill of 100 beats a lock of strength 7 (100 - 28) most of the time; a skill of 0
    // picks one only 2 times in 100.
    player->skill_disarm = 100;
    put(DOOR + 7);
    forget_messages();
    EXPECT_LT(tries_until_done(open_door_at, 20), 20);
    EXPECT_EQ(feature(), FEAT_OPEN_DOOR);
    EXPECT_TRUE(said("鍵をはずした。"));
    EXPECT_EQ(player->experience, 1);

    player->skill_disarm = 0;
    int opened = 0;
    for (int i = 0; i < 500; i++) {
        put(DOOR + 1);
        if (!open_door_at(1, 2)) opened++;
    }
    EXPECT_GT(opened, 0);
    EXPECT_LT(opened, 30) << "about 2 in 100";
    EXPECT_TRUE(said("鍵をはずせなかった。"));
}

TEST_F(GridActions, HandsOnSkillSuffersInTheDarkAndConfused)
{
    player->skill_disarm = 500;
    EXPECT_EQ(compute_hands_on_skill(), 500);
    player->timed_effects[TIMED_BLIND] = 3;
    EXPECT_EQ(compute_hands_on_skill(), 50);
    player->timed_effects[TIMED_HALLUCINATING] = 3;
    EXPECT_EQ(compute_hands_on_skill(), 5);
    player->timed_effects[TIMED_BLIND] = 0;
    level_map.grid_info[1][1] &= static_cast<std::uint16_t>(~GRID_SEEN);
    EXPECT_EQ(compute_hands_on_skill(), 5) << "a dark grid is as bad as blindness";
}

TEST_F(GridActions, ClosingLeavesBrokenDoorsAlone)
{
    put(FEAT_OPEN_DOOR);
    EXPECT_FALSE(close_door_at(1, 2));
    EXPECT_EQ(feature(), DOOR);
    put(FEAT_BROKEN_DOOR);
    EXPECT_FALSE(close_door_at(1, 2));
    EXPECT_EQ(feature(), FEAT_BROKEN_DOOR);
    EXPECT_TRUE(said("ドアは壊れてしまっている。"));
}

TEST_F(GridActions, BashingBreaksHoldsOrThrowsThePlayer)
{
    player->stat_index[STAT_STR] = TOP_STAT_ROW;
    put(DOOR + 15);
    EXPECT_FALSE(bash_door_at(1, 2));
    EXPECT_TRUE(feature() == FEAT_OPEN_DOOR || feature() == FEAT_BROKEN_DOOR);
    EXPECT_TRUE(said("ドアに体当たりをした！"));
    EXPECT_TRUE(said("ドアを壊した！"));
    EXPECT_EQ(pending_noise, 9000);

    // The weakest character breaks a strong door 1 time in 100; the rest of the time a
    // nimble one keeps his feet. Tried until the door holds, so the rule is always seen.
    player->stat_index[STAT_STR] = 0;
    player->stat_index[STAT_DEX] = TOP_STAT_ROW;
    bool held = false;
    for (int tries = 0; tries < 20 && !held; tries++) {
        put(DOOR + 7);
        forget_messages();
        held = bash_door_at(1, 2);
        if (!held) {
            EXPECT_NE(feature(), DOOR + 7) << "a bash that does not go on breaks the door";
        }
    }
    ASSERT_TRUE(held);
    EXPECT_EQ(feature(), DOOR + 7);
    EXPECT_TRUE(said("このドアは頑丈だ。"));

    // A clumsy one is thrown off balance whenever the door holds.
    player->stat_index[STAT_DEX] = 0;
    player->level = 0;
    bool thrown = false;
    for (int tries = 0; tries < 20 && !thrown; tries++) {
        put(DOOR + 7);
        forget_messages();
        player->timed_effects[TIMED_PARALYZED] = 0;
        EXPECT_FALSE(bash_door_at(1, 2));
        thrown = feature() == DOOR + 7;
    }
    ASSERT_TRUE(thrown);
    EXPECT_TRUE(said("体のバランスをくずしてしまった。"));
    EXPECT_GE(player->timed_effects[TIMED_PARALYZED], 2);
    EXPECT_LE(player->timed_effects[TIMED_PARALYZED], 3);
}

TEST_F(GridActions, TunnellingFollowsTheTableOfTerrain)
{
    const struct {
        int feature;
        const char *done, *working;
    } cases[] = {
        {FEAT_GRANITE, "穴を掘り終えた。", "花崗岩の壁に穴を掘っている。"},
        {FEAT_SOLID_WALL, "穴を掘り終えた。", "花崗岩の壁に穴を掘っている。"},
        {FEAT_MAGMA, "穴を掘り終えた。", "溶岩の鉱脈に穴を掘っている。"},
        {FEAT_QUARTZ, "穴を掘り終えた。", "石英の鉱脈に穴を掘っている。"},
        {FEAT_MAGMA_TREASURE, "何かを発見した！", "溶岩の鉱脈に穴を掘っている。"},
        {FEAT_QUARTZ_HIDDEN_TREASURE, "何かを発見した！", "石英の鉱脈に穴を掘っている。"},
        {FEAT_RUBBLE, "岩石をくずした。", "岩石をくずしている。"},
        {FEAT_SECRET_DOOR, "穴を掘り終えた。", "花崗岩の壁に穴を掘っている。"},
        {DOOR + 12, "穴を掘り終えた。", "ドアに穴を開けている。"},
    };
    for (const auto &c : cases) {
        player->skill_digging = 0;
        put(c.feature);
        forget_messages();
        EXPECT_TRUE(dig_at(1, 2)) << c.feature;
        EXPECT_TRUE(said(c.working)) << c.feature;
        EXPECT_EQ(feature(), c.feature);
        EXPECT_EQ(pending_noise, 1000);

        player->skill_digging = 2000;
        forget_messages();
        EXPECT_FALSE(dig_at(1, 2)) << c.feature;
        EXPECT_TRUE(said(c.done)) << c.feature;
        EXPECT_EQ(feature(), FEAT_FLOOR) << c.feature;
        EXPECT_FALSE(level_map.grid_info[1][2] & GRID_REMEMBERED) << "the new floor is seen anew";
    }

    put(FEAT_PERMANENT_FIRST);
    forget_messages();
    EXPECT_FALSE(dig_at(1, 2));
    EXPECT_TRUE(said("この岩は硬すぎて掘れないようだ。"));
    EXPECT_EQ(feature(), FEAT_PERMANENT_FIRST);
}

TEST_F(GridActions, ATreasureVeinLeavesGold)
{
    auto &gold = map_test::tables.kinds[level_test::KIND_GOLD];
    gold.sval = 1;
    gold.cost = 20;
    forced_coin_kind = 1;
    player->skill_digging = 2000;
    put(FEAT_QUARTZ_TREASURE);
    dig_at(1, 2);
    forced_coin_kind = 0;
    const int o = level_map.object_index[1][2];
    ASSERT_NE(o, 0);
    EXPECT_EQ(object_list[o].tval, TVAL_GOLD);
}

TEST_F(GridActions, DisarmingTrapsByTheirPower)
{
    // Own traps always come away and give nothing.
    player_trap_count = 2;
    player->skill_disarm = 0;
    put(FEAT_PLAYER_TRAP_FIRST + 3);
    EXPECT_FALSE(disarm_trap_at(1, 2));
    EXPECT_EQ(feature(), FEAT_FLOOR);
    EXPECT_EQ(player_trap_count, 1);
    EXPECT_EQ(player->experience, 0);

    // A good hand: power 20 / 4 + 5 = 10 is beaten every time and is the reward.
    player->skill_disarm = 200;
    put(FEAT_TRAP_FIRST + 2);
    forget_messages();
    EXPECT_FALSE(disarm_trap_at(1, 2));
    EXPECT_TRUE(said("罠を解除した。"));
    EXPECT_EQ(feature(), FEAT_FLOOR);
    EXPECT_FALSE(level_map.grid_info[1][2] & GRID_REMEMBERED);
    EXPECT_EQ(player->experience, 10);

    // A clumsy hand (skill 5 or less) that fails always sets the trap off; a better one
    // may fail harmlessly and try again.
    player->skill_disarm = 3;
    int set_off = 0;
    for (int i = 0; i < 50; i++) {
        put(FEAT_TRAP_FIRST + 2);
        if (feature() == FEAT_TRAP_FIRST + 2 && !disarm_trap_at(1, 2) && feature() != FEAT_FLOOR) set_off++;
    }
    EXPECT_GT(set_off, 40);
    EXPECT_TRUE(said("罠を作動させてしまった！"));

    player->skill_disarm = 12;   // chance 2 against power 10
    forget_messages();
    int harmless = 0;
    for (int i = 0; i < 50; i++) {
        put(FEAT_TRAP_FIRST + 2);
        if (disarm_trap_at(1, 2)) harmless++;
    }
    EXPECT_GT(harmless, 10);
    EXPECT_TRUE(said("罠の解除に失敗した。"));
    EXPECT_TRUE(said("罠を作動させてしまった！"));
}

}  // namespace
