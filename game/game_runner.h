// The game runner: plays one whole game, from loading or making the character to the
// close-game step, level after level and game turn after game turn. The front end calls
// play_game once; when it returns, the program ends. Sets the game runner's globals of
// world/world_state.h (stored below it, in world/world_state.cpp) and reads the energy
// table (world/energy_tables.cpp).
#pragma once

// Plays the game: a new character when new_game is true (the menu command New), else
// the character of the savefile. Returns when the game is over.
void play_game(bool new_game);

// Runs the game turns of one level; returns when the level is being left, or at once
// when the character arrives dead.
void run_dungeon_level();

// One game turn: compaction, the player and the faster monsters while the player has
// 100 energy, the other monsters, world upkeep, then everyone's energy and game_turn + 1.
// Each phase is skipped once the level is being left.
void run_game_turn();

// One turn of the player: commands until one uses energy or the level is being left,
// then the noise, the sound-flow maps and the scent map.
void run_player_turn();

// Asks before wizard mode (with "verify_special", until the character has used it) and
// marks the character as not scoring: true to go on.
bool confirm_wizard_mode();
// The same for the debug commands.
bool confirm_debug_mode();

// Before each command read: when the race shown in the monster recall sub-window, or
// what the player knows of it, changed since the last look, redraws that sub-window.
void refresh_recall_if_lore_changed();

// The preference files of a game: "user.prf", "user.scb", "classes.prf", "races.prf",
// the character's own "<base name>.prf", then the command menus of "menu.prf".
void load_startup_pref_files();
