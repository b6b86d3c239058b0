// Constant tables of level generation: the room kinds with their block spans and
// depths, the feeling thresholds of the rating and the boring feelings of "auto_scum".
#include "world/generate.h"
#include "world/generate_classic.h"

const room_kind_entry room_kind_table[ROOM_TYPE_COUNT] = {
    // dy1 dy2 dx1 dx2 depth
    {0, 0, 0, 0, 0},     // none
    {0, 0, -1, 1, 1},    // simple room
    {0, 0, -1, 1, 1},    // overlapping rooms
    {0, 0, -1, 1, 3},    // cross room
    {0, 0, -1, 1, 3},    // room with an inner room
    {0, 0, -1, 1, 5},    // monster room
    {0, 0, -1, 1, 5},    // monster nest
    {0, 1, -1, 1, 5},    // lesser vault
    {-1, 2, -2, 3, 10},  // greater vault
    {0, 1, -1, 1, 0},    // quest vault
    {0, 1, -1, 1, 0},    // starburst room
    {-1, 2, -2, 3, 0},   // large starburst room
};

const feeling_threshold_entry feeling_threshold_table[FEELING_THRESHOLD_COUNT] = {
    {100, 2}, {80, 3}, {60, 4}, {40, 5}, {30, 6}, {20, 7}, {10, 8}, {0, 9},
};

const boring_feeling_entry boring_feeling_table[BORING_FEELING_COUNT] = {
    {10, 0}, {9, 5}, {8, 10}, {7, 20}, {6, 40},
};
