// The Windows program's entry point and its last step: the window classes, the early
// and final warning and quit handlers, the savefile of the command line, and the
// message loop until the menu starts a game.
#pragma once

#include <windows.h>

// The program (WinMain calls it); ends only through terminate_program.
[[noreturn]] void win_main(HINSTANCE instance, HINSTANCE previous, const char *command_line, int show);
