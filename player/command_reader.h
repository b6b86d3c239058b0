// The command reader: turns the player's keys into the next command of the
// character, with counts, literal and control keys, keymaps, the command menu and
// the confirmations that equipment inscriptions ask for. Owns command_keymap_buffer.
#pragma once

constexpr int COMMAND_COUNT_DEFAULT = 99;   // '0' and no digits, and "always_repeat"
constexpr int COMMAND_COUNT_MAX = 9999;
constexpr char COMMAND_KEY_NOTHING = 10;    // a command that does nothing (a refused one)

// Reads the next command into player->command_key, command_argument and
// command_direction. in_store: the store screen's keys ('m', 'p', 's') are rewritten.
void read_command(bool in_store);
