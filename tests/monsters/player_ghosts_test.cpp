// Tests of the player ghosts: a template race becomes the dead character of a bones
// file (its name up to a comma, its sex), a file naming a class beyond the table is
// repaired into a free number, a short file frees the ghost number, and the option
// against ghosts refuses every one.
#include "monsters/player_ghosts.h"

#include <gtest/gtest.h>

#include "records/bones_files.h"
#include "support/savefile_world.h"

namespace {

using namespace savefile_test;

class PlayerGhosts : public SavefileWorld {
protected:
    int race = 0;
    monster_entry saved{};

    void SetUp() override
    {
        SavefileWorld::SetUp();
        race = game_limits->monster_count - 1;
        saved = monster_info[race];
        monster_info[race].flags[1] |= RF2_PLAYER_GHOST;
        monster_info[race].flags[0] &= ~(RF1_MALE | RF1_FEMALE);
        player->dungeon_level = 5;
    }

    void TearDown() override
    {
        monster_info[race] = saved;
        SavefileWorld::TearDown();
    }
};

TEST_F(PlayerGhosts, ABonesFileMakesTheTemplateIntoTheDeadCharacter)
{
    ASSERT_TRUE(create_bone_file(5, "aino,the brave", 0, 0, 1));
    ASSERT_TRUE(load_player_ghost(race, false));
    EXPECT_STREQ(ghost_name, "Aino");
    EXPECT_EQ(ghost_bone_number, 5);
    EXPECT_TRUE(monster_info[race].flags[0] & RF1_FEMALE);
    EXPECT_EQ(monster_memory_table[race].sightings, 1);
    // Prepared while its number stands.
    EXPECT_TRUE(load_player_ghost(race, false));
}

TEST_F(PlayerGhosts, AClassBeyondTheTableIsDrawnAndTheFileCopiedToAFreeNumber)
{
    data_test::write_bytes(root / "bone" / "bone.005", "Bel\n1\n0\n99\n\n");
    ASSERT_TRUE(load_player_ghost(race, false));
    EXPECT_EQ(ghost_bone_number, 1) << "the first free number";
    bone_record copy;
    ASSERT_EQ(read_bone_file(1, &copy), 4);
    EXPECT_STREQ(copy.name, "Bel");
    EXPECT_LT(copy.player_class, game_limits->p_class_count);
}

TEST_F(PlayerGhosts, AShortFileOrTheOptionAgainstGhostsGivesNoGhost)
{
    data_test::write_bytes(root / "bone" / "bone.005", "Cai\n1\n0\n");
    ghost_bone_number = 5;
    EXPECT_FALSE(load_player_ghost(race, true));
    EXPECT_EQ(ghost_bone_number, 0);
    ASSERT_TRUE(create_bone_file(6, "Dov", 1, 0, 0));
    ghost_bone_number = 6;
    option(OPT_adult_no_player_ghosts, true);
    EXPECT_FALSE(load_player_ghost(race, true));
    option(OPT_adult_no_player_ghosts, false);
}

}  // namespace
