// Object names as the player sees them: the kind's name with count, flavour, artifact and
// ego names, bonuses, charges and inscription, by mode 0 (base name) to 3 (everything), in
// Japanese or (with "english_object") in English; and the words and notes they use.
#pragma once

#include <cstddef>

#include "objects/object_list.h"

// Set in an object kind's runtime_flags once the name of the aware kind has been shown.
constexpr unsigned KIND_SEEN_MARK = 0x01;

// Writes the object's name into buffer (size bytes, never splitting a Shift-JIS pair).
// with_count adds the count or article; mode 1 adds combat and armour numbers, mode 2
// charges and pval abilities, mode 3 the inscription and note.
void format_object_name(char *buffer, std::size_t size, const object_instance *object, bool with_count, int mode);
// As format_object_name for a copy whose every part is shown (store stock, spoilers).
void format_object_name_fully_known(char *buffer, std::size_t size, const object_instance *object, bool with_count,
                                    int mode);

// The name of a kind without any object (what a disguised monster shows).
void format_kind_name(char *buffer, std::size_t size, int kind);

// The kind's bare name without "&", leading blanks and "~" (size bytes with terminator).
void copy_plain_kind_name(char *buffer, std::size_t size, int kind);

// The Japanese form of a random artifact's English name, in a static buffer that the
// next call overwrites: "of X" becomes katakana X with "の", 'X' becomes 『X』.
const char *translate_random_artifact_name(const char *name);

// The object's inscription with each "%" (or "%all") replaced by the letters of its
// known powers, cut at a character boundary to size bytes.
void expand_inscription(char *out, std::size_t size, const object_instance *object);

// The Japanese counter word for number objects of the class.
const char *get_counter_word(int tval, int number);

// The text of a pseudo-identification feeling (101..111) in the object-name language;
// empty for any other code.
const char *get_feeling_text(int feeling);
