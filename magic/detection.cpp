// Detection over the map panel: terrain found is remembered, objects found are marked
// seen, monsters found are shown until the player's next turn.
#include "magic/detection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "core/core_state.h"
#include "core/message_line.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_visibility.h"
#include "monsters/monsters_state.h"
#include "objects/floor_piles.h"
#include "objects/objects_state.h"
#include "player/player_state.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {

constexpr int PANEL_SPARE_ROWS = 2;      // the message line and the status line
constexpr int PANEL_SPARE_COLUMNS = 14;  // the side panel

// The rows and columns searched: the panel the main window shows, within the level.
struct detection_area {
    int y1, x1, y2, x2;   // inclusive
    bool contains(int y, int x) const { return y >= y1 && y <= y2 && x >= x1 && x <= x2; }
};

// The panel may be larger than the level (a wide window over the town, say), so it is
// always cut to the level; terrain detections also leave the level's outer edge alone.
detection_area measure_detection_area(bool skip_edge)
{
    const terminal *main = window_terminals[0] ? window_terminals[0] : active_terminal;
    detection_area area{0, 0, -1, -1};
    if (!main) return area;
    const int rows = main->height - PANEL_SPARE_ROWS;
    const int columns = (main->width - PANEL_SPARE_COLUMNS) / (big_tile_mode ? 2 : 1);
    const int edge = skip_edge ? 1 : 0;
    area.y1 = std::max<int>(player->panel_row, edge);
    area.x1 = std::max<int>(player->panel_col, edge);
    area.y2 = std::min(player->panel_row + rows - 1, get_level_height() - 1 - edge);
    area.x2 = std::min(player->panel_col + columns - 1, get_level_width() - 1 - edge);
    return area;
}

// Walks the interior of the panel: change may alter a grid first, and found tells
// whether its feature is one to show, which is then remembered.
bool sense_terrain(void (*change)(int y, int x), bool (*found)(int feature), const char *message)
{
    const detection_area area = measure_detection_area(true);
    bool detected = false;
    for (int y = area.y1; y <= area.y2; y++) {
        for (int x = area.x1; x <= area.x2; x++) {
            if (change) change(y, x);
            if (!found(level_map.feature[y][x])) continue;
            level_map.grid_info[y][x] |= GRID_REMEMBERED;
            redraw_grid(y, x);
            detected = true;
        }
    }
    if (detected) show_message(message);
    return detected;
}

bool is_trap(int f)
{
    return is_visible_trap_feature(f) || is_player_trap_feature(f);
}

bool is_door(int f) { return is_closed_door_feature(f) || is_open_door_feature(f); }

bool is_staircase(int f) { return f >= FEAT_UP_STAIRCASE && f <= FEAT_DOWN_SHAFT; }

bool is_known_treasure(int f) { return f == FEAT_MAGMA_TREASURE || f == FEAT_QUARTZ_TREASURE; }

void reveal_trap(int y, int x)
{
    if (level_map.feature[y][x] == FEAT_HIDDEN_TRAP) reveal_hidden_trap(y, x);
}

void reveal_door(int y, int x)
{
    if (level_map.feature[y][x] == FEAT_SECRET_DOOR) place_shut_door(y, x);
}

void reveal_treasure(int y, int x)
{
    const int f = level_map.feature[y][x];
    if (f == FEAT_MAGMA_HIDDEN_TREASURE) set_grid_feature(y, x, FEAT_MAGMA_TREASURE);
    if (f == FEAT_QUARTZ_HIDDEN_TREASURE) set_grid_feature(y, x, FEAT_QUARTZ_TREASURE);
}

// Floor objects in the panel that pass the test are marked seen.
bool sense_floor_objects(bool (*test)(const object_instance &object))
{
    if (!object_list) return false;
    const detection_area area = measure_detection_area(false);
    bool detected = false;
    for (int o = 1; o < object_high_mark; o++) {
        object_instance &object = object_list[o];
        if (!object.kind || object.held_by_monster) continue;
        if (!area.contains(object.y, object.x) || !test(object)) continue;
        object.marked = 1;
        redraw_grid(object.y, object.x);
        detected = true;
    }
    return detected;
}

bool is_gold(const object_instance &o) { return o.tval == TVAL_GOLD; }

bool is_not_gold(const object_instance &o) { return o.tval != TVAL_GOLD; }

bool is_magic_object(const object_instance &o)
{
    static const int magic_tvals[] = {TVAL_AMULET, TVAL_RING,   TVAL_STAFF,      TVAL_WAND,       TVAL_ROD,
                                      TVAL_SCROLL, TVAL_POTION, TVAL_MAGIC_BOOK, TVAL_PRAYER_BOOK};
    if (o.name1 || o.name2) return true;
    if (std::find(std::begin(magic_tvals), std::end(magic_tvals), o.tval) != std::end(magic_tvals)) return true;
    return o.to_a > 0 || o.to_h + o.to_d > 0;
}

// The next live monster after m standing in the area, 0 when there is none.
int next_monster_in_area(const detection_area &area, int m)
{
    if (!monster_list) return 0;
    for (m++; m < monster_high_mark; m++) {
        const monster_instance &monster = monster_list[m];
        if (lookup_monster_race(monster.race) && area.contains(monster.y, monster.x)) return m;
    }
    return 0;
}

const monster_entry &race_of(int m) { return *lookup_monster_race(monster_list[m].race); }

constexpr std::uint32_t SHOWN = MONSTER_STATE_DETECTED_NOW | MONSTER_STATE_SHOWN_BY_DETECTION;
constexpr std::uint32_t SHOWN_DISGUISED = SHOWN | MONSTER_STATE_DETECTED;

// The monster is shown until the player's next turn, when the marks are repaired.
void show_detected_monster(int m, std::uint32_t bits)
{
    monster_list[m].state |= bits;
    monster_mark_repair_pending = true;
    monster_show_repair_pending = true;
    refresh_monster_visibility(m, false);
}

// Monsters disguised as objects, whose race's symbol is one of the symbols.
bool sense_disguised_monsters(const char *symbols)
{
    const detection_area area = measure_detection_area(false);
    bool detected = false;
    for (int m = next_monster_in_area(area, 0); m; m = next_monster_in_area(area, m)) {
        const byte symbol = race_of(m).symbol;
        if (!monster_list[m].mimic_kind || !symbol || !std::strchr(symbols, symbol)) continue;
        show_detected_monster(m, SHOWN_DISGUISED);
        detected = true;
    }
    return detected;
}

// Undisguised monsters whose race has the flag (word 0..6 for RF1..RF7), or lacks it;
// with learn, the player learns that their race has it.
bool sense_undisguised_monsters(int word, std::uint32_t flag, bool with_flag, bool learn)
{
    const detection_area area = measure_detection_area(false);
    bool detected = false;
    for (int m = next_monster_in_area(area, 0); m; m = next_monster_in_area(area, m)) {
        const int race = monster_list[m].race;
        if (monster_list[m].mimic_kind || ((race_of(m).flags[word] & flag) != 0) != with_flag) continue;
        if (learn) {
            learn_race_flags(race, word, flag);
            if (player->recall_race == race) player->pending_window |= WINDOW_MONSTER_RECALL;
        }
        show_detected_monster(m, SHOWN);
        detected = true;
    }
    return detected;
}

bool sense_objects_and_disguises(bool (*test)(const object_instance &object), const char *symbols,
                                 const char *message)
{
    bool detected = sense_floor_objects(test);
    if (sense_disguised_monsters(symbols)) detected = true;
    if (detected) show_message(message);
    return detected;
}

}  // namespace

bool sense_traps_nearby() { return sense_terrain(reveal_trap, is_trap, "トラップの存在を感じとった！"); }

bool sense_doors_nearby() { return sense_terrain(reveal_door, is_door, "ドアの存在を感じとった！"); }

bool sense_stairs_nearby() { return sense_terrain(nullptr, is_staircase, "階段の存在を感じとった！"); }

bool sense_buried_gold_nearby()
{
    return sense_terrain(reveal_treasure, is_known_treasure, "埋蔵された財宝の存在を感じとった！");
}

bool sense_gold_objects_nearby() { return sense_objects_and_disguises(is_gold, "$", "財宝の存在を感じとった！"); }

bool sense_objects_nearby()
{
    return sense_objects_and_disguises(is_not_gold, "!?-_=~", "アイテムの存在を感じとった！");
}

bool sense_magic_objects_nearby()
{
    return sense_objects_and_disguises(is_magic_object, "!?-_=", "魔法のアイテムの存在を感じとった！");
}

bool sense_monsters_nearby()
{
    const bool detected = sense_undisguised_monsters(1, RF2_INVISIBLE, false, false);
    if (detected) show_message("モンスターの存在を感じとった！");
    return detected;
}

bool sense_invisible_nearby()
{
    const bool detected = sense_undisguised_monsters(1, RF2_INVISIBLE, true, true);
    if (detected) show_message("透明な生物の存在を感じとった！");
    return detected;
}

bool sense_evil_nearby()
{
    const bool detected = sense_undisguised_monsters(2, RF3_EVIL, true, true);
    if (detected) show_message("邪悪なる生物の存在を感じとった！");
    return detected;
}

bool sense_everything_nearby()
{
    bool detected = false;
    if (sense_traps_nearby()) detected = true;
    if (sense_doors_nearby()) detected = true;
    if (sense_stairs_nearby()) detected = true;
    if (sense_buried_gold_nearby()) detected = true;
    if (sense_gold_objects_nearby()) detected = true;
    if (sense_objects_nearby()) detected = true;
    if (sense_invisible_nearby()) detected = true;
    if (sense_monsters_nearby()) detected = true;
    return detected;
}
