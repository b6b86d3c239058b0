// The key tables of the terminal front end: which key curses reports becomes which
// scan code and modifiers. The scan codes are those of a PC keyboard, as the Windows
// front end reads them from its key messages: the grey cursor keys give the same
// codes as the keypad keys with NumLock off.
#include "frontend/term/term_keys.h"

namespace {

constexpr byte C = TERM_KEY_CTRL;
constexpr byte S = TERM_KEY_SHIFT;
constexpr byte A = TERM_KEY_ALT;

constexpr byte SCAN_HOME = 0x47, SCAN_UP = 0x48, SCAN_PAGE_UP = 0x49;
constexpr byte SCAN_LEFT = 0x4B, SCAN_CLEAR = 0x4C, SCAN_RIGHT = 0x4D;
constexpr byte SCAN_END = 0x4F, SCAN_DOWN = 0x50, SCAN_PAGE_DOWN = 0x51;
constexpr byte SCAN_INSERT = 0x52, SCAN_DELETE = 0x53;

}  // namespace

const term_named_key term_named_keys[] = {
    // The cursor block and the keypad with NumLock off.
    {"KEY_UP", SCAN_UP, 0, 0},
    {"KEY_DOWN", SCAN_DOWN, 0, 0},
    {"KEY_LEFT", SCAN_LEFT, 0, 0},
    {"KEY_RIGHT", SCAN_RIGHT, 0, 0},
    {"KEY_HOME", SCAN_HOME, 0, 0},
    {"KEY_END", SCAN_END, 0, 0},
    {"KEY_PPAGE", SCAN_PAGE_UP, 0, 0},
    {"KEY_NPAGE", SCAN_PAGE_DOWN, 0, 0},
    {"KEY_IC", SCAN_INSERT, 0, 0},
    {"KEY_DC", SCAN_DELETE, 0, 0},
    {"KEY_A1", SCAN_HOME, 0, 0},
    {"KEY_A3", SCAN_PAGE_UP, 0, 0},
    {"KEY_B2", SCAN_CLEAR, 0, 0},
    {"KEY_BEG", SCAN_CLEAR, 0, 0},
    {"KEY_C1", SCAN_END, 0, 0},
    {"KEY_C3", SCAN_PAGE_DOWN, 0, 0},
    // The same keys with Shift, where the terminal has a name of its own for them.
    {"KEY_SR", SCAN_UP, S, 0},
    {"KEY_SF", SCAN_DOWN, S, 0},
    {"KEY_SLEFT", SCAN_LEFT, S, 0},
    {"KEY_SRIGHT", SCAN_RIGHT, S, 0},
    {"KEY_SHOME", SCAN_HOME, S, 0},
    {"KEY_SEND", SCAN_END, S, 0},
    {"KEY_SPREVIOUS", SCAN_PAGE_UP, S, 0},
    {"KEY_SNEXT", SCAN_PAGE_DOWN, S, 0},
    {"KEY_SIC", SCAN_INSERT, S, 0},
    {"KEY_SDC", SCAN_DELETE, S, 0},
    {"KEY_SBEG", SCAN_CLEAR, S, 0},
    // Keys that Windows turns into characters.
    {"KEY_ENTER", 0, 0, 13},
    {"KEY_BACKSPACE", 0, 0, 8},
    {"KEY_BTAB", 0, 0, 9},
};
const int term_named_key_count = sizeof term_named_keys / sizeof term_named_keys[0];

// xterm's names for cursor keys with any modifiers: "kUP5" is Ctrl+Up.
const term_modified_key term_modified_keys[] = {
    {"kUP", SCAN_UP},     {"kDN", SCAN_DOWN},  {"kLFT", SCAN_LEFT},   {"kRIT", SCAN_RIGHT},
    {"kHOM", SCAN_HOME},  {"kEND", SCAN_END},  {"kPRV", SCAN_PAGE_UP}, {"kNXT", SCAN_PAGE_DOWN},
    {"kIC", SCAN_INSERT}, {"kDC", SCAN_DELETE}, {"kBEG", SCAN_CLEAR},
};
const int term_modified_key_count = sizeof term_modified_keys / sizeof term_modified_keys[0];

// The digit is 1 + Shift (1) + Alt (2) + Ctrl (4); 0 and 1 carry none.
const byte term_modifier_digits[9] = {0, 0, S, A, S | A, C, C | S, C | A, C | S | A};

const byte term_function_key_scan_codes[12] = {
    0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44,   // F1-F10
    0x57, 0x58,                                                   // F11, F12
};

// xterm's rule, which most terminals and terminal multiplexers follow.
const byte term_function_key_modifiers[6] = {0, S, C, C | S, A, A | S};
