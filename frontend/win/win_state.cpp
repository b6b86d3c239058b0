// The Windows program's globals (frontend/win/win_state.h): each starts as the
// program starts, before the settings file is read.
#include "frontend/win/win_state.h"

byte sound_requested = 0;
byte sound_active = 0;
int gamma_setting = 0;
// Starts on, so a backslash is drawn mirrored unless the settings say otherwise.
int show_backslash_mirrored = 1;
int wallpaper_on = 0;
char wallpaper_path[WALLPAPER_PATH_SIZE] = "";
byte game_in_progress = 0;
// While this is 0, resizing a sub-window does not ask the game to redraw its contents.
byte front_end_ready = 0;
bool low_priority_on = false;

HINSTANCE program_instance = nullptr;
char program_path[PATH_NAME_SIZE] = "";
// While this is empty, write_settings returns without writing.
char settings_file_path[PATH_NAME_SIZE] = "";
char graf_folder[PATH_NAME_SIZE] = "";
char sound_folder[PATH_NAME_SIZE] = "";
char winhelp_folder[PATH_NAME_SIZE] = "";

window_record window_records[WIN_WINDOW_COUNT] = {};
// Set only while create_window runs; record_of falls back on it for windows whose slot is still
// empty.
window_record *record_being_created = nullptr;

bool screen_has_16_colours = false;
bool screen_has_palette = false;
COLORREF window_colour_table[256] = {};
HBRUSH cursor_brush = nullptr;
HBITMAP block_bitmap = nullptr;
HBRUSH block_brush = nullptr;
// While null, the palette messages are answered with FALSE and nothing is realised.
HPALETTE display_palette = nullptr;
dib_record tile_dib = {};
dib_record mask_dib = {};
HDC tile_dc = nullptr;
HDC mask_dc = nullptr;
int tile_width = 0;
int tile_height = 0;
HBITMAP wallpaper_bitmap = nullptr;
int wallpaper_width = 0;
int wallpaper_height = 0;
