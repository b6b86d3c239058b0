// The birth screens: the choice menu with the sex, race and class screens, point
// purchase, the automatic roller's minimums and rolls, the roll screen with its previous
// roll, and the final acceptance of the character.
#include "player/birth.h"

#include <algorithm>
#include <cstring>

#include "core/colors.h"
#include "core/core_state.h"
#include "core/exits.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/keymaps.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "player/birth_tables.h"
#include "player/bonuses.h"
#include "player/player_state.h"
#include "player/side_panel.h"
#include "records/character_sheet.h"
#include "records/help_viewer.h"
#include "records/option_menus.h"
#include "records/option_table.h"
#include "records/save_commands.h"

namespace {


constexpr char KEY_CTRL_X = 0x18;

constexpr int MENU_FIRST_ROW = 10;
// The ten rows above MENU_FIRST_ROW and one at the bottom. A 24-row terminal therefore shows 24 -
// 11 = 13 entries, on rows 10 to 22.
constexpr int MENU_ROWS_SPARED = 11;   // rows of the screen the list never takes
constexpr int MENU_CAPACITY = 256;     // race and class indexes are bytes

constexpr int INFO_FIRST_ROW = 10;
constexpr int RACE_INFO_COL = 29;
constexpr int CLASS_INFO_COL = 43;
constexpr int RACE_CLASS_INFO_COL = 60;

const char *const INVALID_KEY = "無効なキーです！";
const char *const TOO_HIGH_TOTAL = "ステータスの合計が多すぎる！";

// Shared by the race and class menus: each fills it afresh just before running its menu, so its
// contents hold only until the next of the two is opened.
choice_menu_item menu_items[MENU_CAPACITY];

bool is_enter(char key) { return key == '\r' || key == '\n'; }

// The terminal is asked each time rather than once, so the layout follows a size that changes
// while the screens are up.
int screen_width()
{
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    return width;
}

int screen_height()
{
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    return height;
}

void blank_row(int row) { blank_cells(0, row, screen_width()); }

void draw_at(byte attr, const char *text, int row, int col) { draw_colored_text(attr, text, row, col); }

// A name or text of a data file's block.
const char *block_text(const char *block, std::uint32_t offset) { return block ? block + offset : ""; }

// The direction a key means: the last digit of its keymap action, or the digit itself.
int key_direction(char key)
{
    // The keymap is looked up first, so a movement key counts by the action bound to it: an action
    // ending in '8' means up. The digit itself is the fallback when no action ends in a digit, and
    // 0 means the key is no direction.
    const int set = option_is_on(OPT_rogue_like_commands) ? KEYMAP_ROGUELIKE : KEYMAP_STANDARD;
    const char *action = find_keymap_action(set, static_cast<byte>(key));
    if (action && *action) {
        const char last = action[std::strlen(action) - 1];
        if (last >= '0' && last <= '9') return last - '0';
    }
    if (key >= '0' && key <= '9') return key - '0';
    return 0;
}

// The entry a letter names (a..z, then A..Z), or -1 for any other key.
int letter_entry(char key)
{
    if (key >= 'a' && key <= 'z') return key - 'a';
    if (key >= 'A' && key <= 'Z') return 26 + key - 'A';
    return -1;
}

// The inverse of letter_entry for indexes 0..51: 0 gives 'a', 25 gives 'z', 26 gives 'A'. The two
// must change together, or a letter would pick another entry than the one it is shown beside.
char entry_letter(int index) { return static_cast<char>(index < 26 ? 'a' + index : 'A' + index - 26); }

// Draws the window of entries offset..offset + shown - 1. The caller keeps current inside that
// window. The language option is read at each call, so a change made in the options menu shows at
// the next redraw.
void draw_menu_list(const choice_menu_item *items, int count, int column, int width, int current, int offset, int shown)
{
    const bool english = option_is_on(OPT_english_others);
    const int cells = screen_width() - width;
    for (int i = 0; i < shown; i++) {
        const int row = MENU_FIRST_ROW + i;
        blank_cells(column, row, cells);
        const int index = offset + i;
        // The row has been blanked by now, so rows past the last entry end up empty instead of
        // keeping what an earlier screen left there.
        if (index >= count) continue;
        const choice_menu_item &item = items[index];
        // A long name from the data is cut to the menu's width, between characters.
        char name[64];
        const char *full = english ? item.english : item.japanese;
        if (!full) full = "";
        // Three cells go to the letter, the parenthesis and the space, so a menu 15 wide leaves 12
        // bytes for the name. The clamp to 0 keeps a width below 3 from turning into a huge
        // unsigned size.
        const std::size_t room = static_cast<std::size_t>(std::max(width - 3, 0));
        const std::size_t n = sjis_whole_prefix(full, std::min(room, sizeof name - 1));
        std::memcpy(name, full, n);
        name[n] = '\0';
        char text[80];
        format_bounded(text, sizeof text, "%c) %s", entry_letter(index), name);
        byte attr;
        // Two facts share one colour: blue tones mark the current entry, and the darker tone of
        // each pair marks a greyed one, so the cursor stays visible on a greyed entry too.
        if (index == current) attr = item.greyed ? ATTR_BLUE : ATTR_LIGHT_BLUE;
        else attr = item.greyed ? ATTR_SLATE : ATTR_WHITE;
        draw_at(attr, text, row, column);
    }
}

// A random entry that is not greyed, or -1 when every entry is.
int pick_random_entry(const choice_menu_item *items, int count)
{
    int open = 0;
    for (int i = 0; i < count; i++) open += items[i].greyed ? 0 : 1;
    if (open == 0) return -1;
    // The draw is among the open entries only, and the loop below turns it into an index by
    // counting those down. With entries open, greyed, open there are 2 open ones; a draw of 1
    // passes entry 0, skips entry 1 and returns 2.
    int pick = pick_random_below(static_cast<std::uint32_t>(open));
    for (int i = 0; i < count; i++) {
        if (items[i].greyed) continue;
        if (pick-- == 0) return i;
    }
    return -1;
}

// --- the header and the info panes ---

void draw_birth_header()
{
    blank_terminal();
    draw_at(ATTR_LIGHT_BLUE, "以下の選択肢からキャラクターを選択してください:", 1, 2);
    draw_at(ATTR_WHITE, "移動キーでメニューをスクロール。リターンキーで現在の選択肢を選択。", 3, 2);
    draw_at(ATTR_WHITE, "'*'で選択肢の中からランダムに選択。'ESC'でキャラクターの生成をやり直す。", 4, 2);
    draw_at(ATTR_WHITE, "'='で初期オプション。'?'でヘルプ。'Ctrl-X'で終了。", 5, 2);
    // The key names are drawn again in green over the white lines, so they must come after them
    // and their columns must match the text. Each Japanese character takes two columns: the
    // sixteen before the second key name on row 3 start at column 2, which puts that name at
    // column 34. Rewording a line means recounting these columns.
    draw_at(ATTR_LIGHT_GREEN, "移動キー", 3, 2);
    draw_at(ATTR_LIGHT_GREEN, "リターンキー", 3, 34);
    draw_at(ATTR_LIGHT_GREEN, "*", 4, 3);
    draw_at(ATTR_LIGHT_GREEN, "ESC", 4, 38);
    draw_at(ATTR_LIGHT_GREEN, "=", 5, 3);
    draw_at(ATTR_LIGHT_GREEN, "?", 5, 24);
    draw_at(ATTR_LIGHT_GREEN, "Ctrl-X", 5, 37);
}

// The six adjustments, the hit die, the experience factor and (when infravision is not
// null) the infravision, one per row from row 10 at the column.
void draw_adjustment_column(int col, const int *adjustments, int hit_die, int experience, const int *infravision)
{
    char text[64];
    for (int stat = 0; stat < STAT_COUNT; stat++) {
        format_bounded(text, sizeof text, "%s %+d", stat_labels[stat], adjustments[stat]);
        draw_at(ATTR_WHITE, text, INFO_FIRST_ROW + stat, col);
    }
    // The trailing space here and in the formats below wipes the last character of a previous
    // value one digit longer, as when 10 gives way to 9 while the cursor moves through the menu.
    format_bounded(text, sizeof text, "体力サイ: %d ", hit_die);
    draw_at(ATTR_WHITE, text, INFO_FIRST_ROW + 6, col);
    format_bounded(text, sizeof text, "経験値: %d%% ", experience);
    draw_at(ATTR_WHITE, text, INFO_FIRST_ROW + 7, col);
    if (infravision) {
        format_bounded(text, sizeof text, "赤外線視力: %d ft ", *infravision * 10);
        draw_at(ATTR_WHITE, text, INFO_FIRST_ROW + 8, col);
    }
}

// The info callback of the race menu, called with the index under the cursor before anything is
// chosen. It therefore reads the table by that index and not through birth_race, which goes by the
// race already stored in the player record.
void show_race_info(int index)
{
    const p_race_entry &race = p_race_info[index];
    int adjustments[STAT_COUNT];
    for (int stat = 0; stat < STAT_COUNT; stat++) adjustments[stat] = race.stat_adjustments[stat];
    const int infravision = race.infravision;
    draw_adjustment_column(RACE_INFO_COL, adjustments, race.hit_die, race.experience_factor, &infravision);
}

// The info callback of the class menu. It shows the class alone and then race and class added, so
// choose_race must have stored the race first. Without a race the second column repeats the class
// figures, with an infravision of 0.
void show_class_info(int index)
{
    const p_class_entry &job = p_class_info[index];
    const p_race_entry *race = birth_race();
    draw_at(ATTR_LIGHT_BLUE, "職業修正:", INFO_FIRST_ROW - 1, CLASS_INFO_COL);
    draw_at(ATTR_LIGHT_BLUE, "種族＋職業修正:", INFO_FIRST_ROW - 1, RACE_CLASS_INFO_COL);
    int own[STAT_COUNT];
    int both[STAT_COUNT];
    for (int stat = 0; stat < STAT_COUNT; stat++) {
        own[stat] = job.stat_adjustments[stat];
        both[stat] = own[stat] + (race ? race->stat_adjustments[stat] : 0);
    }
    // Infravision comes from the race alone, so the class column passes null and leaves that row
    // out.
    draw_adjustment_column(CLASS_INFO_COL, own, job.hit_die, job.experience_factor, nullptr);
    const int infravision = race ? race->infravision : 0;
    draw_adjustment_column(RACE_CLASS_INFO_COL, both, job.hit_die + (race ? race->hit_die : 0),
                           job.experience_factor + (race ? race->experience_factor : 0), &infravision);
}

// --- sex, race and class ---

bool choose_sex()
{
    draw_at(ATTR_YELLOW, "《性別》の違いはゲーム上特に影響を及ぼしません。", 7, 2);
    const int choice = run_choice_menu(sex_menu_items, SEX_MENU_COUNT, 2, 15, "birth.txt", nullptr);
    if (choice == CHOICE_MENU_ESCAPED) return false;
    player->sex_index = static_cast<std::uint8_t>(choice);
    // Removes the remark about sex and the two rows under it before the race screen writes its own
    // on row 7.
    for (int row = 7; row <= 9; row++) blank_row(row);
    return true;
}

bool choose_race()
{
    draw_at(ATTR_YELLOW, "《種族》によってキャラクターの先天的な資質やボーナスが変化します。", 7, 2);
    // Without the tables the count is 0, which run_choice_menu answers with CHOICE_MENU_ESCAPED,
    // so the screen ends as if ESC had been pressed and the race stays as it was. The upper bound
    // keeps the fill loop inside menu_items.
    const int count = (game_limits && p_race_info) ? std::min<int>(game_limits->p_race_count, MENU_CAPACITY) : 0;
    for (int i = 0; i < count; i++) {
        menu_items[i] = {false, block_text(p_race_names, p_race_info[i].name),
                         block_text(p_race_names, p_race_info[i].japanese_name)};
    }
    const int choice = run_choice_menu(menu_items, count, 14, 15, "raceclas.txt", show_race_info);
    if (choice == CHOICE_MENU_ESCAPED) return false;
    player->race_index = static_cast<std::uint8_t>(choice);
    return true;
}

bool choose_class()
{
    draw_at(ATTR_YELLOW, "《職業》によってキャラクターの先天的な能力やボーナスが変化します。", 7, 2);
    draw_at(ATTR_YELLOW, "灰色で表示された選択肢は上級者向きの職業です。", 8, 2);
    // Read from the player record, so this screen depends on choose_race having run before it.
    // With no race every class comes out greyed, and '*' then has nothing to pick.
    const p_race_entry *race = birth_race();
    const int count = (game_limits && p_class_info) ? std::min<int>(game_limits->p_class_count, MENU_CAPACITY) : 0;
    for (int i = 0; i < count; i++) {
        // The race's mask has a bit for each of the first eight classes only.
        const bool allowed = race && i < 8 && (race->allowed_classes & (1u << i));
        // Greying is advice and not a ban: '*' passes such a class over, but its letter or Enter
        // still chooses it. For a mask of 5 (bits 0 and 2), classes 0 and 2 are shown as normal
        // and the others greyed.
        menu_items[i] = {!allowed, block_text(p_class_names, p_class_info[i].name),
                         block_text(p_class_names, p_class_info[i].japanese_name)};
    }
    const int choice = run_choice_menu(menu_items, count, 29, 20, "raceclas.txt", show_class_info);
    if (choice == CHOICE_MENU_ESCAPED) return false;
    player->class_index = static_cast<std::uint8_t>(choice);
    return true;
}

// --- point purchase ---

void set_bought_stats(const int *bases)
{
    // With the option on, the bare base is stored and the race and class adjustments are left out
    // here; with it off they are worked into the stored value. Maximum and current are set alike,
    // so a new character starts with no statistic drained.
    const bool maximize = option_is_on(OPT_adult_maximize);
    for (int stat = 0; stat < STAT_COUNT; stat++) {
        const int value = maximize ? bases[stat] : adjust_stat_value(bases[stat], birth_stat_adjustment(stat));
        player->stat_maximum[stat] = player->stat_current[stat] = static_cast<std::int16_t>(value);
    }
}

// The new character at full hit points and mana, on its sheet.
void show_new_character()
{
    // Both recomputations come before the copies, so that the fill uses the maximum belonging to
    // the statistics just set. The callers run this again after each change or swap, which keeps
    // the sheet in step with the record.
    recompute_bonuses();
    recompute_max_hp();
    player->hp = player->max_hp;
    player->mana = player->max_mana;
    draw_character_sheet(SHEET_PAGE_BASIC);
}

// --- the automatic roller ---

void format_minimum(char *text, std::size_t size, int value)
{
    // Values above 18 are stored as 18 plus the part after the slash, so 28 is shown as 18/10.
    if (value <= 18) format_bounded(text, size, "%2d", value);
    else format_bounded(text, size, "18/%02d", value - 18);
}

// Takes off the fixed 5 in each base and so gives the number of pips the dice must supply, to be
// compared with ROLLER_BASE_SUM_LIMIT. Six bases of 13 need 6 x 8 = 48 and are possible; six of 14
// need 54, one more than the 53 the dice can reach.
int roller_base_sum(const int *bases)
{
    int sum = 0;
    for (int stat = 0; stat < STAT_COUNT; stat++) sum += bases[stat] - 5;
    return sum;
}

// The minimum screen: a base of 8..17 for each statistic, whose value after the race
// and class adjustments (at their best) is the minimum the roller must reach.
void choose_roller_minimums(std::int16_t *minimums)
{
    draw_text("《オートローラー》を使用するとステータスが設定した最小値より", 6, 5);
    draw_text("低いキャラクターを自動的に無視することができます。", 7, 5);
    draw_text("ステータスは互いに関連しているので、全てのステータスを最大値", 8, 5);
    draw_text("(あるいは非常に高い値)に設定することは不可能です。", 9, 5);
    draw_text("2/8 で移動, 4/6 で変更, 'Q'で決定", 11, 5);
    draw_text("基本ステータス値の設定可能範囲は 8 から 17 です", 13, 5);
    draw_text("基本", 14, 7);
    draw_text(" 種", 14, 13);
    draw_text(" 職", 14, 16);
    draw_text("合計", 14, 21);

    const p_race_entry *race = birth_race();
    const p_class_entry *job = birth_class();
    int bases[STAT_COUNT];
    std::fill(bases, bases + STAT_COUNT, ROLLER_BASE_LOWEST);
    int current = 0;
    const char *const impossible = "このキャラクターを作成することは不可能です！";
    for (;;) {
        char text[32];
        for (int stat = 0; stat < STAT_COUNT; stat++) {
            const byte attr = stat == current ? ATTR_LIGHT_BLUE : ATTR_WHITE;
            const int row = 16 + stat;
            const int race_adjustment = race ? race->stat_adjustments[stat] : 0;
            const int class_adjustment = job ? job->stat_adjustments[stat] : 0;
            draw_at(attr, stat_labels[stat], row, 2);
            format_bounded(text, sizeof text, "%3d", bases[stat]);
            draw_at(attr, text, row, 7);
            format_bounded(text, sizeof text, "%+3d", race_adjustment);
            draw_at(attr, text, row, 13);
            format_bounded(text, sizeof text, "%+3d", class_adjustment);
            draw_at(attr, text, row, 16);
            // Redone for all statistics on each pass, so minimums always matches the bases on the
            // screen when 'Q' returns. The adjustment is taken at its best, so a roll with the
            // same base but a poorer adjustment can still fall short.
            const int minimum = raise_stat_for_birth(bases[stat], race_adjustment + class_adjustment, true);
            minimums[stat] = static_cast<std::int16_t>(minimum);
            format_minimum(text, sizeof text, minimum);
            // A shorter total would otherwise leave the tail of a longer one behind, as when 17
            // replaces 18/10.
            draw_text_clear_rest("", row, 21);
            draw_at(attr, text, row, 21);
        }
        const bool possible = roller_base_sum(bases) <= ROLLER_BASE_SUM_LIMIT;
        blank_cells(7, 15, static_cast<int>(std::strlen(impossible)));
        if (!possible) draw_at(ATTR_RED, impossible, 15, 7);

        const char key = read_key();
        // Both moves wrap around. Going up adds STAT_COUNT - 1 instead of subtracting 1, which
        // keeps the left side of % from going negative: from 0 it leads to the last statistic.
        if (key == '2') current = (current + 1) % STAT_COUNT;
        else if (key == '8') current = (current + STAT_COUNT - 1) % STAT_COUNT;
        else if (key == '4') bases[current] = std::max(bases[current] - 1, ROLLER_BASE_LOWEST);
        else if (key == '6') bases[current] = std::min(bases[current] + 1, ROLLER_BASE_HIGHEST);
        else if (key == 'Q' || key == 'q') {
            // An impossible set is refused here, because the roller could never meet it and would
            // run on to its roll limit.
            if (possible) return;
            signal_error_bell(TOO_HIGH_TOTAL);
        } else {
            signal_error_bell(INVALID_KEY);
        }
    }
}

// Lives in roll_stats_with_roller and is handed to each run of the roller, so the counts and
// success rates go on over all rerolls of one visit instead of starting again with each character.
struct roller_tally {
    std::int32_t rolls;                 // since the roller began
    std::int32_t matches[STAT_COUNT];   // rolls in which each statistic reached its minimum
};

void draw_roller_state(const roller_tally &tally)
{
    char text[32];
    for (int stat = 0; stat < STAT_COUNT; stat++) {
        const int row = 3 + stat;
        format_stat_value(birth_rolled_stats[stat], text);
        draw_at(ATTR_LIGHT_GREEN, text, row, 66);
        // Besides showing "none", this skips the division for a statistic that has no match yet.
        // Past it, rolls is at least as large as the match count and so not zero.
        if (tally.matches[stat] == 0) {
            draw_at(ATTR_RED, "(なし)", row, 55);
            continue;
        }
        // Tenths of a percent in whole numbers, the product formed in 64 bits so that a large
        // count cannot overflow. For 37 matches in 250 rolls this gives 148, shown as 14.8% in
        // green; below 100, that is under 10%, it is yellow.
        const int permille = static_cast<int>(static_cast<long long>(tally.matches[stat]) * 1000 / tally.rolls);
        format_bounded(text, sizeof text, "%3d.%d%%", permille / 10, permille % 10);
        draw_at(permille < 100 ? ATTR_YELLOW : ATTR_LIGHT_GREEN, text, row, 55);
    }
    format_bounded(text, sizeof text, "%10ld", static_cast<long>(tally.rolls));
    draw_at(ATTR_WHITE, text, 10, 62);
}

// Rolls until every statistic reaches its minimum, the roll limit is passed, or a key is
// pressed; the last roll stands either way.
void run_auto_roller(const std::int16_t *minimums, roller_tally *tally)
{
    blank_terminal();
    draw_text("最小値", 2, 47);
    draw_text("成功率", 2, 55);
    draw_text("現在値", 2, 66);
    char text[32];
    for (int stat = 0; stat < STAT_COUNT; stat++) {
        draw_text(stat_labels[stat], 3 + stat, 42);
        format_stat_value(minimums[stat], text);
        draw_at(ATTR_LIGHT_BLUE, text, 3 + stat, 47);
    }
    draw_text("回数 :", 10, 55);
    draw_text("(ESCで停止)", 12, 55);

    // The count at the start of this run. The tally carries over from earlier runs, so without it
    // only the first run would show its opening rolls one by one.
    const std::int32_t first = tally->rolls;
    for (;;) {
        roll_birth_stats();
        tally->rolls++;
        bool reached = true;
        // The loop does not stop at the first miss, since each statistic's success rate has to
        // count every roll, whatever the others did.
        for (int stat = 0; stat < STAT_COUNT; stat++) {
            if (birth_rolled_stats[stat] >= minimums[stat]) tally->matches[stat]++;
            else reached = false;
        }
        // Tested after the roll is counted, so a run makes at least one roll. Once the
        // carried-over tally has passed the limit, each further run makes exactly one roll and
        // keeps it, whether or not it reaches the minimums.
        if (reached || tally->rolls > ROLLER_ROLL_LIMIT) break;
        // Every roll is shown at first, then only one in 25, and the keys are looked at
        // with each one shown.
        if (tally->rolls < first + 100 || tally->rolls % 25 == 0) {
            draw_roller_state(*tally);
            refresh_terminal();
            // Set before each read, this makes read_key a poll that gives 0 when no key is
            // waiting; a read that waited would stop the rolling at the first roll shown.
            key_scan = 1;
            if (read_key() != 0) break;
        }
    }
}

// The roll screen's prompt on row 23, with the previous roll's key once there is one.
void draw_roll_prompt()
{
    char text[160] = "[";
    append_string_bounded(text, "'r'で次の数値", sizeof text);
    if (previous_roll.exists) append_string_bounded(text, ", 'p'で前の数値", sizeof text);
    append_string_bounded(text, ", リターンキーでこの数値に決定", sizeof text);
    append_string_bounded(text, "]", sizeof text);
    draw_text(text, 23, 9);
}

}  // namespace

// ---------------------------------------------------------------- the menu

int run_choice_menu(const choice_menu_item *items, int count, int column, int width, const char *help_file,
                    void (*info)(int index))
{
    // At least one row, so that the scrolling below still has a window to work with on a very low
    // terminal.
    const int shown = std::max(screen_height() - MENU_ROWS_SPARED, 1);
    for (int row = MENU_FIRST_ROW; row < screen_height(); row++) blank_cells(column, row, screen_width() - width);
    if (count <= 0) return CHOICE_MENU_ESCAPED;

    int current = 0;
    int offset = 0;
    // Returned without calling info and without regard to greyed, since there is nothing to choose
    // between.
    if (count == 1) {
        draw_menu_list(items, count, column, width, current, offset, shown);
        return 0;
    }
    for (;;) {
        // Moves the window only as far as needed to hold the cursor. With 13 rows and offset 0,
        // stepping down to entry 13 makes the offset 1, so that entry lands on the last row.
        if (current < offset) offset = current;
        if (current >= offset + shown) offset = current - shown + 1;
        draw_menu_list(items, count, column, width, current, offset, shown);
        if (info) info(current);
        place_cursor(column, MENU_FIRST_ROW + current - offset);

        const char key = read_key();
        if (is_enter(key)) return current;
        if (key == KEY_ESCAPE) return CHOICE_MENU_ESCAPED;
        if (key == KEY_CTRL_X) terminate_program(nullptr);

        int pick = -1;
        if (key == '*') {
            pick = pick_random_entry(items, count);
            if (pick < 0) {
                signal_error_bell(INVALID_KEY);
                continue;
            }
        } else if (letter_entry(key) >= 0) {
            pick = letter_entry(key);
            if (pick >= count) {
                signal_error_bell(INVALID_KEY);
                continue;
            }
        }
        // Drawn once more before returning, because this list stays on the screen beside the next
        // menu and should show the picked entry as the current one. Enter needs no such step, its
        // entry being highlighted already.
        if (pick >= 0) {
            current = pick;
            if (current < offset) offset = current;
            if (current >= offset + shown) offset = current - shown + 1;
            draw_menu_list(items, count, column, width, current, offset, shown);
            return current;
        }

        const int direction = key_direction(key);
        if (direction == 8) {
            if (current > 0) current--;
        } else if (direction == 2) {
            if (current < count - 1) current++;
        } else if (key == '?') {
            char anchor[160];
            // The anchor is built from the English name even when the menu shows the Japanese one,
            // so the anchors in the help file have to match the English names.
            format_bounded(anchor, sizeof anchor, "%s#%s", help_file, items[current].english);
            push_screen();
            view_text_file(anchor, nullptr, 0);
            pop_screen();
        } else if (key == '=') {
            run_options_menu();
        } else {
            signal_error_bell(INVALID_KEY);
        }
    }
}

// ---------------------------------------------------------------- the screens

bool run_birth_screens()
{
    draw_birth_header();
    // The order matters: the && chain stops at the first ESC, and the class screen needs the race
    // already stored.
    if (!choose_sex() || !choose_race() || !choose_class()) return false;

    // Done only after the three menus, since '=' in them can still change the birth options, and
    // before the tests below, which read the adult copies.
    copy_birth_options_to_adult();
    if (!option_is_on(OPT_adult_retain_squelch)) clear_squelch_settings();
    blank_terminal();

    const bool chosen = option_is_on(OPT_adult_point_based) ? choose_stats_by_points() : roll_stats_with_roller();
    if (!chosen) return false;

    ask_character_name();
    draw_character_sheet(SHEET_PAGE_BASIC);
    const char *const prompt = "[ 'Q' で中断, 'S' で初めから, その他のキーでゲーム開始 ]";
    const int col = std::max(0, (screen_width() - static_cast<int>(std::strlen(prompt))) / 2);
    draw_text(prompt, screen_height() - 1, col);
    const char key = read_key();
    if (key == 'Q' || key == 'q') terminate_program(nullptr);
    return key != 'S' && key != 's';
}

bool choose_stats_by_points()
{
    // Every base stays within POINT_BASE_LOWEST..POINT_BASE_HIGHEST, which keeps the index into
    // stat_point_costs at 0..8.
    int bases[STAT_COUNT];
    std::fill(bases, bases + STAT_COUNT, POINT_BASE_LOWEST);
    int current = 0;
    // Rolled once, outside the loop, so moving points about cannot be used to get other hit
    // points, another body or another history.
    roll_hit_points();
    roll_age_height_weight();
    roll_background_history();

    for (;;) {
        set_bought_stats(bases);
        int cost = 0;
        for (int stat = 0; stat < STAT_COUNT; stat++) cost += stat_point_costs[bases[stat] - POINT_BASE_LOWEST];
        if (cost > STAT_POINT_BUDGET) {
            signal_error_bell(TOO_HIGH_TOTAL);
            // Takes back the step up that broke the budget. Going round again stores the corrected
            // bases and counts their cost anew before anything is drawn.
            bases[current]--;
            continue;
        }
        // Each point not spent is worth 100 gold, and 100 more come anyway.
        player->gold = 100 * (STAT_POINT_BUDGET - cost) + 100;
        show_new_character();

        char text[96];
        // The cost column and the top line go over the sheet, so they are drawn after
        // show_new_character has put it up.
        draw_text("コスト", 2, 72);
        for (int stat = 0; stat < STAT_COUNT; stat++) {
            format_bounded(text, sizeof text, "%4d", stat_point_costs[bases[stat] - POINT_BASE_LOWEST]);
            draw_text(text, 3 + stat, 74);
        }
        format_bounded(text, sizeof text, "総コスト %2d/%d:  2/8 で移動, 4/6 で変更, リターンキーで決定.", cost,
                       STAT_POINT_BUDGET);
        draw_text_clear_rest(text, 0, 0);
        place_cursor(78, 3 + current);

        const char key = read_key();
        if (key == 'Q') terminate_program(nullptr);
        if (is_enter(key)) return true;
        if (key == 'S') return false;
        if (key == '8') current = (current + STAT_COUNT - 1) % STAT_COUNT;
        else if (key == '2') current = (current + 1) % STAT_COUNT;
        else if (key == '4') bases[current] = std::max(bases[current] - 1, POINT_BASE_LOWEST);
        else if (key == '6') bases[current] = std::min(bases[current] + 1, POINT_BASE_HIGHEST);
    }
}

bool roll_stats_with_roller()
{
    const bool roller = option_is_on(OPT_adult_auto_roller);
    std::int16_t minimums[STAT_COUNT] = {};
    if (roller) choose_roller_minimums(minimums);
    erase_rows_from(10);

    // Forgets a roll kept from an earlier pass through the screens, which may belong to another
    // race or class.
    previous_roll.exists = false;
    roller_tally tally{};
    for (;;) {
        if (roller) run_auto_roller(minimums, &tally);
        else roll_birth_stats();
        // Drops keys typed while the roller was running, so that they do not answer the roll
        // screen's prompt before the player has seen the result.
        discard_pending_keys();
        roll_hit_points();
        roll_age_height_weight();
        roll_background_history();
        // Comes last because the gold depends on the social class, which the history has just
        // settled, and on the rolled statistics.
        roll_starting_gold();
        player->fame = 0;

        // The inner loop shows the same roll again after a swap, the help or a wrong key; only a
        // space or 'r' leaves it for a new roll.
        for (;;) {
            show_new_character();
            draw_roll_prompt();
            const char key = read_key();
            if (key == 'Q') terminate_program(nullptr);
            if (key == 'S') return false;
            if (key == 'p' && previous_roll.exists) {
                swap_with_previous_roll();
                continue;
            }
            if (key == '?') {
                show_help_index();
                continue;
            }
            if (is_enter(key)) {
                erase_rows_from(23);
                return true;
            }
            if (key == ' ' || key == 'r') break;
            signal_error_bell(INVALID_KEY);
        }
        // Saved while the record still holds the roll on the screen, just before the next one
        // overwrites it. After a swap it is therefore the roll swapped in that is kept, and the
        // other one is lost.
        save_previous_roll();
    }
}
