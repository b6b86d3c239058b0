// The main of every test program: the test service hooks and the game's hooks of the
// core services are in place for each test, each test finds the random generator, the
// message line and the key reader as it would in a program of its own, and a suite
// whose set-up failed fails each of its tests.
#include <gtest/gtest.h>

#include "core/core_state.h"
#include "game/game_hooks.h"
#include "support/test_hooks.h"

namespace {

std::string recorded_warnings;

void test_quit(const char *text) { throw quit_called(text ? text : ""); }
void test_warning(const char *text) { recorded_warnings += text ? text : ""; recorded_warnings += '\n'; }

// The state a test may draw on without setting all of it: the generator's word index
// survives seeding, a message left on the line makes the next overlay wait at
// "-続く-", and a flush or a macro left half read drops or replaces the next key.
struct key_reader_state {
    byte raw, flush, scan, command_mode, macro_mode, inside_trigger;
    const char *pending_keymap_text;
};

struct carried_state {
    random_state_record random;
    message_line_state_record message_line;
    key_reader_state key_reader;
};

carried_state take_carried_state()
{
    return {random_state, message_line_state,
            {key_raw, key_flush, key_scan, key_command_mode, macro_mode, inside_trigger, pending_keymap_text}};
}

void put_carried_state(const carried_state &state)
{
    random_state = state.random;
    message_line_state = state.message_line;
    key_raw = state.key_reader.raw;
    key_flush = state.key_reader.flush;
    key_scan = state.key_reader.scan;
    key_command_mode = state.key_reader.command_mode;
    macro_mode = state.key_reader.macro_mode;
    inside_trigger = state.key_reader.inside_trigger;
    pending_keymap_text = state.key_reader.pending_keymap_text;
}

// ctest runs one test per process, Wine one whole program per process: so that both
// see the same, each suite starts from the state at program start, and each of its
// tests from the state its suite set-up left, as if no other test had run before.
struct state_for_every_test : ::testing::EmptyTestEventListener {
    carried_state at_program_start = take_carried_state();
    carried_state after_suite_setup{};
    bool suite_setup_seen = false;

    void OnTestSuiteStart(const ::testing::TestSuite &) override
    {
        put_carried_state(at_program_start);
        suite_setup_seen = false;
    }

    void OnTestStart(const ::testing::TestInfo &) override
    {
        if (suite_setup_seen) {
            put_carried_state(after_suite_setup);
        } else {
            after_suite_setup = take_carried_state();
            suite_setup_seen = true;
        }
        install_test_service_hooks();
        install_game_hooks();
        // After a failed suite set-up the framework only marks the suite's tests as
        // skipped, which would pass as no failure: each of them fails here instead.
        const ::testing::TestSuite *suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        if (suite && suite->ad_hoc_test_result().Failed()) {
            ADD_FAILURE() << "the set-up of " << suite->name() << " failed (see above), so this test cannot run";
        }
    }
};

}  // namespace

void install_test_service_hooks()
{
    service_hooks.quit_hook = test_quit;
    service_hooks.core_hook = test_quit;
    service_hooks.warning_hook = test_warning;
    recorded_warnings.clear();
}

std::string take_test_warnings()
{
    std::string text;
    text.swap(recorded_warnings);
    return text;
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new state_for_every_test);
    return RUN_ALL_TESTS();
}
