// Small commands: redrawing the screen, the character sheet with its renaming and dump,
// a preference line typed in, loading a preference file, the version, the level feeling,
// the player ghost's challenge and the guild quest's status.
#pragma once

// Throws away pending keys, recomputes and redraws everything, and repaints every window.
void redraw_whole_screen();

// The character sheet, page by page, until ESC: "c" renames the character, "f" writes
// the character dump to a file.
void browse_character_sheet();

// Reads one preference line from the player and applies it.
void enter_pref_line();

// Asks for a preference file with its prompt lines from the row on, and loads it.
void ask_and_load_pref_file(int row);

// Prints the game's name and version.
void show_version();

// Tells the level feeling, as far as the character has sensed it.
void show_level_feeling();

// The player ghost on the level calls out its challenge; without a ghost's name the
// ghost's bones file is forgotten instead.
void announce_player_ghost();

// Tells how the guild quest stands.
void show_quest_status();
