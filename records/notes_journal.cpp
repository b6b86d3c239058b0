// The notes journal. Not yet: no journal file exists.
#include "records/notes_journal.h"

// Writes nothing yet.
void write_note_entry(const char *text, int depth)
{
    (void)text;
    (void)depth;
}
