// Cost of the pack and the object information text over the shipped content: filling
// an empty pack with 23 objects of different kinds in a scrambled order (each added at
// its sorted place), re-sorting a pack laid out backwards, and writing the whole
// information text of a fully known artifact into a gathering text target.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_game.h"
#include "core/core_state.h"
#include "data/data_state.h"
#include "game/cleanup.h"
#include "objects/inventory.h"
#include "objects/object_creation.h"
#include "objects/object_flags.h"
#include "objects/object_info.h"
#include "objects/objects_state.h"
#include "player/player_state.h"
#include "records/option_table.h"

namespace {

// Starts the game data from a scratch copy of the shipped (already CP932) data files.
bool start_shipped_game()
{
    static const std::string lib = lay_out_bench_lib_tree("objects");
    set_data_folders(lib.c_str());
    if (init_game_data() != 0) return false;
    player_settings.option_bytes[OPT_auto_more] = 1;
    return true;
}

int kind_of(int tval, int sval)
{
    for (int k = 1; k < game_limits->object_count; k++)
        if (object_info[k].tval == tval && object_info[k].sval == sval) return k;
    return 0;
}

// 23 objects no two of which stack, of many classes, in a scrambled order.
std::vector<object_instance> mixed_objects()
{
    const int picks[][2] = {{70, 8}, {23, 8},  {75, 1},  {39, 0},  {80, 35}, {45, 24}, {90, 0},  {17, 1},
                            {70, 12}, {21, 3}, {65, 15}, {75, 20}, {30, 2},  {55, 16}, {66, 4},  {36, 1},
                            {40, 1}, {91, 0},  {34, 2},  {23, 1},  {77, 0},  {70, 22}, {32, 3}};
    std::vector<object_instance> objects;
    for (const auto &p : picks) {
        object_instance o;
        init_object_from_kind(&o, kind_of(p[0], p[1]));
        o.ident |= IDENT_KNOWN;
        objects.push_back(o);
    }
    return objects;
}

void empty_pack()
{
    free_inventory();
    player->pack_count = 0;
    player->pack_weight = 0;
}

void BM_FillPackInOrder(benchmark::State &state)
{
    scoped_headless_terminal screen{80, 24};
    screen->log_calls = false;
    if (!start_shipped_game()) return state.SkipWithError("the shipped data files do not load");
    const std::vector<object_instance> objects = mixed_objects();
    for (auto _ : state) {
        empty_pack();
        for (const object_instance &o : objects) benchmark::DoNotOptimize(add_object_to_pack(&o));
    }
    state.counters["pack_count"] = player->pack_count;
    empty_pack();
    cleanup_game_data();
}

void BM_SortBackwardsPack(benchmark::State &state)
{
    scoped_headless_terminal screen{80, 24};
    screen->log_calls = false;
    if (!start_shipped_game()) return state.SkipWithError("the shipped data files do not load");
    empty_pack();
    for (const object_instance &o : mixed_objects()) add_object_to_pack(&o);
    object_instance sorted[INVENTORY_PACK_SLOTS];
    for (int i = 0; i < INVENTORY_PACK_SLOTS; i++) sorted[i] = inventory[i];
    for (auto _ : state) {
        for (int i = 0; i < INVENTORY_PACK_SLOTS; i++) inventory[i] = sorted[INVENTORY_PACK_SLOTS - 1 - i];
        sort_pack_items();
        benchmark::ClobberMemory();
    }
    empty_pack();
    cleanup_game_data();
}

std::string gathered;
void gather_text(byte, const char *text) { gathered += text; }

void BM_ArtifactInformationText(benchmark::State &state)
{
    scoped_headless_terminal screen{80, 24};
    screen->log_calls = false;
    if (!start_shipped_game()) return state.SkipWithError("the shipped data files do not load");
    const int artifact = 3;   // a light of many powers with an activation
    const artifact_entry &a = artifact_info[artifact];
    object_instance object;
    init_object_from_kind(&object, kind_of(a.tval, a.sval));
    object.name1 = artifact;
    init_object_from_artifact(&object, artifact);
    object.ident |= IDENT_KNOWN | IDENT_FULLY_KNOWN;

    const text_wrap_settings_record saved = text_wrap_settings;
    text_wrap_settings.text_output_hook = gather_text;
    info_flag_source = get_known_object_flags;
    std::size_t length = 0;
    for (auto _ : state) {
        gathered.clear();
        write_object_description(&object);
        info_paragraph_pending = true;
        describe_object_powers(&object);
        length = gathered.size();
        benchmark::DoNotOptimize(gathered.data());
    }
    text_wrap_settings = saved;
    state.counters["bytes"] = static_cast<double>(length);
    cleanup_game_data();
}

}  // namespace

BENCHMARK(BM_FillPackInOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortBackwardsPack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArtifactInformationText)->Unit(benchmark::kMicrosecond);
