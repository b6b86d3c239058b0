// Squelch and autoinscription: the per-kind setting (object_entry::squelch), the quality
// level of each squelch row (by pseudo-identification feeling or judged quality), the
// per-ego squelch bit (ego_item_entry::squelch), the tests and upkeep other units call
// (the quality test, removal, pile order, deletion on arrival), and the table of
// inscriptions given to every object of a kind with the routines that stamp them. The
// menus are in objects/squelch_menus.h. Owns squelch_level and autoinscription_table.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "objects/object_record.h"

constexpr int SQUELCH_LEVEL_COUNT = 24;   // 22 quality rows and two spare ones
constexpr int SQUELCH_SETTING_MAX = 3;    // per kind: none, never pick up, always pick up, squelch
constexpr int AUTOINSCRIPTION_SLOTS = 216;
constexpr int AUTOINSCRIPTION_TEXT_SIZE = 80;

// The quality levels of a row: what it squelches.
constexpr int SQUELCH_LEVEL_NONE = 0;
constexpr int SQUELCH_LEVEL_CURSED = 1;         // terrible, worthless, cursed, broken
constexpr int SQUELCH_LEVEL_AVERAGE = 2;        // ... and average
constexpr int SQUELCH_LEVEL_GOOD_STRONG = 3;    // ... and good by strong sensing or judgement
constexpr int SQUELCH_LEVEL_GOOD_WEAK = 4;      // ... and good by weak sensing
constexpr int SQUELCH_LEVEL_ALL = 5;            // every object of the row but artifacts
constexpr int SQUELCH_LEVEL_OPENED_CHESTS = 6;  // the chest row only: emptied chests
constexpr int SQUELCH_LEVEL_MAX = 6;
// The rows the menus treat apart.
constexpr int SQUELCH_ROW_RINGS = 18;
constexpr int SQUELCH_ROW_AMULETS = 19;
constexpr int SQUELCH_ROW_OPENED_CHESTS = 20;

// Results of the quality test.
constexpr int SQUELCH_KEEP = 0;
constexpr int SQUELCH_DESTROY_IT = 1;
constexpr int SQUELCH_REFUSED = -1;   // an artifact, or an inscribed object

extern byte squelch_level[SQUELCH_LEVEL_COUNT];   // one quality level per row

struct autoinscription_entry {
    std::int16_t kind;   // object kind index
    std::int16_t text;   // interned string index; never the empty text
};

struct autoinscription_table_record {
    autoinscription_entry entries[AUTOINSCRIPTION_SLOTS];   // in the order they were added
    std::uint16_t count;
};

extern autoinscription_table_record autoinscription_table;

// --- the tables (objects/squelch_tables.cpp) ---
// A quality row: the class it covers and its English name for the menu.
struct squelch_quality_row {
    byte tval;
    const char *name;
};
constexpr int SQUELCH_QUALITY_ROW_COUNT = 22;
extern const squelch_quality_row squelch_quality_table[SQUELCH_QUALITY_ROW_COUNT];
// The letters of the quality levels, indexed by level.
extern const char squelch_level_letters[SQUELCH_LEVEL_MAX + 2];

// --- the tests and upkeep ---

// Whether the quality rules squelch the object with that feeling (with use_object_state
// the object's ego squelch bit counts too, and its judged quality replaces the feeling):
// SQUELCH_DESTROY_IT, SQUELCH_REFUSED for an artifact or an inscribed object that would
// go, or SQUELCH_KEEP. A quest item is always kept.
int test_squelch_by_quality(const object_instance *object, int feeling, bool use_object_state);
// Removes the whole object when the result is SQUELCH_DESTROY_IT and it is no quest
// item, without a message: slot 0..35 is a pack or equipment slot, a negative slot is
// minus a floor object's index. true when it was removed.
bool destroy_if_squelched(int result, int slot, const object_instance *object);
// The note reports append: "(自動破壊)", "(自動破壊失敗)" or "".
const char *describe_squelch_result(int result);

// Destroys, without a message, every object of the grid's pile whose kind is aware and
// set to squelch, unless it is an artifact or the guild's quest item.
void delete_squelched_on_grid(int y, int x);
// Reorders the grid's pile: the objects of aware kinds set to squelch go behind all the
// others, each part keeping its order.
void move_squelched_to_pile_end(int y, int x);

// --- autoinscriptions ---

// The kind's inscription text, or null.
const char *get_autoinscription_text(int kind);
// Index of the kind's entry, or -1.
int lookup_autoinscription_slot(int kind);
// Gives the kind an inscription (a null or empty text drops its entry, with the drop's
// result). false for a kind outside the object table, and when the table or the
// interned strings are full (the table reports that itself).
bool store_autoinscription_entry(int kind, const char *text);
// Removes the kind's entry, moving the later ones down; false when it has none.
bool drop_autoinscription_entry(int kind);
// Gives the object its kind's inscription ("%sに自動的に銘を刻んだ。"): false when the
// kind has none, is not aware, or the object already bears that text.
bool stamp_autoinscription(object_instance *object);
// Stamps the pack (slots 23 down to 0), and the pile under the player (pending notice).
void stamp_pack_inscriptions();
void stamp_floor_pile_inscriptions();
// Asks the kind's inscription ("Autoinscription: ", the old one offered); an empty answer
// removes it. false on ESC.
bool prompt_autoinscription(int kind);
