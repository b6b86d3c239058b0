// Which monsters the player perceives on a small hand-made level: light, carried
// light, infravision and cold blood, invisibility and see-invisible, blindness,
// telepathy with empty and weird minds, detection marks and distance, and what a
// change of perception asks for (sightings, lore, redraws, disturbance).
#include <gtest/gtest.h>

#include <vector>

#include "data/flag_bits.h"
#include "frontend/headless/headless_term.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_visibility.h"
#include "monsters/monsters_state.h"
#include "support/map_test_support.h"
#include "world/view.h"

using namespace map_test;

namespace {


// The small world's races, given the senses these tests need.
constexpr int RACE_PLAIN = RACE_ORC;           // SMART
constexpr int RACE_LIT = RACE_LANTERN;         // HAS_LITE
constexpr int RACE_INVISIBLE = RACE_GHOST;     // INVISIBLE
constexpr int RACE_COLD = RACE_MIRAGE;         // COLD_BLOOD
constexpr int RACE_WEIRD = RACE_EMBER;         // WEIRD_MIND, STUPID
constexpr int RACE_EMPTY = RACE_CHAOS_DRAKE;   // EMPTY_MIND

// Columns 1 to 10 of the corridor are lit; the player stands at its west end.
constexpr int ROW = 1;
// Both columns are used for exact distances: with the player in column 1, LIT_X is 5 grids away
// and DARK_X 14.
constexpr int LIT_X = 6;
constexpr int DARK_X = 15;

class MonsterVisibility : public MapFixture {
protected:
    // Gives the map drawing a real grid of cells to write to, which shown_char reads back.
    scoped_headless_terminal screen{80, 24};
    std::vector<monster_memory> lore = std::vector<monster_memory>(RACE_COUNT);

    void SetUp() override
    {
        MapFixture::SetUp();
        select_terminal(&screen->term);
        tables.races[RACE_PLAIN].flags[1] = RF2_SMART;
        tables.races[RACE_INVISIBLE].flags[1] = RF2_INVISIBLE;
        tables.races[RACE_COLD].flags[1] = RF2_COLD_BLOOD;
        tables.races[RACE_WEIRD].flags[1] = RF2_WEIRD_MIND | RF2_STUPID;
        tables.races[RACE_EMPTY].flags[1] = RF2_EMPTY_MIND | RF2_SMART;
        // The game's table is a bare pointer into the fixture's vector, so lore must not be
        // resized to anything larger while a test runs.
        monster_memory_table = lore.data();
        game_turn = 1;
        lay_out_level({
            "##################################",
            "#@...............................#",
            "##################################",
        });
        // Lights rows 0 to 2 up to column 10. This has to come before recompute_view, which works
        // from the light on the grids.
        light_area(0, 0, 2, 10);
        player->level = 20;
        recompute_view();
    }

    void TearDown() override
    {
        // The vector dies with the fixture, so the global pointer is cleared before it can dangle.
        monster_memory_table = nullptr;
        game_turn = 0;
        MapFixture::TearDown();
    }

    // A monster the player does not perceive yet, its distance measured.
    int put(int race, int x)
    {
        const int m = place_monster(race, ROW, x);
        // Starting unseen makes the first refresh a change of perception, which is what counts a
        // sighting and asks for redraws.
        monster_list[m].visible = 0;
        // Measured here because a refresh called with false trusts the stored distance and does
        // not work it out again.
        monster_list[m].distance = static_cast<byte>(measure_grid_distance(player->grid_y, player->grid_x, ROW, x));
        return m;
    }

    bool visible(int m) { return monster_list[m].visible != 0; }
    bool in_view(int m) { return (monster_list[m].state & MONSTER_STATE_IN_VIEW) != 0; }
    // The second word of the lore matches the second word of the race flags, where the RF2 bits
    // live.
    std::uint32_t learned2(int race) { return lore[race].learned[1]; }

    char shown_char(int y, int x)
    {
        byte attr;
        char ch;
        // Turns a map grid into a screen cell by adding the map's offset within the terminal.
        query_cell(MAP_SCREEN_COL + x, MAP_SCREEN_ROW + y, &attr, &ch);
        return ch;
    }
};

struct sight_case {
    const char *what;
    int race;
    int x;
    int infravision;
    bool see_invisible;
    bool blind;
    bool visible;
    bool in_view;
    std::uint32_t learned;   // RF2 bits learnt
};

TEST_F(MonsterVisibility, EyesSeeByLightInfravisionAndCarriedLight)
{
    // DARK_X is 14 grids off, so infravision of 14 just reaches it and 13 does not. Cold blood is
    // tried with 20, so the range cannot be what hides it. An invisible monster found by
    // infravision teaches nothing, while see-invisible on a lit grid teaches the flag.
    const sight_case cases[] = {
        {"lit grid", RACE_PLAIN, LIT_X, 0, false, false, true, true, 0},
        {"dark grid", RACE_PLAIN, DARK_X, 0, false, false, false, false, 0},
        {"infravision reaches", RACE_PLAIN, DARK_X, 14, false, false, true, true, 0},
        {"infravision short", RACE_PLAIN, DARK_X, 13, false, false, false, false, 0},
        {"cold blood in the dark", RACE_COLD, DARK_X, 20, false, false, false, false, 0},
        {"cold blood in light", RACE_COLD, LIT_X, 20, false, false, true, true, RF2_COLD_BLOOD},
        {"carried light in the dark", RACE_LIT, DARK_X, 0, false, false, true, true, 0x4},
        {"invisible, lit", RACE_INVISIBLE, LIT_X, 0, false, false, false, false, 0},
        {"invisible, infravision", RACE_INVISIBLE, DARK_X, 20, false, false, true, true, 0},
        {"invisible, see-invisible", RACE_INVISIBLE, LIT_X, 0, true, false, true, true, RF2_INVISIBLE},
        {"invisible, see-invisible, dark", RACE_INVISIBLE, DARK_X, 0, true, false, false, false, 0},
        {"blind, lit", RACE_PLAIN, LIT_X, 0, false, true, false, false, 0},
        {"blind, carried light", RACE_LIT, DARK_X, 20, false, true, false, false, 0},
    };
    for (const sight_case &c : cases) {
        // Same size as before, so the vector keeps its storage and the game's pointer into it
        // stays valid.
        lore.assign(RACE_COUNT, monster_memory{});
        // Drops the monster of the last case by handing out slots from 1 again; the map is cleared
        // next so that no grid still refers to it.
        monster_high_mark = 1;
        clear_level_map();
        lay_out_level({
            "##################################",
            "#@...............................#",
            "##################################",
        });
        light_area(0, 0, 2, 10);
        recompute_view();
        // The three senses are written for every case, so none carries over from the one before.
        player->infravision = static_cast<std::int16_t>(c.infravision);
        player->ability_flags[ABILITY_SEE_INVIS] = c.see_invisible;
        player->timed_effects[TIMED_BLIND] = c.blind ? 10 : 0;
        const int m = put(c.race, c.x);
        refresh_monster_visibility(m, false);
        EXPECT_EQ(visible(m), c.visible) << c.what;
        EXPECT_EQ(in_view(m), c.in_view) << c.what;
        EXPECT_EQ(learned2(c.race), c.learned) << c.what;
        // A sighting is counted exactly when the monster is perceived, whichever sense found it.
        EXPECT_EQ(lore[c.race].sightings, c.visible ? 1 : 0) << c.what;
    }
}

TEST_F(MonsterVisibility, TelepathySensesMindsButNotEmptyOnes)
{
    player->ability_flags[ABILITY_TELEPATHY] = 1;
    const int plain = put(RACE_PLAIN, DARK_X);
    const int empty = put(RACE_EMPTY, DARK_X + 1);
    refresh_all_monsters(false);

    EXPECT_TRUE(visible(plain));
    EXPECT_FALSE(in_view(plain)) << "a sensed mind is not seen by the eyes";
    // Sensing the mind teaches SMART, which seeing the same race by eye in the table above does
    // not.
    EXPECT_EQ(learned2(RACE_PLAIN), RF2_SMART);

    EXPECT_FALSE(visible(empty));
    EXPECT_EQ(learned2(RACE_EMPTY), RF2_EMPTY_MIND) << "the player learns the mind is empty, nothing more";
}

TEST_F(MonsterVisibility, WeirdMindShowsOneGameTurnInTenByItsSlot)
{
    player->ability_flags[ABILITY_TELEPATHY] = 1;
    // The two plain monsters only fill slots 1 and 2, because the weird mind's rhythm depends on
    // its slot number.
    put(RACE_PLAIN, DARK_X);
    put(RACE_PLAIN, DARK_X + 1);
    const int weird = put(RACE_WEIRD, DARK_X + 2);
    ASSERT_EQ(weird, 3);
    int sensed = 0;
    // The loop drives the global game turn itself. Slot 3 shows when (turn / 10) % 10 is 3, that
    // is on turns 30 to 39 and 130 to 139: 20 turns of the 200, in two separate showings.
    for (game_turn = 0; game_turn < 200; game_turn++) {
        refresh_monster_visibility(weird, false);
        if (visible(weird)) {
            sensed++;
            EXPECT_EQ((game_turn / 10) % 10, 3) << "turn " << game_turn;
        }
    }
    EXPECT_EQ(sensed, 20);
    EXPECT_EQ(learned2(RACE_WEIRD), RF2_WEIRD_MIND | RF2_STUPID);
    EXPECT_EQ(lore[RACE_WEIRD].sightings, 2) << "each showing after a silence is a new sighting";
}

TEST_F(MonsterVisibility, NothingReachesBeyondTwentyGrids)
{
    player->ability_flags[ABILITY_TELEPATHY] = 1;
    player->infravision = 40;
    // Column 21 is 20 grids from the player and column 22 is 21. The farther monster carries a
    // light and faces telepathy and infravision of 40, so only the distance limit can hide it.
    const int near = put(RACE_PLAIN, 21);
    const int far = put(RACE_LIT, 22);
    refresh_all_monsters(true);
    EXPECT_EQ(monster_list[far].distance, 21);
    EXPECT_TRUE(visible(near));
    EXPECT_FALSE(visible(far));
}

TEST_F(MonsterVisibility, DetectionMarksShowAMonsterAnywhere)
{
    // 29 grids away, well past the reach of eyes and telepathy, so only the detection mark can
    // show it.
    const int shown = put(RACE_PLAIN, 30);
    monster_list[shown].state |= MONSTER_STATE_SHOWN_BY_DETECTION;
    // By its carried light alone this race would be seen here and teach a flag, as the table of
    // sight cases shows; the mark must hold that lesson back.
    const int unmasked = put(RACE_LIT, DARK_X);
    monster_list[unmasked].state |= MONSTER_STATE_DETECTED;
    refresh_all_monsters(true);

    EXPECT_TRUE(visible(shown));
    EXPECT_FALSE(in_view(shown));
    EXPECT_EQ(lore[RACE_PLAIN].sightings, 1);

    // While only its revealed disguise shows, its race teaches nothing.
    EXPECT_TRUE(visible(unmasked));
    EXPECT_EQ(lore[RACE_LIT].sightings, 0);
    EXPECT_EQ(learned2(RACE_LIT), 0u);
}

TEST_F(MonsterVisibility, ComingIntoSightAsksForRedrawsAndDisturbs)
{
    player_settings.option_bytes[OPT_disturb_move] = 1;
    const int m = put(RACE_PLAIN, LIT_X);
    player->health_monster = static_cast<std::int16_t>(m);
    // Rest serves as the probe for disturbance: a disturbed player stops resting and the count
    // falls to 0.
    player->rest_count = 50;
    player->pending_redraw = player->pending_window = 0;

    refresh_monster_visibility(m, false);
    EXPECT_TRUE(visible(m));
    EXPECT_EQ(shown_char(ROW, LIT_X), 'o');
    EXPECT_EQ(player->rest_count, 0);
    EXPECT_TRUE(player->pending_redraw & REDRAW_HEALTH);
    EXPECT_TRUE(player->pending_redraw & REDRAW_MONSTER_MANA);
    EXPECT_TRUE(player->pending_window & WINDOW_MONSTER_LIST);

    // Nothing changed: nothing is asked for again and no sighting is counted.
    player->rest_count = 50;
    player->pending_redraw = player->pending_window = 0;
    refresh_monster_visibility(m, false);
    EXPECT_EQ(player->rest_count, 50);
    EXPECT_EQ(player->pending_window, 0u);
    EXPECT_EQ(lore[RACE_PLAIN].sightings, 1);

    // Walking into the dark: out of perception and out of view, no sighting counted.
    level_map.monster_index[ROW][LIT_X] = 0;
    monster_list[m].x = DARK_X;
    level_map.monster_index[ROW][DARK_X] = static_cast<std::int16_t>(m);
    // Passing true makes the refresh measure the distance again, which has grown from 5 to 14.
    refresh_monster_visibility(m, true);
    EXPECT_FALSE(visible(m));
    EXPECT_FALSE(in_view(m));
    // Losing sight of a monster disturbs as much as gaining it, though only gaining it counts as a
    // sighting.
    EXPECT_EQ(player->rest_count, 0);
    EXPECT_TRUE(player->pending_redraw & REDRAW_HEALTH);
    EXPECT_TRUE(player->pending_window & WINDOW_MONSTER_LIST);
    EXPECT_EQ(lore[RACE_PLAIN].sightings, 1);
}

TEST_F(MonsterVisibility, EyesAloneDisturbUnderDisturbNear)
{
    // Only this option is turned on, so the disturbance below is tied to the eyes and not to
    // disturb_move.
    player_settings.option_bytes[OPT_disturb_near] = 1;
    player->ability_flags[ABILITY_TELEPATHY] = 1;
    const int m = put(RACE_PLAIN, DARK_X);
    refresh_monster_visibility(m, false);
    ASSERT_TRUE(visible(m));

    // Already perceived by telepathy; the eyes finding it still disturbs.
    player->rest_count = 50;
    // Reaches past the 14 grids to the monster, so the eyes now find what telepathy already
    // showed.
    player->infravision = 20;
    refresh_monster_visibility(m, false);
    EXPECT_TRUE(in_view(m));
    EXPECT_EQ(player->rest_count, 0);
    player->rest_count = 50;
    player->infravision = 0;
    refresh_monster_visibility(m, false);
    EXPECT_FALSE(in_view(m));
    EXPECT_TRUE(visible(m));
    // When the eyes lose it again the player is disturbed too, although telepathy keeps the
    // monster visible throughout.
    EXPECT_EQ(player->rest_count, 0);
}

TEST_F(MonsterVisibility, TownWanderersStopDisturbingFromLevelTen)
{
    player_settings.option_bytes[OPT_disturb_move] = 1;
    player_settings.option_bytes[OPT_disturb_near] = 1;
    const struct {
        int level;
        bool disturbed;
    } cases[] = {{9, true}, {10, false}, {30, false}};
    // Levels 9 and 10 sit on either side of the limit. The monster is seen at each level; only the
    // disturbance differs.
    for (const auto &c : cases) {
        monster_high_mark = 1;
        // The grid still names the last round's monster, so it is freed before a new one is put
        // there.
        level_map.monster_index[ROW][LIT_X] = 0;
        const int m = put(RACE_PLAIN, LIT_X);
        monster_list[m].state |= MONSTER_STATE_TOWN_WANDERER;
        player->level = static_cast<std::int16_t>(c.level);
        player->rest_count = 50;
        refresh_monster_visibility(m, false);
        EXPECT_TRUE(visible(m));
        EXPECT_EQ(player->rest_count == 0, c.disturbed) << "level " << c.level;
    }
}

TEST_F(MonsterVisibility, RefreshAllSkipsFreeSlotsAndFullRecomputesDistance)
{
    const int gone = put(RACE_PLAIN, LIT_X);
    // A race of 0 frees the slot while it still lies below the high mark, so the sweep has to step
    // over it.
    monster_list[gone].race = 0;
    const int m = put(RACE_PLAIN, LIT_X + 1);
    // A false distance planted to show which kind of refresh trusts the stored value and which
    // measures anew.
    monster_list[m].distance = 99;
    refresh_all_monsters(false);
    EXPECT_EQ(monster_list[m].distance, 99);
    EXPECT_FALSE(visible(m)) << "a stale distance beyond twenty keeps it unseen";
    refresh_all_monsters(true);
    // From column 1 to column LIT_X + 1 is LIT_X grids, so 6.
    EXPECT_EQ(monster_list[m].distance, LIT_X);
    EXPECT_TRUE(visible(m));
    EXPECT_FALSE(visible(gone));
    // Both monsters are of the same race, so a count of 1 also shows that the freed slot added no
    // sighting.
    EXPECT_EQ(lore[RACE_PLAIN].sightings, 1);

    // Slot 0 and the first slot past the high mark hold no monster. Nothing is expected
    // afterwards; the calls only have to return.
    refresh_monster_visibility(0, true);
    refresh_monster_visibility(monster_high_mark, true);
}

}  // namespace
