// The debug commands that change the character: the character editor, the cure of
// everything, the jump to a level and the re-roll of the hit-point table.
#pragma once

// Statistics (3 to 118), gold, experience and its maximum, each typed with the current
// value offered; ESC at any prompt ends the editor.
void edit_character_debug();

// Curses lifted, statistics and experience restored, hit points and mana full, every ill
// effect ended, and the character fed.
void cure_all_debug();

// To the level the count gives (above 0), or the one typed, kept within 0..127; the
// character leaves the current level.
constexpr int DEBUG_DEEPEST_LEVEL = 127;
void jump_to_level_debug(int count);

// The hit-point table of all 50 levels rolled again until its last entry lies within
// the band the hit die allows, and the life rating it gives said.
void reroll_hit_points_debug();

// The lowest and highest last entry of the table that a re-roll accepts for the die.
int lowest_accepted_life(int hit_die);
int highest_accepted_life(int hit_die);
