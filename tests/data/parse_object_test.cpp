// The "object" file: the fields each line fills, the allocation pairs, every error with
// its line and record, the ranges held at load, and the byte layout of its cache.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/colors.h"
#include "data/data_records.h"
#include "data/data_state.h"
#include "data/parse_object.h"
#include "support/data_test_support.h"

namespace {

// Runs short object texts through the parser that the install hooks put into a header, then reads
// the results back from the header's record table and its name and text blocks. The parser also
// leaves a line number and a record number in globals, which hold only the latest run and so are
// checked before the next. The later tests call the header's encode, decode and check hooks
// directly, the first two on a hand-filled record and the last on parsed records that are damaged
// one at a time.
constexpr int KINDS = 8;

class ObjectFile : public data_test::data_file_parse_test {
protected:
    // Gives each test blocks roomy enough that only a test asking for smaller ones runs out of
    // space.
    void SetUp() override { make_header(4096, 4096); }

    void make_header(std::uint32_t names, std::uint32_t texts)
    {
        // With KINDS at 8 the valid indices are 0 to 7, which is why N:8 serves as the index past
        // the table.
        make_file_header(install_object_hooks, KINDS, OBJECT_RECORD_SIZE, names, texts);
    }
    const object_entry &kind(int i) const { return static_cast<const object_entry *>(head.info)[i]; }
    // Records hold byte offsets into a shared block of NUL-terminated strings, so the text must be
    // looked up here before it can be compared.
    std::string name_at(std::uint32_t offset) const { return head.names + offset; }
    std::string text_at(std::uint32_t offset) const { return head.texts + offset; }
};

TEST_F(ObjectFile, EachLineFillsItsFields)
{
    // The two J:D lines must join with nothing between them, while the D line is accepted and
    // leaves no trace in the text. The closing N:6 record has no J:N line, to show the fallback
    // name.
    ASSERT_EQ(parse("N:5:Dagger\n"
                    "J:N:短剣\n"
                    "J:D:刃渡りの\n"
                    "J:D:短い剣。\n"
                    "D:An English line, not kept.\n"
                    "G:|:W\n"
                    "I:23:1:-2\n"
                    "W:3:4:12:70000\n"
                    "P:7:2d5:1:-2:3\n"
                    "F:SLAY_EVIL | SLAY_UNDEAD\n"
                    "F:THROWING\n"
                    "N:6:Spear\n"),
              0);
    const object_entry &k = kind(5);
    EXPECT_EQ(name_at(k.name), "Dagger");
    EXPECT_EQ(name_at(k.japanese_name), "短剣");
    EXPECT_EQ(text_at(k.text), "刃渡りの短い剣。");
    EXPECT_EQ(k.symbol, '|');
    EXPECT_EQ(k.color, parse_color_letter('W'));
    EXPECT_EQ(k.tval, 23);
    EXPECT_EQ(k.sval, 1);
    EXPECT_EQ(k.pval, -2);
    EXPECT_EQ(k.level, 3);
    EXPECT_EQ(k.extra, 4);
    EXPECT_EQ(k.weight, 12);
    EXPECT_EQ(k.cost, 70000);
    EXPECT_EQ(k.ac, 7);
    EXPECT_EQ(k.damage_dice, 2);
    EXPECT_EQ(k.damage_sides, 5);
    EXPECT_EQ(k.to_h, 1);
    EXPECT_EQ(k.to_d, -2);
    EXPECT_EQ(k.to_a, 3);
    // The two F lines add to one set: the slay flags land in bits 17 and 18 of word 0 and THROWING
    // in bit 20 of word 2.
    EXPECT_EQ(k.flags[0], (1u << 17) | (1u << 18));
    EXPECT_EQ(k.flags[1], 0u);
    EXPECT_EQ(k.flags[2], 1u << 20);
    // Without a J:N line the Japanese name is the name; nothing is set at run time.
    EXPECT_EQ(kind(6).japanese_name, kind(6).name);
    EXPECT_EQ(name_at(kind(6).name), "Spear");
    EXPECT_EQ(k.shown_color + k.shown_symbol + k.flavor + k.aware + k.tried + k.squelch + k.runtime_flags, 0);
}

TEST_F(ObjectFile, FlagListsTakeBlanksAndBarsAlike)
{
    ASSERT_EQ(parse("N:1:a\nF:SLAY_EVIL | SLAY_UNDEAD\n"
                    "N:2:b\nF:SLAY_EVIL|SLAY_UNDEAD\n"
                    "N:3:c\nF:  SLAY_EVIL||  SLAY_UNDEAD |\n"),
              0);
    // Without this check the two comparisons below would also pass if no flag had been set at all.
    EXPECT_NE(kind(1).flags[0], 0u);
    EXPECT_EQ(kind(2).flags[0], kind(1).flags[0]);
    EXPECT_EQ(kind(3).flags[0], kind(1).flags[0]);
}

TEST_F(ObjectFile, AllocationPairsTakeAChanceOfOneUnlessPositive)
{
    // In record 1 the chance is zero, then missing, and both become 1. In record 2 the -3 also
    // becomes 1, and the trailing colon adds no fourth pair. An A line with nothing after it is
    // valid and fills no pair.
    ASSERT_EQ(parse("N:1:a\nA:5/0:30\nN:2:b\nA:0/4:10/-3:127/100:\nN:3:c\nA:\n"), 0);
    EXPECT_EQ(kind(1).allocation_depth[0], 5);
    EXPECT_EQ(kind(1).allocation_chance[0], 1);
    EXPECT_EQ(kind(1).allocation_depth[1], 30);
    EXPECT_EQ(kind(1).allocation_chance[1], 1);
    // The default chance of 1 applies only to pairs that were written; an unused slot keeps 0.
    EXPECT_EQ(kind(1).allocation_chance[2], 0);
    const byte depths[] = {0, 10, 127, 0}, chances[] = {4, 1, 100, 0};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(kind(2).allocation_depth[i], depths[i]) << i;
        EXPECT_EQ(kind(2).allocation_chance[i], chances[i]) << i;
    }
    EXPECT_EQ(kind(3).allocation_chance[0], 0);
}

struct error_case {
    const char *what;
    const char *body;   // after the version line
    int code, line, record;
};

TEST_F(ObjectFile, EachErrorComesWithItsLineAndRecord)
{
    // Many of the code 8 cases sit one step past a limit, such as level 128 or scroll sval 50. The
    // to-hit of 99999999999 does not fit 32 bits either, so it must be refused rather than wrapped
    // into range. A repeated index counts as out of order, and the record reported is then the
    // earlier, accepted one.
    const error_case cases[] = {
        {"line before the first record", "G:&:w\n", 3, 2, -1},
        {"empty name", "N:1:\n", 1, 2, -1},
        {"index out of order", "N:3:a\nN:3:b\n", 4, 3, 3},
        {"index past the table", "N:8:a\n", 14, 2, -1},
        {"unknown letter", "N:1:a\nM:1\n", 6, 3, 1},
        {"unknown J line", "N:1:a\nJ:X:b\n", 6, 3, 1},
        {"glyph without colour", "N:1:a\nG:&\n", 1, 3, 1},
        {"unknown colour", "N:1:a\nG:&:Q\n", 1, 3, 1},
        {"info short", "N:1:a\nI:23:1\n", 1, 3, 1},
        {"weight short", "N:1:a\nW:1:0:12\n", 1, 3, 1},
        {"power without dice", "N:1:a\nP:0:1:0:0:0\n", 1, 3, 1},
        {"unknown flag", "N:1:a\nF:SLAY_EVIL | GLOWING\n", 5, 3, 1},
        // The '|' after a first byte reads as its second byte, but still ends the name.
        {"known flag with a stray first byte", "N:1:a\nF:SLAY_EVIL\x88| SLAY_UNDEAD\n", 5, 3, 1},
        {"monster flag", "N:1:a\nF:UNIQUE\n", 5, 3, 1},
        {"fifth allocation", "N:1:a\nA:1/1:2/1:3/1:4/1:5/1\n", 11, 3, 1},
        {"level too deep", "N:1:a\nW:128:0:1:1\n", 8, 3, 1},
        {"negative level", "N:1:a\nW:-1:0:1:1\n", 8, 3, 1},
        {"allocation too deep", "N:1:a\nA:5/1:128/1\n", 8, 3, 1},
        {"negative depth", "N:1:a\nA:-1/1\n", 8, 3, 1},
        {"tval past a byte", "N:1:a\nI:256:0:0\n", 8, 3, 1},
        {"sval past a byte", "N:1:a\nI:23:300:0\n", 8, 3, 1},
        {"scroll without a title", "N:1:a\nI:70:50:0\n", 8, 3, 1},
        {"magic book past the realm", "N:1:a\nI:90:9:0\n", 8, 3, 1},
        {"prayer book past the realm", "N:1:a\nI:91:9:0\n", 8, 3, 1},
        {"rod without recharge time", "N:1:a\nI:66:3:0\n", 8, 3, 1},
        {"pval past 16 bits", "N:1:a\nI:23:1:32768\n", 8, 3, 1},
        {"weight past 16 bits", "N:1:a\nW:1:0:40000:1\n", 8, 3, 1},
        {"extra past a byte", "N:1:a\nW:1:256:1:1\n", 8, 3, 1},
        {"dice past a byte", "N:1:a\nP:0:256d1:0:0:0\n", 8, 3, 1},
        {"armour past 16 bits", "N:1:a\nP:-32769:1d1:0:0:0\n", 8, 3, 1},
        {"to-hit past 16 bits", "N:1:a\nP:0:1d1:99999999999:0:0\n", 8, 3, 1},
        {"chance past a byte", "N:1:a\nA:5/256\n", 8, 3, 1},
    };
    for (const error_case &c : cases) {
        // Each case needs an empty table, or the records of the case before would affect the index
        // order and the reported record.
        make_header(4096, 4096);
        EXPECT_EQ(parse(c.body), c.code) << c.what;
        EXPECT_EQ(data_file_line_number, c.line) << c.what;
        EXPECT_EQ(data_file_error_record, c.record) << c.what;
        free_data_file(&head);
    }
}

TEST_F(ObjectFile, FullBlocksAreOutOfMemory)
{
    make_header(16, 4096);
    EXPECT_EQ(parse("N:1:a\nN:2:a much longer name\n"), 7);
    EXPECT_EQ(data_file_line_number, 3);
    free_data_file(&head);
    make_header(4096, 16);
    EXPECT_EQ(parse("N:1:a\nJ:D:short\nJ:D:and a good deal more\n"), 7);
    EXPECT_EQ(data_file_line_number, 4);
}

TEST_F(ObjectFile, ValuesAtTheEdgesOfTheirRangesPass)
{
    // These are the accepted neighbours of refused values above: level and depth 127 against 128,
    // scroll sval 49 against 50, magic book sval 8 against 9, and a rod pval of 1 against 0.
    ASSERT_EQ(parse("N:1:a\nW:127:0:1:1\nA:127/1:0/1\n"
                    "N:2:b\nI:70:49:0\nN:3:c\nI:90:8:0\nN:4:d\nI:91:0:0\nN:5:e\nI:66:29:1\n"),
              0);
    EXPECT_EQ(kind(1).level, 127);
    EXPECT_EQ(kind(2).sval, 49);
    EXPECT_EQ(kind(5).pval, 1);
}

void put_le(byte *out, int at, std::uint32_t value, int width)
{
    // Shifting writes the lowest byte first whatever the host's byte order: 0xFFFE with width 2
    // becomes FE, FF. The caller must keep at + width within the buffer.
    for (int i = 0; i < width; i++) out[at + i] = static_cast<byte>(value >> (8 * i));
}

TEST_F(ObjectFile, CacheRecordIsLittleEndianAtItsOffsets)
{
    object_entry k = {};
    // Neighbouring fields get different byte values, so a swapped field or a reversed byte order
    // shows up in the comparison.
    k.name = 0x01020304;
    k.japanese_name = 0x05060708;
    k.text = 0x090A0B0C;
    k.tval = 0x11;
    k.sval = 0x12;
    k.pval = -2;
    k.to_h = 0x1314;
    k.to_d = -300;
    k.to_a = 0x1516;
    k.ac = 0x1718;
    k.damage_dice = 0x19;
    k.damage_sides = 0x1A;
    k.weight = 0x1B1C;
    k.cost = -70000;
    k.flags[0] = 0x21222324;
    k.flags[1] = 0x25262728;
    k.flags[2] = 0x292A2B2C;
    for (int i = 0; i < 4; i++) k.allocation_depth[i] = static_cast<byte>(0x30 + i);
    for (int i = 0; i < 4; i++) k.allocation_chance[i] = static_cast<byte>(0x34 + i);
    k.level = 0x38;
    k.extra = 0x39;
    k.color = 0x3A;
    k.symbol = 0x3B;
    k.shown_color = 0x3C;
    k.shown_symbol = 0x3D;
    k.flavor = 0x3E3F;
    k.aware = 0x40;
    k.tried = 0x41;
    k.squelch = 0x42;
    k.runtime_flags = 0x43;

    // The writes below cover bytes 0 to 63 without a gap; a new field needs its own offset here as
    // well as in the encoder and decoder.
    byte expected[OBJECT_RECORD_SIZE] = {};
    put_le(expected, 0, 0x01020304, 4);
    put_le(expected, 4, 0x05060708, 4);
    put_le(expected, 8, 0x090A0B0C, 4);
    put_le(expected, 12, 0x11, 1);
    put_le(expected, 13, 0x12, 1);
    put_le(expected, 14, 0xFFFE, 2);
    put_le(expected, 16, 0x1314, 2);
    // The cast gives the two's complement pattern: -300 becomes 0xFED4, stored as D4, FE.
    put_le(expected, 18, static_cast<std::uint16_t>(-300), 2);
    put_le(expected, 20, 0x1516, 2);
    put_le(expected, 22, 0x1718, 2);
    put_le(expected, 24, 0x19, 1);
    put_le(expected, 25, 0x1A, 1);
    put_le(expected, 26, 0x1B1C, 2);
    put_le(expected, 28, static_cast<std::uint32_t>(-70000), 4);
    put_le(expected, 32, 0x21222324, 4);
    put_le(expected, 36, 0x25262728, 4);
    put_le(expected, 40, 0x292A2B2C, 4);
    // One 32-bit write stands for four single bytes: 0x33323130 comes out as 30, 31, 32, 33, the
    // depths in index order. All four depths precede the four chances, unlike the depth/chance
    // pairs of the text file.
    put_le(expected, 44, 0x33323130, 4);
    put_le(expected, 48, 0x37363534, 4);
    // Bytes 52 to 57 hold level, extra, color, symbol, shown_color and shown_symbol, whose values
    // run from 0x38 to 0x3D.
    for (int i = 0; i < 6; i++) expected[52 + i] = static_cast<byte>(0x38 + i);
    put_le(expected, 58, 0x3E3F, 2);
    put_le(expected, 60, 0x43424140, 4);

    byte out[OBJECT_RECORD_SIZE];
    // The filler makes a byte that the encoder fails to write differ from the expected record.
    std::memset(out, 0xEE, sizeof out);
    head.encode_record(&k, out);
    EXPECT_EQ(std::memcmp(out, expected, sizeof out), 0);

    object_entry back;
    std::memset(&back, 0xEE, sizeof back);
    head.decode_record(out, &back);
    // Compares the whole structure, so a member the decoder leaves untouched still holds the 0xEE
    // filler and fails here.
    EXPECT_EQ(std::memcmp(&back, &k, sizeof k), 0);
}

TEST_F(ObjectFile, CheckRefusesACachedKindOutOfRange)
{
    // Record 1 carries the level and allocation cases; record 2 is a rod with a valid pval, which
    // can be spoiled or turned into a scroll.
    ASSERT_EQ(parse("N:1:a\nW:10:0:1:1\nA:10/1\nN:2:b\nI:66:1:5\n"), 0);
    object_entry *kinds = static_cast<object_entry *>(head.info);
    struct {
        const char *what;
        // Receives the start of the table, so each case picks its own record, and that index must
        // match the record expected. Depth slot 3 is refused although its chance is 0, and text
        // offset 1 is refused because no text was parsed.
        void (*spoil)(object_entry *k);
        int record;
    } cases[] = {
        {"level", [](object_entry *k) { k[1].level = 128; }, 1},
        {"depth", [](object_entry *k) { k[1].allocation_depth[3] = 200; }, 1},
        {"rod pval", [](object_entry *k) { k[2].pval = 0; }, 2},
        {"scroll sval", [](object_entry *k) { k[2].tval = 70, k[2].sval = 60; }, 2},
        {"name offset", [](object_entry *k) { k[1].japanese_name = 4096; }, 1},
        {"text offset", [](object_entry *k) { k[2].text = 1; }, 2},
    };
    for (const auto &c : cases) {
        object_entry saved[KINDS];
        // The whole table is saved because a case may change any record and more than one field.
        std::memcpy(saved, kinds, sizeof saved);
        c.spoil(kinds);
        EXPECT_EQ(head.check_records(&head), 8) << c.what;
        EXPECT_EQ(data_file_error_record, c.record) << c.what;
        std::memcpy(kinds, saved, sizeof saved);
        // Passing again after the restore shows that the spoiled value alone caused the refusal,
        // and that the next case starts from valid records.
        EXPECT_EQ(head.check_records(&head), 0) << c.what;
    }
}

}  // namespace
