// Storage of the player subsystem's globals.
#include "player/player_state.h"

player_settings_record player_settings;

// The game has one character: a static record, reached through the pointer.
static player_record the_player_record;
player_record *player = &the_player_record;

std::int32_t level_gain_notice = 0;
