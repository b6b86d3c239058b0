// The level's monster list: slot claiming, deletion with what a monster carries, record
// moves, compaction by importance and the wipe when the level is left.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/message_log.h"
#include "core/random.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "frontend/headless/headless_term.h"
#include "monsters/monster_list.h"
#include "monsters/monsters_state.h"
#include "monsters/player_ghosts.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/depth_allocation.h"
#include "world/world_state.h"

namespace {


// Checks that the monster list and everything pointing into it stay in step: the map's grid
// indexes, the chains of carried objects, the race and breeder counts, and the player's target and
// health bar. The fixture builds small tables of its own and points the game's globals at them.
// Tests then fill the list with place() and give(), run one list operation, and often finish with
// expect_list_consistent(), which walks the links from both ends. Slot 0 is never used, so an
// empty list has a high mark of 1. The last part reuses the fixture for choosing the race a
// monster turns into.
constexpr int RACE_RAT = 1;        // level 1, breeds
constexpr int RACE_ORC = 2;        // level 10
constexpr int RACE_TROLL = 3;      // level 30
constexpr int RACE_UNIQUE = 4;     // level 2, unique
constexpr int RACE_QUESTOR = 5;    // level 1, QUESTOR
constexpr int RACE_GHOST = 6;      // level 3, a player ghost
constexpr int RACE_QUARRY = 7;     // level 1, the race the guild asked for on this level
constexpr int RACE_COUNT = 8;

// The quest in SetUp is active at this depth. Tests run at depth 1 unless they move the player
// here, as the compaction test does to make quest monsters count.
constexpr int QUEST_DEPTH = 5;

// The player stands near the left edge of a level 66 columns wide, so monsters placed around
// column 60 are far away.
constexpr int PLAYER_Y = 10;
constexpr int PLAYER_X = 5;

// Owns the storage behind the global tables. The globals are raw pointers into these members, so
// SetUp sets them and TearDown clears them again before the members are destroyed.
class MonsterList : public ::testing::Test {
protected:
    scoped_headless_terminal screen{80, 24};
    limits_entry limits{};
    std::vector<monster_entry> races = std::vector<monster_entry>(RACE_COUNT);
    std::vector<monster_memory> memories = std::vector<monster_memory>(RACE_COUNT);
    std::vector<object_entry> kinds = std::vector<object_entry>(2);
    std::vector<monster_instance> monsters;
    std::vector<object_instance> objects = std::vector<object_instance>(64);
    quest_entry quests[2]{};

    void SetUp() override
    {
        *player = player_record{};
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
        player_settings.option_bytes[OPT_auto_more] = 1;
        message_line_state = message_line_state_record{};
        allocate_message_log();
        character_exists = true;
        level_exists = true;
        // The generator is put into a fixed mode and seeded with a fixed number, so random choices
        // come out the same on every run.
        random_state.quick_mode = 0;
        seed_random_state(777);

        // The array is indexed by race number; entry 0 only fills the place of race 0, which
        // stands for an empty slot.
        const int levels[RACE_COUNT] = {0, 1, 10, 30, 2, 1, 3, 1};
        for (int r = 1; r < RACE_COUNT; r++) {
            races[r].level = static_cast<byte>(levels[r]);
            races[r].max_alive = 100;
        }
        races[RACE_RAT].flags[1] = RF2_MULTIPLY;
        races[RACE_UNIQUE].flags[0] = RF1_UNIQUE;
        races[RACE_UNIQUE].max_alive = 1;
        races[RACE_QUESTOR].flags[0] = RF1_QUESTOR | RF1_UNIQUE;
        races[RACE_GHOST].flags[0] = RF1_UNIQUE;
        races[RACE_GHOST].flags[1] = RF2_PLAYER_GHOST;
        races[RACE_GHOST].max_alive = 1;
        // The ghost's record starts at 4, 0 and 2, so that a reset is visible in all three fields
        // when the ghost goes.
        memories[RACE_GHOST].sightings = 4;
        memories[RACE_GHOST].kills_this_life = 0;
        memories[RACE_GHOST].kills_all_lives = 2;
        quests[1].quest_kind = 3;
        quests[1].active_level = QUEST_DEPTH;
        quests[1].race = RACE_QUARRY;

        limits.monster_count = RACE_COUNT;
        limits.object_count = 2;
        limits.quest_count = 2;
        limits.object_list_size = static_cast<std::uint16_t>(objects.size());
        game_limits = &limits;
        monster_info = races.data();
        object_info = kinds.data();
        quest_info = quests;
        monster_memory_table = memories.data();
        object_list = objects.data();
        // Objects follow the same convention as monsters: slot 0 stays unused, which lets 0 mean
        // the end of a load.
        object_high_mark = 1;
        object_live_count = 0;
        make_list(40);
        ghost_bone_number = 7;
        breeder_count = 0;

        clear_level_map();
        player->level_height = 22;
        player->level_width = 66;
        player->grid_y = PLAYER_Y;
        player->grid_x = PLAYER_X;
        player->dungeon_level = 1;
        // The player's index is written after the map is cleared, since clearing would wipe it.
        level_map.monster_index[PLAYER_Y][PLAYER_X] = -1;
    }

    // Counters and high marks go back to those of an empty list along with the pointers, so
    // nothing still describes records that are about to be destroyed.
    void TearDown() override
    {
        monster_list = nullptr;
        monster_high_mark = 1;
        monster_live_count = 0;
        breeder_count = 0;
        object_list = nullptr;
        object_high_mark = 1;
        object_live_count = 0;
        game_limits = nullptr;
        monster_info = nullptr;
        object_info = nullptr;
        quest_info = nullptr;
        monster_memory_table = nullptr;
        ghost_bone_number = 0;
        clear_level_map();
        release_message_log();
        character_exists = false;
        level_exists = false;
        *player = player_record{};
    }

    // Starts an empty list of the given size, of which size - 1 slots can be used. The assignment
    // may move the storage, so monster_list is pointed at it again. The map, the race counts and
    // breeder_count are left alone; a test that calls this midway resets what it needs.
    void make_list(int size)
    {
        monsters.assign(size, monster_instance{});
        limits.monster_list_size = static_cast<std::uint16_t>(size);
        monster_list = monsters.data();
        monster_high_mark = 1;
        monster_live_count = 0;
    }

    // A monster placed as the placement routines do: a claimed slot, the grid's index,
    // the race's alive count and the breeder count.
    int place(int race, int y, int x)
    {
        // The slot is claimed first because its number goes into the map. Claiming also raises
        // monster_live_count, which is why no line here does.
        const int m = claim_monster_slot();
        EXPECT_NE(m, 0);
        monster_instance &monster = monster_list[m];
        monster.race = static_cast<std::int16_t>(race);
        monster.y = static_cast<byte>(y);
        monster.x = static_cast<byte>(x);
        monster.hp = monster.max_hp = 10;
        monster.distance = static_cast<byte>(measure_grid_distance(PLAYER_Y, PLAYER_X, y, x));
        level_map.monster_index[y][x] = static_cast<std::int16_t>(m);
        // Removal takes back both of these counts, so they have to be raised here for the later
        // checks to balance.
        races[race].alive++;
        if (races[race].flags[1] & RF2_MULTIPLY) breeder_count++;
        return m;
    }

    // A new object at the head of the monster's load.
    static int give(int monster)
    {
        // Ownership is recorded twice, in the object's held_by_monster and in the chain from
        // first_object, and the two must agree. The newest object becomes the head and the former
        // head follows it.
        const int o = claim_object_slot();
        EXPECT_NE(o, 0);
        object_list[o].kind = 1;
        object_list[o].number = 1;
        object_list[o].held_by_monster = static_cast<std::int16_t>(monster);
        object_list[o].next_in_pile = monster_list[monster].first_object;
        monster_list[monster].first_object = static_cast<std::int16_t>(o);
        return o;
    }

    // Every live monster stands on a grid that names it, every grid index names a live
    // monster on that grid, carried objects name their monster, and no hole is left.
    static void expect_list_consistent(bool closed)
    {
        // With closed set, a free slot below the high mark is an error, as after compaction.
        // Without it holes are allowed, as after a plain removal.
        int live = 0;
        for (int m = 1; m < monster_high_mark; m++) {
            const monster_instance &monster = monster_list[m];
            if (monster.race == 0) {
                EXPECT_FALSE(closed) << "hole at slot " << m;
                continue;
            }
            live++;
            EXPECT_EQ(level_map.monster_index[monster.y][monster.x], m);
            // The countdown ends the walk after 100 objects, so a chain that loops cannot hang the
            // test.
            int guard = 100;
            for (int o = monster.first_object; o != 0 && guard-- > 0; o = object_list[o].next_in_pile) {
                EXPECT_EQ(object_list[o].held_by_monster, m);
            }
        }
        EXPECT_EQ(live, monster_live_count);
        for (int y = 0; y < LEVEL_MAX_HEIGHT; y++) {
            for (int x = 0; x < LEVEL_MAX_WIDTH; x++) {
                const int m = level_map.monster_index[y][x];
                // Skips empty grids (0) and the player's grid (-1), which name no slot.
                if (m <= 0) continue;
                // This one is an ASSERT because the next lines use the number as an index into the
                // list.
                ASSERT_LT(m, monster_high_mark);
                EXPECT_NE(monster_list[m].race, 0);
                EXPECT_EQ(monster_list[m].y, y);
                EXPECT_EQ(monster_list[m].x, x);
            }
        }
    }

    static int live_of_race(int race)
    {
        int n = 0;
        // The comparison yields 0 or 1, so adding it up counts the matches. Asking for race 0
        // would count the holes.
        for (int m = 1; m < monster_high_mark; m++) n += monster_list[m].race == race;
        return n;
    }

    // Looks through the whole log for a message whose text matches exactly; a longer message that
    // merely contains the text does not count.
    static bool logged(const char *text)
    {
        for (int age = 0; age < count_messages(); age++) {
            if (std::string(fetch_message_text(age)) == text) return true;
        }
        return false;
    }
};

// ---------------------------------------------------------------- claiming slots

TEST_F(MonsterList, ClaimTakesTheHighMarkThenTheLowestFreeSlot)
{
    // Size 6 leaves slots 1 to 5, and all are filled, so later claims have to search for a hole.
    // Slot 3 is freed before slot 2, yet 2 is handed out first.
    make_list(6);
    for (int expected = 1; expected <= 5; expected++) EXPECT_EQ(place(RACE_ORC, 2, expected), expected);
    remove_monster_by_index(3);
    remove_monster_by_index(2);
    EXPECT_EQ(place(RACE_ORC, 3, 1), 2);
    EXPECT_EQ(place(RACE_ORC, 3, 2), 3);
    EXPECT_EQ(monster_high_mark, 6);
    EXPECT_EQ(monster_live_count, 5);
    expect_list_consistent(true);
}

TEST_F(MonsterList, AFullListGivesNoSlotAndSaysSoOnlyOnceALevelExists)
{
    for (bool level : {false, true}) {
        SCOPED_TRACE(level ? "a level exists" : "no level yet");
        // Each round gets a fresh log, so a message from one round cannot satisfy or spoil the
        // check of the other.
        release_message_log();
        allocate_message_log();
        clear_level_map();
        // Size 3 gives two usable slots, which the two orcs take; the third claim must return 0
        // and leave the live count at 2.
        make_list(3);
        level_exists = level;
        place(RACE_ORC, 2, 2);
        place(RACE_ORC, 2, 3);
        EXPECT_EQ(claim_monster_slot(), 0);
        EXPECT_EQ(monster_live_count, 2);
        EXPECT_EQ(logged("モンスターが多すぎる！"), level);
    }
}

// ---------------------------------------------------------------- deletion

TEST_F(MonsterList, RemovingAMonsterLetsGoOfEverythingThatNamedIt)
{
    // A second rat with a load of its own stays behind, to show that removal takes just the first
    // rat's objects and lowers the shared counts by one.
    const int rat = place(RACE_RAT, 4, 4);
    const int other = place(RACE_RAT, 4, 6);
    const int first = give(rat);
    const int second = give(rat);
    const int kept = give(other);
    player->target_set = 1;
    player->target_monster = static_cast<std::int16_t>(rat);
    player->health_monster = static_cast<std::int16_t>(rat);
    ASSERT_EQ(breeder_count, 2);

    remove_monster_by_index(rat);

    EXPECT_EQ(monster_list[rat].race, 0);
    EXPECT_EQ(level_map.monster_index[4][4], 0);
    EXPECT_EQ(races[RACE_RAT].alive, 1);
    EXPECT_EQ(breeder_count, 1);
    EXPECT_EQ(monster_live_count, 1);
    EXPECT_EQ(player->target_monster, 0);
    EXPECT_EQ(player->target_set, 0);
    EXPECT_EQ(player->health_monster, 0);
    EXPECT_EQ(object_list[first].kind, 0);
    EXPECT_EQ(object_list[second].kind, 0);
    EXPECT_EQ(object_list[kept].held_by_monster, other);
    EXPECT_EQ(object_live_count, 1);
    // Removal does not close the list up, so the rat's slot stays behind as a hole and the check
    // must allow it.
    expect_list_consistent(false);
}

TEST_F(MonsterList, RemovingAnotherMonsterLeavesTheTargetAlone)
{
    const int target = place(RACE_ORC, 4, 4);
    const int other = place(RACE_ORC, 4, 6);
    player->target_set = 1;
    player->target_monster = static_cast<std::int16_t>(target);
    player->health_monster = static_cast<std::int16_t>(target);
    remove_monster_by_index(other);
    EXPECT_EQ(player->target_monster, target);
    EXPECT_EQ(player->health_monster, target);
}

TEST_F(MonsterList, AGhostsMemoryAndBonesAreForgottenWhenItGoes)
{
    const int ghost = place(RACE_GHOST, 6, 6);
    remove_monster_by_index(ghost);
    // The values 4, 0 and 2 from SetUp become 0, 1 and 0, and the bone number drops from 7 to 0.
    EXPECT_EQ(memories[RACE_GHOST].sightings, 0);
    EXPECT_EQ(memories[RACE_GHOST].kills_this_life, 1);
    EXPECT_EQ(memories[RACE_GHOST].kills_all_lives, 0);
    EXPECT_EQ(ghost_bone_number, 0);
    EXPECT_EQ(races[RACE_GHOST].max_alive, 1) << "only the wipe on leaving the level bars it";
}

TEST_F(MonsterList, RemovingByGridNeedsAMonsterThere)
{
    // The first four calls must do nothing. The player's grid holds -1, which must not be taken
    // for a slot number, and column 66 is the first one past the level's width.
    const int orc = place(RACE_ORC, 3, 3);
    remove_monster_at_grid(PLAYER_Y, PLAYER_X);   // the player
    remove_monster_at_grid(3, 4);                 // nobody
    remove_monster_at_grid(-1, 3);
    remove_monster_at_grid(3, 66);                // outside the level
    EXPECT_EQ(monster_live_count, 1);
    EXPECT_EQ(level_map.monster_index[PLAYER_Y][PLAYER_X], -1);
    remove_monster_at_grid(3, 3);
    EXPECT_EQ(monster_list[orc].race, 0);
    EXPECT_EQ(monster_live_count, 0);
}

TEST_F(MonsterList, RemovingAFreeOrOutOfRangeSlotChangesNothing)
{
    place(RACE_ORC, 3, 3);
    // The orc has slot 1, so 2 is the first free slot, 39 the last one of the list and 40 the
    // first beyond it.
    for (int bad : {-1, 0, 2, 39, 40, 5000}) remove_monster_by_index(bad);
    EXPECT_EQ(monster_live_count, 1);
    EXPECT_EQ(races[RACE_ORC].alive, 1);
}

// ---------------------------------------------------------------- moving records

TEST_F(MonsterList, AMovedMonsterTakesItsGridLoadTargetAndHealthBarAlong)
{
    const int orc = place(RACE_ORC, 7, 20);
    // The claimed slot lies below the high mark but keeps race 0, so it counts as a hole to move
    // into.
    const int free_slot = claim_monster_slot();
    monster_live_count--;   // claimed only to have a free slot to move into
    give(orc);
    give(orc);
    player->target_set = 1;
    player->target_monster = static_cast<std::int16_t>(orc);
    player->health_monster = static_cast<std::int16_t>(orc);

    move_monster_record(orc, free_slot);

    EXPECT_EQ(monster_list[orc].race, 0);
    EXPECT_EQ(monster_list[free_slot].race, RACE_ORC);
    EXPECT_EQ(level_map.monster_index[7][20], free_slot);
    EXPECT_EQ(player->target_monster, free_slot);
    EXPECT_EQ(player->health_monster, free_slot);
    // The old slot is now a hole, so an open list is allowed. The walk also confirms that both
    // carried objects name the new slot.
    expect_list_consistent(false);
    // The consistency walk would accept an empty chain, so the load is checked separately to be
    // sure it came along.
    EXPECT_NE(monster_list[free_slot].first_object, 0);
}

// ---------------------------------------------------------------- compaction

TEST_F(MonsterList, AListShortOfFreeSlotsLosesItsLeastImportantAndClosesUp)
{
    // 25 of 39 usable slots in use, far from the player; half the list (20) bounds the count.
    // Trolls in slots 1, 4, 7, ...; five of the orcs' slots are freed again.
    for (int i = 0; i < 30; i++) place(i % 3 ? RACE_ORC : RACE_TROLL, 2 + i % 18, 30 + i);
    // None of these numbers leaves a remainder of 1 when divided by 3, so all five are orcs. That
    // leaves 10 trolls and 15 orcs.
    for (int m : {2, 3, 5, 6, 8}) remove_monster_by_index(m);
    const int live_before = monster_live_count;

    // The request for 64 is cut to 20, half the list of 40. Taking off the five holes and slot 0
    // leaves 20 - 6 = 14 monsters to delete.
    compress_monster_list(64);

    EXPECT_TRUE(logged("モンスター情報を圧縮しています..."));
    EXPECT_TRUE(player->pending_redraw & REDRAW_MAP);
    EXPECT_TRUE(player->pending_window & WINDOW_OVERVIEW);
    // The five free slots and slot 0 take their places in the count of twenty: 14 orcs go.
    EXPECT_EQ(monster_live_count, live_before - 14);
    // Of 25 monsters 11 remain, ten trolls and one orc, and they fill slots 1 to 11, so the high
    // mark is 12.
    EXPECT_EQ(monster_high_mark, monster_live_count + 1);
    EXPECT_EQ(live_of_race(RACE_TROLL), 10) << "the deeper race outlasts the shallower";
    EXPECT_EQ(live_of_race(RACE_ORC), 1);
    expect_list_consistent(true);
}

TEST_F(MonsterList, CompactionSparesQuestMonstersThenUniquesThenNearOrLadenOnes)
{
    struct survivor_case {
        const char *name;
        int n;
        std::vector<int> gone;   // the slots deleted, as they were numbered before
    };
    // Slots: 1 far rat, 2 far orc, 3 near rat, 4 laden rat, 5 unique, 6 questor,
    // 7 quest-room rat, 8 the quest's own race.
    const survivor_case cases[] = {
        {"slot 0 counts: one ordinary far monster", 2, {1}},
        {"the far ones by level", 3, {1, 2}},
        {"then those near the player or carrying objects", 5, {1, 2, 3, 4}},
        {"then the unique", 6, {1, 2, 3, 4, 5}},
        {"quest monsters last", 9, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    // All cases share one fixture, so the map, the objects, the race counts and the list are reset
    // by hand before the eight monsters are placed again.
    for (const survivor_case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_level_map();
        level_map.monster_index[PLAYER_Y][PLAYER_X] = -1;
        objects.assign(objects.size(), object_instance{});
        object_high_mark = 1;
        object_live_count = 0;
        for (monster_entry &r : races) r.alive = 0;
        breeder_count = 0;
        make_list(20);
        // At this depth the fixture's quest is active, which is what makes its target race count
        // as a quest monster.
        player->dungeon_level = QUEST_DEPTH;
        // A braced list is evaluated from left to right, so the monsters get slots 1 to 8 in the
        // order written.
        const int slots[] = {
            place(RACE_RAT, 2, 60),        place(RACE_ORC, 3, 60),     place(RACE_RAT, PLAYER_Y, PLAYER_X + 2),
            place(RACE_RAT, 4, 60),        place(RACE_UNIQUE, 5, 60),  place(RACE_QUESTOR, 6, 60),
            place(RACE_RAT, 7, 60),        place(RACE_QUARRY, 8, 60),
        };
        give(slots[3]);
        monster_list[slots[6]].state |= MONSTER_STATE_QUEST_ROOM;
        // Compaction renumbers the slots, so each monster carries its old number in hp, which
        // moves with the record.
        for (int i = 0; i < 8; i++) monster_list[slots[i]].hp = static_cast<std::int16_t>(i + 1);

        compress_monster_list(c.n);

        std::vector<int> gone;
        for (int i = 0; i < 8; i++) {
            bool found = false;
            // A tag that no remaining slot carries belongs to a deleted monster. Tags are tried in
            // rising order, so the result can be compared directly with the expected list.
            for (int m = 1; m < monster_high_mark; m++) found |= monster_list[m].hp == i + 1;
            if (!found) gone.push_back(i + 1);
        }
        EXPECT_EQ(gone, c.gone);
        expect_list_consistent(true);
    }
}

TEST_F(MonsterList, NearnessCountsOnlyOnceALevelExists)
{
    // Without a level the near orc scores its level of 10 and the far rat 1, so the rat goes.
    level_exists = false;
    const int near_orc = place(RACE_ORC, PLAYER_Y, PLAYER_X + 1);   // level 10
    const int far_rat = place(RACE_RAT, 2, 60);                     // level 1
    monster_list[near_orc].hp = 1;
    monster_list[far_rat].hp = 2;
    compress_monster_list(2);   // slot 0 and one monster
    EXPECT_EQ(monster_live_count, 1);
    EXPECT_EQ(monster_list[1].hp, 1) << "by level alone the orc outranks the rat";

    level_exists = true;
    // The list is emptied through the game's own wipe before the second half, so its two monsters
    // start again from slot 1.
    clear_monster_list();
    const int far_troll = place(RACE_TROLL, 2, 60);                 // level 30
    const int near_rat = place(RACE_RAT, PLAYER_Y, PLAYER_X + 1);   // level 1 + 128
    monster_list[far_troll].hp = 1;
    monster_list[near_rat].hp = 2;
    // The near rat scores 1 + 128 = 129 against the troll's 30, so the troll goes, and closing up
    // moves the rat from slot 2 to slot 1.
    compress_monster_list(2);
    EXPECT_EQ(monster_live_count, 1);
    EXPECT_EQ(monster_list[1].hp, 2) << "a monster near the player outranks a deeper far one";
}

TEST_F(MonsterList, ClosingUpMovesMonstersDownAndKeepsEveryLink)
{
    // More than 32 empty slots below the high mark would trigger this; n = 0 deletes nothing.
    make_list(60);
    for (int i = 0; i < 50; i++) place(RACE_ORC, 2 + i % 18, 10 + i);
    // The loop stops before slot 50 and spares multiples of 6. Slots 6, 12 and so on up to 48
    // stay, eight in all, and with slot 50 nine monsters remain among 41 holes.
    for (int m = 1; m < 50; m++) {
        if (m % 6) remove_monster_by_index(m);
    }
    const int carrier = 50;
    // Slot 50 is the last one in use, so closing up has to move it, together with its load and the
    // player's references to it.
    give(carrier);
    player->target_monster = static_cast<std::int16_t>(carrier);
    player->health_monster = static_cast<std::int16_t>(carrier);
    const int live_before = monster_live_count;

    compress_monster_list(0);

    EXPECT_FALSE(logged("モンスター情報を圧縮しています..."));
    EXPECT_EQ(monster_live_count, live_before);
    EXPECT_EQ(monster_high_mark, live_before + 1);
    EXPECT_LT(player->target_monster, monster_high_mark);
    // Just one monster carries anything, so a load at the target's new slot proves that the target
    // still means the same monster.
    EXPECT_NE(monster_list[player->target_monster].first_object, 0) << "the target followed the carrier";
    EXPECT_EQ(player->health_monster, player->target_monster);
    // Slots above the new high mark must be blank, or old copies of moved records would linger
    // there.
    for (int m = monster_high_mark; m < 60; m++) EXPECT_EQ(monster_list[m].race, 0);
    expect_list_consistent(true);
}

// ---------------------------------------------------------------- the wipe

TEST_F(MonsterList, WipingEmptiesTheListButLeavesObjectsToTheirOwnWipe)
{
    // The rat brings in a breeder, a carried object, the target and the health bar, so the wipe
    // has something to reset in each of these.
    const int rat = place(RACE_RAT, 3, 3);
    place(RACE_ORC, 3, 4);
    const int carried = give(rat);
    player->target_set = 1;
    player->target_monster = static_cast<std::int16_t>(rat);
    player->health_monster = static_cast<std::int16_t>(rat);

    clear_monster_list();

    EXPECT_EQ(monster_high_mark, 1);
    EXPECT_EQ(monster_live_count, 0);
    EXPECT_EQ(breeder_count, 0);
    EXPECT_EQ(races[RACE_RAT].alive, 0);
    EXPECT_EQ(races[RACE_ORC].alive, 0);
    EXPECT_EQ(level_map.monster_index[3][3], 0);
    EXPECT_EQ(level_map.monster_index[3][4], 0);
    // The wipe clears the grids of monsters; the player's own index must survive it.
    EXPECT_EQ(level_map.monster_index[PLAYER_Y][PLAYER_X], -1);
    EXPECT_EQ(player->target_monster, 0);
    EXPECT_EQ(player->health_monster, 0);
    // The carried object keeps its slot and stays in the live count even though its carrier is
    // gone.
    EXPECT_EQ(object_list[carried].kind, 1);
    EXPECT_EQ(object_live_count, 1);
    EXPECT_FALSE(logged("モンスター情報を圧縮しています..."));
    EXPECT_EQ(claim_monster_slot(), 1);
}

TEST_F(MonsterList, AGhostLeftBehindWhilePlayingNeverComesBack)
{
    struct ghost_case {
        const char *name;
        bool playing;
        bool leaving;
        int max_alive;
    };
    // Two conditions must hold together before the race is barred by a max_alive of 0: the game is
    // being played and the level is being left. If either is missing, the limit stays at 1.
    const ghost_case cases[] = {
        {"left behind", true, true, 0},
        {"wiped while the level stays (loading, generating again)", true, false, 1},
        {"wiped when the game is over", false, true, 1},
    };
    for (const ghost_case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the limit at 0, so the ghost's values are restored before every
        // case.
        races[RACE_GHOST].max_alive = 1;
        races[RACE_GHOST].alive = 0;
        memories[RACE_GHOST].sightings = 3;
        ghost_bone_number = 9;
        player->game_active = c.playing;
        player->leaving_level = c.leaving;
        place(RACE_GHOST, 5, 5);
        clear_monster_list();
        EXPECT_EQ(races[RACE_GHOST].max_alive, c.max_alive);
        EXPECT_EQ(races[RACE_GHOST].alive, 0);
        // Memory and bones are forgotten in all three cases; whether the ghost is barred is the
        // one thing that differs.
        EXPECT_EQ(memories[RACE_GHOST].sightings, 0);
        EXPECT_EQ(ghost_bone_number, 0);
    }
}

}  // namespace

// --- polymorph ---

class Polymorph : public MonsterList {
protected:
    // Row r - 1 belongs to race r, because SetUp adds the rows from race 1 upwards.
    std::vector<allocation_entry> rows;

    void SetUp() override
    {
        // The base set-up fills in the race levels, and some are changed below. The rows copy the
        // levels, so they are built after these changes.
        MonsterList::SetUp();
        races[RACE_ORC].symbol = 'o';
        races[RACE_QUARRY].level = 10;
        races[RACE_QUARRY].symbol = 'o';
        races[RACE_TROLL].level = 12;
        races[RACE_TROLL].symbol = 'T';
        // The unique shares the orc's level and symbol, so nothing but its being unique keeps it
        // from being chosen.
        races[RACE_UNIQUE].level = 10;
        races[RACE_UNIQUE].symbol = 'o';
        for (int r = 1; r < RACE_COUNT; r++) {
            // All races get the same probabilities of 100, so differences in how often they are
            // chosen come from level and symbol.
            rows.push_back({static_cast<std::uint16_t>(r), races[r].level, 100, 100, 0});
        }
        // The address is taken after the last row is added, since a growing vector may move its
        // storage.
        race_allocation_table = rows.data();
        race_allocation_count = static_cast<std::int16_t>(rows.size());
    }

    void TearDown() override
    {
        // The table pointer is cleared while rows still exists, and the base tear-down then
        // handles the rest.
        race_allocation_table = nullptr;
        race_allocation_count = 0;
        MonsterList::TearDown();
    }
};

TEST_F(Polymorph, BecomesAnotherCommonRaceNearItsLevelMostOftenOfItsOwnKind)
{
    const int orc = place(RACE_ORC, 3, 3);
    int quarry = 0, troll = 0;
    for (int i = 0; i < 400; i++) {
        const int race = pick_polymorph_race(orc);
        ASSERT_TRUE(race == RACE_QUARRY || race == RACE_TROLL) << race;
        (race == RACE_QUARRY ? quarry : troll)++;
    }
    // The troll is of another symbol and near the top of the window: 6 against 100.
    EXPECT_GT(troll, 0);
    // Weights of 100 and 6 give about 377 quarries and 23 trolls in 400 draws. The check holds
    // with up to 36 trolls, which leaves room for chance.
    EXPECT_GT(quarry, 10 * troll);
    EXPECT_EQ(monster_list[orc].race, RACE_ORC);   // choosing changes nothing
}

TEST_F(Polymorph, UniquesQuestRoomsAndLoneRacesStayAsTheyAre)
{
    // A unique and a quest-room monster each get their own race back, though other races are open
    // to an ordinary orc here.
    const int unique = place(RACE_UNIQUE, 3, 3);
    EXPECT_EQ(pick_polymorph_race(unique), RACE_UNIQUE);
    const int guard = place(RACE_ORC, 3, 4);
    monster_list[guard].state |= MONSTER_STATE_QUEST_ROOM;
    EXPECT_EQ(pick_polymorph_race(guard), RACE_ORC);

    // Rows the filter refuses, or that are never drawn, are no candidates.
    const int orc = place(RACE_ORC, 3, 5);
    // The quarry loses one probability and the troll the other, so either zero must be enough to
    // rule a race out. With both gone the orc has no candidate and keeps its race.
    rows[RACE_QUARRY - 1].filtered_probability = 0;
    rows[RACE_TROLL - 1].base_probability = 0;
    EXPECT_EQ(pick_polymorph_race(orc), RACE_ORC);
    // Slot 0 and a number beyond the list hold no monster, so the answer is race 0.
    EXPECT_EQ(pick_polymorph_race(0), 0);
    EXPECT_EQ(pick_polymorph_race(999), 0);
}
