// Tests of the settings file's keys: the defaults, every key clamped into its range
// (missing, broken, out-of-range and over-long values), what is written back and what
// survives untouched. Literals are Shift-JIS bytes.
#include "frontend/win/win_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/files.h"

namespace {

// The defaults go in first and the parsed text is laid over them, so a key that is absent or
// rejected shows up in the result as its default.
front_end_settings settings_from(const std::string &text)
{
    front_end_settings s;
    set_default_settings(&s, "C:\\game\\lib\\xtra\\graf");
    ini_document doc;
    load_ini_text(&doc, text);
    read_settings_document(doc, &s);
    return s;
}

// "backgrnd.bmp" in the tile folder, with this platform's separator.
std::string default_wallpaper() { return std::string("C:\\game\\lib\\xtra\\graf") + PATH_SEPARATOR + "backgrnd.bmp"; }

// Gives "(missing)" for an absent key, so absence can be compared like any other text and is not
// mistaken for an empty value.
std::string value_of(const ini_document &doc, const char *section, const char *key)
{
    std::string value;
    return find_ini_value(doc, section, key, &value) ? value : "(missing)";
}

TEST(WinSettings, WithoutAFileEveryDefaultApplies)
{
    const front_end_settings s = settings_from("");
    EXPECT_EQ(s.graphics, 2);
    EXPECT_EQ(s.big_tile, 0);
    EXPECT_EQ(s.sound, 0);
    EXPECT_EQ(s.gamma, 0);
    EXPECT_EQ(s.show_backslash, 1);
    EXPECT_EQ(s.background, 0);
    EXPECT_EQ(std::string(s.background_bitmap), default_wallpaper());
    // Window 0 has its own position and is the only visible one. The others step by 30 and 20
    // pixels per number, from 180,120 for window 1 to 0,0 for window 7.
    for (int i = 0; i < WIN_WINDOW_COUNT; i++) {
        const window_settings &w = s.windows[i];
        EXPECT_EQ(w.visible, i == 0) << i;
        EXPECT_STREQ(w.font_name, "ＭＳ ゴシック");
        EXPECT_EQ(w.bizarre, 1);
        EXPECT_EQ(w.font_width, 0);
        EXPECT_EQ(w.font_height, 15);
        EXPECT_EQ(w.cell_width, 8);
        EXPECT_EQ(w.cell_height, 15);
        EXPECT_EQ(w.columns, 80);
        EXPECT_EQ(w.rows, 24);
        EXPECT_EQ(w.pos_x, i == 0 ? 30 : 210 - 30 * i) << i;
        EXPECT_EQ(w.pos_y, i == 0 ? 20 : 140 - 20 * i) << i;
    }
}

// One row of the clamp table: a single key line under one section and the field to look at
// afterwards. Section and window number are matched by hand, so "Term-3" has to go with 3 or the
// row checks a window its line did not touch.
struct clamp_case {
    const char *section;
    const char *line;
    int window;          // -1: the program section
    const char *field;
    int expected;
};

// Looks a field up by name, so one table can cover both the program section and the windows. A
// name is searched only in the group the window number selects: "rows" with window -1 ends in the
// failure below.
int field_value(const front_end_settings &s, int window, const char *field)
{
    if (window < 0) {
        if (!std::strcmp(field, "graphics")) return s.graphics;
        if (!std::strcmp(field, "big_tile")) return s.big_tile;
        if (!std::strcmp(field, "sound")) return s.sound;
        if (!std::strcmp(field, "wizard")) return s.wizard;
        if (!std::strcmp(field, "gamma")) return s.gamma;
        if (!std::strcmp(field, "show_backslash")) return s.show_backslash;
    } else {
        const window_settings &w = s.windows[window];
        if (!std::strcmp(field, "visible")) return w.visible;
        if (!std::strcmp(field, "columns")) return w.columns;
        if (!std::strcmp(field, "rows")) return w.rows;
        if (!std::strcmp(field, "cell_width")) return w.cell_width;
        if (!std::strcmp(field, "cell_height")) return w.cell_height;
        if (!std::strcmp(field, "font_height")) return w.font_height;
        if (!std::strcmp(field, "font_weight")) return w.font_weight;
        if (!std::strcmp(field, "pos_x")) return w.pos_x;
    }
    // ADD_FAILURE marks the test as failed but lets it run on, so a value still has to be
    // returned.
    ADD_FAILURE() << "no field " << field;
    return -999;
}

TEST(WinSettings, EveryKeyIsClampedIntoItsRange)
{
    // Some values tell clamping from wrapping: 320 cut to a byte is 64, and 4294967291 is 2 to the
    // 32nd minus 5, which reads as -5 in 32 bits and would give 0 in place of GAMMA_MAX.
    const clamp_case cases[] = {
        // The main window never gets smaller than the game's screen; sub-windows may.
        {"Term-0", "NumCols=60", 0, "columns", 80},
        {"Term-0", "NumRows=20", 0, "rows", 24},
        {"Term-3", "NumCols=30", 3, "columns", 30},
        {"Term-3", "NumRows=0", 3, "rows", 1},
        // Terminal sizes are bytes: nothing wraps.
        {"Term-0", "NumCols=320", 0, "columns", 255},
        {"Term-2", "NumRows=-7", 2, "rows", 1},
        // A cell of no size would divide by zero when the window is resized.
        {"Term-0", "TileWid=0", 0, "cell_width", 1},
        {"Term-1", "TileHgt=-5", 1, "cell_height", 1},
        {"Term-0", "TileWid=100000", 0, "cell_width", CELL_SIZE_MAX},
        {"Term-0", "FontHgt=0", 0, "font_height", 0},
        {"Term-0", "FontHgt=-16", 0, "font_height", -16},
        {"Term-0", "FontHgt=-500", 0, "font_height", -FONT_SIZE_MAX},
        {"Term-0", "FontWgt=5000", 0, "font_weight", FONT_WEIGHT_MAX},
        {"Term-0", "PositionX=-99999999", 0, "pos_x", -WINDOW_POSITION_LIMIT},
        // The main window is always shown.
        {"Term-0", "Visible=0", 0, "visible", 1},
        {"Term-5", "Visible=7", 5, "visible", 1},
        {"Grimdel", "Graphics=7", -1, "graphics", 3},
        {"Grimdel", "Graphics=-1", -1, "graphics", 0},
        {"Grimdel", "Bigtile=-3", -1, "big_tile", 1},
        {"Grimdel", "Wizard=2", -1, "wizard", 1},
        {"Grimdel", "Gamma=-5", -1, "gamma", 0},
        {"Grimdel", "Gamma=4294967291", -1, "gamma", GAMMA_MAX},
        {"Grimdel", "Gamma=99999999999999999999999", -1, "gamma", GAMMA_MAX},
        {"Grimdel", "Gamma=300", -1, "gamma", 300},
        // Leading digits count, as Windows reads numbers; no digits keep the default.
        {"Grimdel", "Graphics=  1abc", -1, "graphics", 1},
        {"Grimdel", "Graphics=abc", -1, "graphics", 2},
        {"Grimdel", "Graphics=", -1, "graphics", 2},
        {"Grimdel", "show_backslash=0", -1, "show_backslash", 0},
        {"Term-0", "FontHgt=--3", 0, "font_height", 15},
    };
    // Each row starts from fresh defaults, so no key carries over to the next. "Graphics=abc"
    // expects 2 because that is the default it falls back to.
    for (const clamp_case &c : cases) {
        const std::string text = std::string("[") + c.section + "]\r\n" + c.line + "\r\n";
        EXPECT_EQ(field_value(settings_from(text), c.window, c.field), c.expected) << c.section << ": " << c.line;
    }
}

TEST(WinSettings, OverlongTextsKeepTheirDefaults)
{
    const std::string long_font(5000, 'A');
    const std::string long_path(WALLPAPER_PATH_SIZE, 'p');
    const std::string fitting_font(FONT_NAME_SIZE - 1, 'B');
    const std::string junk(200000, 'x');
    // Window 0 gets a name far too long, window 1 the longest that fits with its terminating zero,
    // window 2 an empty one. What does not fit is dropped whole, not cut short, so the defaults
    // are expected below.
    const front_end_settings s = settings_from("[Grimdel]\r\n" + junk + "\r\nBackGroundBitmap=" + long_path +
                                               "\r\nSound=1\r\n[Term-0]\r\nFont=" + long_font + "\r\n[Term-1]\r\nFont=" +
                                               fitting_font + "\r\n[Term-2]\r\nFont=\r\n");
    EXPECT_EQ(std::string(s.background_bitmap), default_wallpaper());
    EXPECT_EQ(s.sound, 1) << "a junk line in the way hides nothing after it";
    EXPECT_STREQ(s.windows[0].font_name, "ＭＳ ゴシック");
    EXPECT_EQ(std::string(s.windows[1].font_name), fitting_font);
    EXPECT_STREQ(s.windows[2].font_name, "ＭＳ ゴシック") << "an empty name is no font";
}

TEST(WinSettings, ReadsJapaneseFontNamesAndPaths)
{
    // In Shift-JIS the second byte of 表 is 0x5C, the same as a backslash, so the path must come
    // through byte for byte. The window section stands before the program section here, so their
    // order must not matter either.
    const front_end_settings s =
        settings_from("[Term-0]\r\nFont=ＭＳ 明朝\r\n[Grimdel]\r\nBackGroundBitmap=C:\\表示\\壁紙.bmp\r\n");
    EXPECT_STREQ(s.windows[0].font_name, "ＭＳ 明朝");
    EXPECT_STREQ(s.background_bitmap, "C:\\表示\\壁紙.bmp");
}

TEST(WinSettings, WritesTheKeptKeysAndLeavesTheRest)
{
    ini_document doc;
    load_ini_text(&doc,
                  "[Grimdel]\r\nFiddle=1\r\nWizard=1\r\nforce_roguelike=1\r\nforce_original=1\r\nGamma=300\r\n"
                  "Graphics=3\r\n[Term-4]\r\nNumCols=50\r\n");
    front_end_settings s;
    set_default_settings(&s, "C:\\g");
    read_settings_document(doc, &s);
    s.graphics = 1;
    s.background_bitmap[0] = '\0';
    s.windows[0].columns = 100;
    s.windows[0].maximized = 1;
    // Window 4 is marked as not existing below, so this 70 must not reach the document, where
    // NumCols is 50.
    s.windows[4].columns = 70;
    bool exists[WIN_WINDOW_COUNT] = {true, true, false, false, false, false, false, true};
    // The settings go into the same document that was loaded, which is how keys the writer does
    // not set live on. Only windows 0, 1 and 7 are marked as existing.
    write_settings_document(&doc, s, exists);

    // Read at start-up and never written: they stay as they were.
    EXPECT_EQ(value_of(doc, "Grimdel", "Fiddle"), "1");
    EXPECT_EQ(value_of(doc, "Grimdel", "Wizard"), "1");
    EXPECT_EQ(value_of(doc, "Grimdel", "force_roguelike"), "1");
    EXPECT_EQ(value_of(doc, "Grimdel", "force_original"), "1");
    EXPECT_EQ(value_of(doc, "Grimdel", "Gamma"), "300");

    EXPECT_EQ(value_of(doc, "Grimdel", "Graphics"), "1");
    // Bigtile, Sound, show_backslash and BackGround were not in the loaded text; they are added
    // with the defaults the settings still hold.
    EXPECT_EQ(value_of(doc, "Grimdel", "Bigtile"), "0");
    EXPECT_EQ(value_of(doc, "Grimdel", "Sound"), "0");
    EXPECT_EQ(value_of(doc, "Grimdel", "show_backslash"), "1");
    EXPECT_EQ(value_of(doc, "Grimdel", "BackGround"), "0");
    EXPECT_EQ(value_of(doc, "Grimdel", "BackGroundBitmap"), "backgrnd.bmp") << "an empty path";

    const char *const window_keys[] = {"Visible", "Maximized", "Font",    "Bizarre", "FontWid",   "FontHgt",  "FontWgt",
                                       "TileWid", "TileHgt",   "NumCols", "NumRows", "PositionX", "PositionY"};
    for (const char *key : window_keys) {
        EXPECT_NE(value_of(doc, "Term-0", key), "(missing)") << key;
        EXPECT_NE(value_of(doc, "Term-7", key), "(missing)") << key;
        EXPECT_EQ(value_of(doc, "Term-2", key), "(missing)") << "no window, no section: " << key;
    }
    EXPECT_EQ(value_of(doc, "Term-0", "NumCols"), "100");
    EXPECT_EQ(value_of(doc, "Term-0", "Maximized"), "1");
    EXPECT_EQ(value_of(doc, "Term-0", "Font"), "ＭＳ ゴシック");
    // The default position of window 7, 210 - 30 * 7 = 0, in a section the loaded text did not
    // have.
    EXPECT_EQ(value_of(doc, "Term-7", "PositionX"), "0");
    EXPECT_EQ(value_of(doc, "Term-4", "NumCols"), "50") << "a window that does not exist keeps its section";
}

TEST(WinSettings, WrittenSettingsReadBackTheSame)
{
    front_end_settings s;
    set_default_settings(&s, "C:\\g");
    s.graphics = 3;
    s.big_tile = 1;
    s.background = 1;
    s.windows[2].visible = 1;
    s.windows[2].cell_width = 12;
    // Negative, so the sign has to survive the round trip; the default would be 210 - 30 * 2 =
    // 150.
    s.windows[2].pos_x = -40;
    std::strcpy(s.windows[2].font_name, "ＭＳ 明朝");
    bool exists[WIN_WINDOW_COUNT];
    for (bool &e : exists) e = true;
    // Starts empty, so whatever is read back below as a changed value was put there by the writer.
    ini_document doc;
    write_settings_document(&doc, s, exists);

    front_end_settings again;
    // A different folder gives a different default wallpaper, so the comparison of
    // background_bitmap fails unless the path came from the document.
    set_default_settings(&again, "C:\\elsewhere");
    read_settings_document(doc, &again);
    EXPECT_EQ(again.graphics, 3);
    EXPECT_EQ(again.big_tile, 1);
    EXPECT_EQ(again.background, 1);
    EXPECT_STREQ(again.background_bitmap, s.background_bitmap);
    EXPECT_EQ(again.windows[2].visible, 1);
    EXPECT_EQ(again.windows[2].cell_width, 12);
    EXPECT_EQ(again.windows[2].pos_x, -40);
    EXPECT_STREQ(again.windows[2].font_name, "ＭＳ 明朝");
}

TEST(WinSettings, CellsForAClientAreaStayWithinATerminal)
{
    // The expected counts are (pixels - second argument) / cell size, rounded down: (642 - 2) / 8
    // = 80 and (365 - 2) / 15 = 24.
    EXPECT_EQ(count_cells_for_pixels(642, 2, 8), 80);
    EXPECT_EQ(count_cells_for_pixels(365, 2, 15), 24);
    EXPECT_EQ(count_cells_for_pixels(4000, 2, 8), WINDOW_MAX_CELLS) << "a maximised window with small cells";
    // 1 - 2 is below zero, yet the result is still one cell.
    EXPECT_EQ(count_cells_for_pixels(1, 2, 8), 1);
    EXPECT_EQ(count_cells_for_pixels(100, 1, 0), 99) << "a cell of no size counts as one pixel";
    EXPECT_EQ(count_cells_for_pixels(100, 1, -4), 99);
}

}  // namespace
