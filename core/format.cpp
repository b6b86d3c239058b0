// The game's own formatter and its wrappers, with the shared scratch buffer that
// format_to_scratch fills. Each conversion goes through the C library's snprintf
// into a bounded temporary; a bad conversion spec makes the whole result empty.
#include "core/format.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/exits.h"
#include "core/memory.h"
#include "core/string_routines.h"

namespace {

constexpr std::size_t CONVERSION_ROOM = 1024;   // one converted text, terminator included
constexpr std::size_t SPEC_LIMIT = 100;         // longest conversion spec, '%' included
constexpr std::uint32_t SCRATCH_START = 1024;
constexpr std::uint32_t SCRATCH_LIMIT = 0x40000000u;   // growth stops here whatever the format

char *scratch_format_buffer = nullptr;
std::uint32_t scratch_format_size = 0;

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_lead(char c) { return is_sjis_lead_byte(static_cast<unsigned char>(c)); }

// The shape the C library accepts: flags, width, precision, length, conversion.
// Reports the number of 'l' and 'h' modifiers and the precision (-1 when absent).
bool read_spec_shape(const char *spec, std::size_t length, int *longs, int *shorts, long *precision)
{
    const char *p = spec + 1;
    const char *end = spec + length - 1;   // the conversion letter
    while (p < end && std::strchr("-+ #0", *p) && *p) p++;
    while (p < end && is_digit(*p)) p++;
    *precision = -1;
    if (p < end && *p == '.') {
        p++;
        long value = 0;
        while (p < end && is_digit(*p)) {
            if (value < 100000) value = value * 10 + (*p - '0');
            p++;
        }
        *precision = value;
    }
    *longs = 0;
    *shorts = 0;
    while (p < end && *p == 'l') { (*longs)++; p++; }
    while (p < end && *p == 'h') { (*shorts)++; p++; }
    return p == end && *longs <= 2 && *shorts <= 2 && !(*longs && *shorts);
}

// Upper-cases the first non-blank byte of an English text; Japanese is left alone.
void capitalise(char *text)
{
    for (const char *p = text; *p; p++) {
        if (is_lead(*p)) return;
    }
    char *p = text;
    while (is_blank(*p)) p++;
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
}

// The formatter proper. *truncated tells whether any byte had no room, which the
// scratch buffer's growth needs to know even when a pair was backed off.
std::size_t format_into(char *buffer, std::size_t max, const char *format, va_list args, bool *truncated)
{
    if (max == 0) terminate_program("vstrnfmt()が空のバッファで呼び出されました！");
    if (!format) format = "";

    const std::size_t room = max - 1;
    std::size_t n = 0;
    bool cut = false;
    char converted[CONVERSION_ROOM];

    for (const char *s = format; *s;) {
        if (*s != '%') {
            if (n < room) buffer[n++] = *s; else cut = true;
            s++;
            continue;
        }
        if (s[1] == '%') {
            if (n < room) buffer[n++] = '%'; else cut = true;
            s += 2;
            continue;
        }
        if (s[1] == 'n') {
            // Writing a count through a pointer is never wanted here: the pointer
            // is taken from the list, so later arguments stay in step, and ignored.
            (void)va_arg(args, int *);
            s += 2;
            continue;
        }

        // Gather the conversion spec.
        char spec[SPEC_LIMIT + 32];
        std::size_t length = 0;
        bool capital = false;
        spec[length++] = *s++;
        char conversion = 0;
        while (!conversion) {
            char c = *s;
            if (!c) goto empty_result;
            s++;
            if (c == '*') {
                int value = va_arg(args, int);
                // A negative precision counts as none, as in the C library.
                if (value < 0 && spec[length - 1] == '.') {
                    length--;
                } else {
                    length += std::snprintf(spec + length, sizeof spec - length, "%d", value);
                }
            } else if (c == '^') {
                capital = true;
            } else {
                spec[length++] = c;
                if (is_letter(c) && c != 'l' && c != 'h') conversion = c;
            }
            if (length > SPEC_LIMIT) goto empty_result;
        }
        spec[length] = '\0';

        int longs, shorts;
        long precision;
        if (!read_spec_shape(spec, length, &longs, &shorts, &precision)) goto empty_result;

        int written;
        switch (conversion) {
        case 'd':
        case 'i':
            if (longs == 2) written = std::snprintf(converted, sizeof converted, spec, va_arg(args, long long));
            else if (longs == 1) written = std::snprintf(converted, sizeof converted, spec, va_arg(args, long));
            else written = std::snprintf(converted, sizeof converted, spec, va_arg(args, int));
            break;
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            if (longs == 2) written = std::snprintf(converted, sizeof converted, spec, va_arg(args, unsigned long long));
            else if (longs == 1) written = std::snprintf(converted, sizeof converted, spec, va_arg(args, unsigned long));
            else written = std::snprintf(converted, sizeof converted, spec, va_arg(args, unsigned int));
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'g':
        case 'G':
            if (longs > 1 || shorts) goto empty_result;
            written = std::snprintf(converted, sizeof converted, spec, va_arg(args, double));
            break;
        case 'c':
            if (longs || shorts) goto empty_result;
            written = std::snprintf(converted, sizeof converted, spec, va_arg(args, int));
            break;
        case 'p':
            if (longs || shorts) goto empty_result;
            written = std::snprintf(converted, sizeof converted, spec, va_arg(args, void *));
            break;
        case 's': {
            if (longs || shorts) goto empty_result;
            const char *text = va_arg(args, const char *);
            if (!text) text = "";
            // Cut long texts (and any precision) ourselves, so that the cut never
            // falls inside a double-byte character; the width still pads as asked.
            std::size_t limit = CONVERSION_ROOM - 1;
            if (precision >= 0 && static_cast<std::size_t>(precision) < limit) limit = precision;
            std::size_t text_length = 0;
            while (text_length <= limit && text[text_length]) text_length++;
            char shortened[CONVERSION_ROOM];
            if (text_length > limit) {
                std::size_t keep = sjis_whole_prefix(text, limit);
                std::memcpy(shortened, text, keep);
                shortened[keep] = '\0';
                text = shortened;
            }
            written = std::snprintf(converted, sizeof converted, spec, text);
            break;
        }
        default:
            goto empty_result;
        }
        if (written < 0) goto empty_result;

        std::size_t converted_length = static_cast<std::size_t>(written);
        if (converted_length >= sizeof converted) {
            converted_length = sjis_cut_length(converted, sizeof converted - 1);
            converted[converted_length] = '\0';
        }
        if (capital) capitalise(converted);

        std::size_t fits = room - n < converted_length ? room - n : converted_length;
        std::memcpy(buffer + n, converted, fits);
        n += fits;
        if (fits < converted_length) cut = true;
    }

    if (cut) n = sjis_cut_length(buffer, n);
    buffer[n] = '\0';
    if (truncated) *truncated = cut;
    return n;

empty_result:
    buffer[0] = '\0';
    if (truncated) *truncated = false;
    return 0;
}

}  // namespace

std::size_t vstrnfmt(char *buffer, std::size_t max, const char *format, va_list args)
{
    return format_into(buffer, max, format, args, nullptr);
}

std::size_t format_bounded(char *buffer, std::size_t max, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::size_t length = format_into(buffer, max, format, args, nullptr);
    va_end(args);
    return length;
}

void append_format_at(char *buffer, std::size_t max, std::size_t *position, const char *format, ...)
{
    if (*position >= max) return;
    va_list args;
    va_start(args, format);
    *position += format_into(buffer + *position, max - *position, format, args, nullptr);
    va_end(args);
}

char *format_to_scratch_va(const char *format, va_list args)
{
    if (!scratch_format_buffer) {
        scratch_format_size = SCRATCH_START;
        scratch_format_buffer = static_cast<char *>(allocate_zeroed_memory(scratch_format_size));
    }
    if (!format) return scratch_format_buffer;

    for (;;) {
        // Each attempt reads the arguments afresh from its own copy of the list.
        va_list attempt;
        va_copy(attempt, args);
        bool truncated = false;
        format_into(scratch_format_buffer, scratch_format_size, format, attempt, &truncated);
        va_end(attempt);
        if (!truncated || scratch_format_size >= SCRATCH_LIMIT) break;

        release_memory(scratch_format_buffer);
        scratch_format_size *= 2;
        scratch_format_buffer = static_cast<char *>(allocate_zeroed_memory(scratch_format_size));
    }
    return scratch_format_buffer;
}

char *format_to_scratch(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    char *result = format_to_scratch_va(format, args);
    va_end(args);
    return result;
}

void free_scratch_buffer()
{
    scratch_format_buffer = static_cast<char *>(release_memory(scratch_format_buffer));
    scratch_format_size = 0;
}

void show_warning_format(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    char *text = format_to_scratch_va(format, args);
    va_end(args);
    show_warning(text);
}

void terminate_program_format(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    char *text = format_to_scratch_va(format, args);
    va_end(args);
    terminate_program(text);
}
