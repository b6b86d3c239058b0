// Making new objects: the kind for a depth under the filter in force (drop types, store
// themes, the good and great filters), artifacts, the magic level of each new object
// and what it does class by class (bonuses, ego items and their extra powers, ring and
// amulet powers, charges, chests, light fuel), and gold. Owns object_generation_mode and
// forced_coin_kind (objects_state.h); raises the level's rating and special flag.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "objects/object_kinds.h"   // init_object_from_kind, find_kind_by_tval_sval
#include "objects/object_record.h"
#include "objects/objects_state.h"

// object_generation_mode values. A store n (0 the general store .. 6 the black market)
// stocks in mode n + 1.
constexpr int OBJECT_MODE_DUNGEON = 0;
constexpr int OBJECT_MODE_FIRST_STORE = 1;
constexpr int OBJECT_MODE_LAST_STORE = 7;
constexpr int OBJECT_MODE_CHEST = 11;             // no chest inside a chest, no bad magic
constexpr int OBJECT_MODE_REWARD = 12;            // the guild's rewards: nothing cursed
constexpr int OBJECT_MODE_RANDOM_ARTIFACT = 13;   // choosing the base of a random artifact

// Drop types narrow the kinds a new object may be. 0 and 1 narrow nothing (beyond the
// good or great filter); the others stand in the drop-type filter (test_kind_for_drop_type).
constexpr int DROP_TYPE_COUNT = 22;
constexpr int DROP_TYPE_JEWELS = 14;   // crowns and rich jewellery; special artifacts twice as likely
constexpr int DROP_TYPE_CHEST = 16;

// Chest contents (a chest's extra_power_class): 1 gold only, 2..15 a drop type.
constexpr int CHEST_CONTENTS_GOLD = 1;

constexpr int COIN_KIND_COUNT = 18;   // gold svals 1..18
constexpr int STORE_THEME_COUNT = 7;  // the stores whose stock is made (not the home or guild)

// Magic levels of a new object: bad (-2, -1), average (0), good (1), great (2).
constexpr int OBJECT_POWER_GREAT = 2;
constexpr int OBJECT_POWER_CURSED = -2;

// A kind for the level from the kind allocation table through its filtered weights:
// 1 in 20 the level is boosted, and of two or three picks the deepest-rowed one tends to
// win. No chest in chest-contents mode. 0 when no row at or below the level has weight.
int pick_kind_for_depth(int level);

// Fills a cleared object with a new one for object_level: possibly a special artifact,
// else a kind under the drop type's filter (the good or great filter with drop type 0
// or 1) with its magic. Spikes and ammunition come in stacks of 6d7. false when no kind
// could be picked; the object is then left as it was.
bool create_random_object(object_instance *object, bool good, bool great, int drop_type);

// Rolls the object's magic level for level (at most 127) and applies it: an artifact
// when allowed and it comes, else class by class with ego items. Used alone on an object
// made of a chosen kind (store stock, rewards, monsters' equipment).
void add_magic_to_object(object_instance *object, int level, bool allow_artifact, bool good, bool great);

// A bonus of 0..max that grows with level (at most 127): normal about max x level / 128
// with a spread of max / 4.
int roll_magic_bonus(int max, int level);

// Gives the object an ego item fitting its class and sub-kind at about object_level
// (with only_good, never a cursed one): 2, -2 for a cursed ego, 0 for none (always 0
// for an object that already has an artifact or ego).
int choose_ego_item(object_instance *object, bool only_good);

// Makes the object one of the special artifacts (those made without a base object) not
// yet made, by level and rarity: the object is made of its kind and name1 set. false when
// none comes (always in store modes, with "adult_no_artifacts" and at level 0).
bool make_special_artifact(object_instance *object);

// Turns the object (of its own class and sub-kind, one item only) into a normal artifact
// not yet made, or now and then into a random artifact. Only name1 is set here.
bool make_normal_artifact(object_instance *object);

// Copies the artifact's powers into the object and marks it with the depth it was made
// at (130 in a chest, 131 as a guild reward in the town).
void init_object_from_artifact(object_instance *object, int artifact);

// The class steps of the magic: power -2..2, level at most 127.
void enchant_weapon(object_instance *object, int level, int power);
void enchant_armour(object_instance *object, int level, int power);
void enchant_ring_or_amulet(object_instance *object, int level, int power);
void enchant_other_object(object_instance *object, int level, int power, bool good, bool great);
void roll_wand_charges(object_instance *object);
void roll_staff_charges(object_instance *object);

// What a new chest holds for object_level: 1 (gold only) .. 15.
int pick_chest_contents_type();

// Fills the object with gold of a coin kind for object_level (forced_coin_kind when
// set). false only when the coin kind is missing from the object file.
bool create_gold_object(object_instance *object);

// The kind filters. A store's theme (store 0..6) stays in force for its stocking pass
// and the store removes it; false for any other store. The class filters of drop types
// 5..13, 15 and 19..21 are put in force for whoever picks next; false for the others,
// and nothing changes then. Both rebuild the kind allocation.
bool select_store_kind_filter(int store);
bool select_drop_kind_filter(int drop_type);

// Whether a kind may be made for the drop type at object_level in the present mode;
// every kind passes drop types 0 and 1 (and any outside 0..21).
bool test_kind_for_drop_type(int drop_type, int kind);
// Whether a kind may be made as a great (or good) object with no drop type.
bool accept_great_kind(int kind);
bool accept_good_kind(int kind);
// Whether a kind may be stocked by the store (0..6) as things stand now.
bool test_kind_for_store(int store, int kind);

// With "cheat_peek", tells what was made: "アーティファクト (%s)", "エゴアイテム (%s)" or
// "アイテム (%s)" with its fully known name.
void note_object_creation(const object_instance *object);

// --- tables (objects/object_magic_tables.cpp) ---

// Charges of a new staff or wand by sval: base + 0..spread-1; spread 0 keeps the kind's.
struct charge_roll {
    byte spread;
    byte base;
};
constexpr int STAFF_CHARGE_COUNT = 31;
constexpr int WAND_CHARGE_COUNT = 29;
extern const charge_roll staff_charge_table[STAFF_CHARGE_COUNT];
extern const charge_roll wand_charge_table[WAND_CHARGE_COUNT];

// How many random extra powers each extra-power class (1..9) of an ego item offers.
constexpr int EXTRA_POWER_CLASS_COUNT = 10;
extern const byte extra_power_pool_sizes[EXTRA_POWER_CLASS_COUNT];

// Sub-kinds a drop type or store theme admits: tval with sval first..last. A drop-type
// row with a level slack admits a kind only while its level + slack >= object_level.
constexpr int NO_LEVEL_SLACK = -1;
struct sval_range_entry {
    byte owner;   // the drop type or the store
    byte tval;
    byte first, last;
    std::int16_t level_slack;
};
constexpr int DROP_SVAL_ROW_COUNT = 31;
extern const sval_range_entry drop_sval_rows[DROP_SVAL_ROW_COUNT];
constexpr int STORE_SVAL_ROW_COUNT = 75;
extern const sval_range_entry store_sval_rows[STORE_SVAL_ROW_COUNT];
