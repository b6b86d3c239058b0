// The fixed tables of character creation: the point costs of the base statistics and
// the sex menu.
#include "player/birth.h"
#include "player/birth_tables.h"

// Each point of a base statistic above 10 costs more than the one before.
const byte stat_point_costs[POINT_BASE_HIGHEST - POINT_BASE_LOWEST + 1] = {0, 1, 2, 4, 7, 11, 16, 22, 30};

const choice_menu_item sex_menu_items[SEX_MENU_COUNT] = {
    {false, "Female", "女性"},
    {false, "Male", "男性"},
};
