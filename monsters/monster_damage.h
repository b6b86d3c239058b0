// Damage to monsters: hit points, fear, death with its message and experience, drops
// and coins, quest kills and their settlement, the win, and exit stairs.
#pragma once

// Every hit on a monster comes here. True when the monster died. A death note, when
// given, replaces the kill message (a note of one byte or less silences it); who is -1
// when the player caused the damage. *fear tells whether the monster became afraid.
bool damage_monster(int monster, int damage, bool *fear, const char *death_note, int who);
// Drops and quest progress of a monster that died.
void settle_monster_kill(int monster, int who);
// Experience for killing a monster of the race.
int compute_kill_experience(int race);
// The coin sval (tval 100) a monster of the race drops, or 0.
int pick_coin_kind_for_monster(int race);
// Demons, the undead and the races that were never alive (symbols "Evg$+~-_"): they
// are defeated rather than killed.
bool is_unliving_race(int race);
// Puts a down staircase at (y, x) or the nearest grid that can take one.
void create_exit_stairs(int y, int x);
