// Screen dumps: "dump.txt" read back onto the screen (24 rows of characters, a separator
// line, 24 rows of colour letters) and the main window written as an HTML page.
#include "records/screen_dumps.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/core_state.h"
#include "core/files.h"
#include "core/format.h"
#include "core/line_editor.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "player/player_state.h"
#include "records/auto_dump.h"
#include "world/level_map.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {

// Moves whole screens between the terminal and files in two separate ways. The snapshot path reads
// characters and colour letters into row arrays, draws them over a saved screen and restores it
// afterwards. The HTML path selects the main terminal, asks get_dump_cell() for each cell in turn
// and writes a font tag only where the colour changes. It has to put the caller's terminal back
// when done.
constexpr int SNAPSHOT_ROWS = 24;
constexpr int SNAPSHOT_COLUMNS = 79;
// A letter's position is its colour number: "d" is 0, "w" is 1 and "r" is 4. Reordering the
// letters would change the colours of snapshots already saved.
const char SNAPSHOT_COLOR_LETTERS[] = "dwsorgbuDWvyRGBU";
constexpr std::size_t HTML_NAME_SIZE = 256;
constexpr byte BIG_TILE_MARK = 255;

// Draws one snapshot row: the characters in the colours of their letters (a letter that
// names no colour leaves white), a Shift-JIS pair in the colour of its first byte.
void draw_snapshot_row(int row, const std::string &text, const std::string &colors)
{
    const int length = std::min(static_cast<int>(text.size()), SNAPSHOT_COLUMNS);
    for (int col = 0; col < length;) {
        int n = static_cast<int>(sjis_char_length(text.c_str() + col));
        // A two-byte character starting in the last column would pass the end of the row, so only
        // its first byte is drawn: at column 78 of 79, 78 + 2 exceeds 79.
        if (col + n > length) n = 1;
        byte attr = TEXT_ATTR_WHITE;
        // The colour row may be shorter than the text, which leaves the rest white. A zero byte
        // must not reach strchr, which would match the string's own terminator and give 16, a
        // number past the last letter.
        if (col < static_cast<int>(colors.size()) && colors[col]) {
            const char *letter = std::strchr(SNAPSHOT_COLOR_LETTERS, colors[col]);
            if (letter) attr = static_cast<byte>(letter - SNAPSHOT_COLOR_LETTERS);
        }
        write_text_at(col, row, n, attr, text.c_str() + col);
        col += n;
    }
}

// Up to count lines of the file, each as read; fewer at the end of the file.
void read_snapshot_lines(std::FILE *file, std::string *lines, int count)
{
    // Lines not reached stay empty strings, so a short file draws as blank rows or as white text.
    for (int i = 0; i < count; i++) {
        char buffer[TEXT_LINE_SIZE];
        if (read_text_line(file, buffer, sizeof buffer) == TEXT_LINE_END) return;
        lines[i] = buffer;
    }
}

void write_font_color(std::FILE *file, byte attr)
{
    const color_table_entry &c = color_table[attr];
    std::fprintf(file, "<FONT COLOR=\"#%02X%02X%02X\">", c.red, c.green, c.blue);
}

// The text with every character escaped.
void write_escaped_text(std::FILE *file, const char *text)
{
    for (const char *p = text; *p; p++) html_escape_char(file, *p);
}

terminal *main_terminal() { return window_terminals[0] ? window_terminals[0] : active_terminal; }

}  // namespace

void show_saved_screen_dump()
{
    if (!user_folder) return;
    char path[PATH_NAME_SIZE];
    if (join_path(path, sizeof path, user_folder, "dump.txt") != 0) return;
    std::FILE *file = open_text_file(path, "r");
    if (!file) return;
    std::string text[SNAPSHOT_ROWS], colors[SNAPSHOT_ROWS];
    read_snapshot_lines(file, text, SNAPSHOT_ROWS);
    // The separator is read only to move past it; its content is not checked.
    std::string separator;
    read_snapshot_lines(file, &separator, 1);
    read_snapshot_lines(file, colors, SNAPSHOT_ROWS);
    // Everything is in memory before the screen is touched, so the file is already closed while
    // the player looks at the picture.
    close_text_file(file);

    push_screen();
    blank_terminal();
    for (int row = 0; row < SNAPSHOT_ROWS; row++) draw_snapshot_row(row, text[row], colors[row]);
    show_message("ファイルに書き出された画面(記念撮影)をロードしました。");
    // The message has to be settled before pop_screen(), or the picture would be replaced before
    // the player had seen it.
    settle_message_line();
    pop_screen();
}

void ask_and_save_html_dump()
{
    char name[HTML_NAME_SIZE] = "dump.html";
    if (!prompt_for_text("ファイル: ", name, sizeof name) || !name[0]) return;
    if (write_html_screen_dump(name) == 0) show_message("ファイルに保存しました、");
}

void html_escape_char(std::FILE *file, char ch)
{
    // Works byte by byte even on Shift-JIS text: the second byte of a pair is 0x40 or higher,
    // while "&", "<" and ">" all lie below that, so no pair is broken up.
    switch (ch) {
    case '&': std::fputs("&amp;", file); break;
    case '<': std::fputs("&lt;", file); break;
    case '>': std::fputs("&gt;", file); break;
    default: std::fputc(ch, file); break;
    }
}

// Starts from a white blank, which is what each early return leaves in the results. Map cells are
// then worked out again from the level, while other cells keep what the terminal holds.
void get_dump_cell(int row, int col, byte *attr, char *ch)
{
    *attr = TEXT_ATTR_WHITE;
    *ch = ' ';
    byte cell_attr = 0;
    char cell_char = 0;
    if (query_cell(col, row, &cell_attr, &cell_char) != 0) return;
    // In big tile mode a cell with both values at the mark carries no symbol of its own and stays
    // blank.
    if (big_tile_mode && cell_attr == BIG_TILE_MARK && static_cast<byte>(cell_char) == BIG_TILE_MARK) return;

    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    // Recomputing from the level is right only while the map itself is showing. With a screen
    // pushed, the cells belong to whatever was drawn over it. The last row and column are left out
    // too.
    const bool on_map = screen_push_depth == 0 && level_exists && col >= MAP_SCREEN_COL && col <= width - 2 &&
                        row >= MAP_SCREEN_ROW && row <= height - 2;
    if (on_map) {
        const int y = row - MAP_SCREEN_ROW + player->panel_row;
        // A grid is two columns wide in big tile mode, so column offsets 6 and 7 both give 3
        // before the panel's own offset is added.
        const int x = (col - MAP_SCREEN_COL) / (big_tile_mode ? 2 : 1) + player->panel_col;
        if (!check_grid_in_level(y, x)) return;
        byte glyph_attr = 0, glyph_char = 0;
        // Shimmering monsters draw their colour at random; the dump leaves the game's
        // random numbers as they were.
        const random_state_record saved = random_state;
        compute_grid_text_glyph(y, x, &glyph_attr, &glyph_char);
        random_state = saved;
        cell_attr = glyph_attr;
        cell_char = static_cast<char>(glyph_char);
    }
    // A cell never drawn holds 0, which no page can show.
    if (cell_attr > 15 || cell_char == 0) return;
    *attr = cell_attr;
    *ch = cell_char;
}

int write_html_screen_dump(const char *name)
{
    char path[PATH_NAME_SIZE];
    if (make_user_file_path(path, sizeof path, name) != 0) return -1;
    if (does_path_exist(path)) {
        char question[PATH_NAME_SIZE + 64];
        format_bounded(question, sizeof question, "現存するファイル %s に上書きしますか? ", path);
        // Declining leaves the old file untouched, because the open for writing that would empty
        // it comes later.
        if (!ask_yes_no(question)) return -1;
    }
    std::FILE *file = open_text_file(path, "w");
    if (!file) {
        show_message_format("ファイル'%s'に書き出せません！", path);
        return -1;
    }
    std::fprintf(file, "<HTML>\n<HEAD>\n<META NAME=\"GENERATOR\" Content=\"Tarnwelkin %s\">\n", "0.4.1");
    std::fputs("<TITLE>", file);
    // The name was typed by the player and may hold characters that mean something in HTML.
    write_escaped_text(file, name);
    std::fputs("</TITLE>\n</HEAD>\n<BODY TEXT=\"#FFFFFF\" BGCOLOR=\"#000000\">", file);
    write_font_color(file, TEXT_ATTR_WHITE);
    std::fputs("\n<PRE><TT>", file);

    terminal *previous = active_terminal;
    // The size and cell queries work on the selected terminal, so the main one has to be selected
    // before the size is asked.
    select_terminal(main_terminal());
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    // Holds the colour in force. White is set once for the whole page, so white cells need no tag
    // of their own. A row of white, red, blue, white opens red, closes it and opens blue, then
    // closes blue. The colour carries over from one row to the next.
    byte current = TEXT_ATTR_WHITE;
    for (int row = 0; row < height; row++) {
        for (int col = 0; col < width; col++) {
            byte attr;
            char ch;
            get_dump_cell(row, col, &attr, &ch);
            if (attr != current) {
                if (current == TEXT_ATTR_WHITE) {
                    write_font_color(file, attr);
                } else if (attr == TEXT_ATTR_WHITE) {
                    std::fputs("</FONT>", file);
                } else {
                    std::fputs("</FONT>", file);
                    write_font_color(file, attr);
                }
                current = attr;
            }
            html_escape_char(file, ch);
        }
        std::fputc('\n', file);
    }
    if (previous) select_terminal(previous);
    if (current != TEXT_ATTR_WHITE) std::fputs("</FONT>", file);
    std::fputs("</TT></PRE>\n</BODY>\n</HTML>\n", file);
    // The error flag must be read before the stream is closed. The close result counts as well,
    // since buffered text may fail to reach the disk only then.
    const bool failed = std::ferror(file) != 0;
    if (close_text_file(file) != 0 || failed) {
        show_message_format("ファイル'%s'に書き出せません！", path);
        return -1;
    }
    return 0;
}
