// Constant tables of the key text: the backslash escapes shared by the decoder and
// the encoder.
#include "core/key_text.h"

// Order matters only for encoding, where the first entry for a key wins.
const key_escape_entry key_escape_table[] = {
    {'e', 27},
    {'s', ' '},
    {'b', 8},
    {'n', 10},
    {'r', 13},
    {'t', 9},
    {'a', 7},
    {'\\', '\\'},
    {'^', '^'},
    {0, 0},
};
