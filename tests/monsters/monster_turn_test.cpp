// Tests of monster turns: energy and speed in the game turn, waking by noise and
// aggravation, the timers, ranges, alerts, breeding limits and the scent.
#include "monsters/monster_turn.h"

#include <gtest/gtest.h>

#include "core/random.h"
#include "game/command_dispatcher.h"
#include "game/game_runner.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "support/fight_world.h"

namespace {

using namespace fight_world;

// A file-level counter, because the command table holds plain function pointers and a handler has
// nowhere else to keep state. The test that reads it must reset it first.
int player_turns = 0;
// Spends the 100 energy of one normal turn and does nothing else, so the player's turns can be
// counted without changing the level.
void waiting_command()
{
    player_turns++;
    player->energy_used = 100;
}

class MonsterTurn : public FightFixture {
protected:
    // Stays null unless a test swaps the handler; TearDown uses it to tell whether there is
    // anything to restore.
    command_entry *swapped = nullptr;
    command_handler saved = nullptr;

    void TearDown() override
    {
        // The command table is global and outlives the fixture. Without this, later tests in the
        // same program would still run waiting_command for ';'.
        if (swapped) swapped->handler = saved;
        FightFixture::TearDown();
    }

    void use_waiting_command()
    {
        for (int i = 0; i < command_table_size; i++) {
            if (command_table[i].code != ';') continue;
            swapped = &command_table[i];
            saved = swapped->handler;
            swapped->handler = waiting_command;
        }
        ASSERT_TRUE(swapped);
    }
};

TEST_F(MonsterTurn, FasterMonsterActsTwicePerTurnOfTheNormalPlayer)
{
    use_waiting_command();
    // A deep sleeper in silence: every turn it gets counts its timers down and no more.
    const int m = spawn(R_ORC, 1, 1);
    monster_list[m].speed = 120;
    monster_list[m].sleep = 30000;
    // Serves as a turn counter: it drops by one for each turn the monster gets, and 1000 is enough
    // that it does not run out here.
    monster_list[m].haste_timer = 1000;
    player->energy = 0;
    player_turns = 0;
    for (int i = 0; i < 20; i++) keys(";");
    // The script holds 20 waits, so player_turns cannot pass 20; the 1000 game turns are only an
    // upper limit on the loop.
    run_until_script_exhausted([] {
        for (int turn = 0; turn < 1000; turn++) run_game_turn();
    });
    ASSERT_GE(player_turns, 19);
    const int monster_turns = 1000 - monster_list[m].haste_timer;
    // The slack of two allows for the two sides not starting and stopping on the same game turn.
    // With 20 player turns, 38 to 42 monster turns pass.
    EXPECT_GE(monster_turns, 2 * player_turns - 2);
    EXPECT_LE(monster_turns, 2 * player_turns + 2);
    // Had the sleep changed, the orc could have woken and acted, and the count above would no
    // longer measure speed alone.
    EXPECT_EQ(monster_list[m].sleep, 30000);
}

TEST_F(MonsterTurn, EnergyOfExactlyAHundredGivesATurn)
{
    const int m = spawn(R_ORC, 1, 1);
    monster_list[m].sleep = 30000;
    monster_list[m].haste_timer = 10;
    monster_list[m].energy = 99;
    // Both calls pass the same 100, and only the monster's energy differs. At 99 the timer stands
    // still; at 100 it drops by one and the turn uses up all 100, leaving 0.
    run_monster_turns(100);
    EXPECT_EQ(monster_list[m].haste_timer, 10);
    monster_list[m].energy = 100;
    run_monster_turns(100);
    EXPECT_EQ(monster_list[m].haste_timer, 9);
    EXPECT_EQ(monster_list[m].energy, 0);
}

TEST_F(MonsterTurn, SleepersOutOfViewLoseSleepByTheNoise)
{
    // Distance 6 out of view: divisor 6 x 200 + 300 = 1500.
    const int m = spawn(R_ORC, 4, 1);
    monster_instance &orc = monster_list[m];
    level_map.grid_info[4][1] &= static_cast<std::uint16_t>(~GRID_IN_VIEW);
    orc.distance = 6;
    orc.sleep = 1000;
    player_noise = 3000;
    process_monster_timers(m);
    // 3000 / 1500 = 2 points of sleep lost, with no remainder and so no chance involved.
    EXPECT_EQ(orc.sleep, 998);
    player_noise = 2250;   // 1.5: 1 or 2
    process_monster_timers(m);
    // The fraction is rounded up or down at random, so the loss from 998 is 1 or 2.
    EXPECT_TRUE(orc.sleep == 996 || orc.sleep == 997);

    // In view the divisor halves: 6 x 100 + 150 = 750.
    level_map.grid_info[4][1] |= GRID_IN_VIEW;
    orc.sleep = 1000;
    player_noise = 3000;
    process_monster_timers(m);
    // The same noise against the halved divisor: 3000 / 750 = 4.
    EXPECT_EQ(orc.sleep, 996);

    // Silence never wakes anyone, however light the sleep.
    player_noise = pending_noise = 0;
    orc.sleep = 1;
    // Many rounds, because a random rounding up would show only now and then.
    for (int i = 0; i < 100; i++) process_monster_timers(m);
    EXPECT_EQ(orc.sleep, 1);

    // A noise that takes the whole sleep wakes it.
    map_test::set_option(OPT_disturb_wakeup, true);
    player_noise = 1000;
    // 1000 / 750 is 1.33, so the loss is 1 or 2. Either takes the whole sleep of 1, which makes
    // waking certain, and the result must stop at 0 rather than go below.
    process_monster_timers(m);
    EXPECT_EQ(orc.sleep, 0);
    EXPECT_TRUE(logged_containing("が目を覚ました。"));
    EXPECT_EQ(find_monster_memory(R_ORC)->wakes_seen, 1);
}

TEST_F(MonsterTurn, AggravationWakesEveryoneWithinHearingAtOnce)
{
    player->ability_flags[ABILITY_AGGRAVATE] = 1;
    const int near = spawn(R_ORC, 4, 3);
    const int far = spawn(R_ORC, 4, 13);
    monster_list[near].sleep = monster_list[far].sleep = 500;
    // Set by hand after spawning, as the room is too small for such a distance. Both orcs have the
    // same sleep, so only hearing tells them apart.
    monster_list[far].distance = 30;   // beyond its hearing of 20
    process_monster_timers(near);
    process_monster_timers(far);
    EXPECT_EQ(monster_list[near].sleep, 0);
    EXPECT_EQ(monster_list[far].sleep, 500);
}

TEST_F(MonsterTurn, TimersRecoverWithTheirMessages)
{
    const int m = spawn(R_ORC, 4, 3);
    monster_instance &orc = monster_list[m];
    // Confusion and fear stand at 1, so a single call ends them. Stun starts at 40, so one call
    // clears it only if the race flag drops it all at once.
    orc.confusion = 1;
    orc.fear = 1;
    races[R_ORC].flags[2] |= RF3_NO_STUN;
    orc.stun = 40;
    process_monster_timers(m);
    EXPECT_EQ(orc.stun, 0) << "NO_STUN shakes off the whole stun";
    EXPECT_EQ(orc.confusion, 0);
    EXPECT_EQ(orc.fear, 0);
    char name[MONSTER_NAME_SIZE];
    describe_monster_name(name, sizeof name, m, 0);
    EXPECT_TRUE(logged(std::string(name) + "は朦朧状態から立ち直った。"));
    EXPECT_TRUE(logged(std::string(name) + "は混乱から立ち直った。"));
    EXPECT_TRUE(logged(std::string(name) + "は勇気を取り戻した。"));
}

TEST_F(MonsterTurn, RangesKeepWeakMonstersAwayFromStrongCharacters)
{
    const int m = spawn(R_ORC, 1, 1);
    monster_list[m].distance = 10;
    choose_monster_range(m);
    EXPECT_EQ(monster_list[m].min_range, 1);
    // (index mod 10) + level 10 + 25 below the character's level + 4.
    player->level = 50;
    choose_monster_range(m);
    // Whatever slot the orc has, the sum is at most 9 + 10 + 25 = 44, below 50 + 4 = 54, so it
    // keeps its distance.
    EXPECT_EQ(monster_list[m].min_range, 25);
    monster_list[m].fear = 10;
    // At level 1 the sum is at least 35 against 5, so strength no longer keeps the orc away and
    // fear alone must give the 25.
    player->level = 1;
    choose_monster_range(m);
    EXPECT_EQ(monster_list[m].min_range, 25);
    // Close and slower than the player: it fights.
    monster_list[m].distance = 2;
    monster_list[m].speed = 100;
    choose_monster_range(m);
    // The fear of 10 is still running, so being close and slow outweighs it.
    EXPECT_EQ(monster_list[m].min_range, 1);
}

TEST_F(MonsterTurn, StruckFromOutOfSightItAlertsItsKin)
{
    const int wolf = spawn(R_WOLF, 2, 2);
    const int other = spawn(R_WOLF, 2, 5);
    const int orc = spawn(R_ORC, 6, 3);
    monster_list[other].sleep = 100;
    monster_list[orc].sleep = 100;
    // The wolf's own grid is taken out of view, since the alert depends on being struck by
    // something it cannot see.
    level_map.grid_info[2][2] &= static_cast<std::uint16_t>(~GRID_IN_VIEW);
    monster_list[wolf].state |= MONSTER_STATE_HIT_BY_MISSILE;
    take_monster_turn(wolf);
    EXPECT_TRUE(monster_list[wolf].state & MONSTER_STATE_ALERTED_HARD);
    EXPECT_FALSE(monster_list[wolf].state & MONSTER_STATE_HIT_BY_MISSILE);
    EXPECT_EQ(monster_list[other].sleep, 0);
    EXPECT_TRUE(monster_list[other].state & MONSTER_STATE_ALERTED_HARD);
    EXPECT_EQ(monster_list[orc].sleep, 100) << "another kind is not kin";
}

TEST_F(MonsterTurn, BreedersNeedRoomAroundThem)
{
    races[R_RAT].flags[0] |= RF1_NEVER_MOVE;   // so that the block stays as laid out
    // Raises the limit on the monster list so that only crowding can stop a birth.
    map_test::tables.limits.monster_list_size = 200;
    // Four in the 3 x 3 block, the breeder included: never.
    const int rat = spawn(R_RAT, 2, 2);
    for (const auto &cell : {std::pair{1, 1}, std::pair{1, 3}, std::pair{3, 2}}) spawn(R_RAT, cell.first, cell.second);
    const int crowded = monster_live_count;
    // At 1 in 24 a turn, 300 turns without a birth would come about by luck only about three times
    // in a million.
    for (int i = 0; i < 300; i++) take_monster_turn(rat);
    EXPECT_EQ(monster_live_count, crowded);

    // With two others it breeds sooner or later (1 in 24 a turn).
    remove_monster_at_grid(3, 2);
    const int roomy = monster_live_count;
    // Stops at the first birth; further turns could add more rats and spoil the exact count below.
    for (int i = 0; i < 400 && monster_live_count == roomy; i++) take_monster_turn(rat);
    EXPECT_EQ(monster_live_count, roomy + 1);
}

TEST_F(MonsterTurn, ScentIsSmeltByDogsAndAFewOthers)
{
    level_map.scent_clock = 100;
    // The age is the stored mark minus the clock: 140 - 100 = 40.
    level_map.scent[3][3] = 140;   // 40 old
    level_map.scent[3][4] = 145;   // 45 old
    EXPECT_EQ(read_scent_age(3, 3), 40);
    EXPECT_EQ(read_scent_age(3, 5), -1);
    EXPECT_EQ(read_scent_age(-1, 3), -1);
    const int wolf = spawn(R_WOLF, 3, 4);
    const int orc = spawn(R_ORC, 3, 3);
    const int ghoul = spawn(R_GHOUL, 3, 5);
    EXPECT_TRUE(test_monster_smells_player(wolf));
    EXPECT_TRUE(test_monster_smells_player(orc));
    // One step older, 141 - 100 = 41, is just past the orc's limit.
    level_map.scent[3][3] = 141;
    EXPECT_FALSE(test_monster_smells_player(orc)) << "orcs smell only to 40";
    EXPECT_FALSE(test_monster_smells_player(ghoul));
}

TEST_F(MonsterTurn, SurroundCloudsByBreathAndColour)
{
    races[R_DRAGON].flags[3] = RF4_BRTH_FIRE;
    races[R_DRAGON].color = 4;
    races[R_DRAGON].level = 61;
    int type, damage, radius;
    choose_surround_cloud(R_DRAGON, &type, &damage, &radius);
    EXPECT_EQ(type, 18);
    EXPECT_EQ(radius, 2);
    EXPECT_GE(damage, 15);
    EXPECT_LE(damage, 16);
    // The breath stays as it was and only the colour changes. A type of 0 means no cloud, so
    // damage and radius are not looked at.
    races[R_DRAGON].color = 3;
    choose_surround_cloud(R_DRAGON, &type, &damage, &radius);
    EXPECT_EQ(type, 0) << "the colour must match the breath";
    // Colour and breath still disagree here, so this cloud can only come from the new symbol and
    // the unique flag.
    races[R_DRAGON].symbol = 'W';
    races[R_DRAGON].flags[0] |= RF1_UNIQUE;
    choose_surround_cloud(R_DRAGON, &type, &damage, &radius);
    EXPECT_EQ(type, 23);
    EXPECT_EQ(radius, 4);
}

}  // namespace
