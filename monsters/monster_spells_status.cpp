// The other monster spells (RF6): what casters do for themselves (haste, mana, healing,
// curing, blinking and teleporting), what they do with the player's place (teleporting
// the player to them, away or off the level, darkness, traps), and the curses: lost
// memories and mana, mind attacks, wounds, hunger, fear, blindness, confusion, slowness
// and paralysis, each with the saving throw or the defence that stops it.
#include <algorithm>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_records.h"
#include "magic/area_spells.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/spell_wrappers.h"
#include "magic/teleportation.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_spell_cast.h"
#include "monsters/monster_spells.h"
#include "monsters/monster_traits.h"
#include "player/player_state.h"
#include "player/timed_effects.h"
#include "world/world_state.h"

namespace {

// Carries out one spell per call: cast_other_spell switches on c.spell and either does the work in
// place or hands it to a helper, and a number without a case does nothing. Helpers aimed at the
// player mostly tell the attempt first, then test an ability or the saving throw, and only then
// act. Timed effects are passed to their setters as a new total, the running timer plus the added
// turns. The caster's hit points and mana are changed straight in its record, followed by
// redraw_health so that a tracked health bar keeps up.
enum other_spell {
    // Names without a value count on from the one before, so ADD_MANA is 161 and TPORT 165, while
    // 166 stays unused. Inserting a name moves those after it, up to the next explicit value.
    HASTE = 160, ADD_MANA, HEAL, CURE, BLINK, TPORT, TELE_SELF_TO = 167, TELE_TO, TELE_AWAY, TELE_LEVEL,
    DARKNESS = 172, TRAPS, FORGET, DRAIN_MANA, MIND_BLAST = 178, BRAIN_SMASH, WOUND, HUNGER = 185,
    SCARE = 187, BLIND, CONF, SLOW, HOLD,
};

constexpr int BLINK_DISTANCE = 10;
constexpr int TELEPORT_DISTANCE = 45;
constexpr int TELE_AWAY_DISTANCE = 100;
constexpr int DARKNESS_RADIUS = 3;
constexpr int WOUND_LOUD_POWER = 30;
constexpr int DEEPEST_WOUND = 1200;

bool has(int ability) { return player->ability_flags[ability] != 0; }
int timer(int counter) { return player->timed_effects[counter]; }
// Reads the live visible flag, so after a teleport it can differ from c.seen, which nothing here
// updates.
bool seen_now(const spell_cast &c) { return c.m->visible && !c.blind; }

void redraw_health(const spell_cast &c)
{
    if (player->health_monster == c.monster) player->pending_redraw |= REDRAW_HEALTH | REDRAW_MONSTER_MANA;
}

// --- the caster's own spells ---

void heal_self(const spell_cast &c)
{
    monster_instance &m = *c.m;
    announce_spell(c, "%^sが自分の傷に意識を集中している。");
    // The smallest of three limits wins. With power 40, 200 hit points missing and 20 mana, the
    // limits are 120, 200 and 300, so 120 are healed. The outer max keeps a caster above its
    // maximum from losing hit points.
    const int heal = std::max(std::min({c.power * 3, m.max_hp - m.hp, m.mana * 15}), 0);
    // At level 40 each point of mana pays for 40 * 2 / 5 + 5 = 21 hit points, so healing 120 costs
    // 120 / 21 + 1 = 6. The min stops the byte from wrapping below zero when little mana is left.
    const int cost = std::min<int>(m.mana, heal / (c.level * 2 / 5 + 5) + 1);
    m.mana = static_cast<byte>(m.mana - cost);
    m.hp = static_cast<std::int16_t>(m.hp + heal);
    // The stronger wording depends on reaching full health, not on the amount healed.
    tell_if_seen(c, m.hp >= m.max_hp ? "%^sは大幅に体力を回復したようだ！" : "%^sは体力を回復したようだ。");
    if (m.fear) {
        set_monster_fear(c.monster, 0, false);
        tell_if_seen(c, "%^sは勇気を取り戻した。");
    }
    redraw_health(c);
}

void cure_self(const spell_cast &c)
{
    monster_instance &m = *c.m;
    announce_spell(c, "%^sが自分の不調に意識を集中している。");
    // Stun is cleared directly in the record, while fear and slowness go through their setters.
    if (m.stun) {
        m.stun = 0;
        tell_if_seen(c, "%^sは朦朧状態から立ち直った。");
    }
    if (m.fear) {
        set_monster_fear(c.monster, 0, false);
        tell_if_seen(c, "%^sは勇気を取り戻した。");
    }
    if (m.slow_timer) set_monster_slowness(c.monster, 0, c.seen);
    redraw_health(c);
}

// Blinking and teleporting are told by whether the caster was seen before and after.
void teleport_self(spell_cast &c, int distance)
{
    const bool before = c.seen;
    // Told before the move, while the caster is still where the player saw it.
    if (before) show_message_format(distance == BLINK_DISTANCE ? "%^sが瞬時に消えた。" : "%^sがテレポートした。", c.name);
    send_monster_away(c.monster, distance);
    if (before) return;
    if (seen_now(c)) {
        // The name is built again after the move, so that it fits a monster that has just come
        // into sight.
        describe_monster_name(c.name, sizeof c.name, c.monster, MONSTER_NAME_SUBJECT);
        show_message_format(distance == BLINK_DISTANCE ? "%^sが瞬時に現れた。" : "%^sがテレポートした。", c.name);
    } else {
        announce_spell(c, nullptr);
    }
}

void teleport_self_to(spell_cast &c)
{
    const bool before = c.seen;
    // Has to be read before the teleport, which can change it. Arrival beside the player is
    // reported only when the gap shrinks by at least two: from 8, a new distance of 6 counts and 7
    // does not.
    const int old_distance = c.m->distance;
    teleport_monster_near(c.m->y, c.m->x, c.target_y, c.target_x);
    const bool after = seen_now(c);
    const int new_distance = measure_grid_distance(c.m->y, c.m->x, player->grid_y, player->grid_x);
    describe_monster_name(c.name, sizeof c.name, c.monster, MONSTER_NAME_SUBJECT);
    if (before && !after) {
        show_message_format("%^sが瞬時に消えた。", c.name);
    } else if (before && new_distance < old_distance - 1) {
        show_message_format("%^sがあなたのそばにテレポートした。", c.name);
    } else if (before) {
        show_message_format("%^sがテレポートした。", c.name);
    } else if (after) {
        show_message_format("%^sが突然現れた。", c.name);
    } else {
        announce_spell(c, nullptr);
    }
}

// --- the player's place ---

void teleport_player_level(const spell_cast &c)
{
    announce_spell(c, "%^sがあなたの足を指さした。");
    // Resistance is tested before the saving throw, so a resistant player makes no roll.
    if (has(ABILITY_RES_NEXUS)) {
        show_message("しかし効果がなかった！");
    } else if (player_saves_against_spell()) {
        show_message("しかし呪文を跳ね返した！");
    } else {
        shift_player_level(c.monster);
    }
}

void drain_mana(const spell_cast &c)
{
    // Leaves before the announcement, so a player without mana is told nothing and the caster
    // gains nothing.
    if (player->mana <= 0) return;
    monster_instance &m = *c.m;
    announce_spell(c, "%^sに精神エネルギーを吸い取られてしまった！");
    // Takes at least 1 point. With power 100, a roll of 99 gives 100 / 20 + 1 = 6.
    int drained = (roll_below(c.power) + 1) / 20 + 1;
    if (drained >= player->mana) {
        drained = player->mana;
        player->mana = 0;
        player->mana_frac = 0;
    } else {
        player->mana = static_cast<std::int16_t>(player->mana - drained);
    }
    player->pending_redraw |= REDRAW_MANA;
    // The caster keeps only what fits under its race's maximum, and the max with 0 covers one
    // already above it. If 6 are drained and there is room for 2, the other 4 go on to healing.
    const int taken = std::min(drained, c.race->max_mana - m.mana);
    m.mana = static_cast<byte>(m.mana + std::max(taken, 0));
    drained -= std::max(taken, 0);
    if (drained > 0 && m.hp < m.max_hp) {
        // Leftover mana heals 30 hit points a point plus 30, so 4 points give 150, capped at the
        // maximum.
        m.hp = static_cast<std::int16_t>(std::min(m.hp + drained * 30 + 30, static_cast<int>(m.max_hp)));
        tell_if_seen(c, "%^sは気分が良さそうだ。");
    }
    redraw_health(c);
}

// --- curses ---

void attack_mind(const spell_cast &c, bool smash)
{
    if (c.seen) {
        show_message_format("%^sがあなたの瞳をじっとにらんでいる。", c.name);
    } else {
        show_message("何かがあなたの精神に念を放っているようだ。");
    }
    if (player_saves_against_spell()) {
        show_message("しかし念を跳ね返した！");
        return;
    }
    show_message("霊的エネルギーで精神が攻撃された。");
    const int damage = compute_spell_damage(c.monster, c.spell);
    if (!smash) {
        if (check_player_confusable()) change_confusion_timer(timer(TIMED_CONFUSED) + 4 + roll_below(4));
        hurt_player(damage, c.killer);
        return;
    }
    hurt_player(damage, c.killer);
    if (!has(ABILITY_RES_BLIND)) change_blindness_timer(timer(TIMED_BLIND) + 8 + roll_below(8));
    if (check_player_confusable()) change_confusion_timer(timer(TIMED_CONFUSED) + 4 + roll_below(4));
    if (!has(ABILITY_FREE_ACT)) change_paralysis_timer(timer(TIMED_PARALYZED) + 4 + roll_below(4));
    // No ability is tested for this one, so free action stops the paralysis above but not this
    // call.
    change_slowness_timer(timer(TIMED_SLOW) + 4 + roll_below(4));
}

void curse_with_wounds(const spell_cast &c)
{
    // The result is dereferenced unchecked, so WOUND must keep its entry among the spell steps.
    const spell_step_list &list = *find_spell_steps(WOUND);
    // This must stay a reference into list.steps: the switch below subtracts pointers to get the
    // step's index, and a copy would break that.
    const spell_step &step = pick_spell_step(list, c.power);
    tell_spell(c, step.seen_text, step.blind_text);
    // At level 40 the roll is below 40 / 2 + 70 = 90, so a skill of 90 or more always saves.
    if (roll_below(c.level / 2 + 70) < player->skill_save) {
        show_message_format("しかし呪いを跳ね返した%s", c.power >= WOUND_LOUD_POWER ? "！" : "。");
        return;
    }
    hurt_player(compute_spell_damage(c.monster, c.spell), c.killer);
    // The cut deepens with each step of the curse; the last leaves a mortal wound.
    const int cut = timer(TIMED_CUT);
    switch (&step - list.steps) {
    case 0: change_cut_level(cut + roll_dice(2, 4) + 8); break;
    case 1: change_cut_level(cut + roll_dice(3, 8) + 23); break;
    case 2: change_cut_level(cut + roll_dice(4, 12) + 46); break;
    case 3: change_cut_level(cut + roll_dice(8, 15) + 95); break;
    // Sets a fixed level instead of adding to the present cut as the other steps do.
    default: change_cut_level(DEEPEST_WOUND); break;
    }
}

void cause_hunger(const spell_cast &c)
{
    announce_spell(c, "%^sがあなたを指さして、 空腹感を感じるよう命じた。");
    // A roll equal to the skill is resisted here, whereas curse_with_wounds lets it through.
    if (player->skill_save >= roll_below(c.level / 2 + 70)) {
        show_message("しかし効力を跳ね返した！");
        return;
    }
    // A quarter is lost, rounded down: 5000 becomes 3750, and below 4 nothing is taken.
    change_food_counter(player->food - player->food / 4);
}

void scare(const spell_cast &c)
{
    announce_spell(c, "%^sが恐ろしげな幻覚を作り出した。");
    if (has(ABILITY_RES_FEAR) || player_saves_against_spell()) {
        show_message("しかし恐怖に侵されなかった。");
        return;
    }
    // At level 40 this adds 4 + 3 = 7 plus the roll.
    change_fear_timer(timer(TIMED_AFRAID) + divide_with_random_rounding(c.level, 10) + roll_below(4) + 3);
}

void blind(const spell_cast &c)
{
    // A player who is already blind only hears mumbling, so this spell never lengthens blindness.
    if (c.blind) {
        show_message_format("%^sが何かをつぶやいた。", c.name);
        return;
    }
    show_message_format("%^sが呪文を唱えてあなたの目をくらました！", c.name);
    if (has(ABILITY_RES_BLIND)) {
        show_message("しかし効果がなかった！");
    } else if (player_saves_against_spell()) {
        show_message("しかし瞬きすると視界ははっきりした。");
    } else {
        change_blindness_timer(timer(TIMED_BLIND) + divide_with_random_rounding(c.level, 4) + roll_below(6) + 5);
    }
}

void confuse(const spell_cast &c)
{
    announce_spell(c, "%^sが誘惑的な幻覚を作り出した。");
    // Immunity and a successful save share one message, and an immune player makes no roll.
    if (!check_player_confusable() || player_saves_against_spell()) {
        show_message("しかし幻覚にはだまされなかった。");
        return;
    }
    change_confusion_timer(timer(TIMED_CONFUSED) + divide_with_random_rounding(c.level, 8) + roll_below(5) + 4);
}

void slow(const spell_cast &c)
{
    announce_spell(c, "%^sがあなたの筋力を吸い取ろうとした！");
    if (has(ABILITY_FREE_ACT)) {
        show_message("しかし効果がなかった！");
    } else if (player_saves_against_spell()) {
        show_message("しかし効力を跳ね返した！");
    } else {
        change_slowness_timer(timer(TIMED_SLOW) + divide_with_random_rounding(c.level, 25) + roll_below(6) + 5);
    }
}

void hold(const spell_cast &c)
{
    announce_spell(c, "%^sがあなたの目をじっと見つめた！");
    // Paralysis already running is not extended, so the timer added further down is 0 there.
    // attack_mind has no such stop.
    if (timer(TIMED_PARALYZED)) return;
    if (has(ABILITY_FREE_ACT)) {
        show_message("しかし効果がなかった！");
    } else if (player_saves_against_spell()) {
        show_message("しかし恐れず見つめ返した！");
    } else {
        change_paralysis_timer(timer(TIMED_PARALYZED) + roll_below(5) + 4);
    }
}

}  // namespace

// Takes the cast as non-const because the teleport helpers rewrite c.name.
void cast_other_spell(spell_cast &c)
{
    monster_instance &m = *c.m;
    switch (c.spell) {
    case HASTE:
        announce_spell(c, "%^sが自分の体に意識を集中している。");
        // The new haste is added to what is left of the old. At level 30 that is 30 turns plus a
        // roll below 30.
        set_monster_haste(c.monster, m.haste_timer + c.level + roll_below(c.level), c.seen);
        break;
    case ADD_MANA:
        announce_spell(c, "%^sが力を集めた。");
        // With power 45 the gain is 45 / 15 + 1 = 4. The race's maximum caps it before the cast to
        // a byte: 18 of 20 becomes 20.
        m.mana = static_cast<byte>(std::min<int>(m.mana + c.power / 15 + 1, c.race->max_mana));
        redraw_health(c);
        break;
    case HEAL: heal_self(c); break;
    case CURE: cure_self(c); break;
    case BLINK: teleport_self(c, BLINK_DISTANCE); break;
    case TPORT: teleport_self(c, TELEPORT_DISTANCE); break;
    case TELE_SELF_TO: teleport_self_to(c); break;
    case TELE_TO:
        announce_spell(c, "%^sがあなたを引き戻した。");
        teleport_player_near(m.y, m.x);
        break;
    case TELE_AWAY:
        announce_spell(c, "%^sにテレポートさせられた。");
        teleport_player_away(TELE_AWAY_DISTANCE);
        break;
    case TELE_LEVEL: teleport_player_level(c); break;
    case DARKNESS:
        announce_spell(c, "%^sが暗闇の中で手を振った。");
        darken_area_around_player(0, DARKNESS_RADIUS);
        break;
    case TRAPS:
        announce_spell(c, "%^sが呪文を唱えて邪悪に笑った。");
        create_traps_around();
        break;
    case FORGET:
        announce_spell(c, "%^sがあなたの記憶を消去しようとしている。");
        // When the save fails but forget_knowledge returns false, no further message is shown.
        if (player_saves_against_spell()) {
            show_message("しかし念を跳ね返した！");
        } else if (forget_knowledge()) {
            show_message("記憶が薄れてしまった。");
        }
        break;
    case DRAIN_MANA: drain_mana(c); break;
    case MIND_BLAST: attack_mind(c, false); break;
    case BRAIN_SMASH: attack_mind(c, true); break;
    case WOUND: curse_with_wounds(c); break;
    case HUNGER: cause_hunger(c); break;
    case SCARE: scare(c); break;
    case BLIND: blind(c); break;
    case CONF: confuse(c); break;
    case SLOW: slow(c); break;
    case HOLD: hold(c); break;
    default: break;
    }
}
