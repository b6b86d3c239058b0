// The random artifact builder's tables: item classes, ability category weights by the
// artifact's class, and the stat and misc-ability weights.
#include "objects/artifact_abilities.h"

const artifact_item_class_entry artifact_item_classes[ARTIFACT_ITEM_CLASS_COUNT] = {
    // weight  quota  drop type
    {15, 10, 19},   // swords
    {12, 8, 20},    // polearms
    {12, 8, 12},    // hafted weapons
    {1, 1, 21},     // diggers
    {6, 5, 9},      // launchers
    {13, 9, 7},     // body armour
    {0, 0, 15},     // dragon armour
    {7, 5, 10},     // cloaks
    {5, 4, 5},      // shields
    {10, 7, 13},    // helms and crowns
    {8, 6, 11},     // gloves
    {4, 3, 8},      // boots
};

const byte ability_category_weights[ABILITY_CLASS_COUNT][ABILITY_CATEGORY_COUNT] = {
    // stat speed slay brand res misc tunnel impact blows shots stealth search hit/dam ac dice weight light
    {20, 2, 60, 7, 30, 12, 5, 2, 2, 0, 8, 1, 120, 10, 18, 10, 20},   // 0 hafted weapons, polearms, swords
    {16, 1, 20, 3, 20, 10, 80, 10, 1, 0, 8, 1, 40, 10, 10, 10, 10},  // 1 diggers
    {20, 1, 0, 0, 10, 10, 0, 0, 0, 40, 8, 1, 80, 0, 0, 6, 0},        // 2 launchers
    {30, 3, 0, 0, 30, 30, 0, 0, 0, 0, 10, 2, 10, 10, 0, 0, 14},      // 3 lights, amulets, rings
    {20, 1, 0, 0, 40, 14, 0, 0, 0, 0, 10, 1, 0, 60, 10, 20, 4},      // 4 soft and hard armour
    {20, 2, 0, 0, 30, 20, 0, 0, 0, 0, 10, 1, 0, 60, 20, 20, 20},     // 5 dragon armour and shields
    {14, 2, 0, 0, 30, 14, 0, 0, 0, 0, 20, 1, 0, 40, 10, 10, 4},      // 6 cloaks
    {10, 1, 0, 0, 30, 10, 0, 0, 0, 0, 6, 1, 0, 60, 10, 10, 8},       // 7 shields
    {30, 1, 0, 0, 20, 14, 0, 0, 0, 0, 10, 10, 0, 40, 10, 10, 14},    // 8 helms
    {20, 1, 0, 0, 10, 24, 0, 0, 0, 0, 10, 10, 0, 30, 10, 10, 20},    // 9 crowns
    {10, 1, 0, 0, 16, 10, 0, 0, 0, 0, 6, 1, 20, 50, 10, 10, 4},      // 10 gloves
    {16, 5, 0, 0, 16, 10, 0, 0, 0, 0, 30, 1, 0, 40, 10, 10, 4},      // 11 boots
};

const byte artifact_stat_weights[ABILITY_CLASS_COUNT][ARTIFACT_STAT_COUNT] = {
    {5, 0, 0, 0, 0, 0},  {5, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 5, 0},  {0, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0},  {5, 0, 0, 0, 5, 0},
    {0, 5, 5, 0, 0, 5},  {0, 10, 10, 0, 0, 10}, {0, 0, 0, 10, 5, 0}, {0, 0, 0, 5, 0, 0},
};

const byte artifact_misc_weights[ABILITY_CLASS_COUNT][ARTIFACT_MISC_COUNT] = {
    {8, 7, 10, 10, 3, 10, 10, 5},   // 0
    {8, 7, 10, 10, 3, 10, 10, 5},   // 1
    {8, 7, 0, 10, 3, 10, 10, 5},    // 2
    {8, 5, 0, 10, 3, 10, 10, 7},    // 3
    {8, 7, 0, 10, 3, 10, 10, 5},    // 4
    {8, 7, 0, 10, 5, 10, 10, 5},    // 5
    {8, 7, 0, 10, 3, 10, 10, 5},    // 6
    {8, 7, 0, 10, 3, 10, 8, 5},     // 7
    {8, 7, 0, 10, 5, 13, 8, 5},     // 8
    {8, 7, 0, 10, 5, 13, 8, 5},     // 9
    {8, 7, 0, 10, 3, 10, 12, 5},    // 10
    {8, 20, 0, 10, 3, 10, 8, 5},    // 11
};
