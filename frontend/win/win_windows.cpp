// The window records and the two window procedures: creation from the settings,
// sizes in cells, painting, activation, the keyboard, closing and the palette messages.
#include "frontend/win/win_windows.h"

#include <cstring>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/key_reader.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "frontend/win/win_display.h"
#include "frontend/win/win_drawing.h"
#include "frontend/win/win_keys.h"
#include "frontend/win/win_settings_file.h"
#include "frontend/win/win_menu.h"
#include "frontend/win/win_text.h"
#include "player/pending_work.h"
#include "player/player_state.h"

namespace {

const char *const window_titles[WIN_WINDOW_COUNT] = {"日本語版Tarnwelkin", "Term-1", "Term-2", "Term-3",
                                                     "Term-4",             "Term-5", "Term-6", "Term-7"};
constexpr int MAIN_KEY_QUEUE_SIZE = 1024;
constexpr int SUB_KEY_QUEUE_SIZE = 16;
constexpr int MAIN_BORDER = 2;
constexpr int SUB_BORDER = 1;
constexpr UINT_PTR WINDOW_RECORD_SLOT = 0;

// The slot is filled at WM_NCCREATE. Messages that come earlier, such as WM_GETMINMAXINFO, find it
// empty and get the record that create_window is working on; outside creation the result can be
// null, so callers check it.
window_record *record_of(HWND window)
{
    auto *r = reinterpret_cast<window_record *>(GetWindowLongPtrW(window, WINDOW_RECORD_SLOT));
    return r ? r : record_being_created;
}

bool is_main(const window_record *r) { return r == &window_records[0]; }

// Makes the record's terminal the active one; returns the one to give back after.
terminal *enter_terminal(window_record *r)
{
    // The terminal calls work on the active terminal, so each use is paired with leave_terminal to
    // keep the game's own selection.
    terminal *previous = active_terminal;
    select_terminal(&r->term);
    return previous;
}

void leave_terminal(terminal *previous)
{
    // When no terminal was active before, there is nothing to go back to and the record's terminal
    // stays selected.
    if (previous) select_terminal(previous);
}

void set_default_record(int i)
{
    window_record &r = window_records[i];
    // Everything is zeroed, handles included, so this must run before the window exists and before
    // read_settings fills the record.
    r = window_record{};
    r.title = window_titles[i];
    r.key_queue_size = i == 0 ? MAIN_KEY_QUEUE_SIZE : SUB_KEY_QUEUE_SIZE;
    const int border = i == 0 ? MAIN_BORDER : SUB_BORDER;
    r.border_left = r.border_top = r.border_right = r.border_bottom = border;
}

// Needs the maximized flag from the settings, and must come before compute_window_size, which
// works out the frame from these styles.
void set_window_styles(window_record *r)
{
    if (is_main(r)) {
        r->style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | (r->maximized ? WS_MAXIMIZE : 0);
        r->ex_style = 0;
    } else {
        // The system menu gives the close box that hides the window.
        r->style = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;
        // A tool window has a small caption and no taskbar button of its own.
        r->ex_style = WS_EX_TOOLWINDOW;
    }
}

// The face name of the settings in the font description, cut at a character boundary.
void set_logfont_face(window_record *r)
{
    // A name cut to the size of its buffer may end in the first half of a Shift-JIS pair; that
    // half is left out.
    const std::size_t length = sjis_whole_prefix(r->font_name, std::strlen(r->font_name));
    std::wstring face = widen_cp932(r->font_name, static_cast<int>(length));
    // LF_FACESIZE counts the terminator, so at most 31 characters are kept, and the zeroed array
    // below ends them.
    if (face.size() >= LF_FACESIZE) face.resize(LF_FACESIZE - 1);
    std::memset(r->logfont.lfFaceName, 0, sizeof r->logfont.lfFaceName);
    std::memcpy(r->logfont.lfFaceName, face.c_str(), face.size() * sizeof(wchar_t));
    r->logfont.lfCharSet = SHIFTJIS_CHARSET;
    r->logfont.lfPitchAndFamily = FIXED_PITCH;
}

void attach_window_terminal(window_record *r, int i)
{
    setup_terminal(&r->term, r->cols, r->rows, r->key_queue_size);
    r->term.soft_cursor = 1;
    r->term.high_bit_pictures = 1;
    r->term.blank_attr = 1;
    r->term.blank_char = ' ';
    install_window_hooks(&r->term);
    // active_window_record turns this pointer back into the record. The records stand in a global
    // array, so the address stays good.
    r->term.user_data = r;
    window_terminals[i] = &r->term;
}

HWND create_window(window_record *r, const wchar_t *class_name)
{
    // CreateWindowExW sends messages before it returns. The window procedure finds the record
    // through this pointer, and the guard keeps a WM_SIZE sent meanwhile from resizing a terminal
    // that is not set up yet.
    record_being_created = r;
    r->size_change_guard = 1;
    HWND window = CreateWindowExW(r->ex_style, class_name, widen_cp932(r->title).c_str(), r->style, r->pos_x, r->pos_y,
                                  r->outer_width, r->outer_height, nullptr, nullptr, program_instance, nullptr);
    r->size_change_guard = 0;
    // Cleared so that a later window without a record is not taken for this one.
    record_being_created = nullptr;
    return window;
}

// Pixels of the client area to the cells that fill them.
bool take_client_size(window_record *r, int width, int height)
{
    int cols = count_cells_for_pixels(width, r->border_left, r->cell_width);
    int rows = count_cells_for_pixels(height, r->border_top, r->cell_height);
    // The game is drawn for at least 80x24: a smaller main window only clips it.
    if (is_main(r)) {
        // A main window dragged down to 60 columns still has a terminal of 80.
        if (cols < MAIN_WINDOW_MIN_COLUMNS) cols = MAIN_WINDOW_MIN_COLUMNS;
        if (rows < MAIN_WINDOW_MIN_ROWS) rows = MAIN_WINDOW_MIN_ROWS;
    }
    // False tells the callers that the cell counts are the same, so pixel changes smaller than a
    // cell cause no terminal resize and no redraw.
    if (cols == r->cols && rows == r->rows) return false;
    // The counts lie between 1 and 255, so they fit a byte.
    r->cols = static_cast<byte>(cols);
    r->rows = static_cast<byte>(rows);
    return true;
}

// The visible flag is left alone, so sub-windows hidden with a minimised main window come back
// when it is restored, while those the player closed stay hidden.
void show_visible_sub_windows(bool show)
{
    for (int i = 1; i < WIN_WINDOW_COUNT; i++) {
        window_record &r = window_records[i];
        if (!r.visible || !r.window_handle) continue;
        // ShowWindow can send WM_SIZE at once; the guard makes the window procedure pass it by.
        r.size_change_guard = 1;
        ShowWindow(r.window_handle, show ? SW_SHOWNOACTIVATE : SW_HIDE);
        r.size_change_guard = 0;
    }
}

void paint_window(window_record *r)
{
    PAINTSTRUCT paint;
    // BeginPaint marks the area as valid. It must run even when nothing can be drawn, or Windows
    // would go on sending WM_PAINT.
    BeginPaint(r->window_handle, &paint);
    const RECT area = paint.rcPaint;
    EndPaint(r->window_handle, &paint);
    if (!r->term.wanted) return;
    if (r->map_mode) {
        draw_whole_level_map(r);
        return;
    }
    // A cell size of 0 would divide by zero below.
    const int cw = r->cell_width > 0 ? r->cell_width : 1;
    const int ch = r->cell_height > 0 ? r->cell_height : 1;
    terminal *previous = enter_terminal(r);
    // Pixels become cells with one cell more on each side, so cells cut by the edge are drawn too.
    // With cells 8 wide, pixels 20 to 100 give columns 1 to 13; an area starting at 0 gives -1, so
    // the range may reach outside the terminal.
    repaint_terminal_area(area.left / cw - 1, area.top / ch - 1, area.right / cw + 1, area.bottom / ch + 1);
    leave_terminal(previous);
}

// Keys of both window procedures; true when the message was taken.
bool take_key_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        // The high bit of GetKeyState means the key is down, as of the message being handled
        // rather than of this moment.
        const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
        const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
        const bool alt = GetKeyState(VK_MENU) & 0x8000;
        char sequence[WIN_KEY_SEQUENCE_MAX];
        const int n = build_key_sequence(static_cast<int>(wparam), static_cast<std::uint32_t>(lparam), ctrl, shift,
                                         alt, sequence);
        if (n == 0) return false;   // the character message follows
        // The message counts as taken, so DefWindowProcW does not see it and an Alt combination
        // handled here does not reach the menu.
        queue_key_bytes(sequence, n);
        return true;
    }
    if (message == WM_CHAR) {
        const wchar_t typed[2] = {static_cast<wchar_t>(wparam), L'\0'};
        // Room for a two-byte character and its terminator.
        char bytes[4];
        if (typed[0] == 0) return true;
        if (typed[0] < 0x80) {
            bytes[0] = static_cast<char>(typed[0]);
            queue_key_bytes(bytes, 1);
        } else if (narrow_to_cp932(typed, bytes, sizeof bytes)) {
            // Both bytes of a Japanese character are queued, first byte first. A character with no
            // CP932 form queues nothing, but its message still counts as taken.
            queue_key_bytes(bytes, static_cast<int>(std::strlen(bytes)));
        }
        return true;
    }
    return false;
}

// Palette messages of both procedures.
LRESULT realise_palette_in(HWND window)
{
    if (!screen_has_palette || !display_palette) return FALSE;
    HDC dc = GetDC(window);
    SelectPalette(dc, display_palette, FALSE);
    const UINT changed = RealizePalette(dc);
    ReleaseDC(window, dc);
    // Only when entries of the system palette really changed do the colours on screen need a
    // redraw.
    if (changed != GDI_ERROR && changed > 0) InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

// The smallest main window: 80x24 cells with their borders and frame, one pixel more.
void set_smallest_size(window_record *r, MINMAXINFO *info)
{
    // With cells of 8x16 and borders of 2 the client area is 644x389. TRUE below adds the height
    // of the menu bar.
    RECT rc = {0, 0, MAIN_WINDOW_MIN_COLUMNS * r->cell_width + r->border_left + r->border_right,
               MAIN_WINDOW_MIN_ROWS * r->cell_height + r->border_top + r->border_bottom + 1};
    AdjustWindowRectEx(&rc, r->style, TRUE, r->ex_style);
    info->ptMinTrackSize.x = rc.right - rc.left;
    info->ptMinTrackSize.y = rc.bottom - rc.top;
}

void on_main_window_size(window_record *r, WPARAM kind, LPARAM lparam)
{
    // A minimised window has no useful client size, so the terminal keeps its own; only the
    // sub-windows are hidden.
    if (kind == SIZE_MINIMIZED) {
        show_visible_sub_windows(false);
        return;
    }
    // The other kinds report that some other window was maximised or restored, not a new size of
    // this one.
    if (kind != SIZE_RESTORED && kind != SIZE_MAXIMIZED) return;
    if (take_client_size(r, LOWORD(lparam), HIWORD(lparam))) {
        terminal *previous = enter_terminal(r);
        // This call resizes whichever terminal is active, so the main one is selected around it.
        change_terminal_size(r->cols, r->rows);
        leave_terminal(previous);
        InvalidateRect(r->window_handle, nullptr, TRUE);
    }
    show_visible_sub_windows(true);
}

void on_sub_window_size(window_record *r, LPARAM lparam)
{
    // Held during the whole handling, so a WM_SIZE caused by the redrawing does not come in here
    // again.
    r->size_change_guard = 1;
    if (take_client_size(r, LOWORD(lparam), HIWORD(lparam))) {
        terminal *previous = enter_terminal(r);
        change_terminal_size(r->cols, r->rows);
        leave_terminal(previous);
        InvalidateRect(r->window_handle, nullptr, TRUE);
        // Every sub-window's content is drawn again for its new size.
        if (front_end_ready) {
            // All bits set asks for every kind of window content.
            player->pending_window = ~0u;
            process_pending_window_updates();
        }
    }
    r->size_change_guard = 0;
}

// Messages both procedures handle alike; true when taken (with *result set).
bool take_common_message(window_record *r, HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT *result)
{
    *result = 0;
    switch (message) {
    case WM_NCCREATE:
        // The window's handle is stored in the record here and not in create_window, so that
        // messages sent later during creation already find it.
        if (record_being_created) {
            SetWindowLongPtrW(window, WINDOW_RECORD_SLOT, reinterpret_cast<LONG_PTR>(record_being_created));
            record_being_created->window_handle = window;
        }
        *result = DefWindowProcW(window, message, wparam, lparam);
        return true;
    case WM_PAINT:
        // Not taken, so DefWindowProcW validates the area instead.
        if (!r) return false;
        paint_window(r);
        return true;
    case WM_PALETTECHANGED:
        // This window caused the change itself; realising again in answer could go on without end.
        if (reinterpret_cast<HWND>(wparam) == window) return true;
        realise_palette_in(window);
        return true;
    case WM_QUERYNEWPALETTE:
        *result = realise_palette_in(window);
        return true;
    default:
        return take_key_message(message, wparam, lparam);
    }
}

}  // namespace

// Works from the cells outward to the frame: a sub-window of 80x24 cells of 8x16 with borders of 1
// has a client area of 642x386, and AdjustWindowRectEx adds the frame.
void compute_window_size(window_record *r)
{
    // A terminal needs at least one cell each way, whatever the settings said.
    if (r->cols < 1) r->cols = 1;
    if (r->rows < 1) r->rows = 1;
    RECT rc = {0, 0, r->cols * r->cell_width + r->border_left + r->border_right,
               r->rows * r->cell_height + r->border_top + r->border_bottom};
    // Only the main window has a menu bar to allow for.
    AdjustWindowRectEx(&rc, r->style, is_main(r), r->ex_style);
    r->outer_width = rc.right - rc.left;
    r->outer_height = rc.bottom - rc.top;
    // An existing window may have been moved, so its position is taken from the screen. Before
    // creation the position from the settings stands.
    if (r->window_handle) {
        RECT placed;
        if (GetWindowRect(r->window_handle, &placed)) {
            r->pos_x = placed.left;
            r->pos_y = placed.top;
        }
    }
}

void apply_window_size(window_record *r)
{
    if (!r->window_handle) return;
    // SWP_NOMOVE makes the zero position meaningless. The new size brings a WM_SIZE, through which
    // the columns and rows are fitted to the real client area.
    SetWindowPos(r->window_handle, nullptr, 0, 0, r->outer_width, r->outer_height, SWP_NOMOVE | SWP_NOZORDER);
    InvalidateRect(r->window_handle, nullptr, TRUE);
}

void resize_window_for_cells(window_record *r)
{
    // The cell size is brought into 1 to 128 first, because the outer size is computed from it and
    // client pixels are later divided by it.
    if (r->cell_width < 1) r->cell_width = 1;
    if (r->cell_height < 1) r->cell_height = 1;
    if (r->cell_width > CELL_SIZE_MAX) r->cell_width = CELL_SIZE_MAX;
    if (r->cell_height > CELL_SIZE_MAX) r->cell_height = CELL_SIZE_MAX;
    compute_window_size(r);
    apply_window_size(r);
}

void set_up_windows()
{
    // The defaults come first: after read_settings they would wipe out what the file gave.
    for (int i = 0; i < WIN_WINDOW_COUNT; i++) set_default_record(i);
    read_settings();
    for (int i = 0; i < WIN_WINDOW_COUNT; i++) {
        window_record *r = &window_records[i];
        set_window_styles(r);
        set_logfont_face(r);
        create_window_font(r);
        // The outer size must be ready before creation, since create_window passes it on.
        compute_window_size(r);
    }

    // Counting down and raising each visible window leaves the lower numbers above the higher
    // ones.
    for (int i = WIN_WINDOW_COUNT - 1; i >= 1; i--) {
        window_record *r = &window_records[i];
        if (!create_window(r, L"GrmList")) terminate_program("サブウィンドウに作成に失敗しました");
        attach_window_terminal(r, i);
        if (r->visible) {
            r->size_change_guard = 1;
            ShowWindow(r->window_handle, SW_SHOW);
            r->size_change_guard = 0;
            SetActiveWindow(r->window_handle);
            BringWindowToTop(r->window_handle);
        }
    }
    window_record *main = &window_records[0];
    if (!create_window(main, L"GRIMDEL")) terminate_program("メインウィンドウの作成に失敗しました");
    attach_window_terminal(main, 0);
    // Selected for good, not just for one call: the resize below and the game's later output need
    // an active terminal.
    select_terminal(&main->term);
    set_main_key_terminal(&main->term);
    // A menu bar that wraps, or a frame that differs, leaves another client area.
    RECT client;
    // The sizes reported during creation were passed by, so the client area is measured once here.
    // A wrapped menu that takes a row away from a 30-row window leaves 29, and the terminal
    // follows.
    if (GetClientRect(main->window_handle, &client) && take_client_size(main, client.right, client.bottom)) {
        change_terminal_size(main->cols, main->rows);
    }

    SetActiveWindow(main->window_handle);
    SetForegroundWindow(main->window_handle);
    create_display_palette();
    create_shared_brushes();

    MSG message;
    // Handles the messages already waiting, such as the first paints, and returns when the queue
    // is empty instead of waiting for more.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void show_sub_window(int i, bool show)
{
    // The main window, number 0, cannot be shown or hidden this way.
    if (i < 1 || i >= WIN_WINDOW_COUNT) return;
    window_record *r = &window_records[i];
    if (!r->window_handle) return;
    if (!show) {
        // With the flag cleared, neither restoring nor activating the main window brings this one
        // back.
        r->visible = 0;
        ShowWindow(r->window_handle, SW_HIDE);
        return;
    }
    r->visible = 1;
    r->size_change_guard = 1;
    ShowWindow(r->window_handle, SW_SHOWNOACTIVATE);
    r->size_change_guard = 0;
    // Its content is drawn again in full, whatever was on screen before it was hidden.
    repaint_window(r);
}

void repaint_window(window_record *r)
{
    if (!r->term.wanted) return;
    if (r->map_mode) {
        draw_whole_level_map(r);
        return;
    }
    terminal *previous = enter_terminal(r);
    repaint_terminal();
    leave_terminal(previous);
}

void queue_key_bytes(const char *bytes, int n)
{
    window_record *main = &window_records[0];
    // Keys that arrive before the main terminal has its key buffer are dropped.
    if (n <= 0 || !main->term.key_ring.buffer) return;
    // Whichever window has the focus, its keys go into the main terminal's queue, the one the game
    // reads.
    terminal *previous = enter_terminal(main);
    for (int i = 0; i < n; i++) enqueue_key(bytes[i]);
    leave_terminal(previous);
}

window_record *active_window_record()
{
    // With no active terminal, or one that belongs to no window, the main window stands in.
    if (active_terminal && active_terminal->user_data) return static_cast<window_record *>(active_terminal->user_data);
    return &window_records[0];
}

void destroy_windows()
{
    // Both uses of the terminals are ended first, so that nothing points at one while it is
    // destroyed.
    set_main_key_terminal(nullptr);
    select_terminal(nullptr);
    for (int i = WIN_WINDOW_COUNT - 1; i >= 0; i--) {
        window_record &r = window_records[i];
        if (r.font_handle) DeleteObject(r.font_handle);
        r.font_handle = nullptr;
        if (r.window_handle) DestroyWindow(r.window_handle);
        // write_settings skips records without a handle, so the settings have to be written before
        // this function runs.
        r.window_handle = nullptr;
        window_terminals[i] = nullptr;
        // Skips a terminal that was not set up, as when the program ends halfway through creation.
        if (r.term.wanted) destroy_terminal(&r.term);
    }
}

LRESULT CALLBACK main_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    window_record *r = record_of(window);
    LRESULT result;
    // Painting, palette and key messages end here; the switch sees only what is special to the
    // main window.
    if (take_common_message(r, window, message, wparam, lparam, &result)) return result;
    switch (message) {
    case WM_GETMINMAXINFO:
        // It comes before the window knows its record: the record being created serves.
        if (!r) break;
        set_smallest_size(r, reinterpret_cast<MINMAXINFO *>(lparam));
        return 0;
    case WM_SIZE:
        // Passed over during creation, while the program itself shows or resizes the window, and
        // before the terminal exists.
        if (!r || !r->window_handle || r->size_change_guard || !r->term.wanted) break;
        on_main_window_size(r, wparam, lparam);
        return 0;
    case WM_ACTIVATE:
        // Activated and not minimised: the sub-windows come up just behind.
        if (LOWORD(wparam) != WA_INACTIVE && HIWORD(wparam) == 0) {
            for (int i = 1; i < WIN_WINDOW_COUNT; i++) {
                window_record &sub = window_records[i];
                if (!sub.visible || !sub.window_handle) continue;
                // Each one is placed directly behind the main window, so the highest number ends
                // up nearest to it. SWP_NOACTIVATE keeps the activation where it is.
                SetWindowPos(sub.window_handle, window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            }
            SetFocus(window);
            return 0;
        }
        break;
    case WM_CLOSE:
        // DefWindowProcW would destroy the window on WM_CLOSE; taking the message leaves the
        // decision to close_program.
        close_program("キー入力待ちのときに終了することは出来ません。");
        return 0;
    case WM_COMMAND:
        run_menu_command(LOWORD(wparam));
        return 0;
    case WM_INITMENU:
        update_menu_state(reinterpret_cast<HMENU>(wparam));
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK sub_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    window_record *r = record_of(window);
    LRESULT result;
    if (take_common_message(r, window, message, wparam, lparam, &result)) return result;
    switch (message) {
    case WM_SIZE:
        if (!r || !r->window_handle || r->size_change_guard || !r->term.wanted) break;
        on_sub_window_size(r, lparam);
        return 0;
    case WM_NCLBUTTONDOWN:
        // Other parts of the frame go on to DefWindowProcW, which moves and sizes the window.
        if (!r || (wparam != HTCLOSE && wparam != HTSYSMENU)) break;
        // The window is hidden as soon as the button goes down. The distance from the start of the
        // array is the window's number.
        if (r->visible) show_sub_window(static_cast<int>(r - window_records), false);
        return 0;
    case WM_CLOSE:
        // However it is closed, a sub-window is only hidden: the game keeps drawing into it.
        if (r && r->visible) show_sub_window(static_cast<int>(r - window_records), false);
        return 0;
    case WM_GETMINMAXINFO:
    case WM_CREATE:
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
