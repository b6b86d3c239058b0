// Monster melee: the attack loop with its hit test, armour, blow methods and effects,
// criticals, pain messages and the defences monsters learn.
#pragma once

// 1 when the monster attacked, 0 for a race that never strikes.
int make_monster_melee_attack(int monster);
// The pain message of a monster hurt by damage.
void print_monster_pain(int monster, int damage);
// The monster learns one of the player's defences.
void learn_player_defence_by_effect(int monster, int defence_type);
