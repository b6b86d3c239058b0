// The table of directions from a centre cell, read directly by the starburst room
// builder and by arc projections.
#pragma once

constexpr int ANGLE_TABLE_CENTER = 20;
constexpr int ANGLE_TABLE_SIZE = 2 * ANGLE_TABLE_CENTER + 1;
constexpr int ANGLE_TABLE_NONE = 255;   // the centre has no direction

// angle_table[20 + dy][20 + dx] is the direction of the offset (dy, dx) in steps of
// 2 degrees, 0-179, counter-clockwise on screen from east: east 0, north 45,
// west 90, south 135.
