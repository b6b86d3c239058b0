// The object information text: the name and the descriptions of an object's artifact,
// kind and ego item, then one sentence for each group of powers the player knows,
// written through the wrapped text output so the information screen, the character
// dump and the spoiler files share it. Owns info_flag_source and info_paragraph_pending
// (objects_state.h). The sentences' words are in objects/object_info_tables.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objects/object_record.h"

// The full-screen information screen: everything the player knows of the object, then
// a key. A book of the character's own realm goes on to its spell list instead.
void show_object_info_screen(const object_instance *object);

// The name line and the descriptions of the data files; whether a description was
// written.
bool write_object_description(const object_instance *object);

// The power sentences, with the flags of info_flag_source; whether anything was written.
bool describe_object_powers(const object_instance *object);

// Writes text, after a paragraph break when one is pending.
void write_info_text(const char *text);
// The words joined by "、"; with the prefix and suffix around them when n is not 0.
void write_info_list(const char *const *words, int n);
void write_info_list_phrase(const char *prefix, const char *suffix, const char *const *words, int n);
// The phrases joined by "、", each but the last in its continuative form; with the
// prefix and suffix around them when n is not 0.
void write_verb_list(const char *const *phrases, int n);
void write_verb_list_phrase(const char *prefix, const char *suffix, const char *const *phrases, int n);

// Blows per turn the character would have with the weapon, whose flags f1 are given:
// the strength and dexterity the other equipment gives, the weapon's own bonus to
// them, its weight and the class's blows.
int count_blows_with_weapon(const object_instance *object, std::uint32_t f1);

// Appends what the object's activation does and how often it recharges (buffer of size
// bytes); nothing for an object that does not activate.
void describe_activation(const object_instance *object, char *buffer, std::size_t size);
