// Small NUL-terminated string routines. The searches step over Shift-JIS pairs,
// since a second byte may equal an ASCII byte such as '\\' (0x5C in "表").
#include "core/string_routines.h"

#include <cstring>

#include "core/memory.h"

namespace {

// Case folding is plain ASCII on purpose: the locale must never change how
// option names, keys or file names compare.
unsigned char ascii_upper(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

}  // namespace

std::size_t sjis_char_length(const char *text)
{
    // The terminator counts as 0 bytes, so a loop that adds this length stops by itself at the end
    // of the text.
    if (text[0] == '\0') return 0;
    return (is_sjis_lead_byte(static_cast<unsigned char>(text[0])) && text[1] != '\0') ? 2 : 1;
}

std::size_t sjis_whole_prefix(const char *text, std::size_t limit)
{
    std::size_t n = 0;
    while (text[n] != '\0') {
        std::size_t step = sjis_char_length(text + n);
        // A character is taken whole or not at all: with two pairs and a limit of 3, n goes to 2,
        // the next step would reach 4, and the result is 2.
        if (n + step > limit) break;
        n += step;
    }
    return n;
}

std::size_t sjis_cut_length(const char *text, std::size_t length)
{
    // The walk starts at the front because a second byte can itself lie in the lead range, so the
    // last byte alone does not tell whether it opens a pair.
    std::size_t i = 0;
    while (i < length) {
        // The byte after a lead byte is not looked at, since at the cut it lies outside the given
        // length.
        std::size_t step = is_sjis_lead_byte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        if (i + step > length) return i;
        i += step;
    }
    return length;
}

std::size_t copy_string_bounded(char *dst, const char *src, std::size_t size)
{
    // The full length of src is returned whatever fits, so a result of size or more means the copy
    // was cut: "abcdef" with size 4 stores "abc" and returns 6.
    std::size_t length = std::strlen(src);
    if (size == 0) return length;
    std::size_t count = length < size - 1 ? length : size - 1;
    std::memcpy(dst, src, count);
    dst[count] = '\0';
    return length;
}

std::size_t append_string_bounded(char *dst, const char *src, std::size_t size)
{
    // size is the whole of dst, not the room left in it, and dst must already be terminated.
    std::size_t used = std::strlen(dst);
    if (size > 0 && used < size - 1) copy_string_bounded(dst + used, src, size - used);
    return used + std::strlen(src);
}

const char *find_char_sjis(const char *text, char byte)
{
    for (const char *p = text; *p; p++) {
        // A lead byte just before the terminator is not skipped as a pair but compared like a
        // single byte.
        if (is_sjis_lead_byte(static_cast<unsigned char>(*p)) && p[1]) {
            p++;   // the pair's second byte is never a match
            continue;
        }
        if (*p == byte) return p;
    }
    return nullptr;
}

char *find_char_sjis(char *text, char byte)
{
    return const_cast<char *>(find_char_sjis(static_cast<const char *>(text), byte));
}

int are_strings_equal(const char *a, const char *b)
{
    return std::strcmp(a, b) == 0 ? 1 : 0;
}

bool has_prefix(const char *text, const char *head)
{
    return std::strncmp(text, head, std::strlen(head)) == 0;
}

bool has_suffix(const char *text, const char *tail)
{
    std::size_t text_length = std::strlen(text);
    std::size_t tail_length = std::strlen(tail);
    // The length test comes first so that the subtraction cannot point before the start of text.
    return text_length >= tail_length && std::strcmp(text + text_length - tail_length, tail) == 0;
}

int compare_text_nocase(const char *a, const char *b)
{
    for (;; a++, b++) {
        unsigned char ca = ascii_upper(static_cast<unsigned char>(*a));
        unsigned char cb = ascii_upper(static_cast<unsigned char>(*b));
        if (ca != cb) return ca - cb;
        if (!ca) return 0;
    }
}

int compare_prefix_nocase(const char *a, const char *b, std::size_t n)
{
    for (std::size_t i = 0; i < n; i++) {
        unsigned char ca = ascii_upper(static_cast<unsigned char>(a[i]));
        unsigned char cb = ascii_upper(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
        // Both bytes are equal here, so testing one detects the end of both texts and keeps the
        // loop from reading past them.
        if (!ca) break;
    }
    return 0;
}

char *duplicate_string(const char *text)
{
    if (!text) return nullptr;
    std::size_t size = std::strlen(text) + 1;
    char *copy = static_cast<char *>(allocate_memory(size));
    std::memcpy(copy, text, size);
    return copy;
}

int release_string(const char *text)
{
    if (text) release_memory(const_cast<char *>(text));
    return 0;
}
