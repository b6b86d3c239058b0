// Monster melee: each blow of a race rolled against the player's armour, told by its
// method's verb, its effect applied (damage, thefts, drains, the elements, timed
// effects, earthquakes), cuts and stuns from critical blows, what the monster and the
// player learn of each other, and the pain messages of hurt monsters.
#include "monsters/monster_melee.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/format.h"
#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "magic/area_spells.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/projection.h"
#include "magic/projection_monsters.h"
#include "magic/teleportation.h"
#include "monsters/monster_grid_moves.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_spell_choice.h"
#include "monsters/monsters_state.h"
#include "objects/inventory.h"
#include "objects/object_names.h"
#include "player/attacks.h"
#include "player/experience.h"
#include "player/player_state.h"
#include "player/stat_tables.h"
#include "player/timed_effects.h"
#include "world/interrupt.h"
#include "world/world_state.h"

namespace {

// Carries out a monster's melee turn and the rules around it. make_monster_melee_attack fills a
// blow_context once, then for each slot rolls damage, tests the hit, lets the player repel, tells
// the blow, applies the effect and adds cuts or stuns. The context carries damage between these
// steps, so their order counts: the verb is picked from the rolled damage, criticals from what the
// effect left. Thefts merely set a flag, and the escape follows the last blow. The functions after
// the attack supply hit, armour and critical rolls, pain messages and what monsters learn of the
// player's defences.
constexpr int NAME_SIZE = 160;
constexpr int THIEF_ESCAPE_DISTANCE = 45;
constexpr int STEAL_TRIES = 10;
constexpr int FOOD_TRIES = 6;
constexpr int DRAIN_TRIES = 20;
constexpr int SHATTER_RADIUS = 6;
constexpr int ROTTEN_FOOD_SVAL = 31;   // food above this is spoilt by slime rather than eaten
constexpr int HUNGRY_FOOD = 2001;

// Everything one blow needs to know and may change.
struct blow_context {
    int monster;
    monster_instance *m;
    const monster_entry *race;
    int level;                  // the race level, at least 1
    int method, effect;
    int damage;                 // as rolled, then as the effect leaves it
    // Kept apart because armour overwrites damage; disease and the blow memory still need the
    // original roll.
    int rolled;                 // as rolled
    bool cut, stun;             // a critical may add these
    // Read after the blow loop, so a thief's remaining blows still fall before it vanishes.
    bool thief_leaves = false;
    bool moved_away = false;    // a shattering blow threw the player off
    // The damage source handed to the hurt functions, worded with the indefinite form; name below
    // is the subject of messages.
    char killer[NAME_SIZE];
    char name[NAME_SIZE];
};

int player_armour() { return player->ac + player->to_a; }
bool has_ability(int ability) { return player->ability_flags[ability] != 0; }
// The roll is 0 to 99, so a skill of 100 or more always passes and 0 or less never does.
int save_roll_passes() { return pick_random_below(100) < player->skill_save; }

void armour_then_hurt(blow_context &b)
{
    // Writes the reduced value back into the context, so criticals rolled later see the damage
    // after armour.
    reduce_damage_by_armour(&b.damage, player_armour());
    hurt_player(b.damage, b.killer);
}

const char *pick_verb(const blow_context &b)
{
    const int d = b.damage;
    switch (b.method) {
    case BLOW_HIT:
        if (b.effect == EFFECT_WOUND) {
            // The bounds are exclusive: 19 takes the second verb and 20 the third.
            return d < 5 ? "にひっかかれた" : d < 20 ? "に切られた" : d < 30 ? "に切り裂かれた" : "にえぐられた";
        }
        if (b.effect == EFFECT_BATTER) {
            return d < 5 ? "に攻撃された" : d < 20 ? "に殴られた" : d < 30 ? "に叩きのめされた" : "に打ち倒された";
        }
        return "に攻撃された";
    case BLOW_CLAW: return d < 5 ? "に爪を立てられた" : d < 25 ? "にひっかかれた" : "に切り裂かれた";
    case BLOW_BITE: return d < 5 ? "に軽く噛まれた" : "に噛まれた";
    case BLOW_BUTT: return d < 10 + roll_below(11) ? "に角で突かれた" : "に踏みつけられた";
    case BLOW_CRUSH: return d < 10 ? "に締め付けられた" : "に押しつぶされた";
    case BLOW_ENGULF: return d < 1 + roll_below(50) ? "に飲み込まれた" : "に包み込まれた";
    case BLOW_GAZE:
        // The two rolls are separate and drawn afresh, so equal damage can give different verbs.
        if (d < 20 + roll_below(11)) return d < 5 + roll_below(26) ? "ににらまれた" : "にじっとにらまれた";
        return "に恐ろしい目つきでにらまれた";
    case BLOW_INSULT: return insult_texts[pick_random_below(INSULT_COUNT)];
    // Indexes the row table directly; the attack loop has already refused methods outside it.
    default: return blow_method_rows[b.method].verb;
    }
}

void tell_blow(const blow_context &b)
{
    // Called once and kept, since picking a verb may draw random numbers and a second call could
    // choose another text.
    const char *verb = pick_verb(b);
    // The slime verb is shown as a whole message, without the monster's name.
    if (b.method == BLOW_SLIME) {
        show_message(verb);
    } else if (b.method == BLOW_INSULT) {
        show_message_format("%^s%s", b.name, verb);
    } else {
        // The louder ending needs more than a third of the current hit points: with 100 left, 34
        // gets it and 33 does not. The damage is still as rolled, before armour.
        show_message_format(b.damage > player->hp / 3 ? "%^s%s！" : "%^s%s。", b.name, verb);
    }
}

// --- thefts ---

bool purse_is_guarded()
{
    // A paralysed player never guards the purse, whatever the level and dexterity.
    if (player->timed_effects[TIMED_PARALYZED]) return false;
    const int guard = player->level / 10 + safety_by_dex_table[player->stat_index[STAT_DEX]];
    return pick_random_below(100) < guard;
}

void steal_gold(blow_context &b)
{
    if (purse_is_guarded()) {
        show_message("しかし素早く財布を守った！");
        // A foiled thief still flees one time in three; otherwise it stays and may try again.
        if (pick_random_below(3) == 0) b.thief_leaves = true;
        return;
    }
    const std::int32_t gold = player->gold;
    // The divisor grows with wealth, so the rich lose a smaller share. With 40000 gold k is 10 + 8
    // = 18, low is 40000 / 36 = 1111 and gold / k is 2222, the two figures that frame the main
    // roll; 2 to 25 more is then added.
    const std::int32_t k = divide_with_random_rounding(gold, 4000) + 8;
    const std::int32_t low = gold / (2 * k);
    std::int32_t stolen = roll_below(gold / k - low + 1) + low + pick_random_below(24) + 2;
    // Keeps the purse from going negative. An empty purse brings the amount to 0, which gives the
    // message that nothing was stolen.
    stolen = std::min(stolen, gold);
    player->gold -= stolen;
    if (stolen <= 0) {
        show_message("しかし何も盗まれなかった。");
    } else {
        show_message("財布が軽くなった気がする。");
        // A theft of a single coin is reported by amount even when it empties the purse.
        if (stolen > 1 && player->gold == 0) show_message("お金が全部盗まれた！");
        else show_message_format("$%ld のお金が盗まれた！", static_cast<long>(stolen));
    }
    player->pending_redraw |= REDRAW_GOLD;
    player->pending_window |= WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
    b.thief_leaves = true;
}

void steal_item(blow_context &b)
{
    // Set before any test, unlike in steal_gold: the thief leaves even when foiled or when it
    // finds nothing to take.
    b.thief_leaves = true;
    if (purse_is_guarded()) {
        show_message("しかしあわててザックを取り返した！");
        return;
    }
    for (int tries = 0; tries < STEAL_TRIES; tries++) {
        const int slot = pick_random_below(INVENTORY_PACK_SLOTS);
        object_instance &object = inventory[slot];
        // Empty slots and items with name1 set use up a try, so a sparse pack may lose nothing,
        // and then without a message.
        if (object.kind == 0 || object.name1 != 0) continue;
        object_instance one = object;
        one.number = 1;
        split_stack_charges(&object, &one, 1);
        // The item leaves the pack only once the thief holds it.
        if (give_object_to_monster(b.monster, &one) == 0) {
            show_message("しかしあわててザックを取り返した！");
            return;
        }
        char name[NAME_SIZE];
        // Name, letter and count are read before the pack changes, because removing the item may
        // leave the slot empty or holding something else.
        format_object_name(name, sizeof name, &object, false, 3);
        show_message_format("%s(%c)を%s盗まれた！", name, get_slot_label(slot), object.number > 1 ? "一つ" : "");
        change_pack_item_count(slot, -1);
        remove_empty_pack_item(slot);
        return;
    }
}

void eat_food(const blow_context &b)
{
    for (int tries = 0; tries < FOOD_TRIES; tries++) {
        const int slot = pick_random_below(INVENTORY_PACK_SLOTS);
        const object_instance &object = inventory[slot];
        // A miss costs one of the six tries, so food among many other items often escapes.
        if (object.kind == 0 || object.tval != TVAL_FOOD) continue;
        if (b.method == BLOW_SLIME && object.sval > ROTTEN_FOOD_SVAL) {
            show_message("食料が駄目になった！");
        } else {
            char name[NAME_SIZE];
            format_object_name(name, sizeof name, &object, false, 0);
            show_message_format("%s%s(%c)を%s食べられてしまった！", object.number == 1 ? "最後の" : "", name,
                                get_slot_label(slot), object.number > 1 ? "一つ" : "");
        }
        change_pack_item_count(slot, -1);
        remove_empty_pack_item(slot);
        return;
    }
}

void drain_light()
{
    object_instance &light = inventory[INVENTORY_LIGHT];
    // Lights without a running timeout and lights with name1 set are not drained.
    if (light.kind == 0 || light.timeout <= 0 || light.name1 != 0) return;
    // Takes 250 to 500 turns but leaves at least 1: a light with 300 left that loses 400 ends at
    // 1, so this never puts it out.
    light.timeout = static_cast<std::int16_t>(std::max(light.timeout - (250 + pick_random_below(251)), 1));
    if (!player->timed_effects[TIMED_BLIND]) show_message("明かりが暗くなってしまった。");
    player->pending_window |= WINDOW_EQUIPMENT;
}

// The monster feeds on what it drained: hit points first, then a tenth of the rest as mana.
void feed_monster(const blow_context &b, int amount)
{
    monster_instance &m = *b.m;
    const bool hurt = m.hp < m.max_hp;
    const int healed = m.hp + amount;
    // The cap is applied in int before narrowing, so a large meal cannot overflow the 16-bit hit
    // points.
    m.hp = static_cast<std::int16_t>(std::min(healed, static_cast<int>(m.max_hp)));
    if (hurt) show_message_format("%^sは体力を回復したようだ。", b.name);
    if (healed <= m.max_hp) return;
    // At 40 of 50 hit points, an amount of 45 makes 85: 50 are kept and the surplus 35 gives 3
    // mana. Any surplus gives at least 1.
    const int gain = std::max((healed - m.max_hp) / 10, 1);
    // A race whose maximum mana is 0 fails this test and gains none.
    if (m.mana < b.race->max_mana) {
        m.mana = static_cast<byte>(std::min<int>(m.mana + gain, b.race->max_mana));
        show_message_format("%^sは気分爽快になったようだ。", b.name);
    }
    if (player->health_monster == b.monster) player->pending_redraw |= REDRAW_HEALTH | REDRAW_MONSTER_MANA;
}

// A uniformly stepped-down count: from n, one less while above 1 and a roll of n is not 0.
int step_down(int n)
{
    while (n > 1 && pick_random_below(static_cast<std::uint32_t>(n)) != 0) n--;
    // Every result from 1 to n is equally likely. For 3: it stays with chance 1/3, stops at 2 with
    // 2/3 times 1/2, and reaches 1 with the remaining 1/3.
    return n;
}

void drain_charges(const blow_context &b)
{
    for (int tries = 0; tries < DRAIN_TRIES; tries++) {
        object_instance &object = inventory[pick_random_below(INVENTORY_PACK_SLOTS)];
        if (object.kind == 0) continue;
        int gained;
        // At least one charge goes, and at most all of them.
        if ((object.tval == TVAL_STAFF || object.tval == TVAL_WAND) && object.pval > 0) {
            show_message("ザックからエネルギーが吸い取られた！");
            const int n = step_down(object.pval);
            object.pval = static_cast<std::int16_t>(object.pval - n);
            gained = n;
        } else if (object.tval == TVAL_ROD && object.timeout < object.pval) {
            show_message("ザックからエネルギーが吸い取られた！");
            // For a rod, d is how far the timeout can still rise before it reaches pval. With
            // timeout 0 and pval 90, an n of 30 sets the timeout to 60 and gains 60 / 30 = 2.
            // Gains under 1 count as 1.
            const int d = object.pval - object.timeout;
            const int n = step_down(d);
            object.timeout = static_cast<std::int16_t>(object.timeout + d - n);
            gained = std::max((d - n) / 30, 1);
        } else {
            continue;
        }
        // The meal scales with the race level: 5 charges taken by a level 20 monster are worth
        // 100.
        feed_monster(b, gained * b.level);
        player->pending_notice |= NOTICE_COMBINE_PACK;
        player->pending_window |= WINDOW_PACK;
        return;
    }
}

void drain_mana()
{
    if (player->mana <= 0) return;
    const int loss = 2 + roll_below(player->max_mana / 10);
    // Only a loss above the current mana clears the fraction too; an exact match goes through the
    // other branch and keeps it.
    if (loss > player->mana) {
        player->mana = 0;
        player->mana_frac = 0;
    } else {
        player->mana = static_cast<std::int16_t>(player->mana - loss);
    }
    player->pending_redraw |= REDRAW_MANA;
    player->pending_window |= WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
}

void cause_hunger()
{
    // The damage before this call may have killed the player.
    if (player->dead) return;
    // A larger k means a smaller loss: 2 without help, 3 with a saving throw, 4 with slow
    // digestion, 5 with both.
    int k = 2;
    if (save_roll_passes()) k++;
    if (has_ability(ABILITY_SLOW_DIGEST)) k += 2;
    const int food = player->food;
    if (k < 3 || food < HUNGRY_FOOD) show_message("お腹が空いてきた...");
    else show_message("しかし効力を跳ね返した！");
    // The loss is food / k, capped at a fifth plus 500. From 10000, k of 2 would take 5000 but the
    // cap makes it 2500, while k of 5 takes 2000. This happens whichever message was shown.
    change_food_counter(food - std::min(food / k, food / 5 + 500));
}

void drain_experience(int dice, int keep_chance)
{
    if (has_ability(ABILITY_HOLD_LIFE) && pick_random_below(100) < keep_chance) {
        show_message("しかし自己の生命力を守りきった！");
        return;
    }
    // Two percent of the experience joins the dice, divided first: 5000 adds 100, and anything
    // under 100 adds 0.
    const std::int32_t drain = roll_dice(dice, 6) + (player->experience / 100) * 2;
    if (has_ability(ABILITY_HOLD_LIFE)) {
        show_message("生命力を少し吸い取られた気がする！");
        // Holding life helps twice: it may stop the drain outright, and when that fails a tenth is
        // lost.
        remove_experience(drain / 10);
    } else {
        show_message("生命力が体から吸い取られた気がする！");
        remove_experience(drain);
    }
}

// The setters take a new total, not an increase, so the running value is added here and repeated
// blows pile up.
void raise_timer(bool (*setter)(int), int counter, int amount) { setter(player->timed_effects[counter] + amount); }

// Expects a blow that hit and was already told. Each case decides whether armour softens the
// damage, and leaves in the context the damage, cut and stun that add_criticals reads next. Cases
// that teach the monster do so after the effect, whether or not the player resisted.
void apply_blow_effect(blow_context &b)
{
    const int L = b.level;
    switch (b.effect) {
    case EFFECT_NONE: b.damage = 0; break;
    case EFFECT_HURT: armour_then_hurt(b); break;
    case EFFECT_WOUND:
        armour_then_hurt(b);
        // Four times in five the method's own stun is dropped, so a wound mostly cuts; battering
        // mirrors this.
        if (pick_random_below(5) != 0) b.stun = false;
        b.cut = true;
        break;
    case EFFECT_BATTER:
        armour_then_hurt(b);
        if (pick_random_below(5) != 0) b.cut = false;
        b.stun = true;
        break;
    case EFFECT_SHATTER:
        // Compared with the damage as rolled, since armour is applied after the shaking.
        if (b.damage > roll_below(60)) {
            shake_area_around(b.m->y, b.m->x, SHATTER_RADIUS);
            // The shaking may have removed the monster, leaving race 0, or parted the two; beyond
            // distance 1 the remaining blows cannot reach.
            if (b.m->race && measure_grid_distance(b.m->y, b.m->x, player->grid_y, player->grid_x) > 1) {
                b.moved_away = true;
            }
        }
        armour_then_hurt(b);
        break;
    case EFFECT_UN_BONUS:
        armour_then_hurt(b);
        if (!has_ability(ABILITY_RES_DISEN)) weaken_random_equipment();
        learn_player_defence_by_effect(b.monster, 31);
        break;
    case EFFECT_UN_POWER:
        hurt_player(b.damage, b.killer);
        drain_charges(b);
        break;
    case EFFECT_LOSE_MANA:
        drain_mana();
        armour_then_hurt(b);
        learn_player_defence_by_effect(b.monster, 15);
        break;
    case EFFECT_EAT_GOLD:
        armour_then_hurt(b);
        // A confused monster still hurts but cannot steal.
        if (!b.m->confusion) steal_gold(b);
        break;
    case EFFECT_EAT_ITEM:
        armour_then_hurt(b);
        if (!b.m->confusion) steal_item(b);
        break;
    case EFFECT_EAT_FOOD:
        armour_then_hurt(b);
        eat_food(b);
        break;
    case EFFECT_EAT_LITE:
        armour_then_hurt(b);
        drain_light();
        break;
    case EFFECT_HUNGER:
        armour_then_hurt(b);
        cause_hunger();
        break;
    case EFFECT_POISON:
        hurt_player(b.damage, b.killer);
        // Resistance, the timed resistance or immunity each stop the poisoning, though not the
        // damage, which armour does not reduce here.
        if (!has_ability(ABILITY_RES_POIS) && !player->timed_effects[TIMED_RESIST_POISON] &&
            !has_ability(ABILITY_IM_POIS)) {
            raise_timer(change_poison_timer, TIMED_POISONED, 6 + roll_below(L));
        }
        learn_player_defence_by_effect(b.monster, 20);
        break;
    case EFFECT_ACID:
        show_message("酸を浴びせられた！");
        // The elements bypass the armour step, so damage stays as rolled for the criticals.
        hurt_player_with_acid(b.damage, b.killer);
        learn_player_defence_by_effect(b.monster, 16);
        break;
    case EFFECT_ELEC:
        show_message("電撃を浴びせられた！");
        hurt_player_with_lightning(b.damage, b.killer);
        learn_player_defence_by_effect(b.monster, 17);
        break;
    case EFFECT_FIRE:
        show_message("全身が炎に包まれた！");
        hurt_player_with_fire(b.damage, b.killer);
        learn_player_defence_by_effect(b.monster, 18);
        break;
    case EFFECT_COLD:
        show_message("全身が冷気で覆われた！");
        hurt_player_with_cold(b.damage, b.killer);
        learn_player_defence_by_effect(b.monster, 19);
        break;
    case EFFECT_BLIND:
        armour_then_hurt(b);
        if (!has_ability(ABILITY_RES_BLIND)) raise_timer(change_blindness_timer, TIMED_BLIND, 11 + roll_below(L));
        learn_player_defence_by_effect(b.monster, 24);
        break;
    case EFFECT_CONFUSE:
        armour_then_hurt(b);
        if (check_player_confusable()) raise_timer(change_confusion_timer, TIMED_CONFUSED, 4 + roll_below(L));
        learn_player_defence_by_effect(b.monster, 25);
        break;
    case EFFECT_TERRIFY:
        armour_then_hurt(b);
        // The saving throw is rolled only without the resistance.
        if (has_ability(ABILITY_RES_FEAR) || save_roll_passes()) {
            show_message("しかし恐怖に侵されなかった！");
        } else {
            raise_timer(change_fear_timer, TIMED_AFRAID, 4 + roll_below(L));
        }
        learn_player_defence_by_effect(b.monster, 21);
        break;
    case EFFECT_PARALYZE:
        // While already paralysed, a blow of 0 counts as 1. Armour may still round that away: at
        // armour 60 the chance is 60 in 180.
        if (player->timed_effects[TIMED_PARALYZED] && b.damage < 1) b.damage = 1;
        armour_then_hurt(b);
        if (has_ability(ABILITY_FREE_ACT)) {
            show_message("しかし効果がなかった！");
        } else if (save_roll_passes()) {
            show_message("しかし効力を跳ね返した！");
        } else {
            raise_timer(change_paralysis_timer, TIMED_PARALYZED, 4 + roll_below(L));
        }
        learn_player_defence_by_effect(b.monster, 14);
        break;
    case EFFECT_HALLU:
        hurt_player(b.damage, b.killer);
        if (!has_ability(ABILITY_RES_CHAOS)) {
            raise_timer(change_hallucination_timer, TIMED_HALLUCINATING, 4 + roll_below(L / 2));
        }
        learn_player_defence_by_effect(b.monster, 30);
        break;
    case EFFECT_DISEASE: {
        armour_then_hurt(b);
        // Uses the roll before armour, in a copy, so whatever infect_player does to it leaves the
        // context alone.
        int amount = b.rolled;
        infect_player(&amount);
        break;
    }
    case EFFECT_LOSE_ALL:
        armour_then_hurt(b);
        for (int stat = 0; stat < STAT_COUNT; stat++) drain_stat_with_message(stat);
        break;
    case EFFECT_EXP_10: armour_then_hurt(b); drain_experience(10, 95); break;
    case EFFECT_EXP_20: armour_then_hurt(b); drain_experience(20, 90); break;
    case EFFECT_EXP_40: armour_then_hurt(b); drain_experience(40, 75); break;
    case EFFECT_EXP_80: armour_then_hurt(b); drain_experience(80, 50); break;
    default:
        // Turns the effect into a stat index by subtraction, so the LOSE effects must stay
        // consecutive and in stat order. Other unknown effects do nothing to the player.
        if (b.effect >= EFFECT_LOSE_STR && b.effect <= EFFECT_LOSE_CHR) {
            armour_then_hurt(b);
            drain_stat_with_message(b.effect - EFFECT_LOSE_STR);
        }
        break;
    }
}

int roll_in(const blow_critical_range &range)
{
    // Both ends are included: 5 to 10 picks below 6 and gives 5 to 10. A range with equal ends
    // gives that value.
    return range.low + pick_random_below(static_cast<std::uint32_t>(range.high - range.low + 1));
}

void add_criticals(const blow_context &b, int dice, int sides)
{
    bool cut = b.cut, stun = b.stun;
    // One blow never both cuts and stuns; a coin toss drops one.
    if (cut && stun) {
        if (pick_random_below(2)) cut = false;
        else stun = false;
    }
    if (cut) {
        // The damage is after armour but dice and sides are not, so good armour also makes
        // criticals rarer.
        const int k = rate_monster_critical(dice, sides, b.damage, b.effect);
        const int added = roll_in(blow_cut_table[k]);
        if (added) change_cut_level(player->timed_effects[TIMED_CUT] + added);
    }
    if (stun) {
        const int k = rate_monster_critical(dice, sides, b.damage, b.effect);
        const int added = roll_in(blow_stun_table[k]);
        if (added) change_stun_level(player->timed_effects[TIMED_STUN] + added);
    }
}

bool player_repels(const blow_context &b)
{
    if (!player->timed_effects[TIMED_PROTECT_EVIL] || !(b.race->flags[2] & RF3_EVIL)) return false;
    // The player must be at least the monster's level. At level 30 picks of 0 to 20 fail, leaving
    // 79 chances in 100; at level 50 only a pick of 0 fails.
    if (player->level < b.level || pick_random_below(100) + player->level <= 50) return false;
    learn_seen_monster_flags(b.monster, 2, RF3_EVIL);
    show_message_format("%^sは撃退された。", b.name);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- the attack

int make_monster_melee_attack(int monster)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return 0;
    monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    // 0 tells the caller that no attack took place; once the blow loop has been entered the result
    // is 1, even if every blow missed.
    if (!race || (race->flags[0] & RF1_NEVER_BLOW)) return 0;
    // Comes before the names are made below, so they describe the monster as revealed.
    if (m.visible && m.mimic_kind) reveal_mimic(m.y, m.x, true);

    blow_context b{};
    b.monster = monster;
    b.m = &m;
    b.race = race;
    b.level = std::max<int>(race->level, 1);
    describe_monster_name(b.name, sizeof b.name, monster, MONSTER_NAME_SUBJECT);
    describe_monster_name(b.killer, sizeof b.killer, monster, MONSTER_NAME_SEEN | MONSTER_NAME_INDEFINITE);
    // Saved because the monster may be removed during its own attack, setting its race to 0, while
    // the race's memory must still be updated.
    const int race_index = m.race;

    for (int slot = 0; slot < MONSTER_BLOW_COUNT; slot++) {
        if (player->leaving_level) break;
        const monster_blow &blow = race->blows[slot];
        // The first slot without a usable method ends the attack; later slots are not looked at.
        if (blow.method == BLOW_NONE || blow.method >= BLOW_METHOD_TABLE_SIZE) break;
        b.method = blow.method;
        // An effect outside the table becomes EFFECT_NONE, which keeps the power lookup below in
        // bounds.
        b.effect = blow.effect < BLOW_EFFECT_TABLE_SIZE ? static_cast<int>(blow.effect) : static_cast<int>(EFFECT_NONE);
        b.damage = b.rolled = roll_dice(blow.dice, blow.sides);
        // Reset for each blow, since the effect of the previous one may have changed both flags.
        b.cut = blow_method_rows[b.method].cuts;
        b.stun = blow_method_rows[b.method].stuns;
        // Taken before the blow lands, so changes of sight caused by the blow do not alter what
        // the player learns from it.
        const bool obvious = m.visible || (race->flags[1] & RF2_HAS_LITE);
        // A blow without effect hits without a roll.
        const bool hit = b.effect == EFFECT_NONE || test_monster_blow_hits(blow_effect_power_table[b.effect], b.level, monster);

        if (!hit) {
            // Relies on the methods from BLOW_HIT to BLOW_CRUSH being consecutive. Other misses
            // pass without message or interruption.
            if (b.method >= BLOW_HIT && b.method <= BLOW_CRUSH && m.visible) {
                interrupt_player_action(0, 0);
                show_message_format("%^sの攻撃をかわした。", b.name);
            }
        } else {
            interrupt_player_action(0, 0);
            // A repelled blow skips the rest of the loop body, so it is not counted in the race's
            // memory.
            if (player_repels(b)) continue;
            tell_blow(b);
            apply_blow_effect(b);
            // Death ends the attack at once: no criticals are added and the fatal blow is not
            // counted as seen.
            if (player->dead) {
                count_character_death_by(race_index);
                break;
            }
            add_criticals(b, blow.dice, blow.sides);
        }

        monster_memory *lore = find_monster_memory(race_index);
        // A miss counts too if its dice rolled damage or the slot is already known from more than
        // 10 sightings. A missed blow of 0 damage otherwise teaches nothing.
        if (obvious && lore && (hit || b.rolled > 0 || lore->blows_seen[slot] > 10)) count_monster_blow(race_index, slot);
        if (b.moved_away || m.race == 0) break;
    }

    // A monster removed during the attack has no race left and must not be moved.
    if (b.thief_leaves && m.race != 0) {
        show_message("突如、煙が立ち昇った！");
        send_monster_away(monster, THIEF_ESCAPE_DISTANCE);
    }
    return 1;
}

bool test_monster_blow_hits(int power, int level, int monster)
{
    const bool stunned = monster_list && monster > 0 && monster < monster_high_mark && monster_list[monster].stun;
    // Stun costs the monster a third of its level's share: power 60 at level 20 gives 120, or 100
    // while stunned.
    const int chance = power + level * (stunned ? 2 : 3);
    return test_hit_chance(chance, player_armour(), true);
}

void reduce_damage_by_armour(int *damage, int armour_class)
{
    const int ac = std::abs(armour_class);
    // The absolute value plus 120 keeps the divisor positive. Damage 50 against armour 60 loses 50
    // * 60 / 180 = 16 and becomes 34; negative armour of the same size raises it to 66.
    const int divisor = ac + 120;
    *damage -= *damage * armour_class / divisor;
    // Works on the already reduced damage: 34 * 60 % 180 is 60, so one time in three another point
    // goes, or is added when armour is negative.
    if (pick_random_below(static_cast<std::uint32_t>(divisor)) < (*damage * ac) % divisor) {
        *damage += armour_class > 0 ? -1 : 1;
    }
    *damage = std::max(*damage, 0);
}

int rate_monster_critical(int dice, int sides, int damage, int effect)
{
    const int max = dice * sides;
    int bonus = 0;
    if (effect == EFFECT_WOUND || effect == EFFECT_BATTER) {
        // With 3d8 the maximum is 24, so wounding or battering needs 16. Other effects need 21 and
        // must pass two further rolls.
        if (damage < max * 7 / 10) return 0;
        bonus = 1;
    } else if (!(damage > roll_below(20) && pick_random_below(3) == 0 && damage >= max * 9 / 10)) {
        return 0;
    }
    // Full damage lifts the grade by one, on top of the bonus for wounding and battering.
    if (damage == max) bonus++;
    int k = divide_with_random_rounding(damage, 8);
    if (k >= 6) k = 6;
    else k = divide_with_random_rounding(damage, 8);
    // The cap bounds the index that add_criticals uses on the cut and stun tables.
    return std::min(roll_below(k) + bonus + 1, BLOW_CRITICAL_GRADES - 1);
}

void print_monster_pain(int monster, int damage)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return;
    const monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race) return;
    char name[MONSTER_NAME_SIZE];
    describe_monster_name(name, sizeof name, monster, MONSTER_NAME_SUBJECT);
    if (damage == 0) {
        show_message_format("%^sはダメージを受けていない。", name);
        return;
    }
    // Rebuilds the hit points before the blow, so the damage must already have been taken off.
    // With 30 left after 10, 30 * 100 / 40 = 75, which falls in band 2 because the bounds are
    // exclusive.
    const int whole = m.hp + damage;
    const int percent = whole > 0 ? std::max<int>(m.hp, 0) * 100 / whole : 0;
    const int band = percent > 95 ? 0 : percent > 75 ? 1 : percent > 50 ? 2 : percent > 35 ? 3 : percent > 20 ? 4
                   : percent > 10 ? 5 : 6;
    // The last row is the fallback for symbols that no earlier row lists.
    int row = MONSTER_PAIN_ROWS - 1;
    for (int i = 0; i < MONSTER_PAIN_ROWS - 1; i++) {
        const bool mimic_row = i == 2 && (race->flags[0] & RF1_CHAR_MIMIC);
        // The symbol is tested for 0 first because strchr finds the terminator, and a zero symbol
        // would match any row.
        if (mimic_row || (race->symbol && std::strchr(monster_pain_table[i].symbols, race->symbol))) {
            row = i;
            break;
        }
    }
    // The table text is itself the format, so each message must take exactly one string, the name.
    show_message_format(monster_pain_table[row].messages[band], name);
}

void learn_player_defence_by_effect(int monster, int defence_type)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return;
    monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race || (race->flags[1] & RF2_STUPID)) return;
    // Monsters without RF2_SMART miss the lesson half the time; stupid ones never get this far.
    if (!(race->flags[1] & RF2_SMART) && pick_random_below(2) == 0) return;
    for (const player_defence_lesson &lesson : player_defence_lessons) {
        if (lesson.type != defence_type) continue;
        // Walks all 32 bits; shifting out the top one gives 0 and ends the loop.
        for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
            // Matched bits follow the truth both ways, so the monster forgets a defence the player
            // has lost. Bits in set_only are added when present but never cleared here.
            if (lesson.matched & bit) {
                if (test_player_has_defence(bit)) m.learned_defences |= bit;
                else m.learned_defences &= ~bit;
            } else if ((lesson.set_only & bit) && test_player_has_defence(bit)) {
                m.learned_defences |= bit;
            }
        }
        // The first lesson of the type settles it; later rows of the same type are not read.
        return;
    }
}
