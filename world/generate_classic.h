// The classic level of rooms and tunnels, and the small routines every room builder
// shares: rectangles, doors, traps, monsters and objects near a grid, staircases and
// the player's first grid. Owns the builder's scratch record of one generation.
#pragma once

#include <cstdint>

#include "core/types.h"

// A level is laid out in blocks of this many grids a side; rooms claim whole blocks.
constexpr int BLOCK_SIZE = 11;
constexpr int BLOCK_ROWS_MAX = 6;
constexpr int BLOCK_COLUMNS_MAX = 18;
constexpr int ROOM_CENTRES_MAX = 110;
constexpr int DOOR_SPOTS_MAX = 200;
constexpr int WALL_PIERCINGS_MAX = 500;
constexpr int TUNNEL_GRIDS_MAX = 900;

// Room types; their block spans and depths are in room_kind_table.
enum room_type {
    ROOM_NONE, ROOM_SIMPLE, ROOM_OVERLAPPING, ROOM_CROSS, ROOM_INNER, ROOM_MONSTER_PIT,
    ROOM_MONSTER_NEST, ROOM_LESSER_VAULT, ROOM_GREATER_VAULT, ROOM_QUEST_VAULT, ROOM_STARBURST,
    ROOM_LARGE_STARBURST, ROOM_TYPE_COUNT
};

// What one generation gathers while it lays the level out.
struct level_builder_scratch_record {
    int centre_count;   // the rooms placed: their centres and room types
    byte centre_y[ROOM_CENTRES_MAX], centre_x[ROOM_CENTRES_MAX];
    byte centre_type[ROOM_CENTRES_MAX];
    int door_count;   // where a tunnel met open ground: doors may go beside them
    byte door_y[DOOR_SPOTS_MAX], door_x[DOOR_SPOTS_MAX];
    int piercing_count;   // where the tunnel being dug went through a room's wall
    byte piercing_y[WALL_PIERCINGS_MAX], piercing_x[WALL_PIERCINGS_MAX];
    int tunnel_count;     // the grids the tunnel being dug will open
    byte tunnel_y[TUNNEL_GRIDS_MAX], tunnel_x[TUNNEL_GRIDS_MAX];
    int block_rows, block_columns;
    bool block_used[BLOCK_ROWS_MAX][BLOCK_COLUMNS_MAX];
    bool monster_room_placed;   // a monster room or nest is on the level: no second one
};
extern level_builder_scratch_record level_builder;

// The blocks a room claims around the chosen block (rows dy1..dy2, columns dx1..dx2)
// and the shallowest depth it appears at.
struct room_kind_entry {
    signed char dy1, dy2, dx1, dx2;
    byte min_depth;
};
extern const room_kind_entry room_kind_table[ROOM_TYPE_COUNT];

// What place_random_features puts down, and where.
enum feature_set { FEATURE_SET_CORRIDOR, FEATURE_SET_ROOM, FEATURE_SET_ANYWHERE };
enum feature_kind { FEATURE_RUBBLE, FEATURE_TRAP, FEATURE_GOLD, FEATURE_OBJECT };

// --- the classic level ---

// A whole classic level for the current depth; false (with the reason under
// "cheat_room") when it is not acceptable.
bool build_classic_level();

// Builds a room of the type with the chosen block; false when the type may not be
// built here (depth, a second monster room, blocks outside the level or taken).
bool place_room(int block_row, int block_column, int type);

// Joins the room centres with tunnels, places the player at a tunnel's end when blocks
// are left, doors, staircases and streamers.
bool connect_rooms();

// A winding tunnel from (y1, x1) toward (y2, x2).
void dig_tunnel(int y1, int x1, int y2, int x2);

// Digs from a sealed grid of an unused block to the nearest room and puts the player
// at that dead end.
bool place_player_at_tunnel_end();

// n staircases of feature f (80 up, 81 down) at corridor dead ends.
bool place_staircases(int feature, int count);

// A vein of the feature across the level; treasure in 1 of treasure_chance grids.
bool build_streamer(int feature, int treasure_chance);

// Blasts a few round areas of the level into rubble of rock, veins and floor.
void destroy_level_area();

// Rubble in corridors, traps, the player's grid if still unset and the feeling squares.
bool place_rubble_traps_player();

// The player on a corridor dead end out of sight of every room.
bool place_player_in_corridor();

// Marks the grids whose first visit tells the player more of the level's feeling.
void mark_feeling_squares();

// --- routines every room builder shares ---

void fill_level_with_granite();
// The level's edge becomes permanent wall.
void draw_permanent_border();
void fill_rectangle(int y1, int x1, int y2, int x2, int feature);
void draw_rectangle_outline(int y1, int x1, int y2, int x2, int feature);
// The middle row and middle column of the rectangle.
void draw_inner_plus(int y1, int x1, int y2, int x2, int feature);
// The midpoints of the rectangle's four sides.
void set_side_midpoints(int y1, int x1, int y2, int x2, int feature);
// The midpoint of one side of the rectangle, chosen at random.
void place_door_on_random_side(int y1, int x1, int y2, int x2, int feature);
// The room bit, and the glow when lit, over the rectangle.
void mark_room_grids(int y1, int x1, int y2, int x2, bool lit);
// count traps on empty floor within yd rows and xd columns of (y, x).
void place_traps_near(int y, int x, int yd, int xd, int count);
// count sleeping monsters with company, a little deeper than the level, next to (y, x).
void place_vault_monsters_near(int y, int x, int count);
// count objects or gold on empty floor within 2 rows and 3 columns of (y, x).
void place_objects_near(int y, int x, int count);
// count of the kind on random empty floor grids of the set.
void place_random_features(int set, int kind, int count);
// Orthogonal neighbours that are walls (features 56 and up).
int count_adjacent_walls(int y, int x);
// A staircase of a random kind on an empty floor grid.
void place_staircase_at_grid(int y, int x);
int pick_up_staircase_kind();
int pick_down_staircase_kind();
// An empty floor grid: plain floor with no object and no monster (nor the player).
bool check_grid_empty_floor(int y, int x);
