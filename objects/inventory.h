// The player's objects: 36 slots, 23 pack slots kept dense and in the pack order, one
// overflow slot emptied onto the floor before the next command, and 12 equipment
// slots. Slot labels and names, counts and weights, adding with merging and sorted
// insertion, taking off, dropping, re-merging and re-sorting, the charges of split
// stacks, the messages of what is left, and the player's theft from a monster.
#pragma once

#include "objects/object_record.h"

constexpr int INVENTORY_SLOTS = 36;
constexpr int INVENTORY_PACK_SLOTS = 23;
constexpr int INVENTORY_OVERFLOW_SLOT = 23;
constexpr int INVENTORY_FIRST_EQUIPMENT = 24;   // the weapon; the last is slot 35

// The equipment slots.
constexpr int INVENTORY_WEAPON = 24;
constexpr int INVENTORY_BOW = 25;
constexpr int INVENTORY_LEFT_RING = 26;
constexpr int INVENTORY_RIGHT_RING = 27;
constexpr int INVENTORY_AMULET = 28;
constexpr int INVENTORY_LIGHT = 29;
constexpr int INVENTORY_BODY = 30;   // body armour; cloak, shield, head, hands and feet follow
constexpr int INVENTORY_CLOAK = 31;
constexpr int INVENTORY_SHIELD = 32;
constexpr int INVENTORY_HEAD = 33;
constexpr int INVENTORY_HANDS = 34;
constexpr int INVENTORY_FEET = 35;

constexpr int PACK_COUNT_LIMIT = 255;   // items a slot's count may reach

// The objects of the 36 slots: 0..22 the pack, 23 the overflow slot, 24..35 equipment.
extern object_instance inventory[INVENTORY_SLOTS];

// --- slots and labels ---

// The slot's label letter: "a".."x" for the pack and the overflow slot, "a".."l" again
// for the equipment.
char get_slot_label(int slot);
// The pack slot 0..23 that the letter "a".."x" names when that slot holds an object,
// else -1; likewise the equipment slot 24..35 for "a".."l".
int pack_label_to_slot(int key);
int equipment_label_to_slot(int key);

// The equipment slot the object is worn in: launcher 25; digger, hafted weapon,
// polearm and sword 24; boots 35; gloves 34; helm and crown 33; shield and dragon
// shield 32; cloak 31; body armour 30; light 29; amulet 28; a ring 26 when slot 27 is
// taken, else 27. -1 for every other class and for the guild's quest item.
int get_equipment_slot_for_object(const object_instance *object);

// The slot's short name for lists ("ザック", "打撃用", ...) and its phrase for sentences
// ("打撃用に装備している", ...). A weapon or launcher too heavy for the character's
// strength to hold shows "運搬中" and "持つだけで精一杯の".
const char *get_slot_short_name(int slot);
const char *get_slot_phrase(int slot);

// --- counts ---

// Changes the slot's count (kept within 0..255), keeps the pack weight, and asks for
// the bonuses, mana, stack combining and the pack and equipment sub-windows.
void change_pack_item_count(int slot, int delta);
// Once the slot's count is 0: a pack slot closes (those above move down), an
// equipment slot empties and the character's bonuses and displays are redone.
void remove_empty_pack_item(int slot);
// The same for an object of the level's object list (the count kept within 0..255;
// the empty object is destroyed).
void change_floor_item_count(int object, int delta);
void remove_empty_floor_item(int object);

// "まだ…を持っている。" or "もう…を持っていない。" for the slot; the floor forms say what
// is still lying there.
void show_pack_item_count(int slot);
void show_floor_item_count(int object);
// The charges left on a known staff or wand of the slot or the floor; nothing for any
// other object.
void show_pack_item_charges(int slot);
void show_floor_item_charges(int object);

// The object an item selector's result names: slot 0..35, or minus the index of a floor
// object. Null for anything else and for an empty floor slot.
object_instance *get_selected_object(int slot);
// Effects may shift, merge or re-sort the pack under the object being used:
// follow_pack_slot marks the slot (as for get_selected_object; an empty one marks
// nothing), and find_followed_slot gives where that object is now. false once it has
// gone (a floor object: once its index holds another kind). The mark lasts until the
// next follow_pack_slot.
void follow_pack_slot(int slot);
bool find_followed_slot(int *slot);
// The selector's form of where the object lies: its slot, or minus its floor index.
// false for an object that is neither carried nor in the level's object list.
bool find_object_slot(const object_instance *object, int *slot);
// count items of the object the selector's result names are used up, with what is left
// told, and the slot or floor object goes once it is empty.
void use_up_selected_item(int slot, int count);

// --- the pack ---

// Whether the pack takes the object: a free pack slot, or a stack it joins.
bool test_pack_has_room(const object_instance *object);

// Puts a copy of the object into the pack: into the first stack it joins, else at its
// place in the pack order (those after it move up), else, with every pack slot full,
// into the overflow slot. The slot, or -1 for an object without a kind or when the
// overflow slot is taken too.
int add_object_to_pack(const object_instance *object);

// Takes count items off the equipment slot into the pack, with "%s(%c)を装備からはずした。"
// (the light "…を光源からはずした。"). The pack slot; -1 for a count of 0 or less, or when
// the pack could not take them, in which case they fall at the player's feet.
int take_off_equipment(int slot, int count);
// Drops count items of a pack or equipment slot near the player (equipment is taken
// off first), with their share of the charges.
void drop_pack_item(int slot, int count);

// Joins the pack's stacks that may stack; "ザックの中のアイテムをまとめ直した。" (pending
// notice).
void merge_pack_stacks();
// Puts the pack back in its order; "ザックの中のアイテムを並べ直した。" (pending notice).
void sort_pack_items();

// dest takes count items' share of the source's charges (wands, rods and staffs), and
// of a rod stack's recharge; the source keeps the rest unless all of it goes.
void split_stack_charges(object_instance *source, object_instance *dest, int count);
// The object loses the charges of count items that are about to go.
void shrink_stack_charges(object_instance *object, int count);

// The player steals from the monster on (y, x): an object (into the pack, or onto the
// monster's grid when the pack is full) or gold, made for the depth and the monster.
void steal_from_monster(int y, int x);

// --- inscriptions and shut-down ---

// The inscription of the object in slot, or null when the slot is empty, has no
// inscription or is out of range.
const char *fetch_slot_inscription(int slot);
// Gives the object in slot the inscription text (null or "" clears it). false for a
// slot out of range or empty, and when the text cannot be kept.
bool inscribe_slot(int slot, const char *text);

// Empties every slot (shut-down).
void free_inventory();
