// The summon kinds and what each admits, and the name parts of the troll brothers
// whom their kin summon calls.
#include "data/flag_bits.h"
#include "monsters/summoning.h"

namespace {

// Holds the data that test_summon_race reads: one row of conditions for each summon kind, and the
// name parts for the troll kin test. Rows are found by their type, not by position, and every
// condition set in a row must hold together. The value here is an index into a race's flag words,
// counted from 0, so 2 selects the RF3 word.
constexpr byte RF3 = 2;

constexpr byte EITHER = SUMMON_UNIQUE_EITHER;
constexpr byte COMMON = SUMMON_NOT_UNIQUE;
constexpr byte UNIQUE = SUMMON_ONLY_UNIQUE;

}  // namespace

// A null symbol list, a mask of 0 and a level of 0 each switch their test off; with mask 0 the
// word is not read. SUMMON_HIGH_UNIQUE, for example, takes any symbol but only uniques of level 65
// or more.
const summon_filter_entry summon_filter_table[SUMMON_FILTER_COUNT] = {
    // type               symbols  word  mask         uniqueness  level  special
    {SUMMON_ANY,          nullptr, 0,    0,           EITHER,     0,     SUMMON_TEST_NONE},
    {SUMMON_ANT,          "a",     0,    0,           COMMON,     0,     SUMMON_TEST_NONE},
    {SUMMON_SPIDER,       "S",     0,    0,           COMMON,     0,     SUMMON_TEST_NONE},
    {SUMMON_HOUND,        "CZ",    0,    0,           COMMON,     0,     SUMMON_TEST_NONE},
    {SUMMON_HYDRA,        "M",     0,    0,           COMMON,     0,     SUMMON_TEST_NONE},
    {SUMMON_CELESTIAL,    "A",     0,    0,           COMMON,     0,     SUMMON_TEST_NONE},
    {SUMMON_DEMON,        nullptr, RF3,  RF3_DEMON,   COMMON,     0,     SUMMON_TEST_NONE},
    {SUMMON_UNDEAD,       nullptr, RF3,  RF3_UNDEAD,  COMMON,     0,     SUMMON_TEST_NONE},
    {SUMMON_DRAGON,       nullptr, RF3,  RF3_DRAGON,  COMMON,     0,     SUMMON_TEST_NONE},
    {SUMMON_HIGH_DEMON,   "U",     0,    0,           EITHER,     0,     SUMMON_TEST_NONE},
    {SUMMON_HIGH_UNDEAD,  "LVW",   0,    0,           EITHER,     0,     SUMMON_TEST_NONE},
    {SUMMON_HIGH_DRAGON,  "D",     0,    0,           EITHER,     0,     SUMMON_TEST_NONE},
    {SUMMON_WRAITH,       "W",     0,    0,           UNIQUE,     0,     SUMMON_TEST_NONE},
    {SUMMON_UNIQUE,       nullptr, 0,    0,           UNIQUE,     0,     SUMMON_TEST_NONE},
    {SUMMON_HIGH_UNIQUE,  nullptr, 0,    0,           UNIQUE,     65,    SUMMON_TEST_NONE},
    {SUMMON_KIN,          nullptr, 0,    0,           COMMON,     0,     SUMMON_TEST_KIN_SYMBOL},
    {SUMMON_ANIMAL,       nullptr, RF3,  RF3_ANIMAL,  COMMON,     0,     SUMMON_TEST_NONE},
    {SUMMON_TROLL_KIN,    "T",     0,    0,           UNIQUE,     0,     SUMMON_TEST_TROLL_NAMES},
    {SUMMON_THIEF,        nullptr, 0,    0,           EITHER,     0,     SUMMON_TEST_THIEF_BLOWS},
};

// Matched as case-sensitive parts of the race name, and only after the row's "T" symbol and
// uniqueness tests have passed.
const char *const troll_kin_name_parts[TROLL_KIN_NAME_COUNT] = {"Grusk", "Varn", "Dolg"};
