// The character sheet and its pages, on the screen and in sub-windows: identity, the
// statistics table, the numbers and skills, the equipment and home grids; and the
// character's innate flags. The dump to a file (records/character_dump.h) reuses these pages.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "objects/object_record.h"

constexpr int SHEET_PAGE_BASIC = 0;
constexpr int SHEET_PAGE_FLAGS = 1;
constexpr int SHEET_PAGE_HOME_FIRST = 2;
constexpr int SHEET_PAGE_HOME_SECOND = 3;

// Erases the active terminal and draws the page of the sheet (0 to 3).
void draw_character_sheet(int page);

// The statistics' names as the home pages and the debug editor show them.
extern const char *const plain_stat_labels[STAT_COUNT];

// The six statistics with their headings on the row above (r - 1).
void draw_stat_table(int row, int col);

// The shown symbol of each equipment slot (12 columns) or home object (24 columns);
// empty places stay untouched.
void draw_equipment_symbol_row(int row, int col);
void draw_home_symbol_row(int row, int col);

// A skill in words: the quotient value / divisor (a divisor below 1 counts as 1)
// chooses the text and its colour.
struct skill_rating {
    const char *text;
    byte attr;
};
skill_rating rate_skill(int value, int divisor);

// The flags the character has by nature (TR1, TR2, TR3): the race's three words, with
// RES_FEAR for a class of BRAVERY_30 from level 30 on. All zero without race data.
void get_player_innate_flags(std::uint32_t *f1, std::uint32_t *f2, std::uint32_t *f3);

// The home's object at place j (0..23, its first 24 entries), or null for an empty place.
const object_instance *get_home_object_for_sheet(int j);

// The symbol a sheet shows for the object: its flavour's when the kind has a flavour,
// else its kind's. False for an empty place or a kind outside the table.
bool get_sheet_object_symbol(const object_instance *object, byte *attr, char *ch);
