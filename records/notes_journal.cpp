// The notes journal and its file. Not yet: no entry is written.
#include "records/notes_journal.h"

char notes_file_path[PATH_NAME_SIZE];
std::FILE *notes_file = nullptr;

// Writes nothing yet.
void write_note_entry(const char *text, int depth)
{
    (void)text;
    (void)depth;
}
