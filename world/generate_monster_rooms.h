// The monster rooms of a classic level: the pit (room type 5), packed with monsters of
// one theme, and the nest (type 6), whose eight races stand in ranks by strength. Both
// are 25 x 11 rooms with an inner room, built around the centre grid they are given.
#pragma once

// Room type 5 around (y, x); the guild's pit quest at this depth gives its theme.
bool build_monster_room(int y, int x);
// Room type 6 around (y, x); the guild's nest quest at this depth gives its theme.
bool build_monster_nest(int y, int x);
