// The data files of the character's make-up: "p_race" (races), "p_class" (classes with
// their titles, starting items and spells) and "p_hist" (the charts of background
// history lines, which races and history lines link by chart number).
#pragma once

#include "data/data_files.h"

// Line parsers; 0 or an error code.
int parse_p_race_line(char *line, data_file_header *head);
int parse_p_class_line(char *line, data_file_header *head);
int parse_p_hist_line(char *line, data_file_header *head);

// Put a file's parser, record codec and checks into a header (data_file_list does).
void install_p_race_hooks(data_file_header *head);
void install_p_class_hooks(data_file_header *head);
void install_p_hist_hooks(data_file_header *head);
