// The character's side panel at the left of the map (rows 1 to 21) and the status line
// on the bottom row of the main terminal: one drawing routine per field, and the two
// routines that draw the whole panel and the whole line. Everything is drawn into the
// active terminal. Owns the statistic labels.
#pragma once

#include "core/types.h"

// The statistic labels ("腕力 :" ...), and the reduced form ("腕力x:" ...) shown while a
// statistic is below its maximum.
extern const char *const stat_labels[STAT_COUNT];
extern const char *const reduced_stat_labels[STAT_COUNT];

// 13 white blanks at (row, col), then the text in light blue (race, class, title), cut
// between characters to the 13 cells.
void draw_panel_field(const char *text, int row, int col);

void draw_panel_title();
void draw_panel_level();
void draw_panel_experience();
void draw_panel_gold();
void draw_panel_equipment_glyphs();
void draw_panel_stat(int stat);   // STAT_STR .. STAT_CHR
void draw_panel_resists();
void draw_panel_armor();
void draw_panel_hit_points();
void draw_panel_mana();
void draw_monster_health_bar();
void draw_monster_mana_bar();

void draw_status_cut();
void draw_status_stun();
void draw_status_hunger();
void draw_status_blind();
void draw_status_confused();
void draw_status_afraid();
void draw_status_poisoned();
void draw_status_state();
void draw_status_speed();
void draw_status_study();
void draw_status_depth();

// Race and class names, title, level, experience, statistics, resistances, armour,
// hit points, mana, gold, equipment glyphs, depth and the two monster bars.
void draw_whole_side_panel();
// Cut, stun, hunger, blind, confused, afraid, poisoned, state, speed and study.
void draw_whole_status_line();
