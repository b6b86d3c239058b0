// Tests of the warning, quit and core exits and of the memory routines: the
// hooks, the exit codes without hooks, and out-of-memory handling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/memory.h"
#include "support/test_hooks.h"

namespace {

// Checks how warnings, quits and core failures pass through the service hooks or do without them,
// and how the memory routines treat failure. quit_text_of runs a call without captures and returns
// the text of the quit_called exception it throws, or "(returned)" if it comes back, so a quit can
// be compared like a value. Real exits run as death tests, and the Memory fixture clears the
// allocation hooks after each test.
std::string quit_text_of(void (*call)())
{
    try {
        call();
    } catch (const quit_called &e) {
        return e.what();
    }
    return "(returned)";
}

// The status a POSIX parent sees for exit(-3): only the low 8 bits survive.
#ifdef _WIN32
// Windows keeps the whole exit code.
constexpr int EXIT_MINUS_3 = -3;
constexpr int EXIT_MINUS_5 = -5;
#else
// The mask gives 253 for -3 and 251 for -5.
constexpr int EXIT_MINUS_3 = -3 & 0xFF;
constexpr int EXIT_MINUS_5 = -5 & 0xFF;
#endif

}  // namespace

TEST(Exits, WarningGoesToTheHook)
{
    show_warning("見つかりません");
    EXPECT_EQ(take_test_warnings(), "見つかりません\n");
}

TEST(Exits, WarningWithoutHookGoesToStandardError)
{
    // Without a hook the text goes to stderr behind the program name, or behind "?" when that is
    // null.
    service_hooks.warning_hook = nullptr;
    service_hooks.program_name = nullptr;
    testing::internal::CaptureStderr();
    show_warning("no lib folder");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "?: no lib folder\n");

    service_hooks.program_name = "tarnwelkin";
    testing::internal::CaptureStderr();
    show_warning("again");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tarnwelkin: again\n");
    service_hooks.program_name = nullptr;
}

TEST(Exits, QuitAndCoreGoThroughTheirHooks)
{
    EXPECT_EQ(quit_text_of([] { terminate_program("さようなら"); }), "さようなら");
    // A null text still quits; it only arrives as an empty string.
    EXPECT_EQ(quit_text_of([] { terminate_program(nullptr); }), "");
    EXPECT_EQ(quit_text_of([] { core("broken"); }), "broken");
    EXPECT_EQ(take_test_warnings(), "");

    // Without its own hook, core shows the text and quits with its fixed text.
    service_hooks.core_hook = nullptr;
    // Two steps show here: the caller's text goes out as a warning, then the program quits with
    // the fixed text. With null the warning is left out but the quit remains.
    EXPECT_EQ(quit_text_of([] { core("broken"); }), "core() failed");
    EXPECT_EQ(take_test_warnings(), "broken\n");
    EXPECT_EQ(quit_text_of([] { core(nullptr); }), "core() failed");
    EXPECT_EQ(take_test_warnings(), "");
}

TEST(ExitsDeathTest, ExitCodesWithoutHooks)
{
    // The statement runs in a child process, so clearing all hooks there does not affect the other
    // tests. A signed number is taken as the exit code and prints nothing, which the empty pattern
    // checks.
    EXPECT_EXIT({ service_hooks = service_hooks_record{}; terminate_program("-3"); },
                testing::ExitedWithCode(EXIT_MINUS_3), "^$");
    EXPECT_EXIT({ service_hooks = service_hooks_record{}; terminate_program("+7"); },
                testing::ExitedWithCode(7), "^$");
    EXPECT_EXIT({ service_hooks = service_hooks_record{}; terminate_program(nullptr); },
                testing::ExitedWithCode(0), "^$");
    // Text that is no signed number is shown as a warning and gives exit code 1.
    EXPECT_EXIT({ service_hooks = service_hooks_record{}; terminate_program("failed to load"); },
                testing::ExitedWithCode(1), "^\\?: failed to load\n$");
    EXPECT_EXIT({ service_hooks = service_hooks_record{}; core("lost"); },
                testing::ExitedWithCode(1), "^\\?: lost\n\\?: core\\(\\) failed\n$");
}

TEST(ExitsDeathTest, QuitHookThatReturnsStillEnds)
{
    // A quit hook that returns cannot keep the program alive: the exit follows, with the code
    // still taken from the text.
    EXPECT_EXIT(
        {
            service_hooks = service_hooks_record{};
            service_hooks.quit_hook = [](const char *) {};
            terminate_program("-5");
        },
        testing::ExitedWithCode(EXIT_MINUS_5), "^$");
}

namespace {

// The hooks are plain function pointers and cannot capture, so the counters and the recorded size
// live at namespace scope.
int allocations_by_hook = 0;
int releases_by_hook = 0;
std::size_t out_of_memory_size = 0;
// Static storage, so it must not be passed to release_memory.
unsigned char spare_block[64];

void *counting_allocate(std::size_t size) { allocations_by_hook++; return std::malloc(size); }
void counting_release(void *block) { releases_by_hook++; std::free(block); }
void *failing_allocate(std::size_t) { return nullptr; }
void *spare_out_of_memory(std::size_t size) { out_of_memory_size = size; return spare_block; }
void *empty_out_of_memory(std::size_t) { return nullptr; }

struct Memory : ::testing::Test {
    // Runs even when an ASSERT ends a test early, so no failing allocator is left for the next
    // one.
    void TearDown() override
    {
        service_hooks.allocate_hook = nullptr;
        service_hooks.release_hook = nullptr;
        service_hooks.out_of_memory_hook = nullptr;
    }
};

}  // namespace

TEST_F(Memory, SizeZeroAndNull)
{
    // Size 0 gives null without counting as a failure; no quit follows.
    EXPECT_EQ(allocate_memory(0), nullptr);
    EXPECT_EQ(allocate_zeroed_memory(0), nullptr);
    EXPECT_EQ(release_memory(nullptr), nullptr);

    void *block = allocate_memory(10);
    ASSERT_NE(block, nullptr);
    // Release returns null for a real block too, so a caller can clear its pointer in the same
    // statement.
    EXPECT_EQ(release_memory(block), nullptr);
}

TEST_F(Memory, ZeroedBlocksAreZero)
{
    unsigned char *block = static_cast<unsigned char *>(allocate_zeroed_memory(300));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 300; i++) ASSERT_EQ(block[i], 0) << i;
    release_memory(block);
}

TEST_F(Memory, HooksReplaceTheRuntimeAllocator)
{
    // The counters outlive a test and are therefore set to 0 first.
    allocations_by_hook = releases_by_hook = 0;
    service_hooks.allocate_hook = counting_allocate;
    service_hooks.release_hook = counting_release;
    void *block = allocate_memory(16);
    release_memory(block);
    // Null must not reach the release hook, so the count below stays at 1.
    release_memory(nullptr);
    EXPECT_EQ(allocations_by_hook, 1);
    EXPECT_EQ(releases_by_hook, 1);
}

TEST_F(Memory, FailedAllocationNeverReturnsNull)
{
    service_hooks.allocate_hook = failing_allocate;
    service_hooks.out_of_memory_hook = spare_out_of_memory;
    // The block from the out-of-memory hook is handed to the caller in place of the failed one,
    // and the hook is told the requested size.
    EXPECT_EQ(allocate_memory(40), static_cast<void *>(spare_block));
    EXPECT_EQ(out_of_memory_size, 40u);

    service_hooks.out_of_memory_hook = empty_out_of_memory;
    // A hook that finds no memory either leads to the same quit as having no hook.
    EXPECT_EQ(quit_text_of([] { allocate_memory(40); }), "Out of Memory!");

    service_hooks.out_of_memory_hook = nullptr;
    EXPECT_EQ(quit_text_of([] { allocate_memory(40); }), "Out of Memory!");
    EXPECT_EQ(quit_text_of([] { handle_out_of_memory(1); }), "Out of Memory!");
}
