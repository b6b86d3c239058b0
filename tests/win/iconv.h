// The tests' iconv in their Windows build: the test helpers convert UTF-8 fixtures to
// CP932 as the build converts lib/, and Windows has no iconv. This one converts one
// character at a time between the code pages "UTF-8" and "CP932" with Windows's own calls.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

// Windows's two conversions, declared here rather than through <windows.h>, whose
// macros ("near", "far", "min" ...) would clash with the tests' own names.
extern "C" {
__declspec(dllimport) int __stdcall MultiByteToWideChar(unsigned int code_page, unsigned long flags,
                                                        const char *text, int length, wchar_t *wide, int wide_size);
__declspec(dllimport) int __stdcall WideCharToMultiByte(unsigned int code_page, unsigned long flags,
                                                        const wchar_t *wide, int length, char *text, int size,
                                                        const char *default_char, int *used_default);
}

constexpr unsigned int CP_UTF8_PAGE = 65001;
constexpr unsigned long ERROR_ON_INVALID = 0x08;      // ERROR_ON_INVALID
constexpr unsigned long NO_BEST_FIT = 0x400;          // WC_NO_BEST_FIT_CHARS

struct test_iconv_record {
    unsigned int from, to;
};
typedef test_iconv_record *iconv_t;

inline unsigned int test_iconv_code_page(const char *name)
{
    if (std::strcmp(name, "UTF-8") == 0) return CP_UTF8_PAGE;
    if (std::strcmp(name, "CP932") == 0) return 932;
    return 0;
}

inline iconv_t iconv_open(const char *to, const char *from)
{
    const unsigned int to_page = test_iconv_code_page(to), from_page = test_iconv_code_page(from);
    if (!to_page || !from_page) return reinterpret_cast<iconv_t>(-1);
    return new test_iconv_record{from_page, to_page};
}

inline int iconv_close(iconv_t cd)
{
    delete cd;
    return 0;
}

// The bytes of the character at the start of the text in the code page (0: none).
inline int test_iconv_character_length(unsigned int code_page, const unsigned char *text, std::size_t left)
{
    int length = 1;
    if (code_page == CP_UTF8_PAGE) {
        length = text[0] < 0x80 ? 1 : text[0] >= 0xF0 ? 4 : text[0] >= 0xE0 ? 3 : text[0] >= 0xC0 ? 2 : 1;
    } else if ((text[0] >= 0x81 && text[0] <= 0x9F) || (text[0] >= 0xE0 && text[0] <= 0xFC)) {
        length = 2;
    }
    return static_cast<std::size_t>(length) <= left ? length : 0;
}

// Converts character by character, as iconv does: -1 with EILSEQ (the input left at
// the character) for one that has no form in the target or is broken, E2BIG when the
// output has no room for the next one.
inline std::size_t iconv(iconv_t cd, char **in, std::size_t *in_left, char **out, std::size_t *out_left)
{
    if (!in || !*in) return 0;
    while (*in_left > 0) {
        const unsigned char *text = reinterpret_cast<const unsigned char *>(*in);
        const int length = test_iconv_character_length(cd->from, text, *in_left);
        wchar_t wide[2];
        const int wide_size = length ? MultiByteToWideChar(cd->from, ERROR_ON_INVALID, *in, length, wide, 2) : 0;
        int lost = 0;
        int *lost_flag = cd->to == CP_UTF8_PAGE ? nullptr : &lost;
        const unsigned long flags = cd->to == CP_UTF8_PAGE ? 0 : NO_BEST_FIT;
        char bytes[8];
        const int size = wide_size > 0 ? WideCharToMultiByte(cd->to, flags, wide, wide_size, bytes, sizeof bytes, nullptr, lost_flag) : 0;
        if (size <= 0 || lost) {
            errno = EILSEQ;
            return static_cast<std::size_t>(-1);
        }
        if (static_cast<std::size_t>(size) > *out_left) {
            errno = E2BIG;
            return static_cast<std::size_t>(-1);
        }
        std::memcpy(*out, bytes, static_cast<std::size_t>(size));
        *out += size;
        *out_left -= static_cast<std::size_t>(size);
        *in += length;
        *in_left -= static_cast<std::size_t>(length);
    }
    return 0;
}
