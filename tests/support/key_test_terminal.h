// A terminal for the key reader tests. Keys arrive on a virtual clock that only the
// sleep action moves, so the macro reader's waits are checked without real time; a
// wait with no key left to come ends the test instead of blocking. Every bell, sound
// and sleep is recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/key_reader.h"
#include "player/player_state.h"
#include "records/option_table.h"

struct key_script_ran_dry : std::runtime_error {
    key_script_ran_dry() : std::runtime_error("the key reader waited for a key that never comes") {}
};

struct timed_key {
    int at_ms;
    char key;
};

struct key_test_record {
    int now_ms = 0;
    std::vector<timed_key> script;   // in order of arrival
    std::size_t next = 0;
    std::vector<int> sleeps;
    std::vector<int> sounds;
    int bells = 0;
    int discards = 0;
    std::vector<int> cursor_at_wait;   // the wanted cursor visibility at each blocking wait
};

inline key_test_record key_test;

// Queues the keys whose time has come; the front end only does so while it handles events.
inline void deliver_due_keys()
{
    while (key_test.next < key_test.script.size() && key_test.script[key_test.next].at_ms <= key_test.now_ms) {
        enqueue_key(key_test.script[key_test.next++].key);
    }
}

inline int key_test_action(int code, int value)
{
    switch (code) {
    case action_wait_event: {
        if (value == 1) {
            int visible = 0;
            query_cursor_visibility(&visible);
            key_test.cursor_at_wait.push_back(visible);
        }
        deliver_due_keys();
        const terminal_key_ring &ring = active_terminal->key_ring;
        if (value == 1 && ring.head == ring.tail) {
            if (key_test.next >= key_test.script.size()) throw key_script_ran_dry();
            key_test.now_ms = key_test.script[key_test.next].at_ms;
            deliver_due_keys();
        }
        break;
    }
    case action_sleep:
        key_test.sleeps.push_back(value);
        key_test.now_ms += value;
        break;
    case action_bell:
        key_test.bells++;
        break;
    case action_play_sound:
        key_test.sounds.push_back(value);
        break;
    case action_discard_input:
        key_test.discards++;
        break;
    default:
        break;
    }
    return 0;
}

// Hooks that draw nothing: the key tests look only at keys and actions.
inline void install_key_test_hooks(terminal *t)
{
    t->hooks.hook_action = key_test_action;
    t->hooks.hook_cursor = [](int, int) {};
    t->hooks.hook_wide_cursor = [](int, int) {};
    t->hooks.hook_erase = [](int, int, int) {};
    t->hooks.hook_text = [](int, int, int, byte, const char *) {};
    t->hooks.hook_picture = [](int, int, int, const byte *, const byte *, const byte *, const byte *) {};
}

// The main terminal with the test front end; the key reader's state starts fresh.
class key_reader_fixture : public ::testing::Test {
protected:
    terminal main_terminal;

    void SetUp() override { set_up_terminal(1024); }

    void set_up_terminal(int ring_size)
    {
        key_test = key_test_record();
        setup_terminal(&main_terminal, 80, 24, ring_size);
        install_key_test_hooks(&main_terminal);
        select_terminal(&main_terminal);
        reset_key_reader_state();
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
        allocate_macro_table();
    }

    // Starts again with a ring of ring_size bytes.
    void restart_terminal(int ring_size)
    {
        TearDown();
        set_up_terminal(ring_size);
    }

    void TearDown() override
    {
        free_macros_and_keymaps();
        free_trigger_definitions();
        reset_key_reader_state();
        set_main_key_terminal(nullptr);
        select_terminal(nullptr);
        destroy_terminal(&main_terminal);
    }

    static void reset_key_reader_state()
    {
        key_raw = key_flush = key_scan = key_command_mode = 0;
        macro_mode = inside_trigger = 0;
        pending_keymap_text = nullptr;
        character_saved = false;
    }

    // Keys that arrive at at_ms, gap_ms apart.
    static void type_keys(const std::string &keys, int at_ms = 0, int gap_ms = 0)
    {
        for (char key : keys) {
            key_test.script.push_back({at_ms, key});
            at_ms += gap_ms;
        }
    }

    // The next n keys read_key gives.
    static std::string read_keys(int n)
    {
        std::string keys;
        for (int i = 0; i < n; i++) keys += read_key();
        return keys;
    }

    static bool nothing_left_to_read()
    {
        try {
            read_key();
        } catch (const key_script_ran_dry &) {
            return true;
        }
        return false;
    }
};
