// Colours of the terminal front end: the 16-colour stand-ins of the game colours and
// the nearest colour of the standard 256-colour palette.
#include "frontend/term/term_palette.h"

namespace {

// The six levels of each axis of the colour cube.
constexpr int CUBE_LEVELS[6] = {0, 95, 135, 175, 215, 255};
constexpr int CUBE_START = 16;
constexpr int GREY_START = 232;
constexpr int GREY_COUNT = 24;

int nearest_cube_level(int value)
{
    int best = 0;
    for (int i = 1; i < 6; i++) {
        const int d = value - CUBE_LEVELS[i], best_d = value - CUBE_LEVELS[best];
        if (d * d < best_d * best_d) best = i;
    }
    return best;
}

int distance(int r1, int g1, int b1, int r2, int g2, int b2)
{
    return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
}

}  // namespace

// Dark, White, Slate, Orange, Red, Green, Blue, Umber, then their light partners:
// black, bright white, grey, yellow (the brown of most themes), red, green, blue,
// yellow, dark grey, grey, magenta, bright yellow, bright red, bright green, bright
// blue, bright yellow.
const byte term_ansi_for_game_color[16] = {0, 15, 7, 3, 1, 2, 4, 3, 8, 7, 5, 11, 9, 10, 12, 11};

void describe_256_color(int index, byte *red, byte *green, byte *blue)
{
    if (index >= GREY_START) {
        const int level = 8 + 10 * (index - GREY_START);
        *red = *green = *blue = static_cast<byte>(level);
        return;
    }
    const int cube = index - CUBE_START;
    *red = static_cast<byte>(CUBE_LEVELS[cube / 36]);
    *green = static_cast<byte>(CUBE_LEVELS[(cube / 6) % 6]);
    *blue = static_cast<byte>(CUBE_LEVELS[cube % 6]);
}

int find_nearest_256_color(byte red, byte green, byte blue)
{
    const int r = nearest_cube_level(red), g = nearest_cube_level(green), b = nearest_cube_level(blue);
    int best = CUBE_START + 36 * r + 6 * g + b;
    int best_distance = distance(red, green, blue, CUBE_LEVELS[r], CUBE_LEVELS[g], CUBE_LEVELS[b]);

    // A grey of the ramp is often nearer for colours with little hue.
    const int average = (red + green + blue) / 3;
    int grey = (average - 8 + 5) / 10;
    if (grey < 0) grey = 0;
    if (grey >= GREY_COUNT) grey = GREY_COUNT - 1;
    const int level = 8 + 10 * grey;
    const int grey_distance = distance(red, green, blue, level, level, level);
    if (grey_distance < best_distance) best = GREY_START + grey;
    return best;
}
