// The word list "names": every word is counted into the letter trigrams from which the
// random-name generator makes new names.
#pragma once

#include "data/data_files.h"
#include "data/data_records.h"

// Counts the letters a-z of a word (case ignored, other bytes and Shift-JIS characters
// skipped without ending it) into the table: 0; 1 for a word without letters; 8 when
// a count would pass what its 16 bits hold.
int count_name_trigrams(const char *word, name_trigram_table *table);

// N:word lines; 0 or an error code.
int parse_names_line(char *line, data_file_header *head);

// Puts the file's parser, record codec and checks into a header (data_file_list does).
void install_names_hooks(data_file_header *head);
