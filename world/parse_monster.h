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

// The cache layout of one monster kind, little-endian, field by field.
void encode_monster_record(const void *record, byte *out);
void decode_monster_record(const byte *in, void *record);

// Every kind: its strings inside the blocks, speed within 0..199, level within 0..127,
// spell chance at most 100 and blows of known methods and effects. 0, or error 8 with
// data_file_error_record at the kind.
int check_monster_records(const data_file_header *head);

// A header for count kinds with the parser, codec and check of this file.
void init_monster_file_header(data_file_header *head, int count);

// Loads "monster" (game_limits->monster_count kinds) into monster_header and the
// monster table pointers. 0; -1 when "limits" is not loaded yet.
int load_monster_file();
