// Summoning: the race filter of the summon kinds and the search for a free grid in
// sight of the summoner; breeding: a copy of a breeder on a free neighbour.
#include "monsters/summoning.h"

#include <cstring>

#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_movement.h"
#include "monsters/monster_placement.h"
#include "player/player_state.h"
#include "world/depth_allocation.h"
#include "world/generate.h"
#include "world/world_state.h"

// Brings new monsters into the level in two ways. A summon finds an open grid first, then draws a
// race for the depth while test_summon_race is installed as the filter, and places it; breeding
// skips the draw and places the parent's own race on a random free neighbour. The filter receives
// only a race number, so the kind wanted and the kin symbol reach it through these two globals,
// which must be set before the draw.
byte summon_type = SUMMON_ANY;
byte summon_kin_symbol = 0;

namespace {

constexpr int SUMMON_GRID_TRIES = 20;

const summon_filter_entry *find_summon_filter(int type)
{
    for (const summon_filter_entry &row : summon_filter_table) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

bool has_troll_kin_name(const monster_entry &race)
{
    // Without the name table no race can pass as troll kin.
    if (!monster_names) return false;
    const char *name = monster_names + race.name;
    for (const char *part : troll_kin_name_parts) {
        if (std::strstr(name, part)) return true;
    }
    return false;
}

bool has_thieving_blow(const monster_entry &race)
{
    for (const monster_blow &blow : race.blows) {
        if (blow.effect == EFFECT_EAT_GOLD || blow.effect == EFFECT_EAT_ITEM) return true;
    }
    return false;
}

}  // namespace

bool test_summon_race(int race)
{
    const monster_entry *entry = lookup_monster_race(race);
    if (!entry || (entry->flags[1] & RF2_PLAYER_GHOST)) return false;
    const summon_filter_entry *row = find_summon_filter(summon_type);
    if (!row) return false;

    // A symbol of 0 would match the end of the list, so it matches no list.
    if (row->symbols && (entry->symbol == 0 || !std::strchr(row->symbols, entry->symbol))) return false;
    // A mask with several bits passes when the race has one of them. The word is checked against
    // the array size before it is used as an index.
    if (row->flag_mask && (row->flag_word >= MONSTER_FLAG_WORDS || !(entry->flags[row->flag_word] & row->flag_mask))) {
        return false;
    }
    const bool unique = (entry->flags[0] & RF1_UNIQUE) != 0;
    if (row->uniqueness == SUMMON_NOT_UNIQUE && unique) return false;
    if (row->uniqueness == SUMMON_ONLY_UNIQUE && !unique) return false;
    if (entry->level < row->min_level) return false;

    switch (row->special) {
    case SUMMON_TEST_KIN_SYMBOL: return entry->symbol == summon_kin_symbol;
    case SUMMON_TEST_TROLL_NAMES: return has_troll_kin_name(*entry);
    case SUMMON_TEST_THIEF_BLOWS: return has_thieving_blow(*entry);
    default: return true;
    }
}

bool summon_monster_near(int y, int x, int level, int type)
{
    if (level_feeling_state >= THEMED_FEELING_FIRST) return false;

    // The search widens a little as tries fail.
    int sy = 0, sx = 0;
    bool found = false;
    for (int attempt = 0; attempt < SUMMON_GRID_TRIES && !found; attempt++) {
        // Tries 0 to 14 search at distance 1 and tries 15 to 19 at distance 2.
        pick_nearby_grid(&sy, &sx, y, x, attempt / 15 + 1);
        found = check_grid_open_for_monster(sy, sx);
    }
    if (!found) return false;

    summon_type = static_cast<byte>(type);
    // The filter that was in force is kept and put back right after the draw, ahead of the test
    // for no race, so no return leaves the summon filter installed.
    const allocation_filter outer_filter = install_race_filter(test_summon_race);
    const int race = pick_race_for_depth(level);
    install_race_filter(outer_filter);
    if (race == 0) return false;

    if (!spawn_monster_with_company(sy, sx, race, false, true)) return false;
    // The spawn call reports only success, so the new monster is looked up through its grid.
    const int monster = level_map.monster_index[sy][sx];
    if (monster > 0) monster_list[monster].mimic_kind = 0;
    return true;
}

bool breed_monster(int monster)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return false;
    const monster_instance &parent = monster_list[monster];
    const int race = parent.race;
    if (race == 0) return false;

    // Room for eight candidates, one for each neighbour of a grid.
    int free_y[8], free_x[8];
    int count = 0;
    for (int d : straight_first_neighbours) {
        const int ny = parent.y + direction_dy[d];
        const int nx = parent.x + direction_dx[d];
        if (!check_grid_in_interior(ny, nx)) continue;
        if (!test_monster_can_occupy_grid(race, ny, nx, false, false)) continue;
        free_y[count] = ny;
        free_x[count] = nx;
        count++;
    }
    // Returns before the draw, which would otherwise be asked to pick among 0 grids.
    if (count == 0) return false;
    const int chosen = pick_random_below(static_cast<std::uint32_t>(count));
    // Unlike the summon above, the last argument is false, so the offspring comes without company.
    return spawn_monster_with_company(free_y[chosen], free_x[chosen], race, false, false);
}
