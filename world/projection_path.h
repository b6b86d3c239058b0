// The path of a projection (bolt, beam, ball, breath) from one grid toward another,
// traced over the view table's slopes, and the test whether a projection would reach
// its target.
#pragma once

#include <cstdint>

// Flags of a projection that the path reads (the rest belong to the projection engine).
constexpr std::uint32_t PROJECT_THROUGH_WALLS = 0x100;
constexpr std::uint32_t PROJECT_AREA_WALLS = 0x80;
constexpr std::uint32_t PROJECT_STOP_AT_MONSTER = 0x200000;
constexpr std::uint32_t PROJECT_PASS_TARGET = 0x800000;
constexpr std::uint32_t PROJECT_REPORT_MONSTERS = 0x1000000;
constexpr std::uint32_t PROJECT_AROUND_CORNERS = 0x2000000;

// A path never holds more grids than this (every step of the table, and a corner grid
// before each diagonal one); a caller's list must hold them all.
constexpr int PROJECTION_PATH_SIZE = 512;

// Fills grids (packed y x 256 + x) with the path from (y1, x1) toward (*y2, *x2), at
// most about max_length long. A target beyond the view radius is pulled in along the
// same line; the last grid of the path is written back as the target. The count of
// grids, negative when a monster stood in the way; 0 for no path.
int trace_projection_path(std::uint16_t *grids, int max_length, int y1, int x1, int *y2, int *x2,
                          std::uint32_t flags);

// 0 when a projection could not reach (y2, x2); 2 when it could and the flags asked
// about monsters and none stood in the way; else 1.
int check_clear_projection(int y1, int x1, int y2, int x2, std::uint32_t flags);
