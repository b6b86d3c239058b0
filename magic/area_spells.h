// Area spells: effects on every monster in view, haste and anger of monsters,
// banishment, probing, destruction, earthquakes, stairs, and room light and darkness.
#pragma once

// Each is a projection of its type from the player on every monster in view; true when
// any monster was affected.
bool haste_all_seen_monsters();
bool slow_all_seen_monsters(int power);
bool sleep_all_seen_monsters(int power);
bool banish_seen_evil(int power);
bool scare_seen_undead(int power);
bool smite_seen_undead(int damage);
bool smite_seen_evil(int damage);
bool smite_all_seen(int damage);

// Hastes the monsters around the player (who below 1) or around the monster who.
bool haste_monsters_near(int who);
// Wakes and angers every monster but the spared one.
void anger_monsters(int spared_monster);
// 0 when cancelled, else 1.
int banish_monster_symbol();
bool banish_nearby_monsters();
// False when no monster was targeted.
bool probe_target();
// Destruction and earthquake centred on (y, x).
void ruin_area_around(int y, int x, int radius);
void shake_area_around(int y, int x, int radius);
void create_stairs_here();
bool light_area_around_player(int damage, int radius);
bool darken_area_around_player(int damage, int radius);
void light_room(int y, int x);
void darken_room(int y, int x);
