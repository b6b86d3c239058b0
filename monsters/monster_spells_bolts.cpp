// The balls, bolts and beams of monsters (the spells of RF5): each ball's radius and
// words by the caster's power, the thunderbolt of the strongest lightning casters, the
// storm that is felt rather than seen, the elemental and mana bolts, the three beams
// and the holy orb.
#include "core/message_line.h"
#include "core/random.h"
#include "magic/projection.h"
#include "monsters/monster_spell_blind_messages.h"
#include "monsters/monster_spell_cast.h"
#include "monsters/monster_spells.h"

namespace {

constexpr int SPELL_BALL_ELEC = 129;
constexpr int SPELL_BALL_STORM = 139;
constexpr int SPELL_BOLT_MANA = 153;
constexpr int SPELL_BEAM_ELEC = 155;
constexpr int SPELL_BEAM_ICE = 156;
constexpr int SPELL_BEAM_NETHR = 157;
constexpr int THUNDERBOLT_POWER = 39;   // above it one lightning ball in three is a thunderbolt
constexpr int STRONG_BOLT_POWER = 49;
constexpr int BEAM_REACH = 10;
constexpr int ICE_SPEAR_REACH = 12;

// A step may bring its own words for a blind player; a null there falls back to the message of the
// spell number.
const char *blind_text_of(const spell_cast &c, const spell_step &step)
{
    return step.blind_text ? step.blind_text : monster_spell_blind_message(c.spell);
}

// The caster's power picks the step, which sets the radius and the words, while the damage comes
// from the spell's row and does not depend on the step.
void cast_ball(const spell_cast &c, const spell_step_list &list)
{
    const spell_step &step = pick_spell_step(list, c.power);
    int radius = step.radius;
    const int damage = compute_spell_damage(c.monster, c.spell);
    // The storm gives two messages: the gesture, or its blind form, and then the step's text,
    // shown to blind and seeing players alike and without the caster's name.
    if (c.spell == SPELL_BALL_STORM) {
        announce_spell(c, "%^sが流れるような身振りをした。");
        show_message(step.seen_text);
    } else if (c.spell == SPELL_BALL_ELEC && c.power > THUNDERBOLT_POWER && pick_random_below(3) == 0) {
        // The thunderbolt trades its area for nothing but the words: radius 0 confines it to the
        // target grid, and the damage stays as computed above.
        radius = 0;
        tell_spell(c, "%^sが強力な雷の一撃をあなたにぶつけた！", blind_text_of(c, step));
    } else {
        tell_spell(c, step.seen_text, blind_text_of(c, step));
    }
    // The target is the grid handed to the cast, which may be one next to the player.
    project_monster_ball(c.monster, list.type, damage, radius, c.target_y, c.target_x);
}

void cast_bolt(const spell_cast &c)
{
    // The index holds because cast_ball_or_bolt sends only numbers within the bolt table here.
    const bolt_spell_row &row = bolt_spell_rows[c.spell - BOLT_SPELL_FIRST];
    if (c.blind) {
        show_message_format(monster_spell_blind_message(c.spell), c.name);
    } else {
        // The word for a strong bolt appears from power 50; it does not alter the damage, which
        // already grows with power.
        show_message_format("%^sが%s%sの呪文を唱えた。", c.name, c.power > STRONG_BOLT_POWER ? "強力な" : "", row.name);
    }
    project_monster_bolt(c.monster, row.type, compute_spell_damage(c.monster, c.spell));
}

// Chooses between two names for the same mana bolt. At level 60 the power must exceed 6 to be
// called strong; at level 30 the limit of 4 decides, so power 5 is enough.
void cast_mana_bolt(const spell_cast &c)
{
    const bool strong = c.power > 4 && c.power > c.level / 10;
    announce_spell(c, strong ? "%^sが魔力の矢の呪文を唱えた。" : "%^sがマジック・ミサイルの呪文を唱えた。");
    project_monster_bolt(c.monster, DAMAGE_MANA, compute_spell_damage(c.monster, c.spell));
}

// Lightning and ice have fixed words, while the nether beam takes its words from a step chosen by
// power. The ice spear reaches 12 grids, the other two 10.
void cast_beam(const spell_cast &c)
{
    const int damage = compute_spell_damage(c.monster, c.spell);
    if (c.spell == SPELL_BEAM_ELEC) {
        announce_spell(c, "%^sが煌めく稲妻を放った。");
        project_monster_beam(c.monster, DAMAGE_LIGHTNING, damage, BEAM_REACH);
    } else if (c.spell == SPELL_BEAM_ICE) {
        announce_spell(c, "%^sがアイス・スピアの呪文を唱えた。");
        project_monster_beam(c.monster, DAMAGE_ICE, damage, ICE_SPEAR_REACH);
    } else {
        const spell_step_list *list = find_spell_steps(SPELL_BEAM_NETHR);
        const spell_step &step = pick_spell_step(*list, c.power);
        tell_spell(c, step.seen_text, blind_text_of(c, step));
        project_monster_beam(c.monster, DAMAGE_NETHER, damage, BEAM_REACH);
    }
}

}  // namespace

// The order of the tests matters: the nether beam has a step list too, so it must be caught before
// the lookup or it would be cast as a ball. A number that matches nothing here has no effect,
// though its mana is already paid.
void cast_ball_or_bolt(spell_cast &c)
{
    if (c.spell >= BOLT_SPELL_FIRST && c.spell < BOLT_SPELL_FIRST + BOLT_SPELL_COUNT) {
        cast_bolt(c);
    } else if (c.spell == SPELL_BOLT_MANA) {
        cast_mana_bolt(c);
    } else if (c.spell >= SPELL_BEAM_ELEC && c.spell <= SPELL_BEAM_NETHR) {
        cast_beam(c);
    } else if (const spell_step_list *list = find_spell_steps(c.spell)) {
        cast_ball(c, *list);
    }
}
