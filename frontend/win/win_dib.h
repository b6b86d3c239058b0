// Bitmap files made into Win32 bitmaps: the checked block of the bitmap reader becomes
// a device-dependent bitmap and a palette of its colours.
#pragma once

#include <windows.h>

#include "frontend/win/win_state.h"

// Reads the file into the record and makes its bitmap in the window's context.
// true on success; on failure the record is empty, and the reason goes to the debug
// output.
bool read_dib_file(HWND window, const char *path, dib_record *record);

// A palette of the image's colours (each kept apart from the system's), the system's
// default when it has none, null when memory fails.
HPALETTE make_dib_palette(const dib_image &image, bool *stock);

// Makes the record's bitmap again with the palette realised: on a palette device a
// bitmap holds palette positions, so it is made once the display palette is in place.
bool remake_dib_bitmap(HWND window, dib_record *record, HPALETTE palette);

// Deletes the record's palette and bitmap and empties it.
void release_dib_record(dib_record *record);
