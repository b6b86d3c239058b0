// Power ratings of the monster races: each race's power (kept in its record) and the
// average power of the races of each level, which themed levels and the guild's
// fortress quests measure their monsters against.
#pragma once

#include <cstdint>

constexpr int MONSTER_POWER_LEVELS = 128;

// The average power of the non-unique and of the unique races of one level.
struct monster_power_entry {
    std::uint32_t non_unique;
    std::uint32_t unique;
};

// Levels 0..127; all 0 until build_monster_power_table has run.
extern monster_power_entry monster_power_table[MONSTER_POWER_LEVELS];

// Rates every race and fills monster_power_table (start-up).
// Not yet: no race is rated, so every power and every average stays 0.
void build_monster_power_table();
