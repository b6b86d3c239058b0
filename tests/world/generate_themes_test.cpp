// Tests of the monster themes: which races of the test data set each theme admits
// (never a player ghost, a unique only while uniques are allowed), the theme names by
// option, the filter on the race allocation, and the choosers by depth, none of which
// ever gives theme 14.
#include "world/generate_themes.h"

#include <set>

#include "support/level_generation_fixture.h"
#include "data/flag_bits.h"
#include "world/depth_allocation.h"

namespace {

using namespace generation_test;

// Adds nothing to LevelGeneration, so that fixture's set-up and tear-down run around each test.
// The tests that edit monster_info or allow_unique_monsters put the old values back themselves,
// and they use EXPECT rather than ASSERT there, so a failed check still reaches the restoring
// line.
class MonsterThemes : public LevelGeneration {};

// Races of the test data set.
constexpr int GREY_OOZE = 6, CAVE_IMP = 7, STONEFIST_ORC = 8, COPPER_COINS = 9, MIST_HOUND = 10, CORPSE = 11,
              CONJURER = 12, DIGGER = 13, MARSH_OGRE = 14, CRAG_TROLL = 15, HILL_GIANT = 16, FEN_HYDRA = 17,
              CINDER_IMP = 18, BILE_DRAGON = 19, STORM_DRAGON = 20, PRISMATIC_WYRM = 24, PIT_FIEND = 25,
              WRAITH = 26, VORGATH = 62;

TEST_F(MonsterThemes, EachThemeAdmitsItsRaces)
{
    // Themes overlap: STONEFIST_ORC belongs to the orc, lesser cave dweller and cave dweller
    // themes. The single-colour and chromatic dragon themes are left out because they depend on
    // breath flags, which DragonColoursGoByTheirBreathsAlone sets by hand.
    const struct {
        int theme;
        std::set<int> admitted;   // among the races below
    } cases[] = {
        {THEME_CREEPING_COIN, {COPPER_COINS}},
        {THEME_ORC, {STONEFIST_ORC}},
        {THEME_TROLL, {CRAG_TROLL}},
        {THEME_OGRE, {MARSH_OGRE}},
        {THEME_HOUND, {MIST_HOUND}},
        {THEME_HYDRA, {FEN_HYDRA}},
        {THEME_GIANT, {HILL_GIANT}},
        {THEME_YOUNG_DRAGON, {BILE_DRAGON, STORM_DRAGON}},
        {THEME_DRAGON, {BILE_DRAGON, STORM_DRAGON, PRISMATIC_WYRM}},
        {THEME_ANCIENT_DRAGON, {PRISMATIC_WYRM}},
        {THEME_JELLY, {GREY_OOZE}},
        {THEME_LESSER_CAVE_DWELLER, {CAVE_IMP, STONEFIST_ORC}},
        {THEME_ANIMAL, {COPPER_COINS, MIST_HOUND, FEN_HYDRA}},
        {THEME_HUMANOID, {CONJURER, DIGGER, VORGATH}},
        {THEME_MINOR_DEMON, {CINDER_IMP}},
        {THEME_DEMON, {CINDER_IMP, PIT_FIEND}},
        {THEME_MAJOR_DEMON, {PIT_FIEND}},
        {THEME_CAVE_DWELLER, {STONEFIST_ORC, MARSH_OGRE, CRAG_TROLL, HILL_GIANT}},
        {THEME_UNDEAD, {CORPSE, WRAITH}},
    };
    // Only races in this array are tried, so a race added to an admitted set above must be added
    // here too or it goes unchecked.
    const int races[] = {GREY_OOZE,  CAVE_IMP,     STONEFIST_ORC, COPPER_COINS, MIST_HOUND,  CORPSE,
                         CONJURER,   DIGGER,       MARSH_OGRE,    CRAG_TROLL,   HILL_GIANT,  FEN_HYDRA,
                         CINDER_IMP, BILE_DRAGON,  STORM_DRAGON,  PRISMATIC_WYRM, PIT_FIEND, WRAITH, VORGATH};
    for (const auto &c : cases) {
        for (int race : races) {
            // Checks refusals as well as admissions, 19 themes by 19 races. For THEME_TROLL,
            // CRAG_TROLL has count 1 and must be accepted, while MARSH_OGRE has count 0 and must
            // be refused.
            EXPECT_EQ(accept_theme_race(c.theme, race), c.admitted.count(race) == 1)
                << "theme " << c.theme << " race " << race;
        }
    }
}

TEST_F(MonsterThemes, UniquesOnlyWhileAllowedAndPlayerGhostsNever)
{
    EXPECT_TRUE(accept_theme_race(THEME_HUMANOID, VORGATH));
    allow_unique_monsters = false;
    EXPECT_FALSE(accept_theme_race(THEME_HUMANOID, VORGATH));
    // An ordinary race still passes, so the switch blocks uniques and not the whole theme.
    EXPECT_TRUE(accept_theme_race(THEME_HUMANOID, CONJURER));
    allow_unique_monsters = true;

    // The RF2 flags live in the second word, flags[1]. The same race was accepted a moment ago, so
    // the refusal below can come only from this bit.
    monster_info[CONJURER].flags[1] |= RF2_PLAYER_GHOST;
    EXPECT_FALSE(accept_theme_race(THEME_HUMANOID, CONJURER));
    monster_info[CONJURER].flags[1] &= ~RF2_PLAYER_GHOST;
    // The edges of the valid ranges: race 0 is no race, and monster_count and MONSTER_THEME_COUNT
    // are themselves already out of range.
    EXPECT_FALSE(accept_theme_race(THEME_ORC, 0));
    EXPECT_FALSE(accept_theme_race(THEME_ORC, game_limits->monster_count));
    EXPECT_FALSE(accept_theme_race(MONSTER_THEME_COUNT, STONEFIST_ORC));
}

TEST_F(MonsterThemes, DragonColoursGoByTheirBreathsAlone)
{
    const std::uint32_t saved = monster_info[BILE_DRAGON].flags[3];
    // One breath alone gives its own colour; all five together give the chromatic theme.
    const struct {
        std::uint32_t breaths;
        int theme;
    } cases[] = {{RF4_BRTH_ACID, THEME_ACID_DRAGON},     {RF4_BRTH_FIRE, THEME_FIRE_DRAGON},
                 {RF4_BRTH_ELEC, THEME_ELECTRIC_DRAGON}, {RF4_BRTH_COLD, THEME_COLD_DRAGON},
                 {RF4_BRTH_POIS, THEME_POISON_DRAGON},
                 {RF4_BRTH_ACID | RF4_BRTH_ELEC | RF4_BRTH_FIRE | RF4_BRTH_COLD | RF4_BRTH_POIS, THEME_CHROMATIC_DRAGON}};
    for (const auto &c : cases) {
        monster_info[BILE_DRAGON].flags[3] = c.breaths;
        // Walks the theme numbers from acid to chromatic, so each breath set must match one theme
        // and fail the rest. With fire alone, THEME_FIRE_DRAGON accepts, while
        // THEME_CHROMATIC_DRAGON must refuse because four breaths are lacking.
        for (int theme = THEME_ACID_DRAGON; theme <= THEME_CHROMATIC_DRAGON; theme++) {
            EXPECT_EQ(accept_theme_race(theme, BILE_DRAGON), theme == c.theme) << c.breaths << " " << theme;
        }
        // Any other power of the same word spoils the colour.
        monster_info[BILE_DRAGON].flags[3] = c.breaths | RF4_BRTH_PLAS;
        EXPECT_FALSE(accept_theme_race(c.theme, BILE_DRAGON));
    }
    monster_info[BILE_DRAGON].flags[3] = saved;
}

TEST_F(MonsterThemes, NamesFollowTheEnglishMonsterOption)
{
    // The Japanese names are expected while the option is still off, so these two checks must come
    // before it is switched on.
    EXPECT_STREQ(get_monster_theme_name(THEME_ORC), "オーク");
    EXPECT_STREQ(get_monster_theme_name(THEME_UNDEAD), "アンデッド");
    option(OPT_english_monster, true);
    EXPECT_STREQ(get_monster_theme_name(THEME_ORC), "orc");
    EXPECT_STREQ(get_monster_theme_name(THEME_CHROMATIC_DRAGON), "chromatic dragon");
    EXPECT_STREQ(get_monster_theme_name(-1), "");
    EXPECT_STREQ(get_monster_theme_name(MONSTER_THEME_COUNT), "");
}

TEST_F(MonsterThemes, TheFilterNarrowsTheRaceAllocationUntilRemoved)
{
    select_theme_race_filter(THEME_TROLL);
    int open_rows = 0;
    for (int i = 0; i < race_allocation_count; i++) {
        const allocation_entry &row = race_allocation_table[i];
        if (row.filtered_probability) open_rows++;
        // Checks both directions: a row of another race must be closed, and a crag troll row must
        // stay open.
        EXPECT_EQ(row.filtered_probability != 0, row.index == CRAG_TROLL) << row.index;
    }
    // Without this count the loop would also pass if the table had no crag troll row at all.
    EXPECT_EQ(open_rows, 1);
    remove_race_filter();
    EXPECT_EQ(race_filter_hook, nullptr);
    for (int i = 0; i < race_allocation_count; i++) {
        // Removal must bring back the exact base probability, not just some nonzero value, or
        // later draws would be skewed.
        EXPECT_EQ(race_allocation_table[i].filtered_probability, race_allocation_table[i].base_probability);
    }
}

TEST_F(MonsterThemes, ChoosersKeepToTheirThemesAtEveryDepthAndNeverGiveFourteen)
{
    // A fixed seed makes a failure repeatable. The loops make 128 x 100 x 3 = 38,400 draws.
    seed(7);
    for (int depth = 0; depth <= 127; depth++) {
        for (int i = 0; i < 100; i++) {
            for (int theme : {choose_monster_room_theme(depth), choose_monster_nest_theme(depth), choose_level_theme(depth)}) {
                ASSERT_GE(theme, 0);
                ASSERT_LT(theme, MONSTER_THEME_COUNT);
                // THEME_DRAGON is a valid theme that accept_theme_race handles, so the range
                // checks above would let it through.
                ASSERT_NE(theme, THEME_DRAGON) << "depth " << depth;
            }
        }
    }
}

TEST_F(MonsterThemes, ShallowAndDeepDepthsGiveTheirOwnThemes)
{
    // What each chooser may give at a depth, and the themes it must give in many draws.
    const struct {
        const char *chooser;
        // The three choosers share one signature, a depth in and a theme out, so one loop can run
        // them all.
        int (*choose)(int);
        int depth;
        std::set<int> themes;
    } cases[] = {
        {"room", choose_monster_room_theme, 5, {THEME_CREEPING_COIN, THEME_JELLY, THEME_LESSER_CAVE_DWELLER}},
        {"room", choose_monster_room_theme, 100,
         {THEME_ANCIENT_DRAGON, THEME_UNDEAD, THEME_ANIMAL, THEME_HUMANOID, THEME_CAVE_DWELLER, THEME_YOUNG_DRAGON,
          THEME_HYDRA}},
        {"nest", choose_monster_nest_theme, 5, {THEME_CREEPING_COIN, THEME_ORC}},
        {"nest", choose_monster_nest_theme, 100,
         {THEME_ACID_DRAGON, THEME_FIRE_DRAGON, THEME_ELECTRIC_DRAGON, THEME_COLD_DRAGON, THEME_POISON_DRAGON,
          THEME_CHROMATIC_DRAGON, THEME_MAJOR_DEMON, THEME_ANCIENT_DRAGON}},
        {"level", choose_level_theme, 5,
         {THEME_ORC, THEME_CREEPING_COIN, THEME_MINOR_DEMON, THEME_LESSER_CAVE_DWELLER}},
        {"level", choose_level_theme, 100,
         {THEME_MAJOR_DEMON, THEME_ANCIENT_DRAGON, THEME_ACID_DRAGON, THEME_FIRE_DRAGON, THEME_ELECTRIC_DRAGON,
          THEME_COLD_DRAGON, THEME_POISON_DRAGON, THEME_CHROMATIC_DRAGON}},
    };
    // Seeded once for the whole table, so adding or reordering rows changes the draws that later
    // rows get.
    seed(11);
    for (const auto &c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; i++) seen.insert(c.choose(c.depth));
        // Set equality fails on a stray theme as well as on a missing one. With 2000 draws, a
        // theme given 1 time in 100 is missed with a chance of about 2 in a billion, but one given
        // 1 time in 1000 would be missed about 13% of the time.
        EXPECT_EQ(seen, c.themes) << c.chooser << " at depth " << c.depth;
    }
}

}  // namespace
