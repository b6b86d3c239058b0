// The macro and keymap editor ("@"), the visuals editor ("%") for the colours and symbols
// of monsters, objects, terrain and flavours, and the colour editor ("&") with its colour
// table: each can load a preference file and write what it edits into one of the user
// folder as an auto-dump section. The editors live in records/editor_menus.cpp (macros,
// keymaps), records/editor_menus_visuals.cpp and records/editor_menus_colors.cpp.
#pragma once

#include <cstddef>

#include "core/types.h"

// The three commands; each keeps the screen and gives it back on ESC.
void run_macro_menu();
void run_visuals_menu();
void run_colors_menu();

// Appends the macros, or the keymaps of the keyset in use, to the user file of that name
// as its "Macro Dump" or "Keymap Dump" section: 0, or -1 when the name is refused or the
// file cannot be written. Deleted macros are not written.
int append_macro_dump(const char *name);
int append_keymap_dump(const char *name);

// Reads the keys of a macro trigger raw (no macro applied), a special key's sequence
// whole, and shows them in key text at the cursor; the buffer holds the raw keys.
void read_macro_trigger(char *buffer, std::size_t size);
// Reads one key for a keymap and shows it in key text at the cursor.
void read_keymap_key(char *buffer, std::size_t size);

// The visuals of one kind of record, as the visuals editor and its dumps see them.
enum visual_table { VISUAL_MONSTERS, VISUAL_OBJECTS, VISUAL_TERRAIN, VISUAL_FLAVORS, VISUAL_TABLE_COUNT };
// Appends the shown colours and symbols of the table to the user file of that name as its
// section ("Monster attr/chars", ...): 0, or -1.
int append_visuals_dump(visual_table table, const char *name);

// Chooses a colour on the row in two steps, the base colour then its shade: the attr
// chosen, or the one given when the player leaves with ESC.
byte choose_color_attr(byte attr, int row);

// Asks for the red, green, blue and extra values of a colour-table entry: true when the
// entry changed.
bool edit_color_values(int index);
// The colour-table screen: the first 128 entries and the keys that change them.
void edit_color_table();
// Appends every colour-table entry that is not all zero to the user file of that name as
// its "Colors" section: 0, or -1.
int append_colors_dump(const char *name);
