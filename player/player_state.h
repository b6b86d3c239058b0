// The global state of the player subsystem, declared in one place.
#pragma once

#include <cstdint>

#include "player/command_menu.h"
#include "player/player_record.h"

extern player_settings_record player_settings;   // options and window choices
extern player_record *player;                    // the one character; never null
// 1 only while the pending work of a level gain is served: raised maximum hit points
// and mana are announced then and at no other time.
extern std::int32_t level_gain_notice;

// --- the command reader and the command menus (player/command_reader.cpp,
//     player/command_menu.cpp) ---
extern command_menu_table_record command_menu_table;   // the command menus; empty until a menu file is read
extern char command_keymap_buffer[256];                // the keymap action being read as keys
