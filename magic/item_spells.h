// Item spells: magic worked on one object. Enchanting its combat bonuses, identifying it
// (plainly, fully, or everything carried), recharging a device and adding its charges,
// branding a weapon or ammunition, and the two blights that ruin the worn armour or
// weapon. The prompting forms choose the object through the item selector.
#pragma once

struct object_instance;

// Bits of enchant_object's which.
constexpr int ENCHANT_TO_HIT = 0x1;
constexpr int ENCHANT_TO_DAM = 0x2;
constexpr int ENCHANT_ARMOUR = 0x4;

// Failure per mille of raising a bonus that is now 0..9; a negative bonus never fails,
// one of 10 or more always does.
constexpr int ENCHANT_FAILURE_STEPS = 10;
extern const int enchant_failure_table[ENCHANT_FAILURE_STEPS];

// --- item filters ("identified": known, or of an aware kind that is known on sight) ---

bool is_known_melee_weapon(const object_instance *object);   // hafted, polearm, sword
bool is_weapon_or_ammo(const object_instance *object);       // shots to swords
bool is_known_weapon_or_ammo(const object_instance *object);
bool is_armour(const object_instance *object);               // boots to dragon armour, dragon shields
bool is_known_armour(const object_instance *object);
bool is_unidentified_object(const object_instance *object);
bool is_not_fully_known(const object_instance *object);
bool is_rechargeable(const object_instance *object);         // staffs, wands, rods
bool is_ammo(const object_instance *object);
bool is_known_ammo(const object_instance *object);

// --- enchanting ---

// tries attempts at each bonus of which (ENCHANT_* bits); true when any bonus rose.
bool enchant_object(object_instance *object, int tries, int which);
// Asks for armour (armour tries non-zero) or a weapon or ammunition and enchants it. 0
// when cancelled or when nothing could be chosen, else 1, whether or not it worked.
int enchant_item_prompt(int to_hit_tries, int to_dam_tries, int armour_tries);

// --- identifying ---

// Ask for an unidentified object / one not fully known and identify it. 0 when
// cancelled or when nothing could be chosen, else 1.
int identify_item_prompt();
int fully_identify_item_prompt();
// Identifies the object in slot (0..35, or minus a floor object's index) and reports
// it; returns the squelch result: 1 squelched, -1 squelch refused, 0 kept. The object
// is not removed here.
int identify_and_report(int slot, object_instance *object);
// Identifies every worn and carried object that is not identified yet; carried ones the
// squelch rules now condemn are removed.
void identify_all_reporting();
// Identifies the floor objects within radius of the player, then everything carried.
bool identify_around_and_pack(int radius);

// --- recharging ---

// Asks for a staff, wand or rod of the pack or the floor and recharges it with the
// power; without no_backfire the magic may drain or destroy it. 0 when cancelled or
// when nothing could be chosen, else 1.
int recharge_item_prompt(int power, bool no_backfire);
// A recharge of the staff or wand (of that kind level) by the power: more charges, and
// the player no longer knows how many.
void add_charges(object_instance *device, int kind_level, int power);

// --- brands ---

// Gives a plain, uncursed, unbroken object a brand: the wielded weapon's kind of brand
// 0..4 (acid, lightning, fire, cold, poison), or the ego item numbered brand (ammunition:
// 97 venom, 99 flame, 100 frost). 1 on success, 0 (with "強化に失敗した。") otherwise.
int set_object_brand(object_instance *object, int brand, bool enchant_too);
// The wielded weapon gets frost (two times in three) or fire.
void brand_wielded_weapon(bool enchant_too);
// Asks for ammunition (any) / crossbow bolts (fire only); 0 when cancelled, else 1.
int brand_chosen_ammo(bool enchant_too);
int set_fire_brand_on_chosen_bolts(bool enchant_too);

// --- blights ---

// The dark aura ruins the body armour / the wielded weapon (an artifact may shake it
// off). False when that slot is empty.
bool blight_body_armour();
bool blight_wielded_weapon();
