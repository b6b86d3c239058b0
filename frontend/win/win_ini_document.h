// A Windows settings file ("[section]" headers over "key=value" lines) held as its
// lines, so that values can be looked up and changed while every other line (comments,
// keys the program reads but never writes) stays as it was. No Win32 here: the
// settings file and "sound.cfg" are read and written through it on every platform.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The longest settings file read: a larger one is not a settings file of ours.
constexpr std::size_t INI_FILE_SIZE_LIMIT = 1 << 20;

struct ini_document {
    std::vector<std::string> lines;   // without their line ends
};

// Splits the text into lines at "\n", dropping a "\r" before it.
void load_ini_text(ini_document *doc, const std::string &text);

// The lines joined with "\r\n", as Windows writes settings files.
std::string format_ini_text(const ini_document &doc);

// The value of the first line "key=value" in the first section of that name. Section
// and key names match without regard to ASCII case; blanks around the key and the
// value are dropped, and so is one pair of quotes around the value. false when the
// section or the key is missing.
bool find_ini_value(const ini_document &doc, const char *section, const char *key, std::string *value);

// Gives the key that value: its first line in the section is rewritten, or a line is
// added after the section's last entry, or the section is added at the end.
void set_ini_value(ini_document *doc, const char *section, const char *key, const std::string &value);

// Reads the file into the document. false (document emptied) when it cannot be read or
// is larger than INI_FILE_SIZE_LIMIT; a missing file is simply an empty document.
bool read_ini_file(const char *path, ini_document *doc);

// Writes the document to a temporary file beside the path, then puts it in the path's
// place, so that a failed write never leaves half a file. false on failure.
bool write_ini_file(const char *path, const ini_document &doc);
