// The reader of Windows bitmap files (tile sets, masks, the wallpaper): the file is
// read whole, every field of its headers is checked against the file's size, and the
// result is one block laid out as the Win32 bitmap calls want it: a 40-byte
// information header, the colour table in 4-byte entries, then the pixels. Broken,
// cut or huge files give a result code, never a read past the data. No Win32 here.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

constexpr std::size_t BITMAP_FILE_HEADER_SIZE = 14;
constexpr std::size_t DIB_HEADER_SIZE = 40;       // the information header the block carries
constexpr int BITMAP_SIDE_LIMIT = 16384;          // pixels, each way
constexpr std::size_t BITMAP_PIXEL_BYTES_LIMIT = std::size_t(64) << 20;
constexpr std::size_t BITMAP_READ_CHUNK = 32768;

enum bitmap_read_result {
    bitmap_read_ok,
    bitmap_cannot_open,    // no such file, or it cannot be read
    bitmap_not_a_bitmap,   // no "BM" at the start
    bitmap_bad_header,     // a header field that no bitmap has
    bitmap_unsupported,    // compressed, or a pixel depth the game does not draw
    bitmap_too_large,      // larger than BITMAP_SIDE_LIMIT or BITMAP_PIXEL_BYTES_LIMIT
    bitmap_truncated,      // the file ends before what its headers promise
};

struct dib_image {
    std::vector<unsigned char> block;   // header, colours, pixels
    int width;
    int height;                         // negative: the rows run top down
    int bits_per_pixel;                 // 1, 4, 8, 16, 24 or 32
    int colour_count;                   // 4-byte entries after the header (0 above 8 bits)
    std::size_t pixel_offset;           // where the pixels start in the block
    std::size_t pixel_size;             // bytes of pixels: whole rows padded to 4 bytes
};

// Parses a whole bitmap file held in memory. On failure the image is emptied.
bitmap_read_result parse_bitmap_bytes(const unsigned char *data, std::size_t size, dib_image *image);

// Reads the file (at most the limits above allow) and parses it.
bitmap_read_result read_bitmap_file(const char *path, dib_image *image);

// Reads length bytes in pieces of at most BITMAP_READ_CHUNK: the length, or 0 when
// the stream ended or failed first.
std::size_t read_in_chunks(std::FILE *stream, void *buffer, std::size_t length);

// Colour i of the image's table as red, green and blue.
void get_dib_colour(const dib_image &image, int i, unsigned char *red, unsigned char *green, unsigned char *blue);

// A short English text for a result, for the debug output beside the player's warning.
const char *describe_bitmap_result(bitmap_read_result result);
