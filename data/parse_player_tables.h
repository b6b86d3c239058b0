// The data files of the character's make-up: "p_race" (races), "p_class" (classes with
// their titles, starting items and spells) and "p_hist" (the charts of background
// history lines, which races and history lines link by chart number).
#pragma once

#include "data/data_files.h"

// Line parsers; 0 or an error code.
int parse_p_race_line(char *line, data_file_header *head);
int parse_p_class_line(char *line, data_file_header *head);
int parse_p_hist_line(char *line, data_file_header *head);

// Load the files into their headers and table pointers ("p_hist" before "p_race",
// whose history charts it checks). 0.
int load_p_race_file();
int load_p_class_file();
int load_p_hist_file();

// Put a file's parser, record codec and checks into a header (as its loader does).
void install_p_race_hooks(data_file_header *head);
void install_p_class_hooks(data_file_header *head);
void install_p_hist_hooks(data_file_header *head);
