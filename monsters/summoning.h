// Summoning and breeding: a new monster of a kind asked for, near a grid in sight of
// it, and a breeder's copy beside it. Owns the summon kinds with the race filter that
// reads them, and the kin symbol that the kin summon matches.
#pragma once

#include <cstdint>

#include "core/types.h"

// Summon kinds: the kind of race a summon may bring.
constexpr int SUMMON_ANY = 0;
constexpr int SUMMON_ANT = 11;           // "a"
constexpr int SUMMON_SPIDER = 12;        // "S"
constexpr int SUMMON_HOUND = 13;         // "C", "Z"
constexpr int SUMMON_HYDRA = 14;         // "M"
constexpr int SUMMON_CELESTIAL = 15;     // "A"
constexpr int SUMMON_DEMON = 16;
constexpr int SUMMON_UNDEAD = 17;
constexpr int SUMMON_DRAGON = 18;
constexpr int SUMMON_HIGH_DEMON = 26;    // "U"
constexpr int SUMMON_HIGH_UNDEAD = 27;   // "L", "V", "W"
constexpr int SUMMON_HIGH_DRAGON = 28;   // "D"
constexpr int SUMMON_WRAITH = 31;        // unique "W"
constexpr int SUMMON_UNIQUE = 32;
constexpr int SUMMON_HIGH_UNIQUE = 33;   // uniques of level 65 and deeper
constexpr int SUMMON_KIN = 34;           // the kin symbol
constexpr int SUMMON_ANIMAL = 50;
constexpr int SUMMON_TROLL_KIN = 51;     // the three troll brothers
constexpr int SUMMON_THIEF = 53;         // races whose blows steal

// The summon kind the race filter is testing for; set by summon_monster_near.
extern byte summon_type;
// The symbol a kin summon matches: the caster's own, stored by the spell before it summons.
extern byte summon_kin_symbol;

// What a summon kind admits, besides never a player ghost. A race must pass every test
// that the row sets.
enum summon_uniqueness { SUMMON_UNIQUE_EITHER, SUMMON_NOT_UNIQUE, SUMMON_ONLY_UNIQUE };
enum summon_special_test {
    SUMMON_TEST_NONE,
    SUMMON_TEST_KIN_SYMBOL,    // the symbol is summon_kin_symbol
    SUMMON_TEST_TROLL_NAMES,   // the English name holds one of troll_kin_name_parts
    SUMMON_TEST_THIEF_BLOWS,   // some blow steals gold or items
};
struct summon_filter_entry {
    byte type;                 // a SUMMON_* kind
    const char *symbols;       // the symbol is one of these; null: any symbol
    byte flag_word;            // 0..6 for RF1..RF7, read with flag_mask
    std::uint32_t flag_mask;   // some of these bits are set; 0: no flag test
    byte uniqueness;           // a summon_uniqueness
    byte min_level;            // the race's level is at least this
    byte special;              // a summon_special_test
};
constexpr int SUMMON_FILTER_COUNT = 19;
extern const summon_filter_entry summon_filter_table[SUMMON_FILTER_COUNT];

constexpr int TROLL_KIN_NAME_COUNT = 3;
extern const char *const troll_kin_name_parts[TROLL_KIN_NAME_COUNT];

// The race filter of summons: whether the race may answer a summon of summon_type. A
// kind with no row admits nothing.
bool test_summon_race(int race);

// A monster of the kind, chosen for the level, awake and with its company, on a free
// grid in sight of (y, x); a summoned mimic is never disguised. False on a themed
// level, when no free grid turns up in 20 tries, or when no race of the kind can come.
bool summon_monster_near(int y, int x, int level, int type);

// A copy of the monster, awake and alone, on one of its free neighbours inside the
// level's border; false when it has none (or for an index that holds no monster).
bool breed_monster(int monster);
