// The character's attacks, the shared part: the to-hit test, slays and brands, critical
// hits in melee and from missiles, breakage, and a turn of melee blows with sneak
// attacks, dodges, the energy a kill refunds, the confusing touch and the earthquake of
// an IMPACT weapon. Firing and throwing are in player/missiles.cpp.
#include "player/attacks.h"

#include <algorithm>

#include "core/message_line.h"
#include "core/message_log.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "magic/area_spells.h"
#include "magic/projection.h"
#include "magic/projection_monsters.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monsters_state.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "player/player_state.h"
#include "world/interrupt.h"
#include "world/world_state.h"

namespace {

constexpr int IMPACT_DAMAGE = 50;     // a blow above this with an IMPACT weapon shakes the ground
constexpr int IMPACT_RADIUS = 10;

// A slay or brand: the object flag, the race flag it needs (a slay) or that voids it (a
// brand), and the multiplier.
struct slay_row {
    std::uint32_t object_flag;
    std::uint32_t race_flag;
    bool brand;
    int multiplier;
};
// Row order does not matter, because the best matching multiplier wins. A weapon with both
// TR1_SLAY_DRAGON and TR1_KILL_DRAGON gets 5 against a dragon. Every object flag here is tested
// against the first flag word and every race flag against flags[2], so a row from another word
// would need changes in the loop too.
constexpr slay_row slay_rows[] = {
    {TR1_SLAY_ANIMAL, RF3_ANIMAL, false, 2}, {TR1_SLAY_EVIL, RF3_EVIL, false, 2},
    {TR1_SLAY_UNDEAD, RF3_UNDEAD, false, 3}, {TR1_SLAY_DEMON, RF3_DEMON, false, 3},
    {TR1_SLAY_ORC, RF3_ORC, false, 3},       {TR1_SLAY_TROLL, RF3_TROLL, false, 3},
    {TR1_SLAY_GIANT, RF3_GIANT, false, 3},   {TR1_SLAY_DRAGON, RF3_DRAGON, false, 3},
    {TR1_KILL_DRAGON, RF3_DRAGON, false, 5}, {TR1_KILL_DEMON, RF3_DEMON, false, 5},
    {TR1_KILL_UNDEAD, RF3_UNDEAD, false, 5}, {TR1_BRAND_ACID, RF3_IM_ACID, true, 3},
    {TR1_BRAND_ELEC, RF3_IM_ELEC, true, 3},  {TR1_BRAND_FIRE, RF3_IM_FIRE, true, 3},
    {TR1_BRAND_COLD, RF3_IM_COLD, true, 3},  {TR1_BRAND_POIS, RF3_IM_POIS, true, 3},
};

// Rows of a table must rise by below, since the first row that k falls under is taken. The last
// row uses the largest int as a catch-all.
struct critical_row {
    int below;   // this row holds while k is below it
    const char *message;
    // Doubling the multiplier allows halves in whole numbers: 7 means three and a half times.
    int times_two;   // damage x times_two / 2 + plus
    int plus;
};
constexpr critical_row melee_criticals[] = {
    {400, "手ごたえがあった！", 4, 5},
    {700, "かなりの手ごたえがあった！", 4, 10},
    {900, "会心の一撃だ！", 6, 15},
    {1300, "最高の会心の一撃だ！", 6, 20},
    {0x7FFFFFFF, "比類なき最高の会心の一撃だ！", 7, 25},
};
constexpr critical_row missile_criticals[] = {
    {500, "手ごたえがあった！", 4, 5},
    {1000, "かなりの手ごたえがあった！", 4, 10},
    {0x7FFFFFFF, "会心の一撃だ！", 6, 15},
};

// The array is taken by reference so that its length comes from its type. With k 950 and damage 20
// in melee, the 1300 row gives 20 * 6 / 2 + 20 = 80.
template <std::size_t N>
int apply_critical(const critical_row (&rows)[N], int k, int damage)
{
    for (const critical_row &row : rows) {
        if (k >= row.below) continue;
        show_message(row.message);
        return damage * row.times_two / 2 + row.plus;
    }
    return damage;
}

// Gives 1..n. An n of zero or less counts as 1, so the cast to unsigned cannot turn a negative
// number into a huge range.
int random_from_one(int n) { return 1 + pick_random_below(static_cast<std::uint32_t>(std::max(n, 1))); }

// Both tests are numeric ranges, so they rely on the order of the TVAL constants. A new class
// numbered inside either range would gain slays and brands as well.
bool has_slaying_class(int tval)
{
    return (tval >= TVAL_SHOT && tval <= TVAL_BOLT) || (tval >= TVAL_DIGGER && tval <= TVAL_SWORD);
}

// Dodges need wits about them: awake, steady, unafraid.
bool can_dodge(const monster_instance &m, const monster_entry *race, bool was_asleep)
{
    // The sleep test uses the state from before the attack, because the caller has already woken
    // the monster, so a sleeper dodges none of this turn's blows. Stun, confusion and fear are
    // read live and can stop dodges partway through the turn.
    return (race->flags[1] & RF2_EVASIVE) && !was_asleep && !m.stun && !m.confusion && !m.fear;
}

// Only a visible monster still in disguise is revealed. When the player is afraid, *goes_on
// becomes false and the attack ends here, before the monster is woken.
void unmask_before_melee(int monster, monster_instance &m, bool *goes_on)
{
    *goes_on = true;
    if (!m.visible || !m.mimic_kind) return;
    reveal_mimic(m.y, m.x, false);
    char name[MONSTER_NAME_SIZE];
    describe_monster_name(name, sizeof name, monster, MONSTER_NAME_SUBJECT);
    if (player->timed_effects[TIMED_AFRAID]) {
        show_message_format("%^sが現れた！しかし怖くて戦えない！", name);
        *goes_on = false;
    } else {
        show_message_format("気がつくと%sと戦っていた！", name);
    }
}

// The touch is spent before its outcome is known, so an immune or resisting monster uses it up
// too. This also limits it to one try per turn of blows.
void confuse_by_touch(int monster, monster_instance &m, const monster_entry *race)
{
    player->confusing_touch = 0;
    show_message("手の輝きがなくなった。");
    char name[MONSTER_NAME_SIZE];
    describe_monster_name(name, sizeof name, monster, MONSTER_NAME_SUBJECT);
    if (race->flags[2] & RF3_NO_CONF) {
        learn_seen_monster_flags(monster, 2, RF3_NO_CONF);
        show_message_format("しかし%^sには効果がなかった！", name);
    } else if (pick_random_below(100) < race->level) {
        show_message_format("しかし%^sには効果がなかった！", name);
    } else {
        show_message_format("%^sは混乱したようだ。", name);
        const int r = pick_random_below(static_cast<std::uint32_t>(std::max<int>(player->level, 1)));
        // Adds to any confusion already there. At player level 50, r is 0..49, so 10 to 19 turns
        // are added. The sum is capped at 255 to fit the byte.
        m.confusion = static_cast<byte>(std::min(m.confusion + 10 + r / 5, 255));
    }
}

}  // namespace

bool player_has_rogue_combat()
{
    // The class index is checked against the table size before use, and a table that is not loaded
    // means no rogue combat.
    if (!p_class_info || !game_limits || player->class_index >= game_limits->p_class_count) return false;
    return p_class_info[player->class_index].flags & CF_ROGUE_COMBAT;
}

// ---------------------------------------------------------------- shared rules

bool test_hit_chance(int chance, int armour_class, bool visible)
{
    // The first roll settles a tenth of all attempts whatever the skill or armour. For chance 80
    // against armour 40, the second roll needs 30 or more out of 0..79, so about 61 percent of
    // attempts hit overall.
    const int k = pick_random_below(100);
    if (k < 10) return k < 5;
    if (!visible) chance /= 2;
    // This comes after the automatic 5 percent, so even a hopeless attacker sometimes hits. It
    // also keeps a negative chance from reaching the unsigned cast below.
    if (chance <= 0) return false;
    return pick_random_below(static_cast<std::uint32_t>(chance)) >= armour_class * 3 / 4;
}

int scale_damage_by_slays(const object_instance *object, int damage, int monster)
{
    // Index 0 means no monster, and monster_high_mark is one past the last usable index. Anything
    // unsuitable returns the damage unmultiplied.
    if (!object || !has_slaying_class(object->tval) || !monster_list || monster <= 0 || monster >= monster_high_mark) {
        return damage;
    }
    const monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race) return damage;
    std::uint32_t f1, f2, f3;
    get_full_object_flags(object, &f1, &f2, &f3);
    int best = 1;
    for (const slay_row &row : slay_rows) {
        if (!(f1 & row.object_flag)) continue;
        const bool race_has = race->flags[2] & row.race_flag;
        // The flag that decided the row is learnt: the slain kind, or the immunity.
        if (race_has) learn_seen_monster_flags(monster, 2, row.race_flag);
        // One comparison serves both kinds of row: a slay is skipped when the race lacks its flag,
        // a brand when the race has the immunity.
        if (race_has == row.brand) continue;
        best = std::max(best, row.multiplier);
    }
    return damage * best;
}

// Weight counts twice, in the chance and in the strength. Weight 150, to-hit bonuses totalling 15
// and level 20 give 150 + 75 + 60 = 285 in 5000; k then runs from 151 to 800, which reaches the
// first three rows.
int roll_melee_critical(int weight, int plus, int damage)
{
    if (random_from_one(5000) > weight + (player->to_h + plus) * 5 + player->level * 3) return damage;
    return apply_critical(melee_criticals, weight + random_from_one(650), damage);
}

// Bonuses and level count for less than in melee, and the spread is 500. A missile of weight 10
// gets k from 11 to 510, so only rolls of 490 or more reach the second row.
int roll_missile_critical(int weight, int plus, int damage)
{
    if (random_from_one(5000) > weight + (player->to_h + plus) * 4 + player->level * 2) return damage;
    return apply_critical(missile_criticals, weight + random_from_one(500), damage);
}

int get_breakage_chance(const object_instance *object)
{
    switch (object->tval) {
    case TVAL_SKELETON: case TVAL_LIGHT: case TVAL_SCROLL:
        return 50;
    case TVAL_BOTTLE: case TVAL_JUNK: case TVAL_POTION: case TVAL_FLASK: case TVAL_FOOD:
        return 100;
    case TVAL_SPIKE: case TVAL_SHOT: case TVAL_BOLT: case TVAL_WAND:
        return 25;
    case TVAL_ARROW:
        return 35;
    default:
        return 10;
    }
}

// ---------------------------------------------------------------- melee

void attack_monster_in_melee(int y, int x)
{
    if (!check_grid_in_level(y, x) || !monster_list) return;
    const int monster = level_map.monster_index[y][x];
    if (monster <= 0 || monster >= monster_high_mark) return;
    monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race) return;

    bool goes_on;
    unmask_before_melee(monster, m, &goes_on);
    if (!goes_on) return;

    // Must be read before the sleep is cleared on the next line. The sneak bonus, the dodge test
    // and the hit message all depend on it.
    const bool was_asleep = m.sleep > 0;
    m.sleep = 0;
    if (player->health_monster == monster) player->pending_redraw |= REDRAW_HEALTH;
    interrupt_player_action(0, 0);
    // An unseen monster does not become the tracked one, so the displays do not give it away.
    if (m.visible) {
        track_recall_race(m.race);
        track_monster_health(monster);
    }

    char name[MONSTER_NAME_SIZE];
    describe_monster_name(name, sizeof name, monster, MONSTER_NAME_SUBJECT);
    // This check follows the waking above, so a frightened character who strikes no blow still
    // rouses the monster.
    if (player->timed_effects[TIMED_AFRAID]) {
        show_message_format("恐くて%sを攻撃できない！", name);
        return;
    }

    const object_instance &weapon = inventory[INVENTORY_WEAPON];
    const bool armed = weapon.kind != 0;
    const bool rogue = player_has_rogue_combat();
    int sneak = 0;
    // A sneak attack needs a sleeper the player can see. At level 30 the bonus is 30 / 5 + 5 = 11,
    // or 16 for a rogue, and it applies to every blow of this turn.
    if (was_asleep && m.visible) {
        sneak = player->level / 5 + 5;
        if (rogue) sneak = sneak * 3 / 2;
    }
    // Each point of to-hit is worth 3 points of chance. An empty weapon slot contributes nothing.
    const int chance = sneak + player->skill_melee + 3 * (player->to_h + (armed ? weapon.to_h : 0));
    m.state |= MONSTER_STATE_HIT_IN_MELEE;

    const int blows = std::max<int>(player->blows, 1);
    bool fear = false, quake = false, hit_once = false;
    for (int blow = 1; blow <= blows; blow++) {
        // An evasive monster avoids half the blows before the hit test is even made. A dodge uses
        // up the blow.
        if (can_dodge(m, race, was_asleep) && pick_random_below(2) == 0) {
            learn_seen_monster_flags(monster, 1, RF2_EVASIVE);
            show_message_of_type_format(MESSAGE_MISS, 0, "%^sは攻撃を回避した！", name);
            continue;
        }
        if (!test_hit_chance(chance, race->ac, m.visible)) {
            show_message_of_type_format(MESSAGE_MISS, 0, "ミス！ %sにかわされた。", name);
            continue;
        }
        if (!was_asleep) {
            show_message_of_type_format(MESSAGE_HIT, 0, "%sを攻撃した。", name);
        } else {
            show_message_of_type_format(MESSAGE_HIT, 0, rogue ? "情け容赦なく%sに不意打ちをくらわせた！"
                                                                : "%sに不意打ちをくらわせた！", name);
        }
        // The player's noise is added once per turn, at the first blow that lands, not once per
        // blow.
        if (!hit_once) pending_noise = static_cast<std::int16_t>(pending_noise + player->noise);
        hit_once = true;

        int damage = 1;
        if (armed) {
            damage = roll_dice(weapon.damage_dice, weapon.damage_sides);
            damage = scale_damage_by_slays(&weapon, damage, monster);
            // The quake is judged after slays but before the critical and the flat bonuses. A roll
            // of 30 doubled to 60 shakes the ground; a 45 that a critical raises to 95 does not.
            if (player->ability_flags[ABILITY_IMPACT] && damage > IMPACT_DAMAGE) quake = true;
            damage = roll_melee_critical(weapon.weight, weapon.to_h, damage);
            damage += weapon.to_d;
        }
        // Heavy penalties can bring a hit down to zero but not to negative damage.
        damage = std::max(damage + player->to_d, 0);

        if (damage_monster(monster, damage, &fear, nullptr, -1)) {
            if (blow < blows) {
                // A kill on the first of 4 blows refunds 3 * 100 / 4 = 75, so the turn costs 25
                // energy.
                player->energy_used = static_cast<std::int16_t>(player->energy_used - (blows - blow) * 100 / blows);
            }
            fear = false;
            break;
        }
        if (player->confusing_touch) confuse_by_touch(monster, m, race);
    }

    // A record whose race is zero no longer holds a monster, so it gets no message.
    if (fear && m.race && m.visible) show_message_of_type_format(MESSAGE_FLEE, 0, "%^sは恐怖して逃げ出した！", name);
    // The quake waits until the blows are over, so the ground does not change between them. It
    // also follows a turn that ended in a kill.
    if (quake) shake_area_around(player->grid_y, player->grid_x, IMPACT_RADIUS);
}
