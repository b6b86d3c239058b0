// The prompts of row 0: text, quantity, yes/no, menu letter and single key, and the
// "press any key" line. Each clears row 0 when it is done.
#pragma once

// Shows the prompt at row 0, edits buffer after it; false on ESC.
bool prompt_for_text(const char *prompt, char *buffer, int size);

// A quantity 0..max: a count typed before the command, a value replayed by ^V, or the
// player's answer (default 1; a letter means max; ESC 0). Records a non-zero answer
// for ^V. Without "allow_quantity", or when max is 1, the answer is 1.
int prompt_for_quantity(const char *prompt, int max);

// true only for y or Y. With "quick_messages" any key answers.
bool ask_yes_no(const char *prompt);
// 1 for y or Y, 2 for other (either case), 0 otherwise.
int ask_yes_no_other(const char *prompt, char other);

// 0..25 for a..z, 26 and up for A..Z, below count; -1 for ESC.
int choose_menu_letter(int count, const char *prompt);

// Reads one key after the prompt into *key; false for ESC.
bool prompt_for_key(const char *prompt, char *key);

// The same with the key read as one key (read_whole_key): a special key gives
// SPECIAL_KEY_START rather than the keys of its macro.
bool prompt_for_whole_key(const char *prompt, char *key);

// Clears row, shows "[ 何かキーを押して下さい ]", waits for any key, clears row.
void wait_for_key_on_row(int row);
