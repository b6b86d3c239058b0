// What the look and target commands show of one grid: the Japanese sentences built from
// a subject, a name, a place and a verb (the monster with its health, what it carries,
// the pile, each object, the terrain), the monster health words, and the path of a
// shot drawn over the map while aiming.
#pragma once

#include <cstddef>

#include "core/types.h"
#include "world/projection_path.h"

// The cells a drawn path covered, to be put back when the grid has been described.
struct target_path_record {
    int count;
    int screen_x[PROJECTION_PATH_SIZE], screen_y[PROJECTION_PATH_SIZE];
    int grid_y[PROJECTION_PATH_SIZE], grid_x[PROJECTION_PATH_SIZE];
    byte attr[PROJECTION_PATH_SIZE], ch[PROJECTION_PATH_SIZE];
    byte tile_attr[PROJECTION_PATH_SIZE], tile_char[PROJECTION_PATH_SIZE];
};

// The path a shot from the player toward (y, x) would take (20 grids at most, past the
// grid), drawn as "*" on the shown panel and coloured by what each grid holds.
void draw_target_path(target_path_record *path, int y, int x);
// Puts back what the path covered and refreshes the terminal.
void erase_target_path(const target_path_record *path);

// Describes what is on (y, x), one thing after another, each sentence on row 0 with
// help in brackets, and returns the key that ended the description. Enter steps to the
// next thing (so does space when space_steps is set); 'r' shows a monster's recall or
// a pile's list. mode is TARGET_MODE_AIM or TARGET_MODE_LOOK.
char describe_grid_for_look(int y, int x, int mode, const char *help, bool space_steps);

// How hurt the monster looks and what ails it, e.g. "軽傷,睡眠" (empty for a disguised
// monster), into out (size bytes).
void describe_monster_health_status(char *out, std::size_t size, int monster);
