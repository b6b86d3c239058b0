// Damage to the player and to carried objects. Not built yet: every routine here is a
// stand-in that changes nothing.
#include "magic/player_damage.h"

// Not yet: takes no hit points and never kills.
void hurt_player(int, const char *) {}
// Not yet: no elemental damage and no pack damage.
void hurt_player_with_acid(int, const char *) {}
void hurt_player_with_lightning(int, const char *) {}
void hurt_player_with_fire(int, const char *) {}
void hurt_player_with_cold(int, const char *) {}
// Not yet: no object is counted as vulnerable.
bool can_acid_destroy(const object_instance *) { return false; }
bool can_lightning_destroy(const object_instance *) { return false; }
bool can_fire_destroy(const object_instance *) { return false; }
bool can_cold_destroy(const object_instance *) { return false; }
// Not yet: destroys nothing.
int damage_pack_by_element(element_filter, int, bool) { return 0; }
bool damage_random_armour() { return false; }
void destroy_cursed_pack_items(int) {}
// Not yet: statistics never change.
bool raise_stat(int) { return false; }
bool lower_stat(int, int, bool) { return false; }
bool reset_stat_to_max(int) { return false; }
// Not yet: no disease and no nexus side effects.
void infect_player(int *) {}
bool weaken_random_equipment() { return false; }
void apply_nexus_to_player(const monster_instance *, int) {}
