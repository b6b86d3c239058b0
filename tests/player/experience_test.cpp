// Experience and levels: the need of each level scaled by the race and class factor, the
// exact boundaries of levels 2 and 50, gains over several levels with their messages and
// the raised maxima announced only then, silent losses, the drained maximum, the bounds
// of the experience, the highest level reached, and restoring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_log.h"
#include "player/bonuses.h"
#include "player/experience.h"
#include "support/character_test_support.h"

namespace {

using strings = std::vector<std::string>;

class Experience : public character_test::character_fixture {
protected:
    void SetUp() override
    {
        character_fixture::SetUp();
        // Ten hit points a level, whatever the constitution (10: -5 per 100 levels).
        for (int l = 0; l < PLAYER_MAX_LEVEL; l++) player->level_hp[l] = static_cast<std::int16_t>(10 * (l + 1));
        recompute_bonuses();
        recompute_max_hp();
        player->hp = player->max_hp;
        player->pending_update = player->pending_redraw = player->pending_window = 0;
    }

    static void set_experience(std::int32_t experience)
    {
        player->experience = experience;
        recheck_player_level();
    }
};

TEST_F(Experience, NeedOfEachLevelScaledByTheFactor)
{
    const struct {
        int percent, level;
        std::int32_t need;
    } cases[] = {
        {100, 1, 0},       {100, 2, 10},       {125, 2, 12},       {100, 3, 25},      {125, 3, 31},
        {100, 50, 4500000}, {125, 50, 5625000}, {250, 50, 11250000}, {100, 51, 5000000},
        {100, 60, 5000000},   // beyond the table: its last entry
    };
    for (const auto &c : cases) {
        player->exp_percent = static_cast<std::uint8_t>(c.percent);
        EXPECT_EQ(get_experience_for_level(c.level), c.need) << c.percent << "% level " << c.level;
    }
}

TEST_F(Experience, ExactBoundariesOfLevelsTwoAndFifty)
{
    player->exp_percent = 125;
    const struct {
        std::int32_t experience;
        int level;
    } cases[] = {
        {11, 1}, {12, 2}, {30, 2}, {31, 3}, {5624999, 49}, {5625000, 50}, {99999999, 50}, {0, 1},
    };
    for (const auto &c : cases) {
        set_experience(c.experience);
        EXPECT_EQ(player->level, c.level) << c.experience;
    }
}

TEST_F(Experience, GainingLevelsOneAtATime)
{
    const strings said = messages_of([] { add_experience(25); });   // 10 for level 2, 25 for level 3
    EXPECT_EQ(said, (strings{"レベル 2 にようこそ。", "最大ヒット・ポイントが 10 増加した！", "レベル 3 にようこそ。",
                             "最大ヒット・ポイントが 10 増加した！"}));
    EXPECT_EQ(fetch_message_type(1), MESSAGE_LEVEL);
    EXPECT_EQ(player->level, 3);
    EXPECT_EQ(player->max_level, 3);
    EXPECT_EQ(player->max_hp, 30);
    EXPECT_EQ(player->experience, 25);
    EXPECT_EQ(player->max_experience, 25);
    EXPECT_EQ(level_gain_notice, 0);
    // The level fields wait for the screen; the experience field too.
    EXPECT_EQ(player->pending_redraw & (REDRAW_TITLE | REDRAW_LEVEL | REDRAW_EXPERIENCE),
              REDRAW_TITLE | REDRAW_LEVEL | REDRAW_EXPERIENCE);
}

TEST_F(Experience, LosingLevelsSaysNothing)
{
    add_experience(100);   // level 6
    ASSERT_EQ(player->level, 6);
    const strings said = messages_of([] { remove_experience(70); });
    EXPECT_EQ(said, strings{});
    EXPECT_EQ(player->experience, 30);
    EXPECT_EQ(player->max_experience, 100);
    EXPECT_EQ(player->level, 3);
    EXPECT_EQ(player->max_level, 6);
    EXPECT_EQ(player->max_hp, 30);   // recomputed on the way down, without a word

    remove_experience(500);   // never below 0
    EXPECT_EQ(player->experience, 0);
    EXPECT_EQ(player->level, 1);
    remove_experience(-40);   // a negative loss is no gain
    EXPECT_EQ(player->experience, 0);
}

TEST_F(Experience, DrainedCharacterRegainsItsMaximumSlowly)
{
    player->experience = 50;
    player->max_experience = 100;
    add_experience(20);
    EXPECT_EQ(player->experience, 70);
    EXPECT_EQ(player->max_experience, 102);

    add_experience(40);   // past the maximum: the maximum follows the experience
    EXPECT_EQ(player->experience, 110);
    EXPECT_EQ(player->max_experience, 110);
}

TEST_F(Experience, BoundsOfTheExperience)
{
    player->experience = MAX_EXPERIENCE - 5;
    player->max_experience = MAX_EXPERIENCE - 5;
    add_experience(2000000000);
    EXPECT_EQ(player->experience, MAX_EXPERIENCE);
    EXPECT_EQ(player->max_experience, MAX_EXPERIENCE);
    EXPECT_EQ(player->level, 50);

    player->experience = -30;
    player->max_experience = -10;
    recheck_player_level();
    EXPECT_EQ(player->experience, 0);
    EXPECT_EQ(player->max_experience, 0);
    EXPECT_EQ(player->level, 1);
}

TEST_F(Experience, HighestLevelFollowsTheHighestExperience)
{
    player->experience = 30;
    player->max_experience = 100;
    player->level = 3;
    player->max_level = 3;
    EXPECT_EQ(messages_of([] { recheck_player_level(); }), strings{});
    EXPECT_EQ(player->level, 3);
    EXPECT_EQ(player->max_level, 6);

    // Regaining a level below the highest one is welcomed all the same.
    EXPECT_EQ(messages_of([] { add_experience(15); }).front(), "レベル 4 にようこそ。");
    EXPECT_EQ(player->max_level, 6);
}

TEST_F(Experience, LevelFromADamagedRecordIsBroughtBack)
{
    player->level = 0;
    player->max_level = 0;
    set_experience(30);
    EXPECT_EQ(player->level, 3);
    player->level = 90;
    set_experience(30);
    EXPECT_EQ(player->level, 3);
}

TEST_F(Experience, Restoring)
{
    player->experience = 30;
    player->max_experience = 100;
    player->level = 3;
    player->max_level = 6;
    bool restored = false;
    const strings said = messages_of([&] { restored = restore_experience(); });
    EXPECT_TRUE(restored);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "生命力が戻ってきた気がする。");
    EXPECT_EQ(player->experience, 100);
    EXPECT_EQ(player->level, 6);

    EXPECT_EQ(messages_of([&] { restored = restore_experience(); }), strings{});
    EXPECT_FALSE(restored);
}

}  // namespace
