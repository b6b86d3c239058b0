// The debug commands on the character record: typed values are kept within what the
// record and the rules allow before they are stored.
#include "records/debug_character.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/format.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/random.h"
#include "magic/player_effects.h"
#include "player/experience.h"
#include "player/player_state.h"
#include "player/timed_effects.h"
#include "records/character_sheet.h"
#include "records/small_commands.h"

namespace {

// Changes the player record directly for the debug keys. The editor and the level jump read typed
// numbers through ask_number, which offers the current value and clamps the answer, so what they
// store is in range. Changes that affect derived values are followed by a level recheck, pending
// flags or a full redraw. The hit-point re-roll fills level_hp again until its last entry fits a
// band computed from the hit die.
constexpr int STAT_LOWEST = 3;
constexpr int STAT_HIGHEST = 18 + 100;
constexpr std::int32_t GOLD_HIGHEST = 999999999;   // what 9 typed digits give
constexpr int FOOD_WHEN_CURED = 14999;
// Each try rolls the whole table; the band holds most tables, so this is never reached
// in practice, and it keeps the re-roll bounded whatever the die.
constexpr int REROLL_TRY_LIMIT = 100000;

// A number typed after the prompt, the current value offered: false on ESC.
bool ask_number(const char *prompt, int size, long low, long high, long *value)
{
    char text[16];
    format_bounded(text, sizeof text, "%ld", *value);
    // One more than the digits allowed, for the terminator; size must therefore stay below 16.
    // Text that is no number reads as 0 and is then clamped, so "abc" for a statistic gives 3 and
    // "200" gives 118. On ESC the caller's value is untouched.
    if (!prompt_for_text(prompt, text, size + 1)) return false;
    *value = std::clamp(std::strtol(text, nullptr, 10), low, high);
    return true;
}

// The statistic restores in the order the cure has always used.
const int cure_stat_order[STAT_COUNT] = {STAT_STR, STAT_INT, STAT_WIS, STAT_CON, STAT_DEX, STAT_CHR};

void roll_life_table(int hit_die)
{
    // The table is cumulative: the first level gets the full die and each later one adds at least
    // 1, so the entries rise strictly.
    player->level_hp[0] = static_cast<std::int16_t>(hit_die);
    for (int i = 1; i < PLAYER_MAX_LEVEL; i++)
        player->level_hp[i] = static_cast<std::int16_t>(player->level_hp[i - 1] + 1 + pick_random_below(hit_die));
}

}  // namespace

void edit_character_debug()
{
    for (int stat = 0; stat < STAT_COUNT; stat++) {
        char prompt[32];
        format_bounded(prompt, sizeof prompt, "%s (3-118): ", plain_stat_labels[stat]);
        long value = player->stat_maximum[stat];
        // ESC leaves the editor at once, but values confirmed at earlier prompts stay changed.
        if (!ask_number(prompt, 3, STAT_LOWEST, STAT_HIGHEST, &value)) return;
        // Setting both values also removes any drain from the statistic.
        player->stat_maximum[stat] = player->stat_current[stat] = static_cast<std::int16_t>(value);
    }
    long gold = player->gold;
    if (!ask_number("Gold: ", 9, 0, GOLD_HIGHEST, &gold)) return;
    player->gold = static_cast<std::int32_t>(gold);
    long experience = player->experience;
    if (!ask_number("Experience: ", 9, 0, MAX_EXPERIENCE, &experience)) return;
    player->experience = static_cast<std::int32_t>(experience);
    // The maximum may not lie below the current experience. It is raised before the level is
    // rechecked, and the next prompt then offers the raised value.
    if (player->experience > player->max_experience) player->max_experience = player->experience;
    recheck_player_level();
    long highest = player->max_experience;
    if (!ask_number("Max Exp: ", 9, 0, MAX_EXPERIENCE, &highest)) return;
    player->max_experience = static_cast<std::int32_t>(highest);
    recheck_player_level();
}

void cure_all_debug()
{
    lift_curses_worn(true);
    for (int stat : cure_stat_order) restore_stat_with_message(stat);
    restore_experience();
    restore_player_wholly();
    change_slowness_timer(0);
    change_food_counter(FOOD_WHEN_CURED);
    redraw_whole_screen();
}

void jump_to_level_debug(int count)
{
    long level = count;
    // A count of 0 means none was given, so level 0 can be reached only by typing it here.
    if (count <= 0) {
        char prompt[40];
        format_bounded(prompt, sizeof prompt, "Jump to level (0-%d): ", DEBUG_DEEPEST_LEVEL);
        level = player->dungeon_level;
        if (!ask_number(prompt, 10, 0, DEBUG_DEEPEST_LEVEL, &level)) return;
    }
    // A typed level is already in range; this is for the count, so that 200 becomes 127.
    level = std::clamp<long>(level, 0, DEBUG_DEEPEST_LEVEL);
    show_message_format("You jump to dungeon level %ld.", level);
    player->dungeon_level = static_cast<std::int16_t>(level);
    // The level is only marked as being left: the old map is still in place when this returns.
    player->leaving_level = 1;
}

// For a die of 10 the band is 218 to 331. For a die of 1 both limits are 50, which is exactly what
// a table growing by 1 over 50 levels ends with, so that die is accepted too.
int lowest_accepted_life(int hit_die) { return (hit_die - 1) * 150 / 8 + 50; }
int highest_accepted_life(int hit_die) { return (hit_die - 1) * 250 / 8 + 50; }

void reroll_hit_points_debug()
{
    // A die of 0 would make the rating below divide by zero.
    const int hit_die = std::max<int>(1, player->hit_die);
    const int lowest = lowest_accepted_life(hit_die), highest = highest_accepted_life(hit_die);
    for (int tries = 0; tries < REROLL_TRY_LIMIT; tries++) {
        roll_life_table(hit_die);
        const int last = player->level_hp[PLAYER_MAX_LEVEL - 1];
        if (last >= lowest && last <= highest) break;
    }
    // The table is just the source; the maximum hit points are worked out from it when the pending
    // flags are processed.
    player->pending_update |= UPDATE_MAX_HP;
    player->pending_redraw |= REDRAW_HP;
    player->pending_window |= WINDOW_CHARACTER;
    // For a die of 10 a last entry of 250 gives 250 * 200 / 500 = 100, and the accepted band gives
    // ratings from 87 to 132.
    const int rating = player->level_hp[PLAYER_MAX_LEVEL - 1] * 200 / (PLAYER_MAX_LEVEL * hit_die);
    show_message_format("Current Life Rating is %d/100.", rating);
}
