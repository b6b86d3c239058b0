// The line driver, the error codes with their line and record, the error report, the
// string blocks and the folder paths.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/files.h"

#include "data/data_blocks.h"
#include "data/data_file_list.h"
#include "data/data_files.h"
#include "data/data_folders.h"
#include "data/data_state.h"
#include "data/parse_quest.h"
#include "data/parse_race_class_history.h"
#include "data/parse_stores.h"
#include "data/parse_terrain.h"
#include "data/parse_vault.h"
#include "support/data_test_support.h"
#include "support/test_hooks.h"

namespace {

namespace fs = std::filesystem;
using data_test::parse_text;
using data_test::prepare_header;

// Supplies the limits that some parsers read through game_limits. Two races make a price table of
// 2 * 2 entries, which is why the cost_adj row below asks for 4 records of 1 byte.
class DataFiles : public data_test::data_file_parse_test {
protected:
    limits_entry limits = {};

    void SetUp() override
    {
        limits.p_race_count = 2;
        limits.owners_per_store = 2;
        game_limits = &limits;
    }
    void TearDown() override
    {
        data_file_parse_test::TearDown();
        // game_limits points into this fixture object, which dies after the test, so the pointer
        // must not outlive it.
        game_limits = nullptr;
    }
};

// One broken text with the header it is parsed into and the three results expected. The line
// counts from 1, and a record of -1 means that no record had been started when the error came.
struct error_case {
    const char *what;
    void (*install)(data_file_header *head);
    int count, size;
    std::uint32_t name_capacity;
    const char *text;
    int code, line, record;
};

std::string eleven_titles()
{
    std::string text = "V:0.4.1\nN:0:Mage\n";
    for (int i = 0; i < 11; i++) text += "T:title\n";
    return text;
}

TEST_F(DataFiles, EachErrorComesWithItsLineAndRecord)
{
    // Both strings are named locals because the table keeps only their c_str() pointers, which
    // must stay valid until the loop ends.
    const std::string long_line = "V:0.4.1\nN:0:" + std::string(1100, 'a') + "\nN:1:b\n";
    const std::string titles = eleven_titles();
    const error_case cases[] = {
        {"name missing", install_terrain_hooks, 4, 20, 4096, "V:0.4.1\nN:1\n", 1, 2, -1},
        {"no colon after the letter", install_terrain_hooks, 4, 20, 4096, "V:0.4.1\nN-1:x\n", 1, 2, -1},
        {"line too long to read", install_terrain_hooks, 4, 20, 4096, long_line.c_str(), 1, 2, -1},
        {"no version line", install_terrain_hooks, 4, 20, 4096, "# terrain\nN:0:floor\n", 2, 2, -1},
        {"newer version", install_terrain_hooks, 4, 20, 4096, "V:0.4.1\nN:0:floor\nV:0.4.2\n", 2, 3, 0},
        {"empty file", install_terrain_hooks, 4, 20, 4096, "", 2, 0, -1},
        {"line before the first record", install_terrain_hooks, 4, 20, 4096, "V:0.4.1\nG:.:w\n", 3, 2, -1},
        {"index out of order", install_terrain_hooks, 4, 20, 4096, "V:0.4.1\nN:2:a\nN:1:b\n", 4, 3, 2},
        {"unknown flag", install_p_race_hooks, 2, 68, 4096, "V:0.4.1\nN:0:Elf\nF:NOT_A_FLAG\n", 5, 3, 0},
        {"unknown letter", install_terrain_hooks, 4, 20, 4096, "V:0.4.1\nN:0:floor\nQ:1\n", 6, 3, 0},
        {"name block full", install_terrain_hooks, 4, 20, 16, "V:0.4.1\nN:0:a rather long name\n", 7, 2, 0},
        {"mimic past the table", install_terrain_hooks, 4, 20, 4096, "V:0.4.1\nN:0:floor\nM:4\n", 8, 3, 0},
        {"adjustments missing", install_cost_adj_hooks, 4, 1, 4096, "V:0.4.1\nA:100:100\n", 9, 2, -1},
        {"eleventh title", install_p_class_hooks, 2, 400, 4096, titles.c_str(), 10, 13, 0},
        {"item count above 99", install_p_class_hooks, 2, 400, 4096, "V:0.4.1\nN:0:Mage\nE:1:1:0:100\n", 13, 3, 0},
        {"index past the table", install_terrain_hooks, 4, 20, 4096, "V:0.4.1\nN:4:floor\n", 14, 2, -1},
        {"lesser vault too high", install_vault_hooks, 2, 12, 4096, "V:0.4.1\nN:0:v\nX:7:0:23:10\n", 15, 3, 0},
        {"quest levels not rising", install_quest_hooks, 3, 20, 4096,
         "V:0.4.1\nN:1:a\nW:5:0:0:0\nN:2:b\nW:5:0:0:0\n", 16, 5, 2},
        // A first byte that lost its second byte ends its own line only.
        {"after a lone first byte", install_terrain_hooks, 4, 20, 4096, "V:0.4.1\nN:0:floor\x88\nQ:1\n", 6, 3, 0},
    };
    for (const error_case &c : cases) {
        SCOPED_TRACE(c.what);
        // A header per row keeps the names and records of one case out of the next, and gives the
        // row its own table size and name capacity.
        make_file_header(c.install, c.count, c.size, c.name_capacity);
        EXPECT_EQ(parse_file(c.text), c.code);
        // Line and record are globals left behind by the parse just made, so they are read before
        // the next row overwrites them.
        EXPECT_EQ(data_file_line_number, c.line);
        EXPECT_EQ(data_file_error_record, c.record);
    }
    take_test_warnings();
}

TEST_F(DataFiles, CommentsBlankLinesAndRepeatedVersionLinesPass)
{
    prepare_header(&head, 4, 20);
    // If the commented-out N line were read as a record, its index 9 would be refused by this
    // table of 4.
    EXPECT_EQ(parse_text("# a comment\n\nV:0.4.1\n#N:9:not a record\nV:0.4.1\nN:0:floor\n\n", &head,
                         parse_terrain_line),
              0);
    // Comments, blank lines and repeated version lines all count, so the number matches what an
    // editor shows.
    EXPECT_EQ(data_file_line_number, 7);
    // One name, and the final terminator counted: "floor" at 1 .. 5, terminator at 6.
    EXPECT_EQ(head.name_size, 7u);
    EXPECT_EQ(head.text_size, 0u);
}

TEST_F(DataFiles, MessagesOfEveryCode)
{
    EXPECT_STREQ(data_file_error_message(1), "文法エラー");
    EXPECT_STREQ(data_file_error_message(2), "古いファイル");
    EXPECT_STREQ(data_file_error_message(8), "設定値範囲外");
    EXPECT_STREQ(data_file_error_message(13), "不正なアイテム数(0-99)");
    EXPECT_STREQ(data_file_error_message(16), "不連続なクエストレベル");
    // Codes outside 1 to 16 get the fallback text; 0 and 17 are the nearest neighbours on either
    // side.
    EXPECT_STREQ(data_file_error_message(0), "未知");
    EXPECT_STREQ(data_file_error_message(17), "未知");
}

TEST_F(DataFiles, ReportNamesFileLineRecordAndText)
{
    prepare_header(&head, 4, 20);
    std::string line;
    // The parse has to come first: the formatter is given neither line nor record, so "3" and "0"
    // in the report can only come from the state this failure leaves. The last argument receives
    // the text of the failing line.
    ASSERT_EQ(parse_text("V:0.4.1\nN:0:floor\nM:9\n", &head, parse_terrain_line, &line), 8);
    char where[256], what[256], syntax[256];
    // One size serves the three buffers, so they must be equally large.
    format_data_file_error(where, what, syntax, sizeof where, "terrain", 8, line.c_str());
    EXPECT_STREQ(where, "'terrain.txt'ファイルの 3 行目にエラー");
    EXPECT_STREQ(what, "レコード 0 に '設定値範囲外' のエラーがあります。");
    EXPECT_STREQ(syntax, "構文 'M:9'。");
}

TEST_F(DataFiles, ReportShowsALineWithPercentSignsAsText)
{
    char where[256], what[256], syntax[256];
    // Used as a format string, this line would make %s and %n reach for arguments that do not
    // exist. Only the syntax part is compared, because no parse has run here to set a line and
    // record.
    format_data_file_error(where, what, syntax, sizeof where, "vault", 1, "D:%s%d%n");
    EXPECT_STREQ(syntax, "構文 'D:%s%d%n'。");
}

TEST(DataBlocks, NamesFollowEachOtherAfterATerminator)
{
    data_file_header head;
    prepare_header(&head, 1, 20, 32);
    // Offset 0 is never handed out, which leaves it free to mean failure. "abc" takes 1 to 3 and
    // its terminator 4, so "de" starts at 5.
    EXPECT_EQ(append_record_name(&head, "abc"), 1u);
    EXPECT_EQ(append_record_name(&head, "de"), 5u);
    EXPECT_STREQ(head.names + 1, "abc");
    EXPECT_STREQ(head.names + 5, "de");
    EXPECT_EQ(head.name_size, 7u);
    // 7 + 17 + 8 = 32 still fits; one more byte does not.
    EXPECT_EQ(append_record_name(&head, std::string(18, 'x').c_str()), 0u);
    // Landing at 8 also proves that the refused name before it left the block unchanged.
    EXPECT_EQ(append_record_name(&head, std::string(17, 'x').c_str()), 8u);
    free_data_file(&head);
}

TEST(DataBlocks, TextsOfOneRecordJoinAndTheNextRecordStartsAfresh)
{
    data_file_header head;
    prepare_header(&head, 1, 20, 32, 64);
    // An offset of 0 marks a record without text. The first append sets it, and later ones with
    // the same offset continue that text.
    std::uint32_t first = 0, second = 0;
    EXPECT_TRUE(append_record_text(&first, &head, "ab"));
    EXPECT_TRUE(append_record_text(&first, &head, "cd"));
    EXPECT_TRUE(append_record_text(&second, &head, "ef"));
    // "cd" overwrites the terminator of "ab", so the joined text fills 1 to 4 with its terminator
    // at 5, and the next record begins at 6.
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 6u);
    EXPECT_STREQ(head.texts + first, "abcd");
    EXPECT_STREQ(head.texts + second, "ef");
    std::uint32_t third = 0;
    EXPECT_FALSE(append_record_text(&third, &head, std::string(60, 'x').c_str()));
    EXPECT_EQ(third, 0u);
    free_data_file(&head);
}

TEST(DataBlocks, ABlockWithoutRoomRefusesEverything)
{
    data_file_header head;
    prepare_header(&head, 1, 20, 0, 0);
    std::uint32_t text = 0;
    // Even an empty string needs a byte for its terminator, so a block of size 0 has to refuse it.
    EXPECT_EQ(append_record_name(&head, ""), 0u);
    EXPECT_FALSE(append_record_text(&text, &head, ""));
    free_data_file(&head);
}

TEST(DataFolders, EveryFolderHangsBelowLib)
{
    ASSERT_TRUE(set_data_folders("base/"));
    const char s = PATH_SEPARATOR;
    EXPECT_STREQ(lib_folder, "base/");
    EXPECT_EQ(std::string(data_folder), std::string("base/data") + s + "jp");
    EXPECT_EQ(std::string(edit_folder), std::string("base/edit") + s + "jp");
    EXPECT_EQ(std::string(script_folder), std::string("base/script") + s + "jp");
    EXPECT_STREQ(bone_folder, "base/bone");
    EXPECT_STREQ(xtra_folder, "base/xtra");
    std::string too_long(PATH_NAME_SIZE, 'a');
    // A path this long leaves no room for its terminator. The refusal must keep the earlier
    // folders instead of leaving them half replaced.
    EXPECT_FALSE(set_data_folders(too_long.c_str()));
    EXPECT_STREQ(lib_folder, "base/");
    free_data_folders();
    EXPECT_EQ(data_folder, nullptr);
}

class DataFilesOnDisk : public data_test::scratch_lib_test {};

TEST_F(DataFilesOnDisk, ABrokenFileEndsTheGameNamingIt)
{
    write_edit_file("terrain", "V:0.4.1\nN:0:floor\nM:9\n");
    limits_entry limits = {};
    limits.name_block_size = 4096;
    limits.text_block_size = 4096;
    limits.terrain_count = 4;
    game_limits = &limits;
    try {
        // The quit hook of the tests throws, so control reaches FAIL only if the loader accepts
        // the file and returns.
        load_named_data_file("terrain");
        FAIL() << "the broken file was accepted";
    } catch (const quit_called &quit) {
        EXPECT_STREQ(quit.what(), "'terrain.txt'ファイルにエラー。");
    }
    // A text that failed to parse must leave no raw file behind.
    EXPECT_FALSE(fs::exists(raw_path("terrain")));
    game_limits = nullptr;
}

TEST_F(DataFilesOnDisk, AMissingFileEndsTheGame)
{
    limits_entry limits = {};
    limits.terrain_count = 4;
    game_limits = &limits;
    // EXPECT_THROW checks only the type of the exception, so the inner handler compares the
    // message and then throws it on.
    EXPECT_THROW(
        {
            try {
                load_named_data_file("terrain");
            } catch (const quit_called &quit) {
                EXPECT_STREQ(quit.what(), "'terrain.txt'ファイルをオープンできません。");
                throw;
            }
        },
        quit_called);
    game_limits = nullptr;
}

}  // namespace
