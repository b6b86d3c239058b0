// The projection engine. Only what other units already need is here so far: the
// pictures drawn for bolts, beams and balls.
#pragma once

#include "core/types.h"

constexpr int EFFECT_VISUAL_COUNT = 256;

struct effect_visual_entry {
    byte attr;
    byte ch;
};

// Filled only by preference files; indexed by picture base plus colour in text mode.
extern effect_visual_entry effect_visual_table[EFFECT_VISUAL_COUNT];

// Every projection names its source who: -1 the player, a monster index for a monster.
// Coordinates are (y, x). Each entry returns whether the player noticed anything.
bool run_projection(int who, int radius, int source_y, int source_x, int target_y, int target_x,
                    int damage, int type, unsigned int flags, int arc_degrees, int source_diameter);
bool run_bolt_projection(int who, int range, int source_y, int source_x, int target_y,
                         int target_x, int damage, int type, unsigned int flags);
bool run_beam_projection(int who, int range, int source_y, int source_x, int target_y,
                         int target_x, int damage, int type, unsigned int flags);
bool run_ball_projection(int who, int radius, int source_y, int source_x, int target_y,
                         int target_x, int damage, int type, unsigned int flags,
                         int source_diameter);
bool run_arc_projection(int who, int range, int source_y, int source_x, int target_y,
                        int target_x, int damage, int type, unsigned int flags, int degrees);
// A ball centred on (y, x) itself: shattering potions and the player's monster traps.
bool explode_at_grid(int who, int radius, int y, int x, int damage, int type);
// The grid a direction aims at from (y, x): the target for 5, else 20 steps along it.
void get_aim_grid(int direction, int y, int x, int *target_y, int *target_x);
// A projection of the type on every monster within 20 grids in line of sight of (y, x);
// true when any monster was affected.
bool project_on_monsters_seen_from(int y, int x, int damage, int type);
// The same on every monster in the player's line of fire.
bool project_on_monsters_in_view(int type, int damage);
// Empties the shared list of marked grids.
void clear_temp_grid_list();
// The monster on (y, x) drops its disguise as an object and its detection mark; with
// announce, "ミミックだ！". Nothing where no monster stands.
void reveal_mimic(int y, int x, bool announce);
