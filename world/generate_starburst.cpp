// Starburst rooms and themed levels. Not yet: neither builds; a starburst room says
// false (the classic level puts a simple room there instead) and a themed level is
// refused, so the level is made again.
#include "world/generate_starburst.h"

bool build_starburst_room(int y, int x, bool large)
{
    (void)y;
    (void)x;
    (void)large;
    return false;
}

bool build_themed_level()
{
    return false;
}
