// The sound table: event names, the word splitting of "sound.cfg" values and the
// checked file names.
#include "frontend/win/win_sound_table.h"

#include "core/files.h"
#include "core/string_routines.h"

const char *const sound_event_names[SOUND_EVENT_COUNT] = {
    "",          "hit",      "miss",     "flee",     "drop",      "kill",          "level",        "death",
    "study",     "teleport", "shoot",    "quaff",    "zap",       "walk",          "tpother",      "hitwall",
    "eat",       "store1",   "store2",   "store3",   "store4",    "dig",           "opendoor",     "shutdoor",
    "tplevel",   "bell",     "nothing_to_open",      "lockpick_fail",            "stairs",       "hitpoint_warn",
};

namespace {

bool is_word_break(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// A word ends where its blank is overwritten with a terminator: "a.wav  b.wav" becomes two words,
// and the second blank is skipped before the next word starts. Shift-JIS pairs are stepped over
// whole, so a second byte is not tested as a blank.
int split_words(char *text, int max, char **words)
{
    int count = 0;
    char *p = text;
    while (*p && count < max) {
        while (is_word_break(*p)) p++;
        // Blanks at the end of the text must not count as an empty word.
        if (!*p) break;
        words[count++] = p;
        while (*p && !is_word_break(*p)) p += is_sjis_lead_byte(static_cast<unsigned char>(*p)) && p[1] ? 2 : 1;
        if (*p) *p++ = '\0';
    }
    return count;
}

void read_sound_table(const ini_document &config, const char *folder, bool (*file_exists)(const char *path),
                      sound_table *table)
{
    for (int event = 0; event < SOUND_EVENT_COUNT; event++) {
        std::vector<std::string> &files = table->files[event];
        // Clearing comes before the skips below, so a second read leaves no old names behind, even
        // for a key that is gone.
        files.clear();
        std::string value;
        if (event == 0 || !find_ini_value(config, "Sound", sound_event_names[event], &value)) continue;
        char text[SOUND_VALUE_SIZE];
        // split_words writes into its text, so it gets a copy; a value longer than the buffer
        // loses its end.
        copy_string_bounded(text, value.c_str(), sizeof text);
        char *words[SOUND_FILES_PER_EVENT];
        const int count = split_words(text, SOUND_FILES_PER_EVENT, words);
        for (int i = 0; i < count; i++) {
            char path[PATH_NAME_SIZE];
            if (join_checked_path(path, sizeof path, folder, words[i]) != 0) continue;
            if (file_exists(path)) files.emplace_back(path);
        }
    }
}

const char *choose_sound_file(const sound_table &table, int event, int (*pick)(int count))
{
    if (event < 1 || event >= SOUND_EVENT_COUNT) return nullptr;
    const std::vector<std::string> &files = table.files[event];
    if (files.empty()) return nullptr;
    // The list is not empty here, so pick gets a count of at least 1.
    int i = pick(static_cast<int>(files.size()));
    // An index out of range falls back to the first file.
    if (i < 0 || i >= static_cast<int>(files.size())) i = 0;
    return files[static_cast<std::size_t>(i)].c_str();
}
