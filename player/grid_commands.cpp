// Commands on grids: the staircases, searching, and the direction commands (open,
// close, tunnel, disarm, bash, jam, alter) with the steps they share: the "easy_open"
// guess, the direction, the grid's test, the turn, confusion, the repeat count and a
// monster in the way.
#include "player/grid_commands.h"

#include "core/message_line.h"
#include "core/message_log.h"
#include "core/prompts.h"
#include "data/data_state.h"
#include "objects/guild_quests.h"
#include "objects/inventory.h"
#include "player/attacks.h"
#include "player/chests.h"
#include "player/grid_actions.h"
#include "player/movement.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "records/option_table.h"
#include "world/interrupt.h"
#include "world/world_state.h"

namespace {

constexpr int TURN_ENERGY = 100;
constexpr int DEEPEST_DEPTH = 127;

// Guild quest kinds that leaving their level may fail, or fails.
constexpr int QUEST_KILL_RACE = 3;
constexpr int QUEST_KILL_UNIQUE = 4;
constexpr int QUEST_VAULT_ITEM = 5;
constexpr int QUEST_NEST = 6;
constexpr int QUEST_FORTRESS = 8;

bool is_in(int feature, int first, int last) { return feature >= first && feature <= last; }

// With "verify_leave_quests", whether the player still wants to leave a quest's level.
bool confirm_leaving_quest()
{
    if (!option_is_on(OPT_verify_leave_quests)) return true;
    const int kind = get_quest_type_at_level(player->dungeon_level);
    if (kind == QUEST_KILL_RACE || kind == QUEST_KILL_UNIQUE) {
        return ask_yes_no("クエストに失敗するかもしれませんがよろしいですか? ");
    }
    if ((kind == QUEST_VAULT_ITEM && find_quest_item_in_pack() < 0) || (kind >= QUEST_NEST && kind <= QUEST_FORTRESS)) {
        return ask_yes_no("クエストに失敗しますがよろしいですか? ");
    }
    return true;
}

int feature_under_player()
{
    if (!check_grid_in_level(player->grid_y, player->grid_x)) return FEAT_NONE;
    return level_map.feature[player->grid_y][player->grid_x];
}

int feature_at(int y, int x) { return level_map.feature[y][x]; }

// A count typed before the command makes it repeat.
void take_count_as_repeat()
{
    if (player->command_argument <= 0) return;
    player->command_repeat = static_cast<std::int16_t>(player->command_argument - 1);
    player->command_argument = 0;
    player->pending_redraw |= REDRAW_STATE;
}

// With "easy_open", the one candidate among the grids around the player becomes the
// command's direction, so that no direction is asked.
void guess_direction(int count, int y, int x)
{
    if (count == 1 && option_is_on(OPT_easy_open)) {
        player->command_direction = static_cast<std::int16_t>(compute_direction_to_grid(y, x));
    }
}

bool has_monster(int y, int x) { return level_map.monster_index[y][x] > 0; }

// What one direction command does: its grid test, its action on a grid, and (for open
// and disarm) its action on a chest there, which takes the place of the grid's test.
struct direction_command_shape {
    bool (*test)(int y, int x);
    bool (*act)(int y, int x);
    bool (*act_on_chest)(int y, int x, int chest);
};

void run_direction_command(const direction_command_shape &shape)
{
    int direction = 0;
    if (!prompt_step_direction(&direction)) return;
    int y = player->grid_y + direction_dy[direction];
    int x = player->grid_x + direction_dx[direction];
    int chest = shape.act_on_chest ? find_chest_at(y, x) : 0;
    if (!chest && !shape.test(y, x)) return;

    player->energy_used = TURN_ENERGY;
    if (scramble_direction_if_confused(&direction)) {
        y = player->grid_y + direction_dy[direction];
        x = player->grid_x + direction_dx[direction];
        chest = shape.act_on_chest ? find_chest_at(y, x) : 0;
    }
    take_count_as_repeat();

    bool more = false;
    if (!check_grid_in_level(y, x)) {
        // Confusion turned the player toward the edge of the level: nothing is there.
        show_message("そこには何も見当たらない。");
    } else if (has_monster(y, x)) {
        show_message("モンスターが立ちふさがっている！");
        attack_monster_in_melee(y, x);
    } else if (chest) {
        more = shape.act_on_chest(y, x, chest);
    } else {
        more = shape.act(y, x);
    }
    if (!more) interrupt_player_action(0, 0);
}

// The spike in the pack, or -1.
int find_spike_slot()
{
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++)
        if (inventory[slot].kind && inventory[slot].tval == TVAL_SPIKE) return slot;
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- staircases

void go_up_stairs_command()
{
    const int feature = feature_under_player();
    if (feature != FEAT_UP_STAIRCASE && feature != FEAT_UP_SHAFT) {
        show_message("ここには上り階段が見当たらない。");
        return;
    }
    if (option_is_on(OPT_adult_ironman)) {
        show_message("何も起きなかった！");
        return;
    }
    if (!confirm_leaving_quest()) return;

    player->energy_used = TURN_ENERGY;
    show_message_of_type(MESSAGE_STAIRS, 0, "階段を上って新たなる迷宮へと足を踏み入れた。");
    player->arrival_stair = FEAT_DOWN_STAIRCASE;
    player->dungeon_level--;
    // A shaft skips a level, unless the level it reaches first holds a quest.
    if (feature == FEAT_UP_SHAFT && player->dungeon_level > 0 && get_quest_type_at_level(player->dungeon_level) == 0) {
        player->dungeon_level--;
        player->arrival_stair = FEAT_DOWN_SHAFT;
    }
    player->leaving_level = 1;
}

void go_down_stairs_command()
{
    const int feature = feature_under_player();
    if (feature != FEAT_DOWN_STAIRCASE && feature != FEAT_DOWN_SHAFT) {
        show_message("ここには下り階段が見当たらない。");
        return;
    }
    if (!confirm_leaving_quest()) return;

    player->energy_used = TURN_ENERGY;
    show_message_of_type(MESSAGE_STAIRS, 0, "階段を下りて新たなる迷宮へと足を踏み入れた。");
    player->arrival_stair = FEAT_UP_STAIRCASE;
    player->dungeon_level++;
    if (feature == FEAT_DOWN_SHAFT && player->dungeon_level < DEEPEST_DEPTH &&
        get_quest_type_at_level(player->dungeon_level) == 0) {
        player->dungeon_level++;
        player->arrival_stair = FEAT_UP_SHAFT;
    }
    player->leaving_level = 1;
}

// ---------------------------------------------------------------- searching

void search_once_command()
{
    take_count_as_repeat();
    player->energy_used = TURN_ENERGY;
    search_around_player();
}

void toggle_search_mode_command()
{
    player->search_mode = player->search_mode ? 0 : 1;
    // Searching mode costs speed, which the bonuses work out.
    player->pending_update |= UPDATE_BONUSES;
    player->pending_redraw |= REDRAW_STATE;
}

// ---------------------------------------------------------------- small lookups

int count_adjacent_features(int *y, int *x, bool (*test)(int feature), bool include_player)
{
    int count = 0;
    for (int gy = player->grid_y - 1; gy <= player->grid_y + 1; gy++) {
        for (int gx = player->grid_x - 1; gx <= player->grid_x + 1; gx++) {
            if (gy == player->grid_y && gx == player->grid_x && !include_player) continue;
            if (!check_grid_in_interior(gy, gx)) continue;
            if (!(level_map.grid_info[gy][gx] & GRID_REMEMBERED)) continue;
            if (!test(level_map.feature[gy][gx])) continue;
            count++;
            *y = gy;
            *x = gx;
        }
    }
    return count;
}

int compute_direction_to_grid(int y, int x) { return direction_between(player->grid_y, player->grid_x, y, x); }

// ---------------------------------------------------------------- the direction commands

void open_command()
{
    int y = 0, x = 0;
    int candidates = count_adjacent_features(&y, &x, is_closed_door_feature, false);
    candidates += count_adjacent_chests(&y, &x, false);
    guess_direction(candidates, y, x);
    run_direction_command({check_openable_grid, open_door_at, open_chest_at});
}

void close_command()
{
    int y = 0, x = 0;
    guess_direction(count_adjacent_features(&y, &x, is_open_door_feature, false), y, x);
    run_direction_command({check_closable_grid, close_door_at, nullptr});
}

void tunnel_command() { run_direction_command({check_diggable_grid, dig_at, nullptr}); }

void disarm_command()
{
    int y = 0, x = 0;
    int candidates = count_adjacent_features(&y, &x, is_disarmable_feature, true);
    candidates += count_adjacent_chests(&y, &x, true);
    guess_direction(candidates, y, x);
    run_direction_command({check_disarmable_grid, disarm_trap_at, disarm_chest_at});
}

void bash_command() { run_direction_command({check_bashable_grid, bash_door_at, nullptr}); }

void jam_door_command()
{
    const int spike = find_spike_slot();
    if (spike < 0) {
        show_message("くさびを持っていない！");
        return;
    }
    int direction = 0;
    if (!prompt_step_direction(&direction)) return;
    int y = player->grid_y + direction_dy[direction];
    int x = player->grid_x + direction_dx[direction];
    if (!check_jammable_grid(y, x)) return;

    player->energy_used = TURN_ENERGY;
    if (scramble_direction_if_confused(&direction)) {
        y = player->grid_y + direction_dy[direction];
        x = player->grid_x + direction_dx[direction];
    }
    if (check_grid_in_level(y, x) && has_monster(y, x)) {
        show_message("モンスターが立ちふさがっている！");
        attack_monster_in_melee(y, x);
    } else if (check_jammable_grid(y, x)) {
        jam_door_at(y, x);
        change_pack_item_count(spike, -1);
        show_pack_item_count(spike);
        remove_empty_pack_item(spike);
    }
}

void alter_grid_command()
{
    int direction = 0;
    if (!prompt_step_direction(&direction)) return;
    int y = player->grid_y + direction_dy[direction];
    int x = player->grid_x + direction_dx[direction];
    // What the player takes the grid for decides the action, even when confusion then
    // turns the player toward another grid.
    int feature = FEAT_NONE;
    if (check_grid_in_level(y, x) && (level_map.grid_info[y][x] & GRID_REMEMBERED)) feature = feature_at(y, x);

    player->energy_used = TURN_ENERGY;
    if (scramble_direction_if_confused(&direction)) {
        y = player->grid_y + direction_dy[direction];
        x = player->grid_x + direction_dx[direction];
    }
    take_count_as_repeat();

    bool more = false;
    if (check_grid_in_level(y, x) && has_monster(y, x)) {
        attack_monster_in_melee(y, x);
    } else if (is_in(feature, FEAT_SECRET_DOOR, FEAT_PERMANENT_LAST)) {
        more = dig_at(y, x);
    } else if (is_closed_door_feature(feature)) {
        more = open_door_at(y, x);
    } else if (is_disarmable_feature(feature)) {
        more = disarm_trap_at(y, x);
    } else {
        show_message("おっと...");
    }
    if (!more) interrupt_player_action(0, 0);
}
