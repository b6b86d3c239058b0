// The data files of the town's stores: "shop_own" (the owners of every store, in turn)
// and "cost_adj" (the price adjustment of each owner race towards each player race).
#pragma once

#include "data/data_files.h"

// Line parsers; 0 or an error code.
int parse_shop_own_line(char *line, data_file_header *head);
int parse_cost_adj_line(char *line, data_file_header *head);

// Put a file's parser, record codec and checks into a header (data_file_list does).
void install_shop_own_hooks(data_file_header *head);
void install_cost_adj_hooks(data_file_header *head);
