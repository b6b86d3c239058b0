// Detection: what each routine finds and what it leaves, the panel as the area (cut to
// the level, never its edge for terrain), disguised monsters, invisible and evil races
// and their lore.
#include "magic/detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/flag_bits.h"
#include "support/magic_test_support.h"

namespace {

using strings = std::vector<std::string>;
using level_test::KIND_GOLD;
using level_test::KIND_SWORD;
using level_test::RACE_ORC;

// Slots in the test race table, given their flags and symbol in SetUp.
constexpr int RACE_SPECTRE = 3;
constexpr int RACE_COIN_MIMIC = 4;

// Each test works on a level of 5 rows by 10 columns with a solid edge, small enough for exact
// limits to be checked.
class Detection : public magic_test::MagicFixture {
protected:
    void SetUp() override
    {
        MagicFixture::SetUp();
        lay_out({
            "##########",
            "#........#",
            "#........#",
            "#........#",
            "##########",
        });
        auto &races = map_test::tables.races;
        // The position in the flags array is the same number that learned() takes later: 1 for
        // invisibility and 2 for evil.
        races[RACE_SPECTRE].flags[1] = RF2_INVISIBLE;
        races[RACE_SPECTRE].flags[2] = RF3_EVIL;
        races[RACE_COIN_MIMIC].symbol = '$';
    }

    // A routine that reveals terrain reports it through this bit, so tests first forget the grids
    // and then ask here.
    static bool remembered(int y, int x) { return level_map.grid_info[y][x] & GRID_REMEMBERED; }
};

TEST_F(Detection, TrapsInsideTheLevelAreRevealedAndRemembered)
{
    // The row starts out forgotten, so a remembered grid can only be the work of the detection.
    for (int x = 0; x < 10; x++) forget_grid(1, x);
    set_grid_feature(1, 2, FEAT_HIDDEN_TRAP);
    set_grid_feature(1, 4, FEAT_TRAP_FIRST + 3);
    set_grid_feature(1, 6, FEAT_PLAYER_TRAP_FIRST);
    // This trap is of a kind that is found elsewhere in the test, so only its place on the edge
    // can keep it from being marked.
    set_grid_feature(0, 3, FEAT_TRAP_FIRST);   // on the level's edge
    forget_grid(0, 3);

    EXPECT_TRUE(sense_traps_nearby());
    EXPECT_EQ(messages(), strings{"トラップの存在を感じとった！"});
    // Revealing a hidden trap turns it into a real one of some kind, hence a range and not one
    // feature.
    EXPECT_GE(level_map.feature[1][2], FEAT_TRAP_FIRST);
    EXPECT_LE(level_map.feature[1][2], FEAT_TRAP_LAST);
    EXPECT_TRUE(remembered(1, 2));
    EXPECT_TRUE(remembered(1, 4));
    EXPECT_TRUE(remembered(1, 6));
    EXPECT_FALSE(remembered(1, 3));   // plain floor is not marked
    EXPECT_FALSE(remembered(0, 3));
}

TEST_F(Detection, NothingFoundSaysNothing)
{
    // The routines share one signature, so they can be run from a list. The bare level must make
    // each return false, and none may leave a message behind.
    for (bool (*sense)() : {sense_traps_nearby, sense_doors_nearby, sense_stairs_nearby, sense_buried_gold_nearby,
                            sense_gold_objects_nearby, sense_objects_nearby, sense_magic_objects_nearby,
                            sense_monsters_nearby, sense_invisible_nearby, sense_evil_nearby,
                            sense_everything_nearby}) {
        EXPECT_FALSE(sense());
    }
    EXPECT_EQ(messages(), strings{});
}

TEST_F(Detection, OnlyThePanelIsSearchedAndNeverBeyondTheLevel)
{
    // A panel wider than the level: grids past its width are not part of it.
    scoped_headless_terminal wide(250, 40);
    set_grid_feature(2, 8, FEAT_TRAP_FIRST);
    forget_grid(2, 8);
    // Written straight into the array because column 40 is outside the ten columns of the level.
    // The panel covers it, so only the cut to the level's size can leave it untouched.
    level_map.feature[2][40] = FEAT_HIDDEN_TRAP;
    level_map.feature[20][3] = FEAT_HIDDEN_TRAP;
    EXPECT_TRUE(sense_traps_nearby());
    EXPECT_TRUE(remembered(2, 8));
    EXPECT_EQ(level_map.feature[2][40], FEAT_HIDDEN_TRAP);
    EXPECT_EQ(level_map.grid_info[2][40], 0);
    EXPECT_EQ(level_map.feature[20][3], FEAT_HIDDEN_TRAP);

    // A panel that starts to the right leaves the grids before it, next to the player too.
    map_test::move_player_to(2, 2);
    // The panel now begins at column 4, so the trap at column 3 is next to the player and still
    // outside the searched area.
    player->panel_col = 4;
    set_grid_feature(2, 3, FEAT_TRAP_FIRST);
    forget_grid(2, 3);
    EXPECT_TRUE(sense_traps_nearby());
    EXPECT_FALSE(remembered(2, 3));
}

TEST_F(Detection, DoorsStairsAndTreasureAreShown)
{
    for (int x = 0; x < 10; x++) forget_grid(2, x);
    // Row 2 holds one of each kind side by side, so each call can be seen to reveal its own
    // features and leave the others for later.
    set_grid_feature(2, 1, FEAT_SECRET_DOOR);
    set_grid_feature(2, 2, FEAT_OPEN_DOOR);
    set_grid_feature(2, 3, FEAT_DOWN_STAIRCASE);
    set_grid_feature(2, 4, FEAT_MAGMA_HIDDEN_TREASURE);
    set_grid_feature(2, 5, FEAT_QUARTZ_TREASURE);

    EXPECT_TRUE(sense_doors_nearby());
    // A secret door becomes a closed door of some kind when found, while the open door beside it
    // only needs to be remembered.
    EXPECT_GE(level_map.feature[2][1], FEAT_CLOSED_DOOR_FIRST);
    EXPECT_LE(level_map.feature[2][1], FEAT_CLOSED_DOOR_LAST);
    EXPECT_TRUE(remembered(2, 1));
    EXPECT_TRUE(remembered(2, 2));
    // The staircase is still unknown at this point, and the next call is the one that must reveal
    // it.
    EXPECT_FALSE(remembered(2, 3));

    EXPECT_TRUE(sense_stairs_nearby());
    EXPECT_TRUE(remembered(2, 3));

    EXPECT_TRUE(sense_buried_gold_nearby());
    // Hidden treasure changes into the visible form of the same vein. The quartz vein already
    // shows its treasure, so it is merely remembered.
    EXPECT_EQ(level_map.feature[2][4], FEAT_MAGMA_TREASURE);
    EXPECT_TRUE(remembered(2, 4));
    EXPECT_TRUE(remembered(2, 5));
    EXPECT_EQ(messages(), (strings{"ドアの存在を感じとった！", "階段の存在を感じとった！",
                                   "埋蔵された財宝の存在を感じとった！"}));
}

TEST_F(Detection, TreasureDetectionFindsGoldAndAMonsterPosingAsGold)
{
    const int coins = place_object(KIND_GOLD, 1, 2);
    const int sword = place_object(KIND_SWORD, 1, 3);
    // Both marks are cleared by hand, so that a mark of 1 afterwards comes from the detection.
    object_list[coins].marked = object_list[sword].marked = 0;
    const int mimic = place_monster(RACE_COIN_MIMIC, 3, 7);
    // The disguise is the kind of object the monster poses as. It makes the monster count as gold
    // here, and keeps it out of plain monster detection in a later test.
    monster_list[mimic].mimic_kind = KIND_GOLD;
    const int orc = place_monster(RACE_ORC, 3, 8);

    EXPECT_TRUE(sense_gold_objects_nearby());
    EXPECT_EQ(messages(), strings{"財宝の存在を感じとった！"});
    EXPECT_EQ(object_list[coins].marked, 1);
    EXPECT_EQ(object_list[sword].marked, 0);
    // A disguised monster gets all three bits of the mask. Monsters found by the ordinary routines
    // get 0xC0, without the 0x04 bit.
    EXPECT_EQ(monster_list[mimic].state & 0xC4, 0xC4u);
    EXPECT_EQ(monster_list[orc].state, 0u);
    EXPECT_TRUE(monster_mark_repair_pending);
    EXPECT_TRUE(monster_show_repair_pending);
    // Both flags are globals, so they are put back before the next part of the test.
    monster_mark_repair_pending = monster_show_repair_pending = false;

    // Objects carried by a monster are not on the floor to be found.
    object_list[coins].marked = 0;
    // The coins keep their place in the object list but now belong to the orc, so the search must
    // pass over them while it marks the sword.
    object_list[coins].held_by_monster = static_cast<std::int16_t>(orc);
    EXPECT_TRUE(sense_objects_nearby());
    EXPECT_EQ(object_list[sword].marked, 1);
    EXPECT_EQ(object_list[coins].marked, 0);
}

TEST_F(Detection, MagicObjectsAreTheEnchantedAndTheMagicalKinds)
{
    // Each row changes one property. The cursed sword shows that one good bonus is not enough: -3
    // to hit and +2 to damage add up to -1, and it is not found.
    const struct {
        const char *name;
        int tval;
        int to_h, to_d, to_a;
        int artifact, ego;
        bool found;
    } cases[] = {
        {"plain sword", TVAL_SWORD, 0, 0, 0, 0, 0, false},
        {"sword +1", TVAL_SWORD, 1, 0, 0, 0, 0, true},
        {"cursed sword", TVAL_SWORD, -3, 2, 0, 0, 0, false},
        {"armour [+2]", TVAL_SOFT_ARMOR, 0, 0, 2, 0, 0, true},
        {"artifact", TVAL_SWORD, 0, 0, 0, 4, 0, true},
        {"ego", TVAL_BOOTS, 0, 0, 0, 0, 7, true},
        {"ring", TVAL_RING, 0, 0, 0, 0, 0, true},
        {"rod", TVAL_ROD, 0, 0, 0, 0, 0, true},
        {"prayer book", TVAL_PRAYER_BOOK, 0, 0, 0, 0, 0, true},
        {"food", TVAL_FOOD, 0, 0, 0, 0, 0, false},
        {"gold", TVAL_GOLD, 0, 0, 0, 0, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int o = place_object(KIND_SWORD, 2, 4);
        object_instance &object = object_list[o];
        object.marked = 0;
        // Every case starts as the same sword and has its fields overwritten, so the verdict must
        // come from those fields and not from the kind that was placed.
        object.tval = static_cast<byte>(c.tval);
        object.to_h = static_cast<std::int16_t>(c.to_h);
        object.to_d = static_cast<std::int16_t>(c.to_d);
        object.to_a = static_cast<std::int16_t>(c.to_a);
        object.name1 = static_cast<byte>(c.artifact);
        object.name2 = static_cast<byte>(c.ego);
        EXPECT_EQ(sense_magic_objects_nearby(), c.found);
        EXPECT_EQ(object.marked, c.found ? 1 : 0);
        // Removed after each case, since an earlier magical object left on the level would make
        // the next search succeed.
        destroy_objects_at_grid(2, 4);
    }
}

TEST_F(Detection, MonstersAndInvisibleMonstersAreFoundApart)
{
    const int orc = place_monster(RACE_ORC, 1, 2);
    const int spectre = place_monster(RACE_SPECTRE, 1, 5);
    const int mimic = place_monster(RACE_COIN_MIMIC, 1, 7);
    monster_list[mimic].mimic_kind = KIND_GOLD;

    EXPECT_TRUE(sense_monsters_nearby());
    EXPECT_EQ(monster_list[orc].state & 0xC4, 0xC0u);
    // The plain search must leave the invisible and the disguised monster wholly unmarked, which
    // the state of 0 proves.
    EXPECT_EQ(monster_list[spectre].state, 0u);
    EXPECT_EQ(monster_list[mimic].state, 0u);

    EXPECT_TRUE(sense_invisible_nearby());
    EXPECT_EQ(monster_list[spectre].state & 0xC4, 0xC0u);
    // Finding the spectre this way teaches its invisibility, and the orc, which was not found by
    // it, gains no such lore.
    EXPECT_EQ(learned(RACE_SPECTRE, 1), RF2_INVISIBLE);
    EXPECT_EQ(learned(RACE_ORC, 1), 0u);

    // The recall window is set to show the spectre and pending redraws are cleared, so the bit
    // checked below proves that new lore about the displayed race asks for a redraw.
    player->recall_race = RACE_SPECTRE;
    player->pending_window = 0;
    EXPECT_TRUE(sense_evil_nearby());
    EXPECT_EQ(learned(RACE_SPECTRE, 2), RF3_EVIL);
    EXPECT_TRUE(player->pending_window & WINDOW_MONSTER_RECALL);
    EXPECT_EQ(messages(), (strings{"モンスターの存在を感じとった！", "透明な生物の存在を感じとった！",
                                   "邪悪なる生物の存在を感じとった！"}));
}

TEST_F(Detection, EverythingTellsEachFindOnItsOwn)
{
    set_grid_feature(1, 1, FEAT_TRAP_FIRST);
    set_grid_feature(1, 2, FEAT_CLOSED_DOOR_FIRST);
    place_object(KIND_GOLD, 2, 2);
    place_monster(RACE_ORC, 3, 3);
    EXPECT_TRUE(sense_everything_nearby());
    // Four finds give four messages in a fixed order: traps, doors, treasure, monsters. Kinds that
    // are absent, such as stairs, add no line.
    EXPECT_EQ(messages(), (strings{"トラップの存在を感じとった！", "ドアの存在を感じとった！",
                                   "財宝の存在を感じとった！", "モンスターの存在を感じとった！"}));
}

}  // namespace
