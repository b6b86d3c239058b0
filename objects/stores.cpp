// The town's stores: their records, prices, what they buy, stacking and order of stock,
// new stock, sell-off and turnover.
#include "objects/stores.h"

#include <algorithm>
#include <cstring>

#include "core/memory.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "objects/floor_piles.h"
#include "objects/object_creation.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_values.h"
#include "objects/objects_state.h"
#include "objects/random_artifacts.h"
#include "player/player_state.h"
#include "player/stat_tables.h"
#include "records/option_table.h"
#include "world/depth_allocation.h"
#include "world/generate.h"
#include "world/world_state.h"

// Runs the stock of the town's stores: keeps a packed, ordered array of entries for each store,
// prices and accepts objects, and ages the stock over time. select_store sets current_store and
// current_owner, and pricing, room checks, insertion into a shop and changes of count all read
// them, so a store has to be selected first; the home's insertion goes to its own record directly.
// Turnover selects the store, sells random entries down to a low mark, then makes new ones up to a
// high mark under the store's kind filter. New objects pass from kind pick through magic,
// valuation and stack size into insertion, which merges with a matching entry before it takes a
// new slot.
store_record *store_records = nullptr;
// -1 means that no store is selected; valid_store rejects it, so routines that go through
// current_record then do nothing or report failure.
int current_store = -1;
// Points into shop_own_info and is not owned here. It is null when no owner record was found, and
// prices then use a race percent of 100.
const shop_own_entry *current_owner = nullptr;

namespace {

constexpr int NEW_STOCK_TRIES = 10;
constexpr int SHOP_LEVEL_BONUS = 15;
// Stands in for the rolled level when a kind is picked for a shop other than the black market
// while exploration_counter is 0.
constexpr int TOWN_STOCK_LEVEL = 100;
constexpr int STAPLE_KEPT_COUNT = 60;
// These two bound both marks of a turnover, in entries and not in items. The staple count can
// still raise the low mark above its bound.
constexpr int TURNOVER_LOW = 6;
constexpr int TURNOVER_HIGH = 18;
constexpr int OWNER_CHANGE_DISCOUNT = 40;
// Draws of sell-off or of new stock without the stock count moving, before turnover
// takes the stock as it stands: a store whose kinds make nothing it will sell, or whose
// every pick joins a full stack, could otherwise draw for ever.
constexpr int TURNOVER_IDLE_LIMIT = 200;

bool valid_store(int store) { return store_records && store >= 0 && store < STORE_COUNT; }

store_record &store_at(int store) { return store_records[store]; }

store_record *current_record() { return valid_store(current_store) ? &store_records[current_store] : nullptr; }

// At least 1, so the callers can multiply by it and roll below it without a missing or zero limit
// reaching them.
int owners_per_store() { return game_limits ? std::max<int>(game_limits->owners_per_store, 1) : 1; }

// The object's kind record, or null.
const object_entry *kind_of(const object_instance *object) { return lookup_object_kind(object->kind); }

// Known to the player: identified, or of an aware kind that is known on sight.
bool is_known(const object_instance *object) { return test_object_known(object); }

}  // namespace

int get_store_price_adjustment()
{
    // The race percent stays at 100 when the tables are not loaded or either race is out of range.
    // The table has one row of races per owner race: with 8 races, owner race 2 and player race 5
    // read entry 2 * 8 + 5 = 21.
    int adjust = 100;
    if (current_owner && cost_adj_info && game_limits) {
        const int races = game_limits->p_race_count;
        if (current_owner->owner_race < races && player->race_index < races) {
            adjust = cost_adj_info[current_owner->owner_race * races + player->race_index];
        }
    }
    // Clamped so that a charisma index outside the table reads its first or last row.
    const int row = std::clamp<int>(player->stat_index[STAT_CHR], 0, STAT_TABLE_ROWS - 1);
    return adjust + price_by_chr_table[row];
}

namespace {

// The class of the player's own spell books (0 for none).
int realm_book_tval()
{
    // 0 makes the home's order treat no book class as the player's own.
    if (!p_class_info || !game_limits || player->class_index >= game_limits->p_class_count) return 0;
    return p_class_info[player->class_index].spell_book;
}

bool is_device(const object_instance *object) { return is_device_tval(object->tval); }

// Whether the new object goes before entry j of the store (higher value first within
// one kind).
bool goes_before_in_store(const object_instance *object, std::int32_t value, const object_instance &j)
{
    if (object->tval != j.tval) return object->tval > j.tval;
    // Sub-kinds run upward while classes run downward.
    if (object->sval != j.sval) return object->sval < j.sval;
    // Strictly lower, so a new object of equal value lands after the entries already there.
    return compute_object_value(&j) < value;
}

bool is_aware(const object_instance *object)
{
    const object_entry *kind = kind_of(object);
    return kind && kind->aware;
}

// The home's order: the player's own books, higher classes, aware kinds, lower sub-kinds,
// known objects, higher value; an equal one goes after the entry.
bool goes_before_in_home(const object_instance *object, std::int32_t value, const object_instance &j)
{
    const int realm = realm_book_tval();
    const bool own = realm && object->tval == realm;
    const bool j_own = realm && j.tval == realm;
    // When just one of the two is an own book, that alone decides: the new object goes first if it
    // is the own book.
    if (own != j_own) return own;
    if (object->tval != j.tval) return object->tval > j.tval;
    // An unaware object goes before nothing of its class, so it ends up behind all entries of that
    // class; the next line lets aware objects pass unaware ones.
    if (!is_aware(object)) return false;
    if (!is_aware(&j)) return true;
    if (object->sval != j.sval) return object->sval < j.sval;
    if (is_known(object) != is_known(&j)) return is_known(object);
    return value > compute_object_value(&j);
}

// Inserts a copy at slot, moving later entries up one place.
int insert_stock_at(store_record &store, int slot, const object_instance *object)
{
    // Copies from the top down so that no entry is overwritten before it has moved. The caller
    // must have checked that stock_count is below the allocated capacity, since the first write
    // goes to stock[stock_count].
    for (int k = store.stock_count; k > slot; k--) store.stock[k] = store.stock[k - 1];
    store.stock[slot] = *object;
    store.stock_count++;
    return slot;
}

// Removes the entry whole, freeing a player-made artifact's slot.
void remove_stock_entry(int slot)
{
    // Works on the current store, so the store has to be selected before this is called.
    store_record *store = current_record();
    if (!store || slot < 0 || slot >= store->stock_count) return;
    object_instance &entry = store->stock[slot];
    // Has to come before the entry is removed, because afterwards the reference names whatever
    // entry moved down into the slot.
    if (entry.name1) wipe_artifact_slot(entry.name1, false);
    // Brings the count to exactly 0, which remove_empty_stock_slot requires before it closes the
    // gap.
    change_stock_count(slot, -entry.number);
    remove_empty_stock_slot(slot);
}

int count_staples(int store)
{
    int staples = 0;
    const store_record &record = store_at(store);
    for (int k = 0; k < record.stock_count; k++) {
        if (is_store_staple(&record.stock[k], store)) staples++;
    }
    return staples;
}

}  // namespace

// --- the records ---

void allocate_stores()
{
    // Frees an earlier set first, so a second call leaks nothing; with no stores made yet it
    // returns at once.
    free_stores();
    // Zeroed memory gives every store owner 0, no stock, and a closed_until of 0, which means
    // open.
    store_records = static_cast<store_record *>(allocate_zeroed_memory(STORE_COUNT * sizeof(store_record)));
    for (int s = 0; s < STORE_COUNT; s++) {
        store_record &store = store_records[s];
        store.stock_capacity = s == HOME_STORE ? HOME_STOCK_CAPACITY : STORE_STOCK_CAPACITY;
        store.stock = static_cast<object_instance *>(allocate_zeroed_memory(store.stock_capacity * sizeof(object_instance)));
    }
    current_store = -1;
    current_owner = nullptr;
}

void free_stores()
{
    if (!store_records) return;
    // The stock arrays go first, since their pointers are held in the records released next.
    for (int s = 0; s < STORE_COUNT; s++) release_memory(store_records[s].stock);
    store_records = static_cast<store_record *>(release_memory(store_records));
    current_store = -1;
    current_owner = nullptr;
}

void select_store(int store)
{
    // An invalid index leaves the previous store and owner selected.
    if (!valid_store(store)) return;
    current_store = store;
    current_owner = get_store_owner(store);
}

store_record *get_store(int store) { return valid_store(store) ? &store_records[store] : nullptr; }

const shop_own_entry *get_store_owner(int store)
{
    if (!valid_store(store) || !shop_own_info || !shop_own_header.info) return nullptr;
    // Owners are laid out store by store: with 4 owners per store, owner 1 of store 2 is record 2
    // * 4 + 1 = 9. An index past the loaded records gives null.
    const int index = store * owners_per_store() + store_at(store).owner;
    if (index >= static_cast<int>(shop_own_header.record_count)) return nullptr;
    return &shop_own_info[index];
}

int get_usable_stock_capacity(int store)
{
    if (!valid_store(store)) return 0;
    const store_record &record = store_at(store);
    // 240 / 10 = 24 entries. This limits new entries only; a home already holding more keeps them.
    if (store == HOME_STORE && !option_is_on(OPT_powerup_home)) return record.stock_capacity / 10;
    return record.stock_capacity;
}

// --- prices and what is bought ---

std::int32_t compute_store_price(const object_instance *object, int greed, bool store_buys)
{
    // Held in 64 bits because doubling the value and multiplying it by a percent could overflow 32
    // bits.
    std::int64_t value = compute_object_value(object);
    if (value <= 0) return 0;
    const int adjust = get_store_price_adjustment();
    std::int64_t factor;
    if (store_buys) {
        // At most 100, so a store pays no more than the object's value. With greed 120 and
        // adjustment 210 the factor is 400 - 120 - 210 = 70, and a value of 250 gives (250 * 70 +
        // 50) / 100 = 175. A higher greed or adjustment lowers the offer.
        factor = std::min(400 - greed - adjust, 100);
        if (current_store == BLACK_MARKET) value /= 2;
    } else {
        // At least 100, so a store asks no less than the object's value. The same greed 120 and
        // adjustment 210 give 120 + 210 - 200 = 130, and a value of 250 sells at 325; the black
        // market doubles the value first and asks 650.
        factor = std::max(greed + adjust - 200, 100);
        if (current_store == BLACK_MARKET) value *= 2;
    }
    const std::int64_t price = (value * factor + 50) / 100;
    // The lower bound of 1 also catches a buying factor that is zero or negative, which a large
    // greed and adjustment can produce.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(price, 1, INT32_MAX));
}

bool store_will_buy(int store, const object_instance *object)
{
    // Tested before the value, so the home takes worthless objects that the shops refuse.
    if (store == HOME_STORE) return true;
    if (compute_object_value(object) <= 0) return false;
    const int tval = object->tval;
    switch (store) {
    case STORE_GENERAL:
        return tval == TVAL_SPIKE || is_ammunition_tval(tval) || tval == TVAL_DIGGER || tval == TVAL_CLOAK ||
               tval == TVAL_LIGHT || tval == TVAL_FLASK || tval == TVAL_FOOD;
    case STORE_ARMOURY:
        return is_body_wear_tval(tval);
    case STORE_WEAPONSMITH:
        return is_weapon_tval(tval);
    case STORE_TEMPLE:
        // Edged weapons need both the blessing and the player's knowledge of the object; hafted
        // weapons on the next line need neither.
        if (tval == TVAL_POLEARM || tval == TVAL_SWORD) return test_object_blessed(object) && is_known(object);
        return tval == TVAL_HAFTED || tval == TVAL_SCROLL || tval == TVAL_POTION || tval == TVAL_PRAYER_BOOK;
    case STORE_ALCHEMIST:
        return tval == TVAL_SCROLL || tval == TVAL_POTION;
    case STORE_MAGIC:
        return tval == TVAL_AMULET || tval == TVAL_RING || is_device_tval(tval) || tval == TVAL_SCROLL ||
               tval == TVAL_POTION || tval == TVAL_MAGIC_BOOK;
    case BLACK_MARKET:
        return true;
    default:
        return false;
    }
}

bool current_store_will_buy(const object_instance *object) { return store_will_buy(current_store, object); }

bool is_store_staple(const object_instance *object, int store)
{
    // A discount at or above OBJECT_FEELING_FIRST encodes a feeling and not a markdown, so such an
    // object can still be a staple. Marked-down goods, artifacts and egos cannot.
    if ((object->discount > 0 && object->discount < OBJECT_FEELING_FIRST) || object->name1 || object->name2) {
        return false;
    }
    const object_entry *kind = kind_of(object);
    if (!kind) return false;
    const int tval = kind->tval, sval = kind->sval;
    if (tval == TVAL_FLASK) return true;
    // Flasks and these low books count as staples whichever store is asked about; the tests below
    // depend on the store.
    if ((tval == TVAL_MAGIC_BOOK || tval == TVAL_PRAYER_BOOK) && sval <= 3) return true;
    switch (store) {
    // What is neither a fuelled light nor this food falls through to the ammunition test, which
    // the general store shares with the weaponsmith.
    case STORE_GENERAL:
        if (tval == TVAL_LIGHT && sval == 0 && object->timeout > 0) return true;
        if (tval == TVAL_FOOD && sval == 35) return true;
        [[fallthrough]];
    case STORE_WEAPONSMITH:
        return is_ammunition_tval(tval) && sval == 1 && object->to_h <= 0 && object->to_d <= 0;
    case STORE_TEMPLE:
        return tval == TVAL_POTION && (sval == 36 || sval == 41 || sval == 32);
    case STORE_ALCHEMIST:
        return tval == TVAL_SCROLL && (sval == 8 || sval == 32 || sval == 12 || sval == 11 || sval == 34);
    default:
        return false;
    }
}

bool is_normal_store_kind(const object_instance *object)
{
    // An ego or a positive bonus is enough to make an object special, even if a shop stocks its
    // kind. Negative bonuses do not count.
    if (object->name2 || object->to_a > 0 || object->to_h > 0 || object->to_d > 0) return false;
    if (!store_records) return false;
    // Looks at what shops 0 to 5 hold at this moment, so the answer for one kind can change
    // whenever their stock does.
    for (int s = 0; s <= STORE_MAGIC; s++) {
        const store_record &store = store_at(s);
        for (int k = 0; k < store.stock_count; k++) {
            if (store.stock[k].kind == object->kind) return true;
        }
    }
    return false;
}

// --- stacking ---

bool can_stack_in_store(const object_instance *a, const object_instance *b)
{
    // An entry does not stack with itself, and cleared records, whose kind is 0, do not stack with
    // each other.
    if (a == b || a->kind != b->kind || a->kind == 0) return false;
    const bool charges_add = is_device(a);
    // Devices may differ in pval because merging adds their charges; for other objects pval must
    // match.
    if (!charges_add && a->pval != b->pval) return false;
    if (!test_same_object_powers(a, b)) return false;
    if (a->tval == TVAL_CHEST) return false;
    // A stack has a single discount field, so merging different markdowns would change the price
    // of one part.
    if (a->discount != b->discount) return false;
    // Charges or recharge times that a 16-bit pval cannot hold keep two entries apart.
    if (charges_add && std::int32_t(a->pval) + b->pval > INT16_MAX) return false;
    return true;
}

void merge_store_stacks(object_instance *dest, const object_instance *src)
{
    const int total = dest->number + src->number;
    // Items over the limit are lost: 60 and 50 make 110, and 99 are kept. The stacking test does
    // not look at counts, so joining a full stack succeeds and adds nothing.
    const int kept = std::min(total, STOCK_STACK_LIMIT);
    dest->number = static_cast<byte>(kept);
    if (dest->tval == TVAL_ROD) {
        // A rod stack's recharge total follows its count, and so does what is left to charge.
        const object_entry *kind = kind_of(dest);
        const int per_rod = kind ? kind->pval : 0;
        const int pval = std::min(per_rod * kept, static_cast<int>(INT16_MAX));
        dest->pval = static_cast<std::int16_t>(pval);
        // src's remaining recharge time is added too, but the sum may not exceed the stack's new
        // total.
        dest->timeout = static_cast<std::int16_t>(std::min(dest->timeout + src->timeout, pval));
    } else if (dest->tval == TVAL_WAND || dest->tval == TVAL_STAFF) {
        // Charges of the items lost to the cap go with them.
        const int charges = (dest->pval + src->pval) * kept / std::max(total, 1);
        // Continuing with 110 items cut to 99, stacks holding 100 and 76 charges keep 176 * 99 /
        // 110 = 158, rounded down.
        dest->pval = static_cast<std::int16_t>(std::min(charges, static_cast<int>(INT16_MAX)));
    }
}

bool has_room_in_store(const object_instance *object)
{
    store_record *store = current_record();
    if (!store) return false;
    // Uses the usable capacity, so the home's reduced size counts here. With no entry free, the
    // object can still enter by joining a stack.
    if (store->stock_count < get_usable_stock_capacity(current_store)) return true;
    for (int k = 0; k < store->stock_count; k++) {
        // Must use the same stacking test as the matching insert routine, or a promise of room
        // could end in a refused insertion.
        const bool joins = current_store == HOME_STORE ? test_objects_stack(&store->stock[k], object)
                                                       : can_stack_in_store(&store->stock[k], object);
        if (joins) return true;
    }
    return false;
}

int insert_into_store(const object_instance *original)
{
    store_record *store = current_record();
    if (!store) return -1;
    // Works on a copy, so dropping the inscription and feeling leaves the caller's object as it
    // was.
    object_instance object = *original;
    const std::int32_t value = compute_object_value(&object);
    if (value <= 0) return -1;
    object.inscription = 0;
    // Cleared before the stacking loop, since a feeling left in discount would make the object
    // differ from identical stock.
    if (object.discount >= OBJECT_FEELING_FIRST) object.discount = 0;

    for (int k = 0; k < store->stock_count; k++) {
        if (can_stack_in_store(&store->stock[k], &object)) {
            merge_store_stacks(&store->stock[k], &object);
            return k;
        }
    }
    // Reached only when nothing matched, so a full store still accepts objects that stack.
    if (store->stock_count >= store->stock_capacity) return -1;
    int slot = 0;
    while (slot < store->stock_count && !goes_before_in_store(&object, value, store->stock[slot])) slot++;
    return insert_stock_at(*store, slot, &object);
}

int insert_into_home(const object_instance *object)
{
    if (!valid_store(HOME_STORE)) return -1;
    store_record &home = store_at(HOME_STORE);
    for (int k = 0; k < home.stock_count; k++) {
        // Unlike the shops, the home keeps inscription and feeling as they are and merges by the
        // player's own stacking rule.
        if (test_objects_stack(&home.stock[k], object)) {
            merge_object_stacks(&home.stock[k], object);
            return k;
        }
    }
    // Checks the usable limit, not the allocation, so entries stop at 24 while the option is off.
    if (home.stock_count >= get_usable_stock_capacity(HOME_STORE)) return -1;
    const std::int32_t value = compute_object_value(object);
    int slot = 0;
    while (slot < home.stock_count && !goes_before_in_home(object, value, home.stock[slot])) slot++;
    return insert_stock_at(home, slot, object);
}

void change_stock_count(int slot, int delta)
{
    store_record *store = current_record();
    if (!store || slot < 0 || slot >= store->stock_count) return;
    object_instance &entry = store->stock[slot];
    // Clamped before narrowing to a byte: 3 items changed by -5 become 0, where a plain cast would
    // wrap to 254. An entry brought to 0 stays in place until remove_empty_stock_slot is called.
    entry.number = static_cast<byte>(std::clamp(entry.number + delta, 0, 255));
}

void remove_empty_stock_slot(int slot)
{
    store_record *store = current_record();
    if (!store || slot < 0 || slot >= store->stock_count) return;
    // Does nothing to an entry that still has items, so callers may run it after any change of
    // count.
    if (store->stock[slot].kind == 0 || store->stock[slot].number != 0) return;
    for (int k = slot; k + 1 < store->stock_count; k++) store->stock[k] = store->stock[k + 1];
    store->stock_count--;
    // After the shift, the old last slot holds a duplicate of the entry before it or the removed
    // entry itself; clearing it leaves nothing stale past stock_count.
    clear_object_record(&store->stock[store->stock_count]);
}

// --- new stock ---

void roll_store_stack_size(object_instance *object)
{
    // Taken before the discount is rolled, so the value limits below apply to the undiscounted
    // object.
    const std::int32_t value = compute_object_value(object);
    int count = 1;
    switch (object->tval) {
    case TVAL_SPIKE: case TVAL_SHOT: case TVAL_ARROW: case TVAL_BOLT:
        if (object->name2) count = 1 + roll_dice(3, 5);
        else if (object->to_h > 0 || object->to_d > 0) count = 1 + roll_dice(4, 6);
        else count = 1 + roll_dice(6, 7);
        break;
    case TVAL_LAUNCHER: case TVAL_DIGGER: case TVAL_HAFTED: case TVAL_POLEARM: case TVAL_SWORD:
    case TVAL_BOOTS: case TVAL_GLOVES: case TVAL_HELM: case TVAL_CROWN: case TVAL_SHIELD: case TVAL_CLOAK:
    case TVAL_SOFT_ARMOR: case TVAL_HARD_ARMOR:
        // Egos of these classes come singly.
        if (object->name2) break;
        if (value <= 10) count += roll_dice(2, 2);
        if (value <= 100) count += roll_dice(2, 2);
        break;
    case TVAL_LIGHT: case TVAL_FLASK: case TVAL_FOOD:
        if (value <= 5) count += roll_dice(2, 5);
        if (value <= 20) count += roll_dice(2, 5);
        break;
    case TVAL_SCROLL: case TVAL_POTION:
        // The two tests add up: a scroll worth 50 gets both rolls, one worth 200 only the second,
        // and one worth 300 stays at a single item. The other classes work alike with their own
        // limits.
        if (value <= 60) count += roll_dice(3, 5);
        if (value <= 240) count += roll_dice(1, 5);
        break;
    case TVAL_MAGIC_BOOK: case TVAL_PRAYER_BOOK:
        if (value <= 50) count += roll_dice(2, 3);
        if (value <= 500) count += roll_dice(1, 3);
        break;
    default:
        break;
    }

    int discount = 0;
    if (value >= 5) {
        // Each chance is tried only when the one before it failed, so at most one discount
        // applies, and deeper ones are rarer.
        if (roll_below(25) == 0) discount = 10;
        else if (roll_below(50) == 0) discount = 25;
        else if (roll_below(150) == 0) discount = 50;
        else if (roll_below(300) == 0) discount = 75;
        else if (roll_below(500) == 0) discount = 90;
    }
    object->discount = static_cast<byte>(discount);
    // The discount also shrinks the stack by the same percent: 20 items at 25 percent become 15.
    count = std::max(count - count * discount / 100, 1);
    object->number = static_cast<byte>(std::min(count, STOCK_STACK_LIMIT));
    if (object->tval == TVAL_ROD) {
        if (const object_entry *kind = kind_of(object)) {
            // A rod stack's pval is the total for all its rods, the form merge_store_stacks keeps,
            // so it is set once the count is final.
            object->pval = static_cast<std::int16_t>(std::min(kind->pval * object->number, static_cast<int>(INT16_MAX)));
        }
    }
}

void make_store_item()
{
    store_record *store = current_record();
    // A store with no free entry makes nothing, even if the new object could have joined a stack.
    if (!store || store->stock_count >= store->stock_capacity) return;
    for (int tries = 0; tries < NEW_STOCK_TRIES; tries++) {
        // At player level 20 this gives 0..19 + 10 + 15, that is 25 to 44.
        const int level = roll_below(player->level) + player->level / 2 + SHOP_LEVEL_BONUS;
        // object_level steers the choice of kind, while the magic added below uses the rolled
        // level in both cases.
        object_level = static_cast<std::int16_t>(
            (current_store == BLACK_MARKET || exploration_counter != 0) ? level : TOWN_STOCK_LEVEL);
        const int kind = pick_kind_for_depth(object_level);
        // A failed pick uses up one of the ten tries, as does an object the store refuses.
        if (kind == 0) continue;

        object_instance object;
        init_object_from_kind(&object, kind);
        add_magic_to_object(&object, level, false, false, false);
        if (object.tval == TVAL_LIGHT && object.sval == 0) object.timeout = 2500;
        if (object.tval == TVAL_LIGHT && object.sval == 1) object.timeout = 7500;
        // Done before the object is valued, so acceptance, stack size and order all rest on the
        // value of a known object.
        mark_object_known(&object);
        object.ident |= IDENT_STORE_KNOWN;

        const std::int32_t value = compute_object_value(&object);
        // The black market wants goods the six shops do not hold, worth at least 10; the shops
        // take anything of positive value.
        const bool accepted = current_store == BLACK_MARKET ? (!is_normal_store_kind(&object) && value >= 10)
                                                            : value > 0;
        if (!accepted) continue;
        roll_store_stack_size(&object);
        // The result is ignored: the object may have joined an existing stack, leaving the entry
        // count unchanged, which turn_over_store counts as an idle draw.
        insert_into_store(&object);
        break;
    }
    // Set to the player's dungeon level, not to the value it had on entry.
    object_level = player->dungeon_level;
}

void sell_off_store_item(int store)
{
    // The store stays selected after the call.
    select_store(store);
    store_record *record = current_record();
    if (!record || record->stock_count == 0) return;
    const int slot = roll_below(record->stock_count);
    object_instance &entry = record->stock[slot];
    const int n = entry.number;
    int lost;
    if (store != BLACK_MARKET && is_store_staple(&entry, store)) {
        // A staple stack of 60 or fewer is left whole, and a larger one loses half: 61 items lose
        // 30 and keep 31. The black market has no staples here.
        if (n <= STAPLE_KEPT_COUNT) return;
        lost = n / 2;
    } else if (roll_below(2) == 0) {
        // Half the time half the stack goes, rounded up, so 5 items lose 3 and a single item goes
        // altogether. Otherwise one item or the whole stack goes, with equal chance.
        lost = (n + 1) / 2;
    } else if (roll_below(2) == 0) {
        lost = 1;
    } else {
        lost = n;
    }
    // Charges leave in proportion, using the count from before the sale: 10 charges on 4 items
    // with 3 sold give 10 - 30 / 4 = 3. Selling all of them takes the pval to 0.
    if (is_device(&entry) && n > 0) entry.pval = static_cast<std::int16_t>(entry.pval - lost * entry.pval / n);
    // The artifact's slot is freed only when the whole entry goes, and before removal moves
    // another entry into its place.
    if (entry.name1 && lost >= n) wipe_artifact_slot(entry.name1, false);
    change_stock_count(slot, -lost);
    remove_empty_stock_slot(slot);
}

// --- turnover, owners and reset ---

void turn_over_store(int store)
{
    if (!valid_store(store) || store == HOME_STORE || store == GUILD_STORE) return;
    // Creating stock can change level_rating, which belongs to the dungeon level, so it is put
    // back at the end.
    const std::int16_t saved_rating = level_rating;
    select_store(store);
    store_record &record = store_at(store);
    record.insult_count = 0;

    if (store == BLACK_MARKET) {
        // Runs from the last entry down, because a removal shifts later entries and an upward loop
        // would skip the one that moved in.
        for (int k = record.stock_count - 1; k >= 0; k--) {
            if (is_normal_store_kind(&record.stock[k])) remove_stock_entry(k);
        }
    }

    // Drops 1 to 12 entries, within the bounds: a stock of 20 aims for 8 to 18.
    int low = std::clamp(record.stock_count - roll_below(12) - 1, TURNOVER_LOW, TURNOVER_HIGH);
    // Staple entries in small stacks do not sell off, so a target below their number could not be
    // reached.
    low = std::max(low, count_staples(store));
    for (int idle = 0; record.stock_count > low && idle < TURNOVER_IDLE_LIMIT;) {
        const int before = record.stock_count;
        sell_off_store_item(store);
        // Counts draws in a row that removed no entry; a sale that takes only part of a stack
        // counts as idle too.
        idle = record.stock_count < before ? 0 : idle + 1;
    }

    // Adds 1 to 12 entries to what is left: 10 entries aim for 11 to 18.
    int high = std::clamp(record.stock_count + roll_below(12) + 1, TURNOVER_LOW, TURNOVER_HIGH);
    if (high >= record.stock_capacity) high = record.stock_capacity - 1;
    const byte saved_mode = object_generation_mode;
    // The filter and the generation mode have to be in place while make_store_item picks kinds,
    // and both are undone after the loop so that later object creation is not limited to this
    // store's goods.
    select_store_kind_filter(store);
    object_generation_mode = static_cast<byte>(OBJECT_MODE_FIRST_STORE + store);
    for (int idle = 0; record.stock_count < high && idle < TURNOVER_IDLE_LIMIT;) {
        const int before = record.stock_count;
        make_store_item();
        idle = record.stock_count > before ? 0 : idle + 1;
    }
    remove_kind_filter();
    object_generation_mode = saved_mode;
    level_rating = saved_rating;
}

void replace_store_owner(int store)
{
    if (!valid_store(store) || store == HOME_STORE || store == GUILD_STORE) return;
    store_record &record = store_at(store);
    const int owners = owners_per_store();
    // With a single owner the owner stays, but bargains, lock and stock prices below are still
    // renewed.
    if (owners > 1) {
        // Any owner but the one there now, each as likely.
        int owner = roll_below(owners - 1);
        // With 4 owners and owner 2 present, the roll is 0 to 2; 0 and 1 stand and 2 becomes 3, so
        // the present owner is skipped.
        if (owner >= record.owner) owner++;
        record.owner = static_cast<byte>(owner);
    }
    record.insult_count = 0;
    record.closed_until = 0;
    record.good_bargains = 0;
    record.bad_bargains = 0;
    // Comes after the owner is changed, so current_owner is looked up for the new one.
    select_store(store);
    for (int k = 0; k < record.stock_count; k++) {
        object_instance &entry = record.stock[k];
        if (is_store_staple(&entry, store)) continue;
        // An entry with a discount keeps it, so repeated changes of owner do not add up. A feeling
        // stored in this field also keeps the entry from being marked down.
        if (entry.discount == 0) entry.discount = OWNER_CHANGE_DISCOUNT;
        entry.ident &= ~IDENT_FIXED_PRICE;
    }
}

void reset_store(int store)
{
    // Unlike turnover and a change of owner, this also applies to the home and the guild.
    if (!valid_store(store)) return;
    store_record &record = store_at(store);
    // Drawn from all the store's owners, so the present one may be chosen again.
    record.owner = static_cast<byte>(roll_below(owners_per_store()));
    record.closed_until = 0;
    record.insult_count = 0;
    record.good_bargains = 0;
    record.bad_bargains = 0;
    record.stock_count = 0;
    // Clears all allocated records, not just those in use; the array itself is kept for new stock.
    for (int k = 0; k < record.stock_capacity; k++) clear_object_record(&record.stock[k]);
}
