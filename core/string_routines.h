// Small NUL-terminated string routines that respect Shift-JIS pairs where they search.
#pragma once

#include <cstddef>

// Shift-JIS first byte of a double-byte character: 0x81-0x9F or 0xE0-0xFC.
inline bool is_sjis_lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Bytes taken by the character at text: 0 at the terminator, 2 for a whole pair, else 1
// (a lead byte just before the terminator stands alone, so the terminator is never taken
// as the second half of a pair).
std::size_t sjis_char_length(const char *text);

// The longest prefix of a terminated text, at most limit bytes, that ends between characters.
std::size_t sjis_whole_prefix(const char *text, std::size_t limit);

// The first length bytes of a text that was cut there, less a first byte left without
// its second byte.
std::size_t sjis_cut_length(const char *text, std::size_t length);

std::size_t copy_string_bounded(char *dst, const char *src, std::size_t size);
std::size_t append_string_bounded(char *dst, const char *src, std::size_t size);
const char *find_char_sjis(const char *text, char byte);
char *find_char_sjis(char *text, char byte);
int are_strings_equal(const char *a, const char *b);
bool has_prefix(const char *text, const char *head);
bool has_suffix(const char *text, const char *tail);
int compare_text_nocase(const char *a, const char *b);
int compare_prefix_nocase(const char *a, const char *b, std::size_t n);
char *duplicate_string(const char *text);
int release_string(const char *text);
