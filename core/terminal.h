// The virtual text terminal: every window carries one. Drawing goes into the wanted
// screen of the active terminal; a refresh sends only the changed cells, in runs,
// through the hooks a front end installs. Shift-JIS pairs and picture cells never split.
#pragma once

#include <cstdint>

#include "core/types.h"

// One screen image: cursor fields and five planes of width x height bytes,
// each addressed by a table of row starts.
struct terminal_screen {
    byte cursor_unusable;   // 1: the cursor stands past the right edge
    byte cursor_visible;
    byte cursor_x, cursor_y;
    byte **attr;            // attr plane rows
    byte **chars;           // char plane rows
    byte **pair_flags;      // bit 0 first byte of a Shift-JIS pair, bit 1 second byte
    byte **tile_attr;       // attr of what lies under a picture, 0 none
    byte **tile_char;       // char of what lies under a picture, 0 none
};

constexpr byte PAIR_FIRST = 0x01;
constexpr byte PAIR_SECOND = 0x02;

struct terminal;

// The game's windows: terminal 0 is the main window, the others its sub-windows.
constexpr int WINDOW_TERMINAL_COUNT = 8;

// What a front end does for one terminal. Each slot says when it is called, what it may
// assume and whether it may be null. Positions are cells of the terminal, always inside
// it; the draw slots are called only from refresh_terminal, on the terminal refreshed.
struct terminal_hook_slots {
    // The first time select_terminal makes t active: open or map its window. Optional.
    void (*hook_activate)(terminal *t);
    // destroy_terminal of an activated t, before its screens are freed. Optional.
    void (*hook_destroy)(terminal *t);
    // invoke_user_hook(n): a front end's own request; its answer is returned. Optional:
    // null answers -1.
    int (*hook_user)(int n);
    // A terminal_action code with its value (send_terminal_action, the key reader's
    // waits, the refresh's row and frame ends); 0 when done. Optional: null answers -1,
    // and fetch_queued_key then never waits for an event.
    int (*hook_action)(int code, int value);
    // The cursor stands at (x, y), one cell wide. Optional.
    void (*hook_cursor)(int x, int y);
    // The soft cursor stands on both cells of a Shift-JIS pair or a big tile at (x, y).
    // Optional: null uses hook_cursor.
    void (*hook_wide_cursor)(int x, int y);
    // Blank n cells from (x, y): a run of blanks in attr 0, sent as text instead when
    // blank_as_text is set. Optional.
    void (*hook_erase)(int x, int y, int n);
    // n bytes of CP932 text in one attr from (x, y), never splitting a Shift-JIS pair;
    // the bytes are not terminated. Optional.
    void (*hook_text)(int x, int y, int n, byte attr, const char *bytes);
    // n picture cells from (x, y): per cell the attr and char of the picture and of what
    // lies under it (0 when nothing). Called for every cell when all_pictures is set, else
    // for cells whose attr and char both have the high bit (high_bit_pictures). Optional.
    void (*hook_picture)(int x, int y, int n, const byte *attrs, const byte *chars,
                         const byte *tile_attrs, const byte *tile_chars);
};

struct terminal_key_ring {
    byte *buffer;
    std::uint16_t head;   // next write
    std::uint16_t tail;   // next read
    std::uint16_t size;
};

struct terminal {
    void *user_data;          // the front end's window record
    byte activated;
    byte mapped;              // refresh does nothing while 0
    byte total_erase;         // next refresh clears the window and resends every cell
    byte fixed_shape;         // change_terminal_size refuses
    byte spare_last_cell;     // refresh never sends the bottom-right cell
    byte soft_cursor;
    byte all_pictures;
    byte high_bit_pictures;
    byte blank_as_text;
    byte no_idle;
    byte no_row_done;
    byte blank_attr, blank_char;
    terminal_key_ring key_ring;
    byte width, height;
    byte dirty_row_first, dirty_row_last;
    byte *dirty_col_first;    // height entries
    byte *dirty_col_last;
    terminal_screen *shown, *wanted;
    terminal_screen *spare, *backup;   // null until first use
    terminal_hook_slots hooks;
};

// Codes sent through hook_action.
enum terminal_action {
    action_wait_event = 1,
    action_discard_input = 2,
    action_clear_window = 3,
    action_cursor_visibility = 4,
    action_row_done = 5,
    action_frame_done = 6,
    action_bell = 7,
    action_play_sound = 8,
    action_idle = 9,
    action_settings_changed = 10,
    action_activation = 12,
    action_sleep = 13,
};

int setup_terminal(terminal *t, int width, int height, int key_ring_size);
int destroy_terminal(terminal *t);
int select_terminal(terminal *t);
int change_terminal_size(int width, int height);
int set_cursor_visibility(int visible);
int query_cursor_visibility(int *visible);
int place_cursor(int x, int y);
int query_cursor_position(int *x, int *y);
int query_terminal_size(int *width, int *height);
int query_cell(int x, int y, byte *attr, char *ch);
int query_cell_with_flags(int x, int y, byte *attr, char *ch, byte *pair_flags);
void set_wanted_cell(int x, int y, byte attr, char ch, byte tile_attr, byte tile_char);
void set_wanted_text(int x, int y, int n, byte attr, const char *bytes);
int write_cell_at(int x, int y, byte attr, char ch);
int write_char_at_cursor(byte attr, char ch);
int write_text_at_cursor(int n, byte attr, const char *text);
int write_wide_char_at_cursor(byte attr, char ch);
int write_char_at(int x, int y, byte attr, char ch);
int write_text_at(int x, int y, int n, byte attr, const char *text);
int write_wide_char_at(int x, int y, byte attr, char ch);
int blank_cells(int x, int y, int n);
int blank_terminal();
int refresh_terminal();
int repaint_terminal();
int repaint_terminal_area(int x1, int y1, int x2, int y2);
int save_screen_backup();
int restore_screen_backup();
int swap_spare_screen();
int enqueue_key(char key);
int unread_key(char key);
int fetch_queued_key(char *key, bool wait, bool take);
int empty_key_ring();
int invoke_user_hook(int n);
int send_terminal_action(int code, int value);
