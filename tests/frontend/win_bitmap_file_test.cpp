// Tests of the bitmap reader: good files of every header form, and broken ones (cut
// short, wrong sizes, huge dimensions, fields no bitmap has), which give a result code
// and never a read past the data.
#include "frontend/win/win_bitmap_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using bytes = std::vector<unsigned char>;

// Stores the low 16 bits of v, low byte first, and drops the rest: 0x1234 becomes 34 12. Both
// bytes must already exist in b, since the index is not checked.
void put16(bytes &b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}

// Writes the low half first. put16 drops what lies above 16 bits, so v needs no mask. A negative
// number cast to unsigned lands in two's complement: -3 becomes FD FF FF FF.
void put32(bytes &b, std::size_t at, std::uint32_t v)
{
    put16(b, at, v);
    put16(b, at + 2, v >> 16);
}

std::uint32_t get32(const bytes &b, std::size_t at)
{
    // The top byte is widened before its shift because a byte promotes to int, and 0x80 or more
    // shifted by 24 would not fit there.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// What a test bitmap is made of; the fields a broken file gets wrong are set apart.
struct bitmap_spec {
    // Any value but 12 makes make_bitmap use the longer field layout with 4-byte colours.
    std::uint32_t header_size = 40;   // 12 for the old form
    std::int32_t width = 4;
    // A negative height means rows stored top down; make_bitmap writes pixels for its magnitude.
    std::int32_t height = 2;
    int bits = 8;
    int colours = 3;                  // entries written to the file
    // Kept apart from colours so that a header can promise more entries than the file holds. The
    // 12-byte header has no such field, so there the value is not written.
    std::uint32_t colours_used = 3;   // what the header claims
    std::uint32_t compression = 0;
    // Goes into the header unchecked; the pixels really written are counted by row_bytes.
    std::uint32_t stated_size = 0;
    int planes = 1;
    bool pixel_offset = true;         // give the pixel start in the file header
};

// Rounds a row up to whole 32-bit units: 5 pixels of 4 bits are 20 bits, (20 + 31) / 32 = 1 unit,
// 4 bytes. The product is unsigned, so a negative width would wrap; make_bitmap calls this only
// for widths above 0.
std::uint32_t row_bytes(const bitmap_spec &s) { return (static_cast<std::uint32_t>(s.bits) * s.width + 31) / 32 * 4; }

// Lays out the 14-byte file header, the info header, the colours and the pixels without gaps. The
// default spec puts the colours at 54 and the pixels at 66, and with 2 rows of 4 bytes the file is
// 74 bytes long.
bytes make_bitmap(const bitmap_spec &s)
{
    const std::size_t entry = s.header_size == 12 ? 3 : 4;
    const std::size_t table = 14 + s.header_size;
    const std::size_t pixels = table + entry * s.colours;
    // Sizes no image has get no pixels: the header alone is under test.
    const bool sized = s.width > 0 && s.bits > 0;
    // Zero height needs no case in sized, since zero rows already give zero pixel bytes.
    const std::uint32_t rows = static_cast<std::uint32_t>(s.height < 0 ? -s.height : s.height);
    // The zero fill stands for the header fields that are not written below.
    bytes b(pixels + (sized ? row_bytes(s) * rows : 0), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, s.pixel_offset ? static_cast<std::uint32_t>(pixels) : 0);
    put32(b, 14, s.header_size);
    if (s.header_size == 12) {
        // The old form has 16-bit sizes and no place for compression, stated size or colour count,
        // so those parts of the spec have no effect here.
        put16(b, 18, static_cast<std::uint32_t>(s.width));
        put16(b, 20, static_cast<std::uint32_t>(s.height));
        put16(b, 22, static_cast<std::uint32_t>(s.planes));
        put16(b, 24, static_cast<std::uint32_t>(s.bits));
    } else {
        // These offsets count the 14 bytes of the file header. The block made by the reader starts
        // after them, so the pixel size written at 34 is looked up at 20 there, and the colour
        // count at 46 is looked up at 32.
        put32(b, 18, static_cast<std::uint32_t>(s.width));
        put32(b, 22, static_cast<std::uint32_t>(s.height));
        put16(b, 26, static_cast<std::uint32_t>(s.planes));
        put16(b, 28, static_cast<std::uint32_t>(s.bits));
        put32(b, 30, s.compression);
        put32(b, 34, s.stated_size);
        put32(b, 46, s.colours_used);
    }
    for (int i = 0; i < s.colours; i++) {
        // The three channels start 10 apart and rise with the index, so swapped channels or a
        // shifted entry show up: entry 2 is blue 12, green 22, red 32.
        b[table + entry * i] = static_cast<unsigned char>(10 + i);        // blue
        b[table + entry * i + 1] = static_cast<unsigned char>(20 + i);    // green
        b[table + entry * i + 2] = static_cast<unsigned char>(30 + i);    // red
        // A value other than 0, so that a test can tell whether the reader clears this byte or
        // copies it.
        if (entry == 4) b[table + entry * i + 3] = 0xEE;
    }
    // Each pixel byte is the low byte of its own file offset, so a copy from the wrong place gives
    // other values: the default file has 66 first and 73 last.
    for (std::size_t i = pixels; i < b.size(); i++) b[i] = static_cast<unsigned char>(i);
    return b;
}

bitmap_read_result parse(const bytes &b, dib_image *image)
{
    return parse_bitmap_bytes(b.data(), b.size(), image);
}

TEST(WinBitmapFile, ReadsAnEightBitImageIntoOneBlock)
{
    const bitmap_spec spec;
    const bytes file = make_bitmap(spec);
    dib_image image;
    ASSERT_EQ(parse(file, &image), bitmap_read_ok);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.bits_per_pixel, 8);
    EXPECT_EQ(image.colour_count, 3);
    EXPECT_EQ(image.pixel_offset, DIB_HEADER_SIZE + 3 * 4);
    EXPECT_EQ(image.pixel_size, 8u);
    ASSERT_EQ(image.block.size(), image.pixel_offset + image.pixel_size);
    EXPECT_EQ(get32(image.block, 0), 40u);
    // The file states a size of 0, so the 8 cannot have been copied from it.
    EXPECT_EQ(get32(image.block, 20), 8u) << "the pixel size as computed";
    EXPECT_EQ(get32(image.block, 32), 3u);
    unsigned char r, g, b;
    get_dib_colour(image, 2, &r, &g, &b);
    EXPECT_EQ(r, 32);
    EXPECT_EQ(g, 22);
    EXPECT_EQ(b, 12);
    EXPECT_EQ(image.block[DIB_HEADER_SIZE + 3], 0) << "the fourth byte of an entry is 0";
    // 14 + 40 + 12 = 66. Comparing the first and last pixel bytes catches a copy that starts or
    // ends in the wrong place.
    const std::size_t pixels_in_file = 14 + 40 + 3 * 4;
    EXPECT_EQ(image.block[image.pixel_offset], file[pixels_in_file]);
    EXPECT_EQ(image.block.back(), file.back());
}

TEST(WinBitmapFile, WidensTheOldHeaderAndItsThreeByteColours)
{
    bitmap_spec spec;
    spec.header_size = 12;
    // The old header carries no colour count, so the 16 entries expected below must follow from
    // the depth of 4 bits.
    spec.bits = 4;
    spec.colours = 16;
    spec.width = 5;
    const bytes file = make_bitmap(spec);
    dib_image image;
    ASSERT_EQ(parse(file, &image), bitmap_read_ok);
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.colour_count, 16);
    EXPECT_EQ(image.pixel_size, 8u) << "4 bytes a row, padded";
    // Entries are 3 bytes apart in the file and 4 in the block, so a straight copy would already
    // be wrong at entry 1.
    for (int i = 0; i < 16; i++) {
        unsigned char r, g, b;
        get_dib_colour(image, i, &r, &g, &b);
        EXPECT_EQ(r, 30 + i);
        EXPECT_EQ(g, 20 + i);
        EXPECT_EQ(b, 10 + i);
        EXPECT_EQ(image.block[DIB_HEADER_SIZE + 4 * i + 3], 0);
    }
}

TEST(WinBitmapFile, ReadsOtherGoodForms)
{
    // 24 bits, top-down rows, no colour table.
    bitmap_spec deep;
    deep.bits = 24;
    deep.colours = 0;
    deep.colours_used = 0;
    deep.height = -3;
    // One image serves all the parses in this test, so each of them must also replace what the one
    // before left behind.
    dib_image image;
    ASSERT_EQ(parse(make_bitmap(deep), &image), bitmap_read_ok);
    EXPECT_EQ(image.height, -3);
    EXPECT_EQ(image.colour_count, 0);
    // 4 pixels of 24 bits are 96 bits, 12 bytes a row, and the height of -3 counts as 3 rows.
    EXPECT_EQ(image.pixel_size, 12u * 3);

    // A colour table beside a 16-bit image is skipped.
    bitmap_spec high;
    high.bits = 16;
    high.colours = 5;
    high.colours_used = 5;
    ASSERT_EQ(parse(make_bitmap(high), &image), bitmap_read_ok);
    EXPECT_EQ(image.colour_count, 0);

    // No used-colour count: the depth's full table.
    bitmap_spec full;
    full.bits = 1;
    full.colours = 2;
    full.colours_used = 0;
    ASSERT_EQ(parse(make_bitmap(full), &image), bitmap_read_ok);
    EXPECT_EQ(image.colour_count, 2);

    // A longer (version 5) header: the colours come after all of it.
    bitmap_spec v5;
    // The colours now start at 14 + 124 = 138. A reader that skipped only 40 bytes would find
    // zeros at 54 instead of the red 30.
    v5.header_size = 124;
    ASSERT_EQ(parse(make_bitmap(v5), &image), bitmap_read_ok);
    unsigned char r, g, b;
    get_dib_colour(image, 0, &r, &g, &b);
    EXPECT_EQ(r, 30);

    // No pixel start in the file header: the pixels follow the colours.
    bitmap_spec no_offset;
    no_offset.pixel_offset = false;
    ASSERT_EQ(parse(make_bitmap(no_offset), &image), bitmap_read_ok);

    // A 4-bit image whose header states more pixels than the file holds uses what
    // its size needs.
    bitmap_spec stated;
    stated.bits = 4;
    stated.colours = 16;
    stated.colours_used = 16;
    // A row of 16 bits takes 4 bytes, so the header claims 16 bytes while the file holds the 8
    // that the image needs.
    stated.stated_size = 2 * row_bytes(stated) * 2;
    ASSERT_EQ(parse(make_bitmap(stated), &image), bitmap_read_ok);
    EXPECT_EQ(image.pixel_size, row_bytes(stated) * 2);
}

TEST(WinBitmapFile, ACountOfColoursBeyondTheDepthIsCut)
{
    bitmap_spec spec;
    spec.colours = 256;
    spec.colours_used = 100000;
    dib_image image;
    ASSERT_EQ(parse(make_bitmap(spec), &image), bitmap_read_ok);
    EXPECT_EQ(image.colour_count, 256);

    // The claim is again cut to 256 entries, which take 1024 bytes, but after the header the file
    // has only 64 bytes of colours and 8 of pixels.
    spec.colours = 16;
    spec.colours_used = 100000;
    EXPECT_EQ(parse(make_bitmap(spec), &image), bitmap_truncated) << "256 entries promised, 16 there";
}

struct broken_case {
    // Printed when a check fails, as the cases share one loop and would otherwise look alike.
    const char *what;
    bitmap_spec spec;
    bitmap_read_result result;
};

TEST(WinBitmapFile, BrokenHeadersGiveAResultNeverAnImage)
{
    std::vector<broken_case> cases;
    // Each case starts from the good default spec and changes one field, so the result can be
    // traced to that field. The parameter is auto because every lambda has a type of its own.
    auto add = [&](const char *what, bitmap_read_result result, auto change) {
        bitmap_spec s;
        change(s);
        cases.push_back({what, s, result});
    };
    add("zero width", bitmap_bad_header, [](bitmap_spec &s) { s.width = 0; });
    add("negative width", bitmap_bad_header, [](bitmap_spec &s) { s.width = -4; });
    add("zero height", bitmap_bad_header, [](bitmap_spec &s) { s.height = 0; });
    add("two planes", bitmap_bad_header, [](bitmap_spec &s) { s.planes = 2; });
    add("a 20-byte header", bitmap_bad_header, [](bitmap_spec &s) { s.header_size = 20; });
    // make_bitmap really writes a header of 200 bytes, so the refusal is due to the size and not
    // to missing data.
    add("a header longer than any", bitmap_bad_header, [](bitmap_spec &s) { s.header_size = 200; });
    add("7 bits", bitmap_unsupported, [](bitmap_spec &s) { s.bits = 7; });
    add("0 bits", bitmap_unsupported, [](bitmap_spec &s) { s.bits = 0; });
    add("run-length coded", bitmap_unsupported, [](bitmap_spec &s) { s.compression = 1; });
    add("bit fields", bitmap_unsupported, [](bitmap_spec &s) { s.compression = 3; });
    for (const broken_case &c : cases) {
        // A fresh image for each case, so that the check for an empty block cannot be upset by an
        // earlier parse.
        dib_image image;
        EXPECT_EQ(parse(make_bitmap(c.spec), &image), c.result) << c.what;
        EXPECT_TRUE(image.block.empty()) << c.what;
    }
}

TEST(WinBitmapFile, HugeDimensionsAreRefusedBeforeAnyAllocation)
{
    // The headers alone: the pixels they promise are never there.
    const std::int32_t sides[][2] = {{100000, 2}, {2, 100000}, {2, -100000}, {16384, 16384}, {0x7FFFFFFF, 0x7FFFFFFF}};
    for (const auto &side : sides) {
        bitmap_spec s;
        s.width = 1;
        s.height = 1;
        bytes file = make_bitmap(s);
        // The sizes are patched into a finished 1x1 file because make_bitmap would otherwise
        // allocate the pixels itself. The expected result is too large and not truncated, so the
        // size must be judged before the missing pixels are noticed.
        put32(file, 18, static_cast<std::uint32_t>(side[0]));
        put32(file, 22, static_cast<std::uint32_t>(side[1]));
        // At 32 bits a row takes 65536 bytes, and 16384 rows make 1073741824.
        if (side[0] == 16384) put16(file, 28, 32);
        dib_image image;
        EXPECT_EQ(parse(file, &image), bitmap_too_large) << side[0] << "x" << side[1];
    }
}

TEST(WinBitmapFile, EveryCutOfAGoodFileFailsCleanly)
{
    bitmap_spec spec;
    spec.width = 9;
    spec.height = 3;
    const bytes file = make_bitmap(spec);
    for (std::size_t n = 0; n < file.size(); n++) {
        // Copying the first n bytes into a vector of their own makes a read past n leave the
        // vector, where a memory checker can see it; within the whole file it would go unnoticed.
        const bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        dib_image image;
        const bitmap_read_result result = parse(cut, &image);
        EXPECT_NE(result, bitmap_read_ok) << n;
        // With fewer than 2 bytes the signature is incomplete. From 2 bytes on, a cut in the
        // headers, the colours or the pixels must give the same result.
        EXPECT_EQ(result, n < 2 ? bitmap_not_a_bitmap : bitmap_truncated) << n;
    }
}

TEST(WinBitmapFile, APixelStartOutsideTheDataIsRefused)
{
    bytes file = make_bitmap(bitmap_spec{});
    dib_image image;
    // This start is one past the last byte, the smallest offset with no pixel byte at all.
    put32(file, 10, static_cast<std::uint32_t>(file.size()));
    EXPECT_EQ(parse(file, &image), bitmap_truncated);
    put32(file, 10, 0xFFFFFFF0u);
    EXPECT_EQ(parse(file, &image), bitmap_truncated);
    // Offset 20 lies in the info header, which covers bytes 14 to 53. The 8 pixel bytes would fit
    // in the file from there, so the result is a bad header and not a truncation.
    put32(file, 10, 20);
    EXPECT_EQ(parse(file, &image), bitmap_bad_header) << "pixels inside the header";
}

TEST(WinBitmapFile, NotABitmap)
{
    bytes file = make_bitmap(bitmap_spec{});
    file[0] = 'P';
    dib_image image;
    EXPECT_EQ(parse(file, &image), bitmap_not_a_bitmap);
    // With length 0 the reader must decide before it touches the pointer.
    EXPECT_EQ(parse_bitmap_bytes(nullptr, 0, &image), bitmap_not_a_bitmap);
}

class WinBitmapFileOnDisk : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run at the same time off each other's file.
    fs::path path = fs::temp_directory_path() /
                    ("tarnwelkin_win_bitmap_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bmp");
    // Removing a file that does not exist is no error, so a test need not have written one.
    void TearDown() override { fs::remove(path); }
    void write(const bytes &b)
    {
        // Binary mode keeps bytes that equal a line feed from being translated on platforms that
        // do so.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
    }
};

TEST_F(WinBitmapFileOnDisk, ReadsAFileInPieces)
{
    bitmap_spec spec;
    spec.bits = 24;
    spec.colours = 0;
    spec.colours_used = 0;
    spec.width = 300;
    spec.height = 100;   // 90000 bytes of pixels: several pieces
    const bytes file = make_bitmap(spec);
    write(file);
    dib_image image;
    ASSERT_EQ(read_bitmap_file(path.string().c_str(), &image), bitmap_read_ok);
    EXPECT_EQ(image.pixel_size, 900u * 100);
    // The last byte is at offset 90053, whose low byte is 197, so a tail left at zero would fail
    // here.
    EXPECT_EQ(image.block.back(), file.back());
}

TEST_F(WinBitmapFileOnDisk, MissingAndEmptyFiles)
{
    dib_image image;
    EXPECT_EQ(read_bitmap_file(path.string().c_str(), &image), bitmap_cannot_open);
    write({});
    EXPECT_EQ(read_bitmap_file(path.string().c_str(), &image), bitmap_not_a_bitmap);
}

TEST_F(WinBitmapFileOnDisk, ReadsInChunksUntilTheStreamEnds)
{
    // Ten bytes more than one chunk, so a second and shorter piece is needed.
    write(bytes(BITMAP_READ_CHUNK + 10, 7));
    std::FILE *stream = std::fopen(path.string().c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    bytes buffer(BITMAP_READ_CHUNK + 20);
    EXPECT_EQ(read_in_chunks(stream, buffer.data(), BITMAP_READ_CHUNK + 10), BITMAP_READ_CHUNK + 10);
    std::rewind(stream);
    // Asks for 10 bytes more than the file has. The result is 0 and not the count that was read,
    // so a caller cannot mistake part of the data for all of it.
    EXPECT_EQ(read_in_chunks(stream, buffer.data(), BITMAP_READ_CHUNK + 20), 0u) << "a short read";
    std::fclose(stream);
}

}  // namespace
