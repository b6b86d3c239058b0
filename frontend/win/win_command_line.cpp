// The savefile named on the command line, quoted or plain.
#include "frontend/win/win_command_line.h"

#include <cstring>

#include "core/string_routines.h"

// Finds the first name on the command line and copies it, cut if need be, into the caller's
// buffer. The searches and the cut use the Shift-JIS routines, since a plain byte search could hit
// the second byte of a two-byte character.
command_line_savefile find_command_line_savefile(const char *command_line, char *buffer, std::size_t size)
{
    if (size > 0) buffer[0] = '\0';
    if (!command_line) return command_line_empty;
    const char *start = command_line;
    while (*start == ' ' || *start == '\t') start++;
    if (!*start) return command_line_empty;

    const char *end;
    if (*start == '"') {
        start++;
        end = find_char_sjis(start, '"');
    } else {
        end = find_char_sjis(start, ' ');
        const char *tab = find_char_sjis(start, '\t');
        if (tab && (!end || tab < end)) end = tab;
    }
    const std::size_t length = end ? static_cast<std::size_t>(end - start) : std::strlen(start);
    if (length == 0) return command_line_empty;
    if (size == 0) return command_line_too_long;
    // A name of exactly size bytes is already too long, because the closing zero needs one.
    const std::size_t kept = length < size ? length : sjis_cut_length(start, size - 1);
    std::memcpy(buffer, start, kept);
    buffer[kept] = '\0';
    return length < size ? command_line_named : command_line_too_long;
}
