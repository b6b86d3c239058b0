// The squelch menus: the main menu, the item sub-menus with their settings and
// autoinscriptions, the quality menu, the ego-item menu, and the four file commands that
// save and load the settings as preference lines. All their text is English.
#include "objects/squelch_menus.h"

#include <cstring>

#include "core/colors.h"
#include "core/core_state.h"
#include "core/files.h"
#include "core/format.h"
#include "core/interned_strings.h"
#include "core/key_reader.h"
#include "core/line_editor.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/screen_text.h"
#include "core/sort.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "core/text_buffer.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "objects/object_names.h"
#include "objects/squelch.h"
#include "player/player_state.h"
#include "records/pref_files.h"
#include "world/depth_allocation.h"
#include "world/world_state.h"

// Lets the player change the squelch settings on screen and write them to or read them from files.
// open_squelch_menu fills the class-to-category table, repeats run_squelch_main_menu until it
// returns false, then reorders the level's piles and restores a screen backup that its caller must
// have made. The sub-menus write straight into the object kinds, squelch_level and the ego
// entries, so a change counts at once and ESC only leaves. The item sub-menu depends on the
// category table being filled first. The item and ego lists are sorted through the same global
// callbacks, which each list sets just before its sort.
int squelch_category_of_tval[SQUELCH_TVAL_COUNT];

namespace {

constexpr char CTRL_A = 1, CTRL_L = 12, CTRL_N = 14, CTRL_S = 19;
constexpr int FILE_NAME_SIZE = 80;
constexpr int NAME_SIZE = 80;
constexpr int LINE_SIZE = 100;           // the ego line: 99 bytes and the terminator
constexpr int ITEM_LIST_MAX = 63;
constexpr int ITEM_ROWS = 19;            // entries per column of the item sub-menu
constexpr int EGO_WINDOW = 19;           // ego entries shown at once
constexpr int COLUMN_WIDTH = 30;

// The per-kind settings: the letter the item sub-menu shows and its colour.
struct setting_look {
    char letter;
    byte attr;
};
// Indexed by the setting, so the order must agree with the numbers setting_for_key returns: 0
// none, 1 never pick up, 2 always pick up, 3 squelch.
constexpr setting_look setting_looks[SQUELCH_SETTING_MAX + 1] = {
    {'N', ATTR_LIGHT_BLUE}, {'L', ATTR_LIGHT_GREEN}, {'A', ATTR_LIGHT_UMBER}, {'S', ATTR_LIGHT_RED}};

// A setting read from a file or a savefile may be anything: shown as the first.
const setting_look &look_of_setting(int setting)
{
    return setting_looks[setting >= 0 && setting <= SQUELCH_SETTING_MAX ? setting : 0];
}

// A level beyond the known ones shows as '?' instead of reading past the letters.
char level_letter(int level) { return level >= 0 && level <= SQUELCH_LEVEL_MAX ? squelch_level_letters[level] : '?'; }

// The letter of menu entry i: a..z, A..Z, then 0 onward.
char entry_letter(int i) { return static_cast<char>("aA0"[i / 26] + i % 26); }

// The reverse of entry_letter: 'c' gives 2, 'C' gives 28 and '5' gives 57. The caller must still
// check the result against the length of its list.
int entry_of_letter(char key)
{
    if (key >= 'a' && key <= 'z') return key - 'a';
    if (key >= 'A' && key <= 'Z') return key - 'A' + 26;
    if (key >= '0' && key <= '9') return key - '0' + 52;
    return -1;
}

void draw_white_line(const char *text, int row, int col) { draw_colored_text_clear_rest(ATTR_WHITE, text, row, col); }

void wait_for_any_key()
{
    char key = 0;
    prompt_for_key("", &key);
}

// ---------------------------------------------------------------- the files

// The closing words of a file command, at its row, and a key to go back. They stand in
// the command column unless they would run off the screen there.
void close_file_command(const char *text, int row)
{
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    const int length = static_cast<int>(std::strlen(text));
    // On an 80-column screen a text of 51 bytes would end at column 81 if it began at 30, so it
    // begins at 29. A text wider than the screen begins at 0.
    const int col = COLUMN_WIDTH + length <= width ? COLUMN_WIDTH : (width > length ? width - length : 0);
    draw_white_line(text, row, col);
    wait_for_any_key();
}

// Shows the command's two lines and edits the file name after "File: ": false on ESC.
bool ask_file_name(const char *command, int row, char *name, const char *default_format)
{
    draw_white_line(command, row, COLUMN_WIDTH);
    draw_white_line("File: ", row + 1, COLUMN_WIDTH);
    // The format takes the player's base name as its one argument, so the callers pass "%s" or
    // "%s.squ"; the player then edits the result.
    format_bounded(name, FILE_NAME_SIZE, default_format, player_settings.base_name);
    // The 6 is the width of "File: ", which puts the cursor where the name begins.
    place_cursor(COLUMN_WIDTH + 6, row + 1);
    return edit_line(name, FILE_NAME_SIZE);
}

// Opens the named file of the user folder for appending. The name must be a plain file
// name, so that a dump stays in the user folder: anything else is refused with a word.
std::FILE *open_user_file_for_append(const char *name, int row)
{
    char path[PATH_NAME_SIZE];
    // A missing user folder is refused with the same words as a bad name. Those words wait for a
    // key before null is returned.
    if (!user_folder || join_checked_path(path, sizeof path, user_folder, name) != 0) {
        close_file_command("Only a plain file name is allowed.  (Hit a key.)", row);
        return nullptr;
    }
    // Appending keeps what the file already holds, so a second dump to the same name follows the
    // first. The caller owns the stream and must close it.
    return open_text_file(path, "a");
}

void save_squelch_file()
{
    constexpr int row = 17;
    char name[FILE_NAME_SIZE];
    if (!ask_file_name("Command: Dump Squelch Info", row, name, "%s.squ")) return;
    std::FILE *file = open_user_file_for_append(name, row);
    if (!file) return;
    write_squelch_dump(file);
    // The file is closed before the closing words, which wait for a key, so it is not held open
    // meanwhile.
    close_text_file(file);
    close_file_command("Squelch file saved successfully.  (Hit a key.)", row);
}

void save_autoinscription_file()
{
    constexpr int row = 16;
    char name[FILE_NAME_SIZE];
    if (!ask_file_name("Command: Dump Autoinscribe Info", row, name, "%s")) return;
    std::FILE *file = open_user_file_for_append(name, row);
    if (!file) return;
    write_autoinscription_dump(file);
    close_text_file(file);
    close_file_command("Autoinscribe file saved successfully.  (Hit a key.)", row);
}

void load_settings_file(const char *command, const char *default_format, const char *failed, const char *loaded,
                        int message_row)
{
    char name[FILE_NAME_SIZE];
    if (!ask_file_name(command, 16, name, default_format)) return;
    // Any result but 0 from the loader counts as a failure. The closing words replace one of the
    // two prompt lines: row 16 holds the command and row 17 the file name.
    close_file_command(load_pref_file(name) != 0 ? failed : loaded, message_row);
}

// ---------------------------------------------------------------- the item sub-menu

struct item_list {
    // Indexes into object_info; current is a position in this array, not a kind.
    int kinds[ITEM_LIST_MAX];
    int count;
    int current;
};

// Kinds sort by class, then by base cost.
bool compare_kinds(const void *a, const void *, int i, int j)
{
    // The sort passes positions i and j, so the kinds must be looked up through the array. Equal
    // costs answer true, meaning the pair is already in order.
    const int *kinds = static_cast<const int *>(a);
    const object_entry &x = object_info[kinds[i]], &y = object_info[kinds[j]];
    if (x.tval != y.tval) return x.tval < y.tval;
    return x.cost <= y.cost;
}

// Swaps plain integers without looking at what they mean, which is why the ego list uses it too.
void swap_kinds(void *a, void *, int i, int j)
{
    int *kinds = static_cast<int *>(a);
    const int t = kinds[i];
    kinds[i] = kinds[j];
    kinds[j] = t;
}

void gather_kinds(item_list *list, int category_id)
{
    list->count = 0;
    list->current = 0;
    if (!object_info || !game_limits) return;
    // The limit applies before the sort: when more kinds qualify, the list holds the 63 with the
    // lowest indexes, then sorted, not the 63 cheapest.
    for (int k = 1; k < game_limits->object_count && list->count < ITEM_LIST_MAX; k++) {
        const object_entry &kind = object_info[k];
        // A class that belongs to no category has 0 in this table.
        if (squelch_category_of_tval[kind.tval] != category_id) continue;
        if (kind.flags[2] & TR3_INSTA_ART) continue;
        if (!kind.name || kind.tval == TVAL_GOLD) continue;
        if (!(kind.runtime_flags & KIND_SEEN_MARK)) continue;
        list->kinds[list->count++] = k;
    }
    // The callbacks are global and another list may have left its own there, so they are set again
    // right before the sort.
    sort_callbacks.compare = compare_kinds;
    sort_callbacks.swap = swap_kinds;
    sort_with_callbacks(list->kinds, nullptr, list->count);
}

void draw_item_entry(const item_list &list, int k)
{
    // The list fills columns of 19 entries below the four heading rows: entry 20 goes to row 6,
    // column 30.
    const int row = k % ITEM_ROWS + 5, col = (k / ITEM_ROWS) * COLUMN_WIDTH;
    const object_entry &kind = object_info[list.kinds[k]];
    const setting_look &look = look_of_setting(kind.squelch);
    char text[16];
    format_bounded(text, sizeof text, "%c)'%c'", entry_letter(k), look.letter);
    draw_colored_text(k == list.current ? ATTR_YELLOW : ATTR_WHITE, text, row, col);
    char name[NAME_SIZE];
    copy_plain_kind_name(name, sizeof name, list.kinds[k]);
    draw_colored_text(look.attr, name, row, col + 6);
    // Only the current entry writes the inscription line, so after a move the new current entry
    // has to be drawn for that line to be right.
    if (k != list.current) return;
    const char *inscription = get_autoinscription_text(list.kinds[k]);
    char line[NAME_SIZE + 32];
    // The padding to 40 characters wipes the rest of a longer text shown before.
    format_bounded(line, sizeof line, "Current Autoinscription: %-40s", inscription ? inscription : "[None]");
    draw_colored_text(ATTR_WHITE, line, 4, 39);
}

void draw_item_menu(const item_list &list)
{
    blank_terminal();
    draw_colored_text(ATTR_LIGHT_BLUE, "CTRL-N: No Squelch - defer to Never_pickup option", 1, 0);
    draw_white_line("Esc   : Return", 1, 55);
    draw_colored_text(ATTR_LIGHT_GREEN, "CTRL-L: Never Pickup", 2, 0);
    draw_colored_text(ATTR_LIGHT_UMBER, "CTRL-A: Always Pickup", 2, 22);
    draw_white_line("+/-     Toggle Selection", 2, 55);
    draw_colored_text(ATTR_LIGHT_RED, "CTRL-S: Squelch", 3, 0);
    draw_white_line("Use direction keys to Navigate list; or enter a letter", 3, 22);
    draw_colored_text(ATTR_WHITE, "Enter: New autoinscription", 4, 10);
    if (list.count == 0) {
        draw_colored_text(ATTR_RED, "No known objects of this type.", 5, 0);
        return;
    }
    for (int k = 0; k < list.count; k++) draw_item_entry(list, k);
}

// A key that changes the current kind's setting; -1 for any other.
int setting_for_key(char key, int setting)
{
    switch (key) {
    case CTRL_N: return 0;
    case CTRL_L: return 1;
    case CTRL_A: return 2;
    case CTRL_S: return 3;
    // Both step keys wrap round: '-' turns 0 into 3 and '+' turns 3 into 0. A value outside 0 to
    // 3, as a file may bring, lands on 3 or 0 and so becomes valid.
    case '-': return setting <= 0 || setting > SQUELCH_SETTING_MAX ? SQUELCH_SETTING_MAX : setting - 1;
    case '+': return setting >= SQUELCH_SETTING_MAX || setting < 0 ? 0 : setting + 1;
    default: return -1;
    }
}

// The entry a movement or letter key leads to; -1 (with the bell for a column that is
// not there) when it leads nowhere.
int entry_for_key(const item_list &list, char key)
{
    // Needs a list with at least one entry: for an empty one, last would be -1. The caller skips
    // its keys in that case.
    const int last = list.count - 1, current = list.current;
    switch (key) {
    case '8': return current == 0 ? last : current - 1;
    case '2': return current == last ? 0 : current + 1;
    case '6':
        // The sideways keys keep the row and do not wrap: with 25 entries, 3 leads to 22, but 8
        // would lead to 27 and rings the bell.
        if (current + ITEM_ROWS <= last) return current + ITEM_ROWS;
        signal_error_bell(nullptr);
        return -1;
    case '4':
        if (current - ITEM_ROWS >= 0) return current - ITEM_ROWS;
        signal_error_bell(nullptr);
        return -1;
    default: {
        const int entry = entry_of_letter(key);
        return entry >= 0 && entry <= last ? entry : -1;
    }
    }
}

// ---------------------------------------------------------------- the quality menu

bool is_jewellery_row(int row) { return row == SQUELCH_ROW_RINGS || row == SQUELCH_ROW_AMULETS; }

// The row must be one of the 22 that have a name; the two spare levels are never drawn.
void draw_quality_row(int row)
{
    char text[48];
    format_bounded(text, sizeof text, "(%c): %s", level_letter(squelch_level[row]), squelch_quality_table[row].name);
    draw_colored_text(ATTR_WHITE, text, row % SQUELCH_QUALITY_ROW_COUNT + 2, (row / SQUELCH_QUALITY_ROW_COUNT) * COLUMN_WIDTH);
}

void draw_quality_menu()
{
    blank_terminal();
    for (int row = 0; row < SQUELCH_QUALITY_ROW_COUNT; row++) draw_quality_row(row);
    draw_colored_text(ATTR_WHITE, "Secondary Squelching Menu", 0, 0);
    static const struct {
        int row;
        const char *text;
    } legend[] = {
        {2, "Legend:"},
        {4, "N  : Squelch Nothing"},
        {5, "C  : Squelch Cursed Items"},
        {6, "V  : Squelch Average and Below"},
        {7, "G  : Squelch Good (Strong Pseudo_ID and Identify)"},
        {8, "W  : Squelch Good (Weak Pseudo-ID)"},
        {9, "A  : Squelch All but Artifacts"},
        {10, "O  : Squelch Chests After Opening"},
        {12, "Commands:"},
        {14, "Arrows: Move and adjust settings"},
        {15, "ncvgao : Change a single setting"},
        {16, "NCVGWAO : Change all allowable settings"},
        {17, "ESC   : Exit Secondary Menu"},
        {19, "Rings:   N, C or A only"},
        {20, "Amulets: N, C or A only"},
        {21, "Opened Chests: N or O only"},
    };
    for (const auto &line : legend) draw_colored_text(ATTR_WHITE, line.text, line.row, COLUMN_WIDTH);
}

void raise_quality_level(int row)
{
    byte &level = squelch_level[row];
    if (row == SQUELCH_ROW_OPENED_CHESTS) {
        level = SQUELCH_LEVEL_OPENED_CHESTS;
    } else if (is_jewellery_row(row)) {
        // Steps from none to cursed to all, that is 0, 1, 5, skipping the levels these rows do not
        // take.
        level = level == SQUELCH_LEVEL_NONE ? SQUELCH_LEVEL_CURSED : SQUELCH_LEVEL_ALL;
    } else {
        // Stops at all without wrapping. A higher stored value is brought down to 5, so the
        // opened-chests level can't be reached here by an ordinary row.
        level = level >= SQUELCH_LEVEL_ALL ? SQUELCH_LEVEL_ALL : level + 1;
    }
}

void lower_quality_level(int row)
{
    byte &level = squelch_level[row];
    if (row == SQUELCH_ROW_OPENED_CHESTS) {
        level = SQUELCH_LEVEL_NONE;
    } else if (is_jewellery_row(row)) {
        // The way back down: 5 goes to 1, and 1 goes to 0. A value of 2 to 4 also goes to 1.
        level = level >= SQUELCH_LEVEL_AVERAGE ? SQUELCH_LEVEL_CURSED : SQUELCH_LEVEL_NONE;
    } else if (level == SQUELCH_LEVEL_OPENED_CHESTS || level > SQUELCH_LEVEL_MAX) {
        // A level that an ordinary row should not hold is brought back into its range, to 4.
        level = SQUELCH_LEVEL_GOOD_WEAK;
    } else if (level > SQUELCH_LEVEL_NONE) {
        // The test for a level above none matters because a byte would wrap from 0 to 255.
        level--;
    }
}

// Which rows a level may be given to: the jewellery rows take only none, cursed and
// all; the chest row only none and opened chests.
bool row_takes_level(int row, int level)
{
    if (row == SQUELCH_ROW_OPENED_CHESTS) return level == SQUELCH_LEVEL_NONE || level == SQUELCH_LEVEL_OPENED_CHESTS;
    // From here on the row is not the chest row, so the opened-chests level is refused. The two
    // spare rows take every other level.
    if (level == SQUELCH_LEVEL_OPENED_CHESTS) return false;
    if (is_jewellery_row(row)) return level == SQUELCH_LEVEL_NONE || level == SQUELCH_LEVEL_CURSED || level == SQUELCH_LEVEL_ALL;
    return true;
}

int level_of_letter(char upper)
{
    const char *p = std::strchr(squelch_level_letters, upper);
    // The position in the letters is the level. strchr also finds the terminator when asked for a
    // zero byte, and the second test turns that into -1.
    return p && *p ? static_cast<int>(p - squelch_level_letters) : -1;
}

// ---------------------------------------------------------------- the ego menu

struct ego_list {
    // Allocated by gather_egos and freed by run_ego_squelch_menu when it ends; it holds ego
    // indexes.
    int *egos;
    int count;
    // Positions in the list. The window runs from top to bottom, both included, and current must
    // stay inside it, because screen rows are worked out from top. An empty list has bottom at -1.
    int current, top, bottom;
};

const char *ego_english_name(int ego)
{
    const ego_item_entry *entry = lookup_ego_item(ego);
    // Gives an empty text, never null, so that callers can compare it or read its first byte
    // without a test.
    return entry && ego_item_names ? ego_item_names + entry->name : "";
}

// The name past a leading "of the " or "of ".
const char *skip_of_words(const char *name)
{
    // The longer form is tested first: "of " also fits a name with "of the " and would leave "the
    // " in front.
    if (has_prefix(name, "of the ")) return name + 7;
    if (has_prefix(name, "of ")) return name + 3;
    return name;
}

bool compare_ego_names(const void *a, const void *, int i, int j)
{
    const int *egos = static_cast<const int *>(a);
    // Sorting ignores the same leading words as the first-letter jump, so names with the same
    // first letter stand together.
    return std::strcmp(skip_of_words(ego_english_name(egos[i])), skip_of_words(ego_english_name(egos[j]))) <= 0;
}

void gather_egos(ego_list *list)
{
    list->count = 0;
    const int rows = ego_allocation_table ? ego_allocation_count : 0;
    // Each allocation row adds at most one ego, so the row count is always room enough.
    list->egos = new int[rows > 0 ? rows : 1];
    for (int r = 0; r < rows; r++) {
        const int ego = ego_allocation_table[r].index;
        const ego_item_entry *entry = lookup_ego_item(ego);
        if (!entry || !entry->name || !entry->seen) continue;
        bool listed = false;
        // An ego type may have several allocation rows; the search through those already taken
        // lists it once.
        for (int i = 0; i < list->count && !listed; i++) listed = list->egos[i] == ego;
        if (!listed) list->egos[list->count++] = ego;
    }
    sort_callbacks.compare = compare_ego_names;
    sort_callbacks.swap = swap_kinds;
    sort_with_callbacks(list->egos, nullptr, list->count);
    list->current = list->top = 0;
    // The first window: with 30 egos bottom is 18, with 5 it is 4, and with none it is -1, so that
    // the drawing loop does nothing.
    list->bottom = list->count - 1 < EGO_WINDOW - 1 ? list->count - 1 : EGO_WINDOW - 1;
}

void draw_ego_menu(const ego_list &list)
{
    blank_terminal();
    draw_colored_text(ATTR_WHITE, "[ ]:", 1, 0);
    draw_colored_text(ATTR_LIGHT_RED, "*", 1, 1);
    draw_colored_text(ATTR_LIGHT_RED, "Squelch", 1, 5);
    draw_colored_text(ATTR_WHITE, "[ ]:", 1, 15);
    draw_colored_text(ATTR_LIGHT_BLUE, "No squelch", 1, 20);
    if (list.count == 0) draw_colored_text(ATTR_RED, "You have not seen any ego-items yet.", 3, 0);
    // The two marks stand in rows 2 and 22, just outside the window's rows 3 to 21.
    if (list.top > 0) draw_colored_text(ATTR_WHITE, "-続く-", 2, 4);
    if (list.bottom < list.count - 1) draw_colored_text(ATTR_WHITE, "-続く-", 22, 4);
    draw_colored_text(ATTR_WHITE, "Navigation: 2, 8, 3, 9, 1, 7 or movement keys - Shorcut: First letter", 23, 0);
    for (int i = list.top; i <= list.bottom; i++) draw_ego_squelch_line(list.egos[i], i - list.top + 3, i == list.current);
}

void place_window_ending_at(ego_list *list, int bottom)
{
    const int last = list->count - 1;
    // Keeps the window full near the end of the list: with 30 egos and 37 asked for, bottom
    // becomes 29 and top 11. A list shorter than the window starts at 0.
    list->bottom = bottom < last ? bottom : last;
    list->top = list->bottom - (EGO_WINDOW - 1) > 0 ? list->bottom - (EGO_WINDOW - 1) : 0;
}

// Moves the current entry by the key; true when the window moved too.
bool move_in_ego_list(ego_list *list, char key)
{
    const int last = list->count - 1;
    const int top = list->top;
    switch (key) {
    case '2':
        // The single steps stop at the ends of the list. The window shifts by one entry only when
        // current leaves it.
        if (list->current < last) list->current++;
        if (list->current > list->bottom) {
            list->bottom++;
            list->top++;
        }
        break;
    case '8':
        if (list->current > 0) list->current--;
        if (list->current < list->top) {
            list->top--;
            list->bottom--;
        }
        break;
    case '3':
        // Current and window move by the same 19 entries, each held at the end: with 30 egos,
        // current 4 in window 0 to 18 becomes 23 in window 11 to 29.
        list->current = list->current + EGO_WINDOW < last ? list->current + EGO_WINDOW : last;
        place_window_ending_at(list, list->bottom + EGO_WINDOW);
        break;
    case '9':
        // Here top is held at 0 and bottom follows from it: current 23 in window 11 to 29 goes
        // back to 4 in window 0 to 18.
        list->top = list->top - EGO_WINDOW > 0 ? list->top - EGO_WINDOW : 0;
        list->bottom = list->top + EGO_WINDOW - 1 < last ? list->top + EGO_WINDOW - 1 : last;
        list->current = list->current - EGO_WINDOW > 0 ? list->current - EGO_WINDOW : 0;
        break;
    case '1':
        list->current = last;
        place_window_ending_at(list, last);
        break;
    case '7':
        list->current = 0;
        list->top = 0;
        list->bottom = last < EGO_WINDOW - 1 ? last : EGO_WINDOW - 1;
        break;
    default: {
        // The digits used for movement were taken by the cases above, so they never work as first
        // letters.
        if (key < ' ' || key > '~') break;
        const char wanted = static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
        for (int i = 0; i <= last; i++) {
            char first = *skip_of_words(ego_english_name(list->egos[i]));
            if (first >= 'A' && first <= 'Z') first = static_cast<char>(first - 'A' + 'a');
            if (first != wanted) continue;
            list->current = i;
            // Puts the entry found at the top of the window if enough entries follow: with 30
            // egos, entry 5 gives window 5 to 23, but entry 20 gives 11 to 29.
            place_window_ending_at(list, i + EGO_WINDOW - 1);
            // Leaves the loop at the first match, which by the sort order is the first name with
            // that letter.
            break;
        }
        break;
    }
    }
    // Comparing top is enough, because the window keeps its size. On false the caller redraws just
    // two lines.
    return list->top != top;
}

}  // namespace

// ---------------------------------------------------------------- the dumps

void write_squelch_dump(std::FILE *file)
{
    std::fputs("\n\n# Squelch bits\n\n", file);
    const int kinds = object_info && game_limits ? game_limits->object_count : 0;
    for (int k = 1; k < kinds; k++) {
        const object_entry &kind = object_info[k];
        // An entry with neither class nor subtype is left out of the dump.
        if (!kind.tval && !kind.sval) continue;
        std::fprintf(file, "Q:%d:%d:%d:%d\n", k, kind.tval, kind.sval, kind.squelch);
    }
    std::fputs("\n\n# squelch_level array\n\n", file);
    // Both kinds of line begin with Q and differ in their fields: four numbers for a kind, two for
    // a row's level. The spare rows are written too.
    for (int row = 0; row < SQUELCH_LEVEL_COUNT; row++) std::fprintf(file, "Q:%d:%d\n", row, squelch_level[row]);
    std::fputs("\n\n\n\n", file);
}

void write_autoinscription_dump(std::FILE *file)
{
    std::fputs("# Format: B:[Item Kind]:[Inscription]\n\n", file);
    for (int i = 0; i < autoinscription_table.count; i++) {
        const autoinscription_entry &entry = autoinscription_table.entries[i];
        const object_entry *kind = lookup_object_kind(entry.kind);
        const char *text = fetch_interned_string(entry.text);
        if (!kind || !text || !*text) continue;
        // Each entry stays on its own line, whatever bytes its text holds.
        char one_line[AUTOINSCRIPTION_TEXT_SIZE * 2];
        std::size_t n = 0;
        for (const char *p = text; *p && n + 1 < sizeof one_line; p++) {
            // The cast matters: the bytes of Japanese text are above 0x7F and could be negative as
            // plain char, and would then be dropped with the control bytes.
            if (static_cast<unsigned char>(*p) >= 0x20 && *p != 0x7F) one_line[n++] = *p;
        }
        one_line[n] = '\0';
        std::fprintf(file, "# Autoinscription for %s\n", object_names ? object_names + kind->name : "");
        std::fprintf(file, "B:%d:%s\n\n", entry.kind, one_line);
    }
}

// ---------------------------------------------------------------- the menus

void fill_squelch_categories()
{
    // Cleared first, so a class that no category names is left with 0 even when this runs again.
    std::memset(squelch_category_of_tval, 0, sizeof squelch_category_of_tval);
    for (const squelch_category_entry &category : squelch_categories) {
        // A zero in a category's class list is an unused place, not a class.
        for (unsigned char tval : category.tvals)
            if (tval) squelch_category_of_tval[tval] = category.id;
    }
}

void open_squelch_menu()
{
    fill_squelch_categories();
    while (run_squelch_main_menu()) {
    }
    // Done once after the last menu, since any of them may have changed which kinds are squelched.
    // Every grid of the level is visited because objects can lie anywhere.
    for (int y = 0; y < get_level_height(); y++)
        for (int x = 0; x < get_level_width(); x++) move_squelched_to_pile_end(y, x);
    restore_screen_backup();
}

bool run_squelch_main_menu()
{
    blank_terminal();
    for (int i = 0; i < SQUELCH_CATEGORY_COUNT; i++) {
        char text[48];
        format_bounded(text, sizeof text, "[%c] %s", entry_letter(i), squelch_categories[i].name);
        draw_colored_text(ATTR_WHITE, text, i % 20 + 3, (i / 20) * COLUMN_WIDTH);
    }
    static const struct {
        int row;
        const char *text;
    } commands[] = {
        {3, "Commands:"},
        {5, "[a-t]: Go to item squelching and autoinscribing sub-menu."},
        {6, "Q    : Go to quality squelching sub-menu*."},
        {7, "E    : Go to ego-item squelching sub_menu."},
        {8, "S    : Save squelch values to pref file."},
        {9, "L    : Load squelch values from pref file."},
        {10, "B    : Save autoinscriptions to pref file."},
        {11, "G    : Load autoinscriptions from pref file."},
        {12, "ESC  : Back to options menu."},
        {14, "     :*includes squelching opened chests."},
    };
    for (const auto &line : commands) draw_white_line(line.text, line.row, COLUMN_WIDTH);

    char key = 0;
    if (!prompt_for_key("Item Squelching and Autoinscription Main Menu: ", &key)) return false;
    // Capital letters are commands and small letters choose a category, so the two sets can't
    // clash.
    switch (key) {
    case 'Q': run_quality_squelch_menu(); return true;
    case 'E': run_ego_squelch_menu(); return true;
    case 'S': save_squelch_file(); return true;
    case 'L':
        load_settings_file("Command: Load squelch info from file", "%s.squ", "Failed to load squelch file!  (Hit a key.)",
                           "Squelch data loaded!  (Hit a key.)", 17);
        return true;
    case 'B': save_autoinscription_file(); return true;
    case 'G':
        load_settings_file("Command: Load Autoinscribe info from file", "%s",
                           "Failed to load autoinscribe file!  (Hit a key.)", "Autoinscribe data loaded!  (Hit a key.)",
                           16);
        return true;
    default:
        if (key >= 'a' && key - 'a' < SQUELCH_CATEGORY_COUNT) {
            run_item_squelch_menu(key - 'a');
            return true;
        }
        // Any key not on the menu closes it, just as ESC does.
        return false;
    }
}

void run_item_squelch_menu(int category)
{
    if (category < 0 || category >= SQUELCH_CATEGORY_COUNT) return;
    item_list list{};
    gather_kinds(&list, squelch_categories[category].id);
    draw_item_menu(list);
    char prompt[64];
    format_bounded(prompt, sizeof prompt, "%s : Command? ", squelch_categories[category].name);
    for (;;) {
        char key = 0;
        if (!prompt_for_key(prompt, &key)) return;
        // With nothing listed only ESC has an effect; this also keeps the lines below from using
        // an entry that does not exist.
        if (list.count == 0) continue;
        const int before = list.current;
        object_entry &kind = object_info[list.kinds[list.current]];
        // The setting keys are tried first, then Enter, and only then movement and entry letters.
        // A changed setting is stored at once.
        const int setting = setting_for_key(key, kind.squelch);
        if (setting >= 0) {
            kind.squelch = static_cast<byte>(setting);
        } else if (key == '\r' || key == '\n') {
            prompt_autoinscription(list.kinds[list.current]);
        } else {
            const int entry = entry_for_key(list, key);
            if (entry >= 0) list.current = entry;
        }
        // The entry left behind loses its highlight, then the current one is drawn, which also
        // refreshes the inscription line after a new text.
        draw_item_entry(list, before);
        draw_item_entry(list, list.current);
    }
}

void run_quality_squelch_menu()
{
    int current = 0;
    draw_quality_menu();
    for (;;) {
        // One column to the right of the bracket, so the cursor stands on the level's letter.
        place_cursor((current / SQUELCH_QUALITY_ROW_COUNT) * COLUMN_WIDTH + 1, current % SQUELCH_QUALITY_ROW_COUNT + 2);
        const char key = read_key();
        const int before = current;
        bool everything = false;
        switch (key) {
        case KEY_ESCAPE: return;
        case '\r': case '\n': case ' ': case '2':
            current = current == SQUELCH_QUALITY_ROW_COUNT - 1 ? 0 : current + 1;
            break;
        case '-': case '8':
            current = current == 0 ? SQUELCH_QUALITY_ROW_COUNT - 1 : current - 1;
            break;
        case '6': raise_quality_level(current); break;
        case '4': lower_quality_level(current); break;
        case 'O': case 'o':
            // Works from any row and always sets the chest row. As that may not be the current
            // row, the whole menu is redrawn.
            squelch_level[SQUELCH_ROW_OPENED_CHESTS] = SQUELCH_LEVEL_OPENED_CHESTS;
            everything = true;
            break;
        default: {
            const bool all = key >= 'A' && key <= 'Z';
            const char upper = key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
            const int level = level_of_letter(upper);
            if (level < 0 || level == SQUELCH_LEVEL_OPENED_CHESTS) {
                signal_error_bell(nullptr);
            } else if (all) {
                // A capital letter goes to every row that takes the level: 'C' leaves out the
                // chest row, 'V' also leaves out rings and amulets, and 'N' resets them all. The
                // spare rows are set as well.
                for (int row = 0; row < SQUELCH_LEVEL_COUNT; row++)
                    if (row_takes_level(row, level)) squelch_level[row] = static_cast<byte>(level);
                everything = true;
            } else if (row_takes_level(current, level)) {
                squelch_level[current] = static_cast<byte>(level);
            }
            break;
        }
        }
        if (everything) {
            draw_quality_menu();
            continue;
        }
        draw_quality_row(current);
        if (before != current) draw_quality_row(before);
    }
}

void run_ego_squelch_menu()
{
    ego_list list{};
    gather_egos(&list);
    draw_ego_menu(list);
    for (;;) {
        char key = 0;
        // ESC breaks out instead of returning, so that the list is freed at the end.
        if (!prompt_for_key("Command? (SPACE, RET: Toggle selection - ESC: Return) ", &key)) break;
        if (list.count == 0) continue;
        const int before = list.current;
        if (key == ' ' || key == '\r' || key == '\n') {
            ego_item_entry *entry = lookup_ego_item(list.egos[list.current]);
            if (entry) entry->squelch = entry->squelch ? 0 : 1;
        } else if (move_in_ego_list(&list, key)) {
            // When the window has moved, every line may show another ego and the old entry may lie
            // outside it, so the whole menu is drawn and the two-line update skipped.
            draw_ego_menu(list);
            continue;
        }
        // The window stood still, so both entries are visible. The old one keeps its highlight
        // when only its bit was toggled.
        draw_ego_squelch_line(list.egos[before], before - list.top + 3, before == list.current);
        draw_ego_squelch_line(list.egos[list.current], list.current - list.top + 3, true);
    }
    delete[] list.egos;
}

void draw_ego_squelch_line(int ego, int row, bool current)
{
    const ego_item_entry *entry = lookup_ego_item(ego);
    if (!entry) return;
    // The classes the ego type comes in, in ascending order.
    int tvals[EGO_ITEM_RANGE_COUNT];
    int count = 0;
    for (int i = 0; i < EGO_ITEM_RANGE_COUNT; i++) {
        // A zero class is an unused range. The others are put in place by insertion: each new
        // class moves the larger ones up by one.
        if (!entry->tval[i]) continue;
        int at = count++;
        while (at > 0 && tvals[at - 1] > entry->tval[i]) {
            tvals[at] = tvals[at - 1];
            at--;
        }
        tvals[at] = entry->tval[i];
    }

    text_buffer buffer{};
    init_text_buffer(&buffer, "[ ] ", LINE_SIZE);
    for (int i = 0; i < count; i++) {
        // Stays when the name table has no entry for the class.
        const char *name = "????";
        for (const ego_tval_name_entry &t : ego_tval_names)
            if (t.tval == tvals[i]) name = t.name;
        // Joins three names as "A, B and C" and two as "A and B".
        if (i > 0) insert_text_in_text_buffer(&buffer, i == count - 1 ? " and " : ", ", -1);
        insert_text_in_text_buffer(&buffer, name, -1);
    }
    insert_text_in_text_buffer(&buffer, " ", -1);
    const char *full = ego_english_name(ego);
    const char *rest = skip_of_words(full);
    char leading[8] = "";
    // Takes the words skip_of_words passed over, so that they go into the plain part of the line.
    // "of the " is 7 bytes, which with the terminator just fills the array.
    format_bounded(leading, sizeof leading, "%.*s", static_cast<int>(rest - full), full);
    insert_text_in_text_buffer(&buffer, leading, -1);
    char line[LINE_SIZE];
    copy_text_buffer_out(&buffer, line, sizeof line);
    // The buffer is freed on this single path; the drawing below uses the copy.
    free_text_buffer(&buffer);

    // The row is cleared first because the coloured draws below write only their own text and
    // would leave the end of a longer line.
    draw_text_clear_rest("", row, 0);
    draw_colored_text(current ? ATTR_YELLOW : ATTR_WHITE, line, row, 0);
    // Must come after the line, whose "[ ]" has a blank at column 1 that the star replaces.
    if (entry->squelch) draw_colored_text(ATTR_LIGHT_RED, "*", row, 1);
    // The name itself follows in the colour of its squelch state, starting where the plain part
    // ends, so its column is the length of that line.
    draw_colored_text(entry->squelch ? ATTR_LIGHT_RED : ATTR_LIGHT_BLUE, rest, row, static_cast<int>(std::strlen(line)));
}
