// Monster melee: the attack loop with its hit test, armour, blow methods and effects,
// criticals, pain messages and the defences monsters learn. The tables are in
// monsters/monster_melee_tables.cpp.
#pragma once

#include <cstdint>

#include "core/types.h"

// Blow methods (the monster file's method names, in order).
enum blow_method_number {
    BLOW_NONE, BLOW_HIT, BLOW_TOUCH, BLOW_PUNCH, BLOW_KICK, BLOW_CLAW, BLOW_BITE, BLOW_STING, BLOW_PECK,
    BLOW_XXX1, BLOW_BUTT, BLOW_CRUSH, BLOW_ENGULF, BLOW_CRAWL, BLOW_DROOL, BLOW_SPIT, BLOW_SLIME, BLOW_GAZE,
    BLOW_WAIL, BLOW_SPORE, BLOW_XXX4, BLOW_BEG, BLOW_INSULT, BLOW_XXX5, BLOW_XXX6, BLOW_METHOD_TABLE_SIZE
};

// Blow effects (the monster file's effect names, in order; 0 none).
enum blow_effect_number {
    EFFECT_NONE, EFFECT_HURT, EFFECT_WOUND, EFFECT_BATTER, EFFECT_SHATTER, EFFECT_UN_BONUS, EFFECT_UN_POWER,
    EFFECT_LOSE_MANA, EFFECT_EAT_GOLD, EFFECT_EAT_ITEM, EFFECT_EAT_FOOD, EFFECT_EAT_LITE, EFFECT_HUNGER,
    EFFECT_POISON, EFFECT_ACID, EFFECT_ELEC, EFFECT_FIRE, EFFECT_COLD, EFFECT_BLIND, EFFECT_CONFUSE,
    EFFECT_TERRIFY, EFFECT_PARALYZE, EFFECT_HALLU, EFFECT_DISEASE, EFFECT_LOSE_STR, EFFECT_LOSE_INT,
    EFFECT_LOSE_WIS, EFFECT_LOSE_DEX, EFFECT_LOSE_CON, EFFECT_LOSE_CHR, EFFECT_LOSE_ALL, EFFECT_EXP_10,
    EFFECT_EXP_20, EFFECT_EXP_40, EFFECT_EXP_80, BLOW_EFFECT_TABLE_SIZE
};

// 1 when the monster attacked, 0 for a race that never strikes.
int make_monster_melee_attack(int monster);
// The blow lands: the to-hit test with chance power + level x 3 (x 2 while the monster
// is stunned) against the player's armour.
bool test_monster_blow_hits(int power, int level, int monster);
// Armour takes its share of a blow, rounded at random.
void reduce_damage_by_armour(int *damage, int armour_class);
// How bad a critical blow is, 0..7 (0: none).
int rate_monster_critical(int dice, int sides, int damage, int effect);
// The pain message of a monster hurt by damage.
void print_monster_pain(int monster, int damage);
// The monster learns one of the player's defences (a defence type of the spell tables).
void learn_player_defence_by_effect(int monster, int defence_type);

// --- tables (monsters/monster_melee_tables.cpp) ---
// Added to a blow's chance to hit, by effect.
extern const byte blow_effect_power_table[BLOW_EFFECT_TABLE_SIZE];

// The cut or stun a critical blow of grade 0..7 adds: uniform within the range.
constexpr int BLOW_CRITICAL_GRADES = 8;
struct blow_critical_range {
    int low, high;
};
extern const blow_critical_range blow_cut_table[BLOW_CRITICAL_GRADES];
extern const blow_critical_range blow_stun_table[BLOW_CRITICAL_GRADES];

// Pain messages: the first row whose symbols hold the monster's symbol (the last row
// holds none and serves every other), seven messages from the least hurt to the most.
constexpr int MONSTER_PAIN_ROWS = 10;
constexpr int MONSTER_PAIN_BANDS = 7;
struct monster_pain_row {
    const char *symbols;
    const char *messages[MONSTER_PAIN_BANDS];
};
extern const monster_pain_row monster_pain_table[MONSTER_PAIN_ROWS];

// What a defence type teaches: the bits made to match the player, and the bits only
// ever set when the player has them.
constexpr int PLAYER_DEFENCE_LESSONS = 28;
struct player_defence_lesson {
    int type;
    std::uint32_t matched;
    std::uint32_t set_only;
};
extern const player_defence_lesson player_defence_lessons[PLAYER_DEFENCE_LESSONS];

// The verb of each method ("" where the damage chooses among several), and whether its
// blows can cut or stun.
struct blow_method_row {
    const char *verb;
    bool cuts, stuns;
};
extern const blow_method_row blow_method_rows[BLOW_METHOD_TABLE_SIZE];
constexpr int INSULT_COUNT = 8;
extern const char *const insult_texts[INSULT_COUNT];
