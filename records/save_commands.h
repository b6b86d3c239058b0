// The character's name as files know it (the base name that names the savefile and the
// player's files), the name prompt with its offer of a random name, the quit command
// and the save command with its notice.
#pragma once

// Derives the base name from the character's name: Shift-JIS characters, ASCII letters
// and digits are kept, any other byte becomes "_", at most 8 bytes, "PLAYER" when
// empty. With build_path, savefile_path becomes the save folder's file of that name (or,
// when another savefile already has it, "<base>.2" and on) and is returned; else the
// base name is.
const char *derive_savefile_name(bool build_path);
// Asks for the character's name (a random one if the player wants), then derives the
// base name from it.
void ask_character_name();
// The save command: saves with a notice on the top row.
void save_game_with_notice();
// The same, telling whether the save stands; the game goes on either way.
bool save_game_and_report();
// The quit command: a winner retires, anyone else ends the character's life, each only
// after the confirmations.
void retire_or_quit_character();
