// Effects on the player: healing, glyphs, statistic drain, restoring and gain with
// their messages, identifying the pack, lifting curses, restoring experience,
// self-knowledge, forgetting and word of recall.
#pragma once

struct object_instance;

// False when hit points were already full.
bool restore_player_hp(int amount);
void create_glyph_here();
// True when sustained or lowered / restored / raised or restored.
bool drain_stat_with_message(int stat);
bool restore_stat_with_message(int stat);
bool gain_stat_with_message(int stat);
void identify_all_carried();
void lift_object_curse(object_instance *object);
// Lifts the curses of worn equipment (heavy curses too when asked); returns the count.
int lift_curses_worn(bool heavy_too);
int lift_equipment_curses(bool heavy_too);
// False when no experience was lost.
bool restore_experience();
// The self-knowledge screen.
void list_player_powers();
bool forget_knowledge();
// Starts or cancels the word of recall.
void toggle_recall();
