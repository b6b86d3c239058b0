// The terminal refresh: compares the wanted screen with the shown one over the dirty
// ranges and sends the changed cells, in runs, through the front end's draw hooks;
// also the soft and hardware cursor, the total erase and the repaint of an area.
#include "core/terminal.h"

#include <cstring>

#include "core/core_state.h"
#include "core/terminal_screens.h"

namespace {

// The second cell of a two-cell picture holds this value in both attr and char. Its high bits make
// it pass is_picture_cell too, so code that must treat it apart tests for it explicitly.
constexpr byte FILLER = 0xFF;

void draw_nothing_at(int, int) {}
void erase_nothing(int, int, int) {}
void draw_no_text(int, int, int, byte, const char *) {}
void draw_no_picture(int, int, int, const byte *, const byte *, const byte *, const byte *) {}

void fill_missing_hooks(terminal *t)
{
    terminal_hook_slots &h = t->hooks;
    // The cursor slot is filled first because the wide cursor falls back to it; in the other order
    // the wide slot could be left null. The slots of the terminal itself are changed, so later
    // refreshes find them already set.
    if (!h.hook_cursor) h.hook_cursor = draw_nothing_at;
    if (!h.hook_wide_cursor) h.hook_wide_cursor = h.hook_cursor;
    if (!h.hook_erase) h.hook_erase = erase_nothing;
    if (!h.hook_text) h.hook_text = draw_no_text;
    if (!h.hook_picture) h.hook_picture = draw_no_picture;
}

inline const char *as_text(const byte *bytes)
{
    return reinterpret_cast<const char *>(bytes);
}

// A run of text cells: blank runs of attr 0 are erased unless the front end wants
// them as text.
inline void send_text_run(terminal *t, int x, int y, int n, byte attr, const byte *chars)
{
    // Only attr decides here; the characters are not examined. A run with attr 0 goes out as an
    // erase of n cells whatever bytes it holds, unless blank_as_text is set.
    if (attr || t->blank_as_text) {
        t->hooks.hook_text(x, y, n, attr, as_text(chars));
    } else {
        t->hooks.hook_erase(x, y, n);
    }
}

inline void send_picture_run(terminal *t, const terminal_screen *s, int x, int y, int n)
{
    // The hook receives pointers straight into the rows of s, not copies. Row refreshes pass the
    // wanted screen, while the old soft cursor is redrawn from the shown one.
    t->hooks.hook_picture(x, y, n, s->attr[y] + x, s->chars[y] + x, s->tile_attr[y] + x, s->tile_char[y] + x);
}

inline bool is_picture_cell(byte attr, byte ch)
{
    // Both high bits are required: attr 0x85 with char 0x41 is text, and so is a Shift-JIS byte
    // 0x82 with attr 0x01.
    return (attr & 0x80) && (ch & 0x80);
}

// A cell is resent when it differs from what the window holds, pair flags included
// (a byte that stopped being half of a pair must be drawn alone), and a first byte
// is always resent with its pair.
void refresh_row_text(terminal *t, int y, int x1, int x2)
{
    const terminal_screen *w = t->wanted;
    terminal_screen *s = t->shown;
    const byte *wa = w->attr[y], *wc = w->chars[y], *wf = w->pair_flags[y];
    byte *sa = s->attr[y], *sc = s->chars[y], *sf = s->pair_flags[y];

    int start = -1;
    byte run_attr = 0;
    for (int x = x1; x <= x2; x++) {
        const byte a = wa[x], c = wc[x], f = wf[x];
        if (a == sa[x] && c == sc[x] && f == sf[x] && !(f & PAIR_FIRST)) {
            // An unchanged cell closes the open run. With cells 4 to 6 changed and 7 equal, the
            // run is sent at x = 7 from 4 with length 7 - 4 = 3.
            if (start >= 0) {
                send_text_run(t, start, y, x - start, run_attr, wc + start);
                start = -1;
            }
            continue;
        }
        // The shown screen is updated before the run goes out, so the next refresh compares
        // against what the hook was given.
        sa[x] = a;
        sc[x] = c;
        sf[x] = f;
        // A text hook takes one attr per call, so a change of attr ends the run and this same cell
        // starts the next one.
        if (start >= 0 && a != run_attr) {
            send_text_run(t, start, y, x - start, run_attr, wc + start);
            start = -1;
        }
        if (start < 0) {
            start = x;
            run_attr = a;
        }
    }
    // A run still open at the end of the range includes x2 itself: start 5 and x2 9 give 5 cells.
    if (start >= 0) send_text_run(t, start, y, x2 + 1 - start, run_attr, wc + start);
}

// The rows of one screen line, looked up once per row.
struct row_planes {
    // These are pointers to cells, so even a const row_planes lets copy_cell write through it into
    // the shown screen.
    byte *attr, *chars, *flags, *tile_attr, *tile_char;
};

inline row_planes planes_of(const terminal_screen *s, int y)
{
    return {s->attr[y], s->chars[y], s->pair_flags[y], s->tile_attr[y], s->tile_char[y]};
}

inline bool cell_changed(const row_planes &w, const row_planes &s, int x)
{
    const byte f = w.flags[x];
    // The planes under a picture count as well: when only the ground below changes, the picture
    // cell is sent again. The text-only refresh ignores those two planes.
    return w.attr[x] != s.attr[x] || w.chars[x] != s.chars[x] || w.tile_attr[x] != s.tile_attr[x] ||
           w.tile_char[x] != s.tile_char[x] || f != s.flags[x] || (f & PAIR_FIRST);
}

inline void copy_cell(const row_planes &w, const row_planes &s, int x)
{
    s.attr[x] = w.attr[x];
    s.chars[x] = w.chars[x];
    s.flags[x] = w.flags[x];
    s.tile_attr[x] = w.tile_attr[x];
    s.tile_char[x] = w.tile_char[x];
}

// Text runs as in refresh_row_text; each changed picture cell goes alone to the
// picture hook, which draws a two-cell picture whole, so its filler is never sent.
void refresh_row_mixed(terminal *t, int y, int x1, int x2)
{
    const row_planes w = planes_of(t->wanted, y);
    const row_planes s = planes_of(t->shown, y);
    const byte *wc = w.chars;

    int start = -1;
    byte run_attr = t->blank_attr;
    for (int x = x1; x <= x2; x++) {
        if (!cell_changed(w, s, x)) {
            if (start >= 0) {
                send_text_run(t, start, y, x - start, run_attr, wc + start);
                start = -1;
            }
            continue;
        }
        copy_cell(w, s, x);
        const byte a = w.attr[x], c = wc[x];
        if (is_picture_cell(a, c)) {
            // Pending text goes out before the picture, so no text run spans a picture cell. Text
            // at 3 and 4, a picture at 5 and text at 6 become a text run of 2, one picture and a
            // new run from 6.
            if (start >= 0) {
                send_text_run(t, start, y, x - start, run_attr, wc + start);
                start = -1;
            }
            if (a != FILLER || c != FILLER) send_picture_run(t, t->wanted, x, y, 1);
            continue;
        }
        if (start >= 0 && a != run_attr) {
            send_text_run(t, start, y, x - start, run_attr, wc + start);
            start = -1;
        }
        if (start < 0) {
            start = x;
            run_attr = a;
        }
    }
    if (start >= 0) send_text_run(t, start, y, x2 + 1 - start, run_attr, wc + start);
}

// Runs here end only at unchanged cells, never at a change of attr, because the picture hook gets
// an attr for every cell. Filler cells are sent like the others.
void refresh_row_pictures(terminal *t, int y, int x1, int x2)
{
    const row_planes w = planes_of(t->wanted, y);
    const row_planes s = planes_of(t->shown, y);
    int start = -1;
    for (int x = x1; x <= x2; x++) {
        if (!cell_changed(w, s, x)) {
            if (start >= 0) {
                send_picture_run(t, t->wanted, start, y, x - start);
                start = -1;
            }
            continue;
        }
        copy_cell(w, s, x);
        if (start < 0) start = x;
    }
    if (start >= 0) send_picture_run(t, t->wanted, start, y, x2 + 1 - start);
}

// The soft cursor's old cell is redrawn from the shown screen before the rows go out;
// a pair is redrawn whole, whichever half the cursor stood on.
void redraw_under_old_cursor(terminal *t)
{
    const terminal_screen *s = t->shown;
    int x = s->cursor_x;
    const int y = s->cursor_y;
    // The remembered position can lie outside the cells, for instance past the right edge, and
    // must not be used as an index.
    if (x >= t->width || y >= t->height) return;
    // With a pair in cells 10 and 11 and the cursor on 11, x steps back to 10 and n becomes 2.
    if (x > 0 && (s->pair_flags[y][x] & PAIR_SECOND) && (s->pair_flags[y][x - 1] & PAIR_FIRST)) x--;
    const int n = ((s->pair_flags[y][x] & PAIR_FIRST) && x + 1 < t->width) ? 2 : 1;
    const byte a = s->attr[y][x], c = s->chars[y][x];
    if (t->all_pictures || (t->high_bit_pictures && is_picture_cell(a, c))) {
        // In mixed mode one cell is enough, since the hook draws a two-cell picture whole; when
        // every cell is a picture, both halves of a pair are sent.
        send_picture_run(t, s, x, y, t->all_pictures ? n : 1);
    } else {
        send_text_run(t, x, y, n, a, s->chars[y] + x);
    }
}

void draw_new_cursor(terminal *t)
{
    const terminal_screen *w = t->wanted;
    const terminal_screen *s = t->shown;
    const int x = w->cursor_x;
    const int y = w->cursor_y < t->height ? w->cursor_y : t->height - 1;
    if (t->soft_cursor) {
        // Drawing nothing is enough to hide a soft cursor, because the cell it stood on was
        // redrawn before the rows were sent.
        if (w->cursor_unusable || !w->cursor_visible || x >= t->width) return;
        // The bounds test comes first so that the cell to the right is read only if it exists. The
        // shown screen is valid to consult because the rows have already been copied into it.
        const bool wide = x + 1 < t->width && (s->attr[y][x + 1] == FILLER || (s->pair_flags[y][x] & PAIR_FIRST));
        if (wide) {
            t->hooks.hook_wide_cursor(x, y);
        } else {
            t->hooks.hook_cursor(x, y);
        }
        return;
    }
    if (w->cursor_unusable) {
        // A cursor past the right edge is parked on the last column; refresh_terminal has already
        // sent the action that hides it.
        t->hooks.hook_cursor(t->width - 1, y);
    } else if (w->cursor_visible) {
        // The cursor is moved before it is made visible, so it does not appear at its old
        // position.
        t->hooks.hook_cursor(x, y);
        send_action_to(t, action_cursor_visibility, 1);
    } else {
        t->hooks.hook_cursor(x, y);
    }
}

// Lets a refresh go ahead when only the cursor changed and no row is dirty.
bool cursor_fields_agree(const terminal_screen *a, const terminal_screen *b)
{
    return a->cursor_unusable == b->cursor_unusable && a->cursor_visible == b->cursor_visible &&
           a->cursor_x == b->cursor_x && a->cursor_y == b->cursor_y;
}

void erase_shown_screen(terminal *t)
{
    terminal_screen *s = t->shown;
    send_action_to(t, action_clear_window, 0);
    // Clearing the window also removed any soft cursor. With cursor_visible 0, refresh_terminal
    // does not redraw a cell under it.
    s->cursor_unusable = 0;
    s->cursor_visible = 0;
    s->cursor_x = 0;
    s->cursor_y = 0;
    for (int y = 0; y < t->height; y++) {
        // The shown screen must describe the cleared window, or the compare would take old cells
        // for still drawn and leave them blank.
        std::memset(s->attr[y], t->blank_attr, t->width);
        std::memset(s->tile_attr[y], t->blank_attr, t->width);
        std::memset(s->chars[y], t->blank_char, t->width);
        std::memset(s->tile_char[y], t->blank_char, t->width);
    }
    // Without this, rows outside the pending dirty ranges would never be compared after the clear.
    mark_every_row_dirty(t);
    t->total_erase = 0;
}

}  // namespace

int refresh_terminal()
{
    terminal *t = active_terminal;
    if (!t || !t->mapped) return 1;
    // A first row greater than the last means nothing is dirty. The result is 1 when no frame was
    // sent and 0 after a full one.
    if (t->dirty_row_first > t->dirty_row_last && cursor_fields_agree(t->wanted, t->shown) && !t->total_erase) {
        return 1;
    }
    fill_missing_hooks(t);
    // This must precede the cursor step below, which reads the shown cursor fields that the erase
    // resets.
    if (t->total_erase) erase_shown_screen(t);

    const terminal_screen *w = t->wanted;
    const terminal_screen *s = t->shown;
    if (!t->soft_cursor) {
        if (w->cursor_unusable || !w->cursor_visible) send_action_to(t, action_cursor_visibility, 0);
    } else if (!s->cursor_unusable && s->cursor_visible) {
        redraw_under_old_cursor(t);
    }

    const int last_row = t->height - 1;
    // The second row test matters for a terminal one row high: its clean state is first 1, last 0,
    // and last 0 alone would look like a dirty bottom row.
    if (t->spare_last_cell && t->dirty_row_last == last_row && t->dirty_row_first <= last_row) {
        if (t->width < 2) {
            t->dirty_col_first[last_row] = t->width;
            t->dirty_col_last[last_row] = 0;
        } else if (t->dirty_col_last[last_row] > t->width - 2) {
            // At width 80 a range ending at 79 is cut to 78. A one-column terminal gets an empty
            // range instead.
            t->dirty_col_last[last_row] = static_cast<byte>(t->width - 2);
        }
    }
    for (int y = t->dirty_row_first; y <= t->dirty_row_last; y++) {
        const int x1 = t->dirty_col_first[y], x2 = t->dirty_col_last[y];
        if (x1 > x2) continue;
        if (t->all_pictures) {
            refresh_row_pictures(t, y, x1, x2);
        } else if (t->high_bit_pictures) {
            refresh_row_mixed(t, y, x1, x2);
        } else {
            refresh_row_text(t, y, x1, x2);
        }
        // First equal to the width and last 0 is the empty range, which later marking can widen
        // with plain minimum and maximum tests.
        t->dirty_col_first[y] = t->width;
        t->dirty_col_last[y] = 0;
        if (!t->no_row_done) send_action_to(t, action_row_done, y);
    }
    t->dirty_row_first = t->height;
    t->dirty_row_last = 0;

    // The cursor comes after the rows, which would otherwise paint over it, and before the shown
    // cursor fields take the new position.
    draw_new_cursor(t);

    t->shown->cursor_unusable = w->cursor_unusable;
    t->shown->cursor_visible = w->cursor_visible;
    t->shown->cursor_x = w->cursor_x;
    t->shown->cursor_y = w->cursor_y;
    send_action_to(t, action_frame_done, 0);
    return 0;
}

int repaint_terminal()
{
    // If the terminal is not mapped, the refresh returns at once and this flag stays set until a
    // later refresh can carry it out.
    active_terminal->total_erase = 1;
    refresh_terminal();
    return 0;
}

// Resends a rectangle of the window (after it was uncovered) on top of whatever was
// already waiting to be sent: the pending dirty ranges are widened, never replaced.
int repaint_terminal_area(int x1, int y1, int x2, int y2)
{
    terminal *t = active_terminal;
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > t->width - 1) x2 = t->width - 1;
    if (y2 > t->height - 1) y2 = t->height - 1;
    terminal_screen *s = t->shown;
    // A rectangle wholly outside leaves a first edge beyond the last: columns 85 to 90 at width 80
    // become 85 to 79. Nothing is marked then, but pending changes still go out below.
    if (x1 <= x2 && y1 <= y2) {
        if (y1 < t->dirty_row_first) t->dirty_row_first = static_cast<byte>(y1);
        if (y2 > t->dirty_row_last) t->dirty_row_last = static_cast<byte>(y2);
        for (int y = y1; y <= y2; y++) {
            int first = x1, last = x2;
            // The edges grow so that a picture or pair cut by the rectangle is repainted whole:
            // left from a filler cell or second byte, right from a first byte.
            if (first > 0 && s->attr[y][first] == FILLER) first--;
            if (first > 0 && (s->pair_flags[y][first] & PAIR_SECOND)) first--;
            if (last < t->width - 1 && (s->pair_flags[y][last] & PAIR_FIRST)) last++;
            // A row already dirty over 10 to 20 and repainted over 15 to 30 ends up with 10 to 30.
            if (first < t->dirty_col_first[y]) t->dirty_col_first[y] = static_cast<byte>(first);
            if (last > t->dirty_col_last[y]) t->dirty_col_last[y] = static_cast<byte>(last);
            // The wanted screen has not changed, so the compare would skip these cells. A shown
            // char of 0 differs from any other wanted char and makes them go out again.
            std::memset(s->chars[y] + first, 0, last - first + 1);
        }
    }
    refresh_terminal();
    return 0;
}
