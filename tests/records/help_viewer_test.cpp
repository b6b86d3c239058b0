// The help viewer over a small help tree written by each test: paging and jumps, the
// hidden link and anchor lines, the menu of links and the way back, searching and its
// miss, highlighting, the file prompt and the names it refuses, a missing file, the
// limit on links followed within links, and the lower-casing that keeps Shift-JIS whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/colors.h"
#include "core/japanese_text.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "records/help_viewer.h"
#include "support/records_test_support.h"

namespace {

using records_test::RecordsFixture;
namespace fs = std::filesystem;

constexpr char ESC = 27;
const std::string LONG_PROMPT = " [キー:(RET/スペース)↓ (-)↑ (?)メニュー (/)検索 (#)行 (%)ファイル (ESC)終了]";
const std::string MENU_PROMPT = "[ 番号を入力して下さい( ESCで終了 ) ]";
const std::string SHORT_PROMPT = "[ ESC で終了 ]";

// One screen as the player saw it at a wait for a key: the rows (CP932) and, per row,
// the runs drawn in yellow, "|" between runs.
struct seen_screen {
    std::vector<std::string> rows;
    std::vector<std::string> yellow;
};

std::vector<seen_screen> screens;
int (*passed_action)(int, int) = nullptr;

std::string yellow_runs(int y)
{
    const terminal_screen *s = active_terminal->wanted;
    std::string runs;
    bool inside = false;
    for (int x = 0; x < active_terminal->width; x++) {
        const bool lit = s->attr[y][x] == ATTR_YELLOW;
        if (lit && !inside && !runs.empty()) runs += "|";
        if (lit) runs += static_cast<char>(s->chars[y][x]);
        inside = lit;
    }
    return runs;
}

int screen_recording_action(int code, int value)
{
    if (code == action_wait_event && value == 1) {
        seen_screen seen;
        for (int y = 0; y < active_terminal->height; y++) {
            seen.rows.push_back(read_wanted_row(y));
            seen.yellow.push_back(yellow_runs(y));
        }
        screens.push_back(seen);
    }
    return passed_action(code, value);
}

// The header of a help file's page.
std::string header(const char *file, int from, int size)
{
    char text[160];
    std::snprintf(text, sizeof text, "[日本語版Tarnwelkin 0.4.1-j0.2.0 の ヘルプ・ファイル'%s' %d-%d/%d 行]", file, from,
                  from + 20, size);
    return text;
}

// "long.txt": fifty shown lines "line 00" to "line 49", a few with words to search
// for, and hidden link and anchor lines among them that must never count as lines.
std::string long_file()
{
    std::string text;
    for (int i = 0; i < 50; i++) {
        if (i == 3) text += "***** 書き手への覚え書き\n";
        if (i == 5) text += "***** <middle>\n";
        if (i == 12 || i == 20) text += "***** <mid>\n";   // the first anchor of a tag holds
        char line[64];
        std::snprintf(line, sizeof line, "line %02d", i);
        text += line;
        if (i == 7) text += " a Red Dragon sleeps";
        if (i == 33) text += " dragon and DRAGON";
        if (i == 40) text += " 赤いドラゴンと青いドラゴン";
        text += "\n";
    }
    return text;
}

class HelpViewer : public RecordsFixture {
protected:
    std::string help_text, info_text;
    char *saved_help_folder = nullptr, *saved_info_folder = nullptr;

    void SetUp() override
    {
        RecordsFixture::SetUp();
        fs::create_directories(root / "help" / "jp");
        fs::create_directories(root / "info");
        help_text = (root / "help" / "jp").string();
        info_text = (root / "info").string();
        saved_help_folder = help_folder;
        saved_info_folder = info_folder;
        help_folder = &help_text[0];
        info_folder = &info_text[0];
        screens.clear();
        passed_action = screen->term.hooks.hook_action;
        screen->term.hooks.hook_action = screen_recording_action;

        write_help("help.hlp",
                   "目次\n"
                   "***** [a] a.txt\n"
                   "***** [b] b.txt\n"
                   "***** [1] j_com.txt\n"
                   "***** [d] ../secret.txt\n"
                   "(a) 遊び方\n"
                   "(b) 敵の一覧\n"
                   "(1) コマンド\n");
        write_help("a.txt", "遊び方の本文\n");
        data_test::write_bytes(root / "info" / "b.txt", "敵の一覧の本文\n");
        write_help("j_com_o.txt", "オリジナルのキー\n");
        write_help("j_com_r.txt", "ローグ風のキー\n");
        write_help("long.txt", long_file());
        write_help("loop.txt", "***** [a] loop.txt\nまた同じ頁\n");
        data_test::write_bytes(root / "help" / "secret.txt", "SECRET\n");
        data_test::write_bytes(root / "outside.txt", "OUTSIDE\n");
    }

    void TearDown() override
    {
        help_folder = saved_help_folder;
        info_folder = saved_info_folder;
        RecordsFixture::TearDown();
    }

    void write_help(const char *name, const std::string &bytes) const
    {
        data_test::write_bytes(root / "help" / "jp" / name, bytes);
    }

    // Views the file over the keys; the viewer must have left by itself when they end.
    bool view(const char *name, const std::string &keys, const char *caption = nullptr, int line = 0)
    {
        for (char k : keys) key(k);
        bool result = false;
        const bool ran_dry = run_until_script_exhausted([&] { result = view_text_file(name, caption, line); });
        EXPECT_FALSE(ran_dry) << "the viewer still waited for a key after the keys given";
        return result;
    }

    // True when the viewer is still waiting for a key after these keys.
    bool still_waiting(const char *name, const std::string &keys)
    {
        for (char k : keys) key(k);
        return run_until_script_exhausted([&] { view_text_file(name, nullptr, 0); });
    }

    // The screen at the last wait; blank rows when the viewer never waited.
    static const seen_screen &last_screen()
    {
        static const seen_screen none{std::vector<std::string>(24), std::vector<std::string>(24)};
        return screens.empty() ? none : screens.back();
    }
    static bool any_screen_shows(const std::string &text)
    {
        for (const seen_screen &s : screens)
            for (const std::string &r : s.rows)
                if (r.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(HelpViewer, PageShowsTheShownLinesUnderTheHeaderWithTheKeysPrompt)
{
    EXPECT_TRUE(view("long.txt", std::string(1, ESC)));
    ASSERT_EQ(screens.size(), 1u);
    const seen_screen &s = last_screen();
    EXPECT_EQ(s.rows[0], header("long.txt", 0, 50));
    EXPECT_EQ(s.rows[1], "");
    for (int i = 0; i < 20; i++) {
        char line[16];
        std::snprintf(line, sizeof line, "line %02d", i);
        EXPECT_EQ(s.rows[2 + i].substr(0, 7), line) << "row " << 2 + i;
    }
    EXPECT_EQ(s.rows[22], "");
    EXPECT_EQ(s.rows[23], LONG_PROMPT);
    EXPECT_EQ(active_terminal->wanted->attr[2][0], ATTR_WHITE);
}

TEST_F(HelpViewer, LastRowTellsAMenuALongFileAndAShortOne)
{
    write_help("upper.txt", "***** [A] a.txt\n一行だけ\n");
    const struct {
        const char *file;
        const std::string &prompt;
    } cases[] = {
        {"help.hlp", MENU_PROMPT},
        {"long.txt", LONG_PROMPT},
        {"a.txt", SHORT_PROMPT},
        {"upper.txt", MENU_PROMPT},
    };
    for (const auto &c : cases) {
        screens.clear();
        view(c.file, std::string(1, ESC));
        ASSERT_FALSE(screens.empty()) << c.file;
        EXPECT_EQ(last_screen().rows[23], c.prompt) << c.file;
    }
}

TEST_F(HelpViewer, PagingKeysMoveTheStartLineWithinTheFile)
{
    const struct {
        std::string keys;
        int first;   // the start line shown after the keys
    } cases[] = {
        {"", 0},       {" ", 20},      {"3", 20},     {"  ", 30},     {"    ", 30},  // the last page ends at line 49
        {"+", 10},     {"\n", 1},      {"\r", 1},     {"2", 1},       {"  -", 10},   {"  9", 10},
        {"  _", 20},   {" 8", 19},     {" =", 19},    {"8", 0},       {"-", 0},      {"_", 0},
        {"1", 30},     {"17", 0},      {"#25\r", 25}, {"#99\r", 30},  {"#-4\r", 0},  {"#\x1b", 0},
        {"x", 0},      {" x", 20},
    };
    for (const auto &c : cases) {
        screens.clear();
        EXPECT_TRUE(view("long.txt", c.keys + ESC)) << "keys \"" << c.keys << "\"";
        ASSERT_FALSE(screens.empty());
        char line[16];
        std::snprintf(line, sizeof line, "line %02d", c.first);
        EXPECT_EQ(last_screen().rows[0], header("long.txt", c.first, 50)) << "keys \"" << c.keys << "\"";
        EXPECT_EQ(last_screen().rows[2].substr(0, 7), line) << "keys \"" << c.keys << "\"";
    }
}

TEST_F(HelpViewer, AnchorStartsTheViewAtTheFirstShownLineAfterIt)
{
    const struct {
        const char *name;
        int line;    // the start line asked for
        int first;   // the start line shown
    } cases[] = {
        {"long.txt#middle", 0, 5},
        {"long.txt#mid", 0, 12},      // not the "<middle>" anchor before it
        {"long.txt#nowhere", 3, 3},   // no such anchor: the line asked for
        {"long.txt#", 4, 4},
        {"long.txt", 8, 8},
    };
    for (const auto &c : cases) {
        screens.clear();
        view(c.name, std::string(1, ESC), nullptr, c.line);
        ASSERT_FALSE(screens.empty()) << c.name;
        EXPECT_EQ(last_screen().rows[0], header("long.txt", c.first, 50)) << c.name;
    }
}

TEST_F(HelpViewer, LinksOpenTheirFilesAndEscapeComesBackToTheMenu)
{
    EXPECT_TRUE(view("help.hlp", std::string("a") + ESC + "b" + ESC + "c" + ESC));
    ASSERT_EQ(screens.size(), 6u);
    EXPECT_EQ(screens[0].rows[0], "[日本語版Tarnwelkin 0.4.1-j0.2.0 の ヘルプ・ファイル'help.hlp' 0-20/4 行]");
    EXPECT_EQ(screens[0].rows[2], "目次");   // the link lines are hidden
    EXPECT_EQ(screens[0].rows[3], "(a) 遊び方");
    EXPECT_EQ(screens[1].rows[2], "遊び方の本文");
    EXPECT_NE(screens[1].rows[0].find("ヘルプ・ファイル'a.txt'"), std::string::npos);
    EXPECT_EQ(screens[2].rows[2], "目次");
    EXPECT_EQ(screens[3].rows[2], "敵の一覧の本文");   // found in the info folder
    EXPECT_NE(screens[3].rows[0].find("スポイラー・ファイル'b.txt'"), std::string::npos);
    EXPECT_EQ(screens[4].rows[2], "目次");
    EXPECT_EQ(screens[5].rows[2], "目次");   // "c" links nowhere
}

TEST_F(HelpViewer, DigitLinkToTheCommandListFollowsTheKeyset)
{
    for (bool rogue_like : {false, true}) {
        option(OPT_rogue_like_commands, rogue_like);
        screens.clear();
        view("help.hlp", std::string("1") + ESC + ESC);
        ASSERT_EQ(screens.size(), 3u);
        EXPECT_EQ(screens[1].rows[2], rogue_like ? "ローグ風のキー" : "オリジナルのキー");
    }
}

TEST_F(HelpViewer, QuestionMarkLeavesEveryViewAndOnlyTheFirstSaysSo)
{
    const struct {
        std::string keys;
        bool result;
    } cases[] = {
        {std::string(1, ESC), true},
        {"?", false},
        {"a?", true},                             // back to the menu leaves the menu too
        {std::string("a") + ESC + ESC, true},
        {"%a.txt\r?", true},
        {std::string("%\r") + ESC + "?", false},   // the prompt's default is the index again
    };
    for (const auto &c : cases) EXPECT_EQ(view("help.hlp", c.keys), c.result) << "keys \"" << c.keys << "\"";
}

TEST_F(HelpViewer, FilePromptOpensPlainNamesOfTheHelpFolders)
{
    view("long.txt", std::string("%a.txt\r") + ESC + "%b.txt\r" + ESC + ESC);
    EXPECT_TRUE(any_screen_shows("ファイル・ネーム: help.hlp"));
    EXPECT_TRUE(any_screen_shows("遊び方の本文"));
    EXPECT_TRUE(any_screen_shows("敵の一覧の本文"));
    EXPECT_EQ(last_screen().rows[0], header("long.txt", 0, 50));
}

TEST_F(HelpViewer, NamesThatLeaveTheHelpAndInfoFoldersAreRefused)
{
    const std::string outside = (root / "outside.txt").string();
    // "..\secret.txt" leaves the folder only where "\" divides paths (the Windows build).
    const std::string refused[] = {"../secret.txt", "..\\secret.txt", "jp/../../secret.txt", "..", outside};
    for (const std::string &name : refused) {
        screens.clear();
        EXPECT_TRUE(view("a.txt", "%" + name + "\r" + ESC)) << name;
        EXPECT_EQ(last_message(), "'" + name + "'をオープンできません。");
        EXPECT_EQ(last_screen().rows[2], "遊び方の本文") << name;
        EXPECT_FALSE(any_screen_shows("SECRET")) << name;
        EXPECT_FALSE(any_screen_shows("OUTSIDE")) << name;
    }
    // A menu's link is held to the same rule.
    screens.clear();
    view("help.hlp", std::string("d") + ESC);
    EXPECT_EQ(last_message(), "'../secret.txt'をオープンできません。");
    EXPECT_FALSE(any_screen_shows("SECRET"));
}

TEST_F(HelpViewer, PathOfTheGameOwnMakingOpensOnlyWithACaption)
{
    const std::string outside = (root / "outside.txt").string();
    EXPECT_TRUE(view(outside.c_str(), std::string(1, ESC), "メモ"));
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(last_screen().rows[0], "[日本語版Tarnwelkin 0.4.1-j0.2.0 の メモ 0-20/1 行]");
    EXPECT_EQ(last_screen().rows[2], "OUTSIDE");

    screens.clear();
    EXPECT_TRUE(view(outside.c_str(), ""));
    EXPECT_TRUE(screens.empty());
    EXPECT_EQ(last_message(), "'" + outside + "'をオープンできません。");
}

TEST_F(HelpViewer, MissingFileIsToldAndNoKeyIsAwaited)
{
    EXPECT_TRUE(view("nothing.txt#tag", ""));
    EXPECT_TRUE(screens.empty());
    EXPECT_EQ(last_message(), "'nothing.txt#tag'をオープンできません。");
}

TEST_F(HelpViewer, SearchFindsTheNextLineHoldingTheTextAndLightsIt)
{
    const struct {
        std::string keys;
        int first;   // the start line shown
        const char *lit;   // the yellow runs on the row of that line
    } cases[] = {
        {"/dragon\r", 7, "Dragon"},                  // case does not matter
        {"/DRAGON\r", 7, "Dragon"},
        {"/dragon\r/\r", 33, "dragon|DRAGON"},       // the same text again: from the next line on
        {"#7\r/dragon\r", 33, "dragon|DRAGON"},      // never the start line itself
        {"!/dragon\r", 33, "dragon"},                // case matters
        {"!/Dragon\r", 7, "Dragon"},
        {"/ドラゴン\r", 40, "ドラゴン|ドラゴン"},
    };
    for (const auto &c : cases) {
        screens.clear();
        view("long.txt", c.keys + ESC);
        ASSERT_FALSE(screens.empty());
        char line[16];
        std::snprintf(line, sizeof line, "line %02d", c.first);
        const seen_screen &s = last_screen();
        EXPECT_EQ(s.rows[0], header("long.txt", c.first, 50)) << "keys \"" << c.keys << "\"";
        EXPECT_EQ(s.rows[2].substr(0, 7), line) << "keys \"" << c.keys << "\"";
        EXPECT_EQ(s.yellow[2], c.lit) << "keys \"" << c.keys << "\"";
    }
}

TEST_F(HelpViewer, SearchThatFindsNothingRingsAndStaysWhereItWas)
{
    view("long.txt", std::string("#10\r/wyvern\r") + ESC);
    EXPECT_EQ(last_message(), "検索対象文字列は見つかりませんでした！");
    EXPECT_EQ(screen_test.bells, 1);
    EXPECT_EQ(last_screen().rows[0], header("long.txt", 10, 50));
    EXPECT_EQ(last_screen().rows[2], "line 10");

    // Without auto_more the player reads it before the page comes back.
    option(OPT_auto_more, false);
    screens.clear();
    view("long.txt", std::string("/wyvern\r ") + ESC);
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(screens[screens.size() - 2].rows[0].rfind("検索対象文字列は見つかりませんでした！", 0), 0u);
    EXPECT_EQ(last_screen().rows[0], header("long.txt", 0, 50));
}

TEST_F(HelpViewer, HighlightLightsEveryOccurrenceInPlace)
{
    const struct {
        std::string keys;
        int row;
        const char *lit;
    } cases[] = {
        {"&dragon\r", 9, "Dragon"},             // line 07 on row 9
        {"&RED\r", 9, "Red"},
        {"!&red\r", 9, ""},                     // case matters
        {"#30\r&dragon\r", 5, "dragon|DRAGON"},
        {"#30\r&ドラゴン\r", 12, "ドラゴン|ドラゴン"},
        {"#30\r&line\r", 21, "line"},
    };
    for (const auto &c : cases) {
        screens.clear();
        view("long.txt", c.keys + ESC);
        ASSERT_FALSE(screens.empty());
        EXPECT_EQ(last_screen().yellow[c.row], c.lit) << "keys \"" << c.keys << "\"";
    }
    // The lit runs are drawn over their own text: the rows read as the lines do.
    screens.clear();
    view("long.txt", std::string("#30\r&ドラゴン\r") + ESC);
    EXPECT_EQ(last_screen().rows[12], "line 40 赤いドラゴンと青いドラゴン");
    EXPECT_EQ(last_screen().rows[5], "line 33 dragon and DRAGON");
}

TEST_F(HelpViewer, ShiftJisSecondBytesAreNotLowerCasedForSearch)
{
    // "アイ" is 83 41 83 43: lower-casing its second bytes would make "ヂッ" (83 61 83 63).
    write_help("kana.txt", "一行目\nアイス\n");
    view("kana.txt", std::string("/ヂ\r") + ESC);
    EXPECT_EQ(last_message(), "検索対象文字列は見つかりませんでした！");
    screens.clear();
    view("kana.txt", std::string("/アイ\r") + ESC);
    EXPECT_EQ(last_screen().rows[2], "アイス");
    EXPECT_EQ(last_screen().yellow[2], "アイ");
}

TEST_F(HelpViewer, LowercasingForSearchStepsOverDoubleByteCharacters)
{
    const struct {
        const char *text;
        const char *lowered;
    } cases[] = {
        {"ABC xyz", "abc xyz"},
        {"\x83\x41\x83\x5a", "\x83\x41\x83\x5a"},   // the pairs of "アズ"
        {"\x81\x41" "B", "\x81\x41" "b"},           // first lead byte
        {"\x9f\x5a" "Q", "\x9f\x5a" "q"},           // last of the low lead bytes
        {"\xe0\x41" "Q", "\xe0\x41" "q"},           // first of the high lead bytes
        {"\xfc\x4b" "Q", "\xfc\x4b" "q"},           // last lead byte
        {"\xa0" "A\xb1" "B\xdf" "C", "\xa0" "a\xb1" "b\xdf" "c"},   // single bytes between the ranges
        {"\x80" "A\xfd" "B", "\x80" "a\xfd" "b"},   // outside the lead ranges
        {"Z\x83", "z\x83"},                         // a lead byte cut off at the end stands alone
        {"", ""},
    };
    for (const auto &c : cases) {
        std::string text = c.text;
        text += '\0';
        text += "TAIL";   // the bytes after the terminator are never touched
        lowercase_sjis(&text[0]);
        const std::size_t end = std::string(c.text).size();
        EXPECT_EQ(text.substr(0, end), c.lowered) << "case \"" << c.text << "\"";
        EXPECT_EQ(text.substr(end), std::string(1, '\0') + "TAIL") << "case \"" << c.text << "\"";
    }
}

TEST_F(HelpViewer, LinksWithinLinksStopAtTheNestingLimit)
{
    // The file links to itself: only sixteen views stand open however often it is
    // followed, so sixteen escapes leave them all.
    const std::string follow(40, 'a');
    EXPECT_FALSE(still_waiting("loop.txt", follow + std::string(16, ESC)));
    EXPECT_TRUE(still_waiting("loop.txt", follow + std::string(15, ESC)));

    // Views left by a throw (here the key script running dry, as it ends every fuzz
    // input) are no longer counted: a later view still opens.
    EXPECT_TRUE(still_waiting("loop.txt", follow));
    screens.clear();
    view("a.txt", std::string(1, ESC));
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(last_screen().rows[2], "遊び方の本文");
}

TEST_F(HelpViewer, HelpIndexKeepsTheScreenBeneathIt)
{
    draw_text("地図の行", 5, 3);
    key(ESC);
    EXPECT_FALSE(run_until_script_exhausted(show_help_index));
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(screens[0].rows[0].find("ヘルプ・ファイル'help.hlp'"), std::string::npos);
    EXPECT_EQ(row(5), "   地図の行");
}

}  // namespace
