// The player's traps met by monsters: every kind's outcome for a monster that walks in,
// the evasive, the wall-walkers, the clever that disarm or set them off, the wary that
// take a third, uniques that are never slowed, what the player is told, and the traps
// that break.
#include "monsters/monster_traps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/format.h"
#include "monsters/monster_moves.h"
#include "monsters/monster_names.h"
#include "support/monster_magic_world.h"

namespace {

using namespace monster_magic;

// Far above the 568 that the hardest trap below may take, so TOUGH minus the hit points left is
// the exact damage and the monster survives to be examined.
constexpr int TOUGH = 20000;
constexpr int TRAP_Y = 4, TRAP_X = 10;

class PlayerTraps : public MagicWorldFixture {
protected:
    void SetUp() override
    {
        MagicWorldFixture::SetUp();
        player->level = 30;           // traps bite 109 .. 213 before their kind's share
        player->skill_disarm = 40;    // a power of 27
        races[R_WOLF].flags[0] = 0;
        races[R_WOLF].level = 1;
    }

    // A trap of the feature on the trap grid, laid by the player.
    static void lay_trap(int feature)
    {
        // The count is set to 1, not raised, so a loop that lays a trap again each round starts
        // from the same state even if the last one survived.
        set_grid_feature(TRAP_Y, TRAP_X, feature);
        player_trap_count = 1;
    }

    // A wolf next to the trap steps onto it.
    int walk_in(int race = R_WOLF, int hp = TOUGH)
    {
        // Starts one grid east and goes through the real move code. Tests that only care about the
        // trap itself spawn the monster on its grid and call trigger_player_trap directly.
        const int m = spawn(race, TRAP_Y, TRAP_X + 1, hp);
        execute_monster_move(m, TRAP_Y, TRAP_X, false);
        return m;
    }

    // A broken or disarmed trap turns into plain floor; any other feature on the grid counts as
    // still there.
    static bool trap_left() { return level_map.feature[TRAP_Y][TRAP_X] != FEAT_FLOOR; }
};

TEST_F(PlayerTraps, EachKindDoesItsOwnHarm)
{
    struct trap_case {
        const char *name;
        int feature;
        std::function<bool(int m)> outcome;
    };
    // Builds a check for damage within inclusive bounds. The inner lambda captures by value
    // because low and high are gone once the outer one returns.
    const auto wounded = [](int low, int high) {
        return [=](int m) {
            const int lost = TOUGH - monster_list[m].hp;
            return lost >= low && lost <= high;
        };
    };
    // The lower bounds for the plain and sturdy kinds come from the fixture's least bite in whole
    // numbers: 109 / 2 = 54 and 109 / 3 = 36. The upper bounds leave room above 213 / 2 = 106 and
    // 213 / 3 = 71. The portal asks for a distance above 1 because the wolf starts at distance 1,
    // so a wolf that never moved would fail.
    const trap_case cases[] = {
        {"plain: half the damage", 64, wounded(54, 142)},
        {"sturdy: a third", 65, wounded(36, 94)},
        {"slowing", 66, [](int m) { return monster_list[m].slow_timer >= 109; }},
        {"confusion", 67, [](int m) { return monster_list[m].confusion > 0; }},
        {"poison gas", 68, wounded(1, 190)},
        {"drain life", 69, wounded(1, 213)},
        {"lightning", 70, wounded(1, 249)},
        {"explosion: fire and shards", 71, [](int m) { return monster_list[m].hp < TOUGH && !trap_left(); }},
        {"portal", 72,
         [](int m) { return measure_grid_distance(monster_list[m].y, monster_list[m].x, TRAP_Y, TRAP_X) > 1; }},
        {"banishment", 73, wounded(110, 568)},
        {"a spare kind acts as the plain one", 79, wounded(54, 142)},
    };
    for (const trap_case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_monster_list();
        // The room is laid afresh for each kind, since the trap before may have changed the grid
        // or carried the wolf elsewhere.
        lay_out_room(9, 15);
        map_test::move_player_to(4, 3);
        lay_trap(c.feature);
        clear_messages();
        const int m = walk_in();
        // A race of 0 marks an empty slot. This is fatal because the checks below read the monster
        // and build its name.
        ASSERT_GT(monster_list[m].race, 0);
        EXPECT_TRUE(c.outcome(m));
        EXPECT_TRUE(logged(named("%^sがあなたの仕掛けたトラップに引っかかった！", m)));
        // Not every kind breaks when it goes off, so the message and the count are checked only
        // once the trap has become floor.
        if (!trap_left()) {
            EXPECT_TRUE(logged("トラップは壊れた。"));
            EXPECT_EQ(player_trap_count, 0);
        }
    }
}

TEST_F(PlayerTraps, MonstersThatSeeTheTrapGoOffGoOnGuard)
{
    lay_trap(64);
    const int watcher = spawn(R_GHOUL, 6, 12, TOUGH);
    walk_in();
    // The mark is looked for on the ghoul that stood by, not on the wolf that was caught.
    EXPECT_TRUE(monster_list[watcher].state & MONSTER_STATE_ON_GUARD);
}

TEST_F(PlayerTraps, TheEvasiveAndTheWallWalkersSlipPast)
{
    struct slip_case {
        const char *name;
        std::uint32_t rf2;
        int feature;
        double low, high;   // the share of walks that go free
        const char *told;
    };
    // With a true share of two in three, one standard deviation over 600 walks is about 0.019, so
    // the first band leaves more than three on either side. The lightning case demands exactly
    // 1.0, so a single wolf caught fails it.
    const slip_case cases[] = {
        {"evasive", RF2_EVASIVE, 64, 0.60, 0.73, "%^sがトラップを回避した。"},
        {"through walls", RF2_PASS_WALL, 64, 0.68, 0.82, "%^sはトラップに引っかからなかった。"},
        {"through walls, never lightning", RF2_PASS_WALL, 70, 1.0, 1.0, "%^sはトラップに引っかからなかった。"},
    };
    for (const slip_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned rather than added, so the trait of one case does not leak into the next.
        races[R_WOLF].flags[1] = c.rf2;
        int free = 0;
        for (int i = 0; i < 600; i++) {
            clear_monster_list();
            lay_trap(c.feature);
            const int m = spawn(R_WOLF, TRAP_Y, TRAP_X, TOUGH);
            clear_messages();
            trigger_player_trap(m, TRAP_Y, TRAP_X);
            // A walk is free only if all three hold: no damage, the trap still in place and the
            // message of this very escape.
            const bool went_free = monster_list[m].hp == TOUGH && trap_left() && logged(named(c.told, m));
            free += went_free;
        }
        EXPECT_GE(free / 600.0, c.low);
        EXPECT_LE(free / 600.0, c.high);
    }
}

TEST_F(PlayerTraps, TheCleverDisarmTrapsOrSetThemOffThreefold)
{
    races[R_WOLF].flags[1] = RF2_SMART;
    int disarmed = 0, set_off = 0;
    for (int i = 0; i < 400; i++) {
        clear_monster_list();
        lay_trap(64);
        const int m = spawn(R_WOLF, TRAP_Y, TRAP_X, TOUGH);
        clear_messages();
        trigger_player_trap(m, TRAP_Y, TRAP_X);
        if (logged(named("%^sがトラップを発見して解除した。", m))) {
            disarmed++;
            EXPECT_EQ(monster_list[m].hp, TOUGH);
            EXPECT_FALSE(trap_left());
            EXPECT_EQ(player_trap_count, 0);
        } else if (logged(named("%^sはトラップを解除しようとしたが、作動させてしまった！", m))) {
            set_off++;
            // Three times 109 .. 213, halved by the plain trap.
            EXPECT_GE(TOUGH - monster_list[m].hp, 163);
            // The bounds fix the order of the sums: 109 x 3 / 2 = 163, whereas halving first would
            // give 54 x 3 = 162 and fall below the lower one.
            EXPECT_LE(TOUGH - monster_list[m].hp, 319);
            // Seen setting it off, it is not also heard screaming far away.
            EXPECT_FALSE(logged("ダンジョンのどこかで苦痛の叫び声が聞こえた。"));
        }
    }
    // Against the wolf's skill of 84 the power of 27 goes unnoticed 57 times in 84;
    // then the wolf disarms the trap four times in five and sets it off once.
    EXPECT_NEAR(disarmed / 400.0, 0.54, 0.06);
    // The shares are 57/84 x 4/5 = 0.543 and 57/84 x 1/5 = 0.136. The remaining 27/84, about 0.32,
    // are rounds that log neither message and are not counted.
    EXPECT_NEAR(set_off / 400.0, 0.14, 0.05);
}

TEST_F(PlayerTraps, AMonsterOnGuardStepsAroundTrapsOrTakesAThird)
{
    int avoided = 0, caught = 0;
    for (int i = 0; i < 400; i++) {
        clear_monster_list();
        lay_trap(64);
        const int m = spawn(R_WOLF, TRAP_Y, TRAP_X, TOUGH);
        // The state is set by hand, so the test does not depend on another trap going off first.
        monster_list[m].state |= MONSTER_STATE_ON_GUARD;
        clear_messages();
        trigger_player_trap(m, TRAP_Y, TRAP_X);
        if (logged(named("%^sはトラップを避けた。", m))) {
            avoided++;
            EXPECT_EQ(monster_list[m].hp, TOUGH);
        } else {
            caught++;
            // A third of 109 .. 213, halved.
            EXPECT_GE(TOUGH - monster_list[m].hp, 18);
            // In whole numbers 109 / 3 / 2 = 18 and 213 / 3 / 2 = 35.
            EXPECT_LE(TOUGH - monster_list[m].hp, 35);
        }
    }
    // Only the presence of both outcomes is asked for; how often each comes up is left open.
    EXPECT_GT(avoided, 0);
    EXPECT_GT(caught, 0);
}

TEST_F(PlayerTraps, UniquesAreNeverSlowed)
{
    // Repeated because a single round without slowing could be luck.
    for (int i = 0; i < 50; i++) {
        clear_monster_list();
        lay_trap(66);
        const int m = spawn(R_KING, TRAP_Y, TRAP_X, TOUGH);
        clear_messages();
        trigger_player_trap(m, TRAP_Y, TRAP_X);
        EXPECT_EQ(monster_list[m].slow_timer, 0);
        EXPECT_TRUE(logged(named("しかし%sには効果がなかった！", m)));
    }
}

TEST_F(PlayerTraps, TheExplosionTrapWorksOnce)
{
    lay_trap(71);
    const int first = walk_in();
    EXPECT_LT(monster_list[first].hp, TOUGH);
    EXPECT_FALSE(trap_left());
    EXPECT_EQ(player_trap_count, 0);
    EXPECT_FALSE(level_map.grid_info[TRAP_Y][TRAP_X] & GRID_REMEMBERED);
}

TEST_F(PlayerTraps, WhatThePlayerIsToldDependsOnWhatThePlayerSees)
{
    struct told_case {
        const char *name;
        int feature;
        bool visible, in_view;
        const char *told;     // null: nothing of the catch at all
    };
    const told_case cases[] = {
        {"unseen but in view", 64, false, true, "何かがあなたの仕掛けたトラップに引っかかった！"},
        {"far away", 64, false, false, "ダンジョンのどこかで苦痛の叫び声が聞こえた。"},
        {"a far slowing trap is silent", 66, false, false, nullptr},
    };
    for (const told_case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_monster_list();
        lay_trap(c.feature);
        // The complement is computed as an int, so it is cast back to the 16 bits of the grid
        // flags.
        if (!c.in_view) level_map.grid_info[TRAP_Y][TRAP_X] &= static_cast<std::uint16_t>(~GRID_IN_VIEW);
        const int m = spawn(R_WOLF, TRAP_Y, TRAP_X, TOUGH);
        monster_list[m].visible = c.visible;
        clear_messages();
        trigger_player_trap(m, TRAP_Y, TRAP_X);
        if (c.told) {
            EXPECT_TRUE(logged(c.told));
        } else {
            // Searching for a fragment rules out the catch message both with the monster's name
            // and with the nameless "something".
            for (const std::string &text : messages()) EXPECT_EQ(text.find("トラップに"), std::string::npos) << text;
            EXPECT_FALSE(logged("ダンジョンのどこかで苦痛の叫び声が聞こえた。"));
        }
        // The room is not laid again between cases, so the grid must be put back in view for the
        // next one.
        level_map.grid_info[TRAP_Y][TRAP_X] |= GRID_IN_VIEW;
    }
}

TEST_F(PlayerTraps, AKillByATrapIsThePlayers)
{
    lay_trap(64);
    // Five hit points against a plain trap that takes at least 54: the ghoul is sure to die.
    const int ghoul = spawn(R_GHOUL, TRAP_Y, TRAP_X, 5);
    const int experience = player->experience;
    trigger_player_trap(ghoul, TRAP_Y, TRAP_X);
    EXPECT_EQ(monster_list[ghoul].race, 0);
    EXPECT_TRUE(logged_containing("を倒した。"));
    EXPECT_GT(player->experience, experience);
}

TEST_F(PlayerTraps, AClumsyTrapperStillCatchesMonsters)
{
    // The scroll's trap may be laid by anyone: a power below nothing is no power.
    player->skill_disarm = -100;
    player->level = 1;
    // SMART puts the wolf through the check that weighs the player's power against its own skill,
    // which is where a negative power would matter.
    races[R_WOLF].flags[1] = RF2_SMART;
    lay_trap(64);
    const int m = spawn(R_WOLF, TRAP_Y, TRAP_X, TOUGH);
    trigger_player_trap(m, TRAP_Y, TRAP_X);
    // Covers each way it can end: disarming removes the trap, while setting it off or missing it
    // costs hit points. Only a walk without any effect fails.
    EXPECT_TRUE(monster_list[m].hp < TOUGH || !trap_left());
}

TEST_F(PlayerTraps, GridsThatAreNoTrapDoNothing)
{
    const int m = spawn(R_WOLF, TRAP_Y, TRAP_X, TOUGH);
    clear_messages();
    // In turn: a grid where no trap was laid, coordinates off the map, and index 0, which names no
    // monster.
    trigger_player_trap(m, TRAP_Y, TRAP_X);
    trigger_player_trap(m, -1, 500);
    trigger_player_trap(0, TRAP_Y, TRAP_X);
    EXPECT_EQ(monster_list[m].hp, TOUGH);
    EXPECT_TRUE(messages().empty());
}

}  // namespace
