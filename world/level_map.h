// The level map: the current level grid by grid (info flags, features, pile heads,
// monster indexes, scent, the two sound-flow maps and the view lists), the shared
// temporary grid list, and the small grid tests every subsystem uses: distance, line of
// sight, in-bounds, darkness, changeable grids, the feature setter and a nearby grid.
// Owns the one direction table: the steps of the keypad directions.
#pragma once

#include <cstdint>

#include "core/types.h"

// The largest level; every per-grid array is this size. The town is 22 x 66.
constexpr int LEVEL_MAX_HEIGHT = 66;
constexpr int LEVEL_MAX_WIDTH = 198;
constexpr int GRID_INFO_ROW_SIZE = 256;   // grid info rows are padded to 256 columns
constexpr int TOWN_HEIGHT = 22;
constexpr int TOWN_WIDTH = 66;

// grid_info_flags
constexpr std::uint16_t GRID_REMEMBERED = 0x0001;
constexpr std::uint16_t GRID_GLOWING = 0x0002;        // lit permanently
constexpr std::uint16_t GRID_VAULT = 0x0004;
constexpr std::uint16_t GRID_ROOM = 0x0008;
constexpr std::uint16_t GRID_GREATER_VAULT = 0x0010;  // entering it writes a note
constexpr std::uint16_t GRID_FEELING = 0x0020;        // raises the exploration counter once
constexpr std::uint16_t GRID_TEMP_MARK = 0x0040;      // in temp_grid_list, or seen before a view recompute
constexpr std::uint16_t GRID_BLOCKS_SIGHT = 0x0080;   // exactly the features 32..63
constexpr std::uint16_t GRID_LINE_OF_FIRE = 0x0100;
constexpr std::uint16_t GRID_SEEN = 0x0200;           // in view and lit
constexpr std::uint16_t GRID_IN_VIEW = 0x0400;

// feature_code values that rules test; names and glyphs come from the "terrain" file.
constexpr int FEAT_NONE = 0;
constexpr int FEAT_FLOOR = 1;
constexpr int FEAT_HIDDEN_TRAP = 2;
constexpr int FEAT_GLYPH = 3;
constexpr int FEAT_OPEN_DOOR = 4;
constexpr int FEAT_BROKEN_DOOR = 5;
constexpr int FEAT_SHOP_FIRST = 6;          // 6 + store number
constexpr int FEAT_SHOP_LAST = 14;
constexpr int FEAT_TRAP_FIRST = 15;
constexpr int FEAT_TRAP_LAST = 31;
constexpr int FEAT_CLOSED_DOOR_FIRST = 32;  // locked and stuck strengths up to 47
constexpr int FEAT_CLOSED_DOOR_LAST = 47;
constexpr int FEAT_SECRET_DOOR = 48;
constexpr int FEAT_RUBBLE = 49;
constexpr int FEAT_MAGMA = 50;
constexpr int FEAT_QUARTZ = 51;
constexpr int FEAT_MAGMA_HIDDEN_TREASURE = 52;
constexpr int FEAT_QUARTZ_HIDDEN_TREASURE = 53;
constexpr int FEAT_MAGMA_TREASURE = 54;
constexpr int FEAT_QUARTZ_TREASURE = 55;
constexpr int FEAT_GRANITE = 56;
constexpr int FEAT_INNER_WALL = 57;
constexpr int FEAT_OUTER_WALL = 58;
constexpr int FEAT_SOLID_WALL = 59;
constexpr int FEAT_PERMANENT_FIRST = 60;
constexpr int FEAT_PERMANENT_LAST = 63;
constexpr int FEAT_PLAYER_TRAP_FIRST = 64;
constexpr int FEAT_PLAYER_TRAP_LAST = 79;
constexpr int FEAT_UP_STAIRCASE = 80;
constexpr int FEAT_DOWN_STAIRCASE = 81;
constexpr int FEAT_UP_SHAFT = 82;
constexpr int FEAT_DOWN_SHAFT = 83;

// The classes of feature the rules test, by the ranges above.
inline bool is_shop_entrance_feature(int f) { return f >= FEAT_SHOP_FIRST && f <= FEAT_SHOP_LAST; }
inline bool is_visible_trap_feature(int f) { return f >= FEAT_TRAP_FIRST && f <= FEAT_TRAP_LAST; }
inline bool is_open_door_feature(int f) { return f == FEAT_OPEN_DOOR || f == FEAT_BROKEN_DOOR; }
// Plain, locked and stuck; the secret door is not one.
inline bool is_closed_door_feature(int f) { return f >= FEAT_CLOSED_DOOR_FIRST && f <= FEAT_CLOSED_DOOR_LAST; }
inline bool is_player_trap_feature(int f) { return f >= FEAT_PLAYER_TRAP_FIRST && f <= FEAT_PLAYER_TRAP_LAST; }

// The view list and the list of grids seen before a recompute: packed grids y x 256 + x.
constexpr int VIEW_LIST_SIZE = 1536;

// One of the two maps of steps that spread outward from the player (0 through doors,
// 1 not). A value of 0 is no value; 255 marks a value being replaced.
struct sound_flow_map_record {
    byte values[LEVEL_MAX_HEIGHT][LEVEL_MAX_WIDTH];
    int centre_y, centre_x;              // where the last rebuild started
    int last_update_y, last_update_x;    // where the last update started
    std::int32_t budget;                 // steps left before a rebuild
};

struct level_map_record {
    std::uint16_t grid_info[LEVEL_MAX_HEIGHT][GRID_INFO_ROW_SIZE];
    byte feature[LEVEL_MAX_HEIGHT][LEVEL_MAX_WIDTH];
    std::int16_t object_index[LEVEL_MAX_HEIGHT][LEVEL_MAX_WIDTH];    // pile head, 0 none
    std::int16_t monster_index[LEVEL_MAX_HEIGHT][LEVEL_MAX_WIDTH];   // 0 none, negative: the player
    byte scent[LEVEL_MAX_HEIGHT][LEVEL_MAX_WIDTH];                   // stamp; its age is stamp - clock
    std::int32_t scent_clock;
    sound_flow_map_record sound_flow[2];
    std::uint16_t view_grids[VIEW_LIST_SIZE];
    int view_count;
    std::uint16_t old_seen_grids[VIEW_LIST_SIZE];
    int old_seen_count;
};

// A shared list of marked grids (each carries GRID_TEMP_MARK) for spreads, room
// lighting and the target list. Every projection empties it.
constexpr int TEMP_GRID_LIST_SIZE = 1536;
struct temp_grid_list_record {
    int count;
    byte y[TEMP_GRID_LIST_SIZE];
    byte x[TEMP_GRID_LIST_SIZE];
};

// The row and column step of each keypad direction 0..9 (1 south-west, 8 north, 9
// north-east); 0 and 5 stay in place. Every step to a neighbour goes through these.
constexpr int KEYPAD_DIRECTION_LIMIT = 10;
extern const int direction_dy[KEYPAD_DIRECTION_LIMIT];
extern const int direction_dx[KEYPAD_DIRECTION_LIMIT];
// The eight neighbours as keypad directions, in keypad order: 1, 2, 3, 4, 6, 7, 8, 9.
constexpr int NEIGHBOUR_COUNT = 8;
extern const int keypad_neighbours[NEIGHBOUR_COUNT];
// The same eight with the four straight steps first: south, north, east, west, then
// south-east, south-west, north-east, north-west. Monster groups, breeders and tunnel
// turns take neighbours in this order, and the levels made depend on it.
extern const int straight_first_neighbours[NEIGHBOUR_COUNT];

inline std::uint16_t pack_grid(int y, int x) { return static_cast<std::uint16_t>(y * 256 + x); }
inline int packed_grid_y(std::uint16_t grid) { return grid >> 8; }
inline int packed_grid_x(std::uint16_t grid) { return grid & 0xFF; }

// Empties every array of the level map and the temporary list.
void clear_level_map();

// The current level's size (the player record's), never more than the arrays hold.
int get_level_height();
int get_level_width();

// Inside the current level?
bool check_grid_in_level(int y, int x);
// Inside the level without touching its edge?
bool check_grid_in_interior(int y, int x);

// Does the grid block sight? Grids outside the arrays count as blocking.
bool check_grid_blocks_sight(int y, int x);

// dy + dx / 2 when dx < dy, else dx + dy / 2, with dy and dx the absolute differences.
int measure_grid_distance(int y1, int x1, int y2, int x2);

// Whether nothing that blocks sight stands between the two grids.
bool test_line_of_sight(int y1, int x1, int y2, int x2);

// The player's grid is not seen (not in view and lit).
bool check_player_in_darkness();

// False on shop entrances, permanent walls and staircases, and where the pile holds an
// artifact.
bool check_grid_changeable(int y, int x);

// Stores a feature, keeps GRID_BLOCKS_SIGHT in step with it and asks for both flow maps
// when sight-blocking changed; once a level exists the grid is remembered when seen and
// redrawn.
void set_grid_feature(int y, int x, int feature);

// A random interior grid within distance d of (y0, x0) that (y0, x0) can see. Gives up
// after many tries and returns (y0, x0), so a grid with no such neighbour never hangs.
void pick_nearby_grid(int *y, int *x, int y0, int x0, int d);
