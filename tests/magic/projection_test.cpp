// The projection engine: which grids each shape reaches (balls against walls, beams and
// bolts, arcs, jumps), the aim of a direction, the pictures and delays of the drawing,
// and the terrain and floor-object passes.
#include "magic/projection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/object_names.h"
#include "objects/objects_state.h"
#include "player/targeting.h"
#include "magic/spell_wrappers.h"
#include "support/fight_world.h"
#include "support/magic_test_support.h"
#include "world/interrupt.h"

namespace {

using magic_test::MagicFixture;
using strings = std::vector<std::string>;
using level_test::KIND_CHEST;
using level_test::KIND_JUNK;
using level_test::KIND_SWORD;
using level_test::RACE_ORC;

// The grid flag is what lets a ball change terrain. No monster or object flag is set, so these
// tests look at the map alone. The stone-to-mud test uses it too.
constexpr std::uint32_t LIGHT_BALL = PROJECT_BALL | PROJECT_GRIDS;

// Adds nothing to its base; it gives the tests here their own suite name.
class Projection : public MagicFixture {};

// A wall across the room, the blast centred just west of it.
const strings WALLED_ROOM = {
    "###########",
    "#....#....#",
    "#....#....#",
    "#....#....#",
    "#....#....#",
    "#....#....#",
    "###########",
};

// Radius 2 around row 3, column 4. The grid two rows up and one column aside is lit, but the one
// two rows up and two aside is too far. The wall in column 5 keeps the eastern half dark although
// column 6 is within the radius.
TEST_F(Projection, BallBesideAWallReachesOnlyWhatItsCentreSees)
{
    lay_out(WALLED_ROOM);
    run_projection(-1, 2, 3, 4, 3, 4, 0, DAMAGE_WEAK_LIGHT, LIGHT_BALL, 0, 0);
    EXPECT_EQ(glow_map(), (strings{
                              "###########",
                              "#..**#....#",
                              "#.***#....#",
                              "#.***#....#",
                              "#.***#....#",
                              "#..**#....#",
                              "###########",
                          }));
}

// The ball uses the same centre and radius as the light test. It opens the wall in column 5 over
// all five rows, since even its end grids, two rows and one column away, lie within reach.
TEST_F(Projection, StoneToMudBallMeltsOnlyTheWallFaceItTouches)
{
    lay_out(WALLED_ROOM);
    run_projection(-1, 2, 3, 4, 3, 4, 0, DAMAGE_STONE_TO_MUD, LIGHT_BALL, 0, 0);
    EXPECT_EQ(feature_map(), (strings{
                                 "###########",
                                 "#.........#",
                                 "#.........#",
                                 "#.........#",
                                 "#.........#",
                                 "#.........#",
                                 "###########",
                             }));
    // A wall two deep keeps its inner layer; the room's own walls within reach melt too.
    lay_out({
        "########",
        "#...####",
        "#...####",
        "#...####",
        "########",
    });
    // The centre is row 2, column 3. Column 4 touches the room and melts, while column 5 is also
    // only two grids away but stands behind it and stays. In the top and bottom walls columns 2 to
    // 4 melt. The west wall, three grids off, is out of reach.
    run_projection(-1, 2, 2, 3, 2, 3, 0, DAMAGE_STONE_TO_MUD, LIGHT_BALL, 0, 0);
    EXPECT_EQ(feature_map(), (strings{
                                 "##...###",
                                 "#....###",
                                 "#....###",
                                 "#....###",
                                 "##...###",
                             }));
}

TEST_F(Projection, BallAimedIntoAWallBurstsOnTheLastOpenGrid)
{
    lay_out({
        "##########",
        "#........#",
        "#@.......#",
        "#........#",
        "##########",
    });
    // The aim is the wall at column 9, so the burst moves back to column 8. Radius 1 then lights
    // columns 7 and 8 in all three rows.
    run_ball_projection(-1, 1, 2, 1, 2, 9, 0, DAMAGE_WEAK_LIGHT, 0, 0);
    EXPECT_EQ(glow_map(), (strings{
                              "##########",
                              "#......**#",
                              "#......**#",
                              "#......**#",
                              "##########",
                          }));
}

TEST_F(Projection, BoltAtItsOwnGridTouchesThatGridAlone)
{
    lay_out(WALLED_ROOM);
    // Start and end are the same grid, so there is no path to walk, and the range of 20 must not
    // carry the bolt any further.
    run_bolt_projection(-1, 20, 3, 3, 3, 3, 0, DAMAGE_WEAK_LIGHT, PROJECT_GRIDS);
    strings expected = WALLED_ROOM;
    expected[3][3] = '*';
    EXPECT_EQ(glow_map(), expected);
}

// The terrain pass makes the path visible: a bolt changes only the grid where it ends, a beam each
// grid it crosses.
TEST_F(Projection, BeamLightsItsWholePathWhileABoltStopsAtTheFirstMonster)
{
    const strings corridor = {
        "############",
        "#@...o.....#",
        "############",
    };
    lay_out(corridor);
    place_monster(RACE_ORC, 1, 5);
    // The aim lies 20 columns away, beyond the map, as a direction key would give it; the orc in
    // column 5 is what ends the flight.
    run_bolt_projection(-1, 20, 1, 1, 1, 21, 0, DAMAGE_WEAK_LIGHT, PROJECT_GRIDS);
    EXPECT_EQ(glow_map()[1], "#....*.....#");

    lay_out(corridor);
    run_beam_projection(-1, 20, 1, 1, 1, 21, 0, DAMAGE_WEAK_LIGHT, PROJECT_GRIDS);
    EXPECT_EQ(glow_map()[1], "#.*********#");   // the level's edge is never reached

    // A short range ends the beam early.
    lay_out(corridor);
    run_beam_projection(-1, 3, 1, 1, 1, 21, 0, DAMAGE_WEAK_LIGHT, PROJECT_GRIDS);
    // Three steps from column 1 reach columns 2 to 4. The starting grid is not lit.
    EXPECT_EQ(glow_map()[1], "#.***......#");
}

TEST_F(Projection, PlayersBallStopsAtAMonsterUnlessAimedAtTheTarget)
{
    const strings corridor = {
        "############",
        "#@..o...t..#",
        "############",
    };
    lay_out(corridor);
    place_monster(RACE_ORC, 1, 4);
    // With radius 0 only the burst grid lights up, so the glow shows exactly where the ball
    // stopped.
    run_ball_projection(-1, 0, 1, 1, 1, 8, 0, DAMAGE_WEAK_LIGHT, 0, 0);
    EXPECT_EQ(glow_map()[1], "#...*......#");

    lay_out(corridor);
    set_grid_target(1, 8);
    // The aim is still column 8, but now the player's target is set on that very grid, and the
    // burst is expected there.
    run_ball_projection(-1, 0, 1, 1, 1, 8, 0, DAMAGE_WEAK_LIGHT, 0, 0);
    EXPECT_EQ(glow_map()[1], "#.......*..#");

    // A monster's ball ignores the player's target.
    lay_out(corridor);
    run_ball_projection(3, 0, 1, 1, 1, 8, 0, DAMAGE_WEAK_LIGHT, 0, 0);
    EXPECT_EQ(glow_map()[1], "#.......*..#");
}

TEST_F(Projection, ArcFansOutTowardsItsTargetOnly)
{
    lay_out({
        "###############",
        "#.............#",
        "#.............#",
        "#.............#",
        "#.............#",
        "#......@......#",
        "#.............#",
        "#.............#",
        "#.............#",
        "#.............#",
        "###############",
    });
    // Range 4 along row 5 covers columns 7 to 11, so the aimed grid in column 12, five away, stays
    // dark. Forty degrees leave about twenty on each side of the line.
    run_arc_projection(-1, 4, 5, 7, 5, 12, 0, DAMAGE_WEAK_LIGHT, 0, 40);
    const strings lit = glow_map();
    EXPECT_EQ(lit[5], "#......*****..#");   // the source and every grid to the range
    // Three columns out and one row up is about 18 degrees off the line, just inside the
    // half-width of 20.
    EXPECT_EQ(lit[4][10], '*');               // within the sector
    EXPECT_EQ(lit[6][10], '*');
    EXPECT_EQ(lit[5][6], '.');                // behind the source
    // One column out and two rows up is about 63 degrees off the line, well outside the sector
    // although the range would reach it.
    EXPECT_EQ(lit[3][8], '.');                // outside the sector
    EXPECT_EQ(lit[7][8], '.');
}

TEST_F(Projection, ArcOfNoDegreesIsABeamAtMonstersAndAFullCircleABall)
{
    const strings corridor = {
        "############",
        "#@...o.....#",
        "############",
    };
    lay_out(corridor);
    run_arc_projection(-1, 20, 1, 1, 1, 10, 0, DAMAGE_WEAK_LIGHT, 0, 0);
    // With zero degrees no grid changes, even though the type is light, which shows that this form
    // leaves the terrain alone.
    EXPECT_EQ(glow_map()[1], "#..........#");   // no terrain pass

    lay_out(corridor);
    place_monster(RACE_ORC, 1, 5);
    run_arc_projection(-1, 1, 1, 1, 1, 10, 0, DAMAGE_WEAK_LIGHT, 0, 360);
    // With 360 degrees the arc acts as a ball of radius 1: it stops at the orc in column 5 and
    // lights one grid on each side.
    EXPECT_EQ(glow_map()[1], "#...***....#");
}

TEST_F(Projection, JumpStartsOnItsTarget)
{
    lay_out(WALLED_ROOM);
    player->grid_y = 3;
    player->grid_x = 2;
    // The player stands west of the wall and the blast is centred east of it. A ball thrown from
    // the player could not cross, so light around column 8 proves that no path was walked.
    explode_at_grid(-1, 1, 3, 8, 0, DAMAGE_WEAK_LIGHT);
    const strings lit = glow_map();
    EXPECT_EQ(lit[3], "#....#.***#");
    EXPECT_EQ(lit[1], "#....#....#");
}

TEST_F(Projection, AimGridFollowsTheDirectionOrTheTarget)
{
    lay_out(WALLED_ROOM);
    int y = 0, x = 0;
    // A direction is turned into a grid 20 steps away: 2 + 20 = 22 for the column, with the row
    // unchanged.
    get_aim_grid(6, 3, 2, &y, &x);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(x, 22);
    get_aim_grid(7, 3, 2, &y, &x);
    // The result is not clipped to the map, so negative coordinates are normal here (3 - 20 and 2
    // - 20). A caller must not use them as an index without a check.
    EXPECT_EQ(y, -17);
    EXPECT_EQ(x, -18);
    // No target: 5 stays in place; a direction from a bad key or file is refused alike.
    for (int direction : {5, -1, 10, 1000}) {
        // The variables still hold -17 and -18 from the call above, so reading 3 and 2 proves that
        // a refused direction writes the starting grid to them.
        get_aim_grid(direction, 3, 2, &y, &x);
        EXPECT_EQ(y, 3) << direction;
        EXPECT_EQ(x, 2) << direction;
    }
    set_grid_target(4, 7);
    // The same key 5 that stayed in place before now gives the target's grid.
    get_aim_grid(5, 3, 2, &y, &x);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(x, 7);
}

// --- drawing ---

const strings BOLT_ROOM = {
    "#######",
    "#@....#",
    "#######",
};

TEST_F(Projection, EachStepWaitsTheDelaySquaredAndTheImpactOnceMore)
{
    lay_out(BOLT_ROOM);
    player_settings.delay_setting = 3;
    // Drops the calls logged while the room was laid out, so that only the bolt's own pauses are
    // counted.
    clear_call_log(screen);
    run_bolt_projection(-1, 20, 1, 1, 1, 6, 0, DAMAGE_FIRE, PROJECT_GRIDS);
    // Four steps to the level's edge, then the burst where the bolt ends.
    EXPECT_EQ(sleeps(), (std::vector<int>{9, 9, 9, 9, 9}));
}

// With the delay at zero a bolt does not pause at all, while a ball of radius 1 is still held once
// for 50, or its picture would be gone at once.
TEST_F(Projection, WithoutDelayOnlyABlastOfManyGridsIsHeld)
{
    lay_out(WALLED_ROOM);
    player_settings.delay_setting = 0;
    clear_call_log(screen);
    run_bolt_projection(-1, 20, 3, 1, 3, 4, 0, DAMAGE_FIRE, 0);
    EXPECT_EQ(sleeps(), std::vector<int>{});
    run_projection(-1, 1, 3, 2, 3, 2, 0, DAMAGE_FIRE, PROJECT_BALL, 0, 0);
    EXPECT_EQ(sleeps(), std::vector<int>{50});
}

// Two separate reasons for drawing nothing: the player is blind, or the player sees but none of
// the path is in view.
TEST_F(Projection, BlindPlayerAndUnseenGridsSeeNothingDrawn)
{
    lay_out(BOLT_ROOM);
    player_settings.delay_setting = 3;
    player->timed_effects[TIMED_BLIND] = 10;
    clear_call_log(screen);
    run_bolt_projection(-1, 20, 1, 1, 1, 6, 0, DAMAGE_FIRE, 0);
    EXPECT_EQ(sleeps(), std::vector<int>{});

    // Sight comes back first, so that the missing view is the only thing left to suppress the
    // drawing.
    player->timed_effects[TIMED_BLIND] = 0;
    // The complement is computed as an int, so it is cast back to the width of the grid flags.
    for (int x = 0; x < 7; x++) level_map.grid_info[1][x] &= static_cast<std::uint16_t>(~GRID_IN_VIEW);
    run_bolt_projection(-1, 20, 1, 1, 1, 6, 0, DAMAGE_FIRE, 0);
    EXPECT_EQ(sleeps(), std::vector<int>{});
}

TEST_F(Projection, BeamPicturesStayOnlyWhenAsked)
{
    lay_out(BOLT_ROOM);
    run_beam_projection(-1, 20, 1, 1, 1, 6, 0, DAMAGE_FIRE, PROJECT_KEEP_PICTURES);
    // Map row 1 appears on screen row 2. The beam leaves pictures on map columns 2 to 5, that is,
    // on the four grids after the player's.
    EXPECT_EQ(row(2).substr(MAP_SCREEN_COL + 2, 4), "****");
    EXPECT_EQ(static_cast<int>(screen->term.wanted->attr[2][MAP_SCREEN_COL + 2]), get_damage_type_colour(DAMAGE_FIRE));

    // Wipes the pictures kept by the first beam; otherwise the search below would find those.
    redraw_map_panel();
    run_beam_projection(-1, 20, 1, 1, 1, 6, 0, DAMAGE_FIRE, 0);
    EXPECT_EQ(row(2).find('*'), std::string::npos);
}

// The picture depends only on the step between two grids. No step, or one longer than a single
// grid such as {2, 1}, gives the star.
TEST_F(Projection, PicturesFollowTheStepsDirection)
{
    const struct {
        int dy, dx;
        char ch;
    } steps[] = {{0, 0, '*'}, {1, 0, '|'}, {-1, 0, '|'}, {0, 1, '-'}, {0, -1, '-'},
                 {-1, 1, '/'}, {1, -1, '/'}, {1, 1, '\\'}, {-1, -1, '\\'}, {2, 1, '*'}};
    for (const auto &s : steps) {
        const std::uint16_t picture = get_effect_picture(5, 5, 5 + s.dy, 5 + s.dx, DAMAGE_COLD);
        // The character is in the low byte and the colour in the high byte.
        EXPECT_EQ(static_cast<char>(picture & 0xFF), s.ch) << s.dy << "," << s.dx;
        EXPECT_EQ(picture >> 8, 1) << s.dy << "," << s.dx;
    }
    EXPECT_EQ(get_damage_type_colour(DAMAGE_ACID), 2);
    EXPECT_EQ(get_damage_type_colour(DAMAGE_NETHER), 13);
    // A type outside the table, on either side, gets colour 1 instead of an index out of bounds.
    EXPECT_EQ(get_damage_type_colour(-5), 1);
    EXPECT_EQ(get_damage_type_colour(DAMAGE_TYPE_COUNT), 1);

    // With the large tiles a ball is the type's own picture and a step counts from 64.
    graphics_mode = 3;
    graphics_mode_requested = 3;
    effect_visual_table[DAMAGE_FIRE] = {0x81, 0x90};
    effect_visual_table[64 + DAMAGE_FIRE] = {0x82, 0xA0};
    EXPECT_EQ(get_effect_picture(5, 5, 5, 5, DAMAGE_FIRE), 0x8190);
    EXPECT_EQ(get_effect_picture(5, 5, 6, 5, DAMAGE_FIRE), 0x82A0);
    EXPECT_EQ(get_effect_picture(5, 5, 5, 6, DAMAGE_FIRE), 0x82A1);
    EXPECT_EQ(get_effect_picture(5, 5, 4, 6, DAMAGE_FIRE), 0x82A2);
    EXPECT_EQ(get_effect_picture(5, 5, 6, 6, DAMAGE_FIRE), 0x82A3);
    // An unknown type falls back to the first entry of the visual table.
    EXPECT_EQ(get_effect_picture(5, 5, 5, 5, 200), (effect_visual_table[0].attr << 8) | effect_visual_table[0].ch);
}

// The projection uses the shared list for its own work and has to leave it empty, with the mark
// bits of entries already in it removed as well.
TEST_F(Projection, EmptiesTheSharedGridList)
{
    lay_out(WALLED_ROOM);
    temp_grid_list.count = 2;
    temp_grid_list.y[0] = 2;
    temp_grid_list.x[0] = 2;
    temp_grid_list.y[1] = 3;
    temp_grid_list.x[1] = 3;
    // A listed grid carries this mark, so the test sets the list and the marks together, as a real
    // user of the list would leave them.
    level_map.grid_info[2][2] |= GRID_TEMP_MARK;
    level_map.grid_info[3][3] |= GRID_TEMP_MARK;
    run_bolt_projection(-1, 20, 1, 1, 1, 2, 0, DAMAGE_FIRE, 0);
    EXPECT_EQ(temp_grid_list.count, 0);
    EXPECT_FALSE(level_map.grid_info[2][2] & GRID_TEMP_MARK);
    EXPECT_FALSE(level_map.grid_info[3][3] & GRID_TEMP_MARK);
}

// --- the terrain pass ---

TEST_F(Projection, TerrainRowsChangeWhatTheyShould)
{
    // Each row sets one grid, runs the terrain pass on it and checks three independent results:
    // the new feature, the messages and the return value.
    const struct {
        const char *name;
        int type;
        int before;
        // False makes the player forget the grid first. The change must still happen, but without
        // message or notice.
        bool remembered;
        int after;
        strings said;
        // The expected return value. It does not simply follow the message: melting magma is
        // announced yet returns false, and a new door returns true in silence.
        bool noticed;
    } cases[] = {
        {"granite melts", DAMAGE_STONE_TO_MUD, FEAT_GRANITE, true, FEAT_FLOOR, {"壁が溶けて泥になった！"}, true},
        {"unseen granite melts", DAMAGE_STONE_TO_MUD, FEAT_SOLID_WALL, false, FEAT_FLOOR, {}, false},
        {"permanent wall stands", DAMAGE_STONE_TO_MUD, FEAT_PERMANENT_FIRST, true, FEAT_PERMANENT_FIRST, {}, false},
        {"magma melts", DAMAGE_STONE_TO_MUD, FEAT_MAGMA, true, FEAT_FLOOR, {"鉱脈が溶けて泥になった！"}, false},
        {"closed door melts", DAMAGE_STONE_TO_MUD, FEAT_CLOSED_DOOR_FIRST + 3, true, FEAT_FLOOR,
         {"ドアが溶けて泥になった！"}, false},
        {"secret door melts", DAMAGE_STONE_TO_MUD, FEAT_SECRET_DOOR, true, FEAT_FLOOR, {"ドアが溶けて泥になった！"}, false},
        {"open door is no wall", DAMAGE_STONE_TO_MUD, FEAT_OPEN_DOOR, true, FEAT_OPEN_DOOR, {}, false},
        {"open door destroyed", DAMAGE_DESTROY_DOORS, FEAT_OPEN_DOOR, true, FEAT_FLOOR, {"まばゆい閃光が走った！"}, true},
        {"locked door destroyed", DAMAGE_DESTROY_DOORS, FEAT_CLOSED_DOOR_LAST, true, FEAT_FLOOR,
         {"まばゆい閃光が走った！"}, true},
        {"trap destroyed", DAMAGE_DESTROY_DOORS, FEAT_TRAP_FIRST + 4, true, FEAT_FLOOR, {"まばゆい閃光が走った！"}, true},
        {"hidden trap destroyed", DAMAGE_DESTROY_DOORS, FEAT_HIDDEN_TRAP, true, FEAT_FLOOR, {"まばゆい閃光が走った！"}, true},
        {"secret door survives", DAMAGE_DESTROY_DOORS, FEAT_SECRET_DOOR, true, FEAT_SECRET_DOOR, {}, false},
        {"granite survives", DAMAGE_DESTROY_DOORS, FEAT_GRANITE, true, FEAT_GRANITE, {}, false},
        {"trap disarmed", DAMAGE_DISARM, FEAT_TRAP_LAST, true, FEAT_FLOOR, {"まばゆい閃光が走った！"}, true},
        {"lock opened", DAMAGE_DISARM, FEAT_CLOSED_DOOR_FIRST + 7, true, FEAT_CLOSED_DOOR_FIRST, {"カチッと音がした！"}, true},
        {"stuck door stays", DAMAGE_DISARM, FEAT_CLOSED_DOOR_FIRST + 8, true, FEAT_CLOSED_DOOR_FIRST + 8, {}, false},
        {"plain door stays", DAMAGE_DISARM, FEAT_CLOSED_DOOR_FIRST, true, FEAT_CLOSED_DOOR_FIRST, {}, false},
        {"door made", DAMAGE_MAKE_DOOR, FEAT_FLOOR, true, FEAT_CLOSED_DOOR_FIRST, {}, true},
        {"no door on stairs", DAMAGE_MAKE_DOOR, FEAT_UP_STAIRCASE, true, FEAT_UP_STAIRCASE, {}, false},
        {"trap made unnoticed", DAMAGE_MAKE_TRAP, FEAT_FLOOR, true, FEAT_HIDDEN_TRAP, {}, false},
        {"fire leaves a door", DAMAGE_FIRE, FEAT_CLOSED_DOOR_FIRST, true, FEAT_CLOSED_DOOR_FIRST, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        lay_out({"#####", "#...#", "#####"});
        forget_messages();
        set_grid_feature(1, 2, c.before);
        // Has to come after the feature is set, so that the grid is unknown at the moment the
        // projection reaches it.
        if (!c.remembered) forget_grid(1, 2);
        EXPECT_EQ(project_on_grid(-1, 1, 2, 0, 100, c.type), c.noticed);
        EXPECT_EQ(level_map.feature[1][2], c.after);
        EXPECT_EQ(messages(), c.said);
        // Where something was turned into floor, the sight-blocking flag must go too, or the
        // player could not see through the opening.
        if (c.after == FEAT_FLOOR && c.before != FEAT_FLOOR) {
            EXPECT_FALSE(level_map.grid_info[1][2] & GRID_BLOCKS_SIGHT);
        }
    }
}

TEST_F(Projection, TreasureVeinLeavesItsGoldBehind)
{
    lay_out({"#####", "#...#", "#####"});
    set_grid_feature(1, 2, FEAT_MAGMA_HIDDEN_TREASURE);
    map_test::tables.kinds[level_test::KIND_GOLD].sval = 1;
    // Fixes which coins appear, so that the outcome does not depend on chance. It is a global, so
    // it is set back to 0 right after the call and does not reach later tests.
    forced_coin_kind = 1;
    EXPECT_TRUE(project_on_grid(-1, 1, 2, 0, 0, DAMAGE_STONE_TO_MUD));
    forced_coin_kind = 0;
    EXPECT_EQ(messages(), (strings{"鉱脈が溶けて泥になった！", "何かを見つけた！"}));
    EXPECT_EQ(level_map.feature[1][2], FEAT_FLOOR);
    // Index 0 means an empty grid, so the test stops here before it would read a wrong entry of
    // the object list.
    ASSERT_NE(level_map.object_index[1][2], 0);
    EXPECT_EQ(object_list[level_map.object_index[1][2]].tval, TVAL_GOLD);
}

TEST_F(Projection, SecretDoorIsFoundByDisarming)
{
    lay_out({"#####", "#.S.#", "#####"});
    EXPECT_TRUE(project_on_grid(-1, 1, 2, 0, 0, DAMAGE_DISARM));
    // Any closed door will do, plain, locked or stuck, so only the range is checked.
    EXPECT_GE(level_map.feature[1][2], FEAT_CLOSED_DOOR_FIRST);
    EXPECT_LE(level_map.feature[1][2], FEAT_CLOSED_DOOR_LAST);
}

// One blast covers the whole corridor, with the player, a sword and an orc on three neighbouring
// grids. Only the two bare ends may change.
TEST_F(Projection, DoorsAndTrapsAreMadeOnlyOnBareFloor)
{
    lay_out({"#######", "#.@...#", "#######"});
    place_object(KIND_SWORD, 1, 3);
    place_monster(RACE_ORC, 1, 4);
    for (int type : {DAMAGE_MAKE_DOOR, DAMAGE_MAKE_TRAP}) {
        // Clears what the round before made, so that the traps find the same bare floor as the
        // doors did.
        for (int x = 1; x <= 5; x++) set_grid_feature(1, x, FEAT_FLOOR);
        // The blast starts on the player's grid and radius 5 covers the corridor. The object and
        // the monster do not shield column 5 behind them.
        run_projection(-1, 5, 1, 2, 1, 2, 0, type, PROJECT_BALL | PROJECT_GRIDS | PROJECT_NO_ANIMATION, 0, 0);
        const int made = type == DAMAGE_MAKE_DOOR ? FEAT_CLOSED_DOOR_FIRST : FEAT_HIDDEN_TRAP;
        EXPECT_EQ(level_map.feature[1][1], made) << type;
        EXPECT_EQ(level_map.feature[1][2], FEAT_FLOOR) << type;   // the player
        EXPECT_EQ(level_map.feature[1][3], FEAT_FLOOR) << type;   // an object
        EXPECT_EQ(level_map.feature[1][4], FEAT_FLOOR) << type;   // a monster
        EXPECT_EQ(level_map.feature[1][5], made) << type;
    }
}

// Separates the effect from the notice: light brightens a grid even for a blind player, but the
// return value says whether it was noticed.
TEST_F(Projection, LightIsNoticedInViewUnlessBlindAndDarknessMakesFloorsForgotten)
{
    lay_out(WALLED_ROOM);
    EXPECT_TRUE(project_on_grid(-1, 2, 2, 0, 0, DAMAGE_LIGHT));
    // New light can change what the player sees, so a view update has to be pending.
    EXPECT_TRUE(player->pending_update & UPDATE_VIEW);
    player->timed_effects[TIMED_BLIND] = 5;
    EXPECT_FALSE(project_on_grid(-1, 2, 3, 0, 0, DAMAGE_WEAK_LIGHT));
    EXPECT_TRUE(level_map.grid_info[2][3] & GRID_GLOWING);
    level_map.grid_info[2][4] &= static_cast<std::uint16_t>(~GRID_IN_VIEW);
    // The blindness ends here, so the lost view alone must account for the missing notice.
    player->timed_effects[TIMED_BLIND] = 0;
    EXPECT_FALSE(project_on_grid(-1, 2, 4, 0, 0, DAMAGE_LIGHT));

    EXPECT_TRUE(project_on_grid(-1, 2, 2, 0, 0, DAMAGE_DARK));
    // Darkness removes the glow and the memory of the floor together.
    EXPECT_FALSE(level_map.grid_info[2][2] & (GRID_GLOWING | GRID_REMEMBERED));
    project_on_grid(-1, 0, 0, 0, 0, DAMAGE_WEAK_DARK);
    EXPECT_TRUE(level_map.grid_info[0][0] & GRID_REMEMBERED);   // walls stay on the map
}

// --- the floor-object pass ---

TEST_F(Projection, ManaDestroysFloorObjectsButArtifacts)
{
    lay_out(WALLED_ROOM);
    const int sword = place_object(KIND_SWORD, 2, 2);
    const int relic = place_object(KIND_SWORD, 2, 2);
    // A nonzero name1 is what makes this sword an artifact here; otherwise it is of the same kind
    // as the other.
    object_list[relic].name1 = 3;
    char sword_name[160], relic_name[160];
    // The names are taken before the blast, because the sword's entry is emptied by it.
    format_object_name(sword_name, sizeof sword_name, &object_list[sword], false, 0);
    format_object_name(relic_name, sizeof relic_name, &object_list[relic], false, 0);

    EXPECT_TRUE(project_on_objects(-1, 2, 2, 0, DAMAGE_MANA));
    // The artifact was placed last but is reported first, so the pass works through the pile from
    // the newest object down.
    EXPECT_EQ(messages(), (strings{std::string("しかし床上の") + relic_name + "には影響がなかった！",
                                   std::string("床上の") + sword_name + "が壊れた！"}));
    EXPECT_EQ(object_list[sword].kind, 0);
    // With the sword gone the pile must still be joined up and lead to the artifact.
    EXPECT_EQ(level_map.object_index[2][2], relic);
    EXPECT_EQ(pile_size(2, 2), 1);

    // Unseen objects go without a word.
    forget_messages();
    const int hidden = place_object(KIND_JUNK, 3, 3);
    // Clearing the mark makes the object one the player has not noticed. It is destroyed all the
    // same.
    object_list[hidden].marked = 0;
    EXPECT_FALSE(project_on_objects(-1, 3, 3, 0, DAMAGE_MANA));
    EXPECT_EQ(pile_size(3, 3), 0);
    EXPECT_EQ(messages(), strings{});
}

TEST_F(Projection, ElementsDestroyWhatTheyHurtUnlessItIgnoresThem)
{
    const struct {
        const char *name;
        int tval;
        std::uint32_t ignore;
        // Damage matters for the plain elements: fire of 0 spares a scroll and fire of 100 burns
        // it. Plasma and meteor destroy what they hurt even at 0.
        int type, damage;
        bool destroyed;
        const char *note;   // null: nothing said; "" the "しかし" line
    } cases[] = {
        {"scroll burns", TVAL_SCROLL, 0, DAMAGE_FIRE, 100, true, "燃え上がった！"},
        {"scroll barely warmed", TVAL_SCROLL, 0, DAMAGE_FIRE, 0, false, nullptr},
        {"fireproof scroll", TVAL_SCROLL, TR3_IGNORE_FIRE, DAMAGE_FIRE, 100, false, ""},
        {"potion freezes", TVAL_POTION, 0, DAMAGE_COLD, 100, true, "砕け散った！"},
        {"potion shatters", TVAL_POTION, TR3_IGNORE_COLD, DAMAGE_SHARDS, 100, true, "砕け散った！"},
        {"coldproof potion", TVAL_POTION, TR3_IGNORE_COLD, DAMAGE_COLD, 100, false, ""},
        {"potion does not burn", TVAL_POTION, 0, DAMAGE_FIRE, 100, false, nullptr},
        {"ring breaks", TVAL_RING, 0, DAMAGE_LIGHTNING, 100, true, "壊れた！"},
        {"sword melts", TVAL_SWORD, 0, DAMAGE_ACID, 100, true, "溶けた！"},
        {"plasma always breaks a wand", TVAL_WAND, 0, DAMAGE_PLASMA, 0, true, "壊れた！"},
        {"insulated wand", TVAL_WAND, TR3_IGNORE_ELEC, DAMAGE_PLASMA, 0, false, ""},
        {"meteor always breaks a potion", TVAL_POTION, 0, DAMAGE_METEOR, 0, true, "砕け散った！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        lay_out(WALLED_ROOM);
        forget_messages();
        // A reference into the shared table: one kind is turned into whatever each row needs. This
        // must be done before the object is made from it.
        object_entry &kind = map_test::tables.kinds[10];
        kind.tval = static_cast<byte>(c.tval);
        // The third flag word holds the TR3 bits, among them the ones that ignore an element.
        kind.flags[2] = c.ignore;
        const int o = place_object(10, 2, 2);
        char name[160];
        format_object_name(name, sizeof name, &object_list[o], false, 0);
        project_on_objects(-1, 2, 2, c.damage, c.type);
        EXPECT_EQ(level_map.object_index[2][2] == 0, c.destroyed);
        if (!c.note) {
            EXPECT_EQ(messages(), strings{});
        } else if (!*c.note) {
            // Immunity is reported only where the element would have hurt that sort of object. A
            // potion in fire has a null note and stays unmentioned.
            EXPECT_EQ(messages(), strings{std::string("しかし床上の") + name + "には影響がなかった！"});
        } else {
            EXPECT_EQ(messages(), strings{std::string("床上の") + name + "が" + c.note});
        }
        // Removes an object that survived, so that the next row starts with an empty grid.
        destroy_objects_at_grid(2, 2);
    }
}

// Two equal swords differ only in the curse, so the curse alone must decide which one goes.
TEST_F(Projection, HolyOrbDestroysOnlyCursedObjects)
{
    lay_out(WALLED_ROOM);
    const int clean = place_object(KIND_SWORD, 2, 2);
    const int cursed = place_object(KIND_SWORD, 2, 2);
    object_list[cursed].ident |= IDENT_CURSED;
    project_on_objects(-1, 2, 2, 50, DAMAGE_HOLY_ORB);
    EXPECT_EQ(object_list[cursed].kind, 0);
    // The cursed sword was put down last. Once it is gone, the grid has to lead to the other one.
    EXPECT_EQ(level_map.object_index[2][2], clean);
}

TEST_F(Projection, DisarmingOpensTheTrapsOfChests)
{
    lay_out(WALLED_ROOM);
    const int chest = place_object(KIND_CHEST, 2, 2);
    object_list[chest].pval = 12;
    EXPECT_TRUE(project_on_objects(-1, 2, 2, 0, DAMAGE_DISARM));
    // Disarming turns the sign and keeps the size, so 12 becomes -12: the trap is off but its
    // number is not lost.
    EXPECT_EQ(object_list[chest].pval, -12);
    EXPECT_TRUE(object_list[chest].ident & IDENT_KNOWN);
    EXPECT_EQ(messages(), strings{"カチッと音がした！"});
    // An empty chest has nothing to disarm.
    EXPECT_FALSE(project_on_objects(-1, 2, 2, 0, DAMAGE_DESTROY_DOORS));
    EXPECT_EQ(object_list[chest].pval, -12);
}

// --- what projections do to the monsters they reach ---

namespace fallout {

using namespace fight_world;

// The player stands at row 10, column 10, and the monsters are mostly put along the same row to
// the east, so direction 6 reaches them.
class ProjectionHits : public FightFixture {
protected:
    void SetUp() override
    {
        FightFixture::SetUp();
        lay_out_room(21, 61);
        map_test::move_player_to(10, 10);
    }

    // The second argument must be the hit points the monster was spawned with, since the loss is
    // counted from there.
    int loss_of(int m, int hp) const { return hp - monster_list[m].hp; }
};

// The damage is divided by the distance plus one and rounded up: 100 at the centre, 50 one grid
// away, and 102 / 3 = 34 two grids away. The orc three grids off lies outside the radius.
TEST_F(ProjectionHits, BallDamageHalvesThenThirdsWithDistance)
{
    const int centre = spawn(R_ORC, 10, 20, 1000);
    const int near = spawn(R_ORC, 10, 21, 1000);
    const int far = spawn(R_ORC, 12, 20, 1000);
    const int outside = spawn(R_ORC, 10, 23, 1000);
    run_projection(-1, 2, 10, 20, 10, 20, 100, DAMAGE_MANA, PROJECT_BALL | PROJECT_MONSTERS, 0, 0);
    EXPECT_EQ(loss_of(centre, 1000), 100);
    EXPECT_EQ(loss_of(near, 1000), 50);
    EXPECT_EQ(loss_of(far, 1000), 34);
    EXPECT_EQ(loss_of(outside, 1000), 0);
}

// An arc weakens more slowly than a ball. One grid from the player it still does the full 100,
// where a ball would already be down to 50, and it reaches half only at three grids.
TEST_F(ProjectionHits, BreathLosesHalfItsForceThreeGridsOut)
{
    const int near = spawn(R_ORC, 10, 11, 1000);
    // One row off the line, yet well inside the sector of 120 degrees.
    const int mid = spawn(R_ORC, 9, 13, 1000);
    cast_arc(DAMAGE_MANA, 6, 100, 6, 120);
    EXPECT_EQ(loss_of(near, 1000), 100);
    EXPECT_EQ(loss_of(mid, 1000), 50);
}

TEST_F(ProjectionHits, BeamGoesThroughMonstersAndABoltStopsAtTheFirst)
{
    const int first = spawn(R_ORC, 10, 12, 1000);
    const int second = spawn(R_ORC, 10, 14, 1000);
    cast_bolt(DAMAGE_MANA, 6, 30);
    EXPECT_EQ(loss_of(first, 1000), 30);
    EXPECT_EQ(loss_of(second, 1000), 0);
    cast_beam(DAMAGE_MANA, 6, 30);
    // The losses add up over the casts: the first orc took 30 from the bolt and 30 from the beam,
    // the second only the beam's 30.
    EXPECT_EQ(loss_of(first, 1000), 60);
    EXPECT_EQ(loss_of(second, 1000), 30);
    // A chance of nothing is always a bolt; of a hundred always a beam.
    cast_bolt_or_beam(0, DAMAGE_MANA, 6, 10);
    // A chance below zero has to act like zero, so the second orc's loss stays at 30.
    cast_bolt_or_beam(-20, DAMAGE_MANA, 6, 10);
    EXPECT_EQ(loss_of(second, 1000), 30);
    cast_bolt_or_beam(100, DAMAGE_MANA, 6, 10);
    EXPECT_EQ(loss_of(second, 1000), 40);
}

TEST_F(ProjectionHits, DeathsOutOfSightAreHeardOnceForTheWholeBlast)
{
    // Five hit points each, while even the outer two take 50, so all three die in the same blast.
    // Visibility is cleared so that they die unseen.
    for (int x : {19, 20, 21}) monster_list[spawn(R_ORC, 10, x, 5)].visible = 0;
    run_projection(-1, 1, 10, 20, 10, 20, 100, DAMAGE_MANA, PROJECT_BALL | PROJECT_MONSTERS, 0, 0);
    EXPECT_TRUE(logged("いくつもの断末魔の悲鳴が聞こえた！"));
    // The plural message ends with the very words of the singular one, so this relies on logged()
    // comparing whole messages and not parts.
    EXPECT_FALSE(logged("断末魔の悲鳴が聞こえた！"));
    forget_messages();
    monster_list[spawn(R_ORC, 10, 30, 5)].visible = 0;
    run_projection(-1, 0, 10, 30, 10, 30, 100, DAMAGE_MANA, PROJECT_BALL | PROJECT_MONSTERS, 0, 0);
    EXPECT_TRUE(logged("断末魔の悲鳴が聞こえた！"));
    // The count has to be back at zero after the blast, or the next one would announce deaths that
    // were already reported.
    EXPECT_EQ(projection_counters.unseen_deaths, 0);
}

TEST_F(ProjectionHits, ALoneMonsterHitBecomesTheOneTracked)
{
    const int orc = spawn(R_ORC, 10, 14, 1000);
    cast_bolt(DAMAGE_MANA, 6, 10);
    EXPECT_EQ(player->health_monster, orc);
    EXPECT_EQ(player->recall_race, R_ORC);

    // Drops the orc tracked by the bolt, so that the zero below shows that the ball chose nobody.
    track_monster_health(0);
    spawn(R_WOLF, 10, 15, 1000);
    // Radius 2 catches both the orc and the wolf. With two monsters hit, neither becomes the
    // tracked one.
    cast_ball(DAMAGE_MANA, 6, 10, 2);
    EXPECT_EQ(player->health_monster, 0);
}

// The first ball kills the target, which has only 5 hit points. The other balls must still burst
// on its grid although the monster they were aimed at is gone.
TEST_F(ProjectionHits, ASwarmKeepsFallingWhereItWasAimed)
{
    const int target = spawn(R_ORC, 10, 14, 5);
    const int neighbour = spawn(R_ORC, 10, 15, 1000);
    set_monster_target(target);
    ASSERT_TRUE(check_target_valid());
    cast_ball_swarm(4, DAMAGE_MANA, 5, 30, 1);
    EXPECT_EQ(monster_list[target].race, 0);
    // The neighbour is one grid from each burst and takes half of 30 each time: 4 * 15 = 60.
    EXPECT_EQ(loss_of(neighbour, 1000), 4 * 15);
}

TEST_F(ProjectionHits, LightLineHurtsOnlyWhatShrinksFromLight)
{
    // Gives the whole race the weakness to light. The orc's race is left unchanged and serves as
    // the comparison.
    races[R_GHOUL].flags[2] |= RF3_HURT_LITE;
    const int orc = spawn(R_ORC, 10, 12, 1000);
    const int ghoul = spawn(R_GHOUL, 10, 14, 1000);
    cast_light_line(6);
    EXPECT_EQ(loss_of(orc, 1000), 0);
    // The damage is rolled, so only its bounds can be checked.
    EXPECT_GE(loss_of(ghoul, 1000), 6);
    EXPECT_LE(loss_of(ghoul, 1000), 48);
    // The grid between the two monsters glows, so the line went past the first one and lit the
    // floor on its way.
    EXPECT_TRUE(level_map.grid_info[10][13] & GRID_GLOWING);
}

TEST_F(ProjectionHits, AMonstersBoltStopsAtThePlayer)
{
    const int orc = spawn(R_ORC, 10, 16, 30);
    const int behind = spawn(R_ORC, 10, 5, 1000);
    const int before = player->hp;
    // The bolt flies west along row 10 from column 16 with a range of 20. It would reach the orc
    // in column 5 if the player in column 10 did not stop it.
    EXPECT_TRUE(run_bolt_projection(orc, 20, 10, 16, 10, 10, 12, DAMAGE_MANA, 0));
    EXPECT_EQ(before - player->hp, 12);
    EXPECT_EQ(loss_of(behind, 1000), 0);
    // A monster's ball catches the player in its blast too.
    run_ball_projection(orc, 2, 10, 16, 10, 11, 20, DAMAGE_MANA, 0, 0);
    // The ball bursts in column 11, one grid from the player, so half of its 20 is added to the
    // bolt's 12.
    EXPECT_EQ(before - player->hp, 12 + 10);
}

}  // namespace fallout

}  // namespace
