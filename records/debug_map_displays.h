// The debug commands that mark grids over the map panel: the query of the grids by an
// info flag, and the scent and noise-flow displays. The query keys are in
// records/debug_tables.cpp.
#pragma once

#include <cstdint>

struct grid_query_key {
    char key;
    std::uint16_t flag;
};
constexpr int GRID_QUERY_KEY_COUNT = 18;
extern const grid_query_key grid_query_keys[GRID_QUERY_KEY_COUNT];

// The info flag a query key chooses, or 0 for none.
std::uint16_t find_grid_query_flag(char key);

// Marks the grids of the panel that have the flag asked for (with none: the grids not
// remembered), then waits for a key and redraws the map.
void query_grid_flags_debug();

// The scent ages, the directions of the noise flow, or its costs one value at a time.
void show_flow_debug_map();
