// Colours of the terminal front end: which terminal colour shows a game colour on a
// terminal of 8, 16 or 256 colours that cannot take colours of its own. No curses here.
#pragma once

#include "core/types.h"

// The terminal colour (0-15) that stands in for each of the 16 game colours on a
// 16-colour terminal; on 8 colours, 8-15 are 0-7 in bold.
extern const byte term_ansi_for_game_color[16];

// The entry of the standard 256-colour palette (colour cube 16-231, greys 232-255)
// nearest to the colour. The first 16 entries are never chosen: every terminal theme
// sets them differently.
int find_nearest_256_color(byte red, byte green, byte blue);

// The red, green and blue of a standard 256-colour palette entry from 16 to 255.
void describe_256_color(int index, byte *red, byte *green, byte *blue);
