// What a projection does to a monster: each damage type's row (resistance, damage,
// note and side effect, and what the player learns of the race), then the one side
// effect that takes, the damage dealt by the player's or a monster's hand, the messages,
// and the engine's counters and the noise.
#include "magic/projection_monsters.h"

#include <algorithm>
#include <cstring>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "magic/projection.h"
#include "magic/teleportation.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_names.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_traits.h"
#include "monsters/monster_visibility.h"
#include "monsters/monsters_state.h"
#include "monsters/summoning.h"
#include "player/player_state.h"
#include "player/stat_tables.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {

// Resolves one projection against the monster on one grid. judge_monster_row turns the damage type
// into a monster_effect holding damage, a note and wished side effects; project_on_monster then
// limits it for uniques and quest monsters, applies at most one main side effect unless the blow
// kills, adds fear, and passes the damage to the player's or the monster's path. The order is
// essential, because a side effect may move or replace the monster, after which index and grid
// must be taken afresh. Shared counters and noise are updated last.
constexpr int MAX_MONSTER_STUN = 200;
constexpr int MAX_MONSTER_CONFUSION = 200;
constexpr int MESSAGE_TYPE_FLEE = 3;
// Symbols of the living dead and the lifeless, which die as things are destroyed.
constexpr const char *LIFELESS_SYMBOLS = "Evg$+~-_";
// Symbols of the races canny enough to see through a thief.
constexpr const char *CANNY_SYMBOLS = "phntyPdDGLOoTuUvV";

constexpr const char *RESISTS = "には耐性がある。";
constexpr const char *RESISTS_MUCH = "にはかなり耐性がある！";
constexpr const char *RESISTS_SOME = "はいくらか耐性を示した。";
constexpr const char *IMMUNE = "は免疫を持っている。";
constexpr const char *UNAFFECTED = "には効果がなかった！";
constexpr const char *SHRINKS = "は光に身をすくめた！";
constexpr const char *SHRIVELS = "は光を受けてしぼんでしまった！";
constexpr const char *DISSOLVES = "はドロドロに溶けた！";

// Everything one row decides for the monster.
struct monster_effect {
    int damage = 0;
    const char *note = nullptr;
    bool but = false;                // the note begins "しかし"
    const char *death_note = "は死んだ。";
    int stun = 0, confusion = 0, fear = 0, slow = 0, haste = 0, sleep = 0, distance = 0;
    bool polymorph = false;
    bool skipped = false;            // the type does nothing to this monster
    bool noticed = false;

    void resisted_by(const char *text, bool with_but)
    {
        note = text;
        but = with_but;
    }
    // A resisted charm: nothing happens and nobody notices.
    void charm_resisted()
    {
        note = UNAFFECTED;
        but = true;
        noticed = false;
        stun = confusion = fear = slow = haste = sleep = distance = 0;
        polymorph = false;
    }
};

// What one call works on: the monster, its race, and whether the player sees it.
struct target_monster {
    int index;
    monster_instance *m;
    const monster_entry *race;
    bool seen;

    bool has(int word, std::uint32_t flag) const { return (race->flags[word] & flag) != 0; }
    // The player learns the flag of the race when the race has it: only from a monster
    // in sight, unless always.
    void learn(int word, std::uint32_t flag, bool always = false) const
    {
        if (always || (seen && test_monster_teaches_lore(index))) learn_race_flags(m->race, word, flag);
    }
    // The test for a zero symbol is needed because strchr finds the terminating null, which would
    // put a race without a symbol in every list.
    bool symbol_in(const char *symbols) const { return race->symbol && std::strchr(symbols, race->symbol); }
    bool english_name_starts(const char *prefix) const
    {
        const char *name = monster_names ? monster_names + race->name : "";
        return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
    }
};

// Resistance by a breath or a like nature.
int resist_damage(int d) { return d * 3 / (roll_below(6) + 7); }
// Stronger than resist_damage: 100 damage becomes 28 on a roll of 0 and 16 on a roll of 5.
int resist_damage_more(int d) { return d * 2 / (roll_below(6) + 7); }

// The monster's saving throw against a charm of power d.
bool makes_save(const target_monster &t, int d, int y, int x)
{
    const int level = t.race->level;
    return roll_below(d) + get_charisma_power_bonus(y, x) + 1 < roll_below(level < 10 ? 4 : level / 2) + level + 1;
}

// The three charm rows where an immune race, half of the uniques and a good save escape.
bool escapes_charm(const target_monster &t, int word, std::uint32_t immunity, int d, int y, int x)
{
    if (t.has(word, immunity)) {
        t.learn(word, immunity);
        return true;
    }
    if (t.has(0, RF1_UNIQUE) && roll_below(2) != 1) return true;
    return makes_save(t, d, y, x);
}

// Does nothing to a race without the flag, so rows can call it unconditionally. Division by 9
// turns 90 damage into 10, and anything below 9 into 0.
void apply_element_immunity(monster_effect &e, const target_monster &t, std::uint32_t immunity)
{
    if (!t.has(2, immunity)) return;
    e.resisted_by(RESISTS_MUCH, true);
    e.damage /= 9;
    t.learn(2, immunity);
}

// A breath-like resistance: the damage scaled by resist, and the flag learnt.
void apply_breath_resistance(monster_effect &e, const target_monster &t, int word, std::uint32_t flag,
                             int (*resist)(int), bool learn = true)
{
    e.resisted_by(RESISTS, true);
    e.damage = resist(e.damage);
    if (learn) t.learn(word, flag);
}

// Marks the monster as on guard, which is also one of the reasons to skip it, so the same monster
// is not alerted twice until fear clears the state. Sleeping, confused, frightened, mindless and
// immobile monsters are skipped as well.
void judge_alert(monster_effect &e, const target_monster &t)
{
    const monster_instance &m = *t.m;
    if (m.sleep || m.confusion || m.fear || t.has(1, RF2_STUPID | RF2_EMPTY_MIND | RF2_WEIRD_MIND) ||
        t.has(0, RF1_NEVER_MOVE) || (m.state & MONSTER_STATE_ON_GUARD)) {
        e.skipped = true;
        return;
    }
    const bool canny = t.symbol_in(CANNY_SYMBOLS) || t.has(1, RF2_SMART);
    const bool first = roll_below(2) == 0;
    if (canny) {
        e.note = first ? "はあなたの狡猾な能力に気づいたようだ。" : "はあなたの抜け目のない作戦を心にとどめている。";
    } else {
        e.note = first ? "はあなたの狡猾な能力を感じたようだ。" : "はあなたの抜け目のない作戦を感じている。";
    }
    t.m->state |= MONSTER_STATE_ON_GUARD;
}

// The row of the damage type, for damage d on entry.
monster_effect judge_monster_row(const target_monster &t, int type, int d, int y, int x)
{
    monster_effect e;
    e.damage = d;
    e.noticed = t.seen;
    // A default that later rows may replace, as light, stone to mud and the smiting types do.
    if (t.has(2, RF3_DEMON | RF3_UNDEAD) || t.symbol_in(LIFELESS_SYMBOLS)) e.death_note = "が倒された。";
    monster_instance &m = *t.m;
    switch (type) {
    case DAMAGE_ARROW:
    case DAMAGE_MAGIC_MISSILE:
    case DAMAGE_MANA:
    case DAMAGE_METEOR:
        break;
    case DAMAGE_HOLY_ORB:
        if (t.has(2, RF3_EVIL)) {
            e.damage *= 2;
            e.note = "はひどい痛手を受けた。";
            t.learn(2, RF3_EVIL);
        }
        break;
    case DAMAGE_WEAK_LIGHT:
        if (t.has(2, RF3_HURT_LITE)) {
            t.learn(2, RF3_HURT_LITE);
            e.note = SHRINKS;
            e.death_note = SHRIVELS;
        } else {
            // Not the same as skipped: an unaffected monster is still made active and counted as
            // hit.
            e.damage = 0;
        }
        break;
    // The Water spirits are recognised by symbol and English name rather than by a flag, so
    // nothing is learned about them.
    case DAMAGE_WATER:
        if (t.race->symbol == 'E' && t.english_name_starts("W")) {
            e.resisted_by(IMMUNE, true);
            e.damage = 0;
        } else if (t.has(2, RF3_RES_WATER)) {
            e.resisted_by(RESISTS, true);
            e.damage /= 9;
            t.learn(2, RF3_RES_WATER);
        }
        break;
    case DAMAGE_PLASMA:
        if (t.has(2, RF3_RES_PLAS)) {
            // The resistance flag is tested before the breath, so a race with both teaches the
            // resistance.
            apply_breath_resistance(e, t, 2, RF3_RES_PLAS, resist_damage);
        } else if (t.english_name_starts("Plasma") || t.has(3, RF4_BRTH_PLAS)) {
            apply_breath_resistance(e, t, 3, RF4_BRTH_PLAS, resist_damage);
        }
        break;
    case DAMAGE_ICE:
        if (t.has(2, RF3_IM_COLD)) {
            // An immune race takes a ninth of the damage and is not stunned; stun belongs to the
            // other branch.
            apply_element_immunity(e, t, RF3_IM_COLD);
        } else {
            e.stun = roll_below(std::min(d / 12, 20)) + 1;
        }
        break;
    case DAMAGE_GRAVITY:
        if (t.has(3, RF4_BRTH_GRAV)) {
            // A low level makes being flung away likelier: at level 30 a roll of 50 gives 30 < 51
            // and a displacement of 10, while a roll of 20 gives slowness instead. The two never
            // occur together.
            apply_breath_resistance(e, t, 3, RF4_BRTH_GRAV, resist_damage);
        } else if (t.race->level < roll_below(127) + 1) {
            e.distance = 10;
        } else {
            e.slow = roll_below(4) + 4;
        }
        break;
    case DAMAGE_INERTIA:
        if (t.has(3, RF4_BRTH_INER)) {
            apply_breath_resistance(e, t, 3, RF4_BRTH_INER, resist_damage);
        } else {
            e.slow = roll_below(4) + 4;
        }
        break;
    case DAMAGE_FORCE:
        if (t.has(3, RF4_BRTH_FORCE)) {
            apply_breath_resistance(e, t, 3, RF4_BRTH_FORCE, resist_damage);
        } else if (roll_below(2) == 0) {
            e.stun = roll_below(std::min(d / 12, 20)) + 1;
        }
        break;
    case DAMAGE_TIME:
        if (t.has(3, RF4_BRTH_TIME)) apply_breath_resistance(e, t, 3, RF4_BRTH_TIME, resist_damage);
        break;
    case DAMAGE_ACID: apply_element_immunity(e, t, RF3_IM_ACID); break;
    case DAMAGE_LIGHTNING: apply_element_immunity(e, t, RF3_IM_ELEC); break;
    case DAMAGE_FIRE: apply_element_immunity(e, t, RF3_IM_FIRE); break;
    case DAMAGE_COLD: apply_element_immunity(e, t, RF3_IM_COLD); break;
    case DAMAGE_POISON: apply_element_immunity(e, t, RF3_IM_POIS); break;
    case DAMAGE_LIGHT:
        if (t.has(3, RF4_BRTH_LITE)) {
            // The final false means that this resistance reduces the damage without teaching the
            // player the breath flag.
            apply_breath_resistance(e, t, 3, RF4_BRTH_LITE, resist_damage_more, false);
        } else if (t.has(2, RF3_HURT_LITE)) {
            t.learn(2, RF3_HURT_LITE);
            e.damage *= 2;
            e.note = SHRINKS;
            e.death_note = SHRIVELS;
        }
        break;
    case DAMAGE_DARK:
        if (t.has(3, RF4_BRTH_DARK)) apply_breath_resistance(e, t, 3, RF4_BRTH_DARK, resist_damage_more, false);
        break;
    case DAMAGE_CONFUSION:
        if (t.has(3, RF4_BRTH_CONFU)) {
            apply_breath_resistance(e, t, 3, RF4_BRTH_CONFU, resist_damage_more, false);
            // Learned even from an unseen monster, which is why the call above is told not to
            // learn.
            t.learn(3, RF4_BRTH_CONFU, true);
        } else if (t.has(2, RF3_NO_CONF)) {
            e.resisted_by(RESISTS_SOME, false);
            e.damage /= 2;
            t.learn(2, RF3_NO_CONF, true);
        } else {
            // With d 100 this is roll_below(11) + 20. The added 1 keeps the bound positive for
            // small damage.
            e.confusion = roll_below(std::min(d / 10, 30) + 1) + 20;
        }
        break;
    case DAMAGE_SOUND:
        if (t.has(3, RF4_BRTH_SOUND)) {
            apply_breath_resistance(e, t, 3, RF4_BRTH_SOUND, resist_damage_more);
        } else {
            e.stun = roll_below(std::min(d / 10, 30)) + 1;
        }
        break;
    case DAMAGE_SHARDS:
        if (t.has(3, RF4_BRTH_SHARD)) apply_breath_resistance(e, t, 3, RF4_BRTH_SHARD, resist_damage);
        break;
    case DAMAGE_NEXUS:
        if (t.has(2, RF3_RES_NEXUS)) {
            apply_breath_resistance(e, t, 2, RF3_RES_NEXUS, resist_damage);
        } else if (t.has(3, RF4_BRTH_NEXUS) || t.english_name_starts("Nexus")) {
            apply_breath_resistance(e, t, 3, RF4_BRTH_NEXUS, resist_damage);
        }
        break;
    case DAMAGE_NETHER:
        // The strongest protection is tested first: undead take nothing, resistant races and
        // nether breathers a fraction, and other evil monsters half. An evil undead therefore
        // never reaches the last case.
        if (t.has(2, RF3_UNDEAD)) {
            e.resisted_by(IMMUNE, true);
            e.damage = 0;
            t.learn(2, RF3_UNDEAD);
        } else if (t.has(2, RF3_RES_NETHR)) {
            apply_breath_resistance(e, t, 2, RF3_RES_NETHR, resist_damage);
        } else if (t.has(3, RF4_BRTH_NETHR)) {
            apply_breath_resistance(e, t, 3, RF4_BRTH_NETHR, resist_damage);
        } else if (t.has(2, RF3_EVIL)) {
            e.resisted_by(RESISTS_SOME, false);
            e.damage /= 2;
            t.learn(2, RF3_EVIL);
        }
        break;
    case DAMAGE_CHAOS:
        if (t.has(2, RF3_RES_CHAOS)) {
            apply_breath_resistance(e, t, 2, RF3_RES_CHAOS, resist_damage);
        } else if (t.has(3, RF4_BRTH_CHAOS)) {
            apply_breath_resistance(e, t, 3, RF4_BRTH_CHAOS, resist_damage);
        } else {
            // Both polymorph and confusion can be requested. Confusion gets its turn only when the
            // polymorph roll in apply_side_effect fails; project_on_monster withdraws the
            // polymorph for uniques and quest monsters.
            e.polymorph = true;
            if (t.has(2, RF3_NO_CONF)) {
                t.learn(2, RF3_NO_CONF);
            } else {
                e.confusion = roll_below(std::min(d / 10 + 1, 61)) + 15;
            }
        }
        break;
    case DAMAGE_DISENCHANT:
        if (t.has(2, RF3_RES_DISEN)) {
            apply_breath_resistance(e, t, 2, RF3_RES_DISEN, resist_damage);
        } else if (t.has(3, RF4_BRTH_DISEN) || t.english_name_starts("Disen")) {
            apply_breath_resistance(e, t, 3, RF4_BRTH_DISEN, resist_damage);
        }
        break;
    case DAMAGE_STONE_TO_MUD:
        if (t.has(2, RF3_HURT_ROCK)) {
            t.learn(2, RF3_HURT_ROCK);
            e.note = "の皮膚がただれた！";
            e.death_note = DISSOLVES;
        } else {
            e.damage = 0;
        }
        break;
    case DAMAGE_SEND_UNDEAD_AWAY:
    case DAMAGE_SEND_EVIL_AWAY:
    case DAMAGE_SEND_AWAY: {
        // A kind of 0 stands for every monster, so neither the filter nor the learning applies to
        // the general form.
        const std::uint32_t kind = type == DAMAGE_SEND_UNDEAD_AWAY ? RF3_UNDEAD
                                   : type == DAMAGE_SEND_EVIL_AWAY ? RF3_EVIL
                                                                   : 0;
        if (kind && !t.has(2, kind)) {
            e.skipped = true;
            break;
        }
        if (kind) t.learn(2, kind);
        // The strength becomes a distance, and apply_side_effect does the actual moving.
        e.distance = d;
        e.damage = 0;
        break;
    }
    case DAMAGE_SCARE_UNDEAD:
    case DAMAGE_SCARE_EVIL:
    case DAMAGE_SCARE: {
        e.damage = 0;
        bool saved;
        if (type == DAMAGE_SCARE) {
            // Only the general form honours RF3_NO_FEAR and the unique's coin toss; the undead and
            // evil forms rely on the saving throw alone.
            saved = escapes_charm(t, 2, RF3_NO_FEAR, d, y, x);
        } else {
            const std::uint32_t kind = type == DAMAGE_SCARE_UNDEAD ? RF3_UNDEAD : RF3_EVIL;
            if (!t.has(2, kind)) {
                e.skipped = true;
                break;
            }
            t.learn(2, kind);
            saved = makes_save(t, d, y, x);
        }
        if (saved) {
            e.charm_resisted();
        } else {
            e.fear = roll_dice(3, d / 2) + 1;
        }
        break;
    }
    case DAMAGE_SMITE_UNDEAD:
    case DAMAGE_SMITE_EVIL:
    case DAMAGE_SMITE: {
        const std::uint32_t kind = type == DAMAGE_SMITE_UNDEAD ? RF3_UNDEAD : type == DAMAGE_SMITE_EVIL ? RF3_EVIL : 0;
        // Monsters of the wrong kind are skipped completely, while the right kind takes full
        // damage without a save.
        if (kind && !t.has(2, kind)) {
            e.skipped = true;
            break;
        }
        if (kind) t.learn(2, kind);
        e.note = "は身震いした。";
        e.death_note = DISSOLVES;
        break;
    }
    case DAMAGE_ALERT_THEFT: judge_alert(e, t); break;
    case DAMAGE_CLONE:
        e.damage = 0;
        // Cloning first heals the original completely and speeds it up; the note appears only if
        // breeding succeeded.
        m.hp = m.max_hp;
        e.haste = roll_below(25) + 25;
        if (breed_monster(t.index)) e.note = "が殖えた！";
        break;
    case DAMAGE_POLYMORPH:
        e.damage = 0;
        // With d 50 and a roll of 20 the left side is 31, so a level 40 race resists and a level
        // 30 race does not. The max keeps the bound at 1 or more for weak spells. Success here is
        // only a request: apply_side_effect rolls again.
        if (t.has(0, RF1_UNIQUE) || (m.state & MONSTER_STATE_QUEST_ROOM) ||
            roll_below(std::max(d - 10, 1)) + 11 < t.race->level) {
            e.charm_resisted();
        } else {
            e.polymorph = true;
        }
        break;
    case DAMAGE_HEAL:
        e.damage = 0;
        // The monster wakes even if it is at full health, in which case the rest counts as
        // resisted and unnoticed.
        m.sleep = 0;
        m.state |= MONSTER_STATE_ACTIVE;
        if (m.hp >= m.max_hp) {
            e.charm_resisted();
        } else {
            // Added as int and capped at max_hp before narrowing, so a large d cannot overflow the
            // 16-bit field.
            m.hp = static_cast<std::int16_t>(std::min(m.hp + d, static_cast<int>(m.max_hp)));
            e.note = "は体力を回復したようだ。";
        }
        if (player->health_monster == t.index) player->pending_redraw |= REDRAW_HEALTH;
        break;
    case DAMAGE_HASTE:
        e.damage = 0;
        e.haste = roll_below(50) + 50;
        break;
    case DAMAGE_SLOW:
        e.damage = 0;
        if (escapes_charm(t, 2, RF3_NO_SLOW, d, y, x)) {
            e.charm_resisted();
        } else {
            e.slow = d;
        }
        break;
    case DAMAGE_CONFUSE:
        e.damage = 0;
        if (escapes_charm(t, 2, RF3_NO_CONF, d, y, x)) {
            e.charm_resisted();
        } else {
            e.confusion = roll_dice(3, d / 2) + 1;
        }
        break;
    case DAMAGE_SLEEP:
        e.damage = 0;
        if (escapes_charm(t, 2, RF3_NO_SLEEP, d, y, x)) {
            e.charm_resisted();
        } else {
            e.note = "は眠り込んでしまった！";
            // Only recorded here; the hurt functions write the sleep after the damage has been
            // dealt.
            e.sleep = 500;
        }
        break;
    case DAMAGE_DRAIN_LIFE:
        if (t.has(2, RF3_DEMON) || t.has(2, RF3_UNDEAD) || t.symbol_in(LIFELESS_SYMBOLS)) {
            t.learn(2, RF3_UNDEAD);
            t.learn(2, RF3_DEMON);
            e.damage = 0;
            // Cancels the notice as well, so draining the lifeless goes unreported by the return
            // value.
            e.charm_resisted();
        }
        break;
    // Types that concern only terrain, objects or the player end here, as do unknown numbers.
    default:
        e.skipped = true;
        break;
    }
    return e;
}

// Requires a note; both callers test for one first.
void print_note(const char *name, const monster_effect &e)
{
    show_message_format(e.but ? "しかし%^s%s" : "%^s%s", name, e.note);
}

// The note, or else the pain, of a monster that lived; a mimic is unmasked first. seen
// is whether the player saw it when the projection struck, so a monster sent out of
// sight is still seen to vanish.
void tell_of_survivor(int m, int y, int x, char *name, std::size_t size, const monster_effect &e, bool seen)
{
    if (e.note && seen) {
        if (monster_list[m].mimic_kind) {
            // The mask must come off before the name is built again, because the name in the
            // buffer was made while the monster still passed for something else.
            reveal_mimic(y, x, true);
            describe_monster_name(name, size, m, MONSTER_NAME_SUBJECT);
        }
        print_note(name, e);
    } else if (e.damage > 0) {
        print_monster_pain(m, e.damage);
    }
}

// The one side effect that takes, by priority. Returns the monster now on the grid
// (another after a polymorph, 0 when its new form could not be placed) and moves y, x
// with a monster sent away.
int apply_side_effect(int m, int *y, int *x, monster_effect &e)
{
    monster_instance &monster = monster_list[m];
    const monster_entry &race = *lookup_monster_race(monster.race);
    // The level resists once more: a level 60 race changes only on a roll of 60 or more. On
    // failure the other side effects get their chance.
    if (e.polymorph && roll_below(90) + 1 > race.level) {
        // Set before the new race is picked, so it stands if the pick returns the same race; in
        // that case the damage still applies.
        e.note = UNAFFECTED;
        e.but = true;
        const int new_race = pick_polymorph_race(m);
        if (new_race == monster.race) return m;
        e.noticed = true;
        e.note = "が変身した！";
        // The old monster has to leave the grid before the new one can be placed. From here on the
        // references taken at the top no longer describe the target, so the result is read from
        // the grid.
        remove_monster_by_index(m);
        spawn_monster_with_company(*y, *x, new_race, false, false);
        // The damage was meant for the old form, so the new one starts unharmed.
        e.damage = 0;
        return level_map.monster_index[*y][*x] > 0 ? level_map.monster_index[*y][*x] : 0;
    }
    if (e.distance) {
        e.noticed = true;
        e.note = "が消え去った！";
        send_monster_away(m, e.distance);
        *y = monster.y;
        *x = monster.x;
        return m;
    }
    bool stun_or_confusion = false;
    // The else-if chain ranks stun over confusion over slowness over haste. Races breathing sound
    // or force fall through to the next request, but a race with RF3_NO_STUN uses up its turn here
    // and learns nothing worse than a message.
    if (e.stun && !(race.flags[3] & (RF4_BRTH_SOUND | RF4_BRTH_FORCE))) {
        e.noticed = true;
        int stun = e.stun;
        if (monster.stun) {
            e.note = "はひどくもうろうとした。";
            // Repeated stuns add only half: 50 already there and 9 new make 54. The cap of 200
            // keeps the sum within a byte.
            stun = monster.stun + e.stun / 2;
        } else {
            e.note = "はもうろうとした。";
        }
        if (race.flags[2] & RF3_NO_STUN) {
            if (monster.visible && test_monster_teaches_lore(m)) learn_race_flags(monster.race, 2, RF3_NO_STUN);
            e.note = UNAFFECTED;
            e.but = true;
        } else {
            monster.stun = static_cast<byte>(std::min(stun, MAX_MONSTER_STUN));
        }
        stun_or_confusion = true;
    } else if (e.confusion && !(race.flags[2] & RF3_NO_CONF) && !(race.flags[3] & (RF4_BRTH_CONFU | RF4_BRTH_CHAOS))) {
        e.noticed = true;
        int confusion = e.confusion;
        if (monster.confusion) {
            e.note = "はさらに混乱したようだ。";
            confusion = monster.confusion + e.confusion / 2;
        } else {
            e.note = "は混乱したようだ。";
        }
        monster.confusion = static_cast<byte>(std::min(confusion, MAX_MONSTER_CONFUSION));
        stun_or_confusion = true;
    } else if (e.slow) {
        // Adds to the running timer, so repeated slowing lengthens the effect.
        set_monster_slowness(m, monster.slow_timer + e.slow, monster.visible != 0);
    } else if (e.haste) {
        set_monster_haste(m, monster.haste_timer + e.haste, monster.visible != 0);
    }
    if (stun_or_confusion && player->health_monster == m) player->pending_redraw |= REDRAW_HEALTH;
    return m;
}

// Dealt by the player: experience, drops and the death message come with the damage.
void hurt_by_player(int m, int y, int x, char *name, std::size_t size, monster_effect &e, int who, bool seen)
{
    bool frightened = false;
    // A true result means the monster is dead, and its slot must not be used afterwards; hence the
    // early return before any note, fear or sleep.
    if (damage_monster(m, e.damage, &frightened, seen ? e.death_note : "", who)) {
        if (!seen) projection_counters.unseen_deaths++;
        return;
    }
    tell_of_survivor(m, y, x, name, size, e, seen);
    if ((frightened || e.fear) && seen) {
        show_message_of_type_format(MESSAGE_TYPE_FLEE, 0, "%^sは恐怖して逃げ出した！", name);
    }
    if (e.sleep) monster_list[m].sleep = static_cast<std::int16_t>(e.sleep);
}

// Dealt by another monster: no experience, and the kill is settled here.
void hurt_by_monster(int m, int y, int x, char *name, std::size_t size, monster_effect &e, int who, bool seen)
{
    monster_instance &monster = monster_list[m];
    if (player->health_monster == m) player->pending_redraw |= REDRAW_HEALTH;
    // Any hit wakes the monster. A sleep effect is therefore written at the very end, or this line
    // would undo it.
    monster.sleep = 0;
    monster.state |= MONSTER_STATE_ACTIVE;
    // The floor of -32768 keeps the result inside the 16-bit field. Death needs a value below 0,
    // so a monster at exactly 0 lives on.
    monster.hp = static_cast<std::int16_t>(std::max(monster.hp - e.damage, -32768));
    if (monster.hp < 0) {
        if (seen && e.note) {
            if (monster.mimic_kind) {
                reveal_mimic(y, x, true);
                describe_monster_name(name, size, m, MONSTER_NAME_SUBJECT);
            }
            print_note(name, e);
        } else {
            projection_counters.unseen_deaths++;
        }
        // The kill is settled while the slot still holds the monster; removal must come second.
        settle_monster_kill(m, who);
        remove_monster_by_index(m);
        return;
    }
    tell_of_survivor(m, y, x, name, size, e, seen);
    if (e.sleep) monster.sleep = static_cast<std::int16_t>(e.sleep);
}

// Sound always sets the noise to 10000. Otherwise only the player's first monster hit with real
// damage adds to it, so a ball striking ten monsters is heard once. The caller must increment
// monsters_hit beforehand, or the test for 1 would miss that first hit.
void make_projection_noise(int type, int damage, int who)
{
    if (type == DAMAGE_SOUND) {
        player_noise = 10000;
    } else if (projection_counters.monsters_hit == 1 && who < 0 && damage != 0) {
        player_noise = static_cast<std::int16_t>(std::min(player_noise + player->noise / 2 + 1000, 10000));
    }
}

}  // namespace

// Returns whether the player noticed. Monsters on sight-blocking grids are not affected, and a
// monster's own projection passes over it. When a polymorph leaves the grid empty the function
// returns early, without counting a hit.
bool project_on_monster(int who, int y, int x, int damage, int type, std::uint32_t)
{
    if (!monster_list || !check_grid_in_level(y, x) || check_grid_blocks_sight(y, x)) return false;
    int m = level_map.monster_index[y][x];
    if (m <= 0 || m >= monster_high_mark || m == who) return false;
    const monster_entry *race = lookup_monster_race(monster_list[m].race);
    if (!race) return false;

    target_monster target{m, &monster_list[m], race, monster_list[m].visible != 0};
    char name[MONSTER_NAME_SIZE];
    // Built before anything can change the monster, so the message about a transformation names
    // the old form.
    describe_monster_name(name, sizeof name, m, MONSTER_NAME_SUBJECT);
    monster_effect e = judge_monster_row(target, type, damage, y, x);
    if (e.skipped) return false;
    monster_instance &monster = monster_list[m];
    monster.state |= MONSTER_STATE_ACTIVE;
    if (who < 0) monster.state |= MONSTER_STATE_HIT_BY_MISSILE;

    if (target.has(0, RF1_UNIQUE) || (monster.state & MONSTER_STATE_QUEST_ROOM)) e.polymorph = false;
    if (who > 0) {
        // Another monster can never finish off a unique: with 40 hit points and 100 damage the
        // damage becomes 40, leaving 0, and death needs less than 0. Quest monsters take nothing
        // at all from other monsters.
        if (target.has(0, RF1_UNIQUE)) e.damage = std::min<int>(e.damage, monster.hp);
        if (monster.state & MONSTER_STATE_QUEST_ROOM) e.damage = 0;
    }

    // Matches the rule that death comes below 0 hit points. A blow that will kill skips the side
    // effects, so a dying monster is not sent away or transformed first.
    if (e.damage > monster.hp) {
        e.note = e.death_note;
        e.but = false;
    } else {
        // May change the index and move y and x, and everything below uses the new values.
        m = apply_side_effect(m, &y, &x, e);
        if (!m) return e.noticed;
    }
    if (e.fear) {
        set_monster_fear(m, monster_list[m].fear + e.fear, true);
        // A frightened monster drops its guard, so it can be alerted to theft again later.
        monster_list[m].state &= ~MONSTER_STATE_ON_GUARD;
    }

    // Read before the damage, since a killed monster's slot no longer tells its race.
    const int race_now = monster_list[m].race;
    if (who < 0) {
        hurt_by_player(m, y, x, name, sizeof name, e, who, target.seen);
    } else {
        hurt_by_monster(m, y, x, name, sizeof name, e, who, target.seen);
    }

    // A slot with race 0 is empty, which is the case after a kill.
    if (monster_list[m].race) refresh_monster_visibility(m, false);
    redraw_grid(y, x);
    if (player->recall_race == race_now) player->pending_window |= WINDOW_MONSTER_RECALL;
    projection_counters.monsters_hit++;
    projection_counters.last_hit_y = y;
    projection_counters.last_hit_x = x;
    make_projection_noise(type, e.damage, who);
    return e.noticed;
}

// Returns 0 without a valid monster on the grid or when it has no mind to charm; a weird mind is
// swayed in one roll out of ten. The statistic is clamped so that it cannot index outside the
// table.
int get_charisma_power_bonus(int y, int x)
{
    if (!monster_list || !check_grid_in_level(y, x)) return 0;
    const int m = level_map.monster_index[y][x];
    const monster_entry *race = m > 0 && m < monster_high_mark ? lookup_monster_race(monster_list[m].race) : nullptr;
    if (!race || (race->flags[1] & (RF2_STUPID | RF2_EMPTY_MIND))) return 0;
    if ((race->flags[1] & RF2_WEIRD_MIND) && pick_random_below(10) != 0) return 0;
    const int row = std::clamp<int>(player->stat_index[STAT_CHR], 0, STAT_TABLE_ROWS - 1);
    return charisma_power_table[row];
}

// Leaves the grid alone unless a live monster stands there. Clearing mimic_kind also stops the
// hurt functions from unmasking the same monster twice.
void reveal_mimic(int y, int x, bool announce)
{
    if (!monster_list || !check_grid_in_level(y, x)) return;
    const int m = level_map.monster_index[y][x];
    if (m <= 0 || m >= monster_high_mark || !monster_list[m].race) return;
    monster_list[m].mimic_kind = 0;
    monster_list[m].state &= ~MONSTER_STATE_DETECTED;
    if (announce) show_message("ミミックだ！");
    redraw_grid(y, x);
}
