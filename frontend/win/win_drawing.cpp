// The terminal hooks and actions of the Windows program's windows, and the
// whole-level map. Every hook draws into the window of the active terminal.
#include "frontend/win/win_drawing.h"

#include <vector>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/string_routines.h"
#include "frontend/win/win_display.h"
#include "frontend/win/win_sound.h"
#include "frontend/win/win_text.h"
#include "frontend/win/win_text_layout.h"
#include "frontend/win/win_windows.h"
#include "player/player_state.h"
#include "world/level_map.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {

// Draws what the core asks of a window: text, tiles, cursor frames and erasures arrive through the
// hooks that install_window_hooks puts in a terminal, are turned from cells into pixels by
// cells_rect, and are painted through a context that is released before the hook returns. The
// hooks find their window through active_window_record, so the right terminal must be selected
// first. window_action also handles the window messages while the core waits. The level map reuses
// the tile and cursor code by setting the record's map_mode, which switches the cell size to the
// map's.
constexpr UINT CP932_CODE_PAGE = 932;
constexpr DWORD MESSAGE_RETRY_PAUSE_MS = 10;
constexpr int TEXT_RUN_MAX = 256;

// The tile, erase and cursor code takes its sizes from these two functions, which is what lets it
// serve both the terminal and the level map.
int cell_width_of(const window_record *r) { return r->map_mode ? r->map_cell_width : r->cell_width; }
int cell_height_of(const window_record *r) { return r->map_mode ? r->map_cell_height : r->cell_height; }

// The pixels of n cells from (x, y).
RECT cells_rect(const window_record *r, int x, int y, int n)
{
    // With 8 by 16 cells and no borders, 4 cells from (3, 2) give left 24, top 32, right 56 and
    // bottom 48; right and bottom lie just outside, as GDI expects.
    const int w = cell_width_of(r), h = cell_height_of(r);
    RECT rect;
    rect.left = r->border_left + x * w;
    rect.top = r->border_top + y * h;
    rect.right = rect.left + n * w;
    rect.bottom = rect.top + h;
    return rect;
}

// A drawing context of the window with the display palette in it.
HDC open_window_dc(const window_record *r)
{
    // The caller must give the context back with ReleaseDC for the same window. The window classes
    // use CS_CLASSDC, so the context is shared and what is selected into it can outlast one
    // drawing call.
    HDC dc = GetDC(r->window_handle);
    if (dc && display_palette) SelectPalette(dc, display_palette, FALSE);
    return dc;
}

void fill_black(HDC dc, const RECT &rect) { FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); }

// Black, with the wallpaper over it when it is on.
void fill_background(HDC dc, const RECT &rect)
{
    fill_black(dc, rect);
    if (wallpaper_on) draw_wallpaper(dc, rect);
}

// The UTF-16 character of one CP932 character of one or two bytes.
wchar_t character_of(const char *bytes, int length)
{
    wchar_t wide = L'?';
    // There is room for a single UTF-16 unit, so bytes that do not convert to exactly one are
    // shown as '?'.
    if (MultiByteToWideChar(CP932_CODE_PAGE, 0, bytes, length, &wide, 1) != 1) wide = L'?';
    return wide;
}

// Bizarre off and cells of the font's size: the run in one call, each character
// given exactly its cells.
void draw_text_at_once(HDC dc, const window_record *r, RECT rect, int n, const char *bytes)
{
    wchar_t wide[TEXT_RUN_MAX];
    INT advances[TEXT_RUN_MAX];
    int count = 0;
    for (int i = 0; i < n && count < TEXT_RUN_MAX;) {
        const int length = is_sjis_lead_byte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        wide[count] = character_of(bytes + i, length);
        // A pair advances two cells, 16 pixels when a cell is 8 wide, so the columns stay aligned
        // whatever width the font gives the glyph.
        advances[count] = length * r->cell_width;
        count++;
        i += length;
        // A pair whose second byte lies past the run is drawn whole.
        if (i > n) rect.right += r->cell_width;
    }
    // ETO_OPAQUE paints background and glyphs in one call, so nothing has to be erased beforehand.
    // Over a wallpaper that would cover the picture, so there the wallpaper is drawn first and the
    // text goes on transparently.
    UINT options = ETO_CLIPPED | ETO_OPAQUE;
    if (wallpaper_on && wallpaper_bitmap) {
        draw_wallpaper(dc, rect);
        SetBkMode(dc, TRANSPARENT);
        options = ETO_CLIPPED;
    } else {
        SetBkMode(dc, OPAQUE);
    }
    ExtTextOutW(dc, rect.left, rect.top, options, &rect, wide, static_cast<UINT>(count), advances);
}

void draw_one_character(HDC dc, const RECT &place, const char *bytes, int length)
{
    const wchar_t wide = character_of(bytes, length);
    ExtTextOutW(dc, place.left, place.top, ETO_CLIPPED, &place, &wide, 1, nullptr);
}

// Otherwise character by character, each in a rectangle of the font's size centred in
// its cell (one cell wider for a pair).
void draw_text_by_pieces(HDC dc, const window_record *r, const RECT &rect, int n, const char *bytes)
{
    // The whole run is cleared first, because the glyph rectangles below need not fill their cells
    // and old pixels would show around them.
    fill_background(dc, rect);
    SetBkMode(dc, TRANSPARENT);
    text_piece pieces[TEXT_RUN_MAX];
    const int count = plan_text_pieces(bytes, n < TEXT_RUN_MAX ? n : TEXT_RUN_MAX, big_tile_mode != 0,
                                       show_backslash_mirrored != 0, pieces);
    const int cw = r->cell_width, ch = r->cell_height;
    const int dx = centre_offset(cw, r->font_width), dy = centre_offset(ch, r->font_height);
    for (int i = 0; i < count; i++) {
        const text_piece &p = pieces[i];
        const int cell_left = rect.left + p.cell * cw;
        RECT place = {cell_left + dx, rect.top + dy, cell_left + dx + r->font_width, rect.top + dy + r->font_height};
        switch (p.kind) {
        case piece_wide_block:
        case piece_block: {
            // Blocks fill their full cells instead of the centred font rectangle, so neighbouring
            // blocks join without gaps.
            const RECT block = {cell_left, rect.top, cell_left + p.cells * cw, rect.bottom};
            FillRect(dc, &block, block_brush);
            break;
        }
        case piece_pair:
            place.right += cw;
            draw_one_character(dc, place, bytes + p.first, 2);
            break;
        case piece_mirrored_backslash:
            draw_one_character(dc, place, "/", 1);
            // The cell copied onto itself with a negative width turns '/' into '\'.
            StretchBlt(dc, cell_left + cw - 1, rect.top, -cw, ch, dc, cell_left, rect.top, cw, ch, SRCCOPY);
            break;
        case piece_byte:
            draw_one_character(dc, place, bytes + p.first, 1);
            break;
        }
    }
}

void draw_window_text(int x, int y, int n, byte attr, const char *bytes)
{
    window_record *r = active_window_record();
    if (!r->window_handle || n <= 0) return;
    HDC dc = open_window_dc(r);
    const RECT rect = cells_rect(r, x, y, n);
    SetBkColor(dc, RGB(0, 0, 0));
    SetTextColor(dc, text_colour_of_attr(attr));
    // The old font goes back before the context is released: the context is shared between
    // windows, and a font still selected into one cannot be properly deleted when the window's
    // font is changed.
    HGDIOBJ old_font = r->font_handle ? SelectObject(dc, r->font_handle) : nullptr;
    if (can_draw_text_at_once(r->bizarre, r->cell_width, r->cell_height, r->font_width, r->font_height)) {
        draw_text_at_once(dc, r, rect, n, bytes);
    } else {
        draw_text_by_pieces(dc, r, rect, n, bytes);
    }
    if (old_font) SelectObject(dc, old_font);
    ReleaseDC(r->window_handle, dc);
}

void erase_cells_of(const window_record *r, int x, int y, int n)
{
    if (!r->window_handle || n <= 0) return;
    HDC dc = open_window_dc(r);
    fill_background(dc, cells_rect(r, x, y, n));
    ReleaseDC(r->window_handle, dc);
}

void erase_window_cells(int x, int y, int n) { erase_cells_of(active_window_record(), x, y, n); }

void copy_tile(HDC dc, const RECT &to, HDC from, int source_x, int source_y, DWORD operation)
{
    const int w = to.right - to.left, h = to.bottom - to.top;
    // Equal sizes take the plain copy; StretchBlt is needed only where the cell differs from the
    // tile, as in the scaled level map.
    if (w == tile_width && h == tile_height) {
        BitBlt(dc, to.left, to.top, w, h, from, source_x, source_y, operation);
    } else {
        StretchBlt(dc, to.left, to.top, w, h, from, source_x, source_y, tile_width, tile_height, operation);
    }
}

bool is_picture(byte attr, byte ch) { return (attr & 0x80) && (ch & 0x80); }

// Tiles at (x, y) on, each stepping one cell. With masks, what lies beneath is drawn
// first and the tile over it.
void draw_tiles_of(const window_record *r, int x, int y, int n, const byte *attrs, const byte *chars,
                   const byte *tile_attrs, const byte *tile_chars)
{
    if (!r->window_handle || n <= 0) return;
    // Without tiles in force the cells are erased, so no stale picture stays behind.
    if (graphics_mode == 0 || !tile_dc) {
        erase_cells_of(r, x, y, n);
        return;
    }
    HDC dc = open_window_dc(r);
    // This mode drops surplus pixel rows and columns when shrinking. The default mode combines
    // them with AND, which would darken coloured tiles.
    SetStretchBltMode(dc, COLORONCOLOR);
    const bool masked = mask_dc && (graphics_mode == 2 || graphics_mode == 3);
    // A big tile covers two cells of the terminal, but on the level map each grid has just one
    // cell, so the width is not doubled there.
    const int width = cell_width_of(r) * (big_tile_mode && !r->map_mode ? 2 : 1);
    for (int i = 0; i < n; i++) {
        RECT to = cells_rect(r, x + i, y, 1);
        to.right = to.left + width;
        // The low seven bits choose the tile, the character its column and the attr its row: attr
        // 0x83 with character 0x85 is column 5, row 3 of the tile set.
        const int source_x = (chars[i] & 0x7F) * tile_width, source_y = (attrs[i] & 0x7F) * tile_height;
        // When the tile beneath is the same tile, one plain copy gives the result and the mask
        // steps are skipped.
        const bool on_itself = tile_attrs[i] == attrs[i] && tile_chars[i] == chars[i];
        if (!masked || on_itself) {
            copy_tile(dc, to, tile_dc, source_x, source_y, SRCCOPY);
            continue;
        }
        if (is_picture(tile_attrs[i], tile_chars[i])) {
            copy_tile(dc, to, tile_dc, (tile_chars[i] & 0x7F) * tile_width, (tile_attrs[i] & 0x7F) * tile_height, SRCCOPY);
        } else {
            fill_black(dc, to);
        }
        // The order matters. AND with the mask keeps what lies beneath where the mask is white and
        // blackens it where the mask is black; OR then puts the tile into the blackened part. The
        // tile must be black wherever its mask is white, or it would mix with the picture beneath.
        copy_tile(dc, to, mask_dc, source_x, source_y, SRCAND);
        copy_tile(dc, to, tile_dc, source_x, source_y, SRCPAINT);
    }
    ReleaseDC(r->window_handle, dc);
}

void draw_window_tiles(int x, int y, int n, const byte *attrs, const byte *chars, const byte *tile_attrs,
                       const byte *tile_chars)
{
    draw_tiles_of(active_window_record(), x, y, n, attrs, chars, tile_attrs, tile_chars);
}

void frame_cells(const window_record *r, int x, int y, int cells)
{
    if (!r->window_handle || !cursor_brush) return;
    HDC dc = open_window_dc(r);
    // In map mode the frame is one cell even for the wide cursor, matching the tile width used
    // there.
    const RECT rect = cells_rect(r, x, y, r->map_mode ? 1 : cells);
    FrameRect(dc, &rect, cursor_brush);
    ReleaseDC(r->window_handle, dc);
}

void draw_window_cursor(int x, int y) { frame_cells(active_window_record(), x, y, 1); }
void draw_wide_window_cursor(int x, int y) { frame_cells(active_window_record(), x, y, 2); }

// Black over the cells; the wallpaper over the client area down to their end.
void clear_window(const window_record *r)
{
    if (!r->window_handle) return;
    HDC dc = open_window_dc(r);
    RECT client;
    GetClientRect(r->window_handle, &client);
    // The whole client area is blackened, not just the cells, so the borders and any strip beyond
    // the last cell are cleared too.
    fill_black(dc, client);
    if (wallpaper_on) {
        const RECT covered = {0, 0, r->border_left + r->cols * cell_width_of(r), r->border_top + r->rows * cell_height_of(r)};
        draw_wallpaper(dc, covered);
    }
    ReleaseDC(r->window_handle, dc);
}

void dispatch(MSG *message)
{
    TranslateMessage(message);
    DispatchMessageW(message);
}

// The one window message waiting, if there is one.
void take_pending_message()
{
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return;
    // PeekMessageW hands over WM_QUIT like any other message, unlike GetMessageW with its return
    // value of 0, so it has to be recognised here or the request to end would be lost.
    if (message.message == WM_QUIT) terminate_program(nullptr);
    dispatch(&message);
}

// Returns after one window message has been handled.
void wait_for_message()
{
    MSG message;
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) terminate_program(nullptr);   // the program was asked to end
    // GetMessageW returns -1 on an error. The short pause keeps a caller that waits in a loop from
    // using the processor fully while the error lasts.
    if (got == -1) {
        Sleep(MESSAGE_RETRY_PAUSE_MS);
        return;
    }
    dispatch(&message);
}

int window_action(int code, int value)
{
    switch (code) {
    case action_wait_event:
        if (value) {
            wait_for_message();
        } else {
            take_pending_message();
        }
        return 0;
    case action_discard_input: {
        MSG message;
        // The messages are dispatched, not thrown away, so the window procedures still see each
        // one; the loop ends once the queue is empty.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) terminate_program(nullptr);
            dispatch(&message);
        }
        return 0;
    }
    case action_clear_window:
        clear_window(active_window_record());
        return 0;
    case action_bell:
        MessageBeep(MB_ICONASTERISK);
        return 0;
    case action_play_sound:
        return play_sound_event(value);
    case action_idle:
        take_pending_message();
        return 0;
    case action_settings_changed:
        apply_display_settings();
        return 0;
    case action_sleep:
        // The test must come before the cast: a negative value turned into a DWORD would be a
        // sleep of weeks.
        if (value > 0) Sleep(static_cast<DWORD>(value));
        return 0;
    default:
        return 1;   // the cursor is the soft one; rows, frames and activation need nothing
    }
}

int user_hook_noop(int) { return 0; }

}  // namespace

void install_window_hooks(terminal *t)
{
    terminal_hook_slots &h = t->hooks;
    h.hook_activate = nullptr;
    h.hook_destroy = nullptr;
    h.hook_user = user_hook_noop;
    h.hook_action = window_action;
    h.hook_cursor = draw_window_cursor;
    h.hook_wide_cursor = draw_wide_window_cursor;
    h.hook_erase = erase_window_cells;
    h.hook_text = draw_window_text;
    h.hook_picture = draw_window_tiles;
}

void draw_whole_level_map(window_record *r)
{
    for (int y = 0; y < LEVEL_MAX_HEIGHT; y++) {
        for (int x = 0; x < LEVEL_MAX_WIDTH; x++) {
            byte attr, ch, terrain_attr, terrain_ch;
            // This call takes the row before the column, while the drawing functions take x before
            // y.
            compute_grid_glyph(y, x, &attr, &ch, &terrain_attr, &terrain_ch);
            // Grids shown as text are left out of the map.
            if (is_picture(attr, ch)) draw_tiles_of(r, x, y, 1, &attr, &ch, &terrain_attr, &terrain_ch);
        }
    }
    // The frame comes last, since a tile drawn afterwards would cover it.
    frame_cells(r, player->grid_x, player->grid_y, 1);
}

void show_whole_level_map()
{
    window_record *r = &window_records[0];
    // The map consists of tiles alone, so without a tile set or a main window there is nothing to
    // show.
    if (graphics_mode == 0 || !tile_dc || !r->window_handle) return;
    // The display switches of the menu are refused while the map is up.
    front_end_ready = 0;
    r->map_mode = 1;
    clear_window(r);
    // The terminal's whole pixel width is shared among the level's columns, rounded down: 640
    // pixels over 200 columns would give 3 each and leave 40 unused at the right.
    r->map_cell_width = r->cell_width * r->cols / LEVEL_MAX_WIDTH;
    r->map_cell_height = r->cell_height * r->rows / LEVEL_MAX_HEIGHT;
    // A small window can make the division give 0; at least one pixel keeps the rectangles from
    // being empty, though the map may then run past the window's edge.
    if (r->map_cell_width < 1) r->map_cell_width = 1;
    if (r->map_cell_height < 1) r->map_cell_height = 1;
    draw_whole_level_map(r);

    terminal *previous = active_terminal;
    // The key is awaited on the main window's terminal, whichever was active before, and that one
    // is selected again at the end.
    select_terminal(&r->term);
    char key;
    fetch_queued_key(&key, true, true);
    empty_key_ring();
    // Map mode must end before the clearing, so that the wallpaper is laid over the terminal's
    // cells. The repaint then has to come before the previous terminal is selected, because it
    // acts on the active one.
    r->map_mode = 0;
    clear_window(r);
    repaint_terminal();
    if (previous) select_terminal(previous);
    front_end_ready = 1;
}
