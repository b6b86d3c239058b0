// World upkeep: the noise of every game turn and the clockwork of every tenth: dusk and
// dawn, store turnover while away, the theft alarm, poison and cuts, hunger with its
// digestion, starvation and fainting, regeneration of hit points and mana by the food
// table and its fractions, the timed effects and recovery, light fuel, experience drain,
// recharging of equipment, rods and the floor, recall, the level feeling, monster
// regeneration, ironman-only removals, and the figures of 10,000 game turns against
// tests/golden/upkeep.txt (set TARNWELKIN_UPDATE_GOLDEN=1 to rewrite it after review).
#include "world/world_upkeep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/format.h"
#include "core/interned_strings.h"
#include "data/flag_bits.h"
#include "magic/spell_lists.h"
#include "objects/inventory.h"
#include "player/stat_tables.h"
#include "player/timed_effects.h"
#include "support/golden_files.h"
#include "support/level_test_support.h"
#include "world/depth_allocation.h"
#include "world/generate.h"

namespace {

// SetUp writes the lantern and the rod into these slots of the shared kind table, so the numbers
// must lie within the table and stay clear of the map_test kinds that the tests use beside them.
constexpr int KIND_LANTERN = 7;
constexpr int KIND_ROD = 8;
// The recharge time of one rod, stored as the rod kind's pval. A stack's timeout is read against
// it: 25 means three rods charging, 11 means two and 9 means one.
constexpr int ROD_RECHARGE = 10;

// Fixture for all the tests: a small room with a healthy, well fed character on level 5. It points
// the global class table at its own entry for the length of a test and sets the upkeep globals
// anew each time, since they outlive the fixture object. Tests drive the upkeep through pass_turns
// or tick, or set game_turn and call run_world_upkeep themselves when the exact turn matters.
class WorldUpkeep : public level_test::LevelFixture {
protected:
    // A member rather than a static, so each test starts from a zeroed class: GoogleTest builds a
    // new fixture object for every test, and edits such as the spell levels in the ironman test do
    // not carry over.
    p_class_entry job{};
    p_class_entry *saved_classes = nullptr;

    void SetUp() override
    {
        LevelFixture::SetUp();
        lay_out({
            "#######",
            "#.....#",
            "#..@..#",
            "#.....#",
            "#######"});
        // Must be saved before the pointer is redirected below, as TearDown puts this value back.
        saved_classes = p_class_info;
        // Sensing so rare that it never comes in these tests.
        job.pseudo_id_base = 0x7FFFFFFF;
        p_class_info = &job;
        // The table now holds the single entry job, so the count has to say 1, or a loop bounded
        // by it would run past the member.
        map_test::tables.limits.p_class_count = 1;
        auto &kinds = map_test::tables.kinds;
        kinds[KIND_LANTERN].tval = TVAL_LIGHT;
        kinds[KIND_LANTERN].sval = 1;
        kinds[KIND_LANTERN].japanese_name = level_test::object_name_block.add("ランタン");
        kinds[KIND_ROD].tval = TVAL_ROD;
        kinds[KIND_ROD].pval = ROD_RECHARGE;
        kinds[KIND_ROD].japanese_name = level_test::object_name_block.add("探知");
        // Taken only after both names have been added, because adding text can move the block's
        // storage and leave an earlier pointer dangling.
        object_names = level_test::object_name_block.text.data();

        // Equal depths put the character at the deepest level reached, which the theft alarm test
        // needs for the alarm to calm. A depth other than 0 also keeps the town's dusk and dawn
        // out of the other tests.
        player->dungeon_level = player->deepest_level = 5;
        player->level = 10;
        player->speed = 110;
        player->food = 5000;
        player->max_hp = player->hp = 100;
        player->max_mana = player->mana = 20;
        player->stat_in_use[STAT_CON] = 11;
        // A tenth turn but not a hundredth, so the first tick runs the clockwork without digesting
        // any food.
        game_turn = 10;
        player_noise = 0;
        theft_alarm = 0;
        level_feeling_known = false;
        level_feeling_state = 0;
        exploration_counter = 0;
    }

    void TearDown() override
    {
        // Has to happen while the fixture still exists: job is destroyed with it, and the global
        // would be left pointing at freed memory.
        p_class_info = saved_classes;
        theft_alarm = 0;
        level_feeling_known = false;
        LevelFixture::TearDown();
    }

    // n game turns of upkeep, as the turn loop runs them.
    static void pass_turns(int n)
    {
        for (int i = 0; i < n; i++) {
            run_world_upkeep();
            // The turn moves on after the upkeep, so the first call sees the turn the test has
            // set. From turn 11, nine passes cover 11 to 19 and the tenth is turn 20.
            game_turn++;
        }
    }

    // One tenth-turn call.
    static void tick()
    {
        // Rounds up to the next multiple of ten, 13 to 20 for example, and leaves 20 as it is.
        // Without this a call on an odd turn would skip the clockwork and the test would see
        // nothing happen.
        if (game_turn % 10) game_turn += 10 - game_turn % 10;
        run_world_upkeep();
        // Steps straight to the next tenth turn, so repeated ticks each run the clockwork once.
        // Every tenth tick lands on a hundredth turn, where food is digested as well.
        game_turn += 10;
    }

    // Clears the slot and fills in just enough for the upkeep to recognise the object. The
    // reference is to the inventory slot itself, so tests read the upkeep's changes through it. It
    // serves pack slots too, but leaves pack_count alone: a caller using slot 0 must set that
    // itself.
    static object_instance &wear(int slot, int kind, int tval)
    {
        object_instance &o = inventory[slot];
        o = object_instance{};
        o.kind = static_cast<std::int16_t>(kind);
        o.tval = static_cast<byte>(tval);
        o.number = 1;
        return o;
    }
};

// The drop is a fixed 400 a turn, not a share of the noise: 2000, 1600, 1200, 800, 400. The next
// step would reach 0 and is stopped at the base noise of 300. Noise already under the base is left
// where it is.
TEST_F(WorldUpkeep, NoiseDiesDownToTheBaseNoiseEveryGameTurn)
{
    player->noise = 300;
    player_noise = 2000;
    pass_turns(1);
    EXPECT_EQ(player_noise, 1600);
    pass_turns(3);
    EXPECT_EQ(player_noise, 400);
    pass_turns(1);
    EXPECT_EQ(player_noise, 300) << "never below the base noise";
    player_noise = 100;
    pass_turns(1);
    EXPECT_EQ(player_noise, 100) << "nor raised to it";
}

TEST_F(WorldUpkeep, TheClockworkRunsOnTenthTurnsOnly)
{
    player->timed_effects[TIMED_POISONED] = 100;
    game_turn = 11;
    // Turns 11 to 19, none of them a tenth turn, so the poison must not have bitten yet.
    pass_turns(9);
    EXPECT_EQ(player->hp, 100);
    pass_turns(1);   // turn 20
    EXPECT_EQ(player->hp, 99) << "poison bites once";
    EXPECT_LT(player->timed_effects[TIMED_POISONED], 100);
}

TEST_F(WorldUpkeep, PoisonAndCutsHurtUnlessImmune)
{
    // Cut and poison damage add up: a cut of 1500 costs 3 and the poison 1, hence 4. Cuts of 101
    // and 201 show the steps to 2 and 3 points. Immunity spares the hit point although the poison
    // counter is still running.
    const struct {
        int cut;
        int poison;
        bool immune;
        int lost;
    } cases[] = {
        {0, 5, false, 1}, {0, 5, true, 0}, {5, 0, false, 1}, {101, 0, false, 2}, {201, 0, false, 3}, {1500, 5, false, 4},
    };
    for (const auto &c : cases) {
        // Refilled for each case, because the loss is measured from 100.
        player->hp = 100;
        player->timed_effects[TIMED_CUT] = static_cast<std::int16_t>(c.cut);
        player->timed_effects[TIMED_POISONED] = static_cast<std::int16_t>(c.poison);
        player->ability_flags[ABILITY_IM_POIS] = c.immune;
        tick();
        EXPECT_EQ(100 - player->hp, c.lost) << c.cut << " " << c.poison << " " << c.immune;
    }
}

TEST_F(WorldUpkeep, FoodIsDigestedBySpeedAndAGorgedCharacterFaster)
{
    // Cost per 100 game turns for a character who is not gorged: 20 at speed 110 and 40 at speed
    // 120. Regeneration adds 30 (20 + 30 = 50) and slow digestion takes off 10 (20 - 10 = 10). At
    // speed 100 slow digestion would leave nothing to pay, so the minimum of 1 applies. The gorged
    // case on turn 100 loses 100 and not 120, so the two rates do not stack.
    const struct {
        int food, speed;
        int regen, slow_digest;
        int turn;
        int after;
    } cases[] = {
        {15000, 110, 0, 0, 10, 14900},    // gorged: 100 every tenth turn
        {16000, 110, 0, 0, 100, 15900},
        {5000, 110, 0, 0, 10, 5000},      // others only every 100 game turns
        {5000, 110, 0, 0, 100, 4980},     // twice the energy of speed 110
        {5000, 120, 0, 0, 100, 4960},
        {5000, 110, 1, 0, 100, 4950},
        {5000, 110, 0, 1, 100, 4990},
        {5000, 100, 0, 1, 100, 4999},     // at least 1
    };
    for (const auto &c : cases) {
        player->food = static_cast<std::int16_t>(c.food);
        player->speed = static_cast<std::int16_t>(c.speed);
        player->ability_flags[ABILITY_REGEN] = static_cast<byte>(c.regen);
        player->ability_flags[ABILITY_SLOW_DIGEST] = static_cast<byte>(c.slow_digest);
        // Set directly instead of going through tick, since the outcome depends on whether the
        // turn is a multiple of 100 or only of 10.
        game_turn = c.turn;
        run_world_upkeep();
        EXPECT_EQ(player->food, c.after) << c.food << " at speed " << c.speed << " on turn " << c.turn;
    }
}

TEST_F(WorldUpkeep, StarvationHurtsAndFaintingParalyses)
{
    // Damage grows as food falls: (100 - 40) / 10 = 6 points. At this food the regeneration rate
    // is 0, so nothing is won back in the same tick.
    player->food = 40;
    player->hp = 100;
    tick();
    EXPECT_EQ(player->hp, 94) << "(100 - 40) / 10";

    player->food = 450;
    player->hp = player->max_hp;
    bool fainted = false;
    // Fainting is random, so the test tries up to 100 times. At 1 in 10 the chance of no faint at
    // all is 0.9 to the 100th power, about 1 in 38,000.
    for (int i = 0; i < 100 && !fainted; i++) {
        // Paralysis is cleared so that a positive value after the tick means a new faint. Food is
        // put back because every tenth tick digests some, and the messages are dropped so that the
        // one checked below comes from the fainting tick.
        player->timed_effects[TIMED_PARALYZED] = 0;
        player->food = 450;
        forget_messages();
        tick();
        fainted = player->timed_effects[TIMED_PARALYZED] > 0;
    }
    ASSERT_TRUE(fainted) << "1 in 10 a weak character faints";
    EXPECT_TRUE(said("あまりにも空腹で気絶してしまった。"));
    EXPECT_LE(player->timed_effects[TIMED_PARALYZED], 5);
}

TEST_F(WorldUpkeep, RegenerationRatesFollowTheFoodTable)
{
    // Each limit is tried on both sides: 1000 and 999, 500 and 499, 100 and 99. The lower limit
    // belongs to the better rate, so 1000 still gives 197 and 999 gives 98.
    const struct {
        int food, rate;
    } cases[] = {{20000, 197}, {1000, 197}, {999, 98}, {500, 98}, {499, 33}, {100, 33}, {99, 0}, {0, 0}};
    for (const auto &c : cases) EXPECT_EQ(get_regeneration_rate(c.food), c.rate) << c.food;
}

TEST_F(WorldUpkeep, HitPointsAndManaRegenerateInSixtyFourThousandths)
{
    // v = rate x maximum + 1442 (hit points) or + 524 (mana).
    player->max_hp = 100;
    player->hp = 50;
    player->hp_frac = 0;
    regenerate_player_hp(197);
    EXPECT_EQ(player->hp, 50);
    // 197 x 100 + 1442 = 21142, less than the 65536 that make a whole point, so only the fraction
    // moves.
    EXPECT_EQ(player->hp_frac, 21142);
    regenerate_player_hp(197);
    regenerate_player_hp(197);
    regenerate_player_hp(197);
    EXPECT_EQ(player->hp, 51) << "the fraction carries";
    // Four calls add up to 84568. One whole point is taken out and 19032 stays for the next call.
    EXPECT_EQ(player->hp_frac, 84568 - 65536);
    EXPECT_TRUE(player->pending_redraw & REDRAW_HP);

    player->max_hp = 2000;
    player->hp = 1999;
    player->hp_frac = 60000;
    // 788 x 2000 + 1442 is worth 24 whole points against the single one missing. At the maximum
    // the fraction is dropped too, so nothing is stored up for the next wound.
    regenerate_player_hp(788);
    EXPECT_EQ(player->hp, 2000) << "capped";
    EXPECT_EQ(player->hp_frac, 0);

    player->max_mana = 50;
    player->mana = 10;
    player->mana_frac = 0;
    regenerate_player_mana(98);
    EXPECT_EQ(player->mana_frac, 98 * 50 + 524);

    // Rest, search mode and regeneration each double the rate; paralysis, poison, stun
    // and cuts stop hit points, not mana.
    player->max_hp = 1000;
    player->hp = 1;
    player->hp_frac = 0;
    player->food = 5000;
    // Any rest in progress doubles the rate and the regeneration ability doubles it again, which
    // gives the factor 4 below: 197 x 4 x 1000 + 1442 = 789442, or 12 whole points, so 1 becomes
    // 13.
    player->rest_count = 5;
    player->ability_flags[ABILITY_REGEN] = 1;
    tick();
    EXPECT_EQ(player->hp, 1 + (197 * 4 * 1000 + 1442) / 65536);
    player->timed_effects[TIMED_STUN] = 5;
    // Mana is lowered with an empty fraction so that any gain shows. With a maximum of 50 a tick
    // brings less than a whole point, which is why the fraction is checked and not the mana
    // itself.
    player->mana = 10;
    player->mana_frac = 0;
    const int hp = player->hp;
    tick();
    EXPECT_EQ(player->hp, hp);
    EXPECT_GT(player->mana_frac, 0);
}

TEST_F(WorldUpkeep, TimedEffectsWearOffAndConstitutionHeals)
{
    // Every effect starts from the same value, so one expected figure serves the whole list below.
    // The cut is then overwritten, as it has its own rule.
    for (int t = 0; t < TIMED_COUNT; t++) player->timed_effects[t] = 30;
    player->timed_effects[TIMED_CUT] = 1001;
    player->stat_in_use[STAT_CON] = 11;
    tick();
    // Read from the table the game uses, so the test follows a change to the table. The 1 added
    // means poison, stun and cuts heal at least one step even where the table gives 0.
    const int recovery = recovery_by_con_table[stat_table_row(11)] + 1;
    for (int t : {TIMED_HALLUCINATING, TIMED_BLIND, TIMED_SEE_INVISIBLE, TIMED_INFRAVISION, TIMED_CONFUSED,
                  TIMED_AFRAID, TIMED_HASTE, TIMED_SLOW, TIMED_PROTECT_EVIL, TIMED_INVULNERABLE, TIMED_HERO,
                  TIMED_BERSERK, TIMED_BLESSED, TIMED_SHIELD, TIMED_RESIST_ACID, TIMED_RESIST_ELEC, TIMED_RESIST_FIRE,
                  TIMED_RESIST_COLD, TIMED_RESIST_POISON}) {
        EXPECT_EQ(player->timed_effects[t], 29) << t;
    }
    EXPECT_EQ(player->timed_effects[TIMED_POISONED], 30 - recovery);
    EXPECT_EQ(player->timed_effects[TIMED_STUN], 30 - recovery);
    EXPECT_EQ(player->timed_effects[TIMED_CUT], 1001) << "a mortal wound never closes by itself";
    // The boundary: 1001 never closes, while 1000 heals at the ordinary recovery rate.
    player->timed_effects[TIMED_CUT] = 1000;
    tick();
    EXPECT_EQ(player->timed_effects[TIMED_CUT], 1000 - recovery);
}

TEST_F(WorldUpkeep, ALightBurnsDownWarnsAndGoesOut)
{
    object_instance &lantern = wear(INVENTORY_LIGHT, KIND_LANTERN, TVAL_LIGHT);
    lantern.timeout = 101;
    tick();
    EXPECT_EQ(lantern.timeout, 100);
    EXPECT_TRUE(player->pending_update & UPDATE_LIGHT_RADIUS);
    tick();
    forget_messages();
    // Burns to 90, a count at which the dimming warning is due. The messages were cleared just
    // before, so the warning must come from this tick.
    lantern.timeout = 91;
    tick();
    EXPECT_TRUE(said("明かりが微かになってきている。"));
    lantern.timeout = 1;
    tick();
    EXPECT_EQ(lantern.timeout, 0);
    EXPECT_TRUE(said("明かりが消えてしまった！"));
    tick();
    EXPECT_EQ(lantern.timeout, 0) << "an empty light burns nothing";

    // Blind, the light never goes out.
    lantern.timeout = 50;
    // Long enough to outlast the loop: 60 ticks leave 40, which the check below confirms. The fuel
    // would be spent after 50 ticks, but while the character is blind it stops at 1.
    player->timed_effects[TIMED_BLIND] = 100;
    forget_messages();
    for (int i = 0; i < 60; i++) tick();
    EXPECT_GT(player->timed_effects[TIMED_BLIND], 0);
    EXPECT_EQ(lantern.timeout, 1);
    EXPECT_FALSE(said("明かりが消えてしまった！"));

    // An artifact light burns no fuel: its timeout is an activation's recharge.
    lantern.name1 = 3;
    lantern.timeout = 50;
    player->timed_effects[TIMED_BLIND] = 0;
    forget_messages();
    tick();
    EXPECT_EQ(lantern.timeout, 49);
    EXPECT_FALSE(said("明かりが微かになってきている。"));
}

TEST_F(WorldUpkeep, RodsRechargeByTheStack)
{
    object_instance &rods = wear(0, KIND_ROD, TVAL_ROD);
    // The timeout falls by the number of rods charging, which is the timeout divided by 10,
    // rounded up, and at most the size of the stack. Here 25 gives 3, so 25 becomes 22. For the
    // single rod further down the same 25 is limited to 1 and becomes 24.
    rods.number = 3;
    rods.timeout = 25;
    // The pack has to count slot 0 as filled, and wear does not do that.
    player->pack_count = 1;
    tick();
    EXPECT_EQ(rods.timeout, 22) << "three charging rods";
    rods.number = 1;
    rods.timeout = 25;
    tick();
    EXPECT_EQ(rods.timeout, 24);

    // The stack's last charging rod comes back: told when inscribed with "!!".
    rods.number = 2;
    rods.timeout = 11;   // two charging: 11 -> 9, one left charging
    rods.inscription = static_cast<std::int16_t>(intern_string("@z1!!"));
    player->pending_notice = 0;
    tick();
    EXPECT_EQ(rods.timeout, 9);
    // The number charging fell from two to one, so one rod is ready again and the pack is asked to
    // recombine.
    EXPECT_TRUE(player->pending_notice & NOTICE_COMBINE_PACK);
    forget_messages();
    rods.timeout = 1;
    tick();
    EXPECT_EQ(rods.timeout, 0);
    // ASSERT and not EXPECT, because calling back() on an empty list is undefined.
    ASSERT_FALSE(messages().empty());
    // Only the ending is compared, as the description of the rods comes before it.
    EXPECT_EQ(messages().back().substr(messages().back().size() - std::string("は全て再充填された。").size()),
              "は全て再充填された。");

    // On the floor a rod stack loses its count each call.
    const int o = place_object(KIND_ROD, 1, 1, 4);
    object_list[o].tval = TVAL_ROD;
    object_list[o].timeout = 10;
    tick();
    EXPECT_EQ(object_list[o].timeout, 6);
    tick();
    tick();
    EXPECT_EQ(object_list[o].timeout, 0);
}

TEST_F(WorldUpkeep, WornObjectsRechargeAndSayWhenAsked)
{
    object_instance &amulet = wear(INVENTORY_AMULET, map_test::KIND_JUNK, TVAL_AMULET);
    amulet.timeout = 2;
    tick();
    EXPECT_EQ(amulet.timeout, 1);
    // Cleared after the first tick, so the window flag found below was set by the tick that
    // finished the recharge.
    player->pending_window = 0;
    forget_messages();
    tick();
    EXPECT_EQ(amulet.timeout, 0);
    EXPECT_TRUE(player->pending_window & WINDOW_EQUIPMENT);
    EXPECT_TRUE(messages().empty()) << "no \"!!\": nothing said";
}

TEST_F(WorldUpkeep, RecallFiresUpOrDown)
{
    // From the dungeon recall leads to the town, and from the town to recall_level. A recall_level
    // of 0 is raised to 1, or the character would be recalled from the town to the town.
    const struct {
        int depth, recall_level, after;
        const char *said;
    } cases[] = {
        {5, 5, 0, "上に引っ張りあげられる感じがする！"},
        {0, 12, 12, "下に引きずり降ろされる感じがする！"},
        {0, 0, 1, "下に引きずり降ろされる感じがする！"},
    };
    for (const auto &c : cases) {
        player->dungeon_level = static_cast<std::int16_t>(c.depth);
        player->recall_level = static_cast<std::int16_t>(c.recall_level);
        // The case before has set this flag, and it must be clear to show that the first tick,
        // with the timer going from 2 to 1, does not leave the level.
        player->leaving_level = 0;
        player->recall_timer = 2;
        forget_messages();
        tick();
        EXPECT_EQ(player->recall_timer, 1);
        EXPECT_EQ(player->leaving_level, 0);
        tick();
        EXPECT_EQ(player->dungeon_level, c.after);
        EXPECT_EQ(player->leaving_level, 1);
        EXPECT_TRUE(said(c.said));
    }
}

TEST_F(WorldUpkeep, TheTownHasDuskAndDawn)
{
    player->dungeon_level = 0;
    // A day lasts 100,000 game turns, with dusk at the half and dawn at the end. Turn 75000 lies
    // between the two and has to pass in silence.
    game_turn = 50000;
    run_world_upkeep();
    EXPECT_TRUE(said("日が沈んだ。"));
    game_turn = 100000;
    run_world_upkeep();
    EXPECT_TRUE(said("夜が明けた。"));
    forget_messages();
    game_turn = 75000;
    run_world_upkeep();
    EXPECT_TRUE(messages().empty());
}

TEST_F(WorldUpkeep, StoresTurnOverWhileThePlayerIsAway)
{
    set_option(OPT_cheat_xtra, true);
    const struct {
        // The thousands digit of the turn decides: with 0, 1 or 6 a store is turned over, with 7
        // or 9 none is. The closing message comes in either case, so it shows only that the check
        // was reached.
        int turn;
        bool turned;
    } cases[] = {{1000, true}, {6000, true}, {7000, false}, {9000, false}, {10000, true}, {16000, true}, {17000, false}};
    for (const auto &c : cases) {
        forget_messages();
        game_turn = c.turn;
        run_world_upkeep();
        EXPECT_EQ(said("店を更新しています..."), c.turned) << c.turn;
        EXPECT_TRUE(said("終了。")) << c.turn;
    }
    forget_messages();
    // Turn 3000 is a multiple of 1000 like the cases above, so the missing message is due to the
    // character being in the town.
    player->dungeon_level = 0;
    game_turn = 3000;
    run_world_upkeep();
    EXPECT_FALSE(said("終了。")) << "not in the town";
}

TEST_F(WorldUpkeep, TheTheftAlarmCalmsSlowlyNearTheDeepest)
{
    // Anything above 50 is cut to 50 on an ordinary tenth turn, without waiting for the 5000th
    // turn on which the alarm calms.
    theft_alarm = 80;
    tick();
    EXPECT_EQ(theft_alarm, 50) << "capped";
    theft_alarm = 30;
    game_turn = 5000;
    run_world_upkeep();
    EXPECT_EQ(theft_alarm, 29);
    EXPECT_TRUE(said("グリムデルは少し落ち着いたようだ。"));
    game_turn = 5010;
    run_world_upkeep();
    EXPECT_EQ(theft_alarm, 29) << "only every 5000 game turns";
    // Turn 10000 is due again, but level 5 is now too far above the deepest level of 20, so the
    // alarm stays at 29.
    player->deepest_level = 20;
    game_turn = 10000;
    run_world_upkeep();
    EXPECT_EQ(theft_alarm, 29) << "not while far above the deepest level";
}

TEST_F(WorldUpkeep, ExperienceDrainsWithTheCurse)
{
    player->experience = player->max_experience = 500;
    player->ability_flags[ABILITY_DRAIN_EXP] = 1;
    // At 1 in 10, about 20 of the 200 ticks drain. The bounds accept any loss from 1 to 29 points.
    for (int i = 0; i < 200; i++) tick();
    EXPECT_LT(player->experience, 500);
    EXPECT_GT(player->experience, 470) << "1 in 10";
    // The maximum falls along with the current value, so the loss cannot be won back as ordinary
    // drained experience.
    EXPECT_EQ(player->max_experience, player->experience);
}

TEST_F(WorldUpkeep, AKeenSearcherLearnsTheLevelFeeling)
{
    player->skill_search = 100;
    game_turn = 110;
    run_world_upkeep();
    EXPECT_FALSE(level_feeling_known) << "only every 100 game turns";
    game_turn = 200;
    run_world_upkeep();
    EXPECT_TRUE(level_feeling_known);
    EXPECT_TRUE(player->pending_redraw & REDRAW_DEPTH);

    level_feeling_known = false;
    player->skill_search = 0;
    for (int i = 0; i < 50; i++) {
        // Turns 300 to 5200 in steps of 100, so each of the 50 calls really is a chance to learn
        // the feeling, and with no searching skill all of them must fail.
        game_turn = 100 * (i + 3);
        run_world_upkeep();
    }
    EXPECT_FALSE(level_feeling_known);
}

TEST_F(WorldUpkeep, MonstersRegainHitPointsAndMana)
{
    map_test::tables.races[map_test::RACE_ORC].max_mana = 30;
    const int m = place_monster(map_test::RACE_ORC, 1, 1, 10, 250);
    const int regenerator = place_monster(map_test::RACE_DRAGON, 1, 2, 10, 250);
    map_test::tables.races[map_test::RACE_DRAGON].flags[1] |= RF2_REGENERATE;
    monster_list[m].min_range = 7;
    // The turn supplies a part that is added before dividing by 100: (15 + 250) / 100 = 2 hit
    // points, doubled to 4 for the regenerating race. For mana (15 + 30) / 100 is 0, which is
    // raised to 1.
    game_turn = 1500;   // (1500 / 100) % 100 = 15
    regenerate_monsters();
    EXPECT_EQ(monster_list[m].hp, 10 + (15 + 250) / 100);
    EXPECT_EQ(monster_list[m].mana, 1) << "at least 1";
    EXPECT_EQ(monster_list[regenerator].hp, 10 + 2 * ((15 + 250) / 100));
    EXPECT_EQ(monster_list[m].min_range, 7);
    // Two points would make 251. The gain is capped at 250, and reaching the maximum is also what
    // resets min_range, which was left at 7 while the monster was still hurt.
    monster_list[m].hp = 249;
    regenerate_monsters();
    EXPECT_EQ(monster_list[m].hp, 250);
    EXPECT_EQ(monster_list[m].min_range, 0) << "back to full strength";
}

TEST_F(WorldUpkeep, IronmanOnlyKindsAndEgosCanNoLongerBeMade)
{
    allocation_entry kinds[3]{}, egos[2]{};
    kinds[0].index = map_test::KIND_POTION;
    kinds[1].index = map_test::KIND_SWORD;
    kinds[2].index = KIND_ROD;
    for (auto &row : kinds) row.base_probability = row.filtered_probability = row.final_probability = 10;
    // Indexed by the allocation rows below: row 0 names the plain ego 1, and row 1 names ego 2,
    // which carries the flag.
    ego_item_entry ego_table[3]{};
    ego_table[2].flags[2] = TR3_IRONMAN_ONLY;
    egos[0].index = 1;
    egos[1].index = 2;
    for (auto &row : egos) row.base_probability = row.filtered_probability = row.final_probability = 10;
    map_test::tables.limits.ego_item_count = 3;
    ego_item_entry *saved_egos = ego_item_info;
    ego_item_info = ego_table;
    allocation_entry *saved_kind_table = kind_allocation_table, *saved_ego_table = ego_allocation_table;
    const std::int16_t saved_kind_count = kind_allocation_count, saved_ego_count = ego_allocation_count;
    kind_allocation_table = kinds;
    kind_allocation_count = 3;
    ego_allocation_table = egos;
    ego_allocation_count = 2;

    // The sword kind stands in for an ironman-only arcane book of sval 3.
    auto &book = map_test::tables.kinds[map_test::KIND_SWORD];
    book.tval = TVAL_MAGIC_BOOK;
    book.sval = 3;
    book.flags[2] |= TR3_IRONMAN_ONLY;
    // Makes the flagged book one that this class casts from, so removing it must also put its
    // spells out of reach.
    job.spell_book = TVAL_MAGIC_BOOK;
    for (auto &spell : job.spells) spell.level = 5;

    remove_ironman_only_egos();
    remove_ironman_only_kinds();
    EXPECT_EQ(egos[0].final_probability, 10);
    EXPECT_EQ(egos[1].base_probability + egos[1].filtered_probability + egos[1].final_probability, 0);
    EXPECT_EQ(kinds[0].final_probability, 10);
    EXPECT_EQ(kinds[1].base_probability + kinds[1].filtered_probability + kinds[1].final_probability, 0);
    // The spells of the removed book go to level 70. Their neighbours 26 and 33 keep level 5,
    // which shows that the range stops exactly at its ends; 64 belongs to the book although it
    // lies apart.
    for (int spell : {27, 28, 29, 30, 31, 32, 64}) EXPECT_EQ(job.spells[spell].level, 70) << spell;
    EXPECT_EQ(job.spells[26].level, 5);
    EXPECT_EQ(job.spells[33].level, 5);

    // The tables above are locals, so the globals must be put back before the test returns. The
    // checks in between are EXPECT for that reason: a failing ASSERT would leave the function and
    // skip this.
    kind_allocation_table = saved_kind_table;
    kind_allocation_count = saved_kind_count;
    ego_allocation_table = saved_ego_table;
    ego_allocation_count = saved_ego_count;
    ego_item_info = saved_egos;
}

// ---------------------------------------------------------------- the figures of 10,000 turns

TEST_F(WorldUpkeep, TenThousandGameTurnsGiveTheReviewedFigures)
{
    // A wounded, poisoned, cut and stunned character with a burning lantern and a
    // charging rod, resting for the first 2000 turns of every 5000, left to the world for
    // 10,000 game turns while food runs from 2200 down through weakness into faintness.
    // Fresh wounds at turns 3000, 7000 and 9000 show healing at each rate of the food
    // table.
    // Seeding keeps the generator's index, so it is set too.
    random_state.quick_mode = 0;
    random_state.random_index = 0;
    seed_random_state(2718);
    player->max_hp = 320;
    player->hp = 60;
    player->max_mana = 90;
    player->mana = 0;
    player->food = 2200;
    player->timed_effects[TIMED_POISONED] = 20;
    player->timed_effects[TIMED_CUT] = 30;
    player->timed_effects[TIMED_STUN] = 20;
    player->stat_in_use[STAT_CON] = 16;
    object_instance &lantern = wear(INVENTORY_LIGHT, KIND_LANTERN, TVAL_LIGHT);
    lantern.timeout = 700;
    object_instance &rod = wear(0, KIND_ROD, TVAL_ROD);
    rod.number = 2;
    rod.timeout = 20;
    player->pack_count = 1;
    // Starts at 1 so that game_turn equals t throughout the loop, and the last pass is turn 10000,
    // which still gets its row.
    game_turn = 1;

    std::string figures =
        "# World upkeep, 10,000 game turns from seed 2718 (wounds at 3000, 7000 and 9000;\n"
        "# resting for the first 2000 turns of every 5000)\n"
        "#  turn   hp(frac)   mana(frac)  food  poison cut stun paralysed  fuel rod\n";
    char line[160];
    int faints = 0;
    for (int t = 1; t <= 10000; t++) {
        // Food stands at about 1600, 800 and 400 on these turns, so the three wounds heal at the
        // rates 197, 98 and 33.
        if (game_turn == 3000 || game_turn == 7000 || game_turn == 9000) {
            player->hp = 20;
            player->hp_frac = 0;
            player->mana = 0;
            player->mana_frac = 0;
        }
        // A nonzero count means resting, which doubles regeneration. The upkeep runs without the
        // rest of the turn loop here, so the test sets the count itself each turn.
        player->rest_count = (game_turn % 5000) < 2000 ? -2 : 0;
        const bool was_paralysed = player->timed_effects[TIMED_PARALYZED] > 0;
        run_world_upkeep();
        // Counts only the change from free to paralysed, so one faint lasting several tenth turns
        // is counted once.
        if (!was_paralysed && player->timed_effects[TIMED_PARALYZED] > 0) faints++;
        if (game_turn % 500 == 0) {
            format_bounded(line, sizeof line, "%7d %4d(%5u) %4d(%5u) %5d %6d %3d %4d %9d %5d %3d\n", game_turn, player->hp,
                           player->hp_frac, player->mana, player->mana_frac, player->food,
                           player->timed_effects[TIMED_POISONED], player->timed_effects[TIMED_CUT],
                           player->timed_effects[TIMED_STUN], player->timed_effects[TIMED_PARALYZED], lantern.timeout,
                           rod.timeout);
            figures += line;
        }
        game_turn++;
    }
    format_bounded(line, sizeof line, "# fainted from hunger %d times; %s\n", faints,
                   player->dead ? "died" : "alive at the end");
    figures += line;

    // What the rules fix whatever the seed: 100 digestions of 20, the wounds of the
    // start healed, the lantern burnt out, the rod charged, and faints once food fell
    // below 500.
    EXPECT_FALSE(player->dead);
    // Speed 110 costs 20 on each of the 100 hundredth turns: 2200 - 2000 = 200. Food drops below
    // 500 at turn 8600, which leaves 1400 turns for fainting.
    EXPECT_EQ(player->food, 200);
    // 700 fuel at 1 per tenth turn is gone by turn 7000. The two rods need 15 ticks: five at 2
    // from 20 down to 10, then ten at 1.
    EXPECT_EQ(lantern.timeout, 0);
    EXPECT_EQ(rod.timeout, 0);
    EXPECT_EQ(player->timed_effects[TIMED_POISONED] + player->timed_effects[TIMED_CUT], 0);
    EXPECT_GT(faints, 0);

    // The checks above do not depend on the golden file, so rewriting it cannot hide a break in
    // those rules.
    expect_matches_golden_file("upkeep.txt", figures);
}

}  // namespace
