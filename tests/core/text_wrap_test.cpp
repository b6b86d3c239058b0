// Tests of wrapped output: on the screen, English words move down whole, Japanese
// breaks between characters but never before "。", '(' stays with its word and the
// last column of the width stays blank; in a file, lines keep their limit, pairs stay
// whole and the last line waits for its '\n'.
#include "core/text_wrap.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/string_routines.h"
#include "support/screen_test_support.h"

namespace {

class TextWrap : public ScreenFixture {
protected:
    // Writes text from (0, 1) with the given width and indent.
    void wrap_on_screen(const char *text, int margin, int indent)
    {
        text_wrap_settings.wrap_margin = margin;
        text_wrap_settings.wrap_indent = indent;
        // Wrapping starts from wherever the cursor stands, so it is placed first. Row 0 stays out
        // of use, which makes expected row i appear on screen row i + 1.
        place_cursor(0, 1);
        write_wrapped_text(text);
    }
};

struct screen_wrap_case {
    const char *name;
    const char *text;
    int margin, indent;
    std::vector<std::string> rows;   // rows 1, 2, ... as shown
};

TEST_F(TextWrap, ScreenBreaksWhereTheTextAllows)
{
    // With a width of 20 the text may use columns 0 to 18. "The quick brown " takes 16 of them, so
    // "foxes" would end at column 20 and moves down, while "fox" ends at 18 and stays, with its
    // space in column 19. With a width of 10 four Japanese characters fill columns 0 to 7, and a
    // fifth would need column 9.
    const screen_wrap_case cases[] = {
        {"an English word moves down whole", "The quick brown foxes jump", 20, 0,
         {"The quick brown", "foxes jump"}},
        {"the moved word starts at the indent", "The quick brown foxes jump", 20, 2,
         {"The quick brown", "  foxes jump"}},
        {"a space may stand in the last column", "The quick brown fox jumps", 20, 0,
         {"The quick brown fox", "jumps"}},
        {"Japanese breaks between characters", "あいうえおかきく", 10, 0,
         {"あいうえ", "おかきく"}},
        {"。 takes the character before it down", "あいうえ。かき", 10, 0,
         {"あいう", "え。かき"}},
        {"( goes down with the word after it", "ab (cdefgh", 10, 0,
         {"ab", "(cdefgh"}},
        {"an English word after Japanese moves whole", "日本語ですabcd", 12, 0,
         {"日本語です", "abcd"}},
        {"a word longer than the line is cut at the width", "abcdefghijklmnop", 10, 0,
         {"abcdefghi", "jklmnop"}},
        {"line feeds go to the indent", "ab\ncd", 10, 3, {"ab", "   cd"}},
    };
    for (const screen_wrap_case &c : cases) {
        SCOPED_TRACE(c.name);
        erase_rows_from(0);
        wrap_on_screen(c.text, c.margin, c.indent);
        for (std::size_t i = 0; i < c.rows.size(); i++) EXPECT_EQ(row(1 + static_cast<int>(i)), c.rows[i]);
        // The row after the last expected one must be empty, so a needless extra break is caught
        // as well.
        EXPECT_EQ(row(1 + static_cast<int>(c.rows.size())), "");
    }
}

TEST_F(TextWrap, LastColumnOfTheWidthOnlyEverHoldsABlank)
{
    const char *text = "Every word of this rather long sentence, そして日本語の文も。"
                       "混ぜて (括弧も) 書いてみると、どこで折り返されるだろうか。 abcdefghijklmnopqrstuvwxyz";
    for (int margin : {17, 20, 31}) {
        for (int indent : {0, 3}) {
            SCOPED_TRACE(testing::Message() << "margin " << margin << " indent " << indent);
            erase_rows_from(0);
            wrap_on_screen(text, margin, indent);
            for (int y = 1; y < 24; y++) {
                // Trailing blanks are kept so that the index into the string is the screen column;
                // a Shift-JIS byte takes exactly one column.
                std::string r = read_wanted_row(y, true);
                EXPECT_EQ(r[margin - 1], ' ') << "row " << y << ": " << r;
                // Stops at the first stray character, since one overrun row would otherwise report
                // a failure for each column.
                for (int x = margin; x < 80; x++) ASSERT_EQ(r[x], ' ') << "row " << y;
            }
        }
    }
}

TEST_F(TextWrap, OverlongWordAtTheIndentIsCutRatherThanMovedAgain)
{
    // Moving a word that already starts the line would leave an empty row behind
    // and push its end into the last column.
    wrap_on_screen("ab abcdefghijklmnopqrstuvwx", 10, 2);
    EXPECT_EQ(row(1), "ab");
    // Columns 2 to 8 are usable, seven letters a row, so the 24 letters come out as 7, 7, 7 and 3.
    // The word is moved down once, from behind "ab ", and after that it is cut.
    EXPECT_EQ(row(2), "  abcdefg");
    EXPECT_EQ(row(3), "  hijklmn");
    EXPECT_EQ(row(4), "  opqrstu");
    EXPECT_EQ(row(5), "  vwx");
}

TEST_F(TextWrap, ScreenOutputGoesOnFromWhereTheLastWriteStopped)
{
    text_wrap_settings.wrap_margin = 20;
    place_cursor(0, 1);
    write_wrapped_text("The quick ");
    // This call starts at column 10, behind text from the call before. "foxes" has to move after
    // its first letters are already on the screen, so they are carried down from there together
    // with their colour.
    write_wrapped_colored_text(11, "brown foxes jump");
    EXPECT_EQ(row(1), "The quick brown");
    EXPECT_EQ(row(2), "foxes jump");
    byte attr = 0;
    char ch = 0;
    query_cell(0, 2, &attr, &ch);
    EXPECT_EQ(attr, 11);   // moved cells keep their colour
    query_cell(0, 1, &attr, &ch);
    EXPECT_EQ(attr, TEXT_ATTR_WHITE);
}

// --- the file target ---

class TextWrapFile : public ScreenFixture {
protected:
    std::FILE *file = nullptr;

    void SetUp() override
    {
        // The base class sets up first, so the hook and the file chosen here are not replaced by
        // its own settings.
        ScreenFixture::SetUp();
        file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        text_wrap_settings.text_output_hook = emit_wrapped_into_file;
        text_wrap_settings.wrap_file = file;
    }
    void TearDown() override
    {
        if (file) std::fclose(file);
        ScreenFixture::TearDown();
    }

    std::vector<std::string> lines()
    {
        // A stream that was written to must be flushed or repositioned before it is read. Reading
        // starts at the beginning each time, so the result covers the whole file and not just the
        // newest lines.
        std::fflush(file);
        std::rewind(file);
        std::vector<std::string> result;
        std::string line;
        int c;
        while ((c = std::fgetc(file)) != EOF) {
            if (c == '\n') {
                result.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        // Characters left over here reached the file without a '\n', which the file target should
        // hold back until the line is finished.
        EXPECT_EQ(line, "") << "text after the last line feed";
        return result;
    }
};

bool is_whole_characters(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size()) i += is_sjis_lead_byte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    // A text cut after a first byte makes the last step jump past the end: with three bytes and a
    // first byte at index 2, i ends at 4, not 3.
    return i == text.size();
}

// A break may swallow the blank it falls on, so texts are compared without blanks to find lost,
// doubled or reordered characters.
std::string without_blanks(const std::string &text)
{
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

TEST_F(TextWrapFile, LastLineReachesTheFileOnlyWithItsLineFeed)
{
    write_wrapped_text("abc");
    EXPECT_TRUE(lines().empty());
    // lines() left the stream at its end after reading; the seek switches it back to writing, so
    // that " def" follows on.
    std::fseek(file, 0, SEEK_END);
    write_wrapped_text(" def\n");
    EXPECT_EQ(lines(), std::vector<std::string>{"abc def"});
}

TEST_F(TextWrapFile, MixedTextKeepsItsLimitAndItsCharacters)
{
    std::string text;
    for (int i = 0; i < 12; i++) text += "炎の剣 (+3,+5) は敵を焼き尽くす。 The blade burns with a bright flame. ";
    text += "\n";
    // An indent of 70 leaves six bytes a line, fewer than many of the English words have, so words
    // must be cut there without splitting a pair.
    for (int indent : {0, 4, 70}) {
        SCOPED_TRACE(testing::Message() << "indent " << indent);
        std::fclose(file);
        file = std::tmpfile();
        text_wrap_settings.wrap_file = file;
        text_wrap_settings.wrap_indent = indent;
        write_wrapped_text(text.c_str());
        std::string joined;
        for (const std::string &l : lines()) {
            ASSERT_GE(l.size(), static_cast<std::size_t>(indent));
            EXPECT_EQ(l.substr(0, indent), std::string(indent, ' '));
            std::string body = l.substr(indent);
            // The limit of 76 bytes counts the indent, so the body gets what remains: 76, 72 or 6
            // bytes.
            EXPECT_LE(body.size(), static_cast<std::size_t>(76 - indent)) << body;
            EXPECT_TRUE(is_whole_characters(body)) << body;
            joined += body;
        }
        EXPECT_EQ(without_blanks(joined), without_blanks(text.substr(0, text.size() - 1)));
    }
}

TEST_F(TextWrapFile, ForbiddenLineStartTakesTheCharacterBeforeIt)
{
    // 37 double-byte characters fill 74 bytes; the 38th makes the line 76 bytes
    // long, the longest a line may be, and "。" then has to go down with it.
    std::string a37;
    for (int i = 0; i < 37; i++) a37 += "あ";
    std::string text = a37 + "い。\n";
    write_wrapped_text(text.c_str());
    EXPECT_EQ(lines(), (std::vector<std::string>{a37, "い。"}));
}

TEST_F(TextWrapFile, SingleByteAfterJapaneseMayStartTheNextLine)
{
    std::string a37;
    for (int i = 0; i < 37; i++) a37 += "あ";
    std::string text = a37 + "a。\n";
    write_wrapped_text(text.c_str());
    EXPECT_EQ(lines(), (std::vector<std::string>{a37, "a。"}));
}

TEST_F(TextWrapFile, EnglishWordsMoveDownWholeAndTheBreakingBlankGoes)
{
    std::string text;
    for (int i = 0; i < 20; i++) text += "word ";
    text += "\n";
    write_wrapped_text(text.c_str());
    std::vector<std::string> got = lines();
    ASSERT_GE(got.size(), 2u);
    for (const std::string &l : got) {
        EXPECT_NE(l.front(), ' ') << l;
        EXPECT_EQ(l.find("wo rd"), std::string::npos);
        // Each word and its blank take five bytes, so a word must start at every multiple of five.
        // A cut word or a blank kept at the start of a line would shift the rest of that line and
        // fail here.
        for (std::size_t p = 0; p < l.size(); p += 5) EXPECT_EQ(l.compare(p, 4, "word"), 0) << l;
    }
}

}  // namespace
