// The constant tables of object creation: charges of new staffs and wands, the pool of
// extra powers per ego class, and the sub-kinds that the drop types and the stores'
// themes admit by number.
#include "objects/object_creation.h"

// Staff charges by sval (spread, base); sval 6 keeps the kind's own charges.
const charge_roll staff_charge_table[STAFF_CHARGE_COUNT] = {
    {8, 9},  {8, 9},  {8, 9},  {3, 2},  {4, 6},  {15, 6}, {0, 0},  {5, 7},   // 0..7
    {20, 9}, {5, 6},  {20, 9}, {15, 7}, {5, 7},  {8, 7},  {15, 9}, {15, 9},  // 8..15
    {5, 7},  {3, 5},  {2, 2},  {2, 3},  {5, 7},  {5, 7},  {3, 5},  {6, 3},   // 16..23
    {3, 5},  {3, 2},  {2, 3},  {2, 2},  {5, 4},  {3, 2},  {5, 6},            // 24..30
};

// Wand charges by sval (spread, base).
const charge_roll wand_charge_table[WAND_CHARGE_COUNT] = {
    {20, 9}, {20, 9}, {5, 4},  {5, 7},  {5, 5},  {8, 7},  {4, 4},  {10, 7},  // 0..7
    {15, 9}, {10, 7}, {12, 7}, {5, 4},  {3, 4},  {8, 7},  {8, 7},  {10, 7},  // 8..15
    {8, 7},  {8, 7},  {8, 7},  {5, 7},  {5, 3},  {8, 5},  {4, 3},  {6, 3},   // 16..23
    {15, 9}, {2, 2},  {3, 2},  {3, 2},  {3, 2},                              // 24..28
};

// Class 0 is no extra power.
const byte extra_power_pool_sizes[EXTRA_POWER_CLASS_COUNT] = {0, 6, 12, 8, 5, 6, 8, 3, 5, 4};

// Drop types 2 (potions of healing and the like), 3 (devices) and 4 (scrolls); their
// books and the artifact scroll are rules of their own.
const sval_range_entry drop_sval_rows[DROP_SVAL_ROW_COUNT] = {
    {2, 75, 29, 29, NO_LEVEL_SLACK},
    {2, 75, 38, 39, NO_LEVEL_SLACK},
    {2, 75, 56, 56, NO_LEVEL_SLACK},
    {2, 75, 59, 59, NO_LEVEL_SLACK},
    {2, 75, 63, 63, NO_LEVEL_SLACK},
    {2, 75, 37, 37, 20},
    {2, 75, 48, 53, 10},
    {2, 75, 55, 55, 10},
    {2, 80, 19, 19, 25},

    {3, 55, 19, 19, NO_LEVEL_SLACK},
    {3, 55, 22, 22, NO_LEVEL_SLACK},
    {3, 55, 24, 27, NO_LEVEL_SLACK},
    {3, 55, 30, 30, NO_LEVEL_SLACK},
    {3, 55, 4, 4, 20},
    {3, 55, 29, 29, 20},
    {3, 65, 25, 28, NO_LEVEL_SLACK},
    {3, 65, 3, 3, 20},
    {3, 65, 6, 6, 20},
    {3, 66, 9, 11, NO_LEVEL_SLACK},
    {3, 66, 28, 29, NO_LEVEL_SLACK},
    {3, 66, 2, 2, 20},
    {3, 66, 6, 6, 20},
    {3, 66, 13, 13, 20},
    {3, 66, 12, 12, 10},

    {4, 70, 13, 13, NO_LEVEL_SLACK},
    {4, 70, 23, 23, NO_LEVEL_SLACK},
    {4, 70, 38, 38, NO_LEVEL_SLACK},
    {4, 70, 40, 40, NO_LEVEL_SLACK},
    {4, 70, 44, 47, NO_LEVEL_SLACK},
    {4, 70, 9, 9, 15},
    {4, 70, 22, 22, 15},
};

// The stores 0 (general store) .. 5 (magic shop); the black market takes anything dear
// enough and has no rows.
const sval_range_entry store_sval_rows[STORE_SVAL_ROW_COUNT] = {
    // General store: spikes, flasks, torches and lanterns, plain ammunition, two diggers,
    // a cloak and rations.
    {0, 5, 0, 255, NO_LEVEL_SLACK},
    {0, 77, 0, 255, NO_LEVEL_SLACK},
    {0, 39, 0, 1, NO_LEVEL_SLACK},
    {0, 16, 0, 1, NO_LEVEL_SLACK},
    {0, 17, 0, 1, NO_LEVEL_SLACK},
    {0, 18, 0, 1, NO_LEVEL_SLACK},
    {0, 20, 1, 1, NO_LEVEL_SLACK},
    {0, 20, 4, 4, NO_LEVEL_SLACK},
    {0, 35, 1, 1, NO_LEVEL_SLACK},
    {0, 80, 35, 35, NO_LEVEL_SLACK},

    // Armoury.
    {1, 30, 2, 3, NO_LEVEL_SLACK},
    {1, 31, 1, 2, NO_LEVEL_SLACK},
    {1, 32, 2, 2, NO_LEVEL_SLACK},
    {1, 32, 5, 5, NO_LEVEL_SLACK},
    {1, 34, 2, 3, NO_LEVEL_SLACK},
    {1, 36, 2, 2, NO_LEVEL_SLACK},
    {1, 36, 4, 4, NO_LEVEL_SLACK},
    {1, 36, 6, 7, NO_LEVEL_SLACK},
    {1, 36, 11, 11, NO_LEVEL_SLACK},
    {1, 37, 3, 4, NO_LEVEL_SLACK},
    {1, 37, 6, 7, NO_LEVEL_SLACK},
    {1, 37, 9, 9, NO_LEVEL_SLACK},

    // Weaponsmith.
    {2, 16, 0, 1, NO_LEVEL_SLACK},
    {2, 17, 0, 1, NO_LEVEL_SLACK},
    {2, 18, 0, 1, NO_LEVEL_SLACK},
    {2, 19, 2, 2, NO_LEVEL_SLACK},
    {2, 19, 12, 13, NO_LEVEL_SLACK},
    {2, 19, 23, 23, NO_LEVEL_SLACK},
    {2, 21, 2, 2, NO_LEVEL_SLACK},
    {2, 22, 2, 2, NO_LEVEL_SLACK},
    {2, 22, 4, 5, NO_LEVEL_SLACK},
    {2, 22, 8, 8, NO_LEVEL_SLACK},
    {2, 22, 10, 11, NO_LEVEL_SLACK},
    {2, 22, 22, 22, NO_LEVEL_SLACK},
    {2, 23, 4, 5, NO_LEVEL_SLACK},
    {2, 23, 7, 8, NO_LEVEL_SLACK},
    {2, 23, 10, 12, NO_LEVEL_SLACK},
    {2, 23, 16, 18, NO_LEVEL_SLACK},
    {2, 23, 20, 21, NO_LEVEL_SLACK},

    // Temple.
    {3, 21, 2, 3, NO_LEVEL_SLACK},
    {3, 21, 5, 6, NO_LEVEL_SLACK},
    {3, 21, 8, 8, NO_LEVEL_SLACK},
    {3, 21, 10, 10, NO_LEVEL_SLACK},
    {3, 21, 12, 13, NO_LEVEL_SLACK},
    {3, 21, 15, 15, NO_LEVEL_SLACK},
    {3, 70, 12, 12, NO_LEVEL_SLACK},
    {3, 70, 14, 14, NO_LEVEL_SLACK},
    {3, 70, 33, 34, NO_LEVEL_SLACK},
    {3, 75, 28, 28, NO_LEVEL_SLACK},
    {3, 75, 32, 32, NO_LEVEL_SLACK},
    {3, 75, 34, 36, NO_LEVEL_SLACK},
    {3, 75, 41, 41, NO_LEVEL_SLACK},
    {3, 91, 0, 3, NO_LEVEL_SLACK},

    // Alchemist.
    {4, 70, 8, 8, NO_LEVEL_SLACK},
    {4, 70, 11, 12, NO_LEVEL_SLACK},
    {4, 70, 16, 18, NO_LEVEL_SLACK},
    {4, 70, 22, 22, NO_LEVEL_SLACK},
    {4, 70, 24, 25, NO_LEVEL_SLACK},
    {4, 70, 27, 30, NO_LEVEL_SLACK},
    {4, 70, 32, 32, NO_LEVEL_SLACK},
    {4, 70, 36, 36, NO_LEVEL_SLACK},
    {4, 75, 30, 31, NO_LEVEL_SLACK},
    {4, 75, 42, 47, NO_LEVEL_SLACK},
    {4, 75, 60, 61, NO_LEVEL_SLACK},

    // Magic shop.
    {5, 40, 3, 4, NO_LEVEL_SLACK},
    {5, 40, 7, 7, NO_LEVEL_SLACK},
    {5, 45, 7, 7, NO_LEVEL_SLACK},
    {5, 45, 16, 16, NO_LEVEL_SLACK},
    {5, 45, 23, 23, NO_LEVEL_SLACK},
    {5, 55, 4, 5, NO_LEVEL_SLACK},
    {5, 55, 8, 15, NO_LEVEL_SLACK},
    {5, 65, 8, 10, NO_LEVEL_SLACK},
    {5, 65, 14, 15, NO_LEVEL_SLACK},
    {5, 65, 24, 24, NO_LEVEL_SLACK},
    {5, 90, 0, 3, NO_LEVEL_SLACK},
};
