// Cost of a full 80x24 terminal refresh with every cell changed: the wanted screen is
// rewritten with one of two alternating screens each time, so no cell is ever equal
// to what the window shows. Measured with empty hooks and with the headless front end.
#include <benchmark/benchmark.h>

#include <string>

#include "core/core_state.h"
#include "core/terminal.h"
#include "frontend/headless/headless_term.h"

namespace {

constexpr int WIDTH = 80;
constexpr int HEIGHT = 24;

// Two screens that differ in every cell. mixed_attrs gives each cell its own attr, so
// every cell becomes a run of its own (the worst case for the hooks).
struct screen_pair {
    std::string rows[2][HEIGHT];
    byte attrs[2][HEIGHT][WIDTH];
};

screen_pair make_screens(bool japanese, bool mixed_attrs)
{
    screen_pair screens;
    const char *pieces[2] = {japanese ? "日本" : "ab", japanese ? "語体" : "cd"};
    for (int s = 0; s < 2; s++) {
        for (int y = 0; y < HEIGHT; y++) {
            std::string row;
            while (static_cast<int>(row.size()) < WIDTH) row += pieces[s];
            screens.rows[s][y] = row.substr(0, WIDTH);
            for (int x = 0; x < WIDTH; x++) {
                screens.attrs[s][y][x] = static_cast<byte>(mixed_attrs ? 1 + (x + s) % 15 : 1 + s);
            }
        }
    }
    return screens;
}

void write_screen(const screen_pair &screens, int s, bool mixed_attrs)
{
    for (int y = 0; y < HEIGHT; y++) {
        const std::string &row = screens.rows[s][y];
        if (!mixed_attrs) {
            set_wanted_text(0, y, WIDTH, screens.attrs[s][y][0], row.c_str());
            continue;
        }
        // A pair keeps one attr; each character gets the attr of its first cell.
        for (int x = 0; x < WIDTH;) {
            const int n = (static_cast<unsigned char>(row[x]) >= 0x81) ? 2 : 1;
            set_wanted_text(x, y, n, screens.attrs[s][y][x], row.c_str() + x);
            x += n;
        }
    }
}

int no_action(int, int) { return 0; }

// range(0): 1 Japanese text, 0 ASCII; range(1): 1 an attr per cell, 0 one per screen;
// range(2): 1 the headless hooks, 0 hooks that do nothing.
void refresh_every_cell(benchmark::State &state)
{
    const bool japanese = state.range(0) != 0;
    const bool mixed = state.range(1) != 0;
    const bool headless = state.range(2) != 0;
    const screen_pair screens = make_screens(japanese, mixed);

    headless_terminal *h = make_headless_terminal(WIDTH, HEIGHT);
    h->log_calls = false;
    if (!headless) {
        h->term.hooks = terminal_hook_slots{};
        h->term.hooks.hook_action = no_action;
    }
    refresh_terminal();
    int s = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s ^= 1;
        write_screen(screens, s, mixed);
        state.ResumeTiming();
        refresh_terminal();
    }
    free_headless_terminal(h);
}

// The writes alone, for the cost of filling a whole screen.
void write_every_cell(benchmark::State &state)
{
    const bool japanese = state.range(0) != 0;
    const bool mixed = state.range(1) != 0;
    const screen_pair screens = make_screens(japanese, mixed);
    headless_terminal *h = make_headless_terminal(WIDTH, HEIGHT);
    int s = 0;
    for (auto _ : state) {
        s ^= 1;
        write_screen(screens, s, mixed);
        benchmark::ClobberMemory();
    }
    free_headless_terminal(h);
}

// What pausing the clock around the writes costs by itself, to read the figures above.
void pause_overhead(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(pause_overhead)->Unit(benchmark::kMicrosecond);
BENCHMARK(refresh_every_cell)
    ->ArgNames({"japanese", "attr_per_cell", "headless"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(write_every_cell)
    ->ArgNames({"japanese", "attr_per_cell"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
