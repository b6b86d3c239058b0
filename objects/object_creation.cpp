// Object creation: the kind filters and the kind draw, artifacts, the magic of a new
// object class by class with its ego item, and gold. The tables it reads are in
// objects/object_magic_tables.cpp.
#include "objects/object_creation.h"

#include <algorithm>
#include <cstdint>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "objects/object_names.h"
#include "objects/random_artifacts.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/depth_allocation.h"
#include "world/generate.h"
#include "world/world_state.h"

// Makes new objects in stages: a kind, or a ready-named artifact, is chosen first, then the object
// passes once through the magic step, where its power is rolled, artifacts are tried, the class
// bonuses are added and an ego item has its say. The stages share object_level,
// object_generation_mode and the allocation tables, whose final weights are rewritten by each
// draw. A kind filter must be in force before the kind draw. An artifact draw just writes name1,
// and finish_artifact later copies the values and marks the artifact as created. Gold takes a
// separate path with no magic.
byte object_generation_mode = OBJECT_MODE_DUNGEON;
// 0 leaves the coin to the draw in create_gold_object; any other value replaces the drawn coin and
// is still held to the range of coin kinds.
std::int16_t forced_coin_kind = 0;

namespace {

// An ego item whose flags touch these bits gets its pval capped at MAX_STAT_PVAL; other pvals have
// no such cap.
constexpr std::uint32_t TR1_STAT_BITS = 0x0000003F;   // STR, INT, WIS, DEX, CON, CHR
// Reward mode passes over an artifact that has even one of these bits.
constexpr std::uint32_t TR3_ANY_CURSE = 0xE0000000;   // LIGHT_CURSE, HEAVY_CURSE, PERMA_CURSE

constexpr int MAX_MAGIC_LEVEL = 127;
constexpr int LEVEL_BOOST_CHANCE = 20;
constexpr int LEVEL_BOOST_SCALE = 128;
constexpr int BLACK_MARKET = 6;
constexpr int GENERAL_STORE = 0;
constexpr int BLACK_MARKET_LEAST_COST = 10;
constexpr int CHEST_LEVEL_LIMIT = 110;
constexpr int ARTIFACT_RICH_COST = 50000;
// For an artifact extra_power_class records where it was made: the depth when above 0, else one of
// these two marks or 0.
constexpr int MADE_IN_CHEST = 130;
constexpr int MADE_AS_REWARD = 131;
constexpr int MAX_STAT_PVAL = 6;
// Caps the random growth of dice and of sides separately; a weapon that starts at or above it just
// does not grow.
constexpr int MAX_DAMAGE_DICE = 9;
constexpr int NAME_SIZE = 80;   // a note shows at most 79 bytes of the name
// An ego item for dragon armour is drawn again and again; the data files are meant to
// offer one at every level, and when they do not the armour stays plain rather than the
// draw going on for ever.
constexpr int DRAGON_EGO_TRIES = 1000;
// Loops on a fair random draw end at once in practice; the bounds keep a broken
// generator from holding the game.
constexpr int DRAW_LOOP_LIMIT = 1000;
// Bounds runs of lucky rolls, such as the growing pval of a speed ring or the power of a random
// artifact.
constexpr int STREAK_LIMIT = 100;

// Good- and great-object svals named by number.
constexpr int RING_SPEED = 31;
constexpr int SCROLL_ARTIFACT = 43;
constexpr int SCROLL_DEEP_DESCENT = 46;
constexpr int SCROLL_ACQUIREMENT = 47;
constexpr int POTION_DEEP_FIRST = 38;
constexpr int POTION_DEEP_LAST = 39;
constexpr int POTION_DEEP_LEVEL = 86;
constexpr int FIRST_DUNGEON_BOOK = 4;

// The bonus fields are 16 bits wide, so sums are made in int and stop at the ends instead of
// wrapping: 32767 + 5 stays 32767.
std::int16_t clamp16(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
}

void raise_level_rating(int points) { level_rating = clamp16(level_rating + points); }

// Sets the bits alone; the caller turns the bonuses negative itself.
void make_cursed(object_instance *object) { object->ident |= IDENT_BROKEN | IDENT_CURSED; }

// Relies on the store modes being consecutive values between the first and the last.
bool in_store_mode()
{
    return object_generation_mode >= OBJECT_MODE_FIRST_STORE && object_generation_mode <= OBJECT_MODE_LAST_STORE;
}

bool artifact_is_empty(const artifact_entry &artifact) { return artifact.tval == 0 && artifact.sval == 0; }

// The armour classes that "no negative base" reads the armour bonus of.
bool is_armour_tval(int tval) { return is_body_wear_tval(tval); }

// A kind without a negative base: weapons' to-hit and to-damage, armour's armour bonus.
bool has_no_negative_base(const object_entry &kind)
{
    // Both values must hold: a base of +3 to hit and -1 to damage fails.
    if (is_weapon_tval(kind.tval)) return kind.to_h >= 0 && kind.to_d >= 0;
    if (is_armour_tval(kind.tval)) return kind.to_a >= 0;
    return true;
}

bool is_dungeon_book(const object_entry &kind)
{
    return is_book_tval(kind.tval) && kind.sval >= FIRST_DUNGEON_BOOK;
}

bool is_rich_amulet(const object_entry &kind)
{
    // The same four svals raise the level rating by 10 in enchant_ring_or_amulet.
    return kind.tval == TVAL_AMULET && (kind.sval == 8 || kind.sval == 18 || kind.sval == 19 || kind.sval == 20);
}

bool is_artifact_work_mode()
{
    // In these two modes the great filter refuses chests and ammunition, and drop type 9 refuses
    // ammunition.
    return object_generation_mode == OBJECT_MODE_REWARD || object_generation_mode == OBJECT_MODE_RANDOM_ARTIFACT;
}

// A kind of the drop type's rows by number (drop types 2..4).
bool matches_drop_rows(int drop_type, const object_entry &kind)
{
    // A class may have several rows, so a row that fails just passes the question to the next one.
    for (const sval_range_entry &row : drop_sval_rows) {
        if (row.owner != drop_type || row.tval != kind.tval) continue;
        if (kind.sval < row.first || kind.sval > row.last) continue;
        // The slack keeps shallow kinds out of deep drops: a kind of level 20 with slack 10 is
        // taken up to object level 30 and refused from 31.
        if (row.level_slack == NO_LEVEL_SLACK || kind.level + row.level_slack >= object_level) return true;
    }
    return false;
}

// The drop type of the filter in force (a filter is a bare function, so it is kept here).
int filtered_drop_type = 0;
// A filter receives nothing but the kind index, so filtered_drop_type must be set before this is
// installed.
bool accept_filtered_drop_kind(int kind) { return test_kind_for_drop_type(filtered_drop_type, kind); }

int filtered_store = 0;
bool accept_filtered_store_kind(int kind) { return test_kind_for_store(filtered_store, kind); }

// 1 in 20 a level above 0 becomes much deeper (up to 128 times).
int boost_level(int level)
{
    if (level > 0 && roll_below(LEVEL_BOOST_CHANCE) == 0) {
        // The divisor runs from 1 to 128, so the result is at least one deeper: level 10 becomes
        // 11 with a divisor of 128, 321 with 4 and 1281 with 1.
        level = level * LEVEL_BOOST_SCALE / (roll_below(LEVEL_BOOST_SCALE) + 1) + 1;
    }
    return level;
}

// One draw among the first rows by their final weights (which total total).
int draw_kind_row(int rows, int total)
{
    // Weights are subtracted in turn until the draw falls inside one. With weights 10, 0, 30 a
    // draw of 10 skips the first two rows and lands in the third, so a row of weight 0 is not
    // picked.
    int v = roll_below(total);
    for (int i = 0; i < rows; i++) {
        const int weight = kind_allocation_table[i].final_probability;
        if (v < weight) return i;
        v -= weight;
    }
    // Reached just when total is larger than the sum of the weights; the last row is then a valid
    // answer.
    return rows - 1;
}

// The level artifacts are made for, or -1 when none may be made now.
int artifact_creation_level()
{
    if (in_store_mode() || option_is_on(OPT_adult_no_artifacts)) return -1;
    // Ordinary play goes by the depth the player stands at, so a level of 0 there makes no
    // artifact; the special modes go by object_level instead.
    const int level = object_generation_mode != OBJECT_MODE_DUNGEON ? object_level : player->dungeon_level;
    return level > 0 ? level : -1;
}

// An artifact deeper than the level is made only now and then.
bool passes_depth_roll(int artifact_level, int level)
{
    // An artifact 5 levels too deep passes 1 time in 10. The first test also keeps a range of 0
    // from reaching the roll.
    return artifact_level <= level || roll_below(2 * (artifact_level - level)) == 0;
}

// The object's flags from its kind and its ego item, which is all a new object has.
void collect_new_object_flags(const object_instance *object, std::uint32_t flags[3])
{
    flags[0] = flags[1] = flags[2] = 0;
    if (const object_entry *kind = lookup_object_kind(object->kind)) {
        for (int i = 0; i < 3; i++) flags[i] |= kind->flags[i];
    }
    if (const ego_item_entry *ego = lookup_ego_item(object->name2)) {
        for (int i = 0; i < 3; i++) flags[i] |= ego->flags[i];
    }
    if (const artifact_entry *artifact = lookup_artifact(object->name1)) {
        for (int i = 0; i < 3; i++) flags[i] |= artifact->flags[i];
    }
}

// Random extra powers of the ego's class: one, then 1 in 20 another, until the pool is spent.
void choose_extra_powers(object_instance *object, int pool)
{
    std::uint32_t bits = 0;
    // chosen is below pool whenever a bit is drawn, so a free bit exists and the walk after the
    // redraws comes to an end. A pool of 0 leaves no powers.
    for (int chosen = 0; chosen < pool;) {
        int bit = roll_below(pool);
        for (int redraw = 0; ((bits >> bit) & 1u) && redraw < DRAW_LOOP_LIMIT; redraw++) bit = roll_below(pool);
        while ((bits >> bit) & 1u) bit = (bit + 1) % pool;
        bits |= 1u << bit;
        chosen++;
        if (chosen >= pool || roll_below(20) != 0) break;
    }
    // Bit n marks power n within the class stored in extra_power_class, so the two fields must be
    // read together.
    object->extra_power_bits = bits;
}

// An ego item's own part of the magic: its extra powers, balance, curse and bonuses.
void apply_ego_item(object_instance *object, int level)
{
    const ego_item_entry *ego = lookup_ego_item(object->name2);
    if (!ego) {
        // An index with no entry is cleared; add_magic_to_object tests name2 again afterwards and
        // then treats the object as a plain one.
        object->name2 = 0;
        return;
    }

    if (ego->extra >= 1 && ego->extra < EXTRA_POWER_CLASS_COUNT) {
        object->extra_power_class = ego->extra;
        if (ego->extra == 5) {
            // Level 70 gives a maximum of 70 / 35 + 5 = 7, so the roll plus 1 is 1..8, cut to 6.
            // This comes first because the bonuses below read the pval.
            object->pval = static_cast<std::int16_t>(std::min(MAX_STAT_PVAL, roll_magic_bonus(level / 35 + 5, level) + 1));
        }
        choose_extra_powers(object, extra_power_pool_sizes[ego->extra]);
    }

    std::uint32_t flags[3];
    collect_new_object_flags(object, flags);
    // The flags include those of the kind, so a throwing weapon has this 1 in 3 chance whichever
    // of the two makes it throwable.
    if ((flags[2] & TR3_THROWING) && roll_below(3) == 0) object->ident |= IDENT_PERFECT_BALANCE;
    if (flags[2] & TR3_PERFECT_BALANCE) object->ident |= IDENT_PERFECT_BALANCE;

    if (ego->cost == 0) object->ident |= IDENT_BROKEN;
    if (ego->flags[2] & TR3_LIGHT_CURSE) object->ident |= IDENT_CURSED;

    // Bits set before this call count too, such as those of an enchant step that left the weapon
    // cursed; the ego's bonuses are then taken away instead of added.
    if (object->ident & (IDENT_CURSED | IDENT_BROKEN)) {
        // A maximum of 6 takes off 1..6, and a maximum of 0 leaves the field alone without using a
        // roll.
        if (ego->max_to_h) object->to_h = clamp16(object->to_h - (1 + roll_below(ego->max_to_h)));
        if (ego->max_to_d) object->to_d = clamp16(object->to_d - (1 + roll_below(ego->max_to_d)));
        if (ego->max_to_a) object->to_a = clamp16(object->to_a - (1 + roll_below(ego->max_to_a)));
        // A pval already set, as for a ruined digger, is not lowered a second time.
        if (ego->max_pval && object->pval == 0) object->pval = clamp16(object->pval - (1 + roll_below(ego->max_pval)));
    } else {
        if (ego->max_to_h) object->to_h = clamp16(object->to_h + 1 + roll_below(ego->max_to_h));
        if (ego->max_to_d) object->to_d = clamp16(object->to_d + 1 + roll_below(ego->max_to_d));
        if (ego->max_to_a) object->to_a = clamp16(object->to_a + 1 + roll_below(ego->max_to_a));
        if (ego->max_pval) {
            if (ego->flags[0] & TR1_STAT_BITS) {
                // The bonus roll can give 0, so at least 1 is forced. A pval of 4 with a raise of
                // 4 stops at 6.
                const int raise = std::max(1, roll_magic_bonus(ego->max_pval, level));
                object->pval = static_cast<std::int16_t>(std::min(MAX_STAT_PVAL, object->pval + raise));
            } else {
                // Without a stat the raise is an even draw of 1..max_pval, whatever the level.
                object->pval = clamp16(object->pval + 1 + roll_below(ego->max_pval));
            }
        }
    }

    raise_level_rating(ego->rating);
    // Comes last so that the name shown carries the bonuses just added.
    note_object_creation(object);
}

// Worn things and books with a pval below 0 count as broken: loading a game marks them so,
// and an object must be the same before a save and after the load.
void mark_broken_by_negative_pval(object_instance *object)
{
    const int tval = object->tval;
    // Must run after the last change to the pval, which is why add_magic_to_object calls it at
    // both of its ends.
    if ((is_wearable_tval(tval) || is_book_tval(tval)) && object->pval < 0) object->ident |= IDENT_BROKEN;
}

// The artifact in name1 is made: its powers, the rating and the special level.
void finish_artifact(object_instance *object)
{
    artifact_entry *artifact = lookup_artifact(object->name1);
    if (!artifact) {
        // Clearing name1 tells the caller that there is no artifact after all, and it goes on with
        // ordinary magic.
        object->name1 = 0;
        return;
    }
    // Both artifact draws skip entries marked here, which keeps an artifact from being made twice.
    artifact->created = 1;
    // Fills in the values before the note, which prints them as part of the name.
    init_object_from_artifact(object, object->name1);
    raise_level_rating(artifact->cost > ARTIFACT_RICH_COST ? 20 : 10);
    level_is_special = true;
    note_object_creation(object);
}

// Weapons and armour: an ego item for great (or terrible) ones, whose kind decides the power.
int choose_ego_for_power(object_instance *object, int power, bool good_or_great)
{
    if (power == OBJECT_POWER_GREAT || power == OBJECT_POWER_CURSED) {
        // The ego's own sign wins: a power of 2 can come back as -2 when a cursed ego is drawn,
        // and the other way round. With no ego the rolled power stands.
        const int chosen = choose_ego_item(object, good_or_great);
        if (chosen != 0) power = chosen;
    }
    return power;
}

}  // namespace

// --- kind filters ---

bool test_kind_for_drop_type(int drop_type, int kind_index)
{
    // An index without an entry is refused for every drop type, the default one included.
    const object_entry *kind = lookup_object_kind(kind_index);
    if (!kind) return false;
    const int tval = kind->tval;
    const bool base_ok = has_no_negative_base(*kind);
    switch (drop_type) {
    case 2:
    case 3:
        return matches_drop_rows(drop_type, *kind);
    case 4:
        // Three ways in: the rows, the artifact scroll unless the option forbids it, or a dungeon
        // book not too deep. A book of level 30 is taken from object level 26, as 30 - 5 is below
        // 26.
        if (matches_drop_rows(drop_type, *kind)) return true;
        if (tval == TVAL_SCROLL && kind->sval == SCROLL_ARTIFACT) return !option_is_on(OPT_adult_no_xtra_artifacts);
        return is_dungeon_book(*kind) && kind->level - 5 < object_level;
    case 5: return (tval == TVAL_SHIELD || tval == TVAL_DRAGON_SHIELD) && base_ok;
    case 6: return (tval == TVAL_HAFTED || tval == TVAL_POLEARM || tval == TVAL_SWORD) && base_ok;
    case 7:
        return (tval == TVAL_SOFT_ARMOR || tval == TVAL_HARD_ARMOR || tval == TVAL_DRAGON_ARMOR) && base_ok;
    case 8: return tval == TVAL_BOOTS;
    // Ammunition is left out in the reward and random artifact modes, which leaves launchers
    // alone.
    case 9: return tval == TVAL_LAUNCHER || (is_ammunition_tval(tval) && !is_artifact_work_mode());
    case 10: return tval == TVAL_CLOAK && base_ok;
    case 11: return tval == TVAL_GLOVES && base_ok;
    case 12: return tval == TVAL_HAFTED && base_ok;
    case 13: return (tval == TVAL_HELM || tval == TVAL_CROWN) && base_ok;
    case 14:
        return (tval == TVAL_CROWN && base_ok) || is_rich_amulet(*kind) ||
               (tval == TVAL_RING && kind->sval == RING_SPEED);
    case 15: return (tval == TVAL_DRAGON_ARMOR || tval == TVAL_DRAGON_SHIELD) && base_ok;
    case 16: return tval == TVAL_CHEST;
    case 17: return tval == TVAL_MAGIC_BOOK && kind->sval >= FIRST_DUNGEON_BOOK;
    case 18: return tval == TVAL_PRAYER_BOOK && kind->sval >= FIRST_DUNGEON_BOOK;
    case 19: return tval == TVAL_SWORD && base_ok;
    case 20: return tval == TVAL_POLEARM && base_ok;
    case 21: return tval == TVAL_DIGGER && base_ok;
    // Types without a case, 0 and 1 among them, accept any kind that exists.
    default: return true;
    }
}

bool accept_great_kind(int kind_index)
{
    const object_entry *kind = lookup_object_kind(kind_index);
    if (!kind) return false;
    const int tval = kind->tval;
    // Asked before the weapon classes, so ammunition passes here without a look at its base
    // bonuses.
    if (tval == TVAL_CHEST || is_ammunition_tval(tval)) return !is_artifact_work_mode();
    if (tval == TVAL_LAUNCHER || tval == TVAL_HAFTED || tval == TVAL_POLEARM || tval == TVAL_SWORD) {
        return has_no_negative_base(*kind);
    }
    if (is_armour_tval(tval)) return has_no_negative_base(*kind);
    if (tval == TVAL_RING) return kind->sval == RING_SPEED;
    // Scrolls other than these two fall through to the refusal at the end.
    if (tval == TVAL_SCROLL) {
        if (kind->sval == SCROLL_ACQUIREMENT) return true;
        if (kind->sval == SCROLL_ARTIFACT) return !option_is_on(OPT_adult_no_xtra_artifacts);
    }
    return false;
}

bool accept_good_kind(int kind_index)
{
    // Good takes in all that great accepts; the lines below just widen it.
    if (accept_great_kind(kind_index)) return true;
    const object_entry *kind = lookup_object_kind(kind_index);
    if (!kind) return false;
    if (kind->tval == TVAL_DIGGER) return has_no_negative_base(*kind);
    if (is_rich_amulet(*kind)) return true;
    // The two scrolls of the great filter were settled above, so one more is added here and the
    // rest are refused.
    if (kind->tval == TVAL_SCROLL) return kind->sval == SCROLL_DEEP_DESCENT;
    if (kind->tval == TVAL_POTION) {
        // Below object level 86 no potion counts as good.
        return kind->sval >= POTION_DEEP_FIRST && kind->sval <= POTION_DEEP_LAST && object_level >= POTION_DEEP_LEVEL;
    }
    // Looser than the limit of drop type 4: a book of level 40 is taken from object level 26, as
    // 40 - 15 is below 26.
    return is_dungeon_book(*kind) && kind->level - 15 < object_level;
}

bool test_kind_for_store(int store, int kind_index)
{
    const object_entry *kind = lookup_object_kind(kind_index);
    if (!kind || store < 0 || store >= STORE_THEME_COUNT) return false;
    // The black market does not use the rows: it takes weapons and armour by their base bonuses
    // and everything else but chests by cost.
    if (store == BLACK_MARKET) {
        if (kind->tval == TVAL_CHEST) return false;
        if (is_weapon_tval(kind->tval) || is_armour_tval(kind->tval)) return has_no_negative_base(*kind);
        return kind->cost >= BLACK_MARKET_LEAST_COST;
    }
    // A negative cost keeps a kind out of the ordinary stores even when a row names it.
    if (kind->cost < 0) return false;
    // Once the player has explored feeling squares the stores widen their ranges to the
    // whole of each class they deal in; the general store keeps to plain lights.
    const bool widened = exploration_counter != 0 && !(store == GENERAL_STORE && kind->tval == TVAL_LIGHT);
    for (const sval_range_entry &row : store_sval_rows) {
        if (row.owner != store || row.tval != kind->tval) continue;
        // When widened, the row's class alone counts, so any sval of that class passes.
        if (widened || (kind->sval >= row.first && kind->sval <= row.last)) return true;
    }
    return false;
}

bool select_store_kind_filter(int store)
{
    if (store < 0 || store >= STORE_THEME_COUNT) return false;
    // The filter reads this, so it is set before the filter is installed.
    filtered_store = store;
    // The filter stays in force after the return and the one it replaced is not handed back, so
    // the caller must see to the next one.
    install_kind_filter(accept_filtered_store_kind);
    return true;
}

bool select_drop_kind_filter(int drop_type)
{
    // Types chosen by class and base alone. For the others, such as 2..4, 14 and 16..18, the call
    // returns false and leaves the filter in force untouched.
    const bool class_filter = (drop_type >= 5 && drop_type <= 13) || drop_type == 15 ||
                              (drop_type >= 19 && drop_type <= 21);
    if (!class_filter) return false;
    filtered_drop_type = drop_type;
    install_kind_filter(accept_filtered_drop_kind);
    return true;
}

// --- the kind draw ---

int pick_kind_for_depth(int level)
{
    // 0 is the answer for no kind, here and when nothing passes the filter; callers must test for
    // it.
    if (!kind_allocation_table || kind_allocation_count <= 0) return 0;
    level = boost_level(level);

    int rows = 0;
    int total = 0;
    for (; rows < kind_allocation_count; rows++) {
        allocation_entry &row = kind_allocation_table[rows];
        // Stopping here relies on the table being sorted by rising level; rows counts the leading
        // rows that may be drawn.
        if (row.level > level) break;
        // Copied afresh on each call, since the chest rule below may have zeroed it in an earlier
        // one.
        row.final_probability = row.filtered_probability;
        // A chest holds no further chest.
        if (object_generation_mode == OBJECT_MODE_CHEST) {
            const object_entry *kind = lookup_object_kind(row.index);
            if (kind && kind->tval == TVAL_CHEST) row.final_probability = 0;
        }
        total += row.final_probability;
    }
    // Everything in reach was filtered out; returning now keeps the draw from being asked for one
    // of 0.
    if (total == 0) return 0;

    int pick = draw_kind_row(rows, total);
    // Of two or three draws the one from the deeper row tends to stay.
    const int extra = roll_below(100);
    for (int round = 0; round < 2; round++) {
        // An extra of 60 or more means a single draw (40%), 10..59 two draws (50%) and 0..9 three
        // (10%).
        if (extra >= (round == 0 ? 60 : 10)) break;
        const int earlier = pick;
        pick = draw_kind_row(rows, total);
        // The earlier row comes back only when strictly deeper; on equal levels the new draw
        // stays.
        if (kind_allocation_table[earlier].level > kind_allocation_table[pick].level) pick = earlier;
    }
    return kind_allocation_table[pick].index;
}

// --- making an object ---

bool create_random_object(object_instance *object, bool good, bool great, int drop_type)
{
    // A type outside the range is treated as no type at all.
    if (drop_type < 0 || drop_type >= DROP_TYPE_COUNT) drop_type = 0;

    // One chance in 1000 for a special artifact, 1 in 10 for good or great drops; jewels double
    // both, to 1 in 500 and 1 in 5.
    int divisor = (good || great) ? 10 : 1000;
    if (drop_type == DROP_TYPE_JEWELS) divisor /= 2;
    // The object is written only when this succeeds, so a failure leaves it as it was for the kind
    // draw.
    const bool special = roll_below(divisor) == 0 && make_special_artifact(object);

    if (!special) {
        int kind;
        if (drop_type != 0 || good || great) {
            allocation_filter filter = nullptr;
            // Type 1 has no filter of its own: it uses the great or good one when asked, else
            // none. Great is tested before good because both may be set.
            if (drop_type >= 2) {
                filtered_drop_type = drop_type;
                filter = accept_filtered_drop_kind;
            } else if (great) {
                filter = accept_great_kind;
            } else if (good) {
                filter = accept_good_kind;
            }
            // The filter in force before is kept and put back straight after the draw, even when
            // the draw finds nothing.
            const allocation_filter before = install_kind_filter(filter);
            // Good and great drops draw as if 10 levels deeper.
            kind = pick_kind_for_depth((good || great) ? object_level + 10 : object_level);
            install_kind_filter(before);
        } else {
            kind = pick_kind_for_depth(object_level);
        }
        // Nothing has been written to the object at this point, so the caller must not use it.
        if (kind == 0) return false;
        init_object_from_kind(object, kind);
    }

    // A special artifact comes here too: its name1 is already set, so the call just completes it.
    add_magic_to_object(object, object_level, true, good, great);

    if (object->tval == TVAL_SPIKE || is_ammunition_tval(object->tval)) {
        // Set after the magic because make_normal_artifact refuses anything whose number is not 1.
        object->number = static_cast<byte>(roll_dice(6, 7));
    }

    if (!(object->ident & (IDENT_CURSED | IDENT_BROKEN))) {
        const object_entry *kind = lookup_object_kind(object->kind);
        if (kind && kind->level > player->dungeon_level) {
            // The rating grows by how far out of depth the kind is: a level 30 kind at depth 20
            // adds 10. Cursed and broken objects add nothing here.
            raise_level_rating(kind->level - player->dungeon_level);
            note_object_creation(object);
        }
    }
    return true;
}

void add_magic_to_object(object_instance *object, int level, bool allow_artifact, bool good, bool great)
{
    level = std::clamp(level, 0, MAX_MAGIC_LEVEL);
    // f1 is the percentage for good, f2 that for great among the good. Level 0 gives 10 and 5,
    // level 30 gives 40 and 20, and from level 65 on they stay at 75 and 20.
    const int f1 = std::min(level + 10, 75);
    const int f2 = std::min(f1 / 2, 20);

    int power = 0;
    if (good || great || roll_below(100) < f1) {
        power = 1;
        if (great || roll_below(100) < f2) power = 2;
    } else if (roll_below(100) < f1 && object_generation_mode != OBJECT_MODE_CHEST) {
        power = -1;
        if (roll_below(100) < f2) power = -2;
    }

    int tries = power == OBJECT_POWER_GREAT ? 1 : 0;
    // Each try repeats all the artifact rolls. Good and great together earn four, or two for a
    // reward; a power of 2 alone earns one.
    if (good && great) tries = object_generation_mode == OBJECT_MODE_REWARD ? 2 : 4;
    // An object that already names an artifact must not draw another over it.
    if (!allow_artifact || object->name1) tries = 0;
    for (int i = 0; i < tries; i++) {
        if (make_normal_artifact(object)) break;
    }

    if (object->name1) {
        finish_artifact(object);
        // Asked again because finish_artifact clears name1 when it has no entry; such an object
        // goes on as an ordinary one.
        if (object->name1) {
            mark_broken_by_negative_pval(object);
            // Leaving here keeps the class steps from adding random bonuses to the artifact's
            // fixed values.
            return;
        }
    }

    const bool good_or_great = good || great;
    const int tval = object->tval;
    if (is_weapon_tval(tval)) {
        // The ego comes before the enchantment, as its sign decides whether the bonuses are added
        // or taken away.
        power = choose_ego_for_power(object, power, good_or_great);
        if (power != 0) enchant_weapon(object, level, power);
    } else if (is_dragon_armour_tval(tval)) {
        // Dragon armour is always made great, with an ego item of its dragon.
        power = OBJECT_POWER_GREAT;
        if (!object->name1 && !object->name2) {
            for (int i = 0; i < DRAGON_EGO_TRIES; i++) {
                // One draw can fail by chance, since choose_ego_item gives nothing when the
                // weights fall short of 100, so it is repeated.
                if (choose_ego_item(object, true) != 0) break;
            }
        }
        enchant_armour(object, level, power);
    } else if (is_body_wear_tval(tval)) {
        power = choose_ego_for_power(object, power, good_or_great);
        if (power != 0) enchant_armour(object, level, power);
    } else if (is_jewellery_tval(tval)) {
        // Half of the jewellery that rolled no power is made bad, so fewer pieces stay plain than
        // in other classes.
        if (power == 0 && roll_below(2) == 0) power = -1;
        enchant_ring_or_amulet(object, level, power);
    } else {
        // Lights and books may take an ego item; every other class only its own magic.
        if ((tval == TVAL_LIGHT || is_book_tval(tval)) &&
            (power == OBJECT_POWER_GREAT || power == OBJECT_POWER_CURSED)) {
            // The result is not needed: enchant_other_object does not use the power.
            choose_ego_item(object, good_or_great);
        }
        enchant_other_object(object, level, power, good, great);
    }

    // Runs after the class step, so the ego's bonuses are added to the enchanted values and its
    // curse test sees the bits set there.
    if (object->name2) apply_ego_item(object, level);

    // The worth and curse of the kind count only without an ego item, whose own cost and flags
    // decide otherwise.
    if (!object->name2) {
        if (const object_entry *kind = lookup_object_kind(object->kind)) {
            if (kind->cost == 0) object->ident |= IDENT_BROKEN;
            if (kind->flags[2] & TR3_LIGHT_CURSE) object->ident |= IDENT_CURSED;
        }
    }
    mark_broken_by_negative_pval(object);
}

int roll_magic_bonus(int max, int level)
{
    if (max <= 0) return 0;
    level = std::clamp(level, 0, MAX_MAGIC_LEVEL);
    // Mean and spread are rounded up by chance to keep their fractions. Max 10 at level 30 gives
    // 300 / 128, a mean of 2, or 3 in 44 of 128 cases; the spread is 2 or 3, half the time each.
    int mean = max * level / 128;
    if (roll_below(128) < (max * level) % 128) mean++;
    int spread = max / 4;
    if (roll_below(4) < max % 4) spread++;
    const int value = pick_normal_value(clamp16(mean), clamp16(spread));
    // The tails of the normal draw are cut, so callers can count on 0..max.
    return std::clamp(value, 0, max);
}

int choose_ego_item(object_instance *object, bool only_good)
{
    // An object carries at most one name, so a second call on an ego item does nothing and returns
    // 0.
    if (object->name1 || object->name2) return 0;
    if (!ego_allocation_table || ego_allocation_count <= 0) return 0;
    // The boost is rolled anew here, apart from the one in the kind draw, so a shallow object can
    // get a deep ego.
    const int level = boost_level(object_level);

    int total = 0;
    for (int i = 0; i < ego_allocation_count; i++) {
        allocation_entry &row = ego_allocation_table[i];
        // Zeroed before any test because the draw below walks the whole table, skipped rows
        // included.
        row.final_probability = 0;
        if (row.level > level) continue;
        const ego_item_entry *ego = lookup_ego_item(row.index);
        // name2 is a byte: an ego beyond it could not be named by an object.
        if (!ego || row.index > 255) continue;
        if (only_good && (ego->flags[2] & TR3_LIGHT_CURSE)) continue;
        for (int slot = 0; slot < EGO_ITEM_RANGE_COUNT; slot++) {
            if (ego->tval[slot] == object->tval && ego->min_sval[slot] <= object->sval &&
                object->sval <= ego->max_sval[slot]) {
                row.final_probability = row.filtered_probability;
                // Counts the ego once even when two of its ranges cover the object.
                break;
            }
        }
        total += row.final_probability;
    }

    // A total below 100 leaves that much chance of no ego item.
    if (1 + roll_below(100) > total) return 0;

    int v = roll_below(total);
    for (int i = 0; i < ego_allocation_count; i++) {
        const allocation_entry &row = ego_allocation_table[i];
        if (v < row.final_probability) {
            object->name2 = static_cast<byte>(row.index);
            // The sign replaces the caller's power: -2 for an ego with the light curse, 2 for the
            // others.
            return (lookup_ego_item(row.index)->flags[2] & TR3_LIGHT_CURSE) ? -2 : 2;
        }
        v -= row.final_probability;
    }
    return 0;
}

// --- artifacts ---

bool make_special_artifact(object_instance *object)
{
    const int level = artifact_creation_level();
    if (level < 0 || !artifact_info || !game_limits) return false;

    // name1 is a byte, so indexes from 256 on are out of reach.
    const int first_normal = std::min<int>({game_limits->first_normal_artifact, game_limits->artifact_count, 256});
    // Artifact 0 can never be named by an object (name1 0 is none).
    for (int a = 1; a < first_normal; a++) {
        const artifact_entry &artifact = artifact_info[a];
        if (artifact_is_empty(artifact) || artifact.created) continue;
        if (object_generation_mode == OBJECT_MODE_REWARD && (artifact.flags[2] & TR3_ANY_CURSE)) continue;
        // An artifact must pass three gates in turn: its depth, its rarity and the level of its
        // base kind. The first to pass all of them ends the search, so lower indexes get their
        // chance first.
        if (!passes_depth_roll(artifact.level, level)) continue;
        if (roll_below(artifact.rarity) != 0) continue;

        const int kind_index = find_kind_by_tval_sval(artifact.tval, artifact.sval);
        const object_entry *kind = lookup_object_kind(kind_index);
        if (!kind) continue;
        // A base kind 10 levels deeper than the level passes 1 time in 50.
        if (level >= kind->level || roll_below(5 * (kind->level - level)) == 0) {
            // The kind must be laid down before name1 is set; the artifact's own values follow
            // later, in finish_artifact.
            init_object_from_kind(object, kind_index);
            object->name1 = static_cast<byte>(a);
            return true;
        }
    }
    return false;
}

bool make_normal_artifact(object_instance *object)
{
    const int level = artifact_creation_level();
    if (level < 0 || !artifact_info || !game_limits) return false;

    // The chance of a random artifact falls with depth: 1 in 80 at level 30, 1 in 150 at level
    // 100.
    if (test_artifact_base_tval(object) && !option_is_on(OPT_adult_no_xtra_artifacts) &&
        roll_below(std::max(level + 50, 1)) == 0) {
        int power = level + 10;
        // At level 30 the power starts at 40, and each lucky 1 in 25 roll adds 25 and earns
        // another.
        for (int i = 0; i < STREAK_LIMIT && roll_below(25) == 0; i++) power += 25;
        if (create_artifact_from_object(object, power, false)) return true;
    }

    // A stack cannot become one of the fixed artifacts.
    if (object->number != 1) return false;
    // Ends before the quest artifacts, which are not made by this draw.
    const int end = std::min<int>({game_limits->quest_artifact_index, game_limits->artifact_count, 256});
    for (int a = std::max<int>(game_limits->first_normal_artifact, 1); a < end; a++) {
        const artifact_entry &artifact = artifact_info[a];
        if (artifact_is_empty(artifact) || artifact.created) continue;
        // Unlike a special artifact, this one must match the base object already made, in class
        // and kind.
        if (artifact.tval != object->tval || artifact.sval != object->sval) continue;
        if (object_generation_mode == OBJECT_MODE_REWARD && (artifact.flags[2] & TR3_ANY_CURSE)) continue;
        if (!passes_depth_roll(artifact.level, level)) continue;
        if (roll_below(std::max<int>(artifact.rarity, 1)) != 0) continue;
        // Just the name is set; the caller's finish_artifact copies the values and marks the
        // artifact as created.
        object->name1 = static_cast<byte>(a);
        return true;
    }
    return false;
}

void init_object_from_artifact(object_instance *object, int artifact_index)
{
    const artifact_entry *artifact = lookup_artifact(artifact_index);
    if (!artifact) return;
    // The artifact's values replace those of the kind rather than add to them.
    object->pval = artifact->pval;
    object->ac = artifact->ac;
    object->damage_dice = artifact->damage_dice;
    object->damage_sides = artifact->damage_sides;
    object->to_a = artifact->to_a;
    object->to_h = artifact->to_h;
    object->to_d = artifact->to_d;
    object->weight = artifact->weight;

    const int depth = player->dungeon_level;
    if (depth > 0) {
        // Held to 255 because the field is a byte.
        object->extra_power_class = static_cast<byte>(std::min(depth, 255));
    } else if (object_generation_mode == OBJECT_MODE_CHEST) {
        object->extra_power_class = MADE_IN_CHEST;
    } else if (object_generation_mode == OBJECT_MODE_REWARD) {
        object->extra_power_class = MADE_AS_REWARD;
    } else {
        object->extra_power_class = 0;
    }

    if (artifact->cost == 0) object->ident |= IDENT_BROKEN;
    if (artifact->flags[2] & TR3_LIGHT_CURSE) object->ident |= IDENT_CURSED;
    if (artifact->flags[2] & TR3_PERFECT_BALANCE) object->ident |= IDENT_PERFECT_BALANCE;
}

// --- the class steps ---

void enchant_weapon(object_instance *object, int level, int power)
{
    // Drawn in this order whatever the power, so a seed gives the same weapon.
    int h1 = 1 + roll_below(5);
    // h1 comes to 1..10, an even 1..5 plus a level-dependent 0..5; a great weapon adds h2 as well,
    // for 1..20 in all.
    h1 += roll_magic_bonus(5, level);
    int d1 = 1 + roll_below(5);
    d1 += roll_magic_bonus(5, level);
    const int h2 = roll_magic_bonus(10, level);
    const int d2 = roll_magic_bonus(10, level);

    if (power > 0) {
        object->to_h = clamp16(object->to_h + h1);
        object->to_d = clamp16(object->to_d + d1);
        if (power > 1) {
            object->to_h = clamp16(object->to_h + h2);
            object->to_d = clamp16(object->to_d + d2);
        }
    } else if (power < 0) {
        object->to_h = clamp16(object->to_h - h1);
        object->to_d = clamp16(object->to_d - d1);
        if (power < -1) {
            object->to_h = clamp16(object->to_h - h2);
            object->to_d = clamp16(object->to_d - d2);
        }
        // The sum decides: a strong base can absorb the loss, so +3 to hit and -3 to damage is not
        // cursed.
        if (object->to_h + object->to_d < 0) object->ident |= IDENT_CURSED;
    }

    if (object->tval == TVAL_DIGGER) {
        if (power == -2) {
            // A very bad digger gets -6..-10 whatever its kind, while a bad one keeps the size of
            // its pval and loses the sign.
            object->pval = static_cast<std::int16_t>(-(6 + roll_below(5)));
        } else if (power == -1) {
            object->pval = clamp16(-object->pval);
        }
        // Diggers do not take part in the growth of dice below.
        return;
    }

    const bool gains_dice = is_ammunition_tval(object->tval) || object->tval == TVAL_HAFTED ||
                            object->tval == TVAL_POLEARM || object->tval == TVAL_SWORD;
    if (!gains_dice || power <= 0) return;
    const int chance = power == OBJECT_POWER_GREAT ? 15 : 35;
    // Each success allows one more roll, so long runs are possible but rare. The product test
    // keeps a weapon without dice or sides from gaining any.
    while (object->damage_dice * object->damage_sides > 0 && object->damage_dice < MAX_DAMAGE_DICE &&
           roll_below(chance) == 0) {
        object->damage_dice++;
    }
    while (object->damage_dice * object->damage_sides > 0 && object->damage_sides < MAX_DAMAGE_DICE &&
           roll_below(chance) == 0) {
        object->damage_sides++;
    }
}

void enchant_armour(object_instance *object, int level, int power)
{
    int a1 = 1 + roll_below(5);
    a1 += roll_magic_bonus(5, level);
    const int a2 = roll_magic_bonus(10, level);

    if (power > 0) {
        object->to_a = clamp16(object->to_a + a1);
        if (power > 1) object->to_a = clamp16(object->to_a + a2);
    } else if (power < 0) {
        object->to_a = clamp16(object->to_a - a1);
        if (power < -1) object->to_a = clamp16(object->to_a - a2);
        // Armour with a high enough base stays at 0 or above and is not cursed.
        if (object->to_a < 0) object->ident |= IDENT_CURSED;
    }

    // The name shown has the enchantment but not the ego's bonuses; apply_ego_item adds those
    // later and makes its own note.
    if (object->tval == TVAL_DRAGON_ARMOR || object->tval == TVAL_DRAGON_SHIELD) note_object_creation(object);
}

void enchant_ring_or_amulet(object_instance *object, int level, int power)
{
    // The parts of each value are drawn left to right, one statement each.
    auto rmb = [level](int max) { return roll_magic_bonus(max, level); };
    // C++ does not fix the order in which the parts of one sum are evaluated, so a single
    // expression could spend the random numbers in a different order. The sum for (5, 5, 1) runs
    // from 1 to 10.
    auto sum3 = [&](int a, int b, int c) {   // roll_below(a) + rmb(b) + c
        int v = roll_below(a);
        v += rmb(b);
        return v + c;
    };
    const bool bad = power < 0;
    // At level 70 the roll is out of 7, plus 1, and anything above 6 is cut.
    auto stat_pval = [&]() { return std::min(MAX_STAT_PVAL, rmb(level / 35 + 5) + 1); };
    auto set16 = [](std::int16_t &field, int value) { field = clamp16(value); };
    // A bad one is cursed and its values turn against the wearer.
    auto spoil_pval = [&]() {
        if (!bad) return;
        make_cursed(object);
        // Needs the positive value already in place, so call it after setting the pval.
        set16(object->pval, -object->pval);
    };

    if (object->tval == TVAL_RING) {
        switch (object->sval) {
        case 0: {
            // Cursed whatever the power, with both values drawn positive and stored negative.
            make_cursed(object);
            const int a = rmb(10);
            set16(object->to_a, -(a + 5));
            const int p = rmb(5);
            set16(object->pval, -(p + 1));
            break;
        }
        case 1:
            // Cursed but not marked broken, unlike the other cursed rings here.
            object->ident |= IDENT_CURSED;
            break;
        case 2:
        case 3:
            make_cursed(object);
            set16(object->pval, -(rmb(5) + 1));
            break;
        case 16:
            // At level 50 this gives 16..30: 0..4, plus 0..10, plus 16.
            set16(object->to_a, sum3(5, 10, level / 5 + 6));
            if (bad) {
                make_cursed(object);
                set16(object->to_a, -object->to_a);
            }
            break;
        case 17:
        case 18:
        case 19:
        case 38:
            // The power is not looked at, so a bad roll leaves these four rings uncursed.
            set16(object->to_a, sum3(5, 10, level / 10 + 6));
            break;
        case 23:
            set16(object->pval, rmb(5) + 1);
            spoil_pval();
            break;
        case 24:
        case 25:
        case 26:
        case 27:
            set16(object->pval, stat_pval());
            spoil_pval();
            break;
        case 28:
            set16(object->to_h, sum3(3, 7, level / 10 + 6));
            if (bad) {
                make_cursed(object);
                set16(object->to_h, -object->to_h);
            }
            break;
        case 29:
            set16(object->to_d, sum3(3, 7, level / 10 + 6));
            if (bad) {
                make_cursed(object);
                set16(object->to_d, -object->to_d);
            }
            break;
        case 30:
            // Damage is drawn before to-hit; swapping the two lines would change what a given seed
            // yields.
            set16(object->to_d, sum3(5, 5, level / 10 + 1));
            set16(object->to_h, sum3(5, 5, level / 10 + 1));
            if (bad) {
                make_cursed(object);
                set16(object->to_d, -object->to_d);
                set16(object->to_h, -object->to_h);
            }
            break;
        case RING_SPEED: {
            int pval = sum3(5, 5, 1);
            // Each won coin flip adds 1 to a base of 1..10, so half of these rings gain nothing
            // and a quarter gain exactly 1.
            for (int i = 0; i < STREAK_LIMIT && roll_below(2) == 0; i++) pval++;
            set16(object->pval, pval);
            // A cursed speed ring adds nothing to the level rating and is not noted.
            if (bad) {
                spoil_pval();
            } else {
                raise_level_rating(25);
                note_object_creation(object);
            }
            break;
        }
        default:
            break;
        }
        return;
    }

    if (object->tval != TVAL_AMULET) return;
    switch (object->sval) {
    case 0: {
        make_cursed(object);
        const int p = sum3(5, 5, 1);
        set16(object->pval, -p);
        const int a = sum3(5, 5, 1);
        set16(object->to_a, -a);
        break;
    }
    case 5:
        set16(object->pval, sum3(5, 5, 1));
        spoil_pval();
        break;
    case 6:
    case 7:
    case 21:
        set16(object->pval, stat_pval());
        spoil_pval();
        break;
    case 8: {
        // Neither this amulet nor 13, 18, 19 and 20 looks at the power, so a bad roll does not
        // curse them.
        set16(object->pval, rmb(3) + 1);
        set16(object->to_a, sum3(5, 5, 1));
        raise_level_rating(10);
        note_object_creation(object);
        break;
    }
    case 13:
        set16(object->pval, sum3(5, 5, 1));
        break;
    case 18:
    case 20:
        set16(object->pval, rmb(3) + 1);
        raise_level_rating(10);
        note_object_creation(object);
        break;
    case 19: {
        set16(object->to_h, rmb(4) + 1);
        set16(object->to_d, rmb(4) + 1);
        set16(object->pval, rmb(2) + 1);
        raise_level_rating(10);
        note_object_creation(object);
        break;
    }
    default:
        break;
    }
}

void enchant_other_object(object_instance *object, int level, int power, bool good, bool great)
{
    (void)level;
    (void)power;
    switch (object->tval) {
    case TVAL_CHEST: {
        // Object level 30 with good and great makes a chest of level 40.
        int chest_level = object_level + (good ? 5 : 0) + (great ? 5 : 0);
        chest_level = std::clamp(chest_level, 1, CHEST_LEVEL_LIMIT);
        raise_level_rating(5);
        // A reward chest is marked by a negative level.
        if (object_generation_mode == OBJECT_MODE_REWARD) chest_level = -chest_level;
        // The chest's level is kept in the pval, so readers must take the sign off before using it
        // as a level.
        object->pval = static_cast<std::int16_t>(chest_level);
        // The same field that marks an ego's power class holds the type of contents for a chest;
        // it is drawn from object_level, without the good and great additions.
        object->extra_power_class = static_cast<byte>(pick_chest_contents_type());
        break;
    }
    case TVAL_LIGHT:
        // Gives 501..3000 turns of light for the first kind and 501..8000 for the second.
        if (object->sval == 0) object->timeout = static_cast<std::int16_t>(501 + roll_below(2500));
        if (object->sval == 1) object->timeout = static_cast<std::int16_t>(501 + roll_below(7500));
        break;
    case TVAL_STAFF:
        roll_staff_charges(object);
        break;
    case TVAL_WAND:
        roll_wand_charges(object);
        break;
    case TVAL_ROD:
        if (const object_entry *kind = lookup_object_kind(object->kind)) object->pval = kind->pval;
        break;
    default:
        break;
    }
}

void roll_wand_charges(object_instance *object)
{
    // A kind beyond the table keeps the pval it had, and so does one whose spread is 0.
    if (object->sval >= WAND_CHARGE_COUNT) return;
    const charge_roll &roll = wand_charge_table[object->sval];
    // A base of 6 with a spread of 10 gives 6..15 charges.
    if (roll.spread > 0) object->pval = static_cast<std::int16_t>(roll.base + roll_below(roll.spread));
}

void roll_staff_charges(object_instance *object)
{
    if (object->sval >= STAFF_CHARGE_COUNT) return;
    const charge_roll &roll = staff_charge_table[object->sval];
    if (roll.spread > 0) object->pval = static_cast<std::int16_t>(roll.base + roll_below(roll.spread));
}

int pick_chest_contents_type()
{
    const int level = std::max<int>(object_level, 0);
    const int q = level / 4;
    // Keeps v at 100 or below. Level 40 draws 11..50; level 90 has q = 22 and a range of 78, so it
    // draws 23..100.
    const int range = level + q > 100 ? 100 - q : level;
    const int v = q + roll_below(range) + 1;
    // v is at least q + 1, so gold is possible just below level 40.
    if (v <= 10) return CHEST_CONTENTS_GOLD;
    if (v <= 25) return 2 + roll_below(3);
    if (v <= 60) return 2 + roll_below(12);
    if (v <= 99) return 5 + roll_below(10);
    // Needs v = 100, which is out of reach below level 80.
    return 15;
}

// --- gold ---

bool create_gold_object(object_instance *object)
{
    const int level = std::max<int>(object_level, 0);
    // Level 20 gives coins 1..12, since the roll of 0..21 plus 3 is halved.
    int coin = (roll_below(level + 2) + 3) / 2;
    if (roll_below(20) == 0) coin += 1 + roll_below(level + 1);
    // Replaces the coin after both rolls, so a forced coin uses up the same random numbers as a
    // free one.
    if (forced_coin_kind != 0) coin = forced_coin_kind;
    coin = std::clamp(coin, 1, COIN_KIND_COUNT);

    const int kind_index = find_kind_by_tval_sval(TVAL_GOLD, coin);
    const object_entry *kind = lookup_object_kind(kind_index);
    if (!kind) return false;
    init_object_from_kind(object, kind_index);

    const int cost = std::max(kind->cost, 0);
    int value = cost;
    // A cost of 40 leads to 40 + 8..320 + 1..8, so 49..368 in all.
    value += 8 * (1 + roll_below(cost));
    value += roll_below(8) + 1;
    if (object_generation_mode != OBJECT_MODE_DUNGEON) {
        int bonus = roll_below(4);
        bonus += roll_below(4);
        // Gold made outside ordinary play is richer: at level 20 this adds 350..650.
        value += (bonus + level / 4 + 2) * 50;
    }
    // For gold the pval is the amount, held to what the 16-bit field can carry and to at least 1.
    object->pval = static_cast<std::int16_t>(std::clamp(value, 1, static_cast<int>(INT16_MAX)));
    return true;
}

// --- notes ---

void note_object_creation(const object_instance *object)
{
    if (!option_is_on(OPT_cheat_peek)) return;
    // The name is made from a copy marked as known, so the player sees it in full while the real
    // object stays unidentified.
    object_instance known = *object;
    known.ident |= IDENT_STORE_KNOWN;
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, &known, false, 3);
    // An artifact is tested first, so an object with both names is reported as an artifact.
    if (object->name1) {
        show_message_format("アーティファクト (%s)", name);
    } else if (object->name2) {
        show_message_format("エゴアイテム (%s)", name);
    } else {
        show_message_format("アイテム (%s)", name);
    }
}
