// The recall of a monster race: what the player knows of it, told in Japanese prose
// through the wrapped text output, so that the same text fills the screen, the monster
// recall sub-window and spoiler files; and the heading with the race's glyphs.
#pragma once

#include "monsters/monster_lore.h"

// Whether the kills tell the race's armour and life: more kills than 304 / (level + 4),
// or for a unique than 304 / (level x 5 / 4 + 38).
bool knows_monster_armour(int race, int kills);
// Whether the race's mana and spell power are known: always for player ghosts, else the
// armour test on the kills of all lives, doubled for a character of the arcane realm.
bool knows_monster_spell_power(int race);
// Whether the damage of blow slot i is known from the blows seen.
bool knows_blow_damage(int race, const monster_memory *lore, int blow);

// The whole recall through the current text output. brief (spoilers, probing) tells
// everything, without the kills, the experience and the armour; "cheat_know" and
// player ghosts tell everything too. The stored memory is never changed.
void write_monster_recall(int race, bool brief);

// The race's name and glyphs on the top row of the active terminal, the cursor after.
void write_monster_recall_heading(int race);

// " ('x')/('y'):" at the cursor: the race's own glyph in its colour, then the glyph the
// player's preferences show (two cells wide in big-tile mode).
void write_race_glyphs_at_cursor(int race);

// The recall over the map: the message line settled, row 1 blanked, the text from row 1
// and the heading on the top row.
void show_monster_recall(int race);

// The active terminal blanked and filled with the recall and its heading.
void show_monster_recall_in_window(int race);
