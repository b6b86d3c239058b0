// Macros: the table and its lookups, and the key reader turning typed keys into a
// macro's action, with the longest pattern winning within the allowed gaps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/keymaps.h"
#include "core/macros.h"
#include "support/key_test_terminal.h"

namespace {

class Macros : public key_reader_fixture {};

TEST_F(Macros, DefiningAddsOrReplaces)
{
    EXPECT_EQ(define_macro("ab", "X"), 0);
    EXPECT_EQ(define_macro("abc", "Y"), 0);
    EXPECT_EQ(define_macro("ab", "Z"), 0);
    EXPECT_EQ(macro_table.macro_count, 2);
    EXPECT_STREQ(macro_table.actions[find_macro("ab")], "Z");
    EXPECT_EQ(macro_table.starts_pattern[static_cast<unsigned char>('a')], 1);
    EXPECT_EQ(macro_table.starts_pattern[static_cast<unsigned char>('b')], 0);

    EXPECT_EQ(define_macro(nullptr, "X"), -1);
    EXPECT_EQ(define_macro("q", nullptr), -1);
    EXPECT_EQ(define_macro("", "X"), -1);
    EXPECT_EQ(macro_table.macro_count, 2);
}

TEST_F(Macros, LookupsByPrefix)
{
    define_macro("abc", "1");
    define_macro("ab", "2");
    define_macro("xyz", "3");

    EXPECT_EQ(find_macro("ab"), 1);
    EXPECT_EQ(find_macro("a"), -1);
    EXPECT_EQ(find_macro_with_prefix("a"), 0);
    EXPECT_EQ(find_macro_with_prefix("abc"), 0);
    EXPECT_EQ(find_macro_with_prefix("b"), -1);
    EXPECT_EQ(find_longer_macro("ab"), 0);
    EXPECT_EQ(find_longer_macro("abc"), -1);
    EXPECT_EQ(find_longest_complete_macro("abcd"), 0);
    EXPECT_EQ(find_longest_complete_macro("abd"), 1);
    EXPECT_EQ(find_longest_complete_macro("a"), -1);
}

TEST_F(Macros, AFullTableRefusesAMacroWithoutEndingTheGame)
{
    for (int i = 0; i < MAX_MACROS; i++) {
        std::string pattern = "m" + std::to_string(i);
        ASSERT_EQ(define_macro(pattern.c_str(), "x"), 0);
    }
    EXPECT_EQ(define_macro("one-too-many", "x"), -2);
    EXPECT_STREQ(TOO_MANY_MACROS_TEXT, "Too many macros!");
    EXPECT_EQ(macro_table.macro_count, MAX_MACROS);
    EXPECT_EQ(find_macro("one-too-many"), -1);
    // A known pattern can still have its action replaced.
    EXPECT_EQ(define_macro("m7", "new"), 0);
    EXPECT_STREQ(macro_table.actions[find_macro("m7")], "new");
}

TEST_F(Macros, FreeingEmptiesMacrosAndKeymaps)
{
    define_macro("ab", "X");
    set_keymap_action(KEYMAP_ROGUELIKE, 'h', "4");
    free_macros_and_keymaps();
    EXPECT_EQ(macro_table.macro_count, 0);
    EXPECT_EQ(macro_table.patterns, nullptr);
    EXPECT_EQ(macro_table.starts_pattern[static_cast<unsigned char>('a')], 0);
    EXPECT_EQ(find_keymap_action(KEYMAP_ROGUELIKE, 'h'), nullptr);
    allocate_macro_table();
    EXPECT_EQ(define_macro("ab", "X"), 0);
}

TEST_F(Macros, TypedKeysBecomeTheActionOfTheLongestPatternTheyComplete)
{
    struct macro_definition {
        const char *pattern, *action;
    };
    struct typed_case {
        const char *name;
        std::vector<macro_definition> macros;
        const char *typed;
        const char *read;
    };
    const typed_case cases[] = {
        {"a pattern is replaced by its action", {{"ab", "XY"}}, "abz", "XYz"},
        {"the keys of an action are not expanded again", {{"a", "aab"}}, "a", "aab"},
        {"a single-key pattern", {{"q", "Z"}}, "q", "Z"},
        {"keys beyond the longest match follow the action", {{"ab", "X"}, {"abc", "Y"}}, "abd", "Xd"},
        {"keys that match no pattern come back in order", {{"abc", "Y"}}, "abz", "abz"},
    };
    for (const typed_case &c : cases) {
        SCOPED_TRACE(c.name);
        restart_terminal(1024);
        for (const macro_definition &m : c.macros) define_macro(m.pattern, m.action);
        type_keys(c.typed);
        EXPECT_EQ(read_keys(static_cast<int>(std::strlen(c.read))), c.read);
        // Every key was there at once, so the reader never waited for more.
        EXPECT_TRUE(key_test.sleeps.empty());
        EXPECT_TRUE(nothing_left_to_read());
        EXPECT_EQ(macro_mode, 0);
    }
}

// Two patterns, one the beginning of the other: how long the reader waits for the
// third key decides which one runs.
struct gap_case {
    int third_key_at_ms;
    const char *expected;
};

TEST_F(Macros, TheLongerPatternWinsWhileItsKeysComeInTime)
{
    const gap_case cases[] = {
        {0, "Y"},
        {400, "Y"},
        {450, "Y"},     // the last of the waits 10, 20, ... 90 ms
        {451, "Xc"},
        {2000, "Xc"},
    };
    for (const gap_case &c : cases) {
        SCOPED_TRACE(c.third_key_at_ms);
        restart_terminal(1024);
        define_macro("ab", "X");
        define_macro("abc", "Y");
        type_keys("ab");
        type_keys("c", c.third_key_at_ms);
        EXPECT_EQ(read_keys(static_cast<int>(std::string(c.expected).size())), c.expected);
        EXPECT_TRUE(nothing_left_to_read());
    }
}

TEST_F(Macros, EachKeyGetsTheWholeWaitAfresh)
{
    define_macro("ab", "X");
    define_macro("abc", "Y");
    type_keys("abc", 0, 400);
    EXPECT_EQ(read_key(), 'Y');
    const std::vector<int> one_gap = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    ASSERT_GE(key_test.sleeps.size(), 9u);
    EXPECT_EQ(std::vector<int>(key_test.sleeps.begin(), key_test.sleeps.begin() + 9), one_gap);
}

TEST_F(Macros, AnActionTooLongForTheRingIsDropped)
{
    restart_terminal(16);
    define_macro("a", "0123456789abcdefghij");
    type_keys("a");
    type_keys("z", 10);
    // The ring overflowed while the action went in: the reader reads on.
    EXPECT_EQ(read_key(), 'z');
    EXPECT_EQ(macro_mode, 0);
}

TEST_F(Macros, APatternLongerThanAnyGatherStaysInBounds)
{
    std::string pattern(1500, 'a');
    define_macro(pattern.c_str(), "X");
    type_keys(std::string(1100, 'a'), 0, 1);
    // Whatever is gathered is put back or dropped; the reader never writes past its
    // buffer and still hands out keys.
    EXPECT_EQ(read_key(), 'a');
}

}  // namespace
