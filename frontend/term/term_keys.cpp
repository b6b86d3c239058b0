// Keys of the terminal front end: special key sequences for named keys and CP932
// bytes for typed characters. The tables live in term_key_tables.cpp.
#include "frontend/term/term_keys.h"

#include <cstdlib>
#include <cstring>
#include <iconv.h>

namespace {

// Turns key presses into the bytes the game reads, by two separate ways in. A key name is matched
// against the name table, then against the numbered function keys, then against the extended
// names, and a match with a scan code ends in build_special_key_sequence. A typed code point goes
// through UTF-8 and iconv to CP932. The translations share one convention: the caller supplies the
// buffer, the return value is the number of bytes written without a terminator, and 0 means the
// key gives nothing.
constexpr char SEQUENCE_START = 31;
constexpr char SEQUENCE_END = 13;
constexpr std::uint32_t DELETE_CHARACTER = 127;   // what a terminal's Backspace key sends
constexpr char BACKSPACE = 8;

// Writes no terminator, so out needs room for four bytes and the returned length must be used.
// U+3042 becomes E3 81 82.
int encode_utf8(std::uint32_t code_point, char *out)
{
    if (code_point < 0x80) {
        out[0] = static_cast<char>(code_point);
        return 1;
    }
    if (code_point < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code_point >> 6));
        out[1] = static_cast<char>(0x80 | (code_point & 0x3F));
        return 2;
    }
    if (code_point < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code_point >> 12));
        out[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code_point & 0x3F));
        return 3;
    }
    if (code_point < 0x110000) {
        out[0] = static_cast<char>(0xF0 | (code_point >> 18));
        out[1] = static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out[2] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out[3] = static_cast<char>(0x80 | (code_point & 0x3F));
        return 4;
    }
    return 0;
}

// "CP932", never "SHIFT_JIS": the latter has no '\' and '~' of its own.
iconv_t utf8_to_cp932()
{
    // Opened on the first call and kept. A failed open is kept as well, so callers must compare
    // the result with -1.
    static iconv_t converter = iconv_open("CP932", "UTF-8");
    return converter;
}

// "KEY_F(13)" and the like: the number, or 0.
int function_key_number(const char *name)
{
    if (std::strncmp(name, "KEY_F(", 6) != 0) return 0;
    char *end = nullptr;
    long number = std::strtol(name + 6, &end, 10);
    // The closing bracket must be the whole remainder, so "KEY_F(13" and "KEY_F(13)x" are refused.
    // The limit of 72 is six blocks of twelve.
    if (end == name + 6 || std::strcmp(end, ")") != 0 || number < 1 || number > 72) return 0;
    return static_cast<int>(number);
}

int translate_function_key(int number, char *out)
{
    // Number 14 gives block 1 and index 1: the scan code of F2 with the second entry of the
    // modifier table.
    const int block = (number - 1) / 12;
    if (block >= static_cast<int>(sizeof term_function_key_modifiers)) return 0;
    const byte scan_code = term_function_key_scan_codes[(number - 1) % 12];
    return build_special_key_sequence(scan_code, term_function_key_modifiers[block], out);
}

// "kUP5": a base name from the table, then nothing (Shift) or one digit 2-8.
int translate_modified_key(const char *name, char *out)
{
    for (int i = 0; i < term_modified_key_count; i++) {
        const term_modified_key &key = term_modified_keys[i];
        const std::size_t length = std::strlen(key.base);
        // A matching prefix with an unsuitable remainder does not end the search, because a later
        // base may still fit the name.
        if (std::strncmp(name, key.base, length) != 0) continue;
        const char *rest = name + length;
        if (*rest == '\0') return build_special_key_sequence(key.scan_code, TERM_KEY_SHIFT, out);
        if (rest[0] >= '2' && rest[0] <= '8' && rest[1] == '\0') {
            return build_special_key_sequence(key.scan_code, term_modifier_digits[rest[0] - '0'], out);
        }
    }
    return 0;
}

}  // namespace

// The result is 5 bytes with no modifier and 8 with all three. Scan code 0x48 with Ctrl and Shift
// gives 31, C, S, x, 4, 8, 13.
int build_special_key_sequence(byte scan_code, byte modifiers, char *out)
{
    static const char digits[] = "0123456789ABCDEF";
    int n = 0;
    out[n++] = SEQUENCE_START;
    if (modifiers & TERM_KEY_CTRL) out[n++] = 'C';
    if (modifiers & TERM_KEY_SHIFT) out[n++] = 'S';
    if (modifiers & TERM_KEY_ALT) out[n++] = 'A';
    out[n++] = 'x';
    out[n++] = digits[scan_code >> 4];
    out[n++] = digits[scan_code & 0x0F];
    out[n++] = SEQUENCE_END;
    return n;
}

int translate_key_name(const char *name, char *out)
{
    if (!name) return 0;
    for (int i = 0; i < term_named_key_count; i++) {
        const term_named_key &key = term_named_keys[i];
        if (std::strcmp(name, key.name) != 0) continue;
        if (key.scan_code) return build_special_key_sequence(key.scan_code, key.modifiers, out);
        out[0] = key.character;
        return 1;
    }
    // A valid function key number settles the result here; every other name, including one with a
    // number out of range, is tried as an extended name.
    if (const int number = function_key_number(name)) return translate_function_key(number, out);
    return translate_modified_key(name, out);
}

int translate_typed_character(std::uint32_t code_point, char *out)
{
    if (code_point == 0) return 0;
    // Has to come before the ASCII test below, which would pass 127 through unchanged.
    if (code_point == DELETE_CHARACTER) {
        out[0] = BACKSPACE;
        return 1;
    }
    // ASCII needs no converter, so these keys work even when iconv cannot open CP932.
    if (code_point < 0x80) {
        out[0] = static_cast<char>(code_point);
        return 1;
    }
    // Surrogates would encode to three bytes that are not valid UTF-8.
    if (code_point >= 0xD800 && code_point < 0xE000) return 0;   // no character of its own

    iconv_t converter = utf8_to_cp932();
    if (converter == reinterpret_cast<iconv_t>(-1)) return 0;
    char utf8[4];
    const int utf8_length = encode_utf8(code_point, utf8);
    if (utf8_length == 0) return 0;

    // Returns the shared converter to its initial state, whatever the previous character left
    // behind.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char *in = utf8;
    std::size_t in_left = static_cast<std::size_t>(utf8_length);
    char converted[4];
    char *to = converted;
    std::size_t to_left = sizeof converted;
    if (iconv(converter, &in, &in_left, &to, &to_left) == static_cast<std::size_t>(-1) || in_left != 0) return 0;
    const int length = static_cast<int>(to - converted);
    if (length < 1 || length > 2) return 0;
    // Converting into a local buffer first means out is untouched whenever the result is 0.
    std::memcpy(out, converted, static_cast<std::size_t>(length));
    return length;
}
