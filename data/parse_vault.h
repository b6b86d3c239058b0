// The "vault" data file: the pictures from which lesser, greater and quest vaults are
// built, each exactly height rows of width bytes.
#pragma once

#include "data/data_files.h"

// N, D (one picture row) and X:type:rating:height:width lines; 0 or an error code.
int parse_vault_line(char *line, data_file_header *head);

// Puts the file's parser, record codec and checks into a header (data_file_list does).
void install_vault_hooks(data_file_header *head);
