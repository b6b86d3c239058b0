// Floor piles over the test data set on small hand-made levels: the stacking rules,
// putting objects down (merging, the pile limit, "adult_no_stacking", squelched objects
// last), scattering a drop near a grid (where it may land, ties, breakage, the message
// under the player, artifacts that look further and are never lost while room is left),
// what level generation makes on the floor, and traps and doors.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/message_log.h"
#include "objects/floor_piles.h"
#include "objects/object_creation.h"
#include "objects/object_names.h"
#include "objects/random_artifacts.h"
#include "objects/squelch.h"
#include "support/object_world.h"

namespace {

using object_world::data_set;

// Exercises the floor by building object records by value, putting or scattering them on a level,
// and reading the piles back. put_object_on_grid answers with an index into object_list, or 0 when
// it refuses, while the effect of scatter_object_near is read from the piles, the message log and
// the created mark of an artifact. Level, object list, kinds, artifacts and options are global
// state, so a test lays out its level before it drops anything. Several tests also undo by hand
// what they changed in those tables.
constexpr int ARTIFACT_NEEDLE = 10;   // a dagger
// Used for two rules: the quest artifact is placed at this depth, and no trap door may appear
// there.
constexpr int QUEST_DEPTH = 30;       // a fixed quest of the test data set

// The level is 11 rows by 21 columns with the player at (5, 10), so a drop at that spot falls
// under the player and has open floor on every side.
const std::vector<std::string> open_room = {
    "#####################",
    "#...................#",
    "#...................#",
    "#...................#",
    "#...................#",
    "#.........@.........#",
    "#...................#",
    "#...................#",
    "#...................#",
    "#...................#",
    "#####################",
};

// The helpers hand out loose records: nothing is on the floor until a test puts or scatters it,
// and one record can be dropped many times.
class FloorPiles : public object_world::started_game {
protected:
    static void SetUpTestSuite() { start_game(data_set::fixtures); }
    static void TearDownTestSuite() { stop_game(); }

    // Daggers not yet identified never stack with one another.
    static object_instance plain_dagger() { return object_of(TVAL_SWORD, 1); }

    static object_instance artifact_dagger()
    {
        object_instance dagger = plain_dagger();
        dagger.name1 = ARTIFACT_NEEDLE;
        // Marked as existing before it is dropped, because the loss tests expect this to fall back
        // to 0, which would prove nothing if it had started there.
        artifact_info[ARTIFACT_NEEDLE].created = 1;
        init_object_from_artifact(&dagger, ARTIFACT_NEEDLE);
        return dagger;
    }

    static object_instance potions(int number)
    {
        object_instance potion = object_of(TVAL_POTION, 1);
        potion.number = static_cast<byte>(number);
        return potion;
    }

    // Builds the expected loss message with the game's own naming function, so the tests do not
    // depend on how an object's name is worded.
    static std::string lost_text(const object_instance &object)
    {
        char name[160];
        format_object_name(name, sizeof name, &object, false, 0);
        return std::string(name) + "は消えた。";
    }

    // Where every floor object lies, by grid.
    static std::map<std::pair<int, int>, int> floor_counts()
    {
        std::map<std::pair<int, int>, int> counts;
        for (int y = 0; y < player->level_height; y++) {
            for (int x = 0; x < player->level_width; x++) {
                const int n = static_cast<int>(pile_at(y, x).size());
                // Empty grids are left out, so the size of the map is the number of grids in use
                // and an empty map means a bare floor.
                if (n) counts[{y, x}] = n;
            }
        }
        return counts;
    }
};

// --- stacking ---

TEST_F(FloorPiles, StackingFollowsKnowledgeBonusesNotesAndCounts)
{
    object_instance a = plain_dagger(), b = plain_dagger();
    EXPECT_FALSE(test_objects_stack(&a, &b));   // swords must be known
    mark_object_known(&a);
    mark_object_known(&b);
    EXPECT_TRUE(test_objects_stack(&a, &b));
    // Each difference is taken back before the next one is made, so every refusal has a single
    // cause.
    b.to_h = 1;
    EXPECT_FALSE(test_objects_stack(&a, &b));
    b.to_h = a.to_h;
    b.name2 = 1;
    EXPECT_FALSE(test_objects_stack(&a, &b));
    b.name2 = 0;
    b.ident |= IDENT_CURSED;
    EXPECT_FALSE(test_objects_stack(&a, &b));

    object_instance p = potions(60), q = potions(40);
    EXPECT_FALSE(test_objects_stack(&p, &q));   // 100 together is too many
    // 59 and 40 make 99, the largest total that may still form one stack.
    p.number = 59;
    EXPECT_TRUE(test_objects_stack(&p, &q));    // unknown potions stack

    // Notes and discounts.
    struct note_case {
        std::int16_t inscription_a, inscription_b;
        byte discount_a, discount_b;
        bool force_notes, force_costs, stacks;
    };
    // Two different inscriptions never stack, even with both options on, while an inscription
    // against none needs force_notes. Discounts of 105 and 106 follow the same rule as notes: 105
    // against 0 obeys force_notes and ignores force_costs. Lower discounts such as 10 and 20 obey
    // force_costs instead. Equal values stack with both options off.
    const note_case cases[] = {
        {1, 2, 0, 0, true, true, false},       {1, 0, 0, 0, false, false, false}, {1, 0, 0, 0, true, false, true},
        {0, 0, 105, 106, true, true, false},   {0, 0, 105, 0, true, false, true}, {0, 0, 105, 0, false, true, false},
        {0, 0, 105, 20, true, true, false},    {0, 0, 10, 20, false, true, true}, {0, 0, 10, 20, true, false, false},
        {0, 0, 105, 105, false, false, true},
    };
    for (const note_case &c : cases) {
        option(OPT_stack_force_notes, c.force_notes);
        option(OPT_stack_force_costs, c.force_costs);
        // Unknown potions of one kind stack by themselves, so the notes and discounts set below
        // are all that can keep these two apart.
        object_instance x = potions(1), y = potions(1);
        x.inscription = c.inscription_a;
        y.inscription = c.inscription_b;
        x.discount = c.discount_a;
        y.discount = c.discount_b;
        EXPECT_EQ(test_objects_stack(&x, &y), c.stacks)
            << c.inscription_a << "/" << c.inscription_b << " " << int(c.discount_a) << "/" << int(c.discount_b);
    }

    // A charged wand that is known takes an empty one that is only known to be empty.
    object_instance wand{}, empty{};
    // The wands borrow a potion's kind and only their tval is changed. Both share the kind, so
    // what is tested is what the player knows of them.
    wand.kind = empty.kind = static_cast<std::int16_t>(kind_of(TVAL_POTION, 1));
    wand.tval = empty.tval = TVAL_WAND;
    wand.number = empty.number = 1;
    wand.ident = IDENT_KNOWN;
    wand.pval = 7;
    EXPECT_FALSE(test_objects_stack(&wand, &empty));
    empty.ident = IDENT_KNOWN_EMPTY;
    ASSERT_TRUE(test_objects_stack(&wand, &empty));
    // Given charges only after the stacking test, to show that the merge adds them: 7 and 3 make
    // 10.
    empty.pval = 3;
    merge_object_stacks(&wand, &empty);
    EXPECT_EQ(wand.number, 2);
    EXPECT_EQ(wand.pval, 10);

    // Rods of a kind with a recharge time of 30: two make 60 and their timeouts add.
    object_entry &kind = object_info[kind_of(TVAL_FOOD, 35)];
    // The rods borrow a food kind from the shared table, so its own pval is kept here and put back
    // after the merge.
    const std::int16_t saved = kind.pval;
    kind.pval = 30;
    object_instance rod{}, other{};
    rod.kind = other.kind = static_cast<std::int16_t>(kind_of(TVAL_FOOD, 35));
    rod.tval = other.tval = TVAL_ROD;
    rod.number = other.number = 1;
    rod.pval = other.pval = 30;
    rod.timeout = 5;
    other.timeout = 12;
    ASSERT_TRUE(test_objects_stack(&rod, &other));
    merge_object_stacks(&rod, &other);
    EXPECT_EQ(rod.pval, 60);
    EXPECT_EQ(rod.timeout, 17);
    kind.pval = saved;

    // The two records are built alike and differ in nothing set here, yet chests must stay apart.
    object_instance chest = plain_dagger(), chest2 = plain_dagger();
    chest.tval = chest2.tval = TVAL_CHEST;
    EXPECT_FALSE(test_objects_stack(&chest, &chest2));
}

// --- putting objects down ---

TEST_F(FloorPiles, PuttingDownMergesIntoATwinAndKeepsThePileLength)
{
    lay_out_level(open_room);
    const object_instance dagger = plain_dagger();
    const object_instance two = potions(2);
    ASSERT_NE(put_object_on_grid(3, 3, &two), 0);
    const int dagger_index = put_object_on_grid(3, 3, &dagger);
    ASSERT_NE(dagger_index, 0);
    // A pile is listed from the top, so front() is the object put down last.
    EXPECT_EQ(pile_at(3, 3).front(), dagger_index);   // the new object goes on top

    const object_instance three = potions(3);
    // A merge returns the index of the stack that was already lying there. The pile keeps its two
    // entries and the potions go from 2 to 5.
    const int merged = put_object_on_grid(3, 3, &three);
    EXPECT_EQ(pile_at(3, 3).size(), 2u);
    EXPECT_EQ(object_list[merged].number, 5);
    EXPECT_EQ(object_list[merged].tval, TVAL_POTION);
    EXPECT_EQ(object_list[dagger_index].y, 3);
    EXPECT_EQ(object_list[dagger_index].x, 3);
    EXPECT_EQ(object_list[dagger_index].held_by_monster, 0);

    EXPECT_EQ(put_object_on_grid(-1, 3, &dagger), 0);    // nothing goes outside the level
    // The level is 21 columns wide, so column 40 is well outside. The answer is 0, as for any
    // refusal.
    EXPECT_EQ(put_object_on_grid(3, 40, &dagger), 0);
}

TEST_F(FloorPiles, APileHoldsTwentyFourObjects)
{
    lay_out_level(open_room);
    const object_instance dagger = plain_dagger();
    // Unidentified daggers do not merge, so each one takes an entry of its own and the limit is
    // reached after exactly PILE_LIMIT of them.
    for (int i = 0; i < PILE_LIMIT; i++) ASSERT_NE(put_object_on_grid(5, 10, &dagger), 0) << i;
    EXPECT_EQ(put_object_on_grid(5, 10, &dagger), 0);
    EXPECT_EQ(pile_at(5, 10).size(), 24u);

    // Scattering onto the full pile puts the 25th beside it.
    scatter_object_near(&dagger, 0, 5, 10);
    EXPECT_EQ(pile_at(5, 10).size(), 24u);
    const auto counts = floor_counts();
    // Two grids are in use: the full pile and the one that received the extra dagger.
    EXPECT_EQ(counts.size(), 2u);
}

TEST_F(FloorPiles, WithoutStackingEachGridHoldsOneObject)
{
    option(OPT_adult_no_stacking, true);
    lay_out_level(open_room);
    const object_instance dagger = plain_dagger();
    ASSERT_NE(put_object_on_grid(5, 10, &dagger), 0);
    // The dagger on the grid cannot take in a second one, and a second entry is not allowed, so
    // the object is refused.
    EXPECT_EQ(put_object_on_grid(5, 10, &dagger), 0);
    // A twin still joins its stack.
    const object_instance two = potions(2);
    ASSERT_NE(put_object_on_grid(5, 12, &two), 0);
    // Joining a stack adds no entry to the grid, so the option does not stand in the way: 2 and 2
    // make 4.
    EXPECT_NE(put_object_on_grid(5, 12, &two), 0);
    EXPECT_EQ(object_list[pile_at(5, 12).front()].number, 4);

    for (int i = 0; i < 30; i++) scatter_object_near(&dagger, 0, 5, 10);
    // Daggers that found no free grid do not show up here. What counts is that no grid took a
    // second one.
    for (const auto &grid : floor_counts()) EXPECT_EQ(grid.second, 1) << grid.first.first << "," << grid.first.second;
    // The spot is occupied, but by a twin, so the drop stays there and the stack grows from 4 to
    // 6.
    scatter_object_near(&two, 0, 5, 12);
    EXPECT_EQ(object_list[pile_at(5, 12).front()].number, 6);
}

TEST_F(FloorPiles, SquelchedObjectsStayAtTheEndOfThePile)
{
    lay_out_level(open_room);
    object_entry &noise = object_info[kind_of(TVAL_SCROLL, 1)];
    // Both settings belong to the kind, not to the single scroll, so they apply to every scroll of
    // this kind and are cleared again at the end.
    noise.aware = 1;
    noise.squelch = SQUELCH_SETTING_MAX;
    const object_instance scroll = object_of(TVAL_SCROLL, 1);
    const object_instance dagger = plain_dagger();
    const object_instance two = potions(2);
    const int s = put_object_on_grid(4, 4, &scroll);
    const int d = put_object_on_grid(4, 4, &dagger);
    const int p = put_object_on_grid(4, 4, &two);
    EXPECT_EQ(pile_at(4, 4), (std::vector<int>{p, d, s}));
    noise.aware = 0;
    noise.squelch = 0;
}

// --- scattering ---

TEST_F(FloorPiles, DropsLandOnFloorInSightWithinReach)
{
    lay_out_level({
        "###############",
        "#.............#",
        "#....#........#",
        "#.....#.......#",
        "#.............#",
        "#...#..@...#..#",
        "#.............#",
        "#......##.....#",
        "#.............#",
        "###############",
    });
    const int y = 5, x = 7;
    const object_instance dagger = plain_dagger();
    // Far more daggers than the reach can comfortably take, to fill the grids nearby and force
    // some losses. The chance of -1 keeps breakage out of it, so a loss means lack of room.
    for (int i = 0; i < 400; i++) scatter_object_near(&dagger, -1, y, x);
    int placed = 0;
    for (const auto &grid : floor_counts()) {
        const int gy = grid.first.first, gx = grid.first.second;
        const int d2 = (gy - y) * (gy - y) + (gx - x) * (gx - x);
        // The reach is a squared distance of 10: an offset of 3 and 1 gives 9 + 1 = 10 and is
        // allowed, while 3 and 2 gives 13 and is not.
        EXPECT_LE(d2, 10) << gy << "," << gx;
        EXPECT_EQ(level_map.feature[gy][gx], FEAT_FLOOR) << gy << "," << gx;
        EXPECT_TRUE(test_line_of_sight(y, x, gy, gx)) << gy << "," << gx;
        // Scattering has to stop one short of the limit that put_object_on_grid allows, so it
        // builds piles of at most 23.
        EXPECT_LE(grid.second, PILE_LIMIT - 1);
        placed += grid.second;
    }
    // Whatever found no room was lost with its message.
    const int lost = 400 - placed;
    int lost_messages = 0;
    // The comparison counts as 1 or 0, so this adds up the daggers reported lost. Every dagger
    // must either lie on the floor or have its message.
    for (const std::string &text : logged_messages()) lost_messages += text == lost_text(dagger);
    EXPECT_EQ(lost, lost_messages);
    // Guards against a run in which nearly everything is lost, which would still pass the checks
    // above.
    EXPECT_GT(placed, 300);
}

TEST_F(FloorPiles, TiedGridsAreEquallyLikely)
{
    lay_out_level(open_room);
    const object_instance dagger = plain_dagger();
    ASSERT_NE(put_object_on_grid(5, 10, &dagger), 0);
    // The spot holds a dagger already, so its four neighbours score best alike.
    std::map<std::pair<int, int>, int> landed;
    for (int i = 0; i < 800; i++) {
        scatter_object_near(&dagger, 0, 5, 10);
        for (const auto &grid : floor_counts()) {
            if (grid.first == std::make_pair(5, 10)) continue;
            landed[grid.first]++;
            // Clears the grid so that all four neighbours are empty again for the next drop. The
            // loop runs over a map returned by floor_counts, so changing the floor does not
            // disturb it.
            destroy_objects_at_grid(grid.first.first, grid.first.second);
        }
    }
    ASSERT_EQ(landed.size(), 4u);
    for (const auto &grid : landed) {
        // The row and column offsets together make 1, so the four are the straight neighbours, not
        // the diagonal ones.
        EXPECT_EQ(std::abs(grid.first.first - 5) + std::abs(grid.first.second - 10), 1);
        // 800 drops over four grids give about 200 each, with a standard deviation near 12, so the
        // bounds of 140 and 260 leave almost five deviations on either side.
        EXPECT_GT(grid.second, 140);
        EXPECT_LT(grid.second, 260);
    }
}

TEST_F(FloorPiles, OnlyAMonstersDropUnderThePlayerIsTold)
{
    // The player's grid is the one piece of floor, so both drops must land there and differ only
    // in the chance passed.
    lay_out_level({
        "#####",
        "##@##",
        "#####",
    });
    const object_instance dagger = plain_dagger();
    scatter_object_near(&dagger, 0, 1, 2);
    EXPECT_EQ(pile_at(1, 2).size(), 1u);
    EXPECT_FALSE(message_logged("何かが足下に転がってきた。"));
    // A chance of -1 marks the drop as a monster's, which is what brings the message. The drop
    // with 0 before it stayed silent.
    scatter_object_near(&dagger, -1, 1, 2);
    EXPECT_EQ(pile_at(1, 2).size(), 2u);
    EXPECT_TRUE(message_logged("何かが足下に転がってきた。"));
}

TEST_F(FloorPiles, BreakageSparesArtifacts)
{
    lay_out_level(open_room);
    // In wizard mode a loss logs a second line with its reason in brackets, which lets the test
    // tell breakage from lack of room.
    player->wizard_mode = 1;
    const object_instance dagger = plain_dagger();
    // A chance of 100 breaks the object for certain, so one drop is enough and nothing depends on
    // luck.
    scatter_object_near(&dagger, 100, 5, 10);
    EXPECT_TRUE(floor_counts().empty());
    EXPECT_EQ(logged_messages(), (std::vector<std::string>{lost_text(dagger), "破損(破損)"}));

    const object_instance artifact = artifact_dagger();
    // The same chance that destroyed the plain dagger must leave the artifact whole and on the
    // very spot.
    scatter_object_near(&artifact, 100, 5, 10);
    ASSERT_EQ(pile_at(5, 10).size(), 1u);
    EXPECT_EQ(object_list[pile_at(5, 10).front()].name1, ARTIFACT_NEEDLE);
}

TEST_F(FloorPiles, WithNoRoomNearAnObjectIsLostButAnArtifactLooksFurther)
{
    // The drop falls inside rock; the only floor is far away.
    lay_out_level({
        "####################",
        "####################",
        "####################",
        "###############...##",
        "####################",
    });
    // The floor is at row 3, columns 15 to 17, at least 12 columns from the drop at (2, 3) and so
    // far beyond the normal reach.
    player->wizard_mode = 1;
    const object_instance dagger = plain_dagger();
    scatter_object_near(&dagger, -1, 2, 3);
    EXPECT_TRUE(floor_counts().empty());
    EXPECT_EQ(logged_messages(), (std::vector<std::string>{lost_text(dagger), "破損(床上に隙間がない)"}));

    // Three artifacts for three floor grids: they use up all the room, which sets up the loss
    // tested after them.
    for (int i = 0; i < 3; i++) {
        const object_instance artifact = artifact_dagger();
        scatter_object_near(&artifact, -1, 2, 3);
    }
    const auto counts = floor_counts();
    EXPECT_EQ(counts.size(), 3u);   // each to a floor grid of its own
    for (const auto &grid : counts) EXPECT_EQ(grid.first.first, 3);

    // With every floor grid taken the artifact is lost, and may be made again.
    release_message_log();
    // Freeing the log and allocating it again empties it, so the exact comparison below sees the
    // messages of the last drop alone.
    allocate_message_log();
    const object_instance artifact = artifact_dagger();
    scatter_object_near(&artifact, -1, 2, 3);
    // The reason differs from the plain dagger's: the artifact was lost after the wider search,
    // not for want of room nearby.
    EXPECT_EQ(logged_messages(), (std::vector<std::string>{lost_text(artifact), "破損(アイテムが多すぎ)"}));
    EXPECT_EQ(artifact_info[ARTIFACT_NEEDLE].created, 0);
}

TEST_F(FloorPiles, AFullObjectListLosesTheDropAndFreesItsArtifact)
{
    lay_out_level(open_room);
    const int capacity = game_limits->object_list_size;
    // Fakes a full list by giving every record a kind. Index 0 is left alone, since it stands for
    // no object.
    for (int i = 1; i < capacity; i++) object_list[i].kind = 1;
    // The high mark and the live count must agree with the faked records: no index is left above
    // the mark and none is free below it.
    object_high_mark = static_cast<std::int16_t>(capacity);
    object_live_count = static_cast<std::int16_t>(capacity - 1);

    const object_instance dagger = plain_dagger();
    EXPECT_EQ(put_object_on_grid(5, 10, &dagger), 0);
    const object_instance artifact = artifact_dagger();
    scatter_object_near(&artifact, -1, 5, 10);
    EXPECT_TRUE(message_logged(lost_text(artifact)));
    EXPECT_EQ(artifact_info[ARTIFACT_NEEDLE].created, 0);

    // The faked records lie on no grid, so they are cleared by hand together with both counters.
    // Otherwise later drops would find the list still full.
    for (int i = 1; i < capacity; i++) object_list[i].kind = 0;
    object_high_mark = 1;
    object_live_count = 0;
}

// --- what level generation makes ---

TEST_F(FloorPiles, GenerationMakesObjectsOnlyOnEmptyFloor)
{
    lay_out_level(open_room);
    set_depth(10);
    // Row 0 is the border, so neither an object nor gold may appear there.
    spawn_object_on_grid(0, 5, false, false, 0);   // the wall
    spawn_gold_on_grid(0, 6);
    EXPECT_TRUE(floor_counts().empty());

    spawn_object_on_grid(2, 2, true, false, 0);
    ASSERT_EQ(pile_at(2, 2).size(), 1u);
    spawn_object_on_grid(2, 2, false, false, 0);   // taken already
    spawn_gold_on_grid(2, 2);
    // The grid held one object already, so the second object and the gold both had to give way
    // instead of joining the pile.
    EXPECT_EQ(pile_at(2, 2).size(), 1u);

    spawn_gold_on_grid(2, 3);
    ASSERT_EQ(pile_at(2, 3).size(), 1u);
    EXPECT_EQ(object_list[pile_at(2, 3).front()].tval, TVAL_GOLD);

    // A drop type without a kind at this depth gives way to any kind, and never hangs.
    set_depth(1);
    spawn_object_on_grid(2, 4, false, false, 17);
    EXPECT_EQ(pile_at(2, 4).size(), 1u);

    drop_great_objects_near(7, 10, 3, true);
    int near = 0;
    for (const auto &grid : floor_counts()) {
        // The earlier objects lie in row 2, while a drop around row 7 reaches no higher than row
        // 4, so this counts the three new ones alone.
        if (grid.first.first >= 4) near += grid.second;
    }
    EXPECT_EQ(near, 3);
}

TEST_F(FloorPiles, TheQuestArtifactIsPlacedOnceItsSlotIsFilled)
{
    lay_out_level(open_room);
    set_depth(QUEST_DEPTH);
    // The artifact's slot is still empty, so even at the quest's depth nothing may be placed.
    place_quest_artifact(3, 3);
    EXPECT_TRUE(floor_counts().empty());

    const int slot = game_limits->quest_artifact_index;
    artifact_info[slot] = artifact_info[ARTIFACT_NEEDLE];
    // The copied record brings its created mark with it, which another test may have left at 1, so
    // it is cleared to let the artifact be made.
    artifact_info[slot].created = 0;
    place_quest_artifact(3, 3);
    ASSERT_EQ(pile_at(3, 3).size(), 1u);
    const object_instance &placed = object_list[pile_at(3, 3).front()];
    EXPECT_EQ(placed.name1, slot);
    EXPECT_TRUE(placed.ident & IDENT_QUEST_ITEM);
    EXPECT_TRUE(placed.ident & IDENT_FULLY_KNOWN);
    EXPECT_EQ(artifact_info[slot].created, 1);
    EXPECT_TRUE(level_is_special);
    // Empties the borrowed slot again, so the copy does not stay behind as a quest artifact for
    // later tests.
    wipe_artifact_slot(slot, true);
}

// --- traps and doors ---

TEST_F(FloorPiles, RevealedTrapsKeepToTheLevel)
{
    lay_out_level(open_room);
    struct trap_case {
        int depth, feeling;
        bool trap_door_allowed, feature_20_allowed;
    };
    // Ordinary depth allows both features. Depth 127 and the quest depth each rule out the trap
    // door, feature 16, and a feeling of 12 rules out feature 20 while leaving the trap door.
    const trap_case cases[] = {
        {10, 5, true, true},
        {127, 5, false, true},
        {QUEST_DEPTH, 5, false, true},
        {10, 12, true, false},
    };
    for (const trap_case &c : cases) {
        player->dungeon_level = static_cast<std::int16_t>(c.depth);
        level_feeling_state = static_cast<byte>(c.feeling);
        std::set<int> seen;
        // Enough draws to make absence meaningful: a trap with one chance in a hundred would be
        // missed about three times in ten million runs.
        for (int i = 0; i < 1500; i++) {
            // Revealing replaces the hidden trap with a real one, so the grid is set back before
            // every draw.
            set_grid_feature(4, 4, FEAT_HIDDEN_TRAP);
            reveal_hidden_trap(4, 4);
            const int feature = level_map.feature[4][4];
            ASSERT_GE(feature, FEAT_TRAP_FIRST);
            ASSERT_LE(feature, FEAT_TRAP_LAST);
            seen.insert(feature);
        }
        // Works both ways: an allowed feature must have turned up at least once, and a forbidden
        // one not at all.
        EXPECT_EQ(seen.count(16) == 1, c.trap_door_allowed) << c.depth;
        EXPECT_EQ(seen.count(20) == 1, c.feature_20_allowed) << c.depth;
    }
    // Only a hidden trap is revealed.
    reveal_hidden_trap(4, 5);
    EXPECT_EQ(level_map.feature[4][5], FEAT_FLOOR);

    // Hidden traps go only on empty floor.
    const object_instance dagger = plain_dagger();
    put_object_on_grid(6, 6, &dagger);
    // Marks the grid as occupied without making a monster. The number has no record behind it, so
    // it is taken away again at the end.
    level_map.monster_index[6][7] = 3;
    place_hidden_trap(6, 6);
    place_hidden_trap(6, 7);
    place_hidden_trap(0, 0);
    // The one grid with neither object, monster nor wall. It shows that the refusals before it
    // come from the grids themselves.
    place_hidden_trap(6, 8);
    EXPECT_EQ(level_map.feature[6][6], FEAT_FLOOR);
    EXPECT_EQ(level_map.feature[6][7], FEAT_FLOOR);
    EXPECT_EQ(level_map.feature[0][0], FEAT_PERMANENT_FIRST);
    EXPECT_EQ(level_map.feature[6][8], FEAT_HIDDEN_TRAP);
    level_map.monster_index[6][7] = 0;
}

TEST_F(FloorPiles, DoorsComeInTheirProportions)
{
    lay_out_level(open_room);
    std::map<int, int> shut, any;
    // Both doors are placed over the door of the round before, so the same two grids serve for all
    // the draws.
    for (int i = 0; i < 8000; i++) {
        place_shut_door(3, 3);
        shut[level_map.feature[3][3]]++;
        place_door_of_random_kind(3, 4);
        any[level_map.feature[3][4]]++;
    }
    for (const auto &entry : shut) {
        EXPECT_GE(entry.first, FEAT_CLOSED_DOOR_FIRST);
        EXPECT_LE(entry.first, FEAT_CLOSED_DOOR_LAST);
    }
    // Three quarters of 8000 is 6000. The standard deviation is about 39, so a margin of 250 fails
    // on a changed proportion and hardly ever by chance.
    EXPECT_NEAR(shut[FEAT_CLOSED_DOOR_FIRST], 6000, 250);
    int locked = 0;
    for (int f = 33; f <= 39; f++) locked += shut[f];
    // The seven features from 33 to 39 together make just under a quarter, 1980 of 8000. With the
    // 6000 above, that leaves about 20 for the remaining shut doors.
    EXPECT_NEAR(locked, 1980, 200);

    // Open, broken and secret doors come at 30, 10 and 20 in a hundred, which leaves about 3200 of
    // the 8000 for the shut ones.
    EXPECT_NEAR(any[FEAT_OPEN_DOOR], 2400, 200);
    EXPECT_NEAR(any[FEAT_BROKEN_DOOR], 800, 120);
    EXPECT_NEAR(any[FEAT_SECRET_DOOR], 1600, 150);
    place_hidden_door(3, 5);
    EXPECT_EQ(level_map.feature[3][5], FEAT_SECRET_DOOR);
    // A secret door has to stop sight as well as carry its feature, or the player could see past
    // it.
    EXPECT_TRUE(level_map.grid_info[3][5] & GRID_BLOCKS_SIGHT);
}

}  // namespace
