// Squelch and autoinscription: the quality test, removal of squelched objects, the pile
// order and the deletion on arrival, and the autoinscription table with its stamping.
#include "objects/squelch.h"

#include <cstring>

#include "core/interned_strings.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/string_routines.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "objects/inventory.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "player/player_state.h"
#include "world/object_sensing.h"
#include "world/world_state.h"

// Turns the player's settings into actions on objects: removal, pile order and inscriptions. A
// caller passes an object to test_squelch_by_quality, then hands the result to
// destroy_if_squelched to act on it and to describe_squelch_result for the wording; the test
// itself changes nothing. The per-kind setting is a separate rule, applied to whole floor piles by
// the two grid routines. Autoinscriptions live in one dense table with at most one entry per kind:
// storing and dropping edit it, and the stamping routines only read it.
byte squelch_level[SQUELCH_LEVEL_COUNT];
autoinscription_table_record autoinscription_table;

namespace {

constexpr int NAME_SIZE = 80;

// The highest feeling each level 1..4 squelches; every one from terrible up to it goes.
constexpr int highest_feeling_squelched[SQUELCH_LEVEL_GOOD_WEAK + 1] = {
    0, OBJECT_FEELING_BROKEN, OBJECT_FEELING_AVERAGE, OBJECT_FEELING_GOOD_STRONG, OBJECT_FEELING_GOOD_WEAK,
};

// The index found here also selects the row's level in squelch_level, so both arrays must keep the
// same order. -1 means the class has no quality row.
int find_quality_row(int tval)
{
    for (int row = 0; row < SQUELCH_QUALITY_ROW_COUNT; row++)
        if (squelch_quality_table[row].tval == tval) return row;
    return -1;
}

bool is_quest_item(const object_instance *object) { return (object->ident & IDENT_QUEST_ITEM) != 0; }

// Aware and set to be squelched: the per-kind rule applies.
bool is_kind_squelched(int kind)
{
    // Only the top setting squelches. An unaware kind stays even when it is set to squelch, and an
    // index without an entry counts as not squelched.
    const object_entry *entry = lookup_object_kind(kind);
    return entry && entry->aware && entry->squelch == SQUELCH_SETTING_MAX;
}

bool is_kind_in_table(int kind) { return lookup_object_kind(kind) != nullptr; }

}  // namespace

// ---------------------------------------------------------------- the quality test

int test_squelch_by_quality(const object_instance *object, int feeling, bool use_object_state)
{
    if (!object || is_quest_item(object)) return SQUELCH_KEEP;
    const bool marked = object->inscription != 0;
    if (use_object_state) {
        // The ego bit is tested before the row lookup, so it applies even to a class without a
        // quality row and whatever that row's level is.
        const ego_item_entry *ego = lookup_ego_item(object->name2);
        if (ego && ego->squelch) return marked ? SQUELCH_REFUSED : SQUELCH_DESTROY_IT;
    }
    const int row = find_quality_row(object->tval);
    if (row < 0) return SQUELCH_KEEP;
    // The caller's feeling is dropped here: with use_object_state the strong judgement alone
    // decides.
    if (use_object_state) feeling = judge_object_strongly(object);

    const int level = squelch_level[row];
    bool squelched = false;
    // Levels 0 and 6 match neither branch, so the opened-chests level squelches nothing in this
    // test.
    if (level >= SQUELCH_LEVEL_CURSED && level <= SQUELCH_LEVEL_GOOD_WEAK) {
        squelched = feeling >= OBJECT_FEELING_TERRIBLE && feeling <= highest_feeling_squelched[level];
    } else if (level == SQUELCH_LEVEL_ALL) {
        squelched = true;
    }
    if (!squelched) return SQUELCH_KEEP;
    // Artifacts and inscribed objects are told apart only once the level has caught them; one that
    // the level spares gives SQUELCH_KEEP, not SQUELCH_REFUSED.
    return (object->name1 || marked) ? SQUELCH_REFUSED : SQUELCH_DESTROY_IT;
}

bool destroy_if_squelched(int result, int slot, const object_instance *object)
{
    if (result != SQUELCH_DESTROY_IT || !object || is_quest_item(object)) return false;
    // The sign chooses the place: -7 is floor object 7, while 0 is the first pack slot. Both
    // branches first bring the count to zero, because the second call removes an emptied item.
    // After true the caller must no longer use the object pointer.
    if (slot < 0) {
        change_floor_item_count(-slot, -object->number);
        remove_empty_floor_item(-slot);
        return true;
    }
    if (slot >= INVENTORY_SLOTS) return false;
    change_pack_item_count(slot, -inventory[slot].number);
    remove_empty_pack_item(slot);
    return true;
}

const char *describe_squelch_result(int result)
{
    if (result == SQUELCH_DESTROY_IT) return "(自動破壊)";
    if (result == SQUELCH_REFUSED) return "(自動破壊失敗)";
    return "";
}

// ---------------------------------------------------------------- piles

void delete_squelched_on_grid(int y, int x)
{
    if (!object_list) return;
    for (int o = get_first_object_at_grid(y, x); o != 0;) {
        // The next index is read before the object may be destroyed, since its own link can't be
        // relied on afterwards.
        const int next = get_next_object_in_pile(o);
        const object_instance &object = object_list[o];
        if (is_kind_squelched(object.kind) && object.name1 == 0 && !is_quest_item(&object)) destroy_object_by_index(o);
        o = next;
    }
}

void move_squelched_to_pile_end(int y, int x)
{
    if (!object_list || !check_grid_in_level(y, x)) return;
    // The two parts are relinked in place: kept objects first, squelched ones after.
    std::int16_t kept_head = 0, kept_tail = 0, squelched_head = 0, squelched_tail = 0;
    // The walk takes at most object_high_mark steps, so a pile whose links form a loop still ends.
    int guard = object_high_mark;
    for (int o = get_first_object_at_grid(y, x); o > 0 && o < object_high_mark && guard-- > 0;) {
        const int next = object_list[o].next_in_pile;
        const bool squelched = is_kind_squelched(object_list[o].kind);
        // Each object is appended to the tail of one of two lists, which keeps the order within
        // each part: kept 1, squelched 2, kept 3 becomes 1, 3, 2.
        std::int16_t &head = squelched ? squelched_head : kept_head;
        std::int16_t &tail = squelched ? squelched_tail : kept_tail;
        if (tail) {
            object_list[tail].next_in_pile = static_cast<std::int16_t>(o);
        } else {
            head = static_cast<std::int16_t>(o);
        }
        tail = static_cast<std::int16_t>(o);
        // Ending the list at every append leaves the last squelched object as the end of the pile.
        // The next index was saved above, before this link is cleared.
        object_list[o].next_in_pile = 0;
        o = next;
    }
    // With nothing squelched this writes 0 and the kept part ends the pile; with nothing kept the
    // grid starts at the squelched head instead.
    if (kept_tail) object_list[kept_tail].next_in_pile = squelched_head;
    level_map.object_index[y][x] = kept_head ? kept_head : squelched_head;
}

// ---------------------------------------------------------------- autoinscriptions

int lookup_autoinscription_slot(int kind)
{
    for (int i = 0; i < autoinscription_table.count; i++)
        if (autoinscription_table.entries[i].kind == kind) return i;
    return -1;
}

const char *get_autoinscription_text(int kind)
{
    const int slot = lookup_autoinscription_slot(kind);
    return slot < 0 ? nullptr : fetch_interned_string(autoinscription_table.entries[slot].text);
}

bool drop_autoinscription_entry(int kind)
{
    const int slot = lookup_autoinscription_slot(kind);
    if (slot < 0) return false;
    autoinscription_table_record &t = autoinscription_table;
    // Closes the gap so that the entries stay dense and in order: with 5 entries and slot 1,
    // entries 2 to 4 move down. For the last entry nothing moves.
    std::memmove(&t.entries[slot], &t.entries[slot + 1], (t.count - slot - 1) * sizeof t.entries[0]);
    t.count--;
    return true;
}

bool store_autoinscription_entry(int kind, const char *text)
{
    // While the object table is not loaded, any positive kind is accepted.
    if (kind <= 0 || (object_info && !is_kind_in_table(kind))) return false;
    if (!text || !*text) return drop_autoinscription_entry(kind);

    autoinscription_table_record &t = autoinscription_table;
    int slot = lookup_autoinscription_slot(kind);
    if (slot < 0) {
        // Only a new kind needs a free slot; replacing the text of a listed kind works in a full
        // table.
        if (t.count >= AUTOINSCRIPTION_SLOTS) {
            show_message_format("銘(%s)が追加できません。配列に空きがありません！", text);
            return false;
        }
        slot = t.count;
    }
    // A full string table gives no index: storing it would leave an entry without text.
    const std::uint16_t index = intern_string(text);
    // Nothing has been written yet, so a failed replacement leaves the old entry as it was.
    if (index == 0) return false;
    t.entries[slot].kind = static_cast<std::int16_t>(kind);
    t.entries[slot].text = static_cast<std::int16_t>(index);
    if (slot == t.count) t.count++;
    return true;
}

bool stamp_autoinscription(object_instance *object)
{
    if (!object || !object->kind) return false;
    const int slot = lookup_autoinscription_slot(object->kind);
    if (slot < 0) return false;
    const object_entry *kind = lookup_object_kind(object->kind);
    if (!kind || !kind->aware) return false;
    const std::int16_t text = autoinscription_table.entries[slot].text;
    const char *wanted = fetch_interned_string(text);
    const char *current = object->inscription ? fetch_interned_string(object->inscription) : "";
    // The texts are compared, not their indexes. An object with a different inscription gets it
    // overwritten.
    if (wanted && current && std::strcmp(wanted, current) == 0) return false;

    char name[NAME_SIZE];
    // The name is built before the inscription changes, so the message describes the object as it
    // was.
    format_object_name(name, sizeof name, object, true, 3);
    object->inscription = text;
    show_message_format("%sに自動的に銘を刻んだ。", name);
    return true;
}

void stamp_pack_inscriptions()
{
    for (int slot = INVENTORY_OVERFLOW_SLOT; slot >= 0; slot--)
        if (inventory[slot].kind) stamp_autoinscription(&inventory[slot]);
}

void stamp_floor_pile_inscriptions()
{
    if (!object_list) return;
    for (int o = get_first_object_at_grid(player->grid_y, player->grid_x); o != 0;) {
        const int next = get_next_object_in_pile(o);
        stamp_autoinscription(&object_list[o]);
        o = next;
    }
}

bool prompt_autoinscription(int kind)
{
    char answer[AUTOINSCRIPTION_TEXT_SIZE] = "";
    const char *current = get_autoinscription_text(kind);
    if (current) {
        // The old text is cut on a whole character, so a two-byte character is never split at the
        // end of the field.
        const std::size_t length = sjis_whole_prefix(current, sizeof answer - 1);
        std::memcpy(answer, current, length);
        answer[length] = '\0';
    }
    if (!prompt_for_text("Autoinscription: ", answer, sizeof answer)) return false;
    // The result is not passed on: true from this function means the player answered, not that the
    // text was stored.
    store_autoinscription_entry(kind, answer);
    // Nothing is stamped here; the notice flag asks for that later.
    player->pending_notice |= NOTICE_AUTOINSCRIBE;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
    return true;
}
