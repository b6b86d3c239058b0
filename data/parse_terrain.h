// The "terrain" data file: one record per terrain feature, with its names, the feature
// it is shown as and its glyph.
#pragma once

#include "data/data_files.h"

// N, J:name, M:mimic and G lines; 0 or an error code.
int parse_terrain_line(char *line, data_file_header *head);

// Puts the file's parser, record codec and checks into a header (data_file_list does).
void install_terrain_hooks(data_file_header *head);
