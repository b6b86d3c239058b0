// The command dispatcher: turns the command that the command reader left in the player
// record into a call of its handler. Keys are never bound here: the keymaps turn keys
// into these command codes. Owns command_table (game/command_tables.cpp).
#pragma once

#include "core/types.h"

// Codes 0..126 are looked up in the table; every other code takes the help hint.
constexpr int COMMAND_CODE_LIMIT = 127;

typedef void (*command_handler)();

struct command_entry {
    byte code;                 // the command code: the key as typed with the standard keyset
    command_handler handler;
};

// Every command of the game, one entry per code. Kept writable so that a handler can be
// swapped for a stand-in (tests watch the calls that way).
extern command_entry command_table[];
extern const int command_table_size;

// Runs the command in player->command_key: records it for ^V (which may replace it by
// the command recorded), then calls its handler. A handler that completes an action
// sets player->energy_used; anything else leaves it 0.
void dispatch_command();

// The table's entry for the code, or null when the code takes the help hint.
const command_entry *find_command_entry(int code);

// The commands the dispatcher carries out itself.
void do_nothing_command();             // ^G, LF, CR, ESC and space
void run_debug_command_if_allowed();   // ^A: asks first (verify_special)
void toggle_wizard_mode_command();     // ^W
void quit_without_dying_command();     // ^X: asks first while nothing can be saved; the living
                                       // character is saved when the game closes
void invoke_user_hook_command();       // !
void write_note_command();             // :
void run_options_menu_command();       // =: the options, then the whole screen redrawn
void cast_spell_command();             // m: the spells of the character's own realm
void recite_prayer_by_realm_command(); // p: likewise
// The fallback: " '?' でヘルプが表示されます。" on row 0; no energy.
void show_help_hint();
