// Effects on the player: healing, glyphs, statistic drain, restoring and gain with
// their messages, identifying the pack, lifting curses, self-knowledge, forgetting and
// word of recall. Restoring drained experience lives with experience itself
// (player/experience.h: restore_experience).
#pragma once

#include <cstdint>

struct object_instance;

// False when hit points were already full; else heals and says how well.
bool restore_player_hp(int amount);
// Full hit points and mana, and blindness, confusion, poison, fear, paralysis,
// hallucination, stun and cuts ended, each with its message.
void restore_player_wholly();
// A glyph of warding on the player's grid, which must be bare floor.
void create_glyph_here();
// True when sustained or lowered / restored / raised or restored.
bool drain_stat_with_message(int stat);
bool restore_stat_with_message(int stat);
bool gain_stat_with_message(int stat);
// Every object carried is known, and its kind too.
void identify_all_carried();
void lift_object_curse(object_instance *object);
// Lifts the curses of worn equipment (heavy curses too when asked, permanent ones
// never); returns how many objects were freed.
int lift_curses_worn(bool heavy_too);
int lift_equipment_curses(bool heavy_too);
// The self-knowledge screen.
void list_player_powers();
// Forgets what was learnt of the objects carried and the whole level's map.
bool forget_knowledge();
// Starts or cancels the word of recall.
void toggle_recall();

// --- tables (magic/player_effects_tables.cpp) ---

// Adjectives of the statistic messages, in statistic order.
extern const char *const stat_gain_adjective_table[6];
extern const char *const stat_loss_adjective_table[6];

// One line of the self-knowledge screen and what it tells of: a timed effect counter
// (timed_effect_number), an ability (ability_number), or a bit of the TR1 (word 0) or
// TR3 (word 2) flags of worn equipment.
struct power_line {
    int index;
    std::uint32_t mask;
    const char *text;
};
constexpr int CONDITION_LINE_COUNT = 7;
extern const power_line condition_lines[CONDITION_LINE_COUNT];          // timed effects
constexpr int DANGER_LINE_COUNT = 2;
extern const power_line danger_lines[DANGER_LINE_COUNT];                // abilities
constexpr int BLESSING_LINE_COUNT = 6;
extern const power_line blessing_lines[BLESSING_LINE_COUNT];            // timed effects
constexpr int TALENT_LINE_COUNT = 8;
extern const power_line talent_lines[TALENT_LINE_COUNT];                // abilities
constexpr int RESISTANCE_LINE_COUNT = 10;
extern const power_line resistance_lines[RESISTANCE_LINE_COUNT];        // abilities, fear .. chaos
constexpr int SUSTAIN_LINE_COUNT = 6;
extern const power_line sustain_lines[SUSTAIN_LINE_COUNT];              // abilities
constexpr int EQUIPMENT_LINE_COUNT = 14;
extern const power_line equipment_lines[EQUIPMENT_LINE_COUNT];          // TR1 of worn objects
constexpr int WEAPON_LINE_COUNT = 18;
extern const power_line weapon_lines[WEAPON_LINE_COUNT];                // word in index (0 TR1, 2 TR3)

// The five elements: immunity and resistance abilities, the temporary resistance's
// counter and the three lines.
struct element_power_line {
    int immunity, resistance, timed;
    const char *immune_text, *strong_text, *resist_text;
};
constexpr int ELEMENT_LINE_COUNT = 5;
extern const element_power_line element_lines[ELEMENT_LINE_COUNT];
