// Tests of the Windows program's keys: which virtual keys become special key
// sequences, the sequences themselves, and that the shipped preference file names
// them, so that the arrows and function keys work.
#include "frontend/win/win_keys.h"

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include "frontend/term/term_keys.h"
#endif

namespace {

// A key-down message's second parameter: repeat count 1, the scan code, the extended bit.
std::uint32_t key_data(int scan_code, bool extended = false)
{
    return 1u | static_cast<std::uint32_t>(scan_code) << 16 | (extended ? 1u << 24 : 0u);
}

std::string sequence(int virtual_key, std::uint32_t data, bool ctrl = false, bool shift = false, bool alt = false)
{
    char out[WIN_KEY_SEQUENCE_MAX];
    return std::string(out, static_cast<std::size_t>(build_key_sequence(virtual_key, data, ctrl, shift, alt, out)));
}

TEST(WinKeys, MarksTheKeysThatAreNoCharacters)
{
    mark_special_keys();
    for (int vk = 0; vk < VIRTUAL_KEY_COUNT; vk++) {
        const bool expected = vk == 0x0C || vk == 0x13 || (vk >= 0x21 && vk <= 0x2F) || (vk >= 0x70 && vk <= 0x87);
        EXPECT_EQ(special_key_flags[vk] != 0, expected) << "virtual key " << vk;
    }
}

TEST(WinKeys, SpecialKeysSendTheirScanCodes)
{
    mark_special_keys();
    const int VK_UP_KEY = 0x26, VK_F1_KEY = 0x70, VK_CLEAR_KEY = 0x0C, VK_NEXT_KEY = 0x22;
    EXPECT_EQ(sequence(VK_UP_KEY, key_data(0x48)), "\x1f" "x48\r");
    EXPECT_EQ(sequence(VK_UP_KEY, key_data(0x48, true)), "\x1f" "x48\r") << "the grey arrows are the keypad's";
    EXPECT_EQ(sequence(VK_F1_KEY, key_data(0x3B), false, true), "\x1f" "Sx3B\r");
    EXPECT_EQ(sequence(VK_NEXT_KEY, key_data(0x51), true, true, true), "\x1f" "CSAx51\r");
    EXPECT_EQ(sequence(VK_CLEAR_KEY, key_data(0x4C), true), "\x1f" "Cx4C\r");
    // Letters, digits and the keypad with NumLock on type characters instead.
    EXPECT_EQ(sequence('A', key_data(0x1E)), "");
    EXPECT_EQ(sequence(0x64, key_data(0x4B)), "");
    EXPECT_EQ(sequence(-1, 0), "");
    EXPECT_EQ(sequence(VIRTUAL_KEY_COUNT, 0), "");
}

#ifndef _WIN32
// The terminal front end is built on Linux only; there both front ends' keys meet the
// same macros of the shipped pref.prf.
TEST(WinKeys, TheSameKeysAsTheTerminalFrontEnd)
{
    mark_special_keys();
    struct key_case {
        const char *curses_name;
        int virtual_key;
        int scan_code;
        bool shift, ctrl;
    } cases[] = {
        {"KEY_UP", 0x26, 0x48, false, false},    {"KEY_DOWN", 0x28, 0x50, false, false},
        {"KEY_LEFT", 0x25, 0x4B, false, false},  {"KEY_RIGHT", 0x27, 0x4D, false, false},
        {"KEY_HOME", 0x24, 0x47, false, false},  {"KEY_END", 0x23, 0x4F, false, false},
        {"KEY_PPAGE", 0x21, 0x49, false, false}, {"KEY_NPAGE", 0x22, 0x51, false, false},
        {"KEY_B2", 0x0C, 0x4C, false, false},    {"KEY_IC", 0x2D, 0x52, false, false},
        {"KEY_DC", 0x2E, 0x53, false, false},    {"KEY_SR", 0x26, 0x48, true, false},
        {"kLFT5", 0x25, 0x4B, false, true},      {"KEY_F(1)", 0x70, 0x3B, false, false},
        {"KEY_F(12)", 0x7B, 0x58, false, false}, {"KEY_F(13)", 0x70, 0x3B, true, false},
    };
    for (const key_case &c : cases) {
        char terminal[TERM_KEY_BYTES_MAX];
        const std::string from_terminal(terminal, static_cast<std::size_t>(translate_key_name(c.curses_name, terminal)));
        EXPECT_EQ(sequence(c.virtual_key, key_data(c.scan_code), c.ctrl, c.shift), from_terminal) << c.curses_name;
    }
}
#endif

}  // namespace
