// The sub-window content flags: the names of the bits of each terminal's content word
// in player_settings. Only named flags are edited, dumped, saved and loaded.
#pragma once

#include "core/terminal.h"   // WINDOW_TERMINAL_COUNT

constexpr int WINDOW_FLAG_COUNT = 32;

// The name of each flag, or null for a flag without one.
extern const char *const window_flag_names[WINDOW_FLAG_COUNT];
