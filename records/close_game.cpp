// Closing the game. Not yet: no save, no death screens, no score.
#include "records/close_game.h"

// Saves nothing and shows nothing yet.
void close_game() {}
