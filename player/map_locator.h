// The map locator, which scrolls the map panel by sectors to look around the level, and
// the symbol command, which names a map symbol and browses the recall of the known
// monster races that wear it. Owns the two symbol tables.
#pragma once

// One entry for each symbol the map may show, in ascending character order: the space,
// then "!" to "~" but "&", "0", "N", the back quote and "x". Each is the symbol, a colon
// and its description.
constexpr int SYMBOL_TABLE_SIZE = 90;
extern const char *const english_symbol_table[SYMBOL_TABLE_SIZE];
extern const char *const japanese_symbol_table[SYMBOL_TABLE_SIZE];

// The description of a symbol (English with "english_monster"), or null when the map
// never shows it.
const char *describe_map_symbol(char symbol);

// Scrolls the map panel a sector at a time in the directions typed, telling where the
// shown sector lies from the player's, until ESC; then the player is in view again.
// Takes no time.
void locate_map_command();

// Asks for a symbol (or ^A every race, ^U the uniques, ^N the others, ^M a name to
// search for), names it, and lets the player browse the recall of the known races it
// covers. Takes no time.
void identify_symbol_command();
