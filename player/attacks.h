// The character's attacks: the shared to-hit test, slays and brands, critical hits and
// the breakage of objects that land (player/attacks.cpp), a turn of melee blows (also
// player/attacks.cpp), and firing and throwing with the flight of the missile and the
// potions that shatter on a monster (player/missiles.cpp).
#pragma once

struct object_instance;

// The to-hit test: a roll of 0..4 always hits, 5..9 always misses; otherwise the chance
// (halved for a target the player does not see) must beat three quarters of the armour.
bool test_hit_chance(int chance, int armour_class, bool visible);
// The damage times the best slay or brand of a weapon or missile against the monster;
// a seen monster teaches the race flags that decided it.
int scale_damage_by_slays(const object_instance *object, int damage, int monster);
// Damage after a possible critical hit in melee or from a missile (weights in tenths
// of a pound), with its message.
int roll_melee_critical(int weight, int plus, int damage);
int roll_missile_critical(int weight, int plus, int damage);
// Whether the character's class fights as a rogue does (sneak attacks, shots, throws).
bool player_has_rogue_combat();
// The percent chance that a thrown or fired object breaks when it hits a monster.
int get_breakage_chance(const object_instance *object);

// One turn of blows against the monster on (y, x); the caller has already set the
// turn's energy (100), of which a kill refunds the blows not struck.
void attack_monster_in_melee(int y, int x);

// Fires a missile from the launcher: chooses the ammunition, then fire_missile_from_slot.
void fire_missile_command();
// Fires one missile of the pack slot (0..22) or floor object (minus its index) in a
// direction the player is asked for; uses no energy when the aim is cancelled.
void fire_missile_from_slot(int slot);
// Throws an object: chooses it, then throw_item_from_slot.
void throw_item_command();
// Throws one item of the pack slot or floor object (as for firing).
void throw_item_from_slot(int slot);

// A thrown potion of its sval shatters on the monster; true when it had an effect of its
// own. *dead tells whether the monster died, *fear whether it became afraid.
bool apply_potion_to_monster(const object_instance *potion, bool *dead, bool *fear, int monster);
