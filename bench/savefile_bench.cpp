// Cost of saving and loading a game in the middle of a full level: the shipped data
// files, a generated level at depth 30 whose object and monster lists are filled to
// near their size, a packed bag and a stocked home. Each iteration writes the savefile
// (a new file put in place of the old) and reads it back into an emptied world.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "core/core_state.h"
#include "core/files.h"
#include "core/string_routines.h"
#include "data/data_state.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/monsters_state.h"
#include "objects/floor_piles.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/objects_state.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "records/records_state.h"
#include "records/savefile_reader.h"
#include "records/savefile_writer.h"
#include "world/generate.h"
#include "world/world_state.h"

namespace {

// The shipped game, with messages that never wait for a key and the savefile in the
// scratch tree's save folder.
bool start_game_once()
{
    if (!start_shipped_game_once("savefile")) return false;
    player_settings.option_bytes[OPT_auto_more] = 1;
    return join_path(savefile_path, sizeof savefile_path, save_folder, "bench") == 0;
}

// A level whose lists are in use to within a few slots of their size.
void fill_level()
{
    random_state.quick_mode = 0;
    seed_random_state(20240614u);
    copy_string_bounded(player_settings.full_name, "Bench", sizeof player_settings.full_name);
    player->level = player->max_level = 30;
    player->max_hp = player->hp = 300;
    player->dungeon_level = player->deepest_level = 30;
    generate_new_level();
    const int objects = game_limits->object_list_size - 8;
    const int monsters = game_limits->monster_list_size - 8;
    for (int tries = 0; tries < 200000 && (object_live_count < objects || monster_live_count < monsters); tries++) {
        const int y = 1 + pick_random_below(static_cast<std::uint32_t>(get_level_height() - 2));
        const int x = 1 + pick_random_below(static_cast<std::uint32_t>(get_level_width() - 2));
        if (level_map.feature[y][x] != FEAT_FLOOR) continue;
        if (object_live_count < objects) spawn_object_on_grid(y, x, false, false, 0);
        if (monster_live_count < monsters) spawn_random_monster_at(y, x, false, false);
    }
    game_turn = 123456;
}

void BM_SaveAndLoadFullLevel(benchmark::State &state)
{
    if (!start_game_once()) {
        state.SkipWithError("the shipped data files do not start a game");
        return;
    }
    fill_level();
    state.counters["objects"] = object_live_count;
    state.counters["monsters"] = monster_live_count;
    for (auto _ : state) {
        if (!save_character()) {
            state.SkipWithError("the save failed");
            return;
        }
        clear_object_list();
        clear_monster_list();
        clear_level_map();
        level_exists = false;
        if (!restore_saved_game() || !level_exists) {
            state.SkipWithError("the load failed");
            return;
        }
        savefile_header.save_count = 0;
    }
}
BENCHMARK(BM_SaveAndLoadFullLevel)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
