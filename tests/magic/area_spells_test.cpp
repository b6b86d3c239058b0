// Area spells: destruction and earthquakes by their rules (the town, the centre, the
// player, quest rooms, monsters that move, cannot move or pass walls), stairs, anger,
// banishment by symbol, and lighting and darkening whole rooms.
#include "magic/area_spells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/flag_bits.h"
#include "support/fight_world.h"
#include "support/magic_test_support.h"

namespace {

using strings = std::vector<std::string>;
using level_test::KIND_SWORD;
using level_test::RACE_ORC;

// These are slots in the test race table. They get their special flags in SetUp, so a new race
// here needs a matching line there.
constexpr int RACE_STATUE = 3;     // NEVER_MOVE
constexpr int RACE_BORER = 4;      // KILL_WALL
constexpr int RACE_WATCHER = 5;    // SMART
constexpr int RACE_ORC_KING = 6;   // a unique orc

class AreaSpells : public magic_test::MagicFixture {
protected:
    void SetUp() override
    {
        MagicFixture::SetUp();
        auto &races = map_test::tables.races;
        races[RACE_STATUE].flags[0] = RF1_NEVER_MOVE;
        races[RACE_BORER].flags[1] = RF2_KILL_WALL;
        races[RACE_WATCHER].flags[1] = RF2_SMART;
        races[RACE_ORC_KING].symbol = 'o';
        races[RACE_ORC_KING].flags[0] = RF1_UNIQUE;
        // Any level but 0 will do: on level 0 the ground only trembles, and the tests of
        // destruction would change nothing. The town test sets 0 itself.
        player->dungeon_level = 5;
    }

    // An open cave of 25 x 41 with the player in the middle.
    static void lay_out_cave()
    {
        // The border is written after the open rows, and the player's mark last, at row 12 and
        // column 20. The tests rely on that grid as the default centre of their spells.
        std::vector<std::string> rows(25, std::string(41, '.'));
        for (std::string &row : rows) row.front() = row.back() = '#';
        rows.front() = rows.back() = std::string(41, '#');
        rows[12][20] = '@';
        lay_out(rows);
    }

    // A slot whose race is 0 is free, so removal from the level, by death or banishment, shows
    // here in the same way.
    static bool alive(int m) { return monster_list[m].race != 0; }

    // An empty monster list, for a test that lays out one level after another.
    static void clear_monsters()
    {
        for (int m = 0; m < map_test::MONSTER_SLOTS; m++) monster_list[m] = monster_instance{};
        // A grid stores 0 for no monster, so slot 0 cannot name one and the high mark starts again
        // at 1.
        monster_high_mark = 1;
        monster_live_count = 0;
    }
};

TEST_F(AreaSpells, InTheTownTheGroundOnlyTrembles)
{
    lay_out_cave();
    player->dungeon_level = 0;
    // Two grids from the centre, well inside both radii, so the orc would be at risk if either
    // effect took place.
    const int orc = place_monster(RACE_ORC, 12, 22);
    ruin_area_around(12, 20, 15);
    shake_area_around(12, 20, 10);
    // Both calls give the same text, which the message log folds into one entry with a count of
    // two.
    EXPECT_EQ(messages(), strings{"地面が一瞬震えた。 <2x>"});
    EXPECT_TRUE(alive(orc));
    EXPECT_EQ(level_map.feature[12][21], FEAT_FLOOR);
}

TEST_F(AreaSpells, DestructionSparesThePlayerAndQuestRoomsAndBlindsWithoutResistance)
{
    lay_out_cave();
    const int orc = place_monster(RACE_ORC, 12, 23);
    const int guard = place_monster(RACE_ORC_KING, 10, 20);
    // The guard is two grids from the centre, inside the radius of 5, so only a rule that spares
    // it can keep it alive. Its grid must stay floor as well.
    monster_list[guard].state |= MONSTER_STATE_QUEST_ROOM;
    place_object(KIND_SWORD, 13, 20);
    ruin_area_around(12, 20, 5);

    EXPECT_EQ(player->grid_y, 12);
    EXPECT_EQ(level_map.feature[12][20], FEAT_FLOOR);
    // The player's own grid holds -1 in the monster index, which tells it apart from an empty grid
    // with 0.
    EXPECT_EQ(level_map.monster_index[12][20], -1);
    EXPECT_FALSE(alive(orc));
    EXPECT_TRUE(alive(guard));
    EXPECT_EQ(level_map.feature[10][20], FEAT_FLOOR);
    EXPECT_EQ(level_map.object_index[13][20], 0);
    // One grid from the centre the map is forgotten, while the next check looks six grids away,
    // just past the radius of 5, where memory must survive.
    EXPECT_FALSE(level_map.grid_info[12][21] & GRID_REMEMBERED);
    EXPECT_EQ(level_map.grid_info[12][26] & GRID_REMEMBERED, GRID_REMEMBERED);   // beyond the radius
    // The blindness runs from 11 to 20 turns, ten plus a roll of 1 to 10.
    EXPECT_GE(player->timed_effects[TIMED_BLIND], 11);
    EXPECT_LE(player->timed_effects[TIMED_BLIND], 20);
    EXPECT_EQ(player_noise, 10000);
    EXPECT_EQ(messages().front(), "燃えるような閃光が発生した！");
    // The outer wall is never touched, and the rest is rock or floor.
    int rock = 0;
    // The square from (7, 15) to (17, 25) encloses the radius of 5 around (12, 20). Grids inside
    // it may still be floor, so each is checked only against the allowed features.
    for (int y = 7; y <= 17; y++) {
        for (int x = 15; x <= 25; x++) {
            const int f = level_map.feature[y][x];
            EXPECT_TRUE(f == FEAT_FLOOR || f == FEAT_GRANITE || f == FEAT_QUARTZ || f == FEAT_MAGMA);
            if (f != FEAT_FLOOR) rock++;
        }
    }
    // The new terrain is random, so the test asks for a modest share of the 121 grids and not for
    // an exact number.
    EXPECT_GT(rock, 10);

    // Reset so that a timer of 0 at the end shows the resistance at work and not the first blast's
    // blindness left running or expired.
    player->timed_effects[TIMED_BLIND] = 0;
    player->ability_flags[ABILITY_RES_LITE] = 1;
    ruin_area_around(12, 20, 3);
    EXPECT_EQ(player->timed_effects[TIMED_BLIND], 0);
}

TEST_F(AreaSpells, EarthquakesSpareTheirCentreAndMoveOrBuryMonstersByTheirRules)
{
    // One quake may leave any given monster alone. The counters gather results over 40 quakes, so
    // the checks at the end can require that both outcomes really occurred.
    int burials = 0, moves = 0;
    for (int quake = 0; quake < 40; quake++) {
        SCOPED_TRACE(quake);
        // Each round needs fresh monsters: the slots are emptied before the cave is laid out, and
        // the three are then placed at known grids with full hit points.
        clear_monsters();
        lay_out_cave();
        const int statue = place_monster(RACE_STATUE, 12, 23, 200, 200);
        const int borer = place_monster(RACE_BORER, 10, 18, 200, 200);
        // With 200 hit points the orc outlasts the greatest expected loss of 32, which is why its
        // survival can be demanded in every round.
        const int orc = place_monster(RACE_ORC, 14, 22, 200, 200);
        shake_area_around(12, 20, 8);

        EXPECT_EQ(player->grid_y, 12);
        EXPECT_EQ(player->grid_x, 20);
        EXPECT_EQ(level_map.feature[12][20], FEAT_FLOOR);
        EXPECT_EQ(level_map.monster_index[12][20], -1);
        // A monster that cannot move is buried or left alone, never merely hurt.
        if (alive(statue)) {
            EXPECT_EQ(monster_list[statue].hp, 200);
        } else {
            burials++;
        }
        // A monster that passes through rock has nothing to flee, so it keeps all its hit points
        // and its row.
        EXPECT_EQ(monster_list[borer].hp, 200);
        EXPECT_EQ(monster_list[borer].y, 10);
        ASSERT_TRUE(alive(orc));
        // Lost hit points serve as the sign that the quake reached the orc. The loss must be 4 to
        // 32, and the orc must then stand on a different grid that does not block sight.
        if (monster_list[orc].hp != 200) {
            EXPECT_GE(monster_list[orc].hp, 200 - 32);
            EXPECT_LE(monster_list[orc].hp, 200 - 4);
            EXPECT_FALSE(level_map.grid_info[monster_list[orc].y][monster_list[orc].x] & GRID_BLOCKS_SIGHT);
            // Row times 100 plus column makes one number of a grid, unique here because the cave
            // has only 41 columns. The starting grid is 1422.
            EXPECT_NE(monster_list[orc].y * 100 + monster_list[orc].x, 14 * 100 + 22);
            moves++;
        }
        EXPECT_GE(player_noise, 8000);
    }
    EXPECT_GT(burials, 0);
    EXPECT_GT(moves, 0);
}

TEST_F(AreaSpells, EarthquakeAwayFromThePlayerMovesThePlayerToSafety)
{
    int moved = 0;
    for (int quake = 0; quake < 40; quake++) {
        lay_out_cave();
        // The centre lies three grids to the left of the player and the radius is 6, so the
        // player's grid can be struck. The player is spared only at the centre itself.
        shake_area_around(12, 17, 6);
        const int y = player->grid_y, x = player->grid_x;
        // The row and column steps are added, so a diagonal step to a neighbouring grid counts 1 +
        // 1 = 2 and is the farthest neighbour allowed.
        EXPECT_LE(std::abs(y - 12) + std::abs(x - 20), 2);
        EXPECT_EQ(level_map.monster_index[y][x], -1);
        EXPECT_FALSE(level_map.grid_info[y][x] & GRID_BLOCKS_SIGHT);
        if (y != 12 || x != 20) {
            moved++;
            // After a move the old grid must be released, or it would go on claiming to hold the
            // player while the new one does too.
            EXPECT_EQ(level_map.monster_index[12][20], 0);
        }
    }
    EXPECT_GT(moved, 0);
}

TEST_F(AreaSpells, StairsAppearUnderThePlayerWhereTheGridMayChange)
{
    lay_out_cave();
    place_object(KIND_SWORD, 12, 20);
    create_stairs_here();
    // Which stairs appear is not fixed, so the whole run of features from the up staircase to the
    // down shaft is accepted.
    EXPECT_GE(level_map.feature[12][20], FEAT_UP_STAIRCASE);
    EXPECT_LE(level_map.feature[12][20], FEAT_DOWN_SHAFT);
    EXPECT_EQ(level_map.object_index[12][20], 0);
    EXPECT_EQ(level_map.monster_index[12][20], -1);

    // A shop entrance is a grid that may not change. The only message expected is the refusal, so
    // the successful first call must have been silent.
    set_grid_feature(12, 20, FEAT_SHOP_FIRST);
    create_stairs_here();
    EXPECT_EQ(level_map.feature[12][20], FEAT_SHOP_FIRST);
    EXPECT_EQ(messages(), strings{"床上のアイテムが呪文を跳ね返した。"});
}

TEST_F(AreaSpells, AngerWakesEveryoneButTheSparedAndHastesThoseInView)
{
    lay_out_cave();
    const int spared = place_monster(RACE_ORC, 12, 22);
    const int near = place_monster(RACE_ORC, 12, 24);
    const int far = place_monster(RACE_ORC, 5, 5);
    for (int m : {spared, near, far}) monster_list[m].sleep = 100;
    // In an open cave the far orc would be in view, so the bit is cleared by hand. This separates
    // waking, which reaches it, from hastening, which does not. The cast is there because ~ yields
    // an int.
    level_map.grid_info[5][5] &= static_cast<std::uint16_t>(~GRID_IN_VIEW);
    // The spared monster is named by its slot and must sleep on undisturbed with its counter still
    // at 100.
    anger_monsters(spared);
    EXPECT_EQ(monster_list[spared].sleep, 100);
    EXPECT_EQ(monster_list[near].sleep, 0);
    EXPECT_EQ(monster_list[far].sleep, 0);
    EXPECT_GE(monster_list[near].haste_timer, 50);
    EXPECT_LE(monster_list[near].haste_timer, 99);
    EXPECT_EQ(monster_list[far].haste_timer, 0);
}

TEST_F(AreaSpells, BanishingASymbolSparesUniquesAndQuestRooms)
{
    lay_out_cave();
    const int orc = place_monster(RACE_ORC, 12, 22);
    const int other = place_monster(RACE_ORC, 3, 3);
    const int king = place_monster(RACE_ORC_KING, 12, 24);
    // This guard is an ordinary orc, so its quest room flag alone must protect it, while the king
    // next in line is protected as a unique.
    const int guard = place_monster(RACE_ORC, 14, 24);
    monster_list[guard].state |= MONSTER_STATE_QUEST_ROOM;
    const int statue = place_monster(RACE_STATUE, 14, 14);
    // Each banished monster costs a few hit points: enough for every orc here.
    player->max_hp = player->hp = 100;

    // Escape comes first, while all the monsters are still present, to show that a cancelled
    // prompt returns 0 and removes nobody.
    key(ESCAPE_KEY);
    EXPECT_EQ(banish_monster_symbol(), 0);
    EXPECT_TRUE(alive(orc));

    key('o');
    EXPECT_EQ(banish_monster_symbol(), 1);
    EXPECT_EQ(prompts().back(), "どの種類(文字)のモンスターを追放しますか:");
    EXPECT_FALSE(alive(orc));
    EXPECT_FALSE(alive(other));
    EXPECT_TRUE(alive(king));
    EXPECT_TRUE(alive(guard));
    EXPECT_TRUE(alive(statue));
}

TEST_F(AreaSpells, NearbyBanishmentReachesTwentyGrids)
{
    lay_out_cave();
    const int near = place_monster(RACE_ORC, 12, 25);
    const int far = place_monster(RACE_ORC, 12, 39);
    monster_list[near].distance = 5;
    // The distances are set by hand because the spell is tested on its limit: 21 is one past the
    // last grid it reaches.
    monster_list[far].distance = 21;
    EXPECT_TRUE(banish_nearby_monsters());
    EXPECT_FALSE(alive(near));
    EXPECT_TRUE(alive(far));
    // The second call finds nothing within reach any more and must report that by returning false.
    EXPECT_FALSE(banish_nearby_monsters());
}

TEST_F(AreaSpells, LightingARoomReachesItsWallsAndWakesTheWatchful)
{
    lay_out({
        "###########",
        "#....#....#",
        "#.@..+....#",
        "#....#....#",
        "###########",
    });
    map_test::light_area(0, 0, 4, 5);
    for (int y = 0; y <= 4; y++) {
        // The glow is stripped straight after light_area, so that any glow seen in the map below
        // was put there by the spell.
        for (int x = 0; x <= 10; x++) level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_GLOWING);
    }
    // This area starts at column 6, leaving the dividing wall and its door in column 5 to the
    // first room.
    map_test::light_area(0, 6, 4, 10);   // the room beyond the door
    for (int y = 0; y <= 4; y++) {
        for (int x = 6; x <= 10; x++) level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_GLOWING);
    }
    // The player is at (2, 2) and the burst has radius 1, so it ends at column 3. A watcher in
    // column 4 can be woken only by the lighting of the room.
    const int watcher = place_monster(RACE_WATCHER, 1, 4);   // beyond the burst itself
    monster_list[watcher].sleep = 50;
    set_option(OPT_disturb_wakeup, true);

    EXPECT_TRUE(light_area_around_player(0, 1));
    // The lit part takes in the walls and the closed door in column 5 but nothing beyond, so the
    // spread marks a boundary grid without passing through it.
    EXPECT_EQ(glow_map(), (strings{
                              "******#####",
                              "******....#",
                              "******....#",
                              "******....#",
                              "******#####",
                          }));
    EXPECT_EQ(monster_list[watcher].sleep, 0);
    // The list and its mark bit are shared, so both must be given back clear for the next routine
    // that collects grids.
    EXPECT_EQ(temp_grid_list.count, 0);
    EXPECT_FALSE(level_map.grid_info[2][2] & GRID_TEMP_MARK);
    const strings said = messages();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "白い光が辺りを覆った。");

    // Darkness takes the glow away and makes the floor forgotten, yet a wall such as (0, 3) stays
    // on the map.
    EXPECT_TRUE(darken_area_around_player(0, 1));
    EXPECT_EQ(glow_map()[2], "#....#....#");
    EXPECT_FALSE(level_map.grid_info[2][3] & GRID_REMEMBERED);
    EXPECT_TRUE(level_map.grid_info[0][3] & GRID_REMEMBERED);
}

TEST_F(AreaSpells, RoomLightingStopsAtTheSharedListsSize)
{
    // The 44 by 50 grids are all open, 2200 in all, so no wall ends the spread and the count of
    // lit grids shows where the list filled up.
    std::vector<std::string> rows(44, std::string(50, '.'));
    rows[20][20] = '@';
    lay_out(rows);
    map_test::light_area(0, 0, 43, 49);
    for (int y = 0; y < 44; y++) {
        for (int x = 0; x < 50; x++) level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_GLOWING);
    }
    light_room(20, 20);
    int lit = 0;
    for (int y = 0; y < 44; y++) {
        for (int x = 0; x < 50; x++) lit += (level_map.grid_info[y][x] & GRID_GLOWING) ? 1 : 0;
    }
    EXPECT_EQ(lit, TEMP_GRID_LIST_SIZE);
}

// --- what area spells cost and do to real monsters and the player ---

namespace costs {

using namespace fight_world;

// Uses the fight fixture with its own races, and gives the player 500 hit points so that costs can
// be read as the difference from 500.
class AreaSpellsOnMonsters : public FightFixture {
protected:
    void SetUp() override
    {
        FightFixture::SetUp();
        lay_out_room(21, 61);
        map_test::move_player_to(10, 10);
        player->hp = player->max_hp = 500;
    }
};

TEST_F(AreaSpellsOnMonsters, BanishingCostsHitPointsForEachMonsterAndCanKill)
{
    for (int x = 20; x < 26; x++) spawn(R_ORC, 5, x, 30);
    key('o');
    banish_monster_symbol();
    const int cost = 500 - player->hp;
    // Six orcs are banished at 1 to 4 hit points each, which gives 6 to 24 in total.
    EXPECT_GE(cost, 6);
    EXPECT_LE(cost, 24);
    EXPECT_EQ(monster_live_count, 0);

    for (int x = 20; x < 26; x++) spawn(R_ORC, 5, x, 30);
    // Even the lowest cost of 6 exceeds 2 hit points, so death does not depend on the rolls.
    player->hp = 2;
    key('o');
    banish_monster_symbol();
    EXPECT_TRUE(player->dead);
    EXPECT_STREQ(player->death_cause, "追放の呪文を唱えた疲労");
}

TEST_F(AreaSpellsOnMonsters, SmitingReachesOnlyTheLineOfFire)
{
    const int seen = spawn(R_GHOUL, 10, 14, 100);
    const int hidden = spawn(R_GHOUL, 3, 3, 100);
    const int living = spawn(R_ORC, 10, 16, 100);
    // The room has no inner walls, so the ghoul's line of fire must be removed by hand to make it
    // unreachable.
    level_map.grid_info[3][3] &= static_cast<std::uint16_t>(~GRID_LINE_OF_FIRE);
    EXPECT_TRUE(smite_seen_undead(20));
    EXPECT_EQ(monster_list[seen].hp, 80);
    EXPECT_EQ(monster_list[hidden].hp, 100);
    // The orc stands in the line of fire but is not undead, so the first smiting passes it by. The
    // second has no such limit and takes it from 100 to 80.
    EXPECT_EQ(monster_list[living].hp, 100);
    EXPECT_TRUE(smite_all_seen(20));
    EXPECT_EQ(monster_list[living].hp, 80);
    // Hastening reaches whatever the player could see within twenty grids.
    const int far = spawn(R_ORC, 10, 40, 100);
    EXPECT_TRUE(haste_monsters_near(-1));
    EXPECT_GT(monster_list[living].haste_timer, 0);
    // This ghoul is hastened although it has no line of fire, as it is only seven rows and columns
    // away. The orc placed last is 30 columns off and stays slow.
    EXPECT_GT(monster_list[hidden].haste_timer, 0);
    EXPECT_EQ(monster_list[far].haste_timer, 0);
}

TEST_F(AreaSpellsOnMonsters, APlayerWalledInByTheQuakeIsCrushed)
{
    int crushed = 0;
    // The player is crushed only if the quake strikes that one grid, so the level is rebuilt and
    // shaken up to 60 times until it happens.
    for (int i = 0; i < 60 && !crushed; i++) {
        lay_out({
            "#######",
            "#.....#",
            "#.###.#",
            "#.#@#.#",
            "#.###.#",
            "#.....#",
            "#######",
        });
        // Hit points and messages are reset in every round, so the crushing seen is this round's
        // and its cost is exactly 500 - 200 = 300.
        player->hp = 500;
        forget_messages();
        shake_area_around(1, 1, 6);
        if (logged("あなたはひどい怪我を負った！")) {
            crushed++;
            EXPECT_EQ(player->hp, 200);
            // All eight neighbours are wall, leaving nowhere to jump to, so the player is hurt but
            // stays in place.
            EXPECT_EQ(player->grid_y, 3);
            EXPECT_EQ(player->grid_x, 3);
        }
    }
    // The loop ends at the first crushing, so the count is 1 or 0, and 0 means that 60 quakes
    // never caused one.
    EXPECT_EQ(crushed, 1);
}

TEST_F(AreaSpellsOnMonsters, ProbingShowsTheMonsterAndItsHitPoints)
{
    const int orc = spawn(R_ORC, 10, 14, 37);
    // The first key picks the orc as the target and the space goes on past the display. A
    // cancelled choice, tried last, must return false.
    keys("t ");
    EXPECT_TRUE(probe_target());
    EXPECT_EQ(player->target_monster, orc);
    EXPECT_TRUE(logged_containing("は HP が 37 ある。"));
    key(ESCAPE_KEY);
    EXPECT_FALSE(probe_target());
}

}  // namespace costs

}  // namespace
