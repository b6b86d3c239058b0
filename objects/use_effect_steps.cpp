// Runs the rows of the use-effect tables: each step calls the effect routines of the
// player, monsters, magic and the level, and reports whether the player noticed it.
#include "objects/use_effect_steps.h"

#include <algorithm>

#include "core/message_line.h"
#include "core/random.h"
#include "magic/area_spells.h"
#include "magic/detection.h"
#include "magic/item_spells.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/spell_wrappers.h"
#include "magic/teleportation.h"
#include "monsters/summoning.h"
#include "objects/floor_piles.h"
#include "objects/random_artifacts.h"
#include "player/experience.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/stealing_and_traps.h"
#include "player/targeting.h"
#include "player/timed_effects.h"
#include "records/option_table.h"
#include "world/view.h"

namespace {

// Interprets the step tables. A caller finds a row by key with find_effect_row and hands it to
// run_effect_row, which feeds the row's steps in order to run_step; that checks the guard, does
// the unaimed actions itself and passes the rest to run_aimed_step. Steps of one row share a
// row_state, which holds the direction, the drawn number and the cancel mark, and everything else
// they change is in the global player or behind the routines they call. A step's bool result means
// "the player noticed", not "it worked", and cancelling travels separately through the row_state.
constexpr int SAY_SIZE = 256;
constexpr int GAIN_EXPERIENCE_LIMIT = 100000;
constexpr int ARTIFACT_BONUS_CHANCE = 25;   // one in this adds power to a made artifact
constexpr int ARTIFACT_BONUS_POWER = 25;
constexpr int ARTIFACT_BASE_POWER = 10;
constexpr int LOWERED_STAT_AMOUNT = 25;
constexpr int HASTE_EXTENSION = 5;

// What a row carries from step to step.
struct row_state {
    // 0 means no direction is known yet. Once an aimed step has asked, the answer stays here, so
    // later aimed steps of the row reuse it without a second prompt.
    int direction;
    const char *name;
    // Starts at 0 and is set by ACT_DRAW. A STEP_DRAWN step placed before the draw would therefore
    // use 0.
    int drawn;          // the row's DRAW
    // Set by a step, read by run_effect_row after each step to end the row. It is separate from
    // the noticed result because a step that returns false has not necessarily been cancelled.
    bool cancelled;
};

// Sets a counter to an absolute value through its own setter and passes back that setter's noticed
// result. Negative values become 0 first, so callers may subtract freely. A counter without a case
// here is left unchanged and reports false, so a new counter needs a case before the tables can
// use it.
bool change_timed_counter(int counter, int value)
{
    value = std::max(value, 0);
    switch (counter) {
    case TIMED_HASTE: return change_haste_timer(value);
    case TIMED_SLOW: return change_slowness_timer(value);
    case TIMED_BLIND: return change_blindness_timer(value);
    case TIMED_PARALYZED: return change_paralysis_timer(value);
    case TIMED_CONFUSED: return change_confusion_timer(value);
    case TIMED_AFRAID: return change_fear_timer(value);
    case TIMED_HALLUCINATING: return change_hallucination_timer(value);
    case TIMED_POISONED: return change_poison_timer(value);
    case TIMED_CUT: return change_cut_level(value);
    case TIMED_STUN: return change_stun_level(value);
    case TIMED_PROTECT_EVIL: return change_evil_protection_timer(value);
    case TIMED_INVULNERABLE: return change_invulnerability_timer(value);
    case TIMED_HERO: return change_heroism_timer(value);
    case TIMED_BERSERK: return change_berserk_timer(value);
    case TIMED_SHIELD: return change_shield_timer(value);
    case TIMED_BLESSED: return change_blessing_timer(value);
    case TIMED_SEE_INVISIBLE: return change_see_invisible_timer(value);
    case TIMED_INFRAVISION: return change_infravision_timer(value);
    case TIMED_RESIST_ACID: return change_acid_resist_timer(value);
    case TIMED_RESIST_ELEC: return change_lightning_resist_timer(value);
    case TIMED_RESIST_FIRE: return change_fire_resist_timer(value);
    case TIMED_RESIST_COLD: return change_cold_resist_timer(value);
    case TIMED_RESIST_POISON: return change_poison_resist_timer(value);
    default: return false;
    }
}

int timed(int counter) { return player->timed_effects[counter]; }

bool has_ability(int ability) { return player->ability_flags[ability] != 0; }

// True when the player's protection makes the step do nothing. UNLESS_NOTHING falls to the default
// and so never blocks. UNLESS_UNCONFUSABLE is negated because the routine it asks answers the
// opposite question, whether the player can be confused.
bool is_guarded(std::uint8_t guard)
{
    switch (guard) {
    case UNLESS_POISON_PROOF:
        return has_ability(ABILITY_RES_POIS) || has_ability(ABILITY_IM_POIS) || timed(TIMED_RESIST_POISON) > 0;
    case UNLESS_UNCONFUSABLE: return !check_player_confusable();
    case UNLESS_RES_BLIND: return has_ability(ABILITY_RES_BLIND);
    case UNLESS_RES_FEAR: return has_ability(ABILITY_RES_FEAR);
    case UNLESS_RES_CHAOS: return has_ability(ABILITY_RES_CHAOS);
    case UNLESS_FREE_ACT: return has_ability(ABILITY_FREE_ACT);
    default: return false;
    }
}

// b dice of c sides, or b itself when c is 0.
int roll_amount(const effect_step &s) { return s.c ? roll_dice(s.b, s.c) : s.b; }

// Gives base up to base + random - 1: random 5 and base 4 give 4 to 8. A negative random is raised
// to 0 before the cast, which would otherwise turn it into a huge unsigned range.
int random_plus(int random, int base) { return pick_random_below(static_cast<std::uint32_t>(std::max(random, 0))) + base; }

// Takes one amount already rolled by the caller, so the five counters rise equally. Each raise is
// its own statement because joining them with || would stop at the first noticed one and leave the
// other resistances unraised.
bool resist_everything(int amount)
{
    bool noticed = raise_timed_counter(TIMED_RESIST_ACID, amount);
    if (raise_timed_counter(TIMED_RESIST_ELEC, amount)) noticed = true;
    if (raise_timed_counter(TIMED_RESIST_FIRE, amount)) noticed = true;
    if (raise_timed_counter(TIMED_RESIST_COLD, amount)) noticed = true;
    if (raise_timed_counter(TIMED_RESIST_POISON, amount)) noticed = true;
    return noticed;
}

// The full roll applies only from an unhasted state, so repeated use cannot stack long durations.
// The false on the extension is deliberate: the setter's result is dropped and the object stays
// unnoticed through this step.
bool haste_player(int random, int base)
{
    if (timed(TIMED_HASTE) == 0) return change_haste_timer(random_plus(random, base));
    // Already hasted: a little longer, and nothing the player would learn from.
    raise_timed_counter(TIMED_HASTE, HASTE_EXTENSION);
    return false;
}

bool sense(int kind)
{
    switch (kind) {
    case SENSE_TRAPS: return sense_traps_nearby();
    case SENSE_DOORS: return sense_doors_nearby();
    case SENSE_STAIRS: return sense_stairs_nearby();
    case SENSE_BURIED_GOLD: return sense_buried_gold_nearby();
    case SENSE_GOLD: return sense_gold_objects_nearby();
    case SENSE_OBJECTS: return sense_objects_nearby();
    case SENSE_INVISIBLE: return sense_invisible_nearby();
    case SENSE_EVIL: return sense_evil_nearby();
    case SENSE_EVERYTHING: return sense_everything_nearby();
    default: return false;
    }
}

// Tries every statistic without stopping at the first success, and reports noticed if at least one
// was restored. gain_all_stats works the same way.
bool restore_all_stats()
{
    bool any = false;
    for (int stat = 0; stat < STAT_COUNT; stat++)
        if (restore_stat_with_message(stat)) any = true;
    return any;
}

bool gain_all_stats()
{
    bool any = false;
    for (int stat = 0; stat < STAT_COUNT; stat++)
        if (gain_stat_with_message(stat)) any = true;
    return any;
}

// The loss is a whole-number quarter: 1000 points lose 250. From 1 to 3 points the quarter is 0,
// yet the message still appears and the step counts as noticed. The check for no experience also
// keeps the amount from being negative.
bool lose_memories()
{
    if (has_ability(ABILITY_HOLD_LIFE) || player->experience <= 0) return false;
    show_message("過去の記憶が薄れていく気がする。");
    remove_experience(player->experience / 4);
    return true;
}

// Adds half the current total plus 10, so 1000 points gain 510. The cap takes over above 199980
// points, where half plus 10 is exactly 100000. At MAX_EXPERIENCE nothing is shown and the step
// goes unnoticed.
bool gain_experience()
{
    if (player->experience >= MAX_EXPERIENCE) return false;
    show_message("更に経験を積んだような気がする。");
    add_experience(std::min(player->experience / 2 + 10, GAIN_EXPERIENCE_LIMIT));
    return true;
}

// Only marks the mana display and the character window as out of date; it draws nothing itself.
// Both functions that change mana here must call it, or the screen keeps the old figure.
void redraw_mana()
{
    player->pending_redraw |= REDRAW_MANA;
    player->pending_window |= WINDOW_CHARACTER;
}

// Rounds down, so 7 becomes 3 and 1 becomes 0. With no mana left it returns before the message, so
// an empty pool reveals nothing.
bool halve_mana()
{
    if (player->mana <= 0) return false;
    player->mana = static_cast<std::int16_t>(player->mana / 2);
    show_message("頭の中が霞んでゆく気がする。");
    redraw_mana();
    return true;
}

// Clears the fractional part along with filling the pool, so no remainder is left on top of the
// maximum. A pool already full returns false with no message.
bool restore_mana()
{
    if (player->mana >= player->max_mana) return false;
    player->mana = player->max_mana;
    player->mana_frac = 0;
    show_message("頭がハッキリとした。");
    redraw_mana();
    return true;
}

bool give_confusing_touch()
{
    if (player->confusing_touch) return false;
    show_message("手が輝き始めた。");
    player->confusing_touch = 1;
    return true;
}

// Always tries at least once, then redraws the limit before each further try. With random 3 the
// second try comes with chance 2 in 3, the third after that with 1 in 3, and a fourth is
// impossible since 3 < 1 + 2 is false. With random 1 there is exactly one try. Failed tries count
// too, and one success is enough to be noticed.
bool summon_around(int kind, int random)
{
    bool any = false;
    int tried = 0;
    do {
        if (summon_monster_near(player->grid_y, player->grid_x, player->dungeon_level, kind)) any = true;
        tried++;
    } while (tried < 1 + pick_random_below(static_cast<std::uint32_t>(random)));
    return any;
}

// Power is the dungeon level plus 10, then 25 more for each 1-in-25 roll in a row: on level 20 it
// is usually 30, sometimes 55, rarely 80. When an option forbids artifacts or the making fails, a
// message is shown and false returned without marking the row cancelled, so run_effect_row does
// not report the object as kept.
bool create_artifact_here()
{
    int power = player->dungeon_level + ARTIFACT_BASE_POWER;
    while (pick_random_below(ARTIFACT_BONUS_CHANCE) == 0) power += ARTIFACT_BONUS_POWER;
    if (option_is_on(OPT_adult_no_artifacts) || option_is_on(OPT_adult_no_xtra_artifacts)) {
        show_message("何も起こらなかった。");
        return false;
    }
    object_instance made{};
    if (!create_artifact_from_object(&made, power, false)) {
        show_message("アーティファクトの生成に失敗した。");
        return false;
    }
    scatter_object_near(&made, 0, player->grid_y, player->grid_x);
    return true;
}

// The step's direction: the use's own, else asked now. false when the player cancels.
bool take_direction(row_state &state)
{
    // A direction given with the use, or stored by an earlier step of the row, is taken without
    // asking.
    if (state.direction) return true;
    int direction = 0;
    if (!prompt_aim_direction(&direction)) {
        state.cancelled = true;
        return false;
    }
    state.direction = direction;
    return true;
}

// A prompt's result: 0 means cancelled, and the object is kept.
bool prompted(row_state &state, int result)
{
    // Records the cancel for run_effect_row, while the returned bool is the noticed result.
    // Wrapped prompts must therefore return 0 only when the object should be kept.
    if (result == 0) state.cancelled = true;
    return result != 0;
}

bool run_aimed_step(const effect_step &s, row_state &state)
{
    // The enum order matters here: an action below ACT_BOLT must be turned away before
    // take_direction, or the player would be asked to aim something that needs no direction. New
    // aimed actions belong after ACT_BOLT in the enum.
    if (s.action < ACT_BOLT || !take_direction(state)) return false;
    const int dir = state.direction;
    switch (s.action) {
    case ACT_BOLT: return cast_bolt(s.a, dir, roll_amount(s));
    case ACT_BOLT_OR_BEAM: return cast_bolt_or_beam(s.d, s.a, dir, roll_amount(s));
    // Here b and c are damage and radius, not dice, so they bypass roll_amount.
    case ACT_BALL: return cast_ball(s.a, dir, s.b, s.c);
    case ACT_LIGHT_LINE: return cast_light_line(dir);
    case ACT_LIFE_DRAIN: return cast_life_drain(dir, s.b);
    case ACT_STONE_TO_MUD: return cast_stone_to_mud(dir, random_plus(30, 21));
    case ACT_DISARM: return cast_trap_disarming(dir);
    case ACT_DOOR_DESTRUCTION: return cast_door_destruction(dir);
    case ACT_TELEPORT_OTHER: return cast_teleport_other(dir);
    case ACT_MONSTER_HEAL: return cast_monster_heal(dir, roll_amount(s));
    case ACT_MONSTER_HASTE: return cast_monster_haste(dir);
    case ACT_MONSTER_CLONE: return cast_monster_clone(dir);
    case ACT_MONSTER_SLEEP: return cast_monster_sleep(dir);
    case ACT_MONSTER_SLOW: return cast_monster_slow(dir);
    // Multiplying before dividing keeps precision: level 5 gives 10 / 3 = 3, while dividing first
    // would give 2.
    case ACT_MONSTER_CONFUSE: return cast_monster_confusion(dir, player->level * 2 / 3);
    case ACT_MONSTER_SCARE: return cast_monster_scare(dir, s.b);
    case ACT_MONSTER_POLYMORPH: return cast_monster_polymorph(dir);
    case ACT_RANDOM_AURA: unleash_random_aura(dir); return true;
    default: return false;
    }
}

// Does one step and returns whether the player noticed it. Routines that report nothing are
// followed by a plain true, while messages, updates and draws return false so that they do not
// identify an object by themselves. Prompts go through prompted, which also sets the cancel mark.
bool run_step(const effect_step &s, row_state &state)
{
    // Checked before anything else, so a guarded step shows no message, asks nothing and counts as
    // unnoticed; the row then goes on with its next step.
    if (is_guarded(s.guard)) return false;
    // Read afresh for each step, so a step that follows a teleport in the same row acts at the
    // player's new position.
    const int py = player->grid_y, px = player->grid_x;
    switch (s.action) {
    case ACT_SAY: show_message(s.text); return false;
    case ACT_SAY_NAMED: show_message_format(s.text, state.name ? state.name : ""); return false;
    case ACT_SETTLE_MESSAGES: settle_message_line(); return false;
    case ACT_SERVE_UPDATES: process_pending_updates(); return false;

    case ACT_RAISE: return raise_timed_counter(s.a, random_plus(s.b, s.c));
    case ACT_CURE: return change_timed_counter(s.a, 0);
    // A divisor of 0 is treated as 1, so the entry only subtracts. The result may drop below zero,
    // which change_timed_counter clamps: a counter of 7 with b 2 and c 5 gives 3 - 5 = -2, stored
    // as 0.
    case ACT_SCALE: return change_timed_counter(s.a, timed(s.a) / std::max<int>(s.b, 1) - s.c);
    case ACT_HASTE: return haste_player(s.b, s.c);
    case ACT_DRAW: state.drawn = random_plus(s.b, s.c); return false;
    // With STEP_DRAWN no new number is rolled; the resistances rise by what an earlier ACT_DRAW of
    // this row left in the state. Otherwise one roll here serves all five.
    case ACT_RESIST_ALL: return resist_everything((s.flags & STEP_DRAWN) ? state.drawn : random_plus(s.b, s.c));
    case ACT_SET_FOOD: return change_food_counter(s.a);
    case ACT_PROTECT_FROM_EVIL:
        // At level 10 this adds 31 to 55, since the roll contributes 0 to 24.
        return raise_timed_counter(TIMED_PROTECT_EVIL, random_plus(25, 3 * player->level + 1));
    case ACT_CONFUSING_TOUCH: return give_confusing_touch();

    case ACT_HEAL: return restore_player_hp(roll_amount(s));
    case ACT_HURT: hurt_player(roll_amount(s), s.text); return true;
    case ACT_DRAIN_STAT: return drain_stat_with_message(s.a);
    case ACT_RESTORE_STAT: return restore_stat_with_message(s.a);
    case ACT_GAIN_STAT: return gain_stat_with_message(s.a);
    case ACT_LOWER_STAT: return lower_stat(s.a, LOWERED_STAT_AMOUNT, true);
    case ACT_RESTORE_ALL_STATS: return restore_all_stats();
    case ACT_GAIN_ALL_STATS: return gain_all_stats();
    case ACT_RESTORE_EXPERIENCE: return restore_experience();
    case ACT_LOSE_MEMORIES: return lose_memories();
    case ACT_GAIN_EXPERIENCE: return gain_experience();
    case ACT_HALVE_MANA: return halve_mana();
    case ACT_RESTORE_MANA: return restore_mana();

    case ACT_LIGHT_LEVEL: light_whole_level(); return true;
    case ACT_REVEAL_MAP: reveal_nearby_map(); return true;
    case ACT_SENSE: return sense(s.a);
    case ACT_LIGHT_AREA: return light_area_around_player(roll_amount(s), s.a);
    case ACT_DARKEN_AREA: return darken_area_around_player(s.b, s.a);
    case ACT_IDENTIFY: return prompted(state, identify_item_prompt());
    case ACT_FULLY_IDENTIFY: return prompted(state, fully_identify_item_prompt());
    case ACT_IDENTIFY_AROUND: return identify_around_and_pack(s.a);
    case ACT_IDENTIFY_CARRIED: identify_all_carried(); return true;
    case ACT_LIST_POWERS: list_player_powers(); return true;

    case ACT_LIFT_CURSES:
        // The return value is compared with 0, so neither the text nor the notice comes when no
        // curse was lifted.
        if (lift_equipment_curses(s.a != 0) == 0) return false;
        if (s.text) show_message(s.text);
        return true;
    case ACT_BLIGHT_ARMOUR: return blight_body_armour();
    case ACT_BLIGHT_WEAPON: return blight_wielded_weapon();
    case ACT_ENCHANT: {
        const bool random = (s.flags & STEP_RANDOM_TRIES) != 0;
        // A zero stays zero even with STEP_RANDOM_TRIES, so an enchantment the row did not ask for
        // is never tried. Otherwise k becomes k to k + 2: the row with armour 3 makes 3 to 5
        // tries, and the one with 1 and 1 rolls 1 to 3 separately for to-hit and to-dam.
        const int h = random && s.a ? random_plus(3, s.a) : s.a;
        const int d = random && s.b ? random_plus(3, s.b) : s.b;
        const int a = random && s.c ? random_plus(3, s.c) : s.c;
        return prompted(state, enchant_item_prompt(h, d, a));
    }
    case ACT_RECHARGE: return prompted(state, recharge_item_prompt(s.a, s.b != 0));
    case ACT_FIRE_BRAND_BOLTS: return prompted(state, set_fire_brand_on_chosen_bolts(true));
    case ACT_CREATE_ARTIFACT: return create_artifact_here();
    case ACT_GREAT_OBJECTS:
        // For base 2 and random 2 this drops 2 or 3 objects.
        drop_great_objects_near(py, px, s.a + pick_random_below(static_cast<std::uint32_t>(s.b)), true);
        return true;

    case ACT_TELEPORT: teleport_player_away(s.a); return true;
    case ACT_SHIFT_LEVEL: shift_player_level(-1); return true;
    case ACT_RECALL: toggle_recall(); return true;
    case ACT_GLYPH: create_glyph_here(); return true;
    case ACT_DESTROY_DOORS: return destroy_doors_around();
    case ACT_CREATE_TRAPS: return create_traps_around();
    case ACT_MONSTER_TRAP:
        // Failure uses the cancel mark although nothing was prompted here, because that mark is
        // what tells the caller to keep the object.
        if (place_monster_trap_by_scroll()) return true;
        state.cancelled = true;
        return false;
    case ACT_RUIN: ruin_area_around(py, px, s.a); return true;
    case ACT_SHAKE: shake_area_around(py, px, s.a); return true;

    case ACT_SUMMON: return summon_around(s.a, s.b);
    case ACT_HASTE_NEAR: return haste_monsters_near(-1);
    case ACT_HASTE_SEEN: return haste_all_seen_monsters();
    case ACT_SLEEP_SEEN: return sleep_all_seen_monsters(roll_dice(2, player->level));
    case ACT_SLOW_SEEN: return slow_all_seen_monsters(roll_dice(2, player->level));
    case ACT_SMITE_UNDEAD: return smite_seen_undead(s.b);
    case ACT_SMITE_EVIL: return smite_seen_evil((s.flags & STEP_TIMES_LEVEL) ? s.b * player->level : s.b);
    case ACT_SMITE_ALL: return smite_all_seen(s.b);
    case ACT_BANISH_SYMBOL: return prompted(state, banish_monster_symbol());
    case ACT_BANISH_NEARBY: return banish_nearby_monsters();
    case ACT_PROBE: return probe_target();
    case ACT_SLEEP_ADJACENT: return sleep_adjacent_monsters();

    case ACT_BALLS_AROUND:
        // The results of the single balls are dropped, so the step counts as noticed whether or
        // not one hit anything.
        for (int dir : around_directions) cast_ball(s.a, dir, s.b, s.c);
        return true;
    case ACT_LIGHT_LINES_AROUND:
        if (!timed(TIMED_BLIND)) show_message(s.text);
        for (int dir : around_directions) cast_light_line(dir);
        return true;
    case ACT_SUN_BEAMS_AROUND:
        for (int dir : around_directions) cast_sun_beam(dir);
        return true;

    // Reached by the aimed actions, and also by unknown ones, which run_aimed_step refuses without
    // a prompt.
    default: return run_aimed_step(s, state);
    }
}

}  // namespace

// Adds to the current value instead of replacing it: 4 turns left and an amount of 10 give 14. The
// range check comes first because the counter indexes the player's array. A negative amount lowers
// the counter, down to 0 at most.
bool raise_timed_counter(int counter, int amount)
{
    if (counter < 0 || counter >= TIMED_COUNT) return false;
    return change_timed_counter(counter, player->timed_effects[counter] + amount);
}

// A linear scan that returns the first match, so a second row with the same key would never be
// reached. The action is tested along with the key because operand a of an ordinary step can hold
// the same number. The table must not be null and must finish with ACT_END.
const effect_step *find_effect_row(const effect_step *table, int key)
{
    for (const effect_step *s = table; s->action != ACT_END; s++)
        if (s->action == ACT_ROW && s->a == key) return s;
    return nullptr;
}

// A null row is accepted and gives an outcome neither noticed nor cancelled, so a find_effect_row
// result can be passed straight in. Both marks can be true at once: a row that is always noticed
// stays so even when its prompt was cancelled.
effect_outcome run_effect_row(const effect_step *row, int direction, const char *name)
{
    effect_outcome outcome{false, false};
    if (!row) return outcome;
    row_state state{direction, name, 0, false};
    // Starts after the row's own header entry and stops at the next header, which keeps one
    // object's steps from running into those of the next.
    for (const effect_step *s = row + 1; s->action != ACT_END && s->action != ACT_ROW; s++) {
        const bool noticed = run_step(*s, state);
        // A quiet step still takes effect; only its notice is dropped. One noticed step is enough
        // for the whole row, and later unnoticed ones do not undo it.
        if (noticed && !(s->flags & STEP_QUIET)) outcome.noticed = true;
        // Tested after the step, so effects of earlier steps in the row remain even though the
        // object is kept. A prompt is therefore best placed before steps that should not be had
        // for free.
        if (state.cancelled) break;
    }
    if (row->b == NOTICED_ALWAYS) outcome.noticed = true;
    outcome.cancelled = state.cancelled;
    return outcome;
}
