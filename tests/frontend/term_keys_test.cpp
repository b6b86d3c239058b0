// Tests of the terminal front end's keys: each key a terminal reports by name queues
// the same bytes as the Windows front end, and typed characters become CP932.
// Literals are Shift-JIS bytes; U'' literals are Unicode code points.

#include "frontend/term/term_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string key_bytes(const char *name)
{
    char out[TERM_KEY_BYTES_MAX];
    return std::string(out, static_cast<std::size_t>(translate_key_name(name, out)));
}

std::string typed_bytes(std::uint32_t code_point)
{
    char out[TERM_KEY_BYTES_MAX];
    return std::string(out, static_cast<std::size_t>(translate_typed_character(code_point, out)));
}

struct named_key_case {
    const char *name;
    const char *bytes;
};

TEST(TermKeys, NamedKeysQueueTheWindowsSequences)
{
    const named_key_case cases[] = {
        // Cursor keys and the keypad with NumLock off share the PC scan codes.
        {"KEY_UP", "\x1f" "x48\r"},
        {"KEY_DOWN", "\x1f" "x50\r"},
        {"KEY_LEFT", "\x1f" "x4B\r"},
        {"KEY_RIGHT", "\x1f" "x4D\r"},
        {"KEY_HOME", "\x1f" "x47\r"},
        {"KEY_END", "\x1f" "x4F\r"},
        {"KEY_PPAGE", "\x1f" "x49\r"},
        {"KEY_NPAGE", "\x1f" "x51\r"},
        {"KEY_IC", "\x1f" "x52\r"},
        {"KEY_DC", "\x1f" "x53\r"},
        {"KEY_A1", "\x1f" "x47\r"},
        {"KEY_A3", "\x1f" "x49\r"},
        {"KEY_B2", "\x1f" "x4C\r"},
        {"KEY_C1", "\x1f" "x4F\r"},
        {"KEY_C3", "\x1f" "x51\r"},
        // Shifted keys with names of their own.
        {"KEY_SR", "\x1f" "Sx48\r"},
        {"KEY_SF", "\x1f" "Sx50\r"},
        {"KEY_SLEFT", "\x1f" "Sx4B\r"},
        {"KEY_SHOME", "\x1f" "Sx47\r"},
        {"KEY_SDC", "\x1f" "Sx53\r"},
        // xterm's modifier digits: 2 Shift, 3 Alt, 5 Ctrl, and their sums.
        {"kUP", "\x1f" "Sx48\r"},
        {"kUP3", "\x1f" "Ax48\r"},
        {"kUP5", "\x1f" "Cx48\r"},
        {"kDN6", "\x1f" "CSx50\r"},
        {"kRIT7", "\x1f" "CAx4D\r"},
        {"kLFT8", "\x1f" "CSAx4B\r"},
        {"kHOM2", "\x1f" "Sx47\r"},
        {"kNXT5", "\x1f" "Cx51\r"},
        {"kDC3", "\x1f" "Ax53\r"},
        // Function keys, and the blocks of twelve in which terminals report modifiers.
        {"KEY_F(1)", "\x1f" "x3B\r"},
        {"KEY_F(10)", "\x1f" "x44\r"},
        {"KEY_F(11)", "\x1f" "x57\r"},
        {"KEY_F(12)", "\x1f" "x58\r"},
        {"KEY_F(13)", "\x1f" "Sx3B\r"},
        {"KEY_F(24)", "\x1f" "Sx58\r"},
        {"KEY_F(25)", "\x1f" "Cx3B\r"},
        {"KEY_F(37)", "\x1f" "CSx3B\r"},
        {"KEY_F(49)", "\x1f" "Ax3B\r"},
        {"KEY_F(61)", "\x1f" "SAx3B\r"},
        // Keys that Windows types as characters.
        {"KEY_ENTER", "\r"},
        {"KEY_BACKSPACE", "\b"},
        {"KEY_BTAB", "\t"},
    };
    for (const named_key_case &c : cases) EXPECT_EQ(key_bytes(c.name), c.bytes) << c.name;
}

TEST(TermKeys, KeysWithoutMeaningQueueNothing)
{
    const char *names[] = {"KEY_RESIZE", "KEY_MOUSE", "KEY_F(0)", "KEY_F(73)", "KEY_F(1", "KEY_F(1)x",
                           "kUP1",       "kUP9",      "kUPX",     "kUP55",     "",        "KEY_UPX"};
    for (const char *name : names) EXPECT_EQ(key_bytes(name), "") << name;
    EXPECT_EQ(key_bytes(nullptr), "");
}

TEST(TermKeys, SequenceHasModifiersInOrderAndUpperCaseDigits)
{
    char out[TERM_KEY_BYTES_MAX];
    const int n = build_special_key_sequence(0xAB, TERM_KEY_ALT | TERM_KEY_SHIFT | TERM_KEY_CTRL, out);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), "\x1f" "CSAxAB\r");
    EXPECT_EQ(n, TERM_KEY_BYTES_MAX);
}

struct typed_case {
    std::uint32_t code_point;
    const char *bytes;   // CP932
};

TEST(TermKeys, TypedCharactersBecomeCp932)
{
    const typed_case cases[] = {
        {U'a', "a"},
        {U'\\', "\\"},
        {U'~', "~"},
        {27, "\x1b"},
        {1, "\x01"},
        {127, "\b"},          // the terminal's Backspace
        {U'あ', "あ"},
        {U'表', "表"},        // its second byte is '\'
        {U'ソ', "ソ"},
        {U'ｱ', "\xb1"},       // half-width katakana: one byte
        {U'①', "①"},         // a vendor character
        {U'～', "～"},
        {U'〜', "～"},        // the wave dash as Linux input methods type it
        {U'¥', "\\"},         // the yen key of a Japanese keyboard
    };
    for (const typed_case &c : cases) EXPECT_EQ(typed_bytes(c.code_point), c.bytes) << std::hex << c.code_point;
}

TEST(TermKeys, CharactersWithoutCp932FormQueueNothing)
{
    const std::uint32_t code_points[] = {0, U'é', 0x1F600, 0xD800, 0x110000};
    for (std::uint32_t code_point : code_points) EXPECT_EQ(typed_bytes(code_point), "") << std::hex << code_point;
}

}  // namespace
