// Monster rooms, nests and vaults. Not yet: none of them builds, so each says false and
// the classic level tries another kind of room on that spot.
#include "world/generate_vaults.h"

bool build_monster_room(int y, int x)
{
    (void)y;
    (void)x;
    return false;
}

bool build_monster_nest(int y, int x)
{
    (void)y;
    (void)x;
    return false;
}

bool build_lesser_vault(int y, int x)
{
    (void)y;
    (void)x;
    return false;
}

bool build_greater_vault(int y, int x)
{
    (void)y;
    (void)x;
    return false;
}

bool build_quest_vault(int y, int x)
{
    (void)y;
    (void)x;
    return false;
}

// Names no theme yet: the nests and themed levels that own the names come later.
const char *get_monster_theme_name(int) { return ""; }
