// The fixed tables object names and flavours are built from: scroll-title syllables and
// the letter groups of object powers shown for "%" in inscriptions.
#pragma once

#include <cstdint>

constexpr int SCROLL_SYLLABLE_COUNT = 158;
extern const char *const scroll_syllables[SCROLL_SYLLABLE_COUNT];

// One letter: shown when the flag word has a bit of mask set and, when exclude_mask is
// not 0, exclude_word has none of exclude_mask.
struct flag_abbreviation {
    const char *letter;
    int word;   // 0 TR1, 1 TR2, 2 TR3
    std::uint32_t mask;
    int exclude_word;
    std::uint32_t exclude_mask;
};

// prefix nullptr: nothing when the text is still empty, else ";".
struct flag_abbreviation_group {
    const char *prefix;
    const flag_abbreviation *entries;
    int entry_count;
};

constexpr int FLAG_ABBREVIATION_GROUP_COUNT = 10;
extern const flag_abbreviation_group flag_abbreviation_groups[FLAG_ABBREVIATION_GROUP_COUNT];
