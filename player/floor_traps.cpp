// The floor traps: what each trap feature does to the player who sets it off.
#include "player/floor_traps.h"

#include "core/message_line.h"
#include "core/random.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/teleportation.h"
#include "monsters/summoning.h"
#include "player/attacks.h"
#include "player/player_state.h"
#include "player/timed_effects.h"
#include "world/interrupt.h"
#include "world/world_state.h"

namespace {

// Turns the trap feature of one grid into its effect on the player. trigger_trap_at interrupts
// what the player is doing, then switches on the feature: the bladed pits, the trap door, the
// summoning rune and the darts have helpers, and the simpler traps are settled in place. Abilities
// are looked up before the harm they prevent, and timed effects are handed over as the present
// timer plus a random increase. The code here rewrites the grid only for the summoning rune.
constexpr int FEAT_TRAP_DAGGER_PIT = 15;
constexpr int FEAT_TRAP_DOOR = 16;
constexpr int FEAT_TRAP_PIT = 17;
constexpr int FEAT_TRAP_SPIKED_PIT = 18;
constexpr int FEAT_TRAP_POISON_PIT = 19;
constexpr int FEAT_TRAP_SUMMON_RUNE = 20;
constexpr int FEAT_TRAP_TELEPORT_RUNE = 21;
constexpr int FEAT_TRAP_FIRE = 22;
constexpr int FEAT_TRAP_ACID = 23;
constexpr int FEAT_TRAP_SLOW_DART = 24;
constexpr int FEAT_TRAP_STR_DART = 25;
constexpr int FEAT_TRAP_DEX_DART = 26;
constexpr int FEAT_TRAP_CON_DART = 27;
constexpr int FEAT_TRAP_BLIND_GAS = 28;
constexpr int FEAT_TRAP_CONFUSE_GAS = 29;
constexpr int FEAT_TRAP_POISON_GAS = 30;
constexpr int FEAT_TRAP_SLEEP_GAS = 31;

constexpr int DART_POWER = 125;
constexpr int TELEPORT_DISTANCE = 100;
constexpr const char *TRAP_KILLER = "トラップ";
constexpr const char *SOFT_LANDING = "落し穴の底に柔らかに着地した。";

bool has(int ability) { return player->ability_flags[ability] != 0; }

int timer(int effect) { return player->timed_effects[effect]; }

// A wound deepens by a random part of the damage, at least 1.
void add_cut_from(int damage) { change_cut_level(timer(TIMED_CUT) + pick_random_below(damage) + 1); }

void spring_dagger_pit()
{
    if (has(ABILITY_FEATHER)) {
        show_message(SOFT_LANDING);
        show_message("敷かれていたダガーに触らずに済んだ。");
        return;
    }
    show_message("ダガーがあちこちに刺さった！");
    // The first hit is 2d6. The loop below then adds 2d3 at least once, because a count of 0 is
    // under every bound from 1 to 5, and at most five times, because a count of 5 is under none.
    // The total therefore lies between 4 and 42.
    int damage = roll_dice(2, 6);
    show_message("ダガーに突き刺された！");
    // More daggers while the count so far stays below a fresh roll of 1..5.
    for (int count = 0; count < 1 + pick_random_below(5); count++) damage += roll_dice(2, 3);
    add_cut_from(damage);
    hurt_player(damage, TRAP_KILLER);
}

void fall_through_trap_door()
{
    show_message("床が抜けて下の階に落ちてしまった！");
    // ABILITY_FEATHER spares only the damage here; the player drops to the next level either way.
    if (has(ABILITY_FEATHER)) {
        show_message("下の階に柔らかに着地した。");
    } else {
        hurt_player(roll_dice(2, 8), TRAP_KILLER);
    }
    // The depth is raised after the damage, so hurt_player still runs at the old depth.
    // leaving_level only marks the level as left; no new one is built here.
    player->dungeon_level++;
    player->leaving_level = 1;
}

void spring_spiked_pit(bool poisoned)
{
    show_message("スパイクが敷かれた落し穴に落ちてしまった！");
    if (has(ABILITY_FEATHER)) {
        show_message(SOFT_LANDING);
        show_message("敷かれていたスパイクに触らずに済んだ。");
        return;
    }
    // The bare roll is kept so that poison multiplies it by 4 instead of multiplying the doubled
    // damage. With a roll of 7 the fall alone costs 7, a spike 14 with 1 to 14 added to the cut,
    // and unresisted poison 28 with 1 to 28 added to the poison timer.
    const int roll = roll_dice(2, 6);
    int damage = roll;
    if (pick_random_below(2) == 0) {
        show_message(poisoned ? "毒を塗られたスパイクが刺さった！" : "スパイクが刺さった！");
        damage *= 2;
        add_cut_from(damage);
        if (poisoned) {
            if (check_player_resists_poison()) {
                show_message("しかし毒の影響はなかった！");
            } else {
                damage = roll * 4;
                change_poison_timer(timer(TIMED_POISONED) + pick_random_below(damage) + 1);
            }
        }
    }
    hurt_player(damage, TRAP_KILLER);
}

void raise_summoning_rune(int y, int x)
{
    show_message("突如吹き出した煙に包まれた！");
    level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_REMEMBERED);
    // The rune is gone before the monsters are called, so it works once. Three to five summons
    // follow, each at the current depth.
    set_grid_feature(y, x, FEAT_FLOOR);
    const int count = 3 + pick_random_below(3);
    for (int i = 0; i < count; i++) summon_monster_near(y, x, player->dungeon_level, SUMMON_ANY);
}

// A dart: slows (stat -1) or drains a statistic when it hits.
void shoot_dart(int stat)
{
    if (!check_trap_hits_player(DART_POWER)) {
        show_message("小さなダーツが飛んできた！が、運良く当たらなかった。");
        return;
    }
    show_message("小さなダーツが飛んできて刺さった！");
    hurt_player(roll_dice(1, 4), TRAP_KILLER);
    // A negative stat selects slowing, which adds 20 to 39 to the timer; other values name the
    // statistic to drain.
    if (stat < 0) {
        change_slowness_timer(timer(TIMED_SLOW) + pick_random_below(20) + 20);
    } else {
        drain_stat_with_message(stat);
    }
}

}  // namespace

bool check_player_resists_poison()
{
    return has(ABILITY_RES_POIS) || has(ABILITY_IM_POIS) || timer(TIMED_RESIST_POISON) > 0;
}

bool check_trap_hits_player(int power)
{
    return test_hit_chance(power, player->ac + player->to_a, true);
}

void trigger_trap_at(int y, int x)
{
    // This must precede the switch, since it keeps y and x within the level before they index the
    // map.
    if (!check_grid_in_level(y, x)) return;
    interrupt_player_action(0, 0);
    switch (level_map.feature[y][x]) {
    case FEAT_TRAP_DAGGER_PIT: spring_dagger_pit(); break;
    case FEAT_TRAP_DOOR: fall_through_trap_door(); break;
    case FEAT_TRAP_PIT:
        show_message("落し穴に落ちてしまった！");
        if (has(ABILITY_FEATHER)) {
            show_message(SOFT_LANDING);
        } else {
            hurt_player(roll_dice(2, 6), TRAP_KILLER);
        }
        break;
    case FEAT_TRAP_SPIKED_PIT: spring_spiked_pit(false); break;
    case FEAT_TRAP_POISON_PIT: spring_spiked_pit(true); break;
    case FEAT_TRAP_SUMMON_RUNE: raise_summoning_rune(y, x); break;
    case FEAT_TRAP_TELEPORT_RUNE:
        show_message("テレポート・トラップにひっかかった！");
        teleport_player_away(TELEPORT_DISTANCE);
        break;
    case FEAT_TRAP_FIRE:
        show_message("炎に包まれた！");
        hurt_player_with_fire(roll_dice(4, 6), "炎のトラップ");
        break;
    case FEAT_TRAP_ACID:
        show_message("酸が吹きかけられた！");
        hurt_player_with_acid(roll_dice(4, 6), "酸のトラップ");
        break;
    case FEAT_TRAP_SLOW_DART: shoot_dart(-1); break;
    case FEAT_TRAP_STR_DART: shoot_dart(STAT_STR); break;
    case FEAT_TRAP_DEX_DART: shoot_dart(STAT_DEX); break;
    case FEAT_TRAP_CON_DART: shoot_dart(STAT_CON); break;
    case FEAT_TRAP_BLIND_GAS:
        show_message("黒いガスに包み込まれた！");
        // The increase is 25 to 74 on top of the present timer, so blindness already running
        // counts toward the new value.
        if (!has(ABILITY_RES_BLIND)) change_blindness_timer(timer(TIMED_BLIND) + pick_random_below(50) + 25);
        break;
    case FEAT_TRAP_CONFUSE_GAS:
        show_message("きらめくガスに包み込まれた！");
        if (check_player_confusable()) change_confusion_timer(timer(TIMED_CONFUSED) + pick_random_below(20) + 10);
        break;
    case FEAT_TRAP_POISON_GAS:
        show_message("刺激的な緑色のガスに包み込まれた！");
        if (!check_player_resists_poison()) change_poison_timer(timer(TIMED_POISONED) + pick_random_below(20) + 10);
        break;
    case FEAT_TRAP_SLEEP_GAS:
        show_message("奇妙な白い霧に包まれた！");
        if (!has(ABILITY_FREE_ACT)) change_paralysis_timer(timer(TIMED_PARALYZED) + pick_random_below(10) + 5);
        break;
    default: break;
    }
}
