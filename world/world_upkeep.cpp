// World upkeep: the noise of every game turn and the clockwork of every tenth, step by
// step in its order; regeneration of the player and of monsters; recharging; the
// removal of ironman-only kinds and ego items.
#include "world/world_upkeep.h"

#include <algorithm>
#include <cstring>

#include "core/interned_strings.h"
#include "core/message_line.h"
#include "core/message_log.h"
#include "core/random.h"
#include "core/key_reader.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "magic/player_damage.h"
#include "magic/spell_lists.h"
#include "magic/teleportation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/player_ghosts.h"
#include "objects/guild_quests.h"
#include "objects/inventory.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/stores.h"
#include "player/experience.h"
#include "player/player_state.h"
#include "player/stat_tables.h"
#include "player/timed_effects.h"
#include "records/option_table.h"
#include "records/small_commands.h"
#include "world/depth_allocation.h"
#include "world/generate.h"
#include "world/interrupt.h"
#include "world/object_sensing.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

// Keeps the world running between the player's actions: run_world_upkeep lowers the noise at each
// call and on every tenth game turn runs the clockwork, a fixed sequence of small steps. The steps
// share the player record, the inventory and game_turn, and rarer ones test game_turn against
// their own period. A step often sees what an earlier one has just changed, so their order is part
// of the behaviour. Changes to be shown or recomputed are requested through the player's pending
// bits. Apart from the clockwork, two functions take ironman-only items out of the allocation
// tables.
constexpr int NOISE_FALL = 400;
// Periods count game turns and must be multiples of 10, because the steps run only on every tenth
// turn. A period of 1205 would be met only every 2410 turns.
constexpr int QUEST_TIMEOUT_PERIOD = 1200;
constexpr int DAY_HALF = 50000;                  // dusk and dawn in the town
constexpr int STORE_PERIOD = 1000;               // one store's turnover while away
constexpr int STORE_CYCLE = 10000;
constexpr int STORE_SHUFFLE_CHANCE = 25;
// One chance in this many, like STORE_SHUFFLE_CHANCE and RANDOM_TELEPORT_CHANCE; FAINT_CHANCE and
// DRAIN_CHANCE are percentages instead.
constexpr int NEW_MONSTER_CHANCE = 160;
constexpr int NEW_MONSTER_DISTANCE = 25;
constexpr int THEMED_FEELING_STATE = 11;
constexpr int MONSTER_REGENERATION_PERIOD = 100;
constexpr int THEFT_ALARM_LIMIT = 50;
constexpr int THEFT_ALARM_PERIOD = 5000;
constexpr int THEFT_ALARM_CALM = 29;
constexpr int THEFT_ALARM_DEPTH_SLACK = 10;
constexpr int FOOD_GORGED = 15000;
constexpr int FOOD_WEAK = 1000;
constexpr int FOOD_FAINT = 500;
constexpr int FOOD_STARVE = 100;
constexpr int DIGESTION_PERIOD = 100;
constexpr int FAINT_CHANCE = 10;                  // in 100
constexpr int CUT_HEALS_UP_TO = 1000;             // deeper wounds never close by themselves
constexpr int LOW_FUEL = 100;
constexpr int DRAIN_CHANCE = 10;                  // in 100
constexpr int RANDOM_TELEPORT_CHANCE = 100;
constexpr int RANDOM_TELEPORT_DISTANCE = 40;
constexpr int FEELING_PERIOD = 100;
constexpr int FEELING_ROLL = 80;
constexpr int HP_ROUNDING = 1442;                 // added to every hit-point regeneration
constexpr int MANA_ROUNDING = 524;
// Hit points and mana carry a 16-bit fraction; this many parts make one point.
constexpr int FRACTION_UNIT = 65536;
constexpr int NAME_SIZE = 120;
constexpr byte UNLEARNABLE_LEVEL = 70;

void disturb() { interrupt_player_action(0, 0); }

bool has(int ability) { return player->ability_flags[ability] != 0; }

int timer(int effect) { return player->timed_effects[effect]; }

bool in_dungeon() { return player->dungeon_level > 0; }

// Immunity leaves the poison timer running but stops its damage and its hold on healing.
bool is_poisoned_unimmune() { return timer(TIMED_POISONED) && !has(ABILITY_IM_POIS); }

// ---------------------------------------------------------------- the steps

void time_out_guild_quest()
{
    const int level = player->guild_quest_level;
    // Being on the quest's own level holds the timeout off. Elsewhere one roll in 20 succeeds
    // every 1200 turns, on average once in 24000 turns.
    if (!level || game_turn % QUEST_TIMEOUT_PERIOD || level == player->dungeon_level) return;
    if (pick_random_below(20) != 0) return;
    const int kind = get_quest_type_at_level(level);
    if (kind == 3 || kind == 4) fail_guild_quest();
}

// Turn 150000 leaves 50000 of a full day and is dusk; turn 200000 leaves 0 and is dawn. Nothing
// happens in the dungeon, not even the message.
void turn_day_and_night()
{
    if (player->dungeon_level != 0 || game_turn % DAY_HALF) return;
    const bool dawn = game_turn % (2 * DAY_HALF) == 0;
    show_message(dawn ? "夜が明けた。" : "日が沈んだ。");
    light_town_by_daytime(dawn);
}

void note_store_work(const char *text)
{
    if (option_is_on(OPT_cheat_xtra)) show_message(text);
}

void turn_over_stores_while_away()
{
    if (!in_dungeon() || game_turn % STORE_PERIOD) return;
    // The stores take turns: at turn 23000 the remainder is 3000, so store 3 is turned over. When
    // n reaches STORES_WITH_STOCK, no store is due.
    const int n = (game_turn % STORE_CYCLE) / STORE_PERIOD;
    if (n < STORES_WITH_STOCK) {
        note_store_work("店を更新しています...");
        turn_over_store(n);
    }
    if (pick_random_below(STORE_SHUFFLE_CHANCE) == 0) {
        note_store_work("店主をシャッフルしています...");
        int store = 0;
        // Bounded, though the home and the guild are only two of the nine.
        for (int tries = 0; tries < 100; tries++) {
            store = pick_random_below(STORE_COUNT);
            if (store != HOME_STORE && store != GUILD_STORE) break;
        }
        // Tested again because the loop may run out of tries while still holding the home or the
        // guild.
        if (store != HOME_STORE && store != GUILD_STORE) replace_store_owner(store);
    }
    note_store_work("終了。");
}

void bring_new_monster()
{
    if (pick_random_below(NEW_MONSTER_CHANCE) != 0 || level_feeling_state >= THEMED_FEELING_STATE) return;
    // Compared before and after the spawn, so that a ghost is announced only when this very call
    // brought it.
    const bool ghost_before = ghost_bone_number != 0;
    spawn_monster_far_from_player(NEW_MONSTER_DISTANCE, false);
    if (!ghost_before && ghost_bone_number) announce_player_ghost();
}

// The cap applies at every call, even in the town; the slow fall only happens in the dungeon.
void calm_theft_alarm()
{
    if (theft_alarm > THEFT_ALARM_LIMIT) theft_alarm = THEFT_ALARM_LIMIT;
    if (!theft_alarm || !in_dungeon() || game_turn % THEFT_ALARM_PERIOD) return;
    // Shallow levels do not calm it: with a deepest level of 30 the player must be at 20 or below.
    if (player->dungeon_level + THEFT_ALARM_DEPTH_SLACK < player->deepest_level) return;
    theft_alarm--;
    // Shown on the step from 30 to 29 only. From the cap of 50 that takes 21 steps, or 105000
    // turns in the dungeon.
    if (theft_alarm == THEFT_ALARM_CALM) show_message("グリムデルは少し落ち着いたようだ。");
}

void suffer_poison_and_cuts()
{
    if (is_poisoned_unimmune()) hurt_player(1, "毒");
    const int cut = timer(TIMED_CUT);
    // Cuts of 1 to 100 cost 1 point, 101 to 200 cost 2 and deeper ones 3.
    if (cut) hurt_player(cut > 200 ? 3 : cut > 100 ? 2 : 1, "致命傷");
}

// A gorged character loses 100 food at every call, all others digest once in 100 turns. The
// starvation test runs at every call, after digestion has lowered the counter.
void digest_food()
{
    if (player->food >= FOOD_GORGED) {
        change_food_counter(player->food - 100);
    } else if (game_turn % DIGESTION_PERIOD == 0) {
        // Normal speed gains 10 energy and digests 20; regeneration raises that to 50, slow
        // digestion lowers it to 10, both together give 40. A slow character could fall to 0 or
        // less, hence the minimum of 1.
        int digestion = 2 * energy_for_speed(player->speed);
        if (has(ABILITY_REGEN)) digestion += 30;
        if (has(ABILITY_SLOW_DIGEST)) digestion -= 10;
        if (digestion < 1) digestion = 1;
        change_food_counter(player->food - digestion);
    }
    // Food at 40 costs 6 points a call. From 91 to 99 the division gives 0.
    if (player->food < FOOD_STARVE) hurt_player((FOOD_STARVE - player->food) / 10, "空腹");
}

// Hunger may knock the character out; then the rate of healing for this call.
int faint_and_rate()
{
    int rate = get_regeneration_rate(player->food);
    // Someone already paralysed cannot faint again, so hunger does not prolong the paralysis.
    if (player->food < FOOD_FAINT && !timer(TIMED_PARALYZED) && pick_random_below(100) < FAINT_CHANCE) {
        show_message("あまりにも空腹で気絶してしまった。");
        interrupt_player_action(1, 0);
        change_paralysis_timer(timer(TIMED_PARALYZED) + 1 + pick_random_below(5));
    }
    // The two doublings multiply: a well-fed, resting character with regeneration has 4 x 197 =
    // 788.
    if (has(ABILITY_REGEN)) rate *= 2;
    if (player->search_mode || player->rest_count) rate *= 2;
    return rate;
}

// Mana comes first because it uses the full rate; the afflictions below hold back hit points only.
// A faint inside faint_and_rate already counts as paralysis here.
void regenerate_player()
{
    int rate = faint_and_rate();
    if (player->mana < player->max_mana) regenerate_player_mana(rate);
    // A rate of 0 does not stop healing altogether: regenerate_value still adds HP_ROUNDING, about
    // one point in 45 calls.
    if (timer(TIMED_PARALYZED) || is_poisoned_unimmune() || timer(TIMED_STUN) || timer(TIMED_CUT)) rate = 0;
    if (player->hp < player->max_hp) regenerate_player_hp(rate);
}

// The timed effects that simply wear off, one turn at a time, in the order they do.
struct wearing_effect {
    // Index into player->timed_effects. It must name the same effect that the setter changes,
    // since the new value is worked out from this counter.
    int counter;
    bool (*setter)(int value);
};
constexpr wearing_effect wearing_effects[] = {
    {TIMED_HALLUCINATING, change_hallucination_timer},
    {TIMED_BLIND, change_blindness_timer},
    {TIMED_SEE_INVISIBLE, change_see_invisible_timer},
    {TIMED_INFRAVISION, change_infravision_timer},
    {TIMED_PARALYZED, change_paralysis_timer},
    {TIMED_CONFUSED, change_confusion_timer},
    {TIMED_AFRAID, change_fear_timer},
    {TIMED_HASTE, change_haste_timer},
    {TIMED_SLOW, change_slowness_timer},
    {TIMED_PROTECT_EVIL, change_evil_protection_timer},
    {TIMED_INVULNERABLE, change_invulnerability_timer},
    {TIMED_HERO, change_heroism_timer},
    {TIMED_BERSERK, change_berserk_timer},
    {TIMED_BLESSED, change_blessing_timer},
    {TIMED_SHIELD, change_shield_timer},
    {TIMED_RESIST_ACID, change_acid_resist_timer},
    {TIMED_RESIST_ELEC, change_lightning_resist_timer},
    {TIMED_RESIST_FIRE, change_fire_resist_timer},
    {TIMED_RESIST_COLD, change_cold_resist_timer},
    {TIMED_RESIST_POISON, change_poison_resist_timer},
};

// Runs after regenerate_player, so an affliction that ends in this call has still held back this
// call's healing.
void wear_off_timed_effects()
{
    for (const wearing_effect &effect : wearing_effects)
        if (timer(effect.counter)) effect.setter(timer(effect.counter) - 1);

    // Constitution heals poison, stuns and cuts faster.
    const int recovery = recovery_by_con_table[stat_table_row(player->stat_in_use[STAT_CON])] + 1;
    // With a recovery of 3 a poison timer of 10 falls to 7, and one of 2 stops at 0 instead of
    // going negative.
    if (timer(TIMED_POISONED)) change_poison_timer(std::max(0, timer(TIMED_POISONED) - recovery));
    if (timer(TIMED_STUN)) change_stun_level(std::max(0, timer(TIMED_STUN) - recovery));
    const int cut = timer(TIMED_CUT);
    if (cut && cut <= CUT_HEALS_UP_TO) change_cut_level(std::max(0, cut - recovery));
}

// For a light without name1, timeout is its remaining fuel. An empty light fails the first test,
// so the message that it went out comes once.
void burn_light_fuel()
{
    object_instance &light = inventory[INVENTORY_LIGHT];
    if (light.kind && light.tval == TVAL_LIGHT && !light.name1 && light.timeout > 0) {
        light.timeout--;
        // The equipment window follows the fuel turn by turn below 100, but only at full hundreds
        // above that.
        if (light.timeout < LOW_FUEL || light.timeout % 100 == 0) player->pending_window |= WINDOW_EQUIPMENT;
        if (timer(TIMED_BLIND)) {
            // A blind character cannot tell: the light holds out until sight returns.
            if (light.timeout == 0) light.timeout = 1;
        } else if (light.timeout == 0) {
            disturb();
            show_message("明かりが消えてしまった！");
        } else if (light.timeout < LOW_FUEL && light.timeout % 10 == 0) {
            if (option_is_on(OPT_disturb_minor)) disturb();
            show_message("明かりが微かになってきている。");
        }
    }
    // Requested at every call, whether or not a light burned.
    player->pending_update |= UPDATE_LIGHT_RADIUS;
}

// Current and maximum experience fall together, so the point is not left as a loss that could be
// restored.
void drain_experience()
{
    if (!has(ABILITY_DRAIN_EXP) || pick_random_below(100) >= DRAIN_CHANCE || player->experience <= 0) return;
    player->experience--;
    player->max_experience--;
    recheck_player_level();
}

void recharge_equipment()
{
    bool recharged = false;
    for (int slot = INVENTORY_FIRST_EQUIPMENT; slot < INVENTORY_SLOTS; slot++) {
        object_instance &object = inventory[slot];
        if (!object.kind || object.timeout <= 0) continue;
        if (object.tval == TVAL_LIGHT && !object.name1) continue;   // fuel, not a recharge
        object.timeout--;
        if (object.timeout == 0) {
            announce_recharge(&object);
            recharged = true;
        }
    }
    if (recharged) player->pending_window |= WINDOW_EQUIPMENT;
}

// The recharge time of one rod of the stack's kind, never 0.
int rod_recharge_time(const object_instance &rod)
{
    const object_entry *kind = lookup_object_kind(rod.kind);
    // rods_charging divides by this, so a kind that is unknown or has no positive pval counts as
    // 1.
    return kind && kind->pval > 0 ? kind->pval : 1;
}

// Rods charging in the stack: one for each recharge time its timeout still holds.
int rods_charging(const object_instance &rod, int time) { return (rod.timeout + time - 1) / time; }

// One call of a rod stack's recharge: as many rods recharge as are charging. true when
// fewer are charging afterwards.
bool recharge_rod_stack(object_instance &rod)
{
    // Three rods of time 10 with timeout 25 have three charging, so it falls to 22, where three
    // still charge, and the call returns false. The next call brings 19; only two are charging
    // then, and it returns true.
    const int time = rod_recharge_time(rod);
    int charging = rods_charging(rod, time);
    // The timeout may stand for more rods than the stack holds; it still falls by no more than the
    // stack's size.
    if (charging > rod.number) charging = rod.number;
    rod.timeout = static_cast<std::int16_t>(rod.timeout > charging ? rod.timeout - charging : 0);
    return charging > rods_charging(rod, time);
}

// A rod that becomes ready makes the stack eligible for combining, so that is requested even while
// others still charge. The announcement waits for the whole stack.
void recharge_pack_rods()
{
    bool any = false;
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) {
        object_instance &object = inventory[slot];
        if (!object.kind || object.tval != TVAL_ROD || !object.timeout) continue;
        if (!recharge_rod_stack(object)) continue;
        any = true;
        if (object.timeout == 0) announce_recharge(&object);
    }
    if (!any) return;
    player->pending_notice |= NOTICE_COMBINE_PACK;
    player->pending_window |= WINDOW_PACK;
}

// Rods and items with name1 recharge at home as they do when carried, but without messages. Other
// timeouts, such as the fuel of an ordinary light, stand still.
void recharge_home_stock()
{
    store_record *home = get_store(HOME_STORE);
    if (!home || !home->stock) return;
    const int count = home->stock_count < STORE_STOCK_CAPACITY ? home->stock_count : STORE_STOCK_CAPACITY;
    for (int i = 0; i < count; i++) {
        object_instance &object = home->stock[i];
        if (!object.kind || !object.timeout) continue;
        if (object.tval == TVAL_ROD) {
            recharge_rod_stack(object);
        } else if (object.name1 && object.timeout > 0) {
            object.timeout--;
        }
    }
}

void recharge_floor_rods()
{
    if (!object_list) return;
    for (int o = 1; o < object_high_mark; o++) {
        object_instance &object = object_list[o];
        if (!object.kind || object.tval != TVAL_ROD || !object.timeout) continue;
        // Falls by the size of the stack, however many rods are charging, and is held at 0 when
        // less remains. Objects held by monsters are in this list too and recharge likewise.
        object.timeout = static_cast<std::int16_t>(object.timeout > object.number ? object.timeout - object.number : 0);
    }
}

void teleport_at_random()
{
    if (has(ABILITY_TELEPORT) && pick_random_below(RANDOM_TELEPORT_CHANCE) == 0) {
        teleport_player_away(RANDOM_TELEPORT_DISTANCE);
    }
}

// Acts in the call in which the timer reaches 0; a timer that is already 0 means no recall is
// under way.
void count_down_recall()
{
    if (!player->recall_timer) return;
    player->recall_timer--;
    if (player->recall_timer) return;
    disturb();
    play_sound(MESSAGE_TPLEVEL);
    if (in_dungeon()) {
        show_message("上に引っ張りあげられる感じがする！");
        player->dungeon_level = 0;
    } else {
        show_message("下に引きずり降ろされる感じがする！");
        // A recall level below 1 would leave the player in the town, so 1 is the least.
        player->dungeon_level = static_cast<std::int16_t>(player->recall_level < 1 ? 1 : player->recall_level);
    }
    // Only flags the departure. sense_level_feeling runs next and checks the flag, so no feeling
    // is given for a level being left.
    player->leaving_level = 1;
}

void sense_level_feeling()
{
    if (!in_dungeon() || player->leaving_level || level_feeling_known || game_turn % FEELING_PERIOD) return;
    // Both rolls must fall below the skill: a search skill of 40 succeeds in a quarter of the
    // tries, 80 or more every time.
    if (pick_random_below(FEELING_ROLL) >= player->skill_search) return;
    if (pick_random_below(FEELING_ROLL) >= player->skill_search) return;
    level_feeling_known = true;
    show_level_feeling();
    player->pending_redraw |= REDRAW_DEPTH;
    disturb();
}

// The tenth-turn clockwork, in the order each step relies on.
void run_clockwork()
{
    time_out_guild_quest();
    turn_day_and_night();
    turn_over_stores_while_away();
    // The counter is an unsigned byte; without the test it would wrap from 0 to 255.
    if (exploration_counter > 0) exploration_counter--;
    bring_new_monster();
    if (game_turn % MONSTER_REGENERATION_PERIOD == 0) regenerate_monsters();
    calm_theft_alarm();
    suffer_poison_and_cuts();
    digest_food();
    regenerate_player();
    wear_off_timed_effects();
    burn_light_fuel();
    drain_experience();
    recharge_equipment();
    recharge_pack_rods();
    recharge_home_stock();
    sense_carried_objects();
    recharge_floor_rods();
    teleport_at_random();
    count_down_recall();
    sense_level_feeling();
}

// Adds v / 65536 to a value and the rest to its fraction, capped at the maximum. true
// when the value changed.
bool regenerate_value(std::int16_t *value, std::uint16_t *fraction, int maximum, int rate, int rounding)
{
    // The rate is in 65536ths of the maximum. With rate 197 and maximum 100 v is 21142, so
    // starting from an empty fraction the fourth call carries a whole point and leaves 19032.
    const std::int32_t v = static_cast<std::int32_t>(rate) * maximum + rounding;
    std::int32_t whole = *value + v / FRACTION_UNIT;
    std::int32_t part = *fraction + v % FRACTION_UNIT;
    if (part >= FRACTION_UNIT) {
        part -= FRACTION_UNIT;
        whole++;
    }
    // Clamped before the cast back to 16 bits, which could otherwise turn a large sum negative.
    if (whole > INT16_MAX) whole = INT16_MAX;
    const std::int16_t before = *value;
    *value = static_cast<std::int16_t>(whole);
    *fraction = static_cast<std::uint16_t>(part);
    // A full value keeps no fraction, so the next loss starts its recovery from zero.
    if (*value >= maximum) {
        *value = static_cast<std::int16_t>(maximum);
        *fraction = 0;
    }
    return *value != before;
}

}  // namespace

// Noise falls by 400 a call, but not past player->noise, and is never raised here: with a floor of
// 700, a noise of 1000 drops to 700 and one of 500 stays.
void run_world_upkeep()
{
    int lowered = player_noise - NOISE_FALL;
    if (lowered < player->noise) lowered = player->noise;
    if (lowered < player_noise) player_noise = static_cast<std::int16_t>(lowered);
    if (game_turn % 10 == 0) run_clockwork();
}

// The result is in 65536ths of the maximum per call, so 197 is about 0.3 percent. Below
// FOOD_STARVE it is 0, and only the rounding constants still add anything.
int get_regeneration_rate(int food)
{
    if (food >= FOOD_WEAK) return 197;
    if (food >= FOOD_FAINT) return 98;
    if (food >= FOOD_STARVE) return 33;
    return 0;
}

// Redraws are requested only when the whole number changed; growth of the fraction alone is not
// visible.
void regenerate_player_hp(int rate)
{
    if (!regenerate_value(&player->hp, &player->hp_frac, player->max_hp, rate, HP_ROUNDING)) return;
    player->pending_redraw |= REDRAW_HP;
    player->pending_window |= WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
}

void regenerate_player_mana(int rate)
{
    if (!regenerate_value(&player->mana, &player->mana_frac, player->max_mana, rate, MANA_ROUNDING)) return;
    player->pending_redraw |= REDRAW_MANA;
    player->pending_window |= WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
}

void regenerate_monsters()
{
    if (!monster_list) return;
    // Runs through 0 to 99 over successive calls and spreads out the rounding: with 250 hit points
    // half the calls give 2 and half give 3, so the average is exactly one percent.
    const int extra = (game_turn / 100) % 100;
    for (int i = 1; i < monster_high_mark; i++) {
        monster_instance &m = monster_list[i];
        const monster_entry *race = lookup_monster_race(m.race);
        // Slots that hold no known race are passed over.
        if (!race) continue;
        bool full = false;
        if (m.mana < race->max_mana) {
            int gain = (extra + race->max_mana) / 100;
            if (gain < 1) gain = 1;
            m.mana = static_cast<byte>(std::min<int>(m.mana + gain, race->max_mana));
            full = m.mana == race->max_mana;
        }
        if (m.hp < m.max_hp) {
            int gain = (extra + m.max_hp) / 100;
            // Doubled before the minimum is applied, so a gain of 0 becomes 1 for regenerating
            // monsters as well.
            if (race->flags[1] & RF2_REGENERATE) gain *= 2;
            if (gain < 1) gain = 1;
            m.hp = static_cast<std::int16_t>(std::min<int>(m.hp + gain, m.max_hp));
            // Either pool filling up in this call is enough to set the flag; a monster that was
            // already full is not touched.
            if (m.hp == m.max_hp) full = true;
            if (player->health_monster == i) player->pending_redraw |= REDRAW_HEALTH;
        }
        // A monster back to full strength reconsiders how close it dares to come.
        if (full) m.min_range = 0;
    }
}

// Speaks only for objects whose inscription contains two exclamation marks in a row; all others
// recharge silently.
void announce_recharge(const object_instance *object)
{
    if (!object || !object->inscription) return;
    const char *inscription = fetch_interned_string(object->inscription);
    if (!inscription || !std::strstr(inscription, "!!")) return;
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, object, false, 0);
    if (option_is_on(OPT_disturb_minor)) disturb();
    show_message_format(object->number > 1 ? "%sは全て再充填された。" : "%sは再充填された。", name);
}

// Rows are zeroed in place, not removed, so the table's order and count stay valid. The base
// probability goes too, not just the values next to it.
void remove_ironman_only_egos()
{
    for (int r = 0; ego_allocation_table && r < ego_allocation_count; r++) {
        allocation_entry &row = ego_allocation_table[r];
        const ego_item_entry *ego = lookup_ego_item(row.index);
        if (!ego || !(ego->flags[2] & TR3_IRONMAN_ONLY)) continue;
        row.base_probability = row.filtered_probability = row.final_probability = 0;
    }
}

void remove_ironman_only_kinds()
{
    // The class is optional: without a class table or with an index beyond it, the kinds are still
    // removed and only the spell part is skipped.
    p_class_entry *job = p_class_info && game_limits && player->class_index < game_limits->p_class_count
                             ? &p_class_info[player->class_index]
                             : nullptr;
    for (int r = 0; kind_allocation_table && r < kind_allocation_count; r++) {
        allocation_entry &row = kind_allocation_table[r];
        const object_entry *kind = lookup_object_kind(row.index);
        if (!kind || !(kind->flags[2] & TR3_IRONMAN_ONLY)) continue;
        row.base_probability = row.filtered_probability = row.final_probability = 0;
        // Only books of the player's own class type go further, and sval is checked before it
        // indexes spell_book_slots.
        if (!job || !job->spell_book || kind->tval != job->spell_book || kind->sval >= SPELL_BOOK_COUNT) continue;
        const int realm = kind->tval == TVAL_MAGIC_BOOK ? 0 : 1;
        for (int slot = 0; slot < SPELL_BOOK_SLOTS; slot++) {
            const int spell = spell_book_slots[realm][kind->sval][slot];
            // A spell whose book can no longer be found is given a level of 70. This writes into
            // the class table itself, not into a copy. Slots without a valid spell number are
            // skipped.
            if (spell >= 0 && spell < CLASS_SPELL_COUNT) job->spells[spell].level = UNLEARNABLE_LEVEL;
        }
    }
}
