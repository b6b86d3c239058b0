// The stat tables every subsystem reads by a statistic's table row, and the blows table
// of melee. A statistic value (3..18, then 18 + xx for 18/xx) maps to one of 38 rows;
// player_record::stat_index holds the row of each statistic in use.
#pragma once

#include <cstdint>

constexpr int STAT_TABLE_ROWS = 38;
constexpr int BLOWS_TABLE_SIZE = 12;   // rows (strength side) and columns (dexterity side)

// The row for a statistic value: v - 3 up to 18, (v - 18) / 10 + 15 up to 18/219, 37
// beyond. Values below 3 (a damaged savefile) read row 0, so the row is always 0..37.
int stat_table_row(int value);

// Columns of the stat tables. Each is read at the row of the statistic named.
extern const std::int16_t spells_by_stat_table[STAT_TABLE_ROWS];         // casting stat: spells per 100 levels
extern const std::int16_t mana_by_stat_table[STAT_TABLE_ROWS];           // casting stat: mana per 100 levels
extern const std::int16_t hp_by_con_table[STAT_TABLE_ROWS];              // CON: hit points per 100 levels
extern const std::int16_t device_by_int_table[STAT_TABLE_ROWS];          // INT: device skill
extern const std::int16_t save_by_wis_table[STAT_TABLE_ROWS];            // WIS: saving throw
extern const std::int16_t disarm_by_dex_table[STAT_TABLE_ROWS];          // DEX: disarming (also stealing)
extern const std::int16_t disarm_by_int_table[STAT_TABLE_ROWS];          // INT: disarming
extern const std::int16_t armor_by_dex_table[STAT_TABLE_ROWS];           // DEX: armour bonus (signed)
extern const std::int16_t damage_by_str_table[STAT_TABLE_ROWS];          // STR: to-damage (signed)
extern const std::int16_t hit_by_dex_table[STAT_TABLE_ROWS];             // DEX: to-hit (signed)
extern const std::int16_t hit_by_str_table[STAT_TABLE_ROWS];             // STR: to-hit (signed)
extern const std::int16_t weight_limit_by_str_table[STAT_TABLE_ROWS];    // STR: carrying factor, x 100 tenths of a pound
extern const std::int16_t hold_by_str_table[STAT_TABLE_ROWS];            // STR: heaviest weapon held freely, pounds
extern const std::int16_t digging_by_str_table[STAT_TABLE_ROWS];         // STR: digging
extern const std::int16_t blow_factor_by_str_table[STAT_TABLE_ROWS];     // STR: blow factor (also throwing, bashing)
extern const std::int16_t blow_index_by_dex_table[STAT_TABLE_ROWS];      // DEX: column of blows_table
extern const std::int16_t safety_by_dex_table[STAT_TABLE_ROWS];          // DEX: percent kept balance or purse
extern const std::int16_t recovery_by_con_table[STAT_TABLE_ROWS];        // CON: recovery of poison, stun, cuts
extern const std::int16_t spell_minimum_failure_table[STAT_TABLE_ROWS];  // casting stat: lowest failure percent
extern const std::int16_t spell_failure_adjust_table[STAT_TABLE_ROWS];   // casting stat: taken off the failure
extern const std::int16_t price_by_chr_table[STAT_TABLE_ROWS];           // CHR: store price percent
extern const std::int16_t charisma_power_table[STAT_TABLE_ROWS];         // CHR: power of charming projections

// Blows per turn, [strength side][dexterity side].
extern const std::int16_t blows_table[BLOWS_TABLE_SIZE][BLOWS_TABLE_SIZE];
