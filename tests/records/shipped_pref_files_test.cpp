// Tests of the preference files and help texts that ship with the game, read from the
// runtime lib tree the build lays out: they load through the real readers without a
// broken line, every key binds to a command the dispatcher knows, keys of both keysets
// run the commands the game's command list gives them, every special key
// macro names a real key sequence, the command menus are well formed, and the help
// index, its links and the anchors the option and birth screens ask for all exist.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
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
#include "game/command_dispatcher.h"
#include "magic/projection.h"
#include "magic/spell_casting.h"
#include "player/command_menu.h"
#include "player/grid_commands.h"
#include "player/map_locator.h"
#include "player/movement.h"
#include "player/object_use_commands.h"
#include "player/pack_commands.h"
#include "player/player_state.h"
#include "player/running.h"
#include "player/stealing_and_traps.h"
#include "player/targeting.h"
#include "records/option_table.h"
#include "records/pref_files.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {

namespace fs = std::filesystem;

// The tests judge the tree the build laid out. The source tree serves only to tell whether a help
// text was converted on the way.
const fs::path runtime_lib = TEST_RUNTIME_LIB_DIR;
const fs::path source_lib = fs::path(TEST_FIXTURES_DIR) / ".." / ".." / "lib";

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string, the
// same as an empty file.
std::string read_file(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Drops one carriage return from the end of a line, so both kinds of line ending read alike. A
// missing file gives no lines and no error, so callers that need the file must check for an empty
// result.
std::vector<std::string> read_lines(const fs::path &path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The classes whose spell book is the prayer book (tval 91 in their "M:" line).
std::set<int> divine_classes_in(const fs::path &path)
{
    std::set<int> divine;
    // Holds the number of the latest "N:" line, since an "M:" line does not say which class it
    // belongs to. After "N:3:..." a line "M:91:..." adds 3; atoi stops at the next colon.
    int index = -1;
    for (const std::string &line : read_lines(path)) {
        if (line.compare(0, 2, "N:") == 0) index = std::atoi(line.c_str() + 2);
        if (line.compare(0, 2, "M:") == 0 && std::atoi(line.c_str() + 2) == 91) divine.insert(index);
    }
    return divine;
}

// The English names of a player data file ("N:index:name" lines).
std::vector<std::string> english_names_in(const fs::path &path)
{
    std::vector<std::string> names;
    for (const std::string &line : read_lines(path)) {
        if (line.compare(0, 2, "N:") != 0) continue;
        // The search starts behind the colon of "N:" itself. In "N:0:Human" it finds the colon at
        // 3 and the name is "Human"; a line with no second colon is left out.
        std::size_t colon = line.find(':', 2);
        if (colon != std::string::npos) names.push_back(line.substr(colon + 1));
    }
    return names;
}

// The gap between the two lead ranges holds the half-width katakana, 0xA1 to 0xDF, which are whole
// characters of one byte.
bool is_sjis_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// Trail bytes overlap ASCII: 0x5C can be a backslash or the second half of a pair. Text therefore
// has to be walked from its start, pair by pair.
bool is_sjis_trail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Whether text is Shift-JIS as the game reads it: pairs, half-width katakana and ASCII.
bool is_shift_jis(const std::string &text)
{
    for (std::size_t i = 0; i < text.size(); i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) continue;
        if (!is_sjis_lead(c) || i + 1 >= text.size() || !is_sjis_trail(static_cast<unsigned char>(text[i + 1])))
            return false;
        // Steps over the trail byte so that it is not judged as a character of its own. For 0x83
        // 0x5C the pair is accepted and the walk goes on after 0x5C.
        i++;
    }
    return true;
}

// The dispatcher's table also has entries whose handler does nothing. Finding an entry is
// therefore not enough to show that a key works, and the tests ask this as well.
bool is_do_nothing(const command_entry *entry) { return entry->handler == do_nothing_command; }

// Runs the real readers on global game state: the pref folder points at the shipped files, the
// user folder at an empty temporary one, so no player's own file can mix in. Each test gets fresh
// tables and puts the globals back afterwards.
struct ShippedPrefFiles : ::testing::Test {
    headless_terminal *window = nullptr;
    fs::path user_root;
    std::string pref_text, user_text;
    char *saved_pref_folder = nullptr, *saved_user_folder = nullptr;

    void SetUp() override
    {
        // Together with the process id this gives every test its own folder, even when several
        // test programs run at once.
        static int run = 0;
        user_root = fs::temp_directory_path() /
                    ("tarnwelkin_shipped_pref_" + std::to_string(getpid()) + "_" + std::to_string(run++));
        fs::create_directories(user_root);
        // Members and not locals, because the folder globals point straight into these strings.
        // They must not be changed or destroyed until TearDown has put the old pointers back.
        pref_text = (runtime_lib / "pref").string();
        user_text = user_root.string();
        saved_pref_folder = pref_folder;
        saved_user_folder = user_folder;
        pref_folder = &pref_text[0];
        user_folder = &user_text[0];

        window = make_headless_terminal(80, 24);
        allocate_message_log();
        allocate_macro_table();
        allocate_interned_strings();
        std::memset(&player_settings, 0, sizeof player_settings);
        player_settings.option_bytes[OPT_auto_more] = 1;   // reports never wait for a key
        character_exists = true;                           // so that every report is logged
        player->dead = 0;
    }

    void TearDown() override
    {
        free_macros_and_keymaps();
        free_trigger_definitions();
        free_interned_strings();
        reset_command_menus();
        release_message_log();
        free_headless_terminal(window);
        character_exists = false;
        std::memset(&player_settings, 0, sizeof player_settings);
        // These tables are plain arrays that nothing above frees, so they are cleared by hand.
        // Otherwise the next test could pass on values loaded by this one.
        std::memset(tval_color_table, 0, sizeof tval_color_table);
        std::memset(macro_action_buffer, 0, sizeof macro_action_buffer);
        reset_color_table();
        pref_folder = saved_pref_folder;
        user_folder = saved_user_folder;
        std::error_code ignored;
        // The error code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        fs::remove_all(user_root, ignored);
    }

    static std::vector<std::string> messages()
    {
        std::vector<std::string> shown;
        // Age 0 is the newest message, so counting down from the highest age lists them oldest
        // first.
        for (int age = count_messages() - 1; age >= 0; age--) shown.push_back(fetch_message_text(age));
        return shown;
    }

    // Gives a test the shipped keymaps, macros and colours, and insists that reading them logged
    // nothing, since a complaint about a line would appear as a message. It returns void because
    // the ASSERT macros require that.
    void load_keys()
    {
        ASSERT_EQ(read_pref_file((runtime_lib / "pref" / "pref.prf").string().c_str()), 0);
        ASSERT_EQ(messages(), std::vector<std::string>{});
    }

    // The command a key gives in a keyset: its keymap action's first byte, or the key.
    static int command_of_key(int set, byte key)
    {
        const char *action = find_keymap_action(set, key);
        // In the rogue-like set 'h' has the action ";4" and gives ';', while an unbound key stands
        // for itself. The cast keeps bytes above 127 from turning negative in the lookup.
        return action ? static_cast<byte>(action[0]) : key;
    }

    // The command a macro's action starts, read as the command reader would in a keyset:
    // "\" takes the next key literally, a digit other than 0 goes through the keymap,
    // and 0 starts a count (-1 here).
    static int command_of_macro_action(int set, const char *action)
    {
        if (action[0] == '\\') return static_cast<byte>(action[1]);
        if (action[0] == '0') return -1;
        // "7" has the keymap action ";7", so it gives ';'. Characters that are not digits take the
        // same way: ".8" gives whatever '.' is bound to in that keyset.
        return command_of_key(set, static_cast<byte>(action[0]));
    }
};

// --- loading ---

TEST_F(ShippedPrefFiles, EachFileLoadsThroughTheRealReaderWithoutABrokenLine)
{
    for (const char *name : {"pref.prf", "font.prf"}) {
        EXPECT_EQ(read_pref_file((runtime_lib / "pref" / name).string().c_str()), 0) << name;
        EXPECT_EQ(load_pref_file(name), 0) << name;   // the pair of copies: shipped only
    }
    EXPECT_EQ(load_command_menu_file("menu.prf"), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    // A menu file that loaded as nothing would pass the checks above, so the main menu must have
    // entries.
    EXPECT_GT(command_menu_table.entry_count[0], 0);
}

// --- keymaps ---

TEST_F(ShippedPrefFiles, EveryKeymapActionIsADispatcherCommandWithDirectionsOnly)
{
    load_keys();
    for (int set = 0; set < KEYMAP_SETS; set++) {
        for (int key = 1; key < 256; key++) {
            const char *action = find_keymap_action(set, static_cast<byte>(key));
            if (!action) continue;
            SCOPED_TRACE("set " + std::to_string(set) + " key " + std::to_string(key));
            // Fatal, because the first byte is used as the command code right below and an empty
            // action has none.
            ASSERT_NE(action[0], '\0');
            const command_entry *entry = find_command_entry(static_cast<byte>(action[0]));
            ASSERT_NE(entry, nullptr) << "action " << action;
            EXPECT_FALSE(is_do_nothing(entry)) << "action " << action;
            // Whatever follows the command answers its direction prompt.
            for (const char *p = action + 1; *p; p++) EXPECT_TRUE(*p >= '1' && *p <= '9') << "action " << action;
            // Keys that the command reader takes before the keymaps, or that open the
            // command menu only while unbound, must stay free.
            EXPECT_TRUE(std::strchr("0\\^X", key) == nullptr && key != 13) << "bound key " << key;
        }
    }
}

// Gathers the first byte of every bound action and looks for each working command among them. A
// command counts only if some key is bound to it, and each keyset must reach all of them without
// help from the other.
TEST_F(ShippedPrefFiles, BothKeysetsReachEveryCommandOfTheDispatcher)
{
    load_keys();
    for (int set = 0; set < KEYMAP_SETS; set++) {
        std::set<int> reached;
        for (int key = 1; key < 256; key++) {
            const char *action = find_keymap_action(set, static_cast<byte>(key));
            if (action) reached.insert(static_cast<byte>(action[0]));
        }
        for (int i = 0; i < command_table_size; i++) {
            if (is_do_nothing(&command_table[i])) continue;
            EXPECT_TRUE(reached.count(command_table[i].code)) << "set " << set << " lacks command " << int(command_table[i].code);
        }
    }
}

TEST_F(ShippedPrefFiles, KeysOfBothKeysetsRunTheCommandsTheyName)
{
    load_keys();
    // Written from the game's command list and the keys each keyset gives them, so a
    // handler or a binding that has changed places with another shows.
    struct binding_case {
        int set;
        char key;
        command_handler handler;
        const char *command;
    } cases[] = {
        {KEYMAP_STANDARD, '<', go_up_stairs_command, "up the stairs"},
        {KEYMAP_STANDARD, '>', go_down_stairs_command, "down the stairs"},
        {KEYMAP_STANDARD, 'w', wield_command, "wield"},
        {KEYMAP_STANDARD, 't', take_off_command, "take off"},
        {KEYMAP_STANDARD, 'd', drop_command, "drop"},
        {KEYMAP_STANDARD, 'i', show_inventory_command, "inventory"},
        {KEYMAP_STANDARD, 'o', open_command, "open"},
        {KEYMAP_STANDARD, 'T', tunnel_command, "tunnel"},
        {KEYMAP_STANDARD, 'R', rest_command, "rest"},
        {KEYMAP_STANDARD, 'E', eat_food_command, "eat"},
        {KEYMAP_STANDARD, 'q', drink_potion_command, "quaff"},
        {KEYMAP_STANDARD, 'r', read_scroll_command, "read"},
        {KEYMAP_STANDARD, 'l', look_command, "look"},
        {KEYMAP_STANDARD, 'L', locate_map_command, "locate"},
        {KEYMAP_STANDARD, 'M', show_overview_map, "map"},
        {KEYMAP_STANDARD, 'b', view_spellbook_command, "browse"},
        {KEYMAP_STANDARD, 'j', jam_door_command, "jam"},
        {KEYMAP_STANDARD, 'k', destroy_item_command, "destroy"},
        {KEYMAP_STANDARD, 'B', bash_command, "bash"},
        {KEYMAP_STANDARD, 'u', use_staff_command, "use a staff"},
        {KEYMAP_STANDARD, 'P', steal_command, "steal"},
        {KEYMAP_STANDARD, '6', walk_command, "walk"},
        {KEYMAP_ROGUELIKE, '<', go_up_stairs_command, "up the stairs"},
        {KEYMAP_ROGUELIKE, '>', go_down_stairs_command, "down the stairs"},
        {KEYMAP_ROGUELIKE, 'w', wield_command, "wield"},
        {KEYMAP_ROGUELIKE, 't', take_off_command, "take off"},
        {KEYMAP_ROGUELIKE, 'R', rest_command, "rest"},
        {KEYMAP_ROGUELIKE, 'M', show_overview_map, "map"},
        {KEYMAP_ROGUELIKE, 'x', look_command, "look"},
        {KEYMAP_ROGUELIKE, 'W', locate_map_command, "locate"},
        {KEYMAP_ROGUELIKE, 'Z', use_staff_command, "use a staff"},
        {KEYMAP_ROGUELIKE, 'P', view_spellbook_command, "browse"},
        {KEYMAP_ROGUELIKE, '$', steal_command, "steal"},
        {KEYMAP_ROGUELIKE, '#', bash_command, "bash"},
        {KEYMAP_ROGUELIKE, '\'', jam_door_command, "jam"},
        {KEYMAP_ROGUELIKE, 'D' & 0x1F, destroy_item_command, "destroy"},
        {KEYMAP_ROGUELIKE, 'l', walk_command, "walk"},
        {KEYMAP_ROGUELIKE, 'L', start_running_command, "run"},
    };
    for (const binding_case &c : cases) {
        // Keys are printed as numbers because some are control characters: 'D' & 0x1F shows as 4.
        SCOPED_TRACE(std::string(c.set == KEYMAP_STANDARD ? "standard" : "rogue-like") + " key " +
                     std::to_string(static_cast<byte>(c.key)) + ": " + c.command);
        // Follows a key the way the game does, through the keymap to a command code and on to its
        // handler. Standard '6' becomes ";6", the code is ';', and that entry must hold
        // walk_command.
        const command_entry *entry = find_command_entry(command_of_key(c.set, static_cast<byte>(c.key)));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->handler, c.handler);
    }
}

TEST_F(ShippedPrefFiles, DigitsAndRogueLikeLettersWalkAndRunTheRightWay)
{
    load_keys();
    // Directions are laid out as on a number pad, 7 8 9 on top and 1 2 3 below, so 'y' for up and
    // left is 7. ';' walks and '.' runs. Set 0 is the standard keyset, set 1 the rogue-like one.
    struct move_case {
        char key;
        int set;
        const char *action;
    } cases[] = {
        {'1', 0, ";1"}, {'2', 0, ";2"}, {'3', 0, ";3"}, {'4', 0, ";4"}, {'5', 0, ","},
        {'6', 0, ";6"}, {'7', 0, ";7"}, {'8', 0, ";8"}, {'9', 0, ";9"},
        {'1', 1, ";1"}, {'5', 1, ","}, {'9', 1, ";9"},
        {'h', 1, ";4"}, {'j', 1, ";2"}, {'k', 1, ";8"}, {'l', 1, ";6"},
        {'y', 1, ";7"}, {'u', 1, ";9"}, {'b', 1, ";1"}, {'n', 1, ";3"},
        {'H', 1, ".4"}, {'J', 1, ".2"}, {'K', 1, ".8"}, {'L', 1, ".6"},
        {'Y', 1, ".7"}, {'U', 1, ".9"}, {'B', 1, ".1"}, {'N', 1, ".3"},
        // The standard keys keep the commands the rogue-like letters displace.
        {'j', 0, "j"}, {'k', 0, "k"}, {'l', 0, "l"}, {'u', 0, "u"}, {'b', 0, "b"}, {'B', 0, "B"}, {'L', 0, "L"},
    };
    for (const move_case &c : cases) {
        const char *action = find_keymap_action(c.set, static_cast<byte>(c.key));
        ASSERT_NE(action, nullptr) << c.key << " in set " << c.set;
        // Compares the whole action, so a key that walks the wrong way fails here. The handler
        // test looks at the command byte alone and would let it through.
        EXPECT_STREQ(action, c.action) << c.key << " in set " << c.set;
    }
}

// --- special keys ---

TEST_F(ShippedPrefFiles, EverySpecialKeyMacroIsAKeySequenceThatDecodesAndIsNamed)
{
    load_keys();
    // Counted so that the test cannot pass on an empty macro table.
    int special = 0;
    for (int i = 0; i < macro_table.macro_count; i++) {
        const std::string pattern = macro_table.patterns[i];
        const char *action = macro_table.actions[i];
        SCOPED_TRACE("macro " + std::to_string(i));
        ASSERT_FALSE(pattern.empty());
        ASSERT_EQ(pattern[0], '\x1f') << "only special keys carry macros";
        special++;

        // 31, the held modifiers in the order C, S, A, 'x', two upper-case hex digits, 13.
        std::size_t at = 1;
        // The order is fixed and each modifier may appear once. For "\x1f" "CSx58\r" the index
        // moves from 1 to 3, and the 'x', two digits and the return make the length 3 + 4 = 7.
        // Letters in another order stay unread and break the length check.
        for (char modifier : {'C', 'S', 'A'})
            if (at < pattern.size() && pattern[at] == modifier) at++;
        ASSERT_EQ(pattern.size(), at + 4) << "a trigger name did not decode";
        EXPECT_EQ(pattern[at], 'x');
        // strchr also finds the zero byte that ends its string, so a zero in the pattern is ruled
        // out separately.
        for (std::size_t d = at + 1; d < at + 3; d++) EXPECT_TRUE(std::strchr("0123456789ABCDEF", pattern[d]) && pattern[d]);
        EXPECT_EQ(pattern[at + 3], '\r');

        // The macro editor can show it by name again.
        char text[64];
        encode_key_text(text, sizeof text, pattern.c_str());
        EXPECT_EQ(std::string(text).compare(0, 2, "\\["), 0) << text;
        EXPECT_EQ(std::string(text).back(), ']') << text;

        // Its action starts a command in both keysets (or a count).
        ASSERT_NE(action[0], '\0');
        for (int set = 0; set < KEYMAP_SETS; set++) {
            int command = command_of_macro_action(set, action);
            // The action starts a count, as "0" does, so there is no command to look up yet.
            if (command < 0) continue;
            const command_entry *entry = find_command_entry(command);
            ASSERT_NE(entry, nullptr) << "set " << set << " action " << action;
            EXPECT_FALSE(is_do_nothing(entry)) << "set " << set << " action " << action;
        }
    }
    EXPECT_GT(special, 0);
}

TEST_F(ShippedPrefFiles, ArrowKeypadAndFunctionKeysAsBothFrontEndsSendThem)
{
    load_keys();
    // Some sequences are split after "\x1f" because a hex escape takes in every hex digit that
    // follows: 'C' would become part of it, while 'S' and 'x' would not.
    struct key_case {
        const char *sequence;   // as the front ends queue it
        const char *action;
    } cases[] = {
        {"\x1fx47\r", "7"}, {"\x1fx48\r", "8"}, {"\x1fx49\r", "9"}, {"\x1fx4B\r", "4"}, {"\x1fx4C\r", "5"},
        {"\x1fx4D\r", "6"}, {"\x1fx4F\r", "1"}, {"\x1fx50\r", "2"}, {"\x1fx51\r", "3"},
        {"\x1fSx48\r", ".8"}, {"\x1fSx4F\r", ".1"}, {"\x1f" "Cx4B\r", "+4"}, {"\x1f" "Cx51\r", "+3"},
        {"\x1fx52\r", "0"}, {"\x1fx53\r", "."},
    };
    for (const key_case &c : cases) {
        int n = find_macro(c.sequence);
        ASSERT_GE(n, 0) << c.action;
        EXPECT_STREQ(macro_table.actions[n], c.action);
    }
    // For the function keys only the presence of a macro is checked, not what it does.
    const char *function_keys[] = {"3B", "3C", "3D", "3E", "3F", "40", "41", "42", "43", "44", "57", "58"};
    for (const char *code : function_keys) {
        std::string sequence = std::string("\x1fx") + code + "\r";
        EXPECT_GE(find_macro(sequence.c_str()), 0) << "F key " << code;
    }
    // Typed as key text the names give the same bytes.
    char raw[32];
    // The names are known only after the pref file has been read, so this depends on load_keys
    // above. 58 is also the last code in the list of function keys.
    decode_key_text(raw, sizeof raw, "\\[Ctrl-Shift-F12]");
    EXPECT_STREQ(raw, "\x1f" "CSx58\r");
}

// --- colours ---

TEST_F(ShippedPrefFiles, BaseColoursAreDistinctAndOnlyBlackIsBlack)
{
    // Cleared first, so the colours checked below can only come from the shipped file and not from
    // built-in defaults.
    std::memset(color_table, 0, sizeof color_table);
    load_keys();
    std::set<long> seen;
    for (int i = 0; i < BASE_COLOR_COUNT; i++) {
        const color_table_entry &c = color_table[i];
        EXPECT_EQ(c.text_index, i);
        // Packs the three parts into one number, a byte each, so two colours are equal exactly
        // when their numbers are. The set then refuses a repeat.
        long rgb = c.red * 65536L + c.green * 256L + c.blue;
        EXPECT_TRUE(seen.insert(rgb).second) << "colour " << i << " repeats another";
        // Every colour but black must read on the black background: a perceived
        // brightness of at least 80 of 255.
        if (i > 0) {
            // The weights add up to 1000, so the limit is scaled by 1000 too and no fractions are
            // needed. Pure blue reaches 114 * 255 = 29070 and fails against 80000; pure green
            // reaches 149685 and passes.
            EXPECT_GE(299 * c.red + 587 * c.green + 114 * c.blue, 80 * 1000) << "colour " << i << " is too dark to read";
        }
    }
    EXPECT_NE(look_up_type_color(29), 1);   // the hit-point warning stands out
}

TEST_F(ShippedPrefFiles, EveryObjectClassHasAListColour)
{
    ASSERT_EQ(read_pref_file((runtime_lib / "pref" / "font.prf").string().c_str()), 0);
    const int tvals[] = {1,  2,  3,  5,  7,  16, 17, 18, 19, 20, 21, 22, 23, 30, 31, 32, 33, 34, 35, 36,
                         37, 38, 39, 40, 41, 45, 55, 65, 66, 70, 75, 77, 80, 90, 91};
    for (int tval : tvals) {
        // The fixture leaves this table zeroed, so 0 means that the file gave the class no colour.
        // It is also the index of black, which would not show on the background.
        EXPECT_NE(tval_color_table[tval], 0) << "tval " << tval;
        EXPECT_LT(tval_color_table[tval], BASE_COLOR_COUNT) << "tval " << tval;
    }
}

TEST_F(ShippedPrefFiles, EveryEffectPictureOfTextModeIsDrawable)
{
    // Emptied first, so a picture the file does not define shows up below as character 0.
    for (effect_visual_entry &e : effect_visual_table) e = {0, 0};
    ASSERT_EQ(read_pref_file((runtime_lib / "pref" / "font.prf").string().c_str()), 0);
    // Every shape of every colour, so no bolt or ball is ever drawn as character 0.
    for (int index = EFFECT_PICTURE_BALL; index < EFFECT_PICTURE_BACKSLASH + 16; index++) {
        EXPECT_GT(effect_visual_table[index].ch, ' ') << "picture " << index;
        // Each shape takes 16 entries in a row, one for each colour, so the remainder by 16 is the
        // colour. The entry 5 places into a shape must have colour 5.
        EXPECT_EQ(effect_visual_table[index].attr, index % 16) << "picture " << index;
    }
    // TearDown does not touch this table, so the test empties it again itself.
    for (effect_visual_entry &e : effect_visual_table) e = {0, 0};
}

// --- the command menu ---

TEST_F(ShippedPrefFiles, CommandMenusOpenWithABackEntryAndOfferOnlyCommands)
{
    ASSERT_EQ(load_command_menu_file("menu.prf"), 0);
    const command_menu_table_record &t = command_menu_table;
    // The submenus the main menu opens. A failed insert shows one opened twice, and the loop after
    // this one finds those never opened.
    std::set<int> opened;
    for (int m = 0; m < COMMAND_MENU_COUNT; m++) {
        SCOPED_TRACE("menu " + std::to_string(m));
        if (t.entry_count[m] == 0) continue;
        // Entry 0 only goes back (or closes the main menu), whatever it holds.
        EXPECT_TRUE(t.entries[m][0].is_command);
        // 27 is Escape.
        EXPECT_EQ(t.entries[m][0].key, 27);
        for (int e = 1; e < t.entry_count[m]; e++) {
            const command_menu_entry &entry = t.entries[m][e];
            SCOPED_TRACE(entry.label);
            if (!entry.is_command) {
                // Only the main menu may open others, so menus are never more than two levels
                // deep.
                ASSERT_EQ(m, 0);
                // For a submenu the key field holds a menu number, and it is used as an index on
                // the next line. The range check is fatal for that reason, and 0 is excluded so
                // the main menu cannot open itself.
                ASSERT_TRUE(entry.key >= 1 && entry.key < COMMAND_MENU_COUNT);
                // Entry 0 is just the way back, so a count of 1 would still be a menu with nothing
                // to choose.
                EXPECT_GT(t.entry_count[entry.key], 1) << "an empty submenu";
                EXPECT_TRUE(opened.insert(entry.key).second) << "a submenu opened twice";
                continue;
            }
            const command_entry *command = find_command_entry(entry.key);
            ASSERT_NE(command, nullptr);
            EXPECT_FALSE(is_do_nothing(command));
        }
        // A label fits its column of the box beside the mark of the next column.
        for (int e = 0; e < t.entry_count[m]; e++) EXPECT_LE(std::strlen(t.entries[m][e].label), 22u) << t.entries[m][e].label;
    }
    // Starts at 1 because no entry opens the main menu. Menus without entries are unused and need
    // no way in.
    for (int m = 1; m < COMMAND_MENU_COUNT; m++)
        if (t.entry_count[m] > 0) {
            EXPECT_TRUE(opened.count(m)) << "menu " << m << " cannot be reached";
        }

    // The class labels name prayers in place of spells: they belong to the classes
    // that pray, and to all of them.
    const fs::path class_file = runtime_lib / "edit" / "jp" / "p_class.txt";
    const std::vector<std::string> classes = english_names_in(class_file);
    std::set<int> labelled;
    for (int i = 0; i < t.label_count; i++) labelled.insert(t.labels[i].value);
    // When the class file cannot be read the list is empty, and the checks against it are skipped
    // rather than failed.
    if (!classes.empty()) {
        // Equality covers both directions: a label for a class that does not pray fails, and so
        // does a praying class without one.
        EXPECT_EQ(labelled, divine_classes_in(class_file));
    }
    for (int i = 0; i < t.label_count; i++) {
        const command_menu_label &label = t.labels[i];
        EXPECT_EQ(label.kind, MENU_LABEL_KIND_CLASS);
        // A label stands in for the text of an existing entry, so its number must lie inside that
        // menu.
        EXPECT_LT(label.entry, t.entry_count[label.menu]);
        // The limit is in bytes, so 22 leaves room for eleven two-byte characters.
        EXPECT_LE(std::strlen(label.label), 22u);
        if (!classes.empty()) {
            EXPECT_LT(label.value, classes.size());
        }
    }
}

// --- the help texts ---

struct ShippedHelpFiles : ::testing::Test {
    // These tests only read files, so no game state is set up for them.
    const fs::path help = runtime_lib / "help" / "jp";

    // The anchors of a help file ("***** <tag>").
    std::set<std::string> anchors_of(const char *name) const
    {
        // The tag lies between the seven characters of "***** <" and the closing '>'. "*****
        // <Male>" is 12 long, so 12 - 8 = 4 characters are taken from position 7: "Male". A
        // repeated anchor is kept once.
        std::set<std::string> tags;
        for (const std::string &line : read_lines(help / name))
            if (line.compare(0, 7, "***** <") == 0 && line.back() == '>') tags.insert(line.substr(7, line.size() - 8));
        return tags;
    }
};

TEST_F(ShippedHelpFiles, EveryHelpFileIsShiftJisThatFitsTheScreen)
{
    int files = 0;
    for (const fs::directory_entry &entry : fs::directory_iterator(help)) {
        if (!entry.is_regular_file()) continue;
        files++;
        const std::string name = entry.path().filename().string();
        const std::string text = read_file(entry.path());
        EXPECT_TRUE(is_shift_jis(text)) << name;
        const std::string source = read_file(source_lib / "help" / "jp" / name);
        // Pure ASCII reads the same in both encodings, so such a text may equal its source. A text
        // with no source file gives an empty string here and skips the comparison too.
        bool has_non_ascii = false;
        for (char c : source) has_non_ascii = has_non_ascii || static_cast<unsigned char>(c) >= 0x80;
        if (has_non_ascii) {
            // The Shift-JIS check alone can miss an unconverted text: two "あ" in UTF-8 are E3 81
            // 82 E3 81 82, which also splits into three valid pairs.
            EXPECT_NE(text, source) << name << " was not converted from UTF-8";
        }
        int number = 0;
        for (const std::string &line : read_lines(entry.path())) {
            number++;
            // Bytes count as columns here, since a two-byte character is two columns wide and a
            // half-width one is one. A tab would break that count, so none is allowed.
            EXPECT_LE(line.size(), 80u) << name << " line " << number;
            EXPECT_EQ(line.find('\t'), std::string::npos) << name << " line " << number;
        }
    }
    EXPECT_GT(files, 0);
}

TEST_F(ShippedHelpFiles, EveryLinkOfEveryMenuFileNamesAShippedFile)
{
    ASSERT_TRUE(fs::exists(help / "help.hlp"));
    int links = 0;
    for (const fs::directory_entry &entry : fs::directory_iterator(help)) {
        // Every file in the folder is searched, since a link may stand in any help text and not
        // just in the index.
        for (const std::string &line : read_lines(entry.path())) {
            // "***** [x] name"
            if (line.size() < 11 || line.compare(0, 7, "***** [") != 0 || line.compare(8, 2, "] ") != 0) continue;
            // The name starts at position 10, behind the bracketed key and a space: "***** [1]
            // j_com.txt" has the key '1' at position 7 and the target "j_com.txt".
            const std::string target = line.substr(10);
            SCOPED_TRACE(entry.path().filename().string() + ": " + line);
            links++;
            EXPECT_LE(target.size(), 31u);
            if (target == "j_com.txt") {   // a digit link opens the list of the keyset in use
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[7])));
                // The linked name itself need not exist as a file. Both lists it can lead to must,
                // whichever keyset is in use.
                EXPECT_TRUE(fs::exists(help / "j_com_o.txt"));
                EXPECT_TRUE(fs::exists(help / "j_com_r.txt"));
            } else {
                EXPECT_TRUE(fs::exists(help / target));
            }
        }
    }
    EXPECT_GT(links, 0);
}

TEST_F(ShippedHelpFiles, OptionsHelpHasAnAnchorForEveryOption)
{
    const std::set<std::string> tags = anchors_of("options.txt");
    // Slots without a name are skipped. The check runs one way: each named option needs an anchor,
    // while further anchors in the text do no harm.
    for (int n = 0; n < OPTION_COUNT; n++)
        if (option_table[n].name) {
            EXPECT_TRUE(tags.count(option_table[n].name)) << option_table[n].name;
        }
}

TEST_F(ShippedHelpFiles, BirthHelpHasAnAnchorForEverySexRaceAndClass)
{
    const std::set<std::string> birth = anchors_of("birth.txt");
    EXPECT_TRUE(birth.count("Female"));
    EXPECT_TRUE(birth.count("Male"));
    const std::set<std::string> tags = anchors_of("raceclas.txt");
    const std::vector<std::string> races = english_names_in(runtime_lib / "edit" / "jp" / "p_race.txt");
    // Without this, a race file that could not be read would give an empty list and the loop below
    // would check nothing.
    EXPECT_FALSE(races.empty());
    // The tag must match the name in the data file exactly, letter case included: "N:0:Human"
    // needs the line "***** <Human>".
    for (const std::string &race : races) EXPECT_TRUE(tags.count(race)) << race;
    for (const std::string &name : english_names_in(runtime_lib / "edit" / "jp" / "p_class.txt"))
        EXPECT_TRUE(tags.count(name)) << name;
}

}  // namespace
