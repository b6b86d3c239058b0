// Tests of the small string routines: bounded copies, the Shift-JIS-aware search
// and the ASCII-only case-blind comparisons.
#include <gtest/gtest.h>

#include <cstring>

#include "core/string_routines.h"

TEST(StringRoutines, LiteralsAreShiftJis)
{
    // The second byte of "表" is '\\', which is why searches step over pairs.
    ASSERT_EQ(std::strlen("表"), 2u);
    EXPECT_EQ(static_cast<unsigned char>("表"[0]), 0x95);
    EXPECT_EQ(static_cast<unsigned char>("表"[1]), 0x5C);
    EXPECT_TRUE(is_sjis_lead_byte(0x81));
    EXPECT_TRUE(is_sjis_lead_byte(0x9F));
    EXPECT_TRUE(is_sjis_lead_byte(0xE0));
    EXPECT_TRUE(is_sjis_lead_byte(0xFC));
    EXPECT_FALSE(is_sjis_lead_byte(0x80));
    EXPECT_FALSE(is_sjis_lead_byte(0xA0));
    EXPECT_FALSE(is_sjis_lead_byte(0xDF));
    EXPECT_FALSE(is_sjis_lead_byte(0xFD));
}

TEST(StringRoutines, FindCharStepsOverPairs)
{
    EXPECT_EQ(find_char_sjis("表", '\\'), nullptr);
    const char *path = "表\\ソ\\x";   // "ソ" ends in 0x5C as well
    EXPECT_EQ(find_char_sjis(path, '\\'), path + 2);
    EXPECT_EQ(find_char_sjis(path + 3, '\\'), path + 5);
    const char *plain = "a\\b";
    EXPECT_EQ(find_char_sjis(plain, '\\'), plain + 1);
    EXPECT_EQ(find_char_sjis("abc", 'z'), nullptr);
    EXPECT_EQ(find_char_sjis("", 'a'), nullptr);

    // "タ" ends in '^'.
    EXPECT_EQ(find_char_sjis("タa", '^'), nullptr);

    // A first byte at the very end is an ordinary byte.
    const char *lone = "a\x95";
    EXPECT_EQ(find_char_sjis(lone, '\x95'), lone + 1);

    char editable[] = "x表y";
    char *found = find_char_sjis(editable, 'y');
    ASSERT_EQ(found, editable + 3);
    *found = 'z';
    EXPECT_STREQ(editable, "x表z");
}

TEST(StringRoutines, CopyBoundedReturnsTheSourceLength)
{
    char dst[8] = "keepme";
    EXPECT_EQ(copy_string_bounded(dst, "abcdef", 0), 6u);
    EXPECT_STREQ(dst, "keepme");

    EXPECT_EQ(copy_string_bounded(dst, "abcdef", 4), 6u);
    EXPECT_STREQ(dst, "abc");
    EXPECT_EQ(copy_string_bounded(dst, "abcdefg", sizeof dst), 7u);
    EXPECT_STREQ(dst, "abcdefg");
    EXPECT_EQ(copy_string_bounded(dst, "", 1), 0u);
    EXPECT_STREQ(dst, "");
}

TEST(StringRoutines, AppendBoundedReturnsTheLengthItTriedToMake)
{
    char dst[6] = "ab";
    EXPECT_EQ(append_string_bounded(dst, "cdef", sizeof dst), 6u);
    EXPECT_STREQ(dst, "abcde");

    // Already full: nothing changes, the tried length is still reported.
    EXPECT_EQ(append_string_bounded(dst, "xyz", sizeof dst), 8u);
    EXPECT_STREQ(dst, "abcde");

    char small[4] = "ab";
    EXPECT_EQ(append_string_bounded(small, "c", sizeof small), 3u);
    EXPECT_STREQ(small, "abc");
}

TEST(StringRoutines, EqualityPrefixAndSuffix)
{
    EXPECT_EQ(are_strings_equal("abc", "abc"), 1);
    EXPECT_EQ(are_strings_equal("abc", "abd"), 0);
    EXPECT_EQ(are_strings_equal("", ""), 1);

    EXPECT_TRUE(has_prefix("potion", "pot"));
    EXPECT_TRUE(has_prefix("potion", ""));
    EXPECT_TRUE(has_prefix("", ""));
    EXPECT_FALSE(has_prefix("po", "pot"));
    EXPECT_FALSE(has_prefix("Potion", "pot"));

    EXPECT_TRUE(has_suffix("dump.txt", ".txt"));
    EXPECT_TRUE(has_suffix("dump.txt", ""));
    EXPECT_TRUE(has_suffix(".txt", ".txt"));
    EXPECT_FALSE(has_suffix("txt", ".txt"));
    EXPECT_FALSE(has_suffix("dump.TXT", ".txt"));
}

TEST(StringRoutines, CaseBlindComparisonFoldsAsciiOnly)
{
    EXPECT_EQ(compare_text_nocase("Long Sword", "lONG sWORD"), 0);
    EXPECT_EQ(compare_text_nocase("abc", "abd"), 'C' - 'D');
    EXPECT_EQ(compare_text_nocase("ab", "abc"), -'C');
    EXPECT_GT(compare_text_nocase("b", "A"), 0);
    // Bytes above 0x7F are never folded, whatever the locale would say of them.
    EXPECT_NE(compare_text_nocase("\xE0", "\xC0"), 0);
    EXPECT_EQ(compare_text_nocase("\xE0", "\xE0"), 0);
    EXPECT_GT(compare_text_nocase("\xE0", "a"), 0);   // bytes compare unsigned
    EXPECT_EQ(compare_text_nocase("剣a", "剣A"), 0);

    EXPECT_EQ(compare_prefix_nocase("abcX", "ABCy", 3), 0);
    EXPECT_EQ(compare_prefix_nocase("abc", "abd", 3), -1);
    EXPECT_EQ(compare_prefix_nocase("abd", "ABC", 3), 1);
    EXPECT_EQ(compare_prefix_nocase("ab", "AB", 10), 0);   // stops after the terminator
    EXPECT_EQ(compare_prefix_nocase("ab", "abc", 10), -1);
    EXPECT_EQ(compare_prefix_nocase("xyz", "abc", 0), 0);
}

TEST(StringRoutines, DuplicateAndRelease)
{
    const char *text = "魔法の杖";
    char *copy = duplicate_string(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, text);
    EXPECT_STREQ(copy, text);
    EXPECT_EQ(release_string(copy), 0);

    EXPECT_EQ(duplicate_string(nullptr), nullptr);
    EXPECT_EQ(release_string(nullptr), 0);
}

TEST(StringRoutines, CutsFallBetweenCharacters)
{
    // "表" is 0x95 0x5C: a cut inside it keeps neither byte.
    struct { const char *text; std::size_t limit; std::size_t prefix; } cases[] = {
        {"ab表c", 3, 2}, {"ab表c", 4, 4}, {"ab表c", 99, 5}, {"表", 1, 0},
        {"a\x95", 5, 2},   // a lone lead byte before the terminator counts as one byte
        {"", 3, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(sjis_whole_prefix(c.text, c.limit), c.prefix) << c.text << " " << c.limit;

    EXPECT_EQ(sjis_cut_length("ab\x95\x5C", 3), 2u);   // cut after the first byte of "表"
    EXPECT_EQ(sjis_cut_length("ab\x95\x5C", 4), 4u);
    EXPECT_EQ(sjis_char_length("表"), 2u);
    EXPECT_EQ(sjis_char_length("\x95"), 1u);
    EXPECT_EQ(sjis_char_length(""), 0u);
}
