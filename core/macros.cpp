// Keyboard macros: the table of patterns and their actions, defined from preference
// files and the macro editor and looked up by the key reader while keys arrive.
#include "core/macros.h"

#include <cstring>

#include "core/core_state.h"
#include "core/memory.h"
#include "core/string_routines.h"

macro_table_record macro_table;

void allocate_macro_table()
{
    if (macro_table.patterns) return;
    macro_table.patterns = static_cast<char **>(allocate_zeroed_memory(MACRO_SLOTS * sizeof(char *)));
    macro_table.actions = static_cast<char **>(allocate_zeroed_memory(MACRO_SLOTS * sizeof(char *)));
}

int define_macro(const char *pattern, const char *action)
{
    // An empty pattern would match before every key and never consume one.
    if (!pattern || !action || !*pattern) return -1;
    allocate_macro_table();

    int n = find_macro(pattern);
    if (n >= 0) {
        release_string(macro_table.actions[n]);
        macro_table.actions[n] = duplicate_string(action);
        return 0;
    }
    // A full table refuses the macro: a long preference file must not end the game.
    if (macro_table.macro_count >= MAX_MACROS) return -2;

    n = macro_table.macro_count++;
    macro_table.patterns[n] = duplicate_string(pattern);
    macro_table.actions[n] = duplicate_string(action);
    macro_table.starts_pattern[static_cast<unsigned char>(pattern[0])] = 1;
    return 0;
}

int find_macro(const char *pattern)
{
    for (int i = 0; i < macro_table.macro_count; i++) {
        if (std::strcmp(macro_table.patterns[i], pattern) == 0) return i;
    }
    return -1;
}

int find_macro_with_prefix(const char *keys)
{
    for (int i = 0; i < macro_table.macro_count; i++) {
        if (has_prefix(macro_table.patterns[i], keys)) return i;
    }
    return -1;
}

int find_longer_macro(const char *keys)
{
    std::size_t length = std::strlen(keys);
    for (int i = 0; i < macro_table.macro_count; i++) {
        const char *pattern = macro_table.patterns[i];
        if (has_prefix(pattern, keys) && std::strlen(pattern) > length) return i;
    }
    return -1;
}

int find_longest_complete_macro(const char *keys)
{
    int best = -1;
    std::size_t best_length = 0;
    for (int i = 0; i < macro_table.macro_count; i++) {
        const char *pattern = macro_table.patterns[i];
        std::size_t length = std::strlen(pattern);
        if (has_prefix(keys, pattern) && length >= best_length) {
            best = i;
            best_length = length;
        }
    }
    return best;
}

void free_macros_and_keymaps()
{
    if (macro_table.patterns) {
        for (int i = 0; i < macro_table.macro_count; i++) {
            release_string(macro_table.patterns[i]);
            release_string(macro_table.actions[i]);
        }
        macro_table.patterns = static_cast<char **>(release_memory(macro_table.patterns));
        macro_table.actions = static_cast<char **>(release_memory(macro_table.actions));
    }
    macro_table.macro_count = 0;
    std::memset(macro_table.starts_pattern, 0, sizeof macro_table.starts_pattern);
    clear_keymaps();
}
