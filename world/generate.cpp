// Level generation's driver: each try starts from an empty level, builds the town, a
// themed level or a classic level, rates it, and is rejected when the lists overflowed,
// the builder failed or "auto_scum" finds it boring. Owns the level's rating and
// feeling globals.
#include "world/generate.h"

#include "core/exits.h"
#include "core/format.h"
#include "core/message_line.h"
#include "core/random.h"
#include "data/data_state.h"
#include "monsters/monster_list.h"
#include "objects/guild_quests.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/generate_classic.h"
#include "world/generate_themed_level.h"
#include "world/generate_town.h"
#include "world/world_state.h"

bool level_feeling_known = false;
std::int16_t level_rating = 0;
byte level_feeling_state = 0;
bool level_is_special = false;
bool allow_unique_monsters = true;
byte player_trap_count = 0;
byte theft_alarm = 0;

namespace {

constexpr int QUEST_FORTRESS = 8;
// Above this the monsters of the level hunt for the thief.
constexpr int THEFT_ALARM_HUNT = 30;
constexpr int THEMED_LEVEL_MIN_DEPTH = 10;
constexpr int THEMED_LEVEL_CHANCE = 50;   // 1 in this many levels that may be themed

// Reasons are shown with any of the cheat options that watch generation.
bool watching_generation()
{
    return option_is_on(OPT_cheat_peek) || option_is_on(OPT_cheat_hear) || option_is_on(OPT_cheat_room) ||
           option_is_on(OPT_cheat_xtra);
}

// Everything a try starts from: an empty level with nobody on it.
void start_generation_try(int depth)
{
    clear_object_list();
    clear_monster_list();
    object_high_mark = 1;
    monster_high_mark = 1;
    level_feeling_state = 0;
    clear_level_map();
    player->grid_y = 0;
    player->grid_x = 0;
    // An origin no panel can have, so the first recentring redraws the whole map.
    player->panel_row = LEVEL_MAX_HEIGHT;
    player->panel_col = LEVEL_MAX_WIDTH;
    object_level = static_cast<std::int16_t>(depth);
    monster_level = static_cast<std::int16_t>(depth);
    level_is_special = false;
    level_rating = 0;
    // A vault of a rejected try is not on the level the player will see.
    greater_vault_name[0] = '\0';
}

bool choose_themed_level(int depth)
{
    const int quest = get_quest_type_at_level(depth);
    if (quest == QUEST_FORTRESS) return true;
    return depth >= THEMED_LEVEL_MIN_DEPTH && exploration_counter > 0 &&
           pick_random_below(THEMED_LEVEL_CHANCE) == 0 && option_is_on(OPT_allow_themed_levels) && quest == 0;
}

}  // namespace

int rate_level_feeling(int rating)
{
    for (const feeling_threshold_entry &row : feeling_threshold_table) {
        if (rating > row.rating_above) return row.state;
    }
    return 10;
}

bool check_boring_level(int feeling_state, int depth)
{
    for (const boring_feeling_entry &row : boring_feeling_table) {
        if (row.state == feeling_state) return depth >= row.from_depth;
    }
    return false;
}

void generate_new_level()
{
    level_exists = false;
    level_feeling_known = false;
    allow_unique_monsters = true;
    const int depth = player->dungeon_level;
    // The last reason a try was rejected, shown or not: the message if every try fails.
    const char *last_reason = "";

    for (int tries = 0;; tries++) {
        if (tries >= GENERATION_TRY_LIMIT) {
            char text[160];
            format_bounded(text, sizeof text, "階を生成できません(%s)", last_reason);
            terminate_program(text);
        }
        start_generation_try(depth);

        bool built;
        if (depth == 0) {
            build_town_level();
            player->arrival_stair = 0;
            built = true;
        } else if (choose_themed_level(depth)) {
            built = build_themed_level();
            if (built && option_is_on(OPT_cheat_room)) show_message("テーマのある階");
        } else {
            built = build_classic_level();
        }

        if (built && level_feeling_state == 0) {
            level_feeling_state = static_cast<byte>(rate_level_feeling(level_rating));
            if (level_is_special && !option_is_on(OPT_adult_preserve)) level_feeling_state = 1;
            if (depth == 0) level_feeling_state = 0;
        }

        const char *reason = nullptr;
        bool rejected = false;
        if (game_limits && object_high_mark >= game_limits->object_list_size) {
            reason = last_reason = "アイテムが多すぎる";
            rejected = true;
        } else if (game_limits && monster_high_mark >= game_limits->monster_list_size) {
            reason = last_reason = "モンスターが多すぎる";
            rejected = true;
        } else if (built && option_is_on(OPT_auto_scum) && tries < AUTO_SCUM_TRY_LIMIT &&
                   check_boring_level(level_feeling_state, depth)) {
            last_reason = "退屈な階";
            if (watching_generation()) reason = last_reason;
            rejected = true;
        } else if (!built) {
            last_reason = "欠陥のある階";
            if (watching_generation()) reason = last_reason;
            rejected = true;
        }
        if (!rejected) break;

        if (reason) show_message_format("生成やり直し(%s)", reason);
        clear_object_list();
        clear_monster_list();
    }

    level_exists = true;
    player_trap_count = 0;
    if (theft_alarm > THEFT_ALARM_HUNT && depth > 0) {
        show_message("近くのモンスターたちが泥棒を捜し回る音が聞こえる。");
    }
}
