// What a monster's projection does to the player: each damage type's hint for a blind
// player, its resistances and side effects (stuns, cuts, confusion, blindness, drains,
// lost statistics, nexus, disenchantment, disease) and the damage itself.
#include "magic/projection_player.h"

#include <algorithm>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "magic/player_damage.h"
#include "magic/projection.h"
#include "magic/teleportation.h"
#include "monsters/monster_names.h"
#include "monsters/monsters_state.h"
#include "objects/inventory.h"
#include "player/experience.h"
#include "player/player_state.h"
#include "player/timed_effects.h"
#include "world/interrupt.h"
#include "world/world_state.h"

namespace {

// No single blow of magic is allowed to do more than this.
constexpr int MAX_PROJECTION_DAMAGE = 1600;
// With the divisor of 250 in guard_against_arrow, this cap means that armour takes at most 60% off
// an arrow: 100 damage leaves 40.
constexpr int MAX_ARMOUR_GUARD = 150;

bool has(int ability) { return player->ability_flags[ability] != 0; }

// Callers add their roll to the running counter and pass on the sum, so a further hit builds on
// the effect already there.
int timed(int counter) { return player->timed_effects[counter]; }

// The strong resistances of the player.
int resist_strongly(int d) { return d * 6 / (roll_below(6) + 7); }

// Adds 1 to n to the stun counter, since roll_below(n) gives 0 to n - 1; resistance to sound
// blocks the stun from each projection, not just from sound.
void stun_player(int n)
{
    if (!has(ABILITY_RES_SOUND)) change_stun_level(timed(TIMED_STUN) + roll_below(n) + 1);
}

// Adds base to base + n - 1 to the counter: water passes 5 and 6, so it adds 6 to 10.
void confuse_player(int n, int base)
{
    if (check_player_confusable()) change_confusion_timer(timed(TIMED_CONFUSED) + roll_below(n) + base);
}

void drain_experience(int amount) { remove_experience(amount); }

// The life force drained by nether and chaos: held three times in four by HOLD_LIFE,
// and then only a little of it lost.
void drain_life_force(int held_base, int lost_base, const char *held_text)
{
    const int experience = player->experience;
    if (has(ABILITY_HOLD_LIFE) && roll_below(100) < 75) {
        show_message("自己の生命力をしっかり守った！");
    } else if (has(ABILITY_HOLD_LIFE)) {
        show_message(held_text);
        // The integer division comes first, so experience below 1000 loses held_base alone. With
        // 12345 points and a base of 200 the loss is 12 * 2 + 200 = 224.
        drain_experience(experience / 1000 * 2 + held_base);
    } else {
        show_message("生命力が体から吸い取られた気がする！");
        // The share is ten times that of the held case: 12345 points and a base of 200 lose 123 *
        // 2 + 200 = 446.
        drain_experience(experience / 100 * 2 + lost_base);
    }
}

// Time steals experience, one statistic or all of them.
void apply_time()
{
    // Rolls 0 to 4 take experience, 5 to 8 one statistic and 9 all of them: chances of 50%, 40%
    // and 10%.
    const int roll = roll_below(10);
    if (roll < 5) {
        show_message("生命の時間が逆回転している様な気がする。");
        drain_experience(player->experience / 100 * 2 + 100);
        return;
    }
    // The range is inclusive and starts as the whole set; the single-statistic case narrows both
    // ends to the same index.
    int first = 0, last = STAT_COUNT - 1;
    if (roll < 9) {
        first = last = roll_below(STAT_COUNT);
        show_message_format("あなたは以前ほど%sなくなってしまった...。", time_stat_adjective_table[first]);
    } else {
        show_message("あなたは以前ほど力強くなくなってしまった...。");
    }
    for (int stat = first; stat <= last; stat++) {
        // Leaves three quarters, rounded down, but not less than 3: 17 becomes 12, while 4 and 3
        // both end at 3.
        player->stat_current[stat] = static_cast<std::int16_t>(std::max(player->stat_current[stat] * 3 / 4, 3));
    }
    // The statistics have changed underneath the bonuses, so these are marked for recalculation.
    player->pending_update |= UPDATE_BONUSES;
}

// Armour turns arrows: a deflection, then the shield, then the armour's share taken off.
int guard_against_arrow(int d, int source_level)
{
    const int guard = std::min(player->ac + player->to_a, MAX_ARMOUR_GUARD);
    // Base armour counts twice, once within guard. Against a source of level 10 the roll is 1 to
    // 100; ac 30 with to_a 10 gives 40 + 30 = 70, so 69 arrows in 100 miss.
    if (roll_below((source_level + 10) * 5) + 1 < guard + player->ac) {
        show_message(player->ac > 9 && roll_below(2) == 0 ? "鎧にあたってそれた。" : "外れた。");
        return 0;
    }
    const object_instance &shield = inventory[INVENTORY_SHIELD];
    // An empty slot has no kind and is passed over. A shield with ac 8 stops 8 in 50 of the arrows
    // that got this far.
    if (shield.kind && roll_below(50) < shield.ac) {
        show_message("シールドにあたって跳ねた。");
        return 0;
    }
    // An arrow that gets through loses guard / 250 of its damage: with a guard of 40, 100 becomes
    // 84.
    return d - d * guard / 250;
}

}  // namespace

bool project_on_player(int who, int y, int x, int damage, int type)
{
    // The bounds check must come first because it protects the map lookup. A negative monster
    // index marks the player's grid; zero or more means the player is not there.
    if (!check_grid_in_level(y, x) || level_map.monster_index[y][x] >= 0 || who < 0) return false;
    // The cap applies before any resistance, so 2000 damage is resisted as 1600.
    int d = std::min(damage, MAX_PROJECTION_DAMAGE);
    // A who of 0 or one beyond the high mark leaves source null; the projection still takes
    // effect, with a source level of 0.
    const monster_instance *source = (monster_list && who > 0 && who < monster_high_mark) ? &monster_list[who] : nullptr;
    const monster_entry *race = source ? lookup_monster_race(source->race) : nullptr;
    const int source_level = race ? race->level : 0;
    char killer[MONSTER_NAME_SIZE];
    describe_monster_name(killer, sizeof killer, who, MONSTER_NAME_SEEN | MONSTER_NAME_INDEFINITE);

    // Read once, before any effect, so blindness caused by this very hit neither brings out the
    // hint nor changes the branches below.
    const bool blind = timed(TIMED_BLIND) != 0;
    const char *hint = type >= 0 && type < DAMAGE_TYPE_COUNT ? damage_type_table[type].blind_hint : nullptr;
    auto tell_hint = [&] {
        if (blind && hint) show_message(hint);
    };

    switch (type) {
    case DAMAGE_ARROW:
        d = guard_against_arrow(d, source_level);
        // A deflected arrow gives no hint and does no harm, but it still interrupts the player and
        // returns true.
        if (d > 0) {
            tell_hint();
            hurt_player(d, killer);
        }
        break;
    case DAMAGE_MAGIC_MISSILE:
    case DAMAGE_MANA:
    case DAMAGE_METEOR:
        tell_hint();
        hurt_player(d, killer);
        break;
    case DAMAGE_HOLY_ORB:
        tell_hint();
        hurt_player(d, killer);
        destroy_cursed_pack_items(d);
        break;
    case DAMAGE_WATER:
        tell_hint();
        stun_player(40);
        confuse_player(5, 6);
        hurt_player(d, killer);
        break;
    case DAMAGE_PLASMA:
        tell_hint();
        hurt_player(d, killer);
        // The two formulas meet at 40 damage, where 40 * 3 / 4 + 5 is also 35; stronger plasma
        // stuns no harder.
        stun_player(d > 40 ? 35 : d * 3 / 4 + 5);
        break;
    case DAMAGE_ICE:
        tell_hint();
        hurt_player_with_cold(d, killer);
        if (!has(ABILITY_RES_SHARD)) change_cut_level(timed(TIMED_CUT) + roll_dice(5, 8));
        stun_player(15);
        break;
    case DAMAGE_GRAVITY:
        tell_hint();
        show_message("周辺の重力がゆがんだ。");
        // The chance falls with the player's level: at level 50, 77 rolls in 127 teleport.
        if (roll_below(127) + 1 > player->level) teleport_player_away(5);
        change_slowness_timer(timed(TIMED_SLOW) + roll_below(4) + 4);
        stun_player(d > 90 ? 35 : d / 3 + 5);
        hurt_player(d, killer);
        break;
    case DAMAGE_INERTIA:
        tell_hint();
        change_slowness_timer(timed(TIMED_SLOW) + roll_below(4) + 4);
        hurt_player(d, killer);
        break;
    case DAMAGE_FORCE:
        tell_hint();
        stun_player(20);
        hurt_player(d, killer);
        break;
    case DAMAGE_TIME:
        tell_hint();
        apply_time();
        hurt_player(d, killer);
        break;
    case DAMAGE_ACID:
        tell_hint();
        hurt_player_with_acid(d, killer);
        break;
    case DAMAGE_LIGHTNING:
        tell_hint();
        hurt_player_with_lightning(d, killer);
        break;
    case DAMAGE_FIRE:
        tell_hint();
        hurt_player_with_fire(d, killer);
        break;
    case DAMAGE_COLD:
        tell_hint();
        hurt_player_with_cold(d, killer);
        break;
    case DAMAGE_POISON: {
        // Immunity leaves the switch before the hint and the damage, though the hit still counts
        // as one for the caller.
        if (has(ABILITY_IM_POIS)) break;
        tell_hint();
        const bool resisted = has(ABILITY_RES_POIS), protected_now = timed(TIMED_RESIST_POISON) != 0;
        // Lasting and temporary resistance multiply, each rounding up so that damage never drops
        // to zero: 100 becomes 34, then 12. Either one also prevents the poisoning.
        if (resisted) d = (d + 2) / 3;
        if (protected_now) d = (d + 2) / 3;
        hurt_player(d, killer);
        if (!resisted && !protected_now) change_poison_timer(timed(TIMED_POISONED) + roll_below(d) + 10);
        break;
    }
    case DAMAGE_LIGHT:
    case DAMAGE_DARK: {
        tell_hint();
        const int resistance = type == DAMAGE_LIGHT ? ABILITY_RES_LITE : ABILITY_RES_DARK;
        if (has(resistance)) {
            // Leaves between 4/7 and 4/12 of the damage: 120 becomes 68 at worst and 40 at best.
            d = d * 4 / (roll_below(6) + 7);
        } else if (!blind && !has(ABILITY_RES_BLIND)) {
            // Adds 3 to 7, and only for a player who could see when hit, so repeated light or
            // darkness does not prolong blindness.
            change_blindness_timer(timed(TIMED_BLIND) + roll_below(5) + 3);
        }
        hurt_player(d, killer);
        break;
    }
    case DAMAGE_CONFUSION:
        tell_hint();
        if (has(ABILITY_RES_CONFU)) d = d * 5 / (roll_below(6) + 7);
        // The resistance above only lowers the damage; whether confusion takes hold is left to
        // check_player_confusable.
        confuse_player(20, 11);
        hurt_player(d, killer);
        break;
    case DAMAGE_SOUND:
        tell_hint();
        if (has(ABILITY_RES_SOUND)) {
            d = d * 5 / (roll_below(6) + 7);
        } else {
            stun_player(d > 90 ? 35 : d / 3 + 5);
        }
        hurt_player(d, killer);
        break;
    case DAMAGE_SHARDS:
        tell_hint();
        if (has(ABILITY_RES_SHARD)) {
            d = resist_strongly(d);
        } else {
            // The whole damage goes into the cut counter, without a roll.
            change_cut_level(timed(TIMED_CUT) + d);
        }
        hurt_player(d, killer);
        break;
    case DAMAGE_NEXUS:
        tell_hint();
        if (has(ABILITY_RES_NEXUS)) {
            d = resist_strongly(d);
        } else {
            apply_nexus_to_player(source, who);
        }
        hurt_player(d, killer);
        break;
    case DAMAGE_NETHER:
        tell_hint();
        if (has(ABILITY_RES_NETHR)) {
            d = resist_strongly(d);
        } else {
            drain_life_force(200, 200, "生命力が少し体から抜け落ちた気がする！");
        }
        hurt_player(d, killer);
        break;
    case DAMAGE_CHAOS:
        tell_hint();
        if (has(ABILITY_RES_CHAOS)) d = resist_strongly(d);
        confuse_player(20, 10);
        if (!has(ABILITY_RES_CHAOS)) change_hallucination_timer(timed(TIMED_HALLUCINATING) + roll_below(10) + 1);
        // Resistance to nether spares the life force here too, but not the hallucinations or the
        // full damage.
        if (!has(ABILITY_RES_NETHR) && !has(ABILITY_RES_CHAOS)) {
            // The bases differ widely: with 50000 experience an unprotected player loses 1000 +
            // 5000, one whose hold slips 100 + 500.
            drain_life_force(500, 5000, "生命力が体から少し抜け落ちた気がする！");
        }
        hurt_player(d, killer);
        break;
    case DAMAGE_DISENCHANT:
        tell_hint();
        if (has(ABILITY_RES_DISEN)) {
            d = resist_strongly(d);
        } else {
            weaken_random_equipment();
        }
        hurt_player(d, killer);
        break;
    case DAMAGE_SPORES:
        tell_hint();
        hurt_player(d, killer);
        // Resistance to poison prevents only the poisoning; the damage above has already been
        // dealt in full.
        if (!has(ABILITY_RES_POIS) && !timed(TIMED_RESIST_POISON) && !has(ABILITY_IM_POIS)) {
            change_poison_timer(timed(TIMED_POISONED) + roll_below(2 * d) + 1);
        }
        // A source of level 20 infects 6 times in 20, one of level 14 never.
        if (roll_below(source_level) + 1 > 14) {
            int disease = roll_below(2 * d) + 1;
            infect_player(&disease);
        }
        break;
    default:
        break;
    }

    // Reached by every type, including those the switch does not handle, so any projection on the
    // player's grid breaks off the current action.
    interrupt_player_action(1, 0);
    return true;
}
