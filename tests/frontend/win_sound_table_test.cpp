// Tests of the sound table of "sound.cfg": the word splitting, which names are kept
// (plain names of files that exist) and the choice of the file to play.
#include "frontend/win/win_sound_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/files.h"

namespace {

// The existence check is handed over as a plain function that takes only a path, so the files it
// knows have to sit at file scope.
std::set<std::string> existing_files;

bool exists_in_test(const char *path) { return existing_files.count(path) > 0; }

// Builds paths with join_path, so the names in the set and the expected values carry the
// platform's separator.
std::string in_folder(const char *name)
{
    char path[PATH_NAME_SIZE];
    join_path(path, sizeof path, "snd", name);
    return path;
}

TEST(WinSoundTable, SplitsAtBlanksIntoAtMostMaxWords)
{
    char text[] = "  one\ttwo  three\r\nfour ";
    char *words[8];
    ASSERT_EQ(split_words(text, 8, words), 4);
    EXPECT_STREQ(words[0], "one");
    EXPECT_STREQ(words[1], "two");
    EXPECT_STREQ(words[2], "three");
    EXPECT_STREQ(words[3], "four");

    // Ten words for eight places: the split stops at "h" and the rest is left out.
    char many[] = "a b c d e f g h i j";
    ASSERT_EQ(split_words(many, 8, words), 8);
    EXPECT_STREQ(words[7], "h");

    char empty[] = "   ";
    EXPECT_EQ(split_words(empty, 8, words), 0);
}

TEST(WinSoundTable, KeepsPlainNamesOfFilesThatExist)
{
    existing_files = {in_folder("hit2.wav"), in_folder("kill.wav"), in_folder("a.wav")};
    ini_document config;
    load_ini_text(&config,
                  "[Sound]\n"
                  "hit = missing.wav hit2.wav\n"
                  "kill=kill.wav\n"
                  "miss=..\\..\\secret.wav ../a.wav C:a.wav \\a.wav ~a.wav\n"
                  "level=a.wav a.wav a.wav a.wav a.wav a.wav a.wav a.wav a.wav a.wav\n");
    sound_table table;
    read_sound_table(config, "snd", exists_in_test, &table);
    // The index is the event's number: here 1 is "hit", 2 "miss", 5 "kill" and 6 "level". The
    // assertion ends the test before [0] could be read from an empty list.
    ASSERT_EQ(table.files[1].size(), 1u);
    EXPECT_EQ(table.files[1][0], in_folder("hit2.wav")) << "a missing first file leaves the second";
    EXPECT_EQ(table.files[5].size(), 1u);
    EXPECT_TRUE(table.files[2].empty()) << "names that leave the sound folder are refused";
    // Ten names are listed; repeats of one file count separately, up to the limit.
    EXPECT_EQ(table.files[6].size(), static_cast<std::size_t>(SOUND_FILES_PER_EVENT));
    EXPECT_TRUE(table.files[3].empty()) << "an event without a key";
}

int pick_last(int count) { return count - 1; }
// With two files this returns 7, which is no valid index; the choice then falls back to the first
// file.
int pick_out_of_range(int count) { return count + 5; }

TEST(WinSoundTable, ChoosesAmongTheKeptFiles)
{
    sound_table table;
    table.files[4] = {"x.wav", "y.wav"};
    table.files[29] = {"warn.wav"};
    EXPECT_STREQ(choose_sound_file(table, 4, pick_last), "y.wav");
    EXPECT_STREQ(choose_sound_file(table, 4, pick_out_of_range), "x.wav");
    EXPECT_STREQ(choose_sound_file(table, 29, pick_last), "warn.wav");
    EXPECT_EQ(choose_sound_file(table, 3, pick_last), nullptr);
    EXPECT_EQ(choose_sound_file(table, 0, pick_last), nullptr);
    EXPECT_EQ(choose_sound_file(table, 30, pick_last), nullptr) << "numbers above 29 play nothing";
    EXPECT_EQ(choose_sound_file(table, -1, pick_last), nullptr);
}

TEST(WinSoundTable, NamesTheTwentyNineEvents)
{
    // The position in the array is the event number, so a name added or lost in the middle shifts
    // the later ones, which these samples then show.
    EXPECT_STREQ(sound_event_names[1], "hit");
    EXPECT_STREQ(sound_event_names[13], "walk");
    EXPECT_STREQ(sound_event_names[25], "bell");
    EXPECT_STREQ(sound_event_names[26], "nothing_to_open");
    EXPECT_STREQ(sound_event_names[29], "hitpoint_warn");
}

}  // namespace
