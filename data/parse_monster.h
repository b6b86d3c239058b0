// The "monster" data file: one monster_entry per monster kind. Its line parser, and the
// hooks (record codec and checks) through which the framework reads it.
#pragma once

#include "data/data_files.h"

constexpr int MONSTER_RECORD_SIZE = 88;

// Speeds index the energy table, which has one entry per speed 0 .. 199.
constexpr int FASTEST_MONSTER_SPEED = 199;
constexpr int HIGHEST_SPELL_PERCENT = 100;

// The lines N, J:N, J:D, D (ignored), G, I, W, B, F and S; 0 or an error code. A speed
// outside 0..199 and a level outside 0..127 are error 8.
int parse_monster_line(char *line, data_file_header *head);

// Puts the file's parser, record codec and checks into a header (data_file_list does).
// The check holds every kind, parsed or cached, to the ranges above, its spell chance
// to 0..100, its blows to known methods and effects and its strings to its blocks.
void install_monster_hooks(data_file_header *head);
