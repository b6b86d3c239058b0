// The debug object commands: the kind chooser's menus, an object made and dropped, the
// editor's copy accepted or ignored (with the pack's weight), typed bonuses and
// quantities kept within range, the re-roll keeping the object's place, the statistics'
// counts and the information screen's rows.
#include <gtest/gtest.h>

#include <string>

#include "objects/object_creation.h"
#include "records/debug_object_editor.h"
#include "support/records_world.h"

namespace {

using records_world::utf8;

class DebugObjects : public records_world::RecordsWorld {
protected:
    void SetUp() override
    {
        RecordsWorld::SetUp();
        forget_messages();
        player->dungeon_level = 5;
    }

    static int floor_objects() { return static_cast<int>(pile_at(player->grid_y, player->grid_x).size()); }
};

TEST_F(DebugObjects, TheChooserFindsAKindByClassThenName)
{
    // "b" is the second class (polearms); "a" its first kind.
    keys("ba");
    EXPECT_EQ(choose_debug_kind(), kind_of(TVAL_POLEARM, 2));
    ASSERT_GE(screens_at_waits.size(), 2u);
    EXPECT_EQ(screens_at_waits[0][2].rfind("[a] Sword", 0), 0u);
    EXPECT_NE(screens_at_waits[0][9].find("[H] Spikes"), std::string::npos) << screens_at_waits[0][9];
    EXPECT_NE(screens_at_waits[0][16].find("[O] Junk"), std::string::npos) << screens_at_waits[0][16];
    EXPECT_EQ(screens_at_waits[1][0].rfind("What Kind of Polearm?", 0), 0u);

    keys("~");                 // labels no class
    EXPECT_EQ(choose_debug_kind(), 0);
    keys("bz");                // the polearms have no 26th kind
    EXPECT_EQ(choose_debug_kind(), 0);
    keys("\x1b");
    EXPECT_EQ(choose_debug_kind(), 0);
}

TEST_F(DebugObjects, CreatingAnObjectDropsItNearThePlayer)
{
    keys("aa");
    create_debug_object();
    EXPECT_EQ(message_text(), "Allocated.\n");
    int found = 0;
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 5; x++)
            for (int o : pile_at(y, x)) found += object_list[o].tval == TVAL_SWORD;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(screen_push_depth, 0);
}

TEST_F(DebugObjects, TheCopyReplacesTheObjectOnlyWhenAccepted)
{
    const int slot = carry(TVAL_FOOD, 35);
    const int weight = inventory[slot].weight;
    const int number = inventory[slot].number;
    player->pack_weight = weight * number;

    keys("aq7\r\x1b");         // the ration, a quantity of 7, then ESC: ignored
    edit_object_debug();
    EXPECT_EQ(inventory[slot].number, number);
    EXPECT_EQ(player->pack_weight, weight * number);
    EXPECT_EQ(message_text(), "Changes ignored.\n");

    forget_messages();
    keys("aq7\ra");
    edit_object_debug();
    EXPECT_EQ(inventory[slot].number, 7);
    EXPECT_EQ(player->pack_weight, weight * 7);
    EXPECT_EQ(message_text(), "Changes accepted.\n");
    EXPECT_TRUE(player->pending_update & UPDATE_BONUSES);
}

TEST_F(DebugObjects, TypedNumbersAreKeptWithinWhatTheObjectHolds)
{
    object_instance wand = object_of(TVAL_FOOD, 35);
    wand.tval = TVAL_WAND;
    wand.number = 2;
    wand.pval = 10;
    struct quantity {
        int typed, number, charges;
    };
    for (const quantity &q : {quantity{0, 1, 5}, quantity{150, 99, 495}, quantity{4, 4, 20}}) {
        SCOPED_TRACE(q.typed);
        object_instance copy = wand;
        set_debug_object_quantity(&copy, q.typed);
        EXPECT_EQ(copy.number, q.number);
        EXPECT_EQ(copy.pval, q.charges);
    }
    object_instance artifact = known_artifact(10);
    set_debug_object_quantity(&artifact, 5);
    EXPECT_EQ(artifact.number, 1);

    // Bonuses beyond a 16-bit field are cut to its limits; five characters are typed.
    const int slot = carry(TVAL_SWORD, 1);
    keys("at99999\r-99999\r12\r\x1b");
    keys("a");
    edit_object_debug();
    EXPECT_EQ(inventory[slot].pval, 32767);
    EXPECT_EQ(inventory[slot].to_a, -9999);
    EXPECT_EQ(inventory[slot].to_h, 12);
}

TEST_F(DebugObjects, ARerollKeepsTheObjectsPlaceInItsPile)
{
    const int o = drop_underfoot(TVAL_SWORD, 1);
    ASSERT_GT(o, 0);
    object_list[o].next_in_pile = 0;
    object_list[o].marked = 1;
    const byte y = object_list[o].y, x = object_list[o].x;
    keys("-");                 // the floor object
    keys("rea");               // re-roll as excellent, accept it
    keys("a");                 // accept the copy
    edit_object_debug();
    EXPECT_EQ(object_list[o].y, y);
    EXPECT_EQ(object_list[o].x, x);
    EXPECT_EQ(object_list[o].marked, 1);
    EXPECT_EQ(object_list[o].tval, TVAL_SWORD);
    EXPECT_EQ(message_text(), "Changes accepted.\n");
}

TEST_F(DebugObjects, StatisticsCountTheRollsOfTheSameKind)
{
    object_instance food = object_of(TVAL_FOOD, 35);
    const debug_roll_counts counts = roll_debug_statistics(&food, false, false, 300);
    EXPECT_EQ(counts.rolls, 300);
    EXPECT_LE(counts.matches + counts.better + counts.worse + counts.other, 300);
    EXPECT_GT(counts.matches, 0) << "rations are common and never magical";
    EXPECT_EQ(counts.better + counts.worse + counts.other, 0);
    for (int a = 0; a < game_limits->artifact_count; a++) EXPECT_EQ(artifact_info[a].created, 0) << a;

    // A key pressed stops the run.
    screen->poll_delivers_keys = true;
    keys("x");
    EXPECT_LT(roll_debug_statistics(&food, false, false, 300).rolls, 300);
    screen->poll_delivers_keys = false;
}

TEST_F(DebugObjects, TheInformationScreenShowsTheNumbersAndEveryFlagBit)
{
    object_instance dagger = known_artifact(10);
    show_object_debug_info(&dagger);
    EXPECT_EQ(row(4).rfind("kind = ", 0), 0u);
    EXPECT_NE(row(6).find("pval = 2"), std::string::npos) << row(6);
    EXPECT_NE(row(7).find("name1 = 10"), std::string::npos) << row(7);
    EXPECT_EQ(row(10).substr(0, 32), "+------------FLAGS1------------+");
    EXPECT_EQ(row(10).substr(32), "+------------FLAGS3------------+");
    // DEX is bit 3 of the first word, stealth bit 8.
    EXPECT_EQ(row(16).substr(0, 10), "---*----*-");
    EXPECT_EQ(row(17).substr(0, 32), "+------------FLAGS2------------+");

    draw_flag_bits_row(0x80000001u, 23, 0);
    EXPECT_EQ(row(23), "*------------------------------*");
}

}  // namespace
