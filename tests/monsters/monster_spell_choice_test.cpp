// Monster spell choice: over many draws the caster's choice follows what its spells are
// worth in its situation (its beliefs of the player's resistances, its wounds, its hit
// points for breaths, the room for summons), and the filters that leave spells out
// (no path, distance, mana, the lash's reach, themed levels, useless spells); the
// rating of beliefs, the free grids and kinship.
#include "monsters/monster_spell_choice.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "monsters/monster_spells.h"
#include "records/option_table.h"
#include "support/monster_magic_world.h"
#include "world/projection_path.h"

namespace {

using namespace monster_magic;

// Spell numbers as give_spells takes them and choose_monster_spell returns them. 0 is kept for a
// turn without a spell.
constexpr int BRTH_FIRE = 106;
constexpr int LASH = 97;
constexpr int BALL_FIRE = 130;
constexpr int BOLT_FIRE = 146;
constexpr int BOLT_COLD = 147;
constexpr int ADD_MANA = 161;
constexpr int HEAL = 162;
constexpr int BLINK = 164;
constexpr int TELE_LEVEL = 170;
constexpr int S_MONSTER = 195;
constexpr int DRAWS = 4000;

// Adds sampling and a way to crowd the caster to the common world. Both helpers are static and
// work on the global tables, so a situation's lambda can call them without capturing the fixture.
class MonsterSpellChoice : public MagicWorldFixture {
protected:
    // How often each spell (0: none) is chosen over the draws, as a share.
    static std::map<int, double> choices(int monster, int draws = DRAWS)
    {
        // Key 0 collects the turns on which no spell was chosen, so the shares add up to 1 over
        // the spells and 0 together.
        std::map<int, int> counts;
        for (int i = 0; i < draws; i++) {
            int y = 0, x = 0;
            // The spell is chosen but not cast, so the caster's mana, wounds and place stay the
            // same from one draw to the next. The target written to y and x is dropped here.
            counts[choose_monster_spell(monster, &y, &x)]++;
        }
        std::map<int, double> shares;
        // A spell that was not drawn gets no entry. Tests can therefore ask count() for "not
        // once", while operator[] on the result reads 0.0 for it.
        for (const auto &[spell, n] : counts) shares[spell] = static_cast<double>(n) / draws;
        return shares;
    }

    // Glyphs of warding on every grid within two of (y, x) but its own: no room there.
    static void hem_in_with_glyphs(int y, int x)
    {
        // The square is five by five, so 24 grids are overwritten, whatever stood there. For the
        // caster on (4, 11) that is rows 2 to 6 and columns 9 to 13, which spares the player on
        // (4, 7). Nothing checks the map's edge: the centre must lie at least two grids inside it.
        for (int gy = y - 2; gy <= y + 2; gy++) {
            for (int gx = x - 2; gx <= x + 2; gx++) {
                if (gy != y || gx != x) level_map.feature[gy][gx] = FEAT_GLYPH;
            }
        }
    }
};

// Each row builds its situation afresh, draws 4000 times and puts one spell's share in a band.
// With two spells a share near 0.10 fits a blind pick in about one draw of five (1/5 × 1/2), which
// is what an immune player leaves to fire. A band of 0.0 to 0.0 is stricter: the spell must be out
// before even the blind pick.
TEST_F(MonsterSpellChoice, TheChoiceFollowsWhatEachSpellIsWorthInTheSituation)
{
    struct situation {
        const char *name;
        // The array behind the list lives as long as the table it is initialised in. A row copied
        // out of the table would be left pointing at nothing once the table is gone.
        std::initializer_list<int> spells;
        // Gets the index of the spawned caster; nullptr leaves the caster as it was spawned.
        std::function<void(int monster)> prepare;
        int spell;             // the spell whose share is measured
        double low, high;      // its share over the draws
    };
    const situation situations[] = {
        {"no belief: fire and cold alike", {BOLT_FIRE, BOLT_COLD}, nullptr, BOLT_FIRE, 0.45, 0.55},
        {"the player resists fire", {BOLT_FIRE, BOLT_COLD},
         [](int m) { monster_list[m].learned_defences = DEFENCE_RES_FIRE; }, BOLT_FIRE, 0.22, 0.32},
        {"resists fire twice over", {BOLT_FIRE, BOLT_COLD},
         [](int m) { monster_list[m].learned_defences = DEFENCE_RES_FIRE | DEFENCE_TEMP_FIRE; }, BOLT_FIRE, 0.09,
         0.16},
        {"immune to fire: only the random pick", {BOLT_FIRE, BOLT_COLD},
         [](int m) { monster_list[m].learned_defences = DEFENCE_IM_FIRE; }, BOLT_FIRE, 0.07, 0.13},
        {"a stupid caster weighs nothing", {BOLT_FIRE, BOLT_COLD},
         [this](int m) {
             // The belief is the same as in the row before and only this flag differs, so the
             // return from about 0.10 to one half is the flag's doing.
             races[R_CASTER].flags[1] |= RF2_STUPID;
             monster_list[m].learned_defences = DEFENCE_IM_FIRE;
         },
         BOLT_FIRE, 0.45, 0.55},
        {"unhurt, it never heals", {HEAL, BOLT_COLD}, nullptr, HEAL, 0.0, 0.0},
        {"badly hurt, it heals", {HEAL, BOLT_COLD}, [](int m) { monster_list[m].hp = 30; }, HEAL, 0.84, 0.94},
        {"a breather at full strength", {BRTH_FIRE, BOLT_COLD},
         [](int m) { monster_list[m].hp = monster_list[m].max_hp = 6000; }, BRTH_FIRE, 0.71, 0.81},
        {"a breather down to a quarter", {BRTH_FIRE, BOLT_COLD},
         [](int m) {
             // Both values are set, as in the row before, so that only the present hit points
             // differ: 6000 against 1500 brings the breath's share from about 0.76 down to 0.29.
             monster_list[m].max_hp = 6000;
             monster_list[m].hp = 1500;
         },
         BRTH_FIRE, 0.24, 0.34},
        {"a summoner with room", {S_MONSTER, BOLT_COLD}, nullptr, S_MONSTER, 0.51, 0.61},
        {"a summoner hemmed in", {S_MONSTER, BOLT_COLD}, [](int m) { hem_in_with_glyphs(monster_list[m].y, monster_list[m].x); },
         S_MONSTER, 0.0, 0.0},
        {"no summons on a themed level", {S_MONSTER, TELE_LEVEL, BOLT_COLD}, [](int) { level_feeling_state = 11; },
         S_MONSTER, 0.0, 0.0},
        {"no shift of level on a themed level", {S_MONSTER, TELE_LEVEL, BOLT_COLD}, [](int) { level_feeling_state = 11; },
         TELE_LEVEL, 0.0, 0.0},
    };
    for (const situation &s : situations) {
        SCOPED_TRACE(s.name);
        // Race flags and the level feeling are global and outlive a row. Without these resets the
        // stupid caster's flag would still be set when the healing rows are measured.
        races[R_CASTER].flags[1] = 0;
        level_feeling_state = 0;
        // The new room also wipes out the glyphs left by the hemmed-in summoner, so it has to come
        // before the player and the caster are placed.
        lay_out_room(9, 15);
        map_test::move_player_to(4, 7);
        clear_monster_list();
        give_spells(s.spells);
        // Four grids from the player on the same row, with nothing between them unless the row's
        // preparation puts it there.
        const int m = spawn_caster(4, 11);
        // Runs after the spawn because it writes to the caster's own entry. The test is needed:
        // calling an empty std::function throws.
        if (s.prepare) s.prepare(m);
        // operator[] turns a spell that was not drawn into a share of 0.0, which the rows with an
        // empty band rely on.
        const double share = choices(m)[s.spell];
        EXPECT_GE(share, s.low);
        EXPECT_LE(share, s.high);
    }
}

// The bolt and the blink drop out, and the caster's mana spell is left. It comes up on about a
// quarter of the turns, and the other three quarters pass without a spell.
TEST_F(MonsterSpellChoice, WithoutAPathOnlyBallsAndTheCastersOwnSpellsRemain)
{
    // A wall between the caster and the player.
    lay_out({
        "###########",
        "#@...#...##",
        "#....#....#",
        "###########"});
    give_spells({BOLT_COLD, ADD_MANA, BLINK});
    const int m = spawn_caster(1, 8);
    monster_list[m].mana = 50;   // ADD_MANA has something to do
    const auto shares = choices(m);
    // at() throws if the key is missing, so the test also fails when no turn at all passes without
    // a spell.
    EXPECT_NEAR(shares.at(0), 0.75, 0.04);
    EXPECT_NEAR(shares.at(ADD_MANA), 0.25, 0.04);
    // Not a small share but no entry: one choice in 4000 would be enough to fail.
    EXPECT_EQ(shares.count(BOLT_COLD), 0u);
    EXPECT_EQ(shares.count(BLINK), 0u);
}

TEST_F(MonsterSpellChoice, ACannyCasterBurstsABallBesideAPlayerItCannotReach)
{
    // The caster cannot see the player behind the pillar, but can see the grid below.
    lay_out({
        "###########",
        "#.........#",
        "#.......#@#",
        "#.........#",
        "###########"});
    give_spells({BALL_FIRE});
    races[R_CASTER].flags[1] |= RF2_SMART;
    const int m = spawn_caster(2, 1);
    // Guards the layout. If the caster had a clear path to the player, the ball would need no grid
    // beside them and the rest would prove nothing, so the test stops here.
    ASSERT_EQ(check_clear_projection(2, 1, 2, 9, PROJECT_REPORT_MONSTERS), 0);
    int cast = 0;
    for (int i = 0; i < 400; i++) {
        int y = 0, x = 0;
        // Only a chosen ball has a target worth checking; the other turns are skipped.
        if (choose_monster_spell(m, &y, &x) != BALL_FIRE) continue;
        cast++;
        // The target must be next to the player and itself pass the projection check that gave 0
        // for the player's own grid.
        EXPECT_EQ(measure_grid_distance(y, x, player->grid_y, player->grid_x), 1);
        EXPECT_EQ(check_clear_projection(2, 1, y, x, PROJECT_REPORT_MONSTERS), 2);
    }
    // A quarter of 400 turns is 100, with a standard deviation of about 9, so 60 lies more than
    // four deviations below and chance will hardly reach it.
    EXPECT_GT(cast, 60);   // a quarter of the turns
}

TEST_F(MonsterSpellChoice, FiltersLeaveOutWhatCannotBeCast)
{
    // Each row pairs the spell that must be left out with one that stays possible, so that an
    // empty choice can't pass for a working filter.
    struct filter_case {
        const char *name;
        std::initializer_list<int> spells;
        int caster_x;
        std::function<void(int monster)> prepare;
        int left_out;
    };
    // The player stands in column 7, so caster columns 8, 10 and 11 mean one, three and four
    // grids. The wolf on (4, 9) is halfway along the line from column 11: it stops the bolt but
    // leaves the ball.
    const filter_case cases[] = {
        {"too little mana for the bolt", {BOLT_COLD, BLINK}, 10, [](int m) { monster_list[m].mana = 3; }, BOLT_COLD},
        {"the lash does not reach four grids", {LASH, BOLT_COLD}, 11, nullptr, LASH},
        {"the lash is no melee blow", {LASH, BOLT_COLD}, 8, nullptr, LASH},
        {"a monster in the way stops a bolt", {BOLT_COLD, BALL_FIRE}, 11,
         [this](int) { spawn(R_WOLF, 4, 9); }, BOLT_COLD},
        {"full mana needs no more", {ADD_MANA, BOLT_COLD}, 10, nullptr, ADD_MANA},
    };
    for (const filter_case &f : cases) {
        SCOPED_TRACE(f.name);
        clear_monster_list();
        give_spells(f.spells);
        const int m = spawn_caster(4, f.caster_x);
        if (f.prepare) f.prepare(m);
        // 500 draws are enough to show an absence: even a spell with a share of 0.10 would be
        // missed in all of them with a chance of only 0.9 to the power 500.
        const auto shares = choices(m, 500);
        EXPECT_EQ(shares.count(f.left_out), 0u);
        // When each draw gave a spell there is no entry 0, and at() would throw; the test on
        // count() avoids that.
        EXPECT_GT(1.0 - (shares.count(0) ? shares.at(0) : 0.0), 0.9);   // something else is cast
    }
    // With the lash in reach it is cast.
    clear_monster_list();
    // Three grids lie between the two distances that rule the lash out above, one and four.
    give_spells({LASH});
    EXPECT_GT(choices(spawn_caster(4, 10), 200)[LASH], 0.9);
}

TEST_F(MonsterSpellChoice, AllKnowingCastersSeeThePlayersDefencesAsTheyAre)
{
    give_spells({BOLT_FIRE, BOLT_COLD});
    const int m = spawn_caster(4, 11);
    // The player becomes immune but the caster isn't told, so at first its choice must stay even.
    player->ability_flags[ABILITY_IM_FIRE] = 1;
    EXPECT_NEAR(choices(m)[BOLT_FIRE], 0.5, 0.05);   // it believes nothing yet
    set_option(OPT_smart_cheat, true);
    // The same share as for a caster that believes in the immunity by itself: with the option on,
    // what is true replaces what was learned.
    EXPECT_NEAR(choices(m)[BOLT_FIRE], 0.10, 0.03);
    EXPECT_TRUE(monster_list[m].learned_defences & DEFENCE_IM_FIRE);
    // The option is global. A failed EXPECT doesn't leave the test, so this line is reached even
    // when a share above is off.
    set_option(OPT_smart_cheat, false);
}

// ---------------------------------------------------------------- beliefs

TEST_F(MonsterSpellChoice, ResistanceRatingsFollowTheBeliefs)
{
    struct rating_case {
        std::uint32_t believed;
        int type;
        int timed;        // a state of the player's (TIMED_COUNT: none)
        int rating;
    };
    // Beliefs don't simply add up. For type 18 the temporary resistance alone rates 40 and both
    // together 70; for type 26 RES_CONFU alone rates 0. A state the player is already in raises a
    // rating too: SAVE_74 against type 14 goes from 30 to 80 once the player is slow. The last row
    // checks that an unrelated belief rates 0.
    const rating_case cases[] = {
        {0, 18, TIMED_COUNT, 0},
        {DEFENCE_IM_FIRE, 18, TIMED_COUNT, 100},
        {DEFENCE_RES_FIRE | DEFENCE_TEMP_FIRE, 18, TIMED_COUNT, 70},
        {DEFENCE_TEMP_FIRE, 18, TIMED_COUNT, 40},
        {DEFENCE_RES_POIS | DEFENCE_TEMP_POIS, 20, TIMED_COUNT, 80},
        {DEFENCE_RES_POIS, 20, TIMED_COUNT, 55},
        {DEFENCE_FREE_ACT, 14, TIMED_COUNT, 100},
        {DEFENCE_SAVE_74, 14, TIMED_COUNT, 30},
        {DEFENCE_SAVE_74, 14, TIMED_SLOW, 80},
        {DEFENCE_RES_CONFU, 14, TIMED_PARALYZED, 80},
        {DEFENCE_NO_MANA, 15, TIMED_COUNT, 100},
        {DEFENCE_SAVE_100, 21, TIMED_COUNT, 100},
        {DEFENCE_SAVE_74, 21, TIMED_AFRAID, 80},
        {DEFENCE_RES_LITE, 22, TIMED_COUNT, 30},
        {DEFENCE_RES_SOUND | DEFENCE_RES_CONFU, 26, TIMED_COUNT, 40},
        {DEFENCE_SAVE_74, 26, TIMED_COUNT, 5},
        {DEFENCE_RES_CONFU, 26, TIMED_COUNT, 0},
        {DEFENCE_RES_CHAOS, 30, TIMED_COUNT, 30},
        {DEFENCE_RES_NETHR, 30, TIMED_COUNT, 10},
        {DEFENCE_SAVE_74, 39, TIMED_COUNT, 30},
        {DEFENCE_RES_POIS, 41, TIMED_COUNT, 10},
        {DEFENCE_IM_COLD | DEFENCE_RES_SHARD, 42, TIMED_COUNT, 95},
        {DEFENCE_RES_SHARD, 43, TIMED_COUNT, 15},
        {DEFENCE_RES_SOUND, 44, TIMED_COUNT, 5},
        {DEFENCE_IM_ELEC | DEFENCE_RES_COLD | DEFENCE_TEMP_ACID | DEFENCE_RES_CONFU, 45, TIMED_COUNT, 35},
        {DEFENCE_RES_CONFU | DEFENCE_RES_SOUND, 46, TIMED_COUNT, 15},
        {DEFENCE_RES_NEXUS, 47, TIMED_COUNT, 100},
        {DEFENCE_RES_BLIND, 48, TIMED_COUNT, 100},
        {DEFENCE_SAVE_74, 49, TIMED_CONFUSED, 80},
        {DEFENCE_RES_DARK | DEFENCE_SAVE_74, 50, TIMED_COUNT, 40},
        {DEFENCE_RES_DARK | DEFENCE_SAVE_100, 50, TIMED_COUNT, 50},
        {DEFENCE_IM_FIRE, 40, TIMED_COUNT, 0},
    };
    const int m = spawn_caster(4, 11);
    for (const rating_case &c : cases) {
        // The same monster and player serve all rows, so a state set for one row must be gone
        // before the next is rated.
        for (int t = 0; t < TIMED_COUNT; t++) player->timed_effects[t] = 0;
        // TIMED_COUNT is one past the last state and must not be used as an index.
        if (c.timed < TIMED_COUNT) player->timed_effects[c.timed] = 5;
        monster_list[m].learned_defences = c.believed;
        // The switch to hexadecimal comes after the type has been printed, so only the beliefs are
        // shown in it.
        EXPECT_EQ(rate_player_resistance(m, c.type), c.rating) << "type " << c.type << " beliefs " << std::hex << c.believed;
    }
}

TEST_F(MonsterSpellChoice, KnowingEverythingIsKnowingWhatThePlayerHasNow)
{
    const int m = spawn_caster(4, 11);
    monster_list[m].learned_defences = DEFENCE_IM_COLD;   // a belief no longer true
    player->ability_flags[ABILITY_RES_FIRE] = 1;
    player->ability_flags[ABILITY_FREE_ACT] = 1;
    player->ability_flags[ABILITY_RES_DISEN] = 1;
    player->timed_effects[TIMED_RESIST_POISON] = 10;
    // 80 passes the mark of DEFENCE_SAVE_74 but not that of DEFENCE_SAVE_100, so only the first is
    // expected below.
    player->skill_save = 80;
    player->max_mana = 0;
    fill_all_player_defences(m);
    // Compared as a whole, so a surplus bit fails as much as a missing one. The old
    // DEFENCE_IM_COLD must be gone: the beliefs are replaced, not added to.
    EXPECT_EQ(monster_list[m].learned_defences, DEFENCE_RES_FIRE | DEFENCE_FREE_ACT | DEFENCE_RES_DISEN |
                                                    DEFENCE_TEMP_POIS | DEFENCE_SAVE_74 | DEFENCE_NO_MANA);
}

// ---------------------------------------------------------------- grids and kin

TEST_F(MonsterSpellChoice, FreeGridsAreOpenEmptyGridsInSightWithinTwo)
{
    lay_out({
        "#########",
        "#.......#",
        "#...#...#",
        "#.......#",
        "#...@...#",
        "#.......#",
        "#########"});
    // Around the caster on (3, 2) the walls and the player leave fifteen grids; one of the
    // player's traps, a glyph and a monster take three more.
    spawn_caster(3, 2);
    // The five by five square has 25 grids. The wall in column 0 takes five, the pillar, the
    // player and the caster one each, which leaves 17. The far corners (1, 4) and (5, 4) count as
    // more than two grids away, and that makes 15.
    EXPECT_EQ(count_free_grids_near(3, 2), 15);
    level_map.feature[1][2] = FEAT_PLAYER_TRAP_FIRST;
    level_map.feature[3][1] = FEAT_GLYPH;
    spawn(R_WOLF, 2, 1);
    EXPECT_EQ(count_free_grids_near(3, 2), 12);
    // In the corner little is left, though an empty grid counts itself.
    EXPECT_EQ(count_free_grids_near(1, 1), 4);
}

TEST_F(MonsterSpellChoice, KinShareASymbolOrAreBothEvilDragonsOrDemons)
{
    struct kin_case {
        int a, b;
        bool kin;
    };
    const kin_case cases[] = {
        {R_WOLF, R_WOLF, true},     // one symbol
        {R_ORC, R_GHOUL, true},     // both evil
        {R_DRAGON, R_IMP, true},    // both evil (a dragon and a demon)
        {R_WOLF, R_SNAKE, false},   // animals are no kin
        {R_SNAKE, R_STATUE, false},
    };
    // Kinship is asked by grid and not by monster index, so both must stand on the map, and the
    // list is cleared to free the two grids for the next pair.
    for (const kin_case &c : cases) {
        clear_monster_list();
        spawn(c.a, 2, 2);
        spawn(c.b, 2, 5);
        EXPECT_EQ(test_monsters_are_kin(2, 2, 2, 5), c.kin) << c.a << " " << c.b;
    }
    EXPECT_FALSE(test_monsters_are_kin(2, 2, 3, 3));   // nobody on the second grid
    // A row of -1 lies off the map and has to be answered before it is used as an index.
    EXPECT_FALSE(test_monsters_are_kin(-1, 0, 2, 2));
}

}  // namespace
