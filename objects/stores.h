// The town's nine stores: their records and stock, the price of an object at a store,
// what each store buys, how stock stacks and is kept in order, how new stock is made
// and old stock sold off, and the turnover that time and a new character bring. Owns
// the store records, current_store and current_owner (objects_state.h).
#pragma once

#include <cstdint>

#include "core/types.h"
#include "data/data_records.h"
#include "objects/object_record.h"

constexpr int STORE_STOCK_CAPACITY = 24;
constexpr int HOME_STOCK_CAPACITY = 240;
// The home holds a tenth of its stock while "powerup_home" is off.
constexpr int HOME_PLAIN_CAPACITY = HOME_STOCK_CAPACITY / 10;

// store_index
constexpr int STORE_GENERAL = 0;
constexpr int STORE_ARMOURY = 1;
constexpr int STORE_WEAPONSMITH = 2;
constexpr int STORE_TEMPLE = 3;
constexpr int STORE_ALCHEMIST = 4;
constexpr int STORE_MAGIC = 5;
constexpr int BLACK_MARKET = 6;
constexpr int HOME_STORE = 7;
constexpr int GUILD_STORE = 8;
// The stores whose stock is made and turned over: 0 .. 6.
constexpr int STORES_WITH_STOCK = 7;

constexpr int STOCK_STACK_LIMIT = 99;
constexpr std::int16_t BARGAIN_COUNT_LIMIT = 32767;

struct store_record {
    byte owner;                  // the owner among the store's owners
    std::int16_t insult_count;   // insults since the owner last lost patience
    std::int16_t good_bargains;  // haggles that ended at the final price
    std::int16_t bad_bargains;   // other completed haggles
    std::int32_t closed_until;   // locked while this is not below game_turn; 0 open
    byte stock_count;            // entries in use, packed from entry 0
    std::int16_t stock_capacity; // entries allocated
    object_instance *stock;      // stock_capacity records
};

// Makes the nine stores with their stock arrays (start-up).
void allocate_stores();
// Frees every store's stock and the stores; nothing when they were never made.
void free_stores();

// The store being visited becomes store (0..8), with its owner; every routine below that
// takes a store index does this first.
void select_store(int store);
// The record of store (0..8), or null before the stores are made.
store_record *get_store(int store);
// The owner record of the store's current owner, or null.
const shop_own_entry *get_store_owner(int store);
// Entries the store may hold: 24, and for the home 240 while "powerup_home" is on.
int get_usable_stock_capacity(int store);

// The price percent of the current owner's race for the player's race, plus the
// player's charisma percent (200 is the list price).
int get_store_price_adjustment();

// The price of one item of the object at the current store: greed is the owner's
// asking or final markup; store_buys the store buys it from the player. 0 for an object
// worth nothing, else at least 1.
std::int32_t compute_store_price(const object_instance *object, int greed, bool store_buys);

// Whether the store would take the object; the home takes anything.
bool store_will_buy(int store, const object_instance *object);
// The same for the current store, as an item tester.
bool current_store_will_buy(const object_instance *object);

// Stock that turnover never sells below 61 items and an owner change never marks down.
bool is_store_staple(const object_instance *object, int store);
// Plain goods that the six shops stock: the black market refuses them.
bool is_normal_store_kind(const object_instance *object);

// Whether two store entries may stack, and merging src into dest (at most 99 items;
// charges and recharge times follow the items kept).
bool can_stack_in_store(const object_instance *a, const object_instance *b);
void merge_store_stacks(object_instance *dest, const object_instance *src);

// Whether the current store has an entry free or one that takes the object.
bool has_room_in_store(const object_instance *object);

// Puts a copy of the object into the current store's stock (without inscription or
// feeling, in the store's order): its slot, or -1 for an object worth nothing or a
// full stock.
int insert_into_store(const object_instance *object);
// Puts a copy into the home, in the home's order: its slot, or -1 when the home is full.
int insert_into_home(const object_instance *object);

// Changes the count of the current store's entry (kept within 0..255).
void change_stock_count(int slot, int delta);
// Removes the entry once its count is 0; later entries move down.
void remove_empty_stock_slot(int slot);

// The stack size and discount of new stock.
void roll_store_stack_size(object_instance *object);
// Makes one new stock object for the current store (under the store's kind filter).
void make_store_item();
// Sells off part or all of one random entry of the store.
void sell_off_store_item(int store);

// Sells off some stock and makes new (not the home or the guild).
void turn_over_store(int store);
// A new owner (not for the home or the guild): bargains, insults and the lock are
// forgotten and every entry but the staples is marked down.
void replace_store_owner(int store);
// The store starts afresh: a random owner, nothing owed, no stock.
void reset_store(int store);
