// The game runner. So far it only waits for one key: no character is loaded or made,
// and no level is played.
#include "world/game_runner.h"

#include "core/key_reader.h"

// Waits for one key and returns; loads no savefile and makes no character yet.
void play_game(bool new_game)
{
    (void)new_game;
    read_key();
}
