// The "ego_item" data file: one ego_item_entry per ego item. Its line parser, cache
// layout, checks and loader.
#pragma once

#include "core/types.h"
#include "world/data_files.h"

constexpr int EGO_ITEM_RECORD_SIZE = 48;

// The extra-power classes an ego item may give its objects: 0 none, 1 .. 9.
constexpr int EXTRA_POWER_CLASS_LAST = 9;

// The lines N, J:N, J:D, D (ignored), W, X, T, C and F; 0 or an error code.
int parse_ego_item_line(char *line, data_file_header *head);

// The cache layout of one ego item, little-endian, field by field.
void encode_ego_item_record(const void *record, byte *out);
void decode_ego_item_record(const byte *in, void *record);

// Every ego item: its strings inside the blocks, its level within 0..127 and its extra-
// power class within 0..9. 0, or error 8 with data_file_error_record at the ego item.
int check_ego_item_records(const data_file_header *head);

// A header for count ego items with the parser, codec and check of this file.
void init_ego_item_file_header(data_file_header *head, int count);

// Loads "ego_item" (game_limits->ego_item_count records) into ego_item_header and the
// ego-item table pointers. 0; -1 when "limits" is not loaded yet.
int load_ego_item_file();
