// Tests of themed levels: how many of a race a level may hold by its depth and power,
// the level itself (its size, its feeling from the theme, monsters of the theme only
// and none deeper than its monster level), a theme with no race at the depth refused,
// and the guild's fortress, whose every monster counts toward the quest.
#include "world/generate_themed_level.h"

#include "data/flag_bits.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "support/level_generation_fixture.h"
#include "world/depth_allocation.h"
#include "world/generate_themes.h"

namespace {

using namespace generation_test;

constexpr int QUEST_FORTRESS = 8;
constexpr int MARSH_OGRE = 14;   // level 14
constexpr int VORGATH = 62;      // a unique

class ThemedLevels : public LevelGeneration {
protected:
    quest_entry saved_quest{};

    void SetUp() override
    {
        LevelGeneration::SetUp();
        saved_quest = quest_info[0];
    }

    void TearDown() override
    {
        quest_info[0] = saved_quest;
        clear_monster_list();
        clear_object_list();
        LevelGeneration::TearDown();
    }

    // What the driver does before each try, then the themed level at the depth.
    static bool build_at(int depth, int character_level, std::uint32_t value)
    {
        clear_object_list();
        clear_monster_list();
        clear_level_map();
        level_feeling_state = 0;
        player->grid_y = player->grid_x = 0;
        player->dungeon_level = static_cast<std::int16_t>(depth);
        player->deepest_level = static_cast<std::int16_t>(depth);
        player->max_level = static_cast<std::int16_t>(character_level);
        object_level = monster_level = static_cast<std::int16_t>(depth);
        seed(value);
        return build_themed_level();
    }

    static void set_fortress(int theme, int depth)
    {
        quest_info[0].quest_kind = QUEST_FORTRESS;
        quest_info[0].theme = static_cast<byte>(theme);
        quest_info[0].active_level = static_cast<byte>(depth);
    }
};

TEST_F(ThemedLevels, CountsByLevelAndPower)
{
    monster_entry &race = monster_info[MARSH_OGRE];
    const monster_entry saved = race;
    const struct {
        int depth, level;
        unsigned power, average;
        int count;
    } cases[] = {
        {10, 14, 500, 400, 0},     // deeper and stronger than the average
        {10, 14, 300, 400, 50},    // deeper, not stronger
        {20, 10, 10, 400, 0},      // far shallower and feeble
        {20, 10, 30, 400, 15},     // far shallower and weak
        {20, 10, 300, 400, 50},    // far shallower
        {20, 18, 300, 400, 100},   // near the depth: as many as may live
        {90, 80, 10, 400, 100},    // 75 and deeper never count as shallow
    };
    player->dungeon_level = 0;
    for (const auto &c : cases) {
        player->dungeon_level = static_cast<std::int16_t>(c.depth);
        race.level = static_cast<byte>(c.level);
        race.power = c.power;
        race.max_alive = 100;
        EXPECT_EQ(rate_theme_race_count(MARSH_OGRE, c.average), c.count) << c.depth << " " << c.level << " " << c.power;
    }
    race = saved;
    EXPECT_EQ(rate_theme_race_count(VORGATH, 0), 1);
}

TEST_F(ThemedLevels, ALevelHoldsOnlyItsThemeNoDeeperThanItsMonsterLevel)
{
    int built = 0;
    for (std::uint32_t value = 1; value <= 40; value++) {
        if (!build_at(10, 30, value)) {
            EXPECT_EQ(race_filter_hook, nullptr);
            continue;
        }
        built++;
        ASSERT_GE(level_feeling_state, 11);
        const int theme = level_feeling_state - 11;
        EXPECT_EQ(player->level_height, 55);
        EXPECT_EQ(player->level_width, 110);
        EXPECT_GT(level_builder.centre_count, 3);
        EXPECT_GT(monster_live_count, 0);
        EXPECT_LE(monster_live_count, 250);
        for (int m = 1; m < monster_high_mark; m++) {
            const monster_instance &monster = monster_list[m];
            if (!monster.race) continue;
            // Depth 10, seven deeper, and half of the character's 20 levels above it.
            EXPECT_LE(monster_info[monster.race].level, 27) << "seed " << value;
            EXPECT_TRUE(accept_theme_race(theme, monster.race)) << "theme " << theme << " race " << monster.race;
            EXPECT_GT(measure_grid_distance(player->grid_y, player->grid_x, monster.y, monster.x), 4);
            EXPECT_EQ(monster.mimic_kind, 0);
        }
        EXPECT_EQ(race_filter_hook, nullptr);
    }
    EXPECT_GT(built, 0);
}

TEST_F(ThemedLevels, AThemeWithNoRaceAtTheDepthIsRefused)
{
    // The only ancient dragon lives at level 40, out of reach of a fortress at depth 10.
    set_fortress(THEME_ANCIENT_DRAGON, 10);
    EXPECT_FALSE(build_at(10, 1, 1));
    EXPECT_EQ(monster_live_count, 0);
    EXPECT_EQ(race_filter_hook, nullptr);
}

TEST_F(ThemedLevels, EveryMonsterOfAFortressIsTheQuests)
{
    set_fortress(THEME_ORC, 10);
    quest_info[0].killed = 4;
    ASSERT_TRUE(build_at(10, 1, 3));
    EXPECT_EQ(level_feeling_state, 11 + THEME_ORC);
    ASSERT_GT(monster_live_count, 0);
    EXPECT_EQ(quest_info[0].needed, monster_live_count);
    EXPECT_EQ(quest_info[0].killed, 0);
    for (int m = 1; m < monster_high_mark; m++) {
        const monster_instance &monster = monster_list[m];
        if (!monster.race) continue;
        EXPECT_TRUE(monster.state & MONSTER_STATE_QUEST_ROOM);
        EXPECT_TRUE(monster.state & MONSTER_STATE_SPEED_VARIES_HIGH);
    }
}

}  // namespace
