// The game runner: the set-up of a game, the loop over levels, the game turns of one
// level and the player's turn. Sets the game runner's globals (world/world_state.h).
#include "game/game_runner.h"

#include <cstring>

#include "core/clock.h"
#include "core/core_state.h"
#include "core/exits.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/random.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "game/command_dispatcher.h"
#include "magic/player_effects.h"
#include "monsters/monster_list.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_visibility.h"
#include "monsters/monsters_state.h"
#include "monsters/player_ghosts.h"
#include "objects/flavours.h"
#include "objects/floor_piles.h"
#include "objects/guild_quests.h"
#include "objects/inventory.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/objects_state.h"
#include "objects/random_artifacts.h"
#include "player/character_creation.h"
#include "player/command_reader.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/running.h"
#include "player/targeting.h"
#include "player/timed_effects.h"
#include "records/close_game.h"
#include "records/notes_journal.h"
#include "records/option_table.h"
#include "records/pref_files.h"
#include "records/save_commands.h"
#include "records/savefile_reader.h"
#include "records/small_commands.h"
#include "world/generate.h"
#include "world/interrupt.h"
#include "world/level_map.h"
#include "world/map_display.h"
#include "world/sound_flow.h"
#include "world/view.h"
#include "world/world_state.h"
#include "world/world_upkeep.h"

namespace {

const int MAIN_TERMINAL_MIN_WIDTH = 80;
const int MAIN_TERMINAL_MIN_HEIGHT = 24;
const std::uint32_t SEED_LIMIT = 0x10000000u;
const int NOISE_LIMIT = 10000;
const int TURN_ENERGY = 100;          // a creature acts once it has this much
const int LIST_SPARE_SLOTS = 32;      // compaction keeps this many slots free
const int MONSTER_COMPACTION = 64;
const int OBJECT_COMPACTION = 64;
const int ABORT_CHECK_PERIOD = 128;   // resting looks for a key press this often
// A rest until healed or as needed ends when nothing it waits for has changed in this
// many game turns: about a thousand turns of the player, far longer than any real
// recovery takes to show.
const std::int32_t REST_STALL_LIMIT = 10000;
const int FEELING_SQUARE_BONUS = 15;
const int EXPLORATION_LIMIT = 100;
const int KNOCKED_OUT_STUN = 100;
const std::int16_t REVIVED_FOOD = 14999;

// Detection marks of monster_state_flags.
const std::uint32_t MONSTER_DETECTED_NOW = 0x40;   // detected during this turn
const std::uint32_t MONSTER_SHOWN_BY_DETECTION = 0x80;   // shown until the player's next turn

// Guild quest kinds that leaving a level can fail.
const int QUEST_KILL_RACE = 3;
const int QUEST_KILL_UNIQUE = 4;
const int QUEST_VAULT_ITEM = 5;
const int QUEST_NEST = 6;
const int QUEST_PIT = 7;
const int QUEST_FORTRESS = 8;

// Each pending-work word that has bits, in the order notices, updates, redraws, windows.
void serve_pending_work()
{
    if (player->pending_notice) process_pending_notices();
    if (player->pending_update) process_pending_updates();
    if (player->pending_redraw) process_pending_redraws();
    if (player->pending_window) process_pending_window_updates();
}

// After each phase of a game turn: the pending work, the cursor back on the player.
void finish_turn_phase()
{
    serve_pending_work();
    move_cursor_to_grid(player->grid_y, player->grid_x);
    if (option_is_on(OPT_fresh_after)) refresh_terminal();
}

}  // namespace

// ---------------------------------------------------------------- confirmations

bool confirm_wizard_mode()
{
    if (option_is_on(OPT_verify_special) && !(player->score_exclusions & EXCLUDED_WIZARD) && !player->dead) {
        show_message("あなたは今ウィザードモードに入ろうとしています！ウィザード");
        show_message("モードは一種のインチキであり、入るとスコアが記録されません！");
        settle_message_line();
        if (!ask_yes_no("本当にウィザードモードに入りたいのですか? ")) return false;
    }
    player->score_exclusions |= EXCLUDED_WIZARD;
    return true;
}

bool confirm_debug_mode()
{
    if (option_is_on(OPT_verify_special) && !(player->score_exclusions & EXCLUDED_DEBUG)) {
        show_message("あなたは今、危険かつサポート対象外のデバッグコマンドを使おうとし");
        show_message("ています。あなたのマシンやセーブファイルが破壊される可能性あり！");
        settle_message_line();
        if (!ask_yes_no("本当にデバッグコマンドを使用したいのですか? ")) return false;
    }
    player->score_exclusions |= EXCLUDED_DEBUG;
    return true;
}

// ---------------------------------------------------------------- recall sub-window

// The part of a race's lore that the recall text shows and that changes during play.
struct recall_lore_copy {
    byte blows_seen[4];
    std::uint32_t learned[7];
    byte casts_seen;
};

namespace {

int recalled_race = 0;
recall_lore_copy recalled_lore;

recall_lore_copy copy_recall_lore(int race)
{
    recall_lore_copy copy{};
    if (!monster_memory_table || !game_limits || race <= 0 || race >= game_limits->monster_count) return copy;
    const monster_memory &lore = monster_memory_table[race];
    std::memcpy(copy.blows_seen, lore.blows_seen, sizeof copy.blows_seen);
    std::memcpy(copy.learned, lore.learned, sizeof copy.learned);
    copy.casts_seen = lore.casts_seen;
    return copy;
}

bool same_recall_lore(const recall_lore_copy &a, const recall_lore_copy &b)
{
    return std::memcmp(a.blows_seen, b.blows_seen, sizeof a.blows_seen) == 0 &&
           std::memcmp(a.learned, b.learned, sizeof a.learned) == 0 && a.casts_seen == b.casts_seen;
}

}  // namespace

void refresh_recall_if_lore_changed()
{
    int race = player->recall_race;
    if (race == 0) return;
    recall_lore_copy now = copy_recall_lore(race);
    if (race == recalled_race && same_recall_lore(now, recalled_lore)) return;
    recalled_race = race;
    recalled_lore = now;
    player->pending_window |= WINDOW_MONSTER_RECALL;
    process_pending_window_updates();
}

// ---------------------------------------------------------------- game start

void load_startup_pref_files()
{
    load_pref_file("user.prf");
    load_pref_file("user.scb");
    load_pref_file("classes.prf");
    load_pref_file("races.prf");
    // The base name holds only letters, digits, "_" and Shift-JIS characters by now.
    char name[sizeof player_settings.base_name + 8];
    format_bounded(name, sizeof name, "%s.prf", player_settings.base_name);
    load_pref_file(name);
    load_command_menu_file("menu.prf");
}

namespace {

// Loads the savefile, or makes a new character, and sets up everything a game needs
// before its first level; the screen counts as busy throughout.
void set_up_game(bool new_game)
{
    screen_busy_count++;
    terminal *main_terminal = window_terminals[0];
    if (!main_terminal) terminate_program("メイン・ウィンドウが存在しません");
    select_terminal(main_terminal);
    if (main_terminal->height < MAIN_TERMINAL_MIN_HEIGHT || main_terminal->width < MAIN_TERMINAL_MIN_WIDTH) {
        terminate_program("メイン・ウィンドウが小さすぎます");
    }
    set_cursor_visibility(0);

    if (!restore_saved_game()) terminate_program("セーブファイルが壊れています");
    if (!character_loaded) {
        new_game = true;
        level_exists = false;
    }

    if (player_settings.base_name[0] == '\0') {
        copy_string_bounded(player_settings.base_name, "PLAYER", sizeof player_settings.base_name);
    }
    // No state came from a savefile: start the generator afresh from the clock.
    if (random_state.quick_mode) {
        random_state.quick_mode = 0;
        seed_random_state(static_cast<std::uint32_t>(read_clock_seconds()));
    }

    if (new_game) {
        level_exists = false;
        player->dungeon_level = 0;
        flavour_seed = static_cast<std::uint32_t>(pick_random_below(SEED_LIMIT));
        town_seed = static_cast<std::uint32_t>(pick_random_below(SEED_LIMIT));
        random_artifact_seed = static_cast<std::uint32_t>(pick_random_below(SEED_LIMIT));
        create_new_character();
        if (option_is_on(OPT_adult_rand_artifacts)) generate_random_artifacts(random_artifact_seed, true);
        game_turn = 1;
    }

    derive_savefile_name(savefile_path[0] == '\0');

    // The note takes the whole row, which may still hold the last messages of the
    // character's creation; the next message starts the line afresh without waiting.
    message_line_state.text_on_line = 0;
    draw_text_clear_rest("お待ち下さい...", 0, 0);
    refresh_terminal();

    if (start_wizard && confirm_wizard_mode()) player->wizard_mode = 1;

    prepare_flavours();
    restore_default_visuals();
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT | WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS |
                              WINDOW_MESSAGES | WINDOW_MONSTER_RECALL;
    process_pending_window_updates();
    load_startup_pref_files();

    // Both forced: the rogue-like keys win.
    if (force_standard_keyset) player_settings.option_bytes[OPT_rogue_like_commands] = 0;
    if (force_roguelike_keyset) player_settings.option_bytes[OPT_rogue_like_commands] = 1;
    send_terminal_action(action_settings_changed, 0);

    if (!option_is_on(OPT_adult_ironman) && !option_is_on(OPT_adult_no_stores)) {
        remove_ironman_only_kinds();
        remove_ironman_only_egos();
    }

    if (!level_exists) generate_new_level();

    character_exists = true;
    object_generation_mode = 0;
    if (screen_busy_count > 0) screen_busy_count--;
    player->game_active = 1;
    if (player->hp < 0) player->dead = 1;
}

}  // namespace

// ---------------------------------------------------------------- between levels

namespace {

// Leaving the level of a guild quest before it is done can fail the quest.
void settle_guild_quest_on_leaving()
{
    int level = player->guild_quest_level;
    if (level == 0) return;
    int kind = get_quest_type_at_level(level);
    if (kind == 0) return;
    const quest_entry &quest = quest_info[find_quest_at_level(level)];
    switch (kind) {
    case QUEST_KILL_RACE:
    case QUEST_KILL_UNIQUE:
        if (level != player->dungeon_level && quest.started && quest.active_level != 0 && pick_random_below(10) == 0) {
            fail_guild_quest();
        }
        break;
    case QUEST_VAULT_ITEM:
        if (quest.started && find_quest_item_in_pack() < 0) fail_guild_quest();
        break;
    case QUEST_NEST:
    case QUEST_PIT:
    case QUEST_FORTRESS:
        if (quest.started && quest.active_level != 0) fail_guild_quest();
        break;
    default:
        break;
    }
}

// A death refused in wizard mode or with "cheat_live": back to life, in the town.
void revive_character()
{
    if (player->social_class != 0) {
        player->social_class = 0;
        player->age = 0;
    }
    player->age++;
    player->score_exclusions |= EXCLUDED_REVIVED;
    show_message("ウィザードモードに念を送り、死を欺いた。");
    settle_message_line();

    player->dead = 0;
    restore_player_wholly();
    change_food_counter(REVIVED_FOOD);
    if (player->recall_timer) {
        show_message("張りつめた大気が流れ去った...");
        settle_message_line();
        player->recall_timer = 0;
    }
    copy_string_bounded(player->death_cause, "死の欺き", sizeof player->death_cause);
    player->dungeon_level = 0;
    player->leaving_level = 1;
}

// Between two levels; false when the game is over.
bool leave_level()
{
    serve_pending_work();
    set_monster_target(0);
    track_monster_health(0);
    clear_view_marks();

    // ^X, or a quit that leaves the character alive.
    if (!player->game_active && !player->dead) return false;

    if (greater_vault_name[0]) {
        if (option_is_on(OPT_adult_take_notes)) {
            char note[GREATER_VAULT_NAME_SIZE + 64];
            format_bounded(note, sizeof note, "%sに入ることなく階を去った。", greater_vault_name);
            write_note_entry(note, player->dungeon_level);
        }
        greater_vault_name[0] = '\0';
    }

    clear_object_list();
    clear_monster_list();
    settle_guild_quest_on_leaving();
    settle_message_line();

    if (player->game_active && player->dead && (player->wizard_mode || option_is_on(OPT_cheat_live)) &&
        !ask_yes_no("死にますか? ")) {
        revive_character();
    }
    return !player->dead;
}

}  // namespace

void play_game(bool new_game)
{
    set_up_game(new_game);
    for (;;) {
        run_dungeon_level();
        if (!leave_level()) break;
        generate_new_level();
    }
    close_game();
}

// ---------------------------------------------------------------- level start

namespace {

// The staircase the player arrived by, under the player, where the level allows one.
void place_arrival_stair()
{
    int stair = player->arrival_stair;
    player->arrival_stair = 0;
    // Only a staircase is ever placed, whatever the field holds.
    if (stair < FEAT_UP_STAIRCASE || stair > FEAT_DOWN_SHAFT) return;
    int depth = player->dungeon_level;
    int quest_kind = get_quest_type_at_level(depth);
    bool fixed_quest = quest_kind == QUEST_FIXED || quest_kind == QUEST_FIXED_UNIQUE;
    // A fixed quest's level is left only upwards.
    if (fixed_quest && (stair == FEAT_DOWN_STAIRCASE || stair == FEAT_DOWN_SHAFT)) return;
    if (depth == 0 || !option_is_on(OPT_dungeon_stair)) return;
    int y = player->grid_y, x = player->grid_x;
    if (!check_grid_in_level(y, x) || !check_grid_changeable(y, x)) return;
    destroy_objects_at_grid(y, x);
    set_grid_feature(y, x, stair);
    level_map.grid_info[y][x] |= GRID_REMEMBERED;
}

void start_level()
{
    // An origin no panel can have, so that the first recentring redraws everything.
    player->panel_row = player->level_height;
    player->panel_col = player->level_width;
    player->leaving_level = 0;
    player->command_key = 0;
    player->next_command_key = 0;
    player->command_repeat = 0;
    player->command_argument = 0;
    player->command_direction = 0;

    set_monster_target(0);
    track_monster_health(0);
    monster_shimmer_pending = true;
    monster_mark_repair_pending = true;
    monster_show_repair_pending = true;
    interrupt_player_action(1, 0);

    if (player->max_level < player->level) player->max_level = player->level;
    if (player->deepest_level < player->dungeon_level) player->deepest_level = player->dungeon_level;
    if (player->recall_level < player->dungeon_level) player->recall_level = player->dungeon_level;

    place_arrival_stair();

    recenter_map_panel();
    settle_message_line();

    // The first recomputations of a level say nothing of raised maxima.
    silent_update_count++;
    blank_terminal();
    player->pending_update |= UPDATE_BONUSES | UPDATE_MAX_HP | UPDATE_MAX_MANA | UPDATE_SPELLS | UPDATE_LIGHT_RADIUS;
    process_pending_updates();
    player->pending_update |= UPDATE_MONSTER_DISTANCES | UPDATE_FORGET_VIEW | UPDATE_VIEW;
    player->pending_redraw |= REDRAW_MAP | REDRAW_SIDE_PANEL | REDRAW_STATUS_LINE | REDRAW_TIMED_RESISTS |
                              REDRAW_EQUIPMENT_GLYPHS;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT | WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS |
                              WINDOW_OVERVIEW | WINDOW_MONSTER_RECALL | WINDOW_MONSTER_LIST;
    process_pending_updates();
    process_pending_redraws();
    process_pending_window_updates();
    if (silent_update_count > 0) silent_update_count--;

    player->pending_update |= UPDATE_BONUSES | UPDATE_MAX_HP | UPDATE_MAX_MANA | UPDATE_SPELLS;
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    serve_pending_work();
    refresh_terminal();
}

}  // namespace

void run_dungeon_level()
{
    start_level();
    if (player->dead) return;

    int depth = player->dungeon_level;
    if (player->guild_quest_level == depth && get_quest_type_at_level(depth) != 0) {
        quest_info[find_quest_at_level(depth)].started = 1;
    }
    if (depth > 0) {
        if (level_feeling_known) show_level_feeling();
        if (ghost_bone_number) announce_player_ghost();
    }
    object_level = static_cast<std::int16_t>(depth);
    monster_level = static_cast<std::int16_t>(depth);

    while (!player->leaving_level) run_game_turn();
}

// ---------------------------------------------------------------- game turn

namespace {

void compact_level_lists()
{
    int monster_size = game_limits ? game_limits->monster_list_size : 0;
    if (monster_live_count + LIST_SPARE_SLOTS > monster_size) compress_monster_list(MONSTER_COMPACTION);
    if (monster_live_count + LIST_SPARE_SLOTS < monster_high_mark) compress_monster_list(0);
    int object_size = game_limits ? game_limits->object_list_size : 0;
    if (object_live_count + LIST_SPARE_SLOTS > object_size) compress_object_list(OBJECT_COMPACTION);
    if (object_live_count + LIST_SPARE_SLOTS < object_high_mark) compress_object_list(0);
}

// Everyone gains the energy of their speed. A monster's store is one byte, but every
// monster with 100 or more has just spent 100 of it, so it cannot pass 255 here.
void grant_turn_energy()
{
    player->energy = static_cast<std::int16_t>(player->energy + energy_for_speed(player->speed));
    if (!monster_list) return;
    for (int i = monster_high_mark - 1; i >= 1; i--) {
        monster_instance &m = monster_list[i];
        if (m.race == 0) continue;
        m.energy = static_cast<byte>(m.energy + energy_for_speed(m.speed));
    }
}

}  // namespace

void run_game_turn()
{
    compact_level_lists();

    // Monsters with more energy than the player act before the player does.
    while (player->energy >= TURN_ENERGY && !player->leaving_level) {
        run_monster_turns(player->energy + 1);
        if (!player->leaving_level) run_player_turn();
    }
    finish_turn_phase();
    if (player->leaving_level) return;

    run_monster_turns(TURN_ENERGY);
    finish_turn_phase();
    if (player->leaving_level) return;

    run_world_upkeep();
    finish_turn_phase();
    if (player->leaving_level) return;

    grant_turn_energy();
    game_turn++;
}

// ---------------------------------------------------------------- player turn

namespace {

// What a rest until healed or as needed waits to see change.
struct rest_state {
    std::int16_t hp, mana, recall_timer;
    std::uint16_t hp_frac, mana_frac;
    std::int16_t timed[TIMED_COUNT];
};

rest_state take_rest_state()
{
    rest_state s{};
    s.hp = player->hp;
    s.hp_frac = player->hp_frac;
    s.mana = player->mana;
    s.mana_frac = player->mana_frac;
    s.recall_timer = player->recall_timer;
    std::memcpy(s.timed, player->timed_effects, sizeof s.timed);
    return s;
}

// The rest under watch: what it last saw, when, and when that last changed.
struct rest_watch_record {
    bool watching;
    std::int32_t seen_turn;
    std::int32_t changed_turn;
    rest_state seen;
};
rest_watch_record rest_watch;

// True when the rest has waited REST_STALL_LIMIT game turns without anything it waits
// for changing: then no rest could end it (nothing recovers, or nothing can).
bool is_rest_stalled()
{
    const rest_state now = take_rest_state();
    // A rest is new when none was watched on the player's turns just before.
    const bool new_rest = !rest_watch.watching || game_turn < rest_watch.seen_turn ||
                          game_turn - rest_watch.seen_turn > ABORT_CHECK_PERIOD;
    rest_watch.watching = true;
    rest_watch.seen_turn = game_turn;
    if (new_rest || std::memcmp(&now, &rest_watch.seen, sizeof now) != 0) {
        rest_watch.seen = now;
        rest_watch.changed_turn = game_turn;
        return false;
    }
    return game_turn - rest_watch.changed_turn >= REST_STALL_LIMIT;
}

// Resting until healed, or as needed, ends once there is nothing left to wait for, or
// once waiting has long stopped making a difference.
void check_rest_finished()
{
    if (player->rest_count != -1 && player->rest_count != -2) {
        rest_watch.watching = false;
        return;
    }
    if (is_rest_stalled()) {
        interrupt_player_action(0, 0);
        show_message("休んでも何も変わらないので、休憩をやめた。");
        return;
    }
    if (player->hp < player->max_hp || player->mana < player->max_mana) return;
    if (player->rest_count == -2) {
        const std::int16_t *t = player->timed_effects;
        if (t[TIMED_BLIND] || t[TIMED_CONFUSED] || t[TIMED_POISONED] || t[TIMED_AFRAID] || t[TIMED_STUN] ||
            t[TIMED_CUT] || t[TIMED_SLOW] || t[TIMED_PARALYZED] || t[TIMED_HALLUCINATING] || player->recall_timer) {
            return;
        }
    }
    interrupt_player_action(0, 0);
}

// Whether this turn of the player is the first at or after a multiple of the abort
// period: the player acts only every few game turns, seldom on the multiple itself.
bool is_first_turn_of_abort_period()
{
    int energy = energy_for_speed(player->speed);
    if (energy < 1) energy = 1;
    // The player acts at least once in any run of this many game turns.
    const int turns_between_actions = (TURN_ENERGY + energy - 1) / energy;
    return game_turn % ABORT_CHECK_PERIOD < turns_between_actions;
}

// A key pressed while running, repeating or resting interrupts it.
void check_player_abort()
{
    if (option_is_on(OPT_avoid_abort)) return;
    bool resting_check = player->rest_count != 0 && is_first_turn_of_abort_period();
    if (!player->run_steps && !player->command_repeat && !resting_check) return;
    key_scan = 1;
    if (read_key() == 0) return;
    discard_pending_keys();
    interrupt_player_action(0, 0);
    show_message("中断しました。");
}

// What no longer fits the pack falls to the floor before the next command.
void drop_pack_overflow()
{
    object_instance &overflow = inventory[INVENTORY_OVERFLOW_SLOT];
    if (overflow.kind == 0) return;
    interrupt_player_action(0, 0);
    show_message("ザックからアイテムがあふれた！");
    char name[80];
    format_object_name(name, sizeof name, &overflow, true, 3);
    show_message_format("%sが落ちた。(%c)", name, get_slot_label(INVENTORY_OVERFLOW_SLOT));
    scatter_object_near(&overflow, 0, player->grid_y, player->grid_x);
    change_pack_item_count(INVENTORY_OVERFLOW_SLOT, -255);
    show_pack_item_count(INVENTORY_OVERFLOW_SLOT);
    remove_empty_pack_item(INVENTORY_OVERFLOW_SLOT);
    serve_pending_work();
}

// Feeling squares and the way into a greater vault, on the player's grid.
void note_player_grid()
{
    int y = player->grid_y, x = player->grid_x;
    if (!check_grid_in_level(y, x)) return;
    std::uint16_t &info = level_map.grid_info[y][x];
    if (info & GRID_FEELING) {
        int counter = exploration_counter + FEELING_SQUARE_BONUS;
        exploration_counter = static_cast<byte>(counter > EXPLORATION_LIMIT ? EXPLORATION_LIMIT : counter);
        info &= static_cast<std::uint16_t>(~GRID_FEELING);
    }
    if ((info & GRID_GREATER_VAULT) && greater_vault_name[0]) {
        if (option_is_on(OPT_adult_take_notes)) {
            char note[GREATER_VAULT_NAME_SIZE + 32];
            format_bounded(note, sizeof note, "%sに入った。", greater_vault_name);
            write_note_entry(note, player->dungeon_level);
        }
        greater_vault_name[0] = '\0';
    }
}

// After an action that took time: shimmering monsters are redrawn, and monsters shown
// only by a detection of an earlier turn drop out of sight.
void repair_monster_marks()
{
    if (player->timed_effects[TIMED_HALLUCINATING]) player->pending_redraw |= REDRAW_MAP;
    if (!monster_list) return;
    if (!option_is_on(OPT_avoid_other) && monster_shimmer_pending) {
        monster_shimmer_pending = false;
        for (int i = 1; i < monster_high_mark; i++) {
            const monster_instance &m = monster_list[i];
            if (m.race == 0 || !monster_info || !game_limits || m.race >= game_limits->monster_count) continue;
            if (!(monster_info[m.race].flags[0] & RF1_ATTR_MULTI)) continue;
            monster_shimmer_pending = true;
            redraw_grid(m.y, m.x);
        }
    }
    if (monster_mark_repair_pending) {
        monster_mark_repair_pending = false;
        for (int i = 1; i < monster_high_mark; i++) {
            monster_instance &m = monster_list[i];
            if (m.race == 0 || !(m.state & MONSTER_SHOWN_BY_DETECTION)) continue;
            if (m.state & MONSTER_DETECTED_NOW) {
                monster_mark_repair_pending = true;
            } else {
                m.state &= ~MONSTER_SHOWN_BY_DETECTION;
                refresh_monster_visibility(i, false);
            }
        }
    }
}

void clear_detected_now_marks()
{
    if (!monster_show_repair_pending) return;
    monster_show_repair_pending = false;
    if (!monster_list) return;
    for (int i = 1; i < monster_high_mark; i++) monster_list[i].state &= ~MONSTER_DETECTED_NOW;
}

// One pass: the next command, or a turn of paralysis, resting, running or a repeat.
void take_one_command()
{
    serve_pending_work();
    move_cursor_to_grid(player->grid_y, player->grid_x);
    if (option_is_on(OPT_fresh_before)) refresh_terminal();

    drop_pack_overflow();

    if (player->next_command_key == 0) player->item_list_shown = 0;
    player->energy_used = 0;

    if (player->timed_effects[TIMED_PARALYZED] || player->timed_effects[TIMED_STUN] >= KNOCKED_OUT_STUN) {
        player->energy_used = TURN_ENERGY;
    } else if (player->rest_count) {
        if (player->rest_count > 0) {
            player->rest_count--;
            player->pending_redraw |= REDRAW_STATE;
        }
        player->energy_used = TURN_ENERGY;
    } else if (player->run_steps) {
        advance_run(0);
    } else if (player->command_repeat) {
        message_line_state.text_on_line = 0;
        draw_text_clear_rest("", 0, 0);
        dispatch_command();
        if (player->command_repeat) {
            player->command_repeat--;
            player->pending_redraw |= REDRAW_STATE;
        }
    } else {
        refresh_recall_if_lore_changed();
        move_cursor_to_grid(player->grid_y, player->grid_x);
        read_command(false);
        dispatch_command();
    }

    note_player_grid();

    if (player->energy_used) {
        player->energy = static_cast<std::int16_t>(player->energy - player->energy_used);
        repair_monster_marks();
    }
    clear_detected_now_marks();
}

}  // namespace

void run_player_turn()
{
    check_rest_finished();
    check_player_abort();

    do {
        take_one_command();
    } while (!player->energy_used && !player->leaving_level);

    int noise = player->noise;
    if (player->rest_count) noise /= 2;
    noise += player_noise + pending_noise;
    pending_noise = 0;
    if (noise > NOISE_LIMIT) noise = NOISE_LIMIT;
    if (noise < 0) noise = 0;
    player_noise = static_cast<std::int16_t>(noise);

    spread_sound_flow(false, 0);
    spread_sound_flow(false, 1);
    update_scent_map();

    if (!(player->exposure_score == 100 && player->hp < player->max_hp)) player->exposure_score = 0;
}
