// The table of interned strings that object inscriptions refer to by a 16-bit
// index. Owns `interned_string_table`; entries stay until shut-down.
#include "core/interned_strings.h"

#include <cstring>

#include "core/core_state.h"
#include "core/memory.h"
#include "core/string_routines.h"

// Equal texts share one slot, found by a linear scan, so an index keeps its meaning until the
// table is freed; before allocation, interning gives 0.
interned_string_table_record interned_string_table = {nullptr, 1};

void allocate_interned_strings()
{
    interned_string_table.entries =
        static_cast<char **>(allocate_zeroed_memory(INTERNED_STRING_SLOTS * sizeof(char *)));
    interned_string_table.count = 1;
}

std::uint16_t intern_string(const char *text)
{
    interned_string_table_record &table = interned_string_table;
    if (!text || !table.entries) return 0;
    for (int i = 1; i < table.count; i++) {
        if (std::strcmp(table.entries[i], text) == 0) return static_cast<std::uint16_t>(i);
    }
    // When count reaches 512, slots 1 to 511 are taken and a new text gets 0, while one already
    // stored is still found above.
    if (table.count >= INTERNED_STRING_SLOTS) return 0;
    table.entries[table.count] = duplicate_string(text);
    return table.count++;
}

const char *fetch_interned_string(int index)
{
    const interned_string_table_record &table = interned_string_table;
    // Index 0 passes and yields the zeroed slot's null; with count 3, index 3 is refused.
    if (!table.entries || index < 0 || index >= table.count) return nullptr;
    return table.entries[index];
}

void free_interned_strings()
{
    interned_string_table_record &table = interned_string_table;
    if (table.entries) {
        for (int i = 1; i < table.count; i++) release_string(table.entries[i]);
        release_memory(table.entries);
    }
    // With entries null, a repeated free releases nothing and lookups return null.
    table.entries = nullptr;
    table.count = 1;
}
