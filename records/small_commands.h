// Small commands: redrawing the screen, the character sheet, preference lines, the
// version, the level feeling, the player ghost's challenge and the quest status. Only
// the entries exist so far.
#pragma once

// Redraws the whole screen and every sub-window.
void redraw_whole_screen();
// Shows the character sheet.
void browse_character_sheet();
// Reads one preference line from the player and applies it.
void enter_pref_line();
// Shows the game's version.
void show_version();
// Tells the level feeling.
void show_level_feeling();
// Tells of the player ghost on the level.
void announce_player_ghost();
// Tells how the guild quest stands.
void show_quest_status();
