// Screen dumps: the HTML page of the main window with its colour changes and escapes,
// the name it may be written under, the question before a file is replaced, the cells a
// dump reads, and "dump.txt" drawn back with its colours.
#include <gtest/gtest.h>

#include <string>

#include "core/colors.h"
#include "core/terminal.h"
#include "records/auto_dump.h"
#include "records/screen_dumps.h"
#include "support/map_test_support.h"
#include "support/records_test_support.h"
#include "world/world_state.h"

namespace {

using records_test::RecordsFixture;
namespace fs = std::filesystem;

// Puts the test screen in the place of the main window, since the dumps read the main window
// through the global table. Changes to that table and to big_tile_mode are undone after each test.
class ScreenDumps : public RecordsFixture {
protected:
    terminal *saved_main = nullptr;

    void SetUp() override
    {
        RecordsFixture::SetUp();
        // The expected HTML names exact colour values, so the table must hold its defaults
        // whatever an earlier test loaded.
        reset_color_table();
        saved_main = window_terminals[0];
        window_terminals[0] = &screen->term;
        // Without a level, dump cells come from what was drawn on the terminal and not from the
        // map.
        level_exists = false;
    }

    void TearDown() override
    {
        window_terminals[0] = saved_main;
        big_tile_mode = 0;
        RecordsFixture::TearDown();
    }
};

TEST_F(ScreenDumps, HtmlDumpWritesEachRowWithColourChangesAndEscapes)
{
    draw_text("a<b&c>", 0, 0);
    draw_colored_text(ATTR_RED, "XY", 1, 0);
    draw_colored_text(ATTR_GREEN, "Z", 1, 2);
    ASSERT_EQ(write_html_screen_dump("shot&1.html"), 0);
    const std::string html = read_user_text("shot&1.html");
    const std::string head =
        "<HTML>\n<HEAD>\n<META NAME=\"GENERATOR\" Content=\"Tarnwelkin 0.4.1\">\n<TITLE>shot&amp;1.html</TITLE>\n"
        "</HEAD>\n<BODY TEXT=\"#FFFFFF\" BGCOLOR=\"#000000\"><FONT COLOR=\"#FFFFFF\">\n<PRE><TT>";
    ASSERT_EQ(html.rfind(head, 0), 0u) << html.substr(0, 300);
    std::string rows = html.substr(head.size());
    // A row is always 80 cells: the six drawn ones, counted before escaping, and 74 blanks.
    const std::string row0 = "a&lt;b&amp;c&gt;" + std::string(74, ' ') + "\n";
    // White text carries no tag of its own, since the page's outer FONT is already white. The
    // coloured run is closed before the 77 blanks that fill the row.
    const std::string row1 = "<FONT COLOR=\"#D22222\">XY</FONT><FONT COLOR=\"#1E9646\">Z</FONT>" + std::string(77, ' ') + "\n";
    EXPECT_EQ(rows.substr(0, row0.size()), row0);
    EXPECT_EQ(rows.substr(row0.size(), row1.size()), row1);
    // The distance from the closing tags to the end equals their own length only when nothing
    // follows them.
    EXPECT_EQ(html.size() - html.rfind("</TT></PRE>\n</BODY>\n</HTML>\n"), std::string("</TT></PRE>\n</BODY>\n</HTML>\n").size());
    std::size_t lines = 0;
    for (char c : rows) lines += c == '\n';
    // 24 screen rows and the three line ends inside the closing tags.
    EXPECT_EQ(lines, 24u + 3u);
}

TEST_F(ScreenDumps, HtmlDumpAsksBeforeReplacingAFileAndRefusesNamesOutsideTheUserFolder)
{
    write_user_file("dump.html", "old");
    keys("n");
    EXPECT_EQ(write_html_screen_dump("dump.html"), -1);
    EXPECT_EQ(read_user_file("dump.html"), "old");
    keys("y");
    EXPECT_EQ(write_html_screen_dump("dump.html"), 0);
    EXPECT_EQ(read_user_text("dump.html").rfind("<HTML>", 0), 0u);

    // A parent folder, a drive prefix, a subfolder and a bare "..": each must be refused without a
    // file being made.
    for (const char *name : {"../dump.html", "C:dump.html", "sub/dump.html", ".."}) {
        EXPECT_EQ(write_html_screen_dump(name), -1) << name;
    }
    EXPECT_EQ(user_files(), std::vector<std::string>{"dump.html"});
    EXPECT_FALSE(fs::exists(root / "dump.html"));

    // The command offers "dump.html" and says when it saved.
    keys("\ry");
    // Return accepts the offered name, and "y" answers the question about replacing it, because
    // the steps above left a "dump.html" behind.
    ask_and_save_html_dump();
    EXPECT_EQ(last_message(), std::string("ファイルに保存しました、"));
}

TEST_F(ScreenDumps, DumpCellsOfPicturesAndUnknownColoursAreWhiteBlanks)
{
    write_cell_at(0, 5, 0x85, 'q');
    big_tile_mode = 1;
    // With big_tile_mode on, the cell holding 255 in both parts must come out as a blank too, not
    // as a character of its own.
    write_cell_at(1, 5, 255, static_cast<char>(255));
    write_cell_at(2, 5, ATTR_BLUE, 'k');
    byte attr = 0;
    char ch = 0;
    for (int col : {0, 1}) {
        get_dump_cell(5, col, &attr, &ch);
        EXPECT_EQ(attr, ATTR_WHITE) << col;
        EXPECT_EQ(ch, ' ') << col;
    }
    get_dump_cell(5, 2, &attr, &ch);
    EXPECT_EQ(attr, ATTR_BLUE);
    EXPECT_EQ(ch, 'k');
}

TEST_F(ScreenDumps, MapCellsAreDumpedInTheDataFilesOwnGlyphs)
{
    map_test::make_world_tables();
    map_test::lay_out_level({"#####", "#.@.#", "#####"});
    // Only the shown glyph is changed. The terrain's own '#' stays, and that is what the dump has
    // to give.
    map_test::tables.terrain[FEAT_GRANITE].shown_symbol = 0xA0;   // a tile on the screen
    map_test::tables.terrain[FEAT_GRANITE].shown_color = 0x80;
    // The wall at row 0, column 2 must be remembered to appear in the dump.
    level_map.grid_info[0][2] |= GRID_REMEMBERED;
    level_exists = true;
    // The screen holds a picture at the same place, so a dump that read the terminal here would
    // give a blank in place of '#'.
    write_cell_at(MAP_SCREEN_COL + 2, MAP_SCREEN_ROW, 0x80, static_cast<char>(0xA0));
    byte attr = 0;
    char ch = 0;
    get_dump_cell(MAP_SCREEN_ROW, MAP_SCREEN_COL + 2, &attr, &ch);
    EXPECT_EQ(ch, '#');
    get_dump_cell(MAP_SCREEN_ROW + 1, MAP_SCREEN_COL + 2, &attr, &ch);
    EXPECT_EQ(ch, '@');
    get_dump_cell(MAP_SCREEN_ROW + 1, MAP_SCREEN_COL + 40, &attr, &ch);   // beyond the level
    EXPECT_EQ(ch, ' ');
    EXPECT_EQ(attr, ATTR_WHITE);
    // With a screen saved over the map, the cells are what that screen shows.
    screen_push_depth = 1;
    // The cell that gave '#' a moment ago is now read from the terminal, where the picture turns
    // into a blank.
    get_dump_cell(MAP_SCREEN_ROW, MAP_SCREEN_COL + 2, &attr, &ch);
    EXPECT_EQ(ch, ' ');
    screen_push_depth = 0;
    level_exists = false;
    map_test::release_world_tables();
    clear_level_map();
}

TEST_F(ScreenDumps, SavedSnapshotIsDrawnWithTheColoursOfItsLetters)
{
    std::string file;
    // The file is 24 rows of text, an empty line, then 24 rows of colour letters, one letter for
    // each byte of text. Only row 3 is filled.
    for (int row = 0; row < 24; row++) file += row == 3 ? "@ 竜 x\n" : "\n";
    file += "\n";
    for (int row = 0; row < 24; row++) file += row == 3 ? "rwGGq\n" : "\n";
    write_user_file("dump.txt", file);
    // The display has to stop for a key, because the colours are read during that wait.
    option(OPT_auto_more, false);
    screen_test.watched_row = 3;
    byte at_sign = 0, dragon = 0, unknown = 0;
    // Static, so the lambda below can reach the cells without a capture and still convert to a
    // plain function pointer.
    static byte *cells[3];
    cells[0] = &at_sign;
    cells[1] = &dragon;
    cells[2] = &unknown;
    screen->term.hooks.hook_action = [](int code, int value) {
        // The cells are read while the snapshot waits for its key. Once the function returns, the
        // earlier screen is back and the colours are gone.
        if (code == action_wait_event && value == 1) {
            char ch;
            query_cell(0, 3, cells[0], &ch);
            query_cell(2, 3, cells[1], &ch);
            query_cell(5, 3, cells[2], &ch);
        }
        // Passed on so that the row's text is still recorded for the checks on prompts().
        return recording_action(code, value);
    };
    keys(" ");
    show_saved_screen_dump();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], std::string("@ 竜 x"));
    EXPECT_EQ(at_sign, ATTR_RED);
    EXPECT_EQ(dragon, ATTR_LIGHT_GREEN);   // a pair takes the colour of its first byte
    EXPECT_EQ(unknown, ATTR_WHITE);        // "q" names no colour
    EXPECT_EQ(screen_push_depth, 0);
    // Without the file nothing happens.
    fs::remove(user_file("dump.txt"));
    show_saved_screen_dump();
    // Still the one prompt from the first call: a missing file shows nothing and waits for
    // nothing.
    EXPECT_EQ(prompts().size(), 1u);
}

}  // namespace
