// The notes journal: what happened to the character, written as it happens. Only the
// entry that other units call and the file character creation opens exist so far.
#pragma once

#include <cstdio>

#include "core/files.h"

// While "adult_take_notes" is on the journal lives in a temporary text file: its path,
// and the stream kept open for appending (null while there is no journal).
extern char notes_file_path[PATH_NAME_SIZE];
extern std::FILE *notes_file;

// Writes a journal entry at the depth; an empty text asks the player for one.
void write_note_entry(const char *text, int depth);
