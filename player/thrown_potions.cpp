// Potions thrown at a monster: by sval, a small burst of magic on the monster's grid,
// damage, forgetting, a loss or a refill of mana, a glimpse of the invisible, or cures
// of confusion, stun and fear; the player learns the potion from what is seen.
#include "player/attacks.h"

#include <algorithm>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "magic/projection.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_placement.h"
#include "monsters/monsters_state.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "world/map_display.h"

namespace {

// Resolves a potion striking one monster. The entry point refuses bad input, then packs the
// monster index, the caller's flags and the monster's name into one effect record that the helpers
// share. The potion's row acts first and may request cures; these run only if the row had an
// effect and the monster still exists. Helpers raise the noticed flag along the way, and that flag
// alone decides whether an unknown potion kind becomes known. Display work is gathered as pending
// flags and processed at the end.
constexpr int NAME_SIZE = 160;

// Damage types of the bursts.
constexpr int GF_OLD_HEAL = 53;
constexpr int GF_OLD_SPEED = 54;
constexpr int GF_OLD_SLOW = 55;
constexpr int GF_OLD_CONF = 56;
constexpr int GF_OLD_SLEEP = 57;
constexpr int GF_OLD_DRAIN = 58;

// What the potion does beside its burst or damage.
struct potion_cures {
    // Requests, not results: the first three clear a condition only if the monster has it, while
    // shock works the other way and adds stun.
    bool confusion = false, stun = false, fear = false, shock = false;
};

// The potion at work on one monster: what it told, whether the player noticed.
struct potion_effect {
    int monster;
    bool *dead, *fear;
    // Only ever goes from false to true, so one visible result is enough.
    bool noticed;
    char name[MONSTER_NAME_SIZE];
};

monster_instance &target_of(const potion_effect &e) { return monster_list[e.monster]; }

// Centred on the monster's own grid with radius argument 1. The explosion's return value feeds the
// noticed flag; a death it causes is not reported here but found later from the emptied monster
// slot.
void burst(potion_effect &e, int damage, int type)
{
    e.noticed |= explode_at_grid(-1, 1, target_of(e).y, target_of(e).x, damage, type);
}

void hurt(potion_effect &e, int damage)
{
    // Visibility is read before the damage, because a killed monster's slot may no longer describe
    // it.
    e.noticed |= target_of(e).visible != 0;
    *e.dead = damage_monster(e.monster, damage, e.fear, nullptr, -1);
}

void tell(potion_effect &e, const char *format)
{
    // An unseen monster gives neither a message nor a reason to learn the potion.
    if (!target_of(e).visible) return;
    show_message_format(format, e.name);
    e.noticed = true;
}

// Accepts a race that has an entry and is not unliving; nothing else about the race is tested.
bool is_holy_enough_to_heal(int race_index)
{
    const monster_entry *race = lookup_monster_race(race_index);
    return race && !is_unliving_race(race_index);
}

// The row of the potion's sval; false when it has no effect of its own.
bool apply_potion_row(int sval, potion_effect &e, potion_cures &cures, int monster)
{
    // Keeps the dice argument at 1 or more even if the level is 0.
    const int level = std::max<int>(player->level, 1);
    monster_instance &m = target_of(e);
    const monster_entry *race = lookup_monster_race(m.race);
    switch (sval) {
    case 4: burst(e, roll_dice(2, level), GF_OLD_SLOW); return true;
    case 9: burst(e, roll_dice(2, level), GF_OLD_CONF); return true;
    case 11: burst(e, roll_dice(2, level), GF_OLD_SLEEP); return true;
    case 13:
        // With nothing to forget the potion counts as having no effect, so the caller skips the
        // cures and the health redraw.
        if (!m.learned_defences) return false;
        m.learned_defences = 0;
        tell(e, "%^sはあなたに関する知識をすべて失った！");
        return true;
    case 14:
        if (!m.mana) return false;
        tell(e, "%^sは魔力を少し失った！");
        // A tenth is lost, rounded against the monster: 50 becomes 45, 15 becomes 13, and 1
        // becomes 0.
        m.mana = static_cast<byte>(m.mana * 9 / 10);
        return true;
    case 15: hurt(e, roll_dice(10, 10)); return true;
    case 22:
        hurt(e, roll_dice(25, 25));
        cures.shock = true;
        return true;
    case 23: burst(e, roll_dice(30, 30), GF_OLD_DRAIN); return true;
    case 25:
        // Works only on a monster that is out of sight and whose race is invisible; any other
        // monster leaves the potion without effect.
        if (m.visible || !(race->flags[1] & RF2_INVISIBLE)) return false;
        // Set before the redraw so that the grid is drawn with the monster showing.
        m.visible = 1;
        redraw_grid(m.y, m.x);
        show_message_format("%^sが一瞬姿を現した！", e.name);
        learn_seen_monster_flags(monster, 1, RF2_INVISIBLE);
        return true;
    // Returns true even if the monster is not afraid; apply_cures checks that afterwards.
    case 28: cures.fear = true; return true;
    case 29: burst(e, 20 + pick_random_below(20), GF_OLD_SPEED); return true;
    case 32: case 33: burst(e, 10, GF_OLD_HEAL); cures.fear = true; return true;
    case 34: burst(e, roll_dice(3, 8), GF_OLD_HEAL); return true;
    case 35: burst(e, roll_dice(5, 10), GF_OLD_HEAL); cures.confusion = true; return true;
    case 36: burst(e, roll_dice(8, 10), GF_OLD_HEAL); cures.confusion = cures.stun = true; return true;
    case 37: burst(e, 325, GF_OLD_HEAL); cures.confusion = cures.stun = true; return true;
    case 38: burst(e, 1500, GF_OLD_HEAL); cures.confusion = cures.stun = true; return true;
    case 39:
        if (!is_holy_enough_to_heal(m.race)) return false;
        burst(e, 5000, GF_OLD_HEAL);
        cures.confusion = cures.stun = true;
        return true;
    case 40:
        // Full mana means no effect, so the refill message appears only when mana really rises.
        if (m.mana >= race->max_mana) return false;
        tell(e, "%^sが魔力をすべて回復した！");
        m.mana = race->max_mana;
        return true;
    default: return false;
    }
}

// Needs a living monster, since it reads the race from the slot again. Each cure tests its
// condition first, so a monster without it produces no message and does not make the potion
// noticed.
void apply_cures(const potion_cures &cures, potion_effect &e, int monster)
{
    monster_instance &m = target_of(e);
    const monster_entry *race = lookup_monster_race(m.race);
    if (cures.confusion && m.confusion) {
        m.confusion = 0;
        tell(e, "%^sは混乱から立ち直った。");
    }
    if (cures.stun && m.stun) {
        m.stun = 0;
        tell(e, "%^sは朦朧状態から立ち直った。");
    }
    if (cures.fear && m.fear) {
        set_monster_fear(monster, 0, false);
        tell(e, "%^sは勇気を取り戻した。");
    }
    // Races that breathe sound or force shrug off the shock silently; for those with RF3_NO_STUN
    // the resistance is passed to the monster lore instead.
    if (cures.shock && !(race->flags[3] & (RF4_BRTH_SOUND | RF4_BRTH_FORCE))) {
        if (race->flags[2] & RF3_NO_STUN) {
            learn_seen_monster_flags(monster, 2, RF3_NO_STUN);
        } else if (!m.stun) {
            tell(e, "%^sはもうろうとした。");
            m.stun = 20;
        } else {
            tell(e, "%^sはひどくもうろうとした。");
            // Each further shock adds half of the present stun: 20 becomes 30, then 45. The cap of
            // 255 keeps the sum within a byte.
            m.stun = static_cast<byte>(std::min(m.stun + m.stun / 2, 255));
        }
    }
}

}  // namespace

bool apply_potion_to_monster(const object_instance *potion, bool *dead, bool *fear, int monster)
{
    bool ignored_dead = false, ignored_fear = false;
    if (!dead) dead = &ignored_dead;
    if (!fear) fear = &ignored_fear;
    *dead = *fear = false;
    // Both flags are already false at this point, so a refused call still leaves the caller
    // defined results. Index 0 and slots with race 0 hold no monster.
    if (!potion || potion->tval != TVAL_POTION || !monster_list || monster <= 0 || monster >= monster_high_mark ||
        monster_list[monster].race == 0) {
        return false;
    }
    potion_effect effect{monster, dead, fear, false, {}};
    // The name is taken before anything happens, so later messages can use it whatever becomes of
    // the monster.
    describe_monster_name(effect.name, sizeof effect.name, monster, MONSTER_NAME_SUBJECT);
    potion_cures cures;
    const bool had_effect = apply_potion_row(potion->sval, effect, cures, monster);
    // A race of 0 means the monster is gone, which also catches deaths caused by a burst. The
    // cures must not touch such a slot.
    if (monster_list[monster].race == 0) {
        *dead = true;
    } else if (had_effect) {
        apply_cures(cures, effect, monster);
    }

    const object_entry *kind = lookup_object_kind(potion->kind);
    if (effect.noticed && kind && !kind->aware) {
        // The potion is const, so a copy is marked as known and then named, which makes the
        // message show the identified name.
        object_instance known = *potion;
        mark_kind_aware(&known);
        mark_object_known(&known);
        char name[NAME_SIZE];
        format_object_name(name, sizeof name, &known, true, 3);
        show_message_format("%sを投げた。", name);
        player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
        player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT | WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
    }
    // Must come before the pending flags are processed, or the redraw would wait for a later pass.
    if (had_effect) player->pending_redraw |= REDRAW_HEALTH | REDRAW_MONSTER_MANA;
    process_all_pending_flags();
    return had_effect;
}
