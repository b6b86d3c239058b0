// The "ego_item" file: the fields each line fills, the three kind ranges, every error
// with its line and record, the ranges held at load, and the byte layout of its cache.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/data_records.h"
#include "data/data_state.h"
#include "data/parse_ego_item.h"
#include "support/data_test_support.h"

namespace {

// Parses ego item texts into an eight-slot table and checks the fields, the limit of three kind
// ranges, the errors, the value ranges and the cache bytes. The fixture sets up head with the ego
// item hooks, parse fills its records and its name and text blocks, and ego reads a record back.
// Names and descriptions are offsets into those blocks, so reading one takes head as well as the
// record. Error places come from two globals that describe the latest failure.
constexpr int EGOS = 8;

class EgoItemFile : public data_test::data_file_parse_test {
protected:
    void SetUp() override { make_header(); }

    void make_header() { make_file_header(install_ego_item_hooks, EGOS, EGO_ITEM_RECORD_SIZE); }
    // The index is the number from the N line, unchecked, and the reference points into the table
    // in head.
    const ego_item_entry &ego(int i) const { return static_cast<const ego_item_entry *>(head.info)[i]; }
};

TEST_F(EgoItemFile, EachLineFillsItsFields)
{
    ASSERT_EQ(parse("N:2:of Keenness\n"
                    "J:N:鋭利の\n"
                    "J:D:研ぎ澄まされた刃。\n"
                    "D:Not kept.\n"
                    "W:5:2:999:800\n"
                    "X:10:6\n"
                    "T:21:0:49\n"
                    "T:23:4:12\n"
                    "C:6:7:8:2\n"
                    "F:SLAY_ORC | RES_FIRE | IGNORE_FIRE\n"
                    "N:3:plain\n"),
              0);
    const ego_item_entry &e = ego(2);
    EXPECT_EQ(std::string(head.names + e.name), "of Keenness");
    EXPECT_EQ(std::string(head.names + e.japanese_name), "鋭利の");
    EXPECT_EQ(std::string(head.texts + e.text), "研ぎ澄まされた刃。");
    EXPECT_EQ(e.level, 5);
    EXPECT_EQ(e.rarity, 2);
    // The cost is the fourth number of the W line; the 999 before it is not kept in the record.
    EXPECT_EQ(e.cost, 800);
    EXPECT_EQ(e.rating, 10);
    EXPECT_EQ(e.extra, 6);
    // Two T lines fill the first two ranges in order, and the unused third stays zero.
    const byte tvals[] = {21, 23, 0}, mins[] = {0, 4, 0}, maxs[] = {49, 12, 0};
    for (int i = 0; i < EGO_ITEM_RANGE_COUNT; i++) {
        EXPECT_EQ(e.tval[i], tvals[i]);
        EXPECT_EQ(e.min_sval[i], mins[i]);
        EXPECT_EQ(e.max_sval[i], maxs[i]);
    }
    EXPECT_EQ(e.max_to_h, 6);
    EXPECT_EQ(e.max_to_d, 7);
    EXPECT_EQ(e.max_to_a, 8);
    EXPECT_EQ(e.max_pval, 2);
    EXPECT_EQ(e.flags[0], 1u << 20);
    EXPECT_EQ(e.flags[1], 1u << 18);
    // RES_FIRE and IGNORE_FIRE are both bit 18, each in its own word. Unlike an artifact, an ego
    // item starts with no ignore bits set.
    EXPECT_EQ(e.flags[2], 1u << 18);
    // Equal offsets: without a J:N line both names are the same stored string.
    EXPECT_EQ(ego(3).japanese_name, ego(3).name);
}

TEST_F(EgoItemFile, EachRecordHasThreeKindRangesOfItsOwn)
{
    ASSERT_EQ(parse("N:1:a\nT:21:0:1\nT:22:0:1\nT:23:0:1\nN:2:b\nT:34:0:9\nT:35:1:2\nT:36:3:4\n"), 0);
    EXPECT_EQ(ego(1).tval[2], 23);
    // The ranges of a new record start again at slot 0, although record 1 has used its three.
    EXPECT_EQ(ego(2).tval[0], 34);
    EXPECT_EQ(ego(2).max_sval[2], 4);
    make_header();
    EXPECT_EQ(parse("N:1:a\nT:21:0:1\nT:22:0:1\nT:23:0:1\nT:24:0:1\n"), 1);
    EXPECT_EQ(data_file_line_number, 6);
    EXPECT_EQ(data_file_error_record, 1);
}

struct error_case {
    const char *what;
    const char *body;
    // The expected return value of parse, then the two error globals; record is -1 before the
    // first N line is accepted.
    int code, line, record;
};

TEST_F(EgoItemFile, EachErrorComesWithItsLineAndRecord)
{
    // Values out of range are refused, never wrapped: a tval of 277 cut to a byte would be 21,
    // which looks like a good kind. The level must be 0 to 127 and the second X number 0 to 9.
    const error_case cases[] = {
        {"line before the first record", "W:1:1:0:1\n", 3, 2, -1},
        {"empty name", "N:1:\n", 1, 2, -1},
        {"index out of order", "N:4:a\nN:2:b\n", 4, 3, 4},
        {"index past the table", "N:9:a\n", 14, 2, -1},
        {"unknown letter", "N:1:a\nI:1:2:3\n", 6, 3, 1},
        {"unknown J line", "N:1:a\nJ:Q:b\n", 6, 3, 1},
        {"weight short", "N:1:a\nW:1:1:0\n", 1, 3, 1},
        {"extra short", "N:1:a\nX:10\n", 1, 3, 1},
        {"range short", "N:1:a\nT:21:0\n", 1, 3, 1},
        {"maxima short", "N:1:a\nC:1:2:3\n", 1, 3, 1},
        {"unknown flag", "N:1:a\nF:RES_FIRE | RES_MUD\n", 5, 3, 1},
        {"level too deep", "N:1:a\nW:128:1:0:1\n", 8, 3, 1},
        {"negative level", "N:1:a\nW:-5:1:0:1\n", 8, 3, 1},
        {"extra-power class past 9", "N:1:a\nX:10:10\n", 8, 3, 1},
        {"negative extra-power class", "N:1:a\nX:10:-1\n", 8, 3, 1},
        {"rarity past a byte", "N:1:a\nW:1:256:0:1\n", 8, 3, 1},
        {"rating past a byte", "N:1:a\nX:256:1\n", 8, 3, 1},
        {"tval past a byte", "N:1:a\nT:277:0:9\n", 8, 3, 1},
        {"negative maximum", "N:1:a\nC:0:0:-5:0\n", 8, 3, 1},
    };
    for (const error_case &c : cases) {
        make_header();
        EXPECT_EQ(parse(c.body), c.code) << c.what;
        EXPECT_EQ(data_file_line_number, c.line) << c.what;
        EXPECT_EQ(data_file_error_record, c.record) << c.what;
        free_data_file(&head);
    }
    make_header();
    // The highest allowed level and extra-power class pass, which fixes the limits from the other
    // side.
    EXPECT_EQ(parse("N:1:a\nW:127:1:0:1\nX:0:9\n"), 0);
}

// Lowest byte first, so 0x01020304 becomes 04 03 02 01.
void put_le(byte *out, int at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; i++) out[at + i] = static_cast<byte>(value >> (8 * i));
}

TEST_F(EgoItemFile, CacheRecordIsLittleEndianAtItsOffsets)
{
    ego_item_entry e = {};
    e.name = 0x01020304;
    e.japanese_name = 0x05060708;
    e.text = 0x090A0B0C;
    // A negative cost shows that the sign survives the cache: -5 is stored as 0xFFFFFFFB.
    e.cost = -5;
    e.flags[0] = 0x21222324;
    e.flags[1] = 0x25262728;
    e.flags[2] = 0x292A2B2C;
    e.level = 0x30;
    e.rarity = 0x31;
    e.rating = 0x32;
    for (int i = 0; i < 3; i++) {
        e.tval[i] = static_cast<byte>(0x40 + i);
        e.min_sval[i] = static_cast<byte>(0x50 + i);
        e.max_sval[i] = static_cast<byte>(0x60 + i);
    }
    e.max_to_h = 0x70;
    e.max_to_d = 0x71;
    e.max_to_a = 0x72;
    e.max_pval = 0x73;
    e.extra = 0x74;
    e.seen = 0x75;
    e.squelch = 0x76;
    e.spare = 0x77;

    byte expected[EGO_ITEM_RECORD_SIZE] = {};
    put_le(expected, 0, 0x01020304, 4);
    put_le(expected, 4, 0x05060708, 4);
    put_le(expected, 8, 0x090A0B0C, 4);
    put_le(expected, 12, 0xFFFFFFFB, 4);
    put_le(expected, 16, 0x21222324, 4);
    put_le(expected, 20, 0x25262728, 4);
    put_le(expected, 24, 0x292A2B2C, 4);
    // The 20 single bytes from offset 28 on. The three tvals come first, then the three minimums,
    // then the three maximums, not range by range.
    const byte tail[] = {0x30, 0x31, 0x32, 0x40, 0x41, 0x42, 0x50, 0x51, 0x52, 0x60,
                         0x61, 0x62, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77};
    std::memcpy(expected + 28, tail, sizeof tail);

    byte out[EGO_ITEM_RECORD_SIZE];
    // The filler exposes a byte the encoder doesn't write; the same is done for the decoder below.
    std::memset(out, 0xEE, sizeof out);
    head.encode_record(&e, out);
    EXPECT_EQ(std::memcmp(out, expected, sizeof out), 0);
    ego_item_entry back;
    std::memset(&back, 0xEE, sizeof back);
    head.decode_record(out, &back);
    EXPECT_EQ(std::memcmp(&back, &e, sizeof e), 0);
}

TEST_F(EgoItemFile, CheckRefusesACachedEgoItemOutOfRange)
{
    ASSERT_EQ(parse("N:1:a\nW:10:1:0:1\nX:0:3\n"), 0);
    ego_item_entry *egos = static_cast<ego_item_entry *>(head.info);
    // The check is called directly on records already in memory, as if they came from a cache. 128
    // is the first level past the limit.
    egos[1].level = 128;
    EXPECT_EQ(head.check_records(&head), 8);
    EXPECT_EQ(data_file_error_record, 1);
    // Each field is put right before the next is spoiled, so that each refusal has a single cause.
    egos[1].level = 10;
    egos[1].extra = 10;
    EXPECT_EQ(head.check_records(&head), 8);
    egos[1].extra = 9;
    // An offset far beyond the one short name stored.
    egos[1].name = 3000;
    EXPECT_EQ(head.check_records(&head), 8);
    egos[1].name = 1;
    // With level 10, extra 9 and name offset 1 the record passes.
    EXPECT_EQ(head.check_records(&head), 0);
}

}  // namespace
