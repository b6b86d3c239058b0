// The player's aimed projections: a direction turned into a bolt, beam, ball, orb, arc
// or swarm from the player's grid, the effects of one fixed damage type each, the
// bursts around the player and the random aura. Each returns whether the player noticed.
#pragma once

// Generic forms. A direction of 5 aims at the target while it is valid, any other at
// the grid 20 steps away.
bool cast_directed_projection(int type, int direction, int damage, int range, unsigned int flags);
bool cast_bolt(int type, int direction, int damage);
bool cast_beam(int type, int direction, int damage);
// A beam with the chance in 100, else a bolt.
bool cast_bolt_or_beam(int beam_percent, int type, int direction, int damage);
bool cast_ball(int type, int direction, int damage, int radius);
// A ball whose damage falls off slowly, as though it came from a source of its size.
bool cast_orb(int type, int direction, int damage, int radius);
// count balls, all at the grid the first was aimed at.
bool cast_ball_swarm(int count, int type, int direction, int damage, int radius);
bool cast_arc(int type, int direction, int damage, int range, int degrees);

// One damage type each.
bool cast_light_line(int direction);
bool cast_sun_beam(int direction);
bool cast_life_drain(int direction, int damage);
bool cast_stone_to_mud(int direction, int damage);
bool cast_door_destruction(int direction);
bool cast_trap_disarming(int direction);
bool cast_monster_heal(int direction, int amount);
bool cast_monster_haste(int direction);
bool cast_monster_slow(int direction);
bool cast_monster_sleep(int direction);
bool cast_monster_confusion(int direction, int power);
bool cast_monster_polymorph(int direction);
bool cast_monster_clone(int direction);
bool cast_monster_scare(int direction, int power);
bool cast_teleport_other(int direction);

// Bursts of radius 1 around the player.
bool create_doors_around();
bool create_traps_around();
bool destroy_doors_around();
bool sleep_adjacent_monsters();

// One of four auras at random: a curse on every statistic and on experience, a smiting
// of every monster in view, or a mana ball or bolt in the direction.
void unleash_random_aura(int direction);
