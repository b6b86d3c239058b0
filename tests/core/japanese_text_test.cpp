// Tests of the Japanese text routines: Shift-JIS search and lower-casing, line
// fitting, verb forms, katakana spelling, name order, EUC-JP detection and conversion,
// and the full-width table. Literals here are Shift-JIS bytes, as in the game.

#include "core/japanese_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/string_routines.h"

namespace {

// True when text is a sequence of whole characters: no lead byte without its second.
bool ends_on_character_boundary(const char *text, std::size_t len)
{
    std::size_t i = 0;
    while (i < len) {
        if (is_sjis_lead_byte(static_cast<unsigned char>(text[i]))) {
            if (i + 1 >= len) return false;
            i += 2;
        } else {
            i++;
        }
    }
    return i == len;
}

std::string hex_of(const std::string &s)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

}  // namespace

// --- searching and lower-casing ---

TEST(JapaneseText, FindSubstringTriesOnlyCharacterStarts)
{
    // "表" is 0x95 0x5C and "タ" is 0x83 0x5E: their second bytes are '\\' and '^'.
    const char hyou[] = "表";
    EXPECT_EQ(nullptr, find_substring_sjis(hyou, "\\"));
    const char hyou_backslash[] = "表\\";
    EXPECT_EQ(hyou_backslash + 2, find_substring_sjis(hyou_backslash, "\\"));
    const char ta[] = "タa^";
    EXPECT_EQ(ta + 3, find_substring_sjis(ta, "^"));
    const char mixed[] = "鋼の剣の鞘";
    EXPECT_EQ(mixed + 2, find_substring_sjis(mixed, "の"));
    EXPECT_EQ(mixed + 6, find_substring_sjis(mixed, "の鞘"));
}

TEST(JapaneseText, FindSubstringLimits)
{
    const char text[] = "abc";
    EXPECT_EQ(nullptr, find_substring_sjis(text, "abcd"));
    EXPECT_EQ(nullptr, find_substring_sjis(text, "x"));
    EXPECT_EQ(text, find_substring_sjis(text, ""));
    EXPECT_EQ(text + 2, find_substring_sjis(text, "c"));
    char writable[] = "xyzabc";
    char *found = find_substring_sjis(writable, "abc");
    ASSERT_EQ(writable + 3, found);
}

TEST(JapaneseText, LowercaseLeavesPairsAlone)
{
    // The second bytes of "ア" (0x83 0x41), "イ" (0x83 0x43) and "Ｚ" (0x82 0x79) look
    // like 'A', 'C' and 'y'; "表" and "ソ" end in '\\'.
    char text[] = "ABC表ソアイＺxYZ";
    const std::string before = text;
    lowercase_sjis(text);
    std::string expected = "abc";
    expected += before.substr(3, before.size() - 6);
    expected += "xyz";
    EXPECT_EQ(hex_of(expected), hex_of(text));

    char lone_lead[] = "Q\x83";
    lowercase_sjis(lone_lead);
    EXPECT_STREQ("q\x83", lone_lead);
}

// --- line fitting ---

TEST(JapaneseText, LineStartForbiddenCharacters)
{
    for (const char *entry : line_start_forbidden_list) {
        ASSERT_EQ(2u, std::strlen(entry));
        EXPECT_TRUE(is_line_start_forbidden(entry)) << hex_of(entry);
    }
    for (const char *allowed : {"あ", "ア", "剣", "「", "（", "ａ"}) {
        EXPECT_FALSE(is_line_start_forbidden(allowed)) << hex_of(allowed);
    }
    EXPECT_TRUE(is_line_start_forbidden("。です"));
}

struct wrap_case {
    const char *text;
    int width;
    bool prefer_break;
    int expected;
};

TEST(JapaneseText, FindWrapLength)
{
    const wrap_case cases[] = {
        // Five hiragana in five columns: the third would need columns 4 and 5.
        {"あいうえお", 5, true, 4},
        {"あいうえお", 5, false, 4},
        {"あいうえお", 6, false, 6},
        // Words stay whole when a break exists.
        {"abc def ghi", 9, true, 7},
        {"abc def ghi", 9, false, 9},
        {"abcdefghij", 5, true, 5},
        {"abc(def)", 6, true, 3},
        // "う" goes with "。" to the next line.
        {"あいう。えお", 6, true, 4},
        {"あいう。えお", 8, true, 8},
        {"あいう。えお", 6, false, 6},
        // A pair never straddles the width.
        {"aあb", 2, false, 1},
        {"aあb", 3, true, 3},
        // A line feed ends the walk.
        {"ab\ncd", 10, true, 2},
        {"すべて\nです", 20, true, 6},
        {"", 10, true, 0},
        {"abc", 0, true, 0},
        {"ab\x82", 5, true, 3},
    };
    for (const wrap_case &c : cases) {
        EXPECT_EQ(c.expected, find_wrap_length(c.text, c.width, c.prefer_break))
            << hex_of(c.text) << " width " << c.width << " prefer " << c.prefer_break;
    }
}

TEST(JapaneseText, WrapNeverSplitsPairsNorStartsWithForbidden)
{
    const char text[] = "今日は、いい天気ですね。明日もabc defそうでしょう？（たぶん）ー了";
    const int len = static_cast<int>(std::strlen(text));
    for (int width = 2; width <= len + 2; width++) {
        for (bool prefer : {false, true}) {
            int cut = find_wrap_length(text, width, prefer);
            ASSERT_LE(cut, width);
            ASSERT_GT(cut, 0);
            ASSERT_TRUE(ends_on_character_boundary(text, cut)) << "width " << width;
            if (prefer && cut < len && is_sjis_lead_byte(static_cast<unsigned char>(text[cut]))) {
                EXPECT_FALSE(is_line_start_forbidden(text + cut)) << "width " << width;
            }
        }
    }
}

// --- verbs ---

struct verb_case {
    const char *verb;
    int form;
    const char *expected;
};

TEST(JapaneseText, ConjugateVerb)
{
    const verb_case cases[] = {
        {"攻撃する", 3, "攻撃した"},
        {"攻撃する", 1, "攻撃し"},
        {"噛む", 2, "噛んで"},
        {"噛む", 1, "噛み"},
        {"利用できる", 2, "利用できて"},
        {"噛みつく", 2, "噛みついて"},
        {"噛みつく", 3, "噛みついた"},
        {"泳ぐ", 2, "泳いで"},
        {"吸う", 3, "吸った"},
        {"燃える", 3, "燃えた"},
        {"叫ぶ", 2, "叫んで"},
        {"蹴る", 2, "蹴って"},
        {"触る", 1, "触り"},
        {"鳴らす", 2, "鳴らして"},
        {"放つ", 3, "放った"},
        // Ichidan verbs in -てる and the one -ぬ verb.
        {"捨てる", 1, "捨て"},
        {"捨てる", 2, "捨てて"},
        {"捨てる", 3, "捨てた"},
        {"死ぬ", 1, "死に"},
        {"死ぬ", 2, "死んで"},
        {"死ぬ", 3, "死んだ"},
        // Not a verb: a joining phrase is appended.
        {"毒", 1, "毒そして"},
        {"毒", 2, "毒ことにより"},
        {"毒", 3, "毒ことや"},
        {"る", 3, "った"},
        // "モ" ends in 0x82 and "､" is 0xA4: together they end in the bytes of "う",
        // but no character "う" is there.
        {"モ\xA4", 1, "モ\xA4そして"},
    };
    for (const verb_case &c : cases) {
        char out[64];
        conjugate_verb(c.verb, out, sizeof(out), c.form);
        EXPECT_EQ(hex_of(c.expected), hex_of(out)) << c.verb << " form " << c.form;
    }
}

TEST(JapaneseText, ConjugateVerbOtherFormsWriteNothing)
{
    for (int form : {0, 4, -1}) {
        char out[16] = "xyz";
        conjugate_verb("攻撃する", out, sizeof(out), form);
        EXPECT_STREQ("xyz", out);
    }
}

TEST(JapaneseText, ConjugateVerbStaysInItsBuffer)
{
    char out[8];
    std::memset(out, '#', sizeof(out));
    conjugate_verb("攻撃する", out, sizeof(out), 3);   // "攻撃した" needs 9 bytes
    EXPECT_STREQ("攻撃し", out);

    char small[6];
    conjugate_verb("攻撃する", small, sizeof(small), 3);
    EXPECT_STREQ("攻撃", small);

    char tiny[2];
    conjugate_verb("毒", tiny, sizeof(tiny), 1);   // never half of "毒"
    EXPECT_STREQ("", tiny);
}

// --- katakana ---

struct katakana_case {
    const char *word;
    const char *expected;
};

TEST(JapaneseText, ConvertRomanToKatakana)
{
    const katakana_case cases[] = {
        {"tar", "タール"},      // "ar" at the end becomes a long vowel
        {"TAR", "タール"},
        {"Zandar", "ザンダール"},
        {"tarn", "タルン"},
        {"Valka", "ヴァルカ"},
        {"Kessho", "ケッショ"},   // doubled consonant
        {"Phex", "フェクス"},     // "ph" and "x"
        {"Dorn", "ドルン"},
        {"Iaro", "ヤロ"},         // "ia" at the start
        {"Dunach", "ドゥナハ"},   // "ach" at the end
        {"Ka-ri", "カ=リ"},       // the word's own hyphen
        {"タ", "タ"},             // '^' is the second byte of "タ"
        {"", ""},
    };
    for (const katakana_case &c : cases) {
        EXPECT_EQ(hex_of(c.expected), hex_of(convert_roman_to_katakana(c.word))) << c.word;
    }
}

TEST(JapaneseText, KatakanaOfALongWordStaysInItsBuffer)
{
    // Every "x" grows to "クス": four bytes.
    std::string word(200, 'x');
    const char *result = convert_roman_to_katakana(word.c_str());
    std::size_t len = std::strlen(result);
    EXPECT_LE(len, KATAKANA_BUFFER_SIZE - 1);
    EXPECT_GT(len, 200u);
    EXPECT_TRUE(ends_on_character_boundary(result, len));
    EXPECT_EQ(nullptr, std::strchr(result, '$'));

    std::string longer(400, 'a');
    result = convert_roman_to_katakana(longer.c_str());
    len = std::strlen(result);
    EXPECT_LE(len, KATAKANA_BUFFER_SIZE - 1);
    EXPECT_TRUE(ends_on_character_boundary(result, len));
}

// --- names ---

TEST(JapaneseText, ConvertNameToJapaneseOrder)
{
    const katakana_case cases[] = {
        {"of Power", "Powerの"},
        {"of 炎", "炎の"},
        {"'Skyfang'", "『Skyfang』"},
        {"'ソ表'", "『ソ表』"},
        {"Ring", "Ring"},
        {"of", "of"},
        {"'", "'"},
        {"'half", "'half"},
        {"", ""},
    };
    for (const katakana_case &c : cases) {
        EXPECT_EQ(hex_of(c.expected), hex_of(convert_name_to_japanese_order(c.word))) << c.word;
    }
}

TEST(JapaneseText, LongNamesAreCutAtACharacterBoundary)
{
    std::string name = "of ";
    for (int i = 0; i < 200; i++) name += "あ";
    const char *result = convert_name_to_japanese_order(name.c_str());
    std::size_t len = std::strlen(result);
    EXPECT_LE(len, JAPANESE_NAME_BUFFER_SIZE - 1);
    EXPECT_TRUE(ends_on_character_boundary(result, len));
    EXPECT_EQ(std::string("の"), std::string(result + len - 2));

    std::string quoted = "'" + std::string(300, 'z') + "'";
    result = convert_name_to_japanese_order(quoted.c_str());
    len = std::strlen(result);
    EXPECT_LE(len, JAPANESE_NAME_BUFFER_SIZE - 1);
    EXPECT_EQ(std::string("』"), std::string(result + len - 2));

    std::string plain(300, 'q');
    EXPECT_EQ(JAPANESE_NAME_BUFFER_SIZE - 1, std::strlen(convert_name_to_japanese_order(plain.c_str())));
}

// --- encodings ---

struct encoding_case {
    const char *text;
    int expected;
};

TEST(JapaneseText, DetectKanjiEncoding)
{
    const encoding_case cases[] = {
        {"", KANJI_ENCODING_NONE},
        {"plain ASCII 123", KANJI_ENCODING_NONE},
        {"表示", KANJI_ENCODING_SHIFT_JIS},
        {"ゴブリンの剣", KANJI_ENCODING_SHIFT_JIS},
        {"\xC6\xFC\xCB\xDC\xB8\xEC", KANJI_ENCODING_EUC_JP},       // 日本語
        {"\xA5\xB4\xA5\xD6\xA5\xEA\xA5\xF3", KANJI_ENCODING_EUC_JP},  // ゴブリン
        {"Lv1\xA4\xCE\xB7\xF5", KANJI_ENCODING_EUC_JP},            // Lv1の剣
        // Half-width katakana names: ﾀﾛｳ (odd count), ﾀﾛｳｽ (pairs up, but reads as
        // Shift-JIS) and ｶﾞﾙﾑ with ASCII.
        {"\xC0\xDB\xB3", KANJI_ENCODING_SHIFT_JIS},
        {"\xC0\xDB\xB3\xBD", KANJI_ENCODING_SHIFT_JIS},
        {"\xB6\xDE\xD9\xD1 Lv2", KANJI_ENCODING_SHIFT_JIS},
        // A high byte outside the EUC range, or one without a partner.
        {"\xA4\xCE\x80", KANJI_ENCODING_SHIFT_JIS},
        {"\xC6\xFC\xCB", KANJI_ENCODING_SHIFT_JIS},
    };
    for (const encoding_case &c : cases) {
        EXPECT_EQ(c.expected, detect_kanji_encoding(c.text)) << hex_of(c.text);
    }
}

TEST(JapaneseText, NormalizeConvertsEucText)
{
    char euc[] = "\xC6\xFC\xCB\xDC\xB8\xEC";   // 日本語
    normalize_text_to_sjis(euc);
    EXPECT_EQ(hex_of("日本語"), hex_of(euc));

    char mixed[] = "Lv1\xA4\xCE\xB7\xF5 \xA5\xB4\xA5\xD6\xA5\xEA\xA5\xF3";   // Lv1の剣 ゴブリン
    normalize_text_to_sjis(mixed);
    EXPECT_EQ(hex_of("Lv1の剣 ゴブリン"), hex_of(mixed));
}

TEST(JapaneseText, NormalizeLeavesShiftJisAlone)
{
    for (const char *text : {"\xC0\xDB\xB3", "\xC0\xDB\xB3\xBD", "表示ソ", "ﾀﾛｳ the brave", "abc"}) {
        char buffer[64];
        std::strcpy(buffer, text);
        normalize_text_to_sjis(buffer);
        EXPECT_EQ(hex_of(text), hex_of(buffer));
    }
}

TEST(JapaneseText, EucConversionRowsAndCells)
{
    // Odd and even rows, both halves of the row range, and the last row.
    struct { const char *euc; const char *sjis; } cases[] = {
        {"\xA4\xA2", "\x82\xA0"},   // あ
        {"\xA5\xA2", "\x83\x41"},   // ア
        {"\xA5\xE0", "\x83\x80"},   // ム: the trail byte skips 0x7F
        {"\xB0\xA1", "\x88\x9F"},   // 亜
        {"\xDF\xA1", "\xE0\x40"},   // first character of row 0x5F
        {"\xF4\xA6", "\xEA\xA4"},   // 熙, near the end of the set
    };
    for (const auto &c : cases) {
        char buffer[8];
        std::strcpy(buffer, c.euc);
        convert_euc_to_sjis(buffer);
        EXPECT_EQ(hex_of(c.sjis), hex_of(buffer)) << hex_of(c.euc);
    }
}

TEST(JapaneseText, EucConversionNeverTakesTheTerminator)
{
    char buffer[] = "ab\xA4\0XYZ";
    convert_euc_to_sjis(buffer);
    EXPECT_EQ(std::string("ab\xA4"), std::string(buffer));
    EXPECT_EQ(0, buffer[3]);
    EXPECT_STREQ("XYZ", buffer + 4);

    char with_ascii[] = "\xA4z";
    convert_euc_to_sjis(with_ascii);
    EXPECT_STREQ("\xA4z", with_ascii);
}

TEST(JapaneseText, EucConversionStopsAtItsLimit)
{
    // 150 pairs of "あ": the pairs wholly within the limit convert, the rest stay.
    std::string text;
    for (int i = 0; i < 150; i++) text += "\xA4\xA2";
    std::string buffer = text;
    convert_euc_to_sjis(&buffer[0]);
    const std::size_t converted = EUC_CONVERSION_LIMIT / 2 * 2;
    for (std::size_t i = 0; i < buffer.size(); i += 2) {
        const char *expected = i < converted ? "\x82\xA0" : "\xA4\xA2";
        ASSERT_EQ(hex_of(expected), hex_of(buffer.substr(i, 2))) << i;
    }
}

// --- full-width table ---

TEST(JapaneseText, FullWidthTable)
{
    for (int c = 32; c <= 127; c++) {
        const char *entry = full_width_table[c - 32];
        ASSERT_EQ(2u, std::strlen(entry)) << c;
        EXPECT_TRUE(is_sjis_lead_byte(static_cast<unsigned char>(entry[0]))) << c;
        for (int d = 32; d < c; d++) EXPECT_STRNE(entry, full_width_table[d - 32]) << c << " " << d;
    }
    struct { char c; const char *wide; } cases[] = {
        {' ', "\x81\x40"}, {'!', "！"}, {'"', "\x81\x68"}, {'\'', "\x81\x66"},
        {'\\', "\x81\x5F"}, {'`', "\x81\x65"}, {'0', "０"}, {'9', "９"}, {'A', "Ａ"},
        {'Z', "Ｚ"}, {'a', "ａ"}, {'z', "ｚ"}, {'-', "\x81\x7C"}, {'~', "\x81\x60"},
        {'|', "\x81\x62"}, {'\x7F', "\x81\xA1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(hex_of(c.wide), hex_of(full_width_table[c.c - 32])) << c.c;
    }
}
