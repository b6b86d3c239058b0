// Random names: made-up words drawn letter by letter from the letter trigrams of the
// word list "names", for random artifacts and random character names.
#pragma once

#include <cstddef>

#include "data/data_records.h"

// A word is 5..9 letters long and has a vowel.
constexpr int RANDOM_NAME_MIN_LETTERS = 5;
constexpr int RANDOM_NAME_MAX_LETTERS = 9;

// A new word, its first letter upper case, cut to size bytes (terminator included).
void make_random_name(char *buffer, std::size_t size);

// Whether the trigrams can make a word at all; a table that cannot would leave the
// generator drawing for ever. Start-up refuses such a word list.
bool can_make_random_names(const name_trigram_table &table);
