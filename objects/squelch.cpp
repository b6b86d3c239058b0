// Squelch settings and the autoinscription table. Not built yet: the squelch tests
// and upkeep, stamping inscriptions on objects, and the squelch menus.
#include "objects/squelch.h"

#include <cstring>

#include "core/interned_strings.h"
#include "core/message_line.h"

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

void stamp_pack_inscriptions() {}

void stamp_floor_pile_inscriptions() {}
