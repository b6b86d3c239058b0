// The item selector every command asks through for an object of the pack, the
// equipment or the floor pile underfoot, with the tester a command sets first; the
// pack and equipment sub-windows and the lists drawn over the map. Owns item_tester.
#pragma once

#include "objects/object_record.h"

// select_item's mode bits, and player_record::item_list_mode's values.
constexpr int SELECT_EQUIPMENT = 0x1;
constexpr int SELECT_PACK = 0x2;
constexpr int SELECT_FLOOR = 0x4;

// gather_floor_objects's mode bits.
constexpr int GATHER_ACCEPTABLE = 0x1;   // only what the tester accepts
constexpr int GATHER_MARKED = 0x2;       // only what the player has seen

constexpr int FLOOR_LIST_MAX = 23;       // floor objects the selector offers

// What the next selector accepts: a class (0 any) and a test (null any); accept_all
// takes everything, an empty equipment slot too. A command sets it just before
// select_item, which clears the class and the test when it returns.
struct item_tester_record {
    byte tval;
    bool (*test)(const object_instance *object);
    bool accept_all;
};
extern item_tester_record item_tester;

// Whether the tester accepts the object: everything with accept_all, never an empty
// slot or gold, else by class and test.
bool test_item_acceptable(const object_instance *object);
// The same for a slot 0..35, or minus a floor object's index; false for anything else.
bool test_slot_acceptable(int slot);

// The objects of the pile on (y, x) in pile order into list, at most max (mode bits
// GATHER_*). The number gathered; 0 for a grid outside the level.
int gather_floor_objects(int *list, int max, int y, int x, int mode);

// The pack list and the equipment list drawn into the active terminal (sub-windows).
void draw_pack_window();
void draw_equipment_window();

// The lists drawn over the map at the right of the screen from row 1, each line the
// label, the name and, with "show_weights", the weight: the acceptable pack objects,
// the acceptable equipment, and the acceptable floor objects of the given list (their
// letters by their places in it). They draw over a saved screen: the caller restores it.
void overlay_pack_list();
void overlay_equipment_list();
void overlay_floor_list(const int *objects, int count);

// Sub-windows showing the pack show the equipment instead, and the other way round.
void swap_pack_equipment_windows();

// Asks "<prefix><the object's name>ですか? "; true for yes. slot as for test_slot_acceptable.
bool confirm_item_action(const char *prefix, int slot);
// Each "!" of the object's inscription followed by the command's key or by "*" asks
// "本当に…ですか? "; false at the first no.
bool confirm_inscribed_command(int slot);
// The first slot whose inscription holds "@" and the digit, or "@", the command's key
// and the digit; false when none does.
bool find_inscribed_slot(int *slot, char digit);

// Asks for an object of the equipment (mode SELECT_EQUIPMENT), the pack (SELECT_PACK)
// or the floor pile underfoot (SELECT_FLOOR) that the tester accepts: a slot 0..35, or
// minus a floor object's index, in *slot. false when nothing was chosen; when nothing
// could be chosen at all, the failure text (when given) is shown. A repeated command
// takes its earlier choice again.
bool select_item(int *slot, const char *prompt, const char *failure, int mode);
