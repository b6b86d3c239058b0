// The two keymaps, filled from preference files and the keymap editor; the command
// reader turns a key with an entry into the entry's keys.
#include "core/keymaps.h"

#include "core/core_state.h"
#include "core/string_routines.h"

keymap_table_record keymap_table;

const char *find_keymap_action(int set, byte key)
{
    if (set < 0 || set >= KEYMAP_SETS) return nullptr;
    return keymap_table.actions[set][key];
}

void set_keymap_action(int set, byte key, const char *action)
{
    if (set < 0 || set >= KEYMAP_SETS) return;
    char *&entry = keymap_table.actions[set][key];
    release_string(entry);
    entry = duplicate_string(action);
}

void clear_keymaps()
{
    for (int set = 0; set < KEYMAP_SETS; set++) {
        for (char *&entry : keymap_table.actions[set]) {
            release_string(entry);
            entry = nullptr;
        }
    }
}
