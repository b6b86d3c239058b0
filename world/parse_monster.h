// The "monster" data file: one monster_entry per monster kind. Its line parser, cache
// layout, checks and loader.
#pragma once

#include "core/types.h"
#include "world/data_files.h"

constexpr int MONSTER_RECORD_SIZE = 88;

// Speeds index the energy table, which has one entry per speed 0 .. 199.
constexpr int FASTEST_MONSTER_SPEED = 199;
constexpr int HIGHEST_SPELL_PERCENT = 100;

// The lines N, J:N, J:D, D (ignored), G, I, W, B, F and S; 0 or an error code.
int parse_monster_line(char *line, data_file_header *head);

// Puts the file's parser, record codec and checks into a header (as its loader does).
void install_monster_hooks(data_file_header *head);

// Loads "monster" (game_limits->monster_count kinds) into monster_header and the
// monster table pointers. 0; -1 when "limits" is not loaded yet.
int load_monster_file();
