// Tests of carrying out a monster's move: doors opened, unlocked and bashed, walls and
// glyphs, other monsters killed or swapped with, objects picked up or destroyed, and
// the disturbance a town dweller spares a strong character.
#include "monsters/monster_moves.h"

#include <gtest/gtest.h>

#include "core/random.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "support/fight_world.h"

namespace {

using namespace fight_world;

// The tests call execute_monster_move directly, without a turn loop, so each call is one step of
// one monster towards a chosen grid. A test first paints terrain or objects beside the monster,
// makes the call, and then reads the level map, the monster list and the message log. Race flags
// are changed in the shared race table, so a change takes effect for a monster that already stands
// on the level.
class MonsterMoves : public FightFixture {};

// Each round starts from a fresh seed and counts how often the thief is still at x 2 after opening
// the door.
TEST_F(MonsterMoves, OpeningADoorUsuallyTakesTheTurn)
{
    int stayed = 0;
    for (std::uint32_t seed = 1; seed <= 400; seed++) {
        seed_random_state(seed);
        // The previous round left this door open, so it has to be closed again before each move.
        set_grid_feature(2, 3, FEAT_CLOSED_DOOR_FIRST);
        const int m = spawn(R_THIEF, 2, 2);
        execute_monster_move(m, 2, 3, false);
        EXPECT_EQ(level_map.feature[2][3], FEAT_OPEN_DOOR);
        stayed += monster_list[m].x == 2;
        // Frees the thief's grid, which may be either the start or the doorway, before the next
        // spawn.
        remove_monster_by_index(m);
    }
    // With a true rate of 0.8 over 400 rounds the standard deviation is 0.02, so the tolerance of
    // 0.06 is three deviations wide.
    EXPECT_NEAR(stayed / 400.0, 0.8, 0.06);
}

TEST_F(MonsterMoves, ALockedDoorNeedsTwoTurnsAtLeast)
{
    // A lock of power 3 and a secret door go through the same two stages: first a plain closed
    // door, then an open one.
    for (int feature : {FEAT_CLOSED_DOOR_FIRST + 3, FEAT_SECRET_DOOR}) {
        set_grid_feature(2, 3, feature);
        const int m = spawn(R_THIEF, 2, 2);
        execute_monster_move(m, 2, 3, false);
        EXPECT_EQ(level_map.feature[2][3], FEAT_CLOSED_DOOR_FIRST) << "unlocked, not yet open";
        EXPECT_EQ(monster_list[m].x, 2);
        execute_monster_move(m, 2, 3, false);
        // The thief's position is not checked after this second move, because opening a door
        // sometimes carries the monster through in the same turn, about once in five.
        EXPECT_EQ(level_map.feature[2][3], FEAT_OPEN_DOOR);
        remove_monster_by_index(m);
    }
}

TEST_F(MonsterMoves, BashingBreaksOrOpensTheDoorAndGoesThrough)
{
    set_grid_feature(2, 3, FEAT_CLOSED_DOOR_FIRST + 9);
    const int m = spawn(R_ORC, 2, 2);
    execute_monster_move(m, 2, 3, true);
    // Chance decides between an open and a broken door, so both are accepted; the step through and
    // the message are expected either way.
    EXPECT_TRUE(level_map.feature[2][3] == FEAT_OPEN_DOOR || level_map.feature[2][3] == FEAT_BROKEN_DOOR);
    EXPECT_EQ(monster_list[m].x, 3);
    EXPECT_TRUE(logged("ドアを叩き開ける音がした！"));
}

TEST_F(MonsterMoves, WallsStopMostButNotWallPassersAndEaters)
{
    set_grid_feature(1, 3, FEAT_GRANITE);
    const int orc = spawn(R_ORC, 1, 2);
    execute_monster_move(orc, 1, 3, false);
    EXPECT_EQ(monster_list[orc].x, 2);

    // The spirit ends up inside the granite and leaves it standing, unlike the wall eater below,
    // which turns its grid to floor.
    const int spirit = spawn(R_SPIRIT, 2, 2);
    set_grid_feature(2, 3, FEAT_GRANITE);
    execute_monster_move(spirit, 2, 3, false);
    EXPECT_EQ(monster_list[spirit].x, 3);
    EXPECT_EQ(level_map.feature[2][3], FEAT_GRANITE);

    // The orc stopped by this wall a moment ago now gets through, because the flag is read from
    // its race when it moves.
    races[R_ORC].flags[1] |= RF2_KILL_WALL;
    execute_monster_move(orc, 1, 3, false);
    EXPECT_EQ(level_map.feature[1][3], FEAT_FLOOR);
    EXPECT_EQ(monster_list[orc].x, 3);
    // Permanent rock stops even a wall eater: the grid keeps its feature and the orc stays at x 3.
    set_grid_feature(1, 4, FEAT_PERMANENT_FIRST);
    execute_monster_move(orc, 1, 4, false);
    EXPECT_EQ(level_map.feature[1][4], FEAT_PERMANENT_FIRST);
    EXPECT_EQ(monster_list[orc].x, 3);
}

TEST_F(MonsterMoves, GlyphsBreakUnderTheMonster)
{
    set_grid_feature(2, 3, FEAT_GLYPH);
    const int m = spawn(R_ORC, 2, 2);
    execute_monster_move(m, 2, 3, false);
    EXPECT_EQ(level_map.feature[2][3], FEAT_FLOOR);
    EXPECT_EQ(monster_list[m].x, 3);
    EXPECT_TRUE(logged("守りのルーンが壊れた！"));
}

TEST_F(MonsterMoves, KillBodySparesUniquesAndQuestItemCarriers)
{
    races[R_DRAGON].flags[1] |= RF2_KILL_BODY;
    const int dragon = spawn(R_DRAGON, 2, 2);
    const int orc = spawn(R_ORC, 2, 3);
    execute_monster_move(dragon, 2, 3, false);
    // A race of 0 marks a freed slot in the monster list, which is how the orc's death shows.
    EXPECT_EQ(monster_list[orc].race, 0) << "eaten";
    EXPECT_EQ(monster_list[dragon].x, 3);

    const int king = spawn(R_KING, 2, 4);
    execute_monster_move(dragon, 2, 4, false);
    EXPECT_EQ(monster_list[king].race, R_KING);
    EXPECT_EQ(monster_list[king].x, 3) << "the two changed places";
    EXPECT_EQ(monster_list[dragon].x, 4);

    const int carrier = spawn(R_ORC, 2, 5);
    const int o = claim_object_slot();
    // The object must be linked both ways: it names its carrier, and the carrier's first_object
    // names it.
    object_list[o] = make_object(KIND_DAGGER);
    object_list[o].ident |= IDENT_QUEST_ITEM;
    object_list[o].held_by_monster = static_cast<std::int16_t>(carrier);
    monster_list[carrier].first_object = static_cast<std::int16_t>(o);
    // The king went back to x 3, so the dragon at x 4 meets the carrier alone. The check is that
    // the carrier lives, not where the two end up.
    execute_monster_move(dragon, 2, 5, false);
    EXPECT_EQ(monster_list[carrier].race, R_ORC);
}

TEST_F(MonsterMoves, TakersPickUpWhatTheyMayAndDestroyersBreakIt)
{
    races[R_THIEF].flags[1] |= RF2_TAKE_ITEM;
    const int dagger = place_object(KIND_DAGGER, 2, 3);
    // Writing a whole new record over the placed dagger also wipes its grid, so y and x are set
    // again below.
    object_list[dagger] = make_object(KIND_DAGGER);
    object_list[dagger].y = 2;
    object_list[dagger].x = 3;
    const int relic = place_object(KIND_DAGGER, 2, 3);
    // A nonzero name1 makes this second dagger an artifact, which the thief must leave lying.
    object_list[relic].name1 = 1;
    const int thief = spawn(R_THIEF, 2, 2);
    execute_monster_move(thief, 2, 3, false);
    EXPECT_EQ(pile_size(2, 3), 1) << "the artifact is refused";
    EXPECT_EQ(level_map.object_index[2][3], relic);
    // Index 0 means nothing is carried, so this has to hold before first_object is used to look
    // into the object list.
    ASSERT_NE(monster_list[thief].first_object, 0);
    EXPECT_EQ(object_list[monster_list[thief].first_object].kind, KIND_DAGGER);
    EXPECT_TRUE(logged_containing("を拾おうとしたが、だめだった。"));

    races[R_ORC].flags[1] |= RF2_KILL_ITEM;
    place_object(KIND_ARROW, 4, 3);
    const int orc = spawn(R_ORC, 4, 2);
    execute_monster_move(orc, 4, 3, false);
    EXPECT_EQ(pile_size(4, 3), 0);
    EXPECT_TRUE(logged_containing("を破壊した。"));
}

TEST_F(MonsterMoves, AFullObjectListLeavesTheObjectOnTheFloor)
{
    races[R_THIEF].flags[1] |= RF2_TAKE_ITEM;
    // The dagger must get its slot before the loop below uses up the rest; the loop ends when
    // claim_object_slot returns 0.
    const int dagger = place_object(KIND_DAGGER, 2, 3);
    // Every other slot of the list is taken.
    for (int o = claim_object_slot(); o != 0; o = claim_object_slot()) object_list[o] = make_object(KIND_ARROW);
    const int thief = spawn(R_THIEF, 2, 2);
    execute_monster_move(thief, 2, 3, false);
    // The failed pickup does not hold the thief back: it steps onto the grid and the dagger stays
    // there unchanged.
    EXPECT_EQ(monster_list[thief].x, 3);
    EXPECT_EQ(level_map.object_index[2][3], dagger);
    EXPECT_EQ(object_list[dagger].kind, KIND_DAGGER);
    EXPECT_EQ(monster_list[thief].first_object, 0);
}

TEST_F(MonsterMoves, TownDwellersDoNotDisturbAStrongCharacter)
{
    map_test::set_option(OPT_disturb_move, true);
    // Levels 5 and 10 lie on either side of the limit: the first loses its rest count of 50 to the
    // disturbance, the second keeps it.
    for (int level : {5, 10}) {
        player->level = static_cast<std::int16_t>(level);
        player->rest_count = 50;
        const int m = spawn(R_THIEF, 2, 2);
        monster_list[m].state |= MONSTER_STATE_TOWN_WANDERER;
        monster_list[m].distance = 5;
        execute_monster_move(m, 2, 3, false);
        EXPECT_EQ(player->rest_count, level >= 10 ? 50 : 0) << level;
        remove_monster_by_index(m);
    }
}

TEST_F(MonsterMoves, WalkingIntoThePlayerIsAnAttackNotAMove)
{
    const int m = spawn(R_ORC, 4, 6);
    // The player stands at x 7 of this row, so the move becomes an attack and neither side changes
    // grid.
    execute_monster_move(m, 4, 7, false);
    EXPECT_EQ(monster_list[m].x, 6);
    EXPECT_EQ(player->grid_x, 7);
}

}  // namespace
