// The derived bonuses: stat rows and the stat tables at their ends, moving and writing
// statistic values, and each recomputation over a character made in memory: skills,
// combat values, speed, noise, equipment, blows, shots, light, hit points, mana and
// spells, with the messages they give and the silence of silent updates.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "player/bonuses.h"
#include "player/stat_tables.h"
#include "support/character_test_support.h"

namespace {

using character_test::character_fixture;
using strings = std::vector<std::string>;

// Flag bits the cases give objects and races.
constexpr std::uint32_t TR1_STR = 0x00000001, TR1_DEX = 0x00000008, TR1_STEALTH = 0x00000100,
                        TR1_SEARCH = 0x00000200, TR1_INFRA = 0x00000400, TR1_TUNNEL = 0x00000800,
                        TR1_SPEED = 0x00001000, TR1_BLOWS = 0x00002000, TR1_SHOTS = 0x00004000,
                        TR1_MIGHT = 0x00008000;
// The digit in each prefix tells which flag word the bit belongs to. Races and kinds take TR2_
// bits in flags[1] and TR3_ bits in flags[2], and wear takes the three words in order. The same
// bit means different things in different words: 0x00400000 is TR2_RES_LITE here and TR3_BLESSED
// below, so a constant passed in the wrong place compiles and tests another ability.
constexpr std::uint32_t TR2_RES_LITE = 0x00400000, TR2_RES_DARK = 0x00800000, TR2_RES_FIRE = 0x00040000;
constexpr std::uint32_t TR3_LITE = 0x00000004, TR3_FREE_ACT = 0x00000040, TR3_BLESSED = 0x00400000,
                        TR3_EASY_KNOW = 0x02000000;
// These bits go into job.flags, a single word of their own, and not into the flag words of objects
// or races.
constexpr std::uint32_t CF_EXTRA_SHOT = 0x1, CF_BLESS_WEAPON = 0x4, CF_CUMBER_GLOVE = 0x8,
                        CF_ROGUE_COMBAT = 0x200, CF_EXTRA_ATTACK = 0x1000;

// Indexes into inventory. The cases use them both to wear an object and to empty its slot again.
constexpr int WEAPON = 24, BOW = 25, LEFT_RING = 26, AMULET = 28, LIGHT = 29, BODY = 30, HANDS = 34;

// --- stat rows and values ---

TEST(StatTables, RowOfEachValue)
{
    // Values 3 to 17 have a row each, value - 3. From 18 on, ten values share a row, 15 + (value -
    // 18) / 10, so 68 gives 15 + 5 = 20 and 117 gives 15 + 9 = 24. Row 37 is the last: 238 reaches
    // it and 1000 stays there. The pairs 27 and 28, 117 and 118, 237 and 238 sit on the two sides
    // of a step.
    const struct {
        int value, row;
    } cases[] = {
        {3, 0}, {10, 7}, {17, 14}, {18, 15}, {27, 15}, {28, 16}, {68, 20}, {117, 24}, {118, 25},
        {237, 36}, {238, 37}, {1000, 37},
        {2, 0}, {0, 0}, {-40, 0},   // damaged values never read before the table
    };
    for (const auto &c : cases) EXPECT_EQ(stat_table_row(c.value), c.row) << c.value;
}

// The first and last row of every column, which catch a column shifted or cut short.
TEST(StatTables, EndsOfEveryColumn)
{
    // Each pointer refers to a whole column, and the loop reads only its two ends. A new column
    // needs one more line here with its own first and last value.
    const struct {
        const char *name;
        const std::int16_t *table;
        int first, last;
    } columns[] = {
        {"spells", spells_by_stat_table, 0, 250},       {"mana", mana_by_stat_table, 0, 800},
        {"hp", hp_by_con_table, -250, 1250},            {"dev", device_by_int_table, 0, 20},
        {"save", save_by_wis_table, 0, 19},             {"dis_dex", disarm_by_dex_table, 0, 10},
        {"dis_int", disarm_by_int_table, 0, 19},        {"ac", armor_by_dex_table, -4, 15},
        {"dam", damage_by_str_table, -2, 20},           {"hit_dex", hit_by_dex_table, -3, 15},
        {"hit_str", hit_by_str_table, -3, 15},          {"wlim", weight_limit_by_str_table, 5, 30},
        {"hold", hold_by_str_table, 4, 100},            {"dig", digging_by_str_table, 0, 100},
        {"bfac", blow_factor_by_str_table, 3, 240},     {"bidx", blow_index_by_dex_table, 0, 20},
        {"safe", safety_by_dex_table, 0, 100},          {"recov", recovery_by_con_table, 0, 9},
        {"minfail", spell_minimum_failure_table, 99, 0}, {"failadj", spell_failure_adjust_table, -5, 57},
        {"price", price_by_chr_table, 130, 80},         {"chrpow", charisma_power_table, -5, 15},
    };
    for (const auto &c : columns) {
        EXPECT_EQ(c.table[0], c.first) << c.name;
        EXPECT_EQ(c.table[STAT_TABLE_ROWS - 1], c.last) << c.name;
    }
    // Single cells from the middle of the tables, since correct ends do not prove the rows
    // between. Row 15 is the row of value 18, and its 150 is what the hit point case below builds
    // on.
    EXPECT_EQ(hp_by_con_table[15], 150);
    EXPECT_EQ(mana_by_stat_table[21], 225);
    // The four corners of the blows table and one inner cell. The inner one lies in column 6, the
    // column of the fighter in the blow cases below.
    EXPECT_EQ(blows_table[0][0], 1);
    EXPECT_EQ(blows_table[0][11], 3);
    EXPECT_EQ(blows_table[2][6], 4);
    EXPECT_EQ(blows_table[11][0], 3);
    EXPECT_EQ(blows_table[11][11], 5);
}

TEST(StatValues, AdjustByAmount)
{
    // A step up adds 1 below 18 and 10 from 18 on, so 16 raised by 4 runs 17, 18, 28, 38. A step
    // down takes 10 above 18 but does not jump over 18, and takes 1 from there: 23 goes to 18,
    // then 17. The fall stops at 3. The rise stops at 32767, the largest 16-bit value, where a
    // hundred thousand steps of ten would otherwise pass a million.
    const struct {
        int value, amount, result;
    } cases[] = {
        {17, 1, 18}, {18, 1, 28}, {16, 3, 28}, {16, 4, 38}, {118, 2, 138}, {10, 0, 10},
        {23, -1, 18}, {23, -2, 17},   // 18/05 falls to exactly 18 first
        {28, -1, 18}, {38, -1, 28}, {118, -3, 88}, {5, -1, 4}, {4, -3, 3}, {3, -1, 3},
        {18, 100000, 32767},           // past every row and every display, but still a value
    };
    for (const auto &c : cases) EXPECT_EQ(adjust_stat_value(c.value, c.amount), c.result) << c.value << " " << c.amount;
}

TEST(StatValues, Format)
{
    // The text is six characters wide in each case, padded on the left. Above 18 it shows value -
    // 18 with at least two digits, so 19 reads 18/01. The largest excess written as a number is
    // 999, from 1017. One more, 1018, gives stars, as a fourth digit would not fit the width.
    const struct {
        int value;
        const char *text;
    } cases[] = {
        {3, "     3"}, {18, "    18"}, {19, " 18/01"}, {23, " 18/05"}, {117, " 18/99"},
        {118, "18/100"}, {1017, "18/999"}, {1018, "18/***"}, {32767, "18/***"},
    };
    for (const auto &c : cases) {
        // The caller owns the buffer. It must hold the six characters and the closing zero, so its
        // size comes from the header constant.
        char out[STAT_VALUE_TEXT_SIZE];
        format_stat_value(c.value, out);
        EXPECT_STREQ(out, c.text) << c.value;
    }
}

// --- recompute_bonuses ---

class Bonuses : public character_fixture {
protected:
    // STR 18/50, INT 16, WIS 8, DEX 18/100, CON 18, CHR 10: rows 20, 13, 5, 25, 15, 7.
    void make_seasoned_fighter()
    {
        const int stats[STAT_COUNT] = {68, 16, 8, 118, 18, 10};
        // The maximum and the current value are set together, so nothing counts as drained and
        // both lead to the same row.
        for (int s = 0; s < STAT_COUNT; s++) player->stat_maximum[s] = player->stat_current[s] = stats[s];
        // The three arrays share one order: disarming, devices, saving, stealth, searching, search
        // frequency, melee, shooting. The last entry feeds both bows and throwing.
        // NoiseFollowsStealth relies on this order when it writes race.skills[3].
        const std::int16_t race_skills[SKILL_COUNT] = {5, 3, 2, 1, 4, 6, 10, 8};
        const std::int16_t class_skills[SKILL_COUNT] = {20, 15, 10, 2, 10, 12, 60, 50};
        const std::int16_t class_gains[SKILL_COUNT] = {10, 8, 6, 0, 2, 3, 40, 30};
        std::memcpy(race.skills, race_skills, sizeof race_skills);
        std::memcpy(job.skills, class_skills, sizeof class_skills);
        std::memcpy(job.skill_gains, class_gains, sizeof class_gains);
        race.infravision = 2;
        // Level 20 makes each class gain count exactly twice in the expected sums below: a melee
        // gain of 40 adds 80.
        player->level = 20;
    }

    // Clears the requests left by the first recomputation, so that the flags a case checks
    // afterwards come only from the change it makes next.
    void recompute_and_settle()
    {
        recompute_bonuses();
        player->pending_update = player->pending_redraw = player->pending_window = 0;
    }
};

TEST_F(Bonuses, SkillsAndCombatValuesFromRaceClassLevelAndStatistics)
{
    make_seasoned_fighter();
    recompute_bonuses();

    const std::int16_t rows[STAT_COUNT] = {20, 13, 5, 25, 15, 7};
    for (int s = 0; s < STAT_COUNT; s++) EXPECT_EQ(player->stat_index[s], rows[s]) << s;
    // The sums are written out in the order race, class, statistics, class gain at level 20. A
    // failure then shows which part is missing: here 5 and 20 from race and class, 8 and 2 from
    // dexterity and intelligence, and 10 x 2 from the gain.
    EXPECT_EQ(player->skill_disarm, 5 + 20 + 8 + 2 + 20);
    EXPECT_EQ(player->skill_device, 3 + 15 + 2 + 16);
    EXPECT_EQ(player->skill_save, 2 + 10 + 1 + 12);
    // Race 1 and class 2, plus 1 that comes from neither. NoiseFollowsStealth shows the same extra
    // point: a race stealth of 0 ends as 1.
    EXPECT_EQ(player->skill_stealth, 1 + 2 + 1);
    EXPECT_EQ(player->skill_search, 4 + 10 + 4);
    EXPECT_EQ(player->search_frequency, 6 + 12 + 6);
    // No statistic enters the melee and shooting skills. What strength and dexterity give goes
    // into to_h instead.
    EXPECT_EQ(player->skill_melee, 10 + 60 + 80);
    EXPECT_EQ(player->skill_bows, 8 + 50 + 60);
    EXPECT_EQ(player->skill_throw, 8 + 50 + 60);
    EXPECT_EQ(player->skill_digging, 25);
    EXPECT_EQ(player->to_a, 6);
    EXPECT_EQ(player->to_d, 3);
    EXPECT_EQ(player->to_h, 6 + 1);
    // With no equipment there is nothing unidentified, so the shown values must equal the real
    // ones.
    EXPECT_EQ(player->shown_to_a, 6);
    EXPECT_EQ(player->shown_to_d, 3);
    EXPECT_EQ(player->shown_to_h, 7);
    EXPECT_EQ(player->infravision, 2);
    EXPECT_EQ(player->speed, 110);
    // An empty weapon slot still leaves one blow, while an empty bow slot leaves no shots.
    EXPECT_EQ(player->blows, 1);
    EXPECT_EQ(player->shots, 0);
    // The whole-number steps are 2000, 1600, 1280, 1024, 819, one for each point of stealth.
    EXPECT_EQ(player->noise, 819);   // 2000 lowered by a fifth four times
    // In tenths of a pound, so 300 pounds.
    EXPECT_EQ(get_weight_limit(), 3000);
}

TEST_F(Bonuses, TimedEffects)
{
    // The character of this case has no bonuses of his own, so each expected number is the effect
    // alone, with 110 as the speed of a character neither hastened nor slowed. The two stun rows
    // sit on the two sides of the threshold: 50 is still light, 51 is heavy.
    const struct {
        const char *what;
        int counter, value;
        int to_h, to_d, to_a, speed, infravision;
        int ability;   // -1 none
    } cases[] = {
        {"light stun", TIMED_STUN, 50, -5, -5, 0, 110, 0, -1},
        {"heavy stun", TIMED_STUN, 51, -20, -20, 0, 110, 0, -1},
        {"blessing", TIMED_BLESSED, 5, 10, 0, 5, 110, 0, -1},
        {"heroism", TIMED_HERO, 5, 12, 0, 0, 110, 0, ABILITY_RES_FEAR},
        {"berserk", TIMED_BERSERK, 5, 24, 0, -10, 110, 0, ABILITY_RES_FEAR},
        {"shield", TIMED_SHIELD, 5, 0, 0, 50, 110, 0, -1},
        {"invulnerability", TIMED_INVULNERABLE, 5, 0, 0, 100, 110, 0, -1},
        {"haste", TIMED_HASTE, 5, 0, 0, 0, 120, 0, -1},
        {"slowness", TIMED_SLOW, 5, 0, 0, 0, 100, 0, -1},
        {"see invisible", TIMED_SEE_INVISIBLE, 5, 0, 0, 0, 110, 0, ABILITY_SEE_INVIS},
        {"infravision", TIMED_INFRAVISION, 5, 0, 0, 0, 110, 5, -1},
    };
    for (const auto &c : cases) {
        // The cases share one player, so the counters of the case before are cleared first, or
        // their effects would add up.
        std::memset(player->timed_effects, 0, sizeof player->timed_effects);
        player->timed_effects[c.counter] = static_cast<std::int16_t>(c.value);
        recompute_bonuses();
        EXPECT_EQ(player->to_h, c.to_h) << c.what;
        // Timed effects are known to the player, so they change the shown values as much as the
        // real ones.
        EXPECT_EQ(player->shown_to_h, c.to_h) << c.what;
        EXPECT_EQ(player->to_d, c.to_d) << c.what;
        EXPECT_EQ(player->shown_to_d, c.to_d) << c.what;
        EXPECT_EQ(player->to_a, c.to_a) << c.what;
        EXPECT_EQ(player->shown_to_a, c.to_a) << c.what;
        EXPECT_EQ(player->speed, c.speed) << c.what;
        EXPECT_EQ(player->infravision, c.infravision) << c.what;
        // Goes through all abilities and not just the expected one, so an effect that sets a
        // second ability also fails.
        for (int a = 0; a < ABILITY_COUNT; a++) EXPECT_EQ(player->ability_flags[a], a == c.ability ? 1 : 0) << c.what;
    }
}

// Strength 10 carries 1200 tenths of a pound; past 600 each 120 more cost a point.
TEST_F(Bonuses, SpeedFromBurdenFoodSearchingAndItsBounds)
{
    // The speed flag stays on the boots throughout, and the pval alone decides what it adds; with
    // 0 they add nothing. The reference is kept for the loop to change the pval in place.
    object_instance &boots = wear(35, 1, 30, 1, 10, TR1_SPEED);
    boots.pval = 0;
    // A burden of 720 is 120 past the 600 that cost nothing, so one point goes; 1200 is 600 past
    // and costs five. The bounds apply to the finished sum: 110 + 10 + 200 = 320 is cut to 199,
    // and 110 - 10 - 245 is raised to 0. Being gorged and searching each cost 10.
    const struct {
        const char *what;
        int pack_weight, food, search, haste, slow, boots_speed;
        int speed;
    } cases[] = {
        {"half the limit", 600, 5000, 0, 0, 0, 0, 110},
        {"a tenth more", 720, 5000, 0, 0, 0, 0, 109},
        {"the whole limit", 1200, 5000, 0, 0, 0, 0, 105},
        {"gorged", 0, 15000, 0, 0, 0, 0, 100},
        {"nearly gorged", 0, 14999, 0, 0, 0, 0, 110},
        {"searching", 0, 5000, 1, 0, 0, 0, 100},
        {"boots of speed", 0, 5000, 0, 0, 0, 7, 117},
        {"no faster than 199", 0, 5000, 0, 1, 0, 200, 199},
        {"no slower than 0", 30000, 5000, 0, 0, 1, 0, 0},
    };
    // Every field in the table is written on each pass, so no case inherits a value from the one
    // before.
    for (const auto &c : cases) {
        player->pack_weight = c.pack_weight;
        player->food = static_cast<std::int16_t>(c.food);
        player->search_mode = static_cast<byte>(c.search);
        player->timed_effects[TIMED_HASTE] = static_cast<std::int16_t>(c.haste);
        player->timed_effects[TIMED_SLOW] = static_cast<std::int16_t>(c.slow);
        boots.pval = static_cast<std::int16_t>(c.boots_speed);
        recompute_bonuses();
        EXPECT_EQ(player->speed, c.speed) << c.what;
    }
}

TEST_F(Bonuses, SpeedChangeAsksForTheSpeedField)
{
    // The haste must be the only change since the last recomputation, or the redraw flag could
    // come from the character's first one.
    recompute_and_settle();
    player->timed_effects[TIMED_HASTE] = 10;
    recompute_bonuses();
    EXPECT_TRUE(player->pending_redraw & REDRAW_SPEED);
    player->pending_redraw = 0;
    // Nothing changed since the last call, so the field must not be asked for again: the request
    // follows a change in speed, not the haste itself.
    recompute_bonuses();
    EXPECT_FALSE(player->pending_redraw & REDRAW_SPEED);
}

TEST_F(Bonuses, NoiseFollowsStealth)
{
    // The class gives nothing here, so stealth is the race's value plus one, held between 0 and
    // 30: -1 gives 0, and 45 gives 30 instead of 46. The noise has a floor too. Thirty cuts of a
    // fifth would leave only a few points of the 2000, but 50 is expected.
    const struct {
        int race_stealth, stealth, noise;
    } cases[] = {
        {-1, 0, 2000}, {0, 1, 1600}, {3, 4, 819}, {29, 30, 50}, {45, 30, 50},
    };
    for (const auto &c : cases) {
        race.skills[3] = static_cast<std::int16_t>(c.race_stealth);
        player->skill_stealth = -1;   // a different stealth before, so the noise is worked out
        recompute_bonuses();
        EXPECT_EQ(player->skill_stealth, c.stealth) << c.race_stealth;
        EXPECT_EQ(player->noise, c.noise) << c.race_stealth;
    }

    // An unchanged stealth keeps the noise; stealth 0 resets it every time.
    race.skills[3] = 3;
    recompute_bonuses();
    // 77 is a marker that no stealth gives. If it survives the next call, the noise was not worked
    // out again.
    player->noise = 77;
    recompute_bonuses();
    EXPECT_EQ(player->noise, 77);
    race.skills[3] = -1;
    recompute_bonuses();
    player->noise = 77;
    recompute_bonuses();
    EXPECT_EQ(player->noise, 2000);
}

TEST_F(Bonuses, EquipmentBonusesAndWhatThePlayerKnowsOfThem)
{
    // The second argument of wear is the kind. Flags are held by the kind, so each object in this
    // case has a kind of its own; two objects sharing one would share their flags as well.
    object_instance &ring = wear(LEFT_RING, 1, 45, 1, 1, TR1_STR | TR1_STEALTH | TR1_SEARCH | TR1_INFRA | TR1_TUNNEL,
                                 0, TR3_FREE_ACT | TR3_LITE);
    // The one pval is scaled by what it feeds: 2 points of strength, stealth and infravision, 5 x
    // 2 = 10 of searching and of its frequency, and 20 x 2 = 40 of digging.
    ring.pval = 2;
    object_instance &amulet = wear(AMULET, 2, 40, 1, 3);
    amulet.to_h = 3;
    amulet.to_d = 4;
    amulet.to_a = 5;
    // The bonuses of an unidentified object work in full but are kept out of the shown values.
    // That is why the real and shown numbers differ below.
    amulet.ident = 0;   // not identified
    object_instance &armour = wear(BODY, 3, 37, 1, 200);
    armour.ac = 20;
    armour.to_a = 2;
    object_instance &sword = wear(WEAPON, 4, 23, 1, 50);
    sword.to_h = 10;
    sword.to_d = 10;

    recompute_bonuses();
    // stat_bonus holds only the adjustment. It is added to the current value for stat_in_use and
    // to the maximum for stat_top, and both are 10 + 2 here.
    EXPECT_EQ(player->stat_bonus[STAT_STR], 2);
    EXPECT_EQ(player->stat_in_use[STAT_STR], 12);
    EXPECT_EQ(player->stat_top[STAT_STR], 12);
    EXPECT_EQ(player->skill_stealth, 1 + 2);
    EXPECT_EQ(player->skill_search, 10);
    EXPECT_EQ(player->search_frequency, 10);
    EXPECT_EQ(player->infravision, 2);
    EXPECT_EQ(player->skill_digging, 40 + 6 + 5);   // the ring, STR 12, and the sword's 5 lb
    // The base armour of 20 counts as ac and is shown. The amulet's 5 and the armour's 2 go to
    // to_a, of which only the identified 2 is shown.
    EXPECT_EQ(player->ac, 20);
    EXPECT_EQ(player->shown_ac, 20);
    EXPECT_EQ(player->to_a, 7);
    EXPECT_EQ(player->shown_to_a, 2);
    EXPECT_EQ(player->to_h, 3);   // the sword's own bonuses stay on the sword
    EXPECT_EQ(player->shown_to_h, 0);
    EXPECT_EQ(player->to_d, 4);
    EXPECT_EQ(player->shown_to_d, 0);
    EXPECT_EQ(player->ability_flags[ABILITY_FREE_ACT], 1);
    EXPECT_EQ(player->ability_flags[ABILITY_LITE], 0);   // worn light counts only in the radius

    // A kind known on sight shows its bonuses once the kind is aware.
    kinds[2].flags[2] = TR3_EASY_KNOW;
    // The amulet's ident is still 0. The shown values change only because its kind now has the
    // flag and is aware.
    recompute_bonuses();
    EXPECT_EQ(player->shown_to_h, 3);
    EXPECT_EQ(player->shown_to_a, 7);
    // The flag alone is not enough. Once the kind is no longer aware, the bonuses are hidden
    // again.
    kinds[2].aware = 0;
    recompute_bonuses();
    EXPECT_EQ(player->shown_to_h, 0);
}

TEST_F(Bonuses, AbilitiesFromTheRaceAndFromABraveClass)
{
    race.flags[1] = TR2_RES_FIRE;
    race.flags[2] = TR3_LITE;
    recompute_bonuses();
    EXPECT_EQ(player->ability_flags[ABILITY_RES_FIRE], 1);
    // Light from the race does set the ability, unlike the light of a worn object.
    EXPECT_EQ(player->ability_flags[ABILITY_LITE], 1);

    // Fear is resisted from level 30 by a brave class.
    job.flags = 0x2;
    player->level = 29;
    recompute_bonuses();
    EXPECT_EQ(player->ability_flags[ABILITY_RES_FEAR], 0);
    player->level = 30;
    recompute_bonuses();
    EXPECT_EQ(player->ability_flags[ABILITY_RES_FEAR], 1);
}

TEST_F(Bonuses, MaximizeAddsRaceAndClassAdjustments)
{
    // Without the option these adjustments are ignored here and strength stays 10. With it they
    // are added on each recomputation, 10 + 2 + 1 = 13, to the value in use and to the top value
    // alike.
    race.stat_adjustments[STAT_STR] = 2;
    job.stat_adjustments[STAT_STR] = 1;
    recompute_bonuses();
    EXPECT_EQ(player->stat_in_use[STAT_STR], 10);
    set_option(OPT_adult_maximize, true);
    recompute_bonuses();
    EXPECT_EQ(player->stat_in_use[STAT_STR], 13);
    EXPECT_EQ(player->stat_top[STAT_STR], 13);
}

TEST_F(Bonuses, ChangedStatisticRowsAskForWhatTheyFeed)
{
    // A book and a casting statistic are needed for a change of intelligence to ask for mana and
    // spells at all.
    job.spell_book = 90;
    job.spell_stat = STAT_INT;
    recompute_and_settle();

    // From 10 to 18 moves constitution from row 7 to row 15. It feeds the hit points only, so mana
    // must not be asked for.
    player->stat_current[STAT_CON] = 18;
    recompute_bonuses();
    EXPECT_TRUE(player->pending_update & UPDATE_MAX_HP);
    EXPECT_FALSE(player->pending_update & UPDATE_MAX_MANA);
    EXPECT_TRUE(player->pending_redraw & REDRAW_STATS);
    EXPECT_TRUE(player->pending_window & WINDOW_CHARACTER);
    player->pending_update = 0;

    // Wisdom changes its row as well, but this class casts by intelligence, so neither mana nor
    // spells are asked for.
    player->stat_current[STAT_WIS] = 18;
    recompute_bonuses();
    EXPECT_FALSE(player->pending_update & (UPDATE_MAX_MANA | UPDATE_SPELLS));
    player->stat_current[STAT_INT] = 18;
    recompute_bonuses();
    // Compared as a whole because both bits must be set. A plain truth test would pass with only
    // one of them.
    EXPECT_EQ(player->pending_update & (UPDATE_MAX_MANA | UPDATE_SPELLS), UPDATE_MAX_MANA | UPDATE_SPELLS);

    // A value whose row stays the same still redraws the statistics.
    recompute_and_settle();
    // 18 and 20 share row 15, so whatever is read from the tables by row stays the same, and only
    // the displayed number differs.
    player->stat_current[STAT_CON] = 20;
    recompute_bonuses();
    EXPECT_TRUE(player->pending_redraw & REDRAW_STATS);
    EXPECT_FALSE(player->pending_update & UPDATE_MAX_HP);
}

TEST_F(Bonuses, BlowsFromStrengthDexterityAndTheWeapon)
{
    make_seasoned_fighter();   // blow factor 70, blow column 6, hold 50 lb
    // Weights are in tenths of a pound, and a weapon adds its whole pounds to the digging of 25. A
    // weapon lighter than the class minimum counts as that minimum: 10 against 150 gives the same
    // 4 blows as the 15 lb weapon. Extra blows are added after the class maximum, 3 + 2 = 5, and
    // the total does not fall below 1. In the last row both weight and minimum are 0, and it must
    // still give the blows of a very light weapon.
    const struct {
        const char *what;
        int weight, class_minimum, class_maximum, extra_blows, level;
        std::uint32_t class_flags;
        int blows, digging;
    } cases[] = {
        {"15 lb", 150, 30, 6, 0, 20, 0, 4, 25 + 15},
        {"3 lb", 30, 30, 6, 0, 20, 0, 5, 25 + 3},
        {"light, counted as the class minimum", 10, 150, 6, 0, 20, 0, 4, 25 + 1},
        {"the class maximum", 30, 30, 3, 0, 20, 0, 3, 25 + 3},
        {"extra blows past the maximum", 30, 30, 3, 2, 20, 0, 5, 25 + 3},
        {"cursed blows still leave one", 150, 30, 6, -9, 20, 0, 1, 25 + 15},
        {"extra attack above level 25", 150, 30, 6, 0, 26, CF_EXTRA_ATTACK, 5, 25 + 15},
        {"extra attack at level 25", 150, 30, 6, 0, 25, CF_EXTRA_ATTACK, 4, 25 + 15},
        {"weightless, class minimum 0", 0, 0, 6, 0, 20, 0, 5, 25},
    };
    for (const auto &c : cases) {
        // Wearing into the same slot replaces the weapon of the case before. The class and level
        // fields are set on each pass for the same reason.
        object_instance &weapon = wear(WEAPON, 1, 21, 1, c.weight, c.extra_blows ? TR1_BLOWS : 0);
        weapon.pval = static_cast<std::int16_t>(c.extra_blows);
        job.min_weapon_weight = static_cast<std::int16_t>(c.class_minimum);
        job.max_blows = static_cast<std::int16_t>(c.class_maximum);
        job.flags = c.class_flags;
        player->level = static_cast<std::int16_t>(c.level);
        recompute_bonuses();
        EXPECT_EQ(player->blows, c.blows) << c.what;
        EXPECT_EQ(player->skill_digging, c.digging) << c.what;
        EXPECT_EQ(player->weapon_too_heavy, 0) << c.what;
    }
}

TEST_F(Bonuses, HeavyWeaponGivesOneBlowAndAPenalty)
{
    make_seasoned_fighter();
    wear(WEAPON, 1, 21, 1, 600);   // 60 lb against a hold of 50
    const strings said = messages_of([] { recompute_bonuses(); });
    // One blow although the same fighter gets 4 with a 15 lb weapon: the blow tables do not count
    // for a weapon he cannot hold.
    EXPECT_EQ(player->blows, 1);
    // Two points for each pound past the hold, 2 x (50 - 60) = -20, on top of the 7 he has without
    // a weapon. The penalty is shown as well.
    EXPECT_EQ(player->to_h, 7 - 20);
    EXPECT_EQ(player->shown_to_h, 7 - 20);
    EXPECT_EQ(player->skill_digging, 25);   // no digging from a weapon too heavy to swing
    EXPECT_EQ(player->weapon_too_heavy, 1);
    EXPECT_EQ(said, strings{"こんな重い武器を装備しているのは大変だ。"});

    // Stronger: still wielded, no longer a burden.
    player->stat_current[STAT_STR] = 148;
    // The messages follow a change in weapon_too_heavy between two calls. Which one is said
    // depends on whether a weapon is still in the slot: this one with it, the other once it is put
    // away.
    EXPECT_EQ(messages_of([] { recompute_bonuses(); }), strings{"この武器なら装備していても辛くない。"});
    // Weaker again, then put away.
    player->stat_current[STAT_STR] = 68;
    // Makes the weapon heavy again without looking at the message. Otherwise putting it away would
    // change nothing and say nothing.
    recompute_bonuses();
    inventory[WEAPON] = object_instance{};
    EXPECT_EQ(messages_of([] { recompute_bonuses(); }), strings{"重い武器を装備からはずして体が楽になった。"});
    // The state is the same as after the last call, so nothing is said twice.
    EXPECT_EQ(messages_of([] { recompute_bonuses(); }), strings{});
}

TEST_F(Bonuses, LaunchersBySubKind)
{
    make_seasoned_fighter();
    // Might is added to the launcher's own multiplier, 3 + 2 = 5 for the long bow, and the result
    // stops at 0. Extra shots are added to the single shot and stop at 1. The class's extra shot
    // needs both a sling and a level above 25. A launcher of no known sub-kind gives one shot but
    // no multiplier and no ammunition. One that is too heavy keeps its multiplier and loses only
    // the extra shots.
    const struct {
        const char *what;
        int sval, weight;
        std::uint32_t flags;
        int pval, level;
        std::uint32_t class_flags;
        int shots, multiplier, ammo;
    } cases[] = {
        {"sling", 2, 5, 0, 0, 20, 0, 1, 2, 16},
        {"short bow", 12, 30, 0, 0, 20, 0, 1, 2, 17},
        {"long bow", 13, 40, 0, 0, 20, 0, 1, 3, 17},
        {"light crossbow", 23, 60, 0, 0, 20, 0, 1, 3, 18},
        {"heavy crossbow", 24, 200, 0, 0, 20, 0, 1, 4, 18},
        {"an unknown launcher", 99, 40, 0, 0, 20, 0, 1, 0, 0},
        {"extra might", 13, 40, TR1_MIGHT, 2, 20, 0, 1, 5, 17},
        {"cursed might pulls no further back than 0", 13, 40, TR1_MIGHT, -5, 20, 0, 1, 0, 17},
        {"extra shots", 12, 30, TR1_SHOTS, 1, 20, 0, 2, 2, 17},
        {"cursed shots still leave one", 12, 30, TR1_SHOTS, -3, 20, 0, 1, 2, 17},
        {"slinger above level 25", 2, 5, 0, 0, 26, CF_EXTRA_SHOT, 2, 2, 16},
        {"slinger at level 25", 2, 5, 0, 0, 25, CF_EXTRA_SHOT, 1, 2, 16},
        {"a slinger's bow", 13, 40, 0, 0, 26, CF_EXTRA_SHOT, 1, 3, 17},
        {"too heavy: no extra shots", 24, 1000, TR1_SHOTS, 2, 20, 0, 1, 4, 18},
    };
    for (const auto &c : cases) {
        object_instance &bow = wear(BOW, 1, 19, c.sval, c.weight, c.flags);
        bow.pval = static_cast<std::int16_t>(c.pval);
        player->level = static_cast<std::int16_t>(c.level);
        job.flags = c.class_flags;
        recompute_bonuses();
        EXPECT_EQ(player->shots, c.shots) << c.what;
        EXPECT_EQ(player->ammo_multiplier, c.multiplier) << c.what;
        EXPECT_EQ(player->ammo_tval, c.ammo) << c.what;
    }
    // These two checks read what the last row of the table left behind, so the heavy launcher has
    // to stay last. At 100 lb against a hold of 50 it costs two points a pound, as a heavy weapon
    // does.
    EXPECT_EQ(player->bow_too_heavy, 1);
    EXPECT_EQ(player->to_h, 7 + 2 * (50 - 100));

    inventory[BOW] = object_instance{};
    recompute_bonuses();
    EXPECT_EQ(player->shots, 0);
    EXPECT_EQ(player->ammo_tval, 0);
}

TEST_F(Bonuses, RoguesSlingAndBowMessages)
{
    make_seasoned_fighter();
    job.flags = CF_ROGUE_COMBAT;
    recompute_bonuses();
    // The skill without a launcher is the base for the next check: a sling adds 3 and a quarter of
    // the level, 8 in all at level 20.
    const int bows = player->skill_bows;
    wear(BOW, 1, 19, 2, 5);
    recompute_bonuses();
    EXPECT_EQ(player->skill_bows, bows + 3 + 20 / 4);

    wear(BOW, 1, 19, 24, 1000);
    EXPECT_EQ(messages_of([] { recompute_bonuses(); }), strings{"こんな重い弓を装備しているのは大変だ。"});
    // The weight is changed in place, so the same bow turns from too heavy to bearable, which
    // gives another message than taking it off.
    inventory[BOW].weight = 100;
    EXPECT_EQ(messages_of([] { recompute_bonuses(); }), strings{"この弓なら装備していても辛くない。"});
    inventory[BOW].weight = 1000;
    recompute_bonuses();
    inventory[BOW] = object_instance{};
    EXPECT_EQ(messages_of([] { recompute_bonuses(); }), strings{"重い弓を装備からはずして体が楽になった。"});
}

TEST_F(Bonuses, EdgedWeaponsOfAClassThatBearsOnlyBlessedOnes)
{
    job.flags = CF_BLESS_WEAPON;
    wear(WEAPON, 1, 23, 1, 50);
    EXPECT_EQ(messages_of([] { recompute_bonuses(); }), strings{"今の武器はどうも自分にふさわしくない気がする。"});
    EXPECT_EQ(player->to_h, -2);
    EXPECT_EQ(player->to_d, -2);
    EXPECT_EQ(player->weapon_unsuitable, 1);

    // The weapon stays the same. Its kind gains the flag, and the next recomputation finds it
    // suitable and lifts the penalty.
    kinds[1].flags[2] = TR3_BLESSED;
    EXPECT_EQ(messages_of([] { recompute_bonuses(); }), strings{"今の武器は自分にふさわしい気がする。"});
    EXPECT_EQ(player->to_h, 0);

    // The weapon has to be unsuitable again before it is put away, since the message of relief is
    // said only on leaving that state.
    kinds[1].flags[2] = 0;
    recompute_bonuses();
    inventory[WEAPON] = object_instance{};
    EXPECT_EQ(messages_of([] { recompute_bonuses(); }), strings{"武器を装備からはずしたら随分と気が楽になった。"});

    wear(WEAPON, 1, 21, 1, 50);   // hafted weapons are fine
    recompute_bonuses();
    EXPECT_EQ(player->weapon_unsuitable, 0);
}

TEST_F(Bonuses, InfravisionReachesAsFarAsTheLight)
{
    race.infravision = 2;
    // Set by hand with no light worn. The recomputation reads the radius as it stands and does not
    // work it out, so recompute_light_radius has to run first for infravision to match the light.
    player->light_radius = 2;
    recompute_bonuses();
    EXPECT_EQ(player->infravision, 4);
    // Light adds nothing to a character who has no infravision of his own: the result is 0, not 2.
    race.infravision = 0;
    recompute_bonuses();
    EXPECT_EQ(player->infravision, 0);
}

// --- recompute_light_radius ---

TEST_F(Bonuses, LightRadius)
{
    // The rows start from 1 for a torch and 2 for a lantern, both needing fuel, and 3 for an
    // artifact light, which does not. Resistance to darkness adds 1, 2 + 1 = 3, but with a
    // negative pval takes 1, leaving 1; resistance to light takes 1 as well. A glowing object and
    // the race's light add 1 each. Running cuts the lantern to 1 only when the option is on too.
    const struct {
        const char *what;
        int slot, tval, sval, fuel, pval, name1;
        std::uint32_t f2, f3;
        bool race_light, running, reduce_option;
        int radius;
    } cases[] = {
        {"nothing", LIGHT, 0, 0, 0, 0, 0, 0, 0, false, false, false, 0},
        {"torch", LIGHT, 39, 0, 100, 0, 0, 0, 0, false, false, false, 1},
        {"burnt-out torch", LIGHT, 39, 0, 0, 0, 0, 0, 0, false, false, false, 0},
        {"lantern", LIGHT, 39, 1, 100, 0, 0, 0, 0, false, false, false, 2},
        {"empty lantern", LIGHT, 39, 1, 0, 0, 0, 0, 0, false, false, false, 0},
        {"lantern of darkness resistance", LIGHT, 39, 1, 100, 0, 0, TR2_RES_DARK, 0, false, false, false, 3},
        {"cursed lantern of darkness resistance", LIGHT, 39, 1, 100, -1, 0, TR2_RES_DARK, 0, false, false, false, 1},
        {"lantern of light resistance", LIGHT, 39, 1, 100, 0, 0, TR2_RES_LITE, 0, false, false, false, 1},
        {"artifact light without fuel", LIGHT, 39, 2, 0, 0, 1, 0, 0, false, false, false, 3},
        {"glowing ring", LEFT_RING, 45, 1, 0, 0, 0, 0, TR3_LITE, false, false, false, 1},
        {"race light and a torch", LIGHT, 39, 0, 100, 0, 0, 0, 0, true, false, false, 2},
        {"running, reduced", LIGHT, 39, 1, 100, 0, 0, 0, 0, false, true, true, 1},
        {"running, not reduced", LIGHT, 39, 1, 100, 0, 0, 0, 0, false, true, false, 2},
        {"reduced only while running", LIGHT, 39, 1, 100, 0, 0, 0, 0, false, false, true, 2},
    };
    for (const auto &c : cases) {
        // The whole inventory is emptied, not just the light slot, because the glowing ring sits
        // in another slot and would add to the cases after it.
        std::memset(inventory, 0, sizeof inventory);
        if (c.tval) {
            object_instance &o = wear(c.slot, 1, c.tval, c.sval, 50, 0, c.f2, c.f3);
            // The fuel of a light is kept in its timeout field.
            o.timeout = static_cast<std::int16_t>(c.fuel);
            o.pval = static_cast<std::int16_t>(c.pval);
            o.name1 = static_cast<byte>(c.name1);
        }
        race.flags[2] = c.race_light ? TR3_LITE : 0;
        player->run_steps = c.running ? 10 : 0;
        set_option(OPT_view_reduce_lite, c.reduce_option);
        player->pending_update = 0;
        recompute_light_radius();
        EXPECT_EQ(player->light_radius, c.radius) << c.what;
        // Exactly these two requests, even when the radius stays as it was: the last two cases
        // both give 2.
        EXPECT_EQ(player->pending_update, UPDATE_VIEW | UPDATE_MONSTERS) << c.what;
    }
}

// --- recompute_max_hp ---

TEST_F(Bonuses, MaximumHitPoints)
{
    // The table of rolled hit points starts at level 1, so level 10 reads entry 9. Constitution
    // then adds 150 x 10 / 100 = 15, which makes 115.
    player->level = 10;
    player->level_hp[9] = 100;
    player->stat_current[STAT_CON] = 18;   // 150 per 100 levels
    // The new constitution reaches the hit points only through its row, and the row is set here.
    recompute_bonuses();
    player->max_hp = 100;
    player->hp = 50;
    player->hp_frac = 1234;
    player->pending_redraw = player->pending_window = 0;
    EXPECT_EQ(messages_of([] { recompute_max_hp(); }), strings{});   // outside a level gain
    EXPECT_EQ(player->max_hp, 115);
    EXPECT_EQ(player->hp, 58);   // half of 115, rounded up from 57.5
    EXPECT_EQ(player->hp_frac, 0);
    EXPECT_TRUE(player->pending_redraw & REDRAW_HP);
    EXPECT_TRUE(player->pending_window & WINDOW_CHARACTER);

    // Announced during a level gain.
    player->level_hp[9] = 110;
    // Only with the notice set is the gain announced. The new maximum is 110 + 15 = 125, which is
    // 10 more than before.
    level_gain_notice = 1;
    EXPECT_EQ(messages_of([] { recompute_max_hp(); }), strings{"最大ヒット・ポイントが 10 増加した！"});
    level_gain_notice = 0;

    // Unchanged: nothing moves.
    player->hp = 3;
    // With the maximum unchanged, the low hit points must not be scaled again and no redraw may be
    // asked for.
    player->pending_redraw = 0;
    recompute_max_hp();
    EXPECT_EQ(player->hp, 3);
    EXPECT_EQ(player->pending_redraw, 0u);
}

TEST_F(Bonuses, MaximumHitPointsNeverBelowLevelPlusOne)
{
    // At level 1 this takes more than the single rolled point, so the result would fall below
    // zero; the floor of level + 1 makes it 2.
    player->stat_current[STAT_CON] = 3;   // -250 per 100 levels
    player->level_hp[0] = 1;
    recompute_bonuses();
    player->max_hp = 0;   // no earlier maximum: the hit points start full
    recompute_max_hp();
    EXPECT_EQ(player->max_hp, 2);
    EXPECT_EQ(player->hp, 2);

    player->level = 0;   // a level from a damaged record reads as level 1
    player->level_hp[0] = 40;
    recompute_max_hp();
    // Read as level 1, the bonus is -250 / 100, cut toward zero to -2, so 40 becomes 38. Rounding
    // down would give 37.
    EXPECT_EQ(player->max_hp, 38);
}

// --- recompute_max_mana ---

class Mana : public Bonuses {
protected:
    void SetUp() override
    {
        // The inherited set-up has to come first, because it makes the player and class that the
        // lines below change.
        Bonuses::SetUp();
        job.spell_book = 90;
        job.spell_stat = STAT_INT;
        job.first_spell_level = 1;
        job.spell_weight_limit = 300;
        player->level = 10;
        player->stat_current[STAT_INT] = 16;   // 130 per 100 levels: 13 + 1 at level 10
        // Turns the new intelligence into its row, which the mana is worked out from. Each later
        // change of the statistic needs the same call before mana or spells are recomputed.
        recompute_bonuses();
    }
};

TEST_F(Mana, FromTheCastingStatistic)
{
    // More than the new maximum of 14, so that the call has something to cut.
    player->mana = 20;
    recompute_max_mana();
    EXPECT_EQ(player->max_mana, 14);
    EXPECT_EQ(player->mana, 14);
    EXPECT_TRUE(player->pending_redraw & REDRAW_MANA);

    player->level = 0;   // below the first spell level: no mana at all
    player->mana = 5;
    recompute_max_mana();
    EXPECT_EQ(player->max_mana, 0);
    EXPECT_EQ(player->mana, 0);

    player->level = 10;
    player->mana = 5;
    // The maximum goes from 0 back to 14, and the notice makes that gain heard. The current mana
    // stays at 5: a higher maximum does not fill it.
    level_gain_notice = 1;
    EXPECT_EQ(messages_of([] { recompute_max_mana(); }), strings{"最大マジック・ポイントが 14 増加した！"});
    level_gain_notice = 0;
    EXPECT_EQ(player->mana, 5);

    // A class without a book keeps whatever it has.
    job.spell_book = 0;
    // A value the formula would not give, so finding it afterwards proves that the call left it
    // alone.
    player->max_mana = 7;
    recompute_max_mana();
    EXPECT_EQ(player->max_mana, 7);
}

TEST_F(Mana, GlovesOfAClassThatCastsWithBareHands)
{
    job.flags = CF_CUMBER_GLOVE;
    // Covered hands leave three quarters of the mana: 14 x 3 / 4 = 10, rounded down. Free action
    // lifts this, and so does a dexterity bonus, but only with a pval above 0; cursed gloves of
    // dexterity hinder like plain ones.
    const struct {
        const char *what;
        std::uint32_t f1, f3;
        int pval;
        int mana;
        byte encumbered;
    } cases[] = {
        {"plain gloves", 0, 0, 0, 10, 1},
        {"gloves of free action", 0, TR3_FREE_ACT, 0, 14, 0},
        {"gloves of dexterity", TR1_DEX, 0, 1, 14, 0},
        {"cursed gloves of dexterity", TR1_DEX, 0, -1, 10, 1},
    };
    for (const auto &c : cases) {
        object_instance &gloves = wear(HANDS, 1, 31, 1, 10, c.f1, 0, c.f3);
        gloves.pval = static_cast<std::int16_t>(c.pval);
        recompute_max_mana();
        EXPECT_EQ(player->max_mana, c.mana) << c.what;
        EXPECT_EQ(player->gloves_encumbered, c.encumbered) << c.what;
    }

    // The last case of the loop ended encumbered. This first call with bare hands clears that
    // state, so that putting gloves on again is a change and gives its message.
    inventory[HANDS] = object_instance{};
    recompute_max_mana();
    wear(HANDS, 1, 31, 1, 10);
    EXPECT_EQ(messages_of([] { recompute_max_mana(); }), strings{"手が覆われて呪文が唱えにくい感じがする。"});
    inventory[HANDS] = object_instance{};
    EXPECT_EQ(messages_of([] { recompute_max_mana(); }), strings{"この手の状態なら、ぐっと呪文が唱えやすい感じだ。"});

    // Any class may wear gloves freely otherwise.
    job.flags = 0;
    wear(HANDS, 1, 31, 1, 10);
    recompute_max_mana();
    EXPECT_EQ(player->max_mana, 14);
}

TEST_F(Mana, HeavyArmour)
{
    // The limit is 300, and only whole pounds past it cost mana, one point each: (309 - 300) / 10
    // = 0.
    wear(BODY, 1, 37, 1, 309);   // under a pound past the limit: nothing lost
    recompute_max_mana();
    EXPECT_EQ(player->max_mana, 14);
    EXPECT_EQ(player->armor_encumbered, 0);

    wear(HANDS, 2, 31, 1, 41);   // gloves count as armour: 350 in all, 5 lost
    EXPECT_EQ(messages_of([] { recompute_max_mana(); }), strings{"防具の重さで動きが鈍くなってしまっている。"});
    // 309 + 41 = 350 is five pounds over, so 14 - 5 = 9. The class flags are empty, so the gloves
    // count by weight alone.
    EXPECT_EQ(player->max_mana, 9);

    // With the gloves 941, which is 64 pounds over. The loss is larger than the 14 there are, and
    // the result stops at 0.
    inventory[BODY].weight = 900;   // more lost than there is
    recompute_max_mana();
    EXPECT_EQ(player->max_mana, 0);

    inventory[BODY] = object_instance{};
    EXPECT_EQ(messages_of([] { recompute_max_mana(); }), strings{"ぐっと楽に体を動かせるようになった。"});
    EXPECT_EQ(player->max_mana, 14);
}

// --- recompute_spells ---

class Spells : public Mana {
protected:
    // Spells 0..2 of level 1 and spell 3 of level 5; the class learns no others.
    void SetUp() override
    {
        // The casting class and its statistic come from Mana; only the spell levels are added
        // here.
        Mana::SetUp();
        for (int s = 0; s < 3; s++) job.spells[s].level = 1;
        job.spells[3].level = 5;
    }

    // Both parts are needed: the bit says that the spell is known, and the position says when it
    // was learnt, which decides what is forgotten first. The count of learnable spells is left for
    // recompute_spells.
    void learn(int position, int spell)
    {
        player->spell_learn_order[position] = static_cast<std::uint8_t>(spell);
        player->spell_state_bits[spell] |= SPELL_LEARNED;
    }

    static bool ends_with(const std::string &text, const std::string &end)
    {
        // The sizes are compared first because the subtraction is unsigned and would wrap round
        // for a text shorter than the ending.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    // How many times a text ending so was said, counting the repeats the log folds
    // into one entry (" <3x>").
    static int count_said(const strings &said, const std::string &end)
    {
        int count = 0;
        // Taken by value, since the repeat mark is cut off the copy before the ending is compared.
        for (std::string text : said) {
            int times = 1;
            const std::size_t mark = text.rfind(" <");
            if (mark != std::string::npos && text.back() == '>') {
                // Reading starts after the space and bracket and stops at the first character that
                // is no digit, so "3x>" gives 3.
                times = std::stoi(text.substr(mark + 2));
                text.erase(mark);
            }
            if (ends_with(text, end)) count += times;
        }
        return count;
    }
};

TEST_F(Spells, LearnableCountIsBoundByTheSpellsThereAre)
{
    // INT 16 allows (100 x 10 + 50) / 100 = 10, but only 4 spells are within reach.
    EXPECT_EQ(messages_of([] { recompute_spells(); }), strings{"あと 4 つの呪文を学べる。"});
    EXPECT_EQ(player->learnable_spells, 4);
    EXPECT_TRUE(player->pending_redraw & REDRAW_STUDY);
    EXPECT_TRUE(player->pending_window & WINDOW_OBJECT_RECALL);

    player->pending_redraw = 0;
    EXPECT_EQ(messages_of([] { recompute_spells(); }), strings{});   // unchanged: said once
    EXPECT_FALSE(player->pending_redraw & REDRAW_STUDY);

    // Twelve spells within reach against the 20 that intelligence allows, so the spells are again
    // the bound. The message also changes its counting word: 4 takes つ, while 12 and 11 take 個.
    for (int s = 0; s < 12; s++) job.spells[s].level = 1;
    player->stat_current[STAT_INT] = 118;   // 200 per 100 levels: 20
    recompute_bonuses();
    EXPECT_EQ(messages_of([] { recompute_spells(); }), strings{"あと 12 個の呪文を学べる。"});

    // The other book turns the spells of the message into prayers. One spell is learnt as well,
    // because an unchanged count would give no message.
    job.spell_book = 91;
    learn(0, 0);
    EXPECT_EQ(messages_of([] { recompute_spells(); }), strings{"あと 11 個の祈りを学べる。"});
}

TEST_F(Spells, ForgottenBelowTheirLevelAndRememberedAtIt)
{
    // One level short of spell 3, while spell 0 stays within reach. Level 4 allows (100 x 4 + 50)
    // / 100 = 4 spells, but only three can be reached and one of them is known, so 2 are left to
    // learn.
    player->level = 4;
    learn(0, 3);
    learn(1, 0);
    const strings forgot = messages_of([] { recompute_spells(); });
    // An assertion that ends the case, since the lines below read both entries.
    ASSERT_EQ(forgot.size(), 2u);
    EXPECT_TRUE(ends_with(forgot[0], "の呪文を忘れてしまった。")) << forgot[0];
    EXPECT_EQ(forgot[1], "あと 2 つの呪文を学べる。");
    // The whole byte is compared: forgetting takes the learnt bit away as well as setting the
    // forgotten one.
    EXPECT_EQ(player->spell_state_bits[3], SPELL_FORGOTTEN);
    EXPECT_EQ(player->spell_state_bits[0], SPELL_LEARNED);
    EXPECT_EQ(player->learnable_spells, 2);

    player->level = 5;
    const strings remembered = messages_of([] { recompute_spells(); });
    ASSERT_FALSE(remembered.empty());
    EXPECT_TRUE(ends_with(remembered[0], "の呪文を思い出した。")) << remembered[0];
    EXPECT_EQ(player->spell_state_bits[3], SPELL_LEARNED);
}

TEST_F(Spells, ForgottenWhenTheStatisticNoLongerHoldsThem)
{
    learn(0, 3);
    learn(1, 0);
    learn(2, 1);
    // (50 x 10 + 50) / 100 = 5, which is more than the 3 learnt, so this first recomputation may
    // not take a spell away.
    player->stat_current[STAT_INT] = 9;   // 50 per 100 levels: room for 5 at level 10, 3 learnt
    recompute_bonuses();
    recompute_spells();
    EXPECT_EQ(player->spell_state_bits[1], SPELL_LEARNED);

    player->stat_current[STAT_INT] = 4;   // nothing at all: every spell goes, the latest first
    recompute_bonuses();
    const strings forgot = messages_of([] { recompute_spells(); });
    // Counted with the repeats, because equal messages in a row are folded into one log entry and
    // the number of entries could be less than 3.
    EXPECT_EQ(count_said(forgot, "の呪文を忘れてしまった。"), 3);
    for (int s : {0, 1, 3}) EXPECT_EQ(player->spell_state_bits[s], SPELL_FORGOTTEN) << s;
    EXPECT_EQ(player->learnable_spells, 0);
}

// Only the latest ones go when a few must.
TEST_F(Spells, ForgettingByNumberTakesTheLatestFirst)
{
    learn(0, 0);
    learn(1, 1);
    learn(2, 2);
    // All three spells are of level 1 and still within reach, so only the number allowed forces
    // one out: the one in the last position.
    player->level = 2;   // INT 16: (100 x 2 + 50) / 100 = 2 spells
    recompute_spells();
    EXPECT_EQ(player->spell_state_bits[0], SPELL_LEARNED);
    EXPECT_EQ(player->spell_state_bits[1], SPELL_LEARNED);
    EXPECT_EQ(player->spell_state_bits[2], SPELL_FORGOTTEN);
}

// A learn order from a damaged record may name no spell; such entries are passed over
// and nothing beyond the spell bits is touched.
TEST_F(Spells, LearnOrderEntriesBeyondTheSpellsCountAsFree)
{
    player->level = 4;
    // The bad entry stands before the good one, so the case also shows that the pass does not stop
    // there: spell 3 behind it is still forgotten.
    player->spell_learn_order[0] = 70;
    learn(1, 3);
    std::uint8_t order_before[PLAYER_SPELL_COUNT];
    std::memcpy(order_before, player->spell_learn_order, sizeof order_before);
    recompute_spells();
    EXPECT_EQ(player->spell_state_bits[3], SPELL_FORGOTTEN);
    // Forgetting changes the state bits and leaves the learn order as it was.
    EXPECT_EQ(std::memcmp(order_before, player->spell_learn_order, sizeof order_before), 0);
}

TEST_F(Spells, NothingBeforeACharacterExists)
{
    // The same class and player would otherwise have 4 spells to learn and a message about them.
    character_exists = false;
    recompute_spells();
    EXPECT_EQ(player->learnable_spells, 0);
    EXPECT_EQ(count_messages(), 0);
}

// While the updates are silent, the bonuses and mana are still worked out, but nothing
// is said and the spells stay as they are.
TEST_F(Spells, SilentUpdatesPrintNothing)
{
    // Each object below is set up to trigger a message of its own: weapon and bow past the hold,
    // an edged weapon for a class that wants blessed ones, and gloves and weight that hinder
    // casting.
    job.flags = CF_CUMBER_GLOVE | CF_BLESS_WEAPON;
    wear(WEAPON, 1, 23, 1, 900);   // too heavy and unsuitable
    wear(BOW, 2, 19, 13, 900);
    wear(HANDS, 3, 31, 1, 900);
    player->level = 4;
    learn(0, 3);
    silent_update_count = 1;
    level_gain_notice = 1;

    // The order matters: the bonuses read the light radius, and hit points, mana and spells read
    // the statistic rows that the bonuses set.
    recompute_light_radius();
    recompute_bonuses();
    recompute_max_hp();
    recompute_max_mana();
    recompute_spells();

    EXPECT_EQ(messages(), strings{"最大ヒット・ポイントが 5 増加した！"});   // hit points are not the silent kind
    // The states are recorded although nothing was said about them.
    EXPECT_EQ(player->weapon_too_heavy, 1);
    EXPECT_EQ(player->bow_too_heavy, 1);
    EXPECT_EQ(player->weapon_unsuitable, 1);
    EXPECT_EQ(player->gloves_encumbered, 1);
    EXPECT_EQ(player->armor_encumbered, 1);
    // At level 4 this spell of level 5 would be forgotten if the updates were not silent, as an
    // earlier case shows.
    EXPECT_EQ(player->spell_state_bits[3], SPELL_LEARNED);
    EXPECT_EQ(player->learnable_spells, 0);
}

}  // namespace
