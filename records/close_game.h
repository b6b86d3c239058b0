// Closing the game: a living character is saved and sees where it would rank; a dead
// one gets the death screens, its bones file and its place in the score list. Also the
// hooks around the saves of the close and of the save command.
#pragma once

// The last step of every game.
void close_game();

// Empty hooks at the start and the end of the close-game step and of a save with its
// notice: a platform that must keep other work away from the files puts it here.
void enter_save_hook();
void leave_save_hook();
