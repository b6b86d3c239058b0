// The notes journal: what happened to the character, written as it happens. Only the
// entry that other units call exists so far.
#pragma once

// Writes a journal entry at the depth; an empty text asks the player for one.
void write_note_entry(const char *text, int depth);
