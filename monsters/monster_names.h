// How messages name a monster: its race's name (English under "english_monster"),
// possessive and off-screen forms, a ghost's own name, and the pronouns and "何か"
// forms for a monster the player does not see. Owns the pronoun tables.
#pragma once

#include <cstddef>

// describe_monster_name modes (monster_name_mode): seen and unseen override the
// monster's visible flag (seen wins); the two pronoun bits ask for a pronoun when the
// monster counts as seen, or as unseen. The low three bits are the form.
constexpr int MONSTER_NAME_SEEN = 0x80;
constexpr int MONSTER_NAME_UNSEEN = 0x40;
constexpr int MONSTER_NAME_PRONOUN_IF_SEEN = 0x20;
constexpr int MONSTER_NAME_PRONOUN_IF_UNSEEN = 0x10;
constexpr int MONSTER_NAME_INDEFINITE = 0x08;
constexpr int MONSTER_NAME_FORM_MASK = 0x07;
constexpr int MONSTER_NAME_SUBJECT = 0;
constexpr int MONSTER_NAME_OBJECT = 1;
constexpr int MONSTER_NAME_POSSESSIVE = 2;
constexpr int MONSTER_NAME_REFLEXIVE = 3;
constexpr int MONSTER_NAME_SOMEONE = 4;   // added to the four forms above: an indefinite someone

// Room enough for any name form, a ghost's included.
constexpr std::size_t MONSTER_NAME_SIZE = 160;

// Writes the monster's name in the mode's form into buffer (at most size bytes with the
// terminator, cut between characters). Messages capitalise it with "%^s". A free slot
// or an index outside the list writes an empty text.
void describe_monster_name(char *buffer, std::size_t size, int monster, int mode);

// The race's English name while "english_monster" is on, else its Japanese name;
// empty for a race outside the table.
void copy_race_name(char *buffer, std::size_t size, int race);

// --- tables (monsters/monster_name_tables.cpp) ---

// The gender columns of the pronoun tables: neuter, male (MALE), female (FEMALE).
constexpr int MONSTER_GENDER_NEUTER = 0;
constexpr int MONSTER_GENDER_MALE = 1;
constexpr int MONSTER_GENDER_FEMALE = 2;
constexpr int MONSTER_GENDER_COUNT = 3;
constexpr int MONSTER_NAME_FORM_COUNT = 8;

// The text for an unseen monster or a pronoun, by form and gender column.
extern const char *const monster_pronoun_names[MONSTER_NAME_FORM_COUNT][MONSTER_GENDER_COUNT];
// A seen monster's reflexive form (forms 3 and 7) without a pronoun, by gender column.
extern const char *const monster_reflexive_names[MONSTER_GENDER_COUNT];
// Appended for the possessive forms (2 and 6).
extern const char monster_possessive_suffix[];
// Appended when the monster stands outside the shown map panel.
extern const char monster_offscreen_suffix[];
