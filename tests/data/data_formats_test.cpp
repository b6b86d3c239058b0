// The line formats of limits, terrain, vault, names, p_race, p_class, p_hist,
// shop_own, cost_adj, quest and flavor, and the test data set as a whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/data_file_list.h"
#include "data/data_state.h"
#include "data/parse_flavor.h"
#include "data/parse_limits.h"
#include "data/parse_names.h"
#include "data/parse_quest.h"
#include "data/parse_race_class_history.h"
#include "data/parse_stores.h"
#include "data/parse_terrain.h"
#include "data/parse_vault.h"
#include "support/data_test_support.h"
#include "support/test_hooks.h"

namespace {

const std::string V = "V:0.4.1\n";
// The smallest level lists a limits file may give.
const std::string LISTS = "M:O:256\nM:M:512\n";

// Gives the parsers the other tables they check references against: two races, two owners per
// store and eight monster races. The helpers parse a text into a new table and read its records
// back.
class DataFormats : public data_test::data_file_parse_test {
protected:
    limits_entry limits = {};
    monster_entry monsters[8] = {};

    void SetUp() override
    {
        limits.p_race_count = 2;
        limits.owners_per_store = 2;
        limits.monster_count = 8;
        game_limits = &limits;
        // Race 5 is the one unique monster here; the quest test relies on it to tell the two fixed
        // quest kinds apart.
        monsters[5].flags[0] = RF1_UNIQUE;
        monster_info = monsters;
        monster_header.record_count = 8;
    }
    void TearDown() override
    {
        data_file_parse_test::TearDown();
        game_limits = nullptr;
        // Both tables belong to a test or to this fixture and vanish with it. p_hist_info is set
        // by one test to a local array, and clearing it here covers a test that ends early.
        monster_info = nullptr;
        p_hist_info = nullptr;
        take_test_warnings();
    }

    // Parses the text as the named file's loader would, into a table of count records.
    int parse(void (*install)(data_file_header *), int count, int size, const std::string &text)
    {
        // A new header for each call lets one test parse many texts without records, names or
        // counters carrying over.
        make_file_header(install, count, size);
        return parse_file(text);
    }

    // T must have the record size that was given to parse, or the index lands in the middle of a
    // record. The result belongs to the table of the latest parse.
    template <typename T> T &record(int i) { return static_cast<T *>(head.info)[i]; }
    // Records keep offsets into the shared name and text blocks, not pointers, so reading a string
    // needs the block of the same header.
    const char *name(std::uint32_t offset) const { return head.names + offset; }
    const char *text(std::uint32_t offset) const { return head.texts + offset; }
};

TEST_F(DataFormats, LimitsWithoutTheirOneRecordAreRefused)
{
    // A cache header may claim no records; the check must not read the missing one.
    make_file_header(install_limits_hooks, 0, 44);
    EXPECT_EQ(head.check_records(&head), DATA_ERROR_OUT_OF_BOUNDS);
}

TEST_F(DataFormats, LimitsDeriveTheArtifactBounds)
{
    // M:A gives three counts that are turned into bounds: normal artifacts start at 10, quest
    // artifacts at 10 + 100 = 110, the last index is 110 + 20 = 130, and index 0 makes it 131
    // records.
    ASSERT_EQ(parse(install_limits_hooks, 1, 44, V + LISTS + "M:A:10:100:20\nM:F:84\nM:T:300000\nM:N:40000\n"), 0);
    const limits_entry &l = record<limits_entry>(0);
    EXPECT_EQ(l.artifact_count, 131);
    EXPECT_EQ(l.first_normal_artifact, 10);
    EXPECT_EQ(l.quest_artifact_index, 110);
    EXPECT_EQ(l.last_artifact_index, 130);
    EXPECT_EQ(l.terrain_count, 84);
    EXPECT_EQ(l.text_block_size, 300000u);
    EXPECT_EQ(l.name_block_size, 40000u);
    EXPECT_EQ(head.name_size, 0u);
}

TEST_F(DataFormats, LimitsLinesThatDoNotHold)
{
    // The bounds come from products and sums, not only from single numbers. 255 races need 255 *
    // 255 = 65025 prices, which fits 16 bits, while 256 need 65536. Nine stores with 7281 owners
    // make 65529, with 7282 they make 65538. 46341 is the first number whose square passes a
    // signed 32-bit integer. In M:A:60000:6000:0 each number fits, but the sum does not.
    struct {
        const char *line;
        int code;
    } cases[] = {
        {"M:X:5", 6}, {"K:F:5", 6}, {"M:F5", 6}, {"M:F:", 1}, {"M:A:1:2", 1},
        {"M:F:70000", 8}, {"M:F:-1", 8}, {"M:T:-5", 8}, {"M:A:60000:6000:0", 8}, {"M:P:300", 8},
        // Tables whose size would not fit its count, whatever a product wraps to.
        {"M:P:46341", 8}, {"M:P:65535", 8}, {"M:P:256", 8}, {"M:P:255", 0}, {"M:B:7282", 8}, {"M:B:7281", 0},
        // Features are bytes of the level map.
        {"M:F:257", 8}, {"M:F:256", 0},
        // Lists too small for a level.
        {"M:O:1", 8}, {"M:O:255", 8}, {"M:M:0", 8}, {"M:M:511", 8}, {"M:O:1024", 0}, {"M:M:1024", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // LISTS comes first so that a row expecting 0 is not refused for missing list sizes; a
        // later M:O or M:M line replaces the value given there.
        EXPECT_EQ(parse(install_limits_hooks, 1, 44, V + LISTS + c.line + "\n"), c.code);
    }
    // A file that gives no list sizes could build no level either.
    EXPECT_EQ(parse(install_limits_hooks, 1, 44, V + "M:F:84\n"), 8);
}

TEST_F(DataFormats, ACachedLimitsRecordIsHeldToWhatItsLinesCouldGive)
{
    ASSERT_EQ(parse(install_limits_hooks, 1, 44, V + LISTS + "M:P:10\nM:B:4\n"), 0);
    limits_entry &l = record<limits_entry>(0);
    // The untouched record has to pass, otherwise the refusals below would prove nothing about the
    // changed field.
    ASSERT_EQ(head.check_records(&head), 0);
    // The values are written straight into the record, as a damaged cache could hold them, without
    // passing the line parser. In 16 bits 65535 * 65535 wraps to 1 and 256 * 256 to 0, so a check
    // on the wrapped product would let both through.
    const struct {
        const char *what;
        std::uint16_t limits_entry::*field;
        std::uint16_t value;
    } cases[] = {
        {"races whose price table wraps", &limits_entry::p_race_count, 65535},
        {"races whose price table is too big", &limits_entry::p_race_count, 256},
        {"owners past the table", &limits_entry::owners_per_store, 65535},
        {"features past a byte", &limits_entry::terrain_count, 300},
        {"an object list too small", &limits_entry::object_list_size, 1},
        {"a monster list too small", &limits_entry::monster_list_size, 10},
    };
    for (const auto &c : cases) {
        // Each row changes one field of a good record and puts it back, so a refusal can be blamed
        // on that field alone.
        const limits_entry saved = l;
        l.*c.field = c.value;
        EXPECT_EQ(head.check_records(&head), DATA_ERROR_OUT_OF_BOUNDS) << c.what;
        l = saved;
    }
}

TEST_F(DataFormats, TerrainNamesMimicsAndGlyphs)
{
    // A colour may be a letter or a Japanese colour name, either with a digit behind it. Record 1
    // has both names, record 2 looks like record 1, and record 3 leaves out J and M to show the
    // defaults.
    ASSERT_EQ(parse(install_terrain_hooks, 4, 20,
                    V + "N:1:floor\nJ:床\nG:.:w\nN:2:hidden trap\nM:1\nG:^:明るい赤2\nN:3:granite\nG:#:r3\n"),
              0);
    EXPECT_STREQ(name(record<terrain_entry>(1).name), "floor");
    EXPECT_STREQ(name(record<terrain_entry>(1).japanese_name), "床");
    EXPECT_EQ(record<terrain_entry>(1).mimic, 1);
    EXPECT_EQ(record<terrain_entry>(1).color, 1);
    EXPECT_EQ(record<terrain_entry>(1).symbol, '.');
    EXPECT_EQ(record<terrain_entry>(2).mimic, 1);
    EXPECT_EQ(record<terrain_entry>(2).color, 44);
    // Without a J line the Japanese name falls back to the one from N, and without an M line a
    // feature mimics itself.
    EXPECT_STREQ(name(record<terrain_entry>(3).japanese_name), "granite");
    EXPECT_EQ(record<terrain_entry>(3).mimic, 3);
    EXPECT_EQ(record<terrain_entry>(3).color, 52);

    // Only the refusal matters here, not its code: missing colour, unknown colour, digit out of
    // range, empty number and negative number.
    for (const char *bad : {"G:#", "G:#:x", "G:#:w9", "M:", "M:-1"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(parse(install_terrain_hooks, 4, 20, V + "N:0:x\n" + bad + "\n"), 0);
    }
}

TEST_F(DataFormats, VaultPicturesMustFillTheirSize)
{
    // X gives type, rating, height and width. The size may come before the rows or after them, and
    // both orders must end in the same check. Rows are joined without separators, so 2 rows of 3
    // become one string of 6.
    const std::string lesser = "N:0:cell\nX:7:5:2:3\nD:%%%\nD:%.%\n";
    ASSERT_EQ(parse(install_vault_hooks, 3, 12, V + lesser + "N:1:rows first\nD:ab\nD:cd\nD:ef\nX:8:1:3:2\n"), 0);
    EXPECT_STREQ(text(record<vault_entry>(0).picture), "%%%%.%");
    EXPECT_EQ(record<vault_entry>(0).type, VAULT_LESSER);
    EXPECT_EQ(record<vault_entry>(0).rating, 5);
    EXPECT_EQ(record<vault_entry>(0).height, 2);
    EXPECT_EQ(record<vault_entry>(0).width, 3);
    EXPECT_STREQ(text(record<vault_entry>(1).picture), "abcdef");

    // Code 15 is for a size too large for the vault's type and comes at the X line, before any
    // row. Code 8 is for rows that do not fill the size. Too few rows can be noticed only when the
    // record closes, so that case is tried with a following N line and with the end of the file.
    struct {
        const char *what;
        std::string body;
        int code;
    } cases[] = {
        {"lesser vault 23 high", "N:0:v\nX:7:0:23:10\n", 15},
        {"lesser vault 34 wide", "N:0:v\nX:7:0:10:34\n", 15},
        {"greater vault 45 high", "N:0:v\nX:8:0:45:10\n", 15},
        {"quest vault 23 high", "N:0:v\nX:9:0:23:10\n", 15},
        {"a rating past a byte", "N:0:v\nX:7:300:1:1\nD:%\n", 8},
        {"a row narrower than the width", "N:0:v\nX:7:0:2:3\nD:%%%\nD:%%\n", 8},
        {"rows of different widths", "N:0:v\nD:%%%\nD:%%\n", 8},
        {"more rows than the height", "N:0:v\nX:7:0:1:3\nD:%%%\nD:%%%\n", 8},
        {"fewer rows, next record", "N:0:v\nX:7:0:3:3\nD:%%%\nN:1:w\n", 8},
        {"fewer rows, end of file", "N:0:v\nX:7:0:3:3\nD:%%%\n", 8},
        {"width given after other rows", "N:0:v\nD:%%%%\nX:7:0:1:3\n", 8},
        {"three numbers", "N:0:v\nX:7:0:3\n", 1},
        {"a size past its byte", "N:0:v\nX:4:0:300:1\n", 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parse(install_vault_hooks, 3, 12, V + c.body), c.code);
    }
    // Other types have no size limit, only their picture to fill.
    std::string big = "N:0:v\nX:5:0:30:40\n";
    // Forty wide and thirty high is more than a lesser or quest vault may have, yet type 5 accepts
    // it because all 30 * 40 characters are there.
    for (int i = 0; i < 30; i++) big += "D:" + std::string(40, '#') + "\n";
    EXPECT_EQ(parse(install_vault_hooks, 3, 12, V + big), 0);
}

TEST_F(DataFormats, NamesCountLettersOfOneWord)
{
    // Each letter is counted under the two before it, with the boundary standing in at the start
    // and end of the word. Capitals count as small letters.
    ASSERT_EQ(parse(install_names_hooks, 1, 40824, V + "N:Mor-lan\n"), 0);
    const name_trigram_table &t = record<name_trigram_table>(0);
    const int B = TRIGRAM_BOUNDARY;
    auto L = [](char c) { return c - 'a'; };
    EXPECT_EQ(t.counts[B][B][L('m')], 1);
    EXPECT_EQ(t.counts[B][L('m')][L('o')], 1);
    EXPECT_EQ(t.counts[L('o')][L('r')][L('l')], 1);   // the hyphen does not end the word
    EXPECT_EQ(t.counts[L('a')][L('n')][B], 1);
    EXPECT_EQ(t.totals[B][B], 1);
    int sum = 0;
    // The total of a pair grows by one for each letter that follows it, so the sum over all pairs
    // equals the number of trigrams counted.
    for (int a = 0; a < TRIGRAM_LETTERS; a++)
        for (int b = 0; b < TRIGRAM_LETTERS; b++) sum += t.totals[a][b];
    EXPECT_EQ(sum, 7);   // six letters and the end of the word

    // "ア" is 0x83 0x41: its second byte is no letter 'A'.
    name_trigram_table table = {};
    // The return value is an error code, so 0 means the line was counted. The two-byte character
    // is skipped whole, and b becomes the first letter of the word.
    EXPECT_EQ(count_name_trigrams("アb", &table), 0);
    EXPECT_EQ(table.counts[B][B][L('b')], 1);
    EXPECT_EQ(table.counts[B][B][L('a')], 0);
    // A line without a single letter has nothing to count and is a syntax error.
    EXPECT_EQ(count_name_trigrams("アイ 12", &table), 1);
    EXPECT_EQ(parse(install_names_hooks, 1, 40824, V + "W:word\n"), 6);
}

TEST_F(DataFormats, NamesRefuseACountThatWouldWrap)
{
    name_trigram_table table = {};
    // The first letter of a word adds to this pair, so "ab" would turn 0xFFFF into 0. The count
    // has to be refused instead.
    table.totals[TRIGRAM_BOUNDARY][TRIGRAM_BOUNDARY] = 0xFFFF;
    EXPECT_EQ(count_name_trigrams("ab", &table), 8);
}

TEST_F(DataFormats, RaceLines)
{
    // Flags from several F lines add up, and blanks around the bar are allowed. The second race
    // carries only a C line, which shows what happens to a class number outside the mask.
    ASSERT_EQ(parse(install_p_race_hooks, 2, 68,
                    V + "N:0:Lowlander\nJ:平原の民\nS:1:-2:3:0:0:5\nR:1:2:3:4:5:6:7:8\nX:10:110:3\nI:0:14:6\n"
                        "H:68:6:62:5\nW:150:20:120:15\nF:SUST_DEX | FREE_ACT\nF:STR\nC:0|2|5\n"
                        "N:1:Other\nC:9\n"),
              0);
    const p_race_entry &r = record<p_race_entry>(0);
    EXPECT_STREQ(name(r.japanese_name), "平原の民");
    EXPECT_EQ(r.stat_adjustments[1], -2);
    EXPECT_EQ(r.stat_adjustments[5], 5);
    EXPECT_EQ(r.skills[7], 8);
    EXPECT_EQ(r.hit_die, 10);
    EXPECT_EQ(r.experience_factor, 110);
    EXPECT_EQ(r.infravision, 3);
    EXPECT_EQ(r.base_age, 14);
    EXPECT_EQ(r.female_height_base, 62);
    EXPECT_EQ(r.female_weight_modifier, 15);
    EXPECT_EQ(r.flags[0], 0x1u);           // STR
    EXPECT_EQ(r.flags[1], 0x8u);           // SUST_DEX
    EXPECT_EQ(r.flags[2], 0x40u);          // FREE_ACT
    // Classes 0, 2 and 5 set bits 1, 4 and 32, together 37 or 0x25. Class 9 of the other race
    // raises no error but sets no bit.
    EXPECT_EQ(r.allowed_classes, 0x25);    // classes 0, 2 and 5
    EXPECT_EQ(record<p_race_entry>(1).allowed_classes, 0);
    EXPECT_STREQ(name(record<p_race_entry>(1).japanese_name), "Other");

    // Too few numbers give code 1, a value out of range 8, an unknown flag 5 and an unknown letter
    // 6. The 16-bit fields are tried on both sides of their limits: 32767 and -32768 pass, 32768
    // and -32769 do not. Unchecked, 65537 would be stored as 1.
    struct {
        const char *line;
        int code;
    } cases[] = {
        {"S:1:2:3:4:5", 1}, {"R:1:2:3", 1}, {"C:-1", 8}, {"I:300:1:1", 8}, {"F:SLAY_EVIL|BOGUS", 5}, {"Z:1", 6},
        // Numbers that would wrap in the fields that keep them.
        {"S:65537:0:0:0:0:0", 8}, {"S:0:0:0:0:0:32768", 8}, {"S:0:-32769:0:0:0:0", 8}, {"S:32767:-32768:0:0:0:0", 0},
        {"R:0:0:0:0:0:0:0:40000", 8}, {"X:256:100:0", 8}, {"X:10:-1:0", 8}, {"I:0:14:256", 8},
        {"H:68:6:300:5", 8}, {"W:150:20:120:-15", 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(parse(install_p_race_hooks, 2, 68, V + "N:0:x\n" + c.line + "\n"), c.code);
    }
}

TEST_F(DataFormats, ARaceMustStartAtAHistoryChartThatExists)
{
    // Only charts 1 and 4 exist, with a gap between them, so a check against the highest number or
    // the count of charts would not be enough.
    p_hist_entry charts[2] = {};
    charts[0].chart = 1;
    charts[1].chart = 4;
    p_hist_info = charts;
    p_hist_header.record_count = 2;
    // A start of 0 passes although there is no chart 0; any other number must match a chart in the
    // table.
    EXPECT_EQ(parse(install_p_race_hooks, 2, 68, V + "N:0:x\nI:4:1:1\nN:1:y\nI:0:1:1\n"), 0);
    EXPECT_EQ(parse(install_p_race_hooks, 2, 68, V + "N:0:x\nI:1:1:1\nN:1:y\nI:3:1:1\n"), 8);
    // The first race starts at chart 1, which exists, so the error must name the second race,
    // whose chart 3 does not.
    EXPECT_EQ(data_file_error_record, 1);
}

TEST_F(DataFormats, ClassLines)
{
    std::string file = V + "N:0:Mage\nJ:魔術師\nS:-4:3:0:1:-2:1\nC:1:2:3:4:5:6:7:8\nX:8:7:6:5:4:3:2:1\n"
                           "I:0:30:240000:5\nA:4:40:2\nM:90:1:1:300\nB:0:1:1:22:4\nB:64:99:0:0:0\n"
                           "E:90:0:1:1\nE:23:1:0:99\nF:CHOOSE_SPELLS | BEAM\n";
    // Ten titles are exactly what a class can hold; an eleventh would be refused with code 10.
    for (int i = 0; i < 10; i++) file += "T:称号" + std::to_string(i) + "\n";
    ASSERT_EQ(parse(install_p_class_hooks, 2, 400, file), 0);
    const p_class_entry &c = record<p_class_entry>(0);
    EXPECT_STREQ(name(c.japanese_name), "魔術師");
    EXPECT_EQ(c.skills[0], 1);
    EXPECT_EQ(c.skill_gains[0], 8);
    // This value is far beyond 16 bits and must come through whole, unlike the hit die on the same
    // line, which is refused at 40000.
    EXPECT_EQ(c.pseudo_id_base, 240000);
    EXPECT_EQ(c.pseudo_id_divisor, 5);
    EXPECT_EQ(c.max_blows, 4);
    EXPECT_EQ(c.spell_book, 90);
    EXPECT_EQ(c.spell_weight_limit, 300);
    EXPECT_EQ(c.spells[0].failure, 22);
    // Spell 64 is the last index. Its line gives level 99, the same mark that a spell without any
    // line receives.
    EXPECT_EQ(c.spells[64].level, SPELL_NOT_AVAILABLE);
    EXPECT_EQ(c.spells[5].level, SPELL_NOT_AVAILABLE);   // no line: never learnt, rather than free at level 0
    EXPECT_EQ(c.start_items[1].maximum, 99);
    EXPECT_EQ(c.flags, 0x60u);   // CHOOSE_SPELLS, BEAM
    EXPECT_STREQ(text(c.titles[0]), "称号0");
    EXPECT_STREQ(text(c.titles[9]), "称号9");

    // Starting items have two failures of their own: a bad number of pieces gives 13, while a
    // fifth E line gives 1. FREE_ACT is a valid race flag, but classes look names up in their own
    // list, so it is unknown here.
    struct {
        const char *what;
        std::string lines;
        int code;
    } cases[] = {
        {"spell index 65", "B:65:1:1:1:1\n", 8},
        {"spell level 128", "B:0:128:1:1:1\n", 8},
        {"casting stat 6", "M:90:6:1:300\n", 8},
        {"first spell level 200", "M:90:1:200:300\n", 8},
        {"minimum below 0", "E:1:1:-1:1\n", 13},
        {"fifth starting item", "E:1:1:1:1\nE:1:1:1:1\nE:1:1:1:1\nE:1:1:1:1\nE:1:1:1:1\n", 1},
        {"three numbers for I", "I:1:2:3\n", 1},
        {"a race flag for a class", "F:FREE_ACT\n", 5},
        {"a stat past 16 bits", "S:0:0:0:0:0:99999\n", 8},
        {"a skill gain past 16 bits", "X:0:0:0:0:0:0:0:-40000\n", 8},
        {"a hit die past 16 bits", "I:40000:0:0:1\n", 8},
        {"blows past 16 bits", "A:6:40000:3\n", 8},
        {"an armour limit past 16 bits", "M:90:1:1:70000\n", 8},
        {"spell mana past a byte", "B:0:1:256:1:1\n", 8},
        {"a starting item tval past a byte", "E:300:1:1:1\n", 8},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(parse(install_p_class_hooks, 2, 400, V + "N:0:x\n" + k.lines), k.code);
    }
    // A new class starts its titles and items anew.
    std::string two = V + "N:0:x\n";
    for (int i = 0; i < 10; i++) two += "T:a\n";
    two += "E:1:1:1:1\nE:1:1:1:1\nE:1:1:1:1\nE:1:1:1:1\nN:1:y\nT:b\nE:1:1:1:1\n";
    EXPECT_EQ(parse(install_p_class_hooks, 2, 400, two), 0);
}

TEST_F(DataFormats, HistoryChartsMustLinkAndEnd)
{
    // N gives chart, next chart, roll and bonus. Chart 1 has two lines, for rolls up to 50 and up
    // to 100, and both lead to chart 2, whose next chart 0 ends the story. Records are numbered by
    // the order of the lines, not by chart.
    const std::string good = "N:1:2:50:50\nD:あなたは\nD:農夫の\nN:1:2:100:55\nD:x\nN:2:0:100:50\nD:子です。\n";
    ASSERT_EQ(parse(install_p_hist_hooks, 4, 8, V + good), 0);
    EXPECT_STREQ(text(record<p_hist_entry>(0).text), "あなたは農夫の");
    EXPECT_EQ(record<p_hist_entry>(1).roll, 100);
    EXPECT_EQ(record<p_hist_entry>(1).bonus, 55);
    EXPECT_EQ(record<p_hist_entry>(2).next_chart, 0);

    // Links, missing rolls and loops concern the whole table, and here they are blamed on record
    // 0. Numbers out of range are caught before their record starts, so the record stays at -1.
    // The roll 356 is chosen because a byte would keep it as 100, a value that looks right. With
    // four records the fifth line fails while record 3 is the last one.
    struct {
        const char *what;
        std::string lines;
        int code, record;
    } cases[] = {
        {"a link to a chart that is not there", "N:1:3:100:50\n", 8, 0},
        {"a chart without a line for a roll of 100", "N:1:0:99:50\n", 8, 0},
        {"a loop of charts", "N:1:2:100:50\nN:2:1:100:50\n", 8, 0},
        {"a chart past its byte", "N:256:0:100:50\n", 8, -1},
        {"a roll past its byte", "N:1:0:356:50\n", 8, -1},
        {"a negative bonus", "N:1:0:100:-1\n", 8, -1},
        {"more lines than the table", "N:1:0:100:50\nN:1:0:100:50\nN:1:0:100:50\nN:1:0:100:50\nN:1:0:1:1\n", 14, 3},
        {"three numbers", "N:1:0:100\n", 1, -1},
        {"a description first", "D:x\n", 3, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parse(install_p_hist_hooks, 4, 8, V + c.lines), c.code);
        EXPECT_EQ(data_file_error_record, c.record);
    }
}

TEST_F(DataFormats, StoreOwnersByStoreAndOwner)
{
    // The record index is store * owners per store + owner: 0 * 2 + 1 = 1 and 8 * 2 + 1 = 17, the
    // last of 18.
    ASSERT_EQ(parse(install_shop_own_hooks, 18, 16,
                    V + "N:0:1:Brannoch\nJ:ブランノック\nI:1:5000:170:108:5:10\nN:8:1:Rhodan\nI:0:30000:150:100:0:3\n"),
              0);
    const shop_own_entry &o = record<shop_own_entry>(1);
    EXPECT_STREQ(name(o.name), "Brannoch");
    EXPECT_STREQ(name(o.japanese_name), "ブランノック");
    EXPECT_EQ(o.owner_race, 1);
    EXPECT_EQ(o.max_cost, 5000);
    EXPECT_EQ(o.max_inflation, 170);
    EXPECT_EQ(o.min_inflation, 108);
    EXPECT_EQ(o.haggle_percent, 5);
    EXPECT_EQ(o.insult_max, 10);
    EXPECT_STREQ(name(record<shop_own_entry>(17).name), "Rhodan");

    // An owner needs a check of its own: store 0 with owner 2 would give index 2, inside the table
    // but belonging to store 1. The order is judged by the combined index, so 2 followed by 1 is
    // refused.
    struct {
        const char *what;
        std::string lines;
        int code;
    } cases[] = {
        {"owner past the owners of a store", "N:0:2:x\n", 14},
        {"a tenth store", "N:9:0:x\n", 14},
        {"out of order", "N:1:0:x\nN:0:1:y\n", 4},
        {"no name", "N:0:1:\n", 1},
        {"no owner", "N:0\n", 1},
        {"an owner race the table does not have", "N:0:0:x\nI:2:1:1:1:1:1\n", 8},
        {"five numbers", "N:0:0:x\nI:1:1:1:1:1\n", 1},
        {"a purchase past 16 bits", "N:0:0:x\nI:1:40000:1:1:1:1\n", 8},
        {"an inflation past a byte", "N:0:0:x\nI:1:1:300:1:1:1\n", 8},
        {"negative insults", "N:0:0:x\nI:1:1:1:1:1:-1\n", 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parse(install_shop_own_hooks, 18, 16, V + c.lines), c.code);
    }
}

TEST_F(DataFormats, PriceAdjustmentsFillRowByRow)
{
    // With two races each A line is one row of two prices, and the four bytes lie row after row.
    ASSERT_EQ(parse(install_cost_adj_hooks, 4, 1, V + "A:100:110\nA:115:90\n"), 0);
    EXPECT_EQ(record<byte>(0), 100);
    EXPECT_EQ(record<byte>(1), 110);
    EXPECT_EQ(record<byte>(2), 115);
    EXPECT_EQ(record<byte>(3), 90);
    // A third row finds the table full and gives 14. A file that ends after one row gives 9, since
    // half the prices would be unset.
    EXPECT_EQ(parse(install_cost_adj_hooks, 4, 1, V + "A:100:110\nA:115:90\nA:100:100\n"), 14);
    EXPECT_EQ(parse(install_cost_adj_hooks, 4, 1, V + "A:100\n"), 1);
    EXPECT_EQ(parse(install_cost_adj_hooks, 4, 1, V + "A:100:110\n"), 9);
    EXPECT_EQ(parse(install_cost_adj_hooks, 4, 1, V + "B:100:110\n"), 6);
    // A percentage is one byte: none may wrap into a small price.
    EXPECT_EQ(parse(install_cost_adj_hooks, 4, 1, V + "A:100:99999999999\nA:115:90\n"), 8);
    EXPECT_EQ(parse(install_cost_adj_hooks, 4, 1, V + "A:100:110\nA:-1:90\n"), 8);
    EXPECT_EQ(data_file_line_number, 3);
    EXPECT_EQ(parse(install_cost_adj_hooks, 4, 1, V + "A:100:256\nA:115:90\n"), 8);
    // Both ends of the byte, 0 and 255, are accepted.
    EXPECT_EQ(parse(install_cost_adj_hooks, 4, 1, V + "A:0:255\nA:115:90\n"), 0);
}

TEST_F(DataFormats, QuestsRiseInLevelAndNameTheirMonsters)
{
    // W gives level, race, a third number and the count needed. Quest 0 has no W line and keeps
    // kind 0 and race 0. Race 5 carries RF1_UNIQUE, which alone makes quest 2 a unique quest, as
    // no field of the line says so.
    ASSERT_EQ(parse(install_quest_hooks, 3, 20,
                    V + "N:0:Guild\nN:1:Warden\nW:30:4:0:12\nN:2:Lord\nW:40:5:0:1\n"),
              0);
    EXPECT_EQ(record<quest_entry>(0).quest_kind, 0);
    EXPECT_EQ(record<quest_entry>(0).race, 0);
    const quest_entry &q = record<quest_entry>(1);
    EXPECT_STREQ(name(q.name), "Warden");
    EXPECT_EQ(q.quest_kind, QUEST_FIXED);
    EXPECT_EQ(q.active_level, 30);
    EXPECT_EQ(q.base_level, 30);
    EXPECT_EQ(q.race, 4);
    EXPECT_EQ(q.needed, 12);
    EXPECT_EQ(q.killed, 0);
    EXPECT_EQ(record<quest_entry>(2).quest_kind, QUEST_FIXED_UNIQUE);

    // Levels must rise strictly, so an equal level fails like a lower one. The monster table has 8
    // races, which makes 7 the last valid race. An index past this table gives code 2, where the
    // terrain and store tables give 14.
    struct {
        const char *what;
        std::string lines;
        int code;
    } cases[] = {
        {"two quests at one level", "N:0:a\nW:5:0:0:0\nN:1:b\nW:5:0:0:0\n", 16},
        {"a level shallower than the last", "N:1:a\nW:10:1:0:1\nN:2:b\nW:9:1:0:1\n", 16},
        {"a race the monster table does not have", "N:1:a\nW:10:8:0:1\n", 8},
        {"a negative race", "N:1:a\nW:10:-1:0:1\n", 8},
        {"a level past the deepest", "N:1:a\nW:128:1:0:1\n", 8},
        {"an index past the table", "N:3:a\n", 2},
        {"three numbers", "N:1:a\nW:1:1:1\n", 1},
        {"a count past 16 bits", "N:1:a\nW:10:1:0:32768\n", 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parse(install_quest_hooks, 3, 20, V + c.lines), c.code);
    }
}

TEST_F(DataFormats, FlavoursTakeTheirNameFromTheDescription)
{
    // N gives index, tval and an optional sval; without it the flavour stands for any sval. D
    // supplies the text and the name, and also the Japanese name unless a J line follows.
    ASSERT_EQ(parse(install_flavor_hooks, 8, 20, V + "N:5:75\nG:!:B\nD:Fizzy\nN:6:70:3\nD:velk\nJ:ヴェルク\n"), 0);
    const flavor_entry &f = record<flavor_entry>(5);
    EXPECT_EQ(f.tval, 75);
    EXPECT_EQ(f.sval, FLAVOR_ANY_SVAL);
    EXPECT_EQ(f.color, 14);
    EXPECT_EQ(f.symbol, '!');
    EXPECT_STREQ(name(f.name), "Fizzy");
    EXPECT_STREQ(name(f.japanese_name), "Fizzy");
    EXPECT_STREQ(text(f.text), "Fizzy");
    EXPECT_EQ(record<flavor_entry>(6).sval, 3);
    EXPECT_STREQ(name(record<flavor_entry>(6).japanese_name), "ヴェルク");

    // Missing tval, empty D and J texts, falling index, index past the table and unknown letter;
    // the exact code is left open.
    for (const char *bad : {"N:1\n", "N:1:70\nD:\n", "N:1:70\nJ:\n", "N:2:70\nN:1:70\n", "N:8:70\n", "N:1:70\nX:1\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(parse(install_flavor_hooks, 8, 20, V + bad), 0);
    }
    // In a byte 326 would become 70, a tval used elsewhere in these texts, 256 would become 0 and
    // -1 would become 255. Each must be refused before it is stored.
    for (const char *wraps : {"N:1:326\n", "N:1:70:256\n", "N:1:-1:0\n"}) {
        SCOPED_TRACE(wraps);
        EXPECT_EQ(parse(install_flavor_hooks, 8, 20, V + wraps), 8);
    }
}

// The test data set meets what the rest of the game needs of these files.
class DataSet : public data_test::scratch_lib_test {};

TEST_F(DataSet, TheTestDataSetHoldsWhatTheGameNeeds)
{
    for (const char *name : {"limits", "terrain", "vault", "p_hist", "p_race", "p_class", "shop_own", "cost_adj",
                             "flavor", "quest", "names"})
        install_fixture(name);
    // No monster file is loaded here. The quests of the data set need unique monsters, so races 62
    // and 63 are marked as such and the quest kinds checked below depend on them.
    monster_entry monsters[64] = {};
    monsters[62].flags[0] = RF1_UNIQUE;
    monsters[63].flags[0] = RF1_UNIQUE;
    monster_info = monsters;
    monster_header.record_count = 64;
    // The limits come from the installed files too: nothing here sets game_limits, yet the checks
    // below take their table sizes from it.
    load_installed_files();
    EXPECT_EQ(take_test_warnings(), "");

    EXPECT_GE(game_limits->terrain_count, 84);
    // Names start at offset 1, so an offset of 0 means that a feature has no name.
    for (int i = 0; i < 84; i++) EXPECT_NE(terrain_info[i].name, 0u) << "feature " << i;
    EXPECT_EQ(terrain_info[2].mimic, 1);
    EXPECT_EQ(terrain_info[48].mimic, 56);

    bool types[256] = {};
    // Collects which types occur at all; the order and number of the vaults do not matter.
    for (int i = 0; i < game_limits->vault_count; i++) types[vault_info[i].type] = true;
    EXPECT_TRUE(types[VAULT_LESSER] && types[VAULT_GREATER] && types[VAULT_QUEST]);

    EXPECT_LE(game_limits->p_class_count, 8);
    EXPECT_EQ(p_class_info[1].spell_book, 90);
    EXPECT_STREQ(p_class_texts + p_class_info[0].titles[9], "領主");

    EXPECT_EQ(quest_info[0].race, 0);
    EXPECT_EQ(quest_info[1].quest_kind, QUEST_FIXED_UNIQUE);
    EXPECT_EQ(quest_info[2].quest_kind, QUEST_FIXED_UNIQUE);
    EXPECT_LT(quest_info[1].active_level, quest_info[2].active_level);

    const int flavoured[] = {45, 40, 55, 65, 66, 80, 75, 70};
    for (int tval : flavoured) {
        int n = 0;
        // The comparison adds 1 for each flavour of this tval, giving the number of different
        // looks its items can share.
        for (int i = 0; i < game_limits->flavor_count; i++) n += flavor_info[i].tval == tval;
        EXPECT_GE(n, 6) << "tval " << tval;
    }
    // Two races give 2 * 2 prices, and at 100 percent or more no pairing sells below the base
    // price.
    for (int i = 0; i < 2 * 2; i++) EXPECT_GE(cost_adj_info[i], 100);
    int words = 0;
    // Each word adds exactly one first letter after two boundaries, so this sum is the number of
    // words counted.
    for (int a = 0; a < TRIGRAM_LETTERS; a++) words += name_trigrams->counts[TRIGRAM_BOUNDARY][TRIGRAM_BOUNDARY][a];
    EXPECT_EQ(words, 20);
    // The monster array is local to this test, so the global must not keep pointing at it.
    monster_info = nullptr;
}

}  // namespace
