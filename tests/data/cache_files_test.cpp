// The cache files: their bytes and the place of every field of every record, the choice
// between cache and text, rebuilding a cache that does not hold up, and a cache that
// cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/files.h"
#include "data/cache_files.h"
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

namespace fs = std::filesystem;
using data_test::read_bytes;
using data_test::write_bytes;

// The round-trip test pairs this list by index with its own list of headers, so the two must stay
// in the same order.
const char *const fixture_files[] = {"limits", "terrain", "vault", "p_hist", "p_race", "p_class",
                                     "shop_own", "cost_adj", "flavor", "quest", "names"};

// The monster kinds the quest file names: 62 and 63 are uniques.
monster_entry test_monsters[64];

class CacheFiles : public data_test::scratch_lib_test {
protected:
    void SetUp() override
    {
        scratch_lib_test::SetUp();
        // The table is shared by the tests of this file, so changes made by one of them are
        // cleared before the next.
        std::memset(test_monsters, 0, sizeof test_monsters);
        test_monsters[62].flags[0] = RF1_UNIQUE;
        test_monsters[63].flags[0] = RF1_UNIQUE;
    }

    void install_all_fixtures() const
    {
        for (const char *name : fixture_files) install_fixture(name);
    }

    // The eleven files, with a stand-in monster table for the quests.
    void load_all()
    {
        // The quest file names monsters, so the table and its record count have to be in place
        // before the files are loaded. A count of 64 makes 62 and 63 the last valid kinds.
        monster_info = test_monsters;
        monster_header.record_count = 64;
        load_installed_files();
    }

    // Acts like a new start of the game: the tables in memory go, while the texts and caches on
    // disk stay and decide what is loaded.
    void reload_all()
    {
        data_test::free_all_data_files();
        load_all();
    }

    // The choice between text and cache depends on which file is newer. Setting the dates outright
    // makes that certain without waiting for the clock.
    void set_time(const fs::path &path, fs::file_time_type when) { fs::last_write_time(path, when); }
};

TEST_F(CacheFiles, HeaderAndRecordsHaveTheirFixedBytes)
{
    limits_entry limits = {};
    limits.name_block_size = 256;
    limits.text_block_size = 256;
    limits.terrain_count = 3;
    // Points at a local of this test, so it is set back to null before the test ends.
    game_limits = &limits;
    // Record 1 is skipped on purpose, and "Wall" has no J line, which shows what the cache stores
    // for both.
    write_edit_file("terrain", "V:0.4.1\nN:0:Floor\nJ:床\nG:.:w\nN:2:Wall\nM:0\nG:#:s\n");
    load_named_data_file("terrain");

    std::string bytes = read_bytes(raw_path("terrain"));
    std::string expected_header("\x00\x04\x01\x00"   // version 0.4.1.0
                                "\x03\x00\x14\x00"   // 3 records of 20 bytes
                                "\x28\x00\x00\x00"   // header size 40
                                "\x3c\x00\x00\x00"   // info size 60
                                "\x0f\x00\x00\x00"   // names "Floor", "床", "Wall" and terminators
                                "\x00\x00\x00\x00",  // no text block
                                24);
    expected_header += std::string(16, '\0');        // pointer slots
    // The names block starts with an empty string at offset 0. "Floor" then starts at 1, "床" at 7
    // and "Wall" at 10, each with its terminator, which makes 15 bytes in all.
    ASSERT_EQ(bytes.size(), 40u + 60u + 15u);
    EXPECT_EQ(bytes.substr(0, 40), expected_header);
    // Name at offset 1, Japanese name at 7, no description and mimic 0; then colour 1 for 'w' and
    // the symbol '.'. The length is given because the literal contains zero bytes.
    EXPECT_EQ(bytes.substr(40, 20), std::string("\x01\x00\x00\x00\x07\x00\x00\x00\x00\x00\x00\x00"
                                                "\x00\x00\x00\x00\x01.\x00\x00", 20));
    EXPECT_EQ(bytes.substr(60, 20), std::string(20, '\0'));   // record 1 was never begun
    // Both name fields hold 10: without a J line the Japanese name shares the string of the plain
    // one.
    EXPECT_EQ(bytes.substr(80, 20), std::string("\x0a\x00\x00\x00\x0a\x00\x00\x00\x00\x00\x00\x00"
                                                "\x00\x00\x00\x00\x02#\x00\x00", 20));
    EXPECT_EQ(bytes.substr(100), std::string("\0Floor\0床\0Wall\0", 15));

    // The tables in memory are those of the cache just written.
    EXPECT_STREQ(terrain_names + terrain_info[0].japanese_name, "床");
    EXPECT_EQ(terrain_info[2].mimic, 0);
    EXPECT_EQ(terrain_header.name_size, 15u);
    EXPECT_EQ(take_test_warnings(), "");
    game_limits = nullptr;
}

// A record's bytes in its cache as the file format places its fields: each field is
// read from a pattern of varied bytes at its offset, so a field the codec writes to
// another place, or two fields that have changed places, show.
class field_pattern {
public:
    // The pattern starts as zeros with no byte taken. A byte that no field claims stays zero here
    // and is found through the taken list.
    explicit field_pattern(std::size_t size) : bytes(size, '\0'), taken(size, false) {}

    byte u8(int offset) { return static_cast<byte>(take(offset, 1)); }
    std::uint16_t u16(int offset) { return static_cast<std::uint16_t>(take(offset, 2)); }
    std::int16_t s16(int offset) { return static_cast<std::int16_t>(take(offset, 2)); }
    std::uint32_t u32(int offset) { return take(offset, 4); }
    std::int32_t s32(int offset) { return static_cast<std::int32_t>(take(offset, 4)); }

    std::string bytes;        // the pattern under every field taken, little-endian
    std::vector<bool> taken;

private:
    std::uint32_t take(int offset, int width)
    {
        std::uint32_t value = 0;
        // Goes from the highest byte down, so the byte at the lowest offset ends up as the lowest
        // part of the value. A u16 at offset 2 takes byte 3, 22, and byte 2, 15, which gives
        // 0x160F.
        for (int i = width - 1; i >= 0; i--) {
            const std::size_t at = static_cast<std::size_t>(offset + i);
            if (at >= taken.size() || taken[at]) {
                ADD_FAILURE() << "byte " << at << " is outside the record or belongs to two fields";
                return value;
            }
            taken[at] = true;
            // The product is reduced first, so the values run from 1 to 255: 1 at offset 0, 8 at
            // 1, 15 at 2. Since 7 and 255 share no factor, a value does not come back until 255
            // bytes later.
            bytes[at] = static_cast<char>(1 + at * 7 % 255);   // never 0, neighbours differ
            value = value << 8 | static_cast<byte>(bytes[at]);
        }
        return value;
    }
};

// The first few offsets at which two records' bytes differ, or "".
std::string differing_offsets(const std::string &written, const std::string &format)
{
    std::string where;
    int shown = 0;
    // Both strings must have the same length; the caller makes each of them sizeof(Record) bytes
    // long. Eight offsets are enough to show which fields have moved.
    for (std::size_t i = 0; i < written.size() && shown < 8; i++) {
        if (written[i] == format[i]) continue;
        where += " " + std::to_string(i);
        shown++;
    }
    return where;
}

// Every byte of the record is named by a field; the codec writes each field at its
// offset and reads it back from there.
template <typename Record>
void expect_cache_layout(void (*install_hooks)(data_file_header *), void (*fill)(Record &, field_pattern &))
{
    data_file_header head{};
    // Puts the file's own encode and decode functions into the header, so the test runs the codec
    // that is used for the real cache.
    install_hooks(&head);
    field_pattern fields(sizeof(Record));
    Record record{};
    fill(record, fields);
    // Requires the fields to cover the record completely. The final memcmp depends on it, since
    // padding bytes that no field sets could differ between two equal records.
    EXPECT_EQ(std::count(fields.taken.begin(), fields.taken.end(), false), 0) << "bytes no field names";

    std::string written(sizeof(Record), '\0');
    head.encode_record(&record, reinterpret_cast<byte *>(&written[0]));
    EXPECT_EQ(differing_offsets(written, fields.bytes), "") << "the codec writes other bytes at these offsets";
    Record back{};
    // Decodes the expected pattern, not the bytes the encoder has just written. Otherwise an
    // encoder and a decoder with the same wrong offset would cancel each other out.
    head.decode_record(reinterpret_cast<const byte *>(fields.bytes.data()), &back);
    EXPECT_EQ(std::memcmp(&back, &record, sizeof record), 0) << "the codec reads the fields from other offsets";
}

TEST_F(CacheFiles, EveryRecordKeepsEachFieldAtItsOffset)
{
    {
        SCOPED_TRACE("limits");
        // The record type has to be spelled out: a lambda turns into a plain function pointer, but
        // not while the template argument is still being deduced.
        expect_cache_layout<limits_entry>(install_limits_hooks, [](limits_entry &l, field_pattern &f) {
            l.text_block_size = f.u32(0);
            l.name_block_size = f.u32(4);
            // The array follows the order in the file, not the struct. Its 18 counts of two bytes
            // run from offset 8 to 43, so the record has 44 bytes.
            std::uint16_t *counts[] = {&l.terrain_count,      &l.object_count,          &l.artifact_count,
                                       &l.ego_item_count,     &l.monster_count,         &l.vault_count,
                                       &l.p_race_count,       &l.p_hist_count,          &l.owners_per_store,
                                       &l.p_class_count,      &l.quest_count,           &l.flavor_count,
                                       &l.object_list_size,   &l.monster_list_size,     &l.bones_file_count,
                                       &l.first_normal_artifact, &l.quest_artifact_index, &l.last_artifact_index};
            for (int i = 0; i < 18; i++) *counts[i] = f.u16(8 + 2 * i);
        });
    }
    {
        SCOPED_TRACE("terrain");
        expect_cache_layout<terrain_entry>(install_terrain_hooks, [](terrain_entry &t, field_pattern &f) {
            t.name = f.u32(0);
            t.japanese_name = f.u32(4);
            t.text = f.u32(8);
            t.mimic = f.u8(12);
            // Unused bytes are named as fields too, since the helper reports each byte that
            // nothing claims.
            for (int i = 0; i < 3; i++) t.spare[i] = f.u8(13 + i);
            t.color = f.u8(16);
            t.symbol = f.u8(17);
            t.shown_color = f.u8(18);
            t.shown_symbol = f.u8(19);
        });
    }
    {
        SCOPED_TRACE("vault");
        expect_cache_layout<vault_entry>(install_vault_hooks, [](vault_entry &v, field_pattern &f) {
            v.name = f.u32(0);
            v.picture = f.u32(4);
            v.type = f.u8(8);
            v.rating = f.u8(9);
            v.height = f.u8(10);
            v.width = f.u8(11);
        });
    }
    {
        SCOPED_TRACE("names");
        expect_cache_layout<name_trigram_table>(install_names_hooks, [](name_trigram_table &t, field_pattern &f) {
            // Counts values, not bytes, and runs on from the first table into the second, so the
            // totals must start right behind the last count.
            int at = 0;
            for (auto &before_last : t.counts)
                for (auto &last : before_last)
                    for (std::uint16_t &next : last) next = f.u16(2 * at++);
            for (auto &before_last : t.totals)
                for (std::uint16_t &last : before_last) last = f.u16(2 * at++);
        });
    }
    {
        SCOPED_TRACE("p_race");
        expect_cache_layout<p_race_entry>(install_p_race_hooks, [](p_race_entry &r, field_pattern &f) {
            r.name = f.u32(0);
            r.japanese_name = f.u32(4);
            r.text = f.u32(8);
            // The six stats fill offsets 12 to 23 and the eight skills 24 to 39, which brings the
            // hit die to 40. A change to either count moves all the fields behind it and so
            // changes the cache format.
            for (int i = 0; i < STAT_COUNT; i++) r.stat_adjustments[i] = f.s16(12 + 2 * i);
            for (int i = 0; i < SKILL_COUNT; i++) r.skills[i] = f.s16(24 + 2 * i);
            r.hit_die = f.u8(40);
            r.experience_factor = f.u8(41);
            r.base_age = f.u8(42);
            r.age_modifier = f.u8(43);
            r.male_height_base = f.u8(44);
            r.male_height_modifier = f.u8(45);
            r.male_weight_base = f.u8(46);
            r.male_weight_modifier = f.u8(47);
            r.female_height_base = f.u8(48);
            r.female_height_modifier = f.u8(49);
            r.female_weight_base = f.u8(50);
            r.female_weight_modifier = f.u8(51);
            r.infravision = f.u8(52);
            r.allowed_classes = f.u8(53);
            r.history_chart = f.u16(54);
            for (int i = 0; i < 3; i++) r.flags[i] = f.u32(56 + 4 * i);
        });
    }
    {
        SCOPED_TRACE("p_class");
        expect_cache_layout<p_class_entry>(install_p_class_hooks, [](p_class_entry &c, field_pattern &f) {
            c.name = f.u32(0);
            c.japanese_name = f.u32(4);
            // Ten title offsets of four bytes fill 8 to 47, right up to the first stat adjustment
            // at 48.
            for (int i = 0; i < CLASS_TITLE_COUNT; i++) c.titles[i] = f.u32(8 + 4 * i);
            for (int i = 0; i < STAT_COUNT; i++) c.stat_adjustments[i] = f.s16(48 + 2 * i);
            for (int i = 0; i < SKILL_COUNT; i++) c.skills[i] = f.s16(60 + 2 * i);
            for (int i = 0; i < SKILL_COUNT; i++) c.skill_gains[i] = f.s16(76 + 2 * i);
            c.hit_die = f.s16(92);
            c.experience_factor = f.s16(94);
            c.flags = f.u32(96);
            c.max_blows = f.s16(100);
            c.min_weapon_weight = f.s16(102);
            c.blow_multiplier = f.s16(104);
            c.spell_book = f.s16(106);
            c.spell_stat = f.s16(108);
            c.first_spell_level = f.s16(110);
            c.spell_weight_limit = f.s16(112);
            // Two filler bytes bring the four-byte field after them to 116, a multiple of four.
            c.spare1[0] = f.u8(114);
            c.spare1[1] = f.u8(115);
            c.pseudo_id_base = f.s32(116);
            c.pseudo_id_divisor = f.s16(120);
            // Four items of four bytes take 122 to 137, and the spells begin right behind them at
            // 138.
            for (int i = 0; i < CLASS_START_ITEM_COUNT; i++) {
                c.start_items[i].tval = f.u8(122 + 4 * i);
                c.start_items[i].sval = f.u8(123 + 4 * i);
                c.start_items[i].minimum = f.u8(124 + 4 * i);
                c.start_items[i].maximum = f.u8(125 + 4 * i);
            }
            // Four bytes a spell from 138 up to the filler at 398 make 65 entries, and the filler
            // rounds the record up to 400 bytes.
            for (int i = 0; i < CLASS_SPELL_COUNT; i++) {
                c.spells[i].level = f.u8(138 + 4 * i);
                c.spells[i].mana = f.u8(139 + 4 * i);
                c.spells[i].failure = f.u8(140 + 4 * i);
                c.spells[i].experience = f.u8(141 + 4 * i);
            }
            c.spare2[0] = f.u8(398);
            c.spare2[1] = f.u8(399);
        });
    }
    {
        SCOPED_TRACE("p_hist");
        expect_cache_layout<p_hist_entry>(install_p_hist_hooks, [](p_hist_entry &h, field_pattern &f) {
            h.text = f.u32(0);
            h.roll = f.u8(4);
            h.chart = f.u8(5);
            h.next_chart = f.u8(6);
            h.bonus = f.u8(7);
        });
    }
    {
        SCOPED_TRACE("shop_own");
        expect_cache_layout<shop_own_entry>(install_shop_own_hooks, [](shop_own_entry &o, field_pattern &f) {
            o.name = f.u32(0);
            o.japanese_name = f.u32(4);
            o.max_cost = f.s16(8);
            o.max_inflation = f.u8(10);
            o.min_inflation = f.u8(11);
            o.haggle_percent = f.u8(12);
            o.insult_max = f.u8(13);
            o.owner_race = f.u8(14);
            o.spare = f.u8(15);
        });
    }
    {
        SCOPED_TRACE("cost_adj");
        // The table is made of single bytes, so a record is one byte and there is no struct around
        // it.
        expect_cache_layout<byte>(install_cost_adj_hooks, [](byte &percent, field_pattern &f) { percent = f.u8(0); });
    }
    {
        SCOPED_TRACE("quest");
        expect_cache_layout<quest_entry>(install_quest_hooks, [](quest_entry &q, field_pattern &f) {
            q.name = f.u32(0);
            q.quest_kind = f.u8(4);
            q.reward_level = f.u8(5);
            q.theme = f.u8(6);
            q.active_level = f.u8(7);
            q.base_level = f.u8(8);
            // Keeps the two-byte fields that follow on even offsets, from 10 on.
            q.spare = f.u8(9);
            q.race = f.s16(10);
            q.killed = f.s16(12);
            q.needed = f.s16(14);
            q.started = f.u8(16);
            for (int i = 0; i < 3; i++) q.reserved[i] = f.u8(17 + i);
        });
    }
    {
        SCOPED_TRACE("flavor");
        expect_cache_layout<flavor_entry>(install_flavor_hooks, [](flavor_entry &l, field_pattern &f) {
            l.name = f.u32(0);
            l.japanese_name = f.u32(4);
            l.text = f.u32(8);
            l.tval = f.u8(12);
            l.sval = f.u8(13);
            l.color = f.u8(14);
            l.symbol = f.u8(15);
            l.shown_color = f.u8(16);
            l.shown_symbol = f.u8(17);
            l.spare[0] = f.u8(18);
            l.spare[1] = f.u8(19);
        });
    }
}

TEST_F(CacheFiles, EveryFileRoundTripsByteForByteAndServesWithoutItsText)
{
    install_all_fixtures();
    load_all();
    std::string first[sizeof fixture_files / sizeof fixture_files[0]];
    for (std::size_t i = 0; i < sizeof fixture_files / sizeof fixture_files[0]; i++) {
        first[i] = read_bytes(raw_path(fixture_files[i]));
        EXPECT_GT(first[i].size(), 40u) << fixture_files[i];
        // With the text gone, the reload below can get its data from the cache alone.
        fs::remove(edit_path(fixture_files[i]));
    }

    reload_all();
    EXPECT_STREQ(terrain_names + terrain_info[83].name, "down shaft");
    EXPECT_EQ(vault_info[1].type, VAULT_GREATER);

    data_file_header *heads[] = {&limits_header,   &terrain_header,  &vault_header,  &p_hist_header,
                                 &p_race_header,   &p_class_header,  &shop_own_header, &cost_adj_header,
                                 &flavor_header,   &quest_header,    &names_header};
    for (std::size_t i = 0; i < sizeof fixture_files / sizeof fixture_files[0]; i++) {
        SCOPED_TRACE(fixture_files[i]);
        fs::path again = root / "again.raw";
        fs::remove(again);
        int fd = create_file_descriptor(again.string().c_str(), FILE_MODE_SHARED);
        ASSERT_GE(fd, 0);
        // Writes the tables that were just read from the cache out once more. Equal bytes show
        // that neither loading nor saving drops or alters a field.
        EXPECT_EQ(write_raw_data_file(fd, heads[i]), 0);
        close_file_descriptor(fd);
        EXPECT_EQ(read_bytes(again), first[i]);
    }
    EXPECT_EQ(take_test_warnings(), "");
}

TEST_F(CacheFiles, ANewerTextIsParsedAgainAndAnOlderOneIsNot)
{
    install_all_fixtures();
    load_all();
    data_test::free_all_data_files();

    std::string text = read_bytes(edit_path("terrain"));
    std::string changed = text;
    // Both strings are 15 bytes long, so the file keeps its size and its date is what tells that
    // it has changed.
    changed.replace(changed.find("N:83:down shaft"), 15, "N:83:deep shaft");
    write_bytes(edit_path("terrain"), changed);

    // Edited, but dated before its cache: the cache still serves.
    auto cached = fs::last_write_time(raw_path("terrain"));
    // The gap of 50 seconds is far wider than the rounding of file times. Finding "down shaft"
    // after this load proves that the edited text was not read.
    set_time(edit_path("terrain"), cached - std::chrono::seconds(50));
    load_all();
    EXPECT_STREQ(terrain_names + terrain_info[83].name, "down shaft");

    // Touched after its cache: parsed again, and the new cache holds the change.
    set_time(edit_path("terrain"), cached + std::chrono::seconds(50));
    reload_all();
    EXPECT_STREQ(terrain_names + terrain_info[83].name, "deep shaft");
    EXPECT_NE(read_bytes(raw_path("terrain")).find("deep shaft"), std::string::npos);
}

TEST_F(CacheFiles, AChangedLimitsFileRebuildsEveryCache)
{
    install_all_fixtures();
    load_all();
    // Each text is dated 200 seconds back and each cache 100, so by their dates alone the caches
    // would all be used. Writing the limits text afterwards gives that one file a current date.
    auto now = fs::file_time_type::clock::now();
    for (const char *name : fixture_files) {
        set_time(edit_path(name), now - std::chrono::seconds(200));
        set_time(raw_path(name), now - std::chrono::seconds(100));
    }
    std::string limits = read_bytes(edit_path("limits"));
    limits.replace(limits.find("M:O:512"), 7, "M:O:600");
    write_bytes(edit_path("limits"), limits);

    reload_all();
    EXPECT_EQ(game_limits->object_list_size, 600);
    // The old caches were dated 100 seconds before now, so a date later than 50 seconds before it
    // means that the file was written again.
    for (const char *name : fixture_files)
        EXPECT_GT(fs::last_write_time(raw_path(name)), now - std::chrono::seconds(50)) << name << " kept its cache";

    // The caches made then serve the start after.
    for (const char *name : fixture_files) fs::remove(edit_path(name));
    reload_all();
    EXPECT_EQ(game_limits->object_list_size, 600);
}

TEST_F(CacheFiles, FreedTablesForgetWhereTheirLimitsCameFrom)
{
    install_all_fixtures();
    load_all();
    // Limits taken from their text may differ from those the other caches were built with, so
    // loading them that way marks the caches as stale.
    EXPECT_TRUE(data_caches_stale) << "limits read from their text";
    free_listed_data_files();
    EXPECT_FALSE(data_caches_stale);
    // The first load wrote a limits cache, so this one finds its limits there and sets the other
    // flag.
    load_all();
    EXPECT_TRUE(data_limits_from_cache);
    free_listed_data_files();
    EXPECT_FALSE(data_limits_from_cache);

    // So a broken text loaded next is reported, not taken for limits a cache lowered.
    write_edit_file("terrain", "V:0.4.1\nN:0:floor\nM:9\n");
    fs::remove(raw_path("terrain"));
    limits_entry limits = {};
    limits.name_block_size = 4096;
    limits.text_block_size = 4096;
    limits.terrain_count = 4;
    game_limits = &limits;
    // Under the test hooks quitting shows up as an exception, so the error can be checked without
    // ending the test program.
    EXPECT_THROW(load_named_data_file("terrain"), quit_called);
    game_limits = nullptr;
}

struct corruption {
    const char *what;
    // Damages a copy of the good cache in place. The entries capture nothing, so a plain function
    // pointer is enough.
    void (*apply)(std::string *bytes);
};

void put32(std::string *b, std::size_t at, std::uint32_t v)
{
    // Writes the lowest byte first, as the cache does, whatever the byte order of the machine:
    // 0x00FFFFFF becomes FF FF FF 00.
    for (int i = 0; i < 4; i++) (*b)[at + i] = static_cast<char>(v >> (8 * i));
}
std::uint32_t get32(const std::string &b, std::size_t at)
{
    std::uint32_t v = 0;
    // Starts at the highest byte. The cast to unsigned char keeps a byte of 0x80 or more from
    // being widened as a negative number and filling the upper bits.
    for (int i = 3; i >= 0; i--) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

TEST_F(CacheFiles, ACacheThatDoesNotHoldUpIsRebuiltSilently)
{
    install_all_fixtures();
    load_all();
    const std::string good = read_bytes(raw_path("terrain"));
    // The offsets follow from a 40-byte header and 20-byte records: the name of record 5 is at
    // 140, its description at 148 and the mimic of record 7 at 192. In the header the record count
    // is at 4, the record size at 6, the info size at 12 and the size of the names at 16.
    const corruption cases[] = {
        {"cut inside the header", [](std::string *b) { b->resize(30); }},
        {"cut inside the records", [](std::string *b) { b->resize(200); }},
        {"cut inside the names", [](std::string *b) { b->resize(b->size() - 3); }},
        {"a byte too many", [](std::string *b) { b->push_back('\0'); }},
        {"another version", [](std::string *b) { (*b)[2] = 2; }},
        {"another record count", [](std::string *b) { (*b)[4] = 83; }},
        {"another record size", [](std::string *b) { (*b)[6] = 24; }},
        {"another info size", [](std::string *b) { put32(b, 12, get32(*b, 12) + 20); }},
        {"names larger than the file", [](std::string *b) { put32(b, 16, get32(*b, 16) + 100); }},
        {"names larger than the limits allow", [](std::string *b) { put32(b, 16, 0x7FFFFFF0u); }},
        {"a name offset past its block", [](std::string *b) { put32(b, 40 + 20 * 5, 0x00FFFFFFu); }},
        {"a description offset past its block", [](std::string *b) { put32(b, 40 + 20 * 5 + 8, 1); }},
        {"a mimic past the table", [](std::string *b) { (*b)[40 + 20 * 7 + 12] = static_cast<char>(200); }},
        {"names not terminated", [](std::string *b) { (*b)[b->size() - 1] = 'x'; }},
    };
    for (const corruption &c : cases) {
        SCOPED_TRACE(c.what);
        data_test::free_all_data_files();
        std::string bad = good;
        c.apply(&bad);
        write_bytes(raw_path("terrain"), bad);
        // The text is made older than the damaged cache, so the dates speak for the cache and its
        // contents alone can get it rejected.
        set_time(edit_path("terrain"), fs::last_write_time(raw_path("terrain")) - std::chrono::seconds(10));
        load_all();
        EXPECT_STREQ(terrain_names + terrain_info[5].name, "broken door");
        EXPECT_EQ(terrain_info[7].mimic, 7);
        // Rebuilding must also replace the file on disk, byte for byte, or the next start would
        // meet the same damage again.
        EXPECT_EQ(read_bytes(raw_path("terrain")), good);
    }
    EXPECT_EQ(take_test_warnings(), "");
}

TEST_F(CacheFiles, ACacheThatCannotBeWrittenIsAWarningAndTheGameGoesOn)
{
    install_all_fixtures();
    // A folder (not empty) where the cache should go: neither removed nor replaced.
    fs::create_directories(raw_path("terrain") / "keep");
    load_all();
    // The tables come from the text even though their cache could not be saved: the failure costs
    // a warning, not the data.
    EXPECT_STREQ(terrain_names + terrain_info[83].name, "down shaft");
    EXPECT_STREQ(terrain_names + terrain_info[1].japanese_name, "床");
    std::string warnings = take_test_warnings();
    EXPECT_NE(warnings.find("terrain.raw'"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("ファイルに書き込めません！"), std::string::npos) << warnings;
    // Nothing may be left under the ".new" name, and the failure must not keep the other files
    // from getting their caches.
    EXPECT_FALSE(fs::exists(raw_path("terrain").string() + ".new"));
    EXPECT_TRUE(fs::exists(raw_path("vault")));

    // Next time the same: parsed again, still no half cache.
    reload_all();
    EXPECT_STREQ(terrain_names + terrain_info[83].name, "down shaft");
    // The folder still blocks the cache, so each start parses the text and gives the warning
    // again.
    EXPECT_NE(take_test_warnings(), "");
}

TEST_F(CacheFiles, AFileWithoutNamesHasNoNameBlock)
{
    install_all_fixtures();
    load_all();
    EXPECT_EQ(p_hist_header.name_size, 0u);
    EXPECT_GT(p_hist_header.text_size, 0u);
    std::string bytes = read_bytes(raw_path("p_hist"));
    // Header, records and text add up to the whole file, so an absent block takes no bytes, not
    // even a terminator.
    EXPECT_EQ(bytes.size(), 40u + p_hist_header.info_size + p_hist_header.text_size);
    EXPECT_EQ(names_header.name_size, 0u);
    EXPECT_EQ(names_header.text_size, 0u);
    // This file has neither names nor text: 40 bytes of header and 40824 of counters, which is
    // 20412 values of two bytes.
    EXPECT_EQ(read_bytes(raw_path("names")).size(), 40u + 40824u);
    // Offset 0 of an absent block still reads as the empty string.
    EXPECT_STREQ(quest_names + 0, "");
}

}  // namespace
