// Objects, traps and doors placed on the floor by level generation. The traps and
// doors are complete; objects and gold wait for object creation.
#include "objects/object_placement.h"

#include "core/random.h"
#include "world/world_state.h"

// Level generation's doors and traps come down to a single feature written to one grid through
// set_grid_feature. Only the trap routine tests the grid first; the door routines overwrite
// whatever feature is there, so their callers choose the grid.
void spawn_object_on_grid(int y, int x, bool good, bool great, int drop_type)
{
    (void)y;
    (void)x;
    (void)good;
    (void)great;
    (void)drop_type;
}

void spawn_gold_on_grid(int y, int x)
{
    (void)y;
    (void)x;
}

void place_hidden_trap(int y, int x)
{
    // The bounds test must come first, because the lookups below index the level arrays directly.
    if (!check_grid_in_level(y, x)) return;
    if (level_map.feature[y][x] != FEAT_FLOOR) return;
    if (level_map.object_index[y][x] != 0 || level_map.monster_index[y][x] != 0) return;
    set_grid_feature(y, x, FEAT_HIDDEN_TRAP);
}

void place_hidden_door(int y, int x)
{
    set_grid_feature(y, x, FEAT_SECRET_DOOR);
}

void place_shut_door(int y, int x)
{
    // Of 400 rolls, 300 give the first closed door, 99 one of the next seven features and 1 one of
    // the eight after those.
    const int roll = pick_random_below(400);
    if (roll < 300) {
        set_grid_feature(y, x, FEAT_CLOSED_DOOR_FIRST);
    } else if (roll < 399) {
        set_grid_feature(y, x, FEAT_CLOSED_DOOR_FIRST + 1 + pick_random_below(7));
    } else {
        set_grid_feature(y, x, FEAT_CLOSED_DOOR_FIRST + 8 + pick_random_below(8));
    }
}

void place_door_of_random_kind(int y, int x)
{
    // The chances are 30% open, 10% broken, 20% secret and 40% shut.
    const int roll = pick_random_below(1000);
    if (roll < 300) {
        set_grid_feature(y, x, FEAT_OPEN_DOOR);
    } else if (roll < 400) {
        set_grid_feature(y, x, FEAT_BROKEN_DOOR);
    } else if (roll < 600) {
        set_grid_feature(y, x, FEAT_SECRET_DOOR);
    } else {
        place_shut_door(y, x);
    }
}
