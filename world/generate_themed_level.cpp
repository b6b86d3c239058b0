// Themed levels: 55 x 110 grids of starburst caverns (and a few plain rooms) joined by
// tunnels, then filled to a budget with sleeping monsters of one theme. Races much
// stronger than the depth's average are left out, and races far from the depth are
// held to a few of their kind, so the level is crowded but fair. The guild's fortress
// quest is such a level whose every monster counts toward the quest.
#include "world/generate_themed_level.h"

#include <vector>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_traits.h"
#include "monsters/monsters_state.h"
#include "objects/guild_quests.h"
#include "objects/objects_state.h"
#include "objects/power_ratings.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/depth_allocation.h"
#include "world/generate.h"
#include "world/generate_classic.h"
#include "world/generate_themes.h"
#include "world/world_state.h"

namespace {

constexpr int QUEST_FORTRESS = 8;
constexpr int THEMED_LEVEL_HEIGHT = 5 * BLOCK_SIZE;
constexpr int THEMED_LEVEL_WIDTH = 10 * BLOCK_SIZE;
constexpr int ROOM_ATTEMPTS = 100;
constexpr int CAVERN_ATTEMPTS = 50;   // the first attempts try caverns, the rest plain rooms
constexpr int ROOMS_MIN = 4;
constexpr int THEMED_FEELING_BASE = 11;
// The monsters are drawn this much deeper than the level (a fortress deeper still), and
// never from beyond the deepest level whose five-level average the table holds.
constexpr int MONSTER_DEPTH_BONUS = 7;
constexpr int FORTRESS_DEPTH_BONUS = 10;
constexpr int MONSTER_DEPTH_LIMIT = 113;
constexpr int AVERAGE_SPAN = 5;
constexpr int BUDGET = 250;
constexpr int FORTRESS_BUDGET = 275;
constexpr int LIST_MARGIN = 25;       // monster slots kept free of the budget
// Counts of a race that mark a weight cut to a tenth and to a third.
constexpr int COUNT_FEW = 15;
constexpr int COUNT_SOME = 50;
// Monsters keep away from the player's first grid: farther than this ...
constexpr int NEAR_DISTANCE = 4;
// ... and out of sight unless farther than this.
constexpr int SIGHT_DISTANCE = 19;
constexpr int GRID_TRIES = 1000;

int current_depth() { return player->dungeon_level; }

bool is_unique(const monster_entry &race) { return (race.flags[0] & RF1_UNIQUE) != 0; }

void report_failure(const char *reason)
{
    if (option_is_on(OPT_cheat_room)) show_message(reason);
}

// Caverns and rooms on a 5 x 10 block grid; false with too few of them.
bool lay_out_themed_level()
{
    player->level_height = THEMED_LEVEL_HEIGHT;
    player->level_width = THEMED_LEVEL_WIDTH;
    fill_level_with_granite();
    level_builder = level_builder_scratch_record{};
    level_builder.block_rows = THEMED_LEVEL_HEIGHT / BLOCK_SIZE;
    level_builder.block_columns = THEMED_LEVEL_WIDTH / BLOCK_SIZE;

    for (int attempt = 0; attempt < ROOM_ATTEMPTS; attempt++) {
        const int by = pick_random_below(static_cast<std::uint32_t>(level_builder.block_rows));
        const int bx = pick_random_below(static_cast<std::uint32_t>(level_builder.block_columns));
        int type = ROOM_SIMPLE;
        if (attempt < CAVERN_ATTEMPTS) type = level_builder.centre_count > 0 ? ROOM_STARBURST : ROOM_LARGE_STARBURST;
        place_room(by, bx, type);
    }
    if (level_builder.centre_count < ROOMS_MIN) {
        report_failure("場所が足りない。");
        return false;
    }
    draw_permanent_border();
    if (!connect_rooms()) {
        report_failure("部屋の再配置と接続が不可能。");
        return false;
    }
    return place_rubble_traps_player();
}

// The average power of levels level .. level + 4.
monster_power_entry average_power_from(int level)
{
    std::uint32_t non_unique = 0, unique = 0;
    for (int k = 0; k < AVERAGE_SPAN; k++) {
        const int row = level + k < MONSTER_POWER_LEVELS ? level + k : MONSTER_POWER_LEVELS - 1;
        non_unique += monster_power_table[row].non_unique;
        unique += monster_power_table[row].unique;
    }
    return {non_unique / AVERAGE_SPAN, unique / AVERAGE_SPAN};
}

// The weights of the race allocation rows for this level, in final_probability; for a
// row whose weight was cut, how many of its race the level may hold (else 0).
struct theme_weights {
    std::int32_t total = 0;
    std::vector<int> count_limit;
};

void weigh_theme_races(int monster_depth, const monster_power_entry &average, int budget, theme_weights &weights)
{
    weights.total = 0;
    weights.count_limit.assign(static_cast<std::size_t>(race_allocation_count), 0);
    int counted = 0;
    for (int i = race_allocation_count - 1; i >= 0; i--) {
        allocation_entry &row = race_allocation_table[i];
        row.final_probability = 0;
        const monster_entry *entry = lookup_monster_race(row.index);
        if (!entry || row.filtered_probability == 0) continue;
        const monster_entry &race = *entry;
        if (race.level > monster_depth || (race.flags[1] & RF2_PLAYER_GHOST)) continue;
        if (row.level == 0 || (race.flags[0] & RF1_FORCE_DEPTH)) continue;
        if (is_unique(race)) {
            if (race.power > average.unique || race.alive >= race.max_alive) continue;
        } else if (race.power > average.non_unique) {
            continue;
        }

        int weight = row.filtered_probability;
        if (is_unique(race)) {
            counted++;
        } else {
            const int count = counted <= 3 * budget ? race.max_alive : rate_theme_race_count(row.index, average.non_unique);
            if (count == COUNT_FEW) weight /= 10;
            if (count == COUNT_SOME) weight /= 3;
            if (count == 0) weight = 0;
            if (count == COUNT_FEW || count == COUNT_SOME) weights.count_limit[static_cast<std::size_t>(i)] = count;
            counted += count;
        }
        row.final_probability = static_cast<std::uint8_t>(weight);
        weights.total += weight;
    }
}

int pick_weighted_row(std::int32_t total)
{
    std::int32_t value = pick_random_below(static_cast<std::uint32_t>(total));
    for (int i = 0; i < race_allocation_count; i++) {
        value -= race_allocation_table[i].final_probability;
        if (value < 0) return i;
    }
    return race_allocation_count - 1;
}

// A grid for a new monster away from the player: open, farther than 4 and, unless
// farther than 19, out of the player's sight.
bool find_themed_monster_grid(int *y, int *x)
{
    const int height = get_level_height(), width = get_level_width();
    const int py = player->grid_y, px = player->grid_x;
    for (int tries = 0; tries < GRID_TRIES; tries++) {
        const int ty = pick_random_below(static_cast<std::uint32_t>(height));
        const int tx = pick_random_below(static_cast<std::uint32_t>(width));
        if (!check_grid_open_for_monster(ty, tx)) continue;
        const int distance = measure_grid_distance(py, px, ty, tx);
        if (distance <= NEAR_DISTANCE) continue;
        if (distance <= SIGHT_DISTANCE && test_line_of_sight(py, px, ty, tx)) continue;
        *y = ty;
        *x = tx;
        return true;
    }
    return false;
}

void fill_themed_level(int budget, theme_weights &weights)
{
    // Each round places a monster or takes a row's weight away, but a full level or
    // a race that never fits could keep it going: a bound ends it.
    const int rounds = 10 * budget + GRID_TRIES;
    for (int round = 0; round < rounds && monster_live_count < budget && weights.total > 0; round++) {
        const int i = pick_weighted_row(weights.total);
        allocation_entry &row = race_allocation_table[i];
        const monster_entry *race = lookup_monster_race(row.index);
        const int limit = weights.count_limit[static_cast<std::size_t>(i)];
        if (!race || race->alive >= race->max_alive || (limit != 0 && race->alive >= limit)) {
            weights.total -= row.final_probability;
            row.final_probability = 0;
            continue;
        }
        int y, x;
        if (!find_themed_monster_grid(&y, &x)) return;
        if (!spawn_single_monster(y, x, row.index, true)) continue;
        monster_instance &monster = monster_list[level_map.monster_index[y][x]];
        monster.mimic_kind = 0;
        monster.state &= ~MONSTER_STATE_DETECTED;
    }
}

// Every monster of the fortress is the quest's, wakes sooner and moves at a varied pace.
void claim_level_for_quest(quest_entry &quest)
{
    quest.killed = 0;
    quest.needed = 0;
    for (int m = 1; m < monster_high_mark; m++) {
        monster_instance &monster = monster_list[m];
        if (monster.race == 0) continue;
        monster.state |= MONSTER_STATE_QUEST_ROOM;
        if (!is_unique(monster_info[monster.race])) {
            monster.state |= MONSTER_STATE_SPEED_VARIES_HIGH;
            recompute_monster_speed(monster.y, monster.x);
        }
        quest.needed++;
        if (pick_random_below(2) == 0) {
            monster.sleep = static_cast<std::int16_t>(monster.sleep / 2);
        } else {
            monster.sleep = 0;
        }
    }
}

}  // namespace

int rate_theme_race_count(int race, unsigned average_power)
{
    const monster_entry *entry = lookup_monster_race(race);
    if (!entry) return 0;
    const monster_entry &r = *entry;
    if (is_unique(r)) return r.max_alive;
    const int level = r.level, depth = current_depth();
    if (level > depth + 3) {
        if (average_power < r.power) return 0;
        return depth - level < 6 ? COUNT_SOME : COUNT_FEW;
    }
    if (level < depth - 5 && level < 75) {
        if (r.power < average_power / 20) return 0;
        if (r.power < average_power / 10) return COUNT_FEW;
        if (depth - level > 5) return COUNT_SOME;
    }
    return r.max_alive;
}

bool build_themed_level()
{
    const int depth = current_depth();
    const bool fortress = get_quest_type_at_level(depth) == QUEST_FORTRESS;
    quest_entry *quest = (fortress && quest_info) ? &quest_info[find_quest_at_level(depth)] : nullptr;
    if (!lay_out_themed_level()) return false;

    const int theme = quest ? quest->theme : choose_level_theme(depth);
    level_feeling_state = static_cast<byte>(THEMED_FEELING_BASE + theme);
    select_theme_race_filter(theme);

    int monster_depth = depth + (fortress ? FORTRESS_DEPTH_BONUS : MONSTER_DEPTH_BONUS);
    if (player->max_level > depth) monster_depth += (player->max_level - depth) / 2;
    if (monster_depth > MONSTER_DEPTH_LIMIT) monster_depth = MONSTER_DEPTH_LIMIT;
    const monster_power_entry average = average_power_from(monster_depth);

    int budget = (fortress ? FORTRESS_BUDGET : BUDGET) - depth / 3 -
                 pick_random_below(static_cast<std::uint32_t>(depth / 3)) - 1;
    if (game_limits && budget > game_limits->monster_list_size - LIST_MARGIN) {
        budget = game_limits->monster_list_size - LIST_MARGIN;
    }

    theme_weights weights;
    weigh_theme_races(monster_depth, average, budget, weights);
    // No race of the theme fits the depth: this level cannot be made.
    const bool filled = weights.total > 0;
    if (filled) fill_themed_level(budget, weights);
    if (filled && quest) claim_level_for_quest(*quest);
    remove_race_filter();
    return filled;
}
