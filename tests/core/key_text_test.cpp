// Key text: escapes, control keys, hexadecimal bytes, trigger names, Shift-JIS text
// and the bounds of both directions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/core_state.h"
#include "core/key_text.h"

namespace {

std::string decode(const char *text, std::size_t size = 1024)
{
    std::string buffer(size, '\x7f');
    decode_key_text(&buffer[0], size, text);
    return std::string(buffer.c_str());
}

std::string encode(const char *keys, std::size_t size = 1024)
{
    std::string buffer(size, '\x7f');
    encode_key_text(&buffer[0], size, keys);
    return std::string(buffer.c_str());
}

// A keyboard's special keys: modifiers, then 'x' and the key code.
void define_test_triggers()
{
    const char *names[] = {"control-", "shift-", "alt-"};
    ASSERT_EQ(set_trigger_template("&x#", "CSA", names), 0);
    ASSERT_EQ(add_macro_trigger("F1", "3B", nullptr), 0);
    ASSERT_EQ(add_macro_trigger("Up", "48", nullptr), 0);
    ASSERT_EQ(add_macro_trigger("Tab", "0F", "8F"), 0);
}

class KeyText : public ::testing::Test {
protected:
    void TearDown() override { free_trigger_definitions(); }
};

struct decode_case {
    const char *text;
    const char *keys;
};

TEST_F(KeyText, DecodesEscapesControlKeysAndBytes)
{
    const decode_case cases[] = {
        {"\\e", "\x1b"},        {"\\s", " "},       {"\\b", "\b"},     {"\\n", "\n"},
        {"\\r", "\r"},          {"\\t", "\t"},      {"\\a", "\a"},     {"\\\\", "\\"},
        {"\\^", "^"},           {"\\x41", "A"},     {"\\xc8", "\xc8"}, {"\\xC8", "\xc8"},
        {"\\x4", "?4"},         {"\\xZ1", "?Z1"},   {"\\x", "?"},      {"^a", "\x01"},
        {"^A", "\x01"},         {"^[", "\x1b"},     {"\\q", "q"},      {"abc\\", "abc"},
        {"abc^", "abc"},        {"a\\sb^c", "a b\x03"},
        // Without a template the text after "\[" is plain text.
        {"\\[F1]", "F1]"},
    };
    for (const decode_case &c : cases) EXPECT_EQ(decode(c.text), c.keys) << c.text;
}

struct encode_case {
    const char *keys;
    const char *text;
};

TEST_F(KeyText, EncodesEveryKindOfKey)
{
    const encode_case cases[] = {
        {"\x1b", "\\e"}, {"\a", "\\a"},       {"\b", "\\b"},     {"\t", "\\t"},
        {"\n", "\\n"},   {"\r", "\\r"},       {" ", "\\s"},      {"\\", "\\\\"},
        {"^", "\\^"},    {"\x01", "^A"},      {"\x1f", "^_"},    {"\x7f", "\\x7F"},
        {"\xc8", "\\xC8"}, {"aZ~", "aZ~"},
    };
    for (const encode_case &c : cases) EXPECT_EQ(encode(c.keys), c.text) << c.text;
}

TEST_F(KeyText, EveryByteSurvivesEncodingAndDecoding)
{
    for (int b = 1; b < 256; b++) {
        const char keys[2] = {static_cast<char>(b), 0};
        EXPECT_EQ(decode(encode(keys).c_str()), keys) << "byte " << b;
    }
    const char *mixed = "\x1b" "a b\\^\x1f\x80\xff" "~\x01";
    EXPECT_EQ(decode(encode(mixed).c_str()), mixed);
}

TEST_F(KeyText, ShiftJisTextIsCopiedWhole)
{
    // The second bytes of these characters are '\\' and '^' (0x5C, 0x5E).
    EXPECT_EQ(decode("表示"), "表示");
    EXPECT_EQ(decode("ソタ^a"), "ソタ\x01");
    EXPECT_EQ(decode("\\表"), "表");
    // A lone first byte at the end goes over as it is.
    EXPECT_EQ(decode("a\x95"), "a\x95");
}

TEST_F(KeyText, DecodingStaysInsideTheBuffer)
{
    EXPECT_EQ(decode("abcdef", 4), "abc");
    // A character that does not fit whole is left out, not cut.
    EXPECT_EQ(decode("ab表", 4), "ab");
    std::string buffer = "zz";
    decode_key_text(&buffer[0], 1, "abc");
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'z');
}

TEST_F(KeyText, EncodingStopsWhileFiveBytesOfRoomRemain)
{
    std::string buffer(16, '#');
    encode_key_text(&buffer[0], 8, "abcdef");
    EXPECT_STREQ(buffer.c_str(), "abcd");
    EXPECT_EQ(buffer.substr(8), std::string(8, '#'));
}

TEST_F(KeyText, TriggerNamesBecomeSpecialKeySequences)
{
    define_test_triggers();
    EXPECT_EQ(decode("\\[F1]"), "\x1f" "x3B\r");
    // Modifiers come out in the order of the modifier characters, and Shift picks the
    // shifted key code. Names compare without case.
    EXPECT_EQ(decode("\\[shift-control-F1]"), "\x1f" "CSx3B\r");
    EXPECT_EQ(decode("\\[SHIFT-tab]z"), "\x1f" "Sx8F\rz");
    EXPECT_EQ(decode("a\\[alt-up]b"), "a\x1f" "Ax48\rb");
    // An unknown name leaves an empty sequence that nothing matches.
    EXPECT_EQ(decode("\\[Nope]z"), "\x1f\rz");
    EXPECT_EQ(decode("x\\[Nope"), "x");
}

TEST_F(KeyText, SpecialKeySequencesAreNamed)
{
    define_test_triggers();
    EXPECT_EQ(encode("\x1f" "CSx3B\r"), "\\[control-shift-F1]");
    EXPECT_EQ(encode("\x1f" "x8f\rq"), "\\[Tab]q");
    // A code no trigger has, or a sequence that does not follow the template.
    EXPECT_EQ(encode("\x1f" "x99\r"), "^_x99\\r");
    EXPECT_EQ(encode("\x1f" "Q3B\r"), "^_Q3B\\r");
    EXPECT_EQ(encode("\x1f" "x3B"), "^_x3B");

    const char *keys = "\x1f" "CAx48\r" "a\x1f" "x0F\r";
    EXPECT_EQ(decode(encode(keys).c_str()), keys);
}

TEST_F(KeyText, ATriggerNameThatDoesNotFitFallsBackToControlText)
{
    const char *names[] = {"a-very-long-modifier-name-"};
    ASSERT_EQ(set_trigger_template("&x#", "C", names), 0);
    ASSERT_EQ(add_macro_trigger("F1", "3B", nullptr), 0);

    std::string buffer(32, '#');
    encode_key_text(&buffer[0], 20, "\x1f" "Cx3B\r");
    EXPECT_STREQ(buffer.c_str(), "^_Cx3B\\r");
    EXPECT_EQ(buffer.substr(20), std::string(12, '#'));
}

TEST_F(KeyText, TriggerDefinitionsCanBeReplacedAndFreed)
{
    define_test_triggers();
    EXPECT_EQ(macro_trigger_table.trigger_count, 3);

    const char *too_many[13] = {};
    EXPECT_EQ(set_trigger_template("&#", "ABCDEFGHIJKLM", too_many), -1);
    EXPECT_EQ(macro_trigger_table.trigger_count, 0);
    EXPECT_EQ(macro_trigger_table.trigger_template, nullptr);

    ASSERT_EQ(set_trigger_template("#", "", nullptr), 0);
    for (int i = 0; i < MAX_MACRO_TRIGGERS; i++) ASSERT_EQ(add_macro_trigger("k", "1", nullptr), 0);
    EXPECT_EQ(add_macro_trigger("one-more", "2", nullptr), -1);

    free_trigger_definitions();
    EXPECT_EQ(macro_trigger_table.trigger_count, 0);
    EXPECT_EQ(decode("\\[k]"), "k]");
}

}  // namespace
