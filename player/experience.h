// The character's experience and the level that follows from it: gaining and losing
// experience, the level's rise and fall with their messages, the highest level reached,
// and restoring drained experience.
#pragma once

#include <cstdint>

constexpr std::int32_t MAX_EXPERIENCE = 99999999;

// Entry k: the experience for level k + 2 at an exp_percent of 100.
constexpr int EXPERIENCE_TABLE_SIZE = 50;
extern const std::int32_t experience_table[EXPERIENCE_TABLE_SIZE];

// The experience the character needs for level (2..51) at its own exp_percent; 0 for
// level 1 and below, the last entry's need beyond.
std::int32_t get_experience_for_level(int level);

// Adds amount; a drained character (experience below its maximum) regains a tenth of
// it towards the maximum. Then the level is checked.
void add_experience(std::int32_t amount);
// Takes amount away, never below 0; the maximum stays. Then the level is checked.
void remove_experience(std::int32_t amount);
// Keeps experience and maximum in 0..99,999,999 (the maximum never below the
// experience), then takes away the levels the experience no longer reaches, gives those
// it reaches ("レベル %d にようこそ。"), and raises the highest level reached.
void recheck_player_level();

// Experience back up to its maximum: "生命力が戻ってきた気がする。". False when
// nothing was lost.
bool restore_experience();
