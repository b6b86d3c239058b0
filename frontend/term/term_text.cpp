// Text of the terminal front end: CP932 runs turned into glyphs at fixed cells. The
// Unicode form of each double-byte character is looked up once through iconv and
// kept, since the map redraws the same few characters all the time.
#include "frontend/term/term_text.h"

#include <cstring>
#include <iconv.h>

#include "core/string_routines.h"

namespace {

// Cuts CP932 bytes into single bytes and pairs and finds the Unicode form of each. Single bytes
// are computed directly, while pairs go through the pair_forms table, which look_up_pair fills
// through iconv on first use. place_cp932_text adds the cell positions and what to draw there;
// convert_cp932_text_to_utf8 uses the same conversion to build a plain string. A code point of 0
// means "no form" throughout, and each of the two callers chooses its own substitute for it.
constexpr unsigned char FIRST_HALF_WIDTH_KATAKANA = 0xA1;
constexpr unsigned char LAST_HALF_WIDTH_KATAKANA = 0xDF;
constexpr std::uint32_t HALF_WIDTH_KATAKANA_BASE = 0xFF61;   // U+FF61 is byte 0xA1
constexpr unsigned char BLOCK_BYTE = 127;

// Lead bytes 0x81-0x9F and 0xE0-0xFC, packed: 31 + 29 = 60 of them.
constexpr int LEAD_BYTE_COUNT = 60;

// One cached answer. The utf8 field has a terminator only when the form is shorter than four
// bytes, so readers must copy it and add their own.
struct pair_form {
    unsigned char state;   // 0 not looked up yet, 1 found, 2 no Unicode form
    char utf8[4];
    std::uint32_t code_point;
};

// Indexed by packed lead byte and raw second byte. Static storage starts zeroed, which makes every
// entry begin as "not looked up yet".
pair_form pair_forms[LEAD_BYTE_COUNT][256];

// The box-drawing characters of CP932 with a line to the right, and that line.
struct box_fill {
    std::uint32_t box;
    std::uint32_t line;
};
constexpr std::uint32_t LIGHT_LINE = 0x2500;   // ─
constexpr std::uint32_t HEAVY_LINE = 0x2501;   // ━
constexpr box_fill box_fills[] = {
    {0x2500, LIGHT_LINE}, {0x250C, LIGHT_LINE}, {0x2514, LIGHT_LINE}, {0x251C, LIGHT_LINE},   // ─ ┌ └ ├
    {0x252C, LIGHT_LINE}, {0x2534, LIGHT_LINE}, {0x253C, LIGHT_LINE}, {0x2520, LIGHT_LINE},   // ┬ ┴ ┼ ┠
    {0x2530, LIGHT_LINE}, {0x2538, LIGHT_LINE}, {0x2542, LIGHT_LINE},                         // ┰ ┸ ╂
    {0x2501, HEAVY_LINE}, {0x250F, HEAVY_LINE}, {0x2517, HEAVY_LINE}, {0x2523, HEAVY_LINE},   // ━ ┏ ┗ ┣
    {0x2533, HEAVY_LINE}, {0x253B, HEAVY_LINE}, {0x254B, HEAVY_LINE}, {0x251D, HEAVY_LINE},   // ┳ ┻ ╋ ┝
    {0x252F, HEAVY_LINE}, {0x2537, HEAVY_LINE}, {0x253F, HEAVY_LINE},                         // ┯ ┷ ┿
};

// The 0 for characters outside the table is also the fill value for a blank second cell, so the
// result can be stored as it is.
std::uint32_t find_box_fill(std::uint32_t code_point)
{
    for (const box_fill &fill : box_fills) {
        if (fill.box == code_point) return fill.line;
    }
    return 0;
}

// Valid for lead bytes only: 0x81 gives 0, 0x9F gives 30, 0xE0 gives 31 and 0xFC gives 59. Other
// bytes could index outside the table, so test with is_sjis_lead_byte first.
int lead_byte_index(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }

// Expects one complete character as iconv produces it and does not check the continuation bytes.
// E3 80 93 gives 0x3013.
std::uint32_t decode_utf8(const char *text, std::size_t length)
{
    const unsigned char *s = reinterpret_cast<const unsigned char *>(text);
    if (length == 1 && s[0] < 0x80) return s[0];
    if (length == 2) return (static_cast<std::uint32_t>(s[0] & 0x1F) << 6) | (s[1] & 0x3F);
    if (length == 3) return (static_cast<std::uint32_t>(s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    if (length == 4) {
        return (static_cast<std::uint32_t>(s[0] & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6) |
               (s[3] & 0x3F);
    }
    return 0;
}

void encode_utf8(std::uint32_t code_point, char utf8[5])
{
    if (code_point < 0x80) {
        utf8[0] = static_cast<char>(code_point);
        utf8[1] = '\0';
    } else if (code_point < 0x800) {
        utf8[0] = static_cast<char>(0xC0 | (code_point >> 6));
        utf8[1] = static_cast<char>(0x80 | (code_point & 0x3F));
        utf8[2] = '\0';
    } else {
        // Every character of CP932 lies in the Basic Multilingual Plane.
        utf8[0] = static_cast<char>(0xE0 | (code_point >> 12));
        utf8[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        utf8[2] = static_cast<char>(0x80 | (code_point & 0x3F));
        utf8[3] = '\0';
    }
}

// "CP932", never "SHIFT_JIS": the latter turns 0x5C into a yen sign and 0x7E into
// an overline, and shows none of the vendor characters (①, Ⅰ, ㈱ ...).
void look_up_pair(unsigned char first, unsigned char second, pair_form *form)
{
    // Marked as failed before anything is tried, so each early return below leaves the pair
    // remembered as having no form and it is not looked up again.
    form->state = 2;
    static iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) return;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char pair[2] = {static_cast<char>(first), static_cast<char>(second)};
    char *in = pair;
    std::size_t in_left = 2;
    char converted[8];
    char *to = converted;
    std::size_t to_left = sizeof converted;
    if (iconv(converter, &in, &in_left, &to, &to_left) == static_cast<std::size_t>(-1) || in_left != 0) return;
    const std::size_t length = static_cast<std::size_t>(to - converted);
    // A form of exactly four bytes fills the field and gets no terminator.
    if (length < 1 || length > sizeof form->utf8) return;
    form->code_point = decode_utf8(converted, length);
    std::memcpy(form->utf8, converted, length);
    if (length < sizeof form->utf8) form->utf8[length] = '\0';
    form->state = 1;
}

void set_text_glyph(term_glyph *glyph, std::uint32_t code_point)
{
    glyph->kind = glyph_text;
    glyph->code_point = code_point;
    encode_utf8(code_point, glyph->utf8);
}

}  // namespace

// A negative second selects the single-byte path, so a caller with a real second byte must pass it
// as unsigned char. When the result is 0, utf8 holds an empty string.
std::uint32_t convert_cp932_char(unsigned char first, int second, char utf8[5])
{
    utf8[0] = '\0';
    if (second < 0) {
        std::uint32_t code_point = 0;
        // Byte 0xB1 gives 0xFF61 + 0x10 = U+FF71. Control bytes, 127 and the values outside both
        // ranges keep 0.
        if (first >= 0x20 && first < 0x7F) code_point = first;
        else if (first >= FIRST_HALF_WIDTH_KATAKANA && first <= LAST_HALF_WIDTH_KATAKANA)
            code_point = HALF_WIDTH_KATAKANA_BASE + (first - FIRST_HALF_WIDTH_KATAKANA);
        if (code_point) encode_utf8(code_point, utf8);
        return code_point;
    }
    if (!is_sjis_lead_byte(first)) return 0;
    pair_form &form = pair_forms[lead_byte_index(first)][static_cast<unsigned char>(second)];
    if (form.state == 0) look_up_pair(first, static_cast<unsigned char>(second), &form);
    if (form.state != 1) return 0;
    // Copies all four bytes whatever the length; the terminator set next covers a form that uses
    // all of them.
    std::memcpy(utf8, form.utf8, sizeof form.utf8);
    utf8[4] = '\0';
    return form.code_point;
}

int place_cp932_text(const char *bytes, int n, int room, term_glyph *glyphs)
{
    int count = 0;
    int i = 0;
    // Each pass consumes at least one byte, so n glyphs are enough. With n = 4, a pair, one letter
    // and a lead byte give glyphs at columns 0, 2 and 3, the last one reading bytes[4].
    while (i < n && i < room) {
        term_glyph &glyph = glyphs[count++];
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        glyph.column = i;
        glyph.cells = 1;
        glyph.code_point = 0;
        glyph.utf8[0] = '\0';
        glyph.fill = 0;

        if (is_sjis_lead_byte(b)) {
            if (i + 1 >= room) {
                glyph.kind = glyph_blank;   // its second byte would lie past the row
                i++;
                continue;
            }
            char utf8[5];
            const std::uint32_t code_point = convert_cp932_char(b, static_cast<unsigned char>(bytes[i + 1]), utf8);
            // A pair without a Unicode form still occupies two cells, so the columns after it stay
            // in place.
            set_text_glyph(&glyph, code_point ? code_point : TERM_UNKNOWN_PAIR_GLYPH);
            glyph.cells = 2;
            glyph.fill = find_box_fill(glyph.code_point);
            i += 2;
            continue;
        }

        char utf8[5];
        const std::uint32_t code_point = convert_cp932_char(b, -1, utf8);
        // Blank and block glyphs keep the zero code point and empty utf8 set at the top of the
        // loop.
        if (code_point) set_text_glyph(&glyph, code_point);
        else glyph.kind = b == BLOCK_BYTE ? glyph_block : glyph_blank;
        i++;
    }
    return count;
}

std::string convert_cp932_text_to_utf8(const char *text)
{
    std::string out;
    char utf8[5];
    // The loop header has no step: the body advances by one byte or by two.
    for (const unsigned char *s = reinterpret_cast<const unsigned char *>(text); *s;) {
        if (is_sjis_lead_byte(*s)) {
            // Without this test the two-byte step would jump over the terminator and read on past
            // the text.
            if (!s[1]) {
                out += '?';
                break;
            }
            out += convert_cp932_char(s[0], s[1], utf8) ? utf8 : "?";
            s += 2;
            continue;
        }
        // The conversion returns 0 for control bytes, which would turn line feeds into '?'.
        if (*s < 0x20) out += static_cast<char>(*s);
        else out += convert_cp932_char(*s, -1, utf8) ? utf8 : "?";
        s++;
    }
    return out;
}
