// The side panel and the status line on a headless 80x24 screen, over one race, one
// class, a few object kinds and monsters made in memory: every field at its row and
// column, the drained and 18/100 marks, the warning colours of hit points, the title's
// cases and its cut, the equipment glyphs, the timed resistances, the monster bars, and
// each grade of the status line's fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/core_state.h"
#include "core/screen_text.h"
#include "data/data_state.h"
#include "frontend/headless/headless_term.h"
#include "monsters/monsters_state.h"
#include "objects/inventory.h"
#include "objects/objects_state.h"
#include "player/player_state.h"
#include "player/side_panel.h"
#include "records/option_table.h"
#include "world/generate.h"
#include "world/world_state.h"

namespace {

constexpr byte WHITE = 1, SLATE = 2, ORANGE = 3, RED = 4, GREEN = 5, BLUE = 6, VIOLET = 10, YELLOW = 11,
               LIGHT_RED = 12, LIGHT_GREEN = 13, LIGHT_BLUE = 14, LIGHT_UMBER = 15;

// Names and texts of the test race and class, as the data files' blocks hold them.
const char race_class_names[] = "\0Fenwalker\0沼地の民\0Starweaver\0星読み";
// Byte offsets into race_class_names, where offset 0 is the leading NUL. Fenwalker fills 1 to 9
// and its NUL is at 10, so the Japanese name starts at 11. Its four characters take two bytes
// each, which puts the next NUL at 19 and Starweaver at 20. The numbers hold only while the
// literals compile to a double-byte encoding, and must be recounted if a name changes.
constexpr std::uint32_t RACE_NAME = 1, RACE_JAPANESE = 11, CLASS_NAME = 20, CLASS_JAPANESE = 31;
// Ten titles; the last is eight double-byte characters, longer than the panel's field.
const char class_titles[] =
    "\0見習い\0奇術師\0幻術師\0呪術師\0召霊師\0魔術師\0妖術師\0大魔術師\0賢者\0大いなる星の賢者";

// Builds a tiny game in the fixture's own members and points the global tables at them. A test
// then sets fields of the global player, calls one draw function and reads the cells back.
// Googletest makes a new fixture for each test, so the member tables start from zero every time,
// while the globals have to be reset by SetUp and TearDown.
class SidePanel : public ::testing::Test {
protected:
    scoped_headless_terminal screen{80, 24};
    limits_entry limits{};
    p_race_entry race{};
    p_class_entry job{};
    // Entry 0 of kinds, flavors and races is left zeroed and the entries in use start at 1. The
    // array sizes must agree with the counts SetUp stores in limits.
    object_entry kinds[4]{};
    flavor_entry flavors[2]{};
    monster_entry races[3]{};
    monster_instance monsters[4]{};
    // A writable copy of class_titles, which is const. Being sized from the literal, it grows with
    // the text.
    char titles[sizeof class_titles];

    void SetUp() override
    {
        *player = player_record{};
        // With every option off the panel uses Japanese names, total experience and depth in
        // levels. A test that wants something else turns on its one option.
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
        // The hit point warning in tenths of the maximum: 2 of 10 with a maximum of 30 puts the
        // red limit at 30 * 2 / 10 = 6.
        player_settings.low_hp_warning = 2;
        for (object_instance &o : inventory) o = object_instance{};

        limits.p_race_count = 1;
        limits.p_class_count = 1;
        limits.object_count = 4;
        limits.flavor_count = 2;
        limits.monster_count = 3;
        race.name = RACE_NAME;
        race.japanese_name = RACE_JAPANESE;
        job.name = CLASS_NAME;
        job.japanese_name = CLASS_JAPANESE;
        // Being nonzero is what matters to these tests: with 0 here the mana row is not drawn.
        job.spell_book = 90;
        std::memcpy(titles, class_titles, sizeof class_titles);
        // Walks the packed titles to find where each begins, starting past the leading NUL. The
        // first title is six bytes long at offset 1, so the second begins at 1 + 6 + 1 = 8. The
        // text must hold at least CLASS_TITLE_COUNT titles, or strlen would read beyond the copy.
        std::uint32_t offset = 1;
        for (int t = 0; t < CLASS_TITLE_COUNT; t++) {
            job.titles[t] = offset;
            offset += static_cast<std::uint32_t>(std::strlen(titles + offset)) + 1;
        }
        // Kind 1 a sword ('|' white), kind 2 a flavoured ring (its flavour '=' light green).
        kinds[1].shown_color = WHITE;
        kinds[1].shown_symbol = '|';
        kinds[2].shown_color = WHITE;
        kinds[2].shown_symbol = '?';
        // The kind has its own glyph, a white '?', which differs from the flavour's, so the glyph
        // test can tell which of the two was drawn.
        kinds[2].flavor = 1;
        flavors[1].shown_color = LIGHT_GREEN;
        flavors[1].shown_symbol = '=';
        // The maximum mana belongs to the race and not to the single monster. Race 2 keeps 0 and
        // stands for monsters without mana.
        races[1].max_mana = 20;

        game_limits = &limits;
        p_race_info = &race;
        p_race_names = const_cast<char *>(race_class_names);
        p_class_info = &job;
        p_class_names = const_cast<char *>(race_class_names);
        p_class_texts = titles;
        object_info = kinds;
        flavor_info = flavors;
        monster_info = races;
        monster_list = monsters;
        // One past the last slot of monsters, so that indices 1 to 3 count as held and 9 does not.
        monster_high_mark = 4;
        level_feeling_known = false;
        big_tile_mode = 0;
    }

    // The globals point into this fixture, which is destroyed right after the test. Left in place
    // they would dangle for whatever runs next in the same program.
    void TearDown() override
    {
        game_limits = nullptr;
        p_race_info = nullptr;
        p_race_names = nullptr;
        p_class_info = nullptr;
        p_class_names = nullptr;
        p_class_texts = nullptr;
        object_info = nullptr;
        flavor_info = nullptr;
        monster_info = nullptr;
        monster_list = nullptr;
        monster_high_mark = 1;
        // The inventory is a global array and not a member, so the kinds a test put into its slots
        // would outlive the fixture.
        for (object_instance &o : inventory) o = object_instance{};
    }

    static void option(int n, bool on) { player_settings.option_bytes[n] = on ? 1 : 0; }
    // Reads the screen as the draw calls want it, so no test has to refresh the terminal first.
    // Trailing blanks are missing from the result, and a blank row comes back as an empty string.
    // A double-byte character is two chars in two cells, so string positions are also columns.
    static std::string row(int y) { return read_wanted_row(y); }
    static byte attr_at(int x, int y)
    {
        byte attr = 0;
        char ch = 0;
        query_cell(x, y, &attr, &ch);
        return attr;
    }
    static char char_at(int x, int y)
    {
        byte attr = 0;
        char ch = 0;
        query_cell(x, y, &attr, &ch);
        return ch;
    }
    // The row from the column, trailing blanks cut.
    static std::string from(int y, int x)
    {
        // The row may end before column x because its trailing blanks are gone, and substr throws
        // when the start lies past the end. Hence the length check, with an empty string for a
        // blank remainder.
        const std::string text = row(y);
        return text.size() > static_cast<std::size_t>(x) ? text.substr(static_cast<std::size_t>(x)) : "";
    }
    // Fills the screen so that every cell a field blanks can be seen blanked.
    static void fill_screen()
    {
        // A row that ends in '#' is not shortened by row(), so the tests can take substr at fixed
        // columns without checking the length.
        for (int y = 0; y < 24; y++) write_text_at(0, y, 80, WHITE, std::string(80, '#').c_str());
    }
};

// ---------------------------------------------------------------- the whole panel

TEST_F(SidePanel, TheWholePanelPutsEveryFieldAtItsPlace)
{
    // Level and experience equal their maxima here, so neither shows as drained. Level 12 also
    // picks the title: (12 - 1) / 5 = 2, the third one.
    player->level = player->max_level = 12;
    player->experience = player->max_experience = 1234;
    player->gold = 56789;
    for (int s = 0; s < STAT_COUNT; s++) player->stat_in_use[s] = player->stat_current[s] = player->stat_maximum[s] = 16;
    // Only the value in use is raised, to 68, which prints as 18/50 because 68 - 18 = 50. Current
    // and maximum stay equal at 16, so the label gets no drained mark.
    player->stat_in_use[STAT_STR] = 18 + 50;
    player->shown_ac = 10;
    player->shown_to_a = 5;
    // 25 of 30 is below the maximum but above the red limit of 6, which gives the yellow checked
    // further down.
    player->hp = 25;
    player->max_hp = 30;
    player->mana = player->max_mana = 7;
    player->dungeon_level = 5;
    // Equipment starts at slot 24, which is drawn in column 0 of the glyph row.
    inventory[24].kind = 1;
    draw_whole_side_panel();

    EXPECT_EQ(row(1), "沼地の民");
    EXPECT_EQ(row(2), "星読み");
    EXPECT_EQ(row(3), "幻術師");
    EXPECT_EQ(row(4), "レベル    12");
    EXPECT_EQ(row(5), "経験    1234");
    EXPECT_EQ(row(6), "＄     56789");
    EXPECT_EQ(row(7), "|");
    EXPECT_EQ(row(8), "腕力 : 18/50");
    EXPECT_EQ(row(9), "知能 :    16");
    EXPECT_EQ(row(13), "魅力 :    16");
    EXPECT_EQ(row(14), "");
    EXPECT_EQ(row(15), std::string("AC ") + "    " + "   15");
    EXPECT_EQ(row(16), "HP     25/30");
    EXPECT_EQ(row(17), "MP       7/7");
    // SetUp left health_monster at 0, so no monster is tracked and both bar rows stay blank.
    EXPECT_EQ(row(18), "");
    EXPECT_EQ(row(19), "");
    // The whole panel draws the depth too, although it sits at the right end of the bottom row.
    EXPECT_EQ(from(23, 71), "   5 階");

    EXPECT_EQ(attr_at(0, 1), LIGHT_BLUE);
    EXPECT_EQ(attr_at(0, 3), LIGHT_BLUE);
    EXPECT_EQ(attr_at(0, 4), WHITE);
    EXPECT_EQ(attr_at(11, 4), LIGHT_GREEN);
    EXPECT_EQ(attr_at(11, 5), LIGHT_GREEN);
    EXPECT_EQ(attr_at(11, 6), LIGHT_GREEN);
    EXPECT_EQ(attr_at(8, 8), LIGHT_GREEN);
    EXPECT_EQ(attr_at(11, 15), LIGHT_GREEN);
    // The row "HP     25/30" has the current value in columns 7 and 8 and the slash in column 9.
    // The two sides of the slash are coloured apart, so each needs its own check.
    EXPECT_EQ(attr_at(7, 16), YELLOW) << "hit points below the maximum";
    EXPECT_EQ(attr_at(9, 16), LIGHT_GREEN);
    EXPECT_EQ(attr_at(9, 17), LIGHT_GREEN);
}

TEST_F(SidePanel, EnglishNamesWithTheOption)
{
    option(OPT_english_others, true);
    player->level = 1;
    draw_whole_side_panel();
    EXPECT_EQ(row(1), "Fenwalker");
    EXPECT_EQ(row(2), "Starweaver");
}

TEST_F(SidePanel, PanelFieldsBlankTheirThirteenCellsFirst)
{
    fill_screen();
    // Two letters and eleven blanks make the thirteen cells, and the other 67 of the 80 must keep
    // their '#'.
    draw_panel_field("ab", 1, 0);
    EXPECT_EQ(row(1), "ab           " + std::string(67, '#'));
    EXPECT_EQ(attr_at(0, 1), LIGHT_BLUE);
}

// ---------------------------------------------------------------- the title

TEST_F(SidePanel, TheTitleFollowsTheLevelWizardModeAndVictory)
{
    struct title_case {
        int level;
        bool wizard, winner, english;
        const char *shown;
    };
    // Each title covers five levels and is found at (level - 1) / 5: level 5 gives 0, level 6
    // gives 1 and level 45 gives 8. Level 99 would give 19 and gets the last title, index 9, while
    // level 0 gets the first. Wizard mode and victory replace the title whatever the level, and
    // these two texts follow the language option.
    const title_case cases[] = {
        {1, false, false, false, "見習い"},       {5, false, false, false, "見習い"},
        {6, false, false, false, "奇術師"},       {45, false, false, false, "賢者"},
        {0, false, false, false, "見習い"},       {99, false, false, false, "大いなる星の"},
        {10, true, false, false, "[ウィザード]"}, {10, true, false, true, "[=-WIZARD-=]"},
        {10, false, true, false, "***勝利者***"}, {10, false, true, true, "***WINNER***"},
    };
    // The screen is not cleared between cases, so a short title after a longer one also proves the
    // blanking: without it the four cells of level 45's title would be followed by the tail of
    // level 6's.
    for (const title_case &c : cases) {
        SCOPED_TRACE(c.level);
        player->level = static_cast<std::int16_t>(c.level);
        player->wizard_mode = c.wizard;
        player->has_won = c.winner;
        option(OPT_english_others, c.english);
        draw_panel_title();
        EXPECT_EQ(row(3), c.shown);
    }
}

TEST_F(SidePanel, ALongTitleIsCutBetweenCharacters)
{
    player->level = 50;
    fill_screen();
    draw_panel_title();
    // Eight double-byte characters would take 16 cells; six fit in the field's 13.
    EXPECT_EQ(row(3), "大いなる星の " + std::string(67, '#'));
    byte attr = 0;
    char ch = 0;
    byte flags = 0;
    // The field has an odd width: six characters fill cells 0 to 11, and cell 12 could hold just
    // the first half of the seventh. A blank with no flags there shows that no half character was
    // written.
    query_cell_with_flags(12, 3, &attr, &ch, &flags);
    EXPECT_EQ(ch, ' ');
    EXPECT_EQ(flags, 0);
}

// ---------------------------------------------------------------- level, experience, gold

TEST_F(SidePanel, ALostLevelAndDrainedExperienceShowInYellow)
{
    player->level = 9;
    player->max_level = 10;
    player->experience = 300;
    player->max_experience = 400;
    // The two rows mark a loss differently. The level gets an 'x' after its label as well as the
    // yellow number, the experience only the colour.
    draw_panel_level();
    draw_panel_experience();
    EXPECT_EQ(row(4), "レベルx    9");
    EXPECT_EQ(attr_at(11, 4), YELLOW);
    EXPECT_EQ(row(5), "経験     300");
    EXPECT_EQ(attr_at(11, 5), YELLOW);
}

TEST_F(SidePanel, ExperienceToTheNextLevelWithToggleXp)
{
    // With this option the row shows what is still missing instead of the total, under another
    // label: 25 - 15 = 10.
    option(OPT_toggle_xp, true);
    player->level = 2;
    player->exp_percent = 100;
    player->experience = player->max_experience = 15;
    draw_panel_experience();
    // Level 3 needs 25 at 100%.
    EXPECT_EQ(row(5), "次        10");
    // At level 50 there is no further level to count towards, so the row goes back to the total
    // and its usual label, even with the option on.
    player->level = 50;
    player->experience = player->max_experience = 5000000;
    draw_panel_experience();
    EXPECT_EQ(row(5), "経験 5000000");
}

// ---------------------------------------------------------------- statistics

TEST_F(SidePanel, StatisticsShowDrainingAndTheTopOfTheirRange)
{
    struct stat_case {
        int current, maximum, in_use;
        const char *shown;
        byte value_attr;
    };
    // The 'x' and the yellow come from current being below maximum, not from the value in use: 23
    // of 23 with 38 in use is not drained and prints as 18/20. The '!' replaces the colon when the
    // maximum is 118, even if the current value is lower, so 100 of 118 shows both marks and 100 -
    // 18 = 82.
    const stat_case cases[] = {
        {18, 18, 18, "腕力 :    18", LIGHT_GREEN},
        {3, 3, 3, "腕力 :     3", LIGHT_GREEN},
        {15, 17, 15, "腕力x:    15", YELLOW},
        {118, 118, 118, "腕力 !18/100", LIGHT_GREEN},
        {100, 118, 100, "腕力x! 18/82", YELLOW},
        {18 + 5, 18 + 5, 18 + 20, "腕力 : 18/20", LIGHT_GREEN},
    };
    for (const stat_case &c : cases) {
        SCOPED_TRACE(c.shown);
        player->stat_current[STAT_STR] = static_cast<std::int16_t>(c.current);
        player->stat_maximum[STAT_STR] = static_cast<std::int16_t>(c.maximum);
        player->stat_in_use[STAT_STR] = static_cast<std::int16_t>(c.in_use);
        draw_panel_stat(STAT_STR);
        EXPECT_EQ(row(8), c.shown);
        // Column 11 is the last cell of the value. Column 5 is the colon or '!', which belongs to
        // the label and stays white when the value turns yellow.
        EXPECT_EQ(attr_at(11, 8), c.value_attr);
        EXPECT_EQ(attr_at(5, 8), WHITE);
    }
    // The last statistic lands on row 13, five below strength on row 8, which checks that the row
    // follows the index.
    player->stat_in_use[STAT_CHR] = 10;
    player->stat_current[STAT_CHR] = player->stat_maximum[STAT_CHR] = 10;
    draw_panel_stat(STAT_CHR);
    EXPECT_EQ(row(13), "魅力 :    10");
}

// ---------------------------------------------------------------- armour, hit points, mana

TEST_F(SidePanel, HitPointsWarnInYellowThenRed)
{
    struct hp_case {
        int hp, max_hp, warning;
        const char *shown;
        int value_col;
        byte attr;
    };
    // The red limit is max_hp * warning / 10, and a value equal to it is already red: 6 of 30 is
    // red, 7 is yellow. For 1234 of 9999 at warning 5 the limit is 4999. A warning of 0 still
    // leaves yellow for anything below the maximum. The value column is the first cell of the
    // current value, which moves left as the number grows.
    const hp_case cases[] = {
        {3, 30, 2, "HP      3/30", 8, RED},      {7, 30, 2, "HP      7/30", 8, YELLOW},
        {6, 30, 2, "HP      6/30", 8, RED},      {30, 30, 2, "HP     30/30", 7, LIGHT_GREEN},
        {29, 30, 0, "HP     29/30", 7, YELLOW},  {-5, 30, 2, "HP     -5/30", 7, RED},
        {1234, 9999, 5, "HP 1234/9999", 3, RED},
    };
    for (const hp_case &c : cases) {
        SCOPED_TRACE(c.shown);
        player->hp = static_cast<std::int16_t>(c.hp);
        player->max_hp = static_cast<std::int16_t>(c.max_hp);
        player_settings.low_hp_warning = static_cast<std::uint8_t>(c.warning);
        draw_panel_hit_points();
        EXPECT_EQ(row(16), c.shown);
        EXPECT_EQ(attr_at(c.value_col, 16), c.attr);
        EXPECT_EQ(attr_at(11, 16), LIGHT_GREEN) << "the maximum";
    }
}

TEST_F(SidePanel, ManaOnlyForAClassWithSpells)
{
    player->mana = 2;
    player->max_mana = 20;
    draw_panel_mana();
    EXPECT_EQ(row(17), "MP      2/20");
    EXPECT_EQ(attr_at(8, 17), RED);
    // For a class without a spell book the function returns before it touches the row, so the '#'
    // must survive. It does not blank the cells either.
    job.spell_book = 0;
    fill_screen();
    draw_panel_mana();
    EXPECT_EQ(row(17), std::string(80, '#'));
}

TEST_F(SidePanel, ArmourShowsTheKnownTotal)
{
    player->shown_ac = 30;
    player->shown_to_a = -4;
    // A true armour value that differs from the shown one. The row must give 30 - 4 = 26; a result
    // built on 99 would tell the player something the character does not know.
    player->ac = 99;
    draw_panel_armor();
    EXPECT_EQ(row(15), std::string("AC ") + "    " + "   26");
}

// ---------------------------------------------------------------- glyphs and resistances

TEST_F(SidePanel, EquipmentGlyphsShowKindsOrTheirFlavours)
{
    fill_screen();
    // Slot 24 goes to column 0 and slot 27 to column 3, one cell for each slot. The row blanks
    // twelve cells, so the '#' in column 12 stays. An empty slot is a white blank.
    inventory[24].kind = 1;
    inventory[27].kind = 2;
    draw_panel_equipment_glyphs();
    EXPECT_EQ(row(7).substr(0, 13), "|  =        #");
    EXPECT_EQ(attr_at(0, 7), WHITE);
    EXPECT_EQ(attr_at(3, 7), LIGHT_GREEN);
    EXPECT_EQ(attr_at(1, 7), WHITE);

    // With big tiles the row is left alone.
    fill_screen();
    big_tile_mode = 1;
    draw_panel_equipment_glyphs();
    EXPECT_EQ(row(7), std::string(80, '#'));
}

TEST_F(SidePanel, TimedResistancesWithoutTheirImmunityShowInOrder)
{
    fill_screen();
    // Set in another order than they are drawn, to show that the order on screen is fixed. Fire
    // has a timer as well as the immunity, so its letter is left out and the next one moves up
    // without a gap.
    player->timed_effects[TIMED_RESIST_POISON] = 5;
    player->timed_effects[TIMED_RESIST_ACID] = 5;
    player->timed_effects[TIMED_RESIST_FIRE] = 5;
    player->timed_effects[TIMED_RESIST_COLD] = 5;
    player->ability_flags[ABILITY_IM_FIRE] = 1;
    draw_panel_resists();
    EXPECT_EQ(row(14), "ACP        " + std::string(69, '#'));
    EXPECT_EQ(attr_at(0, 14), SLATE);
    EXPECT_EQ(attr_at(1, 14), WHITE);
    EXPECT_EQ(attr_at(2, 14), GREEN);

    // A timer of one turn is enough for a letter. With the fire immunity gone all five appear, and
    // the field is still eleven cells wide.
    player->timed_effects[TIMED_RESIST_ELEC] = 1;
    player->ability_flags[ABILITY_IM_FIRE] = 0;
    draw_panel_resists();
    EXPECT_EQ(row(14).substr(0, 11), "AEFCP      ");
    EXPECT_EQ(attr_at(1, 14), LIGHT_BLUE);
    EXPECT_EQ(attr_at(2, 14), RED);
}

// ---------------------------------------------------------------- monster bars

TEST_F(SidePanel, TheHealthBarShowsTheShareLeftAndTheMonstersState)
{
    struct bar_case {
        const char *name;
        int hp, fear, confusion, stun, sleep;
        const char *shown;
        byte attr;
    };
    // The bar has share / 10 + 1 marks, at most ten: 90% gives 10, 50% gives 6 and 5% still gives
    // 1. Fear changes the colour and keeps the stars. Confusion, stun and sleep change the mark
    // and keep the colour of the share, and the first of them in that order wins, as the case with
    // all three set shows.
    const bar_case cases[] = {
        {"unhurt", 100, 0, 0, 0, 0, "[**********]", LIGHT_GREEN},
        {"nine tenths", 90, 0, 0, 0, 0, "[**********]", YELLOW},
        {"a half", 50, 0, 0, 0, 0, "[******----]", ORANGE},
        {"a fifth", 20, 0, 0, 0, 0, "[***-------]", LIGHT_RED},
        {"nearly dead", 5, 0, 0, 0, 0, "[*---------]", RED},
        {"afraid", 100, 3, 0, 0, 0, "[**********]", VIOLET},
        {"confused", 60, 0, 2, 2, 2, "[ccccccc---]", YELLOW},
        {"stunned", 60, 0, 0, 2, 2, "[sssssss---]", YELLOW},
        {"asleep", 60, 0, 0, 0, 2, "[zzzzzzz---]", YELLOW},
    };
    // Maximum hit points of 100 make the hp column of the cases read as a percentage.
    monsters[2].race = 1;
    monsters[2].max_hp = 100;
    monsters[2].visible = 1;
    player->health_monster = 2;
    for (const bar_case &c : cases) {
        SCOPED_TRACE(c.name);
        monsters[2].hp = static_cast<std::int16_t>(c.hp);
        monsters[2].fear = static_cast<byte>(c.fear);
        monsters[2].confusion = static_cast<byte>(c.confusion);
        monsters[2].stun = static_cast<byte>(c.stun);
        monsters[2].sleep = static_cast<std::int16_t>(c.sleep);
        draw_monster_health_bar();
        EXPECT_EQ(row(18), c.shown);
        EXPECT_EQ(attr_at(0, 18), WHITE);
        EXPECT_EQ(attr_at(1, 18), c.attr);
    }
}

TEST_F(SidePanel, UnseenOrAbsentMonstersShowNoHealth)
{
    // The visible field stays 0 here. A monster that is tracked but not seen gets an empty bar of
    // dashes, which is not the same as the blank row for no monster at all.
    monsters[2].race = 1;
    monsters[2].hp = monsters[2].max_hp = 10;
    monsters[2].mana = 5;
    player->health_monster = 2;
    draw_monster_health_bar();
    draw_monster_mana_bar();
    EXPECT_EQ(row(18), "[----------]");
    EXPECT_EQ(row(19), "[----------]");

    // Now the monster can be seen, so the dashes that follow are due to the hallucination alone.
    monsters[2].visible = 1;
    player->timed_effects[TIMED_HALLUCINATING] = 3;
    draw_monster_health_bar();
    EXPECT_EQ(row(18), "[----------]");

    // No monster, or an index the list does not hold: both rows blank.
    for (int monster : {0, 9, -1}) {
        fill_screen();
        // Index 9 is beyond both the high mark of 4 and the array, and -1 lies before it, so the
        // bar must check the index before it reads the monster. The twelve cells of each row are
        // blanked all the same, so no old bar stays behind.
        player->health_monster = static_cast<std::int16_t>(monster);
        draw_monster_health_bar();
        draw_monster_mana_bar();
        EXPECT_EQ(row(18), "            " + std::string(68, '#')) << monster;
        EXPECT_EQ(row(19), "            " + std::string(68, '#')) << monster;
    }
}

TEST_F(SidePanel, TheManaBarShowsTheRacesManaOrNothing)
{
    monsters[1].race = 1;   // 20 mana at most
    monsters[1].hp = monsters[1].max_hp = 10;
    // 10 of the race's 20 is 50%, hence six stars in orange. The fear set below would turn the
    // health bar violet.
    monsters[1].mana = 10;
    monsters[1].visible = 1;
    monsters[1].fear = 5;
    player->health_monster = 1;
    draw_monster_mana_bar();
    EXPECT_EQ(row(19), "[******----]");
    EXPECT_EQ(attr_at(1, 19), ORANGE) << "fear does not colour the mana";

    // A race with a maximum of 0 has no share to work out. Its row is blanked instead of showing
    // an empty bar.
    monsters[3].race = 2;   // no mana
    monsters[3].hp = monsters[3].max_hp = 10;
    monsters[3].visible = 1;
    player->health_monster = 3;
    fill_screen();
    draw_monster_mana_bar();
    EXPECT_EQ(row(19), "            " + std::string(68, '#'));
}

// ---------------------------------------------------------------- cut, stun, hunger

TEST_F(SidePanel, CutsStunsAndHungerShowTheirGrades)
{
    struct grade_case {
        int which;   // 0 cut, 1 stun, 2 food
        int value;
        const char *shown;
        byte attr;
    };
    // Values are chosen on both sides of several limits. A cut of 10 is still the first grade and
    // 11 the second; 1000 and 1001 part the last two. Food at 499 and 500 shows the same word and
    // differs in colour alone. From 2000 to 9999 nothing is shown.
    const grade_case cases[] = {
        {0, 0, "", WHITE},              {0, 1, "かすり傷", YELLOW},    {0, 10, "かすり傷", YELLOW},
        {0, 11, "軽傷", YELLOW},        {0, 26, "ひどい傷", ORANGE},   {0, 51, "大変な傷", ORANGE},
        {0, 101, "重傷", RED},          {0, 201, "ひどい深手", RED},   {0, 1000, "ひどい深手", RED},
        {0, 1001, "致命傷", LIGHT_RED}, {1, 0, "", WHITE},             {1, 50, "朦朧", ORANGE},
        {1, 51, "ひどく朦朧", ORANGE},  {1, 101, "意識不明瞭", RED},   {2, 499, "衰弱", RED},
        {2, 500, "衰弱", ORANGE},       {2, 999, "衰弱", ORANGE},      {2, 1000, "空腹", YELLOW},
        {2, 2000, "", WHITE},           {2, 9999, "", WHITE},          {2, 10000, "満腹", LIGHT_GREEN},
        {2, 14999, "満腹", LIGHT_GREEN}, {2, 15000, "食過ぎ", GREEN},
    };
    for (const grade_case &c : cases) {
        SCOPED_TRACE(c.value);
        fill_screen();
        int y = 0, width = 0;
        if (c.which == 0) {
            player->timed_effects[TIMED_CUT] = static_cast<std::int16_t>(c.value);
            draw_status_cut();
            y = 20;
            width = 12;
        } else if (c.which == 1) {
            player->timed_effects[TIMED_STUN] = static_cast<std::int16_t>(c.value);
            draw_status_stun();
            y = 21;
            width = 12;
        } else {
            player->food = static_cast<std::int16_t>(c.value);
            draw_status_hunger();
            y = 23;
            width = 6;
        }
        // The size in bytes is also the width in cells, two for each Japanese character, so
        // padding to the field's width is a plain subtraction. The text must not be longer than
        // the field, as the unsigned difference would wrap.
        std::string expected = c.shown;
        expected += std::string(static_cast<std::size_t>(width) - expected.size(), ' ');
        // One cell more than the field is compared, to catch a field that blanks too far.
        EXPECT_EQ(row(y).substr(0, static_cast<std::size_t>(width) + 1), expected + "#");
        EXPECT_EQ(attr_at(0, y), c.attr);
    }
}

// ---------------------------------------------------------------- the status line

TEST_F(SidePanel, OnOffStatesShowOrBlankTheirCells)
{
    fill_screen();
    player->timed_effects[TIMED_BLIND] = 1;
    player->timed_effects[TIMED_AFRAID] = 1;
    draw_status_blind();
    draw_status_confused();
    draw_status_afraid();
    draw_status_poisoned();
    // The four fields start at columns 7, 13, 22 and 29, with 5, 8, 6 and 8 cells. One cell
    // between neighbours belongs to none of them and keeps its '#'. The expected text is split at
    // those gaps.
    EXPECT_EQ(row(23).substr(7, 31), "盲目 #" "        #" "恐怖  #" "        #");
    EXPECT_EQ(attr_at(7, 23), ORANGE);
    player->timed_effects[TIMED_BLIND] = 0;
    player->timed_effects[TIMED_CONFUSED] = 4;
    player->timed_effects[TIMED_POISONED] = 4;
    // Fear is not drawn again here, and its text must survive the redrawing of the fields beside
    // it.
    draw_status_blind();
    draw_status_confused();
    draw_status_poisoned();
    EXPECT_EQ(row(23).substr(7, 31), "     #" "混乱状態#" "恐怖  #" "毒      #");
    EXPECT_EQ(attr_at(13, 23), ORANGE);
    EXPECT_EQ(attr_at(29, 23), ORANGE);
}

TEST_F(SidePanel, TheStateFieldShowsParalysisRestRepeatAndSearch)
{
    struct state_case {
        int paralysed, rest, repeat, search;
        const char *shown;
        byte attr;
    };
    // Paralysis comes before rest, rest before a repeat count and that before searching; the first
    // case sets all four. Large rest counts lose their last two digits, so 12345 shows as 12300.
    // The negative counts -1 and -2 show signs instead of a number.
    const state_case cases[] = {
        {1, 50, 5, 1, "麻痺状態！", RED},     {0, 5, 0, 0, "休息     5", WHITE},
        {0, 999, 0, 0, "休息   999", WHITE},   {0, 1000, 0, 0, "休息  1000", WHITE},
        {0, 12345, 0, 0, "休息 12300", WHITE}, {0, -1, 0, 0, "休息 *****", WHITE},
        {0, -2, 0, 0, "休息 &&&&&", WHITE},    {0, 0, 7, 1, "回数     7", WHITE},
        {0, 0, 1500, 0, "回数  1500", WHITE},    {0, 0, 0, 1, "探索中    ", WHITE},
        {0, 0, 0, 0, "          ", WHITE},
    };
    for (const state_case &c : cases) {
        SCOPED_TRACE(c.shown);
        fill_screen();
        player->timed_effects[TIMED_PARALYZED] = static_cast<std::int16_t>(c.paralysed);
        player->rest_count = static_cast<std::int16_t>(c.rest);
        player->command_repeat = static_cast<std::int16_t>(c.repeat);
        player->search_mode = static_cast<std::uint8_t>(c.search);
        draw_status_state();
        // Every text here is exactly ten cells wide, its blanks included, so no padding is needed
        // before the '#'.
        EXPECT_EQ(row(23).substr(38, 11), std::string(c.shown) + "#");
        EXPECT_EQ(attr_at(38, 23), c.attr);
    }
}

TEST_F(SidePanel, TheSpeedFieldLeavesOutTheSearchingPenalty)
{
    struct speed_case {
        int speed, search, haste, slow;
        const char *shown;
        byte attr;
    };
    // The number is the speed less 110, and searching adds 10 back first: 100 while searching
    // gives 0 and shows nothing. Temporary haste or slowness changes the colour, not the number.
    // With both set slowness wins, and the blank field still carries its colour.
    const speed_case cases[] = {
        {110, 0, 0, 0, "", WHITE},           {100, 1, 0, 0, "", WHITE},
        {120, 0, 0, 0, "加速 (+10)", LIGHT_GREEN}, {103, 0, 0, 0, "減速 (-7)", LIGHT_UMBER},
        {120, 0, 1, 0, "加速 (+10)", VIOLET},      {100, 0, 0, 1, "減速 (-10)", ORANGE},
        {110, 0, 1, 1, "", ORANGE},
    };
    for (const speed_case &c : cases) {
        SCOPED_TRACE(c.speed);
        fill_screen();
        player->speed = static_cast<std::int16_t>(c.speed);
        player->search_mode = static_cast<std::uint8_t>(c.search);
        player->timed_effects[TIMED_HASTE] = static_cast<std::int16_t>(c.haste);
        player->timed_effects[TIMED_SLOW] = static_cast<std::int16_t>(c.slow);
        draw_status_speed();
        std::string expected = c.shown;
        expected += std::string(10 - expected.size(), ' ');
        EXPECT_EQ(row(23).substr(49, 11), expected + "#");
        EXPECT_EQ(attr_at(49, 23), c.attr);
    }
}

TEST_F(SidePanel, StudyShowsTheSpellsLeftToLearn)
{
    fill_screen();
    player->learnable_spells = 3;
    draw_status_study();
    // The count stands in brackets and the field is padded to ten cells. At 0 the same cells are
    // blanked.
    EXPECT_EQ(row(23).substr(60, 11), "学習 (3)  #");
    player->learnable_spells = 0;
    draw_status_study();
    EXPECT_EQ(row(23).substr(60, 11), "          #");
}

TEST_F(SidePanel, DepthInLevelsFeetOrTheTown)
{
    struct depth_case {
        int depth;
        bool feet;
        const char *shown;
    };
    // A level is fifty feet, so 5 shows as 250. Depth 0 is the town whichever unit is chosen.
    const depth_case cases[] = {{5, true, " 250 ft"}, {5, false, "   5 階"}, {0, true, "     町"}, {127, false, " 127 階"}};
    for (const depth_case &c : cases) {
        SCOPED_TRACE(c.shown);
        fill_screen();
        player->dungeon_level = static_cast<std::int16_t>(c.depth);
        option(OPT_depth_in_feet, c.feet);
        draw_status_depth();
        // The text covers columns 71 to 77. The row was full of '#' and nothing may follow the
        // text, so the last two cells must have been blanked too.
        EXPECT_EQ(row(23), std::string(71, '#') + c.shown);
        EXPECT_EQ(attr_at(77, 23), WHITE);
    }
}

TEST_F(SidePanel, AKnownLevelFeelingColoursTheDepth)
{
    const byte colors[] = {WHITE, VIOLET, RED, LIGHT_RED, ORANGE, ORANGE, YELLOW, YELLOW, WHITE, WHITE, 9, BLUE, BLUE};
    player->dungeon_level = 7;
    // The index into colors is the feeling state itself. A byte is one char, so sizeof gives the
    // number of entries.
    for (int state = 0; state < static_cast<int>(sizeof colors); state++) {
        SCOPED_TRACE(state);
        level_feeling_state = static_cast<byte>(state);
        level_feeling_known = true;
        draw_status_depth();
        EXPECT_EQ(attr_at(77, 23), colors[state]);
        // The same state is drawn again as unknown, which shows that the flag and not the state
        // decides whether a colour appears.
        level_feeling_known = false;
        draw_status_depth();
        EXPECT_EQ(attr_at(77, 23), WHITE) << "an unknown feeling";
    }
    // The town has no feeling to show.
    player->dungeon_level = 0;
    // In the dungeon state 2 would be red, so white here is due to the depth of 0.
    level_feeling_state = 2;
    level_feeling_known = true;
    draw_status_depth();
    EXPECT_EQ(attr_at(77, 23), WHITE);
    // The state is a global that SetUp does not reset, so the test puts it back itself.
    level_feeling_state = 0;
    level_feeling_known = false;
}

TEST_F(SidePanel, TheWholeStatusLineDrawsEachField)
{
    fill_screen();
    // Food of 5000 and a speed of 110 are the ordinary values, so both fields are drawn as blanks.
    // That their '#' are gone proves they were drawn at all.
    player->food = 5000;
    player->speed = 110;
    player->dungeon_level = 3;
    player->timed_effects[TIMED_CUT] = 30;
    player->timed_effects[TIMED_STUN] = 10;
    player->timed_effects[TIMED_POISONED] = 10;
    draw_whole_status_line();
    EXPECT_EQ(row(20).substr(0, 13), "ひどい傷    #");
    EXPECT_EQ(row(21).substr(0, 13), "朦朧        #");
    // Depth is the panel's: the status line leaves its cells alone.
    EXPECT_EQ(row(23), "      #     #        #      #毒      #          #          #          #" + std::string(9, '#'));
}

}  // namespace
