// Monster turns: the energy loop, the timed states of each turn (the cloud of
// CLOUD_SURROUND races, waking by noise, stun, confusion, fear, haste and slowness),
// the ranges a monster keeps, scent, alerting kin, and the decision of an awake
// monster's turn: breed, cast, or choose a destination and step.
#include "monsters/monster_turn.h"

#include <algorithm>
#include <cstring>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "magic/projection.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_moves.h"
#include "monsters/monster_movement.h"
#include "monsters/monster_names.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_spells.h"
#include "monsters/monster_steps.h"
#include "monsters/monster_traits.h"
#include "monsters/monsters_state.h"
#include "monsters/summoning.h"
#include "objects/objects_state.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/interrupt.h"
#include "world/world_state.h"

namespace {

constexpr int TURN_ENERGY = 100;
constexpr int QUIET_DISTANCE = 24;        // beyond this (and hearing) a monster loses interest
constexpr int LOUD_NOISE = 1000;          // a sleeper this loud is seen to stir
constexpr int BREEDER_ROOM = 50;          // breeding stops this short of a full list
// The greatest scent ages that test_monster_smells_player still accepts, the larger for the keener
// noses.
constexpr int SMELL_AGE_DOGS = 50;
constexpr int SMELL_AGE_OTHERS = 40;

const monster_entry *race_of(const monster_instance &m) { return lookup_monster_race(m.race); }

// (0, 0) stands for no target, so clearing both coordinates is how a target is dropped.
bool has_target(const monster_instance &m) { return m.target_y != 0 || m.target_x != 0; }

std::uint16_t info_at(int y, int x) { return level_map.grid_info[y][x]; }

void say_about(int monster, const char *format)
{
    char name[MONSTER_NAME_SIZE];
    describe_monster_name(name, sizeof name, monster, MONSTER_NAME_SUBJECT);
    show_message_format(format, name);
}

// What a sleeper the player can see does on waking or stirring; the option tells
// whether it stops what the player is doing.
void tell_wakeup(int monster, const char *format)
{
    say_about(monster, format);
    if (option_is_on(OPT_disturb_wakeup)) interrupt_player_action(0, 0);
}

// 'W' releases its cloud on every turn it is active, 'j' also whenever its grid glows, and any
// other race only within 5 grids and in the line of fire. The active mark is the one left by an
// earlier turn, because update_activity runs after the timers.
void release_cloud(int monster, monster_instance &m, const monster_entry *race)
{
    if (!(race->flags[1] & RF2_CLOUD_SURROUND) || !(m.state & MONSTER_STATE_ACTIVE)) return;
    const bool release = race->symbol == 'W' || (race->symbol == 'j' && (info_at(m.y, m.x) & GRID_GLOWING)) ||
                         (m.distance <= 5 && (info_at(m.y, m.x) & GRID_LINE_OF_FIRE));
    if (!release) return;
    int type = 0, damage = 0, radius = 0;
    choose_surround_cloud(m.race, &type, &damage, &radius);
    learn_seen_monster_flags(monster, 1, RF2_CLOUD_SURROUND);
    // Type 0 means that choose_surround_cloud found no cloud for the race.
    if (type) project_monster_aura(monster, type, damage, radius);
}

void wake_by_noise(int monster, monster_instance &m, bool seen)
{
    const monster_entry *race = race_of(m);
    if (m.sleep <= 0 || m.distance > race->vision) return;
    // A mimic still posing as an object wakes and stirs without a message, which would give it
    // away.
    const bool disguised = m.mimic_kind != 0;
    if (player->ability_flags[ABILITY_AGGRAVATE]) {
        m.sleep = 0;
        if (seen && !disguised) tell_wakeup(monster, "%^sが目を覚ました。");
        return;
    }
    const int noise = player_noise + pending_noise;
    // Noise counts for less with distance and about half as much out of view. Noise 2000 at
    // distance 5 is divided by 650 in view, taking about 3 off the sleep, and by 1300 out of view,
    // taking 1 or 2.
    const int divisor = (info_at(m.y, m.x) & GRID_IN_VIEW) ? m.distance * 100 + 150 : m.distance * 200 + 300;
    const int reduction = divide_with_random_rounding(noise, divisor);
    // A reduction equal to the remaining sleep already wakes the monster, so the subtraction never
    // reaches zero or less.
    if (reduction < m.sleep) {
        m.sleep = static_cast<std::int16_t>(m.sleep - reduction);
        if (seen) {
            count_monster_ignore(m.race);
            if (noise >= LOUD_NOISE && !disguised) tell_wakeup(monster, "%^sが身動きした。");
        }
        return;
    }
    m.sleep = 0;
    if (seen && !disguised) {
        tell_wakeup(monster, "%^sが目を覚ました。");
        count_monster_wake(m.race);
    }
}

void recover_from_stun(int monster, monster_instance &m, const monster_entry *race, bool seen)
{
    if (!m.stun) return;
    int recovery = 1;
    // Stun normally wears off by one a turn. The chance to shake it off whole is (level + 10) in
    // 330, one in ten at level 23; a race that cannot be stunned does so at once.
    if (pick_random_below(330) < race->level + 10 || (race->flags[2] & RF3_NO_STUN)) recovery = m.stun;
    m.stun = static_cast<byte>(std::max(m.stun - recovery, 0));
    if (!m.stun && seen) say_about(monster, "%^sは朦朧状態から立ち直った。");
}

void recover_from_confusion(int monster, monster_instance &m, const monster_entry *race, bool seen)
{
    if (!m.confusion) return;
    // A level 30 race gets a spread of 4 and so loses 1..4 points of confusion a turn.
    const int spread = divide_with_random_rounding(race->level, 10) + 1;
    const int drop = 1 + pick_random_below(static_cast<std::uint32_t>(std::max(spread, 1)));
    m.confusion = static_cast<byte>(std::max(m.confusion - drop, 0));
    if (!m.confusion && seen) say_about(monster, "%^sは混乱から立ち直った。");
}

void recover_from_fear(int monster, monster_instance &m, bool seen)
{
    if (!m.fear) return;
    // Courage returns faster to the healthy: at 80 of 100 hit points the drop is 1..80, at 10 of
    // 100 only 1..10. The floor of 1 under max_hp prevents a division by zero.
    const int percent = m.hp * 100 / std::max<int>(m.max_hp, 1);
    const int drop = 1 + pick_random_below(static_cast<std::uint32_t>(std::max(percent, 0)));
    if (drop < m.fear) {
        m.fear = static_cast<byte>(m.fear - drop);
        return;
    }
    // The fear must be cleared before the range is chosen, since choose_monster_range keeps a
    // frightened monster away. If the new range still keeps it away, from weakness or lack of
    // mana, no return of courage is told.
    set_monster_fear(monster, 0, false);
    choose_monster_range(monster);
    if (seen && m.min_range < KEEP_AWAY_RANGE) say_about(monster, "%^sは勇気を取り戻した。");
}

void count_down_speed_timers(int monster, monster_instance &m, bool seen)
{
    // The last turn goes through set_monster_haste, because the end must also recompute the speed
    // and tell the player. A bare decrement to 0 would leave the monster fast. Slowness works the
    // same way.
    if (m.haste_timer == 1) set_monster_haste(monster, 0, seen);
    else if (m.haste_timer > 1) m.haste_timer--;
    if (m.slow_timer == 1) set_monster_slowness(monster, 0, seen);
    else if (m.slow_timer > 1) m.slow_timer--;
}

// A hit from out of sight or a blow from afar: the monster and its kin hunt in earnest.
void take_alarm(monster_instance &m, const monster_entry *race)
{
    const bool shot_unseen = (m.state & MONSTER_STATE_HIT_BY_MISSILE) && !(info_at(m.y, m.x) & GRID_IN_VIEW);
    const bool struck_afar = (m.state & MONSTER_STATE_HIT_IN_MELEE) && m.distance > 1;
    // Both marks are used up here, so one hit raises one alarm. They have to be read above before
    // they are cleared.
    m.state &= ~(MONSTER_STATE_HIT_BY_MISSILE | MONSTER_STATE_HIT_IN_MELEE);
    if (!shot_unseen && !struck_afar) return;
    m.state |= MONSTER_STATE_ALERTED | MONSTER_STATE_ALERTED_HARD;
    // Only races that come in groups or with an escort pass the alarm on to their kin.
    if (race->flags[0] & (RF1_FRIEND | RF1_FRIENDS | RF1_ESCORT | RF1_ESCORTS)) {
        alert_monster_kin(m.y, m.x, MONSTER_STATE_ALERTED_HARD);
    }
    if (race->spell_percent) m.state |= MONSTER_STATE_SURE_SPELL;
    // Both marks are cleared first so that at most one is set. Low, high and no variation each
    // come up one time in three: 1/3, then half of the remaining 2/3.
    m.state &= ~(MONSTER_STATE_SPEED_VARIES_LOW | MONSTER_STATE_SPEED_VARIES_HIGH);
    if (pick_random_below(3) == 0) m.state |= MONSTER_STATE_SPEED_VARIES_LOW;
    else if (pick_random_below(2) == 0) m.state |= MONSTER_STATE_SPEED_VARIES_HIGH;
    // Must follow the new marks, which decide whether the speed is varied; a fresh variation is
    // rolled here.
    recompute_monster_speed(m.y, m.x);
}

// Starting and stopping have different limits. At distance 15 a monster with vision 10, no target
// and no scent stays active if it already was, but does not become active. This keeps it from
// flickering on and off at the edge of its hearing.
void update_activity(int monster, monster_instance &m, const monster_entry *race)
{
    const bool hears = m.distance <= race->vision;
    const bool smells = test_monster_smells_player(monster);
    if (m.state & MONSTER_STATE_ACTIVE) {
        if (m.distance > QUIET_DISTANCE && !hears && !has_target(m) && !smells) m.state &= ~MONSTER_STATE_ACTIVE;
    } else if (hears || has_target(m) || smells) {
        m.state |= MONSTER_STATE_ACTIVE;
    }
}

// True when the monster bred and its turn is over.
bool try_to_breed(int monster, const monster_instance &m, const monster_entry *race)
{
    if (!(race->flags[1] & RF2_MULTIPLY) || m.confusion || m.fear) return false;
    const int list_size = game_limits ? game_limits->monster_list_size : 0;
    // With room for 1024 monsters, breeding stops once 974 are alive.
    if (monster_live_count >= list_size - BREEDER_ROOM) return false;
    // The square includes the breeder's own grid, so a lone monster counts as 1.
    int crowd = 0;
    for (int y = m.y - 1; y <= m.y + 1; y++) {
        for (int x = m.x - 1; x <= m.x + 1; x++) {
            if (check_grid_in_level(y, x) && level_map.monster_index[y][x] > 0) crowd++;
        }
    }
    // A lone monster breeds one time in 8, with one neighbour one in 16, with two one in 24, and
    // with three or more not at all.
    if (crowd >= 4 || pick_random_below(static_cast<std::uint32_t>(8 * crowd)) != 0) return false;
    if (!breed_monster(monster)) return false;
    learn_seen_monster_flags(monster, 1, RF2_MULTIPLY);
    return true;
}

// True when the monster cast a spell and its turn is over.
bool try_to_cast(int monster, monster_instance &m, const monster_entry *race)
{
    // The adjustments build on each other in this order. A chance of 20 rises to 28 under
    // aggravation, to 35 when alerted hard, and falls to 17 when stunned. Confusion comes after
    // the sure spell and so overrides it.
    int chance = race->spell_percent;
    if (chance == 0) return false;
    if (m.state & MONSTER_STATE_SURE_SPELL) chance = 100;
    if (player->ability_flags[ABILITY_AGGRAVATE]) chance += (100 - chance) / 10;
    if (m.state & MONSTER_STATE_ALERTED_HARD) chance += (100 - chance) / 10;
    if (m.confusion) chance = 0;
    if (m.stun) chance /= 2;
    if (pick_random_below(100) >= chance) return false;
    int target_y = player->grid_y, target_x = player->grid_x;
    // The player's grid is only the starting target, which the choice may replace. 0 means no
    // spell was chosen, and the monster goes on to move.
    const int spell = choose_monster_spell(monster, &target_y, &target_x);
    if (spell == 0) return false;
    cast_monster_spell(monster, spell, target_y, target_x);
    return true;
}

bool rolls_random_move(int monster, const monster_instance &m, const monster_entry *race)
{
    const std::uint32_t f1 = race->flags[0];
    // A monster next to the player does not wander off at random.
    if (!(f1 & (RF1_RAND_25 | RF1_RAND_50)) || m.distance <= 1) return false;
    int chance = 0;
    if (f1 & RF1_RAND_25) {
        chance += 25;
        // The habit is learned whenever the roll is made, even if no random move comes of it. With
        // both marks the chance is 75 in 100.
        learn_seen_monster_flags(monster, 0, RF1_RAND_25);
    }
    if (f1 & RF1_RAND_50) {
        chance += 50;
        learn_seen_monster_flags(monster, 0, RF1_RAND_50);
    }
    return pick_random_below(100) < chance;
}

// A random move: the first neighbour it could enter from a random start.
bool choose_random_destination(int monster, const monster_instance &m, int *y, int *x)
{
    // Going round from the start tries each of the eight neighbours once, so false means that none
    // of them can be entered.
    const int start = pick_random_below(8);
    for (int i = 0; i < 8; i++) {
        const int k = (start + i) % 8;
        const int ny = m.y + direction_dy[straight_first_neighbours[k]], nx = m.x + direction_dx[straight_first_neighbours[k]];
        bool bash = false;
        if (rate_monster_entry(monster, ny, nx, &bash) == 0) continue;
        *y = ny;
        *x = nx;
        return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- the energy loop

void run_monster_turns(int minimum_energy)
{
    if (!monster_list) return;
    // The start is fixed when the loop begins, so monsters added at or above the old high mark
    // wait for the next call.
    for (int i = monster_high_mark - 1; i >= 1; i--) {
        // Asked again before each monster, because the turn of the one before may have made the
        // player leave the level.
        if (player->leaving_level) return;
        monster_instance &m = monster_list[i];
        // Both limits hold, so a minimum below TURN_ENERGY changes nothing.
        if (m.race == 0 || m.energy < minimum_energy || m.energy < TURN_ENERGY) continue;
        process_monster_timers(i);
        // The timers can release a cloud, and the monster may be gone from its slot afterwards.
        if (m.race == 0) continue;
        // The surplus is carried over: 130 leaves 30. Sleepers pay too, so their timers run once
        // per turn's worth of energy instead of at every call.
        m.energy = static_cast<byte>(m.energy - TURN_ENERGY);
        // The noise check in the timers may just have ended the sleep, and the monster then acts
        // in this same turn.
        if (m.sleep == 0) take_monster_turn(i);
    }
}

void process_monster_timers(int monster)
{
    monster_instance &m = monster_list[monster];
    const monster_entry *race = race_of(m);
    if (!race) return;
    const bool seen = m.visible != 0;
    release_cloud(monster, m, race);
    // The cloud comes first and may remove its own source; the steps below must not work on an
    // emptied slot.
    if (m.race == 0) return;
    wake_by_noise(monster, m, seen);
    recover_from_stun(monster, m, race, seen);
    recover_from_confusion(monster, m, race, seen);
    recover_from_fear(monster, m, seen);
    count_down_speed_timers(monster, m, seen);
    if (player->health_monster == monster) player->pending_redraw |= REDRAW_HEALTH | REDRAW_MONSTER_MANA;
}

// Sets the least distance the monster keeps and the distance it likes best. The least is never 0,
// which take_monster_turn reads as not chosen yet.
void choose_monster_range(int monster)
{
    monster_instance &m = monster_list[monster];
    const monster_entry *race = race_of(m);
    if (!race) return;
    int range;
    // Fear comes first, as does mana under a sixth of the full amount for races that run when it
    // is low.
    if (m.fear || ((race->flags[1] & RF2_LOW_MANA_RUN) && m.mana < race->max_mana / 6)) {
        range = KEEP_AWAY_RANGE;
    } else if ((m.state & MONSTER_STATE_TOWN_WANDERER) || (race->flags[1] & (RF2_STUPID | RF2_MULTIPLY))) {
        range = 1;
    } else {
        // Weak monsters keep away from a strong player. Number 7 of a level 10 race makes 7 + 10 +
        // 25 = 42, so it keeps away from player level 39 on. The last digit of the list number
        // makes members of one group lose their nerve at different levels.
        range = (monster % 10) + race->level + 25 < player->level + 4 ? KEEP_AWAY_RANGE : 1;
    }
    if (range < KEEP_AWAY_RANGE) {
        if (race->flags[0] & RF1_NEVER_MOVE) range += 3;
        if (race->flags[0] & RF1_NEVER_BLOW) range += 3;
        // An alerted caster stands 3 further off, while any other alerted monster closes to 1,
        // which also cancels the two additions above.
        if (m.state & MONSTER_STATE_ALERTED) {
            if (race->spell_percent) range += 3;
            else range = 1;
        }
    } else {
        range = KEEP_AWAY_RANGE;
    }
    // Comes last so that it overrides even fear: a monster slower than the player and within 2
    // grids gains nothing by backing off.
    if (m.distance < 3 && m.speed < player->speed) range = 1;
    m.min_range = static_cast<byte>(range);

    // Only additions follow, so the best range is never below the least one. A caster with least
    // range 1 and ample mana prefers 4, or 6 if it breathes and has more than half its hit points.
    int best = range;
    if (race->spell_percent >= 25) {
        if (m.mana > race->max_mana / 5) best += 3;
        if ((race->flags[3] & RF4_BRTH_ALL) && best < 6 && m.hp > m.max_hp / 2) best = 6;
    }
    m.best_range = static_cast<byte>(best);
}

// A type of 0 tells the caller there is no cloud; damage and radius are filled in for any known
// race all the same.
void choose_surround_cloud(int race_index, int *type, int *damage, int *radius)
{
    *type = 0;
    *damage = 0;
    *radius = 0;
    const monster_entry *race = lookup_monster_race(race_index);
    if (!race) return;
    *damage = divide_with_random_rounding(race->level, 4);
    *radius = race->level / 60 + 1;
    // A level 40 race has damage 10 and radius 1, a unique of that level 20 and 2. The radius
    // grows by one for each 60 levels.
    if (race->flags[0] & RF1_UNIQUE) {
        *damage *= 2;
        (*radius)++;
    }
    const std::uint32_t f4 = race->flags[3];
    const int colour = race->color;
    // A breath counts only together with a matching colour, and the first match wins. The symbol
    // cases at the end are reached only when no breath fits; those for 'W' and 'j' replace the
    // radius, a unique's extra step included.
    if ((f4 & RF4_BRTH_POIS) && colour == 5) *type = DAMAGE_POISON;
    else if ((f4 & RF4_BRTH_ELEC) && colour == 6) *type = DAMAGE_LIGHTNING;
    else if ((f4 & RF4_BRTH_ACID) && (colour == 2 || colour == 8)) *type = DAMAGE_ACID;
    else if ((f4 & RF4_BRTH_FIRE) && (colour == 4 || colour == 12)) *type = DAMAGE_FIRE;
    else if ((f4 & RF4_BRTH_COLD) && (colour == 1 || colour == 9)) *type = DAMAGE_COLD;
    else if ((f4 & RF4_BRTH_SOUND) && colour == 11) *type = DAMAGE_SOUND;
    else if ((f4 & RF4_BRTH_CONFU) && colour == 15) *type = DAMAGE_CONFUSION;
    else if ((race->flags[0] & RF1_ATTR_MULTI) && (f4 & RF4_BRTH_ELEM) == RF4_BRTH_ELEM) {
        // Drawn anew at each call, so such a monster's cloud can change element from turn to turn.
        static const int elements[] = {DAMAGE_POISON, DAMAGE_LIGHTNING, DAMAGE_ACID, DAMAGE_COLD, DAMAGE_FIRE};
        *type = elements[pick_random_below(5)];
    } else if (race->symbol == 'm') {
        *type = DAMAGE_SPORES;
        *damage *= 4;
    } else if (race->symbol == 'W') {
        *type = DAMAGE_DARK;
        *radius = 4;
    } else if (race->symbol == 'j') {
        *type = DAMAGE_WEAK_DARK;
        *radius = 3;
    }
}

// A mark of 230 with the clock at 200 gives age 30. Negative results mean nothing to smell,
// whether the grid is off the level, was never marked, or its mark lies below the clock.
int read_scent_age(int y, int x)
{
    if (!check_grid_in_level(y, x) || level_map.scent[y][x] == 0) return -1;
    return level_map.scent[y][x] - level_map.scent_clock;
}

bool test_monster_smells_player(int monster)
{
    const monster_instance &m = monster_list[monster];
    const monster_entry *race = race_of(m);
    // A zero symbol has to be refused here, because strchr would find it as the end of each list
    // below.
    if (!race || !race->symbol) return false;
    const int age = read_scent_age(m.y, m.x);
    if (age < 0) return false;
    // At age 45 a 'C' still follows the scent while an 'o' does not, since the second list stops
    // at 40.
    if (age <= SMELL_AGE_DOGS &&
        (std::strchr("CZ", race->symbol) || ((race->flags[0] & RF1_UNIQUE) && race->symbol == 'W'))) {
        return true;
    }
    return age <= SMELL_AGE_OTHERS && std::strchr("fkoqyHORTY", race->symbol);
}

// Kin are told by symbol, not by race, and must have a line of sight to the caller's grid. They
// wake without a message, become active, and get the given bits added to their state.
void alert_monster_kin(int y, int x, unsigned bits)
{
    if (!check_grid_in_level(y, x)) return;
    const int caller = level_map.monster_index[y][x];
    if (caller <= 0 || caller >= monster_high_mark) return;
    const monster_entry *caller_race = race_of(monster_list[caller]);
    if (!caller_race) return;
    for (int i = 1; i < monster_high_mark; i++) {
        monster_instance &kin = monster_list[i];
        const monster_entry *race = race_of(kin);
        if (!race || race->symbol != caller_race->symbol) continue;
        if (!test_line_of_sight(kin.y, kin.x, y, x)) continue;
        kin.sleep = 0;
        kin.state |= MONSTER_STATE_ACTIVE | bits;
    }
}

bool test_monster_holds_quest_item(int monster)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark || !object_list) return false;
    // Limits the walk to the size of the object list, so a pile whose links ran in a circle would
    // still come to an end.
    int guard = game_limits ? game_limits->object_list_size : 0;
    for (int o = monster_list[monster].first_object; o != 0 && guard-- > 0; o = object_list[o].next_in_pile) {
        if (object_list[o].ident & IDENT_QUEST_ITEM) return true;
    }
    return false;
}

// ---------------------------------------------------------------- one turn

void take_monster_turn(int monster)
{
    monster_instance &m = monster_list[monster];
    const monster_entry *race = race_of(m);
    if (!race) return;

    if (m.min_range == 0) choose_monster_range(monster);
    update_activity(monster, m, race);
    // Stands before the activity check, so even a monster that then stays idle uses up its hit
    // marks and takes the alarm.
    take_alarm(m, race);
    if (!(m.state & MONSTER_STATE_ACTIVE)) return;
    if (player->health_monster == monster) player->pending_redraw |= REDRAW_HEALTH;

    // Breeding is tried before casting, and either one ends the turn without a move.
    if (try_to_breed(monster, m, race)) return;
    if (try_to_cast(monster, m, race)) return;
    if (m.race == 0 || player->leaving_level) return;

    const bool random_move = rolls_random_move(monster, m, race);
    bool target_kept = false;
    if (!random_move) {
        // An alerted monster without spells drops its old target every turn, as does any monster
        // standing in the player's view, so the destination is chosen afresh. A frightened one
        // keeps its target.
        const bool forgets = (m.state & MONSTER_STATE_ALERTED_HARD) && !race->spell_percent;
        if (!m.fear && (forgets || (info_at(m.y, m.x) & GRID_IN_VIEW))) m.target_y = m.target_x = 0;
        target_kept = has_target(m);
    } else if (m.state & MONSTER_STATE_TOWN_WANDERER) {
        const bool arrived = m.y == m.target_y && m.x == m.target_x;
        // Only wandering town monsters get here, on turns with a random move. A new goal is picked
        // when there is none, when the old one is reached, or on a shop's doorstep.
        if (!has_target(m) || is_shop_entrance_feature(level_map.feature[m.y][m.x]) || arrived) {
            pick_town_wander_goal(monster);
        }
        target_kept = true;
    }

    int y = m.y, x = m.x;
    bool flee = false;
    const bool never_move = race->flags[0] & RF1_NEVER_MOVE;
    // Confusion outranks both the random move and the chosen destination. The neighbour is taken
    // blindly; whether it can be entered is left to choose_monster_step.
    if (m.confusion && !never_move) {
        const int k = pick_random_below(8);
        y = m.y + direction_dy[straight_first_neighbours[k]];
        x = m.x + direction_dx[straight_first_neighbours[k]];
    } else if (random_move) {
        if (!choose_random_destination(monster, m, &y, &x)) return;
        flee = !never_move && (m.min_range >= KEEP_AWAY_RANGE || m.fear);
        // A monster that cannot move may still act on the player's own grid, but on no other.
        if (never_move && !(y == player->grid_y && x == player->grid_x)) return;
    } else if (!choose_monster_destination(monster, &y, &x, &flee, target_kept)) {
        return;
    }

    bool bash = false;
    // Takes the destination and writes the grid to enter back into y and x, with bash telling how.
    // If it finds no step the turn ends here, and the energy already paid is not given back.
    if (!choose_monster_step(monster, &y, &x, flee, &bash)) return;
    execute_monster_move(monster, y, x, bash);
}
