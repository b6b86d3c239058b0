// The staircase commands: which staircases they take, where they lead (shafts skip a
// level unless a quest waits on the first), what the next level's arrival staircase
// is, the ironman rule, and the question before leaving a guild quest's level.
#include "player/grid_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "core/message_log.h"
#include "data/data_state.h"
#include "support/screen_test_support.h"
#include "world/world_state.h"

namespace {

class StairsCommands : public ScreenFixture {
protected:
    limits_entry limits{};
    quest_entry quests[2]{};
    limits_entry *saved_limits = nullptr;
    quest_entry *saved_quests = nullptr;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        saved_limits = game_limits;
        saved_quests = quest_info;
        limits.quest_count = 2;
        game_limits = &limits;
        quest_info = quests;
        allocate_message_log();
        character_exists = true;
        option(OPT_auto_more, true);
        clear_level_map();
        player->level_height = 3;
        player->level_width = 3;
        player->grid_y = 1;
        player->grid_x = 1;
    }

    void TearDown() override
    {
        game_limits = saved_limits;
        quest_info = saved_quests;
        character_exists = false;
        release_message_log();
        clear_level_map();
        ScreenFixture::TearDown();
    }

    // A fresh log for each case, so a repeated message is read as itself.
    void stand_on(int feature, int depth)
    {
        release_message_log();
        allocate_message_log();
        set_grid_feature(1, 1, feature);
        player->dungeon_level = static_cast<std::int16_t>(depth);
        player->energy_used = 0;
        player->leaving_level = 0;
        player->arrival_stair = 0;
    }

    // A guild quest of that kind waiting at that depth.
    void quest_at(int depth, int kind)
    {
        quests[1].quest_kind = static_cast<byte>(kind);
        quests[1].active_level = static_cast<byte>(depth);
    }
};

TEST_F(StairsCommands, EachStaircaseLeadsWhereItShould)
{
    const struct {
        const char *name;
        int feature;
        bool up;
        int depth, quest_depth;
        int new_depth, arrival;
    } cases[] = {
        {"up a staircase", FEAT_UP_STAIRCASE, true, 5, 0, 4, FEAT_DOWN_STAIRCASE},
        {"up a shaft", FEAT_UP_SHAFT, true, 5, 0, 3, FEAT_DOWN_SHAFT},
        {"up a shaft into the town", FEAT_UP_SHAFT, true, 1, 0, 0, FEAT_DOWN_STAIRCASE},
        {"up a shaft to a quest", FEAT_UP_SHAFT, true, 5, 4, 4, FEAT_DOWN_STAIRCASE},
        {"down a staircase", FEAT_DOWN_STAIRCASE, false, 5, 0, 6, FEAT_UP_STAIRCASE},
        {"down a shaft", FEAT_DOWN_SHAFT, false, 5, 0, 7, FEAT_UP_SHAFT},
        {"down a shaft to the bottom", FEAT_DOWN_SHAFT, false, 126, 0, 127, FEAT_UP_STAIRCASE},
        {"down a shaft to a quest", FEAT_DOWN_SHAFT, false, 5, 6, 6, FEAT_UP_STAIRCASE},
    };
    for (const auto &c : cases) {
        quest_at(c.quest_depth, c.quest_depth ? 1 : 0);
        stand_on(c.feature, c.depth);
        if (c.up) {
            go_up_stairs_command();
        } else {
            go_down_stairs_command();
        }
        EXPECT_EQ(player->dungeon_level, c.new_depth) << c.name;
        EXPECT_EQ(player->arrival_stair, c.arrival) << c.name;
        EXPECT_EQ(player->energy_used, 100) << c.name;
        EXPECT_EQ(player->leaving_level, 1) << c.name;
        EXPECT_EQ(fetch_message_type(0), MESSAGE_STAIRS) << c.name;
        EXPECT_STREQ(fetch_message_text(0), c.up ? "階段を上って新たなる迷宮へと足を踏み入れた。"
                                                 : "階段を下りて新たなる迷宮へと足を踏み入れた。")
            << c.name;
    }
}

TEST_F(StairsCommands, NoStaircaseOfThatWayNoStepAndNoTime)
{
    const struct {
        int feature;
        bool up;
        const char *message;
    } cases[] = {
        {FEAT_FLOOR, true, "ここには上り階段が見当たらない。"},
        {FEAT_DOWN_STAIRCASE, true, "ここには上り階段が見当たらない。"},
        {FEAT_DOWN_SHAFT, true, "ここには上り階段が見当たらない。"},
        {FEAT_FLOOR, false, "ここには下り階段が見当たらない。"},
        {FEAT_UP_STAIRCASE, false, "ここには下り階段が見当たらない。"},
        {FEAT_UP_SHAFT, false, "ここには下り階段が見当たらない。"},
    };
    for (const auto &c : cases) {
        stand_on(c.feature, 5);
        if (c.up) {
            go_up_stairs_command();
        } else {
            go_down_stairs_command();
        }
        EXPECT_STREQ(fetch_message_text(0), c.message);
        EXPECT_EQ(player->dungeon_level, 5);
        EXPECT_EQ(player->energy_used, 0);
        EXPECT_EQ(player->leaving_level, 0);
    }
}

TEST_F(StairsCommands, AnIronmanNeverGoesUp)
{
    option(OPT_adult_ironman, true);
    stand_on(FEAT_UP_STAIRCASE, 5);
    go_up_stairs_command();
    EXPECT_STREQ(fetch_message_text(0), "何も起きなかった！");
    EXPECT_EQ(player->dungeon_level, 5);
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(player->leaving_level, 0);

    stand_on(FEAT_DOWN_STAIRCASE, 5);
    go_down_stairs_command();
    EXPECT_EQ(player->dungeon_level, 6);
}

TEST_F(StairsCommands, LeavingAGuildQuestsLevelIsConfirmedFirst)
{
    const struct {
        int kind;
        const char *question;   // null: nothing is asked
    } cases[] = {
        {1, nullptr},
        {3, "クエストに失敗するかもしれませんがよろしいですか? "},
        {4, "クエストに失敗するかもしれませんがよろしいですか? "},
        {5, "クエストに失敗しますがよろしいですか? "},   // the quest item is not carried
        {6, "クエストに失敗しますがよろしいですか? "},
        {8, "クエストに失敗しますがよろしいですか? "},
    };
    option(OPT_verify_leave_quests, true);
    for (const auto &c : cases) {
        quest_at(5, c.kind);
        stand_on(FEAT_DOWN_STAIRCASE, 5);
        screen_test.rows_at_waits.clear();
        if (!c.question) {
            go_down_stairs_command();
            EXPECT_TRUE(prompts().empty()) << c.kind;
            EXPECT_EQ(player->dungeon_level, 6) << c.kind;
            continue;
        }
        keys("n");
        go_down_stairs_command();
        ASSERT_FALSE(prompts().empty()) << c.kind;
        EXPECT_EQ(prompts()[0].rfind(c.question, 0), 0u) << c.kind << ": " << prompts()[0];
        EXPECT_EQ(player->dungeon_level, 5) << c.kind;
        EXPECT_EQ(player->energy_used, 0) << c.kind;

        keys("y");
        go_down_stairs_command();
        EXPECT_EQ(player->dungeon_level, 6) << c.kind;
        EXPECT_EQ(player->energy_used, 100) << c.kind;
    }
}

TEST_F(StairsCommands, WithoutTheOptionAQuestLevelIsLeftUnasked)
{
    quest_at(5, 6);
    stand_on(FEAT_UP_STAIRCASE, 5);
    go_up_stairs_command();
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(player->dungeon_level, 4);
}

}  // namespace
