// The two-column menu box and the command menus offered instead of a command key.
// Owns command_menu_table (declared in player/player_state.h), which the command menu file
// reader fills through reset_command_menus and the add routines below.
#pragma once

#include "core/types.h"

constexpr int COMMAND_MENU_COUNT = 13;     // menu 0 and its submenus 1..12
constexpr int COMMAND_MENU_ENTRIES = 12;
constexpr int COMMAND_MENU_LABELS = 256;   // conditional labels
constexpr int MENU_LABEL_KIND_CLASS = 1;   // a label shown to one class only

struct command_menu_entry {
    char *label;        // owned copy
    byte key;           // the command, or (menu 0 only) the number of a submenu
    byte is_command;
};

struct command_menu_label {
    char *label;        // owned copy
    byte menu, entry;   // the entry whose label it replaces
    byte kind;          // MENU_LABEL_KIND_CLASS applies; other kinds never do
    byte value;         // the class index it applies to
};

struct command_menu_table_record {
    command_menu_entry entries[COMMAND_MENU_COUNT][COMMAND_MENU_ENTRIES];
    int entry_count[COMMAND_MENU_COUNT];
    command_menu_label labels[COMMAND_MENU_LABELS];
    int label_count;
};

// Frees every label and empties all menus (before a menu file is read, and at shut-down).
void reset_command_menus();

// Appends an entry to a menu. false (nothing stored) for a menu outside 0..12, a full
// menu, a submenu entry outside menu 0, or a null label.
bool add_command_menu_entry(int menu, const char *label, byte key, bool is_command);

// Adds a conditional label. false (nothing stored) when the table is full, the menu or
// entry is out of range, or the label is null.
bool add_command_menu_label(int menu, int entry, int kind, int value, const char *label);

// The label to show for an entry: a conditional label for the character's class, or
// the entry's own.
const char *menu_entry_label(int menu, int entry);

// Draws the box at (row, col) with count labels in two columns and lets the player
// move the "》" mark from entry start. The chosen entry, or -1 when left.
int draw_menu_box(int row, int col, const char *const *labels, int count, int start);

// Offers the command menus: the chosen command key, 13 when no menu is loaded, ESC
// when the menu is left.
char run_command_menu();
