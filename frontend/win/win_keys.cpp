// The special keys of the Windows program and their sequences.
#include "frontend/win/win_keys.h"

#include "core/key_reader.h"

// Decides by a flag table which virtual keys become sequences and builds those sequences;
// mark_special_keys must run first, or build_key_sequence returns 0 for every key.
byte special_key_flags[VIRTUAL_KEY_COUNT];

namespace {

constexpr int VK_CLEAR_KEY = 0x0C;
constexpr int VK_PAUSE_KEY = 0x13;
constexpr int VK_FIRST_MOVING_KEY = 0x21;   // Page Up
constexpr int VK_LAST_MOVING_KEY = 0x2F;    // Help
constexpr int VK_F1_KEY = 0x70;
constexpr int VK_F24_KEY = 0x87;

}  // namespace

void mark_special_keys()
{
    for (byte &flag : special_key_flags) flag = 0;
    special_key_flags[VK_CLEAR_KEY] = 1;
    special_key_flags[VK_PAUSE_KEY] = 1;
    for (int k = VK_FIRST_MOVING_KEY; k <= VK_LAST_MOVING_KEY; k++) special_key_flags[k] = 1;
    for (int k = VK_F1_KEY; k <= VK_F24_KEY; k++) special_key_flags[k] = 1;
}

int build_key_sequence(int virtual_key, std::uint32_t key_data, bool ctrl, bool shift, bool alt, char *out)
{
    if (virtual_key < 0 || virtual_key >= VIRTUAL_KEY_COUNT || !special_key_flags[virtual_key]) return 0;
    static const char digits[] = "0123456789ABCDEF";
    int n = 0;
    out[n++] = SPECIAL_KEY_START;
    if (ctrl) out[n++] = 'C';
    if (shift) out[n++] = 'S';
    if (alt) out[n++] = 'A';
    out[n++] = 'x';
    // The high digit comes first: key data 0x00480001 has scan code 0x48 and gives '4', '8'. With
    // Ctrl and Shift the result is 31, "CSx48", 13, seven bytes long, with no terminating zero, so
    // callers need the returned length.
    out[n++] = digits[(key_data >> 20) & 0x0F];
    out[n++] = digits[(key_data >> 16) & 0x0F];
    out[n++] = SPECIAL_KEY_END;
    return n;
}
