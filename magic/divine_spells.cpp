// The prayers of the prayer books: the effect of each and its info text. The damage,
// healing, range and duration of a prayer are worked out in one place each, so the
// spell table tells what the prayer does.
#include "magic/divine_spells.h"

#include "core/format.h"
#include "core/message_line.h"
#include "core/random.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "magic/area_spells.h"
#include "magic/detection.h"
#include "magic/item_spells.h"
#include "magic/player_effects.h"
#include "magic/projection.h"
#include "magic/spell_wrappers.h"
#include "magic/teleportation.h"
#include "player/experience.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "player/timed_effects.h"
#include "records/option_table.h"
#include "world/view.h"

namespace {

constexpr int FULL_STOMACH = 14999;

// Read afresh at each use, so every formula below follows the character's present level.
int level() { return player->level; }
int counter(int effect) { return player->timed_effects[effect]; }

// Classes that bless their weapons put more of themselves into the holy orbs.
bool blesses_weapons()
{
    // A missing class table or a class index past its end counts as not blessing, which gives the
    // smaller bonuses instead of reading outside the table.
    return p_class_info && player->class_index < p_class_header.record_count &&
           (p_class_info[player->class_index].flags & CF_BLESS_WEAPON);
}

// The numbers of the prayers that take them.
int draining_bolt_bonus() { return blesses_weapons() ? level() / 2 : level() / 3; }
// Integer division rounds down: at level 30 a blessing class adds 30 + 15 = 45 to the orb's 3d6,
// another class 30 + 7 = 37.
int draining_orb_bonus() { return level() + (blesses_weapons() ? level() / 2 : level() / 4); }
int draining_orb_radius() { return level() < 30 ? 2 : 3; }
int portal_range() { return 3 * level(); }
int teleport_range() { return 8 * level(); }
// Shared by prayer 20 and its info text, so a change here alters both together.
int protection_base() { return 3 * level(); }
// The number of sides of a single die, not a damage figure: at level 20 the dispelling prayers
// roll d60, and the greater ones d80.
int dispel_sides() { return 3 * level(); }
int greater_dispel_sides() { return 4 * level(); }

// Must list exactly the prayers whose case below passes dir on. One left out would be cast with
// dir still 0 and no prompt; one added needlessly would ask for a direction it ignores.
bool is_aimed(int spell) { return spell == 6 || spell == 8 || spell == 17 || spell == 45 || spell == 54; }

void heal_and_close_wounds(int amount)
{
    restore_player_hp(amount);
    change_stun_level(0);
    change_cut_level(0);
}

// Under the ironman rule the world stays as it is until the game is won.
void alter_reality()
{
    // Refused only while both hold, the option on and the game not yet won. The refusal is just a
    // message: the caller still returns 1, so the prayer counts as recited.
    if (option_is_on(OPT_adult_ironman) && !player->has_won) {
        show_message("何も起きなかった。");
        return;
    }
    show_message("世界が変わった！");
    // Only raises the flag; nothing of the level is changed here, so the rest of the recital still
    // runs on the old one.
    player->leaving_level = 1;
}

}  // namespace

int apply_divine_spell(int spell)
{
    const int y = player->grid_y, x = player->grid_x;
    int dir = 0;
    // The prompt comes before any dice are rolled or any effect starts, so a cancelled direction
    // returns 0 with nothing changed.
    if (is_aimed(spell) && !prompt_aim_direction(&dir)) return 0;

    // A case that breaks counts as recited even if it found or affected nothing. Those that ask
    // for an item return the prompt's own result instead, so that cancelling gives 0.
    switch (spell) {
    case 0: sense_evil_nearby(); break;
    case 1:
        restore_player_hp(roll_dice(3, 8));
        // The timer functions are given the new value, not a change, so each case adds to or cuts
        // down the present counter itself. Here a cut of 25 becomes 15, and one under 10 asks for
        // a negative value.
        change_cut_level(counter(TIMED_CUT) - 10);
        break;
    // The pick is 0 to 11, so adding 13 gives 13 to 24 turns, the 12+d12 of the info text. The
    // other timed prayers put their extra 1 into the constant in the same way.
    case 2: change_blessing_timer(counter(TIMED_BLESSED) + pick_random_below(12) + 13); break;
    case 3: change_fear_timer(0); break;
    // At level 25 this is 2d12 damage with radius 3.
    case 4: light_area_around_player(roll_dice(2, level() / 2), level() / 10 + 1); break;
    case 5:
        sense_traps_nearby();
        sense_doors_nearby();
        sense_stairs_nearby();
        break;
    case 6: cast_bolt(DAMAGE_HOLY_ORB, dir, roll_dice(2, 4) + draining_bolt_bonus()); break;
    case 7: change_poison_timer(counter(TIMED_POISONED) / 2); break;
    case 8: cast_monster_scare(dir, level()); break;
    case 9: teleport_player_away(portal_range()); break;
    case 10:
        restore_player_hp(roll_dice(5, 10));
        // Halves the cut and then takes off 20: 100 becomes 30, while 40 or less comes to zero or
        // below.
        change_cut_level(counter(TIMED_CUT) / 2 - 20);
        break;
    case 11: change_blessing_timer(counter(TIMED_BLESSED) + pick_random_below(24) + 25); break;
    case 12: sleep_adjacent_monsters(); break;
    case 13: change_food_counter(FULL_STOMACH); break;
    case 14: lift_equipment_curses(false); break;
    case 15:
        // The two resistances are rolled separately, so they may run out at different times.
        change_fire_resist_timer(counter(TIMED_RESIST_FIRE) + pick_random_below(10) + 11);
        change_cold_resist_timer(counter(TIMED_RESIST_COLD) + pick_random_below(10) + 11);
        break;
    case 16: change_poison_timer(0); break;
    case 17:
        cast_orb(DAMAGE_HOLY_ORB, dir, roll_dice(3, 6) + draining_orb_bonus(), draining_orb_radius());
        break;
    case 18:
        restore_player_hp(roll_dice(8, 10));
        change_cut_level(0);
        break;
    case 19: change_see_invisible_timer(counter(TIMED_SEE_INVISIBLE) + pick_random_below(24) + 25); break;
    case 20:
        // At level 20 the base is 60, so 61 to 85 is added to the counter, as the text's 60+d25
        // says.
        change_evil_protection_timer(counter(TIMED_PROTECT_EVIL) + pick_random_below(25) + protection_base() + 1);
        break;
    case 21: shake_area_around(y, x, 10); break;
    case 22: reveal_nearby_map(); break;
    case 23: heal_and_close_wounds(roll_dice(12, 10)); break;
    case 24: scare_seen_undead(level()); break;
    case 25: change_blessing_timer(counter(TIMED_BLESSED) + pick_random_below(48) + 49); break;
    case 26: smite_seen_undead(pick_random_below(dispel_sides()) + 1); break;
    case 27: heal_and_close_wounds(325); break;
    case 28: smite_seen_evil(pick_random_below(dispel_sides()) + 1); break;
    case 29: create_glyph_here(); break;
    case 30:
        // The monsters are struck before the player is healed. The info text for this prayer gives
        // only the healing.
        smite_seen_evil(pick_random_below(greater_dispel_sides()) + 1);
        restore_player_hp(1500);
        change_fear_timer(0);
        change_poison_timer(0);
        change_stun_level(0);
        change_cut_level(0);
        break;
    case 31: sense_monsters_nearby(); break;
    case 32: sense_everything_nearby(); break;
    case 33: return identify_item_prompt();
    case 34: probe_target(); break;
    case 35: light_whole_level(); break;
    case 36:
        restore_player_hp(roll_dice(5, 15));
        change_cut_level(0);
        break;
    case 37: heal_and_close_wounds(roll_dice(12, 15)); break;
    case 38: heal_and_close_wounds(2000); break;
    case 39:
        for (int stat = 0; stat < STAT_COUNT; stat++) restore_stat_with_message(stat);
        break;
    case 40: restore_experience(); break;
    case 41: smite_seen_undead(pick_random_below(greater_dispel_sides()) + 1); break;
    case 42: smite_seen_evil(pick_random_below(greater_dispel_sides()) + 1); break;
    case 43:
        // The message depends on a monster having been affected; the prayer is spent either way.
        if (banish_seen_evil(100)) show_message("神の御力が邪悪を打ち倒した！");
        break;
    case 44: ruin_area_around(y, x, 15); break;
    case 45: cast_life_drain(dir, 200); break;
    case 46: destroy_doors_around(); break;
    // The power of 15 is low, and false leaves backfires possible, so a device of high level is at
    // real risk.
    case 47: return recharge_item_prompt(15, false);
    case 48: lift_equipment_curses(true); break;
    // One to four tries each at hitting and damage. The zero for armour is what makes the prompt
    // offer weapons and ammunition; the next prayer passes two to four armour tries and so is
    // offered armour.
    case 49: return enchant_item_prompt(pick_random_below(4) + 1, pick_random_below(4) + 1, 0);
    case 50: return enchant_item_prompt(0, 0, pick_random_below(3) + 2);
    case 51: brand_wielded_weapon(true); break;   // counts as cast, whatever the weapon
    case 52: teleport_player_away(10); break;
    case 53: teleport_player_away(teleport_range()); break;
    case 54: cast_teleport_other(dir); break;
    case 55: shift_player_level(-1); break;
    case 56: toggle_recall(); break;
    case 57: alter_reality(); break;
    case 58: identify_around_and_pack(3); break;
    case 59: case 60: case 61: case 62: case 63: case 64: break;   // blank pages: nothing, yet cast
    default: return 0;   // no such prayer: nothing is recited
    }
    return 1;
}

void describe_divine_spell(int spell, char *out, std::size_t size)
{
    // Emptied first, so a prayer with no case here yields an empty text. The buffer must therefore
    // hold at least one character.
    out[0] = '\0';
    switch (spell) {
    case 1: format_bounded(out, size, " 治癒:3d8"); break;
    case 2: format_bounded(out, size, " 期間:12+d12"); break;
    // Calls the same helper as the prayer itself, so the number shown is the one used. The texts
    // with literal dice have no such link and must be changed along with their case above.
    case 6: format_bounded(out, size, " %d+2d4", draining_bolt_bonus()); break;
    case 9: format_bounded(out, size, " 範囲:%d", portal_range()); break;
    case 10: format_bounded(out, size, " 治癒:5d10"); break;
    case 11: case 19: format_bounded(out, size, " 期間:24+d24"); break;
    case 15: format_bounded(out, size, " 期間:10+d10"); break;
    case 17: format_bounded(out, size, " %d+3d6", draining_orb_bonus()); break;
    case 18: format_bounded(out, size, " 治癒:8d10"); break;
    case 20: format_bounded(out, size, " 期間:%d+d25", protection_base()); break;
    case 23: format_bounded(out, size, " 治癒:12d10"); break;
    case 25: format_bounded(out, size, " 期間:48+d48"); break;
    case 26: case 28: format_bounded(out, size, " 損傷:d%d", dispel_sides()); break;
    case 27: format_bounded(out, size, " 治癒:325"); break;
    case 30: format_bounded(out, size, " 治癒:1500"); break;
    case 36: format_bounded(out, size, " 治癒:5d15"); break;
    case 37: format_bounded(out, size, " 治癒:12d15"); break;
    case 38: format_bounded(out, size, " 治癒:2000"); break;
    case 41: case 42: format_bounded(out, size, " 損傷:d%d", greater_dispel_sides()); break;
    case 45: format_bounded(out, size, " 損傷:200"); break;
    case 52: format_bounded(out, size, " 範囲:10"); break;
    case 53: format_bounded(out, size, " 範囲:%d", teleport_range()); break;
    default: break;
    }
}
