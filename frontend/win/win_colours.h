// The colours of the Windows program as numbers: the 16-colour map, the red, green
// and blue of every attr after the gamma curve, and the colours of the display palette
// on 256-colour screens. The display unit turns them into Win32 colours and palettes.
// No Win32 here.
#pragma once

#include "core/colors.h"
#include "core/types.h"

// The attr's colour on a 16-colour screen, as an index of the system palette.
extern byte vga_colour_map[COLOR_TABLE_SIZE];

struct rgb_colour {
    byte red, green, blue;
};

// A tile set with more colours than this leaves too few palette entries for the game's.
constexpr int TILE_PALETTE_COLOUR_LIMIT = 220;
constexpr int DISPLAY_PALETTE_SIZE = 256;

// Puts the 16-colour map into the text-index byte of every colour-table entry.
void copy_vga_map_to_color_table();

// Takes the text-index bytes back into the 16-colour map (preference-file colour
// lines may have changed them).
void copy_color_table_to_vga_map();

// Each colour-table entry's red, green and blue, through the gamma curve when gamma
// is above 0.
void compute_attr_colours(int gamma, rgb_colour colours[COLOR_TABLE_SIZE]);

// The display palette: the tile set's colours (when a tile set is loaded), then the
// 16 game colours as they are drawn. The count, or -1 when a loaded tile set has no
// colours or more than TILE_PALETTE_COLOUR_LIMIT.
int build_display_palette(bool tiles_loaded, const rgb_colour *tile_colours, int tile_colour_count,
                          const rgb_colour game_colours[BASE_COLOR_COUNT], rgb_colour out[DISPLAY_PALETTE_SIZE]);
