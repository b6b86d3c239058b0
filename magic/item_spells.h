// Item spells: enchanting, identifying, recharging, adding charges, brands and the
// blights of body armour and weapon.
#pragma once

struct object_instance;

// which: bit 1 to-hit, 2 to-dam, 4 armour; true when any bonus rose.
bool enchant_object(object_instance *object, int tries, int which);
// The prompting forms return 0 when cancelled, else 1.
int enchant_item_prompt(int to_hit_tries, int to_dam_tries, int armour_tries);
int identify_item_prompt();
int fully_identify_item_prompt();
// Identifies the object in slot (0..35, or minus a floor object's index) and reports
// it; returns the squelch result: 1 squelched, -1 squelch refused, 0 kept.
int identify_and_report(int slot, object_instance *object);
void identify_all_reporting();
bool identify_around_and_pack(int radius);
int recharge_item_prompt(int power, bool no_backfire);
void add_charges(object_instance *device, int kind_level, int power);
// 1 on success, 0 on failure.
int set_object_brand(object_instance *object, int brand, bool enchant_too);
void brand_wielded_weapon(bool enchant_too);
int brand_chosen_ammo(bool enchant_too);
int set_fire_brand_on_chosen_bolts(bool enchant_too);
// False when the slot is empty.
bool blight_body_armour();
bool blight_wielded_weapon();
