// A scripted 80x24 headless screen for the screen text, prompt and command reader
// tests, with every global those units read put back to a known state. Row 0 (or
// another watched row) is recorded at each wait for a key, so a test sees each prompt
// as the player saw it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/key_reader.h"
#include "core/keymaps.h"
#include "core/macros.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "frontend/headless/headless_term.h"
#include "player/command_menu.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/world_state.h"

constexpr char ESCAPE_KEY = 27;

// Every global the units under test read, as at the start of a game.
inline void reset_screen_globals()
{
    *player = player_record{};
    std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
    free_macros_and_keymaps();
    allocate_macro_table();
    reset_command_menus();
    repeat_queue = repeat_queue_record{};
    message_line_state = message_line_state_record{};
    pending_keymap_text = nullptr;
    key_raw = key_flush = key_scan = key_command_mode = 0;
    macro_mode = inside_trigger = 0;
    screen_push_depth = 0;
    screen_busy_count = 0;
    text_wrap_settings = text_wrap_settings_record{};
    text_wrap_settings.text_output_hook = emit_wrapped_on_screen;
    text_wrap_settings.wrap_last_break = -1;
    character_exists = false;
}

struct screen_test_record {
    std::vector<std::string> rows_at_waits;   // watched_row at each wait for a key
    int watched_row = 0;
    int bells = 0;
    int (*headless_action)(int, int) = nullptr;
};
inline screen_test_record screen_test;

inline int recording_action(int code, int value)
{
    if (code == action_wait_event && value == 1) screen_test.rows_at_waits.push_back(read_wanted_row(screen_test.watched_row));
    if (code == action_bell) screen_test.bells++;
    return screen_test.headless_action(code, value);
}

class ScreenFixture : public ::testing::Test {
protected:
    scoped_headless_terminal screen{80, 24};

    void SetUp() override
    {
        reset_screen_globals();
        screen_test = screen_test_record{};
        screen_test.headless_action = screen->term.hooks.hook_action;
        screen->term.hooks.hook_action = recording_action;
    }

    void TearDown() override
    {
        free_macros_and_keymaps();
        reset_command_menus();
    }

    void keys(const char *text) { push_script_keys(screen, text); }
    void key(char k) { push_script_key(screen, k); }
    static void option(int n, bool on) { player_settings.option_bytes[n] = on ? 1 : 0; }
    // Row y of what the next refresh shows.
    static std::string row(int y) { return read_wanted_row(y); }
    static const std::vector<std::string> &prompts() { return screen_test.rows_at_waits; }
};
