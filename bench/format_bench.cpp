// Speed of the game's formatter on a typical message line: about 60 bytes with a
// text, a number and a padded number, through format_bounded.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/format.h"

namespace {

void format_bounded_message(benchmark::State &state)
{
    char buffer[128];
    std::size_t length = 0;
    for (auto _ : state) {
        length = format_bounded(buffer, sizeof buffer, "%^s hits you for %d damage; you have %4d HP left.",
                                "the cave bear", 17, 243);
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(length);
}

}  // namespace
BENCHMARK(format_bounded_message);
