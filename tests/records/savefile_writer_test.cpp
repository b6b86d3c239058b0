// Tests of the savefile writer: a save read back and saved again gives the same bytes,
// the version and checksums lie where the reader looks for them, a dead character's
// file ends after the stores, "compress_savefile" keeps the newest messages, and a save
// that fails or is cut off at any step leaves a savefile that loads.
#include "records/savefile_writer.h"

#include <gtest/gtest.h>

#include "support/savefile_bytes.h"
#include "support/savefile_world.h"

namespace {

using namespace savefile_test;

using SavefileWriter = SavefileWorld;

// Where two files first differ, in words ("" when they do not).
std::string first_difference(const std::string &a, const std::string &b)
{
    const std::string x = decode_savefile(a), y = decode_savefile(b);
    for (std::size_t i = 0; i < x.size() && i < y.size(); i++) {
        if (x[i] != y[i]) {
            return "plain byte " + std::to_string(i) + " of " + std::to_string(x.size()) + ": " +
                   std::to_string(static_cast<byte>(x[i])) + " then " + std::to_string(static_cast<byte>(y[i]));
        }
    }
    return x.size() == y.size() ? "" : "sizes " + std::to_string(x.size()) + " and " + std::to_string(y.size());
}

TEST_F(SavefileWriter, SaveLoadAndSaveAgainGiveTheSameBytes)
{
    // The generated level holds a digger made to dig backwards, which loading marks as
    // broken: it is made so, and the first load changes nothing.
    make_game_state();
    ASSERT_TRUE(save_character());
    const std::string first = savefile_bytes();
    ASSERT_TRUE(load_fresh());
    EXPECT_TRUE(character_loaded);
    EXPECT_TRUE(level_exists);
    // The one field a save changes by design.
    savefile_header.save_count--;
    ASSERT_TRUE(save_character());
    EXPECT_EQ(first_difference(first, savefile_bytes()), "");
}

TEST_F(SavefileWriter, VersionIsPlainAndBothChecksumsCoverTheBody)
{
    make_game_state();
    ASSERT_TRUE(save_character());
    const std::string file = savefile_bytes();
    ASSERT_GT(file.size(), 500u);
    EXPECT_EQ(file.substr(0, 4), std::string("\x00\x04\x01\x00", 4));
    const std::string plain = decode_savefile(file);
    // The header: a zero word, the save time from the clock, lives and the save count.
    EXPECT_EQ(u32_at(plain, 4), 0u);
    EXPECT_EQ(u32_at(plain, 8), static_cast<std::uint32_t>(FIXED_CLOCK));
    EXPECT_EQ(static_cast<byte>(plain[14]), 1);
    std::uint32_t plain_sum = 0, stored_sum = 0;
    for (std::size_t i = 4; i + 8 < file.size(); i++) plain_sum += static_cast<byte>(plain[i]);
    for (std::size_t i = 4; i + 4 < file.size(); i++) stored_sum += static_cast<byte>(file[i]);
    EXPECT_EQ(u32_at(plain, file.size() - 8), plain_sum);
    EXPECT_EQ(u32_at(plain, file.size() - 4), stored_sum);
    // The options block sits at 280: 16 zero bytes, then the delay and the warning.
    EXPECT_EQ(plain.substr(280, 16), std::string(16, '\0'));
}

TEST_F(SavefileWriter, ADeadCharactersFileHasNoLevelAndStartsANewCharacter)
{
    make_game_state();
    ASSERT_TRUE(save_character());
    const std::size_t living = savefile_bytes().size();
    player->dead = 1;
    ASSERT_TRUE(save_character());
    EXPECT_LT(savefile_bytes().size() + 1000, living) << "the level block is left out";

    ASSERT_TRUE(load_fresh());
    EXPECT_FALSE(character_loaded);
    EXPECT_FALSE(level_exists);
    EXPECT_EQ(player->dead, 0);
    EXPECT_EQ(game_turn, 0);
    EXPECT_EQ(savefile_header.lives, 2);
    EXPECT_EQ(monster_memory_table[1].sightings, 4) << "the lore of the world is kept";
}

TEST_F(SavefileWriter, CompressedSavefilesKeepTheFortyNewestMessages)
{
    make_game_state();
    for (int i = 0; i < 200; i++) log_message(format_to_scratch("message %d", i), MESSAGE_PLAIN);
    player_settings.option_bytes[OPT_compress_savefile] = 1;
    ASSERT_TRUE(save_character());
    ASSERT_TRUE(load_fresh());
    ASSERT_EQ(count_messages(), 40);
    EXPECT_STREQ(fetch_message_text(39), "message 160");
    EXPECT_STREQ(fetch_message_text(0), "message 199");
}

// Which step of a save may go through: steps before `first_failure` do; with `only`,
// the ones after it do again (a failure the save recovers from), else none do (the
// program was killed there).
struct step_plan {
    int steps = 0;
    int first_failure = 0;
    bool only = false;
};
step_plan plan;

bool planned_step()
{
    const int step = ++plan.steps;
    if (step < plan.first_failure) return true;
    return plan.only && step > plan.first_failure;
}

TEST_F(SavefileWriter, ASaveFailedOrCutOffAtAnyStepLeavesASavefileThatLoads)
{
    make_game_state();
    ASSERT_TRUE(save_character());
    const std::string old_bytes = savefile_bytes();

    for (bool only : {true, false}) {
        for (int failure = 1;; failure++) {
            SCOPED_TRACE(::testing::Message() << (only ? "failed" : "killed") << " at step " << failure);
            make_game_state();
            player->gold = 99999;
            plan = step_plan{0, failure, only};
            save_step_hook = planned_step;
            const bool saved = save_character();
            save_step_hook = nullptr;
            const bool every_step_ran = plan.steps < failure;

            // Old or new, whole: the gold tells which.
            ASSERT_TRUE(load_fresh());
            ASSERT_TRUE(character_loaded);
            EXPECT_TRUE(player->gold == 1234 || player->gold == 99999) << player->gold;
            if (only) {
                EXPECT_EQ(player->gold, saved ? 99999 : 1234) << "the save reports what happened";
            }
            if (every_step_ran) break;
            // Put the old file back for the next round.
            data_test::write_bytes(savefile_path, old_bytes);
            fs::remove(std::string(savefile_path) + ".old");
        }
    }
}

TEST_F(SavefileWriter, AFolderThatCannotTakeTheNewFileLeavesTheOldOne)
{
    make_game_state();
    ASSERT_TRUE(save_character());
    const std::string before = savefile_bytes();
    // A folder in the way of the new file: it cannot be made.
    fs::create_directory(std::string(savefile_path) + ".new");
    fs::create_directory(std::string(savefile_path) + ".new/x");
    player->gold = 5;
    EXPECT_FALSE(save_character());
    EXPECT_EQ(savefile_bytes(), before);
    fs::remove_all(std::string(savefile_path) + ".new");
}

}  // namespace
