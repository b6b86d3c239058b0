// The play soak: the whole game played from fixed seeds by the key script generator,
// every class down to the deep levels, in sessions that each end with a save and a quit
// (or a death) and begin by loading again, under the watchdog and the save-load-save
// check. Run with TARNWELKIN_SOAK=1 (the sanitizer pass of scripts/test.sh does). A
// failure names its seed, class and session: the same test replays the same game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "game/command_dispatcher.h"
#include "support/play_session.h"
#include "support/play_soak.h"

namespace {

using namespace play_soak;

bool soak_asked()
{
    const char *value = std::getenv("TARNWELKIN_SOAK");
    return value && std::strcmp(value, "1") == 0;
}

// The options the soak's characters play with: no "-more-" to wait at, doors opened and
// rubble cleared by walking into them, prices taken as asked.
const char *const soak_prefs =
    "Y:auto_more\nY:easy_open\nY:easy_alter\nY:auto_haggle\nY:quick_messages\nX:verify_destroy\n";
// The same with the messages waiting for a key, as a player new to the game has them.
const char *const plain_prefs = "X:auto_more\nY:easy_alter\n";

// Birth options, a key for each from the first of the page ("\r" leaves one as it is):
// random artifacts and no stacking; small levels, no notes, artifacts not kept; the
// ironman's way down; no quests, no ghosts, squelch kept.
const char *const default_birth = "";
const char *const random_artifacts = "\r\r\r\r\r\r\ryy";
const char *const small_levels = "\r\r\rn\r\r\r\r\rny";
const char *const ironman = "\r\r\r\ry";
const char *const no_quests = "\r\r\r\r\r\r\r\r\r\r\ryyy";

struct soak_case {
    std::uint32_t seed;
    int class_index;
    const char *prefs;
    const char *birth;
    // Deep: wizard mode and the debug commands take the character down to level 100, and
    // most deaths are refused. Otherwise a plain game down the stairs, whose deaths score.
    bool deep;
};

// The seeds of the soak, each with the class of all its characters.
const soak_case soak_cases[] = {
    {1001, 0, soak_prefs, default_birth, true},     {1002, 1, soak_prefs, random_artifacts, true},
    {1003, 2, soak_prefs, small_levels, false},     {1004, 3, plain_prefs, default_birth, true},
    {1005, 4, soak_prefs, ironman, true},           {1006, 5, soak_prefs, no_quests, false},
    {1007, 6, soak_prefs, random_artifacts, true},  {2001, 0, plain_prefs, small_levels, false},
    {2002, 1, soak_prefs, default_birth, false},    {2003, 2, soak_prefs, random_artifacts, true},
    {2004, 3, soak_prefs, no_quests, false},        {2005, 4, plain_prefs, default_birth, false},
    {2006, 5, soak_prefs, small_levels, true},      {2007, 6, plain_prefs, ironman, false},
    {3001, 0, soak_prefs, random_artifacts, true},  {3002, 1, plain_prefs, no_quests, true},
    {3003, 2, plain_prefs, ironman, true},          {3004, 3, soak_prefs, random_artifacts, true},
    {3005, 4, soak_prefs, small_levels, true},      {3006, 5, plain_prefs, default_birth, true},
    {3007, 6, soak_prefs, default_birth, true},
};

class PlaySoak : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!soak_asked()) GTEST_SKIP() << "set TARNWELKIN_SOAK=1 to run the play soak";
        lib = play_session::make_scratch_lib("soak");
    }
    void TearDown() override
    {
        // A failed soak leaves its tree, savefiles and all, for a look.
        if (HasFailure()) std::printf("the lib tree of the failed soak is kept: %s\n", lib.string().c_str());
        else if (!lib.empty()) play_session::remove_scratch_lib(lib);
    }

    // Every seed of the class, one after another over the same lib tree, so the later
    // ones can meet the ghosts and the scores of the earlier.
    void soak_class(int class_index)
    {
        for (const soak_case &c : soak_cases) {
            if (c.class_index != class_index) continue;
            soak_plan plan;
            plan.seed = c.seed;
            plan.sessions = 12;
            plan.play.class_index = c.class_index;
            plan.play.commands_in_session = 1500;
            plan.play.deep_dives = c.deep;
            plan.play.wizard_mode = c.deep;
            plan.play.birth_options = c.birth;
            plan.user_prefs = c.prefs;
            const soak_result result = run_soak(plan, lib);
            std::printf("seed %u: %s\n", c.seed, result.summary().c_str());
            EXPECT_EQ(result.failure, "") << "replay: TARNWELKIN_SOAK=1 with this test; " << result.summary();
        }
    }

    std::filesystem::path lib;
};

// A command that never returns: the watchdog's own test makes walking one.
void walk_for_ever()
{
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

TEST_F(PlaySoak, SoakWatchdogEndsATurnThatNeverReturnsAndNamesItsSeedAndKey)
{
    soak_plan plan;
    plan.seed = 4242;
    plan.sessions = 1;
    plan.watchdog_seconds = 2;
    plan.user_prefs = soak_prefs;
    plan.prepare_session = [] {
        for (int i = 0; i < command_table_size; i++) {
            if (command_table[i].code == ';') command_table[i].handler = walk_for_ever;
        }
    };
    const soak_result result = run_soak(plan, lib);
    EXPECT_NE(result.failure.find("seed 4242"), std::string::npos) << result.failure;
    EXPECT_NE(result.failure.find("a turn never returned"), std::string::npos) << result.failure;
    // The walk's direction was never asked for: the command key is the last one given.
    const std::size_t keys = result.failure.find("the last keys: ");
    ASSERT_NE(keys, std::string::npos) << result.failure;
    EXPECT_EQ(result.failure.back(), ';') << result.failure;
}

TEST_F(PlaySoak, SoakWarriors) { soak_class(0); }
TEST_F(PlaySoak, SoakMages) { soak_class(1); }
TEST_F(PlaySoak, SoakPriests) { soak_class(2); }
TEST_F(PlaySoak, SoakRogues) { soak_class(3); }
TEST_F(PlaySoak, SoakRangers) { soak_class(4); }
TEST_F(PlaySoak, SoakPaladins) { soak_class(5); }
TEST_F(PlaySoak, SoakSpellblades) { soak_class(6); }

}  // namespace
