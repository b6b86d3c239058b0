// The debug commands that make and change objects: the chooser of an object kind, object
// creation, the object editor with its re-roll, tweak, quantity and statistics, and the
// object information screen with every flag bit. The tables are in
// records/debug_tables.cpp.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "objects/object_record.h"

// --- tables ---

struct debug_object_type {
    byte tval;
    const char *name;
};
constexpr int DEBUG_OBJECT_TYPE_COUNT = 35;
extern const debug_object_type debug_object_types[DEBUG_OBJECT_TYPE_COUNT];

// The labels of the chooser's entries, in order; a menu holds at most this many.
extern const char debug_menu_labels[];
constexpr int DEBUG_MENU_LIMIT = 60;

// The heading rows over each flag word's bit row on the information screen.
constexpr int FLAGS1_HEADING_ROWS = 6;
constexpr int FLAGS2_HEADING_ROWS = 6;
constexpr int FLAGS3_HEADING_ROWS = 9;
extern const char *const flags1_heading[FLAGS1_HEADING_ROWS];
extern const char *const flags2_heading[FLAGS2_HEADING_ROWS];
extern const char *const flags3_heading[FLAGS3_HEADING_ROWS];

// --- the commands ---

// A kind chosen by class, then by name, from menus of labelled entries: its index, or 0
// when the player chose nothing.
int choose_debug_kind();

// An object of a chosen kind with the magic of the current depth, dropped near the player.
void create_debug_object();

// Edits a copy of an object of the equipment, the pack or the floor, which replaces the
// object when the player accepts it.
void edit_object_debug();

// The whole screen: the object's name, its numbers and its three flag words bit by bit.
void show_object_debug_info(const object_instance *object);

// The 32 bits of the word from (row, col), bit 0 first: "*" set, "-" clear.
void draw_flag_bits_row(std::uint32_t word, int row, int col);

// --- parts of the editor that tests reach ---

// Sets the object's count to the typed quantity, kept within 1..99, a wand's charges
// following it; nothing for an artifact. (The pack's weight follows when the edited copy
// is accepted.)
void set_debug_object_quantity(object_instance *object, int quantity);

// What rolling objects of the object's kind at the current depth gives, against the object.
struct debug_roll_counts {
    long rolls, matches, better, worse, other;
};
// Rolls up to limit objects (good, great) and counts those of the object's kind; a key
// pressed stops the run early.
debug_roll_counts roll_debug_statistics(const object_instance *object, bool good, bool great, long limit);
