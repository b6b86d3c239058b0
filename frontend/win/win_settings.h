// The Windows program's settings file: section "Grimdel" for the program and one
// section "Term-0" to "Term-7" per window. Every key is read with its range clamped
// (a missing, broken or out-of-range value gives the default or the nearest allowed
// value, never a failure), and the keys that the program keeps are written back at
// the end; "Fiddle", "Wizard", "force_roguelike", "force_original" and "Gamma" are
// only read. No Win32 here.
#pragma once

#include <cstddef>

#include "core/types.h"
#include "frontend/win/win_ini_document.h"

constexpr int WIN_WINDOW_COUNT = 8;            // the main window and seven sub-windows
constexpr std::size_t FONT_NAME_SIZE = 128;    // a face name of at most 127 bytes
constexpr std::size_t WALLPAPER_PATH_SIZE = 1024;

// The main window is never smaller than the game's screen.
constexpr int MAIN_WINDOW_MIN_COLUMNS = 80;
constexpr int MAIN_WINDOW_MIN_ROWS = 24;
// A terminal's width and height are bytes.
constexpr int WINDOW_MAX_CELLS = 255;
// Cells and fonts larger than this are no longer a text window.
constexpr int CELL_SIZE_MAX = 128;
constexpr int FONT_SIZE_MAX = 128;
constexpr int FONT_WEIGHT_MAX = 1000;
// Window positions far off any screen are brought back to this range.
constexpr int WINDOW_POSITION_LIMIT = 30000;
// Gamma 0 means no correction; 256 is a straight line.
constexpr int GAMMA_MAX = 1024;

// What the section of one window holds.
struct window_settings {
    byte visible;
    byte maximized;
    byte bizarre;
    char font_name[FONT_NAME_SIZE];   // CP932
    int font_width;                   // 0: the font's own
    int font_height;
    int font_weight;
    int cell_width, cell_height;      // pixels of one cell
    int columns, rows;
    int pos_x, pos_y;                 // the window's normal (restored) position
};

struct front_end_settings {
    byte graphics;          // "Graphics": 0 text, 1 8x8, 2 16x16, 3 32x32 tiles
    byte big_tile;          // "Bigtile"
    byte sound;             // "Sound"
    byte fiddle;            // "Fiddle" (read only)
    byte wizard;            // "Wizard" (read only)
    byte force_roguelike;   // "force_roguelike" (read only)
    byte force_original;    // "force_original" (read only)
    int gamma;              // "Gamma" (read only)
    int show_backslash;     // "show_backslash"
    int background;         // "BackGround"
    char background_bitmap[WALLPAPER_PATH_SIZE];   // "BackGroundBitmap"
    window_settings windows[WIN_WINDOW_COUNT];
};

// The built-in settings: the wallpaper is "backgrnd.bmp" in the tile folder.
void set_default_settings(front_end_settings *settings, const char *graf_folder);

// Reads every key of the document over the settings (which hold the defaults).
void read_settings_document(const ini_document &doc, front_end_settings *settings);

// Writes the kept keys into the document: "Grimdel", and the section of every window
// that exists.
void write_settings_document(ini_document *doc, const front_end_settings &settings,
                             const bool window_exists[WIN_WINDOW_COUNT]);

// The section name of window i: "Term-0" ... "Term-7".
void format_window_section(int i, char *buffer, std::size_t size);

// Columns (or rows) that a client area of that many pixels holds: 1 to 255, whatever
// the cell size (a cell of 0 or less counts as 1 pixel).
int count_cells_for_pixels(int pixels, int border, int cell_size);
