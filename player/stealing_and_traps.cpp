// Stealing and monster traps: the theft from a monster next to the character (what it
// carries, skill against guard, the victim's waking and the level's alarm, the thief's
// head start), and the traps laid on bare floor, by the class's skill or by a scroll,
// with the menu that turns a plain trap into an advanced one.
#include "player/stealing_and_traps.h"

#include <algorithm>

#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/random.h"
#include "core/screen_text.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "magic/area_spells.h"
#include "magic/projection.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_names.h"
#include "monsters/monster_traits.h"
#include "monsters/monsters_state.h"
#include "objects/inventory.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/stat_tables.h"
#include "player/targeting.h"
#include "world/generate.h"
#include "world/world_state.h"

namespace {

// Resolves thefts and trap laying from the player's command to the spent turn. A theft weighs one
// skill figure against one guard figure twice, first for the loot and then for the victim's
// waking, and ends by alerting the monsters that see the grid. The alarm it may raise feeds back
// into the guard of later victims and in the end closes stealing on the level. Traps go through
// place_monster_trap, whether by skill or scroll, and through modify_player_trap for the advanced
// kinds; player_trap_count limits the skill but not the scroll.
constexpr int ALARM_CLOSES_STEALING = 36;   // from here on nobody lets a thief near
// Counted from 0, thefts that raise the alarm take it to 10, 20, 30, 40 and 50. At 10 a search is
// a matter of luck, at 20 and 30 it is certain, and 40 passes both ALARM_ANGERS and
// ALARM_CLOSES_STEALING.
constexpr int ALARM_STEP = 10;
constexpr int ALARM_LIMIT = 50;
constexpr int ALARM_ANGERS = 31;
constexpr int ALARM_SEARCHES = 15;
constexpr int THIEF_HEAD_START = 2;         // turns of haste after a theft
constexpr int SECOND_TRAP_LEVEL = 26;
constexpr int MENU_ROW = 1, MENU_COL = 8;

// 1..n, where n is at least 1.
int roll_up_to(int n) { return 1 + roll_below(std::max(n, 1)); }
int timer(int counter) { return player->timed_effects[counter]; }
bool confused_or_hallucinating() { return timer(TIMED_CONFUSED) || timer(TIMED_HALLUCINATING); }
bool cannot_see() { return timer(TIMED_BLIND) || check_player_in_darkness(); }

// The class index is checked against the table's size before it is used, so a missing table or an
// index out of range simply means that the class lacks the ability.
bool class_has(std::uint32_t flag)
{
    if (!p_class_info || !game_limits || player->class_index >= game_limits->p_class_count) return false;
    return (p_class_info[player->class_index].flags & flag) != 0;
}

bool is_bare_floor(int y, int x)
{
    // The bounds test must come first, since the other tests index the level's arrays; index 0
    // means no object or no monster.
    return check_grid_in_level(y, x) && level_map.feature[y][x] == FEAT_FLOOR && level_map.object_index[y][x] == 0 &&
           level_map.monster_index[y][x] == 0;
}

// The grid next to the character in a direction asked for; false on ESC.
bool ask_grid(int *y, int *x)
{
    int direction = 0;
    // A step direction is never 5, so the grid asked for is a neighbour and not the character's
    // own.
    if (!prompt_step_direction(&direction)) return false;
    *y = player->grid_y + direction_dy[direction];
    *x = player->grid_x + direction_dx[direction];
    return true;
}

// Monsters that see the grid are put on guard.
void alert_monsters_around(int y, int x) { project_on_monsters_seen_from(y, x, 0, DAMAGE_ALERT_THEFT); }

int count_monsters_on_guard()
{
    int n = 0;
    for (int i = 1; i < monster_high_mark; i++) {
        if (monster_list[i].race && (monster_list[i].state & MONSTER_STATE_ON_GUARD)) n++;
    }
    return n;
}

// --- the theft ---

// Whether the monster carries anything to take; tells when it does not.
bool has_loot(const monster_entry *race)
{
    // Refusing here does not end the encounter: steal_from_visible_monster skips the theft but
    // still rolls for the monster's waking.
    if (theft_alarm >= ALARM_CLOSES_STEALING) {
        show_message("誰もがあなたを警戒している。ここで盗みはできない。");
        return false;
    }
    const std::uint32_t f1 = race->flags[0];
    if (f1 & (RF1_DROP_1D2 | RF1_DROP_2D2 | RF1_DROP_3D2 | RF1_DROP_4D2)) return true;
    if (f1 & (RF1_DROP_90 | RF1_DROP_60)) {
        // The chance is rolled anew on each call, so the caller asks once and keeps the answer.
        // With both flags set, the 90 percent one wins.
        if (roll_below(100) < ((f1 & RF1_DROP_90) ? 90 : 60)) return true;
        show_message("ほこりしか盗めなかった。");
        return false;
    }
    show_message("盗むものがなかった。");
    return false;
}

int theft_skill(const monster_instance &m)
{
    // With level 20, disarming 30 and a table value of 5 this gives 40 + 15 + 15 = 70. Against a
    // sleeper, stealth 12 adds 24 and then 6 for the two points above 10, making 100.
    int skill = 2 * player->level + player->skill_disarm / 2 + 3 * disarm_by_dex_table[player->stat_index[STAT_DEX]];
    if (m.sleep) {
        skill += 2 * player->skill_stealth;
        if (player->skill_stealth > 10) skill += 3 * (player->skill_stealth - 10);
    }
    // The two cuts multiply: a skill of 100 falls to 10 when blind and to 1 when also confused.
    // The floor of 1 keeps the later rolls meaningful.
    if (cannot_see()) skill /= 10;
    if (confused_or_hallucinating()) skill /= 10;
    return std::max(skill, 1);
}

bool steals_by_blow(const monster_entry *race)
{
    for (const monster_blow &blow : race->blows) {
        if (blow.effect == EFFECT_EAT_GOLD || blow.effect == EFFECT_EAT_ITEM) return true;
    }
    return false;
}

int theft_guard(const monster_instance &m, const monster_entry *race)
{
    // An awake level 20 monster as fast as the character starts at 75, or 112 if smart. Asleep, it
    // goes from 75 to 37 here and to 18 at the second halving, which also halves the speed
    // difference and the bonus for thieving blows.
    int guard = 2 * race->level + 35;
    if (race->flags[1] & RF2_SMART) guard = guard * 3 / 2;
    if (m.sleep) guard /= 2;
    if (m.confusion) guard /= 3;
    if (m.stun) guard /= 5;
    guard = std::max(guard + m.speed - player->speed, 1);
    if (steals_by_blow(race)) guard += 30;
    if (m.sleep) guard /= 2;
    const std::uint32_t f1 = race->flags[0];
    if (f1 & RF1_DROP_CHEST) guard *= 2;
    else if (f1 & RF1_DROP_GREAT) guard = guard * 5 / 3;
    else if (f1 & RF1_DROP_GOOD) guard = guard * 3 / 2;
    // The alarm is added last, so neither sleep nor stun lessens it: an alarm of 20 adds 50.
    return guard + theft_alarm * 5 / 2;
}

// The level learns of a thief: the town turns on the character; in the dungeon the
// alarm rises, and the monsters hunt, or are heard searching.
void raise_the_alarm()
{
    // The town returns before the alarm is touched, so theft_alarm does not rise there.
    if (player->dungeon_level == 0) {
        anger_monsters(0);
        show_message("怒った町の人々が泥棒を捜し始めた！");
        return;
    }
    theft_alarm = static_cast<byte>(std::min(theft_alarm + ALARM_STEP, ALARM_LIMIT));
    if (theft_alarm >= ALARM_ANGERS) {
        anger_monsters(0);
        show_message("グリムデルが怒りに満ちている！");
    } else if (theft_alarm > ALARM_SEARCHES || roll_below(8) == 0) {
        show_message("近くのモンスターたちが泥棒を捜し回る音が聞こえる。");
        haste_monsters_near(0);
    }
}

// --- the traps ---

int trap_limit() { return player->level >= SECOND_TRAP_LEVEL ? 2 : 1; }

}  // namespace

// ---------------------------------------------------------------- stealing

void steal_command()
{
    if (!class_has(CF_ROGUE_COMBAT)) {
        show_message("あなたには盗みの能力がない！");
        return;
    }
    if (confused_or_hallucinating()) {
        show_message("混乱していて盗めない！");
        return;
    }
    int y = 0, x = 0;
    if (!ask_grid(&y, &x)) return;
    const int m = monster_at_grid(y, x);
    if (m == 0 || !monster_list[m].visible) {
        show_message("盗む相手が見あたらない。");
        return;
    }
    steal_from_visible_monster(y, x);
    // The turn is spent whether the theft worked or not; the refusals above cost nothing.
    player->energy_used = 100;
}

void steal_from_visible_monster(int y, int x)
{
    const int index = monster_at_grid(y, x);
    if (index == 0) return;
    monster_instance &m = monster_list[index];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race) return;

    // Kept from before the theft, because the waking test must know how the monster was when the
    // thief came near.
    const bool asleep = m.sleep != 0;
    const bool loot = has_loot(race);
    const int skill = theft_skill(m);
    int guard = theft_guard(m, race);
    if (loot) {
        // The roll is 1 to skill, so skill 100 against guard 40 fails on 1 to 39. Failure raises
        // the guard to 60 for the waking roll, while success lowers it to 36.
        if (roll_up_to(skill) < guard) {
            show_message("盗みに失敗した。");
            guard = guard * 3 / 2;
        } else {
            steal_from_monster(y, x);
            guard = guard * 9 / 10;
        }
    }

    // The monster notices the thief when its guard beats the thief's skill once more.
    if (!asleep || roll_up_to(skill) < guard) {
        m.sleep = 0;
        char name[MONSTER_NAME_SIZE];
        describe_monster_name(name, sizeof name, index, MONSTER_NAME_OBJECT);
        show_message_format("%sを怒らせた。", name);
        // The new haste is the old timer plus 100 to 199, so angering a monster that is already
        // hasted prolongs it.
        set_monster_haste(index, m.haste_timer + 100 + roll_below(100), m.visible != 0);
        if (player->health_monster == index) player->pending_redraw |= REDRAW_HEALTH;
    }

    // This count must be taken before the alert, as the comparison below looks for monsters that
    // the alert itself put on guard.
    const int on_guard_before = count_monsters_on_guard();
    alert_monsters_around(y, x);
    // Even a victim that sleeps on can cost the thief the alarm, if the alert put another monster
    // on guard.
    if (m.sleep == 0 || count_monsters_on_guard() > on_guard_before) raise_the_alarm();

    // Haste already running is left alone, so a theft never shortens it. The timer is written
    // directly, hence the request to recompute the bonuses, which is carried out at once.
    if (!timer(TIMED_HASTE)) player->timed_effects[TIMED_HASTE] = THIEF_HEAD_START;
    player->pending_update |= UPDATE_BONUSES;
    process_all_pending_flags();
}

// ---------------------------------------------------------------- traps

void set_monster_trap_command()
{
    if (!class_has(CF_SET_TRAPS)) {
        show_message("トラップを仕掛ける能力を持っていない！");
        return;
    }
    if (confused_or_hallucinating()) {
        show_message("混乱していてトラップを仕掛けられない！");
        return;
    }
    int y = 0, x = 0;
    if (!ask_grid(&y, &x)) return;
    if (is_bare_floor(y, x)) {
        // The limit is tested here and not in place_monster_trap, which the scroll shares.
        if (player_trap_count >= trap_limit()) {
            show_message("前に仕掛けたトラップを解除しなければ道具がない。");
            return;
        }
        place_monster_trap(y, x);
        player->energy_used = 100;
    } else if (check_grid_in_level(y, x) && level_map.feature[y][x] == FEAT_PLAYER_TRAP_FIRST &&
               (level_map.grid_info[y][x] & GRID_REMEMBERED)) {
        if (modify_player_trap(y, x)) player->energy_used = 100;
    } else {
        show_message("何もない床にしかトラップは仕掛けられない。");
    }
}

bool place_monster_trap(int y, int x)
{
    if (cannot_see()) {
        show_message("目が見えないのでトラップを仕掛けられない。");
        return false;
    }
    if (confused_or_hallucinating()) {
        show_message("混乱していてトラップを仕掛けられない。");
        return false;
    }
    set_grid_feature(y, x, FEAT_PLAYER_TRAP_FIRST);
    show_message("モンスターへのトラップを仕掛けた。");
    alert_monsters_around(y, x);
    // Capped so that the count cannot wrap round to 0 in its byte.
    player_trap_count = static_cast<byte>(std::min(player_trap_count + 1, 255));
    return true;
}

bool place_monster_trap_by_scroll()
{
    int y = 0, x = 0;
    if (!ask_grid(&y, &x)) return false;
    if (!is_bare_floor(y, x)) {
        show_message("何もない床にしかトラップは仕掛けることはできない。");
        return false;
    }
    // The scroll is spent only when a trap was laid.
    return place_monster_trap(y, x);
}

bool choose_advanced_trap(int *kind)
{
    // Level 5 offers kind 0 alone, level 20 kinds 0 to 3, and from level 48 on all nine.
    const int offered = std::min(player->level / 6, ADVANCED_TRAP_COUNT - 1);
    // Both ways out of the key loop lead to pop_screen, which brings the map back.
    push_screen();
    draw_text_clear_rest(advanced_trap_menu_heading, MENU_ROW, MENU_COL);
    for (int k = 0; k <= offered; k++) draw_text_clear_rest(advanced_trap_menu_lines[k], MENU_ROW + 1 + k, MENU_COL);
    bool chosen = false;
    for (;;) {
        const char key = read_key();
        if (key == KEY_ESCAPE) break;
        // Stays -1 for keys that are not letters; those and letters past the last line shown ring
        // the bell and ask again.
        int k = -1;
        if (key >= 'a' && key <= 'z') k = key - 'a';
        else if (key >= 'A' && key <= 'Z') k = key - 'A' + 26;
        if (k >= 0 && k <= offered) {
            *kind = k;
            chosen = true;
            break;
        }
        signal_error_bell("無効なキーです！");
    }
    pop_screen();
    return chosen;
}

bool modify_player_trap(int y, int x)
{
    if (cannot_see()) {
        show_message("目が見えないのでトラップを変更できない。");
        return false;
    }
    if (level_map.monster_index[y][x] > 0) {
        show_message("モンスターが立ちふさがっている！");
        return false;
    }
    int kind = 0;
    if (!choose_advanced_trap(&kind)) return false;
    // Kind 0 becomes the feature right after the plain trap and kind 8 the ninth after it, so the
    // menu lines must keep the order of the features. The trap count stays as it is, since one
    // trap replaces another.
    set_grid_feature(y, x, FEAT_PLAYER_TRAP_FIRST + 1 + kind);
    show_message("トラップを変更した。");
    alert_monsters_around(y, x);
    return true;
}
