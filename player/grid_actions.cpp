// The actions of the grid commands on doors, walls and traps: lock picking, closing,
// bashing and spiking doors, the tunnelling table of the terrain, and disarming.
#include "player/grid_actions.h"

#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/message_log.h"
#include "core/random.h"
#include "data/data_state.h"
#include "objects/floor_piles.h"
#include "player/experience.h"
#include "player/floor_traps.h"
#include "player/movement.h"
#include "player/player_state.h"
#include "player/stat_tables.h"
#include "player/timed_effects.h"
#include "records/option_table.h"
#include "world/generate.h"
#include "world/world_state.h"

namespace {

// Carries out the work of the door, digging and disarming commands on one grid. Each check_
// function tests that the grid is remembered and has a fitting feature, and tells the player when
// it is not so. The actions other than jam_door_at run their own test again, then compare a random
// roll with a skill or statistic and change the grid. Their bool result says whether the command
// may repeat: true follows a failed try that can simply be made again, false a success, a refusal
// or a mishap. Successful lock picking and disarming lead on to add_experience, a badly failed
// disarming to trigger_trap_at.
constexpr int DIGGING_NOISE = 1000;
constexpr int BASHING_NOISE = 9000;
constexpr int LEAST_CHANCE = 2;   // a lock or trap that is too hard is still picked 2 times in 100
constexpr int TERRAIN_NAME_SIZE = 80;

bool is_in(int feature, int first, int last) { return feature >= first && feature <= last; }

// The view and the monsters' visibility follow a door or wall that changed.
void ask_for_view_update() { player->pending_update |= UPDATE_VIEW | UPDATE_MONSTERS; }

// Called when picking a lock or disarming fails, so that with the option on, keys typed ahead are
// not carried out after the failure.
void flush_on_failure()
{
    if (option_is_on(OPT_flush_failure)) discard_pending_keys();
}

// The grid turns to floor and is forgotten, so that the player sees it anew.
void clear_to_floor(int y, int x)
{
    level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_REMEMBERED);
    set_grid_feature(y, x, FEAT_FLOOR);
}

void open_the_door(int y, int x)
{
    set_grid_feature(y, x, FEAT_OPEN_DOOR);
    ask_for_view_update();
}

// The name of a trap for the messages: its terrain name, English with "english_others".
void name_trap(char *buffer, int feature)
{
    // The name stays empty when the terrain data is not loaded or the feature lies beyond its
    // table. The buffer must hold TERRAIN_NAME_SIZE characters.
    const char *name = "";
    if (terrain_info && terrain_names && game_limits && feature < game_limits->terrain_count) {
        const terrain_entry &t = terrain_info[feature];
        name = terrain_names + (option_is_on(OPT_english_others) ? t.name : t.japanese_name);
    }
    format_bounded(buffer, TERRAIN_NAME_SIZE, "%s", name);
}

// One row of the tunnelling table: the features it covers, the roll the digging skill
// must beat (a random value below range, plus base), and what the player is told.
struct tunnel_rule {
    int first, last;
    int range, base;
    const char *done_text;
    const char *progress_text;
};

// The base is a threshold as well as a handicap: with skill 40 granite never gives, as even a roll
// of 0 makes 40, which is not below 40. With skill 440 the rolls 0 to 399 of 1600 succeed, one try
// in four. Rubble has base 0, so a skill of 1 already has a chance.
constexpr tunnel_rule tunnel_rules[] = {
    {FEAT_GRANITE, FEAT_SOLID_WALL, 1600, 40, "穴を掘り終えた。", "花崗岩の壁に穴を掘っている。"},
    {FEAT_MAGMA, FEAT_MAGMA, 400, 10, "穴を掘り終えた。", "溶岩の鉱脈に穴を掘っている。"},
    {FEAT_MAGMA_HIDDEN_TREASURE, FEAT_MAGMA_HIDDEN_TREASURE, 400, 10, "何かを発見した！", "溶岩の鉱脈に穴を掘っている。"},
    {FEAT_MAGMA_TREASURE, FEAT_MAGMA_TREASURE, 400, 10, "何かを発見した！", "溶岩の鉱脈に穴を掘っている。"},
    {FEAT_QUARTZ, FEAT_QUARTZ, 800, 20, "穴を掘り終えた。", "石英の鉱脈に穴を掘っている。"},
    {FEAT_QUARTZ_HIDDEN_TREASURE, FEAT_QUARTZ_HIDDEN_TREASURE, 800, 20, "何かを発見した！", "石英の鉱脈に穴を掘っている。"},
    {FEAT_QUARTZ_TREASURE, FEAT_QUARTZ_TREASURE, 800, 20, "何かを発見した！", "石英の鉱脈に穴を掘っている。"},
    {FEAT_RUBBLE, FEAT_RUBBLE, 200, 0, "岩石をくずした。", "岩石をくずしている。"},
    {FEAT_SECRET_DOOR, FEAT_SECRET_DOOR, 1200, 30, "穴を掘り終えた。", "花崗岩の壁に穴を掘っている。"},
    {FEAT_CLOSED_DOOR_FIRST, FEAT_CLOSED_DOOR_LAST, 1200, 30, "穴を掘り終えた。", "ドアに穴を開けている。"},
};

// Returns a pointer into the constant table, or null for a feature without a row, which dig_at
// treats as too hard to dig.
const tunnel_rule *find_tunnel_rule(int feature)
{
    for (const tunnel_rule &rule : tunnel_rules)
        if (is_in(feature, rule.first, rule.last)) return &rule;
    return nullptr;
}

constexpr int RUBBLE_FIND_CHANCE = 10;          // 1 in 10 rubble hides an object
constexpr int SECRET_DOOR_SEARCH_CHANCE = 4;    // 1 in 4 digging at a secret door searches

void finish_tunnel(int y, int x, int feature, const tunnel_rule &rule)
{
    // The wall becomes floor first, so that the object or gold spawned below is placed on an open
    // grid.
    clear_to_floor(y, x);
    play_sound(MESSAGE_DIG);
    ask_for_view_update();
    if (feature == FEAT_RUBBLE) {
        show_message(rule.done_text);
        if (pick_random_below(RUBBLE_FIND_CHANCE) == 0) {
            spawn_object_on_grid(y, x, false, false, 0);
            if (level_map.grid_info[y][x] & GRID_SEEN) show_message("何かを発見した！");
        }
        return;
    }
    // Relies on the four treasure features of magma and quartz being numbered in one unbroken run.
    if (is_in(feature, FEAT_MAGMA_HIDDEN_TREASURE, FEAT_QUARTZ_TREASURE)) spawn_gold_on_grid(y, x);
    show_message(rule.done_text);
}

// The first test every grid test shares: the player must remember the grid.
bool check_grid_known(int y, int x)
{
    // The bounds are tested first because grid_info may only be indexed inside the level.
    if (check_grid_in_level(y, x) && (level_map.grid_info[y][x] & GRID_REMEMBERED)) return true;
    show_message("そこには何も見当たらない。");
    return false;
}

int feature_at(int y, int x) { return level_map.feature[y][x]; }
}  // namespace

bool is_disarmable_feature(int feature)
{
    return is_visible_trap_feature(feature) || is_player_trap_feature(feature);
}

// ---------------------------------------------------------------- the tests

bool check_openable_grid(int y, int x)
{
    if (!check_grid_known(y, x)) return false;
    if (is_closed_door_feature(feature_at(y, x))) return true;
    show_message_of_type(MESSAGE_NOTHING_TO_OPEN, 0, "そこには開けるものが見当たらない。");
    return false;
}

bool check_closable_grid(int y, int x)
{
    if (!check_grid_known(y, x)) return false;
    if (is_open_door_feature(feature_at(y, x))) return true;
    show_message("そこには閉じるものが見当たらない。");
    return false;
}

bool check_diggable_grid(int y, int x)
{
    if (!check_grid_known(y, x)) return false;
    // Anything that blocks sight passes, which is wider than the tunnelling table; dig_at turns
    // away what has no row there.
    if (check_grid_blocks_sight(y, x)) return true;
    show_message("そこには掘るものが見当たらない。");
    return false;
}

bool check_disarmable_grid(int y, int x)
{
    if (!check_grid_known(y, x)) return false;
    if (is_disarmable_feature(feature_at(y, x))) return true;
    show_message("そこには解除するものが見当たらない。");
    return false;
}

bool check_bashable_grid(int y, int x)
{
    if (!check_grid_known(y, x)) return false;
    if (is_closed_door_feature(feature_at(y, x))) return true;
    show_message("そこには体当たりするものが見当たらない。");
    return false;
}

bool check_jammable_grid(int y, int x)
{
    if (!check_grid_known(y, x)) return false;
    if (is_closed_door_feature(feature_at(y, x))) return true;
    show_message("そこにはくさびを打てるものが見当たらない。");
    return false;
}

// ---------------------------------------------------------------- the actions

int compute_hands_on_skill()
{
    int skill = player->skill_disarm;
    // Blindness and darkness together count once, but confusion or hallucination divides again, in
    // whole numbers: a skill of 57 falls to 5 when blind and to 0 when also confused.
    if (player->timed_effects[TIMED_BLIND] || check_player_in_darkness()) skill /= 10;
    if (player->timed_effects[TIMED_CONFUSED] || player->timed_effects[TIMED_HALLUCINATING]) skill /= 10;
    return skill;
}

bool open_door_at(int y, int x)
{
    if (!check_openable_grid(y, x)) return false;
    const int feature = level_map.feature[y][x];
    // Closed doors are numbered by state: the first is unlocked, the next seven are locked with
    // rising difficulty, and those from 8 on are stuck and cannot be opened by picking.
    if (feature >= FEAT_CLOSED_DOOR_FIRST + 8) {
        show_message("ドアはがっちりと閉じられているようだ。");
        return false;
    }
    if (feature == FEAT_CLOSED_DOOR_FIRST) {
        open_the_door(y, x);
        play_sound(MESSAGE_OPENDOOR);
        return false;
    }
    // Each lock step costs 4 points: skill 50 against lock 3 gives 50 - 12 = 38 chances in 100.
    int chance = compute_hands_on_skill() - 4 * (feature - FEAT_CLOSED_DOOR_FIRST);
    if (chance < LEAST_CHANCE) chance = LEAST_CHANCE;
    if (pick_random_below(100) < chance) {
        show_message_of_type(MESSAGE_OPENDOOR, 0, "鍵をはずした。");
        open_the_door(y, x);
        add_experience(1);
        return false;
    }
    flush_on_failure();
    show_message_of_type(MESSAGE_LOCKPICK_FAIL, 0, "鍵をはずせなかった。");
    return true;
}

bool close_door_at(int y, int x)
{
    if (!check_closable_grid(y, x)) return false;
    if (level_map.feature[y][x] == FEAT_BROKEN_DOOR) {
        show_message("ドアは壊れてしまっている。");
        return false;
    }
    // The door is always left unlocked, whatever lock it had before it was opened.
    set_grid_feature(y, x, FEAT_CLOSED_DOOR_FIRST);
    ask_for_view_update();
    play_sound(MESSAGE_SHUTDOOR);
    return false;
}

bool bash_door_at(int y, int x)
{
    if (!check_bashable_grid(y, x)) return false;
    show_message("ドアに体当たりをした！");
    pending_noise = BASHING_NOISE;
    // Locked and stuck doors share one scale of 0 to 7: both the third lock and the door numbered
    // 11 have strength 3, which takes 30 points off the chance.
    const int strength = (level_map.feature[y][x] - FEAT_CLOSED_DOOR_FIRST) % 8;
    int chance = blow_factor_by_str_table[player->stat_index[STAT_STR]] - 10 * strength;
    if (chance < 1) chance = 1;
    if (pick_random_below(100) < chance) {
        set_grid_feature(y, x, pick_random_below(2) ? FEAT_BROKEN_DOOR : FEAT_OPEN_DOOR);
        show_message_of_type(MESSAGE_OPENDOOR, 0, "ドアを壊した！");
        ask_for_view_update();
        return false;
    }
    // A failed bash gets a second roll on dexterity and level. Passing it lets the command repeat;
    // failing it adds 2 or 3 to the paralysis timer and ends the command.
    if (pick_random_below(100) < safety_by_dex_table[player->stat_index[STAT_DEX]] + player->level) {
        show_message("このドアは頑丈だ。");
        return true;
    }
    show_message("体のバランスをくずしてしまった。");
    change_paralysis_timer(player->timed_effects[TIMED_PARALYZED] + 2 + pick_random_below(2));
    return false;
}

void jam_door_at(int y, int x)
{
    show_message("ドアにくさびを打ち込んだ。");
    // The grid is not tested here, so the caller must have made sure that it holds a closed door;
    // the arithmetic below would turn another feature into something unrelated.
    int feature = level_map.feature[y][x];
    // Each spike makes the door one step harder to force, up to the stuck door of
    // strength 7.
    if (feature < FEAT_CLOSED_DOOR_FIRST + 8) feature += 8;
    // The first spike on an unlocked door takes it from 0 to 8 and on to 9, and one on lock 3
    // takes it to 12. The last door stays as it is.
    if (feature < FEAT_CLOSED_DOOR_LAST) feature++;
    set_grid_feature(y, x, feature);
}

bool dig_at(int y, int x)
{
    if (!check_diggable_grid(y, x)) return false;
    pending_noise = DIGGING_NOISE;
    const int feature = level_map.feature[y][x];
    if (is_in(feature, FEAT_PERMANENT_FIRST, FEAT_PERMANENT_LAST)) {
        show_message("この岩は硬すぎて掘れないようだ。");
        return false;
    }
    const tunnel_rule *rule = find_tunnel_rule(feature);
    if (!rule) {
        show_message("この岩は硬すぎて掘れないようだ。");
        return false;
    }
    // Against magma a skill of 60 succeeds on rolls 0 to 49 of 400, one try in eight.
    if (pick_random_below(static_cast<std::uint32_t>(rule->range)) + rule->base < player->skill_digging) {
        finish_tunnel(y, x, feature, *rule);
        return false;
    }
    show_message(rule->progress_text);
    if (feature == FEAT_SECRET_DOOR && pick_random_below(SECRET_DOOR_SEARCH_CHANCE) == 0) search_around_player();
    return true;
}

bool disarm_trap_at(int y, int x)
{
    if (!check_disarmable_grid(y, x)) return false;
    const int feature = level_map.feature[y][x];
    const bool own_trap = is_player_trap_feature(feature);
    char name[TERRAIN_NAME_SIZE];
    name_trap(name, feature);

    const int skill = compute_hands_on_skill();
    // On level 20 the power is 20 / 4 + 5 = 10, which is both taken off the chance and paid as
    // experience. The player's own traps have power 0, so they pay nothing.
    const int power = own_trap ? 0 : player->dungeon_level / 4 + 5;
    int chance = skill - power;
    if (chance < LEAST_CHANCE) chance = LEAST_CHANCE;
    if (own_trap || pick_random_below(100) < chance) {
        show_message_format("%sを解除した。", name);
        if (own_trap && player_trap_count > 0) player_trap_count--;
        add_experience(power);
        clear_to_floor(y, x);
        return false;
    }
    // Decides how badly the attempt failed. Skill 20 rolls 1 to 20 and gets off harmlessly above
    // 5, 15 times in 20; a skill of 5 or less always sets the trap off. Testing the skill first
    // also keeps a zero out of pick_random_below.
    if (skill > 5 && pick_random_below(static_cast<std::uint32_t>(skill)) + 1 > 5) {
        flush_on_failure();
        show_message_format("%sの解除に失敗した。", name);
        return true;
    }
    show_message_format("%sを作動させてしまった！", name);
    trigger_trap_at(y, x);
    return false;
}
