// Casting monster spells: the mana paid, a disguise dropped, the failure roll, the
// spell's own effect (by word, in the monster_spells_* and monster_summons units), and
// what the monster and the player learn from it; the damage of spells and breaths and
// the projections a monster sends from its grid.
#include "monsters/monster_spells.h"

#include <algorithm>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "magic/projection.h"
#include "magic/projection_monsters.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_spell_blind_messages.h"
#include "monsters/monster_spell_cast.h"
#include "monsters/monsters_state.h"
#include "player/player_state.h"
#include "world/interrupt.h"
#include "world/world_state.h"

namespace {

constexpr int SPELL_WOUND = 180;
constexpr int WOUND_STRONG_POWER = 75;     // above it the curse of wounds does power + 150
// The numbers below this one, 96 to 127, are the innate attacks and breaths, which skip the
// failure roll.
constexpr int FIRST_SPELL_THAT_FAILS = 128;
constexpr int SPELL_TROLL_KIN = 207;       // the trolls come without a stir
constexpr int DAMAGE_DRAWS = 100;          // a draw outside the spread this often is held to it
constexpr int BREATH_REACH = 20;

// Looks a monster up by its index. Index 0, an index at or past the high mark, and a slot whose
// race is 0 give null, so callers test the pointer before they read the grid, race or hit points.
const monster_instance *caster(int monster)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark || monster_list[monster].race == 0) {
        return nullptr;
    }
    return &monster_list[monster];
}

// Rolls whether the cast is lost. The chance falls by one percent for four levels: level 1 gives
// 25 - 1 = 24, level 40 gives 25 - 10 = 15, and from level 97 on it is 0 or less, so the roll
// cannot fail. Stupid races skip the roll.
bool fails(const spell_cast &c)
{
    if (c.spell < FIRST_SPELL_THAT_FAILS || (c.race->flags[1] & RF2_STUPID)) return false;
    int fail = 25 - (c.level + 3) / 4;
    // Stun sets a floor and adds nothing: a level 97 caster goes from 0 to 10 percent, while a
    // level 1 caster stays at 24.
    if (c.m->stun) fail = std::max(fail, 10);
    return pick_random_below(100) < fail;
}

// Reveals the monster first and names it afterwards, with the indefinite form, since the player is
// meeting it just now. The health display moves to it only when no other monster is being tracked.
void drop_disguise(int monster, monster_instance &m)
{
    reveal_mimic(m.y, m.x, false);
    char name[MONSTER_NAME_SIZE];
    describe_monster_name(name, sizeof name, monster, MONSTER_NAME_INDEFINITE);
    show_message_format("%^sが現れた。", name);
    if (player->health_monster == 0) track_monster_health(monster);
}

// Picks the unit by the flag word the number belongs to: 180 gives (180 - 96) / 32 = 2, the third
// word. The default takes 192 to 223, because the caller has already refused numbers outside 96 to
// 223.
void cast_by_word(spell_cast &c)
{
    switch ((c.spell - MONSTER_SPELL_FIRST) / 32) {
    case 0: cast_innate_spell(c); break;
    case 1: cast_ball_or_bolt(c); break;
    case 2: cast_other_spell(c); break;
    default: cast_summons(c); break;
    }
}

}  // namespace

// ---------------------------------------------------------------- what a cast tells

void tell_spell(const spell_cast &c, const char *seen_text, const char *blind_text)
{
    // A null text means silence for that case. The text is used as a format, with the caster's
    // name as its one argument.
    const char *text = c.blind ? blind_text : seen_text;
    if (text) show_message_format(text, c.name);
}

// Pairs the given words with the blind message kept for the spell number, for spells whose blind
// wording does not vary.
void announce_spell(const spell_cast &c, const char *seen_text)
{
    tell_spell(c, seen_text, monster_spell_blind_message(c.spell));
}

// Stricter than tell_spell: it needs a visible caster as well as a player who can see, and it has
// no words for the blind.
void tell_if_seen(const spell_cast &c, const char *text)
{
    if (c.seen) show_message_format(text, c.name);
}

bool player_saves_against_spell() { return pick_random_below(100) < player->skill_save; }

void disturb_by_spell() { interrupt_player_action(0, 0); }

// ---------------------------------------------------------------- casting

int cast_monster_spell(int monster, int spell, int target_y, int target_x)
{
    // Both checks come before any state changes, so a refused call costs no mana and returns 0.
    if (spell < MONSTER_SPELL_FIRST || spell > MONSTER_SPELL_LAST) return 0;
    const monster_instance *found = caster(monster);
    const monster_entry *race = found ? lookup_monster_race(found->race) : nullptr;
    if (!race) return 0;
    monster_instance &m = monster_list[monster];
    // Kept as a copy because the spell may carry the caster off. The slot is compared with it
    // afterwards, and lore and deaths are booked to it even when the monster is gone.
    const int race_index = m.race;
    const int row = spell - MONSTER_SPELL_FIRST;

    spell_cast c{};
    c.monster = monster;
    c.m = &m;
    c.race = race;
    c.spell = spell;
    // Level and power are raised to at least 1, so the rolls and divisions that use them do not
    // start from zero.
    c.level = std::max<int>(race->level, 1);
    c.power = std::max<int>(race->spell_power, 1);
    c.blind = player->timed_effects[TIMED_BLIND] != 0;
    c.seen = m.visible && !c.blind;
    c.target_y = target_y;
    c.target_x = target_x;

    // Paid before the failure roll, so a failed cast costs mana too. The floor at 0 matters
    // because mana is a byte: 3 - 5 would otherwise wrap round to 254.
    m.mana = static_cast<byte>(std::max(m.mana - monster_spell_rows[row].mana, 0));
    if (player->health_monster == monster) player->pending_redraw |= REDRAW_MONSTER_MANA;
    // Must come before the names below are built, so that they describe the monster as revealed.
    if (c.seen && m.mimic_kind) drop_disguise(monster, m);
    // Two names are fixed before the effect runs: one as the subject of messages, one in the
    // indefinite form for naming a killer.
    describe_monster_name(c.name, sizeof c.name, monster, MONSTER_NAME_SUBJECT);
    describe_monster_name(c.killer, sizeof c.killer, monster, MONSTER_NAME_SEEN | MONSTER_NAME_INDEFINITE);
    // The race learns from what was seen before the spell could carry its caster off.
    const bool teaches = c.seen && test_monster_teaches_lore(monster);

    if (spell != SPELL_TROLL_KIN) disturb_by_spell();
    // A failed cast still returns 1, but it leaves the sure-spell state set and teaches nothing
    // about the spell.
    if (fails(c)) {
        show_message_format("%^sは呪文を唱えようとしたが失敗した。", c.name);
        return 1;
    }
    m.state &= ~MONSTER_STATE_SURE_SPELL;
    cast_by_word(c);

    // True only while the slot still holds the caster's race. If the spell removed the caster, the
    // slot's contents must not be given what this cast taught.
    if (monster_list[monster].race == race_index) {
        learn_player_defence_by_effect(monster, monster_spell_weights[row].defence_type);
        m.min_range = 0;
    }
    if (teaches) {
        // The lore word and bit come from the row: spell 180 is row 84, so word 3 + 2 = 5 (RF6)
        // and bit 20. Word 3 is RF4, as the flag words count from 0.
        learn_race_flags(race_index, 3 + row / 32, 1u << (row % 32));
        count_monster_cast(race_index);
    }
    if (player->wizard_mode && monster_list[monster].race == race_index) {
        show_message_format("%^sの残MPは%iだ。", c.name, static_cast<int>(m.mana));
    }
    if (player->dead) count_character_death_by(race_index);
    return 1;
}

// ---------------------------------------------------------------- damage

int compute_spell_damage(int monster, int spell)
{
    // The damage is a normal draw about a base, held within a spread. With power 40 and the row
    // {4, 5, 2, 6} the base is 40 x 5 / 2 = 100, the spread 200 / 6 = 33 and the deviation 16 or
    // 17, so the result lies from 67 to 133.
    const monster_instance *m = caster(monster);
    const monster_entry *race = m ? lookup_monster_race(m->race) : nullptr;
    if (!race || spell < MONSTER_SPELL_FIRST || spell > MONSTER_SPELL_LAST) return 0;
    const monster_spell_row &row = monster_spell_rows[spell - MONSTER_SPELL_FIRST];
    const int power = std::max<int>(race->spell_power, 1);
    // The divisor is raised to 1 because the rows of zeros would otherwise divide by zero; their
    // multiplier of 0 then gives a base of 0 and no damage.
    int base = power * row.multiplier / std::max<int>(row.divisor, 1);
    // The curse jumps at this point: power 75 gives 75 x 5 / 2 = 187, power 76 gives 226.
    if (spell == SPELL_WOUND && power > WOUND_STRONG_POWER) base = power + 150;
    if (base <= 0) return 0;
    // A variance of at least 4 keeps the spread within half the base, so the damage cannot drop
    // below half of it. The spread is also capped at 100 points for large bases.
    const int variance = std::max<int>(row.variance, 4);
    const int spread = std::min(base * 2 / variance, 100);
    const int deviation = divide_with_random_rounding(base, variance);
    int damage = base;
    for (int draws = 0; draws < DAMAGE_DRAWS; draws++) {
        damage = pick_normal_value(static_cast<std::int16_t>(base), static_cast<std::int16_t>(deviation));
        if (damage >= base - spread && damage <= base + spread) return damage;
    }
    // Reached only when no draw fell inside the spread; the last one is then moved to the nearer
    // edge.
    return std::clamp(damage, base - spread, base + spread);
}

// Divides the hit points by the type's divisor, then applies its cap: acid from 900 hit points
// does 300, and from 6000 it does 1600 instead of 2000. Negative hit points count as 0.
int compute_breath_damage(int hp, int type, bool powerful)
{
    int divisor = 0;
    int cap = 0;
    switch (type) {
    case DAMAGE_ACID: case DAMAGE_LIGHTNING: case DAMAGE_FIRE: case DAMAGE_COLD:
        divisor = 3, cap = 1600;
        break;
    case DAMAGE_POISON:
        divisor = 3, cap = 800;
        break;
    // For mana and time a powerful race gains a higher cap but the same divisor; for plasma,
    // force, gravity, inertia and sound both change. Gravity from 1000 hit points does 250 if
    // powerful, 125 if not.
    case DAMAGE_MANA:
        divisor = 3, cap = powerful ? 400 : 250;
        break;
    case DAMAGE_PLASMA: case DAMAGE_FORCE:
        divisor = powerful ? 3 : 6, cap = powerful ? 400 : 150;
        break;
    case DAMAGE_TIME:
        divisor = 3, cap = powerful ? 400 : 150;
        break;
    case DAMAGE_GRAVITY:
        divisor = powerful ? 4 : 8, cap = powerful ? 300 : 150;
        break;
    case DAMAGE_INERTIA:
        divisor = powerful ? 4 : 8, cap = powerful ? 400 : 150;
        break;
    case DAMAGE_LIGHT: case DAMAGE_DARK: case DAMAGE_CONFUSION:
        divisor = 6, cap = 400;
        break;
    case DAMAGE_SOUND:
        divisor = powerful ? 4 : 9, cap = powerful ? 500 : 150;
        break;
    case DAMAGE_SHARDS: case DAMAGE_CHAOS: case DAMAGE_DISENCHANT:
        divisor = 6, cap = 500;
        break;
    case DAMAGE_NEXUS:
        divisor = 6, cap = 450;
        break;
    case DAMAGE_NETHER:
        divisor = 6, cap = 550;
        break;
    // Leaving here also keeps the initial divisor of 0 from reaching the division below.
    default:
        return 0;
    }
    return std::min(std::max(hp, 0) / divisor, cap);
}

// ---------------------------------------------------------------- projections

bool project_monster_bolt(int monster, int type, int damage)
{
    const monster_instance *m = caster(monster);
    if (!m) return false;
    // Aims at the player's own grid; a target grid chosen for the spell is used by balls, not by
    // bolts, beams or breaths.
    return run_bolt_projection(monster, PROJECTION_MAX_RANGE, m->y, m->x, player->grid_y, player->grid_x, damage,
                               type, 0);
}

bool project_monster_beam(int monster, int type, int damage, int radius)
{
    const monster_instance *m = caster(monster);
    if (!m) return false;
    return run_beam_projection(monster, radius, m->y, m->x, player->grid_y, player->grid_x, damage, type,
                               PROJECT_GRIDS | PROJECT_OBJECTS);
}

bool project_monster_ball(int monster, int type, int damage, int radius, int y, int x)
{
    const monster_instance *m = caster(monster);
    if (!m) return false;
    return run_ball_projection(monster, radius, m->y, m->x, y, x, damage, type, 0, 0);
}

bool project_monster_breath(int monster, int type, int damage, int arc_degrees)
{
    const monster_instance *m = caster(monster);
    const monster_entry *race = m ? lookup_monster_race(m->race) : nullptr;
    if (!race) return false;
    // The arc divides below, so it must not be 0. With 20 degrees an ordinary race gets 60 x 20 /
    // 20 = 60; a powerful one with 40 degrees gets 120 x 20 / 40 = 60 as well, so its wider arc
    // does not cost it strength.
    arc_degrees = std::max(arc_degrees, 1);
    // A wider source keeps the breath's strength farther out.
    const int diameter = ((race->flags[1] & RF2_POWERFUL) ? 120 : 60) * BREATH_REACH / arc_degrees;
    return run_projection(monster, BREATH_REACH, m->y, m->x, player->grid_y, player->grid_x, damage, type,
                          PROJECT_ARC | PROJECT_BALL | PROJECT_GRIDS | PROJECT_OBJECTS | PROJECT_MONSTERS |
                              PROJECT_PLAYER,
                          arc_degrees, diameter);
}

bool project_monster_aura(int monster, int type, int damage, int radius)
{
    const monster_instance *m = caster(monster);
    if (!m) return false;
    // Source and target are the same grid, so the ball bursts where the monster stands. Leaving
    // out PROJECT_MONSTERS is what spares the monsters within the radius.
    return run_projection(monster, radius, m->y, m->x, m->y, m->x, damage, type,
                          PROJECT_BALL | PROJECT_GRIDS | PROJECT_OBJECTS | PROJECT_PLAYER, 0, 0);
}
