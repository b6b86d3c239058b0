// What the player can see: the view table built at start-up, the octant walk that marks
// grids in view, seen and in the line of fire, and the level-wide changes of light and
// memory (magic mapping, full light, forgetting, the town's daylight).
#pragma once

#include <cstdint>

#include "core/types.h"

constexpr int VIEW_RADIUS = 20;          // nothing farther is ever in view
constexpr int VIEW_TABLE_ROWS = 161;     // grids 0 <= y <= x within the radius
constexpr int VIEW_SLOPE_COUNT = 126;
constexpr int VIEW_OCTANTS = 8;

// One grid (y, x) of the first octant, 0 <= y <= x, with what the walk needs of it.
struct view_table_entry {
    // Packed offset (row x 256 + column, 16-bit two's complement) in each octant:
    // (+y,+x), (+x,+y), (+x,-y), (+y,-x), (-y,-x), (-x,-y), (-x,+y), (-y,+x).
    std::uint16_t grid_offsets[VIEW_OCTANTS];
    // The same offsets as row and column steps, so walks can check the level's bounds.
    std::int8_t offset_y[VIEW_OCTANTS];
    std::int8_t offset_x[VIEW_OCTANTS];
    // The slopes through the grid: word 0 holds slopes 96-125, word 1 64-95, word 2
    // 32-63, word 3 0-31 (bit n of word 3 - k is slope 32 k + n).
    std::uint32_t slope_bits[4];
    // The slope through the centre (second 0), else the nearest below and above it.
    byte slope_index[2];
    byte next_0, next_1;   // rows of (y, x + 1) and (y + 1, x + 1); 0 beyond the radius
    byte y, x;
    byte distance;         // from the origin
    byte axis;             // x when y = 0; y when x = 0 or x = y; else 0
};

// Does the row carry slope i?
inline bool check_view_slope_bit(const std::uint32_t bits[4], int i)
{
    return (bits[3 - i / 32] >> (i % 32)) & 1u;
}

// Builds the table and its slopes (start-up). Ends the program if the geometry is not
// the one the walk expects; returns 0.
int build_view_tables();

// Clears the in-view, seen and line-of-fire marks of every grid of the view list,
// redraws each and empties the list.
void clear_view_marks();

// Recomputes what the player sees; remembers and redraws what came into sight and
// redraws what left it.
void recompute_view();

// Magic mapping of the area around the shown panel.
void reveal_nearby_map();
// Every open grid and its neighbours glow; floor objects are seen.
void light_whole_level();
// The player forgets the whole level and its floor objects.
void forget_whole_level();
// The town by day or by night.
void light_town_by_daytime(bool daytime);
