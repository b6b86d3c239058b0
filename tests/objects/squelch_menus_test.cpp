// The squelch menus over the test data set, played with scripted keys: the main menu's
// keys, the item sub-menu's settings, moves and autoinscriptions, the quality menu's
// rules for each row, the ego menu's list, lines and moves, and the file commands: a
// dump read back through the preference-file loader, appending, and names that would
// leave the user folder.
#include "objects/squelch_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/string_routines.h"
#include "data/data_lookups.h"
#include "objects/floor_piles.h"
#include "objects/object_names.h"
#include "objects/squelch.h"
#include "support/object_world.h"

namespace {

using object_world::data_set;
namespace fs = std::filesystem;

// Categories count from 0 at "a", so 16 is the letter q.
constexpr int CATEGORY_POTIONS = 16;   // "q"
// The potions by cost, as the item menu lists them: a, b, c, d.
constexpr int KIND_APPLE_JUICE = 40;
constexpr int KIND_HEALING = 41;
constexpr int KIND_LIFE = 42;
constexpr int KIND_AUGMENTATION = 43;

// Each test queues keys, runs a menu and then reads the screen rows, the settings or the files it
// left behind. The game is started once for the suite, so SetUp must bring settings, seen marks
// and the user folder back to a known state before each test.
class SquelchMenus : public object_world::started_game {
protected:
    static void SetUpTestSuite() { start_game(data_set::fixtures); }
    static void TearDownTestSuite() { stop_game(); }

    void SetUp() override
    {
        started_game::SetUp();
        reset_settings();
        // The default file names come from this: Hero.squ for squelch settings and Hero for
        // autoinscriptions.
        copy_string_bounded(player_settings.base_name, "Hero", sizeof player_settings.base_name);
        // Clearing every mark first leaves only the four potions below as seen, which fixes their
        // menu letters and leaves the other categories empty.
        for (int k = 1; k < game_limits->object_count; k++) object_info[k].runtime_flags = 0;
        for (int e = 0; e < game_limits->ego_item_count; e++) ego_item_info[e].seen = 0;
        for (int k : {KIND_APPLE_JUICE, KIND_HEALING, KIND_LIFE, KIND_AUGMENTATION}) {
            object_info[k].runtime_flags |= KIND_SEEN_MARK;
        }
        fill_squelch_categories();
        // Saving appends to an existing file, so a file left by an earlier test would break the
        // checks on a dump's start and on an empty folder.
        fs::remove_all(root / "user");
        fs::create_directories(root / "user");
    }

    void TearDown() override
    {
        reset_settings();
        started_game::TearDown();
    }

    static void reset_settings()
    {
        std::memset(squelch_level, 0, sizeof squelch_level);
        autoinscription_table = autoinscription_table_record{};
        for (int k = 0; k < game_limits->object_count; k++) object_info[k].squelch = 0;
        for (int e = 0; e < game_limits->ego_item_count; e++) ego_item_info[e].squelch = 0;
    }

    // Keys must be queued before the menu runs, since the menu call returns only once it has read
    // enough of them to leave.
    static void keys(const std::string &text) { push_script_keys(screen, text.c_str()); }
    static std::string row(int y) { return read_wanted_row(y); }

    static std::string read_file(const fs::path &path) { return data_test::read_text(path); }

    // Moving on by one character also counts overlapping matches; "aa" is found twice in "aaa".
    static int count_of(const std::string &text, const std::string &part)
    {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
        return n;
    }

    // Runs the main menu once with the keys; whether it asked to be shown again.
    static bool main_menu(const std::string &script)
    {
        keys(script);
        return run_squelch_main_menu();
    }

    // The added ESC ends the menu, so a script holds only the keys under test. Levels are not
    // cleared here and carry over from one call to the next.
    static void quality_menu(const std::string &script)
    {
        keys(script + "\x1b");
        run_quality_squelch_menu();
    }

    // Takes the category as an index from 0, not as its letter, and adds the closing ESC. Each
    // call starts again with the cursor on the first item.
    static void item_menu(int category, const std::string &script)
    {
        keys(script + "\x1b");
        run_item_squelch_menu(category);
    }
};

TEST_F(SquelchMenus, TheMainMenuShowsAgainAfterEachCommandAndLeavesOnOtherKeys)
{
    // False means the menu was left and true that it wants to be shown again. The categories run
    // from a to t, index 19, so u is the first letter past them.
    EXPECT_FALSE(main_menu("\x1b"));
    EXPECT_FALSE(main_menu("u")) << "past the last category";
    EXPECT_FALSE(main_menu("x"));
    EXPECT_FALSE(main_menu("!"));
    // The script's ESC closes the sub-menu, not the main menu, so the result is still true.
    EXPECT_TRUE(main_menu("Q\x1b"));
    EXPECT_TRUE(main_menu("E\x1b"));
    EXPECT_TRUE(main_menu("q\x1b")) << "a lower-case letter is always a category";
    EXPECT_EQ(row(1).substr(0, 6), "CTRL-N");
    EXPECT_EQ(row(5).substr(0, 5), "a)'N'") << "the potions";
    EXPECT_TRUE(main_menu("s\x1b"));
    EXPECT_EQ(row(5).substr(0, 30), "No known objects of this type.") << "no food seen yet";

    keys("\x1b");
    run_squelch_main_menu();
    // Category a stands on screen row 3, so t, nineteen further on, stands on row 22.
    EXPECT_EQ(row(3).substr(0, 12), "[a] Missiles");
    EXPECT_EQ(row(22).substr(0, 17), "[t] Miscellaneous");
    EXPECT_NE(row(3).find("Commands:"), std::string::npos);
    EXPECT_NE(row(14).find("     :*includes squelching opened chests."), std::string::npos);
}

TEST_F(SquelchMenus, TheItemMenuSetsSquelchAndAutoinscriptions)
{
    item_menu(CATEGORY_POTIONS, "");
    EXPECT_EQ(row(5).substr(0, 5), "a)'N'");
    EXPECT_NE(row(8).find("d)'N'"), std::string::npos);
    EXPECT_NE(row(4).find("Current Autoinscription: [None]"), std::string::npos);

    // Life is set to squelch (3), Augmentation below it to 1; then 8 goes up to Life, where +
    // wraps 3 to 0, and up again to Healing, where + makes 0 into 1. The literals are split
    // because a hex escape would otherwise swallow a digit after it.
    item_menu(CATEGORY_POTIONS, "c\x13" "2\x0c" "8+" "8+");
    EXPECT_EQ(object_info[KIND_LIFE].squelch, 0) << "squelch, then + wraps to none";
    EXPECT_EQ(object_info[KIND_AUGMENTATION].squelch, 1);
    EXPECT_EQ(object_info[KIND_HEALING].squelch, 1);
    EXPECT_EQ(object_info[KIND_APPLE_JUICE].squelch, 0);
    EXPECT_NE(row(6).find("b)'L'"), std::string::npos) << row(6);
    // Healing goes from 1 back to 0. Moving up to apple juice, - wraps 0 to 3, and the last key
    // then sets 2 directly.
    item_menu(CATEGORY_POTIONS, "b-" "8-" "\x01");
    EXPECT_EQ(object_info[KIND_HEALING].squelch, 0);
    EXPECT_EQ(object_info[KIND_APPLE_JUICE].squelch, 2) << "- wraps to squelch, then always pick up";
    item_menu(CATEGORY_POTIONS, "8\x0e");
    EXPECT_EQ(object_info[KIND_AUGMENTATION].squelch, 0) << "up from the first wraps to the last";

    // Enter on d opens the inscription prompt, !k is the text and the second Enter stores it.
    item_menu(CATEGORY_POTIONS, "d\r!k\r");
    EXPECT_STREQ(get_autoinscription_text(KIND_AUGMENTATION), "!k");
    EXPECT_NE(row(4).find("Current Autoinscription: !k"), std::string::npos) << row(4);

    // An empty category says so and takes no other key.
    item_menu(0, "\x13" "2");
    EXPECT_EQ(row(5).substr(0, 30), "No known objects of this type.");
}

TEST_F(SquelchMenus, TheQualityMenuKeepsEachRowToItsLevels)
{
    // 6 and 4 step the level up and down and stop at 5 and 0; c, v, g, w and a set 1 to 5 on the
    // current row. 2, space and Enter move down, 8 and - move up. Capitals act on the whole table,
    // but rows 18 and 19 take V as 0 because they have no level 2, and row 20 changes to 6 only
    // through O, wherever the cursor is.
    const struct {
        const char *keys;
        std::vector<std::pair<int, int>> levels;   // row, level
    } cases[] = {
        {"666", {{0, 3}}},
        {"6666666", {{0, 5}}},
        {"64", {{0, 0}}},
        {"4", {{0, 0}}},
        {"c", {{0, 1}}},
        {"w", {{0, 4}}},
        {"2v", {{1, 2}}},
        {"8", {}},
        {"8c", {{21, 1}}},   // up from the first row wraps to the last
        {"-a", {{21, 5}}},
        {" a", {{1, 5}}},
        {"\r\rg", {{2, 3}}},
        {"A", {{0, 5}, {18, 5}, {19, 5}, {20, 0}, {22, 5}, {23, 5}}},
        {"V", {{0, 2}, {18, 0}, {19, 0}, {20, 0}, {23, 2}}},
        {"O", {{20, 6}, {0, 0}}},
        {"NO", {{20, 6}}},
    };
    for (const auto &c : cases) {
        // Each case starts from cleared levels, and the cursor starts on row 0 at every run, so
        // the row numbers can be counted from the keys.
        std::memset(squelch_level, 0, sizeof squelch_level);
        quality_menu(c.keys);
        for (const auto &[r, level] : c.levels) EXPECT_EQ(squelch_level[r], level) << c.keys << " row " << r;
    }

    // Rings and amulets take none, cursed or all; opened chests none or O.
    const std::string to_rings(18, '2');
    // Eighteen moves down from row 0 reach row 18, the rings. The levels are cleared only here, so
    // each run below goes on from the last: 0 to 1, 1 to 5, then 5 stays at the top, v is ignored
    // and 4 gives 1, and the last 4 gives 0.
    std::memset(squelch_level, 0, sizeof squelch_level);
    quality_menu(to_rings + "6");
    EXPECT_EQ(squelch_level[18], 1);
    quality_menu(to_rings + "6");
    EXPECT_EQ(squelch_level[18], 5);
    quality_menu(to_rings + "66v4");
    EXPECT_EQ(squelch_level[18], 1) << "v does nothing on rings; 4 from all goes to cursed";
    quality_menu(to_rings + "4");
    EXPECT_EQ(squelch_level[18], 0);
    // Two more moves down reach row 20, the opened chests, where one step goes straight from 0 to
    // 6 and one step back clears it.
    quality_menu(to_rings + "2" "2" "6");
    EXPECT_EQ(squelch_level[20], 6);
    quality_menu(to_rings + "2" "2" "a4");
    EXPECT_EQ(squelch_level[20], 0) << "a does nothing on the chest row, 4 clears it";
    // Level 6 belongs to the chest row alone. Lowering it elsewhere skips 5 and lands on 4, so a
    // stray value comes back into the normal range.
    squelch_level[5] = 6;
    quality_menu("22222" "4");
    EXPECT_EQ(squelch_level[5], 4) << "an O left on another row lowers to W";

    squelch_level[0] = 1;
    quality_menu("");
    // Table row r is drawn on screen row r + 2, so row 0 shows its level 1 as (C) here and row 21
    // is on screen row 23.
    EXPECT_EQ(row(2).substr(0, 10), "(C): Sword");
    EXPECT_NE(row(10).find("O  : Squelch Chests After Opening"), std::string::npos);
    EXPECT_EQ(row(23).substr(0, 17), "(N): Lite Sources");
}

TEST_F(SquelchMenus, TheEgoMenuListsSeenEgosByName)
{
    keys("\x1b");
    run_ego_squelch_menu();
    EXPECT_EQ(row(3).substr(0, 36), "You have not seen any ego-items yet.");

    // The list is sorted by name and not by number: egos 4, 2, 1, 3 fill screen rows 3 to 6, which
    // is why the checks below pair rows and numbers out of step.
    for (int e : {1, 2, 3, 4}) ego_item_info[e].seen = 1;
    // By name past "of the " and "of ": Brightness, Ill Omen, Keenness, Verdant Wyrm.
    keys("\x1b");
    run_ego_squelch_menu();
    EXPECT_EQ(row(3), "[ ] Lites of Brightness");
    EXPECT_EQ(row(4), "[ ] Maces, Polearms and Swords of Ill Omen");
    EXPECT_EQ(row(6), "[ ] DSMails of the Verdant Wyrm");

    keys("2 k \x1b");   // down to Ill Omen and toggle; K for Keenness and toggle
    run_ego_squelch_menu();
    EXPECT_EQ(ego_item_info[2].squelch, 1);
    EXPECT_EQ(ego_item_info[1].squelch, 1);
    EXPECT_EQ(ego_item_info[4].squelch, 0);
    EXPECT_EQ(row(4), "[*] Maces, Polearms and Swords of Ill Omen");

    // The bits set by the previous run are kept, so these toggles only add egos 3 and 4 to the two
    // already squelched.
    keys("1 7 \x1b");   // last, toggle; first, toggle
    run_ego_squelch_menu();
    EXPECT_EQ(ego_item_info[3].squelch, 1);
    EXPECT_EQ(ego_item_info[4].squelch, 1);
}

TEST_F(SquelchMenus, ASquelchFileRoundTripsThroughThePreferenceLoader)
{
    object_info[KIND_HEALING].squelch = 3;
    object_info[KIND_LIFE].squelch = 1;
    squelch_level[0] = 2;
    squelch_level[20] = 6;
    squelch_level[23] = 5;
    // S asks for a name, Enter takes the one offered and the space answers the "Hit a key"
    // message. Without that space the script would end before the menu does.
    EXPECT_TRUE(main_menu("S\r "));   // the default name, Hero.squ
    const fs::path file = root / "user" / "Hero.squ";
    ASSERT_TRUE(fs::exists(file));
    const std::string dump = read_file(file);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // dump begins with the heading.
    EXPECT_EQ(dump.rfind("\n\n# Squelch bits\n\n", 0), 0u);
    // The longer Q line starts with the kind's number and ends with its setting; the two-field
    // form below is a row and its level.
    EXPECT_NE(dump.find("Q:41:75:37:3\n"), std::string::npos);
    EXPECT_NE(dump.find("\n\n# squelch_level array\n\nQ:0:2\n"), std::string::npos);
    EXPECT_NE(dump.find("Q:23:5\n\n\n\n\n"), std::string::npos);
    EXPECT_NE(row(17).find("Squelch file saved successfully.  (Hit a key.)"), std::string::npos);

    // Wiping the settings first means that the values checked afterwards can come only from the
    // file.
    reset_settings();
    EXPECT_TRUE(main_menu("L\r "));
    EXPECT_NE(row(17).find("Squelch data loaded!  (Hit a key.)"), std::string::npos);
    EXPECT_EQ(object_info[KIND_HEALING].squelch, 3);
    EXPECT_EQ(object_info[KIND_LIFE].squelch, 1);
    EXPECT_EQ(squelch_level[0], 2);
    EXPECT_EQ(squelch_level[20], 6);
    EXPECT_EQ(squelch_level[23], 5);

    // A second save appends a second dump.
    EXPECT_TRUE(main_menu("S\r "));
    EXPECT_EQ(count_of(read_file(file), "# Squelch bits"), 2);

    // A failed load still waits for a key and still returns to the main menu, so the result is
    // true here too.
    EXPECT_TRUE(main_menu("Lnone.squ\r "));
    EXPECT_NE(row(17).find("Failed to load squelch file!  (Hit a key.)"), std::string::npos);
}

TEST_F(SquelchMenus, AnAutoinscriptionFileRoundTripsThroughThePreferenceLoader)
{
    ASSERT_TRUE(store_autoinscription_entry(KIND_HEALING, "@q1"));
    ASSERT_TRUE(store_autoinscription_entry(KIND_LIFE, "=g!k"));
    EXPECT_TRUE(main_menu("B\r "));
    const fs::path file = root / "user" / "Hero";
    ASSERT_TRUE(fs::exists(file));
    // The whole file is compared: one format line, then for each entry a comment with the kind's
    // name, a B line with its number and text, and a blank line.
    EXPECT_EQ(read_file(file),
              "# Format: B:[Item Kind]:[Inscription]\n\n"
              "# Autoinscription for Healing\nB:41:@q1\n\n"
              "# Autoinscription for Life\nB:42:=g!k\n\n");
    EXPECT_NE(row(16).find("Autoinscribe file saved successfully.  (Hit a key.)"), std::string::npos);

    // The table is emptied so that both texts must come back through the loader.
    autoinscription_table = autoinscription_table_record{};
    EXPECT_TRUE(main_menu("G\r "));
    EXPECT_NE(row(16).find("Autoinscribe data loaded!  (Hit a key.)"), std::string::npos);
    EXPECT_STREQ(get_autoinscription_text(KIND_HEALING), "@q1");
    EXPECT_STREQ(get_autoinscription_text(KIND_LIFE), "=g!k");
}

TEST_F(SquelchMenus, FileNamesStayInTheUserFolder)
{
    // One name for each way out of the folder: a parent step, an absolute path, a subfolder, the
    // parent itself and a drive prefix. Both save commands must refuse them before creating
    // anything.
    for (const char *name : {"../escape.squ", "/tmp/escape.squ", "sub/dir.squ", "..", "c:evil"}) {
        EXPECT_TRUE(main_menu(std::string("S") + name + "\r ")) << name;
        EXPECT_NE(row(17).find("Only a plain file name is allowed."), std::string::npos) << name;
        EXPECT_TRUE(main_menu(std::string("B") + name + "\r ")) << name;
    }
    EXPECT_FALSE(fs::exists(root / "escape.squ"));
    EXPECT_FALSE(fs::exists(root / "user" / "sub"));
    // An empty folder also rules out a file saved under a shortened or altered form of a refused
    // name.
    EXPECT_TRUE(fs::is_empty(root / "user"));

    EXPECT_TRUE(main_menu("S\x1b")) << "ESC at the name goes back";
    EXPECT_TRUE(fs::is_empty(root / "user"));
}

TEST_F(SquelchMenus, OpeningTheMenuPutsEveryPileInSquelchOrder)
{
    lay_out_level({
        "#####",
        "#.@.#",
        "#####"});
    object_instance potion{};
    init_object_from_kind(&potion, KIND_HEALING);
    object_instance food = object_of(TVAL_FOOD, 35);
    const int a = put_object_on_grid(1, 3, &food);
    const int b = put_object_on_grid(1, 3, &potion);
    // A new object goes to the front of its pile, so the potion, put down second, starts ahead of
    // the food.
    ASSERT_EQ(pile_at(1, 3), (std::vector<int>{b, a}));
    // Squelching applies only to kinds the player is aware of, so without this the potion would
    // keep its place.
    object_info[KIND_HEALING].aware = 1;
    // q opens the potions, b picks Healing and the control key sets it to 3. The first ESC leaves
    // the item menu, the second the main menu. The potion is only moved behind the food, not
    // deleted.
    keys("qb\x13\x1b\x1b");   // squelch healing potions, then leave
    open_squelch_menu();
    EXPECT_EQ(object_info[KIND_HEALING].squelch, 3);
    EXPECT_EQ(pile_at(1, 3), (std::vector<int>{a, b}));
}

}  // namespace
