// Tests of the map locator and the symbol command: the symbol tables cover exactly the
// map's symbols in order, the locator moves by sectors, names the direction from the
// player's sector, stops at the level's edges and brings the player back into view;
// the symbol command names a symbol, gathers the known races (by symbol, uniqueness or
// name) and browses them, wrapping round only with "expand_list".
#include "player/map_locator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "monsters/monster_lore.h"
#include "support/level_test_support.h"

namespace {

using strings = std::vector<std::string>;

constexpr char ESC = 27;

// ------------------------------------------------------------------ symbol tables

TEST(SymbolTables, EachTableNamesEveryMapSymbolOnceInAscendingOrder)
{
    std::string expected = " ";
    for (char c = '!'; c <= '~'; c++) {
        if (!std::strchr("&0N`x", c)) expected += c;
    }
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(SYMBOL_TABLE_SIZE));
    for (const char *const *table : {english_symbol_table, japanese_symbol_table}) {
        std::string symbols;
        for (int i = 0; i < SYMBOL_TABLE_SIZE; i++) {
            ASSERT_EQ(table[i][1], ':') << table[i];
            EXPECT_GT(std::strlen(table[i]), 2u) << table[i];
            symbols += table[i][0];
        }
        EXPECT_EQ(symbols, expected);
    }
}

TEST(SymbolTables, TheFixedRowsReadAsTheGameShowsThem)
{
    const strings japanese = {" :暗闇",      "#:壁(隠しドア)", "1:雑貨屋の入口", "9:冒険者ギルド",
                              "@:プレイヤー", "A:天使/神霊",    "Z:ハウンド",     "p:人間",
                              "t:町の人",     "~:道具(種々のアイテム)"};
    const strings english = {" :A dark grid", "@:You", "9:The Adventurer's Guild", "~:A tool (or miscellaneous item)"};
    auto contains = [](const char *const *table, const std::string &row) {
        for (int i = 0; i < SYMBOL_TABLE_SIZE; i++) {
            if (row == table[i]) return true;
        }
        return false;
    };
    for (const std::string &row : japanese) EXPECT_TRUE(contains(japanese_symbol_table, row)) << row;
    for (const std::string &row : english) EXPECT_TRUE(contains(english_symbol_table, row)) << row;
}

// ------------------------------------------------------------------ fixture

// A full-size level of floor with the player near its middle, and the panel on the
// player's sector.
class MapLocator : public level_test::LevelFixture {
protected:
    monster_memory memories[map_test::RACE_COUNT]{};
    monster_memory *saved_memories = nullptr;

    void SetUp() override
    {
        LevelFixture::SetUp();
        std::vector<std::string> rows(LEVEL_MAX_HEIGHT, std::string(LEVEL_MAX_WIDTH, '.'));
        rows[30][100] = '@';
        lay_out(rows);
        load_movement_keymaps();
        player->panel_row = 22;
        player->panel_col = 99;
        saved_memories = monster_memory_table;
        monster_memory_table = memories;
        name_races();
    }

    void TearDown() override
    {
        monster_memory_table = saved_memories;
        LevelFixture::TearDown();
    }

    // English and Japanese names of the fixture's races, for the name search.
    static void name_races()
    {
        auto *races = map_test::tables.races;
        const struct {
            int race;
            const char *english, *japanese;
        } names[] = {{map_test::RACE_ORC, "Cave orc", "洞窟オーク"},
                     {map_test::RACE_LANTERN, "Lantern bearer", "灯り持ち"},
                     {map_test::RACE_DRAGON, "Young red dragon", "若い赤竜"},
                     {map_test::RACE_CHAOS_DRAKE, "Chaos drake", "混沌の竜"}};
        for (const auto &n : names) {
            races[n.race].name = level_test::monster_name_block.add(n.english);
            races[n.race].japanese_name = level_test::monster_name_block.add(n.japanese);
        }
        monster_names = level_test::monster_name_block.text.data();
    }

    void see(int race) { memories[race].sightings = 1; }
};

// ------------------------------------------------------------------ the locator

TEST_F(MapLocator, EachDirectionMovesTheMapASectorAndTellsWhereItLies)
{
    keys("6");
    keys("3");
    key(ESC);
    screen_busy_count = 1;
    locate_map_command();
    ASSERT_GE(prompts().size(), 3u);
    EXPECT_EQ(prompts()[0].rfind("マップ位置 [2,3] (プレイヤーの真上)  方向?", 0), 0u) << prompts()[0];
    EXPECT_EQ(prompts()[1].rfind("マップ位置 [2,4] (プレイヤーの東)  方向?", 0), 0u) << prompts()[1];
    // Held at the right edge of the level.
    EXPECT_EQ(prompts()[2].rfind("マップ位置 [3,4] (プレイヤーの南東)  方向?", 0), 0u) << prompts()[2];
}

TEST_F(MapLocator, WithCenterPlayerTheSectorShowsItsRemainders)
{
    set_option(OPT_center_player, true);
    player->panel_row = 25;
    player->panel_col = 100;
    keys("8");
    key(ESC);
    locate_map_command();
    ASSERT_GE(prompts().size(), 2u);
    EXPECT_EQ(prompts()[0].rfind("マップ位置 [2(03),3(01)] (プレイヤーの真上)  方向?", 0), 0u) << prompts()[0];
    EXPECT_EQ(prompts()[1].rfind("マップ位置 [1(03),3(01)] (プレイヤーの北)  方向?", 0), 0u) << prompts()[1];
}

TEST_F(MapLocator, TheMapNeverMovesPastTheLevelsEdges)
{
    // Far past the top left corner, then far past the bottom right one.
    for (int i = 0; i < 10; i++) keys("7");
    keys("3");
    for (int i = 0; i < 10; i++) keys("3");
    key(ESC);
    int rows = 0, columns = 0;
    locate_map_command();
    ASSERT_TRUE(measure_map_panel(&rows, &columns));
    const strings &seen = prompts();
    ASSERT_GE(seen.size(), 22u);
    EXPECT_EQ(seen[10].rfind("マップ位置 [0,0] (プレイヤーの北西)", 0), 0u) << seen[10];
    EXPECT_EQ(player->panel_row, LEVEL_MAX_HEIGHT - rows);
    EXPECT_EQ(player->panel_col, LEVEL_MAX_WIDTH - columns);
}

TEST_F(MapLocator, AKeyThatIsNoDirectionRingsTheBell)
{
    keys("x");
    key(ESC);
    locate_map_command();
    EXPECT_EQ(messages(), strings{"無効なキーです！"});
    EXPECT_EQ(player->panel_row, 22);
    EXPECT_EQ(player->panel_col, 99);
}

TEST_F(MapLocator, LeavingBringsThePlayerBackIntoView)
{
    keys("44");
    key(ESC);
    screen_busy_count = 0;
    locate_map_command();
    int rows = 0, columns = 0;
    ASSERT_TRUE(measure_map_panel(&rows, &columns));
    EXPECT_LE(player->panel_col, player->grid_x);
    EXPECT_GT(player->panel_col + columns, player->grid_x);
    EXPECT_LE(player->panel_row, player->grid_y);
    EXPECT_GT(player->panel_row + rows, player->grid_y);
    EXPECT_EQ(player->pending_update & UPDATE_PANEL, 0u);
}

// ------------------------------------------------------------------ the symbol command

TEST_F(MapLocator, ASymbolWithNoKnownRaceShowsOnlyItsLine)
{
    keys("p");
    identify_symbol_command();
    EXPECT_EQ(row(0).rfind("p - 人間.", 0), 0u) << row(0);
    EXPECT_EQ(prompts().size(), 1u);
}

TEST_F(MapLocator, AKeyOutsideTheTableIsNoSymbol)
{
    keys("N");
    identify_symbol_command();
    EXPECT_EQ(row(0).rfind("N - 無効な文字.", 0), 0u) << row(0);
}

TEST_F(MapLocator, EnglishMonsterNamesTheSymbolInEnglish)
{
    set_option(OPT_english_monster, true);
    keys("@");
    identify_symbol_command();
    EXPECT_EQ(row(0).rfind("@ - You.", 0), 0u) << row(0);
}

TEST_F(MapLocator, KnownRacesOfTheSymbolAreOfferedForBrowsing)
{
    see(map_test::RACE_DRAGON);
    see(map_test::RACE_CHAOS_DRAKE);
    see(map_test::RACE_ORC);
    // 'y' keeps race order; the browse starts at the last race and ends at the first.
    keys("dy");
    keys("  ");
    identify_symbol_command();
    const strings &seen = prompts();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NE(seen[1].find("思い出を見ますか? (k:殺害順/p:階数順/y/n):"), std::string::npos) << seen[1];
    EXPECT_EQ(seen[2].rfind("混沌の竜 ('d')/('d'): ['r'思い出, ESC]", 0), 0u) << seen[2];
    EXPECT_EQ(seen[3].rfind("若い赤竜 ('d')/('d'): ['r'思い出, ESC]", 0), 0u) << seen[3];
    EXPECT_EQ(player->recall_race, map_test::RACE_DRAGON);
    EXPECT_EQ(row(0).rfind("d - 若いドラゴン.", 0), 0u) << row(0);
}

TEST_F(MapLocator, BrowsingWrapsRoundOnlyWithExpandList)
{
    see(map_test::RACE_DRAGON);
    see(map_test::RACE_CHAOS_DRAKE);
    for (bool expand : {false, true}) {
        set_option(OPT_expand_list, expand);
        screen_test.rows_at_waits.clear();
        // From the last race '-' goes past the end: the browse ends, or starts over.
        keys(expand ? "dy--" : "dy-");
        if (expand) key(ESC);
        identify_symbol_command();
        const std::size_t headings = prompts().size() - 2;
        EXPECT_EQ(headings, expand ? 3u : 1u) << "expand_list " << expand;
    }
}

TEST_F(MapLocator, AnyOtherAnswerEndsBeforeTheBrowse)
{
    see(map_test::RACE_ORC);
    keys("on");
    identify_symbol_command();
    EXPECT_EQ(prompts().size(), 2u);
    EXPECT_EQ(player->recall_race, 0);
}

TEST_F(MapLocator, RaceListsByUniquenessAndByName)
{
    auto *races = map_test::tables.races;
    races[map_test::RACE_DRAGON].flags[0] |= RF1_UNIQUE;
    for (int race : {map_test::RACE_ORC, map_test::RACE_LANTERN, map_test::RACE_DRAGON, map_test::RACE_CHAOS_DRAKE}) {
        see(race);
    }
    const struct {
        const char *keys;
        const char *line;
        const char *first;   // the last race of the list, where the browse starts
        std::size_t races;
    } cases[] = {
        {"\x01y", "全モンスターのリスト", "混沌の竜", 4},
        {"\x15y", "ユニーク・モンスターのリスト", "若い赤竜", 1},
        {"\x0ey", "ユニーク外モンスターのリスト", "混沌の竜", 3},
        {"\rORC\ry", "名前:orcにマッチ", "洞窟オーク", 1},
        {"\r竜\ry", "名前:竜にマッチ", "混沌の竜", 2},
    };
    for (const auto &c : cases) {
        screen_test.rows_at_waits.clear();
        keys(c.keys);
        // One key per race: from the last race back past the first, where the browse ends.
        for (std::size_t i = 0; i < c.races; i++) key(' ');
        identify_symbol_command();
        EXPECT_EQ(row(0).rfind(c.line, 0), 0u) << row(0);
        const strings &seen = prompts();
        auto heading = std::find_if(seen.begin(), seen.end(),
                                    [](const std::string &r) { return r.find("['r'思い出, ESC]") != std::string::npos; });
        ASSERT_NE(heading, seen.end()) << c.line;
        EXPECT_EQ(heading->rfind(c.first, 0), 0u) << *heading;
        EXPECT_EQ(static_cast<std::size_t>(seen.end() - heading), c.races) << c.line;
    }
}

}  // namespace
