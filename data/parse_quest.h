// The "quest" data file: the fixed quests at rising depths (slot 0 is left to the
// guild quest, which fills it at run time).
#pragma once

#include "data/data_files.h"

// N:index:name and W:level:race:(unused):count lines; 0 or an error code. A quest's
// race must be a monster kind of the loaded monster table.
int parse_quest_line(char *line, data_file_header *head);

// Puts the file's parser, record codec and checks into a header (data_file_list does).
void install_quest_hooks(data_file_header *head);
