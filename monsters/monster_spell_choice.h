// Monster spell choice: which of its spells a monster casts and where, weighed by its
// situation and by what it believes of the player's defences; the rating of those
// beliefs, the free grids around a caster and the kinship of two monsters.
// choose_monster_spell itself is declared in monsters/monster_spells.h.
#pragma once

#include <cstdint>

// How well the player stands up to spells of the defence type (a type of the weight
// table), 0..100, as the monster believes from its learned_defences: 0 while it
// believes nothing.
int rate_player_resistance(int monster, int defence_type);

// Whether one learned-defence bit (a single DEFENCE_* bit) is true of the player now.
bool test_player_has_defence(std::uint32_t bit);
// The monster knows every defence the player has now, and believes in no other.
void fill_all_player_defences(int monster);

// Grids within distance 2 of (y, x) that a summoned or blinking monster could take:
// inside the level, open to sight, in line of sight of (y, x), with nobody on them and
// neither a glyph of warding nor one of the player's traps.
int count_free_grids_near(int y, int x);

// Whether the monsters on the two grids are kin: of one symbol, or both evil, both
// dragons or both demons. False when either grid holds no monster.
bool test_monsters_are_kin(int y1, int x1, int y2, int x2);
