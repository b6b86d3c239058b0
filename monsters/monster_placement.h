// Monsters entering the level: the choice of a race for a depth, one monster on a grid
// with every placement rule, a monster with its friends and escorts, a random monster
// at a grid or far from the player, and a monster's fright. Groups grow over the level
// map's straight_first_neighbours.
#pragma once

// The largest friends group or escort, the first monster counted.
constexpr int MONSTER_GROUP_MAX = 18;

// A race drawn from the race allocation table for the level (through the race filter
// in force): now and then a little deeper, rarely from far shallower rows, biased
// towards the deeper of two or three draws. 0 when no row may be drawn at all.
int pick_race_for_depth(int level);

// Whether a new monster may appear on the grid, as far as the grid goes: inside the
// level, open to sight, nobody on it, neither a player's trap nor a glyph of warding.
bool check_grid_open_for_monster(int y, int x);

// One monster of the race on the grid, asleep when asked (and the race sleeps), with
// its hit points, mana, speed, energy and disguise; false when any placement rule
// refuses it (a bad or taken grid, a themed level already made, a unique already
// about, a quest foe away from its level, a ghost that cannot be raised ...).
bool spawn_single_monster(int y, int x, int race, bool asleep);

// Friends of the race around the monster already on (y, x) until the group, that one
// counted, reaches size (held to 2..MONSTER_GROUP_MAX, smaller for a race out of
// depth) or no neighbour of the group is left. They add nothing to the level's rating.
void spawn_friends_group(int y, int x, int race, bool asleep, int size);

// Escorts of the leader on (y, x): races of its symbol, no deeper and not unique, each
// with its own friends when its race has them, grown around the leader as friends are.
void spawn_escorts(int y, int x, int leader_race, bool asleep);

// A monster of the race on the grid, asleep or awake, and with its group when asked;
// true when the first monster was placed.
bool spawn_monster_with_company(int y, int x, int race, bool asleep, bool with_group);

// A monster of a race chosen for monster_level on the grid; true when placed.
bool spawn_random_monster_at(int y, int x, bool asleep, bool with_group);

// A random monster, with its group, on a plain floor grid farther than distance from
// the player; true when placed. After 10000 grids tried without one, false (with a
// warning under "cheat_xtra" or "cheat_hear").
bool spawn_monster_far_from_player(int distance, bool asleep);

// Frightens the monster by amount (0 ends its fear; a NO_FEAR race is never afraid);
// with panic and some fear it keeps away at any cost.
void set_monster_fear(int monster, int amount, bool panic);

// --- routines of other monster units that placement needs before those units offer them ---

