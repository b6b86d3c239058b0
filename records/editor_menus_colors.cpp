// The colour editor: the two-step colour chooser, the colour-table screen with its keys,
// the values typed in, and the "Colors" section of the player's preference files.
#include "records/editor_menus.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/core_state.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "records/auto_dump.h"
#include "records/small_commands.h"

namespace {

// Edits color_table in place and writes it out as preference lines. The menu loop hands each key
// to the file loader, the dump or the table editor. The editor works on the shared table itself,
// so a change holds at once and leaving with ESC takes nothing back; a changed entry is announced
// to the terminal and repainted right after the key. choose_color_attr stands apart: it changes no
// entry, but walks the base and shade of one attr and hands the result to its caller.
const char INVALID_KEY_TEXT[] = "無効なキーです！";
const char COLORS_SECTION[] = "Colors";
constexpr int COMMAND_ROW = 8;
// The screen and its cursor cover entries 0 to 127, which makes eight columns of 16, one for each
// shade from 0 to 7. The dump runs to COLOR_TABLE_SIZE instead.
constexpr int SHOWN_ENTRIES = 128;
constexpr int LAST_SHOWN_ENTRY = SHOWN_ENTRIES - 1;
constexpr int ENTRY_ROWS = 16;
constexpr int TABLE_ROW = 6;
constexpr int HELP_COLUMN = 42;
constexpr byte WHITE = 1;

// The name of an attr in the English of the colour prompts, with its shade.
void name_color(char *out, std::size_t size, byte attr)
{
    // Bits 4 to 6 hold the shade and the low four bits the base colour: attr 0x25 is shade 2 of
    // base 5, so its name is followed by a 2.
    const int shade = (attr >> 4) & 7;
    if (shade) {
        format_bounded(out, size, "%s %d", get_english_color_name(attr), shade);
    } else {
        format_bounded(out, size, "%s", get_english_color_name(attr));
    }
}

// One chooser step: the prompt with a sample in the colour, then a key.
char show_chooser_step(int row, const char *step, byte attr, int number)
{
    char name[32], line[128];
    name_color(name, sizeof name, attr);
    // Names differ in length, so the row is cleared first; otherwise the tail of a longer line
    // would stay behind a shorter one.
    blank_cells(0, row, 255);
    format_bounded(line, sizeof line, "%s ", step);
    draw_text(line, row, 0);
    int col = static_cast<int>(std::strlen(line));
    draw_colored_text(attr, "###", row, col);
    format_bounded(line, sizeof line, " %s (attr = %d) ", name, number);
    draw_text(line, row, col + 3);
    place_cursor(col + 3 + static_cast<int>(std::strlen(line)), row);
    const char key = read_key();
    const int direction = map_key_to_direction(key);
    // Keys that map to left or right come back as '4' or '6', so the caller tests two characters
    // only. Other keys are returned as read.
    if (direction == 4 || direction == 6) return static_cast<char>('0' + direction);
    return key;
}

// The text_index does not count here, and an entry whose red, green and blue are all zero is shown
// as dots.
bool entry_is_set(int i)
{
    const color_table_entry &c = color_table[i];
    return c.red || c.green || c.blue;
}

// Entries run down the columns, each five cells wide: entry 37 sits at column 37 / 16 * 5 = 10 and
// row 37 % 16 + 6 = 11.
int entry_column(int i) { return (i / ENTRY_ROWS) * 5; }
int entry_row(int i) { return i % ENTRY_ROWS + TABLE_ROW; }

void draw_color_entry(int i)
{
    if (entry_is_set(i)) {
        draw_colored_text(static_cast<byte>(i), "###", entry_row(i), entry_column(i) + 2);
    } else {
        draw_colored_text(WHITE, "...", entry_row(i), entry_column(i) + 2);
    }
}

void draw_entry_markers(int i, bool shown)
{
    write_cell_at(entry_column(i) + 1, entry_row(i), WHITE, shown ? '>' : ' ');
    // This cell is the first of the next column, which neither its samples (offsets 2 to 4) nor
    // its left marker (offset 1) use. For the last column it is cell 40, still left of the help at
    // 42.
    write_cell_at(entry_column(i) + 5, entry_row(i), WHITE, shown ? '<' : ' ');
}

void draw_entry_values(int a)
{
    char text[128], line[128];
    char name[32];
    name_color(name, sizeof name, static_cast<byte>(a));
    format_bounded(text, sizeof text, "カラー = %d (0x%02X), 名前 = %s", a, a, name);
    // Padding to 40 wipes what a longer text left behind. Clearing the rest of the row instead
    // would take away the help that starts at column 42.
    format_bounded(line, sizeof line, "%-40s", text);
    draw_text(line, 2, 0);
    const color_table_entry &c = color_table[a];
    format_bounded(text, sizeof text, "K = %d / R,G,B = %d, %d, %d", c.text_index, c.red, c.green, c.blue);
    format_bounded(line, sizeof line, "%-40s", text);
    draw_text(line, 4, 0);
}

void draw_color_table_screen()
{
    blank_terminal();
    for (int i = 0; i < SHOWN_ENTRIES; i++) draw_color_entry(i);
    const struct {
        int row;
        const char *text;
    } help[] = {{2, "コマンド:"},           {4, "ESC: 終了"},        {5, "矢印: 移動"},
                {6, "k,K: 拡張値の増減"},   {7, "r,R: 赤値の増減"},  {8, "g,G: 緑値の増減"},
                {9, "b,B: 青値の増減"},     {10, "c: カラーのコピー"}, {11, "v: 特定の値に設定"},
                {13, "第一列: 基本色"},     {14, "第二列以降: shade"}};
    for (const auto &h : help) draw_text(h.text, h.row, HELP_COLUMN);
    draw_text("16色表示の場合、Shadesは基本色で表示されます。", 23, 0);
}

// The front end takes up the changed entry: the whole screen when white changed, since
// every plain text is drawn in it.
void apply_changed_entry(int a)
{
    draw_color_entry(a);
    // The notice goes out before the repaint, so that the cells are drawn again with the new
    // values.
    send_terminal_action(action_settings_changed, 0);
    if (a == WHITE) {
        repaint_terminal();
    } else {
        repaint_terminal_area(entry_column(a) + 2, entry_row(a), entry_column(a) + 4, entry_row(a));
    }
}

// A number typed in, 0 for anything that is not one, within low .. high.
int read_clamped_number(const char *text, int low, int high)
{
    // strtol stops at the first character that does not fit, so "12x" gives 12. Clamping before
    // the value is narrowed turns 300 into 255 for a byte, where a plain cast would give 44.
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, low, high));
}

void copy_color_entry(int a)
{
    char prompt[64], answer[16];
    format_bounded(prompt, sizeof prompt, "色のコピー元 (0-%d, def. base) ", LAST_SHOWN_ENTRY);
    // The offered source is the base colour on the same row of the first column: for entry 37 that
    // is 37 & 15 = 5.
    format_bounded(answer, sizeof answer, "%d", a & 15);
    if (!prompt_for_text(prompt, answer, sizeof answer)) return;
    // The whole entry is copied, text_index included.
    color_table[a] = color_table[read_clamped_number(answer, 0, LAST_SHOWN_ENTRY)];
}

void ask_and_dump_colors()
{
    draw_text_clear_rest("コマンド: カラーの設定をファイルに書き出します", COMMAND_ROW, 0);
    char name[DUMP_FILE_NAME_SIZE];
    if (!ask_dump_file_name(COMMAND_ROW + 2, name, sizeof name, ".prf")) return;
    // The message appears only when the dump returned 0; a declined file name has already ended
    // the command without one.
    if (append_colors_dump(name) == 0) show_message("カラーの設定をファイルに書き出しました。");
}

void draw_colors_menu()
{
    blank_terminal();
    draw_text("[ カラーの設定 ]", 2, 0);
    draw_text("(1) ユーザー設定ファイルのロード", 4, 5);
    draw_text("(2) カラーの設定をファイルに書き出す", 5, 5);
    draw_text("(3) カラーの設定を変更する", 6, 5);
    draw_text("コマンド: ", COMMAND_ROW, 0);
    place_cursor(10, COMMAND_ROW);
}

}  // namespace

// Enter accepts a step, and ESC in either step returns the attr as it was passed in, so a caller
// can store the result without a test.
byte choose_color_attr(byte attr, int row)
{
    int base = attr & 15, shade = (attr >> 4) & 7;
    for (;;) {
        const char key = show_chooser_step(row, "1. Choose base color (use arrows)", static_cast<byte>(base), base);
        if (key == KEY_ESCAPE) {
            blank_cells(0, row, 255);
            return attr;
        }
        if (key == 13 || key == 10) break;
        const int old = base;
        if (key == '4' && base > 0) base--;
        if (key == '6' && base < 15) base++;
        // The shade starts again at 0 when the base moves: 0x25 stepped right once becomes base 6,
        // shade 0. A press against either end leaves both as they are.
        if (base != old) shade = 0;
    }
    for (;;) {
        const byte chosen = static_cast<byte>(shade * 16 + base);
        const char key = show_chooser_step(row, "2. Choose shade (use arrows)", chosen, chosen);
        if (key == KEY_ESCAPE) return attr;
        if (key == 13 || key == 10) return chosen;
        if (key == '4' && shade > 0) shade--;
        if (key == '6' && shade < 7) shade++;
    }
}

// Collects all four answers before storing one, so a prompt cancelled halfway leaves the entry
// untouched. True means that a value really differs; a bad index, a cancelled prompt and unchanged
// answers all give false.
bool edit_color_values(int index)
{
    if (index < 0 || index >= COLOR_TABLE_SIZE) return false;
    color_table_entry &entry = color_table[index];
    byte *const values[4] = {&entry.red, &entry.green, &entry.blue, &entry.text_index};
    const char *const prompts[4] = {"Red (0-255) ", "Green (0-255) ", "Blue (0-255) ", "Extra (0-255) "};
    byte answers[4];
    for (int i = 0; i < 4; i++) {
        char text[9];
        format_bounded(text, sizeof text, "%d", *values[i]);
        if (!prompt_for_text(prompts[i], text, sizeof text)) return false;
        answers[i] = static_cast<byte>(read_clamped_number(text, 0, 255));
    }
    bool changed = false;
    for (int i = 0; i < 4; i++) {
        // The comparison must come before the store, or it would find no difference.
        changed |= answers[i] != *values[i];
        *values[i] = answers[i];
    }
    return changed;
}

void edit_color_table()
{
    draw_color_table_screen();
    int a = 0;
    draw_entry_markers(a, true);
    draw_entry_values(a);
    for (;;) {
        char key = 0;
        if (!prompt_for_key("コマンド: カラーの変更", &key)) break;
        const int direction = map_key_to_direction(key);
        // The four straight directions become digits for the switch below; other keys go through
        // as read.
        if (direction == 2 || direction == 4 || direction == 6 || direction == 8) key = static_cast<char>('0' + direction);
        const color_table_entry before = color_table[a];
        const int old = a;
        switch (key) {
        // Entries are numbered down the columns, so down from 15 reaches 16, the top of the next
        // one.
        case '2': if (a < LAST_SHOWN_ENTRY) a++; break;
        case '8': if (a > 0) a--; break;
        // A sideways step that would leave the table is refused, not shortened: right from 115
        // would be 131, past 127, so the cursor stays.
        case '6': if (a + ENTRY_ROWS <= LAST_SHOWN_ENTRY) a += ENTRY_ROWS; break;
        case '4': if (a - ENTRY_ROWS >= 0) a -= ENTRY_ROWS; break;
        // The values are bytes and wrap around: one step up from 255 gives 0, one step down from 0
        // gives 255.
        case 'k': color_table[a].text_index++; break;
        case 'K': color_table[a].text_index--; break;
        case 'r': color_table[a].red++; break;
        case 'R': color_table[a].red--; break;
        case 'g': color_table[a].green++; break;
        case 'G': color_table[a].green--; break;
        case 'b': color_table[a].blue++; break;
        case 'B': color_table[a].blue--; break;
        case 'c': copy_color_entry(a); break;
        case 'v': edit_color_values(a); break;
        default: signal_error_bell(INVALID_KEY_TEXT); break;
        }
        if (a != old) {
            draw_entry_markers(old, false);
            draw_entry_markers(a, true);
        }
        if (std::memcmp(&before, &color_table[a], sizeof before) != 0) apply_changed_entry(a);
        draw_entry_values(a);
    }
}

int append_colors_dump(const char *name)
{
    std::FILE *file = open_auto_dump_section(name, COLORS_SECTION);
    if (!file) return -1;
    std::fputs("\n\n# カラーの設定\n\n", file);
    for (int i = 0; i < COLOR_TABLE_SIZE; i++) {
        const color_table_entry &c = color_table[i];
        // An entry with only a text_index is still written, unlike on the screen, where it counts
        // as unset.
        if (!c.text_index && !c.red && !c.green && !c.blue) continue;
        std::fprintf(file, "# カラー '%s'\n", i < BASE_COLOR_COUNT ? color_names[i].japanese : "未知");
        // The index is decimal and the values are hexadecimal, text_index first: entry 1 with 0
        // and 255, 255, 255 becomes V:1:0x00:0xFF:0xFF:0xFF.
        std::fprintf(file, "V:%d:0x%02X:0x%02X:0x%02X:0x%02X\n\n", i, c.text_index, c.red, c.green, c.blue);
    }
    std::fputs("\n\n\n\n", file);
    // The result of closing the section is the result of the dump, so a failure reported there
    // reaches the caller.
    return close_auto_dump_section(file, COLORS_SECTION);
}

void run_colors_menu()
{
    // The loop is left only by break, so this push meets its pop_screen below; a return from
    // inside would skip it.
    push_screen();
    for (;;) {
        draw_colors_menu();
        const char key = read_key();
        if (key == KEY_ESCAPE) break;
        switch (key) {
        case '1':
            ask_and_load_pref_file(COMMAND_ROW);
            // The loaded file may have set colours, so the terminal is told and the whole screen
            // is painted again.
            send_terminal_action(action_settings_changed, 0);
            repaint_terminal();
            break;
        case '2': ask_and_dump_colors(); break;
        case '3': edit_color_table(); break;
        default: signal_error_bell(INVALID_KEY_TEXT); break;
        }
        settle_message_line();
    }
    pop_screen();
}
