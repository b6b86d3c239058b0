// Object powers: the TR1..TR3 flags an object has in full or as far as the player knows
// them, the known ones as sentences, and the short letter form of those flags that "%"
// in an inscription shows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objects/object_record.h"

constexpr int OBJECT_FLAGS_FULL = 1;
constexpr int OBJECT_FLAGS_KNOWN = 2;

// Size that always holds the letter form of every flag (each letter is two bytes).
constexpr std::size_t FLAG_ABBREVIATION_SIZE = 256;

// mode 1: every power; mode 2: the powers the player knows of.
void collect_object_flags(int mode, const object_instance *object, std::uint32_t *f1, std::uint32_t *f2,
                          std::uint32_t *f3);
void get_full_object_flags(const object_instance *object, std::uint32_t *f1, std::uint32_t *f2, std::uint32_t *f3);
void get_known_object_flags(const object_instance *object, std::uint32_t *f1, std::uint32_t *f2, std::uint32_t *f3);

// Whether the object's full flags make it blessed.
bool test_object_blessed(const object_instance *object);

// Whether the object may have random extra powers the player cannot see yet.
bool test_object_hides_power(const object_instance *object);

// The powers the player knows of the object as sentences, through the wrapped text
// output at indent 3 within 65 columns (the character dump and the home list), with a
// line break after them when there were any.
void write_known_powers_text(const object_instance *object);

// The letter groups of the flags into out (FLAG_ABBREVIATION_SIZE bytes); " " for none.
void build_flag_abbreviations(char *out, std::uint32_t f1, std::uint32_t f2, std::uint32_t f3);
void build_known_flag_abbreviations(char *out, const object_instance *object);
