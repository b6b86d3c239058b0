// The character's timed effects: one setter per counter. A setter takes the new value
// of its counter (callers pass the current value plus or minus an amount), keeps it
// within 0..10000 (food 0..20000), tells the player when the effect begins, ends or
// changes grade, asks for what must be recomputed or redrawn, serves that at once, and
// returns whether the player noticed. A change the player does not notice is stored
// silently and returns false.
#pragma once

#include <cstdint>

// On/off effects: noticed when the counter goes from 0 to non-zero or back to 0.
bool change_blindness_timer(int value);
bool change_confusion_timer(int value);
bool change_poison_timer(int value);
bool change_fear_timer(int value);
bool change_paralysis_timer(int value);
bool change_hallucination_timer(int value);
bool change_haste_timer(int value);
bool change_slowness_timer(int value);
bool change_shield_timer(int value);
bool change_blessing_timer(int value);
bool change_heroism_timer(int value);
bool change_berserk_timer(int value);
bool change_evil_protection_timer(int value);
bool change_invulnerability_timer(int value);
bool change_see_invisible_timer(int value);
bool change_infravision_timer(int value);

// Temporary resistances, told apart from an immunity (which makes them no news) and
// from a permanent resistance (which they strengthen).
bool change_acid_resist_timer(int value);
bool change_lightning_resist_timer(int value);
bool change_fire_resist_timer(int value);
bool change_cold_resist_timer(int value);
bool change_poison_resist_timer(int value);

// Graded effects: a higher grade is told and noticed, a lower one noticed (and told
// only when it is the end of the effect). A stun over 100 (knocked out) cannot be
// raised further: such a call changes nothing.
bool change_stun_level(int value);
bool change_cut_level(int value);
bool change_food_counter(int value);

// The grades of the graded counters, as the status line shows them too: stun 0..3 (0,
// 1..50, 51..100, over 100); cut 0..7 (0, 1..10, 11..25, 26..50, 51..100, 101..200,
// 201..1000, over 1000); food 0..5 (below 500, 500.., 1000.., 2000.., 10000.., 15000..).
int get_stun_grade(int value);
int get_cut_grade(int value);
int get_food_grade(int value);

// False when the character resists confusion or chaos; callers test it first.
bool check_player_confusable();

// --- the tables of the setters (player/timed_effect_tables.cpp) ---

// An on/off effect: its counter (timed_effect_number), its two texts, and the pending
// work (update, redraw and window bits) a noticed change asks for.
struct simple_timed_effect {
    int counter;
    const char *start_text;
    const char *end_text;
    std::uint32_t update, redraw, window;
};
constexpr int SIMPLE_TIMED_EFFECT_COUNT = 16;
extern const simple_timed_effect simple_timed_effects[SIMPLE_TIMED_EFFECT_COUNT];

// A temporary resistance: its counter, the abilities (ability_number) of the element's
// immunity and permanent resistance, and its four texts.
struct resist_timed_effect {
    int counter;
    int immunity;
    int resistance;
    const char *no_change_text;     // immune, and the resistance lengthened
    const char *strengthened_text;  // begun on top of the permanent resistance
    const char *gained_text;        // begun
    const char *faded_text;         // ended
};
constexpr int RESIST_TIMED_EFFECT_COUNT = 5;
extern const resist_timed_effect resist_timed_effects[RESIST_TIMED_EFFECT_COUNT];

// Texts of the graded effects by the new grade: rising to it (entry 0 of stun and cut
// is the recovery), and for food falling to it.
constexpr int STUN_GRADE_COUNT = 4;
constexpr int CUT_GRADE_COUNT = 8;
constexpr int FOOD_GRADE_COUNT = 6;
extern const char *const stun_grade_texts[STUN_GRADE_COUNT];
extern const char *const cut_grade_texts[CUT_GRADE_COUNT];
extern const char *const food_rising_texts[FOOD_GRADE_COUNT];    // entry 0 unused
extern const char *const food_falling_texts[FOOD_GRADE_COUNT];   // entry 5 unused
