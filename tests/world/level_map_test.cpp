// The grid tests of the level map, the glyphs of grids with their shading, the map
// panel and the overview map.
#include <gtest/gtest.h>

#include <set>

#include "core/screen_text.h"
#include "frontend/headless/headless_term.h"
#include "support/map_test_support.h"
#include "world/map_display.h"
#include "world/view.h"

using namespace map_test;

namespace {

using GridTests = MapFixture;
using GridGlyph = MapFixture;
using MapPanel = MapFixture;
using OverviewMap = MapFixture;

// Carries one drawn cell as a value, so a test can read the colour or the symbol straight off a
// single call.
struct glyph {
    byte attr, ch;
};

// Asks for the full glyph of a grid and keeps only the front pair. The terrain pair is filled in
// because the call takes pointers for it, and is then dropped. Each call computes the glyph
// afresh, so a change to a grid, an option or a table shows in the next call.
glyph grid_glyph(int y, int x)
{
    glyph g, terrain;
    compute_grid_glyph(y, x, &g.attr, &g.ch, &terrain.attr, &terrain.ch);
    return g;
}

// --- distance, line of sight and the small grid tests ---

TEST_F(GridTests, DistanceIsTheLongerAxisPlusHalfTheShorter)
{
    // The half is rounded down: (3, 10) gives 10 + 3/2 = 11, (1, 1) gives 1 + 0 = 1 and (5, 4)
    // gives 5 + 2 = 7. Signs do not count, so (-4, 4) gives 4 + 2 = 6.
    struct {
        int y, x, distance;
    } cases[] = {{3, 10, 11}, {10, 3, 11}, {1, 1, 1}, {0, 0, 0}, {-4, 4, 6}, {0, -7, 7}, {5, 4, 7}};
    for (const auto &c : cases) {
        EXPECT_EQ(measure_grid_distance(0, 0, c.y, c.x), c.distance) << c.y << "," << c.x;
        EXPECT_EQ(measure_grid_distance(c.y, c.x, 0, 0), c.distance);
    }
}

TEST_F(GridTests, LineOfSightStopsAtWallsBetweenTheGrids)
{
    // The single pillar stands at row 2, column 4, and the sight checks below are built around it.
    lay_out_level({
        "##########",
        "#........#",
        "#...#....#",
        "#........#",
        "##########",
    });
    EXPECT_TRUE(test_line_of_sight(2, 1, 2, 3));
    EXPECT_FALSE(test_line_of_sight(2, 1, 2, 7));
    EXPECT_FALSE(test_line_of_sight(2, 7, 2, 1));
    EXPECT_TRUE(test_line_of_sight(1, 1, 1, 8));
    // The line falls two rows over four columns, so its midpoint is exactly the pillar at (2, 4).
    EXPECT_FALSE(test_line_of_sight(1, 2, 3, 6)) << "a diagonal through the pillar";
    // At column 4 this line has risen only 3/7 of a row from row 3, so it is still nearest to row
    // 3 and passes under the pillar. The next one has fallen 6/7 of a row from row 1 by then,
    // which puts it on row 2 and into the pillar.
    EXPECT_TRUE(test_line_of_sight(3, 1, 2, 8)) << "a shallow line below it";
    EXPECT_FALSE(test_line_of_sight(1, 1, 3, 8)) << "a shallow line through it";
    // The start here is the pillar itself: a wall at either end does not block, only grids in
    // between do.
    EXPECT_TRUE(test_line_of_sight(2, 4, 2, 5)) << "neighbours always see each other";
    EXPECT_TRUE(test_line_of_sight(0, 0, 1, 1)) << "even walls";
}

TEST_F(GridTests, KnightsMoveSeesPastAWallOnTheDiagonalWhenTheStraightGridIsOpen)
{
    lay_out_level({
        "#####",
        "#.#.#",
        "#...#",
        "#####",
    });
    // From (2,1) to (1,3): the straight neighbour (2,2) is open, the diagonal (1,2) a wall.
    EXPECT_TRUE(test_line_of_sight(2, 1, 1, 3));
    // With the straight neighbour closed too, both ways round are walls, which shows that the open
    // (2,2) alone had allowed the sight.
    set_grid_feature(2, 2, FEAT_GRANITE);
    EXPECT_FALSE(test_line_of_sight(2, 1, 1, 3));
}

TEST_F(GridTests, ChangeableGridsAreNeitherShopsNorPermanentNorStairsNorArtifactPiles)
{
    lay_out_level({"#####", "#...#", "#####"});
    struct {
        int feature;
        bool changeable;
    } cases[] = {{FEAT_FLOOR, true},          {FEAT_SHOP_FIRST, false},    {FEAT_SHOP_LAST, false},
                 {FEAT_TRAP_FIRST, true},     {FEAT_GRANITE, true},        {FEAT_PERMANENT_FIRST, false},
                 {FEAT_PERMANENT_LAST, false}, {FEAT_PLAYER_TRAP_LAST, true}, {FEAT_UP_STAIRCASE, false},
                 {FEAT_DOWN_SHAFT, false},     {84, true}};
    for (const auto &c : cases) {
        set_grid_feature(1, 2, c.feature);
        EXPECT_EQ(check_grid_changeable(1, 2), c.changeable) << c.feature;
    }
    set_grid_feature(1, 2, FEAT_FLOOR);
    place_object(KIND_SWORD, 1, 2);
    EXPECT_TRUE(check_grid_changeable(1, 2));
    // The artifact goes in before the potion, so it lies beneath the top object. The check has to
    // look through the whole pile, not just at its first item.
    const int artifact = place_object(KIND_SWORD, 1, 2);
    object_list[artifact].name1 = 3;
    place_object(KIND_POTION, 1, 2);
    EXPECT_FALSE(check_grid_changeable(1, 2));
}

TEST_F(GridTests, FeatureSetterKeepsSightBlockingInStepAndAsksForTheFlowMaps)
{
    lay_out_level({"#####", "#...#", "#####"});
    // Blocking sight and asking for the flow maps are separate results. Opening the first kind of
    // closed door lifts the sight block without a flow request, while opening the last kind does
    // both.
    struct {
        int from, to;
        bool blocks;
        bool flows;
    } cases[] = {
        {FEAT_FLOOR, FEAT_CLOSED_DOOR_FIRST, true, true},   {FEAT_CLOSED_DOOR_FIRST, FEAT_OPEN_DOOR, false, false},
        {FEAT_CLOSED_DOOR_LAST, FEAT_OPEN_DOOR, false, true}, {FEAT_FLOOR, FEAT_PERMANENT_LAST, true, true},
        {FEAT_GRANITE, FEAT_FLOOR, false, true},            {FEAT_FLOOR, FEAT_UP_STAIRCASE, false, false},
        {FEAT_FLOOR, FEAT_TRAP_LAST, false, false},
    };
    for (const auto &c : cases) {
        set_grid_feature(1, 2, c.from);
        // The first call may have asked for updates of its own. Clearing them leaves only what the
        // second change requests.
        player->pending_update = 0;
        set_grid_feature(1, 2, c.to);
        EXPECT_EQ(level_map.feature[1][2], c.to);
        EXPECT_EQ((level_map.grid_info[1][2] & GRID_BLOCKS_SIGHT) != 0, c.blocks) << c.from << "->" << c.to;
        // The whole word is compared, so a true case also means that nothing besides the two flow
        // maps was requested.
        EXPECT_EQ(player->pending_update == (UPDATE_FLOW_MAP_0 | UPDATE_FLOW_MAP_1), c.flows) << c.from << "->" << c.to;
    }
}

TEST_F(GridTests, FeatureSetterRemembersAndRedrawsOnceALevelExists)
{
    scoped_headless_terminal screen(80, 24);
    lay_out_level({"#####", "#.@.#", "#####"});
    // Raised only after the layout, since the setter remembers and redraws a grid only while this
    // is set.
    level_exists = true;
    level_map.grid_info[1][3] |= GRID_SEEN;
    set_grid_feature(1, 3, FEAT_DOWN_STAIRCASE);
    EXPECT_TRUE(level_map.grid_info[1][3] & GRID_REMEMBERED);
    // Row 2 holds map row 1, and the map begins at column 13. The three blanks are grids 0 to 2,
    // the player's among them: the setter redraws the changed grid and not its neighbours.
    EXPECT_EQ(read_wanted_row(2).substr(13), "   >");
}

TEST_F(GridTests, NearbyGridIsInsideInRangeAndInSight)
{
    lay_out_level({
        "###########",
        "#.........#",
        "#....#....#",
        "#....#....#",
        "#.........#",
        "###########",
    });
    // The pick is random, so it is repeated. Each condition has a grid that would break it: from
    // (2, 3), grid (2, 0) is within distance 3 but on the border, and (2, 6) is within distance 3
    // but behind the wall at (2, 5).
    for (int i = 0; i < 200; i++) {
        int y = 0, x = 0;
        pick_nearby_grid(&y, &x, 2, 3, 3);
        EXPECT_TRUE(check_grid_in_interior(y, x));
        EXPECT_LE(measure_grid_distance(2, 3, y, x), 3);
        EXPECT_TRUE(test_line_of_sight(2, 3, y, x));
    }
}

TEST_F(GridTests, NearbyGridWithNowhereToGoGivesTheStartBack)
{
    lay_out_level({"#####", "#...#", "#####"});
    // The values start at -1 so that the zeros below prove the results were written. With range 0
    // the start is the one candidate, and the search has to give up rather than loop for ever.
    int y = -1, x = -1;
    pick_nearby_grid(&y, &x, 0, 0, 0);   // an edge grid never lies inside
    EXPECT_EQ(y, 0);
    EXPECT_EQ(x, 0);
}

TEST_F(GridTests, DarknessIsThePlayersGridNotBeingSeen)
{
    lay_out_level({"#####", "#.@.#", "#####"});
    EXPECT_TRUE(check_player_in_darkness());
    level_map.grid_info[1][2] |= GRID_SEEN;
    EXPECT_FALSE(check_player_in_darkness());
}

// --- remembering ---

TEST_F(GridTests, RememberingFollowsTheFloorOptionsAndMarksThePile)
{
    lay_out_level({"#####", "#...#", "#####"});
    // The last argument leaves the object unmarked, so a mark found later must come from
    // memorize_grid.
    const int o = place_object(KIND_SWORD, 1, 1, false);
    memorize_grid(1, 1);
    EXPECT_FALSE(object_list[o].marked) << "an unseen grid is not looked at";

    level_map.grid_info[1][1] |= GRID_SEEN;
    memorize_grid(1, 1);
    // Marking the pile and remembering the floor are decided separately: being seen is enough for
    // the object, while the floor also needs an option.
    EXPECT_TRUE(object_list[o].marked);
    EXPECT_FALSE(level_map.grid_info[1][1] & GRID_REMEMBERED) << "a dark floor in the light is not";

    level_map.grid_info[1][1] |= GRID_GLOWING;
    memorize_grid(1, 1);
    EXPECT_FALSE(level_map.grid_info[1][1] & GRID_REMEMBERED);
    // A glowing floor is remembered only with this option; the light alone, tried just before, was
    // not enough.
    set_option(OPT_view_perma_grids, true);
    memorize_grid(1, 1);
    EXPECT_TRUE(level_map.grid_info[1][1] & GRID_REMEMBERED);

    // This floor has no glow, so the option still set from above does not cover it and the torch
    // option has to be what makes it remembered.
    level_map.grid_info[1][2] |= GRID_SEEN;
    set_option(OPT_view_torch_grids, true);
    memorize_grid(1, 2);
    EXPECT_TRUE(level_map.grid_info[1][2] & GRID_REMEMBERED);

    level_map.grid_info[0][2] |= GRID_SEEN;
    // The torch option goes off again, so the wall cannot be remembered by the rule for floors.
    set_option(OPT_view_torch_grids, false);
    memorize_grid(0, 2);
    EXPECT_TRUE(level_map.grid_info[0][2] & GRID_REMEMBERED) << "walls always are";
}

// --- glyphs ---

TEST_F(GridGlyph, UnknownGridsShowNothingAndRememberedOnesTheirMimic)
{
    lay_out_level({"#####", "#.S.#", "#####"});
    EXPECT_EQ(grid_glyph(1, 2).ch, ' ');
    EXPECT_EQ(grid_glyph(1, 1).ch, ' ');
    level_map.grid_info[1][2] |= GRID_REMEMBERED;
    EXPECT_EQ(grid_glyph(1, 2).ch, '#') << "a secret door looks like granite";
    // The secret door follows the change, so its symbol is read from the granite entry on each
    // call and not from a copy of its own.
    tables.terrain[FEAT_GRANITE].shown_symbol = 'W';
    EXPECT_EQ(grid_glyph(1, 2).ch, 'W');
    level_map.grid_info[1][1] |= GRID_SEEN;
    EXPECT_EQ(grid_glyph(1, 1).ch, '.');
}

TEST_F(GridGlyph, RememberedGraniteOutOfViewDarkensInText)
{
    lay_out_level({"#####", "#...#", "#####"});
    level_map.grid_info[0][2] |= GRID_REMEMBERED;
    // Without granite_lite the wall keeps colour 1 even for a blind player. With it, blindness
    // gives 8; a sighted player gets 2, but only when bright is on as well and the wall is out of
    // view.
    struct {
        bool granite_lite, bright, blind, seen;
        byte attr;
    } cases[] = {
        {false, false, true, false, 1}, {true, false, true, false, 8}, {true, true, false, false, 2},
        {true, true, true, false, 8},   {true, false, false, false, 1}, {true, true, false, true, 1},
    };
    for (const auto &c : cases) {
        set_option(OPT_view_granite_lite, c.granite_lite);
        set_option(OPT_view_bright_lite, c.bright);
        player->timed_effects[TIMED_BLIND] = c.blind ? 3 : 0;
        if (c.seen) {
            level_map.grid_info[0][2] |= GRID_SEEN;
        } else {
            // The cases share one grid, so the bit from an earlier case has to be cleared. The
            // complement is computed as an int, and the cast brings it back to the width of the
            // flags.
            level_map.grid_info[0][2] &= static_cast<std::uint16_t>(~GRID_SEEN);
        }
        EXPECT_EQ(grid_glyph(0, 2).attr, c.attr) << c.granite_lite << c.bright << c.blind << c.seen;
    }
}

TEST_F(GridGlyph, FloorsShadeByLightAndSight)
{
    lay_out_level({"#####", "#...#", "#####"});
    set_option(OPT_view_special_lite, true);
    // The yellow colour 11 needs a seen grid that does not glow; with the glow it stays 1. Out of
    // sight, a dark floor gets 8. A glowing one stays 1 until bright is on, then gets 2, or 8 for
    // a blind player.
    struct {
        std::uint16_t info;
        bool yellow, bright, blind;
        byte attr;
    } cases[] = {
        {GRID_SEEN, false, false, false, 1},
        {GRID_SEEN, true, false, false, 11},                   // torchlit
        {GRID_SEEN | GRID_GLOWING, true, false, false, 1},     // lit for good
        {GRID_REMEMBERED, false, false, false, 8},             // dark and out of sight
        {GRID_REMEMBERED | GRID_GLOWING, false, false, false, 1},
        {GRID_REMEMBERED | GRID_GLOWING, false, true, false, 2},
        {GRID_REMEMBERED | GRID_GLOWING, false, true, true, 8},
    };
    for (const auto &c : cases) {
        // Assigned rather than added, so that no flag of the previous case remains.
        level_map.grid_info[1][2] = c.info;
        set_option(OPT_view_yellow_lite, c.yellow);
        set_option(OPT_view_bright_lite, c.bright);
        player->timed_effects[TIMED_BLIND] = c.blind ? 3 : 0;
        EXPECT_EQ(grid_glyph(1, 2).attr, c.attr) << c.info << c.yellow << c.bright << c.blind;
    }
    // The same dark, remembered floor that had colour 8 above goes back to 1, so this option
    // governs the floor shading as a whole.
    set_option(OPT_view_special_lite, false);
    level_map.grid_info[1][2] = GRID_REMEMBERED;
    EXPECT_EQ(grid_glyph(1, 2).attr, 1);
}

TEST_F(GridGlyph, TileModesShadeBySymbolAndModeOneNever)
{
    lay_out_level({"#####", "#...#", "#####"});
    set_option(OPT_view_special_lite, true);
    set_option(OPT_view_granite_lite, true);
    set_option(OPT_view_yellow_lite, true);
    tables.terrain[FEAT_FLOOR].shown_symbol = 0x90;
    tables.terrain[FEAT_FLOOR].shown_color = 0x80;
    tables.terrain[FEAT_GRANITE].shown_symbol = 0xA0;
    tables.terrain[FEAT_GRANITE].shown_color = 0x80;
    level_map.grid_info[0][2] = GRID_REMEMBERED;
    // Tile modes shift the symbol from its base and leave the colour byte alone. In mode 2 a
    // torchlit floor is 0x90 + 2 and one out of sight 0x90 + 1; in mode 3 they are 0x90 - 1 and
    // 0x90 + 1. The wall is out of view throughout and takes + 2 in mode 2 and - 1 in mode 3.
    struct {
        int mode;
        std::uint16_t floor_info;
        int floor, wall;
    } cases[] = {
        {1, GRID_SEEN, 0x90, 0xA0},        {2, GRID_SEEN, 0x92, 0xA2}, {3, GRID_SEEN, 0x8F, 0x9F},
        {2, GRID_REMEMBERED, 0x91, 0xA2}, {3, GRID_REMEMBERED, 0x91, 0x9F},
    };
    for (const auto &c : cases) {
        graphics_mode = c.mode;
        level_map.grid_info[1][2] = c.floor_info;
        EXPECT_EQ(grid_glyph(1, 2).ch, c.floor) << "mode " << c.mode;
        EXPECT_EQ(grid_glyph(0, 2).ch, c.wall) << "mode " << c.mode;
        EXPECT_EQ(grid_glyph(1, 2).attr, 0x80);
    }
    graphics_mode = 2;
    // Bright light moves the wall that is out of view from 0xA2 to 0xA1, the tile counterpart of
    // its darkening in text.
    set_option(OPT_view_bright_lite, true);
    EXPECT_EQ(grid_glyph(0, 2).ch, 0xA1);
}

TEST_F(GridGlyph, FeelingSquaresShowWithTheCheat)
{
    lay_out_level({"#####", "#...#", "#####"});
    level_map.grid_info[1][2] |= GRID_SEEN | GRID_FEELING;
    EXPECT_EQ(grid_glyph(1, 2).attr, 1);
    set_option(OPT_cheat_xtra, true);
    EXPECT_EQ(grid_glyph(1, 2).attr, 14);
}

TEST_F(GridGlyph, PilesShowTheirTopSeenObjectOrThePileMark)
{
    lay_out_level({"#####", "#...#", "#####"});
    level_map.grid_info[1][2] |= GRID_SEEN;
    place_object(KIND_SWORD, 1, 2, false);
    EXPECT_EQ(grid_glyph(1, 2).ch, '.') << "an unseen object does not show";
    place_object(KIND_POTION, 1, 2);
    EXPECT_EQ(grid_glyph(1, 2).ch, '!');
    EXPECT_EQ(grid_glyph(1, 2).attr, 6);
    // Slot 1 is the sword, the first object placed. Marking it makes two seen objects in the pile,
    // so from here only the option decides between the top object and the pile mark.
    object_list[1].marked = 1;
    EXPECT_EQ(grid_glyph(1, 2).ch, '!') << "without show_piles the top object";
    set_option(OPT_show_piles, true);
    EXPECT_EQ(grid_glyph(1, 2).ch, '&');

    place_object(KIND_FLAVOURED, 1, 1);
    level_map.grid_info[1][1] |= GRID_SEEN;
    EXPECT_EQ(grid_glyph(1, 1).attr, 13) << "a flavoured kind shows its flavour";
}

TEST_F(GridGlyph, SquelchedObjectsShowTheSquelchMark)
{
    lay_out_level({"#####", "#...#", "#####"});
    level_map.grid_info[1][2] |= GRID_SEEN;
    set_option(OPT_mark_squelch_items, true);
    place_object(KIND_JUNK, 1, 2);
    glyph g = grid_glyph(1, 2);
    EXPECT_EQ(g.attr, 10);
    EXPECT_EQ(g.ch, '.');

    graphics_mode = 2;
    g = grid_glyph(1, 2);
    EXPECT_EQ(g.attr, 0x81) << "tiles draw the squelch kind's picture";
    EXPECT_EQ(g.ch, 0x82);
    // Back to text before the checks below, which expect text colours and symbols.
    graphics_mode = 0;

    // A wanted object under the mark shows through it; a third makes a pile.
    set_option(OPT_show_piles, true);
    place_object(KIND_JUNK, 1, 2);
    EXPECT_EQ(grid_glyph(1, 2).attr, 10) << "two squelched objects: still the mark";
    place_object(KIND_SWORD, 1, 2);
    EXPECT_EQ(grid_glyph(1, 2).ch, '&') << "the sword is on top";

    // Without the option nothing is squelched; a quest item never is.
    lay_out_level({"#####", "#...#", "#####"});
    object_high_mark = 1;
    level_map.grid_info[1][2] |= GRID_SEEN;
    const int quest = place_object(KIND_JUNK, 1, 2);
    // The squelch option is still on here, so the quest flag alone keeps the item's own symbol.
    // Afterwards both are taken away, to show that the option being off is enough as well.
    object_list[quest].ident = IDENT_QUEST_ITEM;
    EXPECT_EQ(grid_glyph(1, 2).ch, '~');
    set_option(OPT_mark_squelch_items, false);
    object_list[quest].ident = 0;
    EXPECT_EQ(grid_glyph(1, 2).ch, '~');
}

TEST_F(GridGlyph, PlayerIsColouredByHitPointsAndHiddenWhileRunning)
{
    lay_out_level({"#####", "#.@.#", "#####"});
    level_map.grid_info[1][2] |= GRID_SEEN;
    player->max_hp = 100;
    player->hp = 100;
    EXPECT_EQ(grid_glyph(1, 2).ch, '@');
    EXPECT_EQ(grid_glyph(1, 2).attr, 1);
    set_option(OPT_hp_changes_color, true);
    // The maximum is 100, so the hit points read as a percentage. 70, 50 and 30 are the lowest
    // values of their bands: 70 gives 11 and 69 gives 3, 50 gives 3 and 49 gives 12, 30 gives 12
    // and 29 gives 4. Zero and negative values stay in the last band.
    struct {
        int hp;
        byte attr;
    } cases[] = {{100, 1}, {89, 11}, {70, 11}, {69, 3}, {50, 3}, {49, 12}, {30, 12}, {29, 4}, {0, 4}, {-5, 4}};
    for (const auto &c : cases) {
        player->hp = static_cast<std::int16_t>(c.hp);
        EXPECT_EQ(grid_glyph(1, 2).attr, c.attr) << c.hp;
    }
    player->max_hp = 0;
    EXPECT_EQ(grid_glyph(1, 2).attr, 1) << "no maximum yet: no division by it";
    // The requested mode is set here, not graphics_mode, and it is enough to stop the colouring:
    // 10 of 100 would otherwise give 4.
    graphics_mode_requested = 2;
    player->max_hp = 100;
    player->hp = 10;
    EXPECT_EQ(grid_glyph(1, 2).attr, 1) << "tiles keep their colour";

    // Hiding takes both the option and a run in progress; the grid then shows the floor under the
    // player.
    player->run_steps = 4;
    set_option(OPT_hidden_player, true);
    EXPECT_EQ(grid_glyph(1, 2).ch, '.');
}

TEST_F(GridGlyph, VisibleMonstersShowTheirRaceOrWhatTheyMimic)
{
    lay_out_level({"#####", "#...#", "#####"});
    level_map.grid_info[1][2] |= GRID_SEEN;
    const int m = place_monster(RACE_ORC, 1, 2);
    EXPECT_EQ(grid_glyph(1, 2).ch, 'o');
    EXPECT_EQ(grid_glyph(1, 2).attr, 7);
    monster_list[m].visible = 0;
    EXPECT_EQ(grid_glyph(1, 2).ch, '.');
    monster_list[m].visible = 1;
    monster_list[m].mimic_kind = KIND_SWORD;
    EXPECT_EQ(grid_glyph(1, 2).ch, '|');
    monster_list[m].mimic_kind = 1;
    EXPECT_EQ(grid_glyph(1, 2).ch, 'o') << "disguised by its own glyph";

    // The glyph is now random for each call, so the set gathers the different symbols of 50 calls.
    // Each must be a letter, whatever the monster's own symbol is.
    player->timed_effects[TIMED_HALLUCINATING] = 10;
    std::set<int> symbols;
    for (int i = 0; i < 50; i++) symbols.insert(grid_glyph(1, 2).ch);
    EXPECT_GT(symbols.size(), 3u);
    for (int s : symbols) EXPECT_TRUE((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z')) << s;
}

TEST_F(GridGlyph, ClearMonstersTakeTheColourOrSymbolBelow)
{
    lay_out_level({"#####", "#...#", "#####"});
    level_map.grid_info[1][1] |= GRID_SEEN;
    level_map.grid_info[1][3] |= GRID_SEEN;
    place_object(KIND_POTION, 1, 1);
    place_object(KIND_POTION, 1, 3);
    place_monster(RACE_GHOST, 1, 1);
    place_monster(RACE_MIRAGE, 1, 3);
    // The two races borrow opposite halves. The ghost keeps its symbol and takes the potion's
    // colour 6; the mirage keeps its colour 14 and takes the potion's symbol.
    EXPECT_EQ(grid_glyph(1, 1).ch, 'G');
    EXPECT_EQ(grid_glyph(1, 1).attr, 6) << "the potion's colour";
    EXPECT_EQ(grid_glyph(1, 3).ch, '!');
    EXPECT_EQ(grid_glyph(1, 3).attr, 14) << "the mirage's own colour";

    // With this option nothing is borrowed, and both races show the symbol and colour of their own
    // entries.
    set_option(OPT_avoid_other, true);
    EXPECT_EQ(grid_glyph(1, 1).attr, 9);
    EXPECT_EQ(grid_glyph(1, 3).ch, 'x');
}

TEST_F(GridGlyph, HallucinationRedrawsTerrainNowAndThen)
{
    lay_out_level({"#####", "#...#", "#####"});
    level_map.grid_info[1][2] |= GRID_SEEN;
    player->timed_effects[TIMED_HALLUCINATING] = 100;
    int odd = 0;
    // Each comparison adds 0 or 1. The bounds are wide because the draws are random: the terrain
    // must change more than 5 times in 2000 but in fewer than 5 percent of the calls.
    for (int i = 0; i < 2000; i++) odd += grid_glyph(1, 2).ch != '.';
    EXPECT_GT(odd, 5);
    EXPECT_LT(odd, 100);
}

TEST_F(GridGlyph, ShimmeringRacesPickFromTheirBreathsOrTheirColourPair)
{
    std::set<int> dragon, drake, ember, plain;
    // With 400 draws from two colours, missing one by chance is practically impossible, so the
    // sets can be compared exactly. The drake draws from up to 15 colours, so only a minimum count
    // and the range are checked.
    for (int i = 0; i < 400; i++) {
        dragon.insert(pick_shimmer_color(RACE_DRAGON));
        drake.insert(pick_shimmer_color(RACE_CHAOS_DRAKE));
        ember.insert(pick_shimmer_color(RACE_EMBER));
    }
    EXPECT_EQ(dragon, (std::set<int>{4, 1})) << "fire and cold";
    EXPECT_EQ(ember, (std::set<int>{4, 12})) << "red and light red";
    EXPECT_GT(drake.size(), 10u) << "chaos makes any colour";
    for (int c : drake) EXPECT_TRUE(c >= 1 && c <= 15);

    // Two breaths give one colour each, 4 and 1. A single breath would leave nothing to shimmer
    // between, so 12 joins 4. The race is changed only after the two-breath draws have been
    // collected.
    tables.races[RACE_DRAGON].flags[3] = 0x400;   // fire alone adds its second colour
    for (int i = 0; i < 400; i++) plain.insert(pick_shimmer_color(RACE_DRAGON));
    EXPECT_EQ(plain, (std::set<int>{4, 12}));
}

TEST_F(GridGlyph, ShimmeringMonsterOnTheMapTakesItsBreathColours)
{
    lay_out_level({"#####", "#...#", "#####"});
    level_map.grid_info[1][2] |= GRID_SEEN;
    place_monster(RACE_DRAGON, 1, 2);
    std::set<int> colours;
    for (int i = 0; i < 100; i++) colours.insert(grid_glyph(1, 2).attr);
    EXPECT_EQ(colours, (std::set<int>{4, 1}));
}

TEST_F(GridGlyph, TextGlyphUsesTheDataFileGlyphsAndAlwaysShowsThePlayer)
{
    lay_out_level({"#####", "#.@.#", "#####"});
    // The shown glyph becomes a tile while the text glyph is left alone, so a result of '#' proves
    // which of the two was used.
    tables.terrain[FEAT_GRANITE].shown_symbol = 0xA0;
    tables.terrain[FEAT_GRANITE].shown_color = 0x80;
    level_map.grid_info[0][2] |= GRID_REMEMBERED;
    set_option(OPT_view_granite_lite, true);
    set_option(OPT_view_bright_lite, true);
    graphics_mode = 2;
    byte attr, ch;
    compute_grid_text_glyph(0, 2, &attr, &ch);
    EXPECT_EQ(ch, '#');
    // Text shading applies even though tile mode 2 is on: the wall is remembered, out of view and
    // under bright light, which gives 2.
    EXPECT_EQ(attr, 2);

    // The same running and hidden state makes the normal glyph show the floor.
    player->run_steps = 3;
    set_option(OPT_hidden_player, true);
    compute_grid_text_glyph(1, 2, &attr, &ch);
    EXPECT_EQ(ch, '@');
}

TEST_F(GridGlyph, LightTilesBelongToTrapsFloorsAndWalls)
{
    struct {
        int feature;
        // The two modes differ only for the visible traps, the player's own included, which lose
        // their light tiles in mode 3. The hidden trap keeps them like a floor, and the secret
        // door and hidden treasure keep them like a wall.
        bool text, mode3;
    } cases[] = {{FEAT_NONE, false, false},  {FEAT_FLOOR, true, true},     {FEAT_HIDDEN_TRAP, true, true},
                 {FEAT_OPEN_DOOR, false, false}, {FEAT_TRAP_FIRST, true, false}, {FEAT_CLOSED_DOOR_FIRST, false, false},
                 {FEAT_SECRET_DOOR, true, true}, {FEAT_RUBBLE, false, false},  {FEAT_QUARTZ_HIDDEN_TREASURE, true, true},
                 {FEAT_MAGMA_TREASURE, false, false}, {FEAT_GRANITE, true, true}, {FEAT_PERMANENT_LAST, true, true},
                 {FEAT_PLAYER_TRAP_FIRST, true, false}, {FEAT_UP_STAIRCASE, false, false}};
    for (const auto &c : cases) {
        graphics_mode = 0;
        EXPECT_EQ(check_feature_has_light_tiles(c.feature), c.text) << c.feature;
        graphics_mode = 3;
        EXPECT_EQ(check_feature_has_light_tiles(c.feature), c.mode3) << c.feature;
    }
}

// --- the map panel ---

TEST_F(MapPanel, GridsAreDrawnRightOfTheSidePanelBelowTheMessageLine)
{
    scoped_headless_terminal screen(80, 24);
    lay_out_level({"#####", "#.@.#", "#####"});
    for (int y = 0; y < 3; y++) {
        for (int x = 0; x < 5; x++) level_map.grid_info[y][x] |= GRID_REMEMBERED | GRID_SEEN;
    }
    redraw_map_panel();
    EXPECT_EQ(read_wanted_row(1), std::string(13, ' ') + "#####");
    EXPECT_EQ(read_wanted_row(2), std::string(13, ' ') + "#.@.#");
    move_cursor_to_grid(1, 2);
    int cx = -1, cy = -1;
    query_cursor_position(&cx, &cy);
    // Column 13 + 2 and row 1 + 1. The same offsets place grid (1, 1) at column 14 of row 2, where
    // the star goes below.
    EXPECT_EQ(cx, 15);
    EXPECT_EQ(cy, 2);
    print_at_grid('*', 4, 1, 1);
    EXPECT_EQ(read_wanted_row(2), std::string(13, ' ') + "#*@.#");
}

TEST_F(MapPanel, OnlyGridsInsideTheShownPanelAreDrawn)
{
    scoped_headless_terminal screen(80, 24);
    std::vector<std::string> rows(66, std::string(198, '.'));
    lay_out_level(rows);
    for (int y = 0; y < 66; y++) {
        for (int x = 0; x < 198; x++) level_map.grid_info[y][x] |= GRID_SEEN;
    }
    player->panel_row = 22;
    player->panel_col = 66;
    redraw_grid(21, 70);   // above the panel
    redraw_grid(22 + 22, 70);   // below it: 22 rows are shown
    redraw_grid(30, 66 + 66);   // right of it: 66 columns
    // Without clipping, map row 44 would land on screen row 44 - 22 + 1 = 23, the line under the
    // map.
    EXPECT_EQ(read_wanted_row(1), "");
    EXPECT_EQ(read_wanted_row(23), "");
    // The last grid of the panel: row 21 + 1 = 22 and column 65 + 13 = 78.
    redraw_grid(22 + 21, 66 + 65);
    EXPECT_EQ(read_wanted_row(22), std::string(78, ' ') + ".");
}

TEST_F(MapPanel, BigTilesTakeTwoCellsEach)
{
    scoped_headless_terminal screen(80, 24);
    big_tile_mode = 1;
    lay_out_level({"#####", "#.@.#", "#####"});
    level_map.grid_info[1][1] |= GRID_SEEN;
    redraw_grid(1, 1);
    redraw_grid(1, 2);
    // Grid x starts at column 13 + 2x, so grid 1 is at column 15. Each full-width character fills
    // both cells of its grid.
    EXPECT_EQ(read_wanted_row(2), std::string(15, ' ') + "．＠");
    tables.terrain[FEAT_GRANITE].shown_color = 0x81;
    tables.terrain[FEAT_GRANITE].shown_symbol = 0x85;
    level_map.grid_info[1][0] |= GRID_REMEMBERED;
    redraw_grid(1, 0);
    byte attr;
    char ch;
    // The tile itself goes to column 13. The second cell, column 14, gets the filler 255 in both
    // bytes.
    query_cell(14, 2, &attr, &ch);
    EXPECT_EQ(attr, 255);
    EXPECT_EQ(static_cast<byte>(ch), 255);
    int rows, columns;
    measure_map_panel(&rows, &columns);
    // Two cells per grid halve the 66 columns.
    EXPECT_EQ(columns, 33);
}

TEST_F(MapPanel, SmallLevelKeepsThePanelAtTheOrigin)
{
    scoped_headless_terminal screen(80, 24);
    // The level is exactly as large as the panel, so there is no other place for the panel to go.
    // The calls return false because nothing moved, even with the player close to the far edges.
    std::vector<std::string> town(22, std::string(66, '.'));
    lay_out_level(town);
    EXPECT_FALSE(set_map_panel(0, 0));
    EXPECT_FALSE(set_map_panel(10, 30));
    EXPECT_FALSE(shift_map_panel(3));
    move_player_to(20, 60);
    recenter_map_panel();
    EXPECT_EQ(player->panel_row, 0);
    EXPECT_EQ(player->panel_col, 0);
}

TEST_F(MapPanel, PanelStaysInsideTheLevelAndAsksForTheRedraw)
{
    scoped_headless_terminal screen(80, 24);
    std::vector<std::string> rows(66, std::string(198, '.'));
    lay_out_level(rows);
    EXPECT_TRUE(set_map_panel(50, 150));
    // A panel starting at 50 would end at row 72, past the 66 of the level, so it is pulled back
    // to 66 - 22 = 44. Likewise 150 becomes 198 - 66 = 132.
    EXPECT_EQ(player->panel_row, 66 - 22);
    EXPECT_EQ(player->panel_col, 198 - 66);
    EXPECT_TRUE(player->pending_redraw & REDRAW_MAP);
    EXPECT_TRUE(player->pending_window & WINDOW_OVERVIEW);
    EXPECT_TRUE(set_map_panel(-5, -5));
    EXPECT_EQ(player->panel_row, 0);
    EXPECT_EQ(player->panel_col, 0);

    // A shift moves by half a panel, 22/2 = 11 rows and 66/2 = 33 columns. With big tiles the
    // panel is 33 columns wide, so direction 6 adds 33/2 = 16 and gives 49, with the row
    // unchanged.
    EXPECT_TRUE(shift_map_panel(3));
    EXPECT_EQ(player->panel_row, 11);
    EXPECT_EQ(player->panel_col, 33);
    big_tile_mode = 1;
    EXPECT_TRUE(shift_map_panel(6));
    EXPECT_EQ(player->panel_col, 49);
    big_tile_mode = 0;

    set_map_panel(0, 0);
    // The panel ends two whole panels along: rows 22 to 43 would still miss row 50, and columns 66
    // to 131 would miss column 140.
    scroll_panel_to_grid(50, 140);
    EXPECT_EQ(player->panel_row, 44);
    EXPECT_EQ(player->panel_col, 132);
    scroll_panel_to_grid(3, 5);
    EXPECT_EQ(player->panel_row, 0);
    EXPECT_EQ(player->panel_col, 0);
}

TEST_F(MapPanel, RecentringMovesInSteps)
{
    scoped_headless_terminal screen(80, 24);
    std::vector<std::string> rows(66, std::string(198, '.'));
    lay_out_level(rows);
    move_player_to(10, 40);
    recenter_map_panel();
    EXPECT_EQ(player->panel_row, 0) << "the player is well inside";
    EXPECT_EQ(player->panel_col, 0);

    move_player_to(19, 61);
    recenter_map_panel();
    EXPECT_EQ(player->panel_row, 0) << "still more than four rows above the bottom";
    EXPECT_EQ(player->panel_col, 0);

    // One grid further on each axis is enough. The panel jumps by half its size, 11 and 33, rather
    // than following the player grid by grid.
    move_player_to(20, 62);
    recenter_map_panel();
    EXPECT_EQ(player->panel_row, 11);
    EXPECT_EQ(player->panel_col, 33);

    // Now the player is kept in the middle, so the offsets no longer fall on half-panel steps: 30
    // - 11 = 19 and 100 - 33 = 67.
    set_option(OPT_center_player, true);
    move_player_to(30, 100);
    recenter_map_panel();
    EXPECT_EQ(player->panel_row, 30 - 11);
    EXPECT_EQ(player->panel_col, 100 - 33);
}

TEST_F(MapPanel, MovingThePanelDisturbsWithTheOption)
{
    scoped_headless_terminal screen(80, 24);
    std::vector<std::string> rows(66, std::string(198, '.'));
    lay_out_level(rows);
    set_option(OPT_disturb_panel, true);
    player->command_repeat = 9;
    // Far outside a 22 by 66 panel at the origin, so the panel has to move, and that move cancels
    // the repeat count.
    move_player_to(40, 100);
    recenter_map_panel();
    EXPECT_EQ(player->command_repeat, 0);
}

// --- the overview map ---

TEST_F(OverviewMap, StaircaseWinsItsCellOverWallsAndFloor)
{
    scoped_headless_terminal screen(80, 24);
    std::vector<std::string> rows(66, std::string(198, '#'));
    for (int y = 1; y < 65; y++) {
        for (int x = 1; x < 197; x++) rows[y][x] = '.';
    }
    rows[30][101] = '>';
    rows[10][20] = '@';
    lay_out_level(rows);
    for (int y = 0; y < 66; y++) {
        for (int x = 0; x < 198; x++) level_map.grid_info[y][x] |= GRID_REMEMBERED | GRID_SEEN;
    }
    // Switched on beforehand so that the last check can tell whether drawing leaves the option as
    // it found it.
    set_option(OPT_view_special_lite, true);
    int row = 0, col = 0;
    draw_overview_map(&row, &col);
    // The frame leaves 22 rows and 78 columns, so a cell covers 3 rows and about 2.5 columns. The
    // stairs land in cell 30 * 22 / 66 = 10, 101 * 78 / 198 = 39. The added 1 steps over the
    // frame, both here and in the player's position that comes back.
    const int cell_row = 30 * 22 / 66;
    const int cell_col = 101 * 78 / 198;
    byte attr;
    char ch;
    query_cell(cell_col + 1, cell_row + 1, &attr, &ch);
    EXPECT_EQ(ch, '>');
    EXPECT_EQ(row, 10 * 22 / 66 + 1);
    EXPECT_EQ(col, 20 * 78 / 198 + 1);
    query_cell(col, row, &attr, &ch);
    EXPECT_EQ(ch, '@');
    EXPECT_EQ(read_wanted_row(0), "+" + std::string(78, '-') + "+");
    EXPECT_EQ(read_wanted_row(23), "+" + std::string(78, '-') + "+");
    EXPECT_EQ(read_wanted_row(5).front(), '|');
    EXPECT_TRUE(option_is_on(OPT_view_special_lite)) << "the options come back";
}

TEST_F(OverviewMap, DangerousMonstersOutrankTheRest)
{
    scoped_headless_terminal screen(80, 24);
    std::vector<std::string> rows(44, std::string(156, '.'));
    rows[0][0] = '@';
    lay_out_level(rows);
    for (int y = 0; y < 44; y++) {
        for (int x = 0; x < 156; x++) level_map.grid_info[y][x] |= GRID_SEEN;
    }
    // Both fall into one cell (two rows and columns per cell); the stronger one shows.
    tables.races[RACE_GHOST].level = 30;
    place_object(KIND_POTION, 20, 40);
    place_monster(RACE_GHOST, 20, 41);
    set_option(OPT_avoid_other, true);
    int row = 0, col = 0;
    draw_overview_map(&row, &col);
    byte attr;
    char ch;
    // Columns 40 and 41 both give 20 after the division by two, and row 20 gives 10, so the potion
    // and the ghost compete for the cell drawn at column 21, row 11.
    query_cell(40 * 78 / 156 + 1, 20 * 22 / 44 + 1, &attr, &ch);
    EXPECT_EQ(ch, 'G');
}

TEST_F(OverviewMap, EmptyLevelDrawsNothingAndDoesNotDivideByZero)
{
    scoped_headless_terminal screen(80, 24);
    // The cell of a grid is found by dividing by the level's size, so a size of zero has to be
    // caught first. Even then the position is written: the 5s must become 0.
    player->level_height = 0;
    player->level_width = 0;
    int row = 5, col = 5;
    draw_overview_map(&row, &col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

// The last row of the screen at each wait for a key.
std::vector<std::string> rows_at_waits;
// Holds the hook that the recorder replaces, so that the recorder can pass each action on to it.
int (*headless_action)(int, int) = nullptr;
int recording_action(int code, int value)
{
    // The row is read before the action is passed on. Once the wait has taken its key, the command
    // may go on and put the old screen back.
    if (code == action_wait_event && value == 1) rows_at_waits.push_back(read_wanted_row(23));
    return headless_action(code, value);
}

TEST_F(OverviewMap, MapCommandShowsTheOverviewUntilAKeyAndRestoresTheScreen)
{
    scoped_headless_terminal screen(80, 24);
    lay_out_level({"#####", "#.@.#", "#####"});
    draw_text("before", 5, 20);
    refresh_terminal();
    rows_at_waits.clear();
    // The old hook must be saved before the new one goes in; the other way round, the recorder
    // would call itself without end.
    headless_action = screen->term.hooks.hook_action;
    screen->term.hooks.hook_action = recording_action;
    // The key is queued before the command starts, so its wait finds one at once.
    push_script_key(screen, ' ');
    show_overview_map();
    // An assertion that ends the test, because the next line reads the first entry. The prompt is
    // 16 full-width characters, 32 cells, so centring it leaves (80 - 32) / 2 = 24 blanks.
    ASSERT_EQ(rows_at_waits.size(), 1u);
    EXPECT_EQ(rows_at_waits[0], std::string(24, ' ') + "何かキーを押すとゲームに戻ります");
    EXPECT_EQ(read_wanted_row(5), std::string(20, ' ') + "before");
}

}  // namespace
