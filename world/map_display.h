// The map as the player sees it: the glyph of a grid (terrain, objects, monster and
// player, with light shading, hallucination and shimmering), the map panel of the main
// window with its scrolling, and the overview map of the whole level.
#pragma once

#include "core/types.h"

// The map panel starts below the message line and right of the side panel.
constexpr int MAP_SCREEN_ROW = 1;
constexpr int MAP_SCREEN_COL = 13;

// The colours of breaths that shimmering monsters borrow, by bit of RF4; 0 = none.
// BREATH_COLOR_STOP marks the breath that makes any colour possible at once.
constexpr int BREATH_COLOR_BITS = 32;
constexpr byte BREATH_COLOR_STOP = 255;
extern const byte breath_color_table[BREATH_COLOR_BITS][2];

// Symbols drawn while the player hallucinates.
constexpr int HALLUCINATION_MONSTER_SYMBOLS = 52;
constexpr int HALLUCINATION_OBJECT_SYMBOLS = 18;
extern const char hallucination_monster_symbols[HALLUCINATION_MONSTER_SYMBOLS + 1];
extern const char hallucination_object_symbols[HALLUCINATION_OBJECT_SYMBOLS + 1];

// Which glyphs win a cell of the overview map: a glyph equal to a listed feature's shown
// glyph takes its priority; every other glyph has OVERVIEW_DEFAULT_PRIORITY.
struct overview_priority_entry {
    byte feature;
    byte priority;
};
constexpr int OVERVIEW_PRIORITY_COUNT = 15;
constexpr int OVERVIEW_DEFAULT_PRIORITY = 20;
extern const overview_priority_entry overview_priorities[OVERVIEW_PRIORITY_COUNT];
int overview_priority(byte attr, byte ch);

// The colour a shimmering race shows this time.
byte pick_shimmer_color(int race);
void pick_random_monster_glyph(byte *attr, byte *ch);
void pick_random_object_glyph(byte *attr, byte *ch);
// One in four an object glyph, else a monster glyph.
void pick_random_glyph(byte *attr, byte *ch);

// The glyph an object of the kind shows (its flavour's while it has one), as the player
// has set it: what a missile in flight is drawn with.
void get_object_kind_picture(int kind, byte *attr, byte *ch);

// Do the feature's tiles come in lit and unlit variants (in the current graphics mode)?
bool check_feature_has_light_tiles(int feature);

// What the map shows on (y, x), and the terrain glyph drawn under a tile.
void compute_grid_glyph(int y, int x, byte *attr, byte *ch, byte *terrain_attr, byte *terrain_ch);
// The same decisions with the data files' own colours and symbols and text shading only,
// for the HTML screen dump.
void compute_grid_text_glyph(int y, int x, byte *attr, byte *ch);

// The level rows and columns the panel shows on the active terminal; false without one.
bool measure_map_panel(int *rows, int *columns);

// Each acts only when the grid lies inside the shown panel.
void move_cursor_to_grid(int y, int x);
void print_at_grid(byte ch, byte attr, int y, int x);
void redraw_grid(int y, int x);
// Every panel cell that lies inside the level.
void redraw_map_panel();

// A seen grid: its pile is marked seen and the grid is remembered (floors only when lit
// permanently with "view_perma_grids" or with "view_torch_grids").
void memorize_grid(int y, int x);

// Moves the panel's origin, kept inside the level; false when it did not change.
bool set_map_panel(int row, int col);
// Moves the panel in whole screens until (y, x) is shown.
void scroll_panel_to_grid(int y, int x);
// Moves the panel by part of a screen in a keypad direction; false when it did not move.
bool shift_map_panel(int direction);
// Keeps the player on the panel (or in its centre with "center_player").
void recenter_map_panel();

// Draws the whole level shrunk into the terminal; the player's screen row and column.
void draw_overview_map(int *row, int *col);
// The map command: the overview until a key is pressed.
void show_overview_map();
