// Tests of the preference files: field splitting, every line command, the condition
// language, reading files with conditions and includes from a scratch lib tree with
// pref/ and user/ folders, reports of broken lines, and the command menu file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/colors.h"
#include "core/core_state.h"
#include "core/interned_strings.h"
#include "core/key_text.h"
#include "core/keymaps.h"
#include "core/macros.h"
#include "core/message_log.h"
#include "data/data_state.h"
#include "frontend/headless/headless_term.h"
#include "magic/projection.h"
#include "objects/squelch.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "records/pref_conditions.h"
#include "records/pref_files.h"
#include "world/world_state.h"

namespace {

namespace fs = std::filesystem;

// Sizes of the small stand-alone tables the fixture installs. They are also the limits that lines
// are checked against: with 4 monsters the indexes run from 0 to 3, so "R:4:1:1" is an error.
// Changing a size means changing the boundary cases in BadLinesAreErrors.
constexpr int MONSTERS = 4, OBJECTS = 6, TERRAINS = 3, FLAVORS = 3;

// Gives each test a scratch tree with pref/ and user/ folders, a headless terminal, empty macro
// and message tables, and small data tables behind the game's global pointers. A test feeds in a
// single line through apply(), or writes files and loads them by name, then looks at the changed
// globals and at the message log. The globals point into members of this object, so they are valid
// only from SetUp to TearDown.
struct PrefFiles : ::testing::Test {
    headless_terminal *window = nullptr;
    fs::path root;
    std::string pref_text, user_text;
    char *saved_pref_folder = nullptr, *saved_user_folder = nullptr;

    limits_entry limits{};
    monster_entry monsters[MONSTERS]{};
    object_entry objects[OBJECTS]{};
    terrain_entry terrains[TERRAINS]{};
    flavor_entry flavors[FLAVORS]{};
    p_race_entry race{};
    p_class_entry player_class{};
    // Names are found by offset into this block. Offset 0 is an empty string and offset 1 is
    // "Dwarf", which is why SetUp sets race.name to 1; class_names is laid out the same way.
    char race_names[16] = "\0Dwarf";
    char class_names[16] = "\0Warrior";

    void SetUp() override
    {
        // The process id separates test programs running at the same time, and the counter
        // separates the tests within one process.
        static int run = 0;
        root = fs::temp_directory_path() /
               ("tarnwelkin_pref_" + std::to_string(getpid()) + "_" + std::to_string(run++));
        fs::create_directories(root / "pref");
        fs::create_directories(root / "user");
        pref_text = (root / "pref").string();
        user_text = (root / "user").string();
        saved_pref_folder = pref_folder;
        saved_user_folder = user_folder;
        // The folder globals are plain char pointers into these strings, so pref_text and
        // user_text must not be changed or reallocated while a test runs.
        pref_folder = &pref_text[0];
        user_folder = &user_text[0];

        window = make_headless_terminal(80, 24);
        allocate_message_log();
        allocate_macro_table();
        allocate_interned_strings();
        // Clearing the whole record starts the test with its options off. It has to come before
        // the next line, which would otherwise be undone.
        std::memset(&player_settings, 0, sizeof player_settings);
        player_settings.option_bytes[OPT_auto_more] = 1;   // reports never wait for a key
        character_exists = true;
        player->dead = 0;

        limits.monster_count = MONSTERS;
        limits.object_count = OBJECTS;
        limits.terrain_count = TERRAINS;
        limits.flavor_count = FLAVORS;
        limits.p_race_count = 1;
        limits.p_class_count = 1;
        // Two kinds with the same tval and different svals, so that a Q line can be shown to pick
        // its object by that pair: 10:5 is object 2 and 10:6 is object 4.
        objects[2].tval = 10;
        objects[2].sval = 5;
        objects[4].tval = 10;
        objects[4].sval = 6;
        race.name = 1;
        player_class.name = 1;
        game_limits = &limits;
        monster_info = monsters;
        object_info = objects;
        terrain_info = terrains;
        flavor_info = flavors;
        p_race_info = &race;
        p_race_names = race_names;
        p_class_info = &player_class;
        p_class_names = class_names;
    }

    void TearDown() override
    {
        // The tables are members that die with the fixture, so the globals must not keep pointing
        // at them.
        game_limits = nullptr;
        monster_info = nullptr;
        object_info = nullptr;
        terrain_info = nullptr;
        flavor_info = nullptr;
        p_race_info = nullptr;
        p_race_names = nullptr;
        p_class_info = nullptr;
        p_class_names = nullptr;

        free_macros_and_keymaps();
        free_trigger_definitions();
        free_interned_strings();
        reset_command_menus();
        release_message_log();
        free_headless_terminal(window);
        character_exists = false;
        std::memset(&player_settings, 0, sizeof player_settings);
        std::memset(squelch_level, 0, sizeof squelch_level);
        std::memset(&autoinscription_table, 0, sizeof autoinscription_table);
        std::memset(effect_visual_table, 0, sizeof effect_visual_table);
        std::memset(tval_color_table, 0, sizeof tval_color_table);
        std::memset(macro_action_buffer, 0, sizeof macro_action_buffer);
        reset_color_table();

        // pref_text and user_text are about to be destroyed, so the earlier folder pointers go
        // back first.
        pref_folder = saved_pref_folder;
        user_folder = saved_user_folder;
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing a
        // filesystem error out of TearDown.
        fs::remove_all(root, ignored);
    }

    static int apply(const std::string &line)
    {
        // apply_pref_line takes a writable, terminated buffer, so the line is copied rather than
        // passed from a constant string.
        std::vector<char> buffer(line.begin(), line.end());
        buffer.push_back('\0');
        return apply_pref_line(buffer.data());
    }

    void write_file(const char *folder, const char *name, const std::string &text)
    {
        // Binary mode keeps the line ends and Shift-JIS bytes exactly as the test gives them.
        std::ofstream out(root / folder / name, std::ios::binary | std::ios::trunc);
        out << text;
    }

    std::string path_of(const char *folder, const char *name) const { return (root / folder / name).string(); }

    // Every message shown since the log was made, oldest first.
    static std::vector<std::string> messages()
    {
        std::vector<std::string> shown;
        // Age 0 is the newest message, so counting down from the highest age gives the order in
        // which they were shown.
        for (int age = count_messages() - 1; age >= 0; age--) shown.push_back(fetch_message_text(age));
        return shown;
    }

    static bool was_shown(const std::string &text)
    {
        // The whole message must match, not a part of it, so file paths and line numbers in the
        // expected text have to be exact.
        for (const std::string &m : messages())
            if (m == text) return true;
        return false;
    }

    static bool on(int option) { return player_settings.option_bytes[option] != 0; }
};

// --- field splitting ---

TEST_F(PrefFiles, SplitsFieldsAtColonsAndSlashesUpToTheMaximum)
{
    // Each case gives a text, the largest number of fields to split it into, and the fields
    // expected. Splitting leaves the escapes in place; a command that wants the plain character
    // removes them later, as the T line for "F:1" shows.
    struct split_case {
        const char *text;
        int maximum;
        std::vector<std::string> fields;
    } cases[] = {
        {"1:2:3", 3, {"1", "2", "3"}},
        {"1:2:3:4", 3, {"1", "2", "3:4"}},   // the last field takes the rest
        {"a/b", 2, {"a", "b"}},
        {"a\\:b:c", 2, {"a\\:b", "c"}},      // a backslash protects, and stays
        {"':':x", 2, {"':'", "x"}},          // a quoted character is ordinary
        {"'\\:':x", 2, {"'\\:'", "x"}},
        {"'ab:c", 2, {"'a'", "c"}},          // the byte after the quoted one becomes the quote
        {"1:", 3, {"1", ""}},
        {"", 3, {""}},
        {"表:x", 2, {"表", "x"}},            // its second byte is '\', which escapes nothing
        {"ソ/x", 2, {"ソ", "x"}},
        {"a\\", 2, {"a\\"}},                 // a backslash at the end does not run past it
        {"'", 2, {"'"}},
    };
    for (const split_case &c : cases) {
        std::string text = c.text;
        char *fields[PREF_MAX_FIELDS];
        int count = split_pref_fields(&text[0], c.maximum, fields);
        // A fatal check, because the loop below reads as many pointers as were counted and indexes
        // the expected fields with the same number.
        ASSERT_EQ(count, static_cast<int>(c.fields.size())) << c.text;
        for (int i = 0; i < count; i++) EXPECT_EQ(fields[i], c.fields[i]) << c.text << " field " << i;
    }
}

// --- the line commands ---

TEST_F(PrefFiles, EachLineCommandSetsWhatItSets)
{
    // Nonzero starting values make a write of zero visible. An R line with zeros keeps the colour
    // and symbol already there and "E:7:0" keeps 11, while "S:5:0:0" really stores zeros over the
    // two nines.
    monsters[1].shown_color = 7;
    monsters[1].shown_symbol = 'x';
    effect_visual_table[5] = {9, 9};
    tval_color_table[7] = 11;
    player_settings.option_bytes[OPT_ring_bell] = 1;

    // A line, the result apply_pref_line should give, and a check run straight after it. The cases
    // share state and depend on their order: the A line fills macro_action_buffer, which the C and
    // P lines after it then bind, and the X line for cheat_peek relies on the Y line before it.
    // Numbers may be hexadecimal, octal or decimal, so 012 is 10 and 35 is '#'. A tval is taken
    // modulo 128: 130 lands in slot 2.
    struct line_case {
        const char *line;
        int result;
        std::function<bool()> holds;
    } cases[] = {
        {"R:1:0x8A:0x40", 0, [&] { return monsters[1].shown_color == 0x8A && monsters[1].shown_symbol == '@'; }},
        {"R:1:0:0x41", 0, [&] { return monsters[1].shown_color == 0x8A && monsters[1].shown_symbol == 'A'; }},
        {"R:1:0:0", 0, [&] { return monsters[1].shown_color == 0x8A && monsters[1].shown_symbol == 'A'; }},
        {"K:2:3:0x21", 0, [&] { return objects[2].shown_color == 3 && objects[2].shown_symbol == '!'; }},
        {"F:1:4:35", 0, [&] { return terrains[1].shown_color == 4 && terrains[1].shown_symbol == '#'; }},
        {"L:2:012:0x3F", 0, [&] { return flavors[2].shown_color == 10 && flavors[2].shown_symbol == '?'; }},
        {"S:5:0:0", 0, [&] { return effect_visual_table[5].attr == 0 && effect_visual_table[5].ch == 0; }},
        {"S:255:0x81:0x2A", 0, [&] { return effect_visual_table[255].attr == 0x81 && effect_visual_table[255].ch == '*'; }},
        {"E:130:3", 0, [&] { return tval_color_table[2] == 3; }},
        {"E:7:0", 0, [&] { return tval_color_table[7] == 11; }},
        {"B:3:@r1", 0, [&] { return get_autoinscription_text(3) && std::strcmp(get_autoinscription_text(3), "@r1") == 0; }},
        {"B:3:", 0, [&] { return get_autoinscription_text(3) == nullptr; }},
        {"Q:20:6", 0, [&] { return squelch_level[20] == 6; }},
        {"Q:23:1", 0, [&] { return squelch_level[23] == 1; }},
        {"Q:2:10:5:3", 0, [&] { return objects[2].squelch == 3; }},
        {"Q:4:10:5:1", 0, [&] { return objects[2].squelch == 1 && objects[4].squelch == 0; }},   // moved kind
        {"Q:99:10:6:2", 0, [&] { return objects[4].squelch == 2; }},
        {"A:\\e;1", 0, [&] { return std::strcmp(macro_action_buffer, "\x1b;1") == 0; }},
        {"C:0:1", 0, [&] { return find_keymap_action(0, '1') && std::strcmp(find_keymap_action(0, '1'), "\x1b;1") == 0; }},
        {"C:1:^k", 0, [&] { return find_keymap_action(1, 11) && std::strcmp(find_keymap_action(1, 11), "\x1b;1") == 0; }},
        {"P:^a", 0, [&] { int n = find_macro("\x01"); return n >= 0 && std::strcmp(macro_table.actions[n], "\x1b;1") == 0; }},
        {"V:3:1:0x10:0x20:255", 0, [&] {
             // The fields after the index 3 are the text index and then red, green and blue, so
             // 0x10 and 0x20 arrive as 16 and 32.
             return color_table[3].text_index == 1 && color_table[3].red == 16 && color_table[3].green == 32 &&
                    color_table[3].blue == 255;
         }},
        {"T:&^#:CS:control:shift", 0, [&] {
             // A template line lists one letter per modifier and then one name per letter: C goes
             // with control and S with shift, at index 1.
             return macro_trigger_table.trigger_template && std::strcmp(macro_trigger_table.trigger_template, "&^#") == 0 &&
                    std::strcmp(macro_trigger_table.modifier_chars, "CS") == 0 &&
                    std::strcmp(macro_trigger_table.modifier_names[1], "shift") == 0;
         }},
        {"T:F\\:1:3B", 0, [&] {
             // The escaped colon belongs to the name, which is stored as "F:1". With a single key
             // code the shifted code is the same as the plain one; the next case gives F2 a
             // shifted code of its own.
             return macro_trigger_table.trigger_count == 1 && std::strcmp(macro_trigger_table.trigger_names[0], "F:1") == 0 &&
                    std::strcmp(macro_trigger_table.trigger_shifted[0], "3B") == 0;
         }},
        {"T:F2:3C:55", 0, [&] { return std::strcmp(macro_trigger_table.trigger_shifted[1], "55") == 0; }},
        {"T:lonely", 0, [&] { return macro_trigger_table.trigger_count == 2; }},
        {"X:ring_bell", 0, [&] { return !on(OPT_ring_bell); }},
        {"Y:depth_in_feet", 0, [&] { return on(OPT_depth_in_feet); }},
        {"Y:no_such_option", 0, [&] { return true; }},
        {"Y:adult_ironman", 0, [&] { return !on(OPT_adult_ironman); }},   // adult copies are not set by lines
        {"Y:cheat_peek", 0, [&] { return on(OPT_cheat_peek) && on(OPT_score_peek); }},
        {"X:cheat_peek", 0, [&] { return !on(OPT_cheat_peek) && on(OPT_score_peek); }},
        {"W:1:6:1", 0, [&] { return player_settings.window_content_flags[1] == 0x40; }},
        {"W:7:0:5", 0, [&] { return player_settings.window_content_flags[7] == 0x01; }},
        {"W:1:6:0", 0, [&] { return player_settings.window_content_flags[1] == 0; }},
        {"W:1:4:1", 0, [&] { return player_settings.window_content_flags[1] == 0; }},   // unnamed flag
        {"M:10:r", 0, [&] { return look_up_type_color(10) == parse_color_letter('r'); }},
        {"T:&^#:CS:control:shift:extra", 1, [&] { return macro_trigger_table.trigger_template == nullptr; }},   // afresh
    };
    for (const line_case &c : cases) {
        EXPECT_EQ(apply(c.line), c.result) << c.line;
        EXPECT_TRUE(c.holds()) << c.line;
    }
}

TEST_F(PrefFiles, BadLinesAreErrors)
{
    // Many entries sit just outside a limit whose last good value is accepted in the test above,
    // such as S:255 against S:256 or Q:23 against Q:24. The index 4294967297 is 2 to the 32nd plus
    // 1, which would become the valid monster 1 if it were cut to 32 bits. Conditions and includes
    // are errors here because a single line has no file around it.
    const char *bad[] = {
        "", "R", "R1:2:3", "Z:1", "?:1", "%:x.prf",
        "R:4:1:1", "R:-1:1:1", "R:1:2", "K:6:1:1", "F:3:1:1", "L:3:1:1", "R:4294967297:1:1",
        "S:256:1:1", "S:-1:1:1",
        "E:-3:3", "E:1",
        "B:0:x", "B:6:x", "B:x",
        "Q:24:1", "Q:-1:1", "Q:1:7", "Q:1:2:3", "Q:1:99:99:1", "Q:2:10:5:4", "Q:1:2:3:4:5",
        "C:0:ab", "C:2:a", "C:0:", "C:0",
        "V:256:1:1:1:1", "V:3:1:2",
        "W:0:1:1", "W:8:1:1", "W:1:32:1", "W:1:1",
        "M:10:z", "M:10:", "M:30:r", "M:-1:r",
    };
    for (const char *line : bad) EXPECT_EQ(apply(line), 1) << line;
    EXPECT_EQ(look_up_type_color(10), 1);   // unchanged: still white
    // "W:0:1:1" was in the list, so the main window's word must have stayed empty.
    EXPECT_EQ(player_settings.window_content_flags[0], 0u);
}

TEST_F(PrefFiles, FullMacroTableIsALineErrorNotTheEndOfTheGame)
{
    for (int i = 0; i < MAX_MACROS; i++) {
        // The control byte in front keeps these triggers apart from "zz", and the number makes
        // every one different, so the table fills with exactly MAX_MACROS entries.
        std::string trigger = "\x1f" + std::to_string(i);
        ASSERT_EQ(define_macro(trigger.c_str(), "x"), 0);
    }
    EXPECT_EQ(apply("A:y"), 0);
    // A new trigger needs a free slot, so this fails; replacing the action of a trigger already in
    // the table needs none and still works below.
    EXPECT_EQ(apply("P:zz"), 1);
    EXPECT_TRUE(was_shown("Too many macros!"));
    EXPECT_LT(find_macro("zz"), 0);
    EXPECT_EQ(apply("P:\\x1f0"), 0);   // an existing trigger still gets its new action
    // The trigger is the byte 0x1f followed by the digit 0, the first one defined in the loop. The
    // literal is split so that the digit is not read as part of the hex escape.
    EXPECT_STREQ(macro_table.actions[find_macro("\x1f" "0")], "y");
}

TEST_F(PrefFiles, FullTriggerTableIsReported)
{
    for (int i = 0; i < MAX_MACRO_TRIGGERS; i++) ASSERT_EQ(apply("T:K" + std::to_string(i) + ":" + std::to_string(i)), 0);
    EXPECT_EQ(apply("T:one_more:99"), 1);
    EXPECT_TRUE(was_shown("Too many macro triggers!"));
    // The refused line must not have raised the count past the end of the table.
    EXPECT_EQ(macro_trigger_table.trigger_count, MAX_MACRO_TRIGGERS);
}

TEST_F(PrefFiles, TemplateWithMoreModifiersThanTheTableHoldsIsRefused)
{
    // Letters and names agree, 13 of each, so it is their number alone that makes the line fail.
    std::string line = "T:&#:ABCDEFGHIJKLM";   // 13 modifiers
    for (int i = 0; i < 13; i++) line += ":m" + std::to_string(i);
    EXPECT_EQ(apply(line), 1);
    EXPECT_EQ(macro_trigger_table.trigger_template, nullptr);
}

// --- conditions ---

TEST_F(PrefFiles, ExpressionValues)
{
    // The fixture does not reset the player's level, so the test puts it back itself.
    std::int16_t saved_level = player->level;
    player->level = 7;
    player->race_index = 0;
    player->class_index = 0;
    std::strcpy(player_settings.base_name, "Kiri");
    // Results are text: "1" and "0" for true and false, or a marker for a malformed expression. An
    // unknown operator gives "?o?o?" and a missing closing bracket "?x?x?", even when an inner
    // expression is closed, as in "[EQU a [AND 1]". LEQ and GEQ are strict despite their names:
    // equal operands give "0", and with three operands each must be greater than the one before
    // for LEQ.
    struct expression_case {
        const char *text;
        const char *value;
    } cases[] = {
        {"[EQU $SYS win]", "1"},
        {"[EQU $SYS mac]", "0"},
        {"[LEQ 1 1]", "0"},
        {"[LEQ 1 2 3]", "1"},
        {"[LEQ 1 3 2]", "0"},
        {"[GEQ 2 1]", "1"},
        {"[GEQ 1 1]", "0"},
        {"[AND]", "1"},
        {"[IOR]", "0"},
        {"[AND 1 0 1]", "0"},
        {"[IOR 0 0 x]", "1"},
        {"[NOT 0]", "1"},
        {"[NOT 1]", "0"},
        {"[EQU a a a]", "1"},
        {"[EQU a a b]", "0"},
        {"[IOR 0 [EQU a a]]", "1"},
        {"[AND [NOT [EQU $RACE Dwarf]] 1]", "0"},
        {"[EQU $CLASS Warrior]", "1"},
        {"[FOO 1 0]", "?o?o?"},
        {"[]", "?o?o?"},
        {"[AND 1", "?x?x?"},
        {"[EQU a [AND 1]", "?x?x?"},
        // An empty operand (a blank before "]", or a byte no token may hold) decides
        // nothing, but the operand after it is compared with it.
        {"[IOR ]", "0"},
        {"[NOT ]", "1"},
        {"[AND 1 ]", "1"},
        {"[EQU a ]", "1"},
        {"[GEQ b ]", "1"},
        {"[EQU a 日 a]", "0"},
        {"$VERSION", "0.4.1"},
        {"$LEVEL", "07"},
        {"$PLAYER", "Kiri"},
        {"$GRAF", "old"},
        {"$NOPE", "?o?o?"},
        {"   word rest", "word"},
        {"", ""},
    };
    for (const expression_case &c : cases) {
        std::string text = c.text;
        // Evaluation moves the cursor through the text, so every case works on a writable copy of
        // its own.
        char *cursor = &text[0];
        char terminator = 'x';
        EXPECT_STREQ(evaluate_pref_expression(&cursor, &terminator), c.value) << c.text;
    }
    player->level = saved_level;
}

TEST_F(PrefFiles, ExpressionReportsWhatEndedItsOperand)
{
    std::string text = "[AND 1] rest";
    char *cursor = &text[0];
    char terminator = 0;
    EXPECT_STREQ(evaluate_pref_expression(&cursor, &terminator), "1");
    // The byte that ended the operand is passed back and stepped over, so the second call starts
    // at "rest" and ends at the terminator.
    EXPECT_EQ(terminator, ' ');
    EXPECT_STREQ(evaluate_pref_expression(&cursor, &terminator), "rest");
    EXPECT_EQ(terminator, '\0');
}

TEST_F(PrefFiles, ConditionsSkipLinesOnlyWhileTheirValueIsZero)
{
    write_file("pref", "never.prf", "Y:auto_haggle\n");
    // The mac condition is "0", so the three lines after it are skipped: never.prf is not read and
    // the Z line causes no report. The last two conditions are malformed and give a marker instead
    // of "0", so the lines below them apply.
    write_file("pref", "cond.prf",
               "# a comment\n"
               "?:[EQU $SYS win]\n"
               "Y:ring_bell\n"
               "?:[EQU $SYS mac]\n"
               "Y:quick_messages\n"
               "%:never.prf\n"
               "Z:not even looked at\n"
               "?:[FOO]\n"
               "Y:show_labels\n"
               "?:[AND 1\n"
               "Y:show_weights\n");
    EXPECT_EQ(load_pref_file("cond.prf"), 0);
    EXPECT_TRUE(on(OPT_ring_bell));
    EXPECT_FALSE(on(OPT_quick_messages));
    EXPECT_FALSE(on(OPT_auto_haggle));
    EXPECT_TRUE(on(OPT_show_labels));
    EXPECT_TRUE(on(OPT_show_weights));
    EXPECT_TRUE(messages().empty());
}

// --- files: includes, reports, the two copies ---

TEST_F(PrefFiles, IncludesReadBothCopiesOfTheNamedFile)
{
    write_file("pref", "main.prf", "Y:ring_bell\n%:sub.prf\nY:show_labels\n");
    write_file("pref", "sub.prf", "Y:quick_messages\n");
    write_file("user", "sub.prf", "Y:depth_in_feet\n");
    EXPECT_EQ(load_pref_file("main.prf"), 0);
    // One option from before the include, one from each copy of sub.prf, and one from after it
    // show that nothing was left out and that reading goes on in main.prf.
    for (int option : {OPT_ring_bell, OPT_quick_messages, OPT_depth_in_feet, OPT_show_labels}) EXPECT_TRUE(on(option));
}

TEST_F(PrefFiles, AnIncludeLoopStopsWithAReportAndTheRestApplies)
{
    write_file("pref", "loop_a.prf", "%:loop_b.prf\nY:ring_bell\n");
    write_file("pref", "loop_b.prf", "Y:quick_messages\n%:loop_a.prf\nY:show_labels\n");
    write_file("pref", "self.prf", "%:self.prf\nY:depth_in_feet\n");

    EXPECT_EQ(load_pref_file("loop_a.prf"), 0);   // the broken line is loop_b's
    EXPECT_TRUE(on(OPT_ring_bell));
    EXPECT_TRUE(on(OPT_quick_messages));
    EXPECT_TRUE(on(OPT_show_labels));
    EXPECT_TRUE(was_shown("'loop_a.prf'は読み込み中なので取り込みません。"));
    EXPECT_TRUE(was_shown("ファイル'" + path_of("pref", "loop_b.prf") + "'の1行でエラー番号1のエラー."));

    // Here the refused include stands in the loaded file itself, so the load returns 1, unlike the
    // loop above.
    EXPECT_EQ(load_pref_file("self.prf"), 1);
    EXPECT_TRUE(on(OPT_depth_in_feet));
    EXPECT_TRUE(was_shown("'self.prf'は読み込み中なので取り込みません。"));
}

TEST_F(PrefFiles, IncludeDepthIsBounded)
{
    // Each file of the chain turns one option on and includes the next.
    const int options[] = {OPT_ring_bell, OPT_quick_messages, OPT_depth_in_feet, OPT_show_labels, OPT_show_weights,
                           OPT_show_choices, OPT_show_details, OPT_show_flavors, OPT_auto_haggle, OPT_easy_open};
    // The chain has to be longer than PREF_INCLUDE_DEPTH, or the report checked at the end would
    // not appear.
    const int chain = sizeof options / sizeof options[0];
    for (int i = 0; i < chain; i++) {
        std::string text = "Y:" + std::string(option_table[options[i]].name) + "\n";
        if (i + 1 < chain) text += "%:d" + std::to_string(i + 1) + ".prf\n";
        write_file("pref", ("d" + std::to_string(i) + ".prf").c_str(), text);
    }
    load_pref_file("d0.prf");
    // File d0 counts as the first level, so files d0 up to PREF_INCLUDE_DEPTH - 1 are read and the
    // next one is refused by name.
    for (int i = 0; i < chain; i++) EXPECT_EQ(on(options[i]), i < PREF_INCLUDE_DEPTH) << "file d" << i;
    EXPECT_TRUE(was_shown("取り込みが深すぎるので'd" + std::to_string(PREF_INCLUDE_DEPTH) + ".prf'は読みません。"));
}

TEST_F(PrefFiles, IncludesThatFanOutStopWhenTheLoadHasDoneItsWork)
{
    // Eight files, each naming the next ten times: within the depth, but ten million
    // files in all.
    for (int i = 0; i < 8; i++) {
        std::string text = "Y:ring_bell\n";
        if (i + 1 < 8)
            for (int n = 0; n < 10; n++) text += "%:f" + std::to_string(i + 1) + ".prf\n";
        // Placed after all ten includes of the first file, this line is reached only if the whole
        // fan-out is worked through.
        if (i == 0) text += "Y:show_labels\n";
        write_file("pref", ("f" + std::to_string(i) + ".prf").c_str(), text);
    }
    EXPECT_EQ(load_pref_file("f0.prf"), 1);
    EXPECT_TRUE(on(OPT_ring_bell));
    // The work ran out deep down, so the first file's last line was never reached.
    EXPECT_FALSE(on(OPT_show_labels));
    int stops = 0;
    // The file name in the message depends on where the work ran out, so just its beginning is
    // compared. One report is expected, not one for every nested file that is given up.
    for (const std::string &m : messages()) stops += m.find("取り込みが多すぎるので、") == 0;
    EXPECT_EQ(stops, 1);

    // The next load has its own work to do.
    write_file("pref", "next.prf", "Y:quick_messages\n");
    // A load that failed for its amount of work must not use up the allowance of a later one.
    EXPECT_EQ(load_pref_file("next.prf"), 0);
    EXPECT_TRUE(on(OPT_quick_messages));

    // The menu file and its includes are held to the same work.
    for (int i = 0; i < 8; i++) {
        std::string text = "C:0:a:1:a\n";
        if (i + 1 < 8)
            for (int n = 0; n < 10; n++) text += "%:m" + std::to_string(i + 1) + ".prf\n";
        write_file("pref", ("m" + std::to_string(i) + ".prf").c_str(), text);
    }
    // Coming back at all is the main point here. The result is 0, where load_pref_file gives 1 for
    // files of the same shape.
    EXPECT_EQ(load_command_menu_file("m0.prf"), 0);
}

TEST_F(PrefFiles, ALoadReadsABoundedNumberOfLines)
{
    std::string text;
    for (int i = 0; i < PREF_LOAD_LINE_LIMIT; i++) text += "#\n";
    // Comment lines count towards the limit too. The first line and the comments together are one
    // more than PREF_LOAD_LINE_LIMIT, so show_labels lies beyond it.
    write_file("pref", "huge.prf", "Y:ring_bell\n" + text + "Y:show_labels\n");
    EXPECT_EQ(load_pref_file("huge.prf"), 1);
    EXPECT_TRUE(on(OPT_ring_bell));
    EXPECT_FALSE(on(OPT_show_labels));
    EXPECT_TRUE(was_shown("取り込みが多すぎるので、'" + path_of("pref", "huge.prf") + "'から先は読みません。"));
}

TEST_F(PrefFiles, NamesThatLeaveTheFoldersAreRefused)
{
    std::ofstream(root / "outside.prf") << "Y:ring_bell\n";
    fs::create_directories(root / "pref" / "sub");
    // A missing file also gives -1, so the files really exist at these places; the ring_bell check
    // then shows that they were not read.
    std::ofstream(root / "pref" / "sub" / "x.prf") << "Y:ring_bell\n";

    for (const char *name : {"../outside.prf", "sub/x.prf", "sub\\x.prf", "..", "", "~x.prf", "C:x.prf"})
        EXPECT_EQ(load_pref_file(name), -1) << name;
    EXPECT_EQ(load_command_menu_file("../outside.prf"), -1);
    EXPECT_FALSE(on(OPT_ring_bell));

    write_file("pref", "inc.prf", "%:../outside.prf\nY:show_labels\n");
    // In an include the bad name is just a broken line: the load returns 1 and the lines after it
    // still apply.
    EXPECT_EQ(load_pref_file("inc.prf"), 1);
    EXPECT_FALSE(on(OPT_ring_bell));
    EXPECT_TRUE(on(OPT_show_labels));
    EXPECT_TRUE(was_shown("'../outside.prf'は取り込めないファイル名です。"));
}

TEST_F(PrefFiles, ABrokenLineIsReportedWithItsNumberAndTheRestApplies)
{
    write_file("pref", "broken.prf",
               "Y:ring_bell\n"
               "# comment lines count too\n"
               "Z:broken\n"
               "Y:show_labels\n"
               "M:40:r\n"
               "Y:quick_messages\n");
    std::string path = path_of("pref", "broken.prf");
    EXPECT_EQ(read_pref_file(path.c_str()), 1);
    EXPECT_TRUE(on(OPT_ring_bell));
    EXPECT_TRUE(on(OPT_show_labels));
    EXPECT_TRUE(on(OPT_quick_messages));
    // Every broken line gives two messages, its place and its text. Counting starts at 0 and
    // includes the comment, so the third line is reported as 2 and the fifth as 4.
    std::vector<std::string> expected = {
        "ファイル'" + path + "'の2行でエラー番号1のエラー.", "('Z:broken'を解析中)",
        "ファイル'" + path + "'の4行でエラー番号1のエラー.", "('M:40:r'を解析中)",
    };
    EXPECT_EQ(messages(), expected);
}

TEST_F(PrefFiles, ALineTooLongToReadIsOneBrokenLine)
{
    std::string long_line = "Y:" + std::string(1500, 'a');
    std::string long_comment = "#" + std::string(1500, 'b');
    write_file("pref", "long.prf", long_comment + "\n" + long_line + "\nY:ring_bell\n");
    std::string path = path_of("pref", "long.prf");
    EXPECT_EQ(read_pref_file(path.c_str()), 1);
    EXPECT_TRUE(on(OPT_ring_bell));
    std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "ファイル'" + path + "'の1行でエラー番号1のエラー.");
    // Only the start is compared, leaving open how much of the long line the message shows.
    EXPECT_EQ(shown[1].substr(0, 4), "('Y:");
}

TEST_F(PrefFiles, ThePrefCopyIsReadFirstAndTheUserCopyUnlessThePrefCopyIsBroken)
{
    // Both copies set the same things differently, so the final values tell the order: ring_bell
    // ends off and red ends at 2, both from the user copy, which was read last.
    write_file("pref", "both.prf", "Y:ring_bell\nV:1:1:1:1:1\n");
    write_file("user", "both.prf", "X:ring_bell\nV:1:2:2:2:2\n");
    EXPECT_EQ(load_pref_file("both.prf"), 0);
    EXPECT_FALSE(on(OPT_ring_bell));
    EXPECT_EQ(color_table[1].red, 2);

    write_file("pref", "shipped.prf", "Y:show_labels\n");
    EXPECT_EQ(load_pref_file("shipped.prf"), 0);   // applied, so not a failure
    EXPECT_TRUE(on(OPT_show_labels));

    write_file("user", "own.prf", "Y:show_weights\n");
    EXPECT_EQ(load_pref_file("own.prf"), 0);
    EXPECT_TRUE(on(OPT_show_weights));

    EXPECT_EQ(load_pref_file("nowhere.prf"), -1);

    // After a broken pref copy its remaining lines still apply, but the user copy is not read, so
    // quick_messages stays off.
    write_file("pref", "bad.prf", "Z:1\nY:depth_in_feet\n");
    write_file("user", "bad.prf", "Y:quick_messages\n");
    EXPECT_EQ(load_pref_file("bad.prf"), 1);
    EXPECT_TRUE(on(OPT_depth_in_feet));
    EXPECT_FALSE(on(OPT_quick_messages));

    // The other way round, the pref copy has already taken effect when the user copy fails, and
    // the result is still 1.
    write_file("pref", "userbad.prf", "Y:show_details\n");
    write_file("user", "userbad.prf", "Z:1\n");
    EXPECT_EQ(load_pref_file("userbad.prf"), 1);
    EXPECT_TRUE(on(OPT_show_details));
}

TEST_F(PrefFiles, FoldersNotSetGiveNoCopy)
{
    // This file lies in the working directory, where a bare name would be found if an unset folder
    // were treated as an empty path. It is outside the scratch tree, so the test removes it
    // itself.
    std::ofstream("unset_folder.prf") << "Y:ring_bell\n";
    pref_folder = nullptr;
    user_folder = nullptr;
    EXPECT_EQ(load_pref_file("unset_folder.prf"), -1);
    EXPECT_FALSE(on(OPT_ring_bell));
    std::remove("unset_folder.prf");
}

// --- the command menu file ---

TEST_F(PrefFiles, MenuTextUnescaping)
{
    // A backslash is dropped and the character after it kept, with both bytes when it is a
    // double-byte one. The second byte of 表 is itself a backslash code and must survive, and a
    // lone backslash at the end disappears.
    struct unescape_case {
        const char *text;
        const char *result;
    } cases[] = {
        {"a\\:b", "a:b"}, {"\\\\", "\\"}, {"表示", "表示"}, {"\\表", "表"}, {"end\\", "end"}, {"", ""},
    };
    for (const unescape_case &c : cases) {
        std::string text = c.text;
        unescape_menu_text(&text[0]);
        // The text is shortened in place while the string keeps its old size, so the comparison
        // goes through c_str() and stops at the new terminator.
        EXPECT_STREQ(text.c_str(), c.result) << c.text;
    }
}

TEST_F(PrefFiles, MenuFileFillsTheMenus)
{
    write_file("pref", "menu.prf", "C:0:shipped:1:a\n");
    // The shipped entry is missing from the result because the user copy starts the menus again.
    // Entries and labels that point outside the tables, such as menu 13 or entry 12, are dropped
    // without a message; only the line with too few fields is reported, as number 9 counted from
    // 0. The last line is skipped by its condition.
    write_file("user", "menu.prf",
               "# the player's menus\n"
               "C:0:攻撃:0:1\n"
               "C:1:剣で\\:斬る:1:a\n"
               "C:1:一覧表:1:^x\n"
               "C:0:no such menu:0:13\n"
               "C:1:no submenus here:0:2\n"
               "C:13:past the menus:1:b\n"
               "S:1:0:1:2:魔法で斬る\n"
               "S:1:12:1:2:no such entry\n"
               "C:0:broken\n"
               "?:[EQU $SYS mac]\n"
               "C:0:skipped:1:z\n");
    EXPECT_EQ(load_command_menu_file("menu.prf"), 0);
    const command_menu_table_record &t = command_menu_table;
    ASSERT_EQ(t.entry_count[0], 1);
    EXPECT_STREQ(t.entries[0][0].label, "攻撃");
    // The entry is not a command, so its key is the number 1 and not the character '1'. For
    // commands the field is key text: "^x" becomes 24.
    EXPECT_EQ(t.entries[0][0].key, 1);
    EXPECT_EQ(t.entries[0][0].is_command, 0);
    ASSERT_EQ(t.entry_count[1], 2);
    EXPECT_STREQ(t.entries[1][0].label, "剣で:斬る");
    EXPECT_EQ(t.entries[1][0].key, 'a');
    EXPECT_STREQ(t.entries[1][1].label, "一覧表");
    EXPECT_EQ(t.entries[1][1].key, 24);
    ASSERT_EQ(t.label_count, 1);
    EXPECT_STREQ(t.labels[0].label, "魔法で斬る");
    EXPECT_EQ(t.labels[0].value, 2);
    EXPECT_EQ(messages(), std::vector<std::string>{"menuerr: 9"});
}

TEST_F(PrefFiles, MenuIncludesStartTheMenusAfreshAndCannotLoop)
{
    // The entry "first" is added and then lost when menu2.prf clears the menus. That file adds
    // "second", its include of menu.prf is refused, and menu.prf goes on to add "third", which
    // leaves two entries.
    write_file("pref", "menu.prf", "C:0:first:1:a\n%:menu2.prf\nC:0:third:1:c\n");
    write_file("pref", "menu2.prf", "C:0:second:1:b\n%:menu.prf\n");
    EXPECT_EQ(load_command_menu_file("menu.prf"), 0);
    const command_menu_table_record &t = command_menu_table;
    ASSERT_EQ(t.entry_count[0], 2);
    EXPECT_STREQ(t.entries[0][0].label, "second");
    EXPECT_STREQ(t.entries[0][1].label, "third");
    EXPECT_TRUE(was_shown("'menu.prf'は読み込み中なので取り込みません。"));
    EXPECT_EQ(load_command_menu_file("nowhere.prf"), -1);
}

}  // namespace
