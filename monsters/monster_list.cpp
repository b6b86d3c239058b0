// The level's monster list: its storage.
#include "monsters/monster_list.h"

monster_instance *monster_list = nullptr;
std::int16_t monster_high_mark = 1;
std::int16_t monster_live_count = 0;

void list_visible_monsters_in_window() {}
