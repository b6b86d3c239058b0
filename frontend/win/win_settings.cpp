// The settings file's keys: defaults, the clamped reading of every key and the
// write-back of the kept ones.
#include "frontend/win/win_settings.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/files.h"
#include "core/format.h"
#include "core/string_routines.h"

namespace {

// Carries the front end's settings between an ini_document and a front_end_settings.
// set_default_settings has to run before read_settings_document, because the readers leave a field
// as it is when its key is missing or unusable. Numbers are clamped on the way in, so a damaged
// entry cannot bring in a value outside its range. Writing covers fewer keys than reading: Fiddle,
// Wizard, Gamma and the two force_ keys are read but not written back.
const char *const PROGRAM_SECTION = "Grimdel";
const char *const DEFAULT_FONT_NAME = "ＭＳ ゴシック";
const char *const WALLPAPER_FILE_NAME = "backgrnd.bmp";

// A number as the settings file holds it: blanks, a sign, digits, then anything. false
// when no digit follows; values beyond a long are the nearest long.
bool parse_settings_number(const std::string &text, long *value)
{
    const char *start = text.c_str();
    while (*start == ' ' || *start == '\t') start++;
    // Skips one sign only to look at what follows; the conversion still begins at the sign.
    // "-5abc" gives -5, while "-" and "+-3" are refused.
    const char *digits = start + ((*start == '-' || *start == '+') ? 1 : 0);
    // strtol would return 0 for a text without digits, and that 0 would then replace the default.
    if (*digits < '0' || *digits > '9') return false;
    *value = std::strtol(start, nullptr, 10);
    return true;
}

// Needs low <= high.
long clamp_long(long value, long low, long high) { return value < low ? low : value > high ? high : value; }

// The key's number brought into [low, high]; *field keeps its default when the key is
// missing or holds no number.
void read_number(const ini_document &doc, const char *section, const char *key, long low, long high, int *field)
{
    std::string text;
    long value;
    // The value is clamped while still a long, so the later cast to int loses nothing. With the
    // range 0 to 3 and the default 2, "9" gives 3 and "abc" leaves 2.
    if (!find_ini_value(doc, section, key, &text) || !parse_settings_number(text, &value)) return;
    *field = static_cast<int>(clamp_long(value, low, high));
}

// A switch: any number but 0 turns it on.
void read_flag(const ini_document &doc, const char *section, const char *key, byte *field)
{
    int value = *field;
    // The range reaches down to -1 so that negative numbers also count as on: -7 becomes -1, not
    // 0. Clamping before the store also keeps 256 from being cut to 0 in a byte.
    read_number(doc, section, key, -1, 1, &value);
    *field = value != 0;
}

void read_flag(const ini_document &doc, const char *section, const char *key, int *field)
{
    // Goes through the byte version, so the field ends as 0 or 1 even when the key is missing; a
    // default of 5 would become 1.
    byte value = *field != 0;
    read_flag(doc, section, key, &value);
    *field = value;
}

void read_byte(const ini_document &doc, const char *section, const char *key, long low, long high, byte *field)
{
    // low and high must lie within a byte, or the cast back would change the value.
    int value = *field;
    read_number(doc, section, key, low, high, &value);
    *field = static_cast<byte>(value);
}

// A text that must fit whole: a longer one would name some other font or file, so the
// default stays. An empty text keeps the default too.
void read_text(const ini_document &doc, const char *section, const char *key, char *field, std::size_t size)
{
    std::string text;
    // size includes the terminator, so a field of 32 bytes takes at most 31 bytes of text.
    if (!find_ini_value(doc, section, key, &text) || text.empty() || text.size() >= size) return;
    // The copy stops at the first null character, so a text with one inside would be stored as a
    // shorter, different name.
    if (std::memchr(text.data(), '\0', text.size())) return;
    copy_string_bounded(field, text.c_str(), size);
}

void write_number(ini_document *doc, const char *section, const char *key, int value)
{
    // The longest int, "-2147483648", takes 12 bytes with its terminator.
    char text[16];
    format_bounded(text, sizeof text, "%d", value);
    set_ini_value(doc, section, key, text);
}

void set_default_window(window_settings *w, int i)
{
    const bool main = i == 0;
    w->visible = main;
    w->maximized = 0;
    w->bizarre = 1;
    copy_string_bounded(w->font_name, DEFAULT_FONT_NAME, sizeof w->font_name);
    w->font_width = 0;
    w->font_height = 15;
    w->font_weight = 0;
    w->cell_width = 8;
    w->cell_height = 15;
    w->columns = 80;
    w->rows = 24;
    // Each further sub-window starts 30 pixels more to the left and 20 higher: window 1 at (180,
    // 120), window 7 at (0, 0).
    w->pos_x = main ? 30 : 210 - 30 * i;
    w->pos_y = main ? 20 : 140 - 20 * i;
}

void read_window(const ini_document &doc, int i, window_settings *w)
{
    char section[16];
    format_window_section(i, section, sizeof section);
    const bool main = i == 0;
    read_flag(doc, section, "Visible", &w->visible);
    // The main window cannot be hidden, so a 0 in the file is overruled.
    if (main) w->visible = 1;
    read_flag(doc, section, "Maximized", &w->maximized);
    read_text(doc, section, "Font", w->font_name, sizeof w->font_name);
    read_flag(doc, section, "Bizarre", &w->bizarre);
    read_number(doc, section, "FontWid", 0, FONT_SIZE_MAX, &w->font_width);
    // Below 0 the height of the characters themselves, as the font chooser gives it.
    read_number(doc, section, "FontHgt", -FONT_SIZE_MAX, FONT_SIZE_MAX, &w->font_height);
    read_number(doc, section, "FontWgt", 0, FONT_WEIGHT_MAX, &w->font_weight);
    read_number(doc, section, "TileWid", 1, CELL_SIZE_MAX, &w->cell_width);
    read_number(doc, section, "TileHgt", 1, CELL_SIZE_MAX, &w->cell_height);
    // Only the main window has a minimum beyond one cell, here and for the rows.
    read_number(doc, section, "NumCols", main ? MAIN_WINDOW_MIN_COLUMNS : 1, WINDOW_MAX_CELLS, &w->columns);
    read_number(doc, section, "NumRows", main ? MAIN_WINDOW_MIN_ROWS : 1, WINDOW_MAX_CELLS, &w->rows);
    // Negative positions are valid, because a monitor left of or above the primary one has
    // negative coordinates.
    read_number(doc, section, "PositionX", -WINDOW_POSITION_LIMIT, WINDOW_POSITION_LIMIT, &w->pos_x);
    read_number(doc, section, "PositionY", -WINDOW_POSITION_LIMIT, WINDOW_POSITION_LIMIT, &w->pos_y);
}

void write_window(ini_document *doc, int i, const window_settings &w)
{
    char section[16];
    format_window_section(i, section, sizeof section);
    write_number(doc, section, "Visible", w.visible != 0);
    write_number(doc, section, "Maximized", w.maximized != 0);
    // An empty name is never written; read_text would treat it as missing anyway.
    set_ini_value(doc, section, "Font", w.font_name[0] ? w.font_name : DEFAULT_FONT_NAME);
    write_number(doc, section, "Bizarre", w.bizarre != 0);
    write_number(doc, section, "FontWid", w.font_width);
    write_number(doc, section, "FontHgt", w.font_height);
    write_number(doc, section, "FontWgt", w.font_weight);
    write_number(doc, section, "TileWid", w.cell_width);
    write_number(doc, section, "TileHgt", w.cell_height);
    write_number(doc, section, "NumCols", w.columns);
    write_number(doc, section, "NumRows", w.rows);
    write_number(doc, section, "PositionX", w.pos_x);
    write_number(doc, section, "PositionY", w.pos_y);
}

}  // namespace

// Reading and writing both take the section name from here, so they cannot drift apart; the main
// window's section is "Term-0".
void format_window_section(int i, char *buffer, std::size_t size) { format_bounded(buffer, size, "Term-%d", i); }

void set_default_settings(front_end_settings *settings, const char *graf_folder)
{
    front_end_settings &s = *settings;
    s.graphics = 2;
    s.big_tile = 0;
    s.sound = 0;
    s.fiddle = 0;
    s.wizard = 0;
    s.force_roguelike = 0;
    s.force_original = 0;
    s.gamma = 0;
    s.show_backslash = 1;
    s.background = 0;
    // A result other than 0 means the joined path is not usable; the bare file name then serves as
    // the default.
    if (join_path(s.background_bitmap, sizeof s.background_bitmap, graf_folder ? graf_folder : "",
                  WALLPAPER_FILE_NAME) != 0) {
        copy_string_bounded(s.background_bitmap, WALLPAPER_FILE_NAME, sizeof s.background_bitmap);
    }
    for (int i = 0; i < WIN_WINDOW_COUNT; i++) set_default_window(&s.windows[i], i);
}

void read_settings_document(const ini_document &doc, front_end_settings *settings)
{
    front_end_settings &s = *settings;
    read_byte(doc, PROGRAM_SECTION, "Graphics", 0, 3, &s.graphics);
    read_flag(doc, PROGRAM_SECTION, "Bigtile", &s.big_tile);
    read_flag(doc, PROGRAM_SECTION, "Sound", &s.sound);
    read_flag(doc, PROGRAM_SECTION, "Fiddle", &s.fiddle);
    read_flag(doc, PROGRAM_SECTION, "Wizard", &s.wizard);
    read_flag(doc, PROGRAM_SECTION, "force_roguelike", &s.force_roguelike);
    read_flag(doc, PROGRAM_SECTION, "force_original", &s.force_original);
    read_number(doc, PROGRAM_SECTION, "Gamma", 0, GAMMA_MAX, &s.gamma);
    read_flag(doc, PROGRAM_SECTION, "show_backslash", &s.show_backslash);
    read_flag(doc, PROGRAM_SECTION, "BackGround", &s.background);
    read_text(doc, PROGRAM_SECTION, "BackGroundBitmap", s.background_bitmap, sizeof s.background_bitmap);
    // Comes after the program's own keys, but the order does not matter: each window has its own
    // section and no reader looks at another's result.
    for (int i = 0; i < WIN_WINDOW_COUNT; i++) read_window(doc, i, &s.windows[i]);
}

void write_settings_document(ini_document *doc, const front_end_settings &settings,
                             const bool window_exists[WIN_WINDOW_COUNT])
{
    const front_end_settings &s = settings;
    write_number(doc, PROGRAM_SECTION, "Graphics", s.graphics);
    write_number(doc, PROGRAM_SECTION, "Bigtile", s.big_tile != 0);
    write_number(doc, PROGRAM_SECTION, "Sound", s.sound != 0);
    write_number(doc, PROGRAM_SECTION, "show_backslash", s.show_backslash != 0);
    write_number(doc, PROGRAM_SECTION, "BackGround", s.background != 0);
    set_ini_value(doc, PROGRAM_SECTION, "BackGroundBitmap",
                  s.background_bitmap[0] ? s.background_bitmap : WALLPAPER_FILE_NAME);
    for (int i = 0; i < WIN_WINDOW_COUNT; i++) {
        // A window that does not exist is skipped, so whatever its section already holds in the
        // document stays as it was.
        if (window_exists[i]) write_window(doc, i, s.windows[i]);
    }
}

int count_cells_for_pixels(int pixels, int border, int cell_size)
{
    // Guards the division below against a cell size of 0.
    if (cell_size < 1) cell_size = 1;
    const int cells = (pixels - border) / cell_size;
    // Partly covered cells are not counted: 655 pixels with a border of 10 and cells of 8 give 645
    // / 8 = 80. A window smaller than its border would give zero or less and gets 1; the upper
    // limit is the one read_window applies to NumCols and NumRows.
    return cells < 1 ? 1 : cells > WINDOW_MAX_CELLS ? WINDOW_MAX_CELLS : cells;
}
