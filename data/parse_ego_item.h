// The "ego_item" data file: one ego_item_entry per ego item. Its line parser, and the
// hooks (record codec and checks) through which the framework reads it.
#pragma once

#include "data/data_files.h"

constexpr int EGO_ITEM_RECORD_SIZE = 48;

// The extra-power classes an ego item may give its objects: 0 none, 1 .. 9.
constexpr int EXTRA_POWER_CLASS_LAST = 9;

// The lines N, J:N, J:D, D (ignored), W, X, T, C and F; 0 or an error code. A level
// outside 0..127 and an extra-power class outside 0..9 are error 8.
int parse_ego_item_line(char *line, data_file_header *head);

// Puts the file's parser, record codec and checks into a header (data_file_list does).
// The check holds every ego item, parsed or cached, to the ranges above and its strings
// to its blocks.
void install_ego_item_hooks(data_file_header *head);
