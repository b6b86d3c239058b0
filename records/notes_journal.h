// The notes journal: what happened to the character, one entry a line (or a few), kept
// in a temporary text file while "adult_take_notes" is on; and its viewer.
#pragma once

#include <cstdio>

#include "core/files.h"

// While "adult_take_notes" is on the journal lives in a temporary text file: its path,
// and the stream kept open for appending (null while there is no journal). Character
// creation makes it with its header.
extern char notes_file_path[PATH_NAME_SIZE];
extern std::FILE *notes_file;

// Entries are cut into lines of at most this many columns.
constexpr int NOTE_LINE_WIDTH = 76;

// Writes a journal entry at the depth (130 a chest, 131 a quest reward); an empty text
// asks the player for one. A text that begins with a blank is not written. Without
// "adult_take_notes" the text is only shown as a message.
void write_note_entry(const char *text, int depth);

// Shows the journal in the text viewer, its file closed meanwhile.
void view_notes_file();
