// Character creation without its screens: the record wiped for a new character, the
// birth options settled, every roll of a new character (statistics, hit points, history,
// age and body, gold) with the previous roll kept, and the starting kit. Owns
// previous_roll and birth_rolled_stats.
#include "player/birth.h"

#include <algorithm>
#include <cstring>

#include "core/message_line.h"
#include "core/random.h"
#include "core/string_routines.h"
#include "data/data_state.h"
#include "monsters/monsters_state.h"
#include "monsters/player_ghosts.h"
#include "objects/guild_quests.h"
#include "objects/inventory.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/objects_state.h"
#include "objects/squelch.h"
#include "player/bonuses.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/generate.h"
#include "world/world_state.h"

// Its exists field starts false, as static storage is zeroed, and turns true once a roll has been
// saved.
previous_roll_record previous_roll;
// The statistics with race and class adjustments included. Under the maximize option they differ
// from the stored stat_maximum. The starting gold is worked out from these.
std::int16_t birth_rolled_stats[STAT_COUNT];

namespace {

constexpr int BIRTH_OPTION_FIRST = OPT_birth_point_based;   // 128
constexpr int CHEAT_OPTION_FIRST = OPT_cheat_peek;          // 160
constexpr int ADULT_OPTION_FIRST = OPT_adult_point_based;   // 192
constexpr int SCORE_OPTION_FIRST = OPT_score_peek;          // 224
// The birth, cheat, adult and score groups are copied by offset, so an option must hold the same
// position in its group as its partner does in the other.
constexpr int OPTION_GROUP_SIZE = 32;

// Three dice for each statistic, so STAT_COUNT must not exceed 6.
constexpr int STAT_DICE = 18;
// The dice average 45 in total, so the accepted band of 43 to 53 leans towards better than average
// characters.
constexpr int STAT_DICE_SUM_LOWEST = 43;
constexpr int STAT_DICE_SUM_HIGHEST = 53;

constexpr int HISTORY_CHART_LIMIT = 32;   // a chain of charts longer than this is a loop in the data
constexpr int SOCIAL_CLASS_LOWEST = 1;
constexpr int SOCIAL_CLASS_HIGHEST = 100;

constexpr int START_FOOD_SVAL = 35;
constexpr int TORCH_SVAL = 0;
constexpr int TORCH_FUEL_BASE = 1500;
constexpr int TORCH_FUEL_STEP = 500;

constexpr std::int16_t NEW_CHARACTER_FOOD = 9999;
constexpr byte MONSTERS_ALIVE_LIMIT = 100;

// These three numbers only choose the wording of the wield message. The slot an object goes to
// comes from get_equipment_slot_for_object.
constexpr int WEAPON_SLOT = 24;
constexpr int BOW_SLOT = 25;
constexpr int LIGHT_SLOT = 29;

constexpr std::size_t OBJECT_NAME_SIZE = 80;

// A table that is not loaded counts as empty, so the loops over it do nothing. Arguments are
// evaluated before this runs, so callers must still test game_limits before reading a count from
// it.
int table_count(const void *table, int count) { return (table && game_limits) ? count : 0; }

// Out-of-range values stick at the limits and do not wrap: 40000 becomes 32767.
std::int16_t to_int16(long value)
{
    return static_cast<std::int16_t>(std::clamp<long>(value, INT16_MIN, INT16_MAX));
}

// 1..n, as the rolls of a die.
int roll_one_to(int n) { return 1 + pick_random_below(static_cast<std::uint32_t>(n > 0 ? n : 0)); }

// Appends text to the history, cutting it only between characters.
void append_history_text(const char *text)
{
    // The history must already be a terminated string, which roll_background_history ensures by
    // emptying it first.
    char *history = player->history;
    std::size_t used = std::strlen(history);
    // One byte is kept back for the terminator. Text that does not fit is dropped without any
    // message.
    std::size_t room = sizeof player->history - 1 - used;
    std::size_t n = sjis_whole_prefix(text, room);
    std::memcpy(history + used, text, n);
    history[used + n] = '\0';
}

const char *wield_text(int slot)
{
    switch (slot) {
    case WEAPON_SLOT: return "を打撃用に装備した";
    case BOW_SLOT: return "を射撃用に装備した";
    case LIGHT_SLOT: return "を光源にした";
    default: return "を装備した";
    }
}

// An object of the kind, count of it, its kind made aware and itself known; false when the
// kind does not exist.
bool make_known_object(object_instance *object, int tval, int sval, int count)
{
    int kind = find_kind_by_tval_sval(tval, sval);
    // On failure the object is left untouched, which for the callers here means uninitialised, so
    // they must not use it.
    if (kind == 0) return false;
    init_object_from_kind(object, kind);
    object->number = static_cast<byte>(count);
    mark_kind_aware(object);
    mark_object_known(object);
    return true;
}

// One of the object worn in its empty slot, with the wield message.
void wear_one(const object_instance *object, int slot)
{
    // The slot's contents are overwritten, so the caller must have checked that it is empty.
    object_instance &worn = inventory[slot];
    copy_object_record(&worn, object);
    // The copy brings the whole stack's count with it. The source keeps its own count, which the
    // caller lowers.
    worn.number = 1;
    player->equipment_count++;
    player->pack_weight += worn.weight;
    char name[OBJECT_NAME_SIZE];
    format_object_name(name, sizeof name, &worn, true, 3);
    show_message_format("%s(%c)%s。", name, get_slot_label(slot), wield_text(slot));
}

}  // namespace

// ---------------------------------------------------------------- shared

const p_race_entry *birth_race()
{
    // game_limits is tested here because this argument is read before table_count can check it.
    int count = table_count(p_race_info, game_limits ? game_limits->p_race_count : 0);
    if (count <= 0) return nullptr;
    // An index past the end falls back to the last row, so a result that is not null can be used
    // without further checks.
    return &p_race_info[std::min<int>(player->race_index, count - 1)];
}

const p_class_entry *birth_class()
{
    int count = table_count(p_class_info, game_limits ? game_limits->p_class_count : 0);
    if (count <= 0) return nullptr;
    return &p_class_info[std::min<int>(player->class_index, count - 1)];
}

// A missing race or class counts as zero. A race bonus of 2 with a class penalty of 1 gives 1.
int birth_stat_adjustment(int stat)
{
    if (stat < 0 || stat >= STAT_COUNT) return 0;
    const p_race_entry *race = birth_race();
    const p_class_entry *job = birth_class();
    return (race ? race->stat_adjustments[stat] : 0) + (job ? job->stat_adjustments[stat] : 0);
}

// ---------------------------------------------------------------- the record

void reset_player_record()
{
    // The three choices already made for the character must outlive the memset, so they are held
    // aside and put back.
    const std::uint8_t sex = player->sex_index;
    const std::uint8_t race = player->race_index;
    const std::uint8_t job = player->class_index;
    std::memset(player, 0, sizeof *player);
    player->sex_index = sex;
    player->race_index = race;
    player->class_index = job;

    for (object_instance &object : inventory) clear_object_record(&object);

    const int artifacts = table_count(artifact_info, game_limits ? game_limits->artifact_count : 0);
    // Lets every artifact turn up again for the new character.
    for (int a = 0; a < artifacts; a++) artifact_info[a].created = 0;

    clear_guild_quest();
    const int quests = table_count(quest_info, game_limits ? game_limits->quest_count : 0);
    for (int q = 0; q < quests; q++) {
        quest_entry &quest = quest_info[q];
        // Only the two fixed kinds are reset to their base level with no kills. Quests of other
        // kinds keep their entries.
        if (quest.quest_kind != QUEST_FIXED && quest.quest_kind != QUEST_FIXED_UNIQUE) continue;
        quest.active_level = quest.base_level;
        quest.killed = 0;
    }

    object_level = 0;
    const int kinds = table_count(object_info, game_limits ? game_limits->object_count : 0);
    for (int k = 0; k < kinds; k++) {
        object_info[k].aware = 0;
        object_info[k].tried = 0;
    }

    const int races = table_count(monster_info, game_limits ? game_limits->monster_count : 0);
    for (int r = 0; r < races; r++) {
        monster_entry &entry = monster_info[r];
        entry.alive = 0;
        // A unique may have one living copy, any other race up to 100.
        entry.max_alive = (entry.flags[0] & RF1_UNIQUE) ? 1 : MONSTERS_ALIVE_LIMIT;
        // The rest of the monster memory is left alone here, so it carries over to the next
        // character.
        if (monster_memory_table) monster_memory_table[r].kills_this_life = 0;
    }

    ghost_bone_number = 0;
    theft_alarm = 0;
    exploration_counter = 0;
    // These values must be set after the memset at the top, which would wipe them.
    player->food = NEW_CHARACTER_FOOD;
    for (std::uint8_t &entry : player->spell_learn_order) entry = SPELL_ORDER_FREE;
}

// The rolls read the adult options, not the birth ones, so this has to run before them for the
// player's choices to count.
void copy_birth_options_to_adult()
{
    std::uint8_t *options = player_settings.option_bytes;
    for (int k = 0; k < OPTION_GROUP_SIZE; k++) {
        // With k 0, option 128 is copied to 192 and 160 to 224.
        options[ADULT_OPTION_FIRST + k] = options[BIRTH_OPTION_FIRST + k];
        options[SCORE_OPTION_FIRST + k] = options[CHEAT_OPTION_FIRST + k];
    }
}

void clear_squelch_settings()
{
    const int kinds = table_count(object_info, game_limits ? game_limits->object_count : 0);
    for (int k = 0; k < kinds; k++) object_info[k].squelch = 0;
    std::memset(squelch_level, 0, sizeof squelch_level);
    const int egos = table_count(ego_item_info, game_limits ? game_limits->ego_item_count : 0);
    for (int e = 0; e < egos; e++) ego_item_info[e].squelch = 0;
}

// ---------------------------------------------------------------- the rolls

void roll_birth_stats()
{
    int dice[STAT_DICE];
    // The whole set is rolled again until its sum falls in the band. Single dice are not adjusted,
    // so each accepted set stays as likely as any other.
    for (;;) {
        int sum = 0;
        for (int i = 0; i < STAT_DICE; i++) {
            // The sides go 3, 4, 5 in turn, so each statistic gets one die of each size.
            dice[i] = roll_one_to(3 + i % 3);
            sum += dice[i];
        }
        if (sum >= STAT_DICE_SUM_LOWEST && sum <= STAT_DICE_SUM_HIGHEST) break;
    }
    const bool maximize = option_is_on(OPT_adult_maximize);
    for (int stat = 0; stat < STAT_COUNT; stat++) {
        // Ranges from 3 + 5 = 8 to 12 + 5 = 17 before race and class.
        const int base = dice[3 * stat] + dice[3 * stat + 1] + dice[3 * stat + 2] + 5;
        const int adjustment = birth_stat_adjustment(stat);
        if (maximize) {
            // Under maximize the bare roll is stored and only birth_rolled_stats includes the
            // adjustment. Without it, the adjustment becomes a permanent part of the statistic.
            player->stat_maximum[stat] = player->stat_current[stat] = to_int16(base);
            birth_rolled_stats[stat] = to_int16(adjust_stat_value(base, adjustment));
        } else {
            const std::int16_t value = to_int16(raise_stat_for_birth(base, adjustment, false));
            player->stat_maximum[stat] = player->stat_current[stat] = birth_rolled_stats[stat] = value;
        }
    }
}

int raise_stat_for_birth(int value, int points, bool take_maximum)
{
    // Penalties and the maximize option have no random part, so both go to the fixed adjustment.
    if (points < 0 || option_is_on(OPT_adult_maximize)) return adjust_stat_value(value, points);
    // Points are applied one at a time because the gain depends on the value reached so far.
    // Taking maximums, 17 with 3 points goes to 18, 38, then 58. Otherwise the larger steps are
    // random, 6 to 20 and then 3 to 8. Points left over at 18 + 100 are lost.
    for (int i = 0; i < points; i++) {
        if (value < 18) value++;
        else if (value < 18 + 70) value += take_maximum ? 20 : roll_one_to(15) + 5;
        else if (value < 18 + 90) value += take_maximum ? 8 : roll_one_to(6) + 2;
        else if (value < 18 + 100) value++;
    }
    return value;
}

void roll_hit_points()
{
    const p_race_entry *race = birth_race();
    const p_class_entry *job = birth_class();
    player->level = player->max_level = 1;
    const int experience = (race ? race->experience_factor : 0) + (job ? job->experience_factor : 0);
    player->exp_percent = static_cast<std::uint8_t>(experience);
    // A die of no sides would make the band below empty and the roll endless.
    const int hit_die = std::clamp((race ? race->hit_die : 0) + (job ? job->hit_die : 0), 1, 255);
    player->hit_die = static_cast<std::uint8_t>(hit_die);

    // The band for the final total. A hit die of 10 gives 218 to 331.
    const int lowest = (hit_die - 1) * 150 / 8 + 50;
    const int highest = (hit_die - 1) * 250 / 8 + 50;
    // The first level gets the full die. Later entries are running totals, so each one builds on
    // the entry before it.
    player->max_hp = player->level_hp[0] = static_cast<std::int16_t>(hit_die);
    // Every level is rolled again when the final total misses the band, which keeps lifetime hit
    // points near the average while single levels still vary.
    do {
        for (int k = 1; k < PLAYER_MAX_LEVEL; k++) {
            player->level_hp[k] = static_cast<std::int16_t>(player->level_hp[k - 1] + roll_one_to(hit_die));
        }
    } while (player->level_hp[PLAYER_MAX_LEVEL - 1] < lowest || player->level_hp[PLAYER_MAX_LEVEL - 1] > highest);
}

void roll_background_history()
{
    player->history[0] = '\0';
    int social_class = roll_one_to(4);
    const p_race_entry *race = birth_race();
    int chart = race ? race->history_chart : 0;
    const int rows = table_count(p_hist_info, game_limits ? game_limits->p_hist_count : 0);

    for (int charts = 0; chart != 0 && charts < HISTORY_CHART_LIMIT; charts++) {
        const int roll = roll_one_to(100);
        const p_hist_entry *row = nullptr;
        for (int i = 0; i < rows; i++) {
            // The first row of the chart whose threshold reaches the roll wins, so a chart's rows
            // must be in rising order. With thresholds 20, 60 and 100, a roll of 35 takes the
            // second.
            if (p_hist_info[i].chart == chart && p_hist_info[i].roll >= roll) {
                row = &p_hist_info[i];
                break;
            }
        }
        // A chart without a matching row ends the history early, keeping the text and social class
        // gathered so far.
        if (!row) break;
        if (p_hist_texts) append_history_text(p_hist_texts + row->text);
        // Bonuses are stored with 50 added so that they can be negative: 65 raises the social
        // class by 15, 40 lowers it by 10.
        social_class += row->bonus - 50;
        chart = row->next_chart;
    }
    social_class = std::clamp(social_class, SOCIAL_CLASS_LOWEST, SOCIAL_CLASS_HIGHEST);
    player->social_class = static_cast<std::int16_t>(social_class);
}

void roll_age_height_weight()
{
    const p_race_entry *race = birth_race();
    // Without a race table the age, height and weight stay as they were.
    if (!race) return;
    player->age = static_cast<std::int16_t>(race->base_age + roll_one_to(race->age_modifier));
    if (player->sex_index == 1) {
        player->height = pick_normal_value(race->male_height_base, race->male_height_modifier);
        player->weight = pick_normal_value(race->male_weight_base, race->male_weight_modifier);
    } else {
        player->height = pick_normal_value(race->female_height_base, race->female_height_modifier);
        player->weight = pick_normal_value(race->female_weight_base, race->female_weight_modifier);
    }
}

void roll_starting_gold()
{
    // Uses the social class and birth_rolled_stats, so the history and the statistics must be
    // rolled first. A social class of 50 starts from 601 to 700 gold.
    std::int32_t gold = pick_random_below(100) + 6 * player->social_class + 301;
    for (std::int16_t value : birth_rolled_stats) {
        if (value >= 18 + 50) gold -= 300;
        else if (value >= 18 + 20) gold -= 200;
        else if (value > 18) gold -= 150;
        else gold += 80 - 10 * value;
    }
    // However costly the statistics, the character starts with at least 100 gold.
    player->gold = std::max<std::int32_t>(gold, 100);
}

void save_previous_roll()
{
    previous_roll.exists = true;
    previous_roll.age = player->age;
    previous_roll.height = player->height;
    previous_roll.weight = player->weight;
    previous_roll.social_class = player->social_class;
    previous_roll.gold = player->gold;
    // Only the maximums are saved, since a new character's current values equal them.
    std::memcpy(previous_roll.stat_maximum, player->stat_maximum, sizeof previous_roll.stat_maximum);
    std::memcpy(previous_roll.history, player->history, sizeof previous_roll.history);
}

void swap_with_previous_roll()
{
    // The present roll is captured in full before anything is overwritten, so swapping twice
    // brings it back. The exists field is not tested here: a roll must have been saved first, or
    // the character would receive zeros.
    const previous_roll_record current_roll = [] {
        previous_roll_record r{};
        r.exists = true;
        r.age = player->age;
        r.height = player->height;
        r.weight = player->weight;
        r.social_class = player->social_class;
        r.gold = player->gold;
        std::memcpy(r.stat_maximum, player->stat_maximum, sizeof r.stat_maximum);
        std::memcpy(r.history, player->history, sizeof r.history);
        return r;
    }();
    player->age = previous_roll.age;
    player->height = previous_roll.height;
    player->weight = previous_roll.weight;
    player->social_class = previous_roll.social_class;
    player->gold = previous_roll.gold;
    // A new character is undrained: its present statistics are its maximums.
    std::memcpy(player->stat_maximum, previous_roll.stat_maximum, sizeof player->stat_maximum);
    std::memcpy(player->stat_current, previous_roll.stat_maximum, sizeof player->stat_current);
    std::memcpy(player->history, previous_roll.history, sizeof player->history);
    player->history[sizeof player->history - 1] = '\0';
    previous_roll = current_roll;
}

// ---------------------------------------------------------------- the kit

void give_starting_kit()
{
    const p_class_entry *job = birth_class();
    if (job) {
        for (const class_start_item &item : job->start_items) {
            if (item.tval == 0) continue;
            // A range given the wrong way round counts as its minimum alone.
            int count = item.minimum;
            // Both ends are included: a range of 3 to 5 adds 0, 1 or 2 to the minimum.
            if (item.maximum > item.minimum) count += pick_random_below(item.maximum - item.minimum + 1);
            if (count <= 0) continue;
            object_instance object;
            if (!make_known_object(&object, item.tval, item.sval, count)) continue;
            // A worn slot holds one; the rest of a stack, and a second item for a slot
            // already filled, go to the pack.
            const int slot = get_equipment_slot_for_object(&object);
            // With a count of 5, one is worn and the other 4 go on to the pack. A negative slot
            // means the object cannot be worn.
            if (slot >= 0 && inventory[slot].kind == 0) {
                wear_one(&object, slot);
                object.number = static_cast<byte>(count - 1);
                if (object.number == 0) continue;
            }
            add_object_to_pack(&object);
        }
    }
    // The bonuses, light radius and mana are only marked as out of date here, not recalculated.
    player->pending_update |= UPDATE_BONUSES | UPDATE_LIGHT_RADIUS | UPDATE_MAX_MANA;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT | WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
    player->pending_redraw |= REDRAW_EQUIPMENT_GLYPHS | REDRAW_TIMED_RESISTS;
}

void give_starting_food_and_torches()
{
    object_instance object;
    if (make_known_object(&object, TVAL_FOOD, START_FOOD_SVAL, 3 + pick_random_below(5))) add_object_to_pack(&object);
    if (make_known_object(&object, TVAL_LIGHT, TORCH_SVAL, 3 + pick_random_below(5))) {
        // The fuel is rolled once for the whole stack, from 1500 to 3500 in steps of 500. The
        // torches go to the pack and none is lit or worn here.
        object.timeout = static_cast<std::int16_t>(TORCH_FUEL_BASE + TORCH_FUEL_STEP * pick_random_below(5));
        add_object_to_pack(&object);
    }
}
