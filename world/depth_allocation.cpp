// The allocation tables of object kinds, ego items and monster kinds, and the filters
// that narrow them while something of one sort is drawn.
#include "world/depth_allocation.h"

#include <cstddef>
#include <vector>

#include "core/exits.h"
#include "core/memory.h"
#include "data/data_records.h"
#include "data/data_state.h"

allocation_entry *kind_allocation_table = nullptr;
std::int16_t kind_allocation_count = 0;
allocation_entry *ego_allocation_table = nullptr;
std::int16_t ego_allocation_count = 0;
allocation_entry *race_allocation_table = nullptr;
std::int16_t race_allocation_count = 0;

allocation_filter kind_filter_hook = nullptr;
allocation_filter race_filter_hook = nullptr;

namespace {

// The data files keep levels within 0..127, but a level is a byte: counting over every
// byte value keeps the placement inside its arrays whatever a level holds.
constexpr int LEVEL_SLOTS = 256;
constexpr std::size_t LARGEST_TABLE = 32767;

allocation_entry make_row(int index, int level, int chance)
{
    allocation_entry row;
    row.index = static_cast<std::uint16_t>(index);
    row.level = static_cast<std::uint8_t>(level);
    row.base_probability = static_cast<std::uint8_t>(100 / chance);
    row.filtered_probability = row.base_probability;
    row.final_probability = row.base_probability;
    return row;
}

// Sorts the rows, given in index order, by level without disturbing their order within
// a level, into a new table. town_missing is the ending when no row has level 0 (null:
// none is needed). 0, or -1 when the rows do not fit a table.
int place_rows(const std::vector<allocation_entry> &rows, const char *town_missing, allocation_entry **table,
               std::int16_t *count)
{
    if (rows.size() > LARGEST_TABLE) return -1;

    int first_of_level[LEVEL_SLOTS] = {};
    for (const allocation_entry &row : rows) first_of_level[row.level]++;
    if (town_missing && first_of_level[0] == 0) terminate_program(town_missing);

    // Counts become the place of each level's first row: the rows of every level below.
    int running = 0;
    for (int level = 0; level < LEVEL_SLOTS; level++) {
        int n = first_of_level[level];
        first_of_level[level] = running;
        running += n;
    }

    allocation_entry *placed =
        static_cast<allocation_entry *>(allocate_memory(rows.size() * sizeof(allocation_entry)));
    int used_of_level[LEVEL_SLOTS] = {};
    for (const allocation_entry &row : rows) placed[first_of_level[row.level] + used_of_level[row.level]++] = row;

    *table = placed;
    *count = static_cast<std::int16_t>(rows.size());
    return 0;
}

int build_kind_table()
{
    std::vector<allocation_entry> rows;
    for (int k = 1; k < object_header.record_count; k++) {
        const object_entry &kind = object_info[k];
        for (int slot = 0; slot < OBJECT_ALLOCATION_SLOTS; slot++) {
            if (kind.allocation_chance[slot] == 0) continue;
            rows.push_back(make_row(k, kind.allocation_depth[slot], kind.allocation_chance[slot]));
        }
    }
    return place_rows(rows, "町のアイテムがない！", &kind_allocation_table, &kind_allocation_count);
}

int build_ego_table()
{
    std::vector<allocation_entry> rows;
    for (int e = 1; e < ego_item_header.record_count; e++) {
        const ego_item_entry &ego = ego_item_info[e];
        if (ego.rarity != 0) rows.push_back(make_row(e, ego.level, ego.rarity));
    }
    return place_rows(rows, nullptr, &ego_allocation_table, &ego_allocation_count);
}

int build_race_table()
{
    std::vector<allocation_entry> rows;
    for (int r = 1; r < monster_header.record_count; r++) {
        const monster_entry &race = monster_info[r];
        if (race.rarity != 0) rows.push_back(make_row(r, race.level, race.rarity));
    }
    return place_rows(rows, "町のモンスターがない！", &race_allocation_table, &race_allocation_count);
}

void free_table(allocation_entry **table, std::int16_t *count)
{
    *table = static_cast<allocation_entry *>(release_memory(*table));
    *count = 0;
}

void filter_table(allocation_entry *table, int count, allocation_filter filter)
{
    for (int i = 0; i < count; i++) {
        allocation_entry &row = table[i];
        row.filtered_probability = (filter == nullptr || filter(row.index)) ? row.base_probability : 0;
        row.final_probability = row.filtered_probability;
    }
}

}  // namespace

int init_allocation_tables()
{
    free_allocation_tables();
    if (build_kind_table() != 0) return -1;
    if (build_ego_table() != 0) return -1;
    if (build_race_table() != 0) return -1;
    return 0;
}

void free_allocation_tables()
{
    free_table(&ego_allocation_table, &ego_allocation_count);
    free_table(&race_allocation_table, &race_allocation_count);
    free_table(&kind_allocation_table, &kind_allocation_count);
}

void filter_kind_allocation() { filter_table(kind_allocation_table, kind_allocation_count, kind_filter_hook); }

void filter_race_allocation() { filter_table(race_allocation_table, race_allocation_count, race_filter_hook); }

allocation_filter install_kind_filter(allocation_filter filter)
{
    allocation_filter before = kind_filter_hook;
    kind_filter_hook = filter;
    filter_kind_allocation();
    return before;
}

allocation_filter install_race_filter(allocation_filter filter)
{
    allocation_filter before = race_filter_hook;
    race_filter_hook = filter;
    filter_race_allocation();
    return before;
}

void remove_kind_filter() { install_kind_filter(nullptr); }

void remove_race_filter() { install_race_filter(nullptr); }
