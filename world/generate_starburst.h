// Starburst rooms (irregular caves drawn by rays around a centre) and the themed
// levels built from them: caverns joined by tunnels and filled with one theme of
// monsters.
#pragma once

// Room type 10 (large false) or 11 (large true) around (y, x); true when it built.
bool build_starburst_room(int y, int x, bool large);

// A whole themed level; true when it is acceptable.
bool build_themed_level();
