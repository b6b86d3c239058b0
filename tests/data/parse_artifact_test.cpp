// The "artifact" file: inline names cut where a character begins, the fields each line
// fills, the activation lookup, every error with its line and record, the base-kind
// check against the object kinds, and the byte layout of its cache.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/core_state.h"
#include "data/data_records.h"
#include "data/data_state.h"
#include "data/flag_names.h"
#include "data/parse_artifact.h"
#include "frontend/headless/headless_term.h"
#include "support/data_test_support.h"

namespace {

// Parses small artifact texts into an eight-slot table and checks the records, the errors and the
// cache form. The fixture builds a header with the artifact hooks before each test; parse fills
// head.info and head.texts, and slot reads a record back by its index. Failures leave their place
// in the globals data_file_line_number and data_file_error_record, which must be read before the
// next parse. The base-kind test also points the global object_header at an array of its own, and
// TearDown undoes that.
constexpr int SLOTS = 8;
// Bits 16 to 19 of the third flag word, the same bits as the group IGNORE_ALL.
constexpr std::uint32_t IGNORE_ELEMENTS = 0x000F0000;

class ArtifactFile : public data_test::data_file_parse_test {
protected:
    void SetUp() override { make_header(4096); }
    void TearDown() override
    {
        // One test leaves object_header pointing at an array on its stack. Without this reset the
        // pointer would dangle, and later tests would have their base kinds checked against it.
        data_file_parse_test::TearDown();
        object_header.info = nullptr;
        object_header.record_count = 0;
    }

    // The size of the text block is a parameter so that a test can make it too small for a
    // description.
    void make_header(std::uint32_t texts)
    {
        make_file_header(install_artifact_hooks, SLOTS, ARTIFACT_RECORD_SIZE, 4096, texts);
    }
    // The index is the number from the N line and isn't checked. The reference points into the
    // table in head, so it ends with free_data_file.
    artifact_entry &slot(int i) const { return static_cast<artifact_entry *>(head.info)[i]; }
};

TEST_F(ArtifactFile, EachLineFillsItsFields)
{
    ASSERT_EQ(parse("N:3:the Lamp of Quiet Stars\n"
                    "J:N:静かな星の灯\n"
                    "J:D:古い灯火。\n"
                    "J:D:燃え尽きない。\n"
                    "D:Not kept.\n"
                    "I:39:1:3\n"
                    "W:5:10:50:8000\n"
                    "P:2:1d3:4:-5:6\n"
                    "F:SEARCH | LITE | RES_LITE\n"
                    "A:ILLUMINATION:10:20\n"
                    "N:4:plain\n"),
              0);
    const artifact_entry &a = slot(3);
    EXPECT_STREQ(a.name, "the Lamp of Quiet Stars");
    EXPECT_STREQ(a.japanese_name, "静かな星の灯");
    // Successive J:D lines are joined with nothing between them, and the D line adds nothing.
    EXPECT_EQ(std::string(head.texts + a.text), "古い灯火。燃え尽きない。");
    EXPECT_EQ(a.tval, 39);
    EXPECT_EQ(a.sval, 1);
    EXPECT_EQ(a.pval, 3);
    EXPECT_EQ(a.level, 5);
    EXPECT_EQ(a.rarity, 10);
    EXPECT_EQ(a.weight, 50);
    EXPECT_EQ(a.cost, 8000);
    EXPECT_EQ(a.ac, 2);
    EXPECT_EQ(a.damage_dice, 1);
    EXPECT_EQ(a.damage_sides, 3);
    EXPECT_EQ(a.to_h, 4);
    EXPECT_EQ(a.to_d, -5);
    EXPECT_EQ(a.to_a, 6);
    // One F line can reach all three words: SEARCH lands in the first, RES_LITE in the second and
    // LITE in the third.
    EXPECT_EQ(a.flags[0], 1u << 9);
    EXPECT_EQ(a.flags[1], 1u << 22);
    // The N line has already set the four ignore bits, and the F line adds to them instead of
    // replacing them.
    EXPECT_EQ(a.flags[2], IGNORE_ELEMENTS | (1u << 2));
    // ILLUMINATION is entry 0, the value a zeroed field also holds, so the two recharge numbers
    // are what show that the A line was read.
    EXPECT_EQ(a.activation, 0);
    EXPECT_EQ(a.recharge_time, 10);
    EXPECT_EQ(a.recharge_random, 20);
    // The N line alone: both names and the four elements ignored.
    EXPECT_STREQ(slot(4).name, "plain");
    EXPECT_STREQ(slot(4).japanese_name, "plain");
    EXPECT_EQ(slot(4).flags[2], IGNORE_ELEMENTS);
    // Names are kept inline: the file has no name block.
    EXPECT_EQ(head.name_size, 0u);
}

TEST_F(ArtifactFile, LongNamesAreCutToWholeCharacters)
{
    const std::string forty(40, 'x');
    // 15 two-byte characters are 30 bytes; "a" and 14 of them are exactly 29.
    const std::string wide = "光光光光光光光光光光光光光光光";
    const std::string odd = "a光光光光光光光光光光光光光光";
    ASSERT_EQ(parse("N:1:" + forty + "\nN:2:" + forty + "\nJ:N:" + wide + "\nN:3:b\nJ:N:" + odd + "\n"), 0);
    EXPECT_EQ(std::string(slot(1).name), std::string(29, 'x'));
    EXPECT_EQ(std::string(slot(1).japanese_name), std::string(29, 'x'));
    // The field has room for 29 bytes and a terminator. Cutting the 30 bytes at 29 would split the
    // fifteenth character, so the name ends after 14 characters, at 28 bytes.
    EXPECT_EQ(std::string(slot(2).japanese_name), wide.substr(0, 28));
    // One byte plus 14 pairs is 29, which fits without a cut.
    EXPECT_EQ(std::string(slot(3).japanese_name), odd);

    char field[ARTIFACT_NAME_SIZE];
    // The filler makes it visible whether the rest of the field is cleared.
    std::memset(field, 'z', sizeof field);
    // A text whose last byte begins a pair it does not hold.
    copy_artifact_name(field, "ab\x82");
    EXPECT_STREQ(field, "ab");
    // The zeros must reach the end of the field, because the cache record takes over all of its
    // bytes, not just the text.
    for (int i = 2; i < ARTIFACT_NAME_SIZE; i++) EXPECT_EQ(field[i], '\0');
}

TEST_F(ArtifactFile, ActivationsAreFoundByTheirExactName)
{
    ASSERT_EQ(parse("N:1:a\nA:WOR:5:3\nN:2:b\nA:RES_POIS:0:0\n"), 0);
    EXPECT_EQ(slot(1).activation, find_activation("WOR"));
    EXPECT_EQ(slot(2).activation, ACTIVATION_COUNT - 1);

    scoped_headless_terminal window;
    message_line_state = message_line_state_record{};
    artifact_entry a = {};
    // Returns 1, the same code that parsing an A line with an unknown activation gives. The case
    // of the letters counts, as it does for flags.
    EXPECT_EQ(lookup_activation_name(&a, "wor"), 1);
    // A failed lookup leaves the field as it was.
    EXPECT_EQ(a.activation, 0);
    EXPECT_EQ(read_wanted_row(0), std::string("未知のアーティファクト始動 'wor'。"));
    message_line_state = message_line_state_record{};
}

struct error_case {
    const char *what;
    const char *body;
    // The code is what parse returns. The record is the last one begun, or -1 while there is none.
    int code, line, record;
};

TEST_F(ArtifactFile, EachErrorComesWithItsLineAndRecord)
{
    const error_case cases[] = {
        {"line before the first record", "I:23:1:0\n", 3, 2, -1},
        {"empty name", "N:1:\n", 1, 2, -1},
        {"index out of order", "N:2:a\nN:1:b\n", 4, 3, 2},
        {"index past the table", "N:8:a\n", 14, 2, -1},
        {"unknown letter", "N:1:a\nG:|:w\n", 6, 3, 1},
        {"unknown J line", "N:1:a\nJ:T:b\n", 6, 3, 1},
        {"info short", "N:1:a\nI:23:1\n", 1, 3, 1},
        {"weight short", "N:1:a\nW:5:10:50\n", 1, 3, 1},
        {"power short", "N:1:a\nP:0:1d4:0:0\n", 1, 3, 1},
        {"unknown flag", "N:1:a\nF:LITE | SHINY\n", 5, 3, 1},
        {"activation without its numbers", "N:1:a\nA:WOR\n", 1, 3, 1},
        {"activation with nothing after it", "N:1:a\nA:WOR:\n", 1, 3, 1},
        {"unknown activation", "N:1:a\nA:FLY:10:0\n", 1, 3, 1},
        {"one recharge number", "N:1:a\nA:WOR:10\n", 1, 3, 1},
        {"level too deep", "N:1:a\nW:128:1:1:1\n", 8, 3, 1},
        {"tval past a byte", "N:1:a\nI:300:1:0\n", 8, 3, 1},
        {"rarity past a byte", "N:1:a\nW:5:256:50:1\n", 8, 3, 1},
        {"damage sides past a byte", "N:1:a\nP:0:1d999:0:0:0\n", 8, 3, 1},
        {"recharge time past 16 bits", "N:1:a\nA:WOR:40000:0\n", 8, 3, 1},
    };
    for (const error_case &c : cases) {
        // A fresh table for each case, so that no record or index carries over from the one
        // before.
        make_header(4096);
        EXPECT_EQ(parse(c.body), c.code) << c.what;
        EXPECT_EQ(data_file_line_number, c.line) << c.what;
        EXPECT_EQ(data_file_error_record, c.record) << c.what;
        free_data_file(&head);
    }
    make_header(16);
    EXPECT_EQ(parse("N:1:a\nJ:D:a description too long for the block\n"), 7);
    EXPECT_EQ(data_file_line_number, 3);
}

TEST_F(ArtifactFile, ABaseKindMustExistOnceTheKindsAreLoaded)
{
    // Without object kinds there is nothing to check against.
    ASSERT_EQ(parse("N:1:a\nI:23:1:0\n"), 0);
    free_data_file(&head);

    // Kind 2 is the one base offered, 23:1. The array lives on the stack, and object_header points
    // to it until TearDown.
    object_entry kinds[3] = {};
    kinds[2].tval = 23;
    kinds[2].sval = 1;
    object_header.info = kinds;
    object_header.record_count = 3;
    make_header(4096);
    EXPECT_EQ(parse("N:1:a\nI:23:1:0\nN:2:b\nI:0:0:0\n"), 0);
    free_data_file(&head);
    make_header(4096);
    EXPECT_EQ(parse("N:1:a\nI:23:1:0\nN:2:b\nI:23:2:0\n"), 8);
    EXPECT_EQ(data_file_line_number, 5);
    EXPECT_EQ(data_file_error_record, 2);
    free_data_file(&head);
    // Kind 0 is no base: it marks a free slot.
    kinds[0].tval = 33;
    kinds[0].sval = 50;
    make_header(4096);
    // The pair 33:50 is in the array, but in slot 0, and is refused all the same.
    EXPECT_EQ(parse("N:1:a\nI:33:50:0\n"), 8);
}

// Writes the lowest byte first: 0x1314 with width 2 becomes 14 13. Negative fields are passed as
// their two's complement, so -3 is 0xFFFD and becomes FD FF.
void put_le(byte *out, int at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; i++) out[at + i] = static_cast<byte>(value >> (8 * i));
}

TEST_F(ArtifactFile, CacheRecordIsLittleEndianAtItsOffsets)
{
    // The fields get different values, so that two swapped fields or a wrong offset change the
    // bytes.
    artifact_entry a = {};
    std::strcpy(a.name, "English name");
    std::strcpy(a.japanese_name, "日本語の名前");
    a.text = 0x01020304;
    a.tval = 0x11;
    a.sval = 0x12;
    a.pval = -3;
    a.to_h = 0x1314;
    a.to_d = 0x1516;
    a.to_a = -7;
    a.ac = 0x1718;
    a.damage_dice = 0x19;
    a.damage_sides = 0x1A;
    a.weight = 0x1B1C;
    a.cost = 0x1D1E1F20;
    a.flags[0] = 0x21222324;
    a.flags[1] = 0x25262728;
    a.flags[2] = 0x292A2B2C;
    a.level = 0x30;
    a.rarity = 0x31;
    a.created = 0x32;
    a.saved_byte = 0x33;
    a.activation = 0x34;
    a.spare1 = 0x35;
    a.recharge_time = 0x3637;
    a.recharge_random = -2;
    a.spare2[0] = 0x38;
    a.spare2[1] = 0x39;

    byte expected[ARTIFACT_RECORD_SIZE] = {};
    std::memcpy(expected, a.name, ARTIFACT_NAME_SIZE);
    std::memcpy(expected + 30, a.japanese_name, ARTIFACT_NAME_SIZE);
    put_le(expected, 60, 0x01020304, 4);
    put_le(expected, 64, 0x11, 1);
    put_le(expected, 65, 0x12, 1);
    put_le(expected, 66, 0xFFFD, 2);
    put_le(expected, 68, 0x1314, 2);
    put_le(expected, 70, 0x1516, 2);
    put_le(expected, 72, 0xFFF9, 2);
    put_le(expected, 74, 0x1718, 2);
    put_le(expected, 76, 0x19, 1);
    put_le(expected, 77, 0x1A, 1);
    put_le(expected, 78, 0x1B1C, 2);
    put_le(expected, 80, 0x1D1E1F20, 4);
    put_le(expected, 84, 0x21222324, 4);
    put_le(expected, 88, 0x25262728, 4);
    put_le(expected, 92, 0x292A2B2C, 4);
    // Six single bytes in a row: level, rarity, created, saved_byte, activation and spare1, with
    // the values 0x30 to 0x35.
    for (int i = 0; i < 6; i++) expected[96 + i] = static_cast<byte>(0x30 + i);
    put_le(expected, 102, 0x3637, 2);
    put_le(expected, 104, 0xFFFE, 2);
    expected[106] = 0x38;
    expected[107] = 0x39;

    byte out[ARTIFACT_RECORD_SIZE];
    // A byte the encoder fails to write stays 0xEE and shows up in the comparison.
    std::memset(out, 0xEE, sizeof out);
    head.encode_record(&a, out);
    EXPECT_EQ(std::memcmp(out, expected, sizeof out), 0);
    artifact_entry back;
    std::memset(&back, 0xEE, sizeof back);
    head.decode_record(out, &back);
    // Compares whole structs, so a field the decoder leaves at 0xEE fails too. A field added to
    // artifact_entry needs a place in both hooks.
    EXPECT_EQ(std::memcmp(&back, &a, sizeof a), 0);
}

TEST_F(ArtifactFile, CheckRefusesACachedArtifactOutOfRange)
{
    ASSERT_EQ(parse("N:1:a\nJ:D:text\nN:2:b\nA:WOR:1:1\n"), 0);
    artifact_entry *slots = static_cast<artifact_entry *>(head.info);
    struct {
        const char *what;
        // Lambdas without captures convert to this plain function pointer. They get the start of
        // the table and choose the slot themselves.
        void (*spoil)(artifact_entry *a);
        int record;
    } cases[] = {
        {"name without terminator", [](artifact_entry *a) { std::memset(a[1].name, 'x', ARTIFACT_NAME_SIZE); }, 1},
        {"name ending in a lone first byte", [](artifact_entry *a) { std::strcpy(a[2].japanese_name, "ab\x88"); }, 2},
        {"activation past the table", [](artifact_entry *a) { a[2].activation = ACTIVATION_COUNT; }, 2},
        {"level", [](artifact_entry *a) { a[1].level = 200; }, 1},
        {"text offset", [](artifact_entry *a) { a[1].text = 4000; }, 1},
    };
    for (const auto &c : cases) {
        artifact_entry saved[SLOTS];
        std::memcpy(saved, slots, sizeof saved);
        c.spoil(slots);
        EXPECT_EQ(head.check_records(&head), 8) << c.what;
        EXPECT_EQ(data_file_error_record, c.record) << c.what;
        std::memcpy(slots, saved, sizeof saved);
        // Once the saved table is back the check passes again, so the refusal came from the
        // spoiled field alone.
        EXPECT_EQ(head.check_records(&head), 0) << c.what;
    }
}

}  // namespace
