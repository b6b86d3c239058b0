// Cost of a start-up from the caches to the first screen: news, score file, the fifteen
// data files read from their caches, the global arrays, the allocation tables and the
// preference file, drawn on a headless 80x24 terminal. The data set is the test one
// (tests/fixtures/edit), laid out once in CP932 in a scratch lib tree whose caches the
// first start-up writes. The clean-up between runs is not timed.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/data_folders.h"
#include "frontend/headless/headless_term.h"
#include "game/startup.h"

namespace {

namespace fs = std::filesystem;

const char *const data_files[] = {"limits", "terrain",  "object",   "artifact", "ego_item", "monster", "vault", "p_hist",
                                  "p_race", "p_class",  "shop_own", "cost_adj", "flavor",   "quest",   "names"};

std::string read_file(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string utf8_to_cp932(const std::string &utf8)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string out(utf8.size() * 2 + 8, '\0');
    char *in = const_cast<char *>(utf8.data());
    std::size_t in_left = utf8.size();
    char *dst = &out[0];
    std::size_t dst_left = out.size();
    iconv(cd, &in, &in_left, &dst, &dst_left);
    iconv_close(cd);
    out.resize(out.size() - dst_left);
    return out;
}

// The scratch lib tree, ending in a separator.
std::string lay_out_lib_tree()
{
    const fs::path fixtures = fs::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "edit";
    const fs::path root = fs::temp_directory_path() / ("tarnwelkin-startup-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char *folder : {"edit/jp", "data/jp", "file/jp", "apex", "pref", "user"}) fs::create_directories(root / folder);
    for (const char *name : data_files) {
        const std::string file = std::string(name) + ".txt";
        write_file(root / "edit" / "jp" / file, utf8_to_cp932(read_file(fixtures / file)));
    }
    write_file(root / "file" / "jp" / "news.txt", utf8_to_cp932("タルンウェルキン\n\n  ようこそ\n"));
    write_file(root / "pref" / "pref.prf", "A:;\nC:0:q\nC:1:q\n");
    return root.string() + static_cast<char>(fs::path::preferred_separator);
}

void BM_StartUpFromCaches(benchmark::State &state)
{
    scoped_headless_terminal screen{80, 24};
    screen->log_calls = false;
    const std::string lib = lay_out_lib_tree();

    // The first start-up parses the texts and writes the caches.
    set_data_folders(lib.c_str());
    init_game_data();
    cleanup_game_data();

    for (auto _ : state) {
        set_data_folders(lib.c_str());
        init_game_data();
        state.PauseTiming();
        cleanup_game_data();
        state.ResumeTiming();
    }

    std::error_code ec;
    fs::remove_all(fs::path(lib), ec);
}
BENCHMARK(BM_StartUpFromCaches)->Unit(benchmark::kMillisecond);

}  // namespace
