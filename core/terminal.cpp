// The virtual terminal's life cycle and its writes: set-up, selection, resize, the
// cursor, cell and text writes that keep Shift-JIS pairs whole, blanking, the backup
// and spare screens, and the hooks the front end is asked through. Owns active_terminal
// and window_terminals.
#include "core/terminal.h"

#include <cstring>

#include "core/core_state.h"
#include "core/japanese_text.h"
#include "core/memory.h"
#include "core/string_routines.h"
#include "core/terminal_screens.h"

terminal *active_terminal = nullptr;
terminal *window_terminals[WINDOW_TERMINAL_COUNT];

namespace {

// Sizes are stored in bytes.
constexpr int MAX_TERMINAL_SIZE = 255;
// The ring's indices are 16 bits; one slot always stays free.
constexpr int MIN_KEY_RING_SIZE = 2;
constexpr int MAX_KEY_RING_SIZE = 65535;

// Written as both attribute and character into the second cell of a wide picture; blank_cells
// recognises the two together and steps back to the picture's first cell.
constexpr byte FILLER = 0xFF;

int clamp_int(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

// Widens the dirty ranges of row y to include columns x1..x2.
inline void mark_dirty_span(terminal *t, int y, int x1, int x2)
{
    // Each row has one range, so changes at columns 2 and 70 mark all of 2..70. The casts hold
    // because sizes are at most 255.
    if (y < t->dirty_row_first) t->dirty_row_first = static_cast<byte>(y);
    if (y > t->dirty_row_last) t->dirty_row_last = static_cast<byte>(y);
    if (x1 < t->dirty_col_first[y]) t->dirty_col_first[y] = static_cast<byte>(x1);
    if (x2 > t->dirty_col_last[y]) t->dirty_col_last[y] = static_cast<byte>(x2);
}

inline bool inside(const terminal *t, int x, int y)
{
    return x >= 0 && y >= 0 && x < t->width && y < t->height;
}

// Moves a screen to a new size, keeping the top left part that both sizes share, and frees the old
// one. A null screen stays null, so a backup or spare that was never used is not created by a
// resize.
terminal_screen *remake_screen(terminal_screen *old, int old_width, int old_height, int width, int height)
{
    if (!old) return nullptr;
    terminal_screen *screen = allocate_screen_planes(width, height);
    copy_screen_planes(screen, width, height, old, old_width, old_height);
    // The copied cursor may now lie outside the screen. Flagging it makes the writes at the cursor
    // refuse until place_cursor sets a valid position.
    if (screen->cursor_x >= width || screen->cursor_y >= height) screen->cursor_unusable = 1;
    free_screen_planes(old);
    return screen;
}

}  // namespace

// --- screens and dirty marking (shared with the refresh and the key ring) ---

terminal_screen *allocate_screen_planes(int width, int height)
{
    // A screen is three blocks: the record, one table of row pointers for all five planes, and one
    // zeroed block of cells. At 80 by 24 a plane takes 1921 bytes, so row 3 of chars, the second
    // plane, starts at byte 1921 + 240 = 2161.
    const std::size_t plane = static_cast<std::size_t>(width) * height + 1;
    terminal_screen *screen = static_cast<terminal_screen *>(allocate_zeroed_memory(sizeof(terminal_screen)));
    byte **rows = static_cast<byte **>(allocate_memory(sizeof(byte *) * 5 * height));
    byte *cells = static_cast<byte *>(allocate_zeroed_memory(plane * 5));
    // attr must stay first in this list: free_screen_planes finds the start of both shared blocks
    // through it.
    byte ***planes[5] = {&screen->attr, &screen->chars, &screen->pair_flags, &screen->tile_attr, &screen->tile_char};
    for (int p = 0; p < 5; p++) {
        byte **table = rows + p * height;
        byte *base = cells + p * plane;
        for (int y = 0; y < height; y++) table[y] = base + static_cast<std::size_t>(y) * width;
        *planes[p] = table;
    }
    return screen;
}

terminal_screen *free_screen_planes(terminal_screen *screen)
{
    if (!screen) return nullptr;
    // The attr plane's row table and first row start the two blocks of the screen.
    release_memory(screen->attr[0]);
    // The row table goes after the cells, because the address of the cell block is read from it.
    release_memory(screen->attr);
    release_memory(screen);
    return nullptr;
}

// Copies the area common to both sizes and the whole cursor state. Cells of the target outside
// that area keep their contents, and nothing is marked dirty, so a caller that changes the wanted
// screen this way has to mark it itself.
void copy_screen_planes(terminal_screen *to, int to_width, int to_height,
                        const terminal_screen *from, int from_width, int from_height)
{
    const int width = to_width < from_width ? to_width : from_width;
    const int height = to_height < from_height ? to_height : from_height;
    for (int y = 0; y < height; y++) {
        std::memcpy(to->attr[y], from->attr[y], width);
        std::memcpy(to->chars[y], from->chars[y], width);
        std::memcpy(to->pair_flags[y], from->pair_flags[y], width);
        std::memcpy(to->tile_attr[y], from->tile_attr[y], width);
        std::memcpy(to->tile_char[y], from->tile_char[y], width);
    }
    to->cursor_unusable = from->cursor_unusable;
    to->cursor_visible = from->cursor_visible;
    to->cursor_x = from->cursor_x;
    to->cursor_y = from->cursor_y;
}

void mark_every_row_dirty(terminal *t)
{
    t->dirty_row_first = 0;
    t->dirty_row_last = static_cast<byte>(t->height - 1);
    for (int y = 0; y < t->height; y++) {
        t->dirty_col_first[y] = 0;
        t->dirty_col_last[y] = static_cast<byte>(t->width - 1);
    }
}

int send_action_to(terminal *t, int code, int value)
{
    // The hook receives only the code and value, not the terminal, so a missing terminal or hook
    // is answered here with -1.
    if (!t || !t->hooks.hook_action) return -1;
    return t->hooks.hook_action(code, value);
}

// --- life cycle ---

// A size outside 1-255 (or a key ring outside 2-65535) is clamped so that the
// terminal still works, and -1 tells the caller that it did not get what it asked for.
int setup_terminal(terminal *t, int width, int height, int key_ring_size)
{
    // Clears the hooks too, so they have to be installed after this call. The backup and spare
    // screens start as null and are allocated on first use.
    std::memset(t, 0, sizeof(*t));
    int result = 0;
    if (width < 1 || width > MAX_TERMINAL_SIZE || height < 1 || height > MAX_TERMINAL_SIZE ||
        key_ring_size < MIN_KEY_RING_SIZE || key_ring_size > MAX_KEY_RING_SIZE) {
        result = -1;
    }
    width = clamp_int(width, 1, MAX_TERMINAL_SIZE);
    height = clamp_int(height, 1, MAX_TERMINAL_SIZE);
    key_ring_size = clamp_int(key_ring_size, MIN_KEY_RING_SIZE, MAX_KEY_RING_SIZE);

    t->key_ring.buffer = static_cast<byte *>(allocate_zeroed_memory(key_ring_size));
    t->key_ring.size = static_cast<std::uint16_t>(key_ring_size);
    t->width = static_cast<byte>(width);
    t->height = static_cast<byte>(height);
    t->dirty_col_first = static_cast<byte *>(allocate_zeroed_memory(height));
    t->dirty_col_last = static_cast<byte *>(allocate_zeroed_memory(height));
    t->shown = allocate_screen_planes(width, height);
    t->wanted = allocate_screen_planes(width, height);
    // Reads the size and fills the dirty column arrays, so it has to follow their set-up.
    mark_every_row_dirty(t);
    t->total_erase = 1;
    t->blank_attr = 0;
    // The new planes hold zero bytes, not this blank character, so blank_cells sees untouched
    // cells as changed and rewrites them.
    t->blank_char = ' ';
    return result;
}

int destroy_terminal(terminal *t)
{
    // The destroy hook runs only for a terminal that was activated, and before the planes are
    // released, so it can still read them. The terminal record itself is not freed here.
    if (t->activated) {
        if (t->hooks.hook_destroy) t->hooks.hook_destroy(t);
        t->activated = 0;
        t->mapped = 0;
    }
    t->shown = free_screen_planes(t->shown);
    t->wanted = free_screen_planes(t->wanted);
    t->spare = free_screen_planes(t->spare);
    t->backup = free_screen_planes(t->backup);
    t->dirty_col_first = static_cast<byte *>(release_memory(t->dirty_col_first));
    t->dirty_col_last = static_cast<byte *>(release_memory(t->dirty_col_last));
    t->key_ring.buffer = static_cast<byte *>(release_memory(t->key_ring.buffer));
    // A destroyed terminal must not be told that it stops being active later.
    if (active_terminal == t) active_terminal = nullptr;
    return 0;
}

int select_terminal(terminal *t)
{
    if (active_terminal == t) return 1;
    // Sent while active_terminal still names the old terminal; the matching message below goes out
    // after the switch. In both cases a hook can find the terminal concerned through
    // active_terminal.
    if (active_terminal) send_action_to(active_terminal, action_activation, 0);
    // The activation hook runs the first time a terminal is selected, not at each switch.
    // Selecting null is allowed and leaves no terminal active.
    if (t && !t->activated) {
        if (t->hooks.hook_activate) t->hooks.hook_activate(t);
        t->activated = 1;
        t->mapped = 1;
    }
    active_terminal = t;
    if (t) send_action_to(t, action_activation, 1);
    return 0;
}

int change_terminal_size(int width, int height)
{
    terminal *t = active_terminal;
    // Unlike setup_terminal, a size out of range is refused with the terminal unchanged, not
    // clamped. The result is 1 when the size is already right and 0 after a change.
    if (t->fixed_shape || width < 1 || height < 1) return -1;
    if (width > MAX_TERMINAL_SIZE || height > MAX_TERMINAL_SIZE) return -1;
    if (width == t->width && height == t->height) return 1;

    // The old size is kept apart because the remade screens need it to know how much to copy.
    const int old_width = t->width;
    const int old_height = t->height;
    release_memory(t->dirty_col_first);
    release_memory(t->dirty_col_last);
    t->dirty_col_first = static_cast<byte *>(allocate_zeroed_memory(height));
    t->dirty_col_last = static_cast<byte *>(allocate_zeroed_memory(height));
    // All four screens change size together: saving, restoring and swapping use the terminal's one
    // width and height for each of them, so a screen left at the old size would be read or written
    // past its end.
    t->shown = remake_screen(t->shown, old_width, old_height, width, height);
    t->wanted = remake_screen(t->wanted, old_width, old_height, width, height);
    t->backup = remake_screen(t->backup, old_width, old_height, width, height);
    t->spare = remake_screen(t->spare, old_width, old_height, width, height);
    t->width = static_cast<byte>(width);
    t->height = static_cast<byte>(height);
    t->total_erase = 1;
    // Has to come after the new width and height are stored, since the marking runs over them and
    // fills the fresh dirty arrays.
    mark_every_row_dirty(t);
    return 0;
}

// --- cursor and queries ---

int set_cursor_visibility(int visible)
{
    terminal_screen *s = active_terminal->wanted;
    const byte v = visible ? 1 : 0;
    if (s->cursor_visible == v) return 1;
    s->cursor_visible = v;
    return 0;
}

int query_cursor_visibility(int *visible)
{
    *visible = active_terminal->wanted->cursor_visible;
    return 0;
}

int place_cursor(int x, int y)
{
    terminal *t = active_terminal;
    // A position outside the terminal leaves the cursor as it was, including its unusable flag.
    if (!inside(t, x, y)) return -1;
    t->wanted->cursor_x = static_cast<byte>(x);
    t->wanted->cursor_y = static_cast<byte>(y);
    t->wanted->cursor_unusable = 0;
    return 0;
}

int query_cursor_position(int *x, int *y)
{
    const terminal_screen *s = active_terminal->wanted;
    *x = s->cursor_x;
    *y = s->cursor_y;
    // Non-zero means the cursor cannot be written at; x may then equal the width, as it does after
    // a write that reached the right edge.
    return s->cursor_unusable;
}

int query_terminal_size(int *width, int *height)
{
    *width = active_terminal->width;
    *height = active_terminal->height;
    return 0;
}

int query_cell(int x, int y, byte *attr, char *ch)
{
    const terminal *t = active_terminal;
    // The cell is read from the wanted screen, so it gives what was last written, whether or not
    // it has been displayed.
    if (!inside(t, x, y)) return -1;
    *attr = t->wanted->attr[y][x];
    *ch = static_cast<char>(t->wanted->chars[y][x]);
    return 0;
}

int query_cell_with_flags(int x, int y, byte *attr, char *ch, byte *pair_flags)
{
    const terminal *t = active_terminal;
    if (!inside(t, x, y)) return -1;
    *attr = t->wanted->attr[y][x];
    *ch = static_cast<char>(t->wanted->chars[y][x]);
    *pair_flags = t->wanted->pair_flags[y][x];
    return 0;
}

// --- cell and text writes ---

// A single-cell write over one half of a pair blanks the other half, which could
// never be drawn correctly on its own.
void set_wanted_cell(int x, int y, byte attr, char ch, byte tile_attr, byte tile_char)
{
    terminal *t = active_terminal;
    if (!inside(t, x, y)) return;
    terminal_screen *s = t->wanted;
    byte *flags = s->pair_flags[y];
    const byte c = static_cast<byte>(ch);
    // A tile value of 0 means keep the one already in the cell, so plain character writes through
    // here leave the tile planes alone, whereas set_wanted_text clears them.
    if (tile_attr == 0) tile_attr = s->tile_attr[y][x];
    if (tile_char == 0) tile_char = s->tile_char[y][x];
    // The pair flag is part of the test: the same byte written over half of a pair still has to
    // break that pair.
    if (s->attr[y][x] == attr && s->chars[y][x] == c && s->tile_attr[y][x] == tile_attr &&
        s->tile_char[y][x] == tile_char && flags[x] == 0) {
        return;
    }
    // The dirty range starts as the one cell and grows to a neighbour only if that neighbour loses
    // its half of a pair.
    int x1 = x, x2 = x;
    if ((flags[x] & PAIR_FIRST) && x + 1 < t->width && (flags[x + 1] & PAIR_SECOND)) {
        s->chars[y][x + 1] = ' ';
        flags[x + 1] = 0;
        x2 = x + 1;
    }
    if ((flags[x] & PAIR_SECOND) && x > 0 && (flags[x - 1] & PAIR_FIRST)) {
        s->chars[y][x - 1] = ' ';
        flags[x - 1] = 0;
        x1 = x - 1;
    }
    s->attr[y][x] = attr;
    s->chars[y][x] = c;
    s->tile_attr[y][x] = tile_attr;
    s->tile_char[y][x] = tile_char;
    flags[x] = 0;
    mark_dirty_span(t, y, x1, x2);
}

// The text is clipped to the row. A cell is left alone only when it already holds the
// same single byte, outside any pair and over no tile; a first byte and the byte after
// it are always rewritten, so a pair stays inside one dirty range. A first byte that
// would fall in the last column has no room for its second byte and becomes a blank.
void set_wanted_text(int x, int y, int n, byte attr, const char *bytes)
{
    terminal *t = active_terminal;
    // An empty text is ignored even when n is positive. Past this check the count comes from n
    // alone, so n must not exceed the bytes available.
    if (n <= 0 || !bytes || bytes[0] == 0 || !inside(t, x, y)) return;
    if (n > t->width - x) n = t->width - x;

    terminal_screen *s = t->wanted;
    byte *attrs = s->attr[y];
    byte *chars = s->chars[y];
    byte *flags = s->pair_flags[y];
    byte *tile_attrs = s->tile_attr[y];
    byte *tile_chars = s->tile_char[y];
    // With the high bit set in attr the bytes are picture codes, so none of them may be taken as
    // the first byte of a pair.
    const bool picture_attr = (attr & 0x80) != 0;
    const int last_column = t->width - 1;
    int x1 = t->width, x2 = -1;

    // Starting on a second byte would strand the first byte to the left, so that cell is blanked
    // and the dirty range begins there.
    if ((flags[x] & PAIR_SECOND) && x > 0) {
        chars[x - 1] = ' ';
        flags[x - 1] = 0;
        x1 = x2 = x - 1;
    }

    int state = 0;   // 1: the byte just written was a first byte; 2: it was a second byte
    for (int i = 0; i < n; i++) {
        const int cx = x + i;
        byte b = static_cast<byte>(bytes[i]);
        const bool lead = !picture_attr && is_sjis_lead_byte(b);
        if (state != 1 && !lead && attrs[cx] == attr && chars[cx] == b && tile_attrs[cx] == 0 &&
            tile_chars[cx] == 0 && flags[cx] == 0) {
            state = 0;
            continue;
        }
        // State 1 is tested before lead, so a second byte that lies in the lead range closes its
        // pair and does not open another. The bytes 0x95 0x5C 'A' give states 1, 2, 0 and the
        // flags PAIR_FIRST, PAIR_SECOND, 0.
        state = state == 1 ? 2 : (lead ? 1 : 0);
        if (state == 1 && cx == last_column) {
            b = ' ';
            state = 0;
        }
        attrs[cx] = attr;
        chars[cx] = b;
        flags[cx] = state == 1 ? PAIR_FIRST : (state == 2 ? PAIR_SECOND : 0);
        tile_attrs[cx] = 0;
        tile_chars[cx] = 0;
        if (cx < x1) x1 = cx;
        // Columns are visited from left to right, so the latest changed one is the right end
        // without a comparison.
        x2 = cx;
    }

    const int after = x + n;
    // A second byte just past the text has lost its first byte to this write, so it is blanked as
    // well.
    if (after < t->width && (flags[after] & PAIR_SECOND)) {
        chars[after] = ' ';
        flags[after] = 0;
        if (after < x1) x1 = after;
        x2 = after;
    }
    if (x1 <= x2) mark_dirty_span(t, y, x1, x2);
}

int write_cell_at(int x, int y, byte attr, char ch)
{
    if (!inside(active_terminal, x, y)) return -1;
    if (ch == 0) return -2;
    // The cursor plays no part and does not move; the two zeros keep the cell's tile.
    set_wanted_cell(x, y, attr, ch, 0, 0);
    return 0;
}

int write_char_at_cursor(byte attr, char ch)
{
    terminal *t = active_terminal;
    terminal_screen *s = t->wanted;
    if (s->cursor_unusable) return -1;
    if (ch == 0) return -2;
    set_wanted_cell(s->cursor_x, s->cursor_y, attr, ch, 0, 0);
    // A width of at most 255 lets the byte hold the column just past the edge without wrapping.
    s->cursor_x++;
    if (s->cursor_x < t->width) return 0;
    // Filling the last column returns 1 and blocks further writes at the cursor until it is placed
    // again; the text does not wrap to the next row.
    s->cursor_unusable = 1;
    return 1;
}

int write_text_at_cursor(int n, byte attr, const char *text)
{
    terminal *t = active_terminal;
    terminal_screen *s = t->wanted;
    if (s->cursor_unusable) return -1;
    // A negative n means up to the terminator. Counting one byte more than a row is enough, since
    // anything longer is clipped anyway.
    const int limit = n < 0 ? t->width + 1 : n;
    int count = 0;
    while (count < limit && text[count]) count++;

    bool reached_edge = false;
    // A text that ends exactly in the last column counts as reaching the edge. At width 80 and
    // column 76, texts of 4 and of 10 bytes both write 4 cells, leave the cursor at 80 and return
    // 4; a text of 3 returns 0.
    if (s->cursor_x + count >= t->width) {
        count = t->width - s->cursor_x;
        reached_edge = true;
    }
    set_wanted_text(s->cursor_x, s->cursor_y, count, attr, text);
    s->cursor_x = static_cast<byte>(s->cursor_x + count);
    if (!reached_edge) return 0;
    s->cursor_unusable = 1;
    return count;
}

// A wide character needs two cells; in the last column only a blank fits, and the
// cursor is then past the edge.
int write_wide_char_at_cursor(byte attr, char ch)
{
    terminal *t = active_terminal;
    terminal_screen *s = t->wanted;
    if (s->cursor_unusable) return -1;
    if (ch == 0) return -2;
    const int x = s->cursor_x;
    const int y = s->cursor_y;
    const byte c = static_cast<byte>(ch);

    if (x + 1 >= t->width) {
        set_wanted_cell(x, y, t->blank_attr, static_cast<char>(t->blank_char), 0, 0);
        s->cursor_x = t->width;
        s->cursor_unusable = 1;
        return 1;
    }
    if (attr & 0x80) {
        // A picture takes its code in the first cell and the filler in the second, which is how
        // blank_cells later finds that the two belong together.
        set_wanted_cell(x, y, attr, ch, 0, 0);
        set_wanted_cell(x + 1, y, FILLER, static_cast<char>(FILLER), 0, 0);
    } else if (c >= 32 && c <= 127) {
        // The table begins at the space character, so 'A' (65) uses entry 33. Writing both bytes
        // in one call flags them as a pair.
        set_wanted_text(x, y, 2, attr, full_width_table[c - 32]);
    } else {
        // Other codes have no wide form here: the character is written as it is, followed by a
        // space in attribute 1.
        set_wanted_cell(x, y, attr, ch, 0, 0);
        set_wanted_cell(x + 1, y, 1, ' ', 0, 0);
    }
    // At least two columns were left, so x + 2 is at most the width and fits the byte.
    s->cursor_x = static_cast<byte>(x + 2);
    if (s->cursor_x < t->width) return 0;
    s->cursor_unusable = 1;
    return 1;
}

int write_char_at(int x, int y, byte attr, char ch)
{
    if (place_cursor(x, y) < 0) return -1;
    return write_char_at_cursor(attr, ch);
}

int write_text_at(int x, int y, int n, byte attr, const char *text)
{
    // Placing the cursor also clears its unusable flag, so a row filled to the edge does not block
    // this write. If the place is outside, nothing is written and the cursor stays.
    if (place_cursor(x, y) < 0) return -1;
    return write_text_at_cursor(n, attr, text);
}

int write_wide_char_at(int x, int y, byte attr, char ch)
{
    if (place_cursor(x, y) < 0) return -1;
    return write_wide_char_at_cursor(attr, ch);
}

// --- blanking ---

// The range grows to take in the whole of a pair or picture it cuts into. Blanked
// cells lose their pair flags, so no later write mistakes them for half of a pair.
int blank_cells(int x, int y, int n)
{
    terminal *t = active_terminal;
    // The cursor is left at (x, y) even when n is 0 or less, so a write at the cursor can follow
    // at the start of the blanked run.
    if (place_cursor(x, y) < 0) return -1;
    if (n <= 0) return 0;
    terminal_screen *s = t->wanted;
    byte *attrs = s->attr[y];
    byte *chars = s->chars[y];
    byte *flags = s->pair_flags[y];
    byte *tile_attrs = s->tile_attr[y];
    byte *tile_chars = s->tile_char[y];

    int last = x + n - 1;
    // Cuts an over-long run: from column 70 of 80, a count of 256 ends at column 79.
    if (last > t->width - 1) last = t->width - 1;
    int first = x;
    if (first > 0 && attrs[first] == FILLER && chars[first] == FILLER) first--;
    if (first > 0 && (flags[first] & PAIR_SECOND)) first--;
    if (last < t->width - 1 && (flags[last] & PAIR_FIRST)) last++;

    const byte blank_attr = t->blank_attr;
    const byte blank_char = t->blank_char;
    int x1 = t->width, x2 = -1;
    for (int cx = first; cx <= last; cx++) {
        // Cells that are already blank are skipped, and if all are, the row is not marked dirty.
        if (attrs[cx] == blank_attr && chars[cx] == blank_char && flags[cx] == 0 && tile_attrs[cx] == 0 &&
            tile_chars[cx] == 0) {
            continue;
        }
        attrs[cx] = blank_attr;
        chars[cx] = blank_char;
        flags[cx] = 0;
        tile_attrs[cx] = 0;
        tile_chars[cx] = 0;
        if (cx < x1) x1 = cx;
        x2 = cx;
    }
    if (x1 <= x2) mark_dirty_span(t, y, x1, x2);
    return 0;
}

int blank_terminal()
{
    terminal *t = active_terminal;
    terminal_screen *s = t->wanted;
    // The cursor goes home and becomes usable again, but its visibility is not changed.
    s->cursor_x = 0;
    s->cursor_y = 0;
    s->cursor_unusable = 0;
    for (int y = 0; y < t->height; y++) {
        std::memset(s->attr[y], t->blank_attr, t->width);
        std::memset(s->chars[y], t->blank_char, t->width);
        std::memset(s->pair_flags[y], 0, t->width);
        std::memset(s->tile_attr[y], 0, t->width);
        std::memset(s->tile_char[y], 0, t->width);
    }
    mark_every_row_dirty(t);
    t->total_erase = 1;
    return 0;
}

// --- screens set aside ---

int save_screen_backup()
{
    terminal *t = active_terminal;
    // The backup is allocated once and kept until the terminal is destroyed. There is only one, so
    // a second save replaces the first; nesting is left to the depth count in push_screen.
    if (!t->backup) t->backup = allocate_screen_planes(t->width, t->height);
    copy_screen_planes(t->backup, t->width, t->height, t->wanted, t->width, t->height);
    return 0;
}

int restore_screen_backup()
{
    terminal *t = active_terminal;
    if (!t->backup) t->backup = allocate_screen_planes(t->width, t->height);
    // The cursor's position and visibility come back with the cells. Without an earlier save the
    // source is a zeroed screen.
    copy_screen_planes(t->wanted, t->width, t->height, t->backup, t->width, t->height);
    // The copy goes round the cell writes that mark changes, so the whole screen has to be marked.
    mark_every_row_dirty(t);
    return 0;
}

int swap_spare_screen()
{
    terminal *t = active_terminal;
    if (!t->spare) t->spare = allocate_screen_planes(t->width, t->height);
    // Only the pointers change places, so each screen keeps its own cells and cursor, and a second
    // call brings the first screen back. Pointers to the wanted screen taken before the swap then
    // refer to the spare one.
    terminal_screen *wanted = t->wanted;
    t->wanted = t->spare;
    t->spare = wanted;
    mark_every_row_dirty(t);
    return 0;
}

// --- hooks asked directly ---

int invoke_user_hook(int n)
{
    terminal *t = active_terminal;
    // Having no active terminal is answered with -1 here, while most functions above need one to
    // be selected first.
    if (!t || !t->hooks.hook_user) return -1;
    return t->hooks.hook_user(n);
}

int send_terminal_action(int code, int value)
{
    return send_action_to(active_terminal, code, value);
}
