// The "limits" data file: the one record that sizes every other table and the name
// and text blocks of every data file. It is loaded first.
#pragma once

#include "data/data_files.h"

// M:key:value lines; 0 or an error code.
int parse_limits_line(char *line, data_file_header *head);

// Puts the file's parser, record codec and checks into a header (data_file_list does).
void install_limits_hooks(data_file_header *head);
