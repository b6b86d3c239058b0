// The content maker's images and the file writers.
#include "content_canvas.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Draws small images in memory and writes them, along with sounds and text, as complete files. An
// image holds a colour and an opaque flag for each pixel, row by row from the top; the drawing
// functions change both through put_pixel. The binary writers build the whole file in a string
// with the little-endian put16 and put32, and write_bytes then saves it in one go and reports
// success. Bitmap and icon rows are stored bottom-up and padded to four bytes, so those writers
// loop from the last row.
void put16(std::string &out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// Exactly four bytes are written even where unsigned long has 64 bits; higher bits are dropped.
void put32(std::string &out, unsigned long v)
{
    put16(out, static_cast<unsigned>(v & 0xFFFF));
    put16(out, static_cast<unsigned>((v >> 16) & 0xFFFF));
}

bool write_bytes(const std::string &path, const std::string &bytes)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. It also flushes
    // buffered data, so its own failure counts as a failed write.
    return std::fclose(f) == 0 && ok;
}

// Rounds a row up to whole 32-bit units. Ten pixels of 24 bits are 240 bits: 271 / 32 = 8 units,
// or 32 bytes.
int row_bytes(int bits, int width) { return (bits * width + 31) / 32 * 4; }

// The 14-byte file header and the 40-byte information header.
std::string bitmap_headers(int width, int height, int bits, int colours, unsigned long pixel_bytes)
{
    std::string out = "BM";
    // The pixels start after both headers and the colour table of four bytes an entry: 220 colours
    // give 54 + 880 = 934. The caller must append exactly that many colours before the pixels.
    const unsigned long offset = 14 + 40 + 4ul * static_cast<unsigned long>(colours);
    put32(out, offset + pixel_bytes);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<unsigned long>(width));
    put32(out, static_cast<unsigned long>(height));
    put16(out, 1);
    put16(out, static_cast<unsigned>(bits));
    put32(out, 0);
    put32(out, pixel_bytes);
    put32(out, 2835);   // 72 dots an inch
    put32(out, 2835);
    put32(out, static_cast<unsigned long>(colours));
    put32(out, 0);
    return out;
}

// Bitmap colour tables store blue first and end each entry with a zero byte.
void put_colour(std::string &out, rgb c)
{
    out += static_cast<char>(c.b);
    out += static_cast<char>(c.g);
    out += static_cast<char>(c.r);
    out += '\0';
}

// A weighted squared distance in which green counts most and blue least. It is only good for
// comparing; the largest value, 9 * 255 * 255 = 585225, fits an int.
int distance(rgb a, rgb b)
{
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr * 3 + dg * dg * 4 + db * db * 2;
}

}  // namespace

image make_image(int width, int height, rgb fill)
{
    image img;
    img.width = width;
    img.height = height;
    img.pixels.assign(static_cast<std::size_t>(width) * height, fill);
    img.opaque.assign(static_cast<std::size_t>(width) * height, 1);
    return img;
}

void put_pixel(image &img, int x, int y, rgb colour)
{
    // Clipping here lets shapes run over the edges of the image without checks of their own.
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    const std::size_t i = static_cast<std::size_t>(y) * img.width + x;
    img.pixels[i] = colour;
    img.opaque[i] = 1;
}

// Black is stored along with the cleared flag, so the bitmap writers, which ignore the flag,
// output black for the pixel.
void clear_pixel(image &img, int x, int y)
{
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    const std::size_t i = static_cast<std::size_t>(y) * img.width + x;
    img.pixels[i] = {0, 0, 0};
    img.opaque[i] = 0;
}

// x1 and y1 are exclusive: from 2 to 5 fills three columns. An empty or reversed range draws
// nothing.
void fill_rect(image &img, int x0, int y0, int x1, int y1, rgb colour)
{
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++) put_pixel(img, x, y, colour);
    }
}

void fill_circle(image &img, double cx, double cy, double radius, rgb colour)
{
    const int x0 = static_cast<int>(std::floor(cx - radius)), x1 = static_cast<int>(std::ceil(cx + radius));
    const int y0 = static_cast<int>(std::floor(cy - radius)), y1 = static_cast<int>(std::ceil(cy + radius));
    for (int y = y0; y <= y1; y++) {
        for (int x = x0; x <= x1; x++) {
            // The distance is measured from the pixel's centre. A circle at 8, 8 is therefore
            // symmetrical in a 16 by 16 image.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius) put_pixel(img, x, y, colour);
        }
    }
}

// Bresenham's line in integers, for all directions, with both end points drawn. error tracks the
// distance from the ideal line, and a pass may step in x, in y or in both, which gives the
// diagonal moves.
void draw_line(image &img, int x0, int y0, int x1, int y1, rgb colour)
{
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        put_pixel(img, x0, y0, colour);
        if (x0 == x1 && y0 == y1) return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// 100 keeps the colour, less darkens it and more lightens it. A component of 200 at 150 percent
// gives 300, which is held at 255.
rgb shade(rgb colour, int percent)
{
    auto scale = [percent](int v) {
        const int s = v * percent / 100;
        return static_cast<unsigned char>(s > 255 ? 255 : s < 0 ? 0 : s);
    };
    return {scale(colour.r), scale(colour.g), scale(colour.b)};
}

// 0 gives a and 100 gives b; 0 and 200 at 25 percent give 50. Nothing is clamped, so percent has
// to stay between 0 and 100.
rgb mix(rgb a, rgb b, int percent)
{
    auto blend = [percent](int x, int y) { return static_cast<unsigned char>((x * (100 - percent) + y * percent) / 100); };
    return {blend(a.r, b.r), blend(a.g, b.g), blend(a.b, b.b)};
}

// A hash of position and seed rather than a random generator: the same arguments give the same
// value from 0 to 255, so a texture does not depend on drawing order. The arithmetic is unsigned
// because it is meant to wrap.
int noise(int x, int y, int seed)
{
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) & 0xFF);
}

std::vector<rgb> content_palette()
{
    std::vector<rgb> palette;
    for (int r = 0; r < 6; r++) {
        for (int g = 0; g < 6; g++) {
            for (int b = 0; b < 6; b++) {
                palette.push_back({static_cast<unsigned char>(r * 51), static_cast<unsigned char>(g * 51),
                                   static_cast<unsigned char>(b * 51)});
            }
        }
    }
    // The cube already has greys at multiples of 51; these lie about halfway between neighbours,
    // such as 77 between 51 and 102. They bring the palette to 220 entries.
    for (int grey : {26, 77, 128, 179}) {
        const auto v = static_cast<unsigned char>(grey);
        palette.push_back({v, v, v});
    }
    return palette;
}

// The palette may have at most 256 entries, since a pixel is one byte. The opaque flags are not
// stored.
bool write_bitmap_8(const std::string &path, const image &img, const std::vector<rgb> &palette)
{
    const int stride = row_bytes(8, img.width);
    std::string out = bitmap_headers(img.width, img.height, 8, static_cast<int>(palette.size()),
                                     static_cast<unsigned long>(stride) * img.height);
    for (rgb c : palette) put_colour(out, c);
    std::map<unsigned, unsigned char> nearest;   // colour -> palette index, found once
    for (int y = img.height - 1; y >= 0; y--) {
        for (int x = 0; x < img.width; x++) {
            const rgb c = img.pixels[static_cast<std::size_t>(y) * img.width + x];
            // Packs the three components into one number as the map key, so the palette is
            // searched once per distinct colour, not once per pixel.
            const unsigned key = static_cast<unsigned>(c.r) << 16 | c.g << 8 | c.b;
            auto found = nearest.find(key);
            if (found == nearest.end()) {
                unsigned char best = 0;
                for (std::size_t i = 1; i < palette.size(); i++) {
                    // The strict comparison keeps the lower index when two entries are equally
                    // near.
                    if (distance(c, palette[i]) < distance(c, palette[best])) best = static_cast<unsigned char>(i);
                }
                found = nearest.emplace(key, best).first;
            }
            out += static_cast<char>(found->second);
        }
        // Ten pixels make a stride of 12, so two zero bytes follow.
        out.append(static_cast<std::size_t>(stride - img.width), '\0');
    }
    return write_bytes(path, out);
}

bool write_bitmap_24(const std::string &path, const image &img)
{
    const int stride = row_bytes(24, img.width);
    std::string out = bitmap_headers(img.width, img.height, 24, 0, static_cast<unsigned long>(stride) * img.height);
    for (int y = img.height - 1; y >= 0; y--) {
        for (int x = 0; x < img.width; x++) {
            const rgb c = img.pixels[static_cast<std::size_t>(y) * img.width + x];
            out += static_cast<char>(c.b);
            out += static_cast<char>(c.g);
            out += static_cast<char>(c.r);
        }
        out.append(static_cast<std::size_t>(stride - 3 * img.width), '\0');
    }
    return write_bytes(path, out);
}

// Rows of 1-bit pixels, bottom-up, with black and white as the colours.
std::string one_bit_bitmap(int width, int height, const std::vector<std::vector<bool>> &white)
{
    const int stride = row_bytes(1, width);
    std::string out = bitmap_headers(width, height, 1, 2, static_cast<unsigned long>(stride) * height);
    put_colour(out, {0, 0, 0});
    put_colour(out, {255, 255, 255});
    for (int y = height - 1; y >= 0; y--) {
        std::string row(static_cast<std::size_t>(stride), '\0');
        for (int x = 0; x < width; x++) {
            if (white[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) {
                // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1.
                row[static_cast<std::size_t>(x / 8)] = static_cast<char>(row[static_cast<std::size_t>(x / 8)] | (0x80 >> (x % 8)));
            }
        }
        out += row;
    }
    return out;
}

bool write_mask_bitmap(const std::string &path, const image &img)
{
    std::vector<std::vector<bool>> white(static_cast<std::size_t>(img.height), std::vector<bool>(static_cast<std::size_t>(img.width)));
    for (int y = 0; y < img.height; y++) {
        // Transparent pixels become white and opaque ones black.
        for (int x = 0; x < img.width; x++) white[y][x] = !img.opaque[static_cast<std::size_t>(y) * img.width + x];
    }
    return write_bytes(path, one_bit_bitmap(img.width, img.height, white));
}

// Each byte of rows is one row of the pattern, top row first, with its highest bit at the left.
// Columns beyond the eighth stay black, because 0x80 >> 8 is 0.
bool write_pattern_bitmap(const std::string &path, const std::vector<unsigned char> &rows, int width)
{
    const int height = static_cast<int>(rows.size());
    std::vector<std::vector<bool>> white(rows.size(), std::vector<bool>(static_cast<std::size_t>(width)));
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) white[y][x] = rows[static_cast<std::size_t>(y)] & (0x80 >> x);
    }
    return write_bytes(path, one_bit_bitmap(width, height, white));
}

bool write_icon(const std::string &path, const std::vector<image> &images)
{
    std::string out;
    put16(out, 0);
    put16(out, 1);   // an icon
    put16(out, static_cast<unsigned>(images.size()));
    // The bodies are built first because the directory in front of them needs their sizes and
    // offsets.
    std::vector<std::string> bodies;
    for (const image &img : images) {
        std::string body;
        const int mask_stride = row_bytes(1, img.width);
        const unsigned long colour_bytes = 4ul * img.width * img.height;
        put32(body, 40);
        put32(body, static_cast<unsigned long>(img.width));
        put32(body, static_cast<unsigned long>(img.height * 2));   // the colours and the mask
        put16(body, 1);
        put16(body, 32);
        put32(body, 0);
        put32(body, colour_bytes + static_cast<unsigned long>(mask_stride) * img.height);
        // The two resolutions and the two colour counts, which complete the 40 bytes of the
        // header.
        for (int i = 0; i < 4; i++) put32(body, 0);
        for (int y = img.height - 1; y >= 0; y--) {
            for (int x = 0; x < img.width; x++) {
                const std::size_t i = static_cast<std::size_t>(y) * img.width + x;
                const rgb c = img.pixels[i];
                body += static_cast<char>(c.b);
                body += static_cast<char>(c.g);
                body += static_cast<char>(c.r);
                // Transparency is stored twice: as alpha here and as the 1-bit mask after the
                // colours, where a set bit means transparent.
                body += static_cast<char>(img.opaque[i] ? 0xFF : 0x00);
            }
        }
        for (int y = img.height - 1; y >= 0; y--) {
            std::string row(static_cast<std::size_t>(mask_stride), '\0');
            for (int x = 0; x < img.width; x++) {
                if (!img.opaque[static_cast<std::size_t>(y) * img.width + x]) {
                    row[static_cast<std::size_t>(x / 8)] = static_cast<char>(row[static_cast<std::size_t>(x / 8)] | (0x80 >> (x % 8)));
                }
            }
            body += row;
        }
        bodies.push_back(body);
    }
    // The first body follows the 6-byte header and 16 bytes for each image, so two images start at
    // 38.
    unsigned long offset = 6 + 16ul * images.size();
    for (std::size_t i = 0; i < images.size(); i++) {
        // The size field is one byte; a width of 256 becomes 0, which is how the icon format
        // writes 256.
        out += static_cast<char>(images[i].width);
        out += static_cast<char>(images[i].height);
        out += '\0';   // no palette
        out += '\0';
        put16(out, 1);
        put16(out, 32);
        put32(out, bodies[i].size());
        put32(out, offset);
        offset += bodies[i].size();
    }
    for (const std::string &body : bodies) out += body;
    return write_bytes(path, out);
}

bool write_wave(const std::string &path, const std::vector<double> &samples, int rate)
{
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of the 44-byte header remain, plus
    // one byte per sample.
    put32(out, 36 + samples.size());
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);   // plain samples
    put16(out, 1);   // mono
    put32(out, static_cast<unsigned long>(rate));
    // Bytes per second equals the sample rate because a mono 8-bit sample is one byte.
    put32(out, static_cast<unsigned long>(rate));
    put16(out, 1);
    put16(out, 8);
    out += "data";
    put32(out, samples.size());
    for (double s : samples) {
        const double clipped = s > 1.0 ? 1.0 : s < -1.0 ? -1.0 : s;
        // 8-bit wave samples are unsigned with silence at 128, so -1.0 gives 1, 0 gives 128 and
        // 1.0 gives 255.
        out += static_cast<char>(static_cast<int>(128 + clipped * 127));
    }
    return write_bytes(path, out);
}

// The text is written in binary mode, so line ends reach the file exactly as given.
bool write_text_file(const std::string &path, const std::string &text) { return write_bytes(path, text); }
