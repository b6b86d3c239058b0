// The tile sets and "graf.prf". A sheet has one row per game colour (a tinted tile,
// such as a trap, takes the colour of its row) and one column per picture. The
// terrain that darkens out of sight or brightens by torchlight has three columns side
// by side, in the order in which the map picks them for each set.
#include "content_tiles.h"

#include <cmath>
#include <cstdio>

#include "content_canvas.h"

namespace {

// Draws every tile by code at three sizes and writes the preference text that points the game's
// terrain at them. Both halves rest on the same column numbers, and on a mode (1, 2 or 3 for the
// 8, 16 and 32 pixel sets) that fixes the order of the looks. For the sheets, draw_sheet calls
// draw_tile for each cell, which picks a look, sets up a pen and calls the drawing helpers. For
// the text, feature_tiles gives each terrain its row and column, and glyph_column adjusts the
// column to the set. A change to columns or modes must reach both halves.
constexpr int ROW_COUNT = 16;   // the game colours

// The columns of the pictures.
constexpr int COL_BLANK = 0;
constexpr int COL_FLOOR = 1;          // three looks
constexpr int COL_TRAP = 4;           // three looks
constexpr int COL_PLAYER_TRAP = 7;    // three looks
constexpr int COL_SECRET_DOOR = 10;   // three looks, the same as granite
constexpr int COL_MAGMA = 13;         // three looks
constexpr int COL_QUARTZ = 16;        // three looks
constexpr int COL_GRANITE = 19;       // three looks
constexpr int COL_PERMANENT = 22;     // three looks
constexpr int COL_GLYPH = 25;
constexpr int COL_OPEN_DOOR = 26;
constexpr int COL_BROKEN_DOOR = 27;
// These are columns 28 to 36; the distance from COL_SHOP is also the index into digit_rows.
constexpr int COL_SHOP = 28;          // nine entrances
constexpr int COL_DOOR = 37;
constexpr int COL_RUBBLE = 38;
constexpr int COL_MAGMA_TREASURE = 39;
constexpr int COL_QUARTZ_TREASURE = 40;
constexpr int COL_UP_STAIRCASE = 41;
constexpr int COL_DOWN_STAIRCASE = 42;
constexpr int COL_UP_SHAFT = 43;
constexpr int COL_DOWN_SHAFT = 44;
constexpr int COL_PLAYER = 45;
// One more than the last column. The text writes a column as 0x80 plus its number, so two hex
// digits suffice up to column 127.
constexpr int COLUMN_COUNT = 46;

// Each entry is the first of three neighbouring columns, and draw_tile claims all three for it, so
// a column listed here needs the next two free.
const int three_look_columns[] = {COL_FLOOR, COL_TRAP, COL_PLAYER_TRAP, COL_SECRET_DOOR, COL_MAGMA,
                                  COL_QUARTZ, COL_GRANITE, COL_PERMANENT};

enum look { look_normal, look_dark, look_lit };

// The game colours as the rows tint them.
const rgb row_colours[ROW_COUNT] = {
    {0, 0, 0},       {255, 255, 255}, {132, 140, 152}, {255, 140, 26},  {210, 34, 34},   {30, 150, 70},
    {44, 90, 240},   {150, 100, 50},  {100, 100, 100}, {196, 204, 212}, {200, 80, 230},  {255, 240, 60},
    {255, 110, 110}, {90, 240, 90},   {100, 210, 255}, {215, 170, 110},
};

// The terrain of the game, by index: its picture and its colour letter's row.
struct feature_tile {
    // For a three-look terrain this is the first of its columns; glyph_column moves it where a set
    // needs that.
    int column;
    // Chooses the sheet row, and through row_colours the tint of the pictures that use one.
    int row;
};
// The position in the table is the terrain number written to the text, so an entry put in the
// middle renumbers all after it. Entry 3, column 25 and row 11, becomes F:3:0x8B:0x99.
const feature_tile feature_tiles[] = {
    {COL_BLANK, 1},         {COL_FLOOR, 1},         {COL_FLOOR, 1},          {COL_GLYPH, 11},
    {COL_OPEN_DOOR, 15},    {COL_BROKEN_DOOR, 7},   {COL_SHOP + 0, 15},      {COL_SHOP + 1, 2},
    {COL_SHOP + 2, 1},      {COL_SHOP + 3, 5},      {COL_SHOP + 4, 6},       {COL_SHOP + 5, 4},
    {COL_SHOP + 6, 8},      {COL_SHOP + 7, 11},     {COL_SHOP + 8, 3},       {COL_TRAP, 1},
    {COL_TRAP, 1},          {COL_TRAP, 2},          {COL_TRAP, 2},           {COL_TRAP, 5},
    {COL_TRAP, 3},          {COL_TRAP, 3},          {COL_TRAP, 4},           {COL_TRAP, 7},
    {COL_TRAP, 4},          {COL_TRAP, 4},          {COL_TRAP, 4},           {COL_TRAP, 4},
    {COL_TRAP, 8},          {COL_TRAP, 10},         {COL_TRAP, 13},          {COL_TRAP, 9},
    // 32-47: doors, shut, locked or stuck alike to the eye.
    {COL_DOOR, 15}, {COL_DOOR, 15}, {COL_DOOR, 15}, {COL_DOOR, 15}, {COL_DOOR, 15}, {COL_DOOR, 15},
    {COL_DOOR, 15}, {COL_DOOR, 15}, {COL_DOOR, 15}, {COL_DOOR, 15}, {COL_DOOR, 15}, {COL_DOOR, 15},
    {COL_DOOR, 15}, {COL_DOOR, 15}, {COL_DOOR, 15}, {COL_DOOR, 15},
    {COL_SECRET_DOOR, 1},   {COL_RUBBLE, 9},        {COL_MAGMA, 2},          {COL_QUARTZ, 1},
    {COL_MAGMA, 2},         {COL_QUARTZ, 1},        {COL_MAGMA_TREASURE, 3}, {COL_QUARTZ_TREASURE, 3},
    {COL_GRANITE, 1},       {COL_GRANITE, 1},       {COL_GRANITE, 1},        {COL_GRANITE, 1},
    {COL_PERMANENT, 9},     {COL_PERMANENT, 9},     {COL_PERMANENT, 9},      {COL_PERMANENT, 9},
    // 64-79: the traps the player sets.
    {COL_PLAYER_TRAP, 14}, {COL_PLAYER_TRAP, 14}, {COL_PLAYER_TRAP, 6},  {COL_PLAYER_TRAP, 10},
    {COL_PLAYER_TRAP, 13}, {COL_PLAYER_TRAP, 8},  {COL_PLAYER_TRAP, 11}, {COL_PLAYER_TRAP, 12},
    {COL_PLAYER_TRAP, 9},  {COL_PLAYER_TRAP, 1},  {COL_PLAYER_TRAP, 14}, {COL_PLAYER_TRAP, 14},
    {COL_PLAYER_TRAP, 14}, {COL_PLAYER_TRAP, 14}, {COL_PLAYER_TRAP, 14}, {COL_PLAYER_TRAP, 14},
    {COL_UP_STAIRCASE, 1},  {COL_DOWN_STAIRCASE, 1}, {COL_UP_SHAFT, 15},     {COL_DOWN_SHAFT, 15},
};
// Taken from the table itself, so the loop that writes the text follows when entries are added at
// the end.
constexpr int FEATURE_COUNT = sizeof feature_tiles / sizeof feature_tiles[0];

// The digits of the shop entrances, 3x5 each, a row of three bits per line.
const unsigned char digit_rows[9][5] = {
    {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// One tile's place in the sheet; positions are fractions of the tile's side.
struct pen {
    // Borrowed, not owned: the sheet must outlive the pen.
    image *img;
    // The tile's top left pixel in the sheet, and its side in pixels.
    int x0, y0, n;
};

// Rounds to the nearest pixel, so two shapes that share a fraction share an edge, with neither gap
// nor overlap.
int at(const pen &p, double fraction) { return static_cast<int>(std::lround(fraction * p.n)); }

// Each edge is rounded by itself, so a box thinner than a pixel can come out empty; callers that
// need a line at every size add 1.0 / n to its far edge.
void box(const pen &p, double fx0, double fy0, double fx1, double fy1, rgb c)
{
    fill_rect(*p.img, p.x0 + at(p, fx0), p.y0 + at(p, fy0), p.x0 + at(p, fx1), p.y0 + at(p, fy1), c);
}

void disc(const pen &p, double fx, double fy, double fr, rgb c)
{
    double radius = fr * p.n;
    // Keeps small dots from shrinking away: the door's knob of 0.07 would have a radius of 0.56 at
    // n = 8 and gets 0.75.
    if (radius < 0.75) radius = 0.75;
    fill_circle(*p.img, p.x0 + fx * p.n, p.y0 + fy * p.n, radius, c);
}

// A look's brightness: out of sight darker, by torchlight warmer (floors) or dimmer (walls).
rgb in_look(rgb c, look l, bool floor_like)
{
    switch (l) {
    case look_dark: return shade(c, 45);
    // A lit floor is mixed with 35 percent of a warm yellow and then raised to 115 percent. A lit
    // wall falls to 72 percent, which still leaves it brighter than the dark look's 45.
    case look_lit: return floor_like ? shade(mix(c, {255, 214, 120}, 35), 115) : shade(c, 72);
    default: return c;
    }
}

// Floors brighten by torchlight; a trap on a floor only darkens out of sight.
void draw_floor(const pen &p, look l, bool torchlit = true)
{
    const rgb base = in_look({92, 88, 84}, l, torchlit);
    for (int y = 0; y < p.n; y++) {
        for (int x = 0; x < p.n; x++) {
            // Gives -4 to 3, so the brightness below runs from 88 to 109 percent. The noise takes
            // positions within the tile, so the grain is the same in every look and row.
            const int grain = noise(x, y, 11) / 32 - 4;
            rgb c = shade(base, 100 + grain * 3);
            // Only the right and bottom edges are darkened, so neighbouring floor tiles are parted
            // by a single line. Tiles of 8 pixels go without it.
            if (p.n >= 16 && (x == p.n - 1 || y == p.n - 1)) c = shade(base, 70);
            put_pixel(*p.img, p.x0 + x, p.y0 + y, c);
        }
    }
}

void draw_bricks(const pen &p, rgb stone, look l, int seed, int courses)
{
    const rgb base = in_look(stone, l, false);
    // At least 2, because with a course of 1 every row would count as mortar, and with 0 the
    // divisions below would fail. Four courses give 2, 4 and 8 pixels in the three sets.
    const int course = p.n / courses > 1 ? p.n / courses : 2;
    for (int y = 0; y < p.n; y++) {
        const int row = y / course;
        // Bricks are two courses wide, so this shifts every second row by half a brick.
        const int shift = row % 2 ? course : 0;
        for (int x = 0; x < p.n; x++) {
            const bool mortar = y % course == 0 || (x + shift) % (2 * course) == 0;
            // Gives -5 to 4, a brightness of 90 to 108 percent for the stone; adding row * 7 makes
            // the grain differ from course to course.
            const int grain = noise(x + row * 7, y, seed) / 26 - 5;
            put_pixel(*p.img, p.x0 + x, p.y0 + y, mortar ? shade(base, 55) : shade(base, 100 + grain * 2));
        }
    }
}

void draw_rock(const pen &p, rgb stone, look l, int seed, rgb fleck, int fleck_share)
{
    const rgb base = in_look(stone, l, false);
    for (int y = 0; y < p.n; y++) {
        for (int x = 0; x < p.n; x++) {
            const int grain = noise(x, y, seed);
            rgb c = shade(base, 80 + grain / 6);
            // Halving x and dividing y by 3 makes neighbouring pixels share a noise value, so the
            // dark spots form patches instead of single dots.
            if (noise(x / 2 + y, y / 3, seed + 1) < 40) c = shade(base, 65);
            // Set last, so flecks win over dark patches. A share of 20 takes the grains 236 to
            // 255, 20 of the 256 values.
            if (grain > 255 - fleck_share) c = in_look(fleck, l, false);
            put_pixel(*p.img, p.x0 + x, p.y0 + y, c);
        }
    }
}

void draw_permanent(const pen &p, look l)
{
    const rgb base = in_look({104, 112, 150}, l, false);
    box(p, 0, 0, 1, 1, base);
    for (int half = 0; half < 2; half++) {
        const double top = half * 0.5;
        // The added 1.0 / n keeps the light upper edge visible at every size: it is 1, 2 and 3
        // pixels thick at 8, 16 and 32.
        box(p, 0, top, 1, top + 0.06 + 1.0 / p.n, shade(base, 140));
        box(p, 0, top + 0.44, 1, top + 0.5, shade(base, 55));
    }
    // The upright joints come last and cut through the edges; they stand at 0.5 in the upper
    // course and 0.25 in the lower, so the blocks overlap.
    box(p, 0.5, 0, 0.5 + 1.0 / p.n, 0.5, shade(base, 55));
    box(p, 0.25, 0.5, 0.25 + 1.0 / p.n, 1, shade(base, 55));
}

void draw_digit(const pen &p, int digit, rgb c)
{
    const int unit = p.n / 8 > 0 ? p.n / 8 : 1;
    // Centres the 3 by 5 units and lowers them by half a unit: at n = 16 the unit is 2, and the
    // digit starts at x = 5, y = 4 within the tile.
    const int left = p.x0 + (p.n - 3 * unit) / 2, top = p.y0 + (p.n - 5 * unit) / 2 + unit / 2;
    for (int y = 0; y < 5; y++) {
        for (int x = 0; x < 3; x++) {
            // 4 >> x tests the highest of the three bits first, for the leftmost unit: a row of 6
            // fills the left and middle units.
            if (digit_rows[digit][y] & (4 >> x)) {
                fill_rect(*p.img, left + x * unit, top + y * unit, left + (x + 1) * unit, top + (y + 1) * unit, c);
            }
        }
    }
}

void draw_doorway(const pen &p)
{
    draw_bricks(p, {128, 128, 128}, look_normal, 3, 4);
    box(p, 0.16, 0.1, 0.84, 1, {150, 100, 50});
    // The opening lies over the frame and reaches the tile's bottom. The shop entrances repaint
    // exactly this box, so both must keep the same bounds.
    box(p, 0.26, 0.2, 0.74, 1, {22, 16, 12});
}

void draw_stairs(const pen &p, bool up)
{
    draw_floor(p, look_normal);
    const rgb step = {210, 205, 195}, riser = {70, 64, 60};
    for (int i = 0; i < 4; i++) {
        const double x = 0.12 + i * 0.19;
        // Four steps of 0.19 fill 0.12 to 0.88. Going up, their tops are at 0.72, 0.55, 0.38 and
        // 0.21 from left to right; going down, the same heights come in reverse.
        const double top = up ? 0.72 - i * 0.17 : 0.21 + i * 0.17;
        box(p, x, top, x + 0.19, 0.9, step);
        box(p, x, top, x + 0.19, top + 0.05, riser);
    }
    // Drawn after the steps, as it covers their feet.
    if (!up) box(p, 0.12, 0.82, 0.88, 0.9, {20, 18, 16});
}

void draw_shaft(const pen &p, bool up)
{
    draw_floor(p, look_normal);
    disc(p, 0.5, 0.55, 0.36, {110, 84, 56});
    disc(p, 0.5, 0.55, 0.28, {12, 10, 10});
    const rgb arrow = {230, 220, 140};
    for (int i = 0; i < p.n / 4; i++) {
        // Row i is about i pixels wide, so i = 0 is the tip. Up, the tip is at the top and the
        // rows go downwards; down, it is at the bottom and they climb. At n = 32 that is y 12 to
        // 19, or 20 to 13.
        const int y = up ? p.y0 + p.n / 2 - p.n / 8 + i : p.y0 + p.n / 2 + p.n / 8 - i;
        draw_line(*p.img, p.x0 + p.n / 2 - i / 2, y, p.x0 + p.n / 2 + i / 2, y, arrow);
    }
}

void draw_player(const pen &p, bool masked)
{
    // The larger sets come with a mask, so the figure is left on transparent ground; the 8x8 set
    // has none and needs a floor painted in.
    if (masked) {
        for (int y = 0; y < p.n; y++) {
            for (int x = 0; x < p.n; x++) clear_pixel(*p.img, p.x0 + x, p.y0 + y);
        }
    } else {
        draw_floor(p, look_normal);
    }
    draw_line(*p.img, p.x0 + at(p, 0.72), p.y0 + at(p, 0.62), p.x0 + at(p, 0.86), p.y0 + at(p, 0.1), {220, 225, 235});
    box(p, 0.38, 0.68, 0.47, 0.94, {110, 70, 40});
    box(p, 0.53, 0.68, 0.62, 0.94, {110, 70, 40});
    // Covers the tops of the legs, as the belt, head and hair after it cover what lies under them;
    // the order of these calls matters.
    box(p, 0.33, 0.38, 0.67, 0.72, {60, 92, 210});
    box(p, 0.33, 0.58, 0.67, 0.63, {200, 160, 60});
    disc(p, 0.5, 0.25, 0.14, {240, 204, 164});
    box(p, 0.36, 0.08, 0.64, 0.17, {90, 60, 30});
}

// The look of a three-look column's tile in the set of that mode.
look look_of(int offset, int mode)
{
    // The 8x8 set has no light effects, so all three columns show the same picture.
    if (mode == 1) return look_normal;
    if (mode == 2) return offset == 0 ? look_normal : offset == 1 ? look_dark : look_lit;
    // In the 32x32 set the lit look comes first and the normal one second, which is why
    // glyph_column adds 1 for it.
    return offset == 0 ? look_lit : offset == 1 ? look_normal : look_dark;
}

void draw_tile(image &sheet, int column, int row, int n, int mode)
{
    const pen p = {&sheet, column * n, row * n, n};
    const rgb tint = row_colours[row];
    // Columns 1 to 24 are handled here and return; the others fall through to the switch below,
    // where the mode matters only to the player.
    for (int base : three_look_columns) {
        if (column < base || column >= base + 3) continue;
        const look l = look_of(column - base, mode);
        switch (base) {
        case COL_FLOOR: draw_floor(p, l); return;
        case COL_TRAP:
            // With false the floor takes the wall branch of in_look, the same one the trap's tint
            // takes below, so floor and trap change brightness together.
            draw_floor(p, l, false);
            for (int y = 0; y < n; y++) {
                for (int x = 0; x < n; x++) {
                    // Distance counted along both axes gives a diamond, and the 0.5 measures from
                    // pixel centres to keep it even on all sides. At n = 16 the distances 1 to 3
                    // are the bright core and 4 is the darker rim.
                    const double d = std::fabs(x + 0.5 - n / 2.0) + std::fabs(y + 0.5 - n / 2.0);
                    if (d <= n * 0.3) put_pixel(sheet, p.x0 + x, p.y0 + y, in_look(d > n * 0.2 ? shade(tint, 60) : tint, l, false));
                }
            }
            return;
        case COL_PLAYER_TRAP:
            draw_floor(p, l, false);
            box(p, 0.22, 0.3, 0.78, 0.78, in_look(shade(tint, 60), l, false));
            box(p, 0.3, 0.38, 0.7, 0.7, in_look(tint, l, false));
            box(p, 0.45, 0.16, 0.55, 0.3, in_look({180, 180, 180}, l, false));
            return;
        case COL_SECRET_DOOR:
        // One call with one seed for both, so a secret door matches granite pixel for pixel;
        // giving either its own drawing would reveal the door.
        case COL_GRANITE: draw_bricks(p, {128, 128, 128}, l, 3, 4); return;
        case COL_MAGMA: draw_rock(p, {112, 62, 42}, l, 21, {150, 90, 60}, 20); return;
        case COL_QUARTZ: draw_rock(p, {160, 160, 172}, l, 31, {250, 250, 255}, 30); return;
        case COL_PERMANENT: draw_permanent(p, l); return;
        }
    }
    switch (column) {
    case COL_BLANK: box(p, 0, 0, 1, 1, {0, 0, 0}); return;
    case COL_GLYPH:
        draw_floor(p, look_normal);
        disc(p, 0.5, 0.5, 0.34, tint);
        // The floor's base colour laid over the larger disc turns it into a ring.
        disc(p, 0.5, 0.5, 0.24, {92, 88, 84});
        disc(p, 0.5, 0.5, 0.09, tint);
        return;
    case COL_OPEN_DOOR: draw_doorway(p); return;
    case COL_BROKEN_DOOR:
        draw_doorway(p);
        draw_line(sheet, p.x0 + at(p, 0.26), p.y0 + at(p, 0.95), p.x0 + at(p, 0.7), p.y0 + at(p, 0.45), {150, 100, 50});
        return;
    case COL_DOOR:
        box(p, 0, 0, 1, 1, {140, 92, 44});
        for (double x : {0.25, 0.5, 0.75}) box(p, x, 0, x + 1.0 / n, 1, {96, 60, 28});
        box(p, 0, 0.2, 1, 0.28, {72, 72, 76});
        box(p, 0, 0.72, 1, 0.8, {72, 72, 76});
        disc(p, 0.8, 0.5, 0.07, {240, 210, 90});
        return;
    case COL_RUBBLE:
        draw_floor(p, look_normal);
        disc(p, 0.3, 0.65, 0.2, {150, 146, 140});
        disc(p, 0.68, 0.6, 0.22, {128, 124, 120});
        disc(p, 0.5, 0.32, 0.18, {170, 166, 160});
        return;
    // The seed and stone match plain magma's, so the ground is the same; the larger share puts
    // gold on all the places of the plain flecks and on more besides. Quartz does likewise.
    case COL_MAGMA_TREASURE: draw_rock(p, {112, 62, 42}, look_normal, 21, {245, 200, 50}, 45); return;
    case COL_QUARTZ_TREASURE: draw_rock(p, {160, 160, 172}, look_normal, 31, {245, 200, 50}, 45); return;
    case COL_UP_STAIRCASE: draw_stairs(p, true); return;
    case COL_DOWN_STAIRCASE: draw_stairs(p, false); return;
    case COL_UP_SHAFT: draw_shaft(p, true); return;
    case COL_DOWN_SHAFT: draw_shaft(p, false); return;
    case COL_PLAYER: draw_player(p, mode != 1); return;
    default: break;
    }
    if (column >= COL_SHOP && column < COL_SHOP + 9) {
        draw_doorway(p);
        box(p, 0.26, 0.2, 0.74, 1, shade(tint, 70));
        draw_digit(p, column - COL_SHOP, {255, 255, 255});
    }
}

image draw_sheet(int n, int mode)
{
    image sheet = make_image(COLUMN_COUNT * n, ROW_COUNT * n, {0, 0, 0});
    for (int row = 0; row < ROW_COUNT; row++) {
        // Every column is drawn in every row, though only traps, the glyph and the shops use the
        // tint; the rest repeat, so any row chosen in feature_tiles finds its picture.
        for (int column = 0; column < COLUMN_COUNT; column++) draw_tile(sheet, column, row, n, mode);
    }
    return sheet;
}

bool is_three_look(int column)
{
    for (int base : three_look_columns) {
        // Matches only the first column of a group, which is the form feature_tiles holds.
        if (column == base) return true;
    }
    return false;
}

// The column a terrain's glyph names in a set: the middle look of a three-look
// column in the 32x32 set, else its first.
int glyph_column(int column, int mode) { return is_three_look(column) && mode == 3 ? column + 1 : column; }

std::string hex(int v)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", v);
    return text;
}

}  // namespace

bool write_tile_sets(const std::string &graf_folder)
{
    const std::vector<rgb> palette = content_palette();
    // Size and mode belong together, and the modes must agree with the sets listed in
    // make_graf_pref_text.
    const image old_set = draw_sheet(8, 1);
    const image new_set = draw_sheet(16, 2);
    const image large_set = draw_sheet(32, 3);
    // Stops at the first file that fails. Each mask is made from the same image as its bitmap, so
    // the two line up pixel for pixel.
    return write_bitmap_8(graf_folder + "/8X8.BMP", old_set, palette) &&
           write_bitmap_8(graf_folder + "/16X16.BMP", new_set, palette) && write_mask_bitmap(graf_folder + "/mask.bmp", new_set) &&
           write_bitmap_8(graf_folder + "/32x32.bmp", large_set, palette) &&
           write_mask_bitmap(graf_folder + "/mask32.bmp", large_set);
}

std::string make_graf_pref_text()
{
    std::string text =
        "# graf.prf: タイルを使うときの見た目の設定です。\n"
        "#\n"
        "# タイルの絵 (xtra/graf の 8X8.BMP、16X16.BMP、32x32.bmp) と同じ表から、\n"
        "# ゲームを作るときに書き出されます。直すときは絵を作る道具の表を直して\n"
        "# ください。自分用の設定は user フォルダの graf.prf に書けます。\n"
        "#\n"
        "# F:地形の番号:0x80+行:0x80+列   行はゲームの16色、列はタイルの絵です。\n"
        "# 暗がりや明かりで見た目の変わる地形は、3つの列が並んでいます。\n"
        "\n"
        "# アイテム一覧の色は文字のときと同じです。\n"
        "%:font.prf\n";
    const struct {
        int mode;
        const char *name;
        const char *title;
    } sets[] = {{1, "old", "8x8 のタイル"}, {2, "new", "16x16 のタイル"}, {3, "large", "32x32 のタイル"}};
    for (const auto &set : sets) {
        // Each set's lines follow a condition on $GRAF, so only those of the set in use apply.
        text += std::string("\n# ---- ") + set.title + " ----\n?:[EQU $GRAF " + set.name + "]\n";
        for (int f = 0; f < FEATURE_COUNT; f++) {
            const feature_tile &t = feature_tiles[f];
            text += "F:" + std::to_string(f) + ":" + hex(0x80 + t.row) + ":" + hex(0x80 + glyph_column(t.column, set.mode)) + "\n";
        }
        // draw_player ignores the tint, so row 1 serves as well as any other.
        text += "# プレイヤー\nR:0:" + hex(0x80 + 1) + ":" + hex(0x80 + COL_PLAYER) + "\n";
    }
    // A condition that always holds closes the last set's block.
    text += "\n?:1\n";
    return text;
}
