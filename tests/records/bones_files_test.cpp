// Tests of the bones files: the dead character's file is written at its depth (or near
// it, never into the shared numbers), an existing file is never written over, a name
// cannot add lines, and a short or damaged file gives only the values it holds.
#include "records/bones_files.h"

#include <gtest/gtest.h>

#include "support/savefile_world.h"

namespace {

using namespace savefile_test;

class BonesFiles : public SavefileWorld {
protected:
    static fs::path bone(int n)
    {
        char file[16];
        std::snprintf(file, sizeof file, "bone.%03d", n);
        return root / "bone" / file;
    }
};

TEST_F(BonesFiles, TheDeadLeaveTheirBonesAtTheirDepthOrNearIt)
{
    copy_string_bounded(player_settings.full_name, "Aino", sizeof player_settings.full_name);
    player->dungeon_level = 3;
    player->sex_index = 1;
    player->class_index = 1;
    write_bone_file();
    EXPECT_EQ(data_test::read_bytes(bone(3)), "Aino\n1\n0\n1\n\n");
    // The next one goes to one of the numbers about the depth.
    write_bone_file();
    int found = 0;
    for (int n = 1; n <= 6; n++) found += n != 3 && fs::exists(bone(n));
    EXPECT_EQ(found, 1);
}

TEST_F(BonesFiles, NoBonesInTheTownForANonScoringCharacterOrAboveTheGamesNumbers)
{
    player->dungeon_level = 0;
    write_bone_file();
    player->dungeon_level = 10;
    player->score_exclusions = EXCLUDED_WIZARD;
    write_bone_file();
    EXPECT_TRUE(fs::is_empty(root / "bone"));
    player->score_exclusions = 0;
    player->dungeon_level = 127;
    for (int i = 0; i < 20; i++) write_bone_file();
    for (int n = 128; n <= 140; n++) EXPECT_FALSE(fs::exists(bone(n))) << n;
}

TEST_F(BonesFiles, AnExistingFileIsNeverWrittenOverAndNamesAddNoLines)
{
    data_test::write_bytes(bone(7), "Someone\n0\n0\n0\n\n");
    EXPECT_FALSE(create_bone_file(7, "Other", 1, 1, 1));
    EXPECT_EQ(data_test::read_bytes(bone(7)), "Someone\n0\n0\n0\n\n");
    EXPECT_TRUE(create_bone_file(8, "Two\nLines", 1, 0, 0));
    EXPECT_EQ(data_test::read_bytes(bone(8)), "Two Lines\n1\n0\n0\n\n");
}

TEST_F(BonesFiles, AShortOrDamagedFileGivesOnlyWhatItHolds)
{
    struct read_case {
        const char *text;
        int values;
    };
    const read_case cases[] = {
        {"Aino\n1\n0\n1\n\n", 4}, {"Aino\n1\n0\n", 3}, {"Aino\n1\nzero\n1\n", 2},
        {"Aino\n99999999999\n0\n0\n", 1}, {"", 0},
    };
    for (const read_case &c : cases) {
        SCOPED_TRACE(c.text);
        data_test::write_bytes(bone(9), c.text);
        bone_record b;
        EXPECT_EQ(read_bone_file(9, &b), c.values);
    }
    bone_record b;
    EXPECT_EQ(read_bone_file(10, &b), -1) << "no file";
}

}  // namespace
