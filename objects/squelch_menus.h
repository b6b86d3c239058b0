// The squelch menus, in English: the main menu of item categories and commands, the
// per-category list of kinds with their squelch settings and autoinscriptions, the
// quality menu of the squelch rows, the ego-item menu, and the commands that save the
// settings and autoinscriptions to preference files in the user folder and load them.
#pragma once

#include <cstdio>

// A category of the item sub-menus: its id, its English name and the classes it holds.
struct squelch_category_entry {
    int id;
    const char *name;
    unsigned char tvals[8];   // 0 ends the list
};
constexpr int SQUELCH_CATEGORY_COUNT = 20;
extern const squelch_category_entry squelch_categories[SQUELCH_CATEGORY_COUNT];

// The English plural of each class that ego items name in the ego menu.
struct ego_tval_name_entry {
    unsigned char tval;
    const char *name;
};
constexpr int EGO_TVAL_NAME_COUNT = 35;
extern const ego_tval_name_entry ego_tval_names[EGO_TVAL_NAME_COUNT];

// The category id of each class (0 none), written by fill_squelch_categories.
constexpr int SQUELCH_TVAL_COUNT = 256;
extern int squelch_category_of_tval[SQUELCH_TVAL_COUNT];
void fill_squelch_categories();

// The whole squelch menu, from the options menu: afterwards every pile of the level is
// put in squelch order and the screen saved before is restored.
void open_squelch_menu();
// One showing of the main menu and the command chosen there; false when the player
// leaves the menu.
bool run_squelch_main_menu();
void run_quality_squelch_menu();
void run_ego_squelch_menu();
// One line of the ego menu at that screen row: the classes the ego type comes in and
// its name, a star between the brackets when it is squelched.
void draw_ego_squelch_line(int ego, int row, bool current);
// The item sub-menu of the category at that place of squelch_categories.
void run_item_squelch_menu(int category);

// The preference lines of the dumps: every kind's squelch setting and the row levels,
// or every autoinscription.
void write_squelch_dump(std::FILE *file);
void write_autoinscription_dump(std::FILE *file);
