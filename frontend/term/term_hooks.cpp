// The terminal front end's screen and keyboard through curses: the hooks and actions
// of the main terminal, colours from the game's colour table, the resize rule and the
// warning box. Owns the main terminal and the curses screen.
#define NCURSES_WIDECHAR 1
#include "frontend/term/term_hooks.h"

#include <curses.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/string_routines.h"
#include "frontend/term/term_keys.h"
#include "frontend/term/term_palette.h"
#include "frontend/term/term_text.h"

namespace {

constexpr int MAIN_KEY_RING_SIZE = 1024;
constexpr int LARGEST_TERMINAL_SIDE = 255;   // a terminal's width and height are bytes
constexpr int ESCAPE_DELAY_MS = 25;          // how long ESC waits for the rest of a key
constexpr int ATTR_COUNT = 128;              // colour and shade; bit 7 marks pictures
constexpr byte BLANK_ATTR = 1;               // blanked cells: white on black
constexpr char PICTURE_PLACEHOLDER = '?';    // a tile with no text beneath it
// Waits that fail this often in a row mean the keyboard is gone (the terminal closed).
constexpr int INPUT_FAILURE_LIMIT = 50;
constexpr int INPUT_FAILURE_PAUSE_MS = 20;

SCREEN *curses_screen;          // null while curses is not running
terminal main_terminal;
bool main_terminal_open;
bool game_started;

// How each attr shows: a colour pair and extra curses attributes (bold on 8 colours).
short pair_of_attr[ATTR_COUNT];
attr_t extra_of_attr[ATTR_COUNT];

// The hardware cursor as the last refresh left it.
int cursor_x, cursor_y;
bool cursor_wanted;
int cursor_state = -1;   // what curs_set was last given

int input_failures;

// --- colours ---

// Curses colours 128-255 are taken for the game's attrs where the terminal lets the
// program set colours; the rest of the palette is left alone.
constexpr int OWN_COLOR_BASE = 128;

int to_curses_level(byte value) { return value * 1000 / 255; }

// tmux and screen keep a palette of their own and need not pass colour changes on,
// whatever the terminal name they are run under claims: there the standard palette
// is used as it is.
bool inside_multiplexer() { return std::getenv("TMUX") || std::getenv("STY"); }

void set_up_colours()
{
    for (int a = 0; a < ATTR_COUNT; a++) {
        pair_of_attr[a] = 0;
        extra_of_attr[a] = A_NORMAL;
    }
    if (!has_colors()) return;

    const bool pair_per_attr = COLOR_PAIRS > ATTR_COUNT;
    const int pairs_needed = pair_per_attr ? ATTR_COUNT : 16;
    if (COLOR_PAIRS <= pairs_needed) return;
    const bool own_colours = COLORS >= 256 && can_change_color() && !inside_multiplexer();
    const short background = COLORS >= 256 ? 16 : COLOR_BLACK;   // 16: the cube's true black

    for (int a = 0; a < ATTR_COUNT; a++) {
        const int source = pair_per_attr ? a : (a & 15);
        const color_table_entry &entry = color_table[source];
        short foreground;
        attr_t extra = A_NORMAL;
        if (own_colours) {
            foreground = static_cast<short>(OWN_COLOR_BASE + source);
            if (a == source) {
                init_color(foreground, to_curses_level(entry.red), to_curses_level(entry.green),
                           to_curses_level(entry.blue));
            }
        } else if (COLORS >= 256) {
            foreground = static_cast<short>(find_nearest_256_color(entry.red, entry.green, entry.blue));
        } else {
            const byte ansi = term_ansi_for_game_color[a & 15];
            if (COLORS >= 16) {
                foreground = ansi;
            } else {
                foreground = static_cast<short>(ansi & 7);
                if (ansi >= 8) extra = A_BOLD;
            }
        }
        const short pair = static_cast<short>(source + 1);
        if (a == source) init_pair(pair, foreground, background);
        pair_of_attr[a] = pair;
        extra_of_attr[a] = extra;
    }
}

// Erased cells take the blank cell's colours, whatever the terminal's own are.
void apply_background()
{
    wchar_t blank[2] = {L' ', L'\0'};
    cchar_t cell;
    setcchar(&cell, blank, extra_of_attr[BLANK_ATTR], pair_of_attr[BLANK_ATTR], nullptr);
    wbkgrnd(stdscr, &cell);
}

// --- drawing ---

void put_cell(WINDOW *w, int y, int x, wchar_t ch, byte attr, attr_t more = A_NORMAL)
{
    const int a = attr & (ATTR_COUNT - 1);
    wchar_t text[2] = {ch, L'\0'};
    cchar_t cell;
    setcchar(&cell, text, extra_of_attr[a] | more, pair_of_attr[a], nullptr);
    mvwadd_wch(w, y, x, &cell);
}

void put_blanks(WINDOW *w, int y, int x, int n, byte attr)
{
    for (int i = 0; i < n; i++) put_cell(w, y, x + i, L' ', attr);
}

// One glyph in exactly its cells. A character the locale counts one cell wide
// (■, ○, arrows, Greek ... in most terminals) gets a blank beside it, or the line
// that carries a frame on.
void put_glyph(WINDOW *w, int y, int x, const term_glyph &glyph, byte attr)
{
    switch (glyph.kind) {
    case glyph_blank:
        put_blanks(w, y, x, glyph.cells, attr);
        return;
    case glyph_block:
        put_cell(w, y, x, L' ', attr, A_REVERSE);
        return;
    case glyph_text:
        break;
    }
    const wchar_t ch = static_cast<wchar_t>(glyph.code_point);
    const int width = wcwidth(ch);
    if (width == glyph.cells) {
        put_cell(w, y, x, ch, attr);
    } else if (width == 1) {
        put_cell(w, y, x, ch, attr);
        if (glyph.fill && glyph.cells == 2) put_cell(w, y, x + 1, static_cast<wchar_t>(glyph.fill), attr);
        else put_blanks(w, y, x + 1, glyph.cells - 1, attr);
    } else {
        put_cell(w, y, x, L'?', attr);
        put_blanks(w, y, x + 1, glyph.cells - 1, attr);
    }
}

// CP932 text at (y, x), cut to the cells given.
void put_cp932_text(WINDOW *w, int y, int x, const char *text, int cells, byte attr)
{
    const int n = static_cast<int>(std::strlen(text));
    std::vector<term_glyph> glyphs(static_cast<std::size_t>(n) + 1);
    // A pair that would not fit whole is left out rather than shown as half.
    const int length = static_cast<int>(sjis_whole_prefix(text, static_cast<std::size_t>(cells)));
    const int count = place_cp932_text(text, length, length, glyphs.data());
    for (int i = 0; i < count; i++) put_glyph(w, y, x + glyphs[i].column, glyphs[i], attr);
}

void set_cursor_state(int state)
{
    if (state == cursor_state) return;
    curs_set(state);
    cursor_state = state;
}

// Sends what the hooks drew to the terminal, with the cursor where the game wants it.
void show_screen()
{
    if (!curses_screen) return;
    if (cursor_wanted && cursor_x < COLS && cursor_y < LINES) {
        wmove(stdscr, cursor_y, cursor_x);
        set_cursor_state(1);
    } else {
        set_cursor_state(0);
    }
    wrefresh(stdscr);
}

// --- the hooks ---

void draw_text_hook(int x, int y, int n, byte attr, const char *bytes)
{
    if (n <= 0) return;
    if (n > LARGEST_TERMINAL_SIDE) n = LARGEST_TERMINAL_SIDE;
    const int room = active_terminal ? active_terminal->width - x : n;
    term_glyph glyphs[LARGEST_TERMINAL_SIDE + 1];
    const int count = place_cp932_text(bytes, n, room, glyphs);
    for (int i = 0; i < count; i++) put_glyph(stdscr, y, x + glyphs[i].column, glyphs[i], attr);
}

void erase_hook(int x, int y, int n) { put_blanks(stdscr, y, x, n, BLANK_ATTR); }

// A terminal has no tiles: a picture shows the text beneath it when there is one.
void draw_pictures_hook(int x, int y, int n, const byte *, const byte *, const byte *tile_attrs,
                        const byte *tile_chars)
{
    for (int i = 0; i < n; i++) {
        const byte ch = tile_chars[i];
        if (ch >= 0x20 && ch < 0x7F && !(tile_attrs[i] & 0x80)) put_cell(stdscr, y, x + i, ch, tile_attrs[i]);
        else put_cell(stdscr, y, x + i, PICTURE_PLACEHOLDER, BLANK_ATTR);
    }
}

void cursor_hook(int x, int y)
{
    cursor_x = x;
    cursor_y = y;
}

int user_hook(int) { return 0; }

// --- the keyboard ---

void queue_key_bytes(const char *bytes, int n)
{
    if (n <= 0 || !main_terminal_open) return;
    terminal *previous = active_terminal;
    if (previous != &main_terminal) select_terminal(&main_terminal);
    for (int i = 0; i < n; i++) enqueue_key(bytes[i]);
    if (previous != &main_terminal) select_terminal(previous);
}

void note_input_failure()
{
    napms(INPUT_FAILURE_PAUSE_MS);
    if (++input_failures >= INPUT_FAILURE_LIMIT) {
        input_failures = 0;
        terminate_program("端末からキーを読めなくなりました。");
    }
}

void fit_main_terminal();

// Handles one keyboard or resize event; false when there was none (never while waiting,
// unless the keyboard failed).
bool take_event(bool wait)
{
    if (!curses_screen) return false;
    show_screen();
    wtimeout(stdscr, wait ? -1 : 0);
    wint_t key = 0;
    const int result = wget_wch(stdscr, &key);
    if (result == ERR) {
        if (wait) note_input_failure();
        return false;
    }
    input_failures = 0;
    char bytes[TERM_KEY_BYTES_MAX];
    if (result == KEY_CODE_YES) {
        if (key == KEY_RESIZE) {
            fit_main_terminal();
            return true;
        }
        queue_key_bytes(bytes, translate_key_name(keyname(static_cast<int>(key)), bytes));
        return true;
    }
    queue_key_bytes(bytes, translate_typed_character(static_cast<std::uint32_t>(key), bytes));
    return true;
}

// --- the screen size ---

bool screen_is_large_enough() { return COLS >= TERM_MIN_COLUMNS && LINES >= TERM_MIN_ROWS; }

// Until the screen is 80x24 or more: a notice, and keys are dropped.
void wait_for_large_screen()
{
    while (!screen_is_large_enough()) {
        werase(stdscr);
        // Not the formatter's scratch buffer: the game may be holding a text there.
        char notice[128];
        format_bounded(notice, sizeof notice, "端末を %dx%d 以上に広げて下さい。(今は %dx%d)", TERM_MIN_COLUMNS,
                       TERM_MIN_ROWS, COLS, LINES);
        put_cp932_text(stdscr, 0, 0, notice, COLS, BLANK_ATTR);
        if (!game_started && LINES > 1) put_cp932_text(stdscr, 1, 0, "ESC で終了します。", COLS, BLANK_ATTR);
        set_cursor_state(0);
        wrefresh(stdscr);

        wtimeout(stdscr, -1);
        wint_t key = 0;
        const int result = wget_wch(stdscr, &key);
        if (result == ERR) {
            note_input_failure();
            continue;
        }
        input_failures = 0;
        if (result == OK && key == 27 && !game_started) terminate_program("端末が 80x24 より小さいため起動できません。");
    }
    werase(stdscr);
}

int screen_columns() { return COLS < LARGEST_TERMINAL_SIDE ? COLS : LARGEST_TERMINAL_SIDE; }
int screen_rows() { return LINES < LARGEST_TERMINAL_SIDE ? LINES : LARGEST_TERMINAL_SIDE; }

// The main terminal follows the screen's size, and everything is drawn again.
void fit_main_terminal()
{
    if (!main_terminal_open) return;
    if (!screen_is_large_enough()) wait_for_large_screen();
    terminal *previous = active_terminal;
    if (previous != &main_terminal) select_terminal(&main_terminal);
    change_terminal_size(screen_columns(), screen_rows());
    repaint_terminal();
    if (previous != &main_terminal) select_terminal(previous);
}

// --- the actions ---

int action_hook(int code, int value)
{
    switch (code) {
    case action_wait_event:
        // With a value of 1 this returns only after an event: the caller loops.
        if (value) {
            while (!take_event(true)) {
            }
        } else {
            take_event(false);
        }
        return 0;
    case action_discard_input:
        while (take_event(false)) {
        }
        return 0;
    case action_idle:
        take_event(false);
        return 0;
    case action_clear_window:
        werase(stdscr);
        return 0;
    case action_cursor_visibility:
        cursor_wanted = value != 0;
        return 0;
    case action_frame_done:
        show_screen();
        return 0;
    case action_bell:
        beep();
        return 0;
    case action_play_sound:
        return 1;   // a terminal plays no sounds
    case action_settings_changed:
        set_up_colours();
        apply_background();
        show_screen();
        return 0;
    case action_sleep:
        if (value > 0) {
            show_screen();
            napms(value);
        }
        return 0;
    default:
        return 1;
    }
}

// --- the locale ---

bool locale_is_utf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// Curses needs a UTF-8 character type to show Japanese. "C.UTF-8" first: it keeps the
// "C" rules for ASCII letters, which the game's own texts and files rely on; the
// player's own locale only where that one is missing. Numbers and sorting stay "C".
bool use_utf8_locale()
{
    if (std::setlocale(LC_CTYPE, "C.UTF-8") && locale_is_utf8()) return true;
    return std::setlocale(LC_CTYPE, "") && locale_is_utf8();
}

// Splits a CP932 text into lines of at most width cells, never inside a pair.
std::vector<std::string> wrap_cp932_text(const char *text, int width)
{
    std::vector<std::string> lines(1);
    int cells = 0;
    for (const char *s = text; *s;) {
        if (*s == '\n') {
            lines.emplace_back();
            cells = 0;
            s++;
            continue;
        }
        const int step = is_sjis_lead_byte(static_cast<unsigned char>(*s)) && s[1] ? 2 : 1;
        if (cells + step > width) {
            lines.emplace_back();
            cells = 0;
        }
        lines.back().append(s, static_cast<std::size_t>(step));
        cells += step;
        s += step;
    }
    return lines;
}

}  // namespace

const char *start_curses_screen()
{
    if (curses_screen) return nullptr;
    if (!use_utf8_locale()) return "UTF-8 の文字ロケールが見つかりません。";
    curses_screen = newterm(nullptr, stdout, stdin);
    if (!curses_screen) return "端末を使えません。(TERM を確かめて下さい)";
    set_term(curses_screen);
    // Raw keys: ^C, ^S, ^Q and ^Z are the game's keys, as on Windows.
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(ESCAPE_DELAY_MS);
    if (has_colors()) start_color();
    set_up_colours();
    apply_background();
    set_cursor_state(0);
    werase(stdscr);
    wrefresh(stdscr);
    return nullptr;
}

void stop_curses_screen()
{
    if (!curses_screen) return;
    endwin();
    delscreen(curses_screen);
    curses_screen = nullptr;
    cursor_state = -1;
}

bool curses_screen_started() { return curses_screen != nullptr; }

terminal *open_main_terminal()
{
    if (main_terminal_open) return &main_terminal;
    if (!screen_is_large_enough()) wait_for_large_screen();

    setup_terminal(&main_terminal, screen_columns(), screen_rows(), MAIN_KEY_RING_SIZE);
    // The terminal's own cursor shows where the game's cursor is; a soft cursor drawn
    // over the cells would need the cells redrawn each time it moves.
    main_terminal.soft_cursor = 0;
    main_terminal.high_bit_pictures = 1;
    main_terminal.blank_attr = BLANK_ATTR;
    main_terminal.blank_char = ' ';
    terminal_hook_slots &hooks = main_terminal.hooks;
    hooks.hook_user = user_hook;
    hooks.hook_action = action_hook;
    hooks.hook_cursor = cursor_hook;
    hooks.hook_wide_cursor = cursor_hook;
    hooks.hook_erase = erase_hook;
    hooks.hook_text = draw_text_hook;
    hooks.hook_picture = draw_pictures_hook;
    main_terminal_open = true;

    select_terminal(&main_terminal);
    set_main_key_terminal(&main_terminal);
    window_terminals[0] = &main_terminal;   // a plain terminal has no sub-windows
    return &main_terminal;
}

void close_main_terminal()
{
    if (!main_terminal_open) return;
    set_main_key_terminal(nullptr);
    window_terminals[0] = nullptr;
    if (active_terminal == &main_terminal) select_terminal(nullptr);
    destroy_terminal(&main_terminal);
    main_terminal_open = false;
}

void mark_game_started() { game_started = true; }

void show_screen_warning(const char *text)
{
    if (!curses_screen) return;
    const char *title = "警告！";
    const char *footer = "[ 何かキーを押して下さい ]";
    const int inner = COLS - 6 < 70 ? COLS - 6 : 70;
    if (inner < 10 || LINES < 5) {
        beep();
        return;
    }
    std::vector<std::string> lines = wrap_cp932_text(text ? text : "", inner);
    const int most_lines = LINES - 4;
    if (static_cast<int>(lines.size()) > most_lines) lines.resize(static_cast<std::size_t>(most_lines));

    const int height = static_cast<int>(lines.size()) + 4;
    const int width = inner + 4;
    WINDOW *box = newwin(height, width, (LINES - height) / 2, (COLS - width) / 2);
    if (!box) return;
    for (int y = 0; y < height; y++) put_blanks(box, y, 0, width, BLANK_ATTR);
    box_set(box, 0, 0);
    put_cp932_text(box, 0, 2, title, inner, BLANK_ATTR);
    for (std::size_t i = 0; i < lines.size(); i++) {
        put_cp932_text(box, static_cast<int>(i) + 1, 2, lines[i].c_str(), inner, BLANK_ATTR);
    }
    put_cp932_text(box, height - 2, 2, footer, inner, BLANK_ATTR);
    set_cursor_state(0);
    wrefresh(box);

    wtimeout(box, -1);
    keypad(box, TRUE);
    wint_t key = 0;
    int result;
    while ((result = wget_wch(box, &key)) == KEY_CODE_YES && key == KEY_RESIZE) {
    }
    if (result == ERR) napms(INPUT_FAILURE_PAUSE_MS);
    delwin(box);
    touchwin(stdscr);
    show_screen();
    // A resize while the box was up is followed at the next key wait.
    if (main_terminal_open && (main_terminal.width != screen_columns() || main_terminal.height != screen_rows())) {
        ungetch(KEY_RESIZE);
    }
}
