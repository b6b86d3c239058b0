// The level's object list: slot claiming, pile links on grids and in monsters' loads,
// deletion, record moves, compaction and the wipe when the level is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/message_log.h"
#include "core/random.h"
#include "data/data_state.h"
#include "frontend/headless/headless_term.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/world_state.h"

namespace {

constexpr int KIND_POTION = 1;      // level 1
constexpr int KIND_SWORD = 2;       // level 1
constexpr int KIND_DEEP = 3;        // level 60: only late passes reach it
constexpr int KIND_SQUELCHED = 4;   // aware, set to be squelched
constexpr int KIND_EASY = 5;        // known on sight once aware
// Index 0 is counted but is never a real kind: a slot whose kind is 0 counts as free, so the
// usable kinds run from 1 to 5.
constexpr int KIND_COUNT = 6;

constexpr int RACE_ORC = 1;
constexpr int RACE_COUNT = 2;

// Artifacts 1 and 2 come from the data file, 3 is the quest slot, 4 and 5 player-made.
constexpr int ARTIFACT_COUNT = 6;
constexpr int QUEST_ARTIFACT = 3;

// Rows 0 to 19 and columns 0 to 59 are on the level. The out-of-range tests use row 20 and column
// 60 as the first values past the edge.
constexpr int LEVEL_HEIGHT = 20;
constexpr int LEVEL_WIDTH = 60;
// Standing near the left edge lets the compaction tests choose their distances: an object in
// column 50 is 45 columns away, one in column 6 is next to the player.
constexpr int PLAYER_Y = 10;
constexpr int PLAYER_X = 5;

// Points the game's global tables at vectors owned by the fixture. drop() and give() claim slots
// through the real code but thread the links by hand, so the walks in pile_at() and load_of() have
// a known right answer. expect_links_consistent() then compares slots, links and counters after
// the call under test.
class ObjectList : public ::testing::Test {
protected:
    scoped_headless_terminal screen{80, 24};
    limits_entry limits{};
    // The parentheses call the sizing constructor. A member initializer may not be written with
    // bare parentheses, hence the longer form.
    std::vector<object_entry> kinds = std::vector<object_entry>(KIND_COUNT);
    std::vector<monster_entry> races = std::vector<monster_entry>(RACE_COUNT);
    std::vector<artifact_entry> artifacts = std::vector<artifact_entry>(ARTIFACT_COUNT);
    std::vector<object_instance> objects;
    std::vector<monster_instance> monsters = std::vector<monster_instance>(16);

    void SetUp() override
    {
        *player = player_record{};
        // All options are cleared first, so auto_more is the only one on until a test sets
        // another.
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
        player_settings.option_bytes[OPT_auto_more] = 1;
        message_line_state = message_line_state_record{};
        // logged() reads this log, and TearDown() gives it back, so each test starts with no
        // messages from the one before.
        allocate_message_log();
        character_exists = true;
        level_exists = true;
        random_state.quick_mode = 0;
        // With a fixed seed, any random draw made while compacting is the same on every run, and a
        // failure can be repeated.
        seed_random_state(4242);

        kinds[KIND_POTION].level = 1;
        kinds[KIND_SWORD].level = 1;
        kinds[KIND_DEEP].level = 60;
        kinds[KIND_SQUELCHED].level = 1;
        kinds[KIND_SQUELCHED].aware = 1;
        kinds[KIND_SQUELCHED].squelch = 3;
        kinds[KIND_EASY].flags[2] = 0x02000000;   // EASY_KNOW
        kinds[KIND_EASY].aware = 1;
        races[RACE_ORC].level = 5;
        // A cost above 0 lets the wipe tests see a record being freed, because freeing sets the
        // cost to 0.
        for (artifact_entry &a : artifacts) a.cost = 1000;

        limits.object_count = KIND_COUNT;
        limits.monster_count = RACE_COUNT;
        limits.artifact_count = ARTIFACT_COUNT;
        limits.first_normal_artifact = 1;
        limits.quest_artifact_index = QUEST_ARTIFACT;
        limits.last_artifact_index = ARTIFACT_COUNT - 1;
        limits.monster_list_size = static_cast<std::uint16_t>(monsters.size());
        game_limits = &limits;
        object_info = kinds.data();
        monster_info = races.data();
        artifact_info = artifacts.data();
        monster_list = monsters.data();
        // A high mark of 1 means an empty list. Slot 0 is never handed out, since 0 is the link
        // value that ends a chain.
        monster_high_mark = 1;
        monster_live_count = 0;
        make_list(64);

        // The map is cleared before the player is placed, so that the clearing cannot undo the
        // mark put on the player's grid below.
        clear_level_map();
        player->level_height = LEVEL_HEIGHT;
        player->level_width = LEVEL_WIDTH;
        player->grid_y = PLAYER_Y;
        player->grid_x = PLAYER_X;
        // The player's grid holds -1, where place_monster() would write a positive slot number.
        level_map.monster_index[PLAYER_Y][PLAYER_X] = -1;
    }

    void TearDown() override
    {
        // The vectors die with the fixture, so no global may go on pointing into them. High marks
        // of 1 and counts of 0 make a loop over the slots run zero times.
        object_list = nullptr;
        object_high_mark = 1;
        object_live_count = 0;
        monster_list = nullptr;
        monster_high_mark = 1;
        monster_live_count = 0;
        game_limits = nullptr;
        object_info = nullptr;
        monster_info = nullptr;
        artifact_info = nullptr;
        clear_level_map();
        release_message_log();
        character_exists = false;
        level_exists = false;
        *player = player_record{};
    }

    // An empty list of that many slots (slot 0 among them).
    void make_list(int size)
    {
        // assign() may move the storage, so object_list has to be set again after it. A size of 6
        // gives five usable slots, 1 to 5. The map is not touched here.
        objects.assign(size, object_instance{});
        limits.object_list_size = static_cast<std::uint16_t>(size);
        object_list = objects.data();
        object_high_mark = 1;
        object_live_count = 0;
    }

    // A new object on top of the pile of (y, x), as a floor drop puts it there.
    static int drop(int kind, int y, int x)
    {
        // The claim only reserves the slot and counts it as live. The slot still reads as free
        // until a kind is written, so the caller must set one.
        const int o = claim_object_slot();
        // The ASSERT macros need a function that returns void, so a helper that returns the slot
        // can only use EXPECT.
        EXPECT_NE(o, 0);
        object_instance &object = object_list[o];
        object.kind = static_cast<std::int16_t>(kind);
        object.number = 1;
        object.y = static_cast<byte>(y);
        object.x = static_cast<byte>(x);
        // The old head must be read before it is overwritten on the next line, or the object would
        // link to itself. With slot 1 on the grid, dropping slot 2 gives the pile 2, 1.
        object.next_in_pile = level_map.object_index[y][x];
        level_map.object_index[y][x] = static_cast<std::int16_t>(o);
        return o;
    }

    // The monster's record and the map must name each other, so the coordinates go into the record
    // and the slot number into the grid.
    static int place_monster(int y, int x)
    {
        const int m = claim_monster_slot();
        EXPECT_NE(m, 0);
        monster_list[m].race = RACE_ORC;
        monster_list[m].y = static_cast<byte>(y);
        monster_list[m].x = static_cast<byte>(x);
        level_map.monster_index[y][x] = static_cast<std::int16_t>(m);
        return m;
    }

    // A new object at the head of the monster's load.
    static int give(int monster, int kind)
    {
        const int o = claim_object_slot();
        EXPECT_NE(o, 0);
        object_instance &object = object_list[o];
        object.kind = static_cast<std::int16_t>(kind);
        object.number = 1;
        // This field decides which chain the object belongs to: 0 means a grid's pile, anything
        // else the load of that monster. The object's own y and x are not set here.
        object.held_by_monster = static_cast<std::int16_t>(monster);
        object.next_in_pile = monster_list[monster].first_object;
        monster_list[monster].first_object = static_cast<std::int16_t>(o);
        return o;
    }

    // Lists slots from the top down, so the latest drop comes first.
    static std::vector<int> pile_at(int y, int x)
    {
        std::vector<int> pile;
        // The cap of 1000 ends the walk if the links run in a circle, so a broken pile fails a
        // comparison instead of hanging the test.
        for (int o = get_first_object_at_grid(y, x); o != 0 && pile.size() < 1000; o = get_next_object_in_pile(o)) {
            pile.push_back(o);
        }
        return pile;
    }

    // Works as pile_at() does, but starts from the monster's first object, so the latest gift
    // comes first.
    static std::vector<int> load_of(int monster)
    {
        std::vector<int> load;
        for (int o = monster_list[monster].first_object; o != 0 && load.size() < 1000; o = get_next_object_in_pile(o)) {
            load.push_back(o);
        }
        return load;
    }

    // Every live object is reached exactly once, from its own grid or its own monster, and
    // nothing else is reached; the live count and high mark agree with the slots.
    static void expect_links_consistent()
    {
        std::set<int> reached;
        auto reach = [&](int o) {
            EXPECT_TRUE(o > 0 && o < object_high_mark) << "link to slot " << o;
            // A bad link has been reported by now. Leaving here keeps it from being used as an
            // index into the list below.
            if (o <= 0 || o >= object_high_mark) return;
            EXPECT_NE(object_list[o].kind, 0) << "link to the free slot " << o;
            // insert() reports false in its second member when the slot is already in the set,
            // which happens when two chains share an object.
            EXPECT_TRUE(reached.insert(o).second) << "slot " << o << " reached twice";
        };
        for (int y = 0; y < LEVEL_MAX_HEIGHT; y++) {
            for (int x = 0; x < LEVEL_MAX_WIDTH; x++) {
                for (int o : pile_at(y, x)) {
                    reach(o);
                    EXPECT_EQ(object_list[o].held_by_monster, 0);
                    EXPECT_EQ(object_list[o].y, y);
                    EXPECT_EQ(object_list[o].x, x);
                }
            }
        }
        for (int m = 1; m < monster_high_mark; m++) {
            for (int o : load_of(m)) {
                reach(o);
                EXPECT_EQ(object_list[o].held_by_monster, m);
            }
        }
        // The walks above prove that each link leads to a live object. This loop checks the
        // opposite direction, so that an object which has lost its link is found too.
        int live = 0;
        for (int o = 1; o < object_high_mark; o++) {
            if (object_list[o].kind == 0) continue;
            live++;
            EXPECT_TRUE(reached.count(o)) << "slot " << o << " lies in no pile";
        }
        EXPECT_EQ(live, object_live_count);
    }

    static int count_free_below_high_mark()
    {
        int free = 0;
        for (int o = 1; o < object_high_mark; o++) free += object_list[o].kind == 0;
        return free;
    }

    // Compares the whole text of each message, from the newest on, so a message that merely
    // contains the text does not count.
    static bool logged(const char *text)
    {
        for (int age = 0; age < count_messages(); age++) {
            if (std::string(fetch_message_text(age)) == text) return true;
        }
        return false;
    }
};

// ---------------------------------------------------------------- claiming slots

TEST_F(ObjectList, ClaimTakesTheHighMarkThenTheLowestFreeSlot)
{
    // Five drops fill slots 1 to 5 and bring the high mark to 6, the size of the list. From then
    // on a claim can only succeed by finding a hole.
    make_list(6);
    for (int expected = 1; expected <= 5; expected++) EXPECT_EQ(drop(KIND_POTION, 3, 3 + expected), expected);
    EXPECT_EQ(object_high_mark, 6);

    // Slot 4 is freed before slot 2, so getting 2 back first shows that the lowest hole wins, not
    // the one freed earliest.
    destroy_object_by_index(4);
    destroy_object_by_index(2);
    EXPECT_EQ(object_live_count, 3);

    EXPECT_EQ(drop(KIND_POTION, 4, 4), 2);
    EXPECT_EQ(drop(KIND_POTION, 4, 5), 4);
    EXPECT_EQ(object_high_mark, 6);
    EXPECT_EQ(object_live_count, 5);
    expect_links_consistent();
}

TEST_F(ObjectList, AFullListGivesNoSlotAndSaysSoOnlyOnceALevelExists)
{
    // Japanese for "too many items".
    const char *too_many = "アイテムが多すぎる！";
    for (bool level : {false, true}) {
        SCOPED_TRACE(level ? "a level exists" : "no level yet");
        // A fresh log for each case keeps logged() from finding a message left by the case before.
        release_message_log();
        allocate_message_log();
        // Three slots leave two usable ones, which the two drops fill.
        make_list(3);
        level_exists = level;
        drop(KIND_POTION, 2, 2);
        drop(KIND_POTION, 2, 2);
        EXPECT_EQ(claim_object_slot(), 0);
        EXPECT_EQ(object_live_count, 2);
        EXPECT_EQ(object_high_mark, 3);
        EXPECT_EQ(logged(too_many), level);
    }
}

TEST_F(ObjectList, ALimitsSizeBeyondSixteenBitIndexesIsNeverOverrun)
{
    // Pile links are 16-bit: a list of more than 32767 slots only hands out what they name.
    make_list(40000);
    // Slots 1 to 32766 are filled directly, and the counters set to match. With no hole below the
    // mark, the claim could only take slot 32767 or higher. It must return 0 although the list
    // itself still has room.
    for (int o = 1; o < INT16_MAX; o++) object_list[o].kind = KIND_POTION;
    object_high_mark = INT16_MAX;
    object_live_count = INT16_MAX - 1;
    EXPECT_EQ(claim_object_slot(), 0);
    EXPECT_EQ(object_high_mark, INT16_MAX);
}

// ---------------------------------------------------------------- piles

TEST_F(ObjectList, DestroyingAnObjectMendsItsGridPile)
{
    struct destroy_case {
        const char *name;
        int position;   // 0 the head of the pile
    };
    const destroy_case cases[] = {{"the head", 0}, {"the middle", 1}, {"the tail", 2}};
    for (const destroy_case &c : cases) {
        SCOPED_TRACE(c.name);
        make_list(16);
        // make_list() leaves the map alone, so the grid would still name a slot from the previous
        // case.
        clear_level_map();
        // Each drop goes on top, so the order of the calls is the reverse of the pile: slots 1, 2,
        // 3 are read back as 3, 2, 1.
        const int bottom = drop(KIND_POTION, 5, 5);
        const int middle = drop(KIND_SWORD, 5, 5);
        const int top = drop(KIND_POTION, 5, 5);
        std::vector<int> pile{top, middle, bottom};
        // The position in the case indexes this vector, so a wrong starting pile ends the test
        // here instead of giving misleading failures further down.
        ASSERT_EQ(pile_at(5, 5), pile);

        destroy_object_by_index(pile[c.position]);
        EXPECT_EQ(object_list[pile[c.position]].kind, 0);
        // The same removal on the expected order: taking position 1 out of 3, 2, 1 must leave 3,
        // 1, with slot 3 now linked to slot 1.
        pile.erase(pile.begin() + c.position);
        EXPECT_EQ(pile_at(5, 5), pile);
        EXPECT_EQ(object_live_count, 2);
        expect_links_consistent();
    }
}

TEST_F(ObjectList, DestroyingACarriedObjectMendsTheMonstersLoad)
{
    const int m = place_monster(4, 20);
    const int last = give(m, KIND_POTION);
    const int first = give(m, KIND_SWORD);
    // This object shares the monster's coordinates but has no holder, so a deletion that looked
    // only at the position would search the wrong chain.
    const int floor = drop(KIND_POTION, 4, 20);

    destroy_object_by_index(first);
    EXPECT_EQ(load_of(m), std::vector<int>{last});
    EXPECT_EQ(pile_at(4, 20), std::vector<int>{floor}) << "the grid under the monster keeps its own pile";
    // The last carried object has no successor, so the monster's head link must become 0.
    destroy_object_by_index(last);
    EXPECT_EQ(monster_list[m].first_object, 0);
    expect_links_consistent();
}

TEST_F(ObjectList, DestroyingAFreeOrOutOfRangeSlotChangesNothing)
{
    drop(KIND_POTION, 2, 2);
    // One object is live in a list of 64. Slot 2 is free and sits right at the high mark, 63 is
    // the last slot, 64 the first past the end, and 0 is never an object.
    for (int bad : {-1, 0, 2, 63, 64, 30000}) destroy_object_by_index(bad);
    EXPECT_EQ(object_live_count, 1);
    EXPECT_EQ(object_high_mark, 2);
    // Both lookups answer 0 for bad input, which a walk reads as the end of the chain.
    EXPECT_EQ(get_next_object_in_pile(-5), 0);
    EXPECT_EQ(get_first_object_at_grid(LEVEL_HEIGHT, 0), 0);
    expect_links_consistent();
}

TEST_F(ObjectList, DestroyingAGridPileTakesTheWholePileOnly)
{
    drop(KIND_POTION, 6, 6);
    drop(KIND_SWORD, 6, 6);
    drop(KIND_POTION, 6, 6);
    const int neighbour = drop(KIND_SWORD, 6, 7);

    destroy_objects_at_grid(6, 6);
    EXPECT_EQ(get_first_object_at_grid(6, 6), 0);
    EXPECT_EQ(object_live_count, 1);
    EXPECT_EQ(pile_at(6, 7), std::vector<int>{neighbour});

    // Row -1 and column 60 lie off the level, and the call must do nothing for them.
    destroy_objects_at_grid(-1, 6);
    destroy_objects_at_grid(6, LEVEL_WIDTH);
    EXPECT_EQ(object_live_count, 1);
    expect_links_consistent();
}

TEST_F(ObjectList, ABrokenPileLinkEndsTheWalkInsteadOfLooping)
{
    const int a = drop(KIND_POTION, 7, 7);
    const int b = drop(KIND_POTION, 7, 7);
    object_list[a].next_in_pile = static_cast<std::int16_t>(b);   // b -> a -> b -> ...
    // An object that names the grid but lies in no pile: looking for it walks the loop.
    const int stray = drop(KIND_SWORD, 8, 8);
    level_map.object_index[8][8] = 0;
    object_list[stray].y = 7;
    unlink_object_from_pile(stray);
    destroy_object_by_index(stray);
    EXPECT_EQ(object_list[stray].kind, 0);

    // The chain between a and b never comes to a link of 0, yet the call must return with both
    // slots freed and the count back at 0.
    destroy_objects_at_grid(7, 7);
    EXPECT_EQ(object_list[a].kind, 0);
    EXPECT_EQ(object_list[b].kind, 0);
    EXPECT_EQ(object_live_count, 0);
}

// ---------------------------------------------------------------- moving records

TEST_F(ObjectList, AMovedObjectIsFoundThroughEveryLinkThatNamedIt)
{
    const int bottom = drop(KIND_POTION, 3, 3);
    const int middle = drop(KIND_SWORD, 3, 3);
    const int top = drop(KIND_POTION, 3, 3);
    const int m = place_monster(9, 30);
    const int carried_tail = give(m, KIND_SWORD);
    const int carried_head = give(m, KIND_POTION);
    // The five objects hold slots 1 to 5, so these claims take 6 to 8. No kind is written, which
    // leaves them free but below the high mark.
    const int free_slots[] = {claim_object_slot(), claim_object_slot(), claim_object_slot()};
    // The claims raised the live count to 8. Taking 3 off brings it back to the five real objects
    // that the closing check counts.
    object_live_count -= 3;   // claimed only to have free slots to move into

    // Here the link to mend lies in another object, since top is what points at middle.
    move_object_record(middle, free_slots[0]);
    EXPECT_EQ(pile_at(3, 3), (std::vector<int>{top, free_slots[0], bottom}));
    EXPECT_EQ(object_list[middle].kind, 0);

    // Now the grid's head link has to follow, and the moved record must keep its own link to the
    // slot that middle went to.
    move_object_record(top, free_slots[1]);
    EXPECT_EQ(pile_at(3, 3), (std::vector<int>{free_slots[1], free_slots[0], bottom}));

    // For a carried object the link to mend is the monster's first object.
    move_object_record(carried_head, free_slots[2]);
    EXPECT_EQ(load_of(m), (std::vector<int>{free_slots[2], carried_tail}));
    expect_links_consistent();
}

// ---------------------------------------------------------------- compaction

TEST_F(ObjectList, AListShortOfFreeSlotsLosesAtLeastTheCountAskedForAndClosesUp)
{
    // 80 of 99 usable slots in use: fewer than 32 free, as the turn loop finds it.
    make_list(100);
    const int m = place_monster(6, 30);
    for (int i = 0; i < 80; i++) {
        // True for 0, 9, 18 up to 72, so 9 objects are carried and 71 lie on the floor.
        if (i % 9 == 0) {
            give(m, KIND_SWORD);
        } else {
            // Rows 2 to 17 and columns 20 to 56 stay on the level. Because 16 and 37 share no
            // factor, no two of these 80 indexes give the same grid.
            drop(i % 2 ? KIND_POTION : KIND_SWORD, 2 + i % 16, 20 + i % 37);
        }
    }
    compress_object_list(64);

    // Japanese for "compressing item information".
    EXPECT_TRUE(logged("アイテム情報を圧縮しています..."));
    EXPECT_TRUE(player->pending_redraw & REDRAW_MAP);
    EXPECT_TRUE(player->pending_window & WINDOW_OVERVIEW);
    // A bound and not an exact count, since a pass may delete more than was asked for. At most 16
    // of the 80 may be left.
    EXPECT_LE(object_live_count, 80 - 64);
    EXPECT_EQ(object_high_mark, object_live_count + 1) << "no hole is left below the high mark";
    EXPECT_EQ(count_free_below_high_mark(), 0);
    expect_links_consistent();
}

TEST_F(ObjectList, CompactionTakesShallowFarObjectsBeforeNearOrDeepOnes)
{
    // Raised from 60 so that depth protects these objects even though they lie as far away as the
    // potions.
    kinds[KIND_DEEP].level = 100;
    std::vector<int> spared;
    for (int i = 0; i < 30; i++) drop(KIND_POTION, 2 + i % 16, 50 + i % 8);   // 45 or more away
    // As shallow as the potions but only 1 to 5 columns from the player, so distance alone must
    // spare them.
    for (int i = 0; i < 5; i++) spared.push_back(drop(KIND_SWORD, PLAYER_Y, PLAYER_X + 1 + i));
    for (int i = 0; i < 5; i++) spared.push_back(drop(KIND_DEEP, 2, 50 + i));
    // Closing up can change slot numbers, so each spared object carries its own tag, 100 to 109,
    // by which it is recognised afterwards.
    for (std::size_t i = 0; i < spared.size(); i++) object_list[spared[i]].pval = static_cast<std::int16_t>(100 + i);

    // There are 30 potions for the 10 deletions asked for, so no other object needs to go.
    compress_object_list(10);

    EXPECT_LE(object_live_count, 40 - 10);
    std::set<int> survivors;
    for (int o = 1; o < object_high_mark; o++) {
        if (object_list[o].kind != KIND_POTION) survivors.insert(object_list[o].pval);
    }
    EXPECT_EQ(survivors.size(), spared.size());
    expect_links_consistent();
}

TEST_F(ObjectList, AwareSquelchedObjectsGoInTheFirstPassWhereverTheyLie)
{
    drop(KIND_SQUELCHED, PLAYER_Y, PLAYER_X + 1);
    const int m = place_monster(4, 4);
    give(m, KIND_SQUELCHED);
    // Ordinary potions 7 rows from the player. They make the list hold 12 objects, of which only
    // the two squelched ones may go.
    for (int i = 0; i < 10; i++) drop(KIND_POTION, 3, 10 + i);

    // Two asked for: the first pass spares every ordinary object this close to the player.
    compress_object_list(2);
    EXPECT_EQ(object_live_count, 10);
    for (int o = 1; o < object_high_mark; o++) EXPECT_EQ(object_list[o].kind, KIND_POTION);
    // The squelched object was the monster's whole load, so deleting it must also clear the head
    // link.
    EXPECT_EQ(monster_list[m].first_object, 0);
    expect_links_consistent();
}

TEST_F(ObjectList, ArtifactsOutlastEveryOtherObject)
{
    for (int i = 0; i < 10; i++) drop(KIND_POTION, 2 + i, 40);
    std::vector<int> artifacts;
    for (int i = 0; i < 3; i++) {
        // The artifacts lie further from the player than the potions, in column 50 and beyond
        // against column 40, and have the same level. Going by distance alone, they would be
        // deleted first.
        const int o = drop(KIND_SWORD, 15, 50 + i);
        object_list[o].name1 = static_cast<byte>(1 + i);
        artifacts.push_back(o);
    }
    // Ten is exactly the number of ordinary objects, so meeting the request leaves just the three
    // artifacts.
    compress_object_list(10);
    EXPECT_EQ(object_live_count, 3);
    for (int o = 1; o < object_high_mark; o++) EXPECT_NE(object_list[o].name1, 0);
    expect_links_consistent();
}

TEST_F(ObjectList, AskingForMoreThanTheListHoldsEmptiesItAndEnds)
{
    // Fewer live objects than asked for, artifacts and carried ones among them: the passes
    // stop once nothing is left instead of running for ever.
    make_list(40);
    const int m = place_monster(12, 12);
    for (int i = 0; i < 4; i++) give(m, KIND_POTION);
    // An artifact number above 0 is what marks the object, so all four can share number 1.
    for (int i = 0; i < 4; i++) object_list[drop(KIND_SWORD, 5, 5 + i)].name1 = 1;
    for (int i = 0; i < 4; i++) drop(KIND_DEEP, 6, 6 + i);

    // Only 12 objects exist, so a loop that waited for 64 deletions could never finish.
    compress_object_list(64);
    EXPECT_EQ(object_live_count, 0);
    EXPECT_EQ(object_high_mark, 1);
    EXPECT_EQ(monster_list[m].first_object, 0);
    expect_links_consistent();
}

TEST_F(ObjectList, ClosingUpMovesObjectsDownAndKeepsEveryLink)
{
    // More than 32 empty slots below the high mark: closed up without deleting anything.
    make_list(100);
    const int m = place_monster(8, 40);
    std::vector<int> keep;
    for (int i = 0; i < 60; i++) {
        // 9 of the 60 objects are carried and the others share 15 grids, so the moves have to mend
        // links in real piles as well as in a load.
        const int o = (i % 7 == 3) ? give(m, KIND_SWORD) : drop(KIND_POTION, 2 + i % 3, 20 + i % 5);
        object_list[o].pval = static_cast<std::int16_t>(i);
        // Keeps 15 objects, in slots 1, 5, 9 up to 57, which leaves at least 42 holes between
        // them.
        if (i % 4 == 0) keep.push_back(o);
    }
    for (int o = 1; o < object_high_mark; o++) {
        if (std::find(keep.begin(), keep.end(), o) == keep.end()) destroy_object_by_index(o);
    }
    ASSERT_GT(object_high_mark - 1 - object_live_count, 32);
    // Slot numbers change when the list closes up, so the contents are compared by the tags in
    // pval.
    std::multiset<int> before;
    for (int o : keep) before.insert(object_list[o].pval);

    // Asking for 0 deletions only closes the holes, and does so without the message.
    compress_object_list(0);

    EXPECT_FALSE(logged("アイテム情報を圧縮しています..."));
    EXPECT_EQ(object_live_count, static_cast<int>(keep.size()));
    EXPECT_EQ(object_high_mark, object_live_count + 1);
    std::multiset<int> after;
    for (int o = 1; o < object_high_mark; o++) after.insert(object_list[o].pval);
    EXPECT_EQ(after, before);
    // The slots that were moved out of must read as free, or an object would exist twice.
    for (int o = object_high_mark; o < 100; o++) EXPECT_EQ(object_list[o].kind, 0);
    expect_links_consistent();
}

// ---------------------------------------------------------------- the wipe

TEST_F(ObjectList, WipingEmptiesEveryPileAndLoad)
{
    const int m = place_monster(8, 8);
    give(m, KIND_POTION);
    give(m, KIND_SWORD);
    drop(KIND_POTION, 3, 3);
    drop(KIND_POTION, 3, 3);
    drop(KIND_SWORD, 4, 9);

    clear_object_list();
    EXPECT_EQ(object_high_mark, 1);
    EXPECT_EQ(object_live_count, 0);
    EXPECT_EQ(monster_list[m].first_object, 0);
    EXPECT_EQ(get_first_object_at_grid(3, 3), 0);
    EXPECT_EQ(get_first_object_at_grid(4, 9), 0);
    // Goes over the whole vector, because nothing may survive above the new high mark either.
    for (const object_instance &o : objects) EXPECT_EQ(o.kind, 0);
    EXPECT_EQ(claim_object_slot(), 1);
}

TEST_F(ObjectList, WipingLetsUnidentifiedArtifactsBeFoundAgain)
{
    struct wipe_case {
        const char *name;
        bool level;
        bool preserve;
        int kind;
        std::uint32_t ident;
        bool made_again;
    };
    // The artifact can be made again only if it was not identified, and then only if preserve is
    // on or no level exists yet. An easily known kind that the player is aware of counts as
    // identified even without the IDENT_KNOWN bit.
    const wipe_case cases[] = {
        {"unidentified, preserve on", true, true, KIND_SWORD, 0, true},
        {"unidentified, no level", false, false, KIND_SWORD, 0, true},
        {"unidentified, preserve off", true, false, KIND_SWORD, 0, false},
        {"identified", true, true, KIND_SWORD, IDENT_KNOWN, false},
        {"known on sight", true, true, KIND_EASY, 0, false},
    };
    for (const wipe_case &c : cases) {
        SCOPED_TRACE(c.name);
        level_exists = c.level;
        player_settings.option_bytes[OPT_adult_preserve] = c.preserve ? 1 : 0;
        // Set again for each case, since an earlier wipe may have cleared it.
        artifacts[1].created = 1;
        const int o = drop(c.kind, 5, 5);
        object_list[o].name1 = 1;
        object_list[o].ident = c.ident;
        clear_object_list();
        EXPECT_EQ(artifacts[1].created, c.made_again ? 0 : 1);
    }
}

TEST_F(ObjectList, WipingFreesOnlyPlayerMadeArtifactRecords)
{
    for (int a = 1; a < ARTIFACT_COUNT; a++) {
        const int o = drop(KIND_SWORD, 5, 5 + a);
        object_list[o].name1 = static_cast<byte>(a);
        // The objects are identified, so none of them is released for being unknown and only the
        // freeing of records is tested.
        object_list[o].ident = IDENT_KNOWN;
    }
    clear_object_list();
    // The quest slot is the border: records 1 to 3 keep their cost of 1000, while 4 and 5 drop to
    // 0.
    for (int a = 1; a <= QUEST_ARTIFACT; a++) EXPECT_EQ(artifacts[a].cost, 1000) << "artifact " << a;
    for (int a = QUEST_ARTIFACT + 1; a < ARTIFACT_COUNT; a++) EXPECT_EQ(artifacts[a].cost, 0) << "artifact " << a;
}

TEST_F(ObjectList, KnowledgeOfAnObject)
{
    object_instance object{};
    object.kind = KIND_SWORD;
    EXPECT_FALSE(test_object_known(&object));
    object.ident = IDENT_KNOWN;
    EXPECT_TRUE(test_object_known(&object));
    // Starting from a blank object removes the IDENT_KNOWN bit, so the next answer can only come
    // from the kind.
    object = object_instance{};
    object.kind = KIND_EASY;
    EXPECT_TRUE(test_object_known(&object));
    kinds[KIND_EASY].aware = 0;
    EXPECT_FALSE(test_object_known(&object));
    // Index 9 lies past the last kind, 5. The answer has to be false without reading the table
    // there.
    object.kind = KIND_COUNT + 3;   // a kind the file does not have
    EXPECT_FALSE(test_object_known(&object));
}

}  // namespace
