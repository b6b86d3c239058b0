// The savefile reader: restores a game from the savefile. Only the entry the game
// runner calls exists so far, and it reads nothing yet.
#pragma once

// True when the game can go on: a character was loaded (character_loaded set, and level_exists
// when the savefile held a level), or a new character is due. False after a failure whose
// message has been shown.
bool restore_saved_game();
