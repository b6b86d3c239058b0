// The drawing surface of the Windows program's content maker: an image of red, green
// and blue pixels with a transparency mark each, a few shapes to draw on it, and the
// writers of the files made from it (bitmaps of 1, 8 and 24 bits, icons, waves).
// A build-time tool: it runs on the build machine, never in the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct rgb {
    unsigned char r, g, b;
};

struct image {
    int width = 0, height = 0;
    std::vector<rgb> pixels;             // row 0 at the top
    std::vector<unsigned char> opaque;   // 0 where the picture lets what lies beneath show
};

image make_image(int width, int height, rgb fill);

// Pixels outside the image are ignored.
void put_pixel(image &img, int x, int y, rgb colour);
void clear_pixel(image &img, int x, int y);
// The rectangle [x0, x1) x [y0, y1).
void fill_rect(image &img, int x0, int y0, int x1, int y1, rgb colour);
void fill_circle(image &img, double cx, double cy, double radius, rgb colour);
void draw_line(image &img, int x0, int y0, int x1, int y1, rgb colour);

// The colour at percent of its brightness (100 keeps it).
rgb shade(rgb colour, int percent);
// a with percent of b mixed in.
rgb mix(rgb a, rgb b, int percent);
// A repeatable pseudo-random number 0-255 for a pixel and a seed.
int noise(int x, int y, int seed);

// The palette every 8-bit bitmap of ours uses: a 6x6x6 colour cube and four greys,
// 220 colours in all, so that a 256-colour screen keeps room for the game's own.
std::vector<rgb> content_palette();

// Bottom-up, uncompressed Windows bitmaps. false when the file cannot be written.
bool write_bitmap_8(const std::string &path, const image &img, const std::vector<rgb> &palette);
bool write_bitmap_24(const std::string &path, const image &img);
// 1 bit per pixel, black where the image is opaque and white where it is not: the
// mask that keeps what lies beneath a tile.
bool write_mask_bitmap(const std::string &path, const image &img);
// 1 bit per pixel from rows of bits (bit 7 the leftmost pixel), black 0 and white 1.
bool write_pattern_bitmap(const std::string &path, const std::vector<unsigned char> &rows, int width);

// An icon file with the images (square, 32 bits each, with their masks).
bool write_icon(const std::string &path, const std::vector<image> &images);

// Mono 8-bit sound at the rate, from samples -1.0 to 1.0.
bool write_wave(const std::string &path, const std::vector<double> &samples, int rate);

bool write_text_file(const std::string &path, const std::string &text);
