// Tests of the death screens: the tombstone a dead character is shown.
#include "records/death_screens.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/screen_text.h"
#include "support/level_test_support.h"

namespace {

class DeathScreens : public level_test::LevelFixture {};

// The row's text with the blanks that centre it on the stone taken away.
std::string carved(int y)
{
    std::string text = read_wanted_row(y);
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first);
}

TEST_F(DeathScreens, TheTombstoneTellsWhoDiedOfWhatAndWhere)
{
    std::strcpy(player_settings.full_name, "アリス");
    std::strcpy(player->death_cause, "洞窟オーク");
    player->level = 5;
    player->experience = 123;
    player->gold = 45;
    player->dungeon_level = 3;
    show_tombstone();
    EXPECT_EQ(carved(6), "アリス");
    EXPECT_EQ(carved(11), "レベル: 5");
    EXPECT_EQ(carved(12), "経験値: 123");
    EXPECT_EQ(carved(13), "所持金: 45");
    EXPECT_EQ(carved(14), "洞窟オーク");
    EXPECT_EQ(carved(15), "に地下 3 階で殺された");

    std::strcpy(player->death_cause, "途中終了");
    player->dungeon_level = 0;
    show_tombstone();
    EXPECT_EQ(carved(14), "自殺>");
    EXPECT_EQ(carved(15), "町で死んだ");
}

}  // namespace
