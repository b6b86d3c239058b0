// Power ratings: the offence and defence of hand-made races by a table of cases, the
// per-depth averages over the shipped bestiary, and artifact ratings of hand-made
// records, with the launcher multipliers.
#include <gtest/gtest.h>

#include <string>

#include "core/message_log.h"
#include "data/flag_bits.h"
#include "objects/object_record.h"
#include "objects/objects_state.h"
#include "objects/power_ratings.h"
#include "support/object_world.h"
#include "world/world_state.h"

namespace {

using object_world::data_set;

// Checks the power ratings in two ways. The plain tests rate hand-made monster and artifact
// records, which start zeroed, so that an expected number comes from the few fields its case sets;
// fractions are dropped along the way. The tests on this fixture use the shipped data or the
// message log: the game is started once for the suite, its tests share it, and it is stopped after
// the last. The power table has to be built before the powers of the races and the averages per
// depth are read.
class ShippedPowerRatings : public object_world::started_game {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }
};

// A race of hit_dice x hit_sides fixed hit points (FORCE_MAXHP) at normal speed.
monster_entry make_race(int level, int dice, int sides)
{
    // Whatever is not set below stays zero: no blows, no spells, no other flags. A test that adds
    // a flag to the first set must use |=, or it drops RF1_FORCE_MAXHP and with it the fixed hit
    // points.
    monster_entry race{};
    race.level = static_cast<byte>(level);
    race.hit_dice = static_cast<byte>(dice);
    race.hit_sides = static_cast<byte>(sides);
    race.speed = 110;
    race.flags[0] = RF1_FORCE_MAXHP;
    return race;
}

// The cases of the table run at speed 110, where the energy factor leaves the figure unchanged, so
// their expected values are the plain damage estimates.
TEST(PowerRatings, OffenceTakesTheBestOfSpellsAndMeleeTimesEnergy)
{
    struct offence_case {
        const char *what;
        monster_entry race;
        std::uint32_t expected;
    };
    std::vector<offence_case> cases;

    // The rooted, erratic and hasty races copy this blow, so a change of its dice moves their
    // expected values too.
    monster_entry hitter = make_race(10, 10, 10);
    hitter.blows[0] = {1, 1, 2, 6};   // hit to hurt, 2d6: average 7
    cases.push_back({"one plain blow", hitter, 7});

    monster_entry biter = hitter;
    // Replaces the copied blow instead of adding a second: 7 x 5 / 4 = 8.75, cut to 8.
    biter.blows[0] = {1, 2, 2, 6};    // a hit of effect 2 weighs 5/4
    cases.push_back({"a weighted blow", biter, 8});

    monster_entry rooted = hitter;
    rooted.flags[0] |= RF1_NEVER_MOVE;   // 7 / 4
    cases.push_back({"a blow that never moves", rooted, 1});

    monster_entry erratic = hitter;
    // Goes into the second slot, so both blows count: 6d9 averages 6 x 10 / 2 = 30. Then 37 x 56 /
    // 100 = 20.72, cut to 20.
    erratic.blows[1] = {1, 1, 6, 9};   // 30 more: 37 in all
    erratic.flags[0] |= RF1_RAND_50;   // 37 x (50 + 6) / 100
    cases.push_back({"erratic movers hit less", erratic, 20});

    // A breath is rated from the hit points: 300 / 3 = 100, far below the cap of 1600, and a third
    // of that is 33.
    monster_entry breather = make_race(20, 30, 10);   // 300 hit points
    breather.flags[3] = RF4_BRTH_FIRE;                // min(100, 1600), a base element: a third
    cases.push_back({"a fire breath", breather, 33});

    monster_entry nether = breather;
    // Assigned and not or-ed, so the copied fire breath is gone and only this one is rated: 62.5,
    // cut to 62.
    nether.flags[3] = RF4_BRTH_NETHR;   // 300 / 6 = 50, x 5/4
    cases.push_back({"a nether breath", nether, 62});

    monster_entry caster = make_race(20, 5, 5);
    caster.spell_power = 20;
    caster.flags[4] = RF5_BOLT_FIRE;   // 20 x 4 / 1
    // Spells are not added up: the larger figure, 80, stands and the 40 of the summons has no
    // effect.
    caster.flags[6] = RF7_S_KIN;       // 2 x 20 = 40: less
    cases.push_back({"a fire bolt beats a summons", caster, 80});

    monster_entry summoner = make_race(40, 5, 5);
    summoner.flags[6] = RF7_S_HI_UNIQUE;   // 5 x 40
    cases.push_back({"a summons by level", summoner, 200});

    monster_entry town = make_race(0, 1, 1);
    town.flags[5] = RF6_BLINK;   // level 0 counts as 1: 1 / 3 = 0, so at least 1
    cases.push_back({"a town race", town, 1});

    for (const offence_case &c : cases) EXPECT_EQ(rate_monster_offence(c.race), c.expected) << c.what;

    // Haste counts as five more speed; a fast race gains more energy per game turn.
    monster_entry hasty = hitter;
    // The index 125 below is 120 plus the 5 for haste. The expected value reads the energy table
    // itself, so it follows a change of that table.
    hasty.speed = 120;
    hasty.flags[5] = RF6_HASTE;
    EXPECT_EQ(rate_monster_offence(hasty), 7u * energy_by_speed_table[125] / 10);
    // Speeds past the end of the energy table read its last entry.
    hasty.speed = 250;
    // RF6_HASTE is still set, so the speed looked up would be 255; without a limit the rating
    // would read beyond the array.
    EXPECT_EQ(rate_monster_offence(hasty), 7u * energy_by_speed_table[ENERGY_TABLE_SIZE - 1] / 10);
}

// At level 10 the 10 x 10 = 100 hit points make the bare rating 100, so the other expected values
// read as percentages. Weaknesses first lower the rating, to 90 for evil alone, but past a total
// of 15 they raise it, to 166 for a total of 17.
TEST(PowerRatings, DefenceWeighsHitPointsEscapesAndWeaknesses)
{
    struct defence_case {
        const char *what;
        // These go into flags[1], flags[2] and flags[5]: the flag sets are numbered from 1, the
        // array from 0.
        std::uint32_t f2, f3, f6;
        std::uint32_t expected;
    };
    const defence_case cases[] = {
        {"bare", 0, 0, 0, 100},
        {"evil", 0, RF3_EVIL, 0, 90},
        {"evil and undead count once", 0, RF3_EVIL | RF3_UNDEAD, 0, 90},
        {"five immunities", 0, RF3_IM_ELEM, 0, 73},
        {"heals and teleports", 0, 0, RF6_HEAL | RF6_TPORT, 144},
        {"cures", 0, 0, RF6_CURE, 107},
        // 6 kinds + evil 3 + five immunities 8 = 17: above 15 the rating rises.
        {"very weak", 0,
         RF3_ANIMAL | RF3_DEMON | RF3_ORC | RF3_TROLL | RF3_GIANT | RF3_DRAGON | RF3_EVIL | RF3_IM_ELEM, 0, 166},
        {"regenerates and evades", RF2_REGENERATE | RF2_EVASIVE, 0, 0, 166},
        {"fearless", 0, RF3_NO_FEAR, 0, 111},
        {"invisible at level 10", RF2_INVISIBLE, 0, 0, 120},
    };
    for (const defence_case &c : cases) {
        monster_entry race = make_race(10, 10, 10);
        race.flags[1] = c.f2;
        race.flags[2] = c.f3;
        race.flags[5] = c.f6;
        EXPECT_EQ(rate_monster_defence(race), c.expected) << c.what;
    }

    // A race of the town is rated as if at level 1, not divided by its level of 0.
    monster_entry town = make_race(0, 2, 5);
    // Invisibility weighs more at a low level: 10 hit points become 30 here, while at level 10 the
    // same flag turns 100 into 120.
    town.flags[1] = RF2_INVISIBLE;
    EXPECT_EQ(rate_monster_defence(town), 30u);
}

// Recomputes the averages from the powers of the races and compares them with the table. A depth
// with no race in a column takes the value of the depth before it, which may itself be carried
// over: if 61 and 62 are both empty, both read as 60.
TEST_F(ShippedPowerRatings, PowerTableAveragesEachDepthAndFillsEmptyDepthsFromAbove)
{
    build_monster_power_table();
    std::uint64_t sums[128][2] = {};
    int counts[128][2] = {};
    for (int r = 1; r < game_limits->monster_count; r++) {
        const monster_entry &race = monster_info[r];
        // Player ghosts take no part in the averages; counting them here would make the sums
        // differ from the table.
        if (race.flags[1] & RF2_PLAYER_GHOST) continue;
        if (race.level == 0) {
            EXPECT_EQ(race.power, 0u) << r;
        } else {
            EXPECT_GT(race.power, 0u) << r;
        }
        const int column = (race.flags[0] & RF1_UNIQUE) ? 1 : 0;
        sums[race.level][column] += race.power;
        counts[race.level][column]++;
    }
    auto average = [](int level, int column) {
        return column ? monster_power_table[level].unique : monster_power_table[level].non_unique;
    };
    // Makes sure that level 0 has a race that is not unique, so the average of 0 checked next
    // comes from real races.
    ASSERT_GT(counts[0][0], 0);
    EXPECT_EQ(monster_power_table[0].non_unique, 0u);
    for (int level = 1; level < 128; level++) {
        for (int column = 0; column < 2; column++) {
            if (counts[level][column] > 0) {
                EXPECT_EQ(average(level, column), sums[level][column] / counts[level][column]) << level << "," << column;
            } else if (level >= 2) {
                // An empty level 1 is not held to this rule; carrying over is checked from level 2
                // on.
                EXPECT_EQ(average(level, column), average(level - 1, column)) << level << "," << column;
            }
        }
    }
    // Deep monsters are stronger than shallow ones.
    EXPECT_GT(monster_power_table[60].non_unique, monster_power_table[5].non_unique);
}

// Heavier than any kind, so that no rating gets the bonus of a light artifact.
artifact_entry make_artifact(int tval, int sval)
{
    artifact_entry a{};
    a.tval = static_cast<byte>(tval);
    a.sval = static_cast<byte>(sval);
    a.weight = 30000;
    return a;
}

TEST(PowerRatings, ArtifactRatingsFollowTheClassAndTheAbilities)
{
    struct rating_case {
        const char *what;
        artifact_entry artifact;
        int expected;
    };
    std::vector<rating_case> cases;

    artifact_entry sword = make_artifact(TVAL_SWORD, 99);   // no kind: never lighter than one
    sword.damage_dice = 2;
    sword.damage_sides = 5;
    cases.push_back({"a bare sword: average 6 and the least to-damage of 9", sword, 15});

    artifact_entry slayer = sword;
    // The slays work on the dice alone: 6 x 7 / 10 = 4.2, cut to 4, makes 10. With 30 for
    // to-damage and 12 for to-hit the rating is 52.
    slayer.flags[0] = TR1_SLAY_EVIL | TR1_KILL_DRAGON;   // 6 + 6 x 7 / 10
    slayer.to_d = 20;                                    // 20 + 2 x 5
    slayer.to_h = 18;                                    // 6 + 2 x 3
    cases.push_back({"slays, to-hit and to-damage", slayer, 10 + 30 + 12});

    artifact_entry armour = make_artifact(TVAL_HARD_ARMOR, 99);
    armour.ac = 30;
    armour.to_a = 20;   // 20 + 10 + 5
    cases.push_back({"body armour", armour, 35});

    artifact_entry ring = make_artifact(TVAL_RING, 99);
    ring.pval = 3;
    ring.flags[0] = TR1_STR | TR1_CON;   // 9 + 12, score 6: 2 more
    cases.push_back({"a ring of strength and constitution", ring, 23});

    artifact_entry fast = make_artifact(TVAL_RING, 99);
    fast.pval = 10;
    fast.flags[0] = TR1_SPEED;   // 100 + 25
    cases.push_back({"a ring of speed", fast, 125});

    artifact_entry light = make_artifact(TVAL_RING, 99);
    light.flags[1] = TR2_RES_LITE;   // counted twice
    cases.push_back({"resistance to light", light, 16});

    artifact_entry fear = make_artifact(TVAL_RING, 99);
    fear.flags[1] = TR2_RES_FEAR;
    cases.push_back({"resistance to fear alone", fear, 3});

    artifact_entry elements = make_artifact(TVAL_RING, 99);
    elements.flags[1] = TR2_RESISTANCE;   // 11 + 10, and the base resistances open the next step
    cases.push_back({"the four base resistances", elements, 21});

    artifact_entry sustains = make_artifact(TVAL_AMULET, 99);
    sustains.flags[1] = TR2_SUST_STATS;   // 17 + 2 + 2
    cases.push_back({"every sustain", sustains, 21});

    artifact_entry bow = make_artifact(TVAL_LAUNCHER, 13);   // multiplier 3
    // The order matters: 22 x 3 = 66 and 66 / 4 = 16.5, cut to 16, while dividing first would give
    // 5 x 3 = 15.
    bow.to_d = 10;                                           // 10, +12 for sval 13: 22 x 3 + 0, / 4
    cases.push_back({"a long bow", bow, 16});

    for (const rating_case &c : cases) EXPECT_EQ(rate_artifact_record(c.artifact), c.expected) << c.what;
}

// The bow is tried on both sides of its limit: pval 4 puts it over the broken mark and pval 3
// leaves it below the too strong one, so one point of pval decides.
TEST(PowerRatings, AbilitiesBeyondTheLimitsMarkAnArtifactTooStrong)
{
    artifact_entry bow = make_artifact(TVAL_LAUNCHER, 12);
    bow.flags[0] = TR1_SHOTS;
    bow.pval = 4;
    EXPECT_GT(rate_artifact_record(bow), ARTIFACT_POWER_LIMIT_BROKEN);
    bow.pval = 3;
    EXPECT_LT(rate_artifact_record(bow), ARTIFACT_POWER_TOO_STRONG);

    artifact_entry shield = make_artifact(TVAL_SHIELD, 99);
    shield.flags[1] = TR2_IM_ACID | TR2_IM_ELEC | TR2_IM_FIRE | TR2_IM_COLD | TR2_IM_POIS;
    EXPECT_GT(rate_artifact_record(shield), ARTIFACT_POWER_LIMIT_BROKEN);

    artifact_entry crown = make_artifact(TVAL_CROWN, 99);
    // The score counts pval once for each of the three abilities, 9 x 3 = 27; the ring of strength
    // and constitution above had 3 + 3 = 6.
    crown.pval = 9;
    crown.flags[0] = TR1_STR | TR1_DEX | TR1_CON;   // score 27
    EXPECT_GT(rate_artifact_record(crown), ARTIFACT_POWER_LIMIT_BROKEN);
}

TEST(PowerRatings, WeaponDamageCountsSlaysBrandsAndBlows)
{
    // The average of 3d6 is 10.5, cut to 10 before the slays are added. TR1_BLOWS with pval 2 then
    // doubles the whole sum, slays included: 19 x 2 = 38, not 10 x 2 + 9 = 29.
    artifact_entry axe = make_artifact(TVAL_POLEARM, 99);
    axe.damage_dice = 3;
    axe.damage_sides = 6;   // average 10
    EXPECT_EQ(rate_weapon_damage(axe), 10);
    axe.flags[0] = TR1_BRAND_FIRE | TR1_SLAY_ORC | TR1_SLAY_EVIL;   // 4 + 2 + 3
    EXPECT_EQ(rate_weapon_damage(axe), 19);
    axe.flags[0] |= TR1_BLOWS;
    axe.pval = 2;
    EXPECT_EQ(rate_weapon_damage(axe), 38);
}

TEST_F(ShippedPowerRatings, LauncherMultipliersAndTheBadSvalMessage)
{
    // In these rows the multiplier equals the last digit of the sval, but that digit is not the
    // rule: 7 gives 0 and logs a message that names the sval.
    const int table[][2] = {{2, 2}, {12, 2}, {13, 3}, {23, 3}, {24, 4}};
    for (const auto &row : table) EXPECT_EQ(get_launcher_multiplier(row[0]), row[1]) << row[0];
    EXPECT_EQ(get_launcher_multiplier(7), 0);
    EXPECT_TRUE(message_logged("不正な弓のsval(7)です。"));
}

}  // namespace
