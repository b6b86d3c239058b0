// The sounds of "sound.cfg": for each sound event of the game up to eight file names,
// of which one is picked at random each time the event plays. Only plain names of files
// that exist in the sound folder are kept. No Win32 here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frontend/win/win_ini_document.h"

constexpr int SOUND_EVENT_COUNT = 30;        // events 1 to 29; 0 is no sound
constexpr int SOUND_FILES_PER_EVENT = 8;
constexpr std::size_t SOUND_VALUE_SIZE = 1024;   // the longest key value read

// The key of each event in section "Sound": "hit", "miss", ... index 0 is empty.
extern const char *const sound_event_names[SOUND_EVENT_COUNT];

struct sound_table {
    std::vector<std::string> files[SOUND_EVENT_COUNT];   // full paths, at most 8 each
};

// Cuts the text in place at blanks, tabs and line ends into at most max words; the
// words point into the text. Returns the count.
int split_words(char *text, int max, char **words);

// Fills the table from the document: each event's words that are plain file names
// (no folder, drive or "..") and that file_exists finds in the folder.
void read_sound_table(const ini_document &config, const char *folder, bool (*file_exists)(const char *path),
                      sound_table *table);

// The file to play for the event, chosen with pick(count) (a number below count);
// null when the event is outside 1-29 or has no file.
const char *choose_sound_file(const sound_table &table, int event, int (*pick)(int count));
