// The character's name as files know it, and the save and quit commands. Only what the
// game runner and the command dispatcher call exists so far, and nothing saves yet.
#pragma once

// Derives the base name from the character's name: Shift-JIS characters, letters and digits
// are kept, any other byte becomes "_", at most 8 bytes, "PLAYER" when empty. Returns the
// base name, or with build_path the savefile path made from it.
const char *derive_savefile_name(bool build_path);
// Asks for the character's name, then derives the base name from it. Not yet: no random
// name is offered; the name is typed at "キャラクターの名前を入力して下さい: ".
void ask_character_name();
// The save command. Not yet: says on the message line that the game cannot be saved.
void save_game_with_notice();
// The quit command: retire a winner, or end a character's life. Not yet: says on the
// message line that it cannot be done.
void retire_or_quit_character();
// Asked before the game ends while the character cannot be saved (the quit-and-save
// key): the prompt says that the game cannot be saved and asks whether to quit all the
// same; true to quit. Not yet saving at all, so it always asks; once the close of the
// game saves the character, it is to return true without a word.
bool confirm_quit_while_unsaved();
