// What a projection of a monster does to the player standing on one of its grids: the
// hint a blind player gets, resistances, side effects and the damage.
#pragma once

// The projection of the type with damage (that of the grid's distance) from the monster
// who on the player, who must stand on (y, x). True when the player was hit (the engine
// then stops its player pass); false for a grid without the player or the player's own
// projection.
bool project_on_player(int who, int y, int x, int damage, int type);

// --- tables (magic/projection_tables.cpp) ---

// How time leaves each statistic, in statistic order: "あなたは以前ほど%sなくなってしまった...。"
extern const char *const time_stat_adjective_table[6];
