// Keyboard macros: a raw key sequence that the key reader replaces by another.
// Owns macro_table (declared in core/core_state.h); entries are never removed.
#pragma once

#include <cstdint>

#include "core/types.h"

constexpr int MACRO_SLOTS = 256;
constexpr int MAX_MACROS = 255;   // one slot is never used

// What a preference file reports when define_macro refuses a macro for want of room.
constexpr const char *TOO_MANY_MACROS_TEXT = "Too many macros!";

struct macro_table_record {
    char **patterns;               // MACRO_SLOTS texts: the raw keys of each macro
    char **actions;                // MACRO_SLOTS texts: the raw keys that replace them
    std::uint16_t macro_count;
    byte starts_pattern[256];      // 1 when some pattern begins with that byte
};

// Makes the zeroed pattern and action arrays (start-up).
void allocate_macro_table();

// 0 when defined (an equal pattern has its action replaced); -1 when either text is
// null or the pattern is empty; -2 when the table already holds MAX_MACROS macros
// (nothing is added; the caller reports TOO_MANY_MACROS_TEXT).
int define_macro(const char *pattern, const char *action);

// Index of the macro with exactly this pattern, or -1.
int find_macro(const char *pattern);
// Index of the first macro whose pattern begins with keys, or -1.
int find_macro_with_prefix(const char *keys);
// Index of the first macro whose pattern begins with keys and is longer, or -1.
int find_longer_macro(const char *keys);
// The longest macro whose whole pattern begins keys (the later one on equal length), or -1.
int find_longest_complete_macro(const char *keys);

// Frees every pattern and action, both arrays, and every keymap action (shut-down).
void free_macros_and_keymaps();
