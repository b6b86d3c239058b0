// The dispatchers of the character's pending work and the tables of their order.
#include "player/pending_work.h"

#include "core/core_state.h"
#include "core/message_log.h"
#include "core/screen_text.h"
#include "data/data_state.h"
#include "magic/spell_lists.h"
#include "monsters/monster_list.h"
#include "monsters/monster_recall.h"
#include "monsters/monster_visibility.h"
#include "objects/inventory.h"
#include "objects/item_selector.h"
#include "objects/squelch.h"
#include "player/bonuses.h"
#include "player/player_state.h"
#include "player/side_panel.h"
#include "records/character_sheet.h"
#include "records/option_table.h"
#include "world/map_display.h"
#include "world/sound_flow.h"
#include "world/view.h"
#include "world/world_state.h"


namespace {

// --- notices ---

void stamp_inscriptions()
{
    stamp_pack_inscriptions();
    stamp_floor_pile_inscriptions();
}

// --- updates ---

void rebuild_sound_flow_0() { spread_sound_flow(true, 0); }
void rebuild_sound_flow_1() { spread_sound_flow(true, 1); }
void refresh_monsters_with_distances() { refresh_all_monsters(true); }
void refresh_monsters() { refresh_all_monsters(false); }

// --- redraws ---

// The race or class name of the character, English when the player asks for English.
const char *pick_entry_name(const char *names, std::uint32_t name, std::uint32_t japanese_name)
{
    if (!names) return "";
    return names + (option_is_on(OPT_english_others) ? name : japanese_name);
}

void draw_race_and_class()
{
    const char *race = "";
    const char *job = "";
    // A missing table or an index beyond its records leaves the name empty, and the field is drawn
    // all the same.
    if (p_race_info && player->race_index < p_race_header.record_count) {
        const p_race_entry &r = p_race_info[player->race_index];
        race = pick_entry_name(p_race_names, r.name, r.japanese_name);
    }
    if (p_class_info && player->class_index < p_class_header.record_count) {
        const p_class_entry &c = p_class_info[player->class_index];
        job = pick_entry_name(p_class_names, c.name, c.japanese_name);
    }
    draw_panel_field(race, 1, 0);
    draw_panel_field(job, 2, 0);
}

void draw_all_stats()
{
    for (int stat = 0; stat < STAT_COUNT; stat++) draw_panel_stat(stat);
}

// The player's own grid takes its colour from the hit points when the player asks
// for that, which only text glyphs can show.
void draw_hit_points()
{
    draw_panel_hit_points();
    if (option_is_on(OPT_hp_changes_color) && graphics_mode_requested == 0) redraw_grid(player->grid_y, player->grid_x);
}

// --- sub-windows ---

void draw_character_basics() { draw_character_sheet(SHEET_PAGE_BASIC); }
void draw_character_flags() { draw_character_sheet(SHEET_PAGE_FLAGS); }

void draw_overview_window()
{
    // The map hands a position back through these, which the window has no use for.
    int row = 0, col = 0;
    draw_overview_map(&row, &col);
}

void draw_monster_recall_window()
{
    // Race 0 means there is none to recall, and the window keeps what it showed.
    if (player->recall_race != 0) show_monster_recall_in_window(player->recall_race);
}

void draw_object_recall_window()
{
    show_book_in_window(player->recall_kind);
}

// The fields a whole redraw of the panel or of the status line draws itself.
constexpr std::uint32_t SIDE_PANEL_FIELDS = 0x000003FF | REDRAW_HEALTH | REDRAW_MONSTER_MANA | REDRAW_TIMED_RESISTS;
constexpr std::uint32_t STATUS_LINE_FIELDS = REDRAW_CUT | REDRAW_STUN | REDRAW_HUNGER | 0x007F0000;

// Clears each set bit of the word, in the table's order, before its work.
void serve_bits(std::uint32_t *word, pending_work_entry *table, int count)
{
    // The word is read afresh for each entry, so work that raises a later bit has it served in
    // this same pass, while an earlier bit waits for the next call. Clearing before the work
    // matters too: a bit the work raises again for itself survives. Since also_clears drops bits
    // not yet reached, an entry that covers others must stand before them in its table.
    for (int i = 0; i < count; i++) {
        const pending_work_entry &entry = table[i];
        if (!(*word & entry.bit)) continue;
        *word &= ~(entry.bit | entry.also_clears);
        entry.work();
    }
}

// Whether the level's display may change: a character is in play and no overlay holds
// the screen.
bool can_touch_the_screen() { return character_exists && screen_busy_count == 0; }

// Draws the content into every existing window that shows it, each made active for
// that and refreshed.
void draw_in_windows_showing(std::uint32_t bit, void (*draw)())
{
    for (int i = 0; i < WINDOW_TERMINAL_COUNT; i++) {
        terminal *t = window_terminals[i];
        if (!t || !(player_settings.window_content_flags[i] & bit)) continue;
        // The drawing functions take no window and write to the active terminal, so each window is
        // selected in turn and the former one restored. If none was active before, the last window
        // drawn stays selected.
        terminal *previous = active_terminal;
        select_terminal(t);
        draw();
        refresh_terminal();
        if (previous) select_terminal(previous);
    }
}

}  // namespace

// Stacks are merged before sorting, so the sort works on the final entries.
pending_work_entry pending_notice_work[PENDING_NOTICE_WORK_COUNT] = {
    {NOTICE_COMBINE_PACK, 0, merge_pack_stacks},
    {NOTICE_SORT_PACK, 0, sort_pack_items},
    {NOTICE_AUTOINSCRIBE, 0, stamp_inscriptions},
};

// The light radius comes before the bonuses, which add it to infravision.
pending_work_entry pending_update_work[PENDING_UPDATE_WORK_COUNT] = {
    {UPDATE_LIGHT_RADIUS, 0, recompute_light_radius},
    {UPDATE_BONUSES, 0, recompute_bonuses},
    {UPDATE_MAX_HP, 0, recompute_max_hp},
    {UPDATE_MAX_MANA, 0, recompute_max_mana},
    {UPDATE_SPELLS, 0, recompute_spells},
};

// Old view marks are cleared before the view is computed; the reverse order would wipe the new
// ones. The refresh with distances also covers the plain one and clears its bit, so with both
// pending the monsters are gone through once.
pending_work_entry pending_level_update_work[PENDING_LEVEL_UPDATE_WORK_COUNT] = {
    {UPDATE_FORGET_VIEW, 0, clear_view_marks},
    {UPDATE_VIEW, 0, recompute_view},
    {UPDATE_FLOW_MAP_0, 0, rebuild_sound_flow_0},
    {UPDATE_FLOW_MAP_1, 0, rebuild_sound_flow_1},
    {UPDATE_MONSTER_DISTANCES, UPDATE_MONSTERS, refresh_monsters_with_distances},
    {UPDATE_MONSTERS, 0, refresh_monsters},
    {UPDATE_PANEL, 0, recenter_map_panel},
};

// The two whole redraws stand ahead of the fields they clear. With REDRAW_SIDE_PANEL and
// REDRAW_HEALTH both set, the panel is drawn once and the separate health bar is skipped.
pending_work_entry pending_redraw_work[PENDING_REDRAW_WORK_COUNT] = {
    {REDRAW_MAP, 0, redraw_map_panel},
    {REDRAW_SIDE_PANEL, SIDE_PANEL_FIELDS, draw_whole_side_panel},
    {REDRAW_RACE_CLASS, 0, draw_race_and_class},
    {REDRAW_TITLE, 0, draw_panel_title},
    {REDRAW_LEVEL, 0, draw_panel_level},
    {REDRAW_EXPERIENCE, 0, draw_panel_experience},
    {REDRAW_STATS, 0, draw_all_stats},
    {REDRAW_TIMED_RESISTS, 0, draw_panel_resists},
    {REDRAW_ARMOR, 0, draw_panel_armor},
    {REDRAW_HP, 0, draw_hit_points},
    {REDRAW_MANA, 0, draw_panel_mana},
    {REDRAW_GOLD, 0, draw_panel_gold},
    {REDRAW_EQUIPMENT_GLYPHS, 0, draw_panel_equipment_glyphs},
    {REDRAW_DEPTH, 0, draw_status_depth},
    {REDRAW_HEALTH, 0, draw_monster_health_bar},
    {REDRAW_MONSTER_MANA, 0, draw_monster_mana_bar},
    {REDRAW_STATUS_LINE, STATUS_LINE_FIELDS, draw_whole_status_line},
    {REDRAW_CUT, 0, draw_status_cut},
    {REDRAW_STUN, 0, draw_status_stun},
    {REDRAW_HUNGER, 0, draw_status_hunger},
    {REDRAW_BLIND, 0, draw_status_blind},
    {REDRAW_CONFUSED, 0, draw_status_confused},
    {REDRAW_AFRAID, 0, draw_status_afraid},
    {REDRAW_POISONED, 0, draw_status_poisoned},
    {REDRAW_STATE, 0, draw_status_state},
    {REDRAW_SPEED, 0, draw_status_speed},
    {REDRAW_STUDY, 0, draw_status_study},
};

// process_pending_window_updates walks this table itself and ignores also_clears, so a value other
// than 0 there would have no effect.
pending_work_entry pending_window_work[PENDING_WINDOW_WORK_COUNT] = {
    {WINDOW_PACK, 0, draw_pack_window},
    {WINDOW_MONSTER_LIST, 0, list_visible_monsters_in_window},
    {WINDOW_EQUIPMENT, 0, draw_equipment_window},
    {WINDOW_CHARACTER, 0, draw_character_basics},
    {WINDOW_CHARACTER_FLAGS, 0, draw_character_flags},
    {WINDOW_MESSAGES, 0, draw_message_window},
    {WINDOW_OVERVIEW, 0, draw_overview_window},
    {WINDOW_MONSTER_RECALL, 0, draw_monster_recall_window},
    {WINDOW_OBJECT_RECALL, 0, draw_object_recall_window},
};

void process_pending_notices()
{
    serve_bits(&player->pending_notice, pending_notice_work, PENDING_NOTICE_WORK_COUNT);
}

void process_pending_updates()
{
    if (!player->pending_update) return;
    serve_bits(&player->pending_update, pending_update_work, PENDING_UPDATE_WORK_COUNT);
    // The character's own values are recomputed even with no character in play or under an
    // overlay. The level's bits stay in the word until the screen is free.
    if (!can_touch_the_screen()) return;
    serve_bits(&player->pending_update, pending_level_update_work, PENDING_LEVEL_UPDATE_WORK_COUNT);
}

void process_pending_redraws()
{
    // When the screen may not be touched the bits are kept, so the redraws are delayed and not
    // lost.
    if (!player->pending_redraw || !can_touch_the_screen()) return;
    serve_bits(&player->pending_redraw, pending_redraw_work, PENDING_REDRAW_WORK_COUNT);
}

void process_pending_window_updates()
{
    if (!player->pending_window) return;
    std::uint32_t shown = 0;
    for (int i = 0; i < WINDOW_TERMINAL_COUNT; i++)
        if (window_terminals[i]) shown |= player_settings.window_content_flags[i];
    // Bits that no existing window shows are dropped. If pack and messages are pending but the
    // windows show only messages, the pack bit goes, and a window set to the pack later needs it
    // raised again.
    player->pending_window &= shown;

    for (int i = 0; i < PENDING_WINDOW_WORK_COUNT; i++) {
        const pending_work_entry &entry = pending_window_work[i];
        if (!(player->pending_window & entry.bit)) continue;
        player->pending_window &= ~entry.bit;
        draw_in_windows_showing(entry.bit, entry.work);
    }
}

void process_all_pending_flags()
{
    // Updates run first, so the redraw and window bits they raise are served in this same call.
    // Notices are not handled here and need process_pending_notices.
    if (player->pending_update) process_pending_updates();
    if (player->pending_redraw) process_pending_redraws();
    if (player->pending_window) process_pending_window_updates();
}

void draw_message_window()
{
    int width = 0, height = 0;
    if (query_terminal_size(&width, &height) != 0) return;
    // Age 0 goes on the bottom row and higher ages above it: in a window of 24 rows, age 0 lands
    // on row 23 and age 23 on row 0.
    for (int age = 0; age < height; age++) {
        draw_colored_text_clear_rest(fetch_message_color(age), fetch_message_text(age), height - 1 - age, 0);
    }
}
