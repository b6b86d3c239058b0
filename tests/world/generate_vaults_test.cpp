// Tests of the vaults on a bare granite level: the vault of a type is drawn from the
// records of that type only (none, and no vault is built), a vault must fit inside the
// level, pictures are mirrored but keep their shape, each symbol lays its terrain and
// contents, the quest artifact lands on exactly one Q, monsters made on treasure carry
// it, the greater vault's heart is marked and named, and vaults make shallow levels
// special.
#include "world/generate_vaults.h"

#include <set>
#include <string>
#include <vector>

#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "support/level_generation_fixture.h"

namespace {

using namespace generation_test;

// The vaults of the test data set.
constexpr int LESSER_VAULT = 0, GREATER_VAULT = 1, QUEST_VAULT = 2;
constexpr int CENTRE_Y = 33, CENTRE_X = 99;

class Vaults : public LevelGeneration {
protected:
    void SetUp() override
    {
        LevelGeneration::SetUp();
        clear_monster_list();
        clear_object_list();
    }

    void TearDown() override
    {
        clear_monster_list();
        clear_object_list();
        LevelGeneration::TearDown();
    }

    // The features of the rectangle as the picture's letters for walls and floor.
    static std::string read_back(int top, int left, int height, int width)
    {
        std::string text;
        for (int y = top; y < top + height; y++) {
            for (int x = left; x < left + width; x++) {
                const int f = feature_at(y, x);
                text += f == FEAT_OUTER_WALL ? '%' : f == FEAT_INNER_WALL ? '#' : f == FEAT_FLOOR ? '.' : '?';
            }
        }
        return text;
    }

    static std::string mirror(const std::string &picture, int height, int width, bool rows, bool columns)
    {
        std::string out(picture.size(), ' ');
        for (int i = 0; i < height; i++) {
            for (int j = 0; j < width; j++) {
                out[(rows ? height - 1 - i : i) * width + (columns ? width - 1 - j : j)] = picture[i * width + j];
            }
        }
        return out;
    }

    static int count_quest_items()
    {
        int count = 0;
        for (int o = 1; o < object_high_mark; o++) {
            if (object_list[o].kind && (object_list[o].ident & IDENT_QUEST_ITEM)) count++;
        }
        return count;
    }
};

TEST_F(Vaults, EachTypeDrawsOnlyItsOwnRecordsAndAMissingTypeBuildsNothing)
{
    seed(1);
    for (int i = 0; i < 20; i++) {
        EXPECT_EQ(pick_vault_of_type(VAULT_LESSER), LESSER_VAULT);
        EXPECT_EQ(pick_vault_of_type(VAULT_GREATER), GREATER_VAULT);
        EXPECT_EQ(pick_vault_of_type(VAULT_QUEST), QUEST_VAULT);
    }
    EXPECT_EQ(pick_vault_of_type(10), -1);

    // A file without a greater vault: the room is refused at once.
    vault_info[GREATER_VAULT].type = VAULT_LESSER;
    prepare_granite_level(30);
    EXPECT_FALSE(build_greater_vault(CENTRE_Y, CENTRE_X));
    EXPECT_EQ(count_features(FEAT_OUTER_WALL, FEAT_OUTER_WALL), 0);
    vault_info[GREATER_VAULT].type = VAULT_GREATER;
}

TEST_F(Vaults, AVaultMustLieInsideTheLevelsInterior)
{
    prepare_granite_level(20);
    const std::string box = "%%%%%%...%%%%%%";   // 3 x 5
    const struct {
        int y, x;
        bool fits;
    } cases[] = {{CENTRE_Y, CENTRE_X, true}, {2, 3, true},   {1, 3, false}, {2, 2, false},
                 {64, 100, false},           {63, 100, true}, {30, 195, false}, {30, 194, true}};
    for (const auto &c : cases) {
        EXPECT_EQ(check_vault_fits(c.y, c.x, 3, 5, box.c_str()), c.fits) << c.y << "," << c.x;
    }
    // Blank grids may reach past the edge, whichever way the picture is turned: they
    // are never drawn.
    EXPECT_TRUE(check_vault_fits(1, 3, 3, 5, "     %%%%%     "));
    EXPECT_FALSE(check_vault_fits(1, 3, 3, 5, "     %%%%%%...%"));
    // A picture shorter than its size is never read past its end.
    EXPECT_FALSE(check_vault_fits(CENTRE_Y, CENTRE_X, 3, 5, "%%%%%"));
}

TEST_F(Vaults, MirroringKeepsThePicturesShape)
{
    const int height = 3, width = 6;
    const std::string picture = "%%%%%%%#...%%%%%%%";
    std::set<std::string> seen;
    for (std::uint32_t value = 1; value <= 24; value++) {
        prepare_granite_level(10);
        seed(value);
        build_vault_from_template(CENTRE_Y, CENTRE_X, height, width, picture.c_str());
        const std::string drawn = read_back(CENTRE_Y - height / 2, CENTRE_X - width / 2, height, width);
        bool some_mirror = false;
        for (bool rows : {false, true}) {
            for (bool columns : {false, true}) some_mirror |= drawn == mirror(picture, height, width, rows, columns);
        }
        EXPECT_TRUE(some_mirror) << drawn;
        seen.insert(drawn);
    }
    // The picture read back to front is the same vault turned round.
    EXPECT_EQ(std::string(picture.rbegin(), picture.rend()), mirror(picture, height, width, true, true));
    // Top-bottom mirroring leaves this picture alone, so two shapes in all.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Vaults, EachSymbolLaysItsTerrain)
{
    prepare_granite_level(10);
    seed(2);
    // Symmetric, so mirroring cannot move anything.
    const std::string picture = "%#X+^.^+X#%";
    build_vault_from_template(CENTRE_Y, CENTRE_X, 1, 11, picture.c_str());
    const int expected[] = {FEAT_OUTER_WALL, FEAT_INNER_WALL, 61, FEAT_SECRET_DOOR, FEAT_HIDDEN_TRAP, FEAT_FLOOR,
                            FEAT_HIDDEN_TRAP, FEAT_SECRET_DOOR, 61, FEAT_INNER_WALL, FEAT_OUTER_WALL};
    for (int j = 0; j < 11; j++) {
        const int x = CENTRE_X - 5 + j;
        EXPECT_EQ(feature_at(CENTRE_Y, x), expected[j]) << j;
        EXPECT_EQ(level_map.grid_info[CENTRE_Y][x] & (GRID_ROOM | GRID_VAULT), GRID_ROOM | GRID_VAULT) << j;
    }
    // Blanks are left as they were.
    build_vault_from_template(CENTRE_Y + 5, CENTRE_X, 1, 3, " . ");
    EXPECT_EQ(feature_at(CENTRE_Y + 5, CENTRE_X - 1), FEAT_GRANITE);
    EXPECT_EQ(level_map.grid_info[CENTRE_Y + 5][CENTRE_X - 1] & (GRID_ROOM | GRID_VAULT), 0);
}

TEST_F(Vaults, TheQuestArtifactLandsOnExactlyOneQ)
{
    artifact_entry &slot = artifact_info[game_limits->quest_artifact_index];
    const artifact_entry saved = slot;
    slot.tval = 23;   // a dagger
    slot.sval = 1;
    for (std::uint32_t value = 1; value <= 10; value++) {
        clear_monster_list();
        clear_object_list();
        prepare_granite_level(20);
        seed(value);
        build_vault_from_template(CENTRE_Y, CENTRE_X, 3, 7, "%%%%%%%%QQQQQ%%%%%%%%");
        EXPECT_EQ(count_quest_items(), 1) << "seed " << value;
    }
    slot = saved;
}

TEST_F(Vaults, MonstersMadeOnTreasureCarryIt)
{
    int carried = 0;
    for (std::uint32_t value = 1; value <= 10; value++) {
        clear_monster_list();
        clear_object_list();
        prepare_granite_level(20);
        seed(value);
        build_vault_from_template(CENTRE_Y, CENTRE_X, 3, 7, "%%%%%%%%99999%%%%%%%%");
        for (int x = CENTRE_X - 2; x <= CENTRE_X + 2; x++) {
            const int o = get_first_object_at_grid(CENTRE_Y, x);
            if (level_map.monster_index[CENTRE_Y][x] > 0 && o > 0) {
                EXPECT_EQ(object_list[o].tval, TVAL_GOLD) << "a monster stands on a treasure it could take";
            }
        }
        for (int o = 1; o < object_high_mark; o++) {
            if (!object_list[o].kind || !object_list[o].held_by_monster) continue;
            EXPECT_TRUE(object_list[o].ident & IDENT_MONSTER_START);
            carried++;
        }
    }
    EXPECT_GT(carried, 0);
}

TEST_F(Vaults, TheGreaterVaultsHeartIsWhatCannotSeeOut)
{
    prepare_granite_level(30);
    const std::vector<std::string> rows = {
        "%%%%%%%%%",
        "%.......%",
        "%.XXXXX.%",
        "%.X...X.%",
        "%.XXXXX.%",
        "%.......%",
        "%%%%%%%%%",
    };
    const int top = CENTRE_Y - 3, left = CENTRE_X - 4;
    for (int i = 0; i < 7; i++) {
        for (int j = 0; j < 9; j++) {
            const char c = rows[i][j];
            set_grid_feature(top + i, left + j, c == '%' ? FEAT_OUTER_WALL : c == 'X' ? 61 : FEAT_FLOOR);
        }
    }
    ASSERT_TRUE(mark_greater_vault_interior(CENTRE_Y, CENTRE_X, 7, 9));
    for (int i = 0; i < 7; i++) {
        for (int j = 0; j < 9; j++) {
            const bool heart = rows[i][j] == 'X' || (i == 3 && j >= 3 && j <= 5);
            EXPECT_EQ((level_map.grid_info[top + i][left + j] & GRID_GREATER_VAULT) != 0, heart) << i << "," << j;
        }
    }
    // An outline with a gap is no greater vault.
    set_grid_feature(top, left + 4, FEAT_FLOOR);
    EXPECT_FALSE(mark_greater_vault_interior(CENTRE_Y, CENTRE_X, 7, 9));
}

TEST_F(Vaults, AGreaterVaultIsNamedForTheJournal)
{
    prepare_granite_level(30);
    greater_vault_name[0] = '\0';
    level_rating = 0;
    seed(4);
    ASSERT_TRUE(place_room(2, 8, ROOM_GREATER_VAULT));
    EXPECT_STREQ(greater_vault_name, "Greater keep of Vorlund");
    // The vault's own rating, and whatever its treasures add.
    EXPECT_GE(level_rating, vault_info[GREATER_VAULT].rating);
    EXPECT_GT(count_features(61, 61), 0);
    int heart = 0;
    for (int y = 0; y < LEVEL_MAX_HEIGHT; y++) {
        for (int x = 0; x < LEVEL_MAX_WIDTH; x++) heart += (level_map.grid_info[y][x] & GRID_GREATER_VAULT) != 0;
    }
    EXPECT_GT(heart, 0);
}

TEST_F(Vaults, VaultsMakeLevelsSpecialDownToFiftyAndSeldomDeeper)
{
    const struct {
        int depth;
        int at_least, at_most;   // special levels out of 100
    } cases[] = {{10, 100, 100}, {50, 100, 100}, {60, 90, 100}, {100, 1, 30}};
    for (const auto &c : cases) {
        int special = 0;
        for (std::uint32_t value = 1; value <= 100; value++) {
            clear_monster_list();
            clear_object_list();
            prepare_granite_level(c.depth);
            level_is_special = false;
            seed(value);
            ASSERT_TRUE(build_lesser_vault(CENTRE_Y, CENTRE_X));
            special += level_is_special;
        }
        EXPECT_GE(special, c.at_least) << "depth " << c.depth;
        EXPECT_LE(special, c.at_most) << "depth " << c.depth;
    }
}

}  // namespace
