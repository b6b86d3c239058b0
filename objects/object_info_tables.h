// The words and sentences the object information text is made of: the power words by
// flag for each sentence, the activation texts of artifacts, rings and dragon armour.
#pragma once

#include <cstdint>

// One word of a sentence's list: written when the flag word has mask, unless it also
// has exclude (0: nothing excludes it).
struct power_word {
    int word;   // 0 TR1, 1 TR2, 2 TR3
    std::uint32_t mask;
    std::uint32_t exclude;   // in the same flag word
    const char *text;
};

// A group of words, in the order the sentence lists them.
struct power_word_list {
    const power_word *words;
    int count;
};

extern const power_word_list stat_power_words;        // the six statistics (TR1)
extern const power_word_list pval_power_words;        // stealth .. might (TR1)
extern const power_word_list slay_power_words;        // the slays, a kill excluding its slay
extern const power_word_list kill_power_words;
extern const power_word_list brand_power_words;
extern const power_word_list immunity_power_words;
extern const power_word_list resistance_power_words;  // an immunity excludes its resistance
extern const power_word_list sustain_power_words;
extern const power_word_list ability_power_words;     // verb phrases of TR3, without throwing and light
extern const power_word_list gift_power_words;
extern const power_word_list drawback_power_words;    // without the curses
extern const power_word_list ignore_power_words;

// The verb phrases of throwing and light, which need more than a flag.
extern const char *const balanced_throwing_phrase;
extern const char *const throwing_phrase;
extern const char *const light_phrase;

// What each artifact activation (by its number) does, for its description.
constexpr int ACTIVATION_TEXT_COUNT = 55;
extern const char *const activation_texts[ACTIVATION_TEXT_COUNT];

// The activations of the four activating rings, by sval.
struct ring_activation_text {
    int sval;
    const char *text;
};
constexpr int RING_ACTIVATION_COUNT = 4;
extern const ring_activation_text ring_activation_texts[RING_ACTIVATION_COUNT];

// Dragon armour breaths by the dragon ego type: the format of (damage, time, time),
// each damage N x damage_factor, each time N x time_factor (x 3/4 where three_quarters).
struct dragon_activation_entry {
    int ego;
    const char *format;
    int damage_factor;
    bool three_quarter_time;
};
constexpr int DRAGON_ACTIVATION_COUNT = 13;
extern const dragon_activation_entry dragon_activation_texts[DRAGON_ACTIVATION_COUNT];
