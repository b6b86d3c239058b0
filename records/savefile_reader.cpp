// The savefile reader. Not yet: no savefile is ever read.
#include "records/savefile_reader.h"

#include "world/world_state.h"

// Reads no savefile yet: reports that no character was loaded, so a new one is made.
bool restore_saved_game()
{
    character_loaded = false;
    return true;
}
