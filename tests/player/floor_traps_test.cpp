// Floor traps: every trap kind in one table (its messages, the timed effect it brings
// and what shields from it), the pits' spikes and poison, the trap door, the summoning
// rune that turns to floor, darts against armour, and the player's own traps, which
// never go off on the player.
#include "player/floor_traps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/level_test_support.h"
#include "player/movement.h"

namespace {

// Both sentinels are -1 so that they can't match an index; the loop compares against them before
// it indexes ability_flags or timed_effects.
constexpr int NO_ABILITY = -1;
constexpr int NO_TIMER = -1;

// Puts the character on a small walled level and sets off one trap at a time under its feet. The
// tests call spring() and then look at the messages, the hit points and the timers; those that try
// several seeds call fresh_player() first, so that nothing carries over from the try before.
class FloorTraps : public level_test::LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        // The @ is at row 1, column 2, the same grid that spring() changes, with one floor grid
        // free on each side.
        lay_out({
            "#####",
            "#.@.#",
            "#####"});
        player->dungeon_level = 5;
        player->hp = player->max_hp = 5000;   // no trap kills this character
    }

    // A character with nothing about it, standing where the level put it.
    static void fresh_player()
    {
        // The copy has to be taken before the record is wiped: position and level size describe
        // the map laid out in SetUp and must still match it afterwards. Every other field starts
        // from zero, apart from the depth and hit points set again below.
        const player_record before = *player;
        *player = player_record{};
        player->grid_y = before.grid_y;
        player->grid_x = before.grid_x;
        player->level_height = before.level_height;
        player->level_width = before.level_width;
        player->dungeon_level = 5;
        player->hp = player->max_hp = 5000;
    }

    // Triggers the trap directly, without a step. Messages are forgotten after the feature is
    // placed and before the trigger, so whatever said() and messages() find comes from the trap
    // alone.
    static void spring(int feature)
    {
        set_grid_feature(1, 2, feature);
        forget_messages();
        trigger_trap_at(1, 2);
    }
};

// One row of the table. first_said holds only the opening messages; anything the trap says later
// is not compared. With a timer and 0, 0 as its range, the row demands that the effect stays away.
struct trap_case {
    int feature;
    int ability;   // the character has it
    std::vector<std::string> first_said;
    int timer, least, most;      // the timed effect the trap sets, within least..most
    int hurt_least, hurt_most;   // the hit points it takes
};

TEST_F(FloorTraps, EveryTrapKind)
{
    const std::string soft = "落し穴の底に柔らかに着地した。";
    // The spiked pits 18 and 19 name no timer in their rows without feather fall, since their
    // spikes may miss and either outcome must pass.
    const std::vector<trap_case> cases = {
        {15, NO_ABILITY, {"ダガーがあちこちに刺さった！", "ダガーに突き刺された！"}, TIMED_CUT, 1, 50, 4, 42},
        {15, ABILITY_FEATHER, {soft, "敷かれていたダガーに触らずに済んだ。"}, TIMED_CUT, 0, 0, 0, 0},
        {16, NO_ABILITY, {"床が抜けて下の階に落ちてしまった！"}, NO_TIMER, 0, 0, 2, 16},
        {16, ABILITY_FEATHER, {"床が抜けて下の階に落ちてしまった！", "下の階に柔らかに着地した。"}, NO_TIMER, 0, 0, 0, 0},
        {17, NO_ABILITY, {"落し穴に落ちてしまった！"}, NO_TIMER, 0, 0, 2, 12},
        {17, ABILITY_FEATHER, {"落し穴に落ちてしまった！", soft}, NO_TIMER, 0, 0, 0, 0},
        {18, NO_ABILITY, {"スパイクが敷かれた落し穴に落ちてしまった！"}, NO_TIMER, 0, 0, 2, 24},
        {18, ABILITY_FEATHER, {"スパイクが敷かれた落し穴に落ちてしまった！", soft, "敷かれていたスパイクに触らずに済んだ。"},
         TIMED_CUT, 0, 0, 0, 0},
        {19, NO_ABILITY, {"スパイクが敷かれた落し穴に落ちてしまった！"}, NO_TIMER, 0, 0, 2, 48},
        {19, ABILITY_FEATHER, {"スパイクが敷かれた落し穴に落ちてしまった！", soft, "敷かれていたスパイクに触らずに済んだ。"},
         TIMED_POISONED, 0, 0, 0, 0},
        {20, NO_ABILITY, {"突如吹き出した煙に包まれた！"}, NO_TIMER, 0, 0, 0, 0},
        {21, NO_ABILITY, {"テレポート・トラップにひっかかった！"}, NO_TIMER, 0, 0, 0, 0},
        {22, NO_ABILITY, {"炎に包まれた！"}, NO_TIMER, 0, 0, 4, 24},
        {23, NO_ABILITY, {"酸が吹きかけられた！"}, NO_TIMER, 0, 0, 1, 24},
        {24, NO_ABILITY, {"小さなダーツが飛んできて刺さった！"}, TIMED_SLOW, 20, 39, 1, 4},
        {25, NO_ABILITY, {"小さなダーツが飛んできて刺さった！"}, NO_TIMER, 0, 0, 1, 4},
        {26, NO_ABILITY, {"小さなダーツが飛んできて刺さった！"}, NO_TIMER, 0, 0, 1, 4},
        {27, NO_ABILITY, {"小さなダーツが飛んできて刺さった！"}, NO_TIMER, 0, 0, 1, 4},
        {28, NO_ABILITY, {"黒いガスに包み込まれた！"}, TIMED_BLIND, 25, 74, 0, 0},
        {28, ABILITY_RES_BLIND, {"黒いガスに包み込まれた！"}, TIMED_BLIND, 0, 0, 0, 0},
        {29, NO_ABILITY, {"きらめくガスに包み込まれた！"}, TIMED_CONFUSED, 10, 29, 0, 0},
        {29, ABILITY_RES_CONFU, {"きらめくガスに包み込まれた！"}, TIMED_CONFUSED, 0, 0, 0, 0},
        {30, NO_ABILITY, {"刺激的な緑色のガスに包み込まれた！"}, TIMED_POISONED, 10, 29, 0, 0},
        {30, ABILITY_RES_POIS, {"刺激的な緑色のガスに包み込まれた！"}, TIMED_POISONED, 0, 0, 0, 0},
        {30, ABILITY_IM_POIS, {"刺激的な緑色のガスに包み込まれた！"}, TIMED_POISONED, 0, 0, 0, 0},
        {31, NO_ABILITY, {"奇妙な白い霧に包まれた！"}, TIMED_PARALYZED, 5, 14, 0, 0},
        {31, ABILITY_FREE_ACT, {"奇妙な白い霧に包まれた！"}, TIMED_PARALYZED, 0, 0, 0, 0},
    };
    for (const trap_case &c : cases) {
        // Darts miss 1 time in 20 even at armour 0: a few seeds find a hit.
        for (int seed = 1; seed < 10; seed++) {
            // Needed for each seed, because the ability, the lost hit points and the depth changed
            // by the trap door would otherwise reach the next try.
            fresh_player();
            if (c.ability != NO_ABILITY) player->ability_flags[c.ability] = 1;
            seed_random_state(static_cast<std::uint32_t>(seed));
            spring(c.feature);
            // Only the darts, 24 to 27, go on to another seed after a miss; the other kinds leave
            // after seed 1. If all nine seeds missed, the message comparison below would fail.
            if (c.feature < 24 || c.feature > 27 || said("小さなダーツが飛んできて刺さった！")) break;
        }
        std::vector<std::string> said_first = messages();
        // Cuts to the expected length but never pads: with two messages expected and one said, the
        // list stays at one and the comparison fails.
        said_first.resize(std::min(said_first.size(), c.first_said.size()));
        EXPECT_EQ(said_first, c.first_said) << c.feature << " / " << c.ability;
        // Measured from 5000: feature 22 may take 4 to 24, so the hit points must end between 4976
        // and 4996.
        const int lost = player->max_hp - player->hp;
        EXPECT_GE(lost, c.hurt_least) << c.feature << " / " << c.ability;
        EXPECT_LE(lost, c.hurt_most) << c.feature << " / " << c.ability;
        if (c.timer != NO_TIMER) {
            EXPECT_GE(player->timed_effects[c.timer], c.least) << c.feature << " / " << c.ability;
            EXPECT_LE(player->timed_effects[c.timer], c.most) << c.feature << " / " << c.ability;
        }
    }
}

TEST_F(FloorTraps, TheTrapDoorTakesThePlayerDownFeatherOrNot)
{
    for (bool feather : {false, true}) {
        player->ability_flags[ABILITY_FEATHER] = feather;
        // Depth and leaving_level are set back on each pass, since the first fall has already
        // changed both.
        player->dungeon_level = 5;
        player->leaving_level = 0;
        spring(16);
        EXPECT_EQ(player->dungeon_level, 6);
        EXPECT_EQ(player->leaving_level, 1);
    }
}

TEST_F(FloorTraps, TheSummoningRuneIsGoneOnceSpent)
{
    spring(20);
    EXPECT_EQ(level_map.feature[1][2], FEAT_FLOOR);
    // The grid must also lose its remembered mark, not just its feature.
    EXPECT_FALSE(level_map.grid_info[1][2] & GRID_REMEMBERED);
}

TEST_F(FloorTraps, SpikesCutAndPoisonWhenTheyHit)
{
    bool hit = false, missed = false;
    // Stops as soon as both outcomes have been seen, after 39 seeds at the latest.
    for (int seed = 1; seed < 40 && !(hit && missed); seed++) {
        fresh_player();
        seed_random_state(static_cast<std::uint32_t>(seed));
        spring(19);
        if (said("毒を塗られたスパイクが刺さった！")) {
            hit = true;
            EXPECT_GT(player->timed_effects[TIMED_CUT], 0);
            EXPECT_GT(player->timed_effects[TIMED_POISONED], 0);
        } else {
            missed = true;
            // Zero is a sound expectation here because fresh_player() cleared both timers before
            // this seed.
            EXPECT_EQ(player->timed_effects[TIMED_CUT], 0);
            EXPECT_EQ(player->timed_effects[TIMED_POISONED], 0);
        }
    }
    EXPECT_TRUE(hit && missed) << "half the time the spikes hit";

    // Resisting poison: the spikes still cut, the poison does nothing.
    bool resisted = false;
    for (int seed = 1; seed < 40 && !resisted; seed++) {
        fresh_player();
        // Resistance comes from a timer here, not from an ability flag as in the table, and must
        // be set after fresh_player(), which would wipe it.
        player->timed_effects[TIMED_RESIST_POISON] = 10;
        seed_random_state(static_cast<std::uint32_t>(seed));
        spring(19);
        if (!said("毒を塗られたスパイクが刺さった！")) continue;
        resisted = true;
        EXPECT_TRUE(said("しかし毒の影響はなかった！"));
        EXPECT_GT(player->timed_effects[TIMED_CUT], 0);
        EXPECT_EQ(player->timed_effects[TIMED_POISONED], 0);
    }
    EXPECT_TRUE(resisted);
}

TEST_F(FloorTraps, HeavyArmourTurnsMostDarts)
{
    player->ac = 900;
    int hits = 0;
    // At 1 hit in 20, 200 tries give about 10 hits, so the limit of 25 leaves room for chance.
    for (int i = 0; i < 200; i++) hits += check_trap_hits_player(125);
    EXPECT_GT(hits, 0) << "1 in 20 hits whatever the armour";
    EXPECT_LT(hits, 25);
    spring(24);
    // Even this armour lets some darts through, so the miss is checked only when it happens.
    if (!said("小さなダーツが飛んできて刺さった！")) {
        EXPECT_TRUE(said("小さなダーツが飛んできた！が、運良く当たらなかった。"));
        EXPECT_EQ(player->timed_effects[TIMED_SLOW], 0);
    }
}

TEST_F(FloorTraps, OwnTrapsAndOtherFeaturesDoNothing)
{
    for (int feature : {FEAT_PLAYER_TRAP_FIRST, FEAT_PLAYER_TRAP_LAST, FEAT_FLOOR, FEAT_HIDDEN_TRAP}) {
        spring(feature);
        EXPECT_TRUE(messages().empty()) << feature;
    }
}

TEST_F(FloorTraps, SteppingOntoAVisibleTrapSpringsIt)
{
    // The trap lies one grid east of the character, and direction 6 steps from column 2 to column
    // 3. Unlike spring(), this goes through the walk command, so it shows that the step itself
    // sets off the trap.
    set_grid_feature(1, 3, 28);
    player->command_direction = 6;
    walk_command();
    EXPECT_EQ(player->grid_x, 3);
    EXPECT_TRUE(said("黒いガスに包み込まれた！"));
    EXPECT_GT(player->timed_effects[TIMED_BLIND], 0);
}

}  // namespace
