// The master table of flag names: the vocabulary of every flag word of the game (TR1-TR3
// of objects, RF1-RF7 of monster kinds, CF of classes) as data and preference files write
// it, and the name tables of monster blows and artifact activations.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "data/data_lines.h"   // flag_set_number, lookup_flag_name and the kind words

struct flag_name_entry {
    const char *name;
    byte set;             // a flag_set_number: the word the name belongs to
    std::uint32_t mask;   // its bit, or several bits for the names of groups
};

// Rows stand word by word (RF1 to RF7, TR1 to TR3, CF), each in bit order with the names
// of groups at its end; lookups take the first row that matches.
constexpr int FLAG_NAME_COUNT = 369;
extern const flag_name_entry flag_names[FLAG_NAME_COUNT];

// The name of one bit of a word: the first single-bit row for it, or null when the bit
// has no name.
const char *find_flag_bit_name(int set, int bit);

// The bits a name stands for in one word (exact match, first row); 0 when it has none.
std::uint32_t find_flag_name_mask(int set, const char *name);

// Monster blows: a method and an effect, each an index into its table; index 0 is the
// empty name (no blow; no effect).
constexpr int BLOW_METHOD_COUNT = 25;
constexpr int BLOW_EFFECT_COUNT = 35;
extern const char *const blow_method_names[BLOW_METHOD_COUNT];
extern const char *const blow_effect_names[BLOW_EFFECT_COUNT];

// The activations an artifact may carry, by the index stored in it.
constexpr int ACTIVATION_COUNT = 55;
extern const char *const activation_names[ACTIVATION_COUNT];

// The index of a name in one of the tables above (exact match, first hit), or -1.
int find_blow_method(const char *name);
int find_blow_effect(const char *name);
int find_activation(const char *name);
