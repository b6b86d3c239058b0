// Power ratings: how dangerous every monster race is (offence times defence), the
// per-depth averages of those ratings that quests and themed levels read, and how
// strong an artifact is, which the random artifact builder aims at. Owns
// monster_power_table (objects_state.h).
#pragma once

#include <cstdint>

#include "data/data_records.h"
#include "objects/objects_state.h"   // monster_power_table

// An artifact rated this high or higher is too strong to keep.
constexpr int ARTIFACT_POWER_TOO_STRONG = 10000;
// What an ability that breaks a hard limit adds to the rating.
constexpr int ARTIFACT_POWER_LIMIT_BROKEN = 20000;

// The race's offence: its best breath, spell or summon, or its melee, times the energy
// it gains per game turn; at least 1.
std::uint32_t rate_monster_offence(const monster_entry &race);
// The race's defence: its hit points with healing and escapes, less its weaknesses,
// more for regeneration, evasion, invisibility and immunity to status effects; at least 1.
std::uint32_t rate_monster_defence(const monster_entry &race);

// Rates every race but the player ghosts into its power (0 for the races of the town)
// and averages the powers per depth, uniques apart; a depth with no race takes the
// average of the depth above it.
void build_monster_power_table();

// The weapon part of an artifact's rating: its average damage raised by its slays and
// brands, times its blows.
int rate_weapon_damage(const artifact_entry &artifact);
// The rating of an artifact record (ARTIFACT_POWER_TOO_STRONG and more: too strong).
int rate_artifact_record(const artifact_entry &artifact);
// The same for the artifact of that index; 0 for an index outside the table.
int rate_artifact_power(int artifact);

// The damage multiplier of a launcher by its sval; 0, with "不正な弓のsval(%d)です。",
// for a sval that is no launcher.
int get_launcher_multiplier(int sval);
