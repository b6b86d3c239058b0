// Storage of the player subsystem's globals.
#include "player/player_state.h"

player_settings_record player_settings;

namespace {

// The game has one character: a static record, reached through the pointer.
player_record the_player_record;

}  // namespace

player_record *player = &the_player_record;

std::int32_t level_gain_notice = 0;
