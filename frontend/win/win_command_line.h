// The Windows program's command line: the savefile it names. No Win32 here.
#pragma once

#include <cstddef>

enum command_line_savefile {
    command_line_empty,      // nothing named: the menus start the game
    command_line_named,      // the name is in the buffer
    command_line_too_long,   // the name does not fit: the buffer holds what does
};

// The savefile the command line names. A name in double quotes (Windows quotes a
// path with blanks) runs to the closing quote; any other name ends at the first blank.
// Blanks before the name are skipped.
command_line_savefile find_command_line_savefile(const char *command_line, char *buffer, std::size_t size);
