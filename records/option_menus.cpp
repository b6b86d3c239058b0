// The option menu: its main screen, the option pages, the sub-window flag editor, the
// delay and warning settings, and the "Options Dump" appended to a preference file.
#include "records/option_menus.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/core_state.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "objects/squelch_menus.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "records/auto_dump.h"
#include "records/help_viewer.h"
#include "records/option_table.h"
#include "records/small_commands.h"
#include "records/window_flags.h"
#include "world/level_map.h"

namespace {

// Runs the screens on which the player changes settings, and writes those settings out as
// preference lines. run_options_menu loops over the main menu and sends a key either to an option
// page, found through option_pages, or to one of the other editors. The editors change
// player_settings directly as keys arrive, so ESC ends an edit but does not undo it. The screens
// are redrawn in full from player_settings on each pass, and append_options_dump reads the same
// settings when it writes the file.
const char INVALID_KEY_TEXT[] = "無効なキーです！";
const char OPTIONS_SECTION[] = "Options Dump";

constexpr int PAGE_SIZE = 20;
constexpr int FIRST_SHOWN_OPTIONS = 160;   // options from 160 on are not dumped
constexpr byte CURSOR_ATTR = 14;
constexpr int CHEAT_PAGE = '7';

// The window-flag editor shows this many flags, and columns of this width per terminal.
constexpr int EDITED_FLAG_COUNT = 16;
constexpr int TERMINAL_COLUMN = 35;
// Terminal k has its column of marks at 35 + 5 * k, so the eight terminals take columns 35 to 70.
constexpr int TERMINAL_STEP = 5;
constexpr int FLAG_ROW = 5;

// The key is both what the player presses in the menu and the page tag that option_table entries
// carry, so the two must agree.
struct page_entry {
    char key;
    const char *title;
};
const page_entry option_pages[] = {
    {'1', "インターフェイス・オプション"}, {'2', "行動中止関係のオプション"}, {'3', "ゲームプレイ・オプション"},
    {'4', "効率化オプション"},           {'5', "表示オプション"},         {'6', "初期オプション"},
    {'7', "詐欺オプション"},             {'J', "日本語版特別オプション"},
};

// These nine lines are drawn from row 4 to row 12, and draw_options_menu puts its "(I)" line on
// row 13; one more line here would be overwritten unless the later rows move down.
const char *const menu_lines[] = {
    "(1) インターフェイス オプション", "(2)   行動中止関係   オプション", "(3)   ゲームプレイ   オプション",
    "(4)      効率化      オプション", "(5)       表示       オプション", "(6)       初期       オプション",
    "(7)       詐欺       オプション", "(J)   日本語版特別   オプション", "(W) ウインドウフラグ",
};

const char *const cheat_warning_lines[] = {
    "                                 <<  注意  >>",
    "      詐欺オプションを一度でも設定すると、スコア記録が残らなくなります！",
    "      後に解除してもダメですので、勝利者を目指す方はここのオプションはい",
    "      じらないようにして下さい。",
};

// Indexed by terminal number like window_terminals and window_content_flags; entry 0 is the main
// window, whose flags the editor refuses to change.
const char *const terminal_names[WINDOW_TERMINAL_COUNT] = {
    "Tarnwelkin", "Term-1", "Term-2", "Term-3", "Term-4", "Term-5", "Term-6", "Term-7",
};

// The option numbers of a page in the order of their lines; the count.
int collect_page_options(char page, int numbers[PAGE_SIZE])
{
    int count = 0;
    for (int line = 1; line <= PAGE_SIZE; line++) {
        for (int n = 0; n < OPTION_COUNT; n++) {
            if (option_table[n].page == page && option_table[n].line == line && count < PAGE_SIZE) numbers[count++] = n;
        }
    }
    return count;
}

void draw_option_page(char page, const char *title, const int *numbers, int count, int cursor)
{
    blank_terminal();
    char line[256];
    format_bounded(line, sizeof line, "%s (リターンで次へ, y/n でセット, ESC で決定, ? でヘルプ) ", title);
    draw_text(line, 0, 0);
    if (page == CHEAT_PAGE) {
        // The options start on row 2, so a cheat page of up to nine options stays clear of the
        // warning; the table has six.
        int row = 11;
        for (const char *warning : cheat_warning_lines) draw_text(warning, row++, 0);
    }
    for (int i = 0; i < count; i++) {
        const option_entry &o = option_table[numbers[i]];
        format_bounded(line, sizeof line, "%-48s: %s  (%s)", o.text, player_settings.option_bytes[numbers[i]] ? "Yes" : "No ",
                       o.name);
        draw_colored_text(i == cursor ? CURSOR_ATTR : TEXT_ATTR_WHITE, line, 2 + i, 0);
    }
    // "%-48s: " fills 50 columns, which puts the cursor on the Yes or No. The cursor calls take
    // column before row, while the text calls take row before column.
    place_cursor(50, 2 + cursor);
}

// The key as an option page reads it: the page's own keys stand for themselves, any
// other key that the keymap makes a direction counts as that direction's digit.
char page_key(char key)
{
    // Tested before the keymap, so n and y keep meaning No and Yes even where the keymap uses them
    // as directions. A key of 0 also matches, because strchr finds the terminating zero, and the
    // page then rejects it as invalid.
    if (std::strchr("-8 2n4y6t5?", key) || key == 10 || key == 13 || key == KEY_ESCAPE) return key;
    const int direction = map_key_to_direction(key);
    // Directions 4 and 6 thus act as No and Yes, 8 and 2 move the cursor, and the diagonals end in
    // the error bell.
    return direction ? static_cast<char>('0' + direction) : key;
}

// A setting of one digit: the value shown below the prompt until ESC.
void edit_digit_setting(const char *command, const char *prompt, std::uint8_t *setting, bool is_delay)
{
    draw_text_clear_rest(command, 20, 0);
    for (;;) {
        char line[128];
        if (is_delay) {
            // The wait grows with the square of the digit: 4 shows 16 milliseconds, 9 shows 81.
            // The warning below is in steps of ten percent, so 3 shows 30%.
            format_bounded(line, sizeof line, "現在のウェイト: %d (%dミリ秒)", *setting, *setting * *setting);
        } else {
            format_bounded(line, sizeof line, "現在の低ヒットポイント警告: %2d%%", *setting * 10);
        }
        draw_text_clear_rest(line, 22, 0);
        draw_text_clear_rest(prompt, 21, 0);
        place_cursor(static_cast<int>(std::strlen(prompt)), 21);
        const char key = read_key();
        if (key == KEY_ESCAPE) return;
        if (key >= '0' && key <= '9') {
            *setting = static_cast<std::uint8_t>(key - '0');
        } else {
            signal_error_bell(INVALID_KEY_TEXT);
        }
    }
}

void ask_and_append_options_dump()
{
    draw_text_clear_rest("コマンド: オプションをファイルに追加する", 20, 0);
    char name[DUMP_FILE_NAME_SIZE];
    if (!ask_dump_file_name(21, name, sizeof name, ".prf")) return;
    show_message(append_options_dump(name) == -1 ? "失敗!" : "完了。");
}

void draw_options_menu()
{
    blank_terminal();
    char title[128];
    format_bounded(title, sizeof title, "[ %sオプションの設定 ]", "日本語版Tarnwelkin");
    draw_text(title, 2, 0);
    int row = 4;
    for (const char *line : menu_lines) draw_text(line, row++, 5);
    draw_text("(I) アイテム破壊・自動銘刻みメニュー", 13, 5);
    draw_text("(L) ユーザー設定ファイルのロード", 14, 5);
    draw_text("(A) オプションをファイルに追加する", 15, 5);
    draw_text("(D) 基本ウェイト量", 17, 5);
    draw_text("(H) 低ヒットポイント警告", 18, 5);
    draw_text("コマンド: ", 20, 0);
    place_cursor(10, 20);
}

const page_entry *find_page(char key)
{
    // Only J needs its case folded, since the other page keys are digits.
    if (key == 'j') key = 'J';
    for (const page_entry &p : option_pages)
        if (p.key == key) return &p;
    return nullptr;
}

// --- the window-flag editor ---

void draw_window_flags(int cursor_terminal, int cursor_flag)
{
    draw_text_clear_rest("ウィンドウ・フラグ (<方向>で移動, tでチェンジ, ESC)", 0, 0);
    for (int j = 0; j < WINDOW_TERMINAL_COUNT; j++) {
        const char *name = terminal_names[j];
        // Centres the name on its column of marks: "Term-1" has 6 letters and starts at 40 - 3 =
        // 37.
        const int col = TERMINAL_COLUMN + TERMINAL_STEP * j - static_cast<int>(std::strlen(name)) / 2;
        // Names are wider than the five-column step, so neighbours alternate between rows 2 and 3
        // to avoid overlapping.
        draw_colored_text(j == cursor_terminal ? CURSOR_ATTR : TEXT_ATTR_WHITE, name, 2 + j % 2, col);
    }
    for (int flag = 0; flag < EDITED_FLAG_COUNT; flag++) {
        const int row = FLAG_ROW + flag;
        const byte row_attr = flag == cursor_flag ? CURSOR_ATTR : TEXT_ATTR_WHITE;
        const char *name = window_flag_names[flag] ? window_flag_names[flag] : "(未使用)";
        blank_cells(0, row, TERMINAL_COLUMN);
        draw_colored_text(row_attr, name, row, 0);
        for (int k = 0; k < WINDOW_TERMINAL_COUNT; k++) {
            const bool set = (player_settings.window_content_flags[k] >> flag) & 1;
            const byte attr = (k == cursor_terminal && flag == cursor_flag) ? CURSOR_ATTR : TEXT_ATTR_WHITE;
            write_char_at(TERMINAL_COLUMN + TERMINAL_STEP * k, row, attr, set ? 'X' : '.');
        }
    }
    place_cursor(TERMINAL_COLUMN + TERMINAL_STEP * cursor_terminal, FLAG_ROW + cursor_flag);
}

// Each sub-window whose contents changed is cleared and shown again.
void refresh_changed_windows(const std::uint32_t *before)
{
    terminal *previous = active_terminal;
    // Starts at 1 because the editor never changes the flags of the main window.
    for (int j = 1; j < WINDOW_TERMINAL_COUNT; j++) {
        terminal *t = window_terminals[j];
        if (!t || before[j] == player_settings.window_content_flags[j]) continue;
        // Blanking and refreshing act on the active terminal, so each changed one is selected in
        // turn and the former one is put back at the end.
        select_terminal(t);
        blank_terminal();
        refresh_terminal();
    }
    if (previous) select_terminal(previous);
}

}  // namespace

// Redraws the page, reads one key and applies it to the option under the cursor, where the cursor
// is an index into numbers and not an option number.
void edit_option_page(char page, const char *title)
{
    int numbers[PAGE_SIZE];
    const int count = collect_page_options(page, numbers);
    int cursor = 0;
    for (;;) {
        draw_option_page(page, title, numbers, count, cursor);
        const char key = page_key(read_key());
        if (key == KEY_ESCAPE) {
            mark_score_for_cheat_options();
            return;
        }
        // An empty page must stop here: numbers holds nothing to read, and the cursor arithmetic
        // would divide by zero. ESC, tested earlier, still leaves the page.
        if (count == 0) {
            signal_error_bell(INVALID_KEY_TEXT);
            continue;
        }
        std::uint8_t &option = player_settings.option_bytes[numbers[cursor]];
        switch (key) {
        case '-':
        // Adding count before the step back keeps the value from going negative: on a page of 6,
        // cursor 0 goes to 5.
        case '8': cursor = (cursor + count - 1) % count; break;
        case 10:
        case 13:
        case ' ':
        case '2': cursor = (cursor + 1) % count; break;
        case 'n':
        case '4':
            option = 0;
            cursor = (cursor + 1) % count;
            break;
        case 'y':
        case '6':
            option = 1;
            cursor = (cursor + 1) % count;
            break;
        case 't':
        // Toggling leaves the cursor where it is, unlike the Yes and No keys, which move on to the
        // next option.
        case '5': option = option ? 0 : 1; break;
        case '?': {
            char topic[128];
            format_bounded(topic, sizeof topic, "options.txt#%s", option_table[numbers[cursor]].name);
            view_text_file(topic, nullptr, 0);
            blank_terminal();
            break;
        }
        default: signal_error_bell(INVALID_KEY_TEXT); break;
        }
    }
}

void edit_window_flags()
{
    std::uint32_t before[WINDOW_TERMINAL_COUNT];
    // Kept so that the windows whose flags really changed can be found on leaving; a flag switched
    // on and off again causes no redraw.
    std::memcpy(before, player_settings.window_content_flags, sizeof before);
    int cursor_terminal = 0, cursor_flag = 0;
    blank_terminal();
    for (;;) {
        draw_window_flags(cursor_terminal, cursor_flag);
        const char key = read_key();
        // Leaves the loop rather than the function, because the changed windows are refreshed
        // after it.
        if (key == KEY_ESCAPE || key == 'q') break;
        if (key == 't' || key == '5') {
            if (cursor_terminal == 0) {
                signal_error_bell("メイン・ウィンドウ・フラグはセットできません！");
            } else if (!window_flag_names[cursor_flag]) {
                signal_error_bell(nullptr);   // a flag without a name shows nothing
            } else {
                // Flips one bit: flag 3 flips the value 8 in the word of the chosen terminal.
                player_settings.window_content_flags[cursor_terminal] ^= std::uint32_t(1) << cursor_flag;
            }
            continue;
        }
        const int direction = map_key_to_direction(key);
        if (direction == 0) {
            signal_error_bell(INVALID_KEY_TEXT);
            continue;
        }
        // Both coordinates wrap round. A step of -1 from terminal 0 gives (0 - 1 + 8) % 8 = 7, and
        // a step of +1 from flag 15 gives flag 0.
        cursor_terminal = (cursor_terminal + direction_dx[direction] + WINDOW_TERMINAL_COUNT) % WINDOW_TERMINAL_COUNT;
        cursor_flag = (cursor_flag + direction_dy[direction] + EDITED_FLAG_COUNT) % EDITED_FLAG_COUNT;
    }
    refresh_changed_windows(before);
}

// Writes one line per setting between opening and closing the dump section. A failed open returns
// -1 before anything is written; otherwise the result is that of closing the section.
int append_options_dump(const char *name)
{
    std::FILE *file = open_auto_dump_section(name, OPTIONS_SECTION);
    if (!file) return -1;
    std::fputs("\n\n# 自動オプションセーブ\n\n", file);
    for (int n = 0; n < FIRST_SHOWN_OPTIONS; n++) {
        const option_entry &o = option_table[n];
        if (!o.name) continue;
        std::fprintf(file, "# オプション '%s'\n", o.text);
        // An option is written by name, not by number: option 1 when on becomes
        // "Y:quick_messages", and "X:quick_messages" when off.
        std::fprintf(file, "%s:%s\n\n", player_settings.option_bytes[n] ? "Y" : "X", o.name);
    }
    for (int t = 1; t < WINDOW_TERMINAL_COUNT; t++) {
        if (!window_terminals[t]) continue;
        // Goes over the full flag count instead of the editor's sixteen, and writes named flags
        // that are off too: flag 3 of terminal 2 gives "W:2:3:1" or "W:2:3:0".
        for (int j = 0; j < WINDOW_FLAG_COUNT; j++) {
            if (!window_flag_names[j]) continue;
            std::fprintf(file, "# ウィンドウ '%s', フラグ '%s'\n", terminal_names[t], window_flag_names[j]);
            std::fprintf(file, "W:%d:%d:%d\n\n", t, j, (player_settings.window_content_flags[t] >> j) & 1 ? 1 : 0);
        }
    }
    return close_auto_dump_section(file, OPTIONS_SECTION);
}

void run_options_menu()
{
    // Paired with the pop_screen at the end; the loop is left only by break, so the screen is
    // restored on every way out.
    push_screen();
    for (;;) {
        draw_options_menu();
        const char key = read_key();
        if (key == KEY_ESCAPE) break;
        // Page keys are tried first, so the switch sees only the keys that open no page.
        if (const page_entry *page = find_page(key)) {
            edit_option_page(page->key, page->title);
        } else {
            switch (key) {
            case 'A':
            case 'a': ask_and_append_options_dump(); break;
            case 'D':
            case 'd':
                edit_digit_setting("コマンド: 基本ウェイト量", "ウェイト (0-9) ESCで決定: ", &player_settings.delay_setting, true);
                break;
            case 'H':
            case 'h':
                edit_digit_setting("コマンド: 低ヒットポイント警告", "低ヒットポイント警告 (0-9) ESCで決定: ",
                                   &player_settings.low_hp_warning, false);
                break;
            case 'L':
            case 'l': ask_and_load_pref_file(20); break;
            // The menu names the squelch menu by "I"; "S" opens it as well.
            case 'I':
            case 'i':
            case 'S':
            case 's': open_squelch_menu(); break;
            case 'W':
            case 'w': edit_window_flags(); break;
            default: signal_error_bell(INVALID_KEY_TEXT); break;
            }
        }
        // Done before the next pass, whose redraw blanks the terminal together with whatever the
        // command showed.
        settle_message_line();
    }
    pop_screen();
}
