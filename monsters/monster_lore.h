// What the player has learnt of each monster race: the memory record (one per race, in a
// table parallel to the race table, kept by the savefile), its storage, the learning of
// race flags, the counters of sightings, kills, wakes, casts and blows, probing, drops,
// and the complete knowledge that "cheat_know" shows. The table is in monsters_state.h.
#pragma once

#include <cstdint>

#include "core/types.h"

struct monster_memory {
    std::int16_t sightings;          // times the race came into the player's perception
    std::int16_t deaths_caused;      // characters it has killed
    std::int16_t kills_this_life;    // kills by the current character
    std::int16_t kills_all_lives;    // kills by all characters
    byte wakes_seen;                 // times it was seen waking up
    byte ignores_seen;               // times it was seen staying asleep
    byte unused_counters[2];         // never changed; kept by the savefile
    byte most_gold_dropped;          // largest gold drop count seen
    byte most_items_dropped;         // largest item drop count seen
    byte casts_seen;                 // spells and innate attacks seen
    byte blows_seen[4];              // per blow slot
    std::uint32_t learned[7];        // learned bits of RF1 .. RF7, never a bit the race lacks
};

// The 16-bit counters stop here, the byte counters at 255.
constexpr std::int16_t MONSTER_MEMORY_COUNT_LIMIT = 32767;

// Makes one zeroed memory per monster race (start-up); memories made before are freed
// first. The table lives until shut-down.
void allocate_monster_memory();

// Frees the memories; nothing when they were never made.
void free_monster_memory();

// The race's memory; null without a table or for a race outside the race table.
monster_memory *find_monster_memory(int race);

// False while the monster is shown only by detection of its disguise (state 0x4): the
// player learns nothing of its race from it then.
bool test_monster_teaches_lore(int monster);

// Learns the bits of one flag word (0 for RF1 .. 6 for RF7) that the race has; bits the
// race lacks are never learnt.
void learn_race_flags(int race, int word, std::uint32_t bits);

// learn_race_flags for the monster's race, when the player perceives the monster and it
// is not shown only by detection: what a monster is seen to do teaches its race.
void learn_seen_monster_flags(int monster, int word, std::uint32_t bits);

// Each raises one counter of the race's memory, stopping at its limit.
void count_monster_sighting(int race);
void count_monster_kill(int race);            // kills this life and kills of all lives
void count_character_death_by(int race);      // deaths_caused
void count_monster_wake(int race);
void count_monster_ignore(int race);
void count_monster_cast(int race);
void count_monster_blow(int race, int slot);  // slot 0..3

// Probing: two of RF1 .. RF3 and one of RF4 .. RF7, chosen at random, become fully
// known; sightings and casts move towards their limits; then, at random, the blows, the
// sleep habits or the drops become better known.
void learn_random_monster_facts(int race);

// learn_random_monster_facts for the monster's race, and the monster recall sub-window
// is refreshed when it shows that race.
void probe_monster_lore(int monster);

// A drop of items objects and gold piles was seen: the largest counts are kept, and
// whether the race drops good, great or chest items is learnt.
void learn_monster_drops(int monster, int items, int gold);

// The drop counts that a race's DROP_* flags allow at most, as complete knowledge tells
// them: 2, 4, 6 and 8 for the 1d2 .. 4d2 drops, 1 each for the 60% and 90% drops; no
// items for ONLY_GOLD, no gold for ONLY_ITEM.
void compute_full_drop_counts(int race, byte *items, byte *gold);

// Everything about the race, as though it had been watched for ever: all flags, every
// blow slot with a method or effect, the sleep habits, spells and drops.
void fill_full_monster_knowledge(int race, monster_memory *lore);

// The memory as the player may read it: the stored one, or complete knowledge while
// "cheat_know" is on or for a player-ghost race. The stored memory is never changed.
void copy_monster_knowledge(int race, monster_memory *lore);
