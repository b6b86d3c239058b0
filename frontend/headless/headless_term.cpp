// The headless front end's hooks, its grid and call log, the key script and the
// helpers tests read the screen with. The hooks take no terminal, so they find their
// record through the active terminal's user_data, as a window front end would.
#include "frontend/headless/headless_term.h"

#include <cstdio>
#include <cstring>

#include "core/core_state.h"
#include "core/string_routines.h"
#include "frontend/headless/headless_utf8.h"

namespace {

// Runs a terminal without a window, for tests: drawing hooks write into a grid of cells and log
// their calls, and input comes from a queue of scripted events. make_headless_terminal stores the
// record in the terminal's user_data and selects the terminal, and the hooks get back to the
// record from there. A blocking wait on an empty script throws key_script_exhausted, which
// run_until_script_exhausted catches, so a routine that loops on input still comes to an end. The
// grid holds Shift-JIS bytes, one per cell, and they become UTF-8 only when a row or call is
// described.
constexpr unsigned HEADLESS_MAGIC = 0x48544D31;   // tells our records from others' user_data

// Also what headless_cell_at refers to for a place outside the grid, so it has to outlive the
// callers.
const headless_cell blank_cell = {0, ' ', 0, 0, false};

// Null means no terminal, no user_data or a record without our mark; the hooks then do nothing.
headless_terminal *record_of(terminal *t)
{
    if (!t || !t->user_data) return nullptr;
    headless_terminal *h = static_cast<headless_terminal *>(t->user_data);
    return h->magic == HEADLESS_MAGIC ? h : nullptr;
}

// The braces zero the fields not set here, so a kind that has no attr or code logs them as 0.
headless_call new_call(headless_call_kind kind, int x = 0, int y = 0, int n = 0)
{
    headless_call call{};
    call.kind = kind;
    call.x = x;
    call.y = y;
    call.n = n;
    return call;
}

void log_call(headless_terminal *h, headless_call call)
{
    if (h->log_calls) h->calls.push_back(std::move(call));
}

// Null outside the grid, which is how the drawing hooks clip. Cells lie row by row: in a grid 80
// wide, x 5 of row 2 is cell 165.
headless_cell *cell_of(headless_terminal *h, int x, int y)
{
    if (x < 0 || y < 0 || x >= h->grid_width || y >= h->grid_height) return nullptr;
    return &h->grid[static_cast<std::size_t>(y) * h->grid_width + x];
}

// Takes the size from the terminal anew, so a changed terminal size reaches the grid only at the
// next clear.
void clear_grid(headless_terminal *h)
{
    h->grid_width = h->term.width;
    h->grid_height = h->term.height;
    h->grid.assign(static_cast<std::size_t>(h->grid_width) * h->grid_height, blank_cell);
}

// --- hooks ---

void headless_activate(terminal *t)
{
    if (headless_terminal *h = record_of(t)) log_call(h, new_call(call_activate));
}

void headless_destroy(terminal *t)
{
    if (headless_terminal *h = record_of(t)) log_call(h, new_call(call_destroy));
}

int headless_user(int n)
{
    headless_terminal *h = active_headless_terminal();
    if (!h) return 0;
    headless_call call = new_call(call_user);
    call.value = n;
    log_call(h, call);
    return 0;
}

// A scripted event arrives whole in the key ring, as a window's key message would.
void deliver_script_event(headless_terminal *h)
{
    // Copied, because pop_front destroys the string at the head of the queue.
    const std::string event = h->key_script.front();
    h->key_script.pop_front();
    for (char key : event) enqueue_key(key);
}

int headless_action(int code, int value)
{
    headless_terminal *h = active_headless_terminal();
    if (!h) return 0;
    headless_call call = new_call(call_action);
    call.code = code;
    call.value = value;
    // Logged before the switch, so a wait that ends in the exception below is still in the log.
    log_call(h, call);
    switch (code) {
    case action_wait_event:
        // A nonzero value is a wait that must bring an event, so an empty script throws instead of
        // hanging the test. Zero is a poll: it takes an event only when poll_delivers_keys is set,
        // and otherwise leaves the script for the next blocking wait.
        if (value) {
            if (h->key_script.empty()) throw key_script_exhausted();
            deliver_script_event(h);
        } else if (h->poll_delivers_keys && !h->key_script.empty()) {
            deliver_script_event(h);
        }
        break;
    case action_clear_window:
        clear_grid(h);
        break;
    case action_cursor_visibility:
        h->hardware_cursor_visible = value != 0;
        break;
    default:
        // Bell, sound, sleep and the rest are only logged: a test never waits.
        break;
    }
    return 0;
}

// Only the last mark is remembered, and no cell changes, so the cursor does not show in the row
// text.
void place_cursor_mark(int x, int y, bool wide)
{
    headless_terminal *h = active_headless_terminal();
    if (!h) return;
    log_call(h, new_call(wide ? call_wide_cursor : call_cursor, x, y, wide ? 2 : 1));
    h->cursor_x = x;
    h->cursor_y = y;
    h->cursor_wide = wide;
}

void headless_cursor(int x, int y) { place_cursor_mark(x, y, false); }
void headless_wide_cursor(int x, int y) { place_cursor_mark(x, y, true); }

void headless_erase(int x, int y, int n)
{
    headless_terminal *h = active_headless_terminal();
    if (!h) return;
    log_call(h, new_call(call_erase, x, y, n));
    for (int i = 0; i < n; i++) {
        if (headless_cell *cell = cell_of(h, x + i, y)) *cell = blank_cell;
    }
}

// A run may end with the first byte of a pair; the pair is then drawn with the byte
// after the run, which lies in the terminal's own row.
void headless_text(int x, int y, int n, byte attr, const char *bytes)
{
    headless_terminal *h = active_headless_terminal();
    if (!h) return;
    // Tested here as well as in log_call, to save copying the bytes when nothing is logged.
    if (h->log_calls) {
        headless_call call = new_call(call_text, x, y, n);
        call.attr = attr;
        call.bytes.assign(bytes, n);
        log_call(h, std::move(call));
    }

    for (int i = 0; i < n; i++) {
        if (headless_cell *cell = cell_of(h, x + i, y)) *cell = {attr, static_cast<byte>(bytes[i]), 0, 0, false};
        // With the high bit of attr set, bytes are not paired. Otherwise a run of 2 at x 10 that
        // holds a letter and a first byte fills cells 10 and 11, then takes bytes[2] for cell 12.
        // The caller must therefore keep the byte after such a run readable; the log still holds
        // only the n bytes.
        if (!(attr & 0x80) && is_sjis_lead_byte(static_cast<unsigned char>(bytes[i])) && i == n - 1) {
            // Read as a window front end would, before it knows whether the cell exists.
            const byte after = static_cast<byte>(bytes[n]);
            if (headless_cell *cell = cell_of(h, x + n, y)) *cell = {attr, after, 0, 0, false};
        } else if (!(attr & 0x80) && is_sjis_lead_byte(static_cast<unsigned char>(bytes[i]))) {
            // The second byte is stored in this same pass, since its value may itself lie in the
            // range of first bytes and would then be taken for a new pair.
            i++;
            if (headless_cell *cell = cell_of(h, x + i, y)) *cell = {attr, static_cast<byte>(bytes[i]), 0, 0, false};
        }
    }
}

void headless_picture(int x, int y, int n, const byte *attrs, const byte *chars, const byte *tile_attrs,
                      const byte *tile_chars)
{
    headless_terminal *h = active_headless_terminal();
    if (!h) return;
    if (h->log_calls) {
        headless_call call = new_call(call_picture, x, y, n);
        call.attrs.assign(reinterpret_cast<const char *>(attrs), n);
        call.bytes.assign(reinterpret_cast<const char *>(chars), n);
        call.tile_attrs.assign(reinterpret_cast<const char *>(tile_attrs), n);
        call.tile_chars.assign(reinterpret_cast<const char *>(tile_chars), n);
        log_call(h, std::move(call));
    }
    for (int i = 0; i < n; i++) {
        if (headless_cell *cell = cell_of(h, x + i, y)) {
            *cell = {attrs[i], chars[i], tile_attrs[i], tile_chars[i], true};
        }
    }
    // A picture two cells wide covers its filler, which is never sent by itself.
    const terminal *t = active_terminal;
    // The width is tested first, so that the wanted row is not read past its end. With n = 1 at x
    // 4, cell 5 becomes part of the picture if its wanted attr and char are both 0xFF.
    if (x + n < t->width && t->wanted->attr[y][x + n] == 0xFF && t->wanted->chars[y][x + n] == 0xFF) {
        if (headless_cell *cell = cell_of(h, x + n, y)) *cell = {0xFF, 0xFF, 0, 0, true};
    }
}

const char *action_name(int code)
{
    switch (code) {
    case action_wait_event: return "wait_event";
    case action_discard_input: return "discard_input";
    case action_clear_window: return "clear_window";
    case action_cursor_visibility: return "cursor_visibility";
    case action_row_done: return "row_done";
    case action_frame_done: return "frame_done";
    case action_bell: return "bell";
    case action_play_sound: return "play_sound";
    case action_idle: return "idle";
    case action_settings_changed: return "settings_changed";
    case action_activation: return "activation";
    case action_sleep: return "sleep";
    default: return "unknown";
    }
}

std::string trim_trailing_blanks(std::string text)
{
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') end--;
    text.resize(end);
    return text;
}

}  // namespace

headless_terminal *make_headless_terminal(int width, int height, int key_ring_size)
{
    headless_terminal *h = new headless_terminal();
    // Must come before clear_grid, which takes its size from the terminal.
    setup_terminal(&h->term, width, height, key_ring_size);
    h->magic = HEADLESS_MAGIC;
    h->log_calls = true;
    h->poll_delivers_keys = false;
    // No cursor hook has run yet; -1 is off the grid.
    h->cursor_x = -1;
    h->cursor_y = -1;
    clear_grid(h);

    terminal &t = h->term;
    // The record and the hooks are in place before select_terminal, so a hook that runs during the
    // selection finds its record.
    t.user_data = h;
    t.soft_cursor = 1;
    t.high_bit_pictures = 1;
    t.blank_attr = 1;
    t.hooks.hook_activate = headless_activate;
    t.hooks.hook_destroy = headless_destroy;
    t.hooks.hook_user = headless_user;
    t.hooks.hook_action = headless_action;
    t.hooks.hook_cursor = headless_cursor;
    t.hooks.hook_wide_cursor = headless_wide_cursor;
    t.hooks.hook_erase = headless_erase;
    t.hooks.hook_text = headless_text;
    t.hooks.hook_picture = headless_picture;
    select_terminal(&t);
    return h;
}

void free_headless_terminal(headless_terminal *h)
{
    if (!h) return;
    // The terminal goes first, while the magic still holds, so that the destroy hook can find the
    // record. The log is deleted with it, so read the calls before freeing.
    destroy_terminal(&h->term);
    h->magic = 0;
    delete h;
}

headless_terminal *active_headless_terminal()
{
    return record_of(active_terminal);
}

// Each key is an event of its own, used up by one wait; a zero key is dropped.
void push_script_key(headless_terminal *h, char key)
{
    if (key) h->key_script.push_back(std::string(1, key));
}

// The string "ab" takes two waits to deliver, while push_script_event with "ab" puts both keys in
// the ring at one wait.
void push_script_keys(headless_terminal *h, const char *keys)
{
    for (const char *k = keys; *k; k++) push_script_key(h, *k);
}

void push_script_event(headless_terminal *h, const std::string &bytes)
{
    if (!bytes.empty()) h->key_script.push_back(bytes);
}

std::size_t count_script_events(const headless_terminal *h)
{
    return h->key_script.size();
}

// True when the script ran out, false when the routine returned by itself; other exceptions pass
// through. The throw leaves the routine at its wait, so nothing after that point in it has run.
bool run_until_script_exhausted(const std::function<void()> &routine)
{
    try {
        routine();
    } catch (const key_script_exhausted &) {
        return true;
    }
    return false;
}

// The reference is into the grid, so it does not hold after a clear that changes the grid's size.
const headless_cell &headless_cell_at(const headless_terminal *h, int x, int y)
{
    if (x < 0 || y < 0 || x >= h->grid_width || y >= h->grid_height) return blank_cell;
    return h->grid[static_cast<std::size_t>(y) * h->grid_width + x];
}

// Each cell must add exactly one byte, because find_headless_text takes an offset in this string
// as a column. A row outside the grid reads as blanks.
std::string headless_row_text(const headless_terminal *h, int y, bool keep_trailing)
{
    std::string row;
    for (int x = 0; x < h->grid_width; x++) {
        const headless_cell &cell = headless_cell_at(h, x, y);
        if (cell.picture) {
            row += HEADLESS_PICTURE_MARK;
        } else {
            row += cell.ch ? static_cast<char>(cell.ch) : ' ';
        }
    }
    return keep_trailing ? row : trim_trailing_blanks(row);
}

std::string headless_row_utf8(const headless_terminal *h, int y, bool keep_trailing)
{
    // Controls become blanks and a first byte without a second byte becomes a blank,
    // so that the conversion sees only whole characters.
    std::string row = headless_row_text(h, y, true);
    for (std::size_t i = 0; i < row.size(); i++) {
        const unsigned char b = static_cast<unsigned char>(row[i]);
        if (b < 0x20 || b == 0x7F) {
            row[i] = ' ';
        } else if (is_sjis_lead_byte(b)) {
            // A first byte in the last column has no partner.
            if (i + 1 >= row.size()) {
                row[i] = ' ';
            } else {
                // The second byte is passed over, so it is not tested as a control or as the start
                // of another pair.
                i++;
            }
        }
    }
    std::string text = convert_cp932_to_utf8(row);
    // Trimmed after the conversion; offsets in the result are bytes of UTF-8, not columns.
    return keep_trailing ? text : trim_trailing_blanks(text);
}

std::string dump_headless_screen(const headless_terminal *h)
{
    std::string dump;
    for (int y = 0; y < h->grid_height; y++) {
        dump += headless_row_utf8(h, y);
        dump += '\n';
    }
    return dump;
}

// Gives the first match from the top, left to right, within one row. The text is compared as
// Shift-JIS bytes, x and y may be null, and both stay unchanged when nothing is found. An empty
// text matches at 0,0 of a grid that has rows.
bool find_headless_text(const headless_terminal *h, const char *text, int *x, int *y)
{
    const std::size_t length = std::strlen(text);
    for (int row = 0; row < h->grid_height; row++) {
        const std::string line = headless_row_text(h, row, true);
        // Only character starts count, so a match never begins on a second byte.
        for (std::size_t i = 0; i + length <= line.size(); i++) {
            if (line.compare(i, length, text) == 0) {
                if (x) *x = static_cast<int>(i);
                if (y) *y = row;
                return true;
            }
            // Some second bytes equal ASCII characters: in the pair 0x83 0x5C the second is a
            // backslash, which a search for a backslash must not find.
            if (is_sjis_lead_byte(static_cast<unsigned char>(line[i]))) i++;
        }
    }
    return false;
}

// Reads the wanted buffer of the active terminal, not the grid the hooks draw in, so it can differ
// from headless_row_text. It needs no headless record; without a terminal or with a row out of
// range the result is empty.
std::string read_wanted_row(int y, bool keep_trailing)
{
    const terminal *t = active_terminal;
    std::string row;
    if (!t || y < 0 || y >= t->height) return row;
    for (int x = 0; x < t->width; x++) {
        const byte c = t->wanted->chars[y][x];
        row += c ? static_cast<char>(c) : ' ';
    }
    return keep_trailing ? row : trim_trailing_blanks(row);
}

void clear_call_log(headless_terminal *h)
{
    h->calls.clear();
}

int count_calls(const headless_terminal *h, headless_call_kind kind)
{
    int count = 0;
    for (const headless_call &call : h->calls) count += call.kind == kind;
    return count;
}

int count_actions(const headless_terminal *h, int code)
{
    int count = 0;
    for (const headless_call &call : h->calls) count += call.kind == call_action && call.code == code;
    return count;
}

// These are copies, so they stay valid after clear_call_log.
std::vector<headless_call> calls_of_kind(const headless_terminal *h, headless_call_kind kind)
{
    std::vector<headless_call> found;
    for (const headless_call &call : h->calls) {
        if (call.kind == kind) found.push_back(call);
    }
    return found;
}

std::string describe_call(const headless_call &call)
{
    char line[160];
    switch (call.kind) {
    case call_activate: return "activate";
    case call_destroy: return "destroy";
    case call_user:
        std::snprintf(line, sizeof(line), "user(%d)", call.value);
        return line;
    case call_action:
        std::snprintf(line, sizeof(line), "action(%s,%d)", action_name(call.code), call.value);
        return line;
    case call_cursor:
    case call_wide_cursor:
        std::snprintf(line, sizeof(line), "%s(%d,%d)", call.kind == call_cursor ? "cursor" : "wide_cursor", call.x,
                      call.y);
        return line;
    case call_erase:
        std::snprintf(line, sizeof(line), "erase(%d,%d,n=%d)", call.x, call.y, call.n);
        return line;
    case call_text:
        std::snprintf(line, sizeof(line), "text(%d,%d,n=%d,attr=%d,\"", call.x, call.y, call.n, call.attr);
        // The bytes are joined outside the fixed buffer, so a long run is not cut at its 160
        // characters.
        return line + convert_cp932_to_utf8(call.bytes) + "\")";
    case call_picture:
        std::snprintf(line, sizeof(line), "picture(%d,%d,n=%d)", call.x, call.y, call.n);
        return line;
    }
    return "?";
}

std::string describe_call_log(const headless_terminal *h)
{
    std::string text;
    for (const headless_call &call : h->calls) {
        text += describe_call(call);
        text += '\n';
    }
    return text;
}
