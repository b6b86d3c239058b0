// The innate attacks of monsters (the spells of RF4): the shriek that hastens those
// around, the lash or spit of the first blow's element, the thrown and shot missiles,
// and the breaths, whose damage comes from the breather's hit points.
#include <algorithm>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_records.h"
#include "data/flag_bits.h"
#include "magic/area_spells.h"
#include "magic/projection.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_spell_blind_messages.h"
#include "monsters/monster_spell_cast.h"
#include "monsters/monster_spells.h"
#include "player/player_state.h"
#include "player/timed_effects.h"

namespace {

constexpr int SPELL_SHRIEK = 96;
constexpr int SPELL_LASH = 97;
// From here to 127 the numbers are treated as breaths; those between the lash and this one are
// looked up in missile_rows.
constexpr int SPELL_FIRST_BREATH = 104;
constexpr int LASH_REACH = 3;

bool has(int ability) { return player->ability_flags[ability] != 0; }

// Smart races differ in the words alone; the haste goes out from the caster either way, and the
// player takes no damage.
void shriek(const spell_cast &c)
{
    const char *text = (c.race->flags[1] & RF2_SMART) ? "%^sは大声で助けを呼んだ。" : "%^sがかん高い金切り声をあげた。";
    announce_spell(c, text);
    haste_monsters_near(c.monster);
}

// What the lash carries: the element of the first blow's effect and the words naming it.
struct lash_element {
    int type;
    const char *words;      // "" for a plain lash
    bool at_the_eyes;       // an animal spitting at the eyes
};

// Only the first blow decides the element, even though the later blows add to the damage. A first
// blow with an effect not listed gives a plain lash, carried as arrow damage with empty words.
lash_element choose_lash_element(const spell_cast &c)
{
    const bool animal = c.race->flags[2] & RF3_ANIMAL;
    switch (c.race->blows[0].effect) {
    case EFFECT_UN_BONUS: case EFFECT_UN_POWER: return {DAMAGE_DISENCHANT, "無魔法", false};
    case EFFECT_POISON: return {DAMAGE_POISON, "毒", false};
    case EFFECT_ACID: return {DAMAGE_ACID, "酸", false};
    case EFFECT_ELEC: return {DAMAGE_LIGHTNING, "電撃", false};
    case EFFECT_FIRE: return {DAMAGE_FIRE, "火炎", false};
    case EFFECT_COLD: return {DAMAGE_COLD, "冷気", false};
    // One effect, two attacks: an animal spits poison at the eyes, which can also blind, while
    // other races lash with darkness.
    case EFFECT_BLIND: return animal ? lash_element{DAMAGE_POISON, "毒", true} : lash_element{DAMAGE_DARK, "暗黒", false};
    case EFFECT_CONFUSE: case EFFECT_PARALYZE: return {DAMAGE_CONFUSION, "混乱", false};
    case EFFECT_LOSE_STR: case EFFECT_LOSE_INT: case EFFECT_LOSE_WIS: case EFFECT_LOSE_DEX:
    case EFFECT_LOSE_CON: case EFFECT_LOSE_CHR: case EFFECT_LOSE_ALL:
        return {DAMAGE_TIME, "破滅", false};
    case EFFECT_EXP_10: case EFFECT_EXP_20: case EFFECT_EXP_40: case EFFECT_EXP_80:
        return {DAMAGE_NETHER, "衰弱", false};
    default: return {DAMAGE_ARROW, "", false};
    }
}

// The elements the player's resistances divide are doubled once for each, so that a
// lash still stings a resistant player.
int strengthen_against_resistance(int type, int damage)
{
    // The -1 values are never used as indexes, since a type without a case returns its damage
    // unchanged.
    int resistance = -1, timer = -1;
    switch (type) {
    case DAMAGE_ACID: resistance = ABILITY_RES_ACID, timer = TIMED_RESIST_ACID; break;
    case DAMAGE_LIGHTNING: resistance = ABILITY_RES_ELEC, timer = TIMED_RESIST_ELEC; break;
    case DAMAGE_FIRE: resistance = ABILITY_RES_FIRE, timer = TIMED_RESIST_FIRE; break;
    case DAMAGE_COLD: resistance = ABILITY_RES_COLD, timer = TIMED_RESIST_COLD; break;
    case DAMAGE_POISON: resistance = ABILITY_RES_POIS, timer = TIMED_RESIST_POISON; break;
    default: return damage;
    }
    // The two doublings multiply: 20 damage against a player with both the lasting and the timed
    // resistance becomes 80.
    if (has(resistance)) damage *= 2;
    if (player->timed_effects[timer]) damage *= 2;
    return damage;
}

// The lash has no damage row; its strength is rolled from the race's own blows, then adjusted for
// the player's resistance and sent as a short beam.
void lash(const spell_cast &c)
{
    int damage = 0;
    for (int i = 0; i < MONSTER_BLOW_COUNT; i++) {
        const monster_blow &blow = c.race->blows[i];
        if (blow.method == BLOW_NONE) break;
        const int roll = roll_dice(blow.dice, blow.sides);
        // The first blow counts in full and later ones at half, rounded down: rolls of 10, 7 and 5
        // make 10 + 3 + 2 = 15. The first empty blow ends the list.
        damage += i == 0 ? roll : roll / 2;
    }
    // A race whose blows roll no damage gives no message and no beam.
    if (damage <= 0) return;

    const lash_element element = choose_lash_element(c);
    damage = strengthen_against_resistance(element.type, damage);
    // The joining particle is needed only after an element word; a plain lash has none.
    const char *of = element.words[0] ? "の" : "";
    // Acid is spat whatever the race; the other elements are spat by animals and lashed by the
    // rest.
    const bool spits = (c.race->flags[2] & RF3_ANIMAL) || element.type == DAMAGE_ACID;
    if (c.blind) {
        show_message(spits ? "小さな音が聞こえた。" : monster_spell_blind_message(SPELL_LASH));
    } else if (element.at_the_eyes) {
        show_message_format("%sがあなたの目をめがけて%s%s唾を吐いた。", c.name, element.words, of);
    } else if (spits) {
        show_message_format("%^sに%s%s唾を吐かれた。", c.name, element.words, of);
    } else {
        show_message_format("%sに%s%sムチで打たれた。", c.name, element.words, of);
    }
    project_monster_beam(c.monster, element.type, damage, LASH_REACH);
    if (element.at_the_eyes && !has(ABILITY_RES_BLIND)) {
        // Added to the time already running, so repeated spitting prolongs the blindness, by at
        // least 11 turns of the timer. The roll can use the level directly because the cast raised
        // it to at least 1.
        change_blindness_timer(player->timed_effects[TIMED_BLIND] + 11 + roll_below(c.level));
    }
}

void fire_missile(const spell_cast &c, const missile_row &row)
{
    // Finds the wording by power: a power equal to a limit stays in that step, and one above both
    // limits takes the third. The step changes the words, not the type or the damage.
    int step = 0;
    while (step < 2 && c.power > row.max_power[step]) step++;
    const char *blind_text = row.blind_text[step] ? row.blind_text[step] : monster_spell_blind_message(c.spell);
    tell_spell(c, row.seen_text[step], blind_text);
    project_monster_bolt(c.monster, row.type, compute_spell_damage(c.monster, c.spell));
}

void breathe(const spell_cast &c)
{
    const int bit = c.spell - MONSTER_SPELL_FIRST;
    const int type = breath_damage_types[bit];
    // Unnamed bits such as 117 and 125 to 127 have type 0 in the table and end here without a
    // message.
    if (type == 0) return;
    if (c.blind) {
        show_message_format(monster_spell_blind_message(c.spell), c.name);
    } else {
        show_message_format("%^sが%sのブレスを吐いた。", c.name, breath_element_words[bit]);
    }
    const bool powerful = c.race->flags[1] & RF2_POWERFUL;
    // Poison and sound spread wider than the rest: 30 degrees against 20, or 50 against 40 for a
    // powerful race.
    const bool wide = (1u << bit) & (RF4_BRTH_POIS | RF4_BRTH_SOUND);
    const int degrees = wide ? (powerful ? 50 : 30) : (powerful ? 40 : 20);
    // Uses the current hit points, so wounding the breather weakens its breath: fire does 200 at
    // 600 hit points and 40 at 120.
    project_monster_breath(c.monster, type, compute_breath_damage(c.m->hp, type, powerful), degrees);
}

}  // namespace

void cast_innate_spell(spell_cast &c)
{
    if (c.spell == SPELL_SHRIEK) {
        shriek(c);
    } else if (c.spell == SPELL_LASH) {
        lash(c);
    } else if (c.spell >= SPELL_FIRST_BREATH && c.spell < MONSTER_SPELL_FIRST + 32) {
        breathe(c);
    } else {
        // Numbers 98 to 103 arrive here and fire the row that carries their number; without a
        // matching row nothing happens.
        for (const missile_row &row : missile_rows) {
            if (row.spell == c.spell) fire_missile(c, row);
        }
    }
}
