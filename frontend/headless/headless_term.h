// The headless front end that tests drive: terminal hooks that draw into an in-memory
// grid (what a window would show) and log every call, and a scripted key queue that
// the game's key waits take from. When the script runs dry the wait throws
// key_script_exhausted, so a test can never hang on a key.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/terminal.h"

// Thrown from the wait action when the game waits for a key and no scripted key is
// left: the scripted part of the test is over.
struct key_script_exhausted : std::runtime_error {
    key_script_exhausted() : std::runtime_error("the game waited for a key after the key script ran dry") {}
};

enum headless_call_kind {
    call_activate,
    call_destroy,
    call_user,
    call_action,
    call_cursor,
    call_wide_cursor,
    call_erase,
    call_text,
    call_picture,
};

// One hook call. Text runs keep their n bytes; picture runs keep their four rows of
// n bytes; actions keep code and value (the user hook keeps its n in value).
struct headless_call {
    headless_call_kind kind;
    int x, y, n;
    byte attr;
    std::string bytes;        // text bytes, or picture chars
    std::string attrs;        // picture attrs
    std::string tile_attrs;   // picture tile attrs
    std::string tile_chars;   // picture tile chars
    int code, value;
};

// One cell of the window as drawn.
struct headless_cell {
    byte attr;
    byte ch;
    byte tile_attr;
    byte tile_char;
    bool picture;
};

struct headless_terminal {
    terminal term;                       // user_data points back to this record
    int grid_width, grid_height;         // follow the terminal at each clear of the window
    std::vector<headless_cell> grid;     // row by row
    std::vector<headless_call> calls;    // every hook call since the last clear_call_log
    bool log_calls;                      // false: only the grid is kept
    std::deque<std::string> key_script;  // each entry arrives whole, as one window event
    // false: scripted keys arrive only when the game waits (action_wait_event 1), so
    // typed-ahead keys never interrupt a rest or a run; true: a poll takes them too.
    bool poll_delivers_keys;
    int cursor_x, cursor_y;              // last cursor hook call; -1 before any
    bool cursor_wide;
    bool hardware_cursor_visible;        // last action_cursor_visibility
    unsigned magic;
};

// Picture cells read as this byte in row texts and dumps.
constexpr char HEADLESS_PICTURE_MARK = '*';

// A terminal of the given size with the hooks installed and the window front end's
// settings (soft cursor, pictures by the high bit, blank attr 1), selected.
headless_terminal *make_headless_terminal(int width = 80, int height = 24, int key_ring_size = 1024);

// Destroys the terminal (no terminal is active afterwards if it was) and frees it.
void free_headless_terminal(headless_terminal *h);

// The active terminal's headless record, or null when it is not a headless terminal.
headless_terminal *active_headless_terminal();

// Makes and selects a headless terminal for the life of a test scope.
struct scoped_headless_terminal {
    headless_terminal *h;
    explicit scoped_headless_terminal(int width = 80, int height = 24) : h(make_headless_terminal(width, height)) {}
    ~scoped_headless_terminal() { free_headless_terminal(h); }
    scoped_headless_terminal(const scoped_headless_terminal &) = delete;
    scoped_headless_terminal &operator=(const scoped_headless_terminal &) = delete;
    headless_terminal *operator->() const { return h; }
    operator headless_terminal *() const { return h; }
};

// --- the key script ---

// One key, one event.
void push_script_key(headless_terminal *h, char key);
// Each byte of the text is one key event (the text is CP932, like the game's literals).
void push_script_keys(headless_terminal *h, const char *keys);
// All the bytes arrive in one event, as the window front end queues a special key.
void push_script_event(headless_terminal *h, const std::string &bytes);
std::size_t count_script_events(const headless_terminal *h);

// Runs the routine; true when it ended because the key script ran dry, false when it
// returned by itself.
bool run_until_script_exhausted(const std::function<void()> &routine);

// --- what the window shows ---

const headless_cell &headless_cell_at(const headless_terminal *h, int x, int y);

// Row y as the CP932 bytes of its cells (never-drawn cells read as ' ', picture cells
// as HEADLESS_PICTURE_MARK), trailing blanks cut unless keep_trailing.
std::string headless_row_text(const headless_terminal *h, int y, bool keep_trailing = false);
// The same row as UTF-8 (a lone first byte at the end reads as a blank).
std::string headless_row_utf8(const headless_terminal *h, int y, bool keep_trailing = false);
// Every row as UTF-8, each ending in '\n', trailing blanks cut: for golden checks.
std::string dump_headless_screen(const headless_terminal *h);
// True when the CP932 text stands on one row of the window; the first place in *x, *y.
bool find_headless_text(const headless_terminal *h, const char *text, int *x = nullptr, int *y = nullptr);

// Row y of the active terminal's wanted screen as CP932 bytes (zero cells read as
// ' '), trailing blanks cut unless keep_trailing: what the next refresh will show.
std::string read_wanted_row(int y, bool keep_trailing = false);

// --- the call log ---

void clear_call_log(headless_terminal *h);
int count_calls(const headless_terminal *h, headless_call_kind kind);
int count_actions(const headless_terminal *h, int code);
std::vector<headless_call> calls_of_kind(const headless_terminal *h, headless_call_kind kind);
// One line per call, e.g. text(3,4,n=2,attr=1,"ab") or action(bell,0): for messages.
std::string describe_call(const headless_call &call);
std::string describe_call_log(const headless_terminal *h);
