// Damage to the player and to carried objects: every loss of hit points, the four
// elements with their resistances and pack damage, and the primitives other effects
// share (armour damage, cursed items, statistics, disease, equipment weakening, nexus).
#pragma once

#include "core/types.h"

struct object_instance;
struct monster_instance;

// Takes damage from the player's hit points; handles death (killer names the cause)
// and the low hit-point warning.
void hurt_player(int damage, const char *killer);
// Elemental damage after immunity, resistance and temporary resistance; destroys
// vulnerable pack items.
void hurt_player_with_acid(int damage, const char *killer);
void hurt_player_with_lightning(int damage, const char *killer);
void hurt_player_with_fire(int damage, const char *killer);
void hurt_player_with_cold(int damage, const char *killer);

// An element filter over objects: true when the element may destroy it.
typedef bool (*element_filter)(const object_instance *object);
// The classes each element hurts, whatever the object's own protection.
bool is_hurt_by_acid(const object_instance *object);
bool is_hurt_by_lightning(const object_instance *object);
bool is_hurt_by_fire(const object_instance *object);
bool is_hurt_by_cold(const object_instance *object);
// The pack filters: the element hurts the class and the object does not ignore it.
bool can_acid_destroy(const object_instance *object);
bool can_lightning_destroy(const object_instance *object);
bool can_fire_destroy(const object_instance *object);
bool can_cold_destroy(const object_instance *object);
// Destroys pack items the filter accepts, by strength 1..3; returns the units destroyed.
int damage_pack_by_element(element_filter filter, int strength, bool double_resistance);
// Acid on a random worn armour piece; true when one took it.
bool damage_random_armour();
// Holy force destroys cursed pack items, each with the chance in 100.
void destroy_cursed_pack_items(int chance);

// The six statistics' names as messages use them, in stat order.
extern const char *const stat_name_table[STAT_COUNT];

// Statistics 0..5: raise (true when raised), lower (true when changed), reset to maximum.
bool raise_stat(int stat);
bool lower_stat(int stat, int amount, bool permanent);
bool reset_stat_to_max(int stat);
// Disease; the caller's amount may be changed.
void infect_player(int *amount);
// Disenchants a random equipment slot; true when a slot was affected.
bool weaken_random_equipment();
// The side effects of nexus from the source monster (who its index, -1 the player).
void apply_nexus_to_player(const monster_instance *source, int who);
