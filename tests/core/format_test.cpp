// Tests of the game's formatter: conversions and their argument sizes, bad specs,
// capitalisation, truncation at character boundaries and the scratch buffer.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/format.h"
#include "support/test_hooks.h"

namespace {

// Formats into max bytes and also checks that the returned length is that of the text as cut: with
// max 4, "%5d%%" and 42 must report 3, not 6.
std::string format_text(std::size_t max, const char *format, ...)
{
    // The spare bytes and the 'x' fill expose a missing terminator: the text would run on into the
    // x's and outgrow the returned length.
    std::string buffer(max + 8, 'x');
    va_list args;
    va_start(args, format);
    std::size_t length = vstrnfmt(&buffer[0], max, format, args);
    va_end(args);
    std::string result(buffer.c_str());
    EXPECT_EQ(length, result.size()) << "returned length differs from the text for \"" << format << "\"";
    return result;
}

std::string format_text(const char *format, ...)
{
    // Far larger than the 1023 bytes one conversion may give, so a cut seen through this overload
    // comes from the conversion, not the buffer.
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::size_t length = vstrnfmt(buffer, sizeof buffer, format, args);
    va_end(args);
    EXPECT_EQ(length, std::strlen(buffer)) << "for \"" << format << "\"";
    return buffer;
}

struct format_case {
    const char *what;
    std::string got;
    std::string want;
};

}  // namespace

TEST(Formatter, ConversionsTakeTheirArgumentsBySize)
{
    char pointer_text[64];
    int anything = 0;
    // The look of %p is left to the C library, so the expected text is taken from the library
    // itself.
    std::snprintf(pointer_text, sizeof pointer_text, "%p|7", static_cast<void *>(&anything));

    // A second conversion in a row shows that the first took an argument of the right size; a long
    // long read as an int could leave the next %d with a wrong value. The short row keeps the low
    // bits: 70000 - 65536 = 4464, 300 - 256 = 44.
    const format_case cases[] = {
        {"width and percent", format_text("%5d%%", 42), "   42%"},
        {"star width", format_text("%*d|", 4, 7), "   7|"},
        {"negative star width left-justifies", format_text("%*d|", -4, 7), "7   |"},
        {"negative star precision counts as none", format_text("%.*s", -1, "abc"), "abc"},
        {"star precision", format_text("%.*f", 2, 3.14159), "3.14"},
        {"long", format_text("%ld|%d", LONG_MAX, 7), std::to_string(LONG_MAX) + "|7"},
        {"long long", format_text("%lld|%d", LLONG_MIN, 7), std::to_string(LLONG_MIN) + "|7"},
        {"unsigned long long hex", format_text("%llX|%s", 0x123456789ABCDEFull, "x"), "123456789ABCDEF|x"},
        {"unsigned long", format_text("%lu|%d", ULONG_MAX, 7), std::to_string(ULONG_MAX) + "|7"},
        {"short", format_text("%hd|%hhu", 70000, 300), "4464|44"},
        {"pointer", format_text("%p|%d", static_cast<void *>(&anything), 7), pointer_text},
        {"unsigned, octal, hex", format_text("%u %o %x %X", 4000000000u, 8, 255, 255), "4000000000 10 ff FF"},
        {"character", format_text("[%-3c]", 'q'), "[q  ]"},
        {"floating", format_text("%5.2f %e %G", 3.14159, 1500.0, 0.0001), " 3.14 1.500000e+03 0.0001"},
        {"l on a floating conversion", format_text("%lf", 2.5), "2.500000"},
        {"null text", format_text("[%s]", static_cast<const char *>(nullptr)), "[]"},
        {"flags", format_text("%+d %05d %-4d| %#x", 5, 42, 3, 255), "+5 00042 3   | 0xff"},
        {"plain Japanese bytes", format_text("表%s", "ソ"), "表ソ"},
    };
    for (const format_case &c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Formatter, BadSpecsGiveAnEmptyResult)
{
    // One '%', 97 zeros and "5d". The zeros are repeated flags, so the spec still means %05d and
    // 42 gives 00042.
    const std::string spec_100 = "%" + std::string(97, '0') + "5d";    // exactly 100 bytes
    const std::string spec_101 = "%" + std::string(98, '0') + "5d";

    // A bad spec empties the whole result, including plain text that stood before it, such as
    // "ab".
    const format_case cases[] = {
        {"L conversion", format_text("ab%Lfcd", 1.0), ""},
        {"unknown letter", format_text("ab%kcd"), ""},
        {"lone percent at the end", format_text("abc%"), ""},
        {"unfinished spec", format_text("abc%5"), ""},
        {"wide text", format_text("a%lsb", "x"), ""},
        {"too many l", format_text("a%llld", 1LL), ""},
        {"h on a text", format_text("a%hs", "x"), ""},
        {"flag after width", format_text("a%5-d", 1), ""},
        {"spec of 101 bytes", format_text(spec_101.c_str(), 42), ""},
        {"spec of 100 bytes", format_text(spec_100.c_str(), 42), "00042"},
        {"null format", format_text(nullptr), ""},
    };
    for (const format_case &c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// A conversion beyond the supplied arguments cannot be caught through varargs;
// what the formatter can do is stop at the first bad spec and read no further.
TEST(Formatter, BadSpecReadsNoFurtherArguments)
{
    EXPECT_EQ(format_text("%k%s%s%s%d"), "");
    EXPECT_EQ(format_text("%d%L%s%s", 5), "");
}

TEST(Formatter, PercentNStoresNothingAndWritesNothing)
{
    int count = -1;
    // The pointer must be consumed although nothing is stored through it; otherwise %d would take
    // it in place of the 5. A standard %n would set count to 2.
    EXPECT_EQ(format_text("ab%ncd%d", &count, 5), "abcd5");
    EXPECT_EQ(count, -1);
}

TEST(Formatter, CaretCapitalisesEnglishOnly)
{
    // Only the first character after leading blanks may be raised, so "3 arrows" stays as it is.
    // In a padded field the capital falls on the word, not on the padding.
    const format_case cases[] = {
        {"word", format_text("%^s", "long sword"), "Long sword"},
        {"after blanks", format_text("%^s", "  \tdagger"), "  \tDagger"},
        {"in a padded field", format_text("[%^8s]", "axe"), "[     Axe]"},
        {"already capital", format_text("%^s", "Ring"), "Ring"},
        {"Japanese left alone", format_text("%^s", "剣"), "剣"},
        {"mixed text left alone", format_text("%^s", "a 剣"), "a 剣"},
        {"digit first", format_text("%^s", "3 arrows"), "3 arrows"},
        {"caret anywhere in the conversion", format_text("%-^6s|", "bow"), "Bow   |"},
    };
    for (const format_case &c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Formatter, SmallBuffersAreCutAndTerminated)
{
    EXPECT_EQ(format_text(1, "abc%d", 5), "");
    EXPECT_EQ(format_text(6, "abcdefgh"), "abcde");
    // max counts the terminator: five characters fit, so 1234 loses its last digit and "zz" is
    // dropped.
    EXPECT_EQ(format_text(6, "ab%d%s", 1234, "zz"), "ab123");
    EXPECT_EQ(format_text(4, "%5d%%", 42), "   ");
    EXPECT_EQ(format_text(7, "%5d%%", 42), "   42%");
}

TEST(Formatter, MaxZeroEndsTheProgram)
{
    char buffer[4] = "abc";
    try {
        // The error arrives as a quit_called exception, so the test can go on to check that not
        // even a terminator was written into the buffer.
        format_bounded(buffer, 0, "x");
        FAIL() << "returned";
    } catch (const quit_called &e) {
        EXPECT_STREQ(e.what(), "vstrnfmt()が空のバッファで呼び出されました！");
    }
    EXPECT_STREQ(buffer, "abc");
}

TEST(Formatter, CutsNeverSplitADoubleByteCharacter)
{
    // The cases below count bytes, so stop at once if the literals were not compiled as Shift-JIS.
    ASSERT_STREQ("表", "\x95\x5C");
    const std::string a1022(1022, 'a');

    // A limit inside a pair drops the pair whole. In the last row 1020 blanks and two pairs make
    // 1024 bytes; the 1023-byte limit would halve the second pair, so 1022 bytes remain.
    const format_case cases[] = {
        {"plain bytes", format_text(4, "ab表"), "ab"},
        {"converted text", format_text(4, "%s", "表表"), "表"},
        {"after a byte", format_text(3, "a%s", "表"), "a"},
        {"whole pair fits", format_text(5, "ab%s", "表"), "ab表"},
        {"precision inside a pair", format_text("%.2s|", "a表"), "a|"},
        {"precision after a pair", format_text("%.3s|", "a表"), "a表|"},
        {"precision cut keeps its width", format_text("%-4.2s|", "a表"), "a   |"},
        {"1023-byte cut of a text", format_text("%s", (a1022 + "表").c_str()), a1022},
        {"1023-byte cut of a width", format_text("%1024s", "表表"), std::string(1020, ' ') + "表"},
    };
    for (const format_case &c : cases) EXPECT_EQ(c.got, c.want) << c.what;

    EXPECT_EQ(format_text("%s", std::string(2000, 'b').c_str()).size(), 1023u);
    EXPECT_EQ(format_text("%2000d", 7).size(), 1023u);
}

TEST(Formatter, AppendFormatAtAdvancesThePosition)
{
    char buffer[12];
    std::size_t position = 0;
    append_format_at(buffer, sizeof buffer, &position, "%d,", 10);
    // Three bytes are used and nine are left: eight letters and the terminator. position ends at
    // 11, the terminator's index.
    append_format_at(buffer, sizeof buffer, &position, "%s", "abcdefghijk");
    EXPECT_STREQ(buffer, "10,abcdefgh");
    EXPECT_EQ(position, 11u);

    position = sizeof buffer;
    append_format_at(buffer, sizeof buffer, &position, "%s", "never");
    EXPECT_EQ(position, sizeof buffer);
    EXPECT_STREQ(buffer, "10,abcdefgh");
}

TEST(Formatter, ScratchBufferGrowsAndReformats)
{
    // Earlier tests may have grown the buffer; freeing it makes the sizes below start from a new
    // one.
    free_scratch_buffer();
    char *initial = format_to_scratch(nullptr);
    ASSERT_NE(initial, nullptr);
    EXPECT_STREQ(initial, "");

    // 1023 bytes fit the first buffer exactly.
    const std::string a1023(1023, 'a');
    EXPECT_EQ(std::string(format_to_scratch("%s", a1023.c_str())), a1023);

    // Longer results need the buffer doubled, and the arguments read again.
    const std::string b600(600, 'b');
    const std::string want = a1023 + b600 + "42";
    EXPECT_EQ(std::string(format_to_scratch("%s%s%d", a1023.c_str(), b600.c_str(), 42)), want);

    const std::string c3000 = a1023 + a1023 + a1023 + "表" + "!";
    // 3 * 1023 + 2 + 1 = 3072 bytes plus the terminator, so doubling 1024 once is not enough. No
    // argument exceeds 1023 bytes, or its own conversion would cut it.
    EXPECT_EQ(std::string(format_to_scratch("%s%s%s%s!", a1023.c_str(), a1023.c_str(), a1023.c_str(), "表")), c3000);

    free_scratch_buffer();
    EXPECT_STREQ(format_to_scratch("%d", 5), "5");
}

TEST(Formatter, WarningAndTerminateWrappers)
{
    // The expected newline is not in the format; the warning path adds it.
    show_warning_format("%s %d", "value", 5);
    EXPECT_EQ(take_test_warnings(), "value 5\n");

    try {
        terminate_program_format("bad %s", "thing");
        FAIL() << "returned";
    } catch (const quit_called &e) {
        EXPECT_STREQ(e.what(), "bad thing");
    }
}
