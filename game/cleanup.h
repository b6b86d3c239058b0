// The game's clean-up at the end of the program: it frees everything the start-up
// sequence made (game/startup.h), and copes with a start-up that ended half-way.
#pragma once

// Frees the macros, keymaps and triggers, the allocation tables, the stores, the pack,
// the auto-inscriptions, the monster memory, the monster and object lists, the message
// log, the interned strings, the random-artifact tables, every data file, the command
// menus, the formatter's scratch buffer and the folder paths. Whatever was never made
// is passed over, and a second call finds nothing left.
void cleanup_game_data();
