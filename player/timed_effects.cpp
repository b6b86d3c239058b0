// The timed-effect setters: every change of a timed counter of the character and of its
// food goes through here, so the messages, the disturbing and the recomputation that
// follow a change are decided in one place.
#include "player/timed_effects.h"

#include <algorithm>

#include "core/message_line.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/interrupt.h"

namespace {

// Turns a requested counter value into a stored one plus whatever the player should be told. A
// setter clamps the value, compares it with the stored one by on/off state, resistance or grade,
// shows any text, stores the value and ends in finish_change, whose result it returns. The public
// on/off and resistance setters only pick a counter for two shared helpers driven by tables, while
// stun, cut and food compare grades. The global player holds the counters and the pending bits.
// The store has to come before finish_change, because the pending work is served inside that call
// and would otherwise run on the old counter.
constexpr int COUNTER_LIMIT = 10000;
// Both limits fit a signed 16-bit field (at most 32767), so the casts made when storing a clamped
// value lose nothing.
constexpr int FOOD_LIMIT = 20000;
constexpr int KNOCKED_OUT_STUN = 100;   // above it the stun cannot be raised further

int clamp_counter(int value, int limit) { return std::clamp(value, 0, limit); }

void disturb_if_wanted()
{
    if (option_is_on(OPT_disturb_state)) interrupt_player_action(0, 0);
}

// Step 4 of every setter: a noticed change disturbs, asks for its pending work and has
// it served.
bool finish_change(bool noticed, std::uint32_t update, std::uint32_t redraw, std::uint32_t window)
{
    // An unnoticed change leaves here without serving anything, so bits already pending stay
    // pending.
    if (!noticed) return false;
    disturb_if_wanted();
    // The bits are OR-ed in, which keeps work that other code has already asked for.
    player->pending_update |= update;
    player->pending_redraw |= redraw;
    player->pending_window |= window;
    process_all_pending_flags();
    return true;
}

bool change_simple_timer(int counter, int value)
{
    const simple_timed_effect *effect = nullptr;
    // The row is found by its counter number, so the order of the table does not matter.
    for (const simple_timed_effect &e : simple_timed_effects)
        if (e.counter == counter) effect = &e;
    std::int16_t &stored = player->timed_effects[counter];
    value = clamp_counter(value, COUNTER_LIMIT);

    bool noticed = false;
    // Only crossing zero counts: 0 to 20 shows the start text, 20 to 15 is stored silently, and a
    // request of 3 - 5 = -2 is clamped to 0 and shows the end text.
    if (value && !stored) {
        show_message(effect->start_text);
        noticed = true;
    } else if (!value && stored) {
        show_message(effect->end_text);
        noticed = true;
    }
    stored = static_cast<std::int16_t>(value);
    return finish_change(noticed, effect->update, effect->redraw, effect->window);
}

bool change_resist_timer(int counter, int value)
{
    const resist_timed_effect *effect = nullptr;
    for (const resist_timed_effect &e : resist_timed_effects)
        if (e.counter == counter) effect = &e;
    std::int16_t &stored = player->timed_effects[counter];
    value = clamp_counter(value, COUNTER_LIMIT);
    // The old value is copied because stored is a reference into the player's array and is
    // overwritten below.
    const int before = stored;
    const bool immune = player->ability_flags[effect->immunity] != 0;
    const bool resistant = player->ability_flags[effect->resistance] != 0;

    const char *text = nullptr;
    if (value) {
        // The order of the tests matters: immunity comes first, so an immune character going from
        // 0 to 20 gets the no-change text and not the gained one. Without immunity, lengthening 10
        // to 20 matches no branch and stays silent.
        if (immune && before < value) text = effect->no_change_text;
        else if (resistant && before == 0) text = effect->strengthened_text;
        else if (before == 0) text = effect->gained_text;
    } else if (before && !immune) {
        // An immune character loses nothing when the timer ends, so the end passes without text
        // and counts as unnoticed.
        text = effect->faded_text;
    }
    if (text) show_message(text);
    stored = static_cast<std::int16_t>(value);
    return finish_change(text != nullptr, 0, REDRAW_TIMED_RESISTS, 0);
}

}  // namespace

bool change_blindness_timer(int value) { return change_simple_timer(TIMED_BLIND, value); }
bool change_confusion_timer(int value) { return change_simple_timer(TIMED_CONFUSED, value); }
bool change_poison_timer(int value) { return change_simple_timer(TIMED_POISONED, value); }
bool change_fear_timer(int value) { return change_simple_timer(TIMED_AFRAID, value); }
bool change_paralysis_timer(int value) { return change_simple_timer(TIMED_PARALYZED, value); }
bool change_hallucination_timer(int value) { return change_simple_timer(TIMED_HALLUCINATING, value); }
bool change_haste_timer(int value) { return change_simple_timer(TIMED_HASTE, value); }
bool change_slowness_timer(int value) { return change_simple_timer(TIMED_SLOW, value); }
bool change_shield_timer(int value) { return change_simple_timer(TIMED_SHIELD, value); }
bool change_blessing_timer(int value) { return change_simple_timer(TIMED_BLESSED, value); }
bool change_heroism_timer(int value) { return change_simple_timer(TIMED_HERO, value); }
bool change_berserk_timer(int value) { return change_simple_timer(TIMED_BERSERK, value); }
bool change_evil_protection_timer(int value) { return change_simple_timer(TIMED_PROTECT_EVIL, value); }
bool change_invulnerability_timer(int value) { return change_simple_timer(TIMED_INVULNERABLE, value); }
bool change_see_invisible_timer(int value) { return change_simple_timer(TIMED_SEE_INVISIBLE, value); }
bool change_infravision_timer(int value) { return change_simple_timer(TIMED_INFRAVISION, value); }

bool change_acid_resist_timer(int value) { return change_resist_timer(TIMED_RESIST_ACID, value); }
bool change_lightning_resist_timer(int value) { return change_resist_timer(TIMED_RESIST_ELEC, value); }
bool change_fire_resist_timer(int value) { return change_resist_timer(TIMED_RESIST_FIRE, value); }
bool change_cold_resist_timer(int value) { return change_resist_timer(TIMED_RESIST_COLD, value); }
bool change_poison_resist_timer(int value) { return change_resist_timer(TIMED_RESIST_POISON, value); }

int get_stun_grade(int value)
{
    // The upper bounds are inclusive: 50 is grade 1, 51 and 100 are grade 2, 101 is grade 3.
    if (value <= 0) return 0;
    if (value <= 50) return 1;
    if (value <= KNOCKED_OUT_STUN) return 2;
    return 3;
}

int get_cut_grade(int value)
{
    // Each entry is the highest value of its grade, and the last grade has none. A cut of 25
    // passes 0 and 10 but not 25, giving grade 2; 26 gives grade 3.
    static const int grade_tops[CUT_GRADE_COUNT - 1] = {0, 10, 25, 50, 100, 200, 1000};
    int grade = 0;
    while (grade < CUT_GRADE_COUNT - 1 && value > grade_tops[grade]) grade++;
    return grade;
}

int get_food_grade(int value)
{
    // Here the entries are the lowest values of grades 1 to 5, hence the >= below: 1999 is grade
    // 2, 2000 is grade 3.
    static const int grade_bottoms[FOOD_GRADE_COUNT - 1] = {500, 1000, 2000, 10000, 15000};
    int grade = 0;
    while (grade < FOOD_GRADE_COUNT - 1 && value >= grade_bottoms[grade]) grade++;
    return grade;
}

bool change_stun_level(int value)
{
    value = clamp_counter(value, COUNTER_LIMIT);
    std::int16_t &stored = player->timed_effects[TIMED_STUN];
    // From 120, a request for 150 is dropped, while 110 goes through. A single call from 100 or
    // less may still land far above 100.
    if (stored > KNOCKED_OUT_STUN && value > stored) return false;

    const int old_grade = get_stun_grade(stored), new_grade = get_stun_grade(value);
    bool noticed = false;
    if (new_grade > old_grade) {
        show_message(stun_grade_texts[new_grade]);
        noticed = true;
    } else if (new_grade < old_grade) {
        // A partial recovery has no text: 120 to 80 falls from grade 3 to 2, is noticed and
        // redrawn, and returns true.
        if (new_grade == 0) {
            show_message(stun_grade_texts[0]);
            disturb_if_wanted();
        }
        noticed = true;
    }
    stored = static_cast<std::int16_t>(value);
    return finish_change(noticed, UPDATE_BONUSES, REDRAW_STUN, 0);
}

bool change_cut_level(int value)
{
    value = clamp_counter(value, COUNTER_LIMIT);
    std::int16_t &stored = player->timed_effects[TIMED_CUT];

    // Both grades are taken before the store, since stored refers to the live counter.
    const int old_grade = get_cut_grade(stored), new_grade = get_cut_grade(value);
    bool noticed = false;
    if (new_grade > old_grade) {
        show_message(cut_grade_texts[new_grade]);
        noticed = true;
    } else if (new_grade < old_grade) {
        if (new_grade == 0) {
            show_message(cut_grade_texts[0]);
            disturb_if_wanted();
        }
        noticed = true;
    }
    stored = static_cast<std::int16_t>(value);
    return finish_change(noticed, UPDATE_BONUSES, REDRAW_CUT, 0);
}

bool change_food_counter(int value)
{
    value = clamp_counter(value, FOOD_LIMIT);
    const int old_grade = get_food_grade(player->food), new_grade = get_food_grade(value);
    bool noticed = false;
    // Food has a text in both directions, indexed by the grade reached: 1900 to 2100 shows rising
    // entry 3, 2000 to 1999 shows falling entry 2.
    if (new_grade > old_grade) {
        show_message(food_rising_texts[new_grade]);
        noticed = true;
    } else if (new_grade < old_grade) {
        show_message(food_falling_texts[new_grade]);
        noticed = true;
    }
    player->food = static_cast<std::int16_t>(value);
    return finish_change(noticed, UPDATE_BONUSES, REDRAW_HUNGER, 0);
}

bool check_player_confusable()
{
    // Either ability alone is enough. change_confusion_timer does not look at these flags, so
    // calling it without this test confuses a resistant character too.
    return !player->ability_flags[ABILITY_RES_CONFU] && !player->ability_flags[ABILITY_RES_CHAOS];
}
