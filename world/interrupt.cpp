// Interrupting the player and the side panel's and sub-windows' trackers.
#include "world/interrupt.h"

#include "core/key_reader.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/map_display.h"

// Cancels whatever the player is repeating, and points the health bar and recall windows at a new
// subject. Results are mostly passed on as pending bits in the player record; ending a run can
// also recentre the map and redraw the player's grid directly. Each activity is tested before it
// is cleared, so an idle player gets no needless redraw.
void interrupt_player_action(int stop_search, int)
{
    if (player->command_repeat) {
        player->command_repeat = 0;
        player->pending_redraw |= REDRAW_STATE;
    }
    if (player->rest_count) {
        player->rest_count = 0;
        player->pending_redraw |= REDRAW_STATE;
    }
    if (player->run_steps) {
        player->run_steps = 0;
        if (option_is_on(OPT_center_player) && option_is_on(OPT_run_avoid_center)) recenter_map_panel();
        player->pending_update |= UPDATE_LIGHT_RADIUS;
        if (option_is_on(OPT_hidden_player)) redraw_grid(player->grid_y, player->grid_x);
    }
    if (stop_search && player->search_mode) {
        player->search_mode = 0;
        player->pending_update |= UPDATE_BONUSES;
        player->pending_redraw |= REDRAW_STATE;
    }
    // Reached even when nothing was under way, so with this option on each call drops the keys
    // typed ahead.
    if (option_is_on(OPT_flush_disturb)) discard_pending_keys();
}

void track_monster_health(int monster)
{
    player->health_monster = static_cast<std::int16_t>(monster);
    player->pending_redraw |= REDRAW_HEALTH | REDRAW_MONSTER_MANA;
}

void track_recall_race(int race)
{
    player->recall_race = static_cast<std::int16_t>(race);
    player->pending_window |= WINDOW_MONSTER_RECALL;
}

void track_recall_kind(int kind)
{
    player->recall_kind = static_cast<std::int16_t>(kind);
    player->pending_window |= WINDOW_OBJECT_RECALL;
}
