// The character's derived values and their recomputation: statistics in use, combat
// bonuses, skills, speed, blows and shots, abilities, light radius, maximum hit points,
// maximum mana and the learnable spells, with the messages that tell the player of a
// change. Nothing else writes these fields of the player record.
#include "player/bonuses.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/message_line.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "magic/spell_lists.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "player/stat_tables.h"
#include "records/character_sheet.h"
#include "records/option_table.h"
#include "world/world_state.h"

namespace {

constexpr int NORMAL_SPEED = 110;
constexpr int GORGED_FOOD = 15000;
// The level tests use a strict greater-than, so a class first gains its extra shot or blow at
// level 26.
constexpr int EXTRA_SHOT_LEVEL = 25;     // classes gain their extra shot or blow above it
// The highest value of a signed 16-bit field, so a raised statistic still fits the record.
constexpr int STAT_VALUE_CEILING = 32767;
constexpr int LOUDEST_NOISE = 2000;
constexpr int QUIETEST_NOISE = 50;
constexpr int MAX_STEALTH = 30;
constexpr int LANTERN_SVAL = 1;
constexpr int TORCH_SVAL = 0;

// Skills of the race and class records, in their order.
enum skill_column { SKILL_DISARM, SKILL_DEVICE, SKILL_SAVE, SKILL_STEALTH, SKILL_SEARCH, SKILL_SEARCH_FREQ,
                    SKILL_MELEE, SKILL_BOWS };

// Returns a reference into the loaded table, or to a static zeroed entry when the table is absent
// or the index is out of range. Callers can then read race fields without a test of their own, and
// the race simply adds nothing.
const p_race_entry &current_race()
{
    static const p_race_entry none{};
    if (!p_race_info || player->race_index >= p_race_header.record_count) return none;
    return p_race_info[player->race_index];
}

// Falls back like current_race. The zeroed entry has spell_book 0, so recompute_max_mana and
// recompute_spells return at once for it, and its max_blows of 0 still ends as one blow because of
// the lower bound applied later.
const p_class_entry &current_class()
{
    static const p_class_entry none{};
    if (!p_class_info || player->class_index >= p_class_header.record_count) return none;
    return p_class_info[player->class_index];
}

// A slot counts as empty when its kind is 0. The result points into the inventory array itself, so
// it describes whatever occupies the slot at the time it is read.
const object_instance *equipped(int slot)
{
    return inventory[slot].kind != 0 ? &inventory[slot] : nullptr;
}

// The table row of a statistic in use. stat_index is always written through
// stat_table_row, but a record read back from a savefile may hold anything.
int row_of(int stat)
{
    int row = player->stat_index[stat];
    // The clamp keeps a damaged index inside the statistic tables: -3 reads row 0, and a value
    // past the end reads the last row.
    return std::clamp(row, 0, STAT_TABLE_ROWS - 1);
}

// The casting statistic of the class (1 INT, 2 WIS); anything else reads as INT.
int casting_stat(const p_class_entry &c)
{
    return (c.spell_stat == STAT_WIS) ? STAT_WIS : STAT_INT;
}

// Saturates where a plain cast would wrap: a sum of 40000 is stored as 32767, not as a negative
// number.
std::int16_t to_int16(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

// Only sets abilities and never clears one, so race and equipment can be merged by repeated calls
// in either order. The caller must have zeroed ability_flags first, or abilities of items since
// removed would remain.
void set_abilities_from_flags(const std::uint32_t flags[3], bool with_light)
{
    for (int a = 0; a < ABILITY_COUNT; a++) {
        if (a == ABILITY_LITE && !with_light) continue;
        const ability_flag_source &source = ability_flag_sources[a];
        if (flags[source.word] & source.mask) player->ability_flags[a] = 1;
    }
}

void say_unless_silent(const char *text)
{
    if (silent_update_count == 0) show_message(text);
}

// The three texts of a burden that comes or goes: taken up, still held but no longer a
// burden, and put away.
void tell_burden_change(bool now, bool still_wielded, const char *const texts[3])
{
    // Callers come here only when the burden flag has changed. A flag that went off while the slot
    // is still filled means a lighter or fitting item, or more strength; an empty slot means the
    // item was put away.
    if (now) say_unless_silent(texts[0]);
    else if (still_wielded) say_unless_silent(texts[1]);
    else say_unless_silent(texts[2]);
}

const char *const heavy_bow_texts[3] = {
    "こんな重い弓を装備しているのは大変だ。",
    "この弓なら装備していても辛くない。",
    "重い弓を装備からはずして体が楽になった。",
};
const char *const heavy_weapon_texts[3] = {
    "こんな重い武器を装備しているのは大変だ。",
    "この武器なら装備していても辛くない。",
    "重い武器を装備からはずして体が楽になった。",
};
const char *const unsuitable_weapon_texts[3] = {
    "今の武器はどうも自分にふさわしくない気がする。",
    "今の武器は自分にふさわしい気がする。",
    "武器を装備からはずしたら随分と気が楽になった。",
};

// Adds to a combat value and to what the player sees of it.
void add_to_hit(int amount)
{
    // The real and the shown value move together because these amounts come from effects,
    // statistics and burdens the player may know. Only unidentified equipment makes the two
    // differ, and that is settled in the equipment loop of recompute_bonuses.
    player->to_h = to_int16(player->to_h + amount);
    player->shown_to_h = to_int16(player->shown_to_h + amount);
}
void add_to_damage(int amount)
{
    player->to_d = to_int16(player->to_d + amount);
    player->shown_to_d = to_int16(player->shown_to_d + amount);
}
void add_to_armor(int amount)
{
    player->to_a = to_int16(player->to_a + amount);
    player->shown_to_a = to_int16(player->shown_to_a + amount);
}

}  // namespace

// Takes race, class and item bonuses as steps, not as plain points. For example 17 raised by 3
// goes to 18 with one step and then to 38 (shown as 18/20) with two; lowering 38 by 3 passes 28
// and 18 and returns to 17. An amount of 0 gives the value back unchanged.
int adjust_stat_value(int value, int amount)
{
    if (amount > 0) {
        // Single points up to 18, then tens.
        long long v = value;
        long long steps = amount;
        if (v < 18) {
            long long single = std::min<long long>(steps, 18 - v);
            v += single;
            steps -= single;
        }
        v += 10 * steps;
        return static_cast<int>(std::min<long long>(v, STAT_VALUE_CEILING));
    }
    for (int i = 0; i > amount && value > 3; i--) {
        // The test must be for 28 and not 18: taking ten from 18/05 (23) would give 13 and skip
        // the stop at 18.
        if (value >= 28) value -= 10;
        else if (value > 18) value = 18;
        else value--;
    }
    return value;
}

void format_stat_value(int value, char *out)
{
    // Only a damaged value would not fit; it is cut to the field.
    char text[32];
    if (value <= 18) std::snprintf(text, sizeof text, "    %2d", value);
    else if (value < 118) std::snprintf(text, sizeof text, " 18/%02d", value - 18);
    else if (value < 1018) std::snprintf(text, sizeof text, "18/%03d", value - 18);
    else std::snprintf(text, sizeof text, "18/%3s", "***");
    // A large negative value can print longer than the field, so the copy is cut to seven
    // characters and the terminator is added by hand.
    const std::size_t n = std::min(std::strlen(text), static_cast<std::size_t>(STAT_VALUE_TEXT_SIZE - 1));
    std::memcpy(out, text, n);
    out[n] = '\0';
}

int get_weight_limit()
{
    // Reads the stored stat_index, so within recompute_bonuses it must be called after the
    // statistics have been brought up to date. A table entry of 10 gives a limit of 1000.
    return weight_limit_by_str_table[row_of(STAT_STR)] * 100;
}

// Rebuilds the derived fields from nothing in a fixed order: save the old values, clear, add
// equipment, derive the statistics, then apply effects and table bonuses, and last compare. Steps
// that read stat_index must follow the statistics loop, and the comparisons must follow every
// write. It does not recompute hit points, mana or spells itself but sets their pending-update
// bits.
void recompute_bonuses()
{
    player_record *p = player;
    const p_race_entry &race = current_race();
    const p_class_entry &job = current_class();

    // What the comparisons at the end need.
    std::int16_t old_stat_top[STAT_COUNT], old_stat_in_use[STAT_COUNT], old_stat_index[STAT_COUNT];
    // These copies must be taken before the clearing below, which overwrites several of the fields
    // they are compared with.
    std::memcpy(old_stat_top, p->stat_top, sizeof old_stat_top);
    std::memcpy(old_stat_in_use, p->stat_in_use, sizeof old_stat_in_use);
    std::memcpy(old_stat_index, p->stat_index, sizeof old_stat_index);
    const int old_stealth = p->skill_stealth;
    const int old_speed = p->speed;
    const int old_shown_ac = p->shown_ac, old_shown_to_a = p->shown_to_a;
    const byte old_telepathy = p->ability_flags[ABILITY_TELEPATHY];
    const byte old_see_invisible = p->ability_flags[ABILITY_SEE_INVIS];
    const byte old_bow_heavy = p->bow_too_heavy, old_weapon_heavy = p->weapon_too_heavy;
    const byte old_unsuitable = p->weapon_unsuitable;

    // Start afresh.
    int speed = NORMAL_SPEED;
    int extra_blows = 0, extra_shots = 0, extra_might = 0;
    // These are the values of a character without weapon or launcher: one blow, no shots and no
    // ammunition type. The launcher and weapon sections replace them only when the slot is filled.
    p->blows = 1;
    p->shots = 0;
    p->ammo_multiplier = 0;
    p->ammo_tval = 0;
    std::memset(p->stat_bonus, 0, sizeof p->stat_bonus);
    p->to_h = p->to_d = p->to_a = p->ac = 0;
    p->shown_to_h = p->shown_to_d = p->shown_to_a = p->shown_ac = 0;
    std::memset(p->ability_flags, 0, sizeof p->ability_flags);
    p->bow_too_heavy = p->weapon_too_heavy = p->weapon_unsuitable = 0;

    // Skills of race and class.
    int infravision = race.infravision;
    int skill[SKILL_COUNT];
    for (int s = 0; s < SKILL_COUNT; s++) skill[s] = race.skills[s] + job.skills[s];
    // Throwing starts from the same figures as shooting but is kept apart, so the sling bonus
    // added to the bow skill later does not reach it.
    int throwing = race.skills[SKILL_BOWS] + job.skills[SKILL_BOWS];
    int digging = 0;

    // Innate abilities.
    std::uint32_t innate[3];
    get_player_innate_flags(&innate[0], &innate[1], &innate[2]);
    // The race's own light may set ABILITY_LITE here, unlike the light of equipment in the loop
    // below.
    set_abilities_from_flags(innate, true);

    // Equipment.
    int ac = 0, to_a = 0, shown_to_a = 0, to_h = 0, to_d = 0, shown_to_h = 0, shown_to_d = 0;
    int stat_bonus[STAT_COUNT] = {};
    // The slots from weapon to feet are worn or wielded; nothing else in the inventory gives a
    // bonus. Sums are kept in plain int and narrowed only at the end, so several large items
    // cannot wrap on the way.
    for (int slot = INVENTORY_WEAPON; slot <= INVENTORY_FEET; slot++) {
        const object_instance *o = equipped(slot);
        if (!o) continue;
        std::uint32_t f[3];
        get_full_object_flags(o, &f[0], &f[1], &f[2]);
        for (int stat = 0; stat < STAT_COUNT; stat++)
            if (f[0] & (TR1_STR << stat)) stat_bonus[stat] += o->pval;
        if (f[0] & TR1_STEALTH) skill[SKILL_STEALTH] += o->pval;
        if (f[0] & TR1_SEARCH) {
            skill[SKILL_SEARCH] += 5 * o->pval;
            skill[SKILL_SEARCH_FREQ] += 5 * o->pval;
        }
        if (f[0] & TR1_INFRA) infravision += o->pval;
        if (f[0] & TR1_TUNNEL) digging += 20 * o->pval;
        if (f[0] & TR1_SPEED) speed += o->pval;
        if (f[0] & TR1_BLOWS) extra_blows += o->pval;
        if (f[0] & TR1_SHOTS) extra_shots += o->pval;
        if (f[0] & TR1_MIGHT) extra_might += o->pval;
        // Equipment light counts only in the light radius.
        set_abilities_from_flags(f, false);

        const bool known = test_object_known(o);
        ac += o->ac;
        to_a += o->to_a;
        // The real bonus always counts, while the shown one waits until the item is known. An
        // unknown armour of +5 therefore protects by 5 more than the player sees.
        if (known) shown_to_a += o->to_a;
        // A weapon's and a launcher's own bonuses count only in their attacks.
        if (slot == INVENTORY_WEAPON || slot == INVENTORY_BOW) continue;
        to_h += o->to_h;
        to_d += o->to_d;
        if (known) {
            shown_to_h += o->to_h;
            shown_to_d += o->to_d;
        }
    }
    // These are assignments, not additions, so they must come before the first call of add_to_hit,
    // add_to_damage or add_to_armor, whose amounts they would otherwise erase.
    p->ac = to_int16(ac);
    p->shown_ac = to_int16(ac);
    p->to_a = to_int16(to_a);
    p->shown_to_a = to_int16(shown_to_a);
    p->to_h = to_int16(to_h);
    p->shown_to_h = to_int16(shown_to_h);
    p->to_d = to_int16(to_d);
    p->shown_to_d = to_int16(shown_to_d);

    // Light lets infravision reach further.
    if (infravision != 0) infravision += p->light_radius;

    // Statistics in use.
    for (int stat = 0; stat < STAT_COUNT; stat++) {
        p->stat_bonus[stat] = to_int16(stat_bonus[stat]);
        int amount = stat_bonus[stat];
        // With this option on, the race and class adjustments are applied at each recomputation;
        // with it off, only the equipment moves the statistic here.
        if (option_is_on(OPT_adult_maximize)) amount += race.stat_adjustments[stat] + job.stat_adjustments[stat];
        // The same amount is applied to the undrained maximum and to the current value, so the two
        // results differ only where the stored values do.
        p->stat_top[stat] = to_int16(adjust_stat_value(p->stat_maximum[stat], amount));
        p->stat_in_use[stat] = to_int16(adjust_stat_value(p->stat_current[stat], amount));
        // From here on row_of and get_weight_limit see the new statistics; the burden, combat and
        // skill steps below depend on it.
        p->stat_index[stat] = static_cast<std::int16_t>(stat_table_row(p->stat_in_use[stat]));
    }

    // Stun.
    const int stun = p->timed_effects[TIMED_STUN];
    // The heavier penalty replaces the lighter one: a stun of 51 costs 20, one of 50 costs 5.
    if (stun > 50) {
        add_to_hit(-20);
        add_to_damage(-20);
    } else if (stun > 0) {
        add_to_hit(-5);
        add_to_damage(-5);
    }

    // Timed effects.
    const std::int16_t *timed = p->timed_effects;
    if (timed[TIMED_INVULNERABLE]) add_to_armor(100);
    if (timed[TIMED_BLESSED]) {
        add_to_armor(5);
        add_to_hit(10);
    }
    if (timed[TIMED_SHIELD]) add_to_armor(50);
    if (timed[TIMED_HERO]) add_to_hit(12);
    if (timed[TIMED_BERSERK]) {
        add_to_hit(24);
        add_to_armor(-10);
    }
    if (timed[TIMED_HASTE]) speed += 10;
    if (timed[TIMED_SLOW]) speed -= 10;
    if (timed[TIMED_SEE_INVISIBLE]) p->ability_flags[ABILITY_SEE_INVIS] = 1;
    if (timed[TIMED_INFRAVISION]) infravision += 5;
    if (timed[TIMED_HERO] || timed[TIMED_BERSERK]) p->ability_flags[ABILITY_RES_FEAR] = 1;

    // Burden: a tenth of the limit past half of it costs one point of speed.
    const int limit = get_weight_limit();
    // The division rounds down, so the first point is lost only a full tenth past the half. With a
    // limit of 1000, a pack of 599 costs nothing, 600 costs one point and 750 costs two.
    if (p->pack_weight > limit / 2) speed -= (p->pack_weight - limit / 2) / (limit / 10);

    // Gorged, searching.
    if (p->food >= GORGED_FOOD) speed -= 10;
    if (p->search_mode) speed -= 10;
    // The bounds are applied once the last change of speed is in, so gains and losses cancel out
    // exactly before anything is cut off.
    p->speed = static_cast<std::int16_t>(std::clamp(speed, 0, 199));

    // Statistics in combat.
    const int str = row_of(STAT_STR), intel = row_of(STAT_INT), wis = row_of(STAT_WIS), dex = row_of(STAT_DEX);
    add_to_armor(armor_by_dex_table[dex]);
    add_to_damage(damage_by_str_table[str]);
    add_to_hit(hit_by_dex_table[dex] + hit_by_str_table[str]);

    // Statistics in skills.
    skill[SKILL_STEALTH] += 1;
    skill[SKILL_DISARM] += disarm_by_dex_table[dex] + disarm_by_int_table[intel];
    skill[SKILL_DEVICE] += device_by_int_table[intel];
    skill[SKILL_SAVE] += save_by_wis_table[wis];
    digging += digging_by_str_table[str];

    // What the class learns with the levels.
    for (int s = 0; s < SKILL_COUNT; s++) skill[s] += job.skill_gains[s] * p->level / 10;
    throwing += job.skill_gains[SKILL_BOWS] * p->level / 10;

    // Every character digs a little; stealth has its range.
    digging = std::max(digging, 1);
    skill[SKILL_STEALTH] = std::clamp(skill[SKILL_STEALTH], 0, MAX_STEALTH);

    // The launcher.
    const int hold = hold_by_str_table[str];
    if (const object_instance *bow = equipped(INVENTORY_BOW)) {
        if (hold < bow->weight / 10) {
            // The penalty is two points for each unit of weight / 10 beyond what the strength can
            // hold. With a hold of 10 and a launcher of weight 150, it is 2 * (10 - 15) = -10.
            add_to_hit(2 * (hold - bow->weight / 10));
            p->bow_too_heavy = 1;
        }
        int shots = 1;
        int multiplier = 0;
        for (const launcher_kind &k : launcher_kinds) {
            if (k.sval != bow->sval) continue;
            // A sub-kind that is not in the table leaves ammo_tval at 0 and the multiplier at 0.
            p->ammo_tval = k.ammo_tval;
            multiplier = k.multiplier;
        }
        if (bow->sval == launcher_kinds[0].sval && (job.flags & CF_ROGUE_COMBAT)) skill[SKILL_BOWS] += 3 + p->level / 4;
        // A launcher that is too heavy keeps its single shot and its own multiplier; extra shots
        // and might from equipment and the class bonus are lost.
        if (!p->bow_too_heavy) {
            shots += extra_shots;
            multiplier += extra_might;
            if (p->level > EXTRA_SHOT_LEVEL && (((job.flags & CF_EXTRA_SHOT) && p->ammo_tval == TVAL_SHOT) ||
                                                ((job.flags & CF_EXTRA_ARROW) && p->ammo_tval == TVAL_ARROW)))
                shots++;
        }
        // Equipment with a negative bonus to shots cannot bring a wielded launcher below one shot.
        p->shots = to_int16(std::max(shots, 1));
        // Cursed might cannot make the launcher pull backwards.
        p->ammo_multiplier = static_cast<byte>(std::clamp(multiplier, 0, 255));
    }

    // The weapon.
    const object_instance *weapon = equipped(INVENTORY_WEAPON);
    if (weapon) {
        if (hold < weapon->weight / 10) {
            add_to_hit(2 * (hold - weapon->weight / 10));
            p->weapon_too_heavy = 1;
        }
        if (!p->weapon_too_heavy) {
            // A weapon of weight 0 and a class minimum of 0 must not divide by zero.
            const int divisor = std::max({static_cast<int>(weapon->weight), static_cast<int>(job.min_weapon_weight), 1});
            // Strength chooses the row and dexterity the column. A strength factor of 30, a class
            // multiplier of 4 and a divisor of 40 give row 3. Both indexes are clamped because
            // large quotients can run past the table.
            const int row = std::clamp(blow_factor_by_str_table[str] * job.blow_multiplier / divisor, 0, BLOWS_TABLE_SIZE - 1);
            const int column = std::clamp(static_cast<int>(blow_index_by_dex_table[dex]), 0, BLOWS_TABLE_SIZE - 1);
            // The class limit caps only the table's figure. Blows from equipment are added
            // afterwards and may exceed it, and the class's own extra blow comes after the lower
            // bound, so cursed equipment cannot cancel it.
            int blows = std::min(static_cast<int>(blows_table[row][column]), static_cast<int>(job.max_blows));
            blows = std::max(blows + extra_blows, 1);
            if ((job.flags & CF_EXTRA_ATTACK) && p->level > EXTRA_SHOT_LEVEL) blows++;
            p->blows = to_int16(blows);
            digging += weapon->weight / 10;
        }
    }

    // Edged weapons in the hands of a class that may bear only blessed ones.
    if ((job.flags & CF_BLESS_WEAPON) && weapon && (weapon->tval == TVAL_SWORD || weapon->tval == TVAL_POLEARM) &&
        !p->ability_flags[ABILITY_BLESSED]) {
        add_to_hit(-2);
        add_to_damage(-2);
        p->weapon_unsuitable = 1;
    }

    p->infravision = to_int16(infravision);
    p->skill_disarm = to_int16(skill[SKILL_DISARM]);
    p->skill_device = to_int16(skill[SKILL_DEVICE]);
    p->skill_save = to_int16(skill[SKILL_SAVE]);
    p->skill_stealth = to_int16(skill[SKILL_STEALTH]);
    p->skill_search = to_int16(skill[SKILL_SEARCH]);
    p->search_frequency = to_int16(skill[SKILL_SEARCH_FREQ]);
    p->skill_melee = to_int16(skill[SKILL_MELEE]);
    p->skill_bows = to_int16(skill[SKILL_BOWS]);
    p->skill_throw = to_int16(throwing);
    p->skill_digging = to_int16(digging);

    // Statistics that changed.
    for (int stat = 0; stat < STAT_COUNT; stat++) {
        // The visible values decide the redraw, while the table row below decides what must be
        // recomputed: a statistic can change on screen and still use the same row.
        if (p->stat_top[stat] != old_stat_top[stat] || p->stat_in_use[stat] != old_stat_in_use[stat]) {
            p->pending_redraw |= REDRAW_STATS;
            p->pending_window |= WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
        }
        if (p->stat_index[stat] == old_stat_index[stat]) continue;
        // Hit points depend on constitution and mana and spells on the casting statistic, each
        // through its table row, so an unchanged row needs no update of them.
        if (stat == STAT_CON) p->pending_update |= UPDATE_MAX_HP;
        if ((stat == STAT_INT && job.spell_stat == STAT_INT) || (stat == STAT_WIS && job.spell_stat == STAT_WIS))
            p->pending_update |= UPDATE_MAX_MANA | UPDATE_SPELLS;
    }

    // Noise: each point of stealth takes a fifth off, down to the quietest.
    if (p->skill_stealth != old_stealth || p->skill_stealth == 0) {
        int noise = LOUDEST_NOISE;
        for (int i = 0; i < p->skill_stealth; i++) {
            // Integer division rounds each step down: 2000, 1600, 1280, 1024, 819 and so on. At a
            // stealth of 17 the result would be 43, so from there on the noise stays at 50.
            noise = noise * 4 / 5;
            if (noise < QUIETEST_NOISE) {
                noise = QUIETEST_NOISE;
                break;
            }
        }
        p->noise = static_cast<std::int16_t>(noise);
    }

    // What the screen and the monsters must learn of.
    if (p->ability_flags[ABILITY_TELEPATHY] != old_telepathy || p->ability_flags[ABILITY_SEE_INVIS] != old_see_invisible)
        p->pending_update |= UPDATE_MONSTERS;
    if (p->speed != old_speed) p->pending_redraw |= REDRAW_SPEED;
    if (p->shown_ac != old_shown_ac || p->shown_to_a != old_shown_to_a) {
        p->pending_redraw |= REDRAW_ARMOR;
        p->pending_window |= WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
    }

    // Burdens taken up or put down.
    if (p->bow_too_heavy != old_bow_heavy) tell_burden_change(p->bow_too_heavy, equipped(INVENTORY_BOW), heavy_bow_texts);
    if (p->weapon_too_heavy != old_weapon_heavy) tell_burden_change(p->weapon_too_heavy, weapon, heavy_weapon_texts);
    if (p->weapon_unsuitable != old_unsuitable) tell_burden_change(p->weapon_unsuitable, weapon, unsuitable_weapon_texts);
}

// Adds up the light of the worn slots, so a ring or armour that shines adds to the lamp. The
// result is also read by recompute_bonuses for infravision, which uses whatever radius is stored
// at that time.
void recompute_light_radius()
{
    player_record *p = player;
    int radius = 0;
    for (int slot = INVENTORY_WEAPON; slot <= INVENTORY_FEET; slot++) {
        const object_instance *o = equipped(slot);
        if (!o) continue;
        std::uint32_t f[3];
        get_full_object_flags(o, &f[0], &f[1], &f[2]);
        if (o->tval == TVAL_LIGHT) {
            // A light with name1 set shines without fuel; the lantern and torch below need a
            // timeout above 0. Being a light, an item never reaches the TR3_LITE test, so that
            // flag adds nothing to it.
            if (o->name1) radius += 3;
            else if (o->sval == LANTERN_SVAL && o->timeout > 0) {
                // A burning lantern gives 2 by default. TR2_RES_DARK raises it to 3 unless the
                // pval is negative, and TR2_RES_LITE or a negative pval lowers it to 1.
                if ((f[1] & TR2_RES_DARK) && o->pval >= 0) radius += 3;
                else if ((f[1] & TR2_RES_LITE) || o->pval < 0) radius += 1;
                else radius += 2;
            } else if (o->sval == TORCH_SVAL && o->timeout > 0) {
                radius += 1;
            }
        } else if (f[2] & TR3_LITE) {
            radius += 1;
        }
    }
    // The race's own light; equipment light never sets this ability.
    std::uint32_t innate[3];
    get_player_innate_flags(&innate[0], &innate[1], &innate[2]);
    if (innate[2] & TR3_LITE) radius += 1;
    if (p->run_steps && option_is_on(OPT_view_reduce_lite) && radius > 1) radius = 1;
    p->light_radius = to_int16(radius);
    p->pending_update |= UPDATE_VIEW | UPDATE_MONSTERS;
}

void recompute_max_hp()
{
    player_record *p = player;
    // The level is used as an index into level_hp, so it is held within the table even if the
    // record is damaged.
    const int level = std::clamp(static_cast<int>(p->level), 1, PLAYER_MAX_LEVEL);
    // The table holds hundredths of a hit point per level: an entry of 250 at level 10 adds 25.
    int m = p->level_hp[level - 1] + hp_by_con_table[row_of(STAT_CON)] * level / 100;
    m = std::clamp(m, level + 1, 32767);
    if (m == p->max_hp) return;
    // The share is a whole percentage rounded down, and a record with no maximum yet starts with
    // full hit points. With 25 of 50 and a new maximum of 61, the share is 50, the product 3050,
    // and the remainder of 50 rounds 30 up to 31.
    const int share = (p->max_hp > 0) ? p->hp * 100 / p->max_hp : 100;
    if (level_gain_notice == 1 && m > p->max_hp) show_message_format("最大ヒット・ポイントが %d 増加した！", m - p->max_hp);
    p->max_hp = static_cast<std::int16_t>(m);
    const long long scaled = static_cast<long long>(m) * share;
    long long hp = scaled / 100;
    if (scaled % 100 >= 50) hp++;
    p->hp = to_int16(static_cast<int>(std::clamp(hp, -32768LL, 32767LL)));
    p->hp_frac = 0;
    p->pending_redraw |= REDRAW_HP;
    p->pending_window |= WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
}

void recompute_max_mana()
{
    player_record *p = player;
    const p_class_entry &job = current_class();
    // A class without a spell book keeps its mana fields as they are.
    if (job.spell_book == 0) return;

    // Counts the levels since the first spell, that one included; below it the count is 0, and so
    // is the mana.
    const int levels = std::max(p->level - job.first_spell_level + 1, 0);
    // The table holds hundredths of a point per level: an entry of 150 over 10 levels gives 15,
    // and the extra point makes 16. A result of 0 gets no extra point.
    int m = mana_by_stat_table[row_of(casting_stat(job))] * levels / 100;
    if (m != 0) m++;

    const byte old_gloves = p->gloves_encumbered, old_armor = p->armor_encumbered;
    if (job.flags & CF_CUMBER_GLOVE) {
        p->gloves_encumbered = 0;
        if (const object_instance *gloves = equipped(INVENTORY_HANDS)) {
            std::uint32_t f[3];
            get_full_object_flags(gloves, &f[0], &f[1], &f[2]);
            // Gloves do not hinder when they give free action or raise dexterity; a dexterity
            // bonus of 0 or less does not help.
            const bool frees_hands = (f[2] & TR3_FREE_ACT) || ((f[0] & TR1_DEX) && gloves->pval > 0);
            if (!frees_hands) {
                p->gloves_encumbered = 1;
                // The quarter is taken before the armour's weight is subtracted, so the order
                // matters: 16 becomes 12, and an excess of 2 then leaves 10.
                m = m * 3 / 4;
            }
        }
    }

    p->armor_encumbered = 0;
    int weight = 0;
    for (int slot = INVENTORY_BODY; slot <= INVENTORY_FEET; slot++)
        if (const object_instance *o = equipped(slot)) weight += o->weight;
    // Each full ten units above the class limit cost one point. With a limit of 300, a weight of
    // 309 costs nothing and does not count as a burden, while 325 costs two.
    const int excess = (weight - job.spell_weight_limit) / 10;
    if (excess > 0) {
        p->armor_encumbered = 1;
        m -= excess;
    }
    m = std::clamp(m, 0, 32767);

    if (m != p->max_mana) {
        if (level_gain_notice == 1 && m > p->max_mana && silent_update_count == 0)
            show_message_format("最大マジック・ポイントが %d 増加した！", m - p->max_mana);
        p->max_mana = static_cast<std::int16_t>(m);
        // Mana is only ever cut down to the new maximum; when the maximum grows, the present mana
        // stays.
        if (p->mana >= m) {
            p->mana = static_cast<std::int16_t>(m);
            p->mana_frac = 0;
        }
        p->pending_redraw |= REDRAW_MANA;
        p->pending_window |= WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
    }

    if (p->gloves_encumbered != old_gloves) {
        say_unless_silent(p->gloves_encumbered ? "手が覆われて呪文が唱えにくい感じがする。"
                                               : "この手の状態なら、ぐっと呪文が唱えやすい感じだ。");
    }
    if (p->armor_encumbered != old_armor) {
        say_unless_silent(p->armor_encumbered ? "防具の重さで動きが鈍くなってしまっている。"
                                              : "ぐっと楽に体を動かせるようになった。");
    }
}

namespace {

// A learn-order entry names a spell only below the class's spell count; 99 marks a free
// entry, and anything else between (a damaged savefile) counts as free too.
bool names_a_spell(int entry) { return entry < PLAYER_SPELL_COUNT; }

// The spell keeps its place in the learning order and is marked forgotten, which is what lets
// recompute_spells bring it back. The count goes up because a learnt spell had been subtracted
// from it.
void forget_spell(int spell, const char *noun, int realm, int *learnable)
{
    player->spell_state_bits[spell] |= SPELL_FORGOTTEN;
    player->spell_state_bits[spell] &= static_cast<byte>(~SPELL_LEARNED);
    show_message_format("%sの%sを忘れてしまった。", get_spell_name(realm, spell), noun);
    (*learnable)++;
}

}  // namespace

void recompute_spells()
{
    player_record *p = player;
    const p_class_entry &job = current_class();
    // Nothing is touched during silent updates, so the stored count and the spell states stay as
    // they were until a later call.
    if (job.spell_book == 0 || !character_exists || silent_update_count > 0) return;

    const int realm = job.spell_book;
    const char *noun = (realm == TVAL_MAGIC_BOOK) ? "呪文" : "祈り";
    const int old_learnable = p->learnable_spells;
    auto spell_level = [&](int spell) { return static_cast<int>(job.spells[spell].level); };

    // What the casting statistic allows, less what is already learnt.
    const int levels = std::max(p->level - job.first_spell_level + 1, 0);
    // Hundredths of a spell per level, rounded to the nearest: an entry of 75 over 5 levels gives
    // 375, hence 4 spells. Subtracting the learnt ones can make the count negative, which tells
    // the second loop below how many to forget.
    int learnable = (spells_by_stat_table[row_of(casting_stat(job))] * levels + 50) / 100;
    for (int s = 0; s < PLAYER_SPELL_COUNT; s++)
        if (p->spell_state_bits[s] & SPELL_LEARNED) learnable--;

    // Spells above the present level are forgotten, the latest learnt first.
    for (int j = PLAYER_SPELL_COUNT - 1; j >= 0; j--) {
        const int s = p->spell_learn_order[j];
        if (!names_a_spell(s)) continue;
        // This loop runs before the count is judged, since each spell forgotten for its level
        // frees a place and may spare another one.
        if (p->level < spell_level(s) && (p->spell_state_bits[s] & SPELL_LEARNED)) forget_spell(s, noun, realm, &learnable);
    }

    // Then as many as the statistic no longer holds.
    for (int j = PLAYER_SPELL_COUNT - 1; j >= 0 && learnable < 0; j--) {
        const int s = p->spell_learn_order[j];
        if (!names_a_spell(s)) continue;
        if (p->spell_state_bits[s] & SPELL_LEARNED) forget_spell(s, noun, realm, &learnable);
    }

    // Forgotten spells come back, the first learnt first, while there is room.
    for (int j = 0; j < PLAYER_SPELL_COUNT && learnable > 0; j++) {
        const int s = p->spell_learn_order[j];
        // Entries are filled from the front, so the first free one ends the list here.
        if (!names_a_spell(s)) break;
        // A spell still above the present level stays forgotten and keeps its mark for a later
        // call.
        if (p->level < spell_level(s) || !(p->spell_state_bits[s] & SPELL_FORGOTTEN)) continue;
        p->spell_state_bits[s] &= static_cast<byte>(~SPELL_FORGOTTEN);
        p->spell_state_bits[s] |= SPELL_LEARNED;
        show_message_format("%sの%sを思い出した。", get_spell_name(realm, s), noun);
        learnable--;
    }

    // No more than the spells there are to learn.
    int unlearnt = 0;
    for (int s = 0; s < PLAYER_SPELL_COUNT; s++)
        if (spell_level(s) <= p->level && !(p->spell_state_bits[s] & SPELL_LEARNED)) unlearnt++;
    // Forgotten spells within the level count as unlearnt too. Room for 5 with only 2 such spells
    // left gives 2.
    learnable = std::min(learnable, unlearnt);

    // Tell of a new count.
    p->learnable_spells = to_int16(learnable);
    // The study display is refreshed even when the count falls to 0, but the message is given only
    // when there is something to learn.
    if (p->learnable_spells != old_learnable) {
        if (learnable != 0)
            show_message_format("あと %d %sの%sを学べる。", learnable, learnable < 10 ? "つ" : "個", noun);
        p->pending_redraw |= REDRAW_STUDY;
        p->pending_window |= WINDOW_OBJECT_RECALL;
    }
}
