// The effects of using objects, written as tables of steps: one row per sub-kind (or
// per activation) and the steps that row's object performs, run by run_effect_row. The
// tables are objects/use_effect_*_tables.cpp; the use routines and activation read them.
#pragma once

#include <cstdint>

// What a step does; a, b, c and d are its operands (see each).
enum effect_action : std::uint8_t {
    ACT_END,                  // ends a table
    ACT_ROW,                  // starts a row: a the key (sval, activation), b its notice rule, c ROW_* flags

    // Messages.
    ACT_SAY,                  // text
    ACT_SAY_NAMED,            // text with "%s" for the object's name
    ACT_SETTLE_MESSAGES,      // the player has seen every message so far
    ACT_SERVE_UPDATES,        // the pending recomputations are done now

    // Timed effects (a: the counter, a timed_effect_number).
    ACT_RAISE,                // by rand(b) + c
    ACT_CURE,                 // to 0
    ACT_SCALE,                // to its value / b - c
    ACT_HASTE,                // rand(b) + c when not hasted, else 5 more unnoticed
    ACT_DRAW,                 // draws rand(b) + c for a later RESIST_ALL with STEP_DRAWN
    ACT_RESIST_ALL,           // the five temporary resistances, all by one draw of rand(b) + c
    ACT_SET_FOOD,             // to a
    ACT_PROTECT_FROM_EVIL,    // by rand(25) + 3 x level + 1
    ACT_CONFUSING_TOUCH,      // the hands glow

    // Health, statistics, experience and mana (a: a statistic).
    ACT_HEAL,                 // bdc hit points (c 0: b)
    ACT_HURT,                 // bdc damage (c 0: b) by text
    ACT_DRAIN_STAT,
    ACT_RESTORE_STAT,
    ACT_GAIN_STAT,
    ACT_LOWER_STAT,           // by 25 for good
    ACT_RESTORE_ALL_STATS,
    ACT_GAIN_ALL_STATS,
    ACT_RESTORE_EXPERIENCE,
    ACT_LOSE_MEMORIES,        // a quarter of the experience, unless life is held
    ACT_GAIN_EXPERIENCE,      // half the experience + 10, at most 100000
    ACT_HALVE_MANA,
    ACT_RESTORE_MANA,

    // Knowledge of the level and of objects.
    ACT_LIGHT_LEVEL,
    ACT_REVEAL_MAP,
    ACT_SENSE,                // a: a sense_kind
    ACT_LIGHT_AREA,           // bdc damage, radius a
    ACT_DARKEN_AREA,          // b damage, radius a
    ACT_IDENTIFY,             // asks; cancelling keeps the object
    ACT_FULLY_IDENTIFY,       // asks; cancelling keeps the object
    ACT_IDENTIFY_AROUND,      // radius a
    ACT_IDENTIFY_CARRIED,
    ACT_LIST_POWERS,

    // Objects.
    ACT_LIFT_CURSES,          // a 1: heavy curses too; text when any was lifted
    ACT_BLIGHT_ARMOUR,
    ACT_BLIGHT_WEAPON,
    ACT_ENCHANT,              // a to-hit, b to-dam, c armour tries; asks; cancelling keeps
    ACT_RECHARGE,             // power a, b 1: no backfire; asks; cancelling keeps
    ACT_FIRE_BRAND_BOLTS,     // asks; cancelling keeps
    ACT_CREATE_ARTIFACT,
    ACT_GREAT_OBJECTS,        // a + rand(b) great objects at the player's feet

    // Places and the level.
    ACT_TELEPORT,             // a grids
    ACT_SHIFT_LEVEL,
    ACT_RECALL,
    ACT_GLYPH,
    ACT_DESTROY_DOORS,
    ACT_CREATE_TRAPS,
    ACT_MONSTER_TRAP,         // no trap set keeps the object
    ACT_RUIN,                 // radius a
    ACT_SHAKE,                // radius a

    // Monsters.
    ACT_SUMMON,               // kind a, while fewer than 1 + rand(b) (drawn each time) were tried
    ACT_HASTE_NEAR,
    ACT_HASTE_SEEN,
    ACT_SLEEP_SEEN,           // power 2d(level)
    ACT_SLOW_SEEN,            // power 2d(level)
    ACT_SMITE_UNDEAD,         // b damage
    ACT_SMITE_EVIL,           // b damage (STEP_TIMES_LEVEL: b x level)
    ACT_SMITE_ALL,            // b damage
    ACT_BANISH_SYMBOL,        // asks; cancelling keeps
    ACT_BANISH_NEARBY,
    ACT_PROBE,
    ACT_SLEEP_ADJACENT,

    // Around the player, in each of the eight directions.
    ACT_BALLS_AROUND,         // type a, b damage, radius c
    ACT_LIGHT_LINES_AROUND,   // text unless blind, then the lines
    ACT_SUN_BEAMS_AROUND,

    // Aimed, in the direction the use was given; every action from here on is aimed.
    ACT_BOLT,                 // type a, bdc damage (c 0: b)
    ACT_BOLT_OR_BEAM,         // d percent a beam; type a, bdc damage
    ACT_BALL,                 // type a, b damage, radius c
    ACT_LIGHT_LINE,
    ACT_LIFE_DRAIN,           // b damage
    ACT_STONE_TO_MUD,         // rand(30) + 21
    ACT_DISARM,
    ACT_DOOR_DESTRUCTION,
    ACT_TELEPORT_OTHER,
    ACT_MONSTER_HEAL,         // bdc
    ACT_MONSTER_HASTE,
    ACT_MONSTER_CLONE,
    ACT_MONSTER_SLEEP,
    ACT_MONSTER_SLOW,
    ACT_MONSTER_CONFUSE,      // power level x 2 / 3
    ACT_MONSTER_SCARE,        // power b
    ACT_MONSTER_POLYMORPH,
    ACT_RANDOM_AURA,
};

// What the detection step senses.
enum sense_kind : std::uint8_t {
    SENSE_TRAPS, SENSE_DOORS, SENSE_STAIRS, SENSE_BURIED_GOLD, SENSE_GOLD, SENSE_OBJECTS,
    SENSE_INVISIBLE, SENSE_EVIL, SENSE_EVERYTHING,
};

// A step that does nothing while the player is protected so.
enum step_guard : std::uint8_t {
    UNLESS_NOTHING,
    UNLESS_POISON_PROOF,   // poison resistance, its temporary form, or immunity
    UNLESS_UNCONFUSABLE,
    UNLESS_RES_BLIND,
    UNLESS_RES_FEAR,
    UNLESS_RES_CHAOS,
    UNLESS_FREE_ACT,
};

// Step flags.
constexpr std::uint8_t STEP_QUIET = 0x1;          // what it does never counts as noticed
constexpr std::uint8_t STEP_RANDOM_TRIES = 0x2;   // enchant: each non-zero k of tries is rand(3) + k
constexpr std::uint8_t STEP_TIMES_LEVEL = 0x4;    // the damage is b x the character's level
constexpr std::uint8_t STEP_DRAWN = 0x8;          // uses the row's earlier DRAW

// Notice rules of a row: always noticed, or when a step (not quiet) was.
constexpr std::int16_t NOTICED_ALWAYS = 1;
constexpr std::int16_t NOTICED_BY_STEPS = 0;

// Row flags (activations).
constexpr std::int16_t ROW_AIM = 0x1;                  // asks for a direction first
constexpr std::int16_t ROW_FREE_WHEN_CANCELLED = 0x2;  // a cancelled prompt gives no recharge time

struct effect_step {
    std::uint8_t action;   // effect_action
    std::uint8_t guard;    // step_guard
    std::uint8_t flags;    // STEP_*
    std::int16_t a, b, c, d;
    const char *text;
};

// How a row went.
struct effect_outcome {
    bool noticed;     // the player could tell what the object did
    bool cancelled;   // a prompt was cancelled (or no trap was set): the object is kept
};

// The row of the table for the key, or null.
const effect_step *find_effect_row(const effect_step *table, int key);
// Runs the row's steps; direction for the aimed steps (0: asked when one needs it),
// name for ACT_SAY_NAMED. A cancelled prompt ends the row.
effect_outcome run_effect_row(const effect_step *row, int direction, const char *name);

// The timed counter (a timed_effect_number) raised by amount through its setter;
// whether the player noticed.
bool raise_timed_counter(int counter, int amount);

// The eight directions the "around" steps go in, in their order.
constexpr int AROUND_DIRECTION_COUNT = 8;
extern const int around_directions[AROUND_DIRECTION_COUNT];

// The step tables, by class of object (objects/use_effect_*_tables.cpp).
extern const effect_step food_effects[];
extern const effect_step potion_effects[];
extern const effect_step scroll_effects[];
extern const effect_step staff_effects[];
extern const effect_step wand_effects[];
extern const effect_step rod_effects[];

// The wand table's rows beyond the sub-kinds: the wand of wonder (its sval) works as one
// of the first sub-kinds at random, the dragon's breath wand as one of five rows of its own.
constexpr int WAND_WONDER_SVAL = 24;
constexpr int WAND_WONDER_CHOICES = 24;     // svals 0 .. 23
constexpr int WAND_BREATH_SVAL = 28;
constexpr int WAND_BREATH_FIRST_ROW = 100;  // rows 100 .. 104
constexpr int WAND_BREATH_CHOICES = 5;

// The table writers' words: each makes one step.
namespace effect_script {

constexpr effect_step step(effect_action action, int a = 0, int b = 0, int c = 0, int d = 0,
                           const char *text = nullptr)
{
    return {action, UNLESS_NOTHING, 0, static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
            static_cast<std::int16_t>(c), static_cast<std::int16_t>(d), text};
}
constexpr effect_step row(int key, std::int16_t notice, std::int16_t flags = 0)
{
    return step(ACT_ROW, key, notice, flags);
}
constexpr effect_step end() { return step(ACT_END); }
constexpr effect_step act(effect_action action) { return step(action); }
constexpr effect_step unless(step_guard guard, effect_step s)
{
    s.guard = guard;
    return s;
}
constexpr effect_step quietly(effect_step s)
{
    s.flags |= STEP_QUIET;
    return s;
}

constexpr effect_step say(const char *text) { return step(ACT_SAY, 0, 0, 0, 0, text); }
constexpr effect_step say_named(const char *text) { return step(ACT_SAY_NAMED, 0, 0, 0, 0, text); }

constexpr effect_step raise(int counter, int random, int base) { return step(ACT_RAISE, counter, random, base); }
constexpr effect_step cure(int counter) { return step(ACT_CURE, counter); }
constexpr effect_step scale(int counter, int divisor, int minus) { return step(ACT_SCALE, counter, divisor, minus); }
constexpr effect_step haste(int random, int base) { return step(ACT_HASTE, 0, random, base); }
constexpr effect_step draw(int random, int base) { return step(ACT_DRAW, 0, random, base); }
constexpr effect_step resist_all(int random, int base) { return step(ACT_RESIST_ALL, 0, random, base); }
constexpr effect_step resist_all_drawn()
{
    effect_step s = step(ACT_RESIST_ALL);
    s.flags |= STEP_DRAWN;
    return s;
}
constexpr effect_step set_food(int value) { return step(ACT_SET_FOOD, value); }

constexpr effect_step heal(int amount) { return step(ACT_HEAL, 0, amount, 0); }
constexpr effect_step heal_dice(int dice, int sides) { return step(ACT_HEAL, 0, dice, sides); }
constexpr effect_step hurt(int dice, int sides, const char *cause) { return step(ACT_HURT, 0, dice, sides, 0, cause); }
constexpr effect_step drain(int stat) { return step(ACT_DRAIN_STAT, stat); }
constexpr effect_step restore(int stat) { return step(ACT_RESTORE_STAT, stat); }
constexpr effect_step gain(int stat) { return step(ACT_GAIN_STAT, stat); }
constexpr effect_step lower_for_good(int stat) { return step(ACT_LOWER_STAT, stat); }

constexpr effect_step sense(sense_kind kind) { return step(ACT_SENSE, kind); }
constexpr effect_step light_area(int dice, int sides, int radius) { return step(ACT_LIGHT_AREA, radius, dice, sides); }
constexpr effect_step darken_area(int damage, int radius) { return step(ACT_DARKEN_AREA, radius, damage); }
constexpr effect_step identify_around(int radius) { return step(ACT_IDENTIFY_AROUND, radius); }
constexpr effect_step lift_curses(bool heavy, const char *text = nullptr)
{
    return step(ACT_LIFT_CURSES, heavy ? 1 : 0, 0, 0, 0, text);
}
constexpr effect_step enchant(int to_hit, int to_dam, int armour) { return step(ACT_ENCHANT, to_hit, to_dam, armour); }
constexpr effect_step enchant_randomly(int to_hit, int to_dam, int armour)
{
    effect_step s = enchant(to_hit, to_dam, armour);
    s.flags |= STEP_RANDOM_TRIES;
    return s;
}
constexpr effect_step recharge(int power, bool no_backfire) { return step(ACT_RECHARGE, power, no_backfire ? 1 : 0); }
constexpr effect_step great_objects(int base, int random) { return step(ACT_GREAT_OBJECTS, base, random); }

constexpr effect_step teleport(int distance) { return step(ACT_TELEPORT, distance); }
constexpr effect_step ruin(int radius) { return step(ACT_RUIN, radius); }
constexpr effect_step shake(int radius) { return step(ACT_SHAKE, radius); }

constexpr effect_step summon(int kind, int random) { return step(ACT_SUMMON, kind, random); }
constexpr effect_step smite_undead(int damage) { return step(ACT_SMITE_UNDEAD, 0, damage); }
constexpr effect_step smite_evil(int damage) { return step(ACT_SMITE_EVIL, 0, damage); }
constexpr effect_step smite_evil_by_level(int times)
{
    effect_step s = smite_evil(times);
    s.flags |= STEP_TIMES_LEVEL;
    return s;
}
constexpr effect_step smite_all(int damage) { return step(ACT_SMITE_ALL, 0, damage); }

constexpr effect_step bolt(int type, int dice, int sides) { return step(ACT_BOLT, type, dice, sides); }
constexpr effect_step bolt_or_beam(int beam_percent, int type, int dice, int sides)
{
    return step(ACT_BOLT_OR_BEAM, type, dice, sides, beam_percent);
}
constexpr effect_step ball(int type, int damage, int radius) { return step(ACT_BALL, type, damage, radius); }
constexpr effect_step balls_around(int type, int damage, int radius)
{
    return step(ACT_BALLS_AROUND, type, damage, radius);
}
constexpr effect_step light_lines_around(const char *text) { return step(ACT_LIGHT_LINES_AROUND, 0, 0, 0, 0, text); }
constexpr effect_step life_drain(int damage) { return step(ACT_LIFE_DRAIN, 0, damage); }
constexpr effect_step monster_heal(int dice, int sides) { return step(ACT_MONSTER_HEAL, 0, dice, sides); }
constexpr effect_step monster_scare(int power) { return step(ACT_MONSTER_SCARE, 0, power); }

}  // namespace effect_script
