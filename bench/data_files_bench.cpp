// Cost of loading every shipped data file: parsed from its text (the caches removed
// first, so each load parses and writes its cache) and read back from its cache. The
// files are the converted runtime tree the build lays out (build/lib), copied into a
// scratch lib tree so the benchmark never touches the shipped caches.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_game.h"
#include "data/data_file_list.h"
#include "data/data_folders.h"
#include "game/cleanup.h"

namespace {

namespace fs = std::filesystem;

void remove_caches(const std::string &lib)
{
    for (const auto &entry : fs::directory_iterator(fs::path(lib) / "data" / "jp")) fs::remove(entry.path());
}

bool load_all()
{
    for (const data_file_entry &file : data_file_list)
        if (load_listed_data_file(file) != 0) return false;
    return true;
}

void run(benchmark::State &state, bool from_text)
{
    const std::string lib = lay_out_bench_lib_tree("data");
    set_data_folders(lib.c_str());
    if (!load_all()) {
        state.SkipWithError("a shipped data file does not load");
        return;
    }
    cleanup_game_data();
    for (auto _ : state) {
        state.PauseTiming();
        set_data_folders(lib.c_str());
        if (from_text) remove_caches(lib);
        state.ResumeTiming();
        load_all();
        state.PauseTiming();
        cleanup_game_data();
        state.ResumeTiming();
    }
    fs::remove_all(lib);
}

void BM_ParseAllDataFilesFromText(benchmark::State &state) { run(state, true); }
void BM_LoadAllDataFilesFromCache(benchmark::State &state) { run(state, false); }

}  // namespace

BENCHMARK(BM_ParseAllDataFilesFromText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllDataFilesFromCache)->Unit(benchmark::kMillisecond);
