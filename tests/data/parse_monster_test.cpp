// The "monster" file: the fields each line fills, blows, spell lines, every error with
// its line and record, speed and level held to their tables, and the byte layout of
// its cache.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/colors.h"
#include "data/data_records.h"
#include "data/data_state.h"
#include "data/flag_names.h"
#include "data/parse_monster.h"
#include "support/data_test_support.h"

namespace {

// Parses monster texts into an eight-slot table and checks the fields, blows, spell lines, errors
// and cache bytes. The fixture installs the monster hooks into head; parse then fills the records
// along with the name and text blocks they point into by offset. F lines and S lines share one
// array of seven flag words but accept different names, and S lines also carry the spell chance
// and power. The check hook applies the table and range limits again to records already in memory.
constexpr int KINDS = 8;

class MonsterFile : public data_test::data_file_parse_test {
protected:
    void SetUp() override { make_header(); }

    void make_header() { make_file_header(install_monster_hooks, KINDS, MONSTER_RECORD_SIZE); }
    // The index is the number from the N line, unchecked, and the reference is valid while head
    // holds the table.
    const monster_entry &kind(int i) const { return static_cast<const monster_entry *>(head.info)[i]; }
};

TEST_F(MonsterFile, EachLineFillsItsFields)
{
    ASSERT_EQ(parse("N:4:Fallen conjurer\n"
                    "J:N:堕ちた奇術師\n"
                    "J:D:追放された\n"
                    "J:D:術師。\n"
                    "D:Not kept.\n"
                    "G:p:r\n"
                    "I:115:9d8:20:-10:300\n"
                    "W:6:2:20:70000\n"
                    "F:MALE | DROP_UP_TO_14\n"
                    "F:EVIL | IM_ACID\n"
                    "S:SPELL_PCT_25 | POW_7\n"
                    "S:BLINK | CONF | BOLT_FIRE | BRTH_ACID | S_KIN\n"
                    "N:5:plain\n"),
              0);
    const monster_entry &r = kind(4);
    EXPECT_EQ(std::string(head.names + r.name), "Fallen conjurer");
    EXPECT_EQ(std::string(head.names + r.japanese_name), "堕ちた奇術師");
    EXPECT_EQ(std::string(head.texts + r.text), "追放された術師。");
    EXPECT_EQ(r.symbol, 'p');
    // The colour is stored as the number its letter stands for, not as the letter.
    EXPECT_EQ(r.color, parse_color_letter('r'));
    EXPECT_EQ(r.speed, 115);
    EXPECT_EQ(r.hit_dice, 9);
    EXPECT_EQ(r.hit_sides, 8);
    EXPECT_EQ(r.vision, 20);
    // Armour class may be below zero, so it is a signed field.
    EXPECT_EQ(r.ac, -10);
    // 300 needs more than a byte; sleep is held in 16 bits.
    EXPECT_EQ(r.sleep, 300);
    EXPECT_EQ(r.level, 6);
    EXPECT_EQ(r.rarity, 2);
    EXPECT_EQ(r.max_mana, 20);
    EXPECT_EQ(r.experience, 70000);
    EXPECT_EQ(r.spell_percent, 25);
    EXPECT_EQ(r.spell_power, 7);
    // F names land in the first three words and S names in the last four. SPELL_PCT_25 and POW_7
    // set no bit: they go into spell_percent and spell_power.
    const std::uint32_t flags[MONSTER_FLAG_WORDS] = {
        (1u << 2) | (1u << 24) | (1u << 25) | (1u << 27),   // MALE, DROP_UP_TO_14
        0,
        (1u << 6) | (1u << 16),                             // EVIL, IM_ACID
        1u << 8,                                            // BRTH_ACID
        1u << 18,                                           // BOLT_FIRE
        (1u << 4) | (1u << 29),                             // BLINK, CONF
        1u << 0,                                            // S_KIN
    };
    for (int i = 0; i < MONSTER_FLAG_WORDS; i++) EXPECT_EQ(r.flags[i], flags[i]) << "RF" << i + 1;
    EXPECT_EQ(kind(5).japanese_name, kind(5).name);
    // These fields have no line in the text and stay zero after a parse.
    EXPECT_EQ(r.power + r.shown_color + r.shown_symbol + r.max_alive + r.alive, 0u);
}

TEST_F(MonsterFile, BlowsFillTheFirstFreeSlot)
{
    // The effect and the dice may be left out, and what is missing stays zero.
    ASSERT_EQ(parse("N:1:a\nB:HIT\nB:BITE:POISON:2d6\nB:TOUCH:EAT_GOLD\nB:CRUSH:HURT:10d12\n"), 0);
    // Method, effect, dice and sides, the first two as indexes into the name tables: BITE is 6 and
    // POISON 13.
    const monster_blow expected[] = {{1, 0, 0, 0}, {6, 13, 2, 6}, {2, 8, 0, 0}, {11, 1, 10, 12}};
    for (int i = 0; i < MONSTER_BLOW_COUNT; i++) {
        EXPECT_EQ(kind(1).blows[i].method, expected[i].method) << i;
        EXPECT_EQ(kind(1).blows[i].effect, expected[i].effect) << i;
        EXPECT_EQ(kind(1).blows[i].dice, expected[i].dice) << i;
        EXPECT_EQ(kind(1).blows[i].sides, expected[i].sides) << i;
    }
}

TEST_F(MonsterFile, SpellChanceAndPowerAreTakenOnce)
{
    // Names on an S line may stand without blanks around the bar. 100 and 1 are the two ends of
    // the allowed spell chance.
    ASSERT_EQ(parse("N:1:a\nS:SPELL_PCT_100|POW_0|POW_9\nN:2:b\nS:SPELL_PCT_1\n"), 0);
    EXPECT_EQ(kind(1).spell_percent, 100);
    // A power of 0 leaves it unset, so a later one still sets it.
    EXPECT_EQ(kind(1).spell_power, 9);
    EXPECT_EQ(kind(2).spell_percent, 1);
}

struct error_case {
    const char *what;
    const char *body;
    // Code is the result of parse; line and record are compared with the two error globals.
    int code, line, record;
};

TEST_F(MonsterFile, EachErrorComesWithItsLineAndRecord)
{
    // A wrong name gives code 1 on a B line but 5 on an F or S line, and a spell chance outside 1
    // to 100 gives 12. A second chance or power is refused with 5, even on a new S line. Numbers
    // that don't fit give 8 and aren't cut down: an alertness of 65537 would become 1 in 16 bits,
    // and a power of 300 would become 44 in a byte.
    const error_case cases[] = {
        {"line before the first record", "G:p:r\n", 3, 2, -1},
        {"empty name", "N:1:\n", 1, 2, -1},
        {"index out of order", "N:3:a\nN:1:b\n", 4, 3, 3},
        {"index past the table", "N:8:a\n", 14, 2, -1},
        {"unknown letter", "N:1:a\nP:1\n", 6, 3, 1},
        {"unknown J line", "N:1:a\nJ:S:b\n", 6, 3, 1},
        {"glyph without colour", "N:1:a\nG:p:\n", 1, 3, 1},
        {"info short", "N:1:a\nI:110:9d8:20:10\n", 1, 3, 1},
        {"info without dice", "N:1:a\nI:110:9:20:10:10\n", 1, 3, 1},
        {"weight short", "N:1:a\nW:6:1:20\n", 1, 3, 1},
        {"unknown method", "N:1:a\nB:SWAT:HURT:1d4\n", 1, 3, 1},
        {"unknown effect", "N:1:a\nB:HIT:TICKLE:1d4\n", 1, 3, 1},
        {"fifth blow", "N:1:a\nB:HIT\nB:HIT\nB:HIT\nB:HIT\nB:HIT\n", 1, 7, 1},
        {"unknown flag", "N:1:a\nF:EVIL | SHINY\n", 5, 3, 1},
        {"spell on an F line", "N:1:a\nF:BLINK\n", 5, 3, 1},
        {"kind flag on an S line", "N:1:a\nS:UNIQUE\n", 5, 3, 1},
        {"spell chance of 0", "N:1:a\nS:SPELL_PCT_0\n", 12, 3, 1},
        {"spell chance past 100", "N:1:a\nS:SPELL_PCT_101\n", 12, 3, 1},
        {"chance in the old form", "N:1:a\nS:1_IN_4\n", 5, 3, 1},
        {"second spell chance", "N:1:a\nS:SPELL_PCT_10\nS:SPELL_PCT_20\n", 5, 4, 1},
        {"second power", "N:1:a\nS:POW_5 | POW_6\n", 5, 3, 1},
        {"speed past the energy table", "N:1:a\nI:200:1d1:1:1:1\n", 8, 3, 1},
        {"negative speed", "N:1:a\nI:-1:1d1:1:1:1\n", 8, 3, 1},
        {"level too deep", "N:1:a\nW:128:1:0:0\n", 8, 3, 1},
        {"negative level", "N:1:a\nW:-1:1:0:0\n", 8, 3, 1},
        {"hit dice past a byte", "N:1:a\nI:110:256d1:1:1:1\n", 8, 3, 1},
        {"vision past a byte", "N:1:a\nI:110:1d1:300:1:1\n", 8, 3, 1},
        {"alertness past 16 bits", "N:1:a\nI:110:1d1:1:1:65537\n", 8, 3, 1},
        {"mana past a byte", "N:1:a\nW:6:1:256:0\n", 8, 3, 1},
        {"blow sides past a byte", "N:1:a\nB:HIT:HURT:1d256\n", 8, 3, 1},
        {"power past a byte", "N:1:a\nS:POW_300\n", 8, 3, 1},
    };
    for (const error_case &c : cases) {
        // A new table for each case, because the index order and the single spell chance depend on
        // what was parsed before.
        make_header();
        EXPECT_EQ(parse(c.body), c.code) << c.what;
        EXPECT_EQ(data_file_line_number, c.line) << c.what;
        EXPECT_EQ(data_file_error_record, c.record) << c.what;
    }
    make_header();
    // The edges that must pass: speeds 0 and 199, and level 127.
    EXPECT_EQ(parse("N:1:a\nI:199:1d1:1:1:1\nW:127:1:0:0\nN:2:b\nI:0:1d1:1:1:1\n"), 0);
}

// Writes width bytes from the lowest up, so that 0xFFFC, which is -4 in 16 bits, becomes FC FF.
void put_le(byte *out, int at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; i++) out[at + i] = static_cast<byte>(value >> (8 * i));
}

TEST_F(MonsterFile, CacheRecordIsLittleEndianAtItsOffsets)
{
    monster_entry r = {};
    r.name = 0x01020304;
    r.japanese_name = 0x05060708;
    r.text = 0x090A0B0C;
    r.hit_dice = 0x11;
    r.hit_sides = 0x12;
    r.ac = -4;
    r.sleep = 0x1314;
    r.vision = 0x15;
    r.speed = 0x16;
    r.experience = 0x1718191A;
    r.unset1[0] = 0x1B;
    r.unset1[1] = 0x1C;
    r.spell_percent = 0x1D;
    r.max_mana = 0x1E;
    r.spell_power = 0x1F;
    r.unset2[0] = 0x20;
    r.unset2[1] = 0x21;
    r.unset2[2] = 0x22;
    r.power = 0x23242526;
    // Word i is made of four equal bytes, 0x30 + i, so it shows which word landed where. The byte
    // order is proved by fields such as name and experience.
    for (int i = 0; i < MONSTER_FLAG_WORDS; i++) r.flags[i] = 0x30303030u + 0x01010101u * static_cast<std::uint32_t>(i);
    for (int i = 0; i < MONSTER_BLOW_COUNT; i++)
        r.blows[i] = {static_cast<byte>(0x40 + i), static_cast<byte>(0x50 + i), static_cast<byte>(0x60 + i),
                      static_cast<byte>(0x70 + i)};
    r.level = 0x80;
    r.rarity = 0x81;
    r.color = 0x82;
    r.symbol = 0x83;
    r.shown_color = 0x84;
    r.shown_symbol = 0x85;
    r.max_alive = 0x86;
    r.alive = 0x87;

    byte expected[MONSTER_RECORD_SIZE] = {};
    put_le(expected, 0, 0x01020304, 4);
    put_le(expected, 4, 0x05060708, 4);
    put_le(expected, 8, 0x090A0B0C, 4);
    put_le(expected, 12, 0x11, 1);
    put_le(expected, 13, 0x12, 1);
    put_le(expected, 14, 0xFFFC, 2);
    put_le(expected, 16, 0x1314, 2);
    put_le(expected, 18, 0x15, 1);
    put_le(expected, 19, 0x16, 1);
    put_le(expected, 20, 0x1718191A, 4);
    // Offsets 24 to 30 hold unset1, spell_percent, max_mana, spell_power and the first two bytes
    // of unset2, with the values 0x1B to 0x21.
    for (int i = 0; i < 7; i++) expected[24 + i] = static_cast<byte>(0x1B + i);
    expected[31] = 0x22;
    put_le(expected, 32, 0x23242526, 4);
    // Seven words of four bytes from offset 36 end at 63, so the blows start at 64.
    for (int i = 0; i < MONSTER_FLAG_WORDS; i++) put_le(expected, 36 + 4 * i, 0x30303030u + 0x01010101u * i, 4);
    for (int i = 0; i < MONSTER_BLOW_COUNT; i++) {
        // A blow is stored as a unit of method, effect, dice and sides: blow 0 is the bytes 40 50
        // 60 70.
        expected[64 + 4 * i] = static_cast<byte>(0x40 + i);
        expected[65 + 4 * i] = static_cast<byte>(0x50 + i);
        expected[66 + 4 * i] = static_cast<byte>(0x60 + i);
        expected[67 + 4 * i] = static_cast<byte>(0x70 + i);
    }
    // The last eight bytes, from level to alive.
    for (int i = 0; i < 8; i++) expected[80 + i] = static_cast<byte>(0x80 + i);

    byte out[MONSTER_RECORD_SIZE];
    std::memset(out, 0xEE, sizeof out);
    head.encode_record(&r, out);
    EXPECT_EQ(std::memcmp(out, expected, sizeof out), 0);
    monster_entry back;
    // Filled with 0xEE so that a field the decoder skips can't pass as zero.
    std::memset(&back, 0xEE, sizeof back);
    head.decode_record(out, &back);
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
}

TEST_F(MonsterFile, CheckRefusesACachedKindOutOfRange)
{
    // A good kind with a single blow and no description, as the base for the spoiled copies.
    ASSERT_EQ(parse("N:1:a\nI:110:1d1:1:1:1\nW:5:1:0:0\nB:HIT:HURT:1d1\nS:SPELL_PCT_10\n"), 0);
    monster_entry *kinds = static_cast<monster_entry *>(head.info);
    struct {
        const char *what;
        void (*spoil)(monster_entry *r);
    } cases[] = {
        {"speed", [](monster_entry *r) { r[1].speed = 200; }},
        {"level", [](monster_entry *r) { r[1].level = 128; }},
        {"spell chance", [](monster_entry *r) { r[1].spell_percent = 101; }},
        {"blow method", [](monster_entry *r) { r[1].blows[0].method = BLOW_METHOD_COUNT; }},
        {"blow effect", [](monster_entry *r) { r[1].blows[3].effect = BLOW_EFFECT_COUNT; }},
        {"description", [](monster_entry *r) { r[1].text = 2; }},
    };
    for (const auto &c : cases) {
        monster_entry saved[KINDS];
        // The whole table is saved, so a case may change whatever it likes in it.
        std::memcpy(saved, kinds, sizeof saved);
        c.spoil(kinds);
        EXPECT_EQ(head.check_records(&head), 8) << c.what;
        EXPECT_EQ(data_file_error_record, 1) << c.what;
        std::memcpy(kinds, saved, sizeof saved);
        // Passing again after the restore shows that the spoiled field alone caused the refusal.
        EXPECT_EQ(head.check_records(&head), 0) << c.what;
    }
}

}  // namespace
