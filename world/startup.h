// The game's start-up sequence and its clean-up: what runs once after the front end
// has set up its screen and the lib folders, and once when the program ends.
#pragma once

// The start-up sequence; 0. Ends the program through the quit routine on a failure.
int init_game_data();

// Frees what the start-up sequence made (at the end of the program).
void cleanup_game_data();

// Ends the program with the text, a blank line and the hint that the "lib" folder
// is missing or broken.
[[noreturn]] void quit_with_lib_hint(const char *text);
