// Rules shared by the line parsers of the record files: numbers, record headers,
// glyphs and flag lists.
#include "data/data_lines.h"

#include <cstring>

#include "core/colors.h"
#include "core/string_routines.h"
#include "data/data_blocks.h"
#include "data/data_state.h"

namespace {

// Turns the text of a data line into checked values. The number readers share a cursor that moves
// only when a number is found, so a scan stops at the first field that does not fit and its count
// tells how far it got. Record headers use data_file_error_record, which the line driver sets to
// -1 before a parse, both as the error position and as the last index accepted.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads a number at *p: true with the value and *p past it, false (nothing moved) when
// no digit follows the blanks and sign.
bool take_number(const char **p, std::int32_t *value)
{
    const char *s = *p;
    while (is_blank(*s)) s++;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    if (!is_digit(*s)) return false;
    std::int64_t v = 0;
    while (is_digit(*s)) {
        // Digits stop adding up once v is above 2^31, so 64 bits cannot overflow, yet the rest are
        // still consumed. "99999999999" stops at 9999999999 and is then held at 2147483647.
        if (v <= 0x80000000LL) v = v * 10 + (*s - '0');
        s++;
    }
    if (negative) v = -v;
    if (v > 0x7FFFFFFFLL) v = 0x7FFFFFFFLL;
    if (v < -0x80000000LL) v = -0x80000000LL;
    *value = static_cast<std::int32_t>(v);
    *p = s;
    return true;
}

// Longest flag name worth looking up; a longer token is reported as unknown, cut here.
constexpr std::size_t FLAG_TOKEN_SIZE = 64;

}  // namespace

int scan_data_numbers(const char *text, const char *format, std::int32_t *values)
{
    int count = 0;
    const char *p = text;
    // Blanks are skipped only before a number: "%d:%d" reads two values from "12: -3" but one from
    // "12 :3". Values past the count keep what they held.
    for (const char *f = format; *f; f++) {
        if (f[0] == '%' && f[1] == 'd') {
            if (!take_number(&p, &values[count])) break;
            count++;
            f++;
        } else if (*p == *f) {
            p++;
        } else {
            break;
        }
    }
    return count;
}

std::int32_t read_data_number(const char *text)
{
    std::int32_t value = 0;
    const char *p = text;
    return take_number(&p, &value) ? value : 0;
}

bool all_fit_byte(const std::int32_t *values, int n)
{
    for (int i = 0; i < n; i++)
        if (!fits_byte(values[i])) return false;
    return true;
}

bool all_fit_s16(const std::int32_t *values, int n)
{
    for (int i = 0; i < n; i++)
        if (!fits_s16(values[i])) return false;
    return true;
}

int read_record_header_line(char *line, const data_file_header *head, int *index, char **name)
{
    char *rest = line + 2;
    char *colon = std::strchr(rest, ':');
    if (colon == nullptr || colon[1] == '\0') return DATA_ERROR_SYNTAX;
    std::int32_t i = read_data_number(rest);
    // Gaps are allowed, repeats are not: after record 3, index 7 passes and 3 fails. The starting
    // -1 lets index 0 through and refuses negative ones.
    if (i <= data_file_error_record) return DATA_ERROR_NON_SEQUENTIAL;
    if (i >= head->record_count) return DATA_ERROR_TOO_MANY_ENTRIES;
    data_file_error_record = i;
    *index = i;
    *name = colon + 1;
    return 0;
}

int append_name_or_fail(data_file_header *head, const char *text, std::uint32_t *offset)
{
    *offset = append_record_name(head, text);
    // Offset 0 is the shared empty string, so it can stand for failure here.
    return *offset ? 0 : DATA_ERROR_OUT_OF_MEMORY;
}

int parse_glyph_line(const char *line, byte *color, byte *symbol)
{
    if (std::strlen(line) < 5) return DATA_ERROR_SYNTAX;
    const char *field = line + 4;
    int attr = field[1] == '\0' ? parse_color_letter(static_cast<byte>(field[0])) : parse_color_name(field);
    if (attr < 0) return DATA_ERROR_SYNTAX;
    *symbol = static_cast<byte>(line[2]);
    *color = static_cast<byte>(attr);
    return 0;
}

void copy_data_token(char *token, std::size_t size, const char *start, const char *end)
{
    std::size_t n = 0;
    while (start + n < end) {
        std::size_t step = is_sjis_lead_byte(static_cast<unsigned char>(start[n])) && start + n + 1 < end ? 2 : 1;
        // Keeps a byte for the terminator: with size 4, "AB" and a two-byte character give "AB".
        if (n + step >= size) break;
        n += step;
    }
    std::memcpy(token, start, n);
    token[n] = '\0';
}

int parse_flag_list(const char *text, std::uint32_t *flag_words[FLAG_SET_COUNT], const char *kind_word)
{
    const char *p = text;
    while (*p) {
        while (*p == ' ' || *p == '|') p++;
        // Trailing separators end the list without an error.
        if (!*p) break;
        const char *end = p;
        while (*end && *end != ' ' && *end != '|') end++;
        char token[FLAG_TOKEN_SIZE];
        copy_data_token(token, sizeof token, p, end);
        // Flags found before an unknown name have already been set in their words.
        if (lookup_flag_name(flag_words, kind_word, token) != 0) return DATA_ERROR_UNKNOWN_FLAG;
        p = end;
    }
    return 0;
}
