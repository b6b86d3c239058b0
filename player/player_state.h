// The global state of the player subsystem, declared in one place.
#pragma once

#include <cstdint>

#include "player/player_record.h"

extern player_settings_record player_settings;   // options and window choices
extern player_record *player;                    // the one character; never null
// 1 only while the pending work of a level gain is served: raised maximum hit points
// and mana are announced then and at no other time.
extern std::int32_t level_gain_notice;
