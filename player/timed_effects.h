// The character's timed effects and experience: each setter takes the new value of its
// counter and returns whether the player noticed the change. Only the setters the
// level loop needs exist so far.
#pragma once

bool change_blindness_timer(int value);
bool change_confusion_timer(int value);
bool change_poison_timer(int value);
bool change_fear_timer(int value);
bool change_paralysis_timer(int value);
bool change_hallucination_timer(int value);
bool change_stun_level(int value);
bool change_cut_level(int value);
bool change_food_counter(int value);
