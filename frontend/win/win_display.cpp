// Fonts, colours, the display palette, tiles and the wallpaper of the Windows program,
// and the one routine that brings them in line with the settings.
#include "frontend/win/win_display.h"

#include <commdlg.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/files.h"
#include "core/format.h"
#include "frontend/win/win_colours.h"
#include "frontend/win/win_dib.h"
#include "frontend/win/win_sound.h"
#include "frontend/win/win_text.h"
#include "objects/flavours.h"
#include "records/pref_conditions.h"
#include "world/world_state.h"

namespace {

// Owns the GDI objects the windows draw with and rebuilds them when settings change.
// apply_display_settings compares requested values with those in force, then refreshes colours,
// sound, tiles and terminal sizes in that order. Colours come first because create_display_palette
// builds from attr_colours, which update_window_colours fills. Loading tiles makes the palette
// again, since the tile colours take its first entries. The wallpaper is loaded and drawn
// separately, through the same bitmap reader as the tiles.
struct tile_set {
    const char *bitmap;      // in the graf folder
    const char *mask;        // null: the tiles are copied whole
    int size;                // pixels, square
    const char *pref_name;   // $GRAF of the preference files
};

// Indexed by graphics mode. Entry 0 stands for text and only keeps the numbers aligned;
// load_tile_graphics never picks it.
const tile_set tile_sets[4] = {
    {nullptr, nullptr, 0, nullptr},
    {"8X8.BMP", nullptr, 8, "old"},
    {"16X16.BMP", "mask.bmp", 16, "new"},
    {"32x32.bmp", "mask32.bmp", 32, "large"},
};

constexpr byte CURSOR_COLOUR = 11;
constexpr int TILE_PALETTE_READ_LIMIT = 255;   // colours of a tile set the palette can take at most
const wchar_t *const BLOCK_BITMAP_NAME = L"GRIMDEL";

// Kept as separate red, green and blue bytes for create_display_palette, while window_colour_table
// holds the same colours as COLORREF values.
rgb_colour attr_colours[COLOR_TABLE_SIZE];   // as last computed, gamma applied

HWND main_window() { return window_records[0].window_handle; }

// The contexts go before the records, because GDI does not delete a bitmap that is still selected
// into a context.
void release_tiles()
{
    if (tile_dc) DeleteDC(tile_dc);
    if (mask_dc) DeleteDC(mask_dc);
    tile_dc = mask_dc = nullptr;
    release_dib_record(&tile_dib);
    release_dib_record(&mask_dib);
    tile_width = tile_height = 0;
}

HDC make_memory_context(HBITMAP bitmap)
{
    HDC screen = GetDC(main_window());
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(main_window(), screen);
    if (!memory) return nullptr;
    // The palette is selected before any drawing so that the context reads the bitmap's palette
    // positions through the same colours as the windows.
    if (display_palette) SelectPalette(memory, display_palette, FALSE);
    SelectObject(memory, bitmap);
    return memory;
}

// The tile set of the requested mode (any mode but 2 and 3 loads the 8x8 set): the
// mode loaded, or 0 after a warning.
int load_tile_graphics()
{
    const int mode = graphics_mode_requested == 2 || graphics_mode_requested == 3 ? graphics_mode_requested : 1;
    const tile_set &set = tile_sets[mode];
    char path[PATH_NAME_SIZE];
    char warning[PATH_NAME_SIZE + 64];
    if (join_path(path, sizeof path, graf_folder, set.bitmap) != 0 || !read_dib_file(main_window(), path, &tile_dib)) {
        format_bounded(warning, sizeof warning, "ビットマップ '%s' を読み込めません。", set.bitmap);
        warning_box(warning);
        return 0;
    }
    tile_width = tile_height = set.size;
    if (set.mask) {
        if (join_path(path, sizeof path, graf_folder, set.mask) != 0 || !read_dib_file(main_window(), path, &mask_dib)) {
            format_bounded(warning, sizeof warning, "ビットマップ '%s' を読み込めません。", path);
            warning_box(warning);
            release_tiles();
            return 0;
        }
    }
    // This has to follow the loading of tile_dib, whose colours go into the palette. It also
    // returns 1 on screens without a palette, where display_palette is left alone.
    if (!create_display_palette()) {
        warning_box("パレットを実現できません！");
        release_tiles();
        return 0;
    }
    // On a palette device the tiles take the places of their colours in the palette now in force.
    if (display_palette) {
        remake_dib_bitmap(main_window(), &tile_dib, display_palette);
        if (mask_dib.bitmap) remake_dib_bitmap(main_window(), &mask_dib, display_palette);
    }
    // The contexts are made last: once a bitmap is selected into one, remake_dib_bitmap could no
    // longer delete and replace it.
    tile_dc = make_memory_context(tile_dib.bitmap);
    if (mask_dib.bitmap) mask_dc = make_memory_context(mask_dib.bitmap);
    graphics_pref_name = set.pref_name;
    return mode;
}

// The colour table as window colours; true when any of them changed.
bool update_window_colours()
{
    compute_attr_colours(gamma_setting, attr_colours);
    bool changed = false;
    for (int i = 0; i < COLOR_TABLE_SIZE; i++) {
        const rgb_colour &c = attr_colours[i];
        // PALETTERGB makes GDI pick the nearest entry of the selected palette; on a device without
        // one it acts as a plain RGB value.
        const COLORREF value = PALETTERGB(c.red, c.green, c.blue);
        if (value != window_colour_table[i]) changed = true;
        window_colour_table[i] = value;
    }
    return changed;
}

void make_cursor_brush()
{
    if (cursor_brush) DeleteObject(cursor_brush);
    cursor_brush = CreateSolidBrush(window_colour_table[CURSOR_COLOUR]);
}

// A null window is skipped and *realised keeps the caller's value, so create_display_palette
// starts it at 0 and a window not yet made does not count as a failure.
void select_palette_into(HWND window, HPALETTE palette, bool realise, UINT *realised)
{
    if (!window) return;
    HDC dc = GetDC(window);
    SelectPalette(dc, palette, FALSE);
    const UINT result = realise ? RealizePalette(dc) : 0;
    if (realised) *realised = result;
    ReleaseDC(window, dc);
}

}  // namespace

void create_window_font(window_record *r)
{
    HFONT font = CreateFontIndirectW(&r->logfont);
    // On failure the old font and its measurements stay in use.
    if (!font) return;
    if (r->font_handle) DeleteObject(r->font_handle);
    r->font_handle = font;
    // A positive width and height are taken as the cell size. Otherwise the font is measured: a
    // negative lfHeight asks for a character height and a zero leaves the choice to GDI, so
    // neither gives the real cell.
    if (r->logfont.lfWidth > 0 && r->logfont.lfHeight > 0) {
        r->font_width = r->logfont.lfWidth;
        r->font_height = r->logfont.lfHeight;
        return;
    }
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics;
    if (GetTextMetricsW(dc, &metrics)) {
        r->font_width = metrics.tmAveCharWidth;
        r->font_height = metrics.tmHeight;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
}

bool choose_window_font(window_record *r)
{
    // The dialog edits a copy, so cancelling leaves the window's font settings as they were.
    LOGFONTW chosen = r->logfont;
    CHOOSEFONTW chooser = {};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = r->window_handle;
    chooser.lpLogFont = &chosen;
    chooser.Flags = CF_SCREENFONTS | CF_FIXEDPITCHONLY | CF_NOVERTFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!ChooseFontW(&chooser)) return false;
    r->logfont = chosen;
    // A face with no CP932 name keeps the settings' default name.
    if (!narrow_to_cp932(chosen.lfFaceName, r->font_name, sizeof r->font_name)) r->font_name[0] = '\0';
    create_window_font(r);
    r->bizarre = 1;
    // The cell size is copied after create_window_font, which has just measured the new font.
    r->cell_width = r->font_width;
    r->cell_height = r->font_height;
    return true;
}

void compute_window_colours() { update_window_colours(); }

COLORREF text_colour_of_attr(byte attr)
{
    if (screen_has_16_colours) return PALETTEINDEX(vga_colour_map[attr]);
    // The display palette holds only the 16 game colours, so higher attrs fold onto them: attr
    // 0x13 is drawn as colour 3.
    if (screen_has_palette) return window_colour_table[attr & 0x0F];
    return window_colour_table[attr];
}

int create_display_palette()
{
    if (!screen_has_palette) return 1;
    const bool tiles_loaded = tile_dib.bitmap != nullptr;
    std::vector<rgb_colour> tiles;
    if (tiles_loaded) {
        const int count = tile_dib.image.colour_count;
        // The list is capped, but build_display_palette gets the uncapped count. A set of 256
        // colours is therefore refused instead of being cut silently.
        tiles.resize(static_cast<std::size_t>(count > TILE_PALETTE_READ_LIMIT ? TILE_PALETTE_READ_LIMIT : count));
        for (std::size_t i = 0; i < tiles.size(); i++) {
            get_dib_colour(tile_dib.image, static_cast<int>(i), &tiles[i].red, &tiles[i].green, &tiles[i].blue);
        }
    }
    rgb_colour entries[DISPLAY_PALETTE_SIZE];
    const int count = build_display_palette(tiles_loaded, tiles.data(), tile_dib.image.colour_count, attr_colours, entries);
    // Tiles above 8 bits have no colour table, so on a palette screen their count of 0 ends here
    // too.
    if (count < 0) {
        warning_box("画面をHigh ColorもしくはTrue Colorに変更してください。");
        return 0;
    }
    std::vector<unsigned char> memory(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * DISPLAY_PALETTE_SIZE);
    LOGPALETTE *palette = reinterpret_cast<LOGPALETTE *>(memory.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; i++) {
        palette->palPalEntry[i] = {entries[i].red, entries[i].green, entries[i].blue, PC_NOCOLLAPSE};
    }
    HPALETTE made = CreatePalette(palette);
    if (!made) terminate_program("パレットを作成できません！");
    // Realising maps no entry when the palette is already in place; only a failure ends.
    UINT realised = 0;
    select_palette_into(main_window(), made, true, &realised);
    if (realised == GDI_ERROR) terminate_program("パレットをシステムエントリにマップできません！");
    // Window 0 was handled above. The others only select the palette, since it has already been
    // realised through the main window.
    for (int i = 1; i < WIN_WINDOW_COUNT; i++) select_palette_into(window_records[i].window_handle, made, false, nullptr);
    if (display_palette) DeleteObject(display_palette);
    display_palette = made;
    return 1;
}

// window_colour_table must be filled before this is called, because the brushes take their colours
// from it. A repeated call replaces the earlier brushes.
void create_shared_brushes()
{
    make_cursor_brush();
    if (block_brush) DeleteObject(block_brush);
    if (block_bitmap) DeleteObject(block_bitmap);
    block_bitmap = LoadBitmapW(program_instance, BLOCK_BITMAP_NAME);
    // Without the bitmap resource the block brush falls back to plain slate.
    block_brush = block_bitmap ? CreatePatternBrush(block_bitmap) : CreateSolidBrush(window_colour_table[ATTR_SLATE]);
}

void apply_display_settings()
{
    if (screen_has_16_colours) {
        // On 16-colour screens text is coloured by palette index, so only the map is refreshed,
        // and the colour table, brush and palette are left alone.
        copy_color_table_to_vga_map();
    } else if (update_window_colours()) {
        make_cursor_brush();
        create_display_palette();
    }

    if (sound_requested != sound_active) {
        if (sound_requested) load_sound_config_once();
        sound_active = sound_requested;
    }

    if (graphics_mode_requested != graphics_mode) {
        release_tiles();
        if (graphics_mode_requested != 0 && !load_tile_graphics()) {
            warning_box("グラフィックスを初期化できません!");
            // With the request back at 0, graphics_mode also becomes 0, and the next call does not
            // try the same set and warn again.
            graphics_mode_requested = 0;
        }
        graphics_mode = graphics_mode_requested;
        // Preference files choose text or tile pictures again; they need the game's data.
        if (front_end_ready) restore_default_visuals();
    }

    for (window_record &r : window_records) {
        if (!r.term.wanted || (r.cols == r.term.width && r.rows == r.term.height)) continue;
        // Resizing and repainting act on the selected terminal, so each changed one is selected in
        // turn and the previous one is put back afterwards.
        terminal *previous = active_terminal;
        select_terminal(&r.term);
        change_terminal_size(r.cols, r.rows);
        repaint_terminal();
        if (previous) select_terminal(previous);
    }
}

void free_wallpaper()
{
    if (wallpaper_bitmap) DeleteObject(wallpaper_bitmap);
    wallpaper_bitmap = nullptr;
    wallpaper_width = wallpaper_height = 0;
}

void load_wallpaper()
{
    // The old picture goes before the switch is tested, so calling this with the wallpaper off
    // also frees it.
    free_wallpaper();
    if (!wallpaper_on) return;
    // Read through the checked bitmap reader, like the tiles: the file is the player's.
    dib_record picture = {};
    if (!read_dib_file(main_window(), wallpaper_path, &picture)) {
        char warning[WALLPAPER_PATH_SIZE + 64];
        format_bounded(warning, sizeof warning, "壁紙用ビットマップ '%s' を読み込めません。", wallpaper_path);
        warning_box(warning);
        // Switching the wallpaper off keeps later loads from repeating the warning until it is
        // turned on again.
        wallpaper_on = 0;
        return;
    }
    wallpaper_bitmap = picture.bitmap;
    wallpaper_width = picture.image.width;
    // A top-down image has a negative height, while drawing needs the plain number of rows.
    wallpaper_height = std::abs(picture.image.height);
    // The bitmap now belongs to wallpaper_bitmap. Clearing the handle makes the release below
    // delete only the palette and the image data.
    picture.bitmap = nullptr;
    release_dib_record(&picture);
}

// The tiling is anchored at the origin of dc, not at the corner of area, so parts painted at
// different times join without a seam.
void draw_wallpaper(HDC dc, const RECT &area)
{
    if (!wallpaper_on || !wallpaper_bitmap || wallpaper_width <= 0 || wallpaper_height <= 0) return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return;
    HGDIOBJ old = SelectObject(memory, wallpaper_bitmap);
    for (int y = area.top; y < area.bottom;) {
        // With a picture 100 rows high, y = 250 starts at source row 50 and copies at most 50
        // rows; the next pass starts at row 0. Adding the height before the second remainder
        // handles negative positions: y = -30 gives row 70.
        const int source_y = ((y % wallpaper_height) + wallpaper_height) % wallpaper_height;
        const int height = std::min(wallpaper_height - source_y, static_cast<int>(area.bottom - y));
        for (int x = area.left; x < area.right;) {
            const int source_x = ((x % wallpaper_width) + wallpaper_width) % wallpaper_width;
            const int width = std::min(wallpaper_width - source_x, static_cast<int>(area.right - x));
            BitBlt(dc, x, y, width, height, memory, source_x, source_y, SRCCOPY);
            x += width;
        }
        y += height;
    }
    // The wallpaper must leave the context here, or free_wallpaper could not delete it later.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void release_display_objects()
{
    release_tiles();
    free_wallpaper();
    if (cursor_brush) DeleteObject(cursor_brush);
    if (block_brush) DeleteObject(block_brush);
    if (block_bitmap) DeleteObject(block_bitmap);
    if (display_palette) DeleteObject(display_palette);
    // The handles are cleared so that a second call, or a later create_shared_brushes, does not
    // delete them again.
    cursor_brush = nullptr;
    block_brush = nullptr;
    block_bitmap = nullptr;
    display_palette = nullptr;
}
