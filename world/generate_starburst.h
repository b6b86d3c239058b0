// Starburst rooms: irregular round caves drawn by rays of random length around a
// centre, for room types 10 and 11 of a classic level and the caverns of a themed level.
#pragma once

// Fills the cave inside the rectangle (y1, x1)-(y2, x2) with the feature, lit or not,
// now and then (when allowed) as a diamond; false when the rectangle lies outside the
// level or has fewer than three rows or columns between its corners. A floor or granite
// cave gives the grids around its floor the room bit and walls them with outer wall.
bool draw_starburst(int y1, int x1, int y2, int x2, bool lit, int feature, bool allow_diamond);

// The features a starburst lays only over floor: traps, glyphs, doors, rubble, stairs.
bool is_solid_starburst_feature(int feature);

// Room type 10 (large false, 21 x 29) or 11 (large true, 39 x 61) around (y, x),
// sometimes with an island of inner wall; true when it built.
bool build_starburst_room(int y, int x, bool large);
