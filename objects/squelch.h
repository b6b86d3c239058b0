// Squelch settings and autoinscriptions: the quality level of each squelch row and
// the table of inscriptions given to every object of a kind. The per-kind setting
// lives in object_entry::squelch. Only what other units already need is here so far.
#pragma once

#include <cstdint>

#include "core/types.h"

constexpr int SQUELCH_LEVEL_COUNT = 24;   // 22 quality rows and two spare ones
constexpr int SQUELCH_LEVEL_MAX = 6;      // "O": opened chests only
constexpr int SQUELCH_SETTING_MAX = 3;    // per kind: none, never pick up, always pick up, squelch
constexpr int AUTOINSCRIPTION_SLOTS = 216;

extern byte squelch_level[SQUELCH_LEVEL_COUNT];

struct autoinscription_entry {
    std::int16_t kind;   // object kind index
    std::int16_t text;   // interned string index; never the empty text
};

struct autoinscription_table_record {
    autoinscription_entry entries[AUTOINSCRIPTION_SLOTS];   // in the order they were added
    std::uint16_t count;
};

extern autoinscription_table_record autoinscription_table;

// The kind's inscription text, or null.
const char *get_autoinscription_text(int kind);

// Index of the kind's entry, or -1.
int lookup_autoinscription_slot(int kind);

// Gives the kind an inscription (a null or empty text drops its entry, with the drop's
// result). false for kind 0 or below, and when the table or the interned strings are
// full (the table reports that itself).
bool store_autoinscription_entry(int kind, const char *text);

// Removes the kind's entry, moving the later ones down; false when it has none.
bool drop_autoinscription_entry(int kind);

// Results of the quality test.
constexpr int SQUELCH_KEEP = 0;
constexpr int SQUELCH_DESTROY_IT = 1;
constexpr int SQUELCH_REFUSED = -1;   // an artifact, or an inscribed object

struct object_instance;
// Whether the quality rules squelch the object with that feeling. Not yet: every
// object is kept.
int test_squelch_by_quality(const object_instance *object, int feeling, bool use_object_state);
// Removes the whole object when the result is SQUELCH_DESTROY_IT (slot 0..35, or minus a
// floor object's index); true when it was removed.
bool destroy_if_squelched(int result, int slot, const object_instance *object);
// The note reports append: "(自動破壊)", "(自動破壊失敗)" or "".
const char *describe_squelch_result(int result);

// Destroys, without a message, every object of the grid's pile whose kind is aware and
// set to squelch, unless it is an artifact or the guild's quest item.
void delete_squelched_on_grid(int y, int x);

// Reorders the grid's pile: the objects of aware kinds set to squelch go behind all the
// others, each part keeping its order.
void move_squelched_to_pile_end(int y, int x);

// Gives the object the inscription of its aware kind, telling the player; false when
// nothing changed. Not yet: no object is inscribed.
struct object_instance;
bool stamp_autoinscription(object_instance *object);

// Give the pack's objects and the floor piles the inscriptions of their kinds (pending
// notice). Not yet: no object is inscribed.
void stamp_pack_inscriptions();
void stamp_floor_pile_inscriptions();
