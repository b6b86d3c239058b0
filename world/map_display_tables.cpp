// The constant tables of the map display: the breath colours of shimmering monsters,
// the symbols of hallucination and the priorities of the overview map.
#include "world/level_map.h"
#include "world/map_display.h"

// Two colours per breath bit of RF4; the first is the one collected, the second is added
// when a race has only one breath.
const byte breath_color_table[BREATH_COLOR_BITS][2] = {
    {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},     // 0-7: not breaths
    {2, 8},                                                                           // 8 BRTH_ACID
    {6, 14},                                                                          // 9 BRTH_ELEC
    {4, 12},                                                                          // 10 BRTH_FIRE
    {1, 9},                                                                           // 11 BRTH_COLD
    {5, 13},                                                                          // 12 BRTH_POIS
    {3, 4},                                                                           // 13 BRTH_PLAS
    {11, 3},                                                                          // 14 BRTH_LITE
    {8, 2},                                                                           // 15 BRTH_DARK
    {15, 7},                                                                          // 16 BRTH_CONFU
    {11, 15},                                                                         // 17 BRTH_SOUND
    {7, 15},                                                                          // 18 BRTH_SHARD
    {9, 2},                                                                           // 19 BRTH_INER
    {9, 2},                                                                           // 20 BRTH_GRAV
    {1, 14},                                                                          // 21 RF4_XX1X
    {7, 15},                                                                          // 22 BRTH_FORCE
    {12, 10},                                                                         // 23 BRTH_NEXUS
    {13, 5},                                                                          // 24 BRTH_NETHR
    {BREATH_COLOR_STOP, BREATH_COLOR_STOP},                                           // 25 BRTH_CHAOS
    {10, 10},                                                                         // 26 BRTH_DISEN
    {10, 6},                                                                          // 27 BRTH_TIME
    {0, 0},   {0, 0},   {0, 0},   {0, 0},                                             // 28-31
};

const char hallucination_monster_symbols[HALLUCINATION_MONSTER_SYMBOLS + 1] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

const char hallucination_object_symbols[HALLUCINATION_OBJECT_SYMBOLS + 1] = "?/|\\\"!$()_-=[]{},~";

// Looked up in this order; the first feature whose shown glyph matches wins.
const overview_priority_entry overview_priorities[OVERVIEW_PRIORITY_COUNT] = {
    {FEAT_NONE, 2},
    {FEAT_FLOOR, 5},
    {FEAT_SECRET_DOOR, 10},
    {FEAT_QUARTZ, 11},
    {FEAT_MAGMA, 12},
    {FEAT_RUBBLE, 13},
    {FEAT_OPEN_DOOR, 15},
    {FEAT_BROKEN_DOOR, 15},
    {FEAT_CLOSED_DOOR_FIRST, 17},
    {FEAT_MAGMA_TREASURE, 19},
    {FEAT_QUARTZ_TREASURE, 19},
    {FEAT_UP_STAIRCASE, 25},
    {FEAT_DOWN_STAIRCASE, 25},
    {FEAT_UP_SHAFT, 25},
    {FEAT_DOWN_SHAFT, 25},
};
