// Level generation over the test data set: the seed catalogue pinned in
// tests/golden/levels.txt, the same level from the same seed, hundreds of levels at
// every depth holding the player and their staircases (ten thousand in the soak, run
// only with TARNWELKIN_SOAK=1), the room builders, tunnels, staircases, streamers and
// destroyed areas on hand-made levels, the driver's retries, and the town by day and
// night. Set TARNWELKIN_UPDATE_GOLDEN=1 to rewrite the catalogue after a reviewed change.

#include "support/golden_files.h"
#include "support/level_generation_fixture.h"

namespace {

using namespace generation_test;

// --- the seed catalogue ---

TEST_F(LevelGeneration, SeedCatalogueMatchesTheGoldenFile)
{
    // Room kinds open at depths 1, 3, 5 and 10, the fixed quests are at 30 and 40; the
    // depths listed each make a different map.
    std::string catalogue;
    for (std::uint32_t value : {1u, 2u, 3u}) {
        // The town's layout comes from town_seed and not from the game seed, so it has to change
        // along with the value for the three towns to differ.
        town_seed = value * 7919;
        generate_at(0, value);
        catalogue += describe_level(0, value);
        std::vector<std::uint32_t> maps;
        for (int depth : {1, 3, 5, 10, 20, QUEST_DEPTH_A, QUEST_DEPTH_B}) {
            generate_at(depth, value);
            catalogue += describe_level(depth, value);
            // The list starts empty for each seed and the town is not put in it, so a map is
            // compared only with those of the shallower depths under the same seed.
            EXPECT_EQ(std::count(maps.begin(), maps.end(), hash_level()), 0)
                << "seed " << value << " makes the map of a shallower depth at depth " << depth;
            maps.push_back(hash_level());
        }
    }
    // A level with a greater vault (and a monster nest).
    generate_at(60, 89);
    // The text is compared as a whole, so the order of the calls is part of the golden file: three
    // seeds with a town and seven depths each, then this level, 25 descriptions in all.
    catalogue += describe_level(60, 89);
    expect_matches_golden_file("levels.txt", catalogue);
}

TEST_F(LevelGeneration, TheSameSeedGivesTheSameLevelAndAnotherSeedAnother)
{
    generate_at(12, 4242);
    const std::string first = describe_level(12, 4242);
    generate_at(12, 4242);
    EXPECT_EQ(describe_level(12, 4242), first);
    generate_at(12, 4243);
    // The level was made from 4243 but is described with the arguments of the first one, so a
    // difference must come from the level itself and not from a seed written into the text.
    EXPECT_NE(describe_level(12, 4242), first);
}

// --- many levels ---

TEST_F(LevelGeneration, LevelsAtEveryDepthHoldThePlayerAndTheirStaircases)
{
    for (std::uint32_t value = 1; value <= 3; value++) {
        for (int depth = 1; depth <= 100; depth++) {
            // The seeds run 1001 to 1100, 2001 to 2100 and 3001 to 3100, so no two of the 300
            // levels share one and a failing level can be made again from the message alone.
            generate_at(depth, value * 1000 + depth);
            const std::string fault = find_level_fault(depth);
            ASSERT_EQ(fault, "") << "seed " << value * 1000 + depth << " depth " << depth;
        }
    }
}

TEST_F(LevelGeneration, TheDeepestLevelsAndFixedQuestLevelsOnlyLeadUp)
{
    for (int depth : {QUEST_DEPTH_A, QUEST_DEPTH_B, 127}) {
        for (std::uint32_t value = 1; value <= 10; value++) {
            generate_at(depth, value);
            ASSERT_EQ(find_level_fault(depth), "") << "depth " << depth << " seed " << value;
        }
    }
}

TEST_F(LevelGeneration, SoakTenThousandLevels)
{
    if (!environment_flag("TARNWELKIN_SOAK")) GTEST_SKIP() << "set TARNWELKIN_SOAK=1 to run the soak";
    // As in play once the player has walked over feeling squares: themed levels may come.
    option(OPT_allow_themed_levels, true);
    int built[ROOM_TYPE_COUNT] = {};
    int themed = 0, named_vaults = 0;
    for (int i = 0; i < 10000; i++) {
        // The depth cycles with i: 0 gives 1, 99 gives 100 and 100 gives 1 again, so each depth
        // gets a hundred levels.
        const int depth = 1 + i % 100;
        // Set again before each level, so that all of them start from the same count whatever
        // generation does to it.
        exploration_counter = 50;
        generate_at(depth, 77777 + i);
        const std::string fault = find_level_fault(depth);
        ASSERT_EQ(fault, "") << "level " << i << " depth " << depth;
        for (int type = 0; type < ROOM_TYPE_COUNT; type++) built[type] += count_rooms_of_type(type);
        // The rating bands only give states 2 to 10, so 11 and above tell a themed level.
        themed += level_feeling_state >= 11;
        named_vaults += greater_vault_name[0] != '\0';
    }
    // Every kind of room of the test data set came up, and so did themed levels.
    for (int type = ROOM_SIMPLE; type < ROOM_TYPE_COUNT; type++) {
        if (type == ROOM_QUEST_VAULT) continue;   // only for the guild's vault quest
        EXPECT_GT(built[type], 0) << room_type_names[type];
    }
    EXPECT_GT(themed, 0);
    // A level adds at most 1 to named_vaults however many greater vaults it holds, so the totals
    // agree when each such level has just one and gives its name.
    EXPECT_EQ(named_vaults, built[ROOM_GREATER_VAULT]);
}

TEST_F(LevelGeneration, ForcedSmallLevelsAreNeverFullSize)
{
    option(OPT_adult_force_small_lev, true);
    for (std::uint32_t value = 1; value <= 40; value++) {
        generate_at(8, value);
        ASSERT_EQ(find_level_fault(8), "");
        // One side may still be at its maximum; only both together make a full-size level.
        EXPECT_FALSE(player->level_height == LEVEL_MAX_HEIGHT && player->level_width == LEVEL_MAX_WIDTH);
    }
}

// --- the driver ---

TEST_F(LevelGeneration, FeelingFollowsTheRatingBands)
{
    // Both edges of each band are listed, as 101 gives 2 but 100 gives 3. A higher rating means a
    // lower state, and zero or a negative rating ends at 10.
    const struct {
        int rating, state;
    } cases[] = {{500, 2}, {101, 2}, {100, 3}, {81, 3}, {80, 4}, {61, 4}, {60, 5}, {41, 5}, {40, 6},
                 {31, 6},  {30, 7},  {21, 7},  {20, 8}, {11, 8}, {10, 9}, {1, 9},   {0, 10}, {-7, 10}};
    for (const auto &c : cases) EXPECT_EQ(rate_level_feeling(c.rating), c.state) << c.rating;
}

TEST_F(LevelGeneration, AutoScumFindsLevelsBoringByDepth)
{
    // The pairs sit on either side of each limit: state 9 becomes boring at depth 5, state 8 at
    // 10, state 7 at 20 and state 6 at 40. States 5 and 1, and the themed 11 and 24, stay
    // interesting however deep they are listed.
    const struct {
        int state, depth;
        bool boring;
    } cases[] = {{10, 1, true},  {9, 4, false},  {9, 5, true},   {8, 9, false},  {8, 10, true}, {7, 19, false},
                 {7, 20, true},  {6, 39, false}, {6, 40, true},  {5, 100, false}, {1, 50, false}, {11, 50, false},
                 {24, 100, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(check_boring_level(c.state, c.depth), c.boring) << c.state << " at " << c.depth;
    }
}

TEST_F(LevelGeneration, AutoScumRejectsBoringLevelsOnlyDuringTheFirstHundredTries)
{
    allocate_message_log();
    character_exists = true;
    option(OPT_auto_scum, true);
    // Rejections of boring levels reach the message log only with this option on, and the counts
    // below are read from that log.
    option(OPT_cheat_peek, true);
    generate_at(20, 31337);
    const int boring = count_logged("生成やり直し(退屈な階)");
    const int defective = count_logged("生成やり直し(欠陥のある階)");
    // Every level of the test set is boring at this depth, so each of the first hundred
    // tries is rejected, as boring or (a few) as defective; the next one is kept.
    EXPECT_LE(boring, AUTO_SCUM_TRY_LIMIT);
    // Only a lower bound holds for the sum, because a defective level is rejected after the
    // hundredth try too, while boredom no longer counts then.
    EXPECT_GE(boring + defective, AUTO_SCUM_TRY_LIMIT);
    EXPECT_GT(boring, AUTO_SCUM_TRY_LIMIT / 2);
    EXPECT_TRUE(level_exists);
    // The level that was kept is itself boring, which shows that the try limit ended the search
    // and not a lucky level.
    EXPECT_TRUE(check_boring_level(level_feeling_state, 20));
}

TEST_F(LevelGeneration, RejectionReasonsAreShownOnlyToCheaters)
{
    allocate_message_log();
    character_exists = true;
    option(OPT_auto_scum, true);
    // The same depth and seed as in the test before, where boring levels were rejected, so a count
    // of zero means that the messages were held back and not that nothing was rejected.
    generate_at(20, 31337);
    EXPECT_EQ(count_logged("生成やり直し(退屈な階)"), 0);
    EXPECT_TRUE(level_exists);
}

TEST_F(LevelGeneration, AFullObjectListRetriesAndThenGivesUpNamingTheReason)
{
    allocate_message_log();
    character_exists = true;
    const std::uint16_t size = game_limits->object_list_size;
    // A list of one slot is full before anything is placed.
    game_limits->object_list_size = 1;
    try {
        generate_at(5, 1);
        ADD_FAILURE() << "the generator did not give up";
    } catch (const quit_called &quit) {
        EXPECT_STREQ(quit.what(), "階を生成できません(アイテムが多すぎる)");
    }
    // Reached whether the generator quit or returned, so the changed limit does not leak into
    // later tests.
    game_limits->object_list_size = size;
    // One message for each try, and unlike a boring level's rejection it is logged without
    // OPT_cheat_peek.
    EXPECT_EQ(count_logged("生成やり直し(アイテムが多すぎる)"), GENERATION_TRY_LIMIT);
    EXPECT_FALSE(level_exists);
}

TEST_F(LevelGeneration, ANewLevelClearsTheLevelsOwnRecords)
{
    allocate_message_log();
    character_exists = true;
    // These are leftovers of a level before; each is set to something other than its cleared
    // value, so that a forgotten reset shows up.
    player_trap_count = 2;
    level_feeling_known = true;
    std::strcpy(greater_vault_name, "old vault");
    theft_alarm = 31;
    generate_at(5, 9);
    EXPECT_EQ(player_trap_count, 0);
    EXPECT_FALSE(level_feeling_known);
    EXPECT_STREQ(greater_vault_name, "");
    EXPECT_EQ(count_logged("近くのモンスターたちが泥棒を捜し回る音が聞こえる。"), 1);
    // The town has no thieves' hunt.
    generate_at(0, 9);
    // The log is not emptied between the two levels, so a count still at 1 means the town added no
    // message of its own.
    EXPECT_EQ(count_logged("近くのモンスターたちが泥棒を捜し回る音が聞こえる。"), 1);
    EXPECT_EQ(level_feeling_state, 0);
}

TEST_F(LevelGeneration, LevelsThatMayBeThemedAreSoundToo)
{
    option(OPT_allow_themed_levels, true);
    exploration_counter = 50;
    for (std::uint32_t value = 1; value <= 60; value++) {
        generate_at(12, value);
        ASSERT_EQ(find_level_fault(12), "") << value;
    }
}

// --- rooms ---

TEST_F(LevelGeneration, RoomsKeepToTheirDepths)
{
    // Cross and inner rooms are refused at depth 1 and built at depth 3. The last three rows are
    // no room types at all and have to be refused too, including -1 and the count itself.
    const struct {
        int depth, type;
        bool built;
    } cases[] = {{1, ROOM_SIMPLE, true},      {1, ROOM_OVERLAPPING, true}, {1, ROOM_CROSS, false},
                 {1, ROOM_INNER, false},      {1, ROOM_MONSTER_PIT, false}, {1, ROOM_MONSTER_NEST, false},
                 {1, ROOM_LESSER_VAULT, false}, {1, ROOM_GREATER_VAULT, false}, {3, ROOM_CROSS, true},
                 {3, ROOM_INNER, true},       {1, ROOM_NONE, false},       {1, ROOM_TYPE_COUNT, false},
                 {1, -1, false}};
    for (const auto &c : cases) {
        prepare_granite_level(c.depth);
        seed(5);
        // The level is fresh and the blocks are free and well inside it, so a refusal can only
        // come from the depth or the type.
        EXPECT_EQ(place_room(2, 4, c.type), c.built) << "type " << c.type << " at depth " << c.depth;
    }
}

TEST_F(LevelGeneration, ARoomNeedsFreeBlocksInsideTheLevel)
{
    prepare_granite_level(5);
    seed(8);
    // A simple room takes three blocks in a row with the given column in the middle, which is why
    // neither column 0 nor the last one will do.
    const int last_column = level_builder.block_columns - 1;
    EXPECT_FALSE(place_room(0, 0, ROOM_SIMPLE));             // would reach column -1
    EXPECT_FALSE(place_room(0, last_column, ROOM_SIMPLE));   // would reach past the last column
    EXPECT_TRUE(place_room(0, 1, ROOM_SIMPLE));
    EXPECT_FALSE(place_room(0, 2, ROOM_SIMPLE));             // blocks 1..3 are taken
    EXPECT_TRUE(place_room(0, 4, ROOM_SIMPLE));
    ASSERT_EQ(level_builder.centre_count, 2);
    // Blocks are 11 grids a side: row 0 covers grids 0 to 10 with centre 5, columns 0 to 2 cover 0
    // to 32 with centre 16, and columns 3 to 5 cover 33 to 65 with centre 49.
    EXPECT_EQ(level_builder.centre_y[0], 5);
    EXPECT_EQ(level_builder.centre_x[0], 16);
    EXPECT_EQ(level_builder.centre_x[1], 49);
    EXPECT_TRUE(level_builder.block_used[0][3]);
    EXPECT_FALSE(level_builder.block_used[1][2]);
}

TEST_F(LevelGeneration, RoomsStayInsideTheirBlocksAndAreWalledIn)
{
    // Block row 2, columns 3 to 5: grids 22..32 by 33..65, the centre at 27, 49.
    for (int type = ROOM_SIMPLE; type <= ROOM_INNER; type++) {
        for (std::uint32_t value = 1; value <= 150; value++) {
            prepare_granite_level(10);
            seed(value);
            ASSERT_TRUE(place_room(2, 4, type));
            ASSERT_EQ(level_builder.centre_y[0], 27);
            ASSERT_EQ(level_builder.centre_x[0], 49);
            for (int y = 0; y < LEVEL_MAX_HEIGHT; y++) {
                for (int x = 0; x < LEVEL_MAX_WIDTH; x++) {
                    const bool inside = y >= 22 && y <= 32 && x >= 33 && x <= 65;
                    const int feature = feature_at(y, x);
                    if (!inside) {
                        ASSERT_EQ(feature, FEAT_GRANITE) << "type " << type << " seed " << value << " at " << y << "," << x;
                        ASSERT_EQ(level_map.grid_info[y][x] & (GRID_ROOM | GRID_GLOWING), 0);
                        continue;
                    }
                    if (feature == FEAT_GRANITE) continue;
                    ASSERT_TRUE(level_map.grid_info[y][x] & GRID_ROOM) << "type " << type << " at " << y << "," << x;
                    // This leans on the order of the feature numbers: everything below the first
                    // closed door is taken as open ground, while walls and doors lie at or above
                    // it and may touch granite.
                    if (feature >= FEAT_CLOSED_DOOR_FIRST) continue;
                    // Open ground never touches bare rock: the room's walls close it.
                    for (int d = 0; d < 8; d++) {
                        const int ny = y + direction_dy[keypad_neighbours[d]], nx = x + direction_dx[keypad_neighbours[d]];
                        ASSERT_NE(feature_at(ny, nx), FEAT_GRANITE)
                            << "type " << type << " seed " << value << " open at " << y << "," << x;
                    }
                }
            }
        }
    }
}

// --- tunnels, staircases, streamers, destroyed areas ---

TEST_F(LevelGeneration, ATunnelJoinsItsEndsAndLeavesThePermanentEdge)
{
    for (std::uint32_t value = 1; value <= 20; value++) {
        prepare_granite_level(5);
        draw_permanent_border();
        seed(value);
        dig_tunnel(10, 10, 50, 150);
        ASSERT_EQ(feature_at(50, 150), FEAT_FLOOR) << value;
        // Floor reaches from beside the start to the target, step by orthogonal step.
        std::vector<std::vector<bool>> seen(LEVEL_MAX_HEIGHT, std::vector<bool>(LEVEL_MAX_WIDTH, false));
        // The search runs backwards from the target, which is known to be floor by now; the start
        // gives no such promise.
        std::queue<std::pair<int, int>> open;
        open.push({50, 150});
        seen[50][150] = true;
        bool reached = false;
        while (!open.empty()) {
            const auto [y, x] = open.front();
            open.pop();
            // A distance of 1 without diagonals means a grid right beside the start, so the start
            // grid itself need not be floor.
            if (std::abs(y - 10) + std::abs(x - 10) == 1) reached = true;
            const int dy[4] = {-1, 1, 0, 0}, dx[4] = {0, 0, -1, 1};
            for (int k = 0; k < 4; k++) {
                const int ny = y + dy[k], nx = x + dx[k];
                // The level check has to come first, because it keeps the lookups in seen and in
                // the map from running off the edge.
                if (!check_grid_in_level(ny, nx) || seen[ny][nx] || feature_at(ny, nx) != FEAT_FLOOR) continue;
                seen[ny][nx] = true;
                open.push({ny, nx});
            }
        }
        EXPECT_TRUE(reached) << value;
        // The four corners belong to a row and a column at once, hence the - 4: 2 x 198 + 2 x 66 -
        // 4 = 524 grids, none of them dug away.
        EXPECT_EQ(count_features(FEAT_PERMANENT_LAST, FEAT_PERMANENT_LAST), 2 * LEVEL_MAX_WIDTH + 2 * LEVEL_MAX_HEIGHT - 4);
    }
}

// Short vertical corridors side by side: each has a dead end at either end.
void lay_out_dead_ends()
{
    // Steps of two leave a column of granite between neighbours. The 90 corridors offer 180 dead
    // ends, so in the tests that use them the places for staircases never run short.
    for (int x = 10; x < 190; x += 2) {
        for (int y = 10; y <= 14; y++) set_grid_feature(y, x, FEAT_FLOOR);
    }
}

TEST_F(LevelGeneration, StaircaseCountsFollowTheRooms)
{
    const struct {
        int depth, rooms, feature, asked, placed;
    } cases[] = {
        {5, 4, FEAT_DOWN_STAIRCASE, 5, 1},   // exactly four rooms: one
        {5, 6, FEAT_DOWN_STAIRCASE, 5, 3},   // at most half the rooms
        {5, 20, FEAT_UP_STAIRCASE, 3, 3},
        {5, 2, FEAT_UP_STAIRCASE, 3, 1},
    };
    for (const auto &c : cases) {
        prepare_granite_level(c.depth);
        lay_out_dead_ends();
        // The room count is set by hand and no room is built, since place_staircases is tested
        // here only for how it limits the number: 6 rooms allow 3 of the 5 asked for, and 20 rooms
        // allow all 3.
        level_builder.centre_count = c.rooms;
        seed(3);
        ASSERT_TRUE(place_staircases(c.feature, c.asked));
        EXPECT_EQ(count_features(FEAT_UP_STAIRCASE, FEAT_DOWN_SHAFT), c.placed) << c.rooms << " rooms";
        // The first is the kind asked for; every one stands at a dead end.
        EXPECT_GE(count_features(c.feature, c.feature), 1);
        for (int y = 0; y < LEVEL_MAX_HEIGHT; y++) {
            for (int x = 0; x < LEVEL_MAX_WIDTH; x++) {
                if (feature_at(y, x) >= FEAT_UP_STAIRCASE) {
                    // A dead end has rock on at least three of its four sides.
                    EXPECT_GE(count_adjacent_walls(y, x), 3);
                }
            }
        }
    }
}

TEST_F(LevelGeneration, AFixedQuestLevelGetsOnlyWaysUp)
{
    prepare_granite_level(QUEST_DEPTH_A);
    lay_out_dead_ends();
    level_builder.centre_count = 12;
    seed(4);
    ASSERT_TRUE(place_staircases(FEAT_DOWN_STAIRCASE, 5));
    EXPECT_EQ(count_features(FEAT_DOWN_STAIRCASE, FEAT_DOWN_STAIRCASE) + count_features(FEAT_DOWN_SHAFT, FEAT_DOWN_SHAFT), 0);
    // The down staircase's number lies between the up staircase and the up shaft, so this range
    // would count it too; the check above has already shown that there is none. Half of 12 rooms
    // is 6, so all five asked for are placed.
    EXPECT_EQ(count_features(FEAT_UP_STAIRCASE, FEAT_UP_SHAFT), 5);
    EXPECT_LE(count_features(FEAT_UP_SHAFT, FEAT_UP_SHAFT), 1);
}

TEST_F(LevelGeneration, NoDeadEndNoStaircase)
{
    prepare_granite_level(5);
    // Ten rooms would allow all four staircases, so the refusal comes from the solid granite,
    // which has no corridor to put one in.
    level_builder.centre_count = 10;
    EXPECT_FALSE(place_staircases(FEAT_DOWN_STAIRCASE, 4));
}

TEST_F(LevelGeneration, StaircaseKindsByDepth)
{
    const struct {
        int depth;
        bool up, down, up_shaft, down_shaft;   // which kinds may appear
    } cases[] = {
        {0, false, true, false, false},                 // the town: down only
        {1, true, true, false, false},                  // no shafts from the first level
        {5, true, true, true, true},
        {QUEST_DEPTH_A, true, false, true, false},      // a quest level only leads up
        {QUEST_DEPTH_A - 1, true, true, true, false},   // no shaft over a quest
        {127, true, false, true, false},
    };
    for (const auto &c : cases) {
        prepare_granite_level(c.depth);
        bool seen[4] = {};
        seed(11);
        for (int i = 0; i < 400; i++) {
            // The staircase of the round before has to be cleared away, because a new one is
            // placed only on empty floor.
            set_grid_feature(5, 5, FEAT_FLOOR);
            place_staircase_at_grid(5, 5);
            const int feature = feature_at(5, 5);
            // Stops the test before a smaller feature number could give a negative index into
            // seen, whose order is up, down, up shaft, down shaft.
            ASSERT_GE(feature, FEAT_UP_STAIRCASE) << c.depth;
            seen[feature - FEAT_UP_STAIRCASE] = true;
        }
        EXPECT_EQ(seen[0], c.up) << c.depth;
        EXPECT_EQ(seen[1], c.down) << c.depth;
        EXPECT_EQ(seen[2], c.up_shaft) << c.depth;
        EXPECT_EQ(seen[3], c.down_shaft) << c.depth;
    }
}

TEST_F(LevelGeneration, DownStaircaseKindsStayPlainOverAQuestAndAtTheBottom)
{
    // Both depths lie just above a level that a shaft must not pass: a fixed quest, and the
    // deepest level, 127.
    for (int depth : {QUEST_DEPTH_A - 1, 126}) {
        player->dungeon_level = static_cast<std::int16_t>(depth);
        seed(12);
        for (int i = 0; i < 100; i++) ASSERT_EQ(pick_down_staircase_kind(), FEAT_DOWN_STAIRCASE) << depth;
    }
    player->dungeon_level = 1;
    for (int i = 0; i < 100; i++) ASSERT_EQ(pick_up_staircase_kind(), FEAT_UP_STAIRCASE);
}

TEST_F(LevelGeneration, AStaircaseNeedsAnEmptyFloorGrid)
{
    prepare_granite_level(5);
    carve(5, 5, 5, 6);
    // An index of -1 stands for the player, so one grid is floor but occupied while 5, 4 is free
    // but still granite.
    level_map.monster_index[5][6] = -1;
    place_staircase_at_grid(5, 4);
    place_staircase_at_grid(5, 6);
    EXPECT_EQ(feature_at(5, 4), FEAT_GRANITE);
    EXPECT_EQ(feature_at(5, 6), FEAT_FLOOR);
}

TEST_F(LevelGeneration, StreamersRunThroughRockOnlyAndCarryTheirTreasure)
{
    prepare_granite_level(5);
    draw_permanent_border();
    carve(30, 90, 36, 110);
    seed(21);
    // Treasure in every grid.
    ASSERT_TRUE(build_streamer(FEAT_MAGMA, 1));
    // With a chance of 1 in 1 every vein grid holds treasure, so plain magma must be missing
    // altogether. The carved floor of 7 x 21 grids has to come through whole as well.
    EXPECT_GT(count_features(FEAT_MAGMA_TREASURE, FEAT_MAGMA_TREASURE), 0);
    EXPECT_EQ(count_features(FEAT_MAGMA, FEAT_MAGMA), 0);
    EXPECT_EQ(count_features(FEAT_FLOOR, FEAT_FLOOR), 7 * 21);
    EXPECT_EQ(count_features(FEAT_PERMANENT_LAST, FEAT_PERMANENT_LAST), 2 * LEVEL_MAX_WIDTH + 2 * LEVEL_MAX_HEIGHT - 4);
}

TEST_F(LevelGeneration, DestructionSparesStaircasesAndThePlayer)
{
    for (std::uint32_t value = 1; value <= 10; value++) {
        prepare_granite_level(20);
        draw_permanent_border();
        carve(1, 1, LEVEL_MAX_HEIGHT - 2, LEVEL_MAX_WIDTH - 2);
        // Columns 10 to 180 in steps of ten make the 18 staircases counted below, spread wide so
        // that the destroyed area has a chance to meet some.
        for (int x = 10; x < 190; x += 10) set_grid_feature(30, x, FEAT_DOWN_STAIRCASE);
        player->grid_y = 33;
        player->grid_x = 99;
        // The player is put down by hand, and both the coordinates and this mark are set, as they
        // would be for a player standing on the map.
        level_map.monster_index[33][99] = -1;
        level_map.grid_info[20][20] |= GRID_ROOM | GRID_GLOWING;
        seed(value);
        destroy_level_area();
        EXPECT_EQ(count_features(FEAT_DOWN_STAIRCASE, FEAT_DOWN_STAIRCASE), 18);
        EXPECT_EQ(feature_at(33, 99), FEAT_FLOOR);
        EXPECT_EQ(count_features(FEAT_PERMANENT_LAST, FEAT_PERMANENT_LAST), 2 * LEVEL_MAX_WIDTH + 2 * LEVEL_MAX_HEIGHT - 4);
        // Rock, veins and rubble of floor: some of each kind at least somewhere.
        EXPECT_GT(count_features(FEAT_MAGMA, FEAT_QUARTZ) + count_features(FEAT_GRANITE, FEAT_GRANITE), 0);
    }
}

TEST_F(LevelGeneration, ThePlayerStartsOnADeadEndOutOfSightOfTheRooms)
{
    prepare_granite_level(5);
    draw_permanent_border();
    // A corridor that looks straight into a room, and one far from any.
    carve(10, 20, 10, 29);
    // This room continues the corridor in row 10, so the dead end at 10, 20 looks straight along
    // the row into it. Only the ends of the other corridor, at rows 40 and 45 of column 100,
    // remain as starts.
    carve(10, 30, 10, 35);
    for (int x = 30; x <= 35; x++) level_map.grid_info[10][x] |= GRID_ROOM;
    carve(40, 100, 45, 100);
    for (std::uint32_t value = 1; value <= 20; value++) {
        seed(value);
        player->grid_y = player->grid_x = 0;
        ASSERT_TRUE(place_player_in_corridor());
        EXPECT_EQ(player->grid_x, 100);
        EXPECT_TRUE(player->grid_y == 40 || player->grid_y == 45);
        EXPECT_EQ(level_map.monster_index[player->grid_y][player->grid_x], -1);
        // The level is made once for all twenty seeds, so the mark has to go, or the next round
        // would find that grid occupied.
        level_map.monster_index[player->grid_y][player->grid_x] = 0;
    }
}

TEST_F(LevelGeneration, FeelingSquaresAreCountedByTheLevelsSize)
{
    const struct {
        // The count grows with the length of a side and not with the area: a third of the full
        // height gives 20 / 3, rounded down to 6, and two thirds give 13.
        int height, width, squares;
    } cases[] = {{66, 198, 20}, {22, 66, 6}, {44, 132, 13}};
    for (const auto &c : cases) {
        prepare_granite_level(5);
        player->level_height = static_cast<byte>(c.height);
        player->level_width = static_cast<byte>(c.width);
        carve(1, 1, c.height - 2, c.width - 2);
        mark_room_grids(1, 1, c.height / 2, c.width - 2, false);
        seed(6);
        mark_feeling_squares();
        int marked = 0;
        for (int y = 0; y < LEVEL_MAX_HEIGHT; y++) {
            for (int x = 0; x < LEVEL_MAX_WIDTH; x++) marked += (level_map.grid_info[y][x] & GRID_FEELING) != 0;
        }
        EXPECT_EQ(marked, c.squares) << c.height << "x" << c.width;
    }
}

// --- the town ---

TEST_F(LevelGeneration, TheTownIsTheSameForTheSameSeedWhateverTheGameGenerator)
{
    // Copies the whole feature map, one byte a grid, into a string, so that two towns can be
    // compared in one step, parts outside the town included.
    auto layout = [] { return std::string(&level_map.feature[0][0], &level_map.feature[0][0] + sizeof level_map.feature); };
    town_seed = 0x0ABCDEF;
    generate_at(0, 1);
    const std::string first = layout();
    const int y = player->grid_y, x = player->grid_x;
    // Only the game seed changes here, so the layout and the player's place must both come from
    // town_seed; one step of that seed further down is enough for another town.
    generate_at(0, 2);
    EXPECT_EQ(layout(), first);
    EXPECT_EQ(player->grid_y, y);
    EXPECT_EQ(player->grid_x, x);
    town_seed = 0x0ABCDF0;
    generate_at(0, 1);
    EXPECT_NE(layout(), first);
}

TEST_F(LevelGeneration, TheTownsLayoutLeavesTheGameGeneratorAlone)
{
    // Whatever the town seed, the game's own sequence goes on the same after the layout.
    std::int32_t after[2];
    for (int i = 0; i < 2; i++) {
        // lay_out_town is called directly and not through generate_at, so the test has to supply
        // the empty map, the town's size and the open ground itself.
        clear_level_map();
        player->level_height = TOWN_HEIGHT;
        player->level_width = TOWN_WIDTH;
        carve(1, 1, TOWN_HEIGHT - 2, TOWN_WIDTH - 2);
        town_seed = 1000 + 999 * i;
        seed(55);
        lay_out_town();
        EXPECT_EQ(random_state.quick_mode, 0);
        // Both rounds were seeded with 55, so the first number drawn after the layout can differ
        // only if the layout used up or reseeded the game's own sequence.
        after[i] = pick_random_below(1000000);
    }
    EXPECT_EQ(after[0], after[1]);
}

TEST_F(LevelGeneration, TheTownHasNineStoresOneStaircaseAndThePlayerOnIt)
{
    for (std::uint32_t value = 1; value <= 60; value++) {
        town_seed = value * 104729;
        // As if the player had arrived by an up staircase: the request must be used up, and the
        // town still gets only its single way down.
        player->arrival_stair = FEAT_UP_STAIRCASE;
        generate_at(0, value);
        ASSERT_EQ(player->level_height, TOWN_HEIGHT);
        ASSERT_EQ(player->level_width, TOWN_WIDTH);
        EXPECT_EQ(player->arrival_stair, 0);
        EXPECT_EQ(level_feeling_state, 0);
        EXPECT_EQ(count_features(FEAT_DOWN_STAIRCASE, FEAT_DOWN_STAIRCASE), 1);
        EXPECT_EQ(count_features(FEAT_UP_STAIRCASE, FEAT_UP_STAIRCASE), 0);
        EXPECT_EQ(feature_at(player->grid_y, player->grid_x), FEAT_DOWN_STAIRCASE);
        EXPECT_EQ(level_map.monster_index[player->grid_y][player->grid_x], -1);
        for (int store = FEAT_SHOP_FIRST; store <= FEAT_SHOP_LAST; store++) {
            ASSERT_EQ(count_features(store, store), 1) << "store " << store << " town " << town_seed;
            for (int y = 1; y < TOWN_HEIGHT - 1; y++) {
                for (int x = 1; x < TOWN_WIDTH - 1; x++) {
                    if (feature_at(y, x) != store) continue;
                    // The door opens on the street.
                    const int open = (feature_at(y - 1, x) == FEAT_FLOOR) + (feature_at(y + 1, x) == FEAT_FLOOR) +
                                     (feature_at(y, x - 1) == FEAT_FLOOR) + (feature_at(y, x + 1) == FEAT_FLOOR);
                    EXPECT_GE(open, 1) << "store " << store << " town " << town_seed;
                }
            }
        }
        for (int x = 0; x < TOWN_WIDTH; x++) {
            ASSERT_EQ(feature_at(0, x), FEAT_PERMANENT_LAST);
            ASSERT_EQ(feature_at(TOWN_HEIGHT - 1, x), FEAT_PERMANENT_LAST);
        }
    }
}

TEST_F(LevelGeneration, TheTownIsLitByDayAndDarkByNight)
{
    town_seed = 0x0777777;
    game_turn = 100000;
    generate_at(0, 3);
    std::vector<byte> day_features(&level_map.feature[0][0], &level_map.feature[0][0] + sizeof level_map.feature);
    int dark_floors = 0;
    for (int y = 1; y < TOWN_HEIGHT - 1; y++) {
        // Counts every unlit grid inside the border whatever its feature, so store walls and doors
        // have to glow by day as well as the street.
        for (int x = 1; x < TOWN_WIDTH - 1; x++) dark_floors += !(level_map.grid_info[y][x] & GRID_GLOWING);
    }
    EXPECT_EQ(dark_floors, 0);

    game_turn = 50000;
    generate_at(0, 3);
    // Both seeds are the same as by day, so the features must match grid for grid and only the
    // light may differ.
    EXPECT_TRUE(std::equal(day_features.begin(), day_features.end(), &level_map.feature[0][0]));
    // The street far from every door is dark; the staircase and the walls still show.
    EXPECT_FALSE(level_map.grid_info[1][1] & GRID_GLOWING);
    EXPECT_FALSE(level_map.grid_info[10][40] & GRID_GLOWING);
    const std::uint16_t stair = level_map.grid_info[player->grid_y][player->grid_x];
    EXPECT_TRUE((stair & GRID_GLOWING) && (stair & GRID_REMEMBERED));
}

TEST_F(LevelGeneration, StoresBesideTheTownsEdgeSeldomFaceIt)
{
    int opens_right[TOWN_PLOT_COLUMNS] = {}, opens_left[TOWN_PLOT_COLUMNS] = {};
    for (std::uint32_t value = 1; value <= 300; value++) {
        town_seed = value * 7877;
        generate_at(0, 1);
        for (int y = 1; y < TOWN_HEIGHT - 1; y++) {
            for (int x = 1; x < TOWN_WIDTH - 1; x++) {
                const int feature = feature_at(y, x);
                if (feature < FEAT_SHOP_FIRST || feature > FEAT_SHOP_LAST) continue;
                // Plots are 11 columns wide from column 8 on: 8 to 18 give plot column 0, 19 to 29
                // give 1.
                const int column = (x - 8) / 11;
                // With street on one side and the store's wall on the other, the door sits in a
                // side wall; a door in the middle of a top or bottom wall has wall on both sides
                // and is left out.
                if (feature_at(y, x + 1) == FEAT_FLOOR && feature_at(y, x - 1) == FEAT_PERMANENT_FIRST) opens_right[column]++;
                if (feature_at(y, x - 1) == FEAT_FLOOR && feature_at(y, x + 1) == FEAT_PERMANENT_FIRST) opens_left[column]++;
            }
        }
    }
    // A door facing the edge is drawn a second time, so it stays but is rarer.
    EXPECT_GT(opens_right[3], 0);
    // Compares in whole numbers for less than 70 percent: 50 against 100 passes as 500 < 700,
    // while 70 against 100 does not.
    EXPECT_LT(opens_right[3] * 10, opens_right[4] * 7);
    EXPECT_GT(opens_left[0], 0);
    EXPECT_LT(opens_left[0] * 10, opens_left[1] * 7);
}

}  // namespace
