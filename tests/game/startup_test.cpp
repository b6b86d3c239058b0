// The start-up sequence over the test data set in a scratch lib tree: the news screen,
// the score file, every data file from its text and then from its cache, the global
// arrays and the preference file, the endings of a broken tree, and the clean-up (run
// under the sanitizer build, whose leak check at exit must find nothing).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/interned_strings.h"
#include "core/keymaps.h"
#include "core/macros.h"
#include "core/message_log.h"
#include "data/data_state.h"
#include "frontend/headless/headless_term.h"
#include "game/startup.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "support/data_test_support.h"
#include "support/test_hooks.h"
#include "world/depth_allocation.h"

namespace {

namespace fs = std::filesystem;
using data_test::write_bytes;

// The order matches the entries of all_headers, and both follow the load order, so a new data file
// needs its name here, its header there and its note in expected_notes. The names also serve to
// build the paths of texts and caches.
const char *const all_files[] = {"limits", "terrain",  "object",   "artifact", "ego_item", "monster", "vault", "p_hist",
                                 "p_race", "p_class",  "shop_own", "cost_adj", "flavor",   "quest",   "names"};

data_file_header *const all_headers[] = {
    &limits_header, &terrain_header,  &object_header,   &artifact_header, &ego_item_header,
    &monster_header, &vault_header,   &p_hist_header,   &p_race_header,   &p_class_header,
    &shop_own_header, &cost_adj_header, &flavor_header, &quest_header,    &names_header};

// The notes of a whole start-up, in the order the player sees them.
const char *const expected_notes[] = {
    "[データサイズの初期化中...]",
    "[データの初期化中... (地形)]",
    "[データの初期化中... (アイテム)]",
    "[データの初期化中... (アーティファクト)]",
    "[データの初期化中... (エゴアイテム)]",
    "[データの初期化中... (モンスター)]",
    "[データの初期化中... (建築物)]",
    "[データの初期化中... (生い立ち)]",
    "[データの初期化中... (種族)]",
    "[データの初期化中... (職業)]",
    "[データの初期化中... (店主)]",
    "[データの初期化中... (価格)]",
    "[データの初期化中... (外見)]",
    "[データの初期化中... (クエスト)]",
    "[データの初期化中... (その他)]",
    "[データの初期化中... (アロケーション)]",
    "[ユーザ定義ファイルの読込中...]",
    "[ランダムアーティファクトテーブルの初期化中...]",
    "[初期化終了]",
};

// The tail shared by the endings of a broken tree. The tests search for it inside the quit text,
// because the words before it contain a path of the scratch tree.
const char *const lib_hint =
    "'lib'ディレクトリが存在しないか壊れているようです。\nひょっとするとアーカイブが正しく解凍されていないのかもしれません。\n'README'ファイルを読んで確認してみて下さい。";

// Kept outside the fixture because the terminal hook is a plain function pointer and has no way to
// reach a fixture object. SetUp empties it, but a second start-up within one test adds to the same
// list.
std::vector<std::string> note_rows;
int (*headless_action)(int, int);

// Stands in for the terminal's own hook. When a frame is done it reads the bottom row, drops the
// 20 blank columns before the note and keeps the rest if it differs from the last one kept. A row
// of 20 blanks and "[初期化終了]" is stored as "[初期化終了]"; redrawing it adds nothing, and neither does a
// blank row.
int recording_action(int code, int value)
{
    if (code == action_frame_done) {
        // The check for an empty row must come first: substr(20) throws on a row shorter than 20
        // bytes.
        std::string row = headless_row_text(active_headless_terminal(), 23);
        if (!row.empty() && (note_rows.empty() || note_rows.back() != row.substr(20))) note_rows.push_back(row.substr(20));
    }
    // The call is passed on whatever its code, with the result handed back, so the terminal works
    // as it does without the recording.
    return headless_action(code, value);
}

class StartUp : public data_test::scratch_lib_test {
protected:
    // With 24 rows the notes fall on row 23. As a member, the terminal exists before SetUp hooks
    // into it and outlives the clean-up in TearDown.
    scoped_headless_terminal screen{80, 24};

    // Builds a tree from which a start-up succeeds without a warning; each test then spoils the
    // one part it is about. No cache is put in, so the first start-up has to read the texts.
    void SetUp() override
    {
        scratch_lib_test::SetUp();
        for (const char *name : all_files) install_fixture(name);
        fs::create_directories(root / "file" / "jp");
        fs::create_directories(root / "apex");
        fs::create_directories(root / "pref");
        // Literals of this source are CP932 already.
        write_bytes(news_path(), "タルンウェルキンへようこそ\n  二行目の知らせ\n");
        // The file must be there even with nothing but a comment in it, since a missing one raises
        // a warning and some tests expect none.
        write_bytes(root / "pref" / "pref.prf", "# the special keys\n");
        note_rows.clear();
        // Save first, replace second: the other way round recording_action would be saved as its
        // own successor and call itself without end.
        headless_action = screen->term.hooks.hook_action;
        screen->term.hooks.hook_action = recording_action;
    }

    void TearDown() override
    {
        // Runs after tests that have already cleaned up and after those whose start-up ended
        // early, so it relies on cleanup_game_data accepting both states.
        cleanup_game_data();
        scratch_lib_test::TearDown();
    }

    fs::path news_path() const { return root / "file" / "jp" / "news.txt"; }
    fs::path score_path() const { return root / "apex" / "scores.raw"; }

    // Re-points the folders after a clean-up has freed them.
    void set_folders_again() const
    {
        // The folder is passed with its trailing separator. A failed assertion here leaves just
        // this helper, and the calling test carries on.
        std::string lib = root.string() + static_cast<char>(fs::path::preferred_separator);
        ASSERT_TRUE(set_data_folders(lib.c_str()));
    }

    // Row 23 as each refresh left it, whenever it changed: the notes in order.
    std::vector<std::string> notes_shown() const { return note_rows; }

    // Under test a quit arrives as the exception quit_called, whose text is the message for the
    // player. If the start-up returns normally, the placeholder text makes the caller's comparison
    // fail visibly.
    static std::string quit_text_of_start_up()
    {
        try {
            init_game_data();
        } catch (const quit_called &quit) {
            return quit.what();
        }
        return "(no ending)";
    }
};

TEST_F(StartUp, LoadsEveryFileShowsEachNoteAndWritesEveryCache)
{
    ASSERT_EQ(init_game_data(), 0);
    EXPECT_EQ(take_test_warnings(), "");

    for (data_file_header *head : all_headers) {
        EXPECT_NE(head->info, nullptr);
        EXPECT_GT(head->record_count, 0);
    }
    EXPECT_NE(game_limits, nullptr);
    EXPECT_NE(object_info, nullptr);
    EXPECT_NE(name_trigrams, nullptr);
    for (const char *name : all_files) EXPECT_TRUE(fs::exists(raw_path(name))) << name;

    // The whole list is compared, so a note that is missing, extra or out of order fails the test.
    std::vector<std::string> expected(std::begin(expected_notes), std::end(expected_notes));
    EXPECT_EQ(notes_shown(), expected);
    EXPECT_EQ(headless_row_text(screen, 23), std::string(20, ' ') + "[初期化終了]");
}

TEST_F(StartUp, ShowsTheNewsFromTheTopOfABlankScreen)
{
    // The news fills rows 0 and 1, so text on row 5 can only disappear if the screen is cleared
    // first.
    write_text_at(0, 5, -1, 1, "leftover");
    ASSERT_EQ(init_game_data(), 0);
    EXPECT_EQ(headless_row_text(screen, 0), "タルンウェルキンへようこそ");
    EXPECT_EQ(headless_row_text(screen, 1), "  二行目の知らせ");
    EXPECT_EQ(headless_row_text(screen, 5), "");
}

TEST_F(StartUp, AnEmptyApexFolderGetsAnEmptyScoreFile)
{
    ASSERT_FALSE(fs::exists(score_path()));
    ASSERT_EQ(init_game_data(), 0);
    ASSERT_TRUE(fs::exists(score_path()));
    EXPECT_EQ(fs::file_size(score_path()), 0u);
}

TEST_F(StartUp, AnExistingScoreFileIsLeftAsItIs)
{
    write_bytes(score_path(), std::string(128, 'x'));
    ASSERT_EQ(init_game_data(), 0);
    EXPECT_EQ(fs::file_size(score_path()), 128u);
}

TEST_F(StartUp, ASecondStartUpTakesEveryFileFromItsCache)
{
    ASSERT_EQ(init_game_data(), 0);
    // Copied now, because the clean-up releases the tables and the second start-up fills the
    // headers again.
    const int kinds = object_header.record_count;
    const int races = monster_header.record_count;
    cleanup_game_data();

    // Without the texts only the caches can give the tables.
    for (const char *name : all_files) fs::remove(edit_path(name));
    set_folders_again();
    ASSERT_EQ(init_game_data(), 0);
    EXPECT_EQ(object_header.record_count, kinds);
    EXPECT_EQ(monster_header.record_count, races);
    for (data_file_header *head : all_headers) EXPECT_NE(head->info, nullptr);
    EXPECT_GT(kind_allocation_count, 0);
}

TEST_F(StartUp, ALimitsCacheThatATextDoesNotFitIsDroppedAndEveryFileReadAgain)
{
    ASSERT_EQ(init_game_data(), 0);
    const int egos = ego_item_header.record_count;
    cleanup_game_data();

    // The cache of "limits" says there is one ego item; its text and ego_item.txt say more.
    std::string limits = data_test::read_bytes(raw_path("limits"));
    // The count is stored low byte first, 14 bytes into the data behind the header. Writing 1 and
    // then 0 gives 1 + 0 * 256 = 1 ego item, fewer than the text of ego_item holds.
    const std::size_t ego_count_at = DATA_FILE_HEADER_SIZE + 14;
    limits[ego_count_at] = 1;
    limits[ego_count_at + 1] = 0;
    // The old time is put back after the write so that the cache looks no newer or older than
    // before and the change lies in its contents alone.
    const auto written = fs::last_write_time(raw_path("limits"));
    write_bytes(raw_path("limits"), limits);
    fs::last_write_time(raw_path("limits"), written);

    set_folders_again();
    ASSERT_EQ(init_game_data(), 0);
    EXPECT_EQ(take_test_warnings(), "");
    EXPECT_EQ(ego_item_header.record_count, egos);
    EXPECT_EQ(game_limits->ego_item_count, egos);
    // The cache now holds what the text says, and the next start takes it as it is.
    EXPECT_EQ(static_cast<unsigned char>(data_test::read_bytes(raw_path("limits"))[ego_count_at]), egos & 0xFF);
    // The notes of both start-ups are in the list by now, so the end is compared and not the
    // whole.
    std::vector<std::string> expected(std::begin(expected_notes), std::end(expected_notes));
    EXPECT_EQ(notes_shown().back(), expected.back());
}

TEST_F(StartUp, ABrokenTextIsStillReportedAfterTheLimitsAreReadAgain)
{
    ASSERT_EQ(init_game_data(), 0);
    cleanup_game_data();
    write_bytes(edit_path("ego_item"), "V:0.4.1\nN:1:x\nQ:bad\n");
    // Ten seconds newer than the cache, so the broken text is read instead of the good cache from
    // the first start-up, however coarse the file times are.
    fs::last_write_time(edit_path("ego_item"), fs::last_write_time(raw_path("ego_item")) + std::chrono::seconds(10));
    set_folders_again();
    player_settings.option_bytes[OPT_auto_more] = 1;   // the report does not wait for a key
    const std::string text = quit_text_of_start_up();
    EXPECT_EQ(text, "'ego_item.txt'ファイルにエラー。");
    // The limits were read again from their text on the way.
    EXPECT_TRUE(fs::exists(raw_path("limits")));
}

// Same broken text as in the test before, but with no limits text to read again. Dropping the
// cache here would lose the limits for good, so it has to survive while the error is still
// reported.
TEST_F(StartUp, ALimitsCacheWithoutItsTextIsKept)
{
    ASSERT_EQ(init_game_data(), 0);
    cleanup_game_data();
    fs::remove(edit_path("limits"));
    write_bytes(edit_path("ego_item"), "V:0.4.1\nN:1:x\nQ:bad\n");
    fs::last_write_time(edit_path("ego_item"), fs::last_write_time(raw_path("ego_item")) + std::chrono::seconds(10));
    set_folders_again();
    player_settings.option_bytes[OPT_auto_more] = 1;   // the report does not wait for a key
    EXPECT_EQ(quit_text_of_start_up(), "'ego_item.txt'ファイルにエラー。");
    EXPECT_TRUE(fs::exists(raw_path("limits")));
}

TEST_F(StartUp, MakesTheGlobalArraysAndPutsOptionsAtTheirDefaults)
{
    // Values that differ from a fresh start, so the checks below show that the start-up resets
    // them.
    player_settings.window_content_flags[3] = 0x41;
    player_settings.option_bytes[OPT_rogue_like_commands] = 1;
    ASSERT_EQ(init_game_data(), 0);

    EXPECT_NE(object_list, nullptr);
    EXPECT_NE(monster_list, nullptr);
    // Entries count from 1, so a high mark of 1 means an empty list.
    EXPECT_EQ(object_high_mark, 1);
    EXPECT_EQ(monster_high_mark, 1);
    EXPECT_NE(macro_table.patterns, nullptr);
    EXPECT_NE(interned_string_table.entries, nullptr);
    EXPECT_NE(message_log.text_ring, nullptr);
    EXPECT_GT(kind_allocation_count, 0);
    EXPECT_GT(race_allocation_count, 0);
    EXPECT_EQ(player_settings.window_content_flags[3], 0u);
    for (int n = 0; n < OPTION_COUNT; n++) {
        // Numbers without a name are gaps in the option table and have no default to compare.
        if (option_table[n].name) {
            EXPECT_EQ(option_is_on(n), option_table[n].default_on) << option_table[n].name;
        }
    }
}

TEST_F(StartUp, ReadsThePreferenceFileAfterTheOptionDefaults)
{
    // The action of the A line is what the following C line binds to the key q and the P line to
    // the macro zz.
    write_bytes(root / "pref" / "pref.prf", "A:;\nC:0:q\nP:zz\nY:rogue_like_commands\n");
    // Were this option on by default, finding it on afterwards would prove nothing about the file
    // or about the order of the two steps.
    ASSERT_FALSE(option_table[OPT_rogue_like_commands].default_on);
    ASSERT_EQ(init_game_data(), 0);
    EXPECT_TRUE(option_is_on(OPT_rogue_like_commands));
    ASSERT_NE(find_keymap_action(KEYMAP_STANDARD, 'q'), nullptr);
    EXPECT_STREQ(find_keymap_action(KEYMAP_STANDARD, 'q'), ";");
    // The result is an index, so 0 is a valid find and a negative number means there is none.
    EXPECT_GE(find_macro("zz"), 0);
}

TEST_F(StartUp, AMissingPreferenceFileIsNamedAndTheGameGoesOn)
{
    const std::string path = (root / "pref" / "pref.prf").string();
    fs::remove(path);
    ASSERT_EQ(init_game_data(), 0);
    EXPECT_EQ(take_test_warnings(),
              "'" + path + "'ファイルを読み込めません。矢印キーやテンキーでは移動できないかもしれません。\n");

    // A folder in its place cannot be read either.
    cleanup_game_data();
    fs::create_directories(path);
    set_folders_again();
    ASSERT_EQ(init_game_data(), 0);
    EXPECT_NE(take_test_warnings().find("pref.prf'ファイルを読み込めません。"), std::string::npos);
}

TEST_F(StartUp, AMissingNewsFileEndsWithTheLibHintBeforeAnyDataFile)
{
    fs::remove(news_path());
    const std::string text = quit_text_of_start_up();
    EXPECT_NE(text.find("ファイルにアクセスできません!"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("\n\n") + lib_hint), std::string::npos) << text;
    // Still null, and no cache written below: the ending came before the first data file was
    // touched.
    EXPECT_EQ(limits_header.info, nullptr);
    EXPECT_TRUE(fs::is_empty(root / "data" / "jp"));
}

TEST_F(StartUp, AScoreFileThatCannotBeMadeEndsWithTheLibHint)
{
    // Without the folder the score file cannot be created, which is fatal. With the folder present
    // and the file unusable, the start-up warns and goes on, as the next test shows.
    fs::remove_all(root / "apex");
    const std::string text = quit_text_of_start_up();
    EXPECT_NE(text.find("scores.raw'ファイルを作成できません!"), std::string::npos) << text;
    EXPECT_NE(text.find(lib_hint), std::string::npos) << text;
    EXPECT_EQ(limits_header.info, nullptr);
}

TEST_F(StartUp, AScoreFileThatCannotBeWrittenIsNamedWithItsFolderAndTheGameGoesOn)
{
    // A link to nowhere: the file can be neither read nor created, whoever runs the test.
    // Windows makes links only for those with the right to, and opens no folder as a
    // file: there a folder in the file's place does the same.
#ifdef _WIN32
    fs::create_directories(score_path());
#else
    fs::create_symlink(root / "nowhere" / "scores.raw", score_path());
#endif
    ASSERT_EQ(init_game_data(), 0);
    const std::string folder = (root / "apex").string();
    EXPECT_EQ(take_test_warnings(), "'" + score_path().string() + "'ファイルを作成できません! '" + folder +
                                        "'フォルダに書き込めないので、スコアは記録されません。\n");
    // A table loaded after the score file step shows that the start-up really continued.
    EXPECT_NE(object_info, nullptr);
}

TEST_F(StartUp, AMissingDataFileEndsAtItsTurnWithItsMessage)
{
    // Fatal because this fresh tree has no cache of the file; with one, the start-up would manage
    // without the text.
    fs::remove(edit_path("p_race"));
    const std::string text = quit_text_of_start_up();
    EXPECT_EQ(text, "'p_race.txt'ファイルをオープンできません。");
    // The files before it in the order are loaded, those after it are not.
    EXPECT_NE(p_hist_info, nullptr);
    EXPECT_EQ(p_race_info, nullptr);
    EXPECT_EQ(p_class_header.info, nullptr);
    // The note is shown before its file is opened, so the last one names the file that failed.
    EXPECT_EQ(notes_shown().back(), "[データの初期化中... (種族)]");
}

TEST_F(StartUp, CleanUpFreesEverythingAndMayRunTwice)
{
    // Gives the start-up a keymap and a macro to make, so the clean-up has some to free.
    write_bytes(root / "pref" / "pref.prf", "A:;\nC:0:q\nP:zz\n");
    ASSERT_EQ(init_game_data(), 0);
    cleanup_game_data();

    for (data_file_header *head : all_headers) {
        EXPECT_EQ(head->info, nullptr);
        EXPECT_EQ(head->names, nullptr);
        EXPECT_EQ(head->texts, nullptr);
    }
    EXPECT_EQ(game_limits, nullptr);
    EXPECT_EQ(object_info, nullptr);
    EXPECT_EQ(quest_info, nullptr);
    EXPECT_EQ(kind_allocation_table, nullptr);
    EXPECT_EQ(ego_allocation_table, nullptr);
    EXPECT_EQ(race_allocation_table, nullptr);
    EXPECT_EQ(object_list, nullptr);
    EXPECT_EQ(monster_list, nullptr);
    EXPECT_EQ(macro_table.patterns, nullptr);
    // The lookup must also work once the keymaps are freed, and find nothing.
    EXPECT_EQ(find_keymap_action(KEYMAP_STANDARD, 'q'), nullptr);
    EXPECT_EQ(interned_string_table.entries, nullptr);
    EXPECT_EQ(message_log.text_ring, nullptr);
    EXPECT_EQ(edit_folder, nullptr);
    EXPECT_EQ(lib_folder, nullptr);

    // The second run meets null pointers throughout and must leave them so.
    cleanup_game_data();
    EXPECT_EQ(edit_folder, nullptr);
}

TEST_F(StartUp, CleanUpAfterAStartUpThatEndedHalfWay)
{
    // The flavors load after the monsters but before the allocation tables, so the clean-up finds
    // some tables filled and others not yet made.
    fs::remove(edit_path("flavor"));
    EXPECT_THROW(init_game_data(), quit_called);
    // Makes sure something was loaded before the ending; otherwise the null checks below would
    // pass without any freeing.
    ASSERT_NE(monster_header.info, nullptr);
    cleanup_game_data();
    EXPECT_EQ(monster_header.info, nullptr);
    EXPECT_EQ(terrain_info, nullptr);
}

}  // namespace
