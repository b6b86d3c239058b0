// Squelch settings and the autoinscription table. Not built yet: the squelch tests
// and upkeep, stamping inscriptions on objects, and the squelch menus.
#include "objects/squelch.h"

#include <cstring>

#include "core/interned_strings.h"
#include "core/message_line.h"
#include "data/data_state.h"
#include "objects/object_list.h"
#include "world/world_state.h"

byte squelch_level[SQUELCH_LEVEL_COUNT];
autoinscription_table_record autoinscription_table;

int lookup_autoinscription_slot(int kind)
{
    for (int i = 0; i < autoinscription_table.count; i++)
        if (autoinscription_table.entries[i].kind == kind) return i;
    return -1;
}

const char *get_autoinscription_text(int kind)
{
    int slot = lookup_autoinscription_slot(kind);
    return slot < 0 ? nullptr : fetch_interned_string(autoinscription_table.entries[slot].text);
}

bool drop_autoinscription_entry(int kind)
{
    int slot = lookup_autoinscription_slot(kind);
    if (slot < 0) return false;
    autoinscription_table_record &t = autoinscription_table;
    std::memmove(&t.entries[slot], &t.entries[slot + 1], (t.count - slot - 1) * sizeof t.entries[0]);
    t.count--;
    return true;
}

bool store_autoinscription_entry(int kind, const char *text)
{
    if (kind <= 0) return false;
    if (!text || !*text) return drop_autoinscription_entry(kind);

    autoinscription_table_record &t = autoinscription_table;
    int slot = lookup_autoinscription_slot(kind);
    if (slot < 0) {
        if (t.count >= AUTOINSCRIPTION_SLOTS) {
            show_message_format("銘(%s)が追加できません。配列に空きがありません！", text);
            return false;
        }
        slot = t.count;
    }
    // A full string table gives no index: storing it would leave an entry without text.
    std::uint16_t index = intern_string(text);
    if (index == 0) return false;
    t.entries[slot].kind = static_cast<std::int16_t>(kind);
    t.entries[slot].text = static_cast<std::int16_t>(index);
    if (slot == t.count) t.count++;
    return true;
}

bool stamp_autoinscription(object_instance *) { return false; }

void stamp_pack_inscriptions() {}

void stamp_floor_pile_inscriptions() {}

void delete_squelched_on_grid(int y, int x)
{
    if (!object_list || !object_info || !game_limits) return;
    for (int o = get_first_object_at_grid(y, x); o != 0;) {
        const int next = get_next_object_in_pile(o);
        const object_instance &object = object_list[o];
        if (object.kind > 0 && object.kind < game_limits->object_count) {
            const object_entry &kind = object_info[object.kind];
            if (kind.aware && kind.squelch == SQUELCH_SETTING_MAX && object.name1 == 0 &&
                !(object.ident & IDENT_QUEST_ITEM)) {
                destroy_object_by_index(o);
            }
        }
        o = next;
    }
}

void move_squelched_to_pile_end(int y, int x)
{
    if (!object_list || !object_info || !game_limits || !check_grid_in_level(y, x)) return;
    // The two parts are relinked in place: kept objects first, squelched ones after.
    std::int16_t kept_head = 0, kept_tail = 0, squelched_head = 0, squelched_tail = 0;
    int guard = object_high_mark;
    for (int o = get_first_object_at_grid(y, x); o > 0 && o < object_high_mark && guard-- > 0;) {
        const int next = object_list[o].next_in_pile;
        const int kind = object_list[o].kind;
        const bool squelched = kind > 0 && kind < game_limits->object_count && object_info[kind].aware &&
                               object_info[kind].squelch == SQUELCH_SETTING_MAX;
        std::int16_t &head = squelched ? squelched_head : kept_head;
        std::int16_t &tail = squelched ? squelched_tail : kept_tail;
        if (tail) {
            object_list[tail].next_in_pile = static_cast<std::int16_t>(o);
        } else {
            head = static_cast<std::int16_t>(o);
        }
        tail = static_cast<std::int16_t>(o);
        object_list[o].next_in_pile = 0;
        o = next;
    }
    if (kept_tail) object_list[kept_tail].next_in_pile = squelched_head;
    level_map.object_index[y][x] = kept_head ? kept_head : squelched_head;
}

// Not yet: the quality rules squelch nothing.
int test_squelch_by_quality(const object_instance *, int, bool) { return SQUELCH_KEEP; }

// Removes nothing while nothing is squelched.
bool destroy_if_squelched(int, int, const object_instance *) { return false; }

const char *describe_squelch_result(int result)
{
    if (result == SQUELCH_DESTROY_IT) return "(自動破壊)";
    if (result == SQUELCH_REFUSED) return "(自動破壊失敗)";
    return "";
}
