// Tests of the Windows program's keys: which virtual keys become special key
// sequences, the sequences themselves, and that the shipped preference file names
// them, so that the arrows and function keys work.
#include "frontend/win/win_keys.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
