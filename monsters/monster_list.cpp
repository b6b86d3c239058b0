// The level's monster list: its storage, slot claiming and freeing, record moves,
// compaction and the wipe when the level is left.
#include "monsters/monster_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/format.h"
#include "core/message_line.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_names.h"
#include "monsters/monster_recall.h"
#include "monsters/monsters_state.h"
#include "monsters/player_ghosts.h"
#include "objects/guild_quests.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "world/depth_allocation.h"
#include "world/interrupt.h"
#include "world/map_display.h"
#include "world/world_state.h"

// Hands out, frees, moves and wipes the slots of the level's monsters, and keeps the grid indexes,
// carried objects, race counts, target and health bar in agreement with them. A slot whose race is
// 0 is free, and index 0 stands for no monster. A claimed slot counts as live at once, but the
// caller has to fill its record. Removal zeroes a record in place and leaves a hole, which
// compress_monster_list later closes by moving monsters from the top, so an index is not stable
// across a compaction. Polymorph choice and the window of visible monsters read the same list.
monster_instance *monster_list = nullptr;
// One past the highest slot handed out, so 1 means an empty list; holes left by removals still lie
// below it.
std::int16_t monster_high_mark = 1;
std::int16_t monster_live_count = 0;
std::int16_t breeder_count = 0;

namespace {


// Grid indexes and object holders are 16-bit, so slots beyond INT16_MAX could never be named.
constexpr int LARGEST_LIST_SIZE = INT16_MAX;

// Compaction spares quest monsters above uniques, uniques above monsters near the
// player or carrying objects, and those above the rest; within a rank, deeper races.
constexpr int QUEST_PRIORITY = 384;
constexpr int UNIQUE_PRIORITY = 256;
constexpr int NEARBY_PRIORITY = 128;
constexpr int NEARBY_DISTANCE = 20;
constexpr int FREE_SLOT_PRIORITY = -1;

// Gives 0 while the list or the limits are missing, which makes is_monster_slot refuse every index
// and claim_monster_slot find nothing.
int monster_list_capacity()
{
    if (!monster_list || !game_limits) return 0;
    return std::min<int>(game_limits->monster_list_size, LARGEST_LIST_SIZE);
}

// A freed slot below the high mark passes too, so callers that need a live monster also test its
// race.
bool is_monster_slot(int monster)
{
    return monster_list && monster > 0 && monster < monster_high_mark && monster < monster_list_capacity();
}

// Tests the fixed size of the map arrays, which is what indexing level_map.monster_index with a
// record's stored position requires.
bool is_grid_in_arrays(int y, int x) { return y >= 0 && y < LEVEL_MAX_HEIGHT && x >= 0 && x < LEVEL_MAX_WIDTH; }

// A ghost's race is the dead character it was made from: once it is gone, the next ghost
// is someone new to the player.
void forget_ghost_race(int race)
{
    if (monster_memory_table) {
        monster_memory &memory = monster_memory_table[race];
        memory.sightings = 0;
        memory.kills_this_life = 1;
        memory.kills_all_lives = 0;
    }
    ghost_bone_number = 0;
}

// The race of the quest whose level is the current depth, or 0.
int find_current_quest_race()
{
    // A result of 0 matches no monster in rate_monster_importance, since free slots have already
    // returned there.
    const int depth = player->dungeon_level;
    if (!quest_info || !game_limits || get_quest_type_at_level(depth) == 0) return 0;
    const int quest = find_quest_at_level(depth);
    if (quest < 0 || quest >= game_limits->quest_count) return 0;
    return quest_info[quest].race;
}

// The ranks exclude one another and the race's level is added on top: a level 30 race rates 30
// when plain, 158 when near or carrying, 286 when unique and 414 as a quest monster. The bands
// stay apart only while levels are below 128.
int rate_monster_importance(int slot, int quest_race)
{
    const monster_instance &monster = monster_list[slot];
    if (monster.race == 0) return FREE_SLOT_PRIORITY;
    const monster_entry *race = lookup_monster_race(monster.race);
    if (!race) return 0;
    int priority = race->level;
    if ((race->flags[0] & RF1_QUESTOR) || (monster.state & MONSTER_STATE_QUEST_ROOM) || monster.race == quest_race) {
        priority += QUEST_PRIORITY;
    } else if (race->flags[0] & RF1_UNIQUE) {
        priority += UNIQUE_PRIORITY;
    } else if ((level_exists && monster.distance < NEARBY_DISTANCE) || monster.first_object != 0) {
        priority += NEARBY_PRIORITY;
    }
    return priority;
}

}  // namespace

// The record is not filled here: the slot still has race 0 on return. Until the caller sets a
// race, another claim on a list at capacity could find the same slot again, and
// remove_monster_by_index would ignore it.
int claim_monster_slot()
{
    const int capacity = monster_list_capacity();
    int slot = 0;
    if (monster_high_mark < capacity) {
        slot = monster_high_mark++;
    } else {
        for (int i = 1; i < monster_high_mark && i < capacity; i++) {
            if (monster_list[i].race == 0) {
                slot = i;
                break;
            }
        }
    }
    if (slot == 0) {
        if (level_exists) show_message("モンスターが多すぎる！");
        return 0;
    }
    monster_live_count++;
    return slot;
}

// The position is copied out first because the record is zeroed before the redraw needs it. The
// high mark does not fall, so a loop over the list may remove monsters without others changing
// slots.
void remove_monster_by_index(int monster)
{
    if (!is_monster_slot(monster) || monster_list[monster].race == 0) return;
    monster_instance &removed = monster_list[monster];
    const int y = removed.y;
    const int x = removed.x;

    monster_entry *race = lookup_monster_race(removed.race);
    if (race) {
        if (race->alive > 0) race->alive--;
        if ((race->flags[1] & RF2_MULTIPLY) && breeder_count > 0) breeder_count--;
        if (race->flags[1] & RF2_PLAYER_GHOST) forget_ghost_race(removed.race);
    }
    if (player->target_monster == monster) set_monster_target(0);
    if (player->health_monster == monster) track_monster_health(0);
    // Cleared only if the grid still names this monster, so another occupant is not wiped off the
    // map.
    if (is_grid_in_arrays(y, x) && level_map.monster_index[y][x] == monster) level_map.monster_index[y][x] = 0;

    // Each carried object leaves the load from its head; a link that names an object this
    // monster does not hold ends the walk rather than destroying someone else's.
    int guard = object_high_mark;
    // Progress depends on each destroyed object leaving first_object; the guard bounds the walk at
    // object_high_mark rounds if the links are damaged.
    while (removed.first_object != 0 && guard-- > 0) {
        const int object = removed.first_object;
        if (!object_list || object < 1 || object >= object_high_mark || object_list[object].held_by_monster != monster) {
            break;
        }
        destroy_object_by_index(object);
    }

    removed = monster_instance{};
    monster_live_count--;
    if (check_grid_in_level(y, x)) redraw_grid(y, x);
}

// The player's negative index on a grid fails is_monster_slot and so also gives 0.
int monster_at_grid(int y, int x)
{
    if (!check_grid_in_level(y, x)) return 0;
    const int monster = level_map.monster_index[y][x];
    return is_monster_slot(monster) ? monster : 0;
}

void remove_monster_at_grid(int y, int x)
{
    const int monster = monster_at_grid(y, x);
    if (monster != 0) remove_monster_by_index(monster);
}

// The target slot is overwritten without any cleanup, so a live monster there would leave its grid
// and objects pointing at the newcomer. Race, breeder and live counts stay as they are, because
// the monster only changes its index.
void move_monster_record(int from, int to)
{
    // Equal slots must return here: the last line would otherwise zero the record just copied onto
    // itself.
    if (from == to || !is_monster_slot(from) || !is_monster_slot(to)) return;
    monster_instance &moved = monster_list[from];
    if (is_grid_in_arrays(moved.y, moved.x) && level_map.monster_index[moved.y][moved.x] == from) {
        level_map.monster_index[moved.y][moved.x] = static_cast<std::int16_t>(to);
    }
    if (object_list) {
        int guard = object_high_mark;
        // Only the holder is rewritten; the links between objects name object slots, which do not
        // change, and first_object travels with the record.
        for (int o = moved.first_object; o > 0 && o < object_high_mark && guard-- > 0; o = object_list[o].next_in_pile) {
            object_list[o].held_by_monster = static_cast<std::int16_t>(to);
        }
    }
    if (player->target_monster == from) player->target_monster = static_cast<std::int16_t>(to);
    if (player->health_monster == from) track_monster_health(to);
    monster_list[to] = moved;
    moved = monster_instance{};
}

// Fewer than n monsters may go, since free slots use up part of n. With slot 1 free, slot 2 of
// level 0 and slot 3 of level 10, the order is 1, 0, 2, 3, and n = 3 removes only the monster in
// slot 2. Callers must look up again any index they held before the call.
void compress_monster_list(int n)
{
    if (!monster_list) return;
    n = std::min(n, monster_list_capacity() / 2);

    if (n > 0) {
        show_message("モンスター情報を圧縮しています...");
        player->pending_redraw |= REDRAW_MAP;
        player->pending_window |= WINDOW_OVERVIEW;

        const int quest_race = find_current_quest_race();
        std::vector<int> priority(monster_high_mark, 0);
        std::vector<int> order(monster_high_mark);
        for (int i = 0; i < monster_high_mark; i++) {
            order[i] = i;
            if (i > 0) priority[i] = rate_monster_importance(i, quest_race);
        }
        // Stable: among equals the lower slot goes first, and slot 0 before every slot of
        // priority 0, so it takes its share of n.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return priority[a] < priority[b]; });
        const int walked = std::min<int>(n, monster_high_mark);
        for (int k = 0; k < walked; k++) {
            const int slot = order[k];
            if (slot > 0 && monster_list[slot].race != 0) remove_monster_by_index(slot);
        }
    }

    // Close the holes: the monster of the top slot fills each free slot, from the top down.
    for (int i = monster_high_mark - 1; i >= 1; i--) {
        // Going downwards, every slot above i is already filled, so the top slot is either live or
        // i itself; in the latter case the move does nothing and only the mark drops. With a mark
        // of 6 and slots 2 and 4 free, 5 moves to 4, then 4 moves to 2, and the mark ends at 4.
        if (monster_list[i].race != 0) continue;
        move_monster_record(monster_high_mark - 1, i);
        monster_high_mark--;
    }
}

// Unlike remove_monster_by_index, this neither destroys carried objects nor redraws grids, and the
// breeder count is reset once at the end instead of falling monster by monster.
void clear_monster_list()
{
    if (monster_list) {
        for (int i = monster_high_mark - 1; i >= 1; i--) {
            monster_instance &monster = monster_list[i];
            if (monster.race == 0) continue;
            monster_entry *race = lookup_monster_race(monster.race);
            if (race) {
                if (race->flags[1] & RF2_PLAYER_GHOST) {
                    forget_ghost_race(monster.race);
                    // A limit of 0 is set only when a game in progress leaves the level, not on
                    // other wipes.
                    if (player->game_active && player->leaving_level) race->max_alive = 0;
                }
                if (race->alive > 0) race->alive--;
            }
            if (is_grid_in_arrays(monster.y, monster.x) && level_map.monster_index[monster.y][monster.x] == i) {
                level_map.monster_index[monster.y][monster.x] = 0;
            }
            monster = monster_instance{};
        }
    }
    monster_high_mark = 1;
    monster_live_count = 0;
    breeder_count = 0;
    set_monster_target(0);
    track_monster_health(0);
    ghost_bone_number = 0;
}

int pick_polymorph_race(int monster)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return 0;
    const monster_instance &m = monster_list[monster];
    const monster_entry *own = lookup_monster_race(m.race);
    if (!own || (own->flags[0] & RF1_UNIQUE) || (m.state & MONSTER_STATE_QUEST_ROOM)) return m.race;

    const int level = own->level;
    // Level 30 gives 23 to 37. Level 0 gives 1 to 1, so such a monster can only turn into a level
    // 1 race.
    const int low = std::max(level - level / 5 - 1, 1);
    const int high = std::min(level + level / 5 + 1, 128);
    std::int32_t total = 0;
    for (int i = 0; i < race_allocation_count; i++) {
        allocation_entry &row = race_allocation_table[i];
        // Zeroed before the tests so that a skipped row keeps no weight from an earlier draw; the
        // second loop reads every row.
        row.final_probability = 0;
        const monster_entry *race = lookup_monster_race(row.index);
        if (!race || !row.base_probability || row.level < low || row.level > high) continue;
        if (row.index == m.race || (race->flags[0] & RF1_UNIQUE)) continue;
        int weight = row.filtered_probability;
        // For level 30, rows of level 23 to 25 and 34 to 37 are quartered, and another symbol
        // quarters again. A weight of 100 at level 24 with another symbol becomes 25, then 6;
        // small weights can reach 0 and drop out.
        if (row.level < (low + level) / 2) weight /= 4;
        if (row.level > (high + level) / 2) weight /= 4;
        if (race->symbol != own->symbol) weight /= 4;
        row.final_probability = static_cast<std::uint8_t>(weight);
        total += weight;
    }
    if (total <= 0) return m.race;

    // Walks the weights until the value falls inside one: with 6, 25 and 100, a value of 30 passes
    // the first row, becomes 24 and picks the second.
    std::int32_t value = pick_random_below(static_cast<std::uint32_t>(total));
    for (int i = 0; i < race_allocation_count; i++) {
        const allocation_entry &row = race_allocation_table[i];
        if (value < row.final_probability) return row.index;
        value -= row.final_probability;
    }
    return m.race;
}

// The first pass counts per race, the second prints a row at the first monster of each race. Races
// that do not fit the terminal's height are left out.
void list_visible_monsters_in_window()
{
    if (!monster_list || !monster_info || !game_limits) return;
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    std::vector<int> counts(static_cast<std::size_t>(std::max<int>(0, game_limits->monster_count)), 0);
    // Both passes use this one test, which also keeps the race within the bounds of counts.
    auto listed_race = [&](int m) {
        const monster_instance &monster = monster_list[m];
        const bool shown = monster.race > 0 && monster.race < static_cast<int>(counts.size()) && monster.visible &&
                           monster.mimic_kind == 0;
        return shown ? monster.race : 0;
    };
    for (int m = 1; m < monster_high_mark; m++)
        if (int race = listed_race(m)) counts[race]++;

    int row = 0;
    for (int m = 1; m < monster_high_mark && row < height; m++) {
        const int race = listed_race(m);
        if (!race || counts[race] == 0) continue;
        char name[128];
        copy_race_name(name, sizeof name, race);
        draw_text_clear_rest(name, row, 0);
        place_cursor(static_cast<int>(std::strlen(name)), row);
        write_race_glyphs_at_cursor(race);
        char count[16];
        format_bounded(count, sizeof count, "[%d]", counts[race]);
        write_text_at_cursor(-1, TEXT_ATTR_WHITE, count);
        // Marks the race as printed: for monsters of races A, B, A the rows are A [2] and B [1],
        // and the third monster is skipped.
        counts[race] = 0;
        row++;
    }
    for (; row < height; row++) blank_cells(0, row, width);
}
