// Fuzzes the loader's choice between a data file's cache and its text, and the cache
// it writes after a parse. The first byte picks the file (its row of data_file_list);
// the second says which of the text and the cache exist, which is newer, and whether
// "limits" came from the text or from a cache in this run; the rest is the text, a zero
// byte, and the cache. A broken text ends the program as in play
// (the quit unwinds here); whatever was loaded must then read safely and be freed.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "data/data_file_list.h"
#include "data/data_state.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2) return 0;
    start_fuzzing();
    set_up_small_tables();
    const data_file_entry &file = data_file_list[data[0] % DATA_FILE_COUNT];
    const std::uint8_t shape = data[1];
    const bool has_text = shape & 1, has_cache = shape & 2, text_newer = shape & 4;
    data_caches_stale = shape & 8;
    data_limits_from_cache = shape & 16;   // a broken text is then doubted, not reported
    std::vector<std::string> pieces = split_input(data + 2, size - 2, 2);
    pieces.resize(2);

    const std::string text = std::string("edit/jp/") + file.name + ".txt";
    const std::string cache = std::string("data/jp/") + file.name + ".raw";
    remove_scratch_file(text);
    remove_scratch_file(cache);
    remove_scratch_file(cache + ".new");
    if (has_text) write_scratch_file(text, pieces[0]);
    if (has_cache) write_scratch_file(cache, pieces[1]);
    if (has_text && has_cache) {
        std::error_code ignored;
        const auto now = fs::file_time_type::clock::now();
        fs::last_write_time(scratch_path(text), text_newer ? now : now - std::chrono::hours(1), ignored);
        fs::last_write_time(scratch_path(cache), text_newer ? now - std::chrono::hours(1) : now, ignored);
    }

    try {
        load_listed_data_file(file);
        // What was taken is read to the end of its blocks.
        const data_file_header *head = file.header;
        volatile std::size_t sum = 0;
        if (head->names) sum = sum + std::strlen(head->names);
        if (head->texts) sum = sum + std::strlen(head->texts);
    } catch (const fuzz_quit &) {
    }
    free_data_file(file.header);
    file.point_tables();
    return 0;
}
