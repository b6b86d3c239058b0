// The screens of a character's end: the crown of a winner, the tombstone, everything it
// owned made known, its place in the high-score list, and the death menu for looking at
// the character, its messages, its score and its things.
#pragma once

#include <cstddef>

// The text centred in 31 columns (cut between characters to fit), in buffer.
void centre_text_31(char *buffer, std::size_t size, const char *text);

// The whole end of a dead character: bones, crown, save, tombstone, identification,
// score and the death menu.
void run_death_menu();

void show_winner_crown();
void show_tombstone();
void identify_all_at_death();
// 0, or 1 when the score file could not be locked.
int enter_score_record();
void show_final_scores();
void show_death_info_pages();
void examine_items_after_death();
