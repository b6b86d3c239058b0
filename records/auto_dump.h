// Auto-dump sections: the blocks of generated lines that the option menu and the
// editors write into the player's preference files, each replacing the block of the same
// name, and the file names the player types for them (plain names in the user folder).
#pragma once

#include <cstddef>
#include <cstdio>

// Every section line begins with this marker: "#=" nineteen times, then "#".
extern const char AUTO_DUMP_MARKER[];

// What the player hears when a typed file name would leave the user folder.
extern const char NOT_A_PLAIN_FILE_NAME_TEXT[];

// The longest file name a dump prompt edits (with its terminator).
constexpr std::size_t DUMP_FILE_NAME_SIZE = 80;

// The path of a file name the player typed, in the user folder: 0, or -1 (with the
// refusal shown as a message, and the path emptied) for a name with a folder, a drive,
// "..", a leading '~' or nothing in it.
int make_user_file_path(char *path, std::size_t size, const char *name);

// Removes every section of that name from the file: the new contents go to a fresh file
// in the same folder, which then takes the old one's place, so a failure leaves the file
// as it was. Lines of any length are copied byte for byte. A section without its end
// line, or with another section's mark inside it, leaves the file untouched. Nothing
// happens when the file cannot be read.
void remove_auto_dump_section(const char *path, const char *name);

// The begin line and its two warning lines; the two warning lines and the end line.
void write_auto_dump_header(std::FILE *file, const char *name);
void write_auto_dump_footer(std::FILE *file, const char *name);

// Removes the section from the named user file, then opens the file for appending with
// the section's header written (on a line of its own). Null when the name is refused or
// the file cannot be opened.
std::FILE *open_auto_dump_section(const char *name, const char *section);
// Writes the footer and closes the file: 0, or -1 when the file could not be written.
int close_auto_dump_section(std::FILE *file, const char *section);

// "ファイル: " at (row, 0) and the name edited after it, offered as the character's base
// name with the suffix: false when the player cancelled or left the name empty.
bool ask_dump_file_name(int row, char *name, std::size_t size, const char *suffix);
