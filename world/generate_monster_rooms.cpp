// Monster pits and nests: a 25 x 11 room whose inner room is packed with awake monsters
// of one theme, drawn a little deeper than the level. A pit mixes 64 races at random; a
// nest sets eight of them in ranks, the strongest in the middle. The guild's pit and
// nest quests take their theme from the quest and count the room's monsters as theirs.
#include "world/generate_monster_rooms.h"

#include <algorithm>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_state.h"
#include "monsters/monster_placement.h"
#include "monsters/monsters_state.h"
#include "objects/guild_quests.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/depth_allocation.h"
#include "world/generate.h"
#include "world/generate_classic.h"
#include "world/generate_themes.h"
#include "world/world_state.h"

namespace {

constexpr int QUEST_NEST = 6;
constexpr int QUEST_PIT = 7;

constexpr int PIT_RACES = 64;
constexpr int NEST_RACES = 16;
constexpr int NEST_RANKS = 8;
// How much deeper than the level the races are drawn, and for the guild's quest.
constexpr int PIT_DEPTH_BONUS = 5;
constexpr int NEST_DEPTH_BONUS = 6;
constexpr int QUEST_DEPTH_BONUS = 8;
constexpr int MONSTER_ROOM_RATING = 10;
// Deeper than this a monster room no longer makes a level special.
constexpr int SPECIAL_ROOM_DEPTH_LIMIT = 40;
constexpr int SPECIAL_ROOM_ODDS = 299;

// The area the monsters fill, relative to the room's centre.
constexpr int FILL_ROWS = 2;
constexpr int FILL_COLUMNS = 9;

int current_depth() { return player->dungeon_level; }

// The guild's quest record when a quest of that kind is at this depth, else null.
quest_entry *find_room_quest(int kind)
{
    const int depth = current_depth();
    if (get_quest_type_at_level(depth) != kind || !quest_info) return nullptr;
    return &quest_info[find_quest_at_level(depth)];
}

// The outer room, its floor and the inner room with two secret doors; unlit.
void build_monster_room_shell(int y, int x)
{
    mark_room_grids(y - 5, x - 12, y + 5, x + 12, false);
    fill_rectangle(y - 5, x - 12, y + 5, x + 12, FEAT_OUTER_WALL);
    fill_rectangle(y - 4, x - 11, y + 4, x + 11, FEAT_FLOOR);
    draw_rectangle_outline(y - 3, x - 10, y + 3, x + 10, FEAT_INNER_WALL);
    place_door_on_random_side(y - 3, x - 10, y + 3, x + 10, FEAT_SECRET_DOOR);
    place_door_on_random_side(y - 3, x - 10, y + 3, x + 10, FEAT_SECRET_DOOR);
}

// count races of the theme for the level, uniques refused; false when any draw found none.
bool draw_theme_races(int theme, int level, std::int16_t *races, int count)
{
    allow_unique_monsters = false;
    select_theme_race_filter(theme);
    bool all_drawn = true;
    for (int i = 0; i < count && all_drawn; i++) {
        races[i] = static_cast<std::int16_t>(pick_race_for_depth(level));
        all_drawn = races[i] != 0;
    }
    remove_race_filter();
    allow_unique_monsters = true;
    return all_drawn;
}

// Weakest first; races of one level keep the order they were drawn in.
void sort_races_by_level(std::int16_t *races, int count)
{
    std::stable_sort(races, races + count,
                     [](std::int16_t a, std::int16_t b) { return monster_info[a].level < monster_info[b].level; });
}

// Whether the room keeps only its stronger half: likelier the deeper its strongest
// race lies below the level.
bool roll_stronger_half(int strongest)
{
    return 1 + pick_random_below(100) < monster_info[strongest].level - current_depth();
}

void rate_monster_room()
{
    level_rating = static_cast<std::int16_t>(level_rating + MONSTER_ROOM_RATING);
    const int depth = current_depth();
    if (depth <= SPECIAL_ROOM_DEPTH_LIMIT &&
        pick_random_below(static_cast<std::uint32_t>(depth * depth + 1)) < SPECIAL_ROOM_ODDS) {
        level_is_special = true;
    }
}

// The filled area is part of the vault: no feeling square, no later monster there.
void mark_fill_area(int y, int x)
{
    for (int ty = y - FILL_ROWS; ty <= y + FILL_ROWS; ty++) {
        for (int tx = x - FILL_COLUMNS; tx <= x + FILL_COLUMNS; tx++) {
            if (check_grid_in_level(ty, tx)) level_map.grid_info[ty][tx] |= GRID_VAULT;
        }
    }
}

// The guild's quest starts over with every monster of the area as its target.
void claim_room_for_quest(quest_entry *quest, int y, int x)
{
    quest->killed = 0;
    quest->needed = 0;
    for (int ty = y - FILL_ROWS; ty <= y + FILL_ROWS; ty++) {
        for (int tx = x - FILL_COLUMNS; tx <= x + FILL_COLUMNS; tx++) {
            if (!check_grid_in_level(ty, tx)) continue;
            const int m = level_map.monster_index[ty][tx];
            if (m <= 0) continue;
            monster_list[m].state |= MONSTER_STATE_QUEST_ROOM;
            quest->needed++;
        }
    }
}

void place_awake_monster(int y, int x, int race) { spawn_monster_with_company(y, x, race, false, false); }

}  // namespace

bool build_monster_room(int y, int x)
{
    build_monster_room_shell(y, x);

    quest_entry *quest = find_room_quest(QUEST_PIT);
    const int theme = quest ? quest->theme : choose_monster_room_theme(current_depth());
    const int level = current_depth() + (quest ? QUEST_DEPTH_BONUS : PIT_DEPTH_BONUS);
    std::int16_t races[PIT_RACES];
    // A theme with no race at this depth leaves the room standing empty.
    if (!draw_theme_races(theme, level, races, PIT_RACES)) return true;

    if (option_is_on(OPT_cheat_room)) show_message_format("モンスター部屋(%s)", get_monster_theme_name(theme));
    rate_monster_room();

    sort_races_by_level(races, PIT_RACES);
    if (roll_stronger_half(races[PIT_RACES - 1])) {
        std::copy(races + PIT_RACES / 2, races + PIT_RACES, races);
    }
    for (int ty = y - FILL_ROWS; ty <= y + FILL_ROWS; ty++) {
        for (int tx = x - FILL_COLUMNS; tx <= x + FILL_COLUMNS; tx++) {
            place_awake_monster(ty, tx, races[pick_random_below(PIT_RACES)]);
        }
    }
    mark_fill_area(y, x);
    if (quest) claim_room_for_quest(quest, y, x);
    return true;
}

bool build_monster_nest(int y, int x)
{
    build_monster_room_shell(y, x);

    quest_entry *quest = find_room_quest(QUEST_NEST);
    const int theme = quest ? quest->theme : choose_monster_nest_theme(current_depth());
    const int level = current_depth() + (quest ? QUEST_DEPTH_BONUS : NEST_DEPTH_BONUS);
    std::int16_t races[NEST_RACES];
    if (!draw_theme_races(theme, level, races, NEST_RACES)) return true;

    if (option_is_on(OPT_cheat_room)) {
        const char *name = get_monster_theme_name(theme);
        show_message_format("%sの巣(%s)", name, name);
    }
    rate_monster_room();

    // Eight ranks from the sixteen: the stronger half, or every second race.
    sort_races_by_level(races, NEST_RACES);
    std::int16_t rank[NEST_RANKS];
    const bool stronger = roll_stronger_half(races[NEST_RACES - 1]);
    for (int k = 0; k < NEST_RANKS; k++) rank[k] = stronger ? races[NEST_RANKS + k] : races[2 * k];

    // The weakest all round the outside, stronger ones toward the middle.
    for (int tx = x - FILL_COLUMNS; tx <= x + FILL_COLUMNS; tx++) {
        place_awake_monster(y - 2, tx, rank[0]);
        place_awake_monster(y + 2, tx, rank[0]);
    }
    for (int ty = y - 1; ty <= y + 1; ty++) {
        for (int k = 0; k < 4; k++) {
            place_awake_monster(ty, x - 9 + 2 * k, rank[k]);
            place_awake_monster(ty, x + 9 - 2 * k, rank[k]);
            place_awake_monster(ty, x - 8 + 2 * k, rank[k + 1]);
            place_awake_monster(ty, x + 8 - 2 * k, rank[k + 1]);
        }
    }
    for (int tx = x - 1; tx <= x + 1; tx++) {
        place_awake_monster(y - 1, tx, rank[5]);
        place_awake_monster(y + 1, tx, rank[5]);
    }
    place_awake_monster(y, x - 1, rank[6]);
    place_awake_monster(y, x + 1, rank[6]);
    place_awake_monster(y, x, rank[7]);

    mark_fill_area(y, x);
    if (quest) claim_room_for_quest(quest, y, x);
    return true;
}
