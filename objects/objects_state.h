// The global state of the objects subsystem, declared in one place. Each variable is
// defined in the unit that owns it; every other unit reads it through here.
#pragma once

#include <cstdint>

#include "objects/object_record.h"

// --- object list (objects/object_list.cpp) ---
// Every object lying on the level or carried by a monster of it: the "limits" file's
// object-list size of records, slot 0 never used; null until start-up makes it.
extern object_instance *object_list;
extern std::int16_t object_high_mark;    // one past the highest slot handed out since the last wipe; 1 when empty
extern std::int16_t object_live_count;   // slots holding an object

// --- object creation (objects/object_creation.cpp) ---
// What objects are being made for: OBJECT_MODE_DUNGEON, the stock of a store, chest
// contents, a guild reward or work on a random artifact (object_creation.h).
extern byte object_generation_mode;
// Coin kind (gold sval) the next gold must be, 0 for any; set while a monster drops its
// treasure or is robbed, and put back to 0 afterwards.
extern std::int16_t forced_coin_kind;

// --- power ratings (objects/power_ratings.cpp) ---
constexpr int MONSTER_POWER_LEVELS = 128;
// The average power of the non-unique and of the unique races of one level.
struct monster_power_entry {
    std::uint32_t non_unique;
    std::uint32_t unique;
};
// Levels 0..127, built at start-up; a level without races of a kind has the average
// of the level above it.
extern monster_power_entry monster_power_table[MONSTER_POWER_LEVELS];

// --- random artifacts (objects/artifact_abilities.cpp) ---
// The weight of each of the twelve item classes that random artifacts take their base
// objects from; a class drawn while at 50 or more loses 50.
extern int artifact_class_weights[12];

// --- stores (objects/stores.cpp) ---
struct store_record;
struct shop_own_entry;
// The nine stores (objects/stores.h), null until start-up makes them.
extern store_record *store_records;
// The store being visited or worked on (0..8), -1 before any; pricing, stacking and
// insertion act on it. Set with select_store.
extern int current_store;
// The current owner of current_store, or null.
extern const shop_own_entry *current_owner;

// --- store screens and haggling (objects/store_screens.cpp, objects/store_haggling.cpp) ---
// While a store's screen is open:
extern int store_page_top;          // stock index of the first line shown: 0, 12, 24, ...
extern bool services_view;          // the service list is shown instead of the stock
extern bool services_offered;       // the store sells services and the birth option allows them
extern bool leave_store_flag;       // the store loop ends after this command
// While a haggle is going on:
extern bool offer_increment_allowed;        // the owner has made a counter-offer: "+n" and "-n" work
extern std::int32_t last_offer_increment;   // the last "+n" or "-n", 0 none

// --- object information text (objects/object_info.cpp) ---
// A routine that gives the flags of an object to describe.
typedef void (*object_flag_source_routine)(const object_instance *object, std::uint32_t *f1, std::uint32_t *f2,
                                           std::uint32_t *f3);
// Where the power sentences take an object's flags from: get_known_object_flags (what
// the player knows, the default) or get_full_object_flags (the artifact spoilers).
extern object_flag_source_routine info_flag_source;
// The next piece of information text begins a new paragraph ("\n\n  ").
extern bool info_paragraph_pending;
