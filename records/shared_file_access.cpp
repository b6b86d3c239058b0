// The hooks around the creation, opening, deletion or renaming of a shared file.
#include "records/shared_file_access.h"

void begin_shared_file_access() {}

void end_shared_file_access() {}
