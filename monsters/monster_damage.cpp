// Damage to monsters. Not built yet: every routine is a stand-in.
#include "monsters/monster_damage.h"

// Not yet: the monster loses nothing and never dies.
bool damage_monster(int, int, bool *fear, const char *, int)
{
    if (fear) *fear = false;
    return false;
}
// Not yet: nothing drops and no quest counts.
void settle_monster_kill(int, int) {}
int compute_kill_experience(int) { return 0; }
int pick_coin_kind_for_monster(int) { return 0; }
// Not yet: no staircase appears.
void create_exit_stairs(int, int) {}
