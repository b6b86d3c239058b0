// Closing the game: a living character is saved; a dead one gets the death screens,
// the bones file and the score entry. Only the entry exists so far.
#pragma once

// The last step of every game.
void close_game();
