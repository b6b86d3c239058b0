// The savefile reader's level block: the level's size and the player's grid, the grid
// info and feature runs (clipped to the level and checked against the terrain table),
// the objects on the floor and the monsters, each back in the slot it was saved from,
// and what each monster carries. A level of an impossible depth or size is read past,
// and a new level is made in its place.
#include "records/savefile_reader.h"

#include <vector>

#include "core/format.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_grid_moves.h"
#include "monsters/player_ghosts.h"
#include "monsters/monsters_state.h"
#include "objects/object_list.h"
#include "objects/objects_state.h"
#include "objects/squelch.h"
#include "player/player_state.h"
#include "records/savefile_writer.h"
#include "world/world_state.h"

namespace {

// Depths from 0 to 127 are accepted; -1 or 128 sends the whole block through skip_level_rest.
constexpr int SAVED_DEPTH_LIMIT = 127;
constexpr int SAVED_SIZE_LIMIT = 255;   // the size bytes can say no more

// Shows the note and returns false, so that a caller can report a fault and refuse the block in
// one return statement.
bool fail_with_note(const char *text)
{
    show_load_note(text);
    return false;
}

// Reads runs over height x width grids, handing each grid's value to store; false when
// a run would pass the last grid or the file ends first.
template <typename Store>
bool read_grid_runs(int height, int width, Store store)
{
    // With height 2 and width 3 there are 6 grids, which a run of 4 and a run of 2 would fill. The
    // fifth grid has done = 4 and goes to row 4 / 3 = 1, column 4 % 3 = 1.
    const int total = height * width;
    int done = 0;
    while (done < total) {
        const int count = read_save_u8();
        const int value = read_save_u8();
        // The run is tested before it is stored, so a bad pair stores nothing: with 6 grids and 4
        // done, a count of 3 is refused. A count of 0 stores nothing and the next pair is read.
        if (save_read_ran_out() || count > total - done) return false;
        for (int i = 0; i < count; i++, done++) {
            // The callback can stop the reading as well; grids stored before that keep their
            // values.
            if (!store(done / width, done % width, value)) return false;
        }
    }
    return true;
}

// The rest of a level block that is not kept: its runs and its records.
bool skip_level_rest(int height, int width)
{
    // Each value is discarded, so these runs can cover a size larger than the level limits.
    auto ignore = [](int, int, int) { return true; };
    if (!read_grid_runs(height, width, ignore) || !read_grid_runs(height, width, ignore)) return false;
    object_instance object;
    const int objects = read_save_u16();
    // The raw record reader is enough here, since the records only have to be consumed for the
    // next block to start at the right byte. Slot 0 is not in the file: a stored count of 5 is
    // followed by 4 records.
    for (int i = 1; i < objects && !save_read_ran_out(); i++) read_save_object_record(&object);
    monster_instance monster;
    const int monsters = read_save_u16();
    for (int i = 1; i < monsters && !save_read_ran_out(); i++) read_save_monster(&monster);
    return !save_read_ran_out();
}

// Fills object_list from the file. Floor objects are linked into piles at once, but held ones are
// only noted in carried, because the monsters come later in the file and hand_over_carried_objects
// needs them in place.
bool read_level_objects(std::vector<int> *carried)
{
    const int n = read_save_u16();
    if (save_read_ran_out()) return false;
    if (n > game_limits->object_list_size) return fail_with_note(format_to_scratch("アイテムの配列が大きすぎる(%d)！", n));
    for (int i = 1; i < n; i++) {
        object_instance object{};
        // An object of kind 0 is refused like a failed read. The note is left out when the cause
        // is simply the end of the file.
        if (!read_save_object(&object) || object.kind == 0) {
            return save_read_ran_out() ? false : fail_with_note("アイテム情報読み込みエラー");
        }
        const bool held = object.held_by_monster != 0;
        // Only a floor object needs a grid inside the level, as only it is entered in
        // level_map.object_index below.
        if (!held && !check_grid_in_level(object.y, object.x)) {
            return fail_with_note(format_to_scratch("アイテムを配置できない(%d)！", i));
        }
        // A record's place in the file is its slot number, so the claimed slot has to be i; any
        // other one ends the load.
        const int slot = claim_object_slot();
        if (slot != i) return fail_with_note(format_to_scratch("アイテムを配置できない(%d)！", object_high_mark));
        object.next_in_pile = 0;
        object_list[slot] = object;
        if (held) {
            carried->push_back(slot);
        } else {
            // The new object goes in front of the pile. If objects 3 and 7 lie on one grid, the
            // pile runs 7, then 3.
            object_list[slot].next_in_pile = level_map.object_index[object.y][object.x];
            level_map.object_index[object.y][object.x] = static_cast<std::int16_t>(slot);
        }
    }
    // The piles are complete only after the first loop. Since later objects went in front, the
    // head is the highest slot of its pile, and testing for it avoids a call for every object
    // lying there.
    for (int i = 1; i < n; i++) {
        const object_instance &o = object_list[i];
        if (!o.held_by_monster && level_map.object_index[o.y][o.x] == i) move_squelched_to_pile_end(o.y, o.x);
    }
    return true;
}

// Places records 1 to n - 1 on the map. Each monster must come back with its record's number,
// because held objects name their holder by that index.
bool read_level_monsters()
{
    const int n = read_save_u16();
    if (save_read_ran_out()) return false;
    if (n > game_limits->monster_list_size) {
        return fail_with_note(format_to_scratch("モンスターの配列が大きすぎる(%d)！", n));
    }
    for (int i = 1; i < n; i++) {
        monster_instance monster{};
        read_save_monster(&monster);
        if (save_read_ran_out()) return false;
        // Race 0 stands for an empty slot, as the holder test in hand_over_carried_objects shows.
        // The range has to be settled before the race indexes monster_info below.
        if (monster.race <= 0 || monster.race >= game_limits->monster_count) {
            return fail_with_note(format_to_scratch("無効なモンスターの種族(%d)です。", monster.race));
        }
        // A ghost's race is the template until its bones file has made it someone.
        if (monster_info[monster.race].flags[1] & RF2_PLAYER_GHOST) load_player_ghost(monster.race, true);
        if (put_monster_copy_at_grid(monster.y, monster.x, &monster) != i) {
            return fail_with_note(format_to_scratch("モンスターを配置できない(%d)！", i));
        }
    }
    return true;
}

// Links each held object to its holder once both lists are filled. Objects come in ascending order
// and go in front, so a monster holding 4 and 9 ends with 9 first, then 4.
bool hand_over_carried_objects(const std::vector<int> &carried)
{
    for (int object : carried) {
        object_instance &o = object_list[object];
        const int holder = o.held_by_monster;
        // The holder's number is taken from the file. A negative one counted as held in
        // read_level_objects and is refused here, as are slots past the high mark or without a
        // race.
        if (holder <= 0 || holder >= monster_high_mark || monster_list[holder].race == 0) {
            return fail_with_note("無効なモンスターのインデックスです！");
        }
        o.next_in_pile = monster_list[holder].first_object;
        monster_list[holder].first_object = static_cast<std::int16_t>(object);
    }
    return true;
}

}  // namespace

// Takes the fields in file order, so these calls cannot be rearranged. The reset clears what the
// record does not hold, such as first_object, which is rebuilt later. Nothing is range-checked
// here; read_level_monsters does that for a level that is kept.
void read_save_monster(monster_instance *monster)
{
    monster_instance &m = *monster;
    m = monster_instance{};
    m.race = read_save_s16();
    m.y = read_save_u8();
    m.x = read_save_u8();
    m.hp = read_save_s16();
    m.max_hp = read_save_s16();
    m.sleep = read_save_s16();
    m.speed = read_save_u8();
    m.energy = read_save_u8();
    m.stun = read_save_u8();
    m.confusion = read_save_u8();
    m.fear = read_save_u8();
    m.haste_timer = read_save_s16();
    m.slow_timer = read_save_s16();
    m.state = read_save_u32();
    m.learned_defences = read_save_u32();
    m.target_y = read_save_u8();
    m.target_x = read_save_u8();
    m.mana = read_save_u8();
    m.mimic_kind = read_save_s16();
    read_save_u8();
}

// Judges the header before it changes the level. An impossible depth or size still returns true if
// the rest could be read past, but leaves level_exists alone; a player outside the level fails the
// load. level_exists is set only after the last step has succeeded.
bool read_save_dungeon()
{
    const int depth = read_save_s16();
    read_save_u16();
    const int row = read_save_s16();
    const int column = read_save_s16();
    const int height = read_save_u8();
    const int width = read_save_u8();
    read_save_u16();
    read_save_u16();
    if (save_read_ran_out() || !game_limits) return false;

    if (depth < 0 || depth > SAVED_DEPTH_LIMIT) {
        show_load_note(format_to_scratch("不正なダンジョンの深さ(%d)を無視します", depth));
        return skip_level_rest(height, width);
    }
    if (height > LEVEL_MAX_HEIGHT || width > LEVEL_MAX_WIDTH) {
        show_load_note(format_to_scratch("不正なダンジョンのサイズ(%d,%d)を無視します。", height, width));
        return skip_level_rest(height, width);
    }
    // This also refuses a height or width of 0, since no row or column is below 0.
    if (column < 0 || column >= width || row < 0 || row >= height) {
        return fail_with_note(format_to_scratch("不正なプレイヤーの場所(%d)を無視します", column));
    }

    // From here on the level in memory is replaced, so every test that may skip the block stands
    // above.
    clear_level_map();
    player->level_height = static_cast<byte>(height);
    player->level_width = static_cast<byte>(width);
    const bool grids = read_grid_runs(height, width, [](int y, int x, int value) {
        level_map.grid_info[y][x] = static_cast<std::uint16_t>(value);
        return true;
    });
    const int terrain = game_limits->terrain_count;
    // The features are a second full set of runs, begun only if the first was complete. A number
    // past the terrain table ends them before set_grid_feature is called with it.
    const bool features = grids && read_grid_runs(height, width, [terrain](int y, int x, int value) {
        if (value >= terrain) return false;
        set_grid_feature(y, x, value);
        return true;
    });
    if (!features) return false;

    player->dungeon_level = static_cast<std::int16_t>(depth);
    if (!put_player_at_grid(row, column)) {
        return fail_with_note(format_to_scratch("プレイヤーを配置できない(%d,%d) !", row, column));
    }
    std::vector<int> carried;
    // Objects precede monsters in the file, and the chain stops at the first failure, so holders
    // are linked only when both lists are whole.
    if (!read_level_objects(&carried) || !read_level_monsters() || !hand_over_carried_objects(carried)) return false;
    level_exists = true;
    return true;
}
