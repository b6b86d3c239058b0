// Commands on grids: the staircases so far. Not yet: searching, doors, chests,
// tunnelling, disarming, bashing, jamming and the alter command do nothing and take no
// time.
#include "player/grid_commands.h"

#include "core/message_line.h"
#include "core/message_log.h"
#include "core/prompts.h"
#include "objects/guild_quests.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/world_state.h"

namespace {

constexpr int DEEPEST_DEPTH = 127;

// Guild quest kinds that leaving their level may fail, or fails.
constexpr int QUEST_KILL_RACE = 3;
constexpr int QUEST_KILL_UNIQUE = 4;
constexpr int QUEST_VAULT_ITEM = 5;
constexpr int QUEST_NEST = 6;
constexpr int QUEST_FORTRESS = 8;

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

}  // namespace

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

    player->energy_used = 100;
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

    player->energy_used = 100;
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

// Does nothing yet: shows nothing and uses no energy.
void search_once_command() {}

// Does nothing yet: shows nothing and uses no energy.
void toggle_search_mode_command() {}

// Does nothing yet: shows nothing and uses no energy.
void open_command() {}

// Does nothing yet: shows nothing and uses no energy.
void close_command() {}

// Does nothing yet: shows nothing and uses no energy.
void tunnel_command() {}

// Does nothing yet: shows nothing and uses no energy.
void disarm_command() {}

// Does nothing yet: shows nothing and uses no energy.
void bash_command() {}

// Does nothing yet: shows nothing and uses no energy.
void jam_door_command() {}

// Does nothing yet: shows nothing and uses no energy.
void alter_grid_command() {}
