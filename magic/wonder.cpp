// Wonder: the random effect of the arcane spell of that name. The higher the
// character's level, the further up the list of effects the roll reaches.
#include "magic/wonder.h"

#include "core/message_line.h"
#include "core/random.h"
#include "magic/area_spells.h"
#include "magic/player_effects.h"
#include "magic/projection.h"
#include "magic/spell_lists.h"
#include "magic/spell_wrappers.h"
#include "player/player_state.h"

// Rolls 0 to 99, adds a fifth of the player's level and hands the sum to cast_wonder_roll, whose
// chain of rising bounds picks the effect. The bonus shifts the whole range: at level 50 the sum
// runs from 10 to 109, so cloning (below 7) can no longer come up and the last branch just can.
// The message for 100 and up is shown before the effect, and calling cast_wonder_roll directly
// skips it.
void cast_wonder(int direction)
{
    const int roll = pick_random_below(100) + player->level / 5;
    if (roll >= 100) show_message("力があふれ出るのを感じる！");
    cast_wonder_roll(roll, direction);
}

// The first bound above the roll wins, so the order of the tests matters and each branch covers
// the gap from the bound before it.
void cast_wonder_roll(int roll, int dir)
{
    const int level = player->level;
    const int beam = compute_bolt_beam_percent();
    const int y = player->grid_y, x = player->grid_x;

    if (roll < 7) {
        cast_monster_clone(dir);
    } else if (roll < 13) {
        cast_monster_haste(dir);
    } else if (roll < 25) {
        cast_monster_heal(dir, roll_dice(4, 6));
    } else if (roll < 30) {
        cast_monster_polymorph(dir);
    } else if (roll < 35) {
        // Ten points less beam chance than the acid and fire bolts get; a result below zero simply
        // means a bolt. The dice grow with level: at 21 they are 3 + 20 / 5 = 7d4.
        cast_bolt_or_beam(beam - 10, DAMAGE_MAGIC_MISSILE, dir, roll_dice(3 + (level - 1) / 5, 4));
    } else if (roll < 40) {
        cast_monster_confusion(dir, level);
    } else if (roll < 45) {
        cast_ball(DAMAGE_POISON, dir, level / 2 + 20, 3);
    } else if (roll < 50) {
        cast_light_line(dir);
    } else if (roll < 55) {
        cast_beam(DAMAGE_LIGHTNING, dir, roll_dice(3 + (level - 5) / 6, 6));
    } else if (roll < 60) {
        cast_bolt_or_beam(beam - 10, DAMAGE_COLD, dir, roll_dice(5 + (level - 5) / 4, 8));
    } else if (roll < 65) {
        cast_bolt_or_beam(beam, DAMAGE_ACID, dir, roll_dice(6 + (level - 5) / 4, 8));
    } else if (roll < 70) {
        cast_bolt_or_beam(beam, DAMAGE_FIRE, dir, roll_dice(8 + (level - 5) / 4, 8));
    } else if (roll < 75) {
        cast_life_drain(dir, 75);
    } else if (roll < 80) {
        cast_ball(DAMAGE_LIGHTNING, dir, level / 2 + 30, 2);
    } else if (roll < 85) {
        cast_ball(DAMAGE_ACID, dir, level + 40, 2);
    } else if (roll < 90) {
        cast_ball(DAMAGE_ICE, dir, level + 70, 3);
    } else if (roll < 95) {
        cast_ball(DAMAGE_FIRE, dir, level + 80, 3);
    } else if (roll < 100) {
        cast_life_drain(dir, level + 100);
    } else if (roll < 103) {
        shake_area_around(y, x, 12);
    } else if (roll < 105) {
        ruin_area_around(y, x, 15);
    } else if (roll < 107) {
        banish_monster_symbol();
    } else if (roll < 109) {
        smite_all_seen(120);
    } else {
        // The top result is the one branch that chains several effects.
        smite_all_seen(150);
        slow_all_seen_monsters(roll_dice(2, level));
        sleep_all_seen_monsters(roll_dice(2, level));
        restore_player_hp(300);
    }
}
