// Fuzzes "news.txt", the first file the start-up reads and shows: the input is the file.
#include <cstdint>

#include "frontend/headless/headless_term.h"
#include "fuzz_support.h"
#include "game/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    start_fuzzing();
    write_scratch_file("file/jp/news.txt", data, size);
    try {
        show_news_screen();
    } catch (const fuzz_quit &) {
        __builtin_trap();   // the file is there: nothing in it may end the game
    }
    return 0;
}
