// The level's object list: its storage, slot claiming and freeing, pile links, record
// moves, compaction and the wipe when the level is left.
#include "objects/object_list.h"

#include <algorithm>
#include <cstdint>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monsters_state.h"
#include "objects/random_artifacts.h"
#include "objects/squelch.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/map_display.h"
#include "world/world_state.h"

object_instance *object_list = nullptr;
std::int16_t object_high_mark = 1;
std::int16_t object_live_count = 0;

namespace {


// Pile links and holders are 16-bit, so slots beyond INT16_MAX could never be named.
constexpr int LARGEST_LIST_SIZE = INT16_MAX;

// Compaction passes: each widens the kind levels that may go (5 per pass) and narrows
// the distance around the player that is spared (20 passes to nothing). Artifacts are
// spared until pass 1000. The pass limit only guards against a list that the random
// rolls never empty; it is reached long after everything deletable has gone.
constexpr int COMPACTION_LEVEL_STEP = 5;
constexpr int COMPACTION_DISTANCE_PASSES = 20;
constexpr int ARTIFACT_SPARED_PASSES = 1000;
constexpr int COMPACTION_PASS_LIMIT = 3000;
constexpr int CARRIED_SAVING_CHANCE = 90;
constexpr int SAVING_CHANCE = 90;

int object_list_capacity()
{
    if (!object_list || !game_limits) return 0;
    return std::min<int>(game_limits->object_list_size, LARGEST_LIST_SIZE);
}

bool is_object_slot(int object)
{
    return object_list && object > 0 && object < object_high_mark && object < object_list_capacity();
}

// The link that starts the pile holding the object: its monster's first object, or the
// pile head of its grid. Null when the holder is not a monster of the level.
std::int16_t *find_pile_head(const object_instance &object)
{
    if (object.held_by_monster) {
        if (!monster_list || object.held_by_monster < 1 || object.held_by_monster >= monster_high_mark) return nullptr;
        return &monster_list[object.held_by_monster].first_object;
    }
    if (object.y >= LEVEL_MAX_HEIGHT || object.x >= LEVEL_MAX_WIDTH) return nullptr;
    return &level_map.object_index[object.y][object.x];
}

// Whether the compaction pass may delete this object, by its roll.
bool roll_object_compaction(const object_instance &object, int pass)
{
    const object_entry *kind = lookup_object_kind(object.kind);
    const bool squelched = kind && kind->squelch == SQUELCH_SETTING_MAX;
    const int kind_level = kind ? kind->level : 0;

    if (kind_level > pass * COMPACTION_LEVEL_STEP && !squelched) return false;

    int y = object.y;
    int x = object.x;
    if (object.held_by_monster) {
        if (monster_list && object.held_by_monster > 0 && object.held_by_monster < monster_high_mark) {
            y = monster_list[object.held_by_monster].y;
            x = monster_list[object.held_by_monster].x;
        }
        if (!squelched && pick_random_below(100) < CARRIED_SAVING_CHANCE) return false;
    }

    const int distance_limit = COMPACTION_LEVEL_STEP * (COMPACTION_DISTANCE_PASSES - pass);
    if (distance_limit > 0 && !squelched &&
        measure_grid_distance(player->grid_y, player->grid_x, y, x) < distance_limit) {
        return false;
    }

    int saving = SAVING_CHANCE;
    if (squelched && kind->aware) saving = 0;
    if (object.name1 && pass < ARTIFACT_SPARED_PASSES) saving = 100;
    return pick_random_below(100) >= saving;
}

int count_live_objects()
{
    int live = 0;
    for (int i = 1; i < object_high_mark; i++) {
        if (object_list[i].kind != 0) live++;
    }
    return live;
}

}  // namespace

bool test_object_known(const object_instance *object)
{
    if (object->ident & IDENT_KNOWN) return true;
    const object_entry *kind = lookup_object_kind(object->kind);
    return kind && (kind->flags[2] & TR3_EASY_KNOW) && kind->aware;
}

int claim_object_slot()
{
    const int capacity = object_list_capacity();
    int slot = 0;
    if (object_high_mark < capacity) {
        slot = object_high_mark++;
    } else {
        for (int i = 1; i < object_high_mark && i < capacity; i++) {
            if (object_list[i].kind == 0) {
                slot = i;
                break;
            }
        }
    }
    if (slot == 0) {
        if (level_exists) show_message("アイテムが多すぎる！");
        return 0;
    }
    object_live_count++;
    return slot;
}

int get_first_object_at_grid(int y, int x)
{
    if (!check_grid_in_level(y, x)) return 0;
    return level_map.object_index[y][x];
}

int get_next_object_in_pile(int object)
{
    if (!is_object_slot(object)) return 0;
    return object_list[object].next_in_pile;
}

void unlink_object_from_pile(int object)
{
    if (!is_object_slot(object)) return;
    object_instance &unlinked = object_list[object];
    std::int16_t *head = find_pile_head(unlinked);
    if (head && *head == object) {
        *head = unlinked.next_in_pile;
    } else if (head) {
        // A pile is never longer than the list; the bound keeps a broken link from looping.
        int guard = object_high_mark;
        for (int o = *head; is_object_slot(o) && guard-- > 0; o = object_list[o].next_in_pile) {
            if (object_list[o].next_in_pile == object) {
                object_list[o].next_in_pile = unlinked.next_in_pile;
                break;
            }
        }
    }
    unlinked.next_in_pile = 0;
}

void destroy_object_by_index(int object)
{
    if (!is_object_slot(object) || object_list[object].kind == 0) return;
    unlink_object_from_pile(object);
    object_instance &destroyed = object_list[object];
    const bool on_floor = destroyed.held_by_monster == 0;
    const int y = destroyed.y;
    const int x = destroyed.x;
    clear_object_record(&destroyed);
    object_live_count--;
    if (on_floor && check_grid_in_level(y, x)) redraw_grid(y, x);
}

void destroy_objects_at_grid(int y, int x)
{
    if (!check_grid_in_level(y, x)) return;
    if (object_list) {
        int guard = object_high_mark;
        int o = level_map.object_index[y][x];
        while (is_object_slot(o) && guard-- > 0) {
            const int next = object_list[o].next_in_pile;
            if (object_list[o].kind != 0) object_live_count--;
            clear_object_record(&object_list[o]);
            o = next;
        }
    }
    level_map.object_index[y][x] = 0;
    redraw_grid(y, x);
}

void move_object_record(int from, int to)
{
    if (from == to || !is_object_slot(from) || !is_object_slot(to)) return;
    for (int i = 1; i < object_high_mark; i++) {
        if (object_list[i].next_in_pile == from) object_list[i].next_in_pile = static_cast<std::int16_t>(to);
    }
    object_instance &moved = object_list[from];
    std::int16_t *head = find_pile_head(moved);
    if (head && *head == from) *head = static_cast<std::int16_t>(to);
    copy_object_record(&object_list[to], &moved);
    clear_object_record(&moved);
}

void compress_object_list(int count)
{
    if (!object_list) return;

    if (count > 0) {
        show_message("アイテム情報を圧縮しています...");
        player->pending_redraw |= REDRAW_MAP;
        player->pending_window |= WINDOW_OVERVIEW;

        // Passes go on until count objects are gone; when fewer than that are left, until
        // none is, so that a short list cannot keep the passes running for ever.
        const int wanted = std::min(count, count_live_objects());
        int deleted = 0;
        for (int pass = 1; deleted < wanted && pass <= COMPACTION_PASS_LIMIT; pass++) {
            for (int i = 1; i < object_high_mark; i++) {
                if (object_list[i].kind == 0 || !roll_object_compaction(object_list[i], pass)) continue;
                destroy_object_by_index(i);
                deleted++;
            }
        }
    }

    // Close the holes: the object of the top slot fills each free slot, from the top down.
    for (int i = object_high_mark - 1; i >= 1; i--) {
        if (object_list[i].kind != 0) continue;
        move_object_record(object_high_mark - 1, i);
        object_high_mark--;
    }
}

void clear_object_list()
{
    if (object_list) {
        const bool forget_artifacts = !level_exists || option_is_on(OPT_adult_preserve);
        for (int i = 1; i < object_high_mark; i++) {
            object_instance &object = object_list[i];
            if (object.kind == 0) continue;
            const bool artifact = object.name1 != 0 && artifact_info && game_limits &&
                                  object.name1 < game_limits->artifact_count;
            if (artifact && forget_artifacts && !test_object_known(&object)) artifact_info[object.name1].created = 0;
            std::int16_t *head = find_pile_head(object);
            if (head) *head = 0;
            if (artifact) wipe_artifact_slot(object.name1, false);
            clear_object_record(&object);
        }
    }
    object_high_mark = 1;
    object_live_count = 0;
}
