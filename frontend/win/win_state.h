// The global state of the Windows program, declared in one place: the start flags and
// switches of the settings file, the folders, the eight window records and the drawing
// objects every window shares. Defined in frontend/win/win_state.cpp; the game's own
// display globals (graphics_mode, big_tile_mode, ...) live in world/world_state.h.
#pragma once

#include <windows.h>

#include "core/files.h"
#include "core/terminal.h"
#include "frontend/win/win_bitmap_file.h"
#include "frontend/win/win_settings.h"

// One window and the terminal it shows.
struct window_record {
    terminal term;                 // its user_data points back at this record
    const char *title;             // CP932
    HWND window_handle;            // null until created
    DWORD style, ex_style;
    int key_queue_size;            // 1024 for the main window, 16 for the others
    byte rows, cols;               // the terminal's size
    int pos_x, pos_y;
    int outer_width, outer_height;   // the window with its frame
    int border_left, border_top, border_right, border_bottom;   // blank pixels around the cells
    byte size_change_guard;        // set while the program itself shows or resizes the window
    byte visible;
    byte maximized;                // main window: start maximised
    byte bizarre;                  // each character centred in its own cell
    char font_name[FONT_NAME_SIZE];   // CP932, as the settings file keeps it
    HFONT font_handle;
    int font_width, font_height;   // the font's character size
    int cell_width, cell_height;
    int map_cell_width, map_cell_height;   // in the whole-level map
    byte map_mode;                 // the whole-level map is shown instead of the terminal
    LOGFONTW logfont;              // face, requested height, width and weight; Shift-JIS, fixed pitch
};

// A bitmap read from a file: the block it was read into, and what Win32 made of it.
struct dib_record {
    dib_image image;
    HBITMAP bitmap;
    HPALETTE palette;
    bool stock_palette;   // the palette is the system's default: never deleted
};

// --- start flags and switches of the settings file (frontend/win/win_state.cpp) ---
extern byte sound_requested;           // "Sound" and the menu: sound wanted
extern byte sound_active;              // sound in force
extern int gamma_setting;              // "Gamma": 0 no correction
extern int show_backslash_mirrored;    // "show_backslash": '\' drawn as a mirrored '/'
extern int wallpaper_on;               // "BackGround"
extern char wallpaper_path[WALLPAPER_PATH_SIZE];   // "BackGroundBitmap"
extern byte game_in_progress;          // New, Open or the command line started a game; never cleared
extern byte front_end_ready;           // the game's start-up sequence has finished
extern bool low_priority_on;           // the menu's "Low Priority" mark

// --- paths ---
extern HINSTANCE program_instance;
extern char program_path[PATH_NAME_SIZE];          // the module's file name
extern char settings_file_path[PATH_NAME_SIZE];    // the module name ending in ".INI"
extern char graf_folder[PATH_NAME_SIZE];           // "xtra\graf": tiles and the wallpaper
extern char sound_folder[PATH_NAME_SIZE];          // "xtra\sound"
extern char winhelp_folder[PATH_NAME_SIZE];        // "xtra\help"

// --- windows ---
extern window_record window_records[WIN_WINDOW_COUNT];   // 0 the main window
// The record of the window being created, for the messages that arrive before the
// window knows its record.
extern window_record *record_being_created;

// --- the screen and the drawing objects all windows share ---
extern bool screen_has_16_colours;     // 4 bits per pixel
extern bool screen_has_palette;        // a palette device (256 colours)
extern COLORREF window_colour_table[256];
extern HBRUSH cursor_brush;            // window colour 11
extern HBITMAP block_bitmap;           // the resource "GRIMDEL"
extern HBRUSH block_brush;             // its pattern
extern HPALETTE display_palette;       // null but on palette devices
extern dib_record tile_dib, mask_dib;  // the tile set in force and its mask
extern HDC tile_dc, mask_dc;           // memory contexts holding them, null without tiles
extern int tile_width, tile_height;    // pixels of one tile in the bitmap
extern HBITMAP wallpaper_bitmap;
extern int wallpaper_width, wallpaper_height;
