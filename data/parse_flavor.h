// The "flavor" data file: the looks (colours, materials, labels) that unaware kinds of
// a tval wear, each free for any kind of its tval or fixed to one sval.
#pragma once

#include "data/data_files.h"

// N:index:tval[:sval], G, D:text and J:text lines; 0 or an error code.
int parse_flavor_line(char *line, data_file_header *head);

// Puts the file's parser, record codec and checks into a header (data_file_list does).
void install_flavor_hooks(data_file_header *head);
