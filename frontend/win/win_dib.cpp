// From the checked bitmap block to a palette and a device-dependent bitmap.
#include "frontend/win/win_dib.h"

#include <vector>

#include "core/format.h"

namespace {

// Turns a parsed bitmap file into GDI objects held in a dib_record. read_dib_file fills the record
// in order: image, palette, then bitmap. remake_dib_bitmap can later replace the bitmap from the
// image block, which the record keeps for that purpose. release_dib_record ends the record's
// ownership of its handles.
constexpr WORD PALETTE_VERSION = 0x300;

// Selects and realises the palette as a background palette, makes the bitmap from
// the block, then puts the old palette back.
HBITMAP make_dib_bitmap(HDC dc, const dib_image &image, HPALETTE palette, bool background = true)
{
    HPALETTE old = palette ? SelectPalette(dc, palette, background) : nullptr;
    if (palette) RealizePalette(dc);
    const unsigned char *block = image.block.data();
    // The block serves as both header arguments, since the colour table directly follows the
    // 40-byte header.
    HBITMAP bitmap = CreateDIBitmap(dc, reinterpret_cast<const BITMAPINFOHEADER *>(block), CBM_INIT,
                                    block + image.pixel_offset, reinterpret_cast<const BITMAPINFO *>(block),
                                    DIB_RGB_COLORS);
    if (old) SelectPalette(dc, old, TRUE);
    return bitmap;
}

}  // namespace

HPALETTE make_dib_palette(const dib_image &image, bool *stock)
{
    *stock = false;
    if (image.colour_count <= 0) {
        *stock = true;
        return static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    }
    // LOGPALETTE already contains one entry, so the buffer has room for one more than is used.
    std::vector<unsigned char> memory(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * image.colour_count);
    LOGPALETTE *palette = reinterpret_cast<LOGPALETTE *>(memory.data());
    palette->palVersion = PALETTE_VERSION;
    palette->palNumEntries = static_cast<WORD>(image.colour_count);
    for (int i = 0; i < image.colour_count; i++) {
        PALETTEENTRY &entry = palette->palPalEntry[i];
        get_dib_colour(image, i, &entry.peRed, &entry.peGreen, &entry.peBlue);
        entry.peFlags = PC_NOCOLLAPSE;
    }
    return CreatePalette(palette);
}

bool read_dib_file(HWND window, const char *path, dib_record *record)
{
    // Whatever the record held is deleted first, so it must be zeroed or filled by an earlier
    // call, never uninitialised.
    release_dib_record(record);
    const bitmap_read_result result = read_bitmap_file(path, &record->image);
    if (result != bitmap_read_ok) {
        // The formatter's scratch buffer may hold a text of the game's: a buffer of our own.
        char note[PATH_NAME_SIZE + 64];
        format_bounded(note, sizeof note, "%s: %s\n", path, describe_bitmap_result(result));
        OutputDebugStringA(note);
        return false;
    }
    record->palette = make_dib_palette(record->image, &record->stock_palette);
    if (!record->palette) {
        release_dib_record(record);
        return false;
    }
    HDC dc = GetDC(window);
    record->bitmap = make_dib_bitmap(dc, record->image, record->palette);
    ReleaseDC(window, dc);
    if (!record->bitmap) {
        release_dib_record(record);
        return false;
    }
    return true;
}

bool remake_dib_bitmap(HWND window, dib_record *record, HPALETTE palette)
{
    // The bitmap must not be selected into a device context at this point, or GDI would refuse to
    // delete it.
    if (!record->bitmap) return false;
    HDC dc = GetDC(window);
    HBITMAP bitmap = make_dib_bitmap(dc, record->image, palette, false);
    ReleaseDC(window, dc);
    // The old bitmap goes only once the new one exists, so a failure leaves the record usable.
    if (!bitmap) return false;
    DeleteObject(record->bitmap);
    record->bitmap = bitmap;
    return true;
}

void release_dib_record(dib_record *record)
{
    // The stock palette belongs to the system, so only a palette made by CreatePalette is deleted.
    if (record->palette && !record->stock_palette) DeleteObject(record->palette);
    if (record->bitmap) DeleteObject(record->bitmap);
    *record = dib_record{};
}
