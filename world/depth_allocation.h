// The allocation tables: the depth-sorted rows from which object kinds, ego items and
// monster kinds are drawn, built once at start-up from the loaded data files. Owns the
// three tables and the kind and race filters that decide which rows may be drawn.
#pragma once

#include <cstdint>

// One row of a table. The three probabilities start equal; a filter rewrites the
// filtered one, and each draw writes the final one from it.
struct allocation_entry {
    std::uint16_t index;                // object kind, ego item or monster kind
    std::uint8_t level;                 // depth at which the row may first be drawn
    std::uint8_t base_probability;      // 100 / chance (kinds) or 100 / rarity
    std::uint8_t filtered_probability;  // the base, or 0 where the filter refuses the row
    std::uint8_t final_probability;     // the weight of the draw in progress
};

// Rows sorted by level; within one level in index order (and, for a kind, in the order
// of its allocation pairs). Null with a count of 0 until start-up builds them.
extern allocation_entry *kind_allocation_table;
extern std::int16_t kind_allocation_count;
extern allocation_entry *ego_allocation_table;
extern std::int16_t ego_allocation_count;
extern allocation_entry *race_allocation_table;
extern std::int16_t race_allocation_count;

// A filter: whether the object kind (or monster kind) of that index may be drawn.
typedef bool (*allocation_filter)(int index);

// The filters in force; null admits every row.
extern allocation_filter kind_filter_hook;
extern allocation_filter race_filter_hook;

// Builds the three tables from the object, ego-item and monster files: 0, or -1 when a
// table would hold more rows than its 16-bit count can. No object kind or no monster
// kind at level 0 ends the program, for the town needs both. Tables built before are
// freed first.
int init_allocation_tables();

// Frees the ego-item, monster-kind and object-kind tables, in that order.
void free_allocation_tables();

// Rewrites every row's filtered (and final) probability from its base probability
// through the filter in force.
void filter_kind_allocation();
void filter_race_allocation();

// Put a filter in force (null removes it) and rebuild the table's filtered
// probabilities. The filter that was in force before is returned, so a caller that
// nests one filter inside another can put the outer one back.
allocation_filter install_kind_filter(allocation_filter filter);
allocation_filter install_race_filter(allocation_filter filter);

// install_*_filter(nullptr): every row may be drawn again.
void remove_kind_filter();
void remove_race_filter();
