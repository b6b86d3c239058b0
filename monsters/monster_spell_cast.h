// What the units that carry out monster spells share: the record of one cast, the ways
// a cast tells the player about itself, and one entry per spell word (innate attacks
// and breaths, balls and bolts, the other spells, summons). Only the casting units
// include this; the rest of the game casts through monsters/monster_spells.h.
#pragma once

#include "monsters/monster_names.h"
#include "monsters/monster_record.h"

struct monster_entry;

// One cast: the caster, its race and spell, and how the player perceives it.
struct spell_cast {
    int monster;
    monster_instance *m;
    const monster_entry *race;
    int spell;                        // 96..223
    int level;                        // the race's level, at least 1
    int power;                        // the race's spell power, at least 1
    bool blind;                       // the player is blind
    bool seen;                        // the caster is visible and the player not blind
    int target_y, target_x;           // where a ball bursts
    char name[MONSTER_NAME_SIZE];     // the caster as a message's subject ("何か" unseen)
    char killer[MONSTER_NAME_SIZE];   // the caster as the cause of death
};

// Shows the seen form, or the blind form while the player is blind (nothing when that
// is null). Either may name the caster with "%^s".
void tell_spell(const spell_cast &c, const char *seen_text, const char *blind_text);
// tell_spell with the spell's own blind message (monsters/monster_spell_blind_messages.h).
void announce_spell(const spell_cast &c, const char *seen_text);
// Shows the text only when the caster is seen.
void tell_if_seen(const spell_cast &c, const char *text);
// The player's saving throw holds against the spell.
bool player_saves_against_spell();
// A cast interrupts what the player is doing.
void disturb_by_spell();

// The spells of each word; each does nothing for a number outside its word.
void cast_innate_spell(spell_cast &c);     // RF4: shrieks, lashes, missiles, breaths
void cast_ball_or_bolt(spell_cast &c);     // RF5: balls, bolts, beams, the holy orb
void cast_other_spell(spell_cast &c);      // RF6: the caster's own spells, teleports, curses
void cast_summons(spell_cast &c);          // RF7: summons

// --- tables (monsters/monster_spell_message_tables.cpp) ---

// One power step of a spell: it applies while the spell power is at most max_power
// (the last step of a spell has 255); the radius of its ball (or 0) and its messages.
struct spell_step {
    byte max_power;
    byte radius;
    const char *seen_text;
    const char *blind_text;   // null: the spell's common blind message
};
// The steps of a spell, weakest first.
struct spell_step_list {
    int spell;
    int type;                  // damage type
    int count;
    const spell_step *steps;
};
// The balls, the nether beam, the holy orb and the curse of wounds, by spell number;
// null for a spell without steps.
const spell_step_list *find_spell_steps(int spell);
// The step that applies at the power (the last when the power passes every step).
const spell_step &pick_spell_step(const spell_step_list &list, int power);

// The words naming each breath's element ("酸", ...), by RF4 bit; null for no breath.
extern const char *const breath_element_words[32];
// The bolt spells 144..152: damage type and name ("アシッド・ボルト", ...).
struct bolt_spell_row {
    int type;
    const char *name;
};
constexpr int BOLT_SPELL_FIRST = 144;
constexpr int BOLT_SPELL_COUNT = 9;
extern const bolt_spell_row bolt_spell_rows[BOLT_SPELL_COUNT];

// The innate missiles 98..103: damage type and up to three power steps (each applies
// while the spell power is at most its max_power), with their messages.
struct missile_row {
    int spell;
    int type;
    byte max_power[3];
    const char *seen_text[3];
    const char *blind_text[3];   // null: the spell's common blind message
};
constexpr int MISSILE_ROW_COUNT = 6;
extern const missile_row missile_rows[MISSILE_ROW_COUNT];

// A summoning spell: how many tries and of which summon kind, its messages, and its
// particular rules.
enum summon_rule {
    SUMMON_RULE_PLAIN,        // the seen message first, the blind one when any came
    SUMMON_RULE_KIN,          // the caster's own symbol; "下僕" for uniques, else "仲間"
    SUMMON_RULE_THIEF,        // a whistle, told apart for an unseen caster
    SUMMON_RULE_TROLL,        // five levels deeper, no disturbance, told only when any came
    SUMMON_RULE_UNIQUE,       // told after the tries: the success or the confused gesture
    SUMMON_RULE_WRAITH,       // wraiths first, then greater undead
};
struct summon_spell_row {
    int spell;
    int tries;
    int type;                 // a SUMMON_* kind
    int rule;                 // a summon_rule
    bool race_level;          // at the race's level rather than one shallower
    const char *seen_text;
    const char *other_text;   // the unseen whistle, or the failed gesture
};
constexpr int SUMMON_SPELL_COUNT = 20;
extern const summon_spell_row summon_spell_rows[SUMMON_SPELL_COUNT];
