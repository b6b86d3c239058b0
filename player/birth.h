// The parts of character creation: wiping the record for a new character, the birth
// screens with their choice menu, point purchase and the automatic roller, the rolls of
// statistics, hit points, history, age and body, and gold (with the previous roll kept so
// that the player can switch back to it), and the starting kit. The whole sequence is
// create_new_character (player/character_creation.h).
#pragma once

#include <cstdint>

#include "core/types.h"
#include "data/data_records.h"
#include "player/player_record.h"

// --- the record ---

// Zeroes the whole player record but keeps the sex, race and class; empties the 36
// inventory slots; no artifact has been made; no guild quest, the fixed quests back at
// their own depth with nothing killed; every kind unknown and untried; no monster alive,
// at most 100 of a race (1 of a unique) and none killed in this life; no player ghost,
// no theft alarm, nothing explored; food 9999 and every spell-order entry free.
void reset_player_record();

// Every birth option becomes its adult option (option 128 + k to 192 + k) and every cheat
// option its score mark (160 + k to 224 + k), k = 0..31.
void copy_birth_options_to_adult();
// Every kind's squelch setting, every squelch quality level and every ego item's squelch
// mark back to none.
void clear_squelch_settings();

// --- the screens ---

// One entry of a choice menu.
struct choice_menu_item {
    bool greyed;            // shown dim and never picked by '*'; still chosen by its letter
    const char *english;    // shown with "english_others"
    const char *japanese;
};

constexpr int CHOICE_MENU_ESCAPED = 255;

// A menu of count entries from row 10 at the column ("a) name", scrolling to keep the
// current entry shown); info (may be null) describes the entry under the cursor. Enter
// chooses, a letter or '*' (a random entry not greyed) picks at once, '?' shows the help
// file at the entry's anchor, '=' the options, Ctrl-X quits. The index chosen, or
// CHOICE_MENU_ESCAPED for ESC. A single entry is chosen without a key.
int run_choice_menu(const choice_menu_item *items, int count, int column, int width, const char *help_file,
                    void (*info)(int index));

// One pass of the birth screens: sex, race, class (ESC in any of them starts over), then
// the options are settled, the statistics bought or rolled, the name asked and the sheet
// shown for acceptance. false: the player asked to start over.
bool run_birth_screens();

// Point purchase of the six base statistics (10..18 each, STAT_POINT_BUDGET points); the
// unspent points become gold. false: start over.
constexpr int STAT_POINT_BUDGET = 48;
constexpr int POINT_BASE_LOWEST = 10;
constexpr int POINT_BASE_HIGHEST = 18;
extern const byte stat_point_costs[POINT_BASE_HIGHEST - POINT_BASE_LOWEST + 1];   // cost of a base of 10..18
bool choose_stats_by_points();

// Rolled statistics, with the automatic roller's minimums first when "adult_auto_roller"
// is on; the player may roll again and switch back to the previous roll. false: start
// over.
constexpr int ROLLER_BASE_LOWEST = 8;
constexpr int ROLLER_BASE_HIGHEST = 17;
constexpr int ROLLER_BASE_SUM_LIMIT = 53;       // the sum of (base - 5) the dice can reach
constexpr std::int32_t ROLLER_ROLL_LIMIT = 999999;   // rolls since the roller began, then the last is taken
bool roll_stats_with_roller();

// --- the rolls ---

// The roll before the current one, which the player can switch back to.
struct previous_roll_record {
    bool exists;
    std::int16_t age, height, weight, social_class;
    std::int32_t gold;
    std::int16_t stat_maximum[STAT_COUNT];
    char history[250];
};
extern previous_roll_record previous_roll;

// The six statistics as rolled, with the race and class adjustments (the automatic
// roller compares them with its minimums; the gold roll reads them).
extern std::int16_t birth_rolled_stats[STAT_COUNT];

// Eighteen dice of 3, 4, 5, 3, 4, 5, ... sides, rolled until their sum is 43..53; three
// make each base statistic (plus 5), which the race and class adjustments then raise.
void roll_birth_stats();
// The value raised by points: per point +1 up to 17, 6..20 up to 18/69, 3..8 up to 18/89,
// then +1 below 18/100 (the top of each range with take_maximum). Negative points, or
// "adult_maximize", move it by adjust_stat_value instead.
int raise_stat_for_birth(int value, int points, bool take_maximum);
// Level 1, the hit die and experience factor of race and class, and the hit points of
// every level, rolled again until the level-50 total lies in its band.
void roll_hit_points();
// Social class 1d4, then one text from each chart of the race's history, each moving the
// social class by its bonus - 50; at most 32 charts, and a chart without a row for the
// roll ends the history. Social class 1..100.
void roll_background_history();
void roll_age_height_weight();
// 301 + 0..99 + 6 x social class, less for each high statistic, more for each low one;
// at least 100.
void roll_starting_gold();
void save_previous_roll();
void swap_with_previous_roll();

// --- the kit ---

// The class's four start items: wearable ones worn (one each; the rest of the stack and
// anything for a slot already taken go to the pack), the others in the pack, each kind
// aware and each object known.
void give_starting_kit();
// 3..7 rations and 3..7 torches of 1500..3500 turns into the pack.
void give_starting_food_and_torches();

// --- shared by the birth units ---

// The race and class chosen (index kept within the tables), or null without the tables.
const p_race_entry *birth_race();
const p_class_entry *birth_class();
// The race and class adjustments of one statistic, added.
int birth_stat_adjustment(int stat);
