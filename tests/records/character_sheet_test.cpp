// The character sheet drawn for a made-up character: each field's text at its place,
// the colours that tell drained values apart, skills in words at their thresholds, and
// the equipment grids of the flag page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/terminal.h"
#include "data/data_state.h"
#include "frontend/headless/headless_term.h"
#include "player/experience.h"
#include "records/character_sheet.h"
#include "records/option_table.h"
#include "support/character_test_support.h"
#include "world/world_state.h"

namespace {

// Offsets into the names block: English then Japanese for the race and the class.
const char sheet_names[] = "\0Human\0人間\0Warrior\0戦士";
// Byte offsets, counted with two bytes for each Japanese character: Human takes 1 to 5 and its
// terminator 6, the Japanese race name 7 to 10, and Warrior starts at 12. Changing a name or the
// execution character set moves everything after it.
constexpr std::uint32_t RACE_EN = 1, RACE_JA = 7, CLASS_EN = 12, CLASS_JA = 20;
// The leading zero byte keeps offset 0 as the empty string, so the first title starts at 1.
const char sheet_titles[] = "\0新米\0見習い\0剣士\0戦士\0勇者\0闘士\0英雄\0豪傑\0覇者\0王者";

// Gives the sheet a complete character with small, distinct values, so that a number drawn in the
// wrong field is noticed. The name and text blocks are globals of the game data, which SetUp
// points at this fixture's strings and TearDown puts back. Tests change single values and then
// draw a page into the terminal, whose wanted cells the helpers read.
class CharacterSheet : public character_test::character_fixture {
protected:
    // A writable copy, since p_class_texts points to non-const characters.
    char titles[sizeof sheet_titles]{};
    char *saved_race_names = nullptr, *saved_class_names = nullptr, *saved_class_texts = nullptr;
    std::int32_t saved_turn = 0;

    void SetUp() override
    {
        character_fixture::SetUp();
        saved_race_names = p_race_names;
        saved_class_names = p_class_names;
        saved_class_texts = p_class_texts;
        saved_turn = game_turn;
        std::memcpy(titles, sheet_titles, sizeof sheet_titles);
        std::uint32_t offset = 1;
        // Walks the titles in the block and records where each begins. The first starts at 1; with
        // four bytes of text and a terminator the second starts at 6, and so on.
        for (int t = 0; t < CLASS_TITLE_COUNT; t++) {
            job.titles[t] = offset;
            offset += static_cast<std::uint32_t>(std::strlen(titles + offset)) + 1;
        }
        // Races and classes share one block here, which works because each name is found by its
        // own offset. The cast removes const only to fit the pointer type; the block must not be
        // written through it.
        p_race_names = p_class_names = const_cast<char *>(sheet_names);
        p_class_texts = titles;
        race.name = RACE_EN;
        race.japanese_name = RACE_JA;
        job.name = CLASS_EN;
        job.japanese_name = CLASS_JA;

        std::strcpy(player_settings.full_name, "ゴロウ");
        player->sex_index = 1;
        player->age = 20;
        // Stored in inches and pounds but drawn in metric: 70 becomes 177 cm and 150 becomes 68
        // kg, with the fractions dropped.
        player->height = 70;
        player->weight = 150;
        player->social_class = 40;
        // Level and highest level are equal, so the level counts as undrained. Level 7 falls to
        // the second title of the class.
        player->level = player->max_level = 7;
        player->hp = 30;
        player->max_hp = 42;
        player->mana = 0;
        player->max_mana = 5;
        game_turn = 1234;
        player->experience = player->max_experience = 150;
        player->gold = 987;
        player->deepest_level = 3;
        player->pack_weight = 200;
        // 110 is normal speed, which the sheet shows as a word and not as a number.
        player->speed = 110;
        player->infravision = 2;
        player->blows = 2;
        player->shots = 1;
        player->shown_ac = 12;
        player->shown_to_a = 3;
        player->shown_to_h = 4;
        player->shown_to_d = -1;
        // All statistics start out undrained at 14, so that strength, changed below, is the one
        // row that shows a drain.
        for (int s = 0; s < STAT_COUNT; s++) {
            player->stat_maximum[s] = player->stat_current[s] = player->stat_in_use[s] = player->stat_top[s] = 14;
        }
        // Strength drained: 15 in use against a top of 18/20, with equipment +2.
        player->stat_maximum[STAT_STR] = 36;
        // Values above 18 are drawn as 18 and the excess: 38 appears as 18/20, and the maximum of
        // 36 as 18/18.
        player->stat_top[STAT_STR] = 38;
        player->stat_in_use[STAT_STR] = 15;
        player->stat_bonus[STAT_STR] = 2;
        race.stat_adjustments[STAT_STR] = 1;
        job.stat_adjustments[STAT_STR] = 3;
        std::strcpy(player->history, "あなたは町の鍛冶屋の三男です。");
    }

    void TearDown() override
    {
        // The pointers go back before this object is destroyed, because p_class_texts points into
        // its titles member and would be left dangling for the next test.
        p_race_names = saved_race_names;
        p_class_names = saved_class_names;
        p_class_texts = saved_class_texts;
        game_turn = saved_turn;
        character_fixture::TearDown();
    }

    // The text from the column on, as wide as expected.
    static std::string text_at(int row, int col, std::size_t width)
    {
        const std::string line = read_wanted_row(row, true);
        // A row can be shorter than the column asked for, and substr throws when it starts beyond
        // the end. The empty string makes the comparison fail normally instead.
        if (static_cast<std::size_t>(col) >= line.size()) return std::string();
        return line.substr(static_cast<std::size_t>(col), width);
    }
    // Takes row before column like the other helpers, while query_cell wants the column first, so
    // the two are swapped in the call.
    static byte attr_at(int row, int col)
    {
        byte attr = 0;
        char ch = 0;
        query_cell(col, row, &attr, &ch);
        return attr;
    }
    static char char_at(int row, int col)
    {
        byte attr = 0;
        char ch = 0;
        query_cell(col, row, &attr, &ch);
        return ch;
    }
};

struct placed_text {
    int row, col;
    const char *text;
};

TEST_F(CharacterSheet, BasicPageShowsEveryFieldAtItsPlace)
{
    draw_character_sheet(SHEET_PAGE_BASIC);
    char next[16];
    // The experience for the level after 7 is computed with the game's own function, so this row
    // tests the placing and the width and does not depend on the experience table.
    std::snprintf(next, sizeof next, "%10ld", static_cast<long>(get_experience_for_level(8)));
    // Leading blanks are part of the expected text, because they prove that a number is
    // right-aligned in its field and that its last digit stands in the proper column.
    const placed_text expected[] = {
        {2, 1, "名前"}, {2, 8, "ゴロウ"}, {3, 1, "性別"}, {3, 8, "男性"}, {4, 1, "種族"}, {4, 8, "人間"},
        {5, 1, "職業"}, {5, 8, "戦士"}, {6, 1, "称号"}, {6, 8, "見習い"}, {7, 1, "ＨＰ"}, {7, 8, "30/42"},
        {8, 1, "ＭＰ"}, {8, 8, "0/5"},
        {3, 21, "年齢"}, {3, 28, "  20"}, {4, 21, "身長"}, {4, 28, " 177"}, {5, 21, "体重"}, {5, 28, "  68"},
        {6, 21, "地位"}, {6, 28, "  40"}, {8, 21, "レベル"}, {8, 29, "  7"},
        {10, 1, "ターン"}, {10, 9, "      1234"}, {11, 1, "現経験値"}, {11, 9, "       150"},
        {12, 1, "最大経験"}, {12, 9, "       150"}, {13, 1, "次レベル"}, {13, 9, next},
        {14, 1, "最大深度"}, {14, 11, "    3 階"}, {15, 1, "所持金"}, {15, 9, "       987"},
        {16, 1, "荷物重量"}, {16, 10, " 10.00 kg"}, {17, 1, "% 荷重率"}, {17, 18, "%"},
        {10, 21, "防御力"}, {10, 28, "  [12,+3]"}, {11, 21, "攻撃力"}, {11, 28, "  (+4,-1)"},
        {12, 21, "打撃力"}, {13, 21, "射撃力"}, {14, 21, "打撃数"}, {14, 28, " 2/ターン"},
        {15, 21, "射撃数"}, {15, 28, " 1/ターン"}, {16, 21, "速度"}, {16, 26, "       普通"},
        {17, 21, "赤外視"}, {17, 28, "    20 ft"},
        {10, 38, "魔法防御能力"}, {11, 38, "隠密行動能力"}, {12, 38, "打撃攻撃能力"}, {13, 38, "射撃攻撃能力"},
        {14, 38, "解除能力"}, {15, 38, "魔法道具使用"}, {16, 38, "知覚能力"}, {17, 38, "探索能力"},
        // The statistics table: headings on row 2, strength drained on row 3.
        {2, 38, "  現在"}, {2, 44, " 種"}, {2, 47, " 職"}, {2, 51, " 装"}, {2, 55, "  最大"},
        {3, 32, "腕力x"}, {3, 37, " "}, {3, 38, " 18/18"}, {3, 44, " +1"}, {3, 47, " +3"}, {3, 51, " +2"},
        {3, 55, " 18/20"}, {3, 61, "    15"}, {4, 32, "知能 "}, {4, 38, "    14"},
        {19, 1, "あなたは町の鍛冶屋の三男です。"},
    };
    for (const placed_text &p : expected) {
        // The size counts bytes, which match screen columns here because a Japanese character
        // takes two of each.
        const std::string want = p.text;
        EXPECT_EQ(text_at(p.row, p.col, want.size()), want) << "row " << p.row << " col " << p.col;
    }
    EXPECT_EQ(attr_at(3, 61), 11) << "the drained value in use is yellow";
    EXPECT_EQ(attr_at(3, 38), 13);
    // The field starts at column 29 and is three wide, so the single digit stands at 31.
    EXPECT_EQ(attr_at(8, 31), 14) << "a level at its maximum is light blue";
    EXPECT_EQ(char_at(4, 61), ' ') << "an undrained statistic has no value in use";
}

// Raising only the maxima makes the current 7 and 150 count as drained. The colour changes on the
// current values, while the maximum experience keeps its usual one.
TEST_F(CharacterSheet, DrainedLevelAndExperienceTurnYellow)
{
    player->max_level = 16;
    player->max_experience = 5000;
    draw_character_sheet(SHEET_PAGE_BASIC);
    EXPECT_EQ(attr_at(8, 31), 11);
    // The number is ten columns wide from column 9, so column 18 holds its last digit.
    EXPECT_EQ(attr_at(11, 18), 11);
    EXPECT_EQ(attr_at(12, 18), 13);
}

// Each row changes what it needs and looks at one field, but sets all five inputs, so nothing
// carries over from the row before.
TEST_F(CharacterSheet, NumbersAtTheirLimitsAndOptions)
{
    struct numbers_case {
        int level, deepest, speed;
        bool hasted, feet;
        int row, col;
        const char *text;
    };
    // Level 50 has no next level and shows stars. Ten levels deep is 500 ft, and depth 0 is the
    // town. Speed 120 under haste still reads as normal, since the temporary 10 is left out, while
    // 113 and 100 read as +3 and -10.
    const numbers_case cases[] = {
        {50, 3, 110, false, false, 13, 9, "  ********"},
        {7, 10, 110, false, true, 14, 11, "  500 ft"},
        {7, 0, 110, false, false, 14, 11, "      町"},
        {7, 3, 120, true, false, 16, 26, "       普通"},
        {7, 3, 113, false, false, 16, 26, "         +3"},
        {7, 3, 100, false, false, 16, 26, "        -10"},
    };
    for (const numbers_case &c : cases) {
        player->level = player->max_level = static_cast<std::int16_t>(c.level);
        player->deepest_level = static_cast<std::int16_t>(c.deepest);
        player->speed = static_cast<std::int16_t>(c.speed);
        // Set directly and not through the haste setter, which would recompute the bonuses and
        // overwrite the speed given by the row.
        player->timed_effects[TIMED_HASTE] = c.hasted ? 10 : 0;
        set_option(OPT_depth_in_feet, c.feet);
        draw_character_sheet(SHEET_PAGE_BASIC);
        EXPECT_EQ(text_at(c.row, c.col, std::strlen(c.text)), c.text) << "level " << c.level << " speed " << c.speed;
    }
}

TEST_F(CharacterSheet, EnglishOptionsChangeTheNames)
{
    set_option(OPT_english_others, true);
    set_option(OPT_english_object, true);
    // Wizard mode puts its own title in place of the one for the class.
    player->wizard_mode = 1;
    draw_character_sheet(SHEET_PAGE_BASIC);
    EXPECT_EQ(text_at(3, 8, 4), "Male");
    EXPECT_EQ(text_at(4, 8, 5), "Human");
    EXPECT_EQ(text_at(5, 8, 7), "Warrior");
    EXPECT_EQ(text_at(6, 8, 12), "[=-WIZARD-=]");
    // Cleared before the winner's title is tried, so that only one special title applies at a
    // time.
    player->wizard_mode = 0;
    player->has_won = 1;
    set_option(OPT_english_others, false);
    draw_character_sheet(SHEET_PAGE_BASIC);
    EXPECT_EQ(text_at(6, 8, 10), "**勝利者**");
}

// Needs no character, because rate_skill works from its two arguments alone.
TEST(CharacterSheetSkills, RatingsAtTheirThresholds)
{
    struct rating_case {
        int value, divisor;
        const char *text;
        byte attr;
    };
    // The rows stand on both sides of the steps in the whole quotient: 11/6 is 1 and bad, 12/6 is
    // 2 and poor, 83/6 is 13 and 84/6 is 14. A negative value must be caught before dividing,
    // since -1/6 would give 0. A divisor of 0 or less acts as 1, so 5 keeps the rating of a
    // quotient of 5.
    const rating_case cases[] = {
        {-1, 6, "最低", 4},    {0, 6, "悪い", 4},      {11, 6, "悪い", 4},     {12, 6, "劣る", 4},
        {18, 6, "普通", 11},   {29, 6, "普通", 11},    {30, 6, "良い", 11},    {36, 6, "大変良い", 11},
        {42, 6, "卓越", 13},   {53, 6, "卓越", 13},    {54, 6, "超越", 13},    {83, 6, "超越", 13},
        {84, 6, "英雄的", 13}, {107, 6, "英雄的", 13}, {108, 6, "伝説的", 13}, {500, 6, "伝説的", 13},
        {5, 0, "良い", 11},    {5, -3, "良い", 11},
    };
    for (const rating_case &c : cases) {
        const skill_rating r = rate_skill(c.value, c.divisor);
        EXPECT_STREQ(r.text, c.text) << c.value << "/" << c.divisor;
        EXPECT_EQ(r.attr, c.attr) << c.value << "/" << c.divisor;
    }
}

TEST_F(CharacterSheet, SkillsAreShownInWordsRightAligned)
{
    player->skill_save = 36;       // 6: very good
    player->skill_stealth = 1;     // 1: bad
    player->skill_melee = 60;      // (60 + 3 x 4) / 12 = 6 with the to-hit counted
    player->to_h = 4;
    player->skill_disarm = 150;    // 18: legendary
    draw_character_sheet(SHEET_PAGE_BASIC);
    // The rating fills nine columns from 52. This one has four double-width characters, which
    // leaves one blank, so its colour is read at 53; the shorter ratings below begin at 57 and 55.
    EXPECT_EQ(text_at(10, 52, 9), " 大変良い");
    EXPECT_EQ(attr_at(10, 53), 11);
    EXPECT_EQ(text_at(11, 52, 9), "     悪い");
    EXPECT_EQ(attr_at(11, 57), 4);
    EXPECT_EQ(text_at(12, 52, 9), " 大変良い");
    EXPECT_EQ(text_at(14, 52, 9), "   伝説的");
    EXPECT_EQ(attr_at(14, 55), 13);
}

// Column a of a grid is slot 24, so the ring in slot 26 appears two columns on and the shield in
// slot 29 five. The last column, marked @, holds what the character has without equipment.
TEST_F(CharacterSheet, FlagPageGridsShowEquipmentAndInnateFlags)
{
    constexpr std::uint32_t TR1_STR = 0x1, TR2_SUST_STR = 0x1, TR2_RES_FIRE = 1u << 18, TR2_IM_FIRE = 1u << 13;
    // An unidentified ring of +2 strength in slot 26: the statistics grid uses all flags.
    object_instance &ring = wear(26, 3, 45, 1, 1, TR1_STR);
    ring.pval = 2;
    // Without this the ring would count as known, and the row could not show that the statistics
    // grid ignores identification.
    ring.ident = 0;
    // A known shield that resists fire and sustains strength, in slot 29.
    wear(29, 4, 34, 1, 50, 0, TR2_RES_FIRE | TR2_SUST_STR);
    // An innate immunity on top of the shield's resistance gives one row both marks, which lets
    // the test tell them apart.
    race.flags[1] = TR2_IM_FIRE;
    draw_character_sheet(SHEET_PAGE_FLAGS);

    EXPECT_EQ(text_at(9, 1, 6), "レベル");
    EXPECT_EQ(text_at(9, 8, 1), "7");
    EXPECT_EQ(attr_at(9, 8), 14);
    EXPECT_EQ(text_at(2, 19, 13), "abcdefghijkl@");
    // The ring's bonus is shown as its digit, at 19 + 2. The shield's sustain mark follows at 19 +
    // 5.
    EXPECT_EQ(char_at(3, 21), '2');
    EXPECT_EQ(attr_at(3, 21), 13);
    EXPECT_EQ(char_at(3, 24), 's');
    EXPECT_EQ(attr_at(3, 24), 5);
    EXPECT_EQ(char_at(3, 19), '.');
    EXPECT_EQ(char_at(3, 31), '.') << "the race sustains nothing";

    // Fire is group 0, row 3 (screen row 14); the group's marks start at column 6.
    EXPECT_EQ(text_at(11, 6, 13), "abcdefghijkl@");
    EXPECT_EQ(text_at(14, 0, 6), "耐火炎");
    // The shield's column is 5 in this grid as well, counted from the group's own start at column
    // 6.
    EXPECT_EQ(char_at(14, 6 + 5), '+');
    EXPECT_EQ(attr_at(14, 6 + 5), 14);
    EXPECT_EQ(char_at(14, 6 + 12), '*') << "the race's immunity in the @ column";
    EXPECT_EQ(attr_at(14, 0), 13) << "an immunity in the row colours its label";
    // The row for another element keeps the ordinary colour, so the highlight belongs to the fire
    // row alone.
    EXPECT_EQ(attr_at(12, 0), 1);
    EXPECT_EQ(attr_at(14, 6), 8) << "an empty slot";
    EXPECT_EQ(text_at(20, 66, 13), "abcdefghijkl@");
}

// The flag in job.flags works together with the current level: at 29 the bit for fear resistance
// is absent and at 30 it is there. The race's own flags come through unchanged in the first word.
TEST_F(CharacterSheet, InnateFlagsAddFearResistanceForBraveClassesFromLevel30)
{
    race.flags[0] = 0x10;
    job.flags = 0x2;
    std::uint32_t f1, f2, f3;
    player->level = 29;
    get_player_innate_flags(&f1, &f2, &f3);
    EXPECT_EQ(f1, 0x10u);
    EXPECT_EQ(f2 & 0x00200000u, 0u);
    player->level = 30;
    get_player_innate_flags(&f1, &f2, &f3);
    EXPECT_NE(f2 & 0x00200000u, 0u);
}

}  // namespace

namespace {

TEST_F(CharacterSheet, HistoryWrapsBeforeColumn65UnderItsFirstLine)
{
    // Long enough to need a second row but not a third, which the last comparison relies on.
    std::strcpy(player->history,
                "あなたは北の港町の漁師の四男です。あなたは茶色の目と短い黒髪をしていて、日に焼けた肌をしています。");
    draw_character_sheet(SHEET_PAGE_BASIC);
    const std::string first = read_wanted_row(19);
    const std::string second = read_wanted_row(20);
    // One blank and four double-width characters make nine bytes, so the text begins in column 1.
    EXPECT_EQ(first.substr(0, 9), " あなたは");
    EXPECT_LE(first.size(), 65u);
    // Stops the test before the two characters are read from a row that might be empty.
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0], ' ');
    // The second row is indented by exactly one column, so it lines up under the first.
    EXPECT_NE(second[1], ' ');
    // With the indent removed, the two rows must join to the original text. A character lost,
    // repeated or cut in half at the break would show here.
    EXPECT_EQ(first.substr(1) + second.substr(1), std::string(player->history));
}

}  // namespace
