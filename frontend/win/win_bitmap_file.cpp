// The bitmap reader: the file header, the old 12-byte and the 40-byte (or longer)
// information headers, the colour table widened to 4-byte entries, and the pixels.
#include "frontend/win/win_bitmap_file.h"

#include <cstdint>
#include <cstring>

#include "core/files.h"

namespace {

// Turns the bytes of a bitmap file into a single dib_image block in a uniform layout.
// read_bitmap_file loads the file and passes it to parse_bitmap_bytes, where read_fields gathers
// the values of either header kind. The parser then checks those values against the limits and the
// data size before it allocates the block, so a refused file leaves the image empty.
// get_dib_colour later reads from the rebuilt colour table, not from the file's own.
constexpr std::uint16_t BITMAP_TYPE = 0x4D42;        // "BM"
constexpr std::uint32_t CORE_HEADER_SIZE = 12;
constexpr std::uint32_t LONGEST_HEADER_SIZE = 124;   // the version 5 header
constexpr std::uint32_t UNCOMPRESSED = 0;
// The largest file worth reading: every header, a full colour table and the pixels.
constexpr std::size_t BITMAP_FILE_SIZE_LIMIT =
    BITMAP_FILE_HEADER_SIZE + LONGEST_HEADER_SIZE + 256 * 4 + BITMAP_PIXEL_BYTES_LIMIT;

// The low byte comes first: the bytes 0x42 and 0x4D give 0x42 | 0x4D00 = 0x4D42.
std::uint16_t get_u16(const unsigned char *p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more shifted by
// 24 as an int would run into the sign bit.
std::uint32_t get_u32(const unsigned char *p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void put_u16(unsigned char *p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// put_u16 keeps only the low 16 bits of what it gets, so v can be passed whole for the lower half.
void put_u32(unsigned char *p, std::uint32_t v)
{
    put_u16(p, v);
    put_u16(p + 2, v >> 16);
}

bool is_drawn_depth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// What the headers say, before it is checked against the file.
struct bitmap_fields {
    std::uint32_t pixel_start;   // from the file header; 0 means right after the colours
    std::uint32_t header_size;
    // 64 bits hold both the unsigned 16-bit and the signed 32-bit sizes, and let the lowest 32-bit
    // height be negated without overflow.
    std::int64_t width, height;
    int planes, bits;
    std::uint32_t compression;
    std::uint32_t colours_used;
    std::size_t colour_entry_size;
};

bitmap_read_result read_fields(const unsigned char *data, std::size_t size, bitmap_fields *f)
{
    if (size < 2 || get_u16(data) != BITMAP_TYPE) return bitmap_not_a_bitmap;
    // These 26 bytes cover the header size at offset 14 and every field of the 12-byte header, so
    // the reads up to line end of that branch need no further check.
    if (size < BITMAP_FILE_HEADER_SIZE + CORE_HEADER_SIZE) return bitmap_truncated;
    f->pixel_start = get_u32(data + 10);
    f->header_size = get_u32(data + 14);
    const unsigned char *h = data + BITMAP_FILE_HEADER_SIZE;
    if (f->header_size == CORE_HEADER_SIZE) {
        f->width = get_u16(h + 4);
        f->height = get_u16(h + 6);
        f->planes = get_u16(h + 8);
        f->bits = get_u16(h + 10);
        f->compression = UNCOMPRESSED;
        f->colours_used = 0;
        f->colour_entry_size = 3;
        return bitmap_read_ok;
    }
    // Sizes from 13 to 39 are refused here, so together with the next check all fields up to h +
    // 35 lie inside the data.
    if (f->header_size < DIB_HEADER_SIZE || f->header_size > LONGEST_HEADER_SIZE) return bitmap_bad_header;
    if (size < BITMAP_FILE_HEADER_SIZE + f->header_size) return bitmap_truncated;
    // The cast through a signed 32-bit type is what makes a top-down height come out negative.
    f->width = static_cast<std::int32_t>(get_u32(h + 4));
    f->height = static_cast<std::int32_t>(get_u32(h + 8));
    f->planes = get_u16(h + 12);
    f->bits = get_u16(h + 14);
    f->compression = get_u32(h + 16);
    f->colours_used = get_u32(h + 32);
    f->colour_entry_size = 4;
    return bitmap_read_ok;
}

}  // namespace

bitmap_read_result parse_bitmap_bytes(const unsigned char *data, std::size_t size, dib_image *image)
{
    *image = dib_image{};
    bitmap_fields f;
    const bitmap_read_result read = read_fields(data, size, &f);
    if (read != bitmap_read_ok) return read;

    if (f.planes != 1) return bitmap_bad_header;
    if (!is_drawn_depth(f.bits) || f.compression != UNCOMPRESSED) return bitmap_unsupported;
    if (f.width <= 0 || f.height == 0) return bitmap_bad_header;
    const std::int64_t rows = f.height < 0 ? -f.height : f.height;
    // The sides are limited before they are multiplied: at 32 bits, 16384 by 16384 pixels come to
    // 1 GiB, which fits the 64-bit sums below.
    if (f.width > BITMAP_SIDE_LIMIT || rows > BITMAP_SIDE_LIMIT) return bitmap_too_large;

    // Only images of 8 bits or fewer draw through their colour table; a count beyond
    // what the depth can index is cut to it.
    std::uint32_t colours = 0;
    if (f.bits <= 8) {
        const std::uint32_t most = 1u << f.bits;
        // At 4 bits most is 16: a stated count of 0 or 300 gives 16 colours, a count of 10 stays
        // 10.
        colours = f.colours_used == 0 || f.colours_used > most ? most : f.colours_used;
    }
    const std::uint64_t table_start = BITMAP_FILE_HEADER_SIZE + f.header_size;
    const std::uint64_t table_end = table_start + colours * f.colour_entry_size;
    if (table_end > size) return bitmap_truncated;

    // Rows are padded to 4 bytes; the size stated in the header is not trusted.
    const std::uint64_t stride = (static_cast<std::uint64_t>(f.bits) * static_cast<std::uint64_t>(f.width) + 31) / 32 * 4;
    // A 24-bit image 5 pixels wide has 120 bits in a row, and (120 + 31) / 32 * 4 makes a stride
    // of 16 bytes.
    const std::uint64_t pixels = stride * static_cast<std::uint64_t>(rows);
    if (pixels > BITMAP_PIXEL_BYTES_LIMIT) return bitmap_too_large;
    const std::uint64_t pixel_start = f.pixel_start ? f.pixel_start : table_end;
    // Only a start before the table is refused. A start between table_start and table_end passes,
    // and the last table entries then share their bytes with the pixels.
    if (pixel_start < table_start) return bitmap_bad_header;
    // The sum is made in 64 bits, so a pixel_start near 4 GiB cannot wrap round and pass. The
    // pixel copy at the end relies on this check.
    if (pixel_start + pixels > size) return bitmap_truncated;

    image->width = static_cast<int>(f.width);
    image->height = static_cast<int>(f.height);
    image->bits_per_pixel = f.bits;
    image->colour_count = static_cast<int>(colours);
    // The offset follows the rebuilt block, not the file: 256 colours put the pixels at 40 + 1024
    // = 1064, even when the file had 3-byte entries or a longer header.
    image->pixel_offset = DIB_HEADER_SIZE + colours * 4;
    image->pixel_size = static_cast<std::size_t>(pixels);
    // The zero fill also sets the header fields that are not written below.
    image->block.assign(image->pixel_offset + image->pixel_size, 0);

    unsigned char *header = image->block.data();
    put_u32(header, DIB_HEADER_SIZE);
    put_u32(header + 4, static_cast<std::uint32_t>(image->width));
    put_u32(header + 8, static_cast<std::uint32_t>(image->height));
    put_u16(header + 12, 1);
    put_u16(header + 14, static_cast<std::uint32_t>(f.bits));
    put_u32(header + 16, UNCOMPRESSED);
    put_u32(header + 20, static_cast<std::uint32_t>(pixels));
    put_u32(header + 32, colours);

    // Three-byte entries (blue, green, red) are widened with a zero fourth byte.
    const unsigned char *from = data + table_start;
    unsigned char *to = header + DIB_HEADER_SIZE;
    for (std::uint32_t i = 0; i < colours; i++) {
        std::memcpy(to + 4 * i, from + f.colour_entry_size * i, 3);
        to[4 * i + 3] = 0;
    }
    std::memcpy(header + image->pixel_offset, data + pixel_start, image->pixel_size);
    return bitmap_read_ok;
}

// It is all or nothing: a short piece gives 0, though the buffer may already be partly filled.
// 70000 bytes are read as 32768, 32768 and 4464.
std::size_t read_in_chunks(std::FILE *stream, void *buffer, std::size_t length)
{
    unsigned char *to = static_cast<unsigned char *>(buffer);
    std::size_t done = 0;
    while (done < length) {
        const std::size_t piece = length - done < BITMAP_READ_CHUNK ? length - done : BITMAP_READ_CHUNK;
        if (std::fread(to + done, 1, piece, stream) != piece) return 0;
        done += piece;
    }
    return length;
}

bitmap_read_result read_bitmap_file(const char *path, dib_image *image)
{
    *image = dib_image{};
    std::FILE *stream = open_text_file(path, "rb");
    if (!stream) return bitmap_cannot_open;
    bitmap_read_result result = bitmap_cannot_open;
    long size = -1;
    if (std::fseek(stream, 0, SEEK_END) == 0) size = std::ftell(stream);
    if (size >= 0 && std::fseek(stream, 0, SEEK_SET) == 0) {
        // The size is checked before the vector is made, so a huge file costs no memory.
        if (static_cast<unsigned long>(size) > BITMAP_FILE_SIZE_LIMIT) {
            result = bitmap_too_large;
        } else {
            std::vector<unsigned char> data(static_cast<std::size_t>(size));
            // read_in_chunks returns 0 for a length of 0 as well as for a failure, so an empty
            // file skips it and goes to the parser, which answers bitmap_not_a_bitmap.
            if (data.empty() || read_in_chunks(stream, data.data(), data.size()) == data.size()) {
                result = parse_bitmap_bytes(data.data(), data.size(), image);
            }
        }
    }
    close_text_file(stream);
    return result;
}

// The index is not checked: i must be from 0 to colour_count - 1. Entries are stored blue first.
void get_dib_colour(const dib_image &image, int i, unsigned char *red, unsigned char *green, unsigned char *blue)
{
    const unsigned char *entry = image.block.data() + DIB_HEADER_SIZE + 4 * static_cast<std::size_t>(i);
    *blue = entry[0];
    *green = entry[1];
    *red = entry[2];
}

const char *describe_bitmap_result(bitmap_read_result result)
{
    switch (result) {
    case bitmap_read_ok: return "read";
    case bitmap_cannot_open: return "cannot be opened or read";
    case bitmap_not_a_bitmap: return "not a bitmap file";
    case bitmap_bad_header: return "a header field no bitmap has";
    case bitmap_unsupported: return "compressed, or a pixel depth that is not drawn";
    case bitmap_too_large: return "too large";
    case bitmap_truncated: return "cut short";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}
