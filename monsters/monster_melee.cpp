// Monster melee. Not built yet: every routine is a stand-in.
#include "monsters/monster_melee.h"

// Not yet: no blow is struck.
int make_monster_melee_attack(int) { return 0; }
// Not yet: no message.
void print_monster_pain(int, int) {}
// Not yet: nothing is learnt.
void learn_player_defence_by_effect(int, int) {}
