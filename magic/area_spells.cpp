// Area spells. Not built yet: every routine is a stand-in that changes nothing.
#include "magic/area_spells.h"

// Not yet: no monster is affected.
bool haste_all_seen_monsters() { return false; }
bool slow_all_seen_monsters(int) { return false; }
bool sleep_all_seen_monsters(int) { return false; }
bool banish_seen_evil(int) { return false; }
bool scare_seen_undead(int) { return false; }
bool smite_seen_undead(int) { return false; }
bool smite_seen_evil(int) { return false; }
bool smite_all_seen(int) { return false; }
bool haste_monsters_near(int) { return false; }
void anger_monsters(int) {}
int banish_monster_symbol() { return 0; }
bool banish_nearby_monsters() { return false; }
bool probe_target() { return false; }
// Not yet: the level is not changed.
void ruin_area_around(int, int, int) {}
void shake_area_around(int, int, int) {}
void create_stairs_here() {}
bool light_area_around_player(int, int) { return false; }
bool darken_area_around_player(int, int) { return false; }
void light_room(int, int) {}
void darken_room(int, int) {}
