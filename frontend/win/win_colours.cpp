// The 16-colour map, the gamma-corrected attr colours and the display palette's list.
#include "frontend/win/win_colours.h"

#include "core/core_state.h"
#include "core/gamma.h"

// Keeps the 16-colour map in step with the colour table and works out colours for richer screens.
// The two copy functions move the map to and from the text_index bytes. compute_attr_colours
// produces the corrected colours that build_display_palette expects as its game_colours, so it has
// to run first.
byte vga_colour_map[COLOR_TABLE_SIZE] = {0, 7, 3, 12, 4, 2, 1, 6, 8, 11, 5, 14, 13, 10, 9, 6};

void copy_vga_map_to_color_table()
{
    for (int i = 0; i < COLOR_TABLE_SIZE; i++) color_table[i].text_index = vga_colour_map[i];
}

void copy_color_table_to_vga_map()
{
    for (int i = 0; i < COLOR_TABLE_SIZE; i++) vga_colour_map[i] = color_table[i].text_index;
}

void compute_attr_colours(int gamma, rgb_colour colours[COLOR_TABLE_SIZE])
{
    // The ramp must be filled for this gamma before the loop looks colours up in it.
    if (gamma > 0) fill_gamma_ramp(gamma);
    for (int i = 0; i < COLOR_TABLE_SIZE; i++) {
        const color_table_entry &entry = color_table[i];
        if (gamma > 0) {
            colours[i] = {gamma_ramp[entry.red], gamma_ramp[entry.green], gamma_ramp[entry.blue]};
        } else {
            colours[i] = {entry.red, entry.green, entry.blue};
        }
    }
}

int build_display_palette(bool tiles_loaded, const rgb_colour *tile_colours, int tile_colour_count,
                          const rgb_colour game_colours[BASE_COLOR_COUNT], rgb_colour out[DISPLAY_PALETTE_SIZE])
{
    int n = 0;
    if (tiles_loaded) {
        // With at most 220 tile colours, the 16 game colours end at entry 236, inside out.
        if (tile_colour_count <= 0 || tile_colour_count > TILE_PALETTE_COLOUR_LIMIT) return -1;
        for (int i = 0; i < tile_colour_count; i++) out[n++] = tile_colours[i];
    }
    // The game colours are already corrected: the curve is applied once.
    for (int i = 0; i < BASE_COLOR_COUNT; i++) out[n++] = game_colours[i];
    return n;
}
