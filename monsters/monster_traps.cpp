// The player's monster traps met by monsters: the evasive and the wall-walkers slip
// past, the clever and the wary spot, disarm or step around them, and the rest are
// caught. Each kind then wounds, slows, confuses, bursts, teleports or banishes, with a
// damage that grows with the player's level, and may break.
#include "monsters/monster_traps.h"

#include <algorithm>
#include <cstring>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "magic/projection.h"
#include "magic/teleportation.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_traits.h"
#include "monsters/monsters_state.h"
#include "player/player_state.h"
#include "world/generate.h"
#include "world/world_state.h"

namespace {

// The kinds, by feature - FEAT_PLAYER_TRAP_FIRST; the features past the banishment trap
// act as the plain one.
enum trap_kind { PLAIN, STURDY, SLOWING, CONFUSION, POISON_GAS, DRAIN_LIFE, LIGHTNING, EXPLOSION, PORTAL, BANISHMENT };

constexpr int BURST_RADIUS = 3;
constexpr int ALERT_DAMAGE = 0;

// One monster's encounter with one trap. trigger_player_trap fills it once and the helpers read
// it; the only later change is set_off_disarming, which escapes sets. m points into the live
// monster list, so a change made through it is a change to the monster itself.
struct trap_meeting {
    int monster;
    monster_instance *m;
    const monster_entry *race;
    int y, x;
    int kind;
    // Settled before the trap acts, so messages that follow a teleport or a wound still go by what
    // the player could see at the start.
    bool seen;
    // A failed disarming: it triples the damage and keeps tell_caught from announcing the same
    // event twice.
    bool set_off_disarming = false;
    char name[MONSTER_NAME_SIZE];
};

void tell_seen(const trap_meeting &t, const char *format)
{
    if (t.seen) show_message_format(format, t.name);
}

// A told escape ends the monster's part in the trap at once.
void tell_settled(const trap_meeting &t, const char *format)
{
    if (!t.seen) return;
    show_message_format(format, t.name);
    settle_message_line();
}

// True when the monster does not walk into the trap; *disarmed when it took it apart.
bool escapes(trap_meeting &t, int skill, int power, bool *disarmed)
{
    const std::uint32_t f2 = t.race->flags[1];
    // Two chances in three to slip past, whatever the trap's power. A success is also noted in the
    // player's lore when the monster is seen.
    if ((f2 & RF2_EVASIVE) && roll_below(3) < 2) {
        if (t.seen) {
            show_message_format("%^sがトラップを回避した。", t.name);
            learn_seen_monster_flags(t.monster, 1, RF2_EVASIVE);
        }
        return true;
    }
    // Lightning never catches a wall-walker; the other kinds miss it three times in four.
    if ((f2 & RF2_PASS_WALL) && (t.kind == LIGHTNING || roll_below(4) < 3)) {
        tell_seen(t, "%^sはトラップに引っかからなかった。");
        return true;
    }
    const bool smart = f2 & RF2_SMART;
    const bool on_guard = t.m->state & MONSTER_STATE_ON_GUARD;
    // The clever roll 1..skill against power. A clever race of level 20 has skill 160, so against
    // power 40 it notices the trap on 41..160, three times in four.
    if (smart && power < 1 + roll_below(skill)) {
        // Skill 160 gives 160 / 15 = 10, so one attempt in ten sets the trap off. A clever
        // monster's skill is at least 80 from race level 0 up, which keeps the divisor at 5 or
        // more.
        if (roll_below(skill / 15) != 0) {
            tell_settled(t, "%^sがトラップを発見して解除した。");
            *disarmed = true;
            return true;
        }
        tell_settled(t, "%^sはトラップを解除しようとしたが、作動させてしまった！");
        t.set_off_disarming = true;
        return false;
    }
    // A second, separate roll for a clever monster that failed to notice the trap above, and the
    // only one for a monster that is merely on guard. Success here leaves the trap in place.
    if ((smart || on_guard) && power < 1 + roll_below(skill)) {
        tell_settled(t, "%^sはトラップを避けた。");
        return true;
    }
    return false;
}

void tell_caught(const trap_meeting &t)
{
    // A monster seen setting the trap off is told of already.
    if (t.set_off_disarming && t.seen) return;
    if (t.seen) {
        show_message_format("%^sがあなたの仕掛けたトラップに引っかかった！", t.name);
    } else if (level_map.grid_info[t.y][t.x] & GRID_IN_VIEW) {
        // Out of view, a cry is heard only for kinds that hurt; slowing, confusion and portal
        // traps go off unnoticed.
        show_message("何かがあなたの仕掛けたトラップに引っかかった！");
    } else if (t.kind != SLOWING && t.kind != CONFUSION && t.kind != PORTAL) {
        show_message("ダンジョンのどこかで苦痛の叫び声が聞こえた。");
    }
}

// At player level 30 the base is 900 / 12 + 30 = 105, so the roll gives 109..213 before the
// adjustments. At level 1 it is 5.
int roll_trap_damage(const trap_meeting &t, int skill, int power)
{
    const int level = player->level;
    const int base = level * level / 12 + level;
    int damage = base + roll_below(base) + 4;
    // At most one adjustment applies, the first that fits: a botched disarming triples the damage
    // even for a monster on guard, which would otherwise take a third.
    if (t.set_off_disarming) {
        damage *= 3;
    } else if (t.m->state & MONSTER_STATE_ON_GUARD) {
        damage /= 3;
    } else if (1 + roll_below(t.race->level * 2 + skill) < 1 + roll_below(power)) {
        damage += damage / 3;
    }
    return damage;
}

// The symbol is tested for zero first because strchr also finds the terminating zero, which would
// put a race without a symbol among the defeated.
const char *death_note_for(const monster_entry *race)
{
    const bool defeated = (race->flags[2] & (RF3_DEMON | RF3_UNDEAD)) || (race->flags[1] & RF2_STUPID) ||
                          (race->symbol && std::strchr("Evg", race->symbol));
    return defeated ? "を倒した。" : "は死んだ。";
}

void wound(const trap_meeting &t, int damage)
{
    bool fear = false;
    // A true result ends the matter here, so the fright is told only when the call returns false.
    if (damage_monster(t.monster, damage, &fear, death_note_for(t.race), -1)) return;
    if (fear) tell_seen(t, "%^sは恐怖して逃げだした！");
}

void confuse(const trap_meeting &t, int damage)
{
    monster_instance &m = *t.m;
    const int level = t.race->level;
    // With damage 150 and a level 20 race, strength is 0..224 and must reach 30. A strength of 100
    // gives a fresh confusion of 74, or adds 37 to a running one. Sums are capped at 255 because
    // the counter is a byte.
    const int strength = roll_below(damage * 3 / 2);
    if (t.race->flags[2] & RF3_NO_CONF) {
        learn_seen_monster_flags(t.monster, 2, RF3_NO_CONF);
        tell_seen(t, "しかし%sには効果がなかった！");
    } else if (strength - level - 10 < 0) {
        tell_seen(t, "しかし%sには効果がなかった！");
    } else if (m.confusion) {
        m.confusion = static_cast<byte>(std::min(m.confusion + (strength - level) / 2 - 3, 255));
        tell_seen(t, "%^sはさらに混乱した。");
    } else {
        m.confusion = static_cast<byte>(std::min(strength - level - 6, 255));
        tell_seen(t, "%^sは混乱した。");
    }
    if (player->health_monster == t.monster) player->pending_redraw |= REDRAW_HEALTH;
}

void apply_trap(const trap_meeting &t, int damage)
{
    switch (t.kind) {
    case STURDY: wound(t, damage / 3); break;
    case SLOWING:
        // Uniques are immune. Others resist on a roll below their level, so a level 40 race does
        // so 39 times in 100.
        if ((t.race->flags[0] & RF1_UNIQUE) || roll_below(100) + 1 < t.race->level) {
            tell_seen(t, "しかし%sには効果がなかった！");
        } else {
            // The damage serves as turns and is added to what is left. set_monster_slowness caps
            // the sum and tells only of a start, so a second trap lengthens the slowness silently.
            set_monster_slowness(t.monster, t.m->slow_timer + damage, t.seen);
        }
        break;
    case CONFUSION: confuse(t, damage); break;
    case POISON_GAS: explode_at_grid(-1, BURST_RADIUS, t.y, t.x, damage * 2 / 3, DAMAGE_POISON); break;
    case DRAIN_LIFE: explode_at_grid(-1, BURST_RADIUS, t.y, t.x, damage * 3 / 4, DAMAGE_DRAIN_LIFE); break;
    case LIGHTNING: explode_at_grid(-1, BURST_RADIUS, t.y, t.x, damage * 7 / 8, DAMAGE_LIGHTNING); break;
    case EXPLOSION:
        // Two bursts of three eighths each, so damage 160 makes 60 of fire and 60 of shards.
        explode_at_grid(-1, BURST_RADIUS, t.y, t.x, damage * 3 / 8, DAMAGE_FIRE);
        explode_at_grid(-1, BURST_RADIUS, t.y, t.x, damage * 3 / 8, DAMAGE_SHARDS);
        break;
    case PORTAL:
        tell_seen(t, "%^sはテレポートした。");
        send_monster_away(t.monster, damage / 10 + 5);
        break;
    // Rolls from damage + 1 to twice the damage, and strikes the monsters in sight of the trap
    // rather than only the one that stepped on it.
    case BANISHMENT: project_on_monsters_seen_from(t.y, t.x, roll_below(damage) + damage + 1, DAMAGE_SMITE); break;
    default: wound(t, damage / 2); break;
    }
}

// An explosion trap is spent at once, a sturdy one breaks one time in eight and the others one
// time in three.
bool breaks(int kind)
{
    if (kind == EXPLOSION) return true;
    return roll_below(kind == STURDY ? 8 : 3) == 0;
}

void break_trap(int y, int x)
{
    show_message("トラップは壊れた。");
    set_grid_feature(y, x, FEAT_FLOOR);
    // Clears the grid's remembered mark, which was set while the trap still stood there.
    level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_REMEMBERED);
    if (player_trap_count > 0) player_trap_count--;
}

}  // namespace

void trigger_player_trap(int monster, int y, int x)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark || !check_grid_in_level(y, x)) return;
    const int feature = level_map.feature[y][x];
    if (!is_player_trap_feature(feature)) return;
    monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race) return;

    trap_meeting t{};
    t.monster = monster;
    t.m = &m;
    t.race = race;
    t.y = y;
    t.x = x;
    t.kind = feature - FEAT_PLAYER_TRAP_FIRST;
    if (t.kind > BANISHMENT) t.kind = PLAIN;
    // A blind player sees nothing, even if the monster's visible mark is still set.
    t.seen = m.visible && !player->timed_effects[TIMED_BLIND];
    describe_monster_name(t.name, sizeof t.name, monster, MONSTER_NAME_SUBJECT);

    // A level 20 race has skill 80, doubled to 160 if clever or on guard, and 320 if both.
    int skill = race->level * 2 + 40;
    if (race->flags[1] & RF2_SMART) skill *= 2;
    if (m.state & MONSTER_STATE_ON_GUARD) skill *= 2;
    // A clumsy trapper (the scroll's trap may be anyone's) has no power rather than less.
    const int power = std::max((player->skill_disarm + player->level - 15) / 2, 0);

    bool disarmed = false;
    if (escapes(t, skill, power, &disarmed)) {
        if (disarmed) break_trap(y, x);
        return;
    }
    tell_caught(t);
    // Whether the trap breaks is rolled before it acts, but it is removed last. The removal uses
    // (y, x), the trap's own grid, since a portal may have sent the monster elsewhere by then.
    const bool broken = breaks(t.kind);
    apply_trap(t, roll_trap_damage(t, skill, power));
    project_on_monsters_seen_from(y, x, ALERT_DAMAGE, DAMAGE_ALERT_THEFT);
    if (broken) break_trap(y, x);
}
