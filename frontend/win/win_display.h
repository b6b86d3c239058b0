// The display resources of the Windows program: each window's font and the font
// chooser, the colour values and the display palette, the tile set in force with its
// mask, the wallpaper, and apply_display_settings, which brings them all in line with
// the settings after the game or the menu changed colours, tiles, sound or wallpaper.
#pragma once

#include <windows.h>

#include "frontend/win/win_state.h"

// Deletes the window's old font and creates one from its font description; the
// character size is the description's, or the font's average when either is 0. A
// failed creation leaves the sizes as they were.
void create_window_font(window_record *r);

// The font chooser (fixed-pitch screen fonts); on OK the font is made, "bizarre" set
// and the cell made the font's size: true, and the window is then to be resized.
bool choose_window_font(window_record *r);

// window_colour_table from the colour table, through the gamma curve when "Gamma" is
// above 0.
void compute_window_colours();

// The colour a text attr is drawn in on this screen.
COLORREF text_colour_of_attr(byte attr);

// On a palette device: the tile set's colours and the game's in one palette, selected
// into every window. 1 on success or without a palette device, 0 on failure.
int create_display_palette();

// The cursor brush (colour 11) and the block pattern brush of the bitmap "GRIMDEL".
void create_shared_brushes();

// Colours, sound, tiles and window sizes brought in line with the settings.
void apply_display_settings();

// The wallpaper of "BackGroundBitmap" while "BackGround" is on; a file that cannot be
// read warns and turns the wallpaper off.
void load_wallpaper();
void free_wallpaper();
// Tiles the wallpaper over the rectangle, aligned to the window's origin; nothing
// when no wallpaper is loaded.
void draw_wallpaper(HDC dc, const RECT &area);

// Frees the tiles, masks, brushes, palette and wallpaper.
void release_display_objects();
