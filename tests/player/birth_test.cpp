// Character creation over the test data set, played headlessly with scripted keys: a
// fixed seed gives the pinned rolls; the choice menu's keys; point purchase within its
// limits; the automatic roller's minimums and its three ways of stopping; starting over
// with ESC and 'S' and quitting; the roll rules themselves; the starting kit and its
// odd data; the wiped record, the options settled at birth, and the journal's header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/message_log.h"
#include "core/string_routines.h"
#include "data/data_state.h"
#include "frontend/headless/headless_term.h"
#include "frontend/headless/headless_utf8.h"
#include "game/cleanup.h"
#include "game/startup.h"
#include "monsters/monsters_state.h"
#include "monsters/player_ghosts.h"
#include "objects/inventory.h"
#include "objects/objects_state.h"
#include "objects/squelch.h"
#include "player/birth.h"
#include "player/bonuses.h"
#include "player/character_creation.h"
#include "player/player_state.h"
#include "records/notes_journal.h"
#include "records/option_table.h"
#include "support/data_test_support.h"
#include "support/golden_files.h"
#include "support/test_hooks.h"
#include "world/generate.h"
#include "world/world_state.h"

namespace {

namespace fs = std::filesystem;

constexpr char ESC = 27;

// What the screen showed at each wait for a key, and the rolls counted on the auto-roller
// screen at each refresh.
struct birth_watch {
    // Row 7 holds the help text of the menu in use, which tells the tests which menu was waiting.
    std::vector<std::string> row7_at_waits;
    // Row 0 is the message line, kept so that a message can be read after a later one has replaced
    // it.
    std::vector<std::string> row0_at_waits;
    std::vector<std::string> roll_counts;
    // The terminal's own hook, which watching_action calls after recording.
    int (*headless_action)(int, int) = nullptr;
};
// A global, because the hook is a plain function pointer and cannot carry an object of its own.
// SetUp replaces it for each test.
birth_watch watch;

// Sits between the game and the headless terminal: it records what a test needs and then passes
// the call on unchanged. Recording comes first, so that the last screen is kept even if the call
// ends the run because the keys have run out.
int watching_action(int code, int value)
{
    if (code == action_wait_event && value == 1) {
        watch.row7_at_waits.push_back(read_wanted_row(7));
        watch.row0_at_waits.push_back(read_wanted_row(0));
    }
    if (code == action_frame_done) {
        const std::string row = read_wanted_row(10);
        // The length is checked along with the label because substr throws when its start lies
        // past the end of the row.
        if (row.find("回数 :") != std::string::npos && row.size() > 62) watch.roll_counts.push_back(row.substr(62));
    }
    return watch.headless_action(code, value);
}

// Each test gets a scratch directory with the data files loaded from it, a blank character, a
// fixed seed and an 80 by 24 terminal fed from a script of keys. Tests either run the whole
// creation or call a single roll routine on a player they have filled in themselves.
class Birth : public data_test::scratch_lib_test {
protected:
    // As a member, the terminal exists before SetUp runs and outlives TearDown, so loading and
    // cleaning up both have a screen.
    scoped_headless_terminal screen{80, 24};

    void SetUp() override
    {
        scratch_lib_test::SetUp();
        const char *const files[] = {"limits", "terrain", "object", "artifact", "ego_item", "monster", "vault",
                                     "p_hist", "p_race",  "p_class", "shop_own", "cost_adj", "flavor",  "quest", "names"};
        // The files must be in place before init_game_data reads them.
        for (const char *name : files) install_fixture(name);
        fs::create_directories(root / "file" / "jp");
        fs::create_directories(root / "apex");
        fs::create_directories(root / "pref");
        data_test::write_bytes(root / "file" / "jp" / "news.txt", "news\n");
        ASSERT_EQ(init_game_data(), 0);

        watch = birth_watch{};
        // The old hook must be saved before it is replaced. The other way round, watching_action
        // would find itself in headless_action and call itself without end.
        watch.headless_action = screen->term.hooks.hook_action;
        screen->term.hooks.hook_action = watching_action;
        *player = player_record{};
        for (object_instance &o : inventory) o = object_instance{};
        std::memset(&player_settings.full_name, 0, sizeof player_settings.full_name);
        character_exists = false;
        // Without this, long messages would stop at a prompt and swallow keys meant for the menus.
        option(OPT_auto_more, true);
        // The bell is turned on because many tests count its rings to tell refused keys from
        // accepted ones.
        option(OPT_ring_bell, true);
        option(OPT_birth_take_notes, false);
        option(OPT_birth_point_based, false);
        option(OPT_birth_auto_roller, false);
        option(OPT_birth_maximize, true);
        // Seeding comes last, so that draws made while loading cannot shift the rolls.
        reseed();
    }

    void TearDown() override
    {
        // The file is closed before it is deleted, since Windows refuses to delete an open file.
        // Clearing the global keeps the next test from seeing a closed file as an open journal.
        if (notes_file) {
            close_text_file(notes_file);
            delete_file(notes_file_path);
            notes_file = nullptr;
        }
        // The game data go before the scratch directory they were loaded from, the reverse of the
        // order in SetUp.
        cleanup_game_data();
        scratch_lib_test::TearDown();
    }

    // The same seed from the same index: the same draws.
    static void reseed()
    {
        random_state.quick_mode = 0;
        random_state.random_index = 0;
        seed_random_state(20261221);
    }

    static void option(int n, bool on) { player_settings.option_bytes[n] = on ? 1 : 0; }
    void keys(const char *text) { push_script_keys(screen, text); }
    // Counts the rings in the terminal's call log, so a test that runs several cases must clear
    // the log between them.
    int bells() const { return count_actions(screen, action_bell); }

    // Runs the routine; false when it waited for a key after the script ran dry.
    static bool finishes(const std::function<void()> &routine) { return !run_until_script_exhausted(routine); }

    // Turns each way of ending into a string that a test can compare. A quit without a reason
    // gives just "quit:".
    static std::string quit_text(const std::function<void()> &routine)
    {
        try {
            routine();
        } catch (const quit_called &quit) {
            return std::string("quit:") + quit.what();
        } catch (const key_script_exhausted &) {
            return "keys ran out";
        }
        return "returned";
    }

    // Counts the waits for a key while the sex menu's help is on row 7. A menu answered with one
    // key counts once, so scripts that rely on this must not move the cursor there.
    int sex_menus_shown() const
    {
        int n = 0;
        for (const std::string &row : watch.row7_at_waits) {
            if (row.find("《性別》") != std::string::npos) n++;
        }
        return n;
    }
};

// The game keeps its text in CP932, while the golden file is compared as UTF-8.
std::string utf8(const char *cp932) { return convert_cp932_to_utf8(cp932, std::strlen(cp932)); }

// ---------------------------------------------------------------- the pinned rolls

std::string describe_rolls()
{
    // Writes the roll, the previous roll and the kit as plain text. The wording and the order are
    // part of the golden file, so a change here means a new golden file.
    std::ostringstream out;
    // The casts keep byte-sized fields from being printed as characters.
    out << "sex " << int(player->sex_index) << " race " << int(player->race_index) << " class "
        << int(player->class_index) << "\n";
    out << "stats";
    for (int s = 0; s < STAT_COUNT; s++) out << " " << player->stat_maximum[s];
    out << "\nrolled";
    for (int s = 0; s < STAT_COUNT; s++) out << " " << birth_rolled_stats[s];
    // Indices 0, 9 and 49 are levels 1, 10 and 50.
    out << "\nhit die " << int(player->hit_die) << " exp " << int(player->exp_percent) << "% level hp "
        << player->level_hp[0] << " " << player->level_hp[9] << " " << player->level_hp[49] << "\n";
    out << "age " << player->age << " height " << player->height << " weight " << player->weight << " social "
        << player->social_class << " gold " << player->gold << "\n";
    out << "history " << utf8(player->history) << "\n";
    out << "previous stats";
    for (int s = 0; s < STAT_COUNT; s++) out << " " << previous_roll.stat_maximum[s];
    out << "\nprevious age " << previous_roll.age << " height " << previous_roll.height << " weight "
        << previous_roll.weight << " social " << previous_roll.social_class << " gold " << previous_roll.gold << "\n";
    out << "previous history " << utf8(previous_roll.history) << "\n";
    for (int slot = 0; slot < INVENTORY_SLOTS; slot++) {
        const object_instance &o = inventory[slot];
        // A kind of 0 marks an empty slot.
        if (!o.kind) continue;
        out << "slot " << slot << " " << int(o.tval) << ":" << int(o.sval) << " x" << int(o.number);
        if (o.timeout) out << " fuel " << o.timeout;
        out << "\n";
    }
    return out.str();
}

TEST_F(Birth, AFixedSeedGivesThePinnedRolls)
{
    // Female, the second race, the caster; roll again, switch back, accept; a name; start.
    keys("abb");
    // The first roll is replaced by a second and then fetched back, so the lines for the current
    // roll hold the first and those for the previous roll hold the second.
    keys("rp\r");
    keys("nMirel\r");
    keys("y");
    ASSERT_TRUE(finishes(create_new_character));
    EXPECT_STREQ(player_settings.full_name, "Mirel");

    expect_matches_golden_file("birth_rolls.txt", describe_rolls());
}

TEST_F(Birth, TheSameSeedRollsTheSameCharacterTwice)
{
    keys("abb" "\r" "n\r" "y");
    ASSERT_TRUE(finishes(create_new_character));
    const std::string first = describe_rolls();
    // The second creation starts from all that the first one left behind, so equal descriptions
    // also show that no trace of the first character reaches the rolls.
    reseed();
    keys("abb" "\r" "n\r" "y");
    ASSERT_TRUE(finishes(create_new_character));
    EXPECT_EQ(describe_rolls(), first);
}

// ---------------------------------------------------------------- the choice menu

TEST_F(Birth, ChoiceMenuKeys)
{
    // Each item holds its greyed mark, its English name and its Japanese name.
    const choice_menu_item items[] = {{false, "One", "一"}, {true, "Two", "二"}, {false, "Three", "三"}};
    const choice_menu_item greyed[] = {{true, "One", "一"}, {true, "Two", "二"}};
    struct menu_case {
        const char *name;
        const char *keys;
        const choice_menu_item *items;
        int count;
        int chosen;
        int bells;
    };
    // The chosen value is an index: "c" gives 2 and "b" gives 1 although that entry is greyed. A
    // key that rings leaves the menu open, which is why those scripts end with ESC.
    const menu_case cases[] = {
        {"a letter picks at once", "c", items, 3, 2, 0},
        {"a greyed entry by its letter", "b", items, 3, 1, 0},
        {"enter takes the current entry", "\r", items, 3, 0, 0},
        {"down then enter", "2\r", items, 3, 1, 0},
        {"down stops at the last entry", "2222\r", items, 3, 2, 0},
        {"up stops at the first entry", "8\r", items, 3, 0, 0},
        {"a letter beyond the list rings", "d\x1b", items, 3, CHOICE_MENU_ESCAPED, 1},
        {"another key rings", "!\x1b", items, 3, CHOICE_MENU_ESCAPED, 1},
        {"ESC", "\x1b", items, 3, CHOICE_MENU_ESCAPED, 0},
        {"a star with every entry greyed rings", "*\x1b", greyed, 2, CHOICE_MENU_ESCAPED, 1},
    };
    for (const menu_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the rings of the case before, so that each count stands alone.
        clear_call_log(screen);
        keys(c.keys);
        int chosen = -1;
        ASSERT_TRUE(finishes([&] { chosen = run_choice_menu(c.items, c.count, 2, 15, "birth.txt", nullptr); }));
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(bells(), c.bells);
        // No key may be left over, or it would answer the next case's menu.
        EXPECT_EQ(count_script_events(screen), 0u);
    }
}

TEST_F(Birth, AStarPicksOnlyEntriesThatAreNotGreyed)
{
    const choice_menu_item items[] = {{true, "One", "一"}, {false, "Two", "二"}, {true, "Three", "三"}};
    // Only index 1 may be picked. A choice that ignored the grey marks would pass twenty times in
    // a row with a chance of one in three to the twentieth power.
    for (int i = 0; i < 20; i++) {
        keys("*");
        int chosen = -1;
        ASSERT_TRUE(finishes([&] { chosen = run_choice_menu(items, 3, 2, 15, "birth.txt", nullptr); }));
        EXPECT_EQ(chosen, 1);
    }
}

TEST_F(Birth, ASingleEntryIsChosenWithoutAKey)
{
    const choice_menu_item only[] = {{false, "Only", "唯一"}};
    int chosen = -1;
    // No keys are pushed, so the menu would fail the test if it waited. It still draws its one
    // entry, at the column given as the third argument.
    ASSERT_TRUE(finishes([&] { chosen = run_choice_menu(only, 1, 14, 15, "raceclas.txt", nullptr); }));
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(read_wanted_row(10), std::string(14, ' ') + "a) 唯一");
}

TEST_F(Birth, MenuEntriesShowTheirLettersAndNamesInTheirColours)
{
    const choice_menu_item items[] = {{false, "One", "一"}, {true, "Two", "二"}};
    keys("\x1b");
    ASSERT_TRUE(finishes([&] { run_choice_menu(items, 2, 29, 20, "raceclas.txt", nullptr); }));
    EXPECT_EQ(read_wanted_row(10), std::string(29, ' ') + "a) 一");
    EXPECT_EQ(read_wanted_row(11), std::string(29, ' ') + "b) 二");
    byte attr = 0;
    char ch = 0;
    // query_cell takes the column first and then the row.
    query_cell(29, 10, &attr, &ch);
    EXPECT_EQ(attr, 14) << "the current entry is light blue";
    query_cell(29, 11, &attr, &ch);
    EXPECT_EQ(attr, 2) << "a greyed entry is slate";

    // The same items are shown again with their English names. Moving down puts the cursor on the
    // greyed entry, so the two states meet in one cell and must give a third colour.
    option(OPT_english_others, true);
    keys("2\x1b");
    ASSERT_TRUE(finishes([&] { run_choice_menu(items, 2, 29, 20, "raceclas.txt", nullptr); }));
    EXPECT_EQ(read_wanted_row(11), std::string(29, ' ') + "b) Two");
    query_cell(29, 11, &attr, &ch);
    EXPECT_EQ(attr, 6) << "a greyed current entry is blue";
}

TEST_F(Birth, RaceAndClassScreensShowTheirInformation)
{
    // The race menu on its second entry, then the class menu on its second entry.
    keys("a" "2");
    // The script ends while the menu still waits, so the screen shows the entry under the cursor
    // and not one already chosen.
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    EXPECT_EQ(read_wanted_row(1), "  以下の選択肢からキャラクターを選択してください:");
    EXPECT_EQ(read_wanted_row(10).substr(29), "腕力 : -1");
    EXPECT_EQ(read_wanted_row(11).substr(29), "知能 : +2");
    EXPECT_EQ(read_wanted_row(16).substr(29), "体力サイ: 9");
    EXPECT_EQ(read_wanted_row(17).substr(29), "経験値: 120%");
    EXPECT_EQ(read_wanted_row(18).substr(29), "赤外線視力: 20 ft");

    // This run starts again at the sex menu, where Enter takes the current entry.
    keys("\r" "b" "2");
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    // The offsets can be read as screen columns: in CP932 a wide character takes two bytes and two
    // cells, so four of them and a colon make the 9 taken here.
    EXPECT_EQ(read_wanted_row(9).substr(43, 9), "職業修正:");
    EXPECT_EQ(read_wanted_row(9).substr(60), "種族＋職業修正:");
    // Starweaver (-4 STR, hit die 0, 30%) with Fenwalker (-1 STR, hit die 9, 120%).
    EXPECT_EQ(read_wanted_row(10).substr(43, 9), "腕力 : -4");
    // The right-hand column adds race and class: -1 and -4 give -5 here, and below it 120% and 30%
    // give 150%.
    EXPECT_EQ(read_wanted_row(10).substr(60), "腕力 : -5");
    EXPECT_EQ(read_wanted_row(16).substr(43, 11), "体力サイ: 0");
    EXPECT_EQ(read_wanted_row(16).substr(60), "体力サイ: 9");
    EXPECT_EQ(read_wanted_row(17).substr(43, 11), "経験値: 30%");
    EXPECT_EQ(read_wanted_row(17).substr(60), "経験値: 150%");
    EXPECT_EQ(read_wanted_row(18).substr(60), "赤外線視力: 20 ft");
    EXPECT_EQ(read_wanted_row(7), "  《職業》によってキャラクターの先天的な能力やボーナスが変化します。");
}

TEST_F(Birth, AClassOutsideTheRacesMaskIsGreyedButChosenByItsLetter)
{
    // The first race allows classes 0 and 1; mask the caster out.
    p_race_info[0].allowed_classes = 0x1;
    keys("aa" "2");
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    byte attr = 0;
    char ch = 0;
    query_cell(29, 11, &attr, &ch);
    EXPECT_EQ(attr, 6) << "the greyed class under the cursor is blue";
    query_cell(29, 10, &attr, &ch);
    EXPECT_EQ(attr, 1);

    // The mask only greys the entry: its letter still selects class 1, and the creation goes on to
    // the next screen.
    keys("aab");
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    EXPECT_EQ(player->class_index, 1);
}

// ---------------------------------------------------------------- starting over and quitting

TEST_F(Birth, EscapeInAnyMenuStartsTheWholeCreationOver)
{
    // ESC at the race menu, ESC at the sex menu, then a whole character.
    keys("b\x1b" "\x1b" "aa" "a" "\r" "n\r" "y");
    ASSERT_TRUE(finishes(create_new_character));
    EXPECT_EQ(sex_menus_shown(), 3);
    // The sex comes from the last round, not from the "b" of the first.
    EXPECT_EQ(player->sex_index, 0);
    EXPECT_EQ(player->level, 1);
}

TEST_F(Birth, TheRollScreenAndTheFinalPromptCanStartOver)
{
    // An "S" at the roll screen and an "s" at the final prompt each lead back to the sex menu,
    // which makes three rounds.
    keys("aaa" "S" "aaa" "\r" "n\r" "s" "aaa" "\r" "n\r" "y");
    ASSERT_TRUE(finishes(create_new_character));
    EXPECT_EQ(sex_menus_shown(), 3);
}

TEST_F(Birth, QuittingAtTheMenusTheRollsAndTheFinalPrompt)
{
    // Three ways out: a control key at a menu, "Q" at the roll screen and "q" at the final prompt.
    // Each must quit without a reason text.
    keys("\x18");
    EXPECT_EQ(quit_text(create_new_character), "quit:");
    keys("aaaQ");
    EXPECT_EQ(quit_text(create_new_character), "quit:");
    keys("aaa\rn\rq");
    EXPECT_EQ(quit_text(create_new_character), "quit:");
}

// ---------------------------------------------------------------- point purchase

TEST_F(Birth, PointPurchaseKeepsEachBaseWithin10To18AndTheTotalWithin48)
{
    option(OPT_birth_point_based, true);
    option(OPT_birth_maximize, false);
    // Lowlander (no adjustments) as a Swordhand (+3 STR, -2 INT).
    keys("aaa");
    // Eight presses take STR from 10 to 18; the ninth changes nothing and does not ring.
    keys("666666666");   // STR to 18 and once more: 30 points
    // Six presses take INT from 10 to 16 for 16 points. The last two ask for 17 and 52 points in
    // all, so both are refused with a ring.
    keys("2" "66666666");   // INT to 16 (46 points); 17 would cost 52
    keys("2" "4");          // WIS stays at 10
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    // Without maximize the adjustments go into the statistic itself: a base of 18 raised three
    // times by ten gives 18 + 30, while INT falls from 16 to 14.
    EXPECT_EQ(player->stat_maximum[STAT_STR], 18 + 30);
    EXPECT_EQ(player->stat_maximum[STAT_INT], 14);
    EXPECT_EQ(player->stat_maximum[STAT_WIS], 8);
    // Two points are left of 48; each pays 100 gold, on top of a fixed 100.
    EXPECT_EQ(player->gold, 300);
    EXPECT_EQ(bells(), 2) << "only the two raises past 48 points ring";
    EXPECT_EQ(read_wanted_row(0), "総コスト 46/48:  2/8 で移動, 4/6 で変更, リターンキーで決定.");
    EXPECT_EQ(read_wanted_row(3).substr(74), "  30");
    EXPECT_EQ(read_wanted_row(4).substr(74), "  16");
    EXPECT_EQ(read_wanted_row(2).substr(72), "コスト");
}

TEST_F(Birth, EqualsOpensTheOptionsWhereABirthOptionChosenTakesEffect)
{
    option(OPT_birth_point_based, false);
    option(OPT_auto_more, true);
    // "=" at the first menu, the birth page, point purchase on, out of both menus.
    keys("=6y\x1b\x1b");
    keys("aaa");
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    // The choice is stored as a birth option and copied to its adult twin, which must happen
    // before the screens decide between buying and rolling.
    EXPECT_TRUE(option_is_on(OPT_birth_point_based));
    EXPECT_TRUE(option_is_on(OPT_adult_point_based));
    // With rfind, a start position of 0 makes this a test of how the row begins.
    EXPECT_EQ(read_wanted_row(0).rfind("総コスト", 0), 0u) << read_wanted_row(0);
}

TEST_F(Birth, PointPurchaseWithMaximizeKeepsTheBasesAndGivesUnspentPointsAsGold)
{
    option(OPT_birth_point_based, true);
    option(OPT_birth_maximize, true);
    // One step up from the first statistic wraps to the last, so STR and CHR are each raised once.
    keys("aaa" "6" "8" "6" "\r" "nx\r" "y");   // STR 11, CHR (wrapped up to) 11: 2 points
    ASSERT_TRUE(finishes(create_new_character));
    // With maximize the class's bonus stays out of the stored value: a Swordhand's STR remains 11.
    EXPECT_EQ(player->stat_maximum[STAT_STR], 11);
    EXPECT_EQ(player->stat_maximum[STAT_CHR], 11);
    EXPECT_EQ(player->stat_current[STAT_CHR], 11);
    // 48 - 2 leaves 46 points at 100 gold each, plus the fixed 100: 4700.
    EXPECT_EQ(player->gold, 100 * 46 + 100);
}

// ---------------------------------------------------------------- the automatic roller

TEST_F(Birth, RollerMinimumScreenShowsAndLimitsTheBases)
{
    option(OPT_birth_auto_roller, true);
    option(OPT_birth_maximize, false);
    // Swordhand (+3 STR): STR base 17 gives 18/40 at best.
    keys("aaa" "666666666" "4" "6");
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    // The base's column is the label's last cell.
    EXPECT_EQ(read_wanted_row(16), "  腕力  17    +0 +3  18/40");
    EXPECT_EQ(read_wanted_row(17), "  知能   8    +0 -2   6");
    EXPECT_EQ(read_wanted_row(14), "       基本   種 職  合計");
    byte attr = 0;
    char ch = 0;
    query_cell(2, 16, &attr, &ch);
    EXPECT_EQ(attr, 14) << "the current statistic is light blue";
    EXPECT_EQ(bells(), 0);
}

TEST_F(Birth, RollerMinimumsThatTheDiceCannotReachCannotBeConfirmed)
{
    option(OPT_birth_auto_roller, true);
    // Five bases of 17 and one of 8: 63 > 53.
    keys("aaa");
    // Each round raises one statistic to its limit and moves down, which leaves the cursor on the
    // sixth at its lowest base of 8.
    for (int s = 0; s < 5; s++) keys("666666666" "2");
    // The dice total counts each base less 5: 5 * 12 + 3 = 63. The confirmation is refused while
    // the total is above 53, so the screen is still there to receive the unknown key.
    keys("Q" "x");
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    EXPECT_EQ(bells(), 2) << "the refused confirmation and the unknown key";
    EXPECT_EQ(read_wanted_row(15), "       このキャラクターを作成することは不可能です！");
    byte attr = 0;
    char ch = 0;
    query_cell(7, 15, &attr, &ch);
    EXPECT_EQ(attr, 4);
}

TEST_F(Birth, RollerStopsOnceEveryMinimumIsReached)
{
    option(OPT_birth_auto_roller, true);
    option(OPT_birth_maximize, false);
    // Swordhand minimums: STR and CON bases of 14.
    keys("aaa" "666666" "2222" "666666" "q" "\r");
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    // The minimums are compared with the adjusted values: 14 + 3 for STR and 14 + 2 for CON.
    EXPECT_GE(player->stat_maximum[STAT_STR], 17);
    EXPECT_GE(player->stat_maximum[STAT_CON], 16);
    EXPECT_GE(birth_rolled_stats[STAT_STR], 17);
    // Shows that the roller's own screen was drawn, and that the result did not come from a plain
    // roll.
    EXPECT_FALSE(watch.roll_counts.empty());
}

TEST_F(Birth, RollerStopsOnAKeyAndTakesThatRoll)
{
    option(OPT_birth_auto_roller, true);
    option(OPT_birth_maximize, false);
    // Minimums far beyond reach (18/40, 18/20, 18/20), and a key already waiting.
    keys("aaa" "666666666" "222" "666666666" "2" "666666666" "q" "x");
    // Lets the roller's poll between rolls see the waiting "x". Otherwise the script's keys are
    // kept for real waits.
    screen->poll_delivers_keys = true;
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    ASSERT_FALSE(watch.roll_counts.empty());
    // The key is noticed after the first roll, and that roll is kept although it misses its
    // minimum.
    EXPECT_EQ(watch.roll_counts.back(), "         1");
    EXPECT_LT(birth_rolled_stats[STAT_STR], 18 + 40);
}

TEST_F(Birth, RollerGivesUpAfterItsRollLimit)
{
    option(OPT_birth_auto_roller, true);
    option(OPT_birth_maximize, false);
    // The run makes a million rolls, so the terminal's calls are not logged.
    screen->log_calls = false;
    // Minimums far beyond reach; then one more roll asked for.
    keys("aaa" "666666666" "222" "666666666" "2" "666666666" "q" "r");
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));   // waits at the roll screen
    ASSERT_FALSE(watch.roll_counts.empty());
    // The count shows every 25th roll; the millionth ends the rolling.
    EXPECT_EQ(watch.roll_counts.back(), "    999975");
    EXPECT_LT(birth_rolled_stats[STAT_STR], 18 + 40);
    // The roll asked for afterwards is the only one: the limit counts from the start.
    EXPECT_TRUE(previous_roll.exists);
    EXPECT_EQ(watch.roll_counts.back(), "    999975");
}

// ---------------------------------------------------------------- the roll screen

TEST_F(Birth, TheRollScreenOffersThePreviousRollOnceThereIsOne)
{
    keys("aaa");
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    EXPECT_EQ(read_wanted_row(23), "         ['r'で次の数値, リターンキーでこの数値に決定]");

    // This run begins without a previous roll, so "p" rings; the "r" after it creates one, and the
    // prompt then offers "p".
    keys("aaa" "p" "r");
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    EXPECT_EQ(bells(), 1) << "'p' without a previous roll is an unknown key";
    EXPECT_EQ(read_wanted_row(23), "         ['r'で次の数値, 'p'で前の数値, リターンキーでこの数値に決定]");
}

TEST_F(Birth, SwitchingToThePreviousRollAndBack)
{
    keys("aaa" "r");
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    // Copied by value, because the second run below overwrites the global. At this point the
    // player holds the second roll and previous_roll the first.
    const previous_roll_record first = previous_roll;
    const std::string second_history = player->history;
    const std::int32_t second_gold = player->gold;

    // The same seed repeats the same two rolls, so after "p" the two records must have changed
    // places.
    reseed();
    keys("aaa" "r" "p");
    EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
    EXPECT_EQ(player->gold, first.gold);
    EXPECT_EQ(player->age, first.age);
    EXPECT_STREQ(player->history, first.history);
    for (int s = 0; s < STAT_COUNT; s++) EXPECT_EQ(player->stat_maximum[s], first.stat_maximum[s]);
    EXPECT_EQ(previous_roll.gold, second_gold);
    EXPECT_EQ(std::string(previous_roll.history), second_history);
}

// ---------------------------------------------------------------- the rolls

TEST_F(Birth, StatRollsStayWithinTheDice)
{
    // With maximize on, the stored statistics are the bare dice, and the race's and class's
    // adjustments show only in birth_rolled_stats.
    option(OPT_adult_maximize, true);
    player->race_index = 1;
    player->class_index = 0;
    for (int i = 0; i < 200; i++) {
        roll_birth_stats();
        int sum = 0;
        for (int s = 0; s < STAT_COUNT; s++) {
            ASSERT_GE(player->stat_maximum[s], 8);
            ASSERT_LE(player->stat_maximum[s], 17);
            // Taking 5 from each statistic leaves its dice, from 3 to 12; a set of rolls is kept
            // only while their sum lies within 43..53.
            sum += player->stat_maximum[s] - 5;
            EXPECT_EQ(birth_rolled_stats[s], adjust_stat_value(player->stat_maximum[s], birth_stat_adjustment(s)));
        }
        ASSERT_GE(sum, 43);
        ASSERT_LE(sum, 53);
    }
}

TEST_F(Birth, RaisingAStatForBirth)
{
    // Both limits are inclusive. Where a step is random they differ; with take_maximum they are
    // equal, since the result is then fixed.
    struct raise_case {
        int value, points;
        bool take_maximum, maximize;
        int lowest, highest;
    };
    // At the most, a step adds 20 below 18/70, 8 from there and 1 at 18/90: 18 + 69 goes to 107,
    // but 18 + 70 only to 96. The result stops at 118, which is 18/100. Going down, 18 + 5 drops
    // to 18 and then to 17.
    const raise_case cases[] = {
        {16, 1, false, false, 17, 17},          {17, 1, true, false, 18, 18},
        {18, 1, true, false, 38, 38},           {18, 1, false, false, 24, 38},
        {18 + 69, 1, true, false, 107, 107},    {18 + 70, 1, true, false, 96, 96},
        {18 + 70, 1, false, false, 91, 96},     {18 + 90, 1, true, false, 109, 109},
        {18 + 99, 3, true, false, 118, 118},    {15, 0, true, false, 15, 15},
        {18 + 5, -1, true, false, 18, 18},      {18 + 5, -2, true, false, 17, 17},
        {16, 3, true, true, 18 + 10, 18 + 10},  // with maximize the plain steps apply
    };
    for (const raise_case &c : cases) {
        SCOPED_TRACE(c.value);
        SCOPED_TRACE(c.points);
        option(OPT_adult_maximize, c.maximize);
        // Repeated because some of the steps are random.
        for (int i = 0; i < 30; i++) {
            const int v = raise_stat_for_birth(c.value, c.points, c.take_maximum);
            EXPECT_GE(v, c.lowest);
            EXPECT_LE(v, c.highest);
        }
    }
}

TEST_F(Birth, HitPointsLieInTheirBandForEveryDie)
{
    // A hit die of 10 needs a level-50 total of 218..331; a die of 0 from the data counts as 1.
    struct die_case {
        int race_die, class_die, lowest, highest;
    };
    // The die is the race's plus the class's, so 9 and 9 roll with 18. A die of 1 can only give 1
    // for each of the fifty levels, which pins the total at 50.
    const die_case cases[] = {{10, 0, 218, 331}, {1, 0, 50, 50}, {0, 0, 50, 50}, {9, 9, 368, 581}};
    for (const die_case &c : cases) {
        SCOPED_TRACE(c.race_die + c.class_die);
        p_race_info[0].hit_die = static_cast<byte>(c.race_die);
        p_class_info[0].hit_die = static_cast<std::int16_t>(c.class_die);
        player->race_index = player->class_index = 0;
        roll_hit_points();
        EXPECT_EQ(player->level, 1);
        EXPECT_EQ(player->max_level, 1);
        // Level 1 gets the whole die without a roll.
        EXPECT_EQ(player->max_hp, std::max(c.race_die + c.class_die, 1));
        EXPECT_GE(player->level_hp[49], c.lowest);
        EXPECT_LE(player->level_hp[49], c.highest);
        // The table is cumulative: each level adds at least 1 and at most one full die to the
        // level before.
        for (int k = 1; k < 50; k++) {
            EXPECT_GT(player->level_hp[k], player->level_hp[k - 1]);
            EXPECT_LE(player->level_hp[k] - player->level_hp[k - 1], std::max(c.race_die + c.class_die, 1));
        }
    }
    EXPECT_EQ(player->exp_percent, p_race_info[0].experience_factor + p_class_info[0].experience_factor);
}

TEST_F(Birth, HitPointRollsReachBothEndsOfTheirBandAndNoFurther)
{
    // With small dice the band cuts into the common totals, so many rolls find its ends.
    struct band_case {
        int hit_die, lowest, highest;
    };
    // With a die of 2, the first level gives 2 and the other 49 average 1.5, so totals centre on
    // 75.5 with a deviation of 3.5. The ends 68 and 81 lie about two deviations out, and 3000
    // rolls reach them.
    const band_case cases[] = {{2, 68, 81}, {3, 87, 112}};
    for (const band_case &c : cases) {
        SCOPED_TRACE(c.hit_die);
        p_race_info[0].hit_die = static_cast<byte>(c.hit_die);
        p_class_info[0].hit_die = 0;
        player->race_index = player->class_index = 0;
        // The starting values lie outside what can be rolled, so the first roll replaces both.
        int lowest = 1 << 30, highest = 0;
        for (int i = 0; i < 3000; i++) {
            roll_hit_points();
            lowest = std::min<int>(lowest, player->level_hp[49]);
            highest = std::max<int>(highest, player->level_hp[49]);
        }
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
    }
}

TEST_F(Birth, HistoryFollowsTheRacesCharts)
{
    player->race_index = 1;   // charts 4 -> 2 -> 3
    for (int i = 0; i < 20; i++) {
        roll_background_history();
        const std::string history = player->history;
        // The first chart opens the text, so the row's sentence must stand at the very start.
        EXPECT_EQ(history.rfind("あなたは沼地の", 0), 0u) << history;
        // One row is chosen from each chart, so different rolls may give either ending.
        EXPECT_TRUE(history.find("長男です。") != std::string::npos || history.find("末っ子です。") != std::string::npos);
        EXPECT_NE(history.find("目をしていて、"), std::string::npos);
        EXPECT_GE(player->social_class, 1);
        EXPECT_LE(player->social_class, 100);
    }
}

TEST_F(Birth, AHistoryChartThatLoopsEndsAndTheTextIsCutBetweenCharacters)
{
    // Every row leads back to chart 1: the history stops after its chart limit, within
    // 250 bytes and never on half a character.
    for (int i = 0; i < game_limits->p_hist_count; i++) {
        p_hist_info[i].chart = 1;
        p_hist_info[i].next_chart = 1;
        // A large bonus in every row drives the social class past its upper limit, so the 100
        // checked below shows that it is held there.
        p_hist_info[i].bonus = 100;
    }
    player->race_index = 0;
    roll_background_history();
    const std::size_t length = std::strlen(player->history);
    // Strictly less, since the ending zero needs a byte of its own.
    EXPECT_LT(length, sizeof player->history);
    // Long enough to show that the loop filled the text and did not stop after a chart or two.
    EXPECT_GT(length, 200u);
    // Walks the text character by character, two bytes after a lead byte. Half a character at the
    // end would carry the index one past the length.
    std::size_t i = 0;
    while (i < length) i += is_sjis_lead_byte(static_cast<unsigned char>(player->history[i])) ? 2 : 1;
    EXPECT_EQ(i, length) << "the cut left half a character";
    EXPECT_EQ(player->social_class, 100);

    // A chart without a row for the roll ends the history at once.
    p_race_info[0].history_chart = 9;
    roll_background_history();
    EXPECT_STREQ(player->history, "");
}

TEST_F(Birth, StartingGoldFallsWithHighStatsAndRisesWithLowOnes)
{
    struct gold_case {
        std::int16_t stats[STAT_COUNT];
        int social;
        int lowest;   // without the 0..99
    };
    // Social class adds 6 gold a point. A statistic costs 10 for each point above 8 and pays 10
    // for each below, with steeper costs from 18 up. Six tens with social class 10 give 301 + 60 -
    // 120 = 241, so the gold lies in 241..340.
    const gold_case cases[] = {
        {{10, 10, 10, 10, 10, 10}, 10, 301 + 60 - 6 * 20},
        {{8, 8, 8, 8, 8, 8}, 1, 301 + 6},
        {{18 + 50, 18 + 20, 18 + 1, 18, 3, 17}, 50, 301 + 300 - 300 - 200 - 150 - 100 + 50 - 90},
        {{18 + 90, 18 + 90, 18 + 90, 18 + 90, 18 + 90, 18 + 90}, 1, 100},
    };
    for (const gold_case &c : cases) {
        std::memcpy(birth_rolled_stats, c.stats, sizeof birth_rolled_stats);
        player->social_class = static_cast<std::int16_t>(c.social);
        for (int i = 0; i < 20; i++) {
            roll_starting_gold();
            // The third case sums to -189. Even with 99 added it stays below the least gold, so
            // the result is exactly 100 with no random part.
            if (c.lowest <= 100) {
                EXPECT_EQ(player->gold, 100);
            } else {
                EXPECT_GE(player->gold, c.lowest);
                EXPECT_LE(player->gold, c.lowest + 99);
            }
        }
    }
}

TEST_F(Birth, AgeHeightAndWeightFollowTheSex)
{
    player->race_index = 1;   // Fenwalker: age 40+1..20; male 60/5 and 120/15; female 56/4 and 100/10
    player->sex_index = 1;
    roll_age_height_weight();
    EXPECT_GE(player->age, 41);
    EXPECT_LE(player->age, 60);
    // For a male this is four deviations below the mean of 120, so a failure points to the wrong
    // row of figures.
    EXPECT_GT(player->weight, 60);
    player->sex_index = 0;
    int heavier = 0;
    for (int i = 0; i < 40; i++) {
        roll_age_height_weight();
        // For a female, 130 is three deviations above the mean and is rarely passed. With the male
        // figures about ten of the forty would pass it.
        if (player->weight > 130) heavier++;
    }
    EXPECT_LT(heavier, 5) << "female weights centre on 100";
}

TEST_F(Birth, ThePreviousRollSwapsWithTheCurrentOne)
{
    player->age = 20;
    player->gold = 500;
    player->stat_maximum[STAT_DEX] = 15;
    copy_string_bounded(player->history, "一つ目", sizeof player->history);
    // Takes a copy, so the changes below touch only the current character until the swap.
    save_previous_roll();
    player->age = 30;
    player->gold = 900;
    player->stat_maximum[STAT_DEX] = 9;
    player->stat_current[STAT_DEX] = 9;
    copy_string_bounded(player->history, "二つ目", sizeof player->history);
    swap_with_previous_roll();
    EXPECT_EQ(player->age, 20);
    EXPECT_EQ(player->gold, 500);
    EXPECT_EQ(player->stat_maximum[STAT_DEX], 15);
    // The current value was never set to 15: the swap fills it from the stored maximum.
    EXPECT_EQ(player->stat_current[STAT_DEX], 15);
    EXPECT_STREQ(player->history, "一つ目");
    EXPECT_EQ(previous_roll.age, 30);
    // A second swap undoes the first, so neither roll is lost however often the player switches.
    swap_with_previous_roll();
    EXPECT_EQ(player->gold, 900);
    EXPECT_STREQ(player->history, "二つ目");
}

// ---------------------------------------------------------------- the kit

int pack_count_of(int tval)
{
    int n = 0;
    // The pack lies below the first equipment slot, so worn items are left out. The sum is of
    // items, not of slots.
    for (int slot = 0; slot < INVENTORY_FIRST_EQUIPMENT; slot++) {
        if (inventory[slot].kind && inventory[slot].tval == tval) n += inventory[slot].number;
    }
    return n;
}

TEST_F(Birth, TheStartingKitIsWornOrPackedAndKnown)
{
    player->class_index = 0;   // sword, hard armour, 1..3 potions
    // The armour's message does not fit beside the sword's, so the sword's waits at a
    // "-more-" prompt where it can be read.
    option(OPT_auto_more, false);
    // The one key answers the prompt. A second prompt would leave the script dry and fail the next
    // line.
    keys(" ");
    ASSERT_TRUE(finishes(give_starting_kit));
    EXPECT_EQ(inventory[24].tval, 23);
    EXPECT_EQ(inventory[24].number, 1);
    EXPECT_EQ(inventory[30].tval, 37);
    EXPECT_EQ(player->equipment_count, 2);
    const int potions = pack_count_of(75);
    EXPECT_GE(potions, 1);
    EXPECT_LE(potions, 3);
    // This counts used slots, so up to three potions in one stack are 1.
    EXPECT_EQ(player->pack_count, 1);
    // An object's weight is that of a single item, so the stack's weight is multiplied by its
    // number.
    EXPECT_EQ(player->pack_weight, inventory[24].weight + inventory[30].weight + potions * inventory[0].weight);
    EXPECT_TRUE(inventory[24].ident & IDENT_KNOWN);
    EXPECT_TRUE(object_info[inventory[0].kind].aware);
    // Worn items change the bonuses, the light and the mana. The kit only marks these for later
    // recalculation, and losing a mark would leave old figures in use.
    EXPECT_TRUE(player->pending_update & UPDATE_BONUSES);
    EXPECT_TRUE(player->pending_update & UPDATE_LIGHT_RADIUS);
    EXPECT_TRUE(player->pending_update & UPDATE_MAX_MANA);
    EXPECT_EQ(player->pending_window & 0xF, 0xFu);
    EXPECT_TRUE(player->pending_redraw & REDRAW_EQUIPMENT_GLYPHS);
    EXPECT_TRUE(player->pending_redraw & REDRAW_TIMED_RESISTS);
    // The wield message names the slot's label.
    ASSERT_EQ(watch.row0_at_waits.size(), 1u);
    EXPECT_NE(watch.row0_at_waits[0].find("(a)を打撃用に装備した。"), std::string::npos) << watch.row0_at_waits[0];
}

TEST_F(Birth, OddStartItemsNeitherOverwriteNorStackInASlot)
{
    class_start_item *items = p_class_info[0].start_items;
    // The fields are tval, sval, least number and greatest number. A slot takes one item, so the
    // second sword and the polearm go into the pack and the worn sword is not replaced.
    items[0] = {23, 1, 2, 2};   // two swords: one worn, one packed
    items[1] = {22, 2, 1, 1};   // a polearm for the same slot: packed
    // 4 to 2 is no range to roll in, so the least number, 4, is used.
    items[2] = {75, 1, 4, 2};   // a range given the wrong way round: its minimum
    items[3] = {80, 19, 0, 0};  // none at all
    player->class_index = 0;
    give_starting_kit();
    EXPECT_EQ(inventory[24].tval, 23);
    EXPECT_EQ(inventory[24].number, 1);
    EXPECT_EQ(pack_count_of(23), 1);
    EXPECT_EQ(pack_count_of(22), 1);
    EXPECT_EQ(pack_count_of(75), 4);
    EXPECT_EQ(pack_count_of(80), 0);
    EXPECT_EQ(player->equipment_count, 1);

    // A kind the data lacks is skipped.
    for (object_instance &o : inventory) o = object_instance{};
    *player = player_record{};
    items[0] = {23, 99, 1, 1};
    items[1] = items[2] = items[3] = class_start_item{};
    give_starting_kit();
    EXPECT_EQ(player->equipment_count, 0);
    EXPECT_EQ(player->pack_count, 0);
}

TEST_F(Birth, FoodAndTorchesGoIntoThePack)
{
    // The numbers and the fuel are random, so a single pass would check only one outcome of each.
    for (int i = 0; i < 10; i++) {
        for (object_instance &o : inventory) o = object_instance{};
        *player = player_record{};
        give_starting_food_and_torches();
        ASSERT_EQ(player->pack_count, 2);
        const object_instance &food = inventory[0];
        const object_instance &torch = inventory[1];
        EXPECT_EQ(food.tval, 80);
        EXPECT_EQ(food.sval, 35);
        EXPECT_GE(food.number, 3);
        EXPECT_LE(food.number, 7);
        EXPECT_EQ(torch.tval, 39);
        EXPECT_EQ(torch.sval, 0);
        EXPECT_GE(torch.number, 3);
        EXPECT_LE(torch.number, 7);
        // The fuel starts at 1500 and grows in steps of 500 up to 3500, so 2000 is possible and
        // 1700 is not.
        EXPECT_EQ((torch.timeout - 1500) % 500, 0);
        EXPECT_GE(torch.timeout, 1500);
        EXPECT_LE(torch.timeout, 3500);
        EXPECT_TRUE(torch.ident & IDENT_KNOWN);
    }
}

// ---------------------------------------------------------------- the record and options

TEST_F(Birth, ResetWipesTheRecordAndTheWorldsMemoryOfTheLastCharacter)
{
    // Fills the record and the tables with marks that a new character must not inherit. The choice
    // of sex, race and class is set as well, to show that it is spared.
    player->sex_index = 1;
    player->race_index = 1;
    player->class_index = 1;
    player->gold = 777;
    player->history[0] = 'x';
    inventory[5].kind = 3;
    artifact_info[1].created = 1;
    object_info[3].aware = object_info[3].tried = 1;
    monster_info[1].alive = 4;
    ghost_bone_number = 9;
    theft_alarm = 30;
    exploration_counter = 50;
    object_level = 12;
    quest_info[0].quest_kind = 3;
    player->guild_quest_level = 5;

    reset_player_record();
    // The menus set these three before the record is wiped, so the wipe has to carry them across.
    EXPECT_EQ(player->sex_index, 1);
    EXPECT_EQ(player->race_index, 1);
    EXPECT_EQ(player->class_index, 1);
    EXPECT_EQ(player->gold, 0);
    EXPECT_EQ(player->history[0], '\0');
    EXPECT_EQ(player->food, 9999);
    EXPECT_EQ(player->spell_learn_order[64], SPELL_ORDER_FREE);
    EXPECT_EQ(inventory[5].kind, 0);
    EXPECT_EQ(artifact_info[1].created, 0);
    EXPECT_EQ(object_info[3].aware, 0);
    EXPECT_EQ(object_info[3].tried, 0);
    EXPECT_EQ(monster_info[1].alive, 0);
    EXPECT_EQ(ghost_bone_number, 0);
    EXPECT_EQ(theft_alarm, 0);
    EXPECT_EQ(exploration_counter, 0);
    EXPECT_EQ(object_level, 0);
    EXPECT_EQ(quest_info[0].quest_kind, 0);
    EXPECT_EQ(player->guild_quest_level, 0);
    // Index 0 is passed over. The limit on living monsters is put back for each race: one for a
    // unique and 100 for the rest.
    for (int r = 1; r < game_limits->monster_count; r++) {
        EXPECT_EQ(monster_info[r].max_alive, (monster_info[r].flags[0] & RF1_UNIQUE) ? 1 : 100) << r;
    }
    for (int q = 0; q < game_limits->quest_count; q++) {
        const quest_entry &quest = quest_info[q];
        // Fixed quests belong to the data and go back to their base level with no kills, while the
        // other kind, given to quest 0 above, is cleared.
        if (quest.quest_kind == QUEST_FIXED || quest.quest_kind == QUEST_FIXED_UNIQUE) {
            EXPECT_EQ(quest.active_level, quest.base_level);
            EXPECT_EQ(quest.killed, 0);
        }
    }
}

TEST_F(Birth, BirthOptionsBecomeAdultOnesAndCheatsBecomeScoreMarks)
{
    for (int k = 0; k < 32; k++) {
        // The two source groups get different patterns, every second and every third option, so
        // that mixing them up would show.
        player_settings.option_bytes[128 + k] = static_cast<std::uint8_t>(k % 2);
        player_settings.option_bytes[160 + k] = static_cast<std::uint8_t>(k % 3 == 0);
        // The targets start at 7, which neither pattern can give, so an option that was not copied
        // is found out.
        player_settings.option_bytes[192 + k] = 7;
        player_settings.option_bytes[224 + k] = 7;
    }
    copy_birth_options_to_adult();
    for (int k = 0; k < 32; k++) {
        EXPECT_EQ(player_settings.option_bytes[192 + k], k % 2) << k;
        EXPECT_EQ(player_settings.option_bytes[224 + k], k % 3 == 0) << k;
    }
}

TEST_F(Birth, SquelchSettingsAreClearedUnlessKept)
{
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        // The three settings are marked again in each round, because the round without the option
        // clears them.
        object_info[2].squelch = 3;
        squelch_level[4] = 2;
        ego_item_info[1].squelch = 1;
        option(OPT_birth_retain_squelch, keep);
        // Choosing the three entries is enough: the settings are cleared on the way to the roll
        // screen, before the character is accepted.
        keys("aaa");
        EXPECT_FALSE(finishes([&] { run_birth_screens(); }));
        EXPECT_EQ(object_info[2].squelch, keep ? 3 : 0);
        EXPECT_EQ(squelch_level[4], keep ? 2 : 0);
        EXPECT_EQ(ego_item_info[1].squelch, keep ? 1 : 0);
    }
}

TEST_F(Birth, TheJournalStartsWithItsHeader)
{
    option(OPT_birth_take_notes, true);
    keys("aab" "\r" "nMirel\r" "y");
    ASSERT_TRUE(finishes(create_new_character));
    ASSERT_NE(notes_file, nullptr);
    // The file is still open for writing, so its buffer must be flushed before the file is read by
    // name.
    std::fflush(notes_file);
    std::string text = data_test::read_bytes(notes_file_path);
    // A text file: its lines end in "\r\n" on Windows.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    const std::string rule(60, '=');
    const std::string expected_start = "平原の民の星読み、Mirel\n";
    EXPECT_EQ(text.substr(0, expected_start.size()), expected_start);
    // The quest line, the two rules and the column heads are searched for as one block, which also
    // checks their order and that nothing comes between them.
    EXPECT_NE(text.find("、アズラクルを倒すクエストを開始した。\n" + rule + "\n                   CHAR.  \n"
                        "|   TURN  | DEPTH |LEVEL| EVENT\n" + rule + "\n"),
              std::string::npos)
        << text;
}

TEST_F(Birth, TheMessageLogGetsItsSeparator)
{
    keys("aaa\rn\ry");
    ASSERT_TRUE(finishes(create_new_character));
    const char *const expected[] = {" ", "  ", "====================", "  ", " "};
    // Ages count back from the newest message at 0, so the oldest is at the count less one. The
    // separator must be the first five messages, and the loop walks from there towards the newest.
    int age = count_messages() - 1;
    ASSERT_GE(age, 4);
    for (const char *text : expected) EXPECT_STREQ(fetch_message_text(age--), text);
}

}  // namespace
