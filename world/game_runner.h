// The game runner: plays one whole game, from loading or making the character to its
// end. The front end calls it once; when it returns, the program ends.
#pragma once

// Plays the game: a new character when new_game is true, else the chosen savefile.
void play_game(bool new_game);
