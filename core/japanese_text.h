// Japanese text support: searching, lower-casing and fitting Shift-JIS text, the
// characters that may not begin a line, verb conjugation, katakana for made-up English
// words, Japanese order for "of X" names, EUC-JP to Shift-JIS conversion, and the
// full-width forms the terminal draws for two-cell ASCII characters.
#pragma once

#include <cstddef>

// Buffer sizes of the routines that return static text (terminator included).
constexpr std::size_t KATAKANA_BUFFER_SIZE = 256;
constexpr std::size_t JAPANESE_NAME_BUFFER_SIZE = 256;
// At most this many bytes of a text are converted by convert_euc_to_sjis.
constexpr std::size_t EUC_CONVERSION_LIMIT = 255;

// Kanji encodings reported by detect_kanji_encoding.
constexpr int KANJI_ENCODING_NONE = 0;        // no byte has bit 7
constexpr int KANJI_ENCODING_SHIFT_JIS = 1;
constexpr int KANJI_ENCODING_EUC_JP = 2;

// The first place where part occurs in text, trying only character starts (never the
// second byte of a pair); null when absent or when part is longer than text. An empty
// part is found at the start.
const char *find_substring_sjis(const char *text, const char *part);
char *find_substring_sjis(char *text, const char *part);

// Lower-cases the single-byte letters A-Z in place; both bytes of a pair stay untouched.
void lowercase_sjis(char *text);

// True when the two bytes at ch are one of line_start_forbidden_list.
bool is_line_start_forbidden(const char *ch);

// Byte length of the longest prefix of text that fits in width columns, a double-byte
// character taking two. With prefer_break the cut is moved back to the last place where
// a line may break: between words, after a double-byte character, before a line feed,
// never before one of line_start_forbidden_list. A pair is never split.
int find_wrap_length(const char *text, int width, bool prefer_break);

// Writes the verb in one form into out (at most out_size bytes, terminator included,
// cut at a character boundary): form 1 the continuative stem, 2 the te-form, 3 the
// past. A text without a known verb ending keeps its text and gets a phrase appended.
// Any other form writes nothing.
void conjugate_verb(const char *verb, char *out, std::size_t out_size, int form);

// The katakana form of a made-up English word (artifact names, flavour syllables), in
// a static buffer of KATAKANA_BUFFER_SIZE bytes that the next call overwrites. A long
// word is cut at a character boundary rather than overrunning it.
const char *convert_roman_to_katakana(const char *word);

// Japanese word order of an English name, in a static buffer of
// JAPANESE_NAME_BUFFER_SIZE bytes that the next call overwrites: "of X" becomes "Xの",
// 'X' becomes 『X』, anything else is copied (cut at a character boundary when long).
const char *convert_name_to_japanese_order(const char *name);

// KANJI_ENCODING_NONE for plain ASCII; KANJI_ENCODING_EUC_JP only when every byte with
// bit 7 lies in 0xA1-0xFE, those bytes form complete pairs and the text is not valid
// Shift-JIS (so half-width katakana names stay as they are); KANJI_ENCODING_SHIFT_JIS
// otherwise.
int detect_kanji_encoding(const char *text);

// Converts EUC-JP double-byte characters to Shift-JIS in place, within the first
// EUC_CONVERSION_LIMIT bytes. A high byte not followed by another high byte is left as
// it is; the terminator is never consumed.
void convert_euc_to_sjis(char *text);

// Converts the text in place when detect_kanji_encoding finds EUC-JP.
void normalize_text_to_sjis(char *text);

// --- tables (core/japanese_tables.cpp, core/roman_katakana_tables.cpp) ---

constexpr int LINE_START_FORBIDDEN_COUNT = 37;
constexpr int VERB_ENDING_RULE_COUNT = 27;
constexpr int ROMAN_KATAKANA_RULE_COUNT = 209;

// The two-byte characters that may not begin a line (closing marks, small kana, ...).
extern const char line_start_forbidden_list[LINE_START_FORBIDDEN_COUNT][3];

// A dictionary-form ending and what replaces it in forms 1, 2 and 3.
struct verb_ending_rule {
    const char *ending;
    const char *forms[3];
};
// Tried in order; the first ending the verb ends with is used.
extern const verb_ending_rule verb_ending_rules[VERB_ENDING_RULE_COUNT];
// Appended in forms 1, 2 and 3 to a text without a verb ending.
extern const char *const verb_fallback_texts[3];

// One rewrite pass of convert_roman_to_katakana: every occurrence of pattern (tried at
// character starts, left to right) becomes replacement. '^' and '$' mark the word's ends.
struct roman_katakana_rule {
    const char *pattern;
    const char *replacement;
};
extern const roman_katakana_rule roman_katakana_rules[ROMAN_KATAKANA_RULE_COUNT];

// Full-width two-byte form of each ASCII character 32 to 127, indexed by char - 32:
// the ideographic space, "！" for '!' ... "～" for '~', and "■" for 127.
constexpr int FULL_WIDTH_TABLE_SIZE = 96;
extern const char full_width_table[FULL_WIDTH_TABLE_SIZE][3];
