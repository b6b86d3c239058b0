// The two keymaps: for each raw key, the action text (raw keys) it stands for in
// command mode. Set 0 serves the standard keys, set 1 "rogue_like_commands".
// Owns keymap_table (declared in core/core_state.h); the command reader applies it.
#pragma once

#include "core/types.h"

constexpr int KEYMAP_SETS = 2;
constexpr int KEYMAP_STANDARD = 0;
constexpr int KEYMAP_ROGUELIKE = 1;

struct keymap_table_record {
    char *actions[KEYMAP_SETS][256];   // null: the key stands for itself
};

// The action of key in set, or null (also for a set out of range).
const char *find_keymap_action(int set, byte key);

// Gives key in set a copy of action (the old one is freed); null clears the entry.
// A set out of range is ignored.
void set_keymap_action(int set, byte key, const char *action);

// Frees all 512 actions and sets them null.
void clear_keymaps();
