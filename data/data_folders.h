// The folders of the "lib" tree that the game reads and writes: set once at start-up
// from the path of "lib", freed at shut-down. The paths live in data/data_state.h.
#pragma once

// Keeps copies of the lib path (ending in a separator) and of its thirteen folders:
// "bone", "data\jp", "edit\jp", "file\jp", "help\jp", "info", "pref", "user", "apex",
// "save", "xtra" and "script\jp", with the platform's separator. Paths set before are
// freed first. false, with nothing changed, when a path would be too long to use.
bool set_data_folders(const char *lib_path);

// Frees the folder paths.
void free_data_folders();
