// The player's aimed projections, the fixed-type effects built on them, the bursts
// around the player and the random aura.
#include "magic/spell_wrappers.h"

#include <cstdint>

#include "core/message_line.h"
#include "core/random.h"
#include "magic/area_spells.h"
#include "magic/player_damage.h"
#include "magic/projection.h"
#include "player/experience.h"
#include "player/player_state.h"

namespace {

// Turns the player's spells into projection calls that start from the player's grid with -1 as the
// source. The generic casts get their target grid from aim; the fixed-type effects choose a type,
// a strength and flags and, but for cast_teleport_other, go through cast_directed_projection,
// which picks beam or bolt. The bursts share burst_around_player, which needs no direction. The
// result of the projection is handed back as it is, except that a swarm combines several. All of
// it reads the global player, which must be set up before any of these calls.
constexpr int FULL_RANGE = PROJECTION_MAX_RANGE;
// A bolt that touches only monsters; the bolt front end adds what the rest needs.
constexpr std::uint32_t MONSTER_BOLT = PROJECT_STOP_AT_MONSTER;
// PROJECT_MONSTERS is left out: the door and trap bursts work on grids and objects, and
// sleep_adjacent_monsters puts together its own flags.
constexpr std::uint32_t BURST = PROJECT_BALL | PROJECT_GRIDS | PROJECT_OBJECTS | PROJECT_NO_ANIMATION;

void aim(int direction, int *y, int *x) { get_aim_grid(direction, player->grid_y, player->grid_x, y, x); }

// Source and target are both the player's grid, so the radius of 1 spreads from where the player
// stands. The caller's flags decide what the burst touches.
bool burst_around_player(int type, int damage, std::uint32_t flags, int source_diameter)
{
    const int y = player->grid_y, x = player->grid_x;
    return run_projection(-1, 1, y, x, y, x, damage, type, flags, 0, source_diameter);
}

// Two dice with as many sides as the player's level: at level 30 the result runs from 2 to 60 and
// averages 31.
int roll_by_level() { return roll_dice(2, player->level); }

}  // namespace

// The PROJECT_BEAM bit decides which front end runs, and flags is passed on whole either way. An
// effect that needs a beam must set that bit itself, or the same call goes out as a bolt.
bool cast_directed_projection(int type, int direction, int damage, int range, unsigned int flags)
{
    int ty, tx;
    aim(direction, &ty, &tx);
    const int y = player->grid_y, x = player->grid_x;
    if (flags & PROJECT_BEAM) return run_beam_projection(-1, range, y, x, ty, tx, damage, type, flags);
    return run_bolt_projection(-1, range, y, x, ty, tx, damage, type, flags);
}

bool cast_bolt(int type, int direction, int damage)
{
    int ty, tx;
    aim(direction, &ty, &tx);
    return run_bolt_projection(-1, FULL_RANGE, player->grid_y, player->grid_x, ty, tx, damage, type, 0);
}

bool cast_beam(int type, int direction, int damage)
{
    int ty, tx;
    aim(direction, &ty, &tx);
    return run_beam_projection(-1, FULL_RANGE, player->grid_y, player->grid_x, ty, tx, damage, type, 0);
}

// The roll runs from 0 to 99, so a chance of 30 gives a beam on 0 to 29. Zero or less always gives
// a bolt and 100 or more always a beam, so callers may pass a reduced chance without clamping it.
bool cast_bolt_or_beam(int beam_percent, int type, int direction, int damage)
{
    if (pick_random_below(100) < beam_percent) return cast_beam(type, direction, damage);
    return cast_bolt(type, direction, damage);
}

bool cast_ball(int type, int direction, int damage, int radius)
{
    int ty, tx;
    aim(direction, &ty, &tx);
    return run_ball_projection(-1, radius, player->grid_y, player->grid_x, ty, tx, damage, type, 0, 0);
}

// Differs from cast_ball in the last argument, the source diameter, which grows with the radius:
// radius 3 gives 3 * 10 + 10 = 40.
bool cast_orb(int type, int direction, int damage, int radius)
{
    int ty, tx;
    aim(direction, &ty, &tx);
    return run_ball_projection(-1, radius, player->grid_y, player->grid_x, ty, tx, damage, type, 0,
                               radius * 10 + 10);
}

// True if at least one ball was noticed. The loop does not stop at that ball, since the rest must
// still go off; a count of zero or less casts nothing and returns false.
bool cast_ball_swarm(int count, int type, int direction, int damage, int radius)
{
    // Aimed once: a target that dies to the first ball still draws the rest.
    int ty, tx;
    aim(direction, &ty, &tx);
    bool notice = false;
    for (int i = 0; i < count; i++) {
        if (run_ball_projection(-1, radius, player->grid_y, player->grid_x, ty, tx, damage, type, 0, 0)) {
            notice = true;
        }
    }
    return notice;
}

bool cast_arc(int type, int direction, int damage, int range, int degrees)
{
    int ty, tx;
    aim(direction, &ty, &tx);
    return run_arc_projection(-1, range, player->grid_y, player->grid_x, ty, tx, damage, type, 0, degrees);
}

bool cast_light_line(int direction)
{
    return cast_directed_projection(DAMAGE_WEAK_LIGHT, direction, roll_dice(6, 8), FULL_RANGE,
                                    PROJECT_BEAM | PROJECT_GRIDS);
}

// Rolls 10 to 80 where cast_light_line rolls 6 to 48, and adds PROJECT_MONSTERS, which that one
// leaves out.
bool cast_sun_beam(int direction)
{
    return cast_directed_projection(DAMAGE_LIGHT, direction, roll_dice(10, 8), FULL_RANGE,
                                    PROJECT_BEAM | PROJECT_GRIDS | PROJECT_MONSTERS);
}

bool cast_life_drain(int direction, int damage)
{
    return cast_directed_projection(DAMAGE_DRAIN_LIFE, direction, damage, FULL_RANGE,
                                    MONSTER_BOLT | PROJECT_MONSTERS);
}

bool cast_stone_to_mud(int direction, int damage)
{
    return cast_directed_projection(DAMAGE_STONE_TO_MUD, direction, damage, FULL_RANGE,
                                    PROJECT_BEAM | PROJECT_GRIDS | PROJECT_OBJECTS);
}

bool cast_door_destruction(int direction)
{
    return cast_directed_projection(DAMAGE_DESTROY_DOORS, direction, 0, FULL_RANGE,
                                    PROJECT_BEAM | PROJECT_GRIDS | PROJECT_OBJECTS);
}

bool cast_trap_disarming(int direction)
{
    return cast_directed_projection(DAMAGE_DISARM, direction, 0, FULL_RANGE,
                                    PROJECT_BEAM | PROJECT_GRIDS | PROJECT_OBJECTS);
}

bool cast_monster_heal(int direction, int amount)
{
    return cast_directed_projection(DAMAGE_HEAL, direction, amount, FULL_RANGE, MONSTER_BOLT);
}

bool cast_monster_haste(int direction)
{
    return cast_directed_projection(DAMAGE_HASTE, direction, player->level, FULL_RANGE, MONSTER_BOLT);
}

// The strength is rolled anew for each cast, whereas cast_monster_haste and cast_monster_polymorph
// pass the level itself.
bool cast_monster_slow(int direction)
{
    return cast_directed_projection(DAMAGE_SLOW, direction, roll_by_level(), FULL_RANGE, MONSTER_BOLT);
}

bool cast_monster_sleep(int direction)
{
    return cast_directed_projection(DAMAGE_SLEEP, direction, roll_by_level(), FULL_RANGE, MONSTER_BOLT);
}

// power is the number of sides on two dice, so 20 gives 2 to 40; cast_monster_scare passes its
// power on unrolled.
bool cast_monster_confusion(int direction, int power)
{
    return cast_directed_projection(DAMAGE_CONFUSE, direction, roll_dice(2, power), FULL_RANGE, MONSTER_BOLT);
}

bool cast_monster_polymorph(int direction)
{
    return cast_directed_projection(DAMAGE_POLYMORPH, direction, player->level, FULL_RANGE, MONSTER_BOLT);
}

bool cast_monster_clone(int direction)
{
    return cast_directed_projection(DAMAGE_CLONE, direction, 0, FULL_RANGE, MONSTER_BOLT);
}

bool cast_monster_scare(int direction, int power)
{
    return cast_directed_projection(DAMAGE_SCARE, direction, power, FULL_RANGE, MONSTER_BOLT);
}

// Goes out as a beam through cast_beam, unlike the other monster effects, which use MONSTER_BOLT.
bool cast_teleport_other(int direction) { return cast_beam(DAMAGE_SEND_AWAY, direction, 100); }

bool create_doors_around() { return burst_around_player(DAMAGE_MAKE_DOOR, 0, BURST, 0); }

bool create_traps_around() { return burst_around_player(DAMAGE_MAKE_TRAP, 0, BURST, 0); }

bool destroy_doors_around() { return burst_around_player(DAMAGE_DESTROY_DOORS, 0, BURST, 0); }

// Takes PROJECT_MONSTERS in place of BURST's grid and object flags, and a source diameter of 20
// where the other bursts pass 0.
bool sleep_adjacent_monsters()
{
    return burst_around_player(DAMAGE_SLEEP, roll_by_level(), PROJECT_BALL | PROJECT_MONSTERS | PROJECT_NO_ANIMATION,
                               20);
}

// Out of ten rolls, two bring the curse, one the smiting, three the ball and four the bolt. The
// direction matters to the last two alone.
void unleash_random_aura(int direction)
{
    const int roll = pick_random_below(10);
    if (roll < 2) {
        show_message("あなたは悪しきオーラに包み込まれた。");
        for (int stat = 0; stat < STAT_COUNT; stat++) lower_stat(stat, 50, true);
        player->experience -= player->experience / 4;
        player->max_experience -= player->experience / 4;
        // Experience was changed directly above, so the level has to be brought back in line with
        // it afterwards.
        recheck_player_level();
    } else if (roll == 2) {
        show_message("あなたは強力なオーラに包み込まれた。");
        smite_all_seen(1000);
    } else if (roll < 6) {
        cast_ball(DAMAGE_MANA, direction, 300, 3);
    } else {
        cast_bolt(DAMAGE_MANA, direction, 250);
    }
}
