// The savefile reader's objects: one object record with its repairs from the current
// object, artifact and ego-item tables, the random artifacts (moved up when standard
// artifacts were added since the save), the pack and equipment, and the stores.
#include "records/savefile_reader.h"

#include <cstring>

#include "core/format.h"
#include "core/interned_strings.h"
#include "data/data_state.h"
#include "objects/inventory.h"
#include "objects/objects_state.h"
#include "objects/random_artifacts.h"
#include "objects/stores.h"
#include "player/player_state.h"
#include "records/savefile_writer.h"
#include "world/world_state.h"

namespace {

// The first random-artifact index of the file, and how far its random artifacts move
// up to their slots in the current table.
int saved_first_random_artifact = 0;
// read_save_random_artifacts sets both values and read_save_object applies them, so that block has
// to be read before the objects that may carry a random artifact. While both are 0, artifact
// numbers pass unchanged.
int random_artifact_shift = 0;

// Egos whose armour and damage come from nothing but their powers.
constexpr int EGO_WITHOUT_ARMOUR_FIRST = 143;
constexpr int EGO_WITHOUT_ARMOUR_LAST = 144;

bool fail_with_note(const char *text)
{
    show_load_note(text);
    return false;
}

// The random artifacts are taken to start at the quest artifact's index. The 0 given without
// limits is never stored, as read_save_random_artifacts returns before that.
int current_first_random_artifact() { return game_limits ? game_limits->quest_artifact_index : 0; }

// Reads a whole record into a local and then copies it over the entry. With a null pointer the
// same bytes are consumed and nothing is kept.
void read_random_artifact_record(artifact_entry *a)
{
    char name[SAVE_ARTIFACT_NAME_SIZE];
    read_save_string(name, sizeof name);
    artifact_entry record{};
    record.tval = read_save_u8();
    record.sval = read_save_u8();
    record.pval = read_save_s16();
    record.to_h = read_save_s16();
    record.to_d = read_save_s16();
    record.to_a = read_save_s16();
    record.ac = read_save_s16();
    record.damage_dice = read_save_u8();
    record.damage_sides = read_save_u8();
    record.weight = read_save_s16();
    record.cost = read_save_s32();
    for (std::uint32_t &word : record.flags) word = read_save_u32();
    record.level = read_save_u8();
    record.rarity = read_save_u8();
    record.activation = read_save_u8();
    record.recharge_time = static_cast<std::int16_t>(read_save_u16());
    record.recharge_random = static_cast<std::int16_t>(read_save_u16());
    if (!a) return;
    // These three fields are not part of the record, so they are carried across the assignment,
    // which would otherwise zero them.
    const byte created = a->created;
    const byte saved_byte = a->saved_byte;
    const std::uint32_t text = a->text;
    *a = record;
    a->created = created;
    a->saved_byte = saved_byte;
    a->text = text;
    // The name was read first but is set last, because the assignment has just replaced the names
    // with empty ones.
    set_artifact_names(*a, name);
}

// Appends to a store's stock while there is room; the rest is read and dropped.
bool read_store_stock(store_record *store, int count, int capacity)
{
    // The loop runs over the saved count and not over the room left: with 30 objects saved and
    // room for 24, the last 6 are still read, so that the next store starts at the right byte.
    for (int i = 0; i < count; i++) {
        object_instance object{};
        if (!read_save_object(&object) || object.kind == 0) {
            return save_read_ran_out() ? false : fail_with_note("アイテム情報読み込みエラー");
        }
        if (store->stock_count < capacity) store->stock[store->stock_count++] = object;
    }
    return !save_read_ran_out();
}

}  // namespace

// Takes the fields in file order without comparing them with any table. read_save_object adds the
// checks and repairs; skip_level_rest calls this directly for objects it throws away.
void read_save_object_record(object_instance *object)
{
    object_instance &o = *object;
    o = object_instance{};
    o.kind = read_save_s16();
    o.y = read_save_u8();
    o.x = read_save_u8();
    o.tval = read_save_u8();
    o.sval = read_save_u8();
    o.pval = read_save_s16();
    o.discount = read_save_u8();
    o.number = read_save_u8();
    o.weight = read_save_s16();
    o.name1 = read_save_u8();
    o.name2 = read_save_u8();
    o.timeout = read_save_s16();
    o.to_h = read_save_s16();
    o.to_d = read_save_s16();
    o.to_a = read_save_s16();
    o.ac = read_save_s16();
    o.damage_dice = read_save_u8();
    o.damage_sides = read_save_u8();
    o.ident = read_save_u32();
    o.marked = read_save_u8();
    // These bytes have no field here but must be passed for the holder to be read from its own
    // place.
    skip_save_bytes(12);
    o.held_by_monster = read_save_s16();
    o.extra_power_class = read_save_u8();
    o.extra_power_bits = read_save_u32();
    char inscription[SAVE_INSCRIPTION_SIZE];
    read_save_string(inscription, sizeof inscription);
    // An empty inscription keeps the 0 from the reset; other text is kept as the number
    // intern_string returns.
    if (inscription[0]) o.inscription = static_cast<std::int16_t>(intern_string(inscription));
}

// Reads a record and fits it to the current tables. It fails at the end of the file, or when the
// kind, artifact or ego number lies past its table. Kind 0 is not refused for being 0, so callers
// test for it themselves.
bool read_save_object(object_instance *object)
{
    read_save_object_record(object);
    object_instance &o = *object;
    if (save_read_ran_out() || !game_limits) return false;
    if (o.kind < 0 || o.kind >= game_limits->object_count) return false;
    // The saved dice are noted before the table values overwrite them; the end of the method
    // compares the two.
    const byte saved_dice = o.damage_dice, saved_sides = o.damage_sides;
    const object_entry &kind = object_info[o.kind];

    o.tval = kind.tval;
    o.sval = kind.sval;
    if (kind.cost <= 0) o.ident |= IDENT_BROKEN;
    // A stack of rods keeps the pval of all its rods together. With a kind pval of 10 and 3 rods,
    // 30 is expected; a saved 12 is moved to timeout and pval becomes 30.
    if (o.tval == TVAL_ROD && o.pval != kind.pval * o.number) {
        o.timeout = o.pval;
        o.pval = static_cast<std::int16_t>(kind.pval * o.number);
    }
    // Objects that cannot be worn take their bonuses, dice and weight from the kind and are never
    // artifacts. Books go on to the checks below because they may keep an ego number; the others
    // are finished here.
    if (!is_wearable_tval(o.tval)) {
        o.to_h = kind.to_h;
        o.to_d = kind.to_d;
        o.to_a = kind.to_a;
        o.ac = kind.ac;
        o.damage_dice = kind.damage_dice;
        o.damage_sides = kind.damage_sides;
        o.weight = kind.weight;
        o.name1 = 0;
        if (!is_book_tval(o.tval)) {
            o.name2 = 0;
            return true;
        }
    }

    int artifact = o.name1;
    // With a saved first of 136 and a shift of 2, artifact 140 becomes 142 while artifact 100
    // stays as it is.
    if (artifact != 0 && artifact >= saved_first_random_artifact) artifact += random_artifact_shift;
    // Tested on the int, before the cast to a byte could turn 256 into 0.
    if (artifact >= game_limits->artifact_count || artifact > 255) return false;
    o.name1 = static_cast<byte>(artifact);
    if (o.name2 >= game_limits->ego_item_count) return false;
    // An entry with neither tval nor sval is blank, as read_save_random_artifacts leaves slots
    // that no record fills. The object then goes on as an ordinary one.
    if (o.name1 && artifact_info[o.name1].tval == 0 && artifact_info[o.name1].sval == 0) o.name1 = 0;
    if (o.name2 && ego_item_info[o.name2].name == 0) o.name2 = 0;

    // The kind gives the base values, which an artifact then replaces. The saved to_h, to_d and
    // to_a of wearable objects are left alone.
    o.ac = kind.ac;
    o.damage_dice = kind.damage_dice;
    o.damage_sides = kind.damage_sides;
    o.weight = kind.weight;
    if (o.pval < 0) o.ident |= IDENT_BROKEN;
    if (o.name1) {
        const artifact_entry &a = artifact_info[o.name1];
        o.pval = a.pval;
        o.ac = a.ac;
        o.damage_dice = a.damage_dice;
        o.damage_sides = a.damage_sides;
        o.weight = a.weight;
        if (a.cost == 0) o.ident |= IDENT_BROKEN;
    }
    if (o.name2) {
        const ego_item_entry &e = ego_item_info[o.name2];
        if (e.cost == 0) o.ident |= IDENT_BROKEN;
        // If any of the low 16 bits of the ego's first flag word is set, a pval of 0 is raised to
        // 1; other values stay.
        if ((e.flags[0] & 0xFFFF) && o.pval == 0) o.pval = 1;
        if (o.name2 >= EGO_WITHOUT_ARMOUR_FIRST && o.name2 <= EGO_WITHOUT_ARMOUR_LAST) {
            o.ac = 0;
            o.damage_dice = 0;
            o.damage_sides = 0;
        }
    }
    // Each die value keeps the larger of table and save: 2d5 in the table and 3d4 in the save give
    // 3d5.
    if (o.damage_dice < saved_dice) o.damage_dice = saved_dice;
    if (o.damage_sides < saved_sides) o.damage_sides = saved_sides;
    return true;
}

// The file gives the range of its records, with end one past the last. The records are placed only
// after the range has been found to fit the current table, since a failure must come before any
// entry is blanked.
bool read_save_random_artifacts()
{
    const int first = read_save_u16();
    const int end = read_save_u16();
    const int current_first = current_first_random_artifact();
    // Files before 0.4.1 do not hold this number. They are taken to agree with the current table,
    // which makes the shift 0.
    const int saved_first = is_savefile_before(0, 4, 1) ? current_first : read_save_u16();
    if (save_read_ran_out() || !game_limits) return false;
    const int table = game_limits->artifact_count;
    saved_first_random_artifact = saved_first;
    random_artifact_shift = current_first - saved_first > 0 ? current_first - saved_first : 0;

    // A dead character whose world is not kept: the records are read past.
    if (player->dead && !start_wizard) {
        for (int i = first; i < end && !save_read_ran_out(); i++) read_random_artifact_record(nullptr);
        return true;
    }
    // The shifted end has to fit too: a table of 200 entries refuses an end of 199 with a shift of
    // 2, as that needs 201.
    if (current_first < saved_first || table < end + random_artifact_shift || first > end) {
        return fail_with_note(format_to_scratch("アーティファクトが多すぎる(%u)！", end));
    }
    // Blanks the old random artifacts so that none survives without a record. The gap from
    // saved_first to current_first holds standard artifacts added since the save and is passed
    // over.
    for (int i = first; i < table; i++) {
        if (i >= saved_first && i < current_first) continue;
        artifact_entry &a = artifact_info[i];
        a.tval = 0;
        a.sval = 0;
        a.name[0] = '\0';
        a.japanese_name[0] = '\0';
    }
    for (int i = first; i < end && !save_read_ran_out(); i++) {
        // With a saved first of 136 and a current one of 138, record 135 stays in slot 135 and
        // record 136 goes to slot 138.
        const int slot = i < saved_first ? i : i + random_artifact_shift;
        read_random_artifact_record(&artifact_info[slot]);
    }
    return true;
}

// The block is a series of slot numbers, each followed by its object, up to SAVE_INVENTORY_END.
// Counts and weight are not taken from the file but built up again from the objects accepted.
bool read_save_inventory()
{
    std::memset(inventory, 0, sizeof inventory);
    player->pack_count = 0;
    player->equipment_count = 0;
    player->pack_weight = 0;
    for (;;) {
        const int slot = read_save_u16();
        if (save_read_ran_out()) return false;
        if (slot == SAVE_INVENTORY_END) return true;
        object_instance object{};
        if (!read_save_object(&object)) {
            if (!save_read_ran_out()) show_load_note("アイテム情報読み込みエラー");
            return false;
        }
        if (object.kind == 0 || slot >= INVENTORY_SLOTS) return false;
        // For the pack, the saved slot only tells it from the equipment. Objects close up in
        // reading order, so saved slots 0 and 2 become 0 and 1.
        if (slot < INVENTORY_FIRST_EQUIPMENT) {
            if (player->pack_count >= INVENTORY_PACK_SLOTS) return fail_with_note("持ち物の中のアイテムが多すぎる！");
            inventory[player->pack_count++] = object;
        } else {
            // Two objects in one equipment slot would leave one of them nowhere.
            if (inventory[slot].kind != 0) return false;
            inventory[slot] = object;
            player->equipment_count++;
        }
        // The weight is that of a single object and already has the table repairs, so 5 objects of
        // weight 20 add 100.
        player->pack_weight += object.number * object.weight;
    }
}

// Reads the stores in index order. A file with fewer stores than STORE_COUNT is accepted, and the
// stores it does not reach are left as they are.
bool read_save_stores()
{
    const int n = read_save_u16();
    if (save_read_ran_out()) return false;
    if (n > STORE_COUNT) return fail_with_note(format_to_scratch("店の数が多すぎる(%u)！", n));
    const int owners = game_limits ? game_limits->owners_per_store : 0;
    for (int s = 0; s < n; s++) {
        store_record *store = get_store(s);
        const std::int32_t closed_until = read_save_s32();
        const std::int16_t insults = read_save_s16();
        const int owner = read_save_u8();
        const int count = read_save_u8();
        const std::int16_t good = read_save_s16();
        const std::int16_t bad = read_save_s16();
        if (save_read_ran_out() || !store) return false;
        // Without game_limits, owners is 0, so every owner is refused. The test stands before the
        // first assignment to the store.
        if (owner >= owners) return fail_with_note("店主情報が異常です！");
        store->closed_until = closed_until;
        store->insult_count = insults;
        store->owner = static_cast<byte>(owner);
        store->good_bargains = good;
        store->bad_bargains = bad;
        // read_store_stock appends at stock_count, so the old stock has to be dropped first.
        store->stock_count = 0;
        const int limit = s == HOME_STORE ? HOME_STOCK_CAPACITY : STORE_STOCK_CAPACITY;
        // The smaller of the fixed limit and the store's own capacity holds, so the stock array is
        // not filled past either.
        const int capacity = limit < store->stock_capacity ? limit : store->stock_capacity;
        if (!read_store_stock(store, count, capacity)) return false;
    }
    return true;
}
