// Keys of the Windows program: which virtual keys are no characters (arrows, keypad
// with NumLock off, Home ... Delete, function keys) and the special key sequence each
// of them puts in the game's key ring. The sequence carries the key's scan code, so
// one preference file ("T:" triggers and "P:" macros) serves the terminal front end
// and this one alike. No Win32 here.
#pragma once

#include <cstdint>

#include "core/types.h"

constexpr int VIRTUAL_KEY_COUNT = 256;
// Room for the longest sequence: 31, 'C', 'S', 'A', 'x', two digits, 13.
constexpr int WIN_KEY_SEQUENCE_MAX = 8;

// Set for each virtual key that becomes a special key sequence; mark_special_keys
// fills it at start-up.
extern byte special_key_flags[VIRTUAL_KEY_COUNT];

// Clear, Pause, Page Up to Help (0x21-0x2F) and F1 to F24.
void mark_special_keys();

// The sequence for a key-down message of a marked key: 31, 'C' with Ctrl, 'S' with
// Shift, 'A' with Alt, 'x', the scan code (bits 16-23 of the message's second
// parameter) as two upper-case hexadecimal digits, 13. Returns its length, or 0 when
// the key is not marked (its character message follows instead).
int build_key_sequence(int virtual_key, std::uint32_t key_data, bool ctrl, bool shift, bool alt, char *out);
