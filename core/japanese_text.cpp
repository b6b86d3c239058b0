// Japanese text routines over Shift-JIS bytes: search, lower-casing, line fitting,
// verb conjugation, katakana spelling of made-up words, Japanese name order, and the
// conversion of EUC-JP text. Every routine steps over a pair as one character and
// cuts text only at character boundaries. The tables live in the *_tables.cpp files.

#include "core/japanese_text.h"

#include <cstring>

#include "core/string_routines.h"

namespace {

// Appends the first n bytes of src to dst (which holds used bytes), taking whole
// characters only while they fit in size bytes with the terminator. Returns false when
// something had to be left out.
bool append_whole_chars(char *dst, std::size_t &used, std::size_t size, const char *src, std::size_t n)
{
    std::size_t i = 0;
    bool complete = true;
    while (i < n && src[i] != '\0') {
        std::size_t len = sjis_char_length(src + i);
        if (i + len > n) len = n - i;   // n ends inside a pair: the lead byte alone
        if (used + len + 1 > size) {
            complete = false;
            break;
        }
        std::memcpy(dst + used, src + i, len);
        used += len;
        i += len;
    }
    dst[used] = '\0';
    return complete;
}

bool append_whole_chars(char *dst, std::size_t &used, std::size_t size, const char *src)
{
    return append_whole_chars(dst, used, size, src, std::strlen(src));
}

bool is_high_byte(unsigned char b) { return b >= 0x80; }
bool is_euc_byte(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }

// Whether the text reads as well-formed Shift-JIS: every lead byte has a valid second
// byte, and every other high byte is a half-width katakana.
bool is_valid_sjis(const unsigned char *p)
{
    while (*p) {
        unsigned char b = *p;
        if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) {
            p++;
        } else if (is_sjis_lead_byte(b)) {
            unsigned char t = p[1];
            if (!((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC))) return false;
            p += 2;
        } else {
            return false;
        }
    }
    return true;
}

// Whether every high byte is an EUC-JP byte and they pair up, each pair of two high
// bytes after a run of single bytes.
bool has_complete_euc_pairs(const unsigned char *p)
{
    while (*p) {
        if (!is_high_byte(*p)) {
            p++;
            continue;
        }
        if (!is_euc_byte(p[0]) || !is_euc_byte(p[1])) return false;
        p += 2;
    }
    return true;
}

}  // namespace

const char *find_substring_sjis(const char *text, const char *part)
{
    std::size_t text_len = std::strlen(text);
    std::size_t part_len = std::strlen(part);
    if (part_len > text_len) return nullptr;
    for (std::size_t i = 0; i + part_len <= text_len; i += sjis_char_length(text + i)) {
        if (std::memcmp(text + i, part, part_len) == 0) return text + i;
        if (text[i] == '\0') break;
    }
    return nullptr;
}

char *find_substring_sjis(char *text, const char *part)
{
    return const_cast<char *>(find_substring_sjis(static_cast<const char *>(text), part));
}

void lowercase_sjis(char *text)
{
    for (char *p = text; *p != '\0'; p += sjis_char_length(p)) {
        if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    }
}

bool is_line_start_forbidden(const char *ch)
{
    for (const char *entry : line_start_forbidden_list) {
        if (ch[0] == entry[0] && ch[1] == entry[1]) return true;
    }
    return false;
}

int find_wrap_length(const char *text, int width, bool prefer_break)
{
    int pos = 0;
    int last_break = 0;
    while (text[pos] != '\0') {
        int len = static_cast<int>(sjis_char_length(text + pos));
        // A pair needs two columns, so it must start one column earlier.
        if (pos + len > width) break;
        bool current_double = len == 2;
        pos += len;
        if (!prefer_break) continue;

        unsigned char next = static_cast<unsigned char>(text[pos]);
        if (next == '\0') {
            last_break = pos;
        } else if (sjis_char_length(text + pos) == 2) {
            if (!is_line_start_forbidden(text + pos)) last_break = pos;
        } else if (current_double || next == ' ' || next == '\n' || next == '(') {
            last_break = pos;
        }
        if (next == '\n') break;
    }
    return last_break > 0 ? last_break : pos;
}

void conjugate_verb(const char *verb, char *out, std::size_t out_size, int form)
{
    if (form < 1 || form > 3 || out_size == 0) return;
    std::size_t len = std::strlen(verb);

    for (const verb_ending_rule &rule : verb_ending_rules) {
        std::size_t ending_len = std::strlen(rule.ending);
        if (ending_len > len) continue;
        std::size_t stem_len = len - ending_len;
        if (std::memcmp(verb + stem_len, rule.ending, ending_len) != 0) continue;
        // The ending must start a character, not match the tail of a pair before it.
        std::size_t at = 0;
        while (at < stem_len) at += sjis_char_length(verb + at);
        if (at != stem_len) continue;

        std::size_t used = 0;
        out[0] = '\0';
        if (append_whole_chars(out, used, out_size, verb, stem_len))
            append_whole_chars(out, used, out_size, rule.forms[form - 1]);
        return;
    }

    std::size_t used = 0;
    out[0] = '\0';
    if (append_whole_chars(out, used, out_size, verb))
        append_whole_chars(out, used, out_size, verb_fallback_texts[form - 1]);
}

const char *convert_roman_to_katakana(const char *word)
{
    static char buffers[2][KATAKANA_BUFFER_SIZE];
    char *src = buffers[0];
    char *dst = buffers[1];

    // "^word$": a word too long for the buffer loses its end, but keeps the end mark.
    std::size_t used = 0;
    src[0] = '\0';
    append_whole_chars(src, used, KATAKANA_BUFFER_SIZE, "^");
    append_whole_chars(src, used, KATAKANA_BUFFER_SIZE - 1, word);
    append_whole_chars(src, used, KATAKANA_BUFFER_SIZE, "$");
    lowercase_sjis(src);

    for (const roman_katakana_rule &rule : roman_katakana_rules) {
        std::size_t pattern_len = std::strlen(rule.pattern);
        std::size_t out_used = 0;
        dst[0] = '\0';
        // Patterns are single-byte text, so trying them only at character starts never
        // matches the second byte of a pair ('^' is the second byte of "タ").
        for (const char *p = src; *p != '\0';) {
            bool fits;
            if (std::strncmp(p, rule.pattern, pattern_len) == 0) {
                fits = append_whole_chars(dst, out_used, KATAKANA_BUFFER_SIZE, rule.replacement);
                p += pattern_len;
            } else {
                std::size_t len = sjis_char_length(p);
                fits = append_whole_chars(dst, out_used, KATAKANA_BUFFER_SIZE, p, len);
                p += len;
            }
            if (!fits) break;
        }
        char *swap = src;
        src = dst;
        dst = swap;
    }
    return src;
}

const char *convert_name_to_japanese_order(const char *name)
{
    static char buffer[JAPANESE_NAME_BUFFER_SIZE];
    const std::size_t size = JAPANESE_NAME_BUFFER_SIZE;
    std::size_t used = 0;
    buffer[0] = '\0';

    std::size_t len = std::strlen(name);
    if (std::strncmp(name, "of ", 3) == 0) {
        static const char no[] = "の";
        // The particle is kept even when the name itself has to be cut.
        append_whole_chars(buffer, used, size - (sizeof(no) - 1), name + 3);
        append_whole_chars(buffer, used, size, no);
    } else if (len >= 2 && name[0] == '\'' && name[len - 1] == '\'') {
        static const char open[] = "『";
        static const char close[] = "』";
        append_whole_chars(buffer, used, size, open);
        append_whole_chars(buffer, used, size - (sizeof(close) - 1), name + 1, len - 2);
        append_whole_chars(buffer, used, size, close);
    } else {
        append_whole_chars(buffer, used, size, name);
    }
    return buffer;
}

int detect_kanji_encoding(const char *text)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    bool any_high = false;
    for (const unsigned char *q = p; *q; q++) {
        if (is_high_byte(*q)) {
            any_high = true;
            break;
        }
    }
    if (!any_high) return KANJI_ENCODING_NONE;
    // Half-width katakana lies in the EUC range too: text that reads as Shift-JIS is
    // taken as Shift-JIS.
    if (has_complete_euc_pairs(p) && !is_valid_sjis(p)) return KANJI_ENCODING_EUC_JP;
    return KANJI_ENCODING_SHIFT_JIS;
}

void convert_euc_to_sjis(char *text)
{
    unsigned char *p = reinterpret_cast<unsigned char *>(text);
    std::size_t i = 0;
    while (i < EUC_CONVERSION_LIMIT && p[i] != 0) {
        if (!is_high_byte(p[i])) {
            i++;
            continue;
        }
        // Only a full pair of JIS X 0208 bytes within the limit converts; a lone high
        // byte (and the terminator after it) stays as it is.
        if (i + 1 >= EUC_CONVERSION_LIMIT || !is_euc_byte(p[i]) || !is_euc_byte(p[i + 1])) {
            i++;
            continue;
        }
        unsigned int row = p[i] - 0x80u;       // 0x21-0x7E
        unsigned int cell = p[i + 1] - 0x80u;  // 0x21-0x7E
        unsigned int lead = ((row + 1) >> 1) + (row <= 0x5E ? 0x70u : 0xB0u);
        unsigned int trail;
        if (row & 1)
            trail = cell + (cell < 0x60 ? 0x1Fu : 0x20u);
        else
            trail = cell + 0x7Eu;
        p[i] = static_cast<unsigned char>(lead);
        p[i + 1] = static_cast<unsigned char>(trail);
        i += 2;
    }
}

void normalize_text_to_sjis(char *text)
{
    if (detect_kanji_encoding(text) == KANJI_ENCODING_EUC_JP) convert_euc_to_sjis(text);
}
