// Fills the core services' hooks up to the game: the core's options read from the
// option table, messages and error bells logged and shown in the message sub-window,
// and the count typed before a command handed to the quantity prompt.
#include "game/game_hooks.h"

#include "core/core_state.h"
#include "core/key_reader.h"
#include "core/message_log.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/world_state.h"

namespace {

bool game_option_is_on(core_option option)
{
    switch (option) {
    case CORE_OPT_quick_messages: return option_is_on(OPT_quick_messages);
    case CORE_OPT_ring_bell: return option_is_on(OPT_ring_bell);
    case CORE_OPT_fresh_after: return option_is_on(OPT_fresh_after);
    case CORE_OPT_auto_more: return option_is_on(OPT_auto_more);
    case CORE_OPT_hilite_player: return option_is_on(OPT_hilite_player);
    case CORE_OPT_allow_quantity: return option_is_on(OPT_allow_quantity);
    }
    return false;
}

// Messages shown before the character is made, or after it died, are not logged.
void note_message_shown(const char *text, int type)
{
    if (character_exists && !player->dead) log_message(text, type);
    player->pending_window |= WINDOW_MESSAGES;
}

void note_error_bell(const char *reason)
{
    if (!character_exists || !reason) return;
    log_message(reason, BELL_MESSAGE_TYPE);
    player->pending_window |= WINDOW_MESSAGES;
    process_pending_window_updates();
}

int take_command_count()
{
    int count = player->command_argument;
    player->command_argument = 0;
    return count;
}

}  // namespace

void install_game_hooks()
{
    game_hooks.option_is_on = game_option_is_on;
    game_hooks.message_shown = note_message_shown;
    game_hooks.error_bell_rung = note_error_bell;
    game_hooks.take_command_count = take_command_count;
}
