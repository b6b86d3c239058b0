// Monsters and the player on the grids of a small hand-made level: a prepared record
// entering the level, grids trading occupants, the player set down on a grid, and
// objects handed to a monster, stacking into its load or heading it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/flag_bits.h"
#include "frontend/headless/headless_term.h"
#include "monsters/monster_grid_moves.h"
#include "monsters/monster_lore.h"
#include "monsters/monsters_state.h"
#include "objects/floor_piles.h"
#include "support/map_test_support.h"
#include "world/view.h"

using namespace map_test;

namespace {


// The room's west half is lit; the player stands in its north-west corner.
constexpr int LIT_X = 4;
// Column 12 lies past column 7, the last one covered by light_area(0, 0, 4, 7), so a monster here
// stands in the dark.
constexpr int DARK_X = 12;

// Each test starts in a walled room of 5 rows and 16 columns with the player at (1, 1), so the
// floor is rows 1 to 3 and columns 1 to 14. Column 16 and row -1 are therefore just outside the
// level, which the refusal tests rely on.
class MonsterGridMoves : public MapFixture {
protected:
    scoped_headless_terminal screen{80, 24};
    // Holds one entry for each race. SetUp points monster_memory_table straight into this vector,
    // so it must not be resized while a test runs.
    std::vector<monster_memory> lore = std::vector<monster_memory>(RACE_COUNT);

    // The base set-up comes first; the race and kind entries are then adjusted on top of what it
    // leaves.
    void SetUp() override
    {
        MapFixture::SetUp();
        select_terminal(&screen->term);
        monster_memory_table = lore.data();
        // The breeder count and the shimmer flag are globals that outlast a test, so they are
        // cleared here to let tests expect exact values.
        breeder_count = 0;
        monster_shimmer_pending = false;
        tables.races[RACE_ORC].speed = 110;
        // This makes the lantern the breeder of these tests: placing one must raise breeder_count,
        // while placing an orc must not.
        tables.races[RACE_LANTERN].flags[1] |= RF2_MULTIPLY;
        tables.races[RACE_ORC].max_alive = 100;
        tables.kinds[KIND_POTION].tval = TVAL_POTION;
        tables.kinds[KIND_SWORD].tval = TVAL_SWORD;
        lay_out_level({
            "################",
            "#@.............#",
            "#..............#",
            "#..............#",
            "################",
        });
        // The light is laid before the view is worked out, because tests expect a monster on a lit
        // grid near the player to be seen.
        light_area(0, 0, 4, 7);
        recompute_view();
    }

    void TearDown() override
    {
        // The table pointer is dropped here because lore is destroyed together with the fixture.
        monster_memory_table = nullptr;
        breeder_count = 0;
        monster_shimmer_pending = false;
        MapFixture::TearDown();
    }

    // The position of 99, 99 is outside the small level, so a placement that copied it unchanged
    // would fail the coordinate checks.
    static monster_instance prepared(int race)
    {
        monster_instance m{};
        m.race = static_cast<std::int16_t>(race);
        m.hp = m.max_hp = 10;
        m.y = m.x = 99;   // never kept: the grid decides
        return m;
    }

    // Describes a stack as if it lay on the floor at (2, 2). The links to a pile or a carrier stay
    // zero, since giving the object away is what sets them.
    static object_instance potions(int number)
    {
        object_instance o{};
        o.kind = KIND_POTION;
        o.tval = TVAL_POTION;
        o.number = static_cast<byte>(number);
        o.y = 2;
        o.x = 2;
        o.marked = 1;
        return o;
    }

    // Lists object slots from the head of the load onwards; slot 0 ends the chain. Stopping at 10
    // entries keeps a chain that loops back on itself from hanging the test.
    static std::vector<int> load_of(int monster)
    {
        std::vector<int> load;
        for (int o = monster_list[monster].first_object; o != 0 && load.size() < 10; o = object_list[o].next_in_pile) {
            load.push_back(o);
        }
        return load;
    }
};

TEST_F(MonsterGridMoves, APreparedRecordEntersTheLevelOnItsGrid)
{
    // The orc goes first because it is neither a breeder nor a shimmering race. Both globals must
    // still be at rest after it, so later changes can be put down to the lantern and the dragon.
    const monster_instance orc = prepared(RACE_ORC);
    const int m = put_monster_copy_at_grid(2, LIT_X, &orc);
    ASSERT_GT(m, 0);
    const monster_instance &placed = monster_list[m];
    EXPECT_EQ(level_map.monster_index[2][LIT_X], m);
    EXPECT_EQ(placed.y, 2);
    EXPECT_EQ(placed.x, LIT_X);
    EXPECT_EQ(placed.hp, 10) << "the rest of the record is copied";
    // The player stands at (1, 1), so the stored distance must be the one from there to the new
    // grid.
    EXPECT_EQ(placed.distance, measure_grid_distance(1, 1, 2, LIT_X));
    EXPECT_EQ(placed.visible, 1) << "its visibility is worked out at once";
    EXPECT_EQ(tables.races[RACE_ORC].alive, 1);
    EXPECT_EQ(monster_live_count, 1);
    EXPECT_EQ(breeder_count, 0);
    EXPECT_FALSE(monster_shimmer_pending);

    const monster_instance breeder = prepared(RACE_LANTERN);
    ASSERT_GT(put_monster_copy_at_grid(3, DARK_X, &breeder), 0);
    EXPECT_EQ(breeder_count, 1);
    const monster_instance dragon = prepared(RACE_DRAGON);
    ASSERT_GT(put_monster_copy_at_grid(3, DARK_X + 1, &dragon), 0);
    EXPECT_TRUE(monster_shimmer_pending) << "a shimmering race is about";
}

TEST_F(MonsterGridMoves, APreparedRecordIsRefusedWhereItCannotStand)
{
    place_monster(RACE_ORC, 2, 2);
    // The count is set outright so that each refusal can be checked against a known value of 1.
    tables.races[RACE_ORC].alive = 1;
    struct refusal {
        const char *what;
        int y, x;
        int list_size;
    };
    // Width 16 means columns 0 to 15, so column 16 is the first one outside. In the last row a
    // list size of 2 leaves slots 0 and 1; slot 0 is never handed out and the orc has slot 1.
    const refusal cases[] = {
        {"a monster there", 2, 2, MONSTER_SLOTS},
        {"the player there", 1, 1, MONSTER_SLOTS},
        {"outside the level", 2, 16, MONSTER_SLOTS},
        {"above the level", -1, 3, MONSTER_SLOTS},
        {"no free slot", 3, 3, 2},
    };
    for (const refusal &c : cases) {
        SCOPED_TRACE(c.what);
        // The size is written anew for each case, so the shortage of slots affects just the row
        // that asks for it.
        tables.limits.monster_list_size = static_cast<std::uint16_t>(c.list_size);
        const monster_instance orc = prepared(RACE_ORC);
        EXPECT_EQ(put_monster_copy_at_grid(c.y, c.x, &orc), 0);
        EXPECT_EQ(tables.races[RACE_ORC].alive, 1);
        // One orc in slot 1 puts the high mark at 2. A refused placement that had already claimed
        // a slot would show up here.
        EXPECT_EQ(monster_high_mark, 2);
        EXPECT_EQ(level_map.monster_index[1][1], -1);
        EXPECT_EQ(level_map.monster_index[3][3], 0);
    }
}

// Says who stands on the two grids before the trade. A grid with no flag set is empty, and the
// second grid never starts with the player.
struct exchange_case {
    const char *what;
    bool first_is_player, first_is_monster;
    bool second_is_monster;
};

TEST_F(MonsterGridMoves, TwoGridsTradeTheirOccupants)
{
    const exchange_case cases[] = {
        {"monster to an empty grid", false, true, false},
        {"two monsters", false, true, true},
        {"the player to an empty grid", true, false, false},
        {"the player and a monster", true, false, true},
    };
    for (const exchange_case &c : cases) {
        SCOPED_TRACE(c.what);
        // Lowering the high mark drops the monsters of the previous case, and clearing the map
        // removes their indexes, so every case starts from an empty level.
        monster_high_mark = 1;
        clear_level_map();
        lay_out_level({
            "################",
            "#..............#",
            "#..............#",
            "#@.............#",
            "################",
        });
        light_area(0, 0, 4, 7);
        recompute_view();
        // The first grid is the player's, or a dark one far off; the second is lit and near.
        const int y1 = 3, x1 = c.first_is_player ? 1 : DARK_X;
        const int y2 = 2, x2 = 3;
        // These hold the map index of each occupant: -1 for the player, 0 for nobody, otherwise
        // the monster's slot. After the trade the two values must have changed places.
        int first = c.first_is_player ? -1 : 0;
        int second = 0;
        if (c.first_is_monster) {
            first = place_monster(RACE_ORC, y1, x1);
            // Visibility is cleared by hand, so a value of 1 afterwards must come from the
            // exchange itself.
            monster_list[first].visible = 0;
        }
        if (c.second_is_monster) {
            second = place_monster(RACE_ORC, y2, x2);
            monster_list[second].visible = 0;
        }
        // The pending flags are emptied so that the checks below see just what the exchange asks
        // for.
        player->pending_update = 0;
        player->pending_window = 0;

        exchange_grid_occupants(y1, x1, y2, x2);

        EXPECT_EQ(level_map.monster_index[y1][x1], second);
        EXPECT_EQ(level_map.monster_index[y2][x2], first);
        if (first > 0) {
            EXPECT_EQ(monster_list[first].y, y2);
            EXPECT_EQ(monster_list[first].x, x2);
            EXPECT_EQ(monster_list[first].distance, measure_grid_distance(player->grid_y, player->grid_x, y2, x2));
            EXPECT_EQ(monster_list[first].visible, 1) << "seen on its new, lit grid";
        }
        if (second > 0) {
            EXPECT_EQ(monster_list[second].y, y1);
            EXPECT_EQ(monster_list[second].x, x1);
            // The distance is taken from the player's grid after the trade. When player and
            // monster swap, that is (2, 3) and no longer (3, 1).
            EXPECT_EQ(monster_list[second].distance, measure_grid_distance(player->grid_y, player->grid_x, y1, x1));
        }
        if (c.first_is_player) {
            EXPECT_EQ(player->grid_y, y2);
            EXPECT_EQ(player->grid_x, x2);
            // Masking leaves room for other update bits; the three named ones must all be set once
            // the player has moved.
            EXPECT_EQ(player->pending_update & (UPDATE_PANEL | UPDATE_VIEW | UPDATE_MONSTER_DISTANCES),
                      UPDATE_PANEL | UPDATE_VIEW | UPDATE_MONSTER_DISTANCES);
            EXPECT_TRUE(player->pending_window & WINDOW_OVERVIEW);
        } else {
            EXPECT_EQ(player->grid_y, 3);
            EXPECT_EQ(player->grid_x, 1);
            EXPECT_EQ(player->pending_update & (UPDATE_PANEL | UPDATE_VIEW), 0u) << "the player did not move";
            EXPECT_FALSE(player->pending_window & WINDOW_OVERVIEW);
        }
    }
}

TEST_F(MonsterGridMoves, AnExchangeWithAGridOutsideTheLevelChangesNothing)
{
    // One call starts from a monster and the other from the player, and in both the second grid is
    // outside, so neither occupant may be lifted off its own grid.
    const int m = place_monster(RACE_ORC, 1, 14);
    exchange_grid_occupants(1, 14, 1, 16);
    exchange_grid_occupants(1, 1, -1, 1);
    EXPECT_EQ(level_map.monster_index[1][14], m);
    EXPECT_EQ(monster_list[m].x, 14);
    EXPECT_EQ(level_map.monster_index[1][1], -1);
    EXPECT_EQ(player->grid_y, 1);
    EXPECT_EQ(player->grid_x, 1);
}

TEST_F(MonsterGridMoves, ThePlayerIsSetDownOnlyWhereNoMonsterStands)
{
    const int m = place_monster(RACE_ORC, 2, 5);
    EXPECT_FALSE(put_player_at_grid(2, 5));
    EXPECT_EQ(level_map.monster_index[2][5], m);
    EXPECT_EQ(player->grid_y, 1);
    EXPECT_EQ(level_map.monster_index[1][1], -1);

    // LEVEL_MAX_HEIGHT is one past the last row of the map array. After each refusal the player's
    // old grid must still hold -1, so it may be freed only once the new grid is accepted.
    EXPECT_FALSE(put_player_at_grid(LEVEL_MAX_HEIGHT, 2));
    EXPECT_FALSE(put_player_at_grid(2, -1));
    EXPECT_EQ(level_map.monster_index[1][1], -1);

    ASSERT_TRUE(put_player_at_grid(3, 6));
    EXPECT_EQ(player->grid_y, 3);
    EXPECT_EQ(player->grid_x, 6);
    EXPECT_EQ(level_map.monster_index[3][6], -1);
    EXPECT_EQ(level_map.monster_index[1][1], 0) << "the grid left behind is free";
}

TEST_F(MonsterGridMoves, AGivenObjectHeadsTheMonstersLoadOrJoinsALikeOne)
{
    const int m = place_monster(RACE_ORC, 2, 5);
    object_instance sword{};
    sword.kind = KIND_SWORD;
    sword.tval = TVAL_SWORD;
    sword.number = 1;
    // The floor position and the mark start non-zero, so the zeros expected below show that they
    // are cleared when the monster takes the object.
    sword.y = 2;
    sword.x = 5;
    sword.marked = 1;

    const int first = give_object_to_monster(m, &sword);
    ASSERT_GT(first, 0);
    EXPECT_EQ(object_list[first].kind, KIND_SWORD);
    EXPECT_EQ(object_list[first].held_by_monster, m);
    EXPECT_EQ(object_list[first].y, 0);
    EXPECT_EQ(object_list[first].x, 0);
    EXPECT_EQ(object_list[first].marked, 0);
    EXPECT_EQ(load_of(m), std::vector<int>{first});

    const object_instance three = potions(3);
    const int potion = give_object_to_monster(m, &three);
    ASSERT_GT(potion, 0);
    EXPECT_EQ(load_of(m), (std::vector<int>{potion, first})) << "the new object heads the load";

    // Two potions join the three already carried: the same slot comes back, its number becomes 5
    // and the order of the load stays as it was.
    const object_instance two = potions(2);
    EXPECT_EQ(give_object_to_monster(m, &two), potion) << "like potions share a slot";
    EXPECT_EQ(object_list[potion].number, 5);
    EXPECT_EQ(load_of(m), (std::vector<int>{potion, first}));

    const int second_sword = give_object_to_monster(m, &sword);
    ASSERT_GT(second_sword, 0);
    EXPECT_NE(second_sword, first) << "unknown swords never stack";
    EXPECT_EQ(load_of(m), (std::vector<int>{second_sword, potion, first}));
    // Four gifts fill three slots: two swords and one stack of potions.
    EXPECT_EQ(object_live_count, 3);
}

TEST_F(MonsterGridMoves, AGiftThatFindsNoRoomIsRefused)
{
    const int m = place_monster(RACE_ORC, 2, 5);
    const object_instance one = potions(1);
    const int held = give_object_to_monster(m, &one);
    ASSERT_GT(held, 0);
    // With the list size cut down to the high mark there is no slot left above it, and the potion
    // fills the one below, so a new slot cannot be claimed.
    tables.limits.object_list_size = static_cast<std::uint16_t>(object_high_mark);

    object_instance sword{};
    sword.kind = KIND_SWORD;
    sword.tval = TVAL_SWORD;
    sword.number = 1;
    EXPECT_EQ(give_object_to_monster(m, &sword), 0) << "the object list is full";
    EXPECT_EQ(load_of(m), std::vector<int>{held});
    EXPECT_EQ(give_object_to_monster(m, &one), held) << "stacking needs no new slot";
    EXPECT_EQ(object_list[held].number, 2);

    // Slot 0 is never a monster, and the high mark is the first slot past those in use.
    EXPECT_EQ(give_object_to_monster(0, &one), 0);
    EXPECT_EQ(give_object_to_monster(monster_high_mark, &one), 0);
    // Race 0 is what marks a slot as free. The slot still lies below the high mark, so a range
    // check alone would let it through.
    monster_list[m].race = 0;
    EXPECT_EQ(give_object_to_monster(m, &one), 0) << "a free slot holds nothing";
}

}  // namespace
