// The building blocks of random artifacts: base objects by item class, and the
// abilities, bonuses, boosts and curses added to one artifact record.
#include "objects/artifact_abilities.h"

#include <algorithm>
#include <cstdint>

#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "objects/object_creation.h"
#include "objects/object_record.h"
#include "objects/objects_state.h"
#include "world/depth_allocation.h"

// Builds a random artifact in stages on one artifact_entry: a base kind is drawn and copied in,
// then abilities are added one at a time, and boosts or curses may follow. Two sets of weights
// steer it. This array spans many artifacts and loses a step whenever its item class is drawn,
// which spreads the classes out; the file's private work weights belong to one artifact and must
// be loaded by load_artifact_class_weights before add_random_artifact_ability is called. An adding
// step that finds nothing left to give usually sets its category's weight to 0, so later draws
// pass it over.
int artifact_class_weights[ARTIFACT_ITEM_CLASS_COUNT];

namespace {

// Draws of an item class, and of a kind under one class's filter, before the search
// gives up: a class whose kinds all lie deeper than the depth drawn never gives one.
constexpr int CLASS_DRAW_LIMIT = 100;
constexpr int KIND_DRAW_LIMIT = 200;
// Ceiling for both the number of dice and their sides when a weapon is improved.
constexpr int MAX_DICE = 9;

// The values index work.category and the columns of ability_category_weights, so the order here
// must match that table.
enum ability_category {
    CATEGORY_STAT, CATEGORY_SPEED, CATEGORY_SLAY, CATEGORY_BRAND, CATEGORY_RESISTANCE, CATEGORY_MISC,
    CATEGORY_TUNNEL, CATEGORY_IMPACT, CATEGORY_BLOWS, CATEGORY_SHOTS, CATEGORY_STEALTH, CATEGORY_SEARCH,
    CATEGORY_TO_HIT_OR_DAM, CATEGORY_TO_AC, CATEGORY_DICE, CATEGORY_WEIGHT, CATEGORY_LIGHT,
};

// The weights of the artifact being built, changed as its categories run dry.
struct work_weights {
    int category[ABILITY_CATEGORY_COUNT];
    int stat[ARTIFACT_STAT_COUNT];
    int misc[ARTIFACT_MISC_COUNT];
    int base_kind;
};
// One shared instance: loading another artifact's weights discards these, so two artifacts can't
// be built in turns.
work_weights work;

// With n of 1 this is certain, which raise_artifact_pval relies on to lift a pval of 1 without
// fail.
bool one_in(int n) { return roll_below(n) == 0; }

std::int16_t clamp16(int value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); }

// Position s means the same stat here, in sustain_flags, in work.stat and in the stat weight
// table; the four must be reordered together.
constexpr std::uint32_t stat_flags[ARTIFACT_STAT_COUNT] = {TR1_STR, TR1_INT, TR1_WIS, TR1_DEX, TR1_CON, TR1_CHR};
constexpr std::uint32_t sustain_flags[ARTIFACT_STAT_COUNT] = {TR2_SUST_STR, TR2_SUST_INT, TR2_SUST_WIS,
                                                               TR2_SUST_DEX, TR2_SUST_CON, TR2_SUST_CHR};
constexpr std::uint32_t misc_flags[ARTIFACT_MISC_COUNT] = {TR3_SLOW_DIGEST, TR3_FEATHER,   TR3_LITE,     TR3_REGEN,
                                                           TR3_TELEPATHY,   TR3_SEE_INVIS, TR3_FREE_ACT, TR3_HOLD_LIFE};
constexpr std::uint32_t slay_flags[] = {TR1_SLAY_ANIMAL, TR1_SLAY_EVIL,  TR1_SLAY_UNDEAD, TR1_SLAY_DEMON,
                                        TR1_SLAY_ORC,    TR1_SLAY_TROLL, TR1_SLAY_GIANT,  TR1_SLAY_DRAGON};
constexpr std::uint32_t kill_flags[] = {TR1_KILL_DRAGON, TR1_KILL_DEMON, TR1_KILL_UNDEAD};
// The element of each brand, and the base resistance that may come with it.
constexpr std::uint32_t brand_flags[] = {TR1_BRAND_ACID, TR1_BRAND_ELEC, TR1_BRAND_FIRE, TR1_BRAND_COLD,
                                         TR1_BRAND_POIS};
constexpr std::uint32_t brand_resistances[] = {TR2_RES_ACID, TR2_RES_ELEC, TR2_RES_FIRE, TR2_RES_COLD,
                                               TR2_RES_POIS};

constexpr std::uint32_t TR2_BASE_RESISTANCES = TR2_RES_ACID | TR2_RES_ELEC | TR2_RES_FIRE | TR2_RES_COLD;
constexpr std::uint32_t TR2_LOW_RESISTANCES = TR2_RES_POIS | TR2_RES_FEAR | TR2_RES_BLIND | TR2_RES_CONFU |
                                              TR2_RES_NEXUS;
constexpr std::uint32_t TR2_MIDDLE_RESISTANCES = TR2_RES_LITE | TR2_RES_DARK | TR2_RES_SOUND | TR2_RES_SHARD;
constexpr std::uint32_t TR2_HIGH_RESISTANCES = TR2_RES_NETHR | TR2_RES_CHAOS | TR2_RES_DISEN;
constexpr std::uint32_t TR2_IMMUNITIES = TR2_IM_ACID | TR2_IM_ELEC | TR2_IM_FIRE | TR2_IM_COLD | TR2_IM_POIS;

// A first ability and the second that comes with it half the time.
struct ability_pair {
    // Pairs work in one direction: chaos may bring confusion, but confusion has no row and never
    // brings chaos.
    std::uint32_t first, second;
};
constexpr ability_pair slay_pairs[] = {{TR1_SLAY_UNDEAD, TR1_SLAY_DEMON},
                                       {TR1_SLAY_DEMON, TR1_SLAY_UNDEAD},
                                       {TR1_SLAY_ORC, TR1_SLAY_TROLL},
                                       {TR1_SLAY_TROLL, TR1_SLAY_ORC}};
constexpr ability_pair resistance_pairs[] = {{TR2_RES_LITE, TR2_RES_DARK},
                                             {TR2_RES_DARK, TR2_RES_LITE},
                                             {TR2_RES_CHAOS, TR2_RES_CONFU}};

// An index drawn by weights (n of them); -1 when they are all 0.
int draw_by_weight(const int *weights, int n)
{
    // Negative weights count as 0 here and in the walk below; both passes must agree or the draw
    // could run off the end.
    int total = 0;
    for (int i = 0; i < n; i++) total += std::max(weights[i], 0);
    if (total <= 0) return -1;
    // With weights 20, 0 and 5 the draw is 0 to 24. A draw of 20 uses up the first weight, passes
    // the empty second and lands on index 2.
    int v = roll_below(total);
    for (int i = 0; i < n; i++) {
        const int w = std::max(weights[i], 0);
        if (v < w) return i;
        v -= w;
    }
    return -1;
}

// The ability class of a tval, -1 for a class with no weights.
int ability_class_of(int tval)
{
    switch (tval) {
    case TVAL_HAFTED: case TVAL_POLEARM: case TVAL_SWORD: return 0;
    case TVAL_DIGGER: return 1;
    case TVAL_LAUNCHER: return 2;
    case TVAL_LIGHT: case TVAL_AMULET: case TVAL_RING: return 3;
    case TVAL_SOFT_ARMOR: case TVAL_HARD_ARMOR: return 4;
    case TVAL_DRAGON_ARMOR: case TVAL_DRAGON_SHIELD: return 5;
    case TVAL_CLOAK: return 6;
    case TVAL_SHIELD: return 7;
    case TVAL_HELM: return 8;
    case TVAL_CROWN: return 9;
    case TVAL_GLOVES: return 10;
    case TVAL_BOOTS: return 11;
    default: return -1;
    }
}

// A range test, so it depends on the numeric order of the tvals and takes in diggers as well as
// the real weapons.
bool is_melee_weapon(const artifact_entry &a) { return a.tval >= TVAL_DIGGER && a.tval <= TVAL_SWORD; }

// Reads the base kind's weight, not the artifact's, so lightening the artifact does not change
// whether it qualifies for tunnelling or impact.
int base_kind_weight()
{
    const object_entry *kind = lookup_object_kind(work.base_kind);
    return kind ? kind->weight : 0;
}

void add_pairs(artifact_entry &a, int word, std::uint32_t chosen, const ability_pair *pairs, int count)
{
    for (int i = 0; i < count; i++) {
        if (pairs[i].first == chosen && one_in(2)) a.flags[word] |= pairs[i].second;
    }
}

// --- the adding steps ---

bool add_artifact_stat(artifact_entry &a)
{
    // Stats already held lose their weight for the rest of this artifact, whether they came from
    // the base object or from an earlier ability.
    for (int s = 0; s < ARTIFACT_STAT_COUNT; s++) {
        if (a.flags[0] & stat_flags[s]) work.stat[s] = 0;
    }
    const int s = draw_by_weight(work.stat, ARTIFACT_STAT_COUNT);
    if (s < 0) return false;
    a.flags[0] |= stat_flags[s];
    if (one_in(2)) a.flags[1] |= sustain_flags[s];
    // The flag is set first because raise_artifact_pval looks at the flags to decide how the pval
    // moves.
    raise_artifact_pval(a);
    return true;
}

bool add_artifact_sustain(artifact_entry &a)
{
    int weights[ARTIFACT_STAT_COUNT];
    for (int s = 0; s < ARTIFACT_STAT_COUNT; s++) {
        weights[s] = 0;
        if (a.flags[1] & sustain_flags[s]) continue;
        weights[s] = work.stat[s];
        // A stat already held has had its own weight cleared by add_artifact_stat, so this bonus
        // brings it back, and strongly favours sustaining a stat the artifact raises. With a pval
        // of 0 or less there is no bonus.
        if ((a.flags[0] & stat_flags[s]) && a.pval > 0) weights[s] += 100;
    }
    const int s = draw_by_weight(weights, ARTIFACT_STAT_COUNT);
    if (s < 0) return false;
    a.flags[1] |= sustain_flags[s];
    return true;
}

bool add_artifact_misc_ability(artifact_entry &a)
{
    for (int m = 0; m < ARTIFACT_MISC_COUNT; m++) {
        if (a.flags[2] & misc_flags[m]) work.misc[m] = 0;
    }
    const int m = draw_by_weight(work.misc, ARTIFACT_MISC_COUNT);
    if (m < 0) return false;
    a.flags[2] |= misc_flags[m];
    return true;
}

bool add_artifact_slay(artifact_entry &a)
{
    // The weights are local and worked out afresh on each call. With nothing held, the eight slays
    // weigh 160 and the three kills 15, so a kill comes about once in 12 draws.
    constexpr int slays = sizeof slay_flags / sizeof slay_flags[0];
    constexpr int kills = sizeof kill_flags / sizeof kill_flags[0];
    int weights[slays + kills];
    std::uint32_t flags[slays + kills];
    for (int i = 0; i < slays; i++) {
        flags[i] = slay_flags[i];
        weights[i] = (a.flags[0] & slay_flags[i]) ? 0 : 20;
    }
    for (int i = 0; i < kills; i++) {
        flags[slays + i] = kill_flags[i];
        weights[slays + i] = (a.flags[0] & kill_flags[i]) ? 0 : 5;
    }
    // A slay is pointless beside the kill of the same foe.
    for (int i = 0; i < slays; i++) {
        if ((flags[i] == TR1_SLAY_UNDEAD && (a.flags[0] & TR1_KILL_UNDEAD)) ||
            (flags[i] == TR1_SLAY_DEMON && (a.flags[0] & TR1_KILL_DEMON)) ||
            (flags[i] == TR1_SLAY_DRAGON && (a.flags[0] & TR1_KILL_DRAGON)))
            weights[i] = 0;
    }
    const int pick = draw_by_weight(weights, slays + kills);
    if (pick < 0) return false;
    a.flags[0] |= flags[pick];
    // The companion slay is added without checking the weights, so it can land beside a kill of
    // the same foe; remove_artifact_contradictions takes it off again.
    add_pairs(a, 0, flags[pick], slay_pairs, sizeof slay_pairs / sizeof slay_pairs[0]);
    return true;
}

bool add_artifact_brand(artifact_entry &a)
{
    int missing[5];
    int count = 0;
    for (int b = 0; b < 5; b++) {
        if (!(a.flags[0] & brand_flags[b])) missing[count++] = b;
    }
    // False tells apply_category that every brand is held, and it then retires the category.
    if (count == 0) return false;
    const int b = missing[roll_below(count)];
    a.flags[0] |= brand_flags[b];
    if (one_in(2)) a.flags[1] |= brand_resistances[b];
    return true;
}

bool add_artifact_resistance(artifact_entry &a, std::uint32_t mask)
{
    std::uint32_t missing[32];
    int count = 0;
    // Collects each bit of the mask the artifact lacks, so the draw is even among those and never
    // wasted on one already held.
    for (int bit = 0; bit < 32; bit++) {
        const std::uint32_t flag = 1u << bit;
        if ((mask & flag) && !(a.flags[1] & flag)) missing[count++] = flag;
    }
    if (count == 0) return false;
    const std::uint32_t flag = missing[roll_below(count)];
    a.flags[1] |= flag;
    // The companion may lie outside the mask: drawing chaos from the high group can add confusion,
    // which belongs to the low one.
    add_pairs(a, 1, flag, resistance_pairs, sizeof resistance_pairs / sizeof resistance_pairs[0]);
    return true;
}

void add_stat_or_sustain(artifact_entry &a)
{
    // Depth shifts the preference. Up to level 10 the roll can't pass 10 and a sustain is tried
    // first; from level 30 on, 20 rolls in 30 try a stat first.
    const int roll = 1 + roll_below(std::min<int>(a.level, 30));
    const bool added = roll > 10 ? (add_artifact_stat(a) || add_artifact_sustain(a))
                                 : (add_artifact_sustain(a) || add_artifact_stat(a));
    // Each side falls back on the other, so the category is retired only when neither a stat nor a
    // sustain can be added.
    if (!added) work.category[CATEGORY_STAT] = 0;
}

void add_resistance_by_depth(artifact_entry &a)
{
    int v = std::min<int>(a.level, 52);
    // Each success in a one in ten chance adds 3 and allows another try, so a shallow artifact can
    // now and then reach the rarer groups. Level 40 needs four in a row, 40 + 12 = 52, before an
    // immunity is possible.
    for (int streak = 0; streak < 100 && one_in(10); streak++) v += 3;
    const int t = 1 + roll_below(v);
    if (t > 50) {
        add_artifact_resistance(a, TR2_IMMUNITIES);
        return;
    }
    // A full group passes the roll on to the next: a 12 with all four base resistances held tries
    // the low group, then the middle, then the high. Nothing here retires the category, so a
    // fruitless call just uses up one ability.
    if (t <= 18 && add_artifact_resistance(a, TR2_BASE_RESISTANCES)) return;
    if (t <= 30 && add_artifact_resistance(a, TR2_LOW_RESISTANCES)) return;
    if (t <= 40 && add_artifact_resistance(a, TR2_MIDDLE_RESISTANCES)) return;
    add_artifact_resistance(a, TR2_HIGH_RESISTANCES);
}

// Raises one of the to-hit or to-damage fields (the other kept level with it off melee
// weapons).
void raise_combat_bonus(artifact_entry &a, std::int16_t *field, std::int16_t *other, int base, int spread)
{
    int v = *field;
    if (!is_melee_weapon(a)) {
        // Off melee weapons the bonus climbs slowly: below 3 it gains 2 to 4, from 3 to 7 it gains
        // 1, and above 7 it gains 1 only one time in four.
        if (v > 7 && !one_in(4)) return;
        v += v < 3 ? roll_dice(2, 2) : 1;
        *field = clamp16(v);
        *other = *field;
        return;
    }
    // Gains shrink as the bonus grows. With base 1 and spread 6, a bonus of 0 to 5 gains 1 to 6,
    // one of 6 to 15 gains 1 to 3, one of 16 to 25 gains 1 or 2 a quarter of the time, and a
    // higher one gains 1 a sixth of the time. A penalty deepens by 1 instead.
    if (v < 0) v -= 1;
    else if (v > 25) v += one_in(6) ? 1 : 0;
    else if (v > 15) v += one_in(4) ? 1 + roll_below(2) : 0;
    else v += base + roll_below(v > 5 ? spread / 2 : spread);
    *field = clamp16(v);
    if (*field > 0) a.flags[2] |= TR3_SHOW_MODS;
}

void raise_artifact_to_ac(artifact_entry &a, int base, int spread)
{
    int v = a.to_a;
    // The same tapering as for melee bonuses with lower thresholds, but a negative value is raised
    // here, not deepened: -3 becomes -2 to 3 with base 1 and spread 6.
    if (v > 25) v += one_in(6) ? 1 : 0;
    else if (v > 10) v += one_in(4) ? 1 + roll_below(2) : 0;
    else v += base + roll_below(v > 7 ? spread / 2 : spread);
    a.to_a = clamp16(v);
}

void add_dice_or_armour(artifact_entry &a)
{
    if (is_melee_weapon(a)) {
        while (a.damage_dice < MAX_DICE && one_in(15)) a.damage_dice++;
        while (a.damage_sides < MAX_DICE && one_in(15)) a.damage_sides++;
    } else if (is_body_wear_tval(a.tval)) {
        // Each step adds a tenth plus 1, so an ac of 20 becomes 23, and needs its own one in
        // fifteen chance. An ac of 0 is left alone.
        for (int step = 0; step < 100 && a.ac > 0 && one_in(15); step++) a.ac = clamp16(a.ac + a.ac / 10 + 1);
    } else {
        work.category[CATEGORY_DICE] = 0;
    }
}

void lighten_artifact(artifact_entry &a)
{
    // Takes off a tenth, rounded down: 100 becomes 90. Below 20 the artifact is light enough and
    // the category is retired.
    if (a.weight >= 20) a.weight = static_cast<std::int16_t>(a.weight * 9 / 10);
    else work.category[CATEGORY_WEIGHT] = 0;
    // Tested on the new weight: the category survives half the time at 50 or more, and otherwise
    // lightening happens no more to this artifact.
    if (!(a.weight >= 50 && one_in(2))) work.category[CATEGORY_WEIGHT] = 0;
}

void apply_category(artifact_entry &a, int category)
{
    // A reference into work, so setting it to 0 in a case below retires the category for every
    // later draw on this artifact.
    int &weight = work.category[category];
    std::uint32_t &f1 = a.flags[0];
    switch (category) {
    case CATEGORY_STAT:
        add_stat_or_sustain(a);
        break;
    case CATEGORY_SPEED:
        // The first grant of speed fails half the time. Once the flag is there, each further draw
        // goes straight to raising the pval.
        if (!(f1 & TR1_SPEED) && one_in(2)) break;
        f1 |= TR1_SPEED;
        raise_artifact_pval(a);
        break;
    case CATEGORY_SLAY:
        if (!add_artifact_slay(a)) weight = 0;
        break;
    case CATEGORY_BRAND:
        if (!add_artifact_brand(a)) weight = 0;
        break;
    case CATEGORY_RESISTANCE:
        add_resistance_by_depth(a);
        break;
    case CATEGORY_MISC:
        if (!add_artifact_misc_ability(a)) weight = 0;
        break;
    case CATEGORY_TUNNEL:
        // Tunnelling needs a melee weapon or digger whose base kind weighs at least 50, and a pval
        // that is not negative, since the pval is its strength.
        if ((f1 & TR1_TUNNEL) || a.pval < 0 || base_kind_weight() < 50 || !is_melee_weapon(a)) {
            weight = 0;
            break;
        }
        f1 |= TR1_TUNNEL;
        raise_artifact_pval(a);
        break;
    case CATEGORY_IMPACT:
        // Retired before the test, so there is one attempt per artifact. The chance grows with the
        // base weight: at 320 the roll of 1 to 1000 must be under 200, which is 199 in 1000.
        weight = 0;
        if (base_kind_weight() >= 120 && 1 + roll_below(1000) < base_kind_weight() - 120) a.flags[2] |= TR3_IMPACT;
        break;
    case CATEGORY_BLOWS:
        if ((f1 & TR1_BLOWS) || a.pval < 0) {
            weight = 0;
            break;
        }
        // A failed toss leaves the weight as it was, so extra blows may still come from a later
        // draw.
        if (one_in(2)) {
            f1 |= TR1_BLOWS;
            raise_artifact_pval(a);
        }
        break;
    case CATEGORY_SHOTS:
        if (((f1 & TR1_SHOTS) && (f1 & TR1_MIGHT)) || a.pval < 0) {
            weight = 0;
            break;
        }
        // Holding either flag completes the pair; holding neither picks one at random.
        if (f1 & (TR1_SHOTS | TR1_MIGHT)) f1 |= TR1_SHOTS | TR1_MIGHT;
        else f1 |= one_in(2) ? TR1_SHOTS : TR1_MIGHT;
        // Cuts the chance of a repeat sharply: a weight of 30 goes to 10, then 3, then 1, then 0.
        weight /= 3;
        raise_artifact_pval(a);
        break;
    case CATEGORY_STEALTH:
        if (f1 & TR1_STEALTH) {
            weight = 0;
            break;
        }
        f1 |= TR1_STEALTH;
        raise_artifact_pval(a);
        break;
    case CATEGORY_SEARCH:
        if (((f1 & TR1_SEARCH) && (f1 & TR1_INFRA)) || a.pval < 0) {
            weight = 0;
            break;
        }
        if (f1 & (TR1_SEARCH | TR1_INFRA)) f1 |= TR1_SEARCH | TR1_INFRA;
        else f1 |= one_in(2) ? TR1_SEARCH : TR1_INFRA;
        raise_artifact_pval(a);
        break;
    case CATEGORY_TO_HIT_OR_DAM:
        // The toss picks which bonus leads. On a melee weapon only that one changes; on anything
        // else the other is then set equal to it.
        if (one_in(2)) raise_combat_bonus(a, &a.to_d, &a.to_h, 1, 6);
        else raise_combat_bonus(a, &a.to_h, &a.to_d, 1, 6);
        break;
    case CATEGORY_TO_AC:
        raise_artifact_to_ac(a, 1, 6);
        break;
    case CATEGORY_DICE:
        add_dice_or_armour(a);
        break;
    case CATEGORY_WEIGHT:
        lighten_artifact(a);
        break;
    case CATEGORY_LIGHT:
        // A light source is excluded along with anything that already has the flag.
        if (a.tval == TVAL_LIGHT || (a.flags[2] & TR3_LITE) || a.pval < 0) {
            weight = 0;
            break;
        }
        a.flags[2] |= TR3_LITE;
        break;
    default:
        break;
    }
}

// A weighted ego item fitting dragon armour of the tval and sval: its row's base
// probability, any level. 0 when none fits.
int pick_dragon_ego(int tval, int sval)
{
    // Two passes over the same table: the first adds up the probabilities of the fitting entries,
    // the second walks them until the draw is used up. The fit test must be identical in both, or
    // the walk would not match the total.
    int total = 0;
    for (int i = 0; i < ego_allocation_count; i++) {
        const ego_item_entry *ego = lookup_ego_item(ego_allocation_table[i].index);
        if (!ego) continue;
        for (int k = 0; k < EGO_ITEM_RANGE_COUNT; k++) {
            if (ego->tval[k] == tval && sval >= ego->min_sval[k] && sval <= ego->max_sval[k]) {
                total += ego_allocation_table[i].base_probability;
                // Leaves after the first fitting range, so an ego item with several fitting ranges
                // still counts once.
                break;
            }
        }
    }
    if (total <= 0) return 0;
    int v = roll_below(total);
    for (int i = 0; i < ego_allocation_count; i++) {
        const ego_item_entry *ego = lookup_ego_item(ego_allocation_table[i].index);
        if (!ego) continue;
        for (int k = 0; k < EGO_ITEM_RANGE_COUNT; k++) {
            if (ego->tval[k] == tval && sval >= ego->min_sval[k] && sval <= ego->max_sval[k]) {
                if (v < ego_allocation_table[i].base_probability) return ego_allocation_table[i].index;
                v -= ego_allocation_table[i].base_probability;
                break;
            }
        }
    }
    return 0;
}

}  // namespace

// --- item classes ---

void reset_artifact_class_weights()
{
    for (int c = 0; c < ARTIFACT_ITEM_CLASS_COUNT; c++) artifact_class_weights[c] = artifact_item_classes[c].initial_weight;
}

void set_artifact_class_quotas(int normal_count)
{
    int sum = 0;
    for (int c = 0; c < ARTIFACT_ITEM_CLASS_COUNT; c++) {
        // Adds to the weights already there, so reset_artifact_class_weights has to run first if
        // they are to start from the table.
        artifact_class_weights[c] += artifact_item_classes[c].quota * ARTIFACT_CLASS_STEP;
        sum += artifact_item_classes[c].quota;
    }
    // Each round lowers the sum by one for every class, so the loop ends.
    while (sum > normal_count * 8 / 10) {
        for (int c = 0; c < ARTIFACT_ITEM_CLASS_COUNT; c++) {
            // Lowers only the weights above one step, so this loop can't bring a class down to 0.
            // For a normal_count of 100, rounds go on until the sum is 80 or less.
            if (artifact_class_weights[c] > ARTIFACT_CLASS_STEP) artifact_class_weights[c] -= ARTIFACT_CLASS_STEP;
        }
        sum -= ARTIFACT_ITEM_CLASS_COUNT;
    }
}

int pick_artifact_item_class(int *item_class)
{
    const int c = draw_by_weight(artifact_class_weights, ARTIFACT_ITEM_CLASS_COUNT);
    // Written before the failure test, so the caller sees -1 when every weight is spent.
    if (item_class) *item_class = c;
    if (c < 0) return -1;
    // Each draw costs its class one step, making a repeat less likely. A weight smaller than a
    // step is left as it is, so that class can still be drawn.
    if (artifact_class_weights[c] >= ARTIFACT_CLASS_STEP) artifact_class_weights[c] -= ARTIFACT_CLASS_STEP;
    return artifact_item_classes[c].drop_type;
}

int pick_artifact_base_kind(int level, bool allow_diggers)
{
    for (int draw = 0; draw < CLASS_DRAW_LIMIT; draw++) {
        int item_class = -1;
        int drop_type = pick_artifact_item_class(&item_class);
        // With every weight spent the classes are taken evenly.
        if (drop_type < 0) {
            item_class = roll_below(ARTIFACT_ITEM_CLASS_COUNT);
            drop_type = artifact_item_classes[item_class].drop_type;
        }
        // A rejected digger class still uses up one of the draws and, when it was drawn by weight,
        // one step of its weight.
        if (!allow_diggers && item_class == ARTIFACT_DIGGER_CLASS) continue;
        int kind = 0;
        if (select_drop_kind_filter(drop_type)) {
            for (int tries = 0; tries < KIND_DRAW_LIMIT && kind == 0; tries++) kind = pick_kind_for_depth(level);
        }
        // The filter narrows what pick_kind_for_depth can give, so it is taken off on every pass,
        // found or not, before the next class or any later object draw.
        remove_kind_filter();
        if (kind != 0) return kind;
    }
    // 0 means no kind was found within the limits; choose_artifact_base_kind then returns false
    // with the artifact untouched.
    return 0;
}

// --- base objects ---

void copy_kind_to_artifact(int kind_index, artifact_entry &a)
{
    const object_entry *kind = lookup_object_kind(kind_index);
    if (!kind) return;
    a.tval = kind->tval;
    a.sval = kind->sval;
    a.pval = kind->pval;
    a.to_h = kind->to_h;
    a.to_d = kind->to_d;
    a.to_a = kind->to_a;
    a.ac = kind->ac;
    a.damage_dice = kind->damage_dice;
    a.damage_sides = kind->damage_sides;
    a.weight = kind->weight;
    a.flags[0] = kind->flags[0];
    a.flags[1] = kind->flags[1];
    // The flags are assigned, not merged, so anything set on the artifact earlier is lost. Copy
    // the base before adding abilities.
    a.flags[2] = kind->flags[2] | TR3_IGNORE_ALL;

    // The level is not taken from the kind: it is the artifact's own, and the caller must have set
    // it, as the bonuses below grow with it.
    const int level = a.level;
    if (a.tval >= TVAL_LAUNCHER && a.tval <= TVAL_SWORD) {
        // Two separate draws of 0 to 3 make middling results commonest. At level 40 the base bonus
        // gains 4 to 10.
        int to_h = a.to_h + roll_below(4);
        to_h += level / 10;
        to_h += roll_below(4);
        a.to_h = clamp16(to_h);
        int to_d = a.to_d + roll_below(4);
        to_d += level / 10;
        // Scales with the base dice: 2 dice of 5 sides give 10 / 2 + 1 = 6, so 0 to 5 is added.
        to_d += roll_below(a.damage_dice * a.damage_sides / 2 + 1);
        a.to_d = clamp16(to_d);
    } else if (a.tval >= TVAL_BOOTS && a.tval <= TVAL_HARD_ARMOR) {
        // An ac of 12 at level 40 gives 4 + 4 = 8, then 0 to 7 at random and the kind's own bonus.
        // A total of 9 or less is topped up by 2 to 8.
        int to_a = a.ac / 3 + level / 10;
        to_a += roll_below(8);
        to_a += a.to_a;
        if (to_a <= 9) {
            to_a += roll_below(4);
            to_a += roll_below(4);
            to_a += 2;
        }
        a.to_a = clamp16(to_a);
    } else if (a.tval == TVAL_DRAGON_ARMOR || a.tval == TVAL_DRAGON_SHIELD) {
        if (const ego_item_entry *ego = lookup_ego_item(pick_dragon_ego(a.tval, a.sval))) {
            // Only the flags of the chosen ego item are merged in; its identity is not kept on the
            // record.
            for (int w = 0; w < 3; w++) a.flags[w] |= ego->flags[w];
        }
    }
}

bool choose_artifact_base_kind(artifact_entry &artifact)
{
    // Draws a depth of 1 to 127 for the base kind alone, independent of the artifact's own level.
    const int level = 1 + roll_below(127);
    const int kind = pick_artifact_base_kind(level, true);
    if (kind == 0) return false;
    copy_kind_to_artifact(kind, artifact);
    const object_entry &k = object_info[kind];
    for (int w = 0; w < 3; w++) artifact.flags[w] |= k.flags[w];
    return true;
}

// --- abilities ---

void load_artifact_class_weights(const artifact_entry &artifact)
{
    // Clears everything left from the previous artifact. A tval with no ability class returns
    // below with all weights 0, so add_random_artifact_ability then finds no category to draw.
    work = work_weights{};
    work.base_kind = find_kind_silently(artifact.tval, artifact.sval);
    const int c = ability_class_of(artifact.tval);
    if (c < 0) return;
    for (int i = 0; i < ABILITY_CATEGORY_COUNT; i++) work.category[i] = ability_category_weights[c][i];
    // The added 10 keeps a stat possible even where the class table gives it 0.
    for (int i = 0; i < ARTIFACT_STAT_COUNT; i++) work.stat[i] = artifact_stat_weights[c][i] + 10;
    for (int i = 0; i < ARTIFACT_MISC_COUNT; i++) work.misc[i] = artifact_misc_weights[c][i];
}

void add_random_artifact_ability(artifact_entry &artifact)
{
    // One call makes one draw, and a draw may add nothing, so the number of calls is an upper
    // bound on the steps taken, not a count of abilities gained.
    const int category = draw_by_weight(work.category, ABILITY_CATEGORY_COUNT);
    if (category >= 0) apply_category(artifact, category);
    // Run after each ability, so the next draw sees a consistent record.
    remove_artifact_contradictions(artifact);
    if ((artifact.tval == TVAL_SWORD || artifact.tval == TVAL_POLEARM) && (artifact.flags[0] & TR1_WIS) &&
        artifact.pval > 0)
        artifact.flags[2] |= TR3_BLESSED;
}

void raise_artifact_pval(artifact_entry &a)
{
    const std::uint32_t f1 = a.flags[0];
    // Ranges from 1 to 4, one more for each of blows, might and shots.
    const int k = 1 + ((f1 & TR1_BLOWS) ? 1 : 0) + ((f1 & TR1_MIGHT) ? 1 : 0) + ((f1 & TR1_SHOTS) ? 1 : 0);
    int pval = a.pval;
    if (k > 1) {
        // With any of those three flags the pval is drawn afresh as 1, 2 or 3, not raised. They
        // share the one pval with every other ability, so this keeps extra attacks small: a pval
        // of 5 becomes at most 3.
        pval = one_in(6) ? 3 : 1 + roll_below(2);
    } else if (pval == 0) {
        pval = 1 + roll_below(2);
    } else if (pval < 0) {
        // A negative pval deepens by 1 half the time and never climbs back.
        if (one_in(2)) pval--;
    } else if (f1 & TR1_ALL_STATS) {
        // Any stat bonus holds the pval near 6. A 6 becomes 7 one time in six and is pulled back
        // to 6 on the next call before that chance is tried again. A 4 rises one time in four,
        // with a separate one in six chance of another 1.
        if (pval > 6) pval = 6;
        else if (pval < 6 && one_in(pval * k)) pval++;
        if (one_in(6)) pval++;
    } else if (one_in(pval * k)) {
        pval++;
    }
    a.pval = clamp16(pval);
}

void add_artifact_major_boost(artifact_entry &a, int power)
{
    bool boosted = false;
    if (a.tval == TVAL_LAUNCHER) {
        boosted = true;
        // At level 50 with power 200 the roll below 50 must be under 20, a chance of two in five.
        // Might is tried only if shots failed, so a launcher gains one of them at most.
        if (roll_below(a.level) < power / 10) {
            a.flags[0] |= TR1_SHOTS;
            a.pval = 3;
        } else if (roll_below(a.level) < power / 10) {
            a.flags[0] |= TR1_MIGHT;
            a.pval = 3;
        }
    } else {
        if (is_melee_weapon(a) && roll_below(a.level) < power / 10) {
            byte &field = one_in(2) ? a.damage_dice : a.damage_sides;
            field = static_cast<byte>(std::min(field + 3 + roll_below(4), MAX_DICE));
            boosted = true;
        }
        if (roll_below(a.level) < power / 20) {
            a.flags[0] |= TR1_SPEED;
            // Replaces the pval with 6 to 9, or 9 to 15 on boots. Other abilities that use the
            // pval take on this strength too.
            int speed = 6 + roll_below(4);
            if (a.tval == TVAL_BOOTS) speed += roll_dice(3, 2);
            a.pval = clamp16(speed);
            boosted = true;
        }
    }
    // The price of a boost: power 200 gives 200 / 8 = 25, a one in four chance of aggravation.
    if (boosted && roll_below(100) < power / 8) a.flags[2] |= TR3_AGGRAVATE;
}

void curse_artifact(artifact_entry &a)
{
    if (one_in(3)) a.flags[2] |= TR3_AGGRAVATE;
    if (one_in(5)) a.flags[2] |= TR3_DRAIN_EXP;
    if (one_in(7)) a.flags[2] |= TR3_TELEPORT;
    // Only positive values are turned round, so a penalty already there is never made into a
    // bonus.
    if (a.pval > 0 && one_in(2)) a.pval = clamp16(-a.pval);
    if (a.to_a > 0 && one_in(2)) a.to_a = clamp16(-a.to_a);
    if (a.to_h > 0 && one_in(2)) a.to_h = clamp16(-a.to_h);
    if (a.to_d > 0 && one_in(4)) a.to_d = clamp16(-a.to_d);
    // An artifact already lightly cursed has an even chance of the heavy curse; one newly cursed
    // gets the light curse at once and the heavy one a quarter of the time.
    if (a.flags[2] & TR3_LIGHT_CURSE) {
        if (one_in(2)) a.flags[2] |= TR3_HEAVY_CURSE;
    } else {
        a.flags[2] |= TR3_LIGHT_CURSE;
        if (one_in(4)) a.flags[2] |= TR3_HEAVY_CURSE;
    }
}

void remove_artifact_contradictions(artifact_entry &a)
{
    std::uint32_t &f1 = a.flags[0], &f2 = a.flags[1], &f3 = a.flags[2];
    // Each rule drops the weaker or opposed flag and keeps the other, so which side wins is fixed
    // by which flag is tested: aggravation beats stealth, and an immunity replaces the plain
    // resistance.
    if (f3 & TR3_AGGRAVATE) f1 &= ~TR1_STEALTH;
    if (f2 & TR2_IM_ACID) f2 &= ~TR2_RES_ACID;
    if (f2 & TR2_IM_ELEC) f2 &= ~TR2_RES_ELEC;
    if (f2 & TR2_IM_FIRE) f2 &= ~TR2_RES_FIRE;
    if (f2 & TR2_IM_COLD) f2 &= ~TR2_RES_COLD;
    if (a.pval < 0) {
        // With a negative pval these stats are lowered, so their sustains go; the sustain of a
        // stat the artifact does not touch stays.
        for (int s = 0; s < ARTIFACT_STAT_COUNT; s++) {
            if (f1 & stat_flags[s]) f2 &= ~sustain_flags[s];
        }
        f1 &= ~TR1_BLOWS;
    }
    // A light curse removes the blessing, here tested on the record as it stands after the ability
    // just added.
    if (f3 & TR3_LIGHT_CURSE) f3 &= ~TR3_BLESSED;
    if (f1 & TR1_KILL_DRAGON) f1 &= ~TR1_SLAY_DRAGON;
    if (f1 & TR1_KILL_DEMON) f1 &= ~TR1_SLAY_DEMON;
    if (f1 & TR1_KILL_UNDEAD) f1 &= ~TR1_SLAY_UNDEAD;
    if (f3 & TR3_DRAIN_EXP) f3 &= ~TR3_HOLD_LIFE;
}
