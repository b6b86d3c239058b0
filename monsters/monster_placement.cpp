// Monster placement: the race choice by depth, the rules one new monster must pass
// and its first state, friends groups and escorts grown around it, random monsters at
// a grid or far from the player, and fright.
#include "monsters/monster_placement.h"

#include <algorithm>
#include <cstdint>

#include "core/format.h"
#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_grid_moves.h"
#include "monsters/monster_list.h"
#include "monsters/monster_movement.h"
#include "monsters/monster_names.h"
#include "monsters/monster_traits.h"
#include "monsters/player_ghosts.h"
#include "objects/guild_quests.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/depth_allocation.h"
#include "world/generate.h"
#include "world/world_state.h"

namespace {

// Puts new monsters on the level, from one at a chosen grid to a leader with its whole company. A
// random spawn draws a race with pick_race_for_depth and hands it to spawn_monster_with_company,
// which places the leader first and then grows friends and escorts outwards from its grid. Each of
// these paths ends in spawn_single_monster, where the placement rules are enforced and the record
// is filled in. The race draw writes its working weights into the shared allocation table, and
// escorts temporarily replace the global race filter, so both are shared state. Fright is set
// separately at the end.
constexpr int THEFT_ALARM_GUARD = 30;    // above this a new monster may be found on guard
constexpr int FAR_SPAWN_TRIES = 10000;
// The largest value a signed 16-bit field holds; it caps both hit points and sleep.
constexpr int HP_LIMIT = 32767;

// The leader whose escort the escort filter is choosing.
int escort_leader_race = 0;

int current_depth() { return player->dungeon_level; }

bool is_themed_level() { return level_feeling_state >= THEMED_FEELING_FIRST; }

// A unique that a fixed quest or the guild's unique quest waits for is met only on that
// quest's level.
bool is_quest_unique_elsewhere(int race)
{
    if (!quest_info || !game_limits) return false;
    for (int q = 0; q < game_limits->quest_count; q++) {
        const quest_entry &quest = quest_info[q];
        if (quest.race != race) continue;
        // Other kinds of quest do not reserve their race, so the unique may still appear outside
        // them.
        if (quest.quest_kind != QUEST_FIXED_UNIQUE && quest.quest_kind != QUEST_KIND_KILL_UNIQUE) continue;
        if (quest.active_level != current_depth()) return true;
    }
    return false;
}

// A guild quest that builds its own level: while the player is on it, its races come
// from its theme and are drawn without the usual boosts.
bool is_on_guild_theme_level()
{
    // Row 0 is the guild's quest. The kind test relies on the kinds from nest to fortress being
    // numbered consecutively, and the test against 0 keeps a quest without a level from matching
    // depth 0.
    if (!quest_info || !game_limits || game_limits->quest_count < 1) return false;
    const quest_entry &quest = quest_info[0];
    return quest.quest_kind >= QUEST_KIND_NEST && quest.quest_kind <= QUEST_KIND_FORTRESS &&
           quest.active_level != 0 && quest.active_level == current_depth();
}

// spawn_single_monster uses this to hold the level to one ghost, since ghost_name can describe
// only one at a time.
bool is_ghost_on_level()
{
    if (!monster_list) return false;
    for (int i = 1; i < monster_high_mark; i++) {
        const monster_entry *race = lookup_monster_race(monster_list[i].race);
        if (race && (race->flags[1] & RF2_PLAYER_GHOST)) return true;
    }
    return false;
}

// One weighted draw among the rows before end; total is the sum of their final weights.
int pick_weighted_row(int end, std::int32_t total)
{
    // The total must be positive and equal to the weights before end. With weights 10, 0 and 30, a
    // roll of 9 picks row 0, and a roll of 10 drops to 0, fails against the zero weight and picks
    // row 2. A row of weight 0 is thus never drawn.
    std::int32_t r = pick_random_below(static_cast<std::uint32_t>(total));
    for (int i = 0; i < end; i++) {
        const int weight = race_allocation_table[i].final_probability;
        if (r < weight) return i;
        r -= weight;
    }
    return end - 1;
}

// --- placement proper ---

// Escorts share their leader's symbol, are no deeper, never unique, never the leader's own.
bool test_escort_race(int race)
{
    // A filter receives only the candidate race, so the leader has to come through
    // escort_leader_race, which must be set before this filter is installed.
    const monster_entry *entry = lookup_monster_race(race);
    const monster_entry *leader = lookup_monster_race(escort_leader_race);
    if (!entry || !leader) return false;
    return entry->symbol == leader->symbol && entry->level <= leader->level && !(entry->flags[0] & RF1_UNIQUE) &&
           race != escort_leader_race;
}

// The hit points of a new monster: always at least 1, since fear and the health bar
// divide by them, and never beyond what the record holds.
int roll_monster_hit_points(const monster_entry &race)
{
    // A race of 10 dice with 10 sides always gets 100 under FORCE_MAXHP and otherwise rolls
    // between 10 and 100.
    const int hp = (race.flags[0] & RF1_FORCE_MAXHP) ? race.hit_dice * race.hit_sides
                                                     : roll_dice(race.hit_dice, race.hit_sides);
    return std::clamp(hp, 1, HP_LIMIT);
}

void note_placement_rating(int race, const char *name)
{
    const monster_entry &entry = monster_info[race];
    const int depth = current_depth();
    const bool unique = (entry.flags[0] & RF1_UNIQUE) != 0;
    // Only monsters deeper than the level raise its rating. One of level 30 at depth 20 adds 20 if
    // unique and 5 if not; an ordinary monster a single level too deep adds nothing, as 1 / 2
    // rounds to 0.
    if (entry.level > depth) {
        if (unique) {
            level_rating = static_cast<std::int16_t>(level_rating + 2 * (entry.level - depth));
            if (option_is_on(OPT_cheat_hear)) show_message_format("深層のユニーク・モンスター (%s)。", name);
        } else {
            level_rating = static_cast<std::int16_t>(level_rating + (entry.level - depth) / 2);
            if (option_is_on(OPT_cheat_hear)) show_message_format("深層のモンスター (%s).", name);
        }
    } else if (unique && option_is_on(OPT_cheat_hear)) {
        show_message_format("ユニーク・モンスター (%s)。", name);
    }
}

}  // namespace

bool check_grid_open_for_monster(int y, int x)
{
    if (!check_grid_in_level(y, x) || check_grid_blocks_sight(y, x)) return false;
    // Any nonzero index counts as occupied, negative ones included. The race plays no part in this
    // function; its own limits are tested by test_monster_can_occupy_grid.
    if (level_map.monster_index[y][x] != 0) return false;
    const int feature = level_map.feature[y][x];
    return feature != FEAT_GLYPH && !is_player_trap_feature(feature);
}

// Returns 0 when no race qualifies, which callers must treat as nothing to place. The level is the
// wanted difficulty and can differ from the depth the player is at.
int pick_race_for_depth(int level)
{
    if (!race_allocation_table || race_allocation_count <= 0 || !monster_info || !game_limits) return 0;
    const int depth = current_depth();
    const bool quest_level = is_on_guild_theme_level();

    if (level > 0 && !quest_level) {
        const std::uint32_t odds = option_is_on(OPT_auto_scum) ? 30 : 40;
        // Each of the two rolls may deepen the draw, the second working from the level the first
        // has raised: 8 gains 4 and becomes 12, which gains 5 and becomes 17. Level 0 is never
        // boosted.
        for (int boost = 0; boost < 2; boost++) {
            if (pick_random_below(odds) == 0) level += std::min(level / 4 + 2, 5);
        }
    }
    // Races shallower than the cutoff are left out at first. At level 35 that is 7, or 5 with a
    // filter installed, so a filtered draw reaches further down.
    int cutoff = (race_filter_hook && !quest_level) ? level / 7 : level / 5;

    // Each failing pass lowers the cutoff, so the passes end once it has reached 0.
    std::int32_t total = 0;
    int end = 0;
    for (;;) {
        total = 0;
        for (end = 0; end < race_allocation_count; end++) {
            allocation_entry &row = race_allocation_table[end];
            // Stopping here relies on the table being sorted by level. Rows from end onwards keep
            // weights from earlier draws, which is why the weighted pick is given end as its
            // bound.
            if (row.level > level) break;
            // Cleared before any test, so that a row skipped below does not keep its weight from
            // an earlier draw.
            row.final_probability = 0;
            const monster_entry *race = lookup_monster_race(row.index);
            if (!race) continue;
            const bool unique = (race->flags[0] & RF1_UNIQUE) != 0;
            if (level > 0 && row.level == 0) continue;
            if (race->alive >= race->max_alive) continue;
            // Uniques are exempt from the cutoff and stay possible however shallow they are.
            if (level > 0 && row.level < cutoff && !unique) continue;
            if (unique && (((race->flags[1] & RF2_PLAYER_GHOST) && option_is_on(OPT_adult_no_player_ghosts)) ||
                           is_quest_unique_elsewhere(row.index))) {
                continue;
            }
            // Compares with the real depth, so a boosted level cannot bring in a FORCE_DEPTH race
            // too early.
            if ((race->flags[0] & RF1_FORCE_DEPTH) && race->level > depth) continue;
            // The filter is never called in this loop; it can shape the draw only through
            // filtered_probability, which must be up to date beforehand.
            row.final_probability = row.filtered_probability;
            total += row.final_probability;
        }
        if (total > 0) break;
        if (cutoff <= 0) return 0;
        // Large cutoffs fall in steps of 5 and small ones by 1: 12 goes to 7, 2, 1 and 0. If even
        // the pass at 0 finds nothing, the function gives up.
        cutoff -= cutoff > 6 ? 5 : 1;
    }

    int chosen = pick_weighted_row(end, total);
    // One roll decides both extra draws: 40 in 100 keep the first pick, 50 take the deeper of two
    // and 10 the deepest of three. On equal levels the later draw wins.
    const int p = pick_random_below(100);
    if (p < 60) {
        const int second = pick_weighted_row(end, total);
        if (race_allocation_table[second].level >= race_allocation_table[chosen].level) chosen = second;
    }
    if (p < 10) {
        const int third = pick_weighted_row(end, total);
        if (race_allocation_table[third].level >= race_allocation_table[chosen].level) chosen = third;
    }
    return race_allocation_table[chosen].index;
}

// All refusals come before the record is put on the map, so a false result leaves no monster
// behind. Callers growing a group rely on this and simply go on to the next grid.
bool spawn_single_monster(int y, int x, int race, bool asleep)
{
    if (!monster_list || !check_grid_open_for_monster(y, x)) return false;
    monster_entry *entry = lookup_monster_race(race);
    if (!entry) return false;
    // On a themed level monsters can be placed only while the level is still being built.
    if (is_themed_level() && level_exists) return false;
    if (!test_monster_can_occupy_grid(race, y, x, false, false)) return false;
    // Repeated from the race draw because a race may also be handed in directly, and because each
    // friend placed brings it closer to its limit.
    if (entry->name == 0 || entry->alive >= entry->max_alive) return false;

    const int depth = current_depth();
    const bool unique = (entry->flags[0] & RF1_UNIQUE) != 0;
    const bool ghost = (entry->flags[1] & RF2_PLAYER_GHOST) != 0;
    if (unique && is_quest_unique_elsewhere(race)) return false;
    if (ghost && is_ghost_on_level()) return false;
    if ((entry->flags[0] & RF1_FORCE_DEPTH) && entry->level > depth) return false;

    monster_instance monster{};
    monster.race = static_cast<std::int16_t>(race);
    // The ghost must be loaded before the name is built, since ghost_name is used there; if
    // loading fails, no monster appears.
    if (ghost && !load_player_ghost(race, false)) return false;
    char name[MONSTER_NAME_SIZE];
    copy_race_name(name, sizeof name, race);
    if (ghost) {
        char race_name[MONSTER_NAME_SIZE];
        format_bounded(race_name, sizeof race_name, "%s", name);
        format_bounded(name, sizeof name, "%s『%s』", race_name, ghost_name);
    }

    if (depth == 0 && entry->level == 0) {
        const byte symbol = entry->symbol;
        // At depth 0, harmless 't' races and the symbols 'f' and 'C' become wanderers. Other level
        // 0 races are refused while the player's level is 0.
        if ((symbol == 't' && test_harmless_town_race(race)) || symbol == 'f' || symbol == 'C') {
            monster.state |= MONSTER_STATE_TOWN_WANDERER;
        } else if (player->level == 0) {
            return false;
        }
    }

    // A negative sleep in the data means a monster that never dozes.
    const int n = std::max<int>(entry->sleep, 0);
    if (asleep && n != 0) {
        // Sleep falls between about half of n and n, and never at 0: for n = 10, half is 5 and the
        // roll adds 0 to 5, giving 5 to 10.
        const int half = (n + 1) / 2;
        monster.sleep = static_cast<std::int16_t>(
            std::min(HP_LIMIT, half + pick_random_below(static_cast<std::uint32_t>(n + 1 - half))));
    }

    monster.hp = monster.max_hp = static_cast<std::int16_t>(roll_monster_hit_points(*entry));
    monster.min_range = 0;
    monster.mana = entry->max_mana;

    // The random bound lies between 31 and 35, so an alarm of 31 passes four times in five and one
    // of 34 once in five. A guard is awake whatever sleep was rolled above, and an alarm of 31
    // hastes it for 310 to 319.
    if (depth > 0 && theft_alarm > THEFT_ALARM_GUARD &&
        theft_alarm < THEFT_ALARM_GUARD + 1 + pick_random_below(5)) {
        monster.sleep = 0;
        monster.state |= MONSTER_STATE_ON_GUARD;
        if (!unique) monster.state |= MONSTER_STATE_SPEED_VARIES_HIGH;
        monster.haste_timer = static_cast<std::int16_t>(theft_alarm * 10 + pick_random_below(10));
    } else if (!unique && pick_random_below(4) != 0) {
        monster.state |= pick_random_below(2) ? MONSTER_STATE_SPEED_VARIES_HIGH : MONSTER_STATE_SPEED_VARIES_LOW;
    }

    // A random start keeps monsters placed together from acting in step; FORCE_SLEEP races start
    // with at most 9 instead of 24.
    monster.energy = static_cast<byte>(pick_random_below((entry->flags[0] & RF1_FORCE_SLEEP) ? 10 : 25));
    monster.mimic_kind = static_cast<std::int16_t>((entry->flags[0] & RF1_CHAR_MIMIC) ? pick_mimic_kind(race) : 0);

    if (put_monster_copy_at_grid(y, x, &monster) == 0) return false;
    // The speed is looked up by grid, so this has to wait until the monster stands on the map with
    // its state bits set.
    recompute_monster_speed(y, x);
    note_placement_rating(race, name);
    return true;
}

void spawn_friends_group(int y, int x, int race, bool asleep, int size)
{
    const monster_entry *entry = lookup_monster_race(race);
    if (!entry) return;
    const int depth = current_depth();
    if (entry->level > depth) size -= 1 + pick_random_below(static_cast<std::uint32_t>((entry->level - depth) / 2));
    // The size includes the member at the starting grid, so 2 means one friend is tried for. The
    // upper bound also keeps the two lists below from overflowing.
    size = std::clamp(size, 2, MONSTER_GROUP_MAX);

    // Friends are part of the find that their first member already rated.
    const std::int16_t saved_rating = level_rating;
    int list_y[MONSTER_GROUP_MAX], list_x[MONSTER_GROUP_MAX];
    int count = 1;
    list_y[0] = y;
    list_x[0] = x;
    // The lists work as a queue: each placed friend adds its grid, whose neighbours are tried
    // later, so the group spreads in rings. It ends at full size or when no listed grid has room
    // left.
    for (int i = 0; i < count && count < size; i++) {
        // Starting at a random neighbour keeps groups from always leaning the same way.
        const int start = pick_random_below(8);
        for (int k = 0; k < 8 && count < size; k++) {
            const int d = straight_first_neighbours[(start + k) % NEIGHBOUR_COUNT];
            const int ny = list_y[i] + direction_dy[d];
            const int nx = list_x[i] + direction_dx[d];
            if (!spawn_single_monster(ny, nx, race, asleep)) continue;
            list_y[count] = ny;
            list_x[count] = nx;
            count++;
        }
    }
    level_rating = saved_rating;
}

void spawn_escorts(int y, int x, int leader_race, bool asleep)
{
    const monster_entry *leader = lookup_monster_race(leader_race);
    if (!leader) return;
    // The leader counts towards the size, so ESCORTS allows 11 to 17 escorts and plain ESCORT 3 to
    // 5, within the group limit. Friends that an escort brings are not counted.
    const int size = std::min(MONSTER_GROUP_MAX, (leader->flags[0] & RF1_ESCORTS) ? 12 + pick_random_below(7)
                                                                                   : 4 + pick_random_below(3));

    // The caller may be drawing under a filter of its own; both settings are kept here and put
    // back at the end, which an early return in between would skip.
    const int outer_leader = escort_leader_race;
    escort_leader_race = leader_race;
    const allocation_filter outer_filter = install_race_filter(test_escort_race);

    // The first escort is drawn at monster_level and later ones at the leader's level. A draw of 0
    // means no race fits and stops the growth.
    int escort = pick_race_for_depth(monster_level);
    int list_y[MONSTER_GROUP_MAX], list_x[MONSTER_GROUP_MAX];
    int count = 1;
    list_y[0] = y;
    list_x[0] = x;
    for (int i = 0; i < count && count < size && escort != 0; i++) {
        const int start = pick_random_below(8);
        for (int k = 0; k < 8 && count < size && escort != 0; k++) {
            const int d = straight_first_neighbours[(start + k) % NEIGHBOUR_COUNT];
            const int ny = list_y[i] + direction_dy[d];
            const int nx = list_x[i] + direction_dx[d];
            // Only a grid the escort itself could take gathers its friends around it.
            if (!check_grid_open_for_monster(ny, nx) || !test_monster_can_occupy_grid(escort, ny, nx, false, false)) {
                continue;
            }
            // The friends are placed before the escort itself, around a grid that is still empty;
            // spawn_friends_group treats that grid as already taken up in its count.
            const std::uint32_t flags = monster_info[escort].flags[0];
            if (flags & RF1_FRIENDS) {
                spawn_friends_group(ny, nx, escort, asleep, 4 + pick_random_below(5));
            } else if (flags & RF1_FRIEND) {
                spawn_friends_group(ny, nx, escort, asleep, 2 + pick_random_below(2));
            }
            // After a failure the same escort race is tried on the next neighbour; a new race is
            // drawn only after a success, so an escort can be of mixed races.
            if (!spawn_single_monster(ny, nx, escort, asleep)) continue;
            list_y[count] = ny;
            list_x[count] = nx;
            count++;
            escort = pick_race_for_depth(leader->level);
        }
    }

    install_race_filter(outer_filter);
    escort_leader_race = outer_leader;
}

// The result speaks for the leader alone: it is true even when no companion found room. Friends
// and escorts are independent, so a race with both kinds of flag gets both.
bool spawn_monster_with_company(int y, int x, int race, bool asleep, bool with_group)
{
    if (!spawn_single_monster(y, x, race, asleep)) return false;
    if (!with_group) return true;
    const std::uint32_t flags = monster_info[race].flags[0];
    if (flags & RF1_FRIENDS) {
        // Asks for groups of 6 to 10 for FRIENDS, and 2 or 3 for FRIEND, the leader included.
        spawn_friends_group(y, x, race, asleep, 6 + pick_random_below(5));
    } else if (flags & RF1_FRIEND) {
        spawn_friends_group(y, x, race, asleep, 2 + pick_random_below(2));
    }
    if (flags & (RF1_ESCORT | RF1_ESCORTS)) spawn_escorts(y, x, race, asleep);
    return true;
}

bool spawn_random_monster_at(int y, int x, bool asleep, bool with_group)
{
    const int race = pick_race_for_depth(monster_level);
    if (race == 0) return false;
    return spawn_monster_with_company(y, x, race, asleep, with_group);
}

bool spawn_monster_far_from_player(int distance, bool asleep)
{
    const int height = get_level_height();
    const int width = get_level_width();
    // The size tests keep the random picks from being asked for a number below 0 or less.
    for (int tries = 0; tries < FAR_SPAWN_TRIES && height > 0 && width > 0; tries++) {
        const int y = pick_random_below(static_cast<std::uint32_t>(height));
        const int x = pick_random_below(static_cast<std::uint32_t>(width));
        if (level_map.feature[y][x] != FEAT_FLOOR) continue;
        if (level_map.object_index[y][x] != 0 || level_map.monster_index[y][x] != 0) continue;
        // The distance must be exceeded: with 10, a grid exactly 10 away is rejected.
        if (measure_grid_distance(y, x, player->grid_y, player->grid_x) <= distance) continue;
        // The first suitable grid settles the matter; if the race draw or placement fails there,
        // no other grid is tried and no warning is shown.
        return spawn_random_monster_at(y, x, asleep, true);
    }
    if (option_is_on(OPT_cheat_xtra) || option_is_on(OPT_cheat_hear)) {
        show_message("警告！新たなモンスターを配置できません。");
    }
    return false;
}

void set_monster_fear(int monster, int amount, bool panic)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return;
    monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race) return;
    // Turned to 0 rather than refused, so the call also clears any fear such a monster already
    // had.
    if (race->flags[2] & RF3_NO_FEAR) amount = 0;
    // Fear piles up from several sources; past the byte it stays at the most.
    amount = std::clamp(amount, 0, 255);
    m.fear = static_cast<byte>(amount);
    // Written on each call, so ordinary fright after a panic resets the range from 100 to 0.
    m.min_range = (amount != 0 && panic) ? 100 : 0;
}

