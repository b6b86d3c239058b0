// Item spells. Not built yet: every routine is a stand-in that changes no object.
#include "magic/item_spells.h"

// Not yet: no bonus rises and nothing is chosen.
bool enchant_object(object_instance *, int, int) { return false; }
int enchant_item_prompt(int, int, int) { return 0; }
int identify_item_prompt() { return 0; }
int fully_identify_item_prompt() { return 0; }
// Not yet: the object is not identified and is kept.
int identify_and_report(int, object_instance *) { return 0; }
void identify_all_reporting() {}
bool identify_around_and_pack(int) { return false; }
int recharge_item_prompt(int, bool) { return 0; }
void add_charges(object_instance *, int, int) {}
int set_object_brand(object_instance *, int, bool) { return 0; }
void brand_wielded_weapon(bool) {}
int brand_chosen_ammo(bool) { return 0; }
int set_fire_brand_on_chosen_bolts(bool) { return 0; }
bool blight_body_armour() { return false; }
bool blight_wielded_weapon() { return false; }
