// The savefile writer's level block: the level's size and the player's grid, the grid
// info and the features as runs, then the object list and the monster list, each
// compacted first so that its records run without holes.
#include "records/savefile_writer.h"

#include "monsters/monster_list.h"
#include "monsters/monsters_state.h"
#include "objects/object_list.h"
#include "objects/objects_state.h"
#include "player/player_state.h"
#include "world/world_state.h"

namespace {

// Runs of (count, value) over the level's grids row by row: a run ends where the value
// changes or at 255 grids. The first run is (0, 0) whenever the first grid is not 0.
template <typename Value>
void write_grid_runs(Value value_at)
{
    const int height = get_level_height(), width = get_level_width();
    int count = 0;
    byte previous = 0;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const byte value = value_at(y, x);
            if (value != previous || count == SAVE_RUN_LIMIT) {
                write_save_u8(static_cast<byte>(count));
                write_save_u8(previous);
                previous = value;
                count = 1;
            } else {
                count++;
            }
        }
    }
    if (count) {
        write_save_u8(static_cast<byte>(count));
        write_save_u8(previous);
    }
}

}  // namespace

void write_save_monster(const monster_instance *monster)
{
    const monster_instance &m = *monster;
    write_save_s16(m.race);
    write_save_u8(m.y);
    write_save_u8(m.x);
    write_save_s16(m.hp);
    write_save_s16(m.max_hp);
    write_save_s16(m.sleep);
    write_save_u8(m.speed);
    write_save_u8(m.energy);
    write_save_u8(m.stun);
    write_save_u8(m.confusion);
    write_save_u8(m.fear);
    write_save_s16(m.haste_timer);
    write_save_s16(m.slow_timer);
    write_save_u32(m.state & SAVE_MONSTER_STATE_MASK);
    write_save_u32(m.learned_defences);
    write_save_u8(m.target_y);
    write_save_u8(m.target_x);
    write_save_u8(m.mana);
    write_save_s16(m.mimic_kind);
    write_save_u8(0);
}

void write_save_dungeon()
{
    write_save_s16(player->dungeon_level);
    write_save_u16(0);
    write_save_s16(player->grid_y);
    write_save_s16(player->grid_x);
    write_save_u8(static_cast<byte>(get_level_height()));
    write_save_u8(static_cast<byte>(get_level_width()));
    write_save_u16(0);
    write_save_u16(0);

    write_grid_runs([](int y, int x) { return static_cast<byte>(level_map.grid_info[y][x] & SAVE_GRID_INFO_MASK); });
    write_grid_runs([](int y, int x) { return level_map.feature[y][x]; });

    // A count of 0 removes nothing: it only closes the holes, so that the reader finds
    // each record in the slot it was written from.
    compress_object_list(0);
    write_save_u16(static_cast<std::uint16_t>(object_high_mark));
    for (int i = 1; i < object_high_mark; i++) write_save_object(&object_list[i]);
    compress_monster_list(0);
    write_save_u16(static_cast<std::uint16_t>(monster_high_mark));
    for (int i = 1; i < monster_high_mark; i++) write_save_monster(&monster_list[i]);
}
