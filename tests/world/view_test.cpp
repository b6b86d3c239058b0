// The view table, the player's view of small hand-made levels, and the level-wide
// changes of light and memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "frontend/headless/headless_term.h"
#include "support/map_test_support.h"
#include "world/interrupt.h"
#include "world/projection_path.h"
#include "world/view.h"

using namespace map_test;

namespace {

using ViewTable = MapFixture;
using View = MapFixture;
using LevelLight = MapFixture;
using Interrupt = MapFixture;

// The table keeps one eighth of the circle, where y is at most x, with the player's own grid as
// row 0. Distinct rows are collected in a set and compared with an independent count of the grids
// within the radius. Equal totals prove that no grid is missing or listed twice.
TEST_F(ViewTable, HoldsEveryGridOfTheFirstOctantOnceInWalkOrder)
{
    EXPECT_EQ(view_table[0].y, 0);
    EXPECT_EQ(view_table[0].x, 0);
    EXPECT_EQ(view_table[1].y, 0);
    EXPECT_EQ(view_table[1].x, 1);
    EXPECT_EQ(view_table[2].y, 1);
    EXPECT_EQ(view_table[2].x, 1);

    std::set<std::pair<int, int>> grids;
    for (int r = 0; r < VIEW_TABLE_ROWS; r++) {
        const view_table_entry &row = view_table[r];
        EXPECT_LE(row.y, row.x);
        EXPECT_EQ(row.distance, measure_grid_distance(0, 0, row.y, row.x));
        EXPECT_LE(row.distance, VIEW_RADIUS);
        grids.insert({row.y, row.x});
        if (r > 0) {
            // Breadth-first: a row's x never falls behind the row before it.
            EXPECT_GE(row.x, view_table[r - 1].x);
        }
    }
    EXPECT_EQ(grids.size(), static_cast<std::size_t>(VIEW_TABLE_ROWS));
    int expected = 0;
    for (int y = 0; y <= VIEW_RADIUS; y++) {
        for (int x = y; x <= VIEW_RADIUS; x++) expected += measure_grid_distance(0, 0, y, x) <= VIEW_RADIUS;
    }
    EXPECT_EQ(expected, VIEW_TABLE_ROWS);
}

// Slopes are y over x scaled by 100000, so the last one is the exact diagonal. The 126 bits lie in
// four words, 30 in word 0 and 32 in each of the others, which is why the first mask is shorter.
// Rows 1 and 2 together must carry all the slopes, or some lines of sight would be lost at the
// first step. Row 0 carries none because the player's own grid blocks nothing.
TEST_F(ViewTable, HasOneHundredTwentySixRisingSlopesCoveredByTheFirstTwoRows)
{
    for (int i = 1; i < VIEW_SLOPE_COUNT; i++) EXPECT_LT(view_slopes[i - 1], view_slopes[i]);
    EXPECT_GT(view_slopes[0], 0);
    EXPECT_EQ(view_slopes[VIEW_SLOPE_COUNT - 1], 100000);
    EXPECT_EQ(view_table[1].slope_bits[0] | view_table[2].slope_bits[0], 0x3FFFFFFFu);
    for (int w = 1; w < 4; w++) EXPECT_EQ(view_table[1].slope_bits[w] | view_table[2].slope_bits[w], 0xFFFFFFFFu);
    EXPECT_EQ(view_table[0].slope_bits[0] | view_table[0].slope_bits[1] | view_table[0].slope_bits[2] |
                  view_table[0].slope_bits[3],
              0u);
}

TEST_F(ViewTable, LinksEachRowToItsNeighboursFurtherOut)
{
    for (int r = 0; r < VIEW_TABLE_ROWS; r++) {
        const view_table_entry &row = view_table[r];
        // Index 0 is the player's own grid, which cannot be further out than any row, so it can
        // serve as the mark for a neighbour beyond the radius.
        const auto check_child = [&](int next, int y, int x) {
            if (measure_grid_distance(0, 0, y, x) > VIEW_RADIUS) {
                EXPECT_EQ(next, 0) << "row " << r;
            } else {
                EXPECT_EQ(view_table[next].y, y) << "row " << r;
                EXPECT_EQ(view_table[next].x, x) << "row " << r;
            }
        };
        check_child(row.next_1, row.y + 1, row.x + 1);
        // On the diagonal both links lead to the same row. The grid straight ahead needs no second
        // link from here: grid 2,3, for example, is reached from 1,2 by its diagonal link.
        if (row.y == row.x) {
            EXPECT_EQ(row.next_0, row.next_1);
        } else {
            check_child(row.next_0, row.y, row.x + 1);
        }
    }
}

TEST_F(ViewTable, GivesEachGridTheSlopesThroughItAndThroughItsCentre)
{
    for (int r = 1; r < VIEW_TABLE_ROWS; r++) {
        const view_table_entry &row = view_table[r];
        // Slopes in the row are those strictly inside its corners' range (away from the
        // corners themselves, where the scaled slopes are cut to whole numbers).
        const double lo = 100000.0 * (row.y - 0.5) / (row.x + 0.5);
        const double hi = 100000.0 * (row.y + 0.5) / (row.x - 0.5);
        for (int i = 0; i < VIEW_SLOPE_COUNT; i++) {
            const double slope = view_slopes[i];
            if (slope > lo + 1 && slope < hi - 1) {
                EXPECT_TRUE(check_view_slope_bit(row.slope_bits, i)) << "row " << r << " slope " << i;
            }
            if (slope < lo - 1 || slope > hi + 1) {
                EXPECT_FALSE(check_view_slope_bit(row.slope_bits, i)) << "row " << r << " slope " << i;
            }
        }
        // Integer division cuts the centre slope as the table does: y 1 and x 3 give 33333.
        const int centre = row.x == 0 ? 100000 : 100000 * row.y / row.x;
        // A second index of 0 means that one slope runs exactly through the centre and the first
        // index names it. Otherwise the two indexes name slopes on either side of the centre. Rows
        // with y 0 are left out, as their centre slope of 0 lies below the smallest slope in the
        // table.
        if (row.slope_index[1] == 0 && row.y > 0) {
            EXPECT_EQ(view_slopes[row.slope_index[0]], centre) << "row " << r;
        } else if (row.y > 0) {
            EXPECT_LT(view_slopes[row.slope_index[0]], centre);
            EXPECT_GT(view_slopes[row.slope_index[1]], centre);
        }
    }
    // The axis and the diagonal.
    EXPECT_EQ(view_table[1].axis, 1);
    EXPECT_EQ(view_table[2].axis, 1);
}

// --- the view of hand-made levels ---

TEST_F(View, LitRoomIsSeenWholeFromInsideWithItsWalls)
{
    lay_out_level({
        "###########",
        "#.........#",
        "#.........#",
        "#...@.....#",
        "#.........#",
        "###########",
    });
    // The corners are given as y, x, y, x and are inclusive, so the room's walls glow as well as
    // its floor. In the rendered view S is a grid that is seen, v one that is in view but unlit to
    // the player, and - one that is not in view.
    light_area(0, 0, 5, 10);
    player->light_radius = 1;
    recompute_view();
    EXPECT_EQ(join_rows(render_view()), join_rows({
                                            "SSSSSSSSSSS",
                                            "SSSSSSSSSSS",
                                            "SSSSSSSSSSS",
                                            "SSSSSSSSSSS",
                                            "SSSSSSSSSSS",
                                            "SSSSSSSSSSS",
                                        }));
    EXPECT_TRUE(level_map.grid_info[3][4] & GRID_LINE_OF_FIRE);
    EXPECT_FALSE(check_player_in_darkness());
}

TEST_F(View, PillarCastsAShadowInALitRoom)
{
    lay_out_level({
        "#############",
        "#...........#",
        "#...........#",
        "#..@.#......#",
        "#...........#",
        "#...........#",
        "#############",
    });
    light_area(0, 0, 6, 12);
    player->light_radius = 1;
    recompute_view();
    // The pillar at 3,5 is itself seen, and the shadow widens with distance behind it. The player
    // stands in the middle row, so the rows above and below must mirror each other; a difference
    // between them would point to one octant being walked wrongly.
    EXPECT_EQ(join_rows(render_view()), join_rows({
                                            "SSSSSSSSSSSS-",
                                            "SSSSSSSSSSS--",
                                            "SSSSSSSS-----",
                                            "SSSSSS-------",
                                            "SSSSSSSS-----",
                                            "SSSSSSSSSSS--",
                                            "SSSSSSSSSSSS-",
                                        }));
}

TEST_F(View, DarkCorridorIsSeenOnlyAsFarAsTheLight)
{
    lay_out_level({
        "#########",
        "#@......#",
        "#########",
    });
    player->light_radius = 1;
    recompute_view();
    // The lit grids are those one step around the player, walls included. The rest of the corridor
    // is in view although dark, since being in view depends on open lines and not on light.
    EXPECT_EQ(join_rows(render_view()), join_rows({
                                            "SSSvvvvvv",
                                            "SSSvvvvvv",
                                            "SSSvvvvvv",
                                        }));

    player->light_radius = 2;
    recompute_view();
    EXPECT_EQ(join_rows(render_view()), join_rows({
                                            "SSSSvvvvv",
                                            "SSSSvvvvv",
                                            "SSSSvvvvv",
                                        }));
}

TEST_F(View, WithoutLightOnlyGlowingGridsAreSeenAndTheOwnGridIsOnlyInView)
{
    lay_out_level({
        "#########",
        "#@......#",
        "#########",
    });
    // Just two floor grids glow here. The walls beside them stay dark, so they show as v.
    light_area(1, 5, 1, 6);
    recompute_view();
    EXPECT_EQ(join_rows(render_view()), join_rows({
                                            "vvvvvvvvv",
                                            "vvvvvSSvv",
                                            "vvvvvvvvv",
                                        }));
    EXPECT_TRUE(check_player_in_darkness());
    // All three flags are masked and compared at once, so the missing GRID_SEEN is checked
    // together with the two that must be set.
    EXPECT_EQ(level_map.grid_info[1][1] & (GRID_IN_VIEW | GRID_SEEN | GRID_LINE_OF_FIRE),
              GRID_IN_VIEW | GRID_LINE_OF_FIRE);
}

TEST_F(View, GlowingWallIsSeenOnlyWhenLightFallsOnItsFaceTowardThePlayer)
{
    // A lit room above a dark corridor: from the corridor its bottom wall shows only its
    // dark side, and nothing of the room shows through it.
    lay_out_level({
        "#######",
        "#.....#",
        "#######",
        "#.@...#",
        "#######",
    });
    // The wall in row 2 belongs to the lit room and glows, yet the player below it must not see
    // it, because the floor on his side is dark. Without this rule a lit room would give itself
    // away through its walls.
    light_area(0, 0, 2, 6);
    recompute_view();
    EXPECT_EQ(join_rows(render_view()), join_rows({
                                            "-------",
                                            "-------",
                                            "vvvvvvv",
                                            "vvvvvvv",
                                            "vvvvvvv",
                                        }));

    // From inside the room the same walls are seen.
    move_player_to(1, 3);
    recompute_view();
    EXPECT_EQ(join_rows(render_view()), join_rows({
                                            "SSSSSSS",
                                            "SSSSSSS",
                                            "SSSSSSS",
                                            "-------",
                                            "-------",
                                        }));
}

TEST_F(View, MonsterCarryingLightShowsTheGridsAroundIt)
{
    lay_out_level({
        "###########",
        "#.........#",
        "#.........#",
        "#@........#",
        "#.........#",
        "###########",
    });
    // The player carries no light and nothing glows, so the square of S around 2,6 comes from the
    // lantern bearer alone. The orc at 4,3 shows that an ordinary monster lights nothing.
    place_monster(RACE_LANTERN, 2, 6);
    place_monster(RACE_ORC, 4, 3);
    recompute_view();
    EXPECT_EQ(join_rows(render_view()), join_rows({
                                            "vvvvvvvvvvv",
                                            "vvvvvSSSvvv",
                                            "vvvvvSSSvvv",
                                            "vvvvvSSSvvv",
                                            "vvvvvvvvvvv",
                                            "vvvvvvvvvvv",
                                        }));
    // Each grid is listed once, however many ways it came into view.
    std::set<std::uint16_t> listed(level_map.view_grids, level_map.view_grids + level_map.view_count);
    EXPECT_EQ(listed.size(), static_cast<std::size_t>(level_map.view_count));
    EXPECT_EQ(level_map.view_count, 11 * 6);
}

TEST_F(View, BlindPlayerSeesNothing)
{
    lay_out_level({
        "#######",
        "#.....#",
        "#..@..#",
        "#######",
    });
    light_area(0, 0, 3, 6);
    player->light_radius = 2;
    // The room glows and the player has a light, so blindness is what empties the view. Grids
    // still come into view, because blindness takes away sight and not the lines.
    player->timed_effects[TIMED_BLIND] = 5;
    recompute_view();
    for (const std::string &row : render_view()) EXPECT_EQ(row.find('S'), std::string::npos) << row;
    EXPECT_TRUE(level_map.grid_info[2][3] & GRID_IN_VIEW);
}

TEST_F(View, RemembersWhatComesIntoSightAndForgetsTheTemporaryMarks)
{
    lay_out_level({
        "#########",
        "#@......#",
        "#########",
    });
    player->light_radius = 1;
    // With this option off, torchlit floor leaves no memory while torchlit walls do. The wall at
    // 0,5 is in view but beyond the light, so it stays unknown as well.
    set_option(OPT_view_torch_grids, false);
    recompute_view();
    // Walls in the light are remembered; a dark floor in torchlight is not.
    EXPECT_TRUE(level_map.grid_info[0][2] & GRID_REMEMBERED);
    EXPECT_FALSE(level_map.grid_info[1][2] & GRID_REMEMBERED);
    EXPECT_FALSE(level_map.grid_info[0][5] & GRID_REMEMBERED);

    set_option(OPT_view_torch_grids, true);
    move_player_to(1, 5);
    recompute_view();
    EXPECT_TRUE(level_map.grid_info[1][5] & GRID_REMEMBERED);
    EXPECT_TRUE(level_map.grid_info[0][5] & GRID_REMEMBERED);
    // The old torchlight is gone, the memory stays.
    EXPECT_FALSE(level_map.grid_info[0][2] & GRID_SEEN);
    // Grid 0,2 is now out of the light: GRID_SEEN is worked out afresh by each call, while
    // GRID_REMEMBERED outlasts it.
    EXPECT_TRUE(level_map.grid_info[0][2] & GRID_REMEMBERED);
    // The temporary mark is for use within one recompute. The loop covers the whole level, since a
    // mark may be set on grids old or new to the view.
    for (int y = 0; y < 3; y++) {
        for (int x = 0; x < 9; x++) EXPECT_FALSE(level_map.grid_info[y][x] & GRID_TEMP_MARK) << y << "," << x;
    }
}

TEST_F(View, RedrawsOnlyWhatChangedOnTheMapPanel)
{
    scoped_headless_terminal screen(80, 24);
    lay_out_level({
        "#########",
        "#@......#",
        "#########",
    });
    player->light_radius = 1;
    set_option(OPT_view_torch_grids, true);
    recompute_view();
    refresh_terminal();
    // The map panel starts at row 1 and column 13 of the screen, so level grid y,x is drawn at row
    // 1 + y and column 13 + x.
    EXPECT_EQ(headless_row_text(screen, 1 + 1).substr(13), "#@.");
    EXPECT_EQ(headless_row_text(screen, 1 + 0).substr(13), "###");

    // Standing still changes nothing on the screen.
    clear_call_log(screen);
    recompute_view();
    refresh_terminal();
    EXPECT_EQ(count_calls(screen, call_text), 0);

    // Clearing the marks redraws the remembered grids unlit.
    set_option(OPT_view_special_lite, true);
    clear_view_marks();
    EXPECT_EQ(level_map.view_count, 0);
    refresh_terminal();
    // The cell is addressed column first, unlike the map. Column 15 and row 2 are level grid 1,2,
    // the floor beside the player that was lit before the marks were cleared.
    EXPECT_EQ(headless_cell_at(screen, 13 + 2, 2).attr, 8);
}

TEST_F(View, EveryGridOfAnOpenCaveWithinTheRadiusIsInView)
{
    std::vector<std::string> rows(45, std::string(45, '.'));
    for (auto &row : rows) row.front() = row.back() = '#';
    rows.front() = rows.back() = std::string(45, '#');
    rows[22][22] = '@';
    lay_out_level(rows);
    // No light is set, as GRID_IN_VIEW does not need any. The check works both ways: a grid within
    // the radius must be in view, and one beyond it must not be, with the table's own distance
    // function drawing the border. The outer wall is left out of the loop.
    recompute_view();
    for (int y = 1; y < 44; y++) {
        for (int x = 1; x < 44; x++) {
            const bool near = measure_grid_distance(22, 22, y, x) <= VIEW_RADIUS;
            EXPECT_EQ((level_map.grid_info[y][x] & GRID_IN_VIEW) != 0, near) << y << "," << x;
        }
    }
}

// --- level-wide light and memory ---

TEST_F(LevelLight, LightWholeLevelLightsOpenGridsAndTheirWallsAndMarksFloorObjects)
{
    lay_out_level({
        "#######",
        "#.....#",
        "#.#####",
        "#.#####",
        "#######",
    });
    const int o = place_object(KIND_SWORD, 1, 3, false);
    const int carried = place_object(KIND_POTION, 1, 4, false);
    // An object held by a monster is not on the floor, so lighting the level must not reveal it to
    // the player.
    object_list[carried].held_by_monster = 1;
    set_option(OPT_view_perma_grids, true);
    light_whole_level();
    EXPECT_TRUE(object_list[o].marked);
    EXPECT_FALSE(object_list[carried].marked);
    EXPECT_EQ(level_map.grid_info[1][3] & (GRID_GLOWING | GRID_REMEMBERED), GRID_GLOWING | GRID_REMEMBERED);
    EXPECT_EQ(level_map.grid_info[0][3] & (GRID_GLOWING | GRID_REMEMBERED), GRID_GLOWING | GRID_REMEMBERED);
    // A wall with no open neighbour stays dark and unknown.
    EXPECT_EQ(level_map.grid_info[3][4] & (GRID_GLOWING | GRID_REMEMBERED), 0);
    // Update and window requests are compared whole and not by single bits, so asking for any
    // additional work would fail the test as well.
    EXPECT_EQ(player->pending_update, 0x10030000u);
    EXPECT_TRUE(player->pending_redraw & REDRAW_MAP);
    EXPECT_EQ(player->pending_window, 0x480u);

    forget_whole_level();
    EXPECT_FALSE(object_list[o].marked);
    EXPECT_FALSE(level_map.grid_info[1][3] & GRID_REMEMBERED);
    // Forgetting takes away the player's knowledge and leaves the light, which belongs to the
    // level.
    EXPECT_TRUE(level_map.grid_info[1][3] & GRID_GLOWING);
}

TEST_F(LevelLight, FloorsAreRememberedOnlyWithPermanentLightAndNoTorchRule)
{
    lay_out_level({
        "#####",
        "#...#",
        "#####",
    });
    set_option(OPT_view_perma_grids, true);
    // The torch option overrules the permanent light option for plain floor, so the floor glows
    // but is not remembered. Walls are remembered either way.
    set_option(OPT_view_torch_grids, true);
    light_whole_level();
    EXPECT_FALSE(level_map.grid_info[1][2] & GRID_REMEMBERED);
    EXPECT_TRUE(level_map.grid_info[0][2] & GRID_REMEMBERED);
}

TEST_F(LevelLight, TownLightsFloorsByDayAndKeepsShopDoorsLitAtNight)
{
    lay_out_level({
        "#######",
        "#.....#",
        "#.....#",
        "#.....#",
        "#######",
    });
    set_grid_feature(2, 3, FEAT_SHOP_FIRST + 2);
    set_option(OPT_view_perma_grids, true);
    // Daylight comes first so that the grids are lit and remembered; the night that follows then
    // has something to take away.
    light_town_by_daytime(true);
    EXPECT_EQ(level_map.grid_info[1][1] & (GRID_GLOWING | GRID_REMEMBERED), GRID_GLOWING | GRID_REMEMBERED);

    light_town_by_daytime(false);
    // Grid 1,5 is two columns from the shop and goes dark. Grid 1,2 touches the shop at 2,3 by a
    // corner and stays lit, so the glow takes in a door's neighbours. The wall at 0,0 keeps its
    // light and memory too, far from any shop.
    EXPECT_EQ(level_map.grid_info[1][5] & (GRID_GLOWING | GRID_REMEMBERED), 0);
    EXPECT_EQ(level_map.grid_info[1][2] & (GRID_GLOWING | GRID_REMEMBERED), GRID_GLOWING | GRID_REMEMBERED);
    EXPECT_EQ(level_map.grid_info[2][3] & (GRID_GLOWING | GRID_REMEMBERED), GRID_GLOWING | GRID_REMEMBERED);
    EXPECT_EQ(level_map.grid_info[0][0] & (GRID_GLOWING | GRID_REMEMBERED), GRID_GLOWING | GRID_REMEMBERED);
}

TEST_F(LevelLight, MagicMappingRemembersPassagesAndTheirWallsNearThePanel)
{
    scoped_headless_terminal screen(80, 24);
    lay_out_level({
        "##########",
        "#....:...#",
        "#.####'#<#",
        "#.#  #.###",
        "##########",
    });
    reveal_nearby_map();
    EXPECT_TRUE(level_map.grid_info[1][5] & GRID_REMEMBERED) << "rubble";
    EXPECT_TRUE(level_map.grid_info[2][8] & GRID_REMEMBERED) << "a staircase";
    EXPECT_TRUE(level_map.grid_info[2][6] & GRID_REMEMBERED) << "an open door";
    // Plain floor is not remembered itself, yet the walls next to it are. The grids around 3,3
    // hold no passage, so that grid stays unknown.
    EXPECT_TRUE(level_map.grid_info[0][3] & GRID_REMEMBERED) << "a wall beside a passage";
    EXPECT_FALSE(level_map.grid_info[1][2] & GRID_REMEMBERED) << "plain floor is not";
    EXPECT_FALSE(level_map.grid_info[3][3] & GRID_REMEMBERED) << "nothing near a passage";
    EXPECT_TRUE(player->pending_redraw & REDRAW_MAP);
    EXPECT_TRUE(player->pending_window & WINDOW_OVERVIEW);
}

// --- interrupting the player ---

TEST_F(Interrupt, StopsRepeatsRestingRunningAndSearching)
{
    player->command_repeat = 5;
    // A negative rest count is also a form of resting and has to be cleared, so a test for a count
    // above 0 would not be enough.
    player->rest_count = -1;
    player->run_steps = 3;
    player->search_mode = 1;
    interrupt_player_action(0, 0);
    EXPECT_EQ(player->command_repeat, 0);
    EXPECT_EQ(player->rest_count, 0);
    EXPECT_EQ(player->run_steps, 0);
    EXPECT_EQ(player->search_mode, 1) << "only when asked to";
    EXPECT_TRUE(player->pending_redraw & REDRAW_STATE);
    EXPECT_TRUE(player->pending_update & UPDATE_LIGHT_RADIUS);

    // Clearing the requests first proves that the bonus update comes from the second call, whose
    // first argument also ends searching.
    player->pending_update = 0;
    interrupt_player_action(1, 0);
    EXPECT_EQ(player->search_mode, 0);
    EXPECT_TRUE(player->pending_update & UPDATE_BONUSES);
}

TEST_F(Interrupt, TrackersRequestTheirDisplays)
{
    track_monster_health(3);
    EXPECT_EQ(player->health_monster, 3);
    EXPECT_EQ(player->pending_redraw, 0x8800u);
    track_recall_race(7);
    EXPECT_EQ(player->recall_race, 7);
    EXPECT_EQ(player->pending_window, 0x100u);
    track_recall_kind(9);
    EXPECT_EQ(player->recall_kind, 9);
    // Requests pile up: the kind tracker adds its bit 0x200 to the 0x100 that the race tracker
    // set, and does not replace it.
    EXPECT_EQ(player->pending_window, 0x300u);
}


// --- projection paths ---

using ProjectionPath = MapFixture;

// Writes a path as y,x pairs with a space between them. A negative count means that monsters stood
// in the way; its size is still the number of grids, so the sign is dropped for the loop.
std::string describe_path(const std::uint16_t *grids, int count)
{
    std::string text;
    for (int i = 0; i < (count < 0 ? -count : count); i++) {
        if (!text.empty()) text += ' ';
        text += std::to_string(packed_grid_y(grids[i])) + "," + std::to_string(packed_grid_x(grids[i]));
    }
    return text;
}

// Open grids run from 1,1 to 9,38. The player is not placed here, as paths that start from his
// grid follow an additional rule; tests of that rule move him themselves.
void lay_out_open_room()
{
    std::vector<std::string> rows(11, std::string(40, '.'));
    for (auto &row : rows) row.front() = row.back() = '#';
    rows.front() = rows.back() = std::string(40, '#');
    lay_out_level(rows);
}

// Holds the end point as well as the grids, since tracing may move the target it was given.
struct traced_path {
    int count;
    int end_y, end_x;
    std::string grids;
};

traced_path trace(int y1, int x1, int y2, int x2, int length, std::uint32_t flags = 0)
{
    std::uint16_t grids[PROJECTION_PATH_SIZE];
    traced_path path;
    // The target is passed in through the same two fields that receive the final end point, so
    // they have to be set before the call.
    path.end_y = y2;
    path.end_x = x2;
    path.count = trace_projection_path(grids, length, y1, x1, &path.end_y, &path.end_x, flags);
    // The packed grids live in a local array, so they are turned into text before it goes out of
    // scope.
    path.grids = describe_path(grids, path.count);
    return path;
}

TEST_F(ProjectionPath, StraightDiagonalAndEmptyPaths)
{
    // The starting grid is not part of a path, so a target equal to the start gives an empty one,
    // as does a length of 0. A length of 4 toward a target 15 grids away gives the first 4 grids.
    lay_out_open_room();
    struct {
        int y1, x1, y2, x2, length;
        const char *grids;
    } cases[] = {
        {5, 2, 5, 7, 20, "5,3 5,4 5,5 5,6 5,7"},
        {5, 7, 5, 2, 20, "5,6 5,5 5,4 5,3 5,2"},
        {2, 5, 8, 5, 20, "3,5 4,5 5,5 6,5 7,5 8,5"},
        {2, 2, 5, 5, 20, "3,3 4,4 5,5"},
        {8, 9, 5, 6, 20, "7,8 6,7 5,6"},
        {5, 2, 5, 17, 4, "5,3 5,4 5,5 5,6"},
        {5, 2, 5, 7, 0, ""},
        {5, 2, 5, 2, 20, ""},
    };
    for (const auto &c : cases) {
        const traced_path path = trace(c.y1, c.x1, c.y2, c.x2, c.length);
        EXPECT_EQ(path.grids, c.grids) << c.y1 << "," << c.x1 << " -> " << c.y2 << "," << c.x2;
    }
}

TEST_F(ProjectionPath, SlantedPathStepsOneGridAtATimeToTheTarget)
{
    lay_out_open_room();
    const int targets[][2] = {{6, 9}, {3, 12}, {9, 8}, {1, 4}, {7, 3}, {2, 22}};
    for (const auto &t : targets) {
        std::uint16_t grids[PROJECTION_PATH_SIZE];
        int y = t[0], x = t[1];
        const int count = trace_projection_path(grids, 30, 5, 5, &y, &x, 0);
        ASSERT_GT(count, 0);
        // A path takes one grid for each step of its longer axis: from 5,5 to 3,12 that is 7
        // grids. With each step at most 1 on both axes and the last grid equal to the target, the
        // path can have no gaps.
        EXPECT_EQ(count, std::max(std::abs(t[0] - 5), std::abs(t[1] - 5))) << t[0] << "," << t[1];
        int py = 5, px = 5;
        for (int i = 0; i < count; i++) {
            const int gy = packed_grid_y(grids[i]), gx = packed_grid_x(grids[i]);
            EXPECT_LE(std::abs(gy - py), 1);
            EXPECT_LE(std::abs(gx - px), 1);
            py = gy;
            px = gx;
        }
        EXPECT_EQ(py, t[0]);
        EXPECT_EQ(px, t[1]);
    }
}

TEST_F(ProjectionPath, FarTargetIsPulledInAlongTheSameLine)
{
    lay_out_open_room();
    const traced_path east = trace(5, 2, 5, 32, 40);
    // A target 30 columns away is moved to 19 grids even though the length allows 40, and the
    // caller sees the new target in its own variables.
    EXPECT_EQ(east.count, 19);
    EXPECT_EQ(east.end_y, 5);
    EXPECT_EQ(east.end_x, 21);
    const traced_path slant = trace(5, 2, 8, 32, 40);
    // Both axes shrink by 19 / 31, and adding 15 rounds to the nearest grid. The row is 5 + 72 /
    // 31 = 7 and the column 2 + 585 / 31 = 20, so the slant keeps its direction.
    EXPECT_EQ(slant.end_y, 5 + (3 * 19 + 15) / 31);
    EXPECT_EQ(slant.end_x, 2 + (30 * 19 + 15) / 31);
}

TEST_F(ProjectionPath, WallsStopThePathOnThemUnlessItGoesThroughWalls)
{
    lay_out_open_room();
    set_grid_feature(5, 5, FEAT_GRANITE);
    // The wall grid itself is the last one in the path, so an effect can land on the wall.
    EXPECT_EQ(trace(5, 2, 5, 8, 20).grids, "5,3 5,4 5,5");
    EXPECT_EQ(trace(5, 2, 5, 8, 20, PROJECT_THROUGH_WALLS).grids, "5,3 5,4 5,5 5,6 5,7 5,8");
    // Through walls the path still ends at the level's edge.
    EXPECT_EQ(trace(5, 36, 5, 39, 20, PROJECT_THROUGH_WALLS | PROJECT_PASS_TARGET).grids, "5,37 5,38");
}

TEST_F(ProjectionPath, PassingTheTargetGoesOnToTheLength)
{
    lay_out_open_room();
    // The target is just 2 grids away; the flag makes the path run on in the same direction until
    // all 6 grids are used.
    EXPECT_EQ(trace(5, 2, 5, 4, 6, PROJECT_PASS_TARGET).grids, "5,3 5,4 5,5 5,6 5,7 5,8");
}

TEST_F(ProjectionPath, MonstersInTheWayStopOrAreReported)
{
    lay_out_open_room();
    place_monster(RACE_ORC, 5, 4);
    const traced_path plain = trace(5, 2, 5, 7, 20);
    // Without a monster flag the orc at 5,4 has no effect on the path.
    EXPECT_EQ(plain.count, 5);
    const traced_path stop = trace(5, 2, 5, 7, 20, PROJECT_STOP_AT_MONSTER);
    EXPECT_EQ(stop.grids, "5,3 5,4");
    // The end point moves to the monster's grid along with the stop, so the caller knows where the
    // path really ended.
    EXPECT_EQ(stop.end_x, 4);
    const traced_path report = trace(5, 2, 5, 7, 20, PROJECT_REPORT_MONSTERS);
    // Reporting does not shorten the path. The sign carries the news and the 5 grids are still
    // there.
    EXPECT_EQ(report.count, -5);
    EXPECT_EQ(trace(5, 2, 5, 4, 20, PROJECT_REPORT_MONSTERS).count, 2) << "a monster on the target is no obstacle";
}

TEST_F(ProjectionPath, PlayersPathsKeepToTheLineOfFire)
{
    lay_out_open_room();
    move_player_to(5, 2);
    // move_player_to does not compute a view, so no grid has GRID_LINE_OF_FIRE yet and the
    // player's path is empty. A caller must bring the view up to date before tracing from the
    // player.
    EXPECT_EQ(trace(5, 2, 5, 7, 20).count, 0) << "nothing is in the line of fire before a view";
    recompute_view();
    EXPECT_EQ(trace(5, 2, 5, 7, 20).grids, "5,3 5,4 5,5 5,6 5,7");
    EXPECT_EQ(trace(5, 7, 5, 2, 20).grids, "5,6 5,5 5,4 5,3 5,2");
}

TEST_F(ProjectionPath, CornerStepsGoAroundAnOpenCorner)
{
    lay_out_open_room();
    set_grid_feature(2, 3, FEAT_GRANITE);
    set_grid_feature(3, 2, FEAT_GRANITE);
    // Without the flag a path slips diagonally between two wall corners.
    EXPECT_EQ(trace(2, 2, 4, 4, 20).grids, "3,3 4,4");
    EXPECT_EQ(trace(2, 2, 4, 4, 20, PROJECT_AROUND_CORNERS).grids, "3,3") << "both corners are walls";
    set_grid_feature(3, 2, FEAT_FLOOR);
    // Each diagonal step is split in two by way of an open side grid, so 2 grids become 4. The
    // first step has to use 3,2, because 2,3 is still a wall.
    EXPECT_EQ(trace(2, 2, 4, 4, 20, PROJECT_AROUND_CORNERS).grids, "3,2 3,3 4,3 4,4");
}

TEST_F(ProjectionPath, ClearProjectionNeedsTheTargetAtTheEndOfAnOpenPath)
{
    lay_out_open_room();
    EXPECT_EQ(check_clear_projection(5, 2, 5, 7, 0), 1);
    // The result has three values: 0 for a blocked path, 1 for a clear one, and 2 for one that is
    // clear even with monsters set to stop it.
    EXPECT_EQ(check_clear_projection(5, 2, 5, 7, PROJECT_STOP_AT_MONSTER), 2);
    EXPECT_EQ(check_clear_projection(5, 2, 5, 30, 0), 0) << "too far";
    place_monster(RACE_ORC, 5, 4);
    // Reported monsters do not block, so a path with a negative count still counts as clear. With
    // the stopping flag the path ends at 5,4, short of the target, and the result is 0.
    EXPECT_EQ(check_clear_projection(5, 2, 5, 7, PROJECT_REPORT_MONSTERS), 1);
    EXPECT_EQ(check_clear_projection(5, 2, 5, 7, PROJECT_STOP_AT_MONSTER), 0);
    set_grid_feature(5, 6, FEAT_GRANITE);
    EXPECT_EQ(check_clear_projection(5, 2, 5, 7, 0), 0);
    EXPECT_EQ(check_clear_projection(5, 2, 5, 6, 0), 0) << "a wall is no target";
    // A path from a grid to itself is empty and so never arrives at a target.
    EXPECT_EQ(check_clear_projection(5, 2, 5, 2, 0), 0);

    // From the player, a grid out of the line of fire fails at once.
    move_player_to(8, 2);
    EXPECT_EQ(check_clear_projection(8, 2, 8, 5, 0), 0);
    recompute_view();
    EXPECT_EQ(check_clear_projection(8, 2, 8, 5, 0), 1);
    EXPECT_EQ(check_clear_projection(8, 5, 8, 2, 0), 1);
}

}  // namespace
