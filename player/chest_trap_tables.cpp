// The traps of chests by chest level (declared in player/grid_commands.h), read by
// searching, opening and disarming and by chest names.
#include "player/grid_commands.h"

const byte chest_trap_table[CHEST_TRAP_TABLE_SIZE] = {
    0,  4,  1,  2,  1,  2,  0,  4,  4,  1,  2,  4,  3,  3,  3,  34, 0,  1,  2,  8,  3,  40,
    8,  1,  2,  16, 0,  5,  6,  3,  48, 8,  36, 32, 16, 48, 0,  48, 16, 48, 48, 12, 16, 48,
    48, 12, 0,  3,  3,  13, 14, 7,  7,  15, 12, 12, 25, 26, 27, 56, 56, 56, 56, 56,
};

// Chests of level 64 and deeper (made deep with the good and great bonuses) share the
// deepest trap set instead of reading past the table.
int get_chest_traps(int pval)
{
    if (pval <= 0) return 0;
    return chest_trap_table[pval < CHEST_TRAP_TABLE_SIZE ? pval : CHEST_TRAP_TABLE_SIZE - 1];
}
