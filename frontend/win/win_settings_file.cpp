// The settings file of the Windows program in and out of the globals and the window
// records: read while the windows are set up, written back when the program ends.
#include "frontend/win/win_settings_file.h"

#include <windows.h>

#include "core/string_routines.h"
#include "frontend/win/win_settings.h"
#include "frontend/win/win_state.h"
#include "records/records_state.h"   // start_fiddle, the "Fiddle" key
#include "world/world_state.h"

namespace {

void copy_window_settings(const window_settings &w, window_record *r)
{
    r->visible = w.visible;
    r->maximized = w.maximized;
    r->bizarre = w.bizarre;
    copy_string_bounded(r->font_name, w.font_name, sizeof r->font_name);
    r->logfont.lfWidth = w.font_width;
    r->logfont.lfHeight = w.font_height;
    r->logfont.lfWeight = w.font_weight;
    r->cell_width = w.cell_width;
    r->cell_height = w.cell_height;
    r->cols = static_cast<byte>(w.columns);
    r->rows = static_cast<byte>(w.rows);
    r->pos_x = w.pos_x;
    r->pos_y = w.pos_y;
}

// The window as the settings file keeps it: the normal (restored) position, and
// maximised however Windows reports it.
void take_window_settings(const window_record &r, window_settings *w)
{
    w->visible = r.visible;
    w->bizarre = r.bizarre;
    copy_string_bounded(w->font_name, r.font_name, sizeof w->font_name);
    w->font_width = r.logfont.lfWidth;
    w->font_height = r.logfont.lfHeight;
    w->font_weight = r.logfont.lfWeight;
    w->cell_width = r.cell_width;
    w->cell_height = r.cell_height;
    w->columns = r.cols;
    w->rows = r.rows;
    w->pos_x = r.pos_x;
    w->pos_y = r.pos_y;
    w->maximized = r.maximized;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (r.window_handle && GetWindowPlacement(r.window_handle, &placement)) {
        w->pos_x = placement.rcNormalPosition.left;
        w->pos_y = placement.rcNormalPosition.top;
        w->maximized = IsZoomed(r.window_handle) || placement.showCmd == SW_SHOWMAXIMIZED ||
                       (placement.flags & WPF_RESTORETOMAXIMIZED);
    }
}

}  // namespace

void read_settings()
{
    front_end_settings s;
    set_default_settings(&s, graf_folder);
    ini_document doc;
    // A settings file that cannot be read leaves the defaults; it is written anew at the end.
    read_ini_file(settings_file_path, &doc);
    read_settings_document(doc, &s);

    graphics_mode_requested = s.graphics;
    big_tile_mode = s.big_tile;
    sound_requested = s.sound;
    start_fiddle = s.fiddle;
    start_wizard = s.wizard;
    force_roguelike_keyset = s.force_roguelike;
    force_standard_keyset = s.force_original;
    gamma_setting = s.gamma;
    show_backslash_mirrored = s.show_backslash;
    wallpaper_on = s.background;
    copy_string_bounded(wallpaper_path, s.background_bitmap, sizeof wallpaper_path);
    for (int i = 0; i < WIN_WINDOW_COUNT; i++) copy_window_settings(s.windows[i], &window_records[i]);
}

void write_settings()
{
    if (!settings_file_path[0]) return;
    front_end_settings s;
    set_default_settings(&s, graf_folder);
    s.graphics = graphics_mode_requested;
    s.big_tile = big_tile_mode;
    s.sound = sound_requested;
    s.show_backslash = show_backslash_mirrored;
    s.background = wallpaper_on;
    copy_string_bounded(s.background_bitmap, wallpaper_path, sizeof s.background_bitmap);
    bool exists[WIN_WINDOW_COUNT];
    for (int i = 0; i < WIN_WINDOW_COUNT; i++) {
        exists[i] = window_records[i].window_handle != nullptr;
        if (exists[i]) take_window_settings(window_records[i], &s.windows[i]);
    }
    ini_document doc;
    read_ini_file(settings_file_path, &doc);
    write_settings_document(&doc, s, exists);
    write_ini_file(settings_file_path, doc);
}

