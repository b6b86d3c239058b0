// The words of the monster recall: pronouns, the innate attacks, breaths, spells and
// summons by flag, abilities, senses, vulnerabilities and defences, alertness bands, and
// the verbs of blow methods and blow effects. The sentences that use them are in
// monsters/monster_recall.cpp and monsters/monster_recall_sections.cpp.
#pragma once

#include <cstdint>

#include "core/types.h"

// Indexed by the race's gender: neuter, male, female.
extern const char *const monster_pronoun_table[3];
extern const char *const monster_possessive_table[3];

// A word chosen by the race's spell power: the first band whose limit the power does not
// exceed. A single word has one band with limit 255.
struct recall_power_band {
    byte limit;
    const char *word;
};
constexpr int RECALL_BAND_LIMIT = 5;

// One flag of a spell word (RF4 .. RF7 as words 3 .. 6) with its words by power.
struct recall_flag_word {
    byte flag_word;
    std::uint32_t bit;
    recall_power_band bands[RECALL_BAND_LIMIT];
};

// The innate attacks of RF4, in their order; LASH's words depend on the race and stand
// apart (recall_lash_words).
constexpr int RECALL_INNATE_COUNT = 8;
extern const recall_flag_word recall_innate_words[RECALL_INNATE_COUNT];
// [0] for spitting races (animals, or a first blow of acid), [1] for the others.
extern const char *const recall_lash_words[2];

// The breaths, bit by bit of RF4 from BRTH_ACID (bit 8) to bit 31; null where a bit
// breathes something unnamed.
constexpr int RECALL_FIRST_BREATH_BIT = 8;
constexpr int RECALL_BREATH_BITS = 24;
extern const char *const recall_breath_words[RECALL_BREATH_BITS];
extern const char RECALL_UNNAMED_BREATH[];

// The spells of RF5 and RF6, in the order the recall lists them.
constexpr int RECALL_SPELL_COUNT = 52;
extern const recall_flag_word recall_spell_words[RECALL_SPELL_COUNT];

// The summons of RF7, in the order the recall lists them; S_KIN's word depends on
// whether the race is unique (recall_kin_words: [0] unique, [1] others).
constexpr int RECALL_SUMMON_COUNT = 20;
struct recall_summon_word {
    std::uint32_t bit;
    const char *word;
};
extern const recall_summon_word recall_summon_words[RECALL_SUMMON_COUNT];
extern const char *const recall_kin_words[2];

// A flag of one of RF1 .. RF3 (words 0 .. 2) with its word or sentence.
struct recall_flag_text {
    byte flag_word;
    std::uint32_t bit;
    const char *text;
};

// What the race can do, in its order (HAS_LITE's word depends on the symbol and stands
// apart: recall_light_words, [0] for symbols in RECALL_LIGHT_CARRIERS).
constexpr int RECALL_ABILITY_COUNT = 8;
extern const recall_flag_text recall_ability_words[RECALL_ABILITY_COUNT];
extern const char *const recall_light_words[2];
extern const char RECALL_LIGHT_CARRIERS[];

// Whole sentences about the race's senses and nature, each after the pronoun.
constexpr int RECALL_NATURE_COUNT = 6;
extern const recall_flag_text recall_nature_sentences[RECALL_NATURE_COUNT];

constexpr int RECALL_VULNERABILITY_COUNT = 4;
extern const recall_flag_text recall_vulnerability_words[RECALL_VULNERABILITY_COUNT];
constexpr int RECALL_IMMUNITY_COUNT = 5;
extern const recall_flag_text recall_immunity_words[RECALL_IMMUNITY_COUNT];
constexpr int RECALL_RESISTANCE_COUNT = 6;
extern const recall_flag_text recall_resistance_words[RECALL_RESISTANCE_COUNT];
constexpr int RECALL_PROTECTION_COUNT = 5;
extern const recall_flag_text recall_protection_words[RECALL_PROTECTION_COUNT];

// The cloud a surrounded race wears, by damage type; any other type is a force.
struct recall_cloud_word {
    int damage_type;
    const char *word;
};
constexpr int RECALL_CLOUD_COUNT = 9;
extern const recall_cloud_word recall_cloud_words[RECALL_CLOUD_COUNT];
extern const char RECALL_OTHER_CLOUD[];

// How alert the race is: the first band whose lowest alertness the race reaches, from
// the most careless down.
struct recall_alertness_band {
    int lowest;
    const char *text;
};
constexpr int RECALL_ALERTNESS_COUNT = 11;
extern const recall_alertness_band recall_alertness_bands[RECALL_ALERTNESS_COUNT];

// Blow methods 0 .. 24 and effects 0 .. 34; null where there is no verb or text.
constexpr int RECALL_METHOD_COUNT = 25;
constexpr int RECALL_EFFECT_COUNT = 35;
extern const char *const recall_method_verbs[RECALL_METHOD_COUNT];
extern const char *const recall_effect_texts[RECALL_EFFECT_COUNT];
extern const char RECALL_STRANGE_METHOD[];

// The word of a flag for a race of that spell power.
const char *pick_recall_power_word(const recall_flag_word &entry, int power);
