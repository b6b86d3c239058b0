// Keys of the terminal front end: what a key pressed on a Linux terminal puts in the
// game's key ring, byte for byte the same as the Windows front end would queue for
// that key. Typed characters become CP932 bytes; the keys that are no character
// (arrows, keypad, Home ... Delete, function keys) become special key sequences
// with the PC keyboard's scan codes, so one preference file serves both front ends.
// No curses here: the keys are named as curses' keyname() names them.
#pragma once

#include <cstdint>

#include "core/types.h"

// Modifier bits of a special key sequence.
constexpr byte TERM_KEY_CTRL = 0x01;
constexpr byte TERM_KEY_SHIFT = 0x02;
constexpr byte TERM_KEY_ALT = 0x04;

// Room for the longest key translation: 31, 'C', 'S', 'A', 'x', two digits, 13.
constexpr int TERM_KEY_BYTES_MAX = 8;

// One key that curses reports by name.
struct term_named_key {
    const char *name;   // as keyname() gives it: "KEY_UP", "KEY_SLEFT", "KEY_ENTER" ...
    byte scan_code;     // the key's scan code; 0 when the key types `character` instead
    byte modifiers;     // TERM_KEY_ bits held with it
    char character;     // what the key types when it has no scan code
};

// The keys of the extended form "kUP5": a base name and a modifier digit.
struct term_modified_key {
    const char *base;   // "kUP", "kDN", "kLFT" ...
    byte scan_code;
};

extern const term_named_key term_named_keys[];
extern const int term_named_key_count;
extern const term_modified_key term_modified_keys[];
extern const int term_modified_key_count;
// The modifiers of the digits 2 to 8 that follow an extended key name.
extern const byte term_modifier_digits[9];
// Scan codes of F1 to F12, index 0 for F1.
extern const byte term_function_key_scan_codes[12];
// Terminals report F1-F12 with modifiers as F13 and up, in blocks of twelve: the
// modifiers of each block (F13-F24 the first block after the plain keys).
extern const byte term_function_key_modifiers[6];

// Writes the special key sequence: 31, 'C' with Ctrl, 'S' with Shift, 'A' with Alt,
// 'x', the scan code as two upper-case hexadecimal digits, 13. Returns its length.
int build_special_key_sequence(byte scan_code, byte modifiers, char *out);

// The bytes (at most TERM_KEY_BYTES_MAX) that the key curses names so stands for;
// 0 when the key means nothing to the game (mouse, resize, keys a PC has not).
int translate_key_name(const char *name, char *out);

// The CP932 bytes of a typed character (a Unicode code point): one byte or a pair.
// The terminal's Backspace (127) types 8, as on Windows. 0 when the character has no
// CP932 form (or is NUL, which the key ring cannot hold).
int translate_typed_character(std::uint32_t code_point, char *out);
