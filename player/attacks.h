// The character's attacks: melee, firing missiles and throwing. Only the commands
// exist so far; none of them acts yet.
#pragma once

// The to-hit test of every attack: 1 in 20 hits and 1 in 20 misses whatever the odds;
// an unseen target halves the chance; else the chance must beat three quarters of the
// armour class.
bool test_hit_chance(int chance, int armour_class, bool visible);

// One turn of blows against the monster on (y, x); the caller has already spent the
// turn's energy. Not yet: no blow is struck.
void attack_monster_in_melee(int y, int x);
// Fires a missile from the launcher.
void fire_missile_command();
// Throws an object.
void throw_item_command();
