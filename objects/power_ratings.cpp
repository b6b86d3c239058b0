// Power ratings of monster races and artifacts, and the per-depth power averages.
#include "objects/power_ratings.h"

#include <algorithm>
#include <cstdint>

#include "core/message_line.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_spells.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "objects/objects_state.h"
#include "world/world_state.h"

// Scores a monster race by multiplying a defence and an offence figure, and an artifact by adding
// points in a fixed sequence of steps. Monster figures start from one estimate of hit points, and
// build_monster_power_table writes each product back into the race before averaging it by level.
// Artifact scoring threads a running total and a done flag through the steps, and a step that
// meets a hard limit ends the sequence. The arithmetic is on integers and truncates at each
// division, so reordering factors can change results. The data tables must be loaded before the
// monster table is built, or it is left zeroed.
monster_power_entry monster_power_table[MONSTER_POWER_LEVELS];

namespace {

typedef std::int64_t wide;

// Score 0..24 of the pval abilities -> what they add to an artifact's rating.
constexpr int PVAL_ABILITY_SCORES = 25;
// The curve steepens, so concentrating abilities costs more than spreading them: scores below 5
// add nothing, 10 adds 8, 20 adds 42 and 24 adds 75.
constexpr int pval_ability_table[PVAL_ABILITY_SCORES] = {0,  0,  0,  0,  0,  1,  2,  3,  4,  6,  8,  10, 12,
                                                         15, 18, 21, 24, 28, 32, 37, 42, 48, 55, 65, 75};

// The floor of 1 keeps a weak race from zeroing the product of offence and defence, and the
// ceiling stops the narrowing cast from wrapping.
std::uint32_t clamp_rating(wide value)
{
    return static_cast<std::uint32_t>(std::clamp<wide>(value, 1, UINT32_MAX));
}

// Both monster ratings start here, so a change moves offence and defence together. With 10 dice of
// 9 sides a race counts 50 hit points on average, or 90 when it has RF1_FORCE_MAXHP.
wide rate_hit_points(const monster_entry &race)
{
    if (race.flags[0] & RF1_FORCE_MAXHP) return wide(race.hit_dice) * race.hit_sides;
    return wide(race.hit_dice) * (race.hit_sides + 1) / 2;
}

// --- offence ---

// A breath of RF4 bit b: its damage, the base elements counting a third, times the
// breath's own weight; num / den of that weight.
struct breath_weight {
    std::uint32_t flag;
    int num, den;
    bool base_element;
};
// Row order has no effect, because rate_breaths keeps the maximum. Each flag must be a single bit,
// since its bit number picks the damage type.
constexpr breath_weight breath_weights[] = {
    {RF4_BRTH_ACID, 1, 1, true},   {RF4_BRTH_ELEC, 1, 1, true},   {RF4_BRTH_FIRE, 1, 1, true},
    {RF4_BRTH_COLD, 1, 1, true},   {RF4_BRTH_POIS, 10, 9, true},  {RF4_BRTH_PLAS, 5, 4, false},
    {RF4_BRTH_LITE, 5, 4, false},  {RF4_BRTH_DARK, 5, 4, false},  {RF4_BRTH_CONFU, 4, 3, false},
    {RF4_BRTH_SOUND, 6, 5, false}, {RF4_BRTH_SHARD, 8, 7, false}, {RF4_BRTH_INER, 3, 2, false},
    {RF4_BRTH_GRAV, 3, 2, false},  {RF4_BRTH_FORCE, 6, 5, false}, {RF4_BRTH_NEXUS, 5, 4, false},
    {RF4_BRTH_NETHR, 5, 4, false}, {RF4_BRTH_CHAOS, 4, 3, false}, {RF4_BRTH_DISEN, 4, 3, false},
    {RF4_BRTH_TIME, 3, 2, false},  {RF4_BRTH_MANA, 1, 1, false},
};

// Finds the lowest set bit by scanning upwards. The bound of 31 ends the scan even for a zero
// flag, which then yields 31.
int bit_number(std::uint32_t flag)
{
    int bit = 0;
    while (bit < 31 && !(flag & (1u << bit))) bit++;
    return bit;
}

wide rate_breaths(const monster_entry &race, wide hp)
{
    wide best = 0;
    const bool powerful = race.flags[1] & RF2_POWERFUL;
    // Capped before the cast, so that a huge hit point total cannot wrap to a negative int.
    const int clamped_hp = static_cast<int>(std::min<wide>(hp, INT32_MAX));
    for (const breath_weight &w : breath_weights) {
        if (!(race.flags[3] & w.flag)) continue;
        wide damage = compute_breath_damage(clamped_hp, breath_damage_types[bit_number(w.flag)], powerful);
        // The third is taken before the weight, and both truncate: a poison breath of 300 becomes
        // 100, then 100 * 10 / 9 = 111.
        if (w.base_element) damage /= 3;
        damage = damage * w.num / w.den;
        if (race.flags[1] & RF2_CLOUD_SURROUND) damage = damage * 11 / 10;
        best = std::max(best, damage);
    }
    return best;
}

// A damaging spell: the spell power through the spell's own coefficients.
wide rate_damaging_spell(const monster_entry &race, int spell)
{
    // Spell numbers run on from MONSTER_SPELL_FIRST, so the number less that base is the row. A
    // caller must pass a number the table covers, as there is no range check.
    const monster_spell_row &row = monster_spell_rows[spell - MONSTER_SPELL_FIRST];
    // Multiplying before dividing keeps the fraction until the end, and the floor on the divisor
    // prevents a division by zero.
    return wide(race.spell_power) * row.multiplier / std::max<int>(row.divisor, 1);
}

// What a spell that does no damage is worth: a fraction of the race's level.
struct spell_worth {
    // This is the index into race.flags, which starts at 0 for RF1, so RF4 is word 3.
    int word;   // 3 RF4 .. 6 RF7
    std::uint32_t flag;
    int num, den;   // times the level
};
// The worth grows with the level alone, whatever the race's spell power. At level 30 RF7_S_WRAITH
// is worth 30 * 9 / 2 = 135 and RF6_BLINK 10.
constexpr spell_worth level_spells[] = {
    {3, RF4_SHRIEK, 1, 2},
    {5, RF6_BLINK, 1, 3},         {5, RF6_TELE_SELF_TO, 2, 1}, {5, RF6_TELE_TO, 1, 1},
    {5, RF6_DARKNESS, 1, 1},      {5, RF6_TRAPS, 1, 1},        {5, RF6_FORGET, 1, 3},
    {5, RF6_DRAIN_MANA, 2, 1},    {5, RF6_HUNGER, 1, 1},       {5, RF6_SCARE, 1, 1},
    {5, RF6_BLIND, 1, 1},         {5, RF6_CONF, 1, 1},         {5, RF6_SLOW, 1, 1},
    {6, RF7_S_KIN, 2, 1},         {6, RF7_S_MONSTER, 2, 5},    {6, RF7_S_MONSTERS, 4, 5},
    {6, RF7_S_ANT, 1, 5},         {6, RF7_S_SPIDER, 1, 5},     {6, RF7_S_HOUND, 1, 1},
    {6, RF7_S_ANIMAL, 1, 2},      {6, RF7_S_THIEF, 1, 2},      {6, RF7_S_TROLL_KIN, 3, 4},
    {6, RF7_S_HYDRA, 3, 2},       {6, RF7_S_CELESTIAL, 3, 2},  {6, RF7_S_DRAGON, 3, 2},
    {6, RF7_S_DEMON, 3, 2},       {6, RF7_S_UNDEAD, 3, 2},     {6, RF7_S_HI_DEMON, 3, 1},
    {6, RF7_S_UNIQUE, 3, 1},      {6, RF7_S_HI_DRAGON, 4, 1},  {6, RF7_S_HI_UNDEAD, 4, 1},
    {6, RF7_S_HI_UNIQUE, 5, 1},   {6, RF7_S_WRAITH, 9, 2},
};

// Leaves out the breaths and the shriek, which are rated through their own tables. Word 4 needs no
// such mask, because each bit set there is rated as a damaging spell.
constexpr std::uint32_t RF4_DAMAGING = RF4_BOULDER | RF4_SHOT | RF4_ARROW | RF4_BOLT | RF4_MISSL | RF4_PMISSL;
constexpr std::uint32_t RF6_DAMAGING = RF6_MIND_BLAST | RF6_BRAIN_SMASH | RF6_WOUND;

// Takes the single best option rather than a sum, so extra spells weaker than the best one do not
// change the rating.
wide rate_spells(const monster_entry &race, wide hp, int level)
{
    wide best = rate_breaths(race, hp);
    for (int bit = 0; bit < 32; bit++) {
        const std::uint32_t flag = 1u << bit;
        // Each flag word covers 32 consecutive spell numbers, which is why the bases for words 3,
        // 4 and 5 are 96, 128 and 160.
        if (race.flags[3] & flag & RF4_DAMAGING) best = std::max(best, rate_damaging_spell(race, 96 + bit));
        if (race.flags[4] & flag) best = std::max(best, rate_damaging_spell(race, 128 + bit));
        if (race.flags[5] & flag & RF6_DAMAGING) best = std::max(best, rate_damaging_spell(race, 160 + bit));
    }
    for (const spell_worth &s : level_spells) {
        if (race.flags[s.word] & s.flag) best = std::max<wide>(best, wide(level) * s.num / s.den);
    }
    // The mana is floored at 30, so a race with little or no mana still gets a worth for this
    // spell.
    if (race.flags[5] & RF6_ADD_MANA) best = std::max<wide>(best, std::max<int>(race.max_mana, 30));
    // A flat worth, unlike the level-based table: it matters for weak races and is soon outbid by
    // stronger spells.
    if (race.flags[5] & RF6_HOLD) best = std::max<wide>(best, 25);
    return best;
}

// How much a blow's method and then its effect raise its average damage.
void weigh_blow_method(const monster_blow &blow, int *num, int *den)
{
    *num = *den = 1;
    // The cases are exclusive and the first match wins. A method that matches none keeps the
    // neutral 1/1.
    if (blow.method == 1 && (blow.effect == 2 || blow.effect == 3)) *num = 5, *den = 4;
    else if (blow.method == 3 || blow.method == 4 || blow.method == 10 || blow.method == 11) *num = 4, *den = 3;
    else if (blow.method == 5 || blow.method == 6 || blow.method == 8) *num = 7, *den = 5;
}

void weigh_blow_effect(int effect, int *num, int *den)
{
    *num = *den = 1;
    // Effect 20 has to be tested here, since it is left out of the wider ranges below. Effects
    // named in no branch, such as 30, keep 1/1.
    if (effect == 4) *num = 7, *den = 6;
    else if ((effect >= 8 && effect <= 12) || effect == 20) *num = 11, *den = 10;
    else if ((effect >= 5 && effect <= 7) || (effect >= 13 && effect <= 19) || (effect >= 21 && effect <= 29) ||
             (effect >= 31 && effect <= 35))
        *num = 5, *den = 4;
}

wide rate_melee(const monster_entry &race)
{
    // Returning 0 here is distinct from the floor of 1 at the end: a race that never strikes gets
    // no melee rating at all.
    if (race.flags[0] & RF1_NEVER_BLOW) return 0;
    wide melee = 0;
    for (const monster_blow &blow : race.blows) {
        // A blow without a method is an empty slot and is passed over; later slots are still read.
        if (!blow.method) continue;
        // Three dice of 6 sides average 3 * 7 / 2 = 10. Method 5 then makes it 14, and effect 8
        // makes that 15.
        wide damage = wide(blow.dice) * (blow.sides + 1) / 2;
        int num, den;
        weigh_blow_method(blow, &num, &den);
        damage = damage * num / den;
        weigh_blow_effect(blow.effect, &num, &den);
        damage = damage * num / den;
        melee += damage;
    }
    const bool rand25 = race.flags[0] & RF1_RAND_25;
    const bool rand50 = race.flags[0] & RF1_RAND_50;
    if (rand25 || rand50) {
        // g is the percentage of turns not spent on random movement, and the random share counts
        // for an eighth. RF1_RAND_25 alone gives 75 + 25 / 8 = 78 percent, RF1_RAND_50 alone 56,
        // and both together 34.
        const int g = 100 - (rand25 ? 25 : 0) - (rand50 ? 50 : 0);
        melee = melee * (g + (100 - g) / 8) / 100;
    }
    // A race that cannot move keeps a quarter of its melee. Its spells and breaths are rated
    // elsewhere and are not reduced.
    if (race.flags[0] & RF1_NEVER_MOVE) melee /= 4;
    return std::max<wide>(melee, 1);
}

// --- artifacts ---

bool has(const artifact_entry &a, int word, std::uint32_t flag) { return (a.flags[word] & flag) != 0; }

int count_flags(std::uint32_t word, std::uint32_t mask)
{
    int n = 0;
    // bits & (bits - 1) clears the lowest set bit, so the loop runs once per flag that is both set
    // and in the mask.
    for (std::uint32_t bits = word & mask; bits; bits &= bits - 1) n++;
    return n;
}

// The to-hit and to-damage terms that launchers and melee weapons share.
wide rate_combat_bonuses(const artifact_entry &a)
{
    // A to_d below 9, even a negative one, counts as 9 here. Higher values then rise more steeply
    // past 15 and again past 25: 30 gives 30 + 30 + 10 = 70.
    wide p = std::max<int>(a.to_d, 9);
    if (a.to_d > 15) p += 2 * (a.to_d - 15);
    if (a.to_d > 25) p += 2 * (a.to_d - 25);
    // To-hit weighs a third as much until 15, then follows the same two steps: 30 gives 10 + 30 +
    // 10 = 50. It has no floor, so a penalty lowers the rating.
    p += a.to_h / 3;
    if (a.to_h > 15) p += 2 * (a.to_h - 15);
    if (a.to_h > 25) p += 2 * (a.to_h - 25);
    return p;
}

// Whether the artifact weighs less than the kind it is made of.
bool lighter_than_kind(const artifact_entry &a)
{
    const object_entry *kind = lookup_object_kind(find_kind_silently(a.tval, a.sval));
    // An artifact whose kind is not found is treated as not lighter, so it misses the bonus point.
    return kind && a.weight < kind->weight;
}

// Step 1 of the rating, by class; *done set when a hard limit is broken.
wide rate_artifact_class(const artifact_entry &a, bool *done)
{
    // A class with no case of its own, and no place among the worn armours, stays at 0 and is
    // rated by the later steps alone.
    wide p = 0;
    switch (a.tval) {
    case TVAL_LAUNCHER: {
        p = rate_combat_bonuses(a);
        if (a.sval == 2) p += 11;
        if (a.sval == 12 || a.sval == 13 || a.sval == 23 || a.sval == 24) p += 12;
        int multiplier = get_launcher_multiplier(a.sval);
        if (has(a, 0, TR1_MIGHT)) {
            // The comma expression sets the flag first and then returns the sum. The added amount
            // is twice ARTIFACT_POWER_TOO_STRONG, so a moderately negative p still ends up above
            // that threshold.
            if (a.pval > 3 || a.pval < 0) return *done = true, p + ARTIFACT_POWER_LIMIT_BROKEN;
            multiplier += a.pval;
        }
        // The multiplier applies to the combat bonuses and the sval bonus together. For sval 2
        // with to_d 10 and to_h 9, (10 + 3 + 11) * 2 = 48, plus 3 and divided by 4 gives 12.
        p *= multiplier;
        if (has(a, 0, TR1_SHOTS)) {
            if (a.pval > 3 || a.pval < 0) return *done = true, p + ARTIFACT_POWER_LIMIT_BROKEN;
            if (a.pval > 0) p *= a.pval + 1;
        }
        // To-hit is added once more here, after the multipliers, so this share is not scaled by
        // might or shots.
        p += a.to_h / 3;
        p /= 4;
        if (lighter_than_kind(a)) p++;
        break;
    }
    case TVAL_DIGGER: case TVAL_HAFTED: case TVAL_POLEARM: case TVAL_SWORD:
        p = rate_weapon_damage(a) + rate_combat_bonuses(a);
        // Two dice of 5 sides add 6 with perfect balance and 3 without it.
        if (has(a, 2, TR3_THROWING)) {
            p += has(a, 2, TR3_PERFECT_BALANCE) ? a.damage_dice * (a.damage_sides + 1) / 2
                                                : a.damage_dice * (a.damage_sides + 1) / 4;
        }
        if (lighter_than_kind(a)) p++;
        break;
    case TVAL_LIGHT:
        // A light starts from 5 whatever its bonuses, whereas an amulet or ring without bonuses
        // starts from 0.
        p = 5 + 2 * a.to_h / 3 + 3 * a.to_d;
        break;
    case TVAL_AMULET: case TVAL_RING:
        p = 2 * a.to_h / 3 + 3 * a.to_d;
        break;
    default:
        if (is_body_wear_tval(a.tval)) {
            p = 2 * a.ac / 3 + 2 * a.to_h / 3 + 3 * a.to_d;
            if (lighter_than_kind(a)) p++;
        }
        break;
    }
    return p;
}

// Steps 3 and 4: the pval abilities.
wide rate_pval_abilities(const artifact_entry &a, wide p, bool *done)
{
    const int pval = a.pval;
    const std::uint32_t f1 = a.flags[0];
    if (pval > 0) {
        if (f1 & TR1_TUNNEL) p += 1;
        if (f1 & TR1_STR) p += 3 * pval;
        if (f1 & TR1_INT) p += 2 * pval;
        if (f1 & TR1_WIS) p += 2 * pval;
        if (f1 & TR1_DEX) p += 3 * pval;
        if (f1 & TR1_CON) p += 4 * pval;
        if (f1 & TR1_STEALTH) p += pval;
        if (f1 & TR1_SEARCH) p += pval / 6;
        // The score charges for combinations on top of the separate values above. Strength and
        // intelligence at pval 4 add 12 + 8, then score 4 + 3 = 7 for another 3.
        int score = 0;
        score += count_flags(f1, TR1_STR | TR1_DEX | TR1_CON) * pval;
        score += count_flags(f1, TR1_INT | TR1_WIS | TR1_STEALTH) * (3 * pval / 4);
        if (a.tval == TVAL_LAUNCHER) {
            if (f1 & TR1_MIGHT) score += 5 * pval / 2;
            if (f1 & TR1_SHOTS) score += 3 * pval;
        }
        // This test also bounds the table index. With pval positive the score cannot be negative,
        // so the lookup stays within 0..24.
        if (score >= PVAL_ABILITY_SCORES) return *done = true, p + ARTIFACT_POWER_LIMIT_BROKEN;
        p += pval_ability_table[score];
    } else if (pval < 0) {
        // Penalties are linear and involve no combination score. Strength costs 4 per point here
        // but earns 3 per point above.
        if (f1 & TR1_STR) p += 4 * pval;
        if (f1 & TR1_INT) p += 2 * pval;
        if (f1 & TR1_WIS) p += 2 * pval;
        if (f1 & TR1_DEX) p += 3 * pval;
        if (f1 & TR1_CON) p += 4 * pval;
        if (f1 & TR1_STEALTH) p += pval;
    }
    // These two stand outside the sign test, so a negative pval lowers the rating by the same line
    // that otherwise raises it.
    if (f1 & TR1_CHR) p += pval;
    if (f1 & TR1_INFRA) p += pval;
    if (f1 & TR1_SPEED) {
        if (pval > 0) p += 10 * pval;
        // Speed past 5 adds a square: pval 10 gives 100 + 25 = 125. A negative pval takes off a
        // single point per step.
        if (pval > 5) p += wide(pval - 5) * (pval - 5);
        if (pval < 0) p += pval;
    }
    return p;
}

// Steps 5 to 7: sustains, immunities and the other abilities.
wide rate_sustains_and_abilities(const artifact_entry &a, wide p, bool *done)
{
    const std::uint32_t f2 = a.flags[1];
    const std::uint32_t f3 = a.flags[2];
    if (f2 & TR2_SUST_STR) p += 5;
    if (f2 & TR2_SUST_INT) p += 2;
    if (f2 & TR2_SUST_WIS) p += 2;
    if (f2 & TR2_SUST_DEX) p += 4;
    if (f2 & TR2_SUST_CON) p += 3;
    if (f2 & TR2_SUST_CHR) p += 1;
    // The extras accumulate: five sustains earn 2 more, and all six earn 4.
    const int sustains = count_flags(f2, TR2_SUST_STATS);
    if (sustains >= 5) p += 2;
    if (sustains == 6) p += 2;

    if (f2 & TR2_IM_ACID) p += 17;
    if (f2 & TR2_IM_ELEC) p += 14;
    if (f2 & TR2_IM_FIRE) p += 22;
    if (f2 & TR2_IM_COLD) p += 17;
    if (f2 & TR2_IM_POIS) p += 12;
    const int immunities = count_flags(f2, TR2_IM_ACID | TR2_IM_ELEC | TR2_IM_FIRE | TR2_IM_COLD | TR2_IM_POIS);
    // These tests are cumulative, so two immunities add 15, three add 30 and four add 45. All five
    // break the limit and end the rating.
    if (immunities > 1) p += 15;
    if (immunities > 2) p += 15;
    if (immunities > 3) p += 15;
    if (immunities == 5) return *done = true, p + ARTIFACT_POWER_LIMIT_BROKEN;

    if (f3 & TR3_SLOW_DIGEST) p += 1;
    if (f3 & TR3_FEATHER) p += 1;
    if (f3 & TR3_LITE) p += 3;
    if (f3 & TR3_REGEN) p += 4;
    if (f3 & TR3_TELEPATHY) p += 15;
    if (f3 & TR3_SEE_INVIS) p += 5;
    if (f3 & TR3_FREE_ACT) p += 7;
    if (f3 & TR3_HOLD_LIFE) p += 6;
    const int abilities = count_flags(f3, TR3_SLOW_DIGEST | TR3_FEATHER | TR3_LITE | TR3_REGEN | TR3_TELEPATHY |
                                              TR3_SEE_INVIS | TR3_FREE_ACT | TR3_HOLD_LIFE);
    // Counted over the eight flags of the mask: six of them add 5, seven add 10 and eight add 15.
    if (abilities > 5) p += 5;
    if (abilities > 6) p += 5;
    if (abilities > 7) p += 5;
    if (f3 & TR3_BLESSED) p += 1;
    if (f3 & TR3_SLOW_DIGEST) p += 1;
    return p;
}

// The high resistances and what each adds. Light counts twice; fear, which alone
// opens this step, is worth as much as a base resistance.
struct resistance_weight {
    std::uint32_t flag;
    int weight;
};
// A repeated row is scored twice, so light brings 16 points and also advances the count of scored
// rows by two.
constexpr resistance_weight high_resistances[] = {
    {TR2_RES_POIS, 14},  {TR2_RES_LITE, 8},   {TR2_RES_LITE, 8},   {TR2_RES_DARK, 8},   {TR2_RES_BLIND, 8},
    {TR2_RES_CONFU, 12}, {TR2_RES_SOUND, 3},  {TR2_RES_SHARD, 4},  {TR2_RES_NEXUS, 7},  {TR2_RES_NETHR, 10},
    {TR2_RES_CHAOS, 10}, {TR2_RES_DISEN, 10}, {TR2_RES_FEAR, 3},
};
// Bits 16 to 31 except bit 20. It decides whether the weights are consulted, not which of them are
// then added.
constexpr std::uint32_t TR2_RESISTANCES_BUT_POISON = 0xFFEF0000u;

wide rate_resistances(const artifact_entry &a, wide p)
{
    const std::uint32_t f2 = a.flags[1];
    if (f2 & TR2_RES_ACID) p += 2;
    if (f2 & TR2_RES_ELEC) p += 3;
    if (f2 & TR2_RES_FIRE) p += 3;
    if (f2 & TR2_RES_COLD) p += 3;
    // The comparison demands every bit of TR2_RESISTANCE, so a partial set gets none of the 10.
    if ((f2 & TR2_RESISTANCE) == TR2_RESISTANCE) p += 10;

    if (!(f2 & TR2_RESISTANCES_BUT_POISON)) return p;
    int scored = 0;
    for (const resistance_weight &r : high_resistances) {
        if (!(f2 & r.flag)) continue;
        p += r.weight;
        scored++;
    }
    // Adds 3 for each threshold passed: 9 scored rows give 3, 10 give 6, and 12 or more give 12.
    for (int more_than = 8; more_than <= 11; more_than++) {
        if (scored > more_than) p += 3;
    }
    return p;
}

}  // namespace

// --- monsters ---

std::uint32_t rate_monster_offence(const monster_entry &race)
{
    const wide hp = rate_hit_points(race);
    const int level = std::max<int>(race.level, 1);
    // The literal 1 covers a race with neither spells nor blows, whose two ratings can both be 0.
    const wide best = std::max<wide>({1, rate_spells(race, hp, level), rate_melee(race)});
    // Haste counts as a fixed 5 points of extra speed, which energy_for_speed then turns into
    // energy.
    const int speed = race.speed + ((race.flags[5] & RF6_HASTE) ? 5 : 0);
    return clamp_rating(best * energy_for_speed(speed) / 10);
}

std::uint32_t rate_monster_defence(const monster_entry &race)
{
    const std::uint32_t f2 = race.flags[1], f3 = race.flags[2], f6 = race.flags[5];
    wide hp = rate_hit_points(race);
    // Healing takes precedence, so a race with both spells gets the 6/5 and not the 15/14 as well.
    if (f6 & RF6_HEAL) hp = hp * 6 / 5;
    else if (f6 & RF6_CURE) hp = hp * 15 / 14;
    // Having several escapes is worth no more than having one.
    if (f6 & (RF6_TPORT | RF6_TELE_AWAY | RF6_TELE_LEVEL)) hp = hp * 6 / 5;

    // The score is subtracted in thirtieths of the hit points. An evil dragon with three elemental
    // immunities scores 1 + 3 + 3 = 7, so 300 hit points become 300 * 23 / 30 = 230.
    int weakness = count_flags(f3, RF3_ANIMAL | RF3_DEMON | RF3_ORC | RF3_TROLL | RF3_GIANT | RF3_DRAGON);
    if (f3 & (RF3_EVIL | RF3_UNDEAD)) weakness += 3;
    static constexpr int immunity_weakness[6] = {0, 1, 2, 3, 5, 8};
    // The array has six entries, so RF3_IM_ELEM must never hold more than five bits.
    weakness += immunity_weakness[count_flags(f3, RF3_IM_ELEM)];
    if (f3 & RF3_HURT_LITE) weakness += 2;
    if (f3 & RF3_HURT_ROCK) weakness += 2;

    // A score above 15 raises the rating instead of lowering it further.
    wide defence = weakness <= 15 ? hp * (30 - weakness) / 30 : hp * 50 / 30;
    defence = std::max<wide>(defence, 1);

    if (f2 & RF2_REGENERATE) defence = defence * 10 / 9;
    if (f2 & RF2_EVASIVE) defence = defence * 3 / 2;
    // A race of the town (level 0) is rated as if at level 1.
    if (f2 & RF2_INVISIBLE) {
        const int level = std::max<int>(race.level, 1);
        // Invisibility matters most at shallow levels: it triples the defence at level 1 and adds
        // a tenth at level 20.
        defence = defence * (level + 2) / level;
    }
    if (f3 & RF3_NO_CHARM) defence = defence * 10 / 9;
    return clamp_rating(defence);
}

void build_monster_power_table()
{
    // Sums and counts of non-uniques (column 0) and uniques (column 1) per level.
    static wide sums[MONSTER_POWER_LEVELS][2];
    static int counts[MONSTER_POWER_LEVELS][2];
    // The working arrays are static and keep their values between calls, so they must be cleared
    // first. Clearing the table before the null check also removes averages left by an earlier
    // build.
    for (int level = 0; level < MONSTER_POWER_LEVELS; level++) {
        sums[level][0] = sums[level][1] = 0;
        counts[level][0] = counts[level][1] = 0;
        monster_power_table[level] = monster_power_entry{};
    }
    if (!monster_info || !game_limits) return;

    for (int r = 1; r < game_limits->monster_count; r++) {
        monster_entry &race = monster_info[r];
        // A ghost race keeps whatever power it had and does not enter the averages.
        if (race.flags[1] & RF2_PLAYER_GHOST) continue;
        wide power = 0;
        if (race.level > 0) {
            power = wide(rate_monster_defence(race)) * rate_monster_offence(race);
            // A race carrying both flags gets the RF1_FRIEND factor alone.
            if (race.flags[0] & RF1_FRIEND) power = power * 11 / 10;
            else if (race.flags[0] & RF1_FRIENDS) power = power * 8 / 7;
        }
        race.power = static_cast<std::uint32_t>(std::min<wide>(power, UINT32_MAX));
        // Races deeper than the table share its last row.
        const int level = std::min<int>(race.level, MONSTER_POWER_LEVELS - 1);
        const int column = (race.flags[0] & RF1_UNIQUE) ? 1 : 0;
        // The capped power is summed, so the averages agree with what is stored in the races.
        sums[level][column] += race.power;
        counts[level][column]++;
    }

    for (int level = 0; level < MONSTER_POWER_LEVELS; level++) {
        monster_power_entry &entry = monster_power_table[level];
        // The count is tested to avoid dividing by zero. An empty level stays 0, which the next
        // loop takes as the sign to fill it.
        if (counts[level][0]) entry.non_unique = static_cast<std::uint32_t>(sums[level][0] / counts[level][0]);
        if (counts[level][1]) entry.unique = static_cast<std::uint32_t>(sums[level][1] / counts[level][1]);
    }
    // Must run upwards, so that a filled level can feed the next: if 5 and 6 are empty, both take
    // the value of 4. Level 1 is not filled, since level 0 races have power 0.
    for (int level = 2; level < MONSTER_POWER_LEVELS; level++) {
        monster_power_entry &entry = monster_power_table[level];
        if (entry.non_unique == 0) entry.non_unique = monster_power_table[level - 1].non_unique;
        if (entry.unique == 0) entry.unique = monster_power_table[level - 1].unique;
    }
}

// --- artifacts ---

int rate_weapon_damage(const artifact_entry &artifact)
{
    const int average = artifact.damage_dice * (artifact.damage_sides + 1) / 2;
    const std::uint32_t f1 = artifact.flags[0];
    int bonus = 2 * count_flags(f1, TR1_SLAY_ANIMAL | TR1_SLAY_UNDEAD | TR1_SLAY_DEMON | TR1_SLAY_ORC |
                                        TR1_SLAY_TROLL | TR1_SLAY_GIANT | TR1_SLAY_DRAGON);
    bonus += 3 * count_flags(f1, TR1_SLAY_EVIL | TR1_BRAND_POIS);
    bonus += 4 * count_flags(f1, TR1_KILL_DRAGON | TR1_KILL_DEMON | TR1_KILL_UNDEAD | TR1_BRAND_ACID |
                                     TR1_BRAND_ELEC | TR1_BRAND_FIRE | TR1_BRAND_COLD);
    // Each bonus point is a tenth of the average. Three dice of 5 sides average 9; two 2-point
    // slays and a 4-point brand give 9 + 9 * 8 / 10 = 16.
    int value = average + average * bonus / 10;
    // pval is the factor itself rather than an addition, so a value of 16 with pval 2 becomes 32.
    if (f1 & TR1_BLOWS) value *= artifact.pval;
    return value;
}

int rate_artifact_record(const artifact_entry &artifact)
{
    bool done = false;
    wide p = rate_artifact_class(artifact, &done);
    if (!done) {
        // Armour bonus counts half, then more past 15 and past 25: 30 gives 15 + 15 + 5 = 35.
        p += artifact.to_a / 2;
        if (artifact.to_a > 15) p += artifact.to_a - 15;
        if (artifact.to_a > 25) p += artifact.to_a - 25;
        p = rate_pval_abilities(artifact, p, &done);
    }
    // Once done is set, the later steps are skipped and the rating keeps its limit surcharge.
    if (!done) p = rate_sustains_and_abilities(artifact, p, &done);
    if (!done) p = rate_resistances(artifact, p);
    // Negative ratings are kept, and rebuild_standard_artifact reads one as the mark of a cursed
    // artifact.
    return static_cast<int>(std::clamp<wide>(p, INT32_MIN / 2, INT32_MAX / 2));
}

int rate_artifact_power(int artifact)
{
    const artifact_entry *record = lookup_artifact(artifact);
    return record ? rate_artifact_record(*record) : 0;
}

int get_launcher_multiplier(int sval)
{
    // rate_artifact_class multiplies the combat bonuses by this value, so the 0 for an unknown
    // sval wipes them out unless might adds to it.
    switch (sval) {
    case 2: case 12: return 2;
    case 13: case 23: return 3;
    case 24: return 4;
    default:
        show_message_format("不正な弓のsval(%d)です。", sval);
        return 0;
    }
}
