// The paragraphs of the monster recall that tell what a race does: its spells and
// summons, its abilities, senses and defences, its drops and its blows. Each writes
// through the wrapped text output from what the recall's copy of the memory knows.
#pragma once

#include "data/data_records.h"
#include "monsters/monster_lore.h"

// What one recall works from: the race, the copy of its memory that the recall may add
// to (the stored memory is never changed), and whether that copy counts as knowing all.
struct recall_context {
    int race;
    const monster_entry *entry;
    monster_memory lore;
    bool fully_known;
    int gender;   // index of the pronoun tables
};

// Whether the race's flag (word 0 for RF1 .. 6 for RF7) is known.
bool recall_knows(const recall_context &c, int word, std::uint32_t bit);

// "%^sは" with the race's pronoun.
void write_recall_subject(const recall_context &c, const char *particle);

// The colours of the recall's emphasised words.
constexpr byte RECALL_DEPTH_ATTR = 2;
constexpr byte RECALL_RESIST_ATTR = 3;
constexpr byte RECALL_NEVER_KILLED_ATTR = 4;
constexpr byte RECALL_SPEED_ATTR = 5;
constexpr byte RECALL_WEAKNESS_ATTR = 11;
constexpr byte RECALL_ATTACK_ATTR = 12;
constexpr byte RECALL_KIND_ATTR = 14;

void write_monster_spells(const recall_context &c);
void write_monster_abilities(const recall_context &c);
void write_monster_drops(const recall_context &c);
void write_monster_blows(const recall_context &c);
