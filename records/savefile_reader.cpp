// The savefile reader. Not yet: no savefile is ever read.
#include "records/savefile_reader.h"

#include "core/message_line.h"
#include "world/world_state.h"

// Reads no savefile yet: reports that no character was loaded, so a new one is made,
// and says so when a savefile was named.
bool restore_saved_game()
{
    character_loaded = false;
    if (savefile_path[0]) show_message("セーブファイルはまだ読み込めません。新しいキャラクターを作ります。");
    return true;
}
