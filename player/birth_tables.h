// The menu tables of the birth screens (the point costs are in player/birth.h).
#pragma once

#include "player/birth.h"

// Entry 0 female, 1 male: the index is the sex_index chosen.
constexpr int SEX_MENU_COUNT = 2;
extern const choice_menu_item sex_menu_items[SEX_MENU_COUNT];
