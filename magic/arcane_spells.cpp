// The spells of the magic books: the effect of each and its info text. The damage,
// range and duration of a spell are worked out in one place each, so the spell table
// tells what the cast does.
#include "magic/arcane_spells.h"

#include "core/format.h"
#include "core/message_line.h"
#include "core/random.h"
#include "magic/area_spells.h"
#include "magic/detection.h"
#include "magic/item_spells.h"
#include "magic/player_effects.h"
#include "magic/projection.h"
#include "magic/spell_lists.h"
#include "magic/spell_wrappers.h"
#include "magic/teleportation.h"
#include "magic/wonder.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "player/timed_effects.h"

namespace {

// Turns a spell number into its effect and, separately, into the short text shown for it. Both
// switches take their level-dependent numbers from the same small functions, so changing a formula
// there changes the cast and its text together. A cast first asks for a direction if the spell is
// listed as aimed, then runs one case that hands the work to the projection, detection, item,
// teleport or timer routines. The player's level and running timers are read from the shared
// player state at the moment of the call. The dice, ranges and durations written out as literals
// in the texts have to be kept in step by hand.
constexpr int FULL_STOMACH = 14999;

int level() { return player->level; }
// The timer setters below take the new total and not an increase, so a spell that lengthens an
// effect adds its roll to this value first.
int counter(int effect) { return player->timed_effects[effect]; }

// The numbers of the spells that take them.
int missile_dice() { return 3 + (level() - 1) / 5; }
// One more die every six levels: 3 at level 5, 4 at level 11, 7 at level 30. Integer division
// rounds toward zero, so levels 1 to 4 also give 3.
int lightning_dice() { return 3 + (level() - 5) / 6; }
// One more die every four levels from 5 on: level 9 gives 6 and level 30 gives 11. The three bolts
// share this slope and differ only in their base. Below level 5 the division rounds toward zero,
// so levels 2 to 4 add nothing, while level 1 gives -4 / 4 and thus one die less.
int frost_bolt_dice() { return 5 + (level() - 5) / 4; }
int fire_bolt_dice() { return 6 + (level() - 5) / 4; }
int acid_bolt_dice() { return 8 + (level() - 5) / 4; }
int stinking_cloud_damage() { return level() / 2 + 10; }
int teleport_range() { return 5 * level(); }
int frost_ball_damage() { return level() + 30; }
int fire_ball_damage() { return level() + 55; }
int shock_wave_damage() { return level() + 10; }
int explosion_damage() { return 2 * level() + 20; }
int cloudkill_damage() { return level() / 2 + 40; }
int acid_ball_damage() { return level() + 40; }
int ice_storm_damage() { return 2 * level() + 50; }
int meteor_damage() { return level() / 2 + 30; }
// Steps up only at multiples of 20: 2 meteors up to level 19, 3 from level 20, 4 from level 40.
int meteor_count() { return level() / 20 + 2; }
int mana_storm_damage() { return 2 * level() + 300; }

// The spells that ask for a direction before anything happens.
bool is_aimed(int spell)
{
    // Must list exactly the spells whose case in apply_arcane_spell uses dir. A new aimed spell
    // left out here would be cast with dir still 0 and no prompt, and one listed needlessly would
    // ask for a direction it ignores.
    switch (spell) {
    case 0: case 8: case 9: case 10: case 13: case 15: case 16: case 17: case 20: case 21: case 22:
    case 25: case 26: case 27: case 28: case 31: case 38: case 39: case 40: case 41: case 42: case 43:
    case 44: case 57: case 58: case 62: case 63:
        return true;
    default:
        return false;
    }
}

// One roll of the duration lengthens all five temporary resistances alike.
void resist_all_elements()
{
    // Gives 21 to 40, which the info text shows as 20+d20. The roll is added to what each timer
    // has left, so resistances that ran unevenly before still run out at different times.
    const int turns = pick_random_below(20) + 21;
    change_acid_resist_timer(counter(TIMED_RESIST_ACID) + turns);
    change_lightning_resist_timer(counter(TIMED_RESIST_ELEC) + turns);
    change_fire_resist_timer(counter(TIMED_RESIST_FIRE) + turns);
    change_cold_resist_timer(counter(TIMED_RESIST_COLD) + turns);
    change_poison_resist_timer(counter(TIMED_RESIST_POISON) + turns);
}

// A fresh casting lasts the level plus 1 to 20, so 31 to 50 at level 30. Casting again while the
// effect runs adds only 1 to 5, which keeps repeated casts from piling up long durations.
void haste_self()
{
    if (counter(TIMED_HASTE) == 0) {
        change_haste_timer(level() + pick_random_below(20) + 1);
    } else {
        change_haste_timer(counter(TIMED_HASTE) + pick_random_below(5) + 1);
    }
}

}  // namespace

// Returns 0 before anything has happened if the direction prompt is cancelled or the number is
// unknown. The item and symbol prompts return their own result directly, so a cancel there reaches
// the caller too. The remaining cases break to the final return and count as cast even if they
// found nothing to affect.
int apply_arcane_spell(int spell)
{
    // The chance in percent that a bolt becomes a beam. Individual spells lower it: spells 0 and
    // 16 take 10 off and spell 58 uses a quarter, so 40 becomes 30 or 10.
    const int beam = compute_bolt_beam_percent();
    const int y = player->grid_y, x = player->grid_x;
    int dir = 0;
    if (is_aimed(spell) && !prompt_aim_direction(&dir)) return 0;

    switch (spell) {
    // The dice are rolled here, once per cast, and the projection gets the finished total: at
    // level 30 that is 8d4, or 8 to 32.
    case 0: cast_bolt_or_beam(beam - 10, DAMAGE_MAGIC_MISSILE, dir, roll_dice(missile_dice(), 4)); break;
    case 1: sense_monsters_nearby(); break;
    case 2: teleport_player_away(10); break;
    case 3: light_area_around_player(roll_dice(2, level() / 2), level() / 10 + 1); break;
    case 4:
        sense_buried_gold_nearby();
        sense_gold_objects_nearby();
        break;
    case 5:
        restore_player_hp(roll_dice(2, 10));
        // Takes 15 off the current cut rather than closing it outright, so a deep cut needs
        // several castings.
        change_cut_level(counter(TIMED_CUT) - 15);
        break;
    case 6: sense_objects_nearby(); break;
    case 7:
        sense_traps_nearby();
        sense_doors_nearby();
        sense_stairs_nearby();
        break;
    case 8: cast_ball(DAMAGE_POISON, dir, stinking_cloud_damage(), 2); break;
    case 9: cast_monster_confusion(dir, level()); break;
    case 10: cast_beam(DAMAGE_LIGHTNING, dir, roll_dice(lightning_dice(), 6)); break;
    case 11: destroy_doors_around(); break;
    // A new total of 0 ends the poisoning at once, however long it had left.
    case 12: change_poison_timer(0); break;
    case 13: cast_monster_sleep(dir); break;
    case 14: teleport_player_away(teleport_range()); break;
    case 15:
        show_message("青く輝く光線が放たれた。");
        cast_light_line(dir);
        break;
    case 16: cast_bolt_or_beam(beam - 10, DAMAGE_COLD, dir, roll_dice(frost_bolt_dice(), 8)); break;
    case 17: cast_wonder(dir); break;
    // Passes a fixed level of food rather than an addition, so the result does not depend on how
    // hungry the character was.
    case 18: change_food_counter(FULL_STOMACH); break;
    case 19: return recharge_item_prompt(level() / 5 + 2, false);
    // The strength is 21 to 50, whatever the level.
    case 20: cast_stone_to_mud(dir, 21 + pick_random_below(30)); break;
    case 21: cast_bolt_or_beam(beam, DAMAGE_FIRE, dir, roll_dice(fire_bolt_dice(), 8)); break;
    case 22: cast_monster_polymorph(dir); break;
    case 23: return identify_item_prompt();
    case 24: sense_invisible_nearby(); break;
    case 25: cast_bolt_or_beam(beam, DAMAGE_ACID, dir, roll_dice(acid_bolt_dice(), 8)); break;
    case 26: cast_monster_slow(dir); break;
    case 27: cast_ball(DAMAGE_COLD, dir, frost_ball_damage(), 2); break;
    case 28: cast_teleport_other(dir); break;
    case 29: haste_self(); break;
    case 30: sleep_all_seen_monsters(roll_dice(2, level())); break;
    case 31: cast_ball(DAMAGE_FIRE, dir, fire_ball_damage(), 2); break;
    case 32: sense_magic_objects_nearby(); break;
    // The same 20+d20 as resist_all_elements, written out here for a single element, as in the two
    // cases below. The info text lists all four spells in one case, so a change to one duration
    // means splitting that case.
    case 33: change_cold_resist_timer(counter(TIMED_RESIST_COLD) + pick_random_below(20) + 21); break;
    case 34: change_fire_resist_timer(counter(TIMED_RESIST_FIRE) + pick_random_below(20) + 21); break;
    case 35: change_poison_resist_timer(counter(TIMED_RESIST_POISON) + pick_random_below(20) + 21); break;
    case 36: resist_all_elements(); break;
    case 37: change_shield_timer(counter(TIMED_SHIELD) + pick_random_below(20) + 31); break;
    case 38: cast_ball(DAMAGE_SOUND, dir, shock_wave_damage(), 2); break;
    case 39: cast_ball(DAMAGE_SHARDS, dir, explosion_damage(), 2); break;
    case 40: cast_ball(DAMAGE_POISON, dir, cloudkill_damage(), 3); break;
    case 41: cast_ball(DAMAGE_ACID, dir, acid_ball_damage(), 2); break;
    case 42: cast_ball(DAMAGE_ICE, dir, ice_storm_damage(), 3); break;
    // At level 30 this is 3 balls of 45 damage each, with radius 1.
    case 43: cast_ball_swarm(meteor_count(), DAMAGE_METEOR, dir, meteor_damage(), 1); break;
    // Only the dice grow with the level, the 40 is fixed: at level 30 the beam does 40 + 30d7,
    // from 70 to 250.
    case 44: cast_beam(DAMAGE_GRAVITY, dir, 40 + roll_dice(level(), 7)); break;
    case 45: create_doors_around(); break;
    case 46: create_stairs_here(); break;
    case 47: shift_player_level(-1); break;
    case 48: toggle_recall(); break;
    case 49: create_glyph_here(); break;
    case 50:
        // Healing, the timed effect and the end of fear come together. The timer gains 26 to 50,
        // shown as 25+d25, and spell 51 below follows the same pattern with more healing.
        restore_player_hp(10);
        change_heroism_timer(counter(TIMED_HERO) + pick_random_below(25) + 26);
        change_fear_timer(0);
        break;
    case 51:
        restore_player_hp(30);
        change_berserk_timer(counter(TIMED_BERSERK) + pick_random_below(25) + 26);
        change_fear_timer(0);
        break;
    case 52: return enchant_item_prompt(0, 0, level() / 20 + pick_random_below(3));
    // The two numbers are rolled separately and can differ: at level 40 each is 2 to 5.
    case 53: return enchant_item_prompt(level() / 20 + pick_random_below(4), level() / 20 + pick_random_below(4), 0);
    case 54: return recharge_item_prompt(level() + 50, false);
    case 55: return brand_chosen_ammo(true);
    // The centre is the player's own grid, which the earthquake itself never damages.
    case 56: shake_area_around(y, x, 10); break;
    case 57: cast_ball(DAMAGE_CONFUSE, dir, roll_dice(2, level()), 4); break;
    case 58: cast_bolt_or_beam(beam / 4, DAMAGE_NETHER, dir, roll_dice(11, level())); break;
    case 59: return banish_monster_symbol();
    case 60: ruin_area_around(y, x, 15); break;
    // The result is dropped, so the spell counts as cast even if no monster was near enough to be
    // banished.
    case 61: banish_nearby_monsters(); break;
    case 62: cast_bolt_or_beam(beam, DAMAGE_CHAOS, dir, roll_dice(13, level())); break;
    case 63: cast_ball(DAMAGE_MANA, dir, mana_storm_damage(), 3); break;
    case 64: identify_around_and_pack(3); break;
    default: return 0;   // no such spell: nothing is cast
    }
    return 1;
}

// Spells without a case here leave the text empty. Callers pass a buffer of at least one
// character, since the terminator is written before the size is looked at.
void describe_arcane_spell(int spell, char *out, std::size_t size)
{
    out[0] = '\0';
    switch (spell) {
    // Only the first %d is filled in, the d4 after it is literal text: level 1 prints 3d4 and
    // level 11 prints 5d4.
    case 0: format_bounded(out, size, " 損傷:%dd4", missile_dice()); break;
    // A literal that repeats the argument of the cast above, as does the 2d10 of spell 5, so cast
    // and text must be changed together.
    case 2: format_bounded(out, size, " 範囲:10"); break;
    case 5: format_bounded(out, size, " 治癒:2d10"); break;
    case 8: format_bounded(out, size, " 損傷:%d", stinking_cloud_damage()); break;
    case 10: format_bounded(out, size, " 損傷:%dd6", lightning_dice()); break;
    case 14: format_bounded(out, size, " 範囲:%d", teleport_range()); break;
    case 15: format_bounded(out, size, " 損傷:6d8"); break;
    case 16: format_bounded(out, size, " 損傷:%dd8", frost_bolt_dice()); break;
    case 21: format_bounded(out, size, " 損傷:%dd8", fire_bolt_dice()); break;
    case 25: format_bounded(out, size, " 損傷:%dd8", acid_bolt_dice()); break;
    case 27: format_bounded(out, size, " 損傷:%d", frost_ball_damage()); break;
    // Describes a fresh casting only, not the 1 to 5 added while haste is already running.
    case 29: format_bounded(out, size, " 期間:%d+d20", level()); break;
    case 31: format_bounded(out, size, " 損傷:%d", fire_ball_damage()); break;
    case 33: case 34: case 35: case 36: format_bounded(out, size, " 期間:20+d20"); break;
    case 37: format_bounded(out, size, " 期間:30+d20"); break;
    case 38: format_bounded(out, size, " 損傷:%d", shock_wave_damage()); break;
    case 39: format_bounded(out, size, " 損傷:%d", explosion_damage()); break;
    case 40: format_bounded(out, size, " 損傷:%d", cloudkill_damage()); break;
    case 41: format_bounded(out, size, " 損傷:%d", acid_ball_damage()); break;
    case 42: format_bounded(out, size, " 損傷:%d", ice_storm_damage()); break;
    // Damage comes first and the number of balls second: at level 30 it prints 45x3.
    case 43: format_bounded(out, size, " 損傷:%dx%d", meteor_damage(), meteor_count()); break;
    case 44: format_bounded(out, size, " 損傷:40+%dd7", level()); break;
    case 50: case 51: format_bounded(out, size, " 期間:25+d25"); break;
    case 58: format_bounded(out, size, " 損傷:11d%d", level()); break;
    case 62: format_bounded(out, size, " 損傷:13d%d", level()); break;
    case 63: format_bounded(out, size, " 損傷:%d", mana_storm_damage()); break;
    default: break;
    }
}
