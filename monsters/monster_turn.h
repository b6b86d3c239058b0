// Monster turns: the energy loop that gives each monster its turns, the timed states
// (waking by the player's noise, stun, confusion, fear, haste, slowness and the clouds
// some races give off), the ranges a monster keeps, scent, alerting its kin, and the
// decision of a turn (breed, cast or move). Moves are carried out by
// monsters/monster_moves.h; where to go is monsters/monster_movement.h.
#pragma once

// Gives every live monster with at least minimum_energy (and at least 100) energy its turn,
// from the highest slot down; stops at once when the player is leaving the level.
void run_monster_turns(int minimum_energy);

// The timed states of one turn; a sleeping monster only wakes or sleeps on here.
void process_monster_timers(int monster);
// The turn of an awake monster: activity, alerts, breeding, spells, then its move.
void take_monster_turn(int monster);

// The ranges the monster keeps from the player: min_range (25 and above keeps away)
// and best_range (where it prefers to fight).
void choose_monster_range(int monster);

// The cloud a CLOUD_SURROUND race gives off: damage type (0 none), damage and radius.
void choose_surround_cloud(int race, int *type, int *damage, int *radius);

// The age of the player's scent on the grid; -1 outside the level or where none lies.
int read_scent_age(int y, int x);
// Whether the monster smells the player from its grid (dogs, hounds and a few others).
bool test_monster_smells_player(int monster);

// Every monster of the same symbol as the one on (y, x) (itself too) that has a line of
// sight to it wakes and hunts, with the extra state bits.
void alert_monster_kin(int y, int x, unsigned bits);

// Whether the monster carries the guild's quest item.
bool test_monster_holds_quest_item(int monster);
