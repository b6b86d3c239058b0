// The character's derived values: statistics in use, combat bonuses, skills, speed,
// blows and shots, abilities, light radius, maximum hit points and mana, and the spells
// that may be learnt. Each recomputation is served by its pending-update bit, compares
// its results with the old ones and asks for the redraws that follow. The stat tables
// they read are in player/stat_tables.h.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "player/player_record.h"

// Every derived bonus from race, class, level, statistics, equipment and timed effects;
// tells of a weapon or launcher becoming too heavy or unsuitable, or no longer so.
void recompute_bonuses();
// The radius of the carried light; always asks for the view and the monsters.
void recompute_light_radius();
// Maximum hit points from the level's rolls and constitution, never below level + 1;
// the hit points keep their share of the maximum.
void recompute_max_hp();
// Maximum mana from the casting statistic, lowered by gloves and heavy armour (classes
// with a spell book only).
void recompute_max_mana();
// The spells forgotten, remembered and still learnable at the present level (classes
// with a spell book, once a character exists and outside silent updates).
void recompute_spells();

// The weight carried without slowing down, in tenths of a pound.
int get_weight_limit();

// The statistic value moved by amount steps: up, +1 below 18 and +10 from 18 on; down,
// -10 from 18/10, to exactly 18 from 18/01..18/09, else -1 but never below 3.
int adjust_stat_value(int value, int amount);

// "    %2d" up to 18, " 18/%02d" below 18/100, "18/%03d" below 18/1000, "18/***" beyond.
constexpr int STAT_VALUE_TEXT_SIZE = 8;   // bytes of the output, with the terminator
void format_stat_value(int value, char *out);

// Where each ability of player_record::ability_flags comes from: one bit of an object
// or race flag word (0 TR1, 1 TR2, 2 TR3), in the order of the abilities.
struct ability_flag_source {
    byte word;
    std::uint32_t mask;
};
extern const ability_flag_source ability_flag_sources[ABILITY_COUNT];

// What a launcher of each sub-kind fires and how hard; other sub-kinds fire nothing.
struct launcher_kind {
    byte sval;
    byte ammo_tval;
    byte multiplier;
};
constexpr int LAUNCHER_KIND_COUNT = 5;
extern const launcher_kind launcher_kinds[LAUNCHER_KIND_COUNT];
