// Tests of monster pits and nests on a bare granite level: the guild's quest gives the
// theme and claims the room's monsters, a theme without races at the depth leaves the
// room empty and unrated, a pit holds 95 awake monsters, and a nest sets its races in
// ranks with the strongest in the middle.
#include "world/generate_monster_rooms.h"

#include "data/flag_bits.h"
#include "monsters/monster_list.h"
#include "objects/guild_quests.h"
#include "objects/object_list.h"
#include "support/level_generation_fixture.h"
#include "world/depth_allocation.h"
#include "world/generate_themes.h"

namespace {

using namespace generation_test;

constexpr int QUEST_NEST = 6;
constexpr int QUEST_PIT = 7;
// The room's centre on a full-size level: block row 2, block column 8.
constexpr int CENTRE_Y = 27, CENTRE_X = 93;

class MonsterRooms : public LevelGeneration {
protected:
    quest_entry saved_quest{};

    void SetUp() override
    {
        LevelGeneration::SetUp();
        saved_quest = quest_info[0];
        clear_monster_list();
        clear_object_list();
    }

    void TearDown() override
    {
        quest_info[0] = saved_quest;
        clear_monster_list();
        clear_object_list();
        LevelGeneration::TearDown();
    }

    // The guild's quest of that kind and theme at the depth, on a bare level there.
    static void prepare_quest_room(int kind, int theme, int depth)
    {
        prepare_granite_level(depth);
        level_rating = 0;
        quest_info[0].quest_kind = static_cast<byte>(kind);
        quest_info[0].theme = static_cast<byte>(theme);
        quest_info[0].active_level = static_cast<byte>(depth);
        quest_info[0].killed = 7;
        quest_info[0].needed = 3;
    }

    static int monster_at(int y, int x) { return level_map.monster_index[y][x]; }

    static int count_filled(int *awake, int *quest)
    {
        int count = 0;
        *awake = *quest = 0;
        for (int y = CENTRE_Y - 2; y <= CENTRE_Y + 2; y++) {
            for (int x = CENTRE_X - 9; x <= CENTRE_X + 9; x++) {
                const int m = monster_at(y, x);
                EXPECT_TRUE(level_map.grid_info[y][x] & GRID_VAULT) << y << "," << x;
                if (m <= 0) continue;
                count++;
                *awake += monster_list[m].sleep == 0;
                *quest += (monster_list[m].state & MONSTER_STATE_QUEST_ROOM) != 0;
            }
        }
        return count;
    }
};

TEST_F(MonsterRooms, APitQuestFillsItsRoomWithNinetyFiveAwakeQuestMonsters)
{
    prepare_quest_room(QUEST_PIT, THEME_ORC, 5);
    seed(3);
    ASSERT_TRUE(build_monster_room(CENTRE_Y, CENTRE_X));
    int awake, quest;
    EXPECT_EQ(count_filled(&awake, &quest), 95);
    EXPECT_EQ(awake, 95);
    EXPECT_EQ(quest, 95);
    EXPECT_EQ(monster_live_count, 95);
    EXPECT_EQ(quest_info[0].needed, 95);
    EXPECT_EQ(quest_info[0].killed, 0);
    EXPECT_EQ(level_rating, 10);
    EXPECT_TRUE(allow_unique_monsters);
    EXPECT_EQ(race_filter_hook, nullptr);

    // An outer wall round the room, an inner room with two secret doors at most.
    for (int x = CENTRE_X - 12; x <= CENTRE_X + 12; x++) {
        EXPECT_EQ(feature_at(CENTRE_Y - 5, x), FEAT_OUTER_WALL);
        EXPECT_EQ(feature_at(CENTRE_Y + 5, x), FEAT_OUTER_WALL);
    }
    int doors = 0;
    for (int y = CENTRE_Y - 3; y <= CENTRE_Y + 3; y++) {
        for (int x = CENTRE_X - 10; x <= CENTRE_X + 10; x++) doors += feature_at(y, x) == FEAT_SECRET_DOOR;
    }
    EXPECT_GE(doors, 1);
    EXPECT_LE(doors, 2);
}

TEST_F(MonsterRooms, AThemeWithNoRaceAtTheDepthLeavesTheRoomEmptyAndUnrated)
{
    // The only hydra lives at level 20, deeper than a quest pit at depth 5 draws.
    prepare_quest_room(QUEST_PIT, THEME_HYDRA, 5);
    seed(3);
    EXPECT_TRUE(build_monster_room(CENTRE_Y, CENTRE_X));
    EXPECT_EQ(monster_live_count, 0);
    EXPECT_EQ(level_rating, 0);
    EXPECT_EQ(feature_at(CENTRE_Y, CENTRE_X), FEAT_FLOOR);
    EXPECT_TRUE(allow_unique_monsters);
    EXPECT_EQ(race_filter_hook, nullptr);
}

TEST_F(MonsterRooms, ANestSetsItsRanksWeakestOutsideStrongestInTheMiddle)
{
    for (std::uint32_t value = 1; value <= 10; value++) {
        clear_monster_list();
        prepare_quest_room(QUEST_NEST, THEME_CAVE_DWELLER, 20);
        seed(value);
        ASSERT_TRUE(build_monster_nest(CENTRE_Y, CENTRE_X));
        int awake, quest;
        ASSERT_EQ(count_filled(&awake, &quest), 95) << value;
        EXPECT_EQ(awake, 95);
        EXPECT_EQ(quest_info[0].needed, 95);

        auto level_at = [](int y, int x) { return monster_info[monster_list[monster_at(y, x)].race].level; };
        // The middle row from the west end to the centre rises rank by rank.
        for (int x = CENTRE_X - 9; x < CENTRE_X; x++) {
            EXPECT_LE(level_at(CENTRE_Y, x), level_at(CENTRE_Y, x + 1)) << "seed " << value << " column " << x;
        }
        // The outer rows are all the weakest rank, the same race as the middle row's ends.
        const int weakest = monster_list[monster_at(CENTRE_Y, CENTRE_X - 9)].race;
        for (int x = CENTRE_X - 9; x <= CENTRE_X + 9; x++) {
            EXPECT_EQ(monster_list[monster_at(CENTRE_Y - 2, x)].race, weakest);
            EXPECT_EQ(monster_list[monster_at(CENTRE_Y + 2, x)].race, weakest);
        }
        // East mirrors west.
        for (int dx = 1; dx <= 9; dx++) {
            EXPECT_EQ(monster_list[monster_at(CENTRE_Y, CENTRE_X - dx)].race,
                      monster_list[monster_at(CENTRE_Y, CENTRE_X + dx)].race);
        }
    }
}

TEST_F(MonsterRooms, WithoutAQuestTheDepthChoosesTheThemeAndNoUniqueComes)
{
    quest_info[0].quest_kind = 0;
    for (std::uint32_t value = 1; value <= 30; value++) {
        clear_monster_list();
        prepare_granite_level(40);
        quest_info[0].active_level = 0;
        seed(value);
        ASSERT_TRUE(build_monster_room(CENTRE_Y, CENTRE_X));
        for (int m = 1; m < monster_high_mark; m++) {
            const monster_entry &race = monster_info[monster_list[m].race];
            EXPECT_EQ(race.flags[0] & RF1_UNIQUE, 0u) << "seed " << value;
            EXPECT_EQ(monster_list[m].state & MONSTER_STATE_QUEST_ROOM, 0u);
        }
    }
}

}  // namespace
