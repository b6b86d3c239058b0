// The option table: every on/off option of the game by number, with its name,
// its Japanese text, its default and its place on the option pages. The option
// bytes themselves live in player_settings.
#pragma once

#include <cstdint>

constexpr int OPTION_COUNT = 256;

struct option_entry {
    const char *name;   // null for an unused number
    const char *text;   // the Japanese label of the option menus
    bool default_on;
    char page;          // '1'..'7' or 'J'; 0 for options on no page
    std::uint8_t line;  // order on its page, from 1
};

extern const option_entry option_table[OPTION_COUNT];

// Option numbers.
enum option_number {
    OPT_rogue_like_commands = 0,
    OPT_quick_messages = 1,
    OPT_floor_query_flag = 2,
    OPT_carry_query_flag = 3,
    OPT_use_old_target = 4,
    OPT_always_pickup = 5,
    OPT_always_repeat = 6,
    OPT_depth_in_feet = 7,
    OPT_stack_force_notes = 8,
    OPT_stack_force_costs = 9,
    OPT_show_labels = 10,
    OPT_show_weights = 11,
    OPT_show_choices = 12,
    OPT_show_details = 13,
    OPT_ring_bell = 14,
    OPT_show_flavors = 15,
    OPT_run_ignore_stairs = 16,
    OPT_run_ignore_doors = 17,
    OPT_run_cut_corners = 18,
    OPT_run_use_corners = 19,
    OPT_disturb_move = 20,
    OPT_disturb_near = 21,
    OPT_disturb_panel = 22,
    OPT_disturb_state = 23,
    OPT_disturb_minor = 24,
    OPT_disturb_wakeup = 25,
    OPT_verify_destroy = 28,
    OPT_verify_special = 29,
    OPT_allow_quantity = 30,
    OPT_auto_haggle = 32,
    OPT_auto_scum = 33,
    OPT_allow_themed_levels = 34,
    OPT_expand_look = 36,
    OPT_expand_list = 37,
    OPT_view_perma_grids = 38,
    OPT_view_torch_grids = 39,
    OPT_dungeon_align = 40,
    OPT_dungeon_stair = 41,
    OPT_smart_cheat = 47,
    OPT_view_reduce_lite = 48,
    OPT_hidden_player = 49,
    OPT_avoid_abort = 50,
    OPT_avoid_other = 51,
    OPT_flush_failure = 52,
    OPT_flush_disturb = 53,
    OPT_fresh_before = 55,
    OPT_fresh_after = 56,
    OPT_compress_savefile = 58,
    OPT_hilite_player = 59,
    OPT_view_yellow_lite = 60,
    OPT_view_bright_lite = 61,
    OPT_view_granite_lite = 62,
    OPT_view_special_lite = 63,
    OPT_easy_open = 64,
    OPT_easy_alter = 65,
    OPT_easy_floor = 66,
    OPT_show_piles = 67,
    OPT_center_player = 68,
    OPT_run_avoid_center = 69,
    OPT_scroll_target = 70,
    OPT_auto_more = 71,
    OPT_toggle_xp = 72,
    OPT_always_show_list = 73,
    OPT_hp_changes_color = 74,
    OPT_verify_leave_quests = 75,
    OPT_mark_squelch_items = 76,
    OPT_use_command_menu = 121,
    OPT_old_way_of_counting = 122,
    OPT_english_others = 123,
    OPT_powerup_home = 124,
    OPT_english_monster = 125,
    OPT_english_object = 126,
    OPT_birth_point_based = 128,
    OPT_birth_auto_roller = 129,
    OPT_birth_maximize = 130,
    OPT_birth_preserve = 131,
    OPT_birth_ironman = 132,
    OPT_birth_no_stores = 133,
    OPT_birth_no_artifacts = 134,
    OPT_birth_rand_artifacts = 135,
    OPT_birth_no_stacking = 136,
    OPT_birth_take_notes = 137,
    OPT_birth_force_small_lev = 138,
    OPT_birth_retain_squelch = 139,
    OPT_birth_no_quests = 140,
    OPT_birth_no_player_ghosts = 141,
    OPT_birth_no_store_services = 142,
    OPT_birth_no_xtra_artifacts = 143,
    OPT_cheat_peek = 160,
    OPT_cheat_hear = 161,
    OPT_cheat_room = 162,
    OPT_cheat_xtra = 163,
    OPT_cheat_know = 164,
    OPT_cheat_live = 165,
    OPT_adult_point_based = 192,
    OPT_adult_auto_roller = 193,
    OPT_adult_maximize = 194,
    OPT_adult_preserve = 195,
    OPT_adult_ironman = 196,
    OPT_adult_no_stores = 197,
    OPT_adult_no_artifacts = 198,
    OPT_adult_rand_artifacts = 199,
    OPT_adult_no_stacking = 200,
    OPT_adult_take_notes = 201,
    OPT_adult_force_small_lev = 202,
    OPT_adult_retain_squelch = 203,
    OPT_adult_no_quests = 204,
    OPT_adult_no_player_ghosts = 205,
    OPT_adult_no_store_services = 206,
    OPT_adult_no_xtra_artifacts = 207,
    OPT_score_peek = 224,
    OPT_score_hear = 225,
    OPT_score_room = 226,
    OPT_score_xtra = 227,
    OPT_score_know = 228,
    OPT_score_live = 229,
};

// Number of the option named name, or -1.
int find_option_by_name(const char *name);

// Is option n on? Reads the option bytes of player_settings.
bool option_is_on(int n);

// Every option byte to its default.
void reset_options_to_defaults();

// The options and sub-window flags as the savefile keeps them: eight words of bits
// (option or flag i is bit i % 32 of word i / 32) and eight words of masks telling which
// bits have a name and so mean anything.
constexpr int OPTION_WORD_COUNT = 8;
constexpr int SCORE_MARK_OFFSET = 64;   // cheat option n sets the score mark n + 64

// Bits: the named options that are on. Masks: the named options.
void pack_option_words(std::uint32_t bits[OPTION_WORD_COUNT], std::uint32_t masks[OPTION_WORD_COUNT]);
// Each named option whose mask bit is set takes its bit; the others keep their values.
void unpack_option_words(const std::uint32_t bits[OPTION_WORD_COUNT], const std::uint32_t masks[OPTION_WORD_COUNT]);

// Flags: the content word of each terminal as held. Masks: the named flags, the same word
// for every terminal.
void pack_window_flag_words(std::uint32_t flags[OPTION_WORD_COUNT], std::uint32_t masks[OPTION_WORD_COUNT]);
// Each named flag that is set in both words of a terminal is added to its content word;
// nothing is ever cleared.
void unpack_window_flag_words(const std::uint32_t flags[OPTION_WORD_COUNT],
                              const std::uint32_t masks[OPTION_WORD_COUNT]);

// Every cheat option that is on sets its score mark; no mark is ever cleared here.
void mark_score_for_cheat_options();
