// The cache files: their bytes, the choice between cache and text, rebuilding a cache
// that does not hold up, and a cache that cannot be written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

const char *const fixture_files[] = {"limits", "terrain", "vault", "p_hist", "p_race", "p_class",
                                     "shop_own", "cost_adj", "flavor", "quest", "names"};

// The monster kinds the quest file names: 62 and 63 are uniques.
monster_entry test_monsters[64];

class CacheFiles : public data_test::scratch_lib_test {
protected:
    void SetUp() override
    {
        scratch_lib_test::SetUp();
        std::memset(test_monsters, 0, sizeof test_monsters);
        test_monsters[62].flags[0] = RF1_UNIQUE;
        test_monsters[63].flags[0] = RF1_UNIQUE;
    }

    void install_all_fixtures() const
    {
        for (const char *name : fixture_files) install_fixture(name);
    }

    // Loads the eleven files in the order of start-up, with a stand-in monster table.
    void load_all()
    {
        load_named_data_file("limits");
        load_named_data_file("terrain");
        load_named_data_file("vault");
        load_named_data_file("p_hist");
        load_named_data_file("p_race");
        load_named_data_file("p_class");
        load_named_data_file("shop_own");
        load_named_data_file("cost_adj");
        load_named_data_file("flavor");
        monster_info = test_monsters;
        monster_header.record_count = 64;
        load_named_data_file("quest");
        load_named_data_file("names");
    }

    void reload_all()
    {
        data_test::free_all_data_files();
        load_all();
    }

    void set_time(const fs::path &path, fs::file_time_type when) { fs::last_write_time(path, when); }
};

TEST_F(CacheFiles, HeaderAndRecordsHaveTheirFixedBytes)
{
    limits_entry limits = {};
    limits.name_block_size = 256;
    limits.text_block_size = 256;
    limits.terrain_count = 3;
    game_limits = &limits;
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
    ASSERT_EQ(bytes.size(), 40u + 60u + 15u);
    EXPECT_EQ(bytes.substr(0, 40), expected_header);
    EXPECT_EQ(bytes.substr(40, 20), std::string("\x01\x00\x00\x00\x07\x00\x00\x00\x00\x00\x00\x00"
                                                "\x00\x00\x00\x00\x01.\x00\x00", 20));
    EXPECT_EQ(bytes.substr(60, 20), std::string(20, '\0'));   // record 1 was never begun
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

TEST_F(CacheFiles, EveryFileRoundTripsByteForByteAndServesWithoutItsText)
{
    install_all_fixtures();
    load_all();
    std::string first[sizeof fixture_files / sizeof fixture_files[0]];
    for (std::size_t i = 0; i < sizeof fixture_files / sizeof fixture_files[0]; i++) {
        first[i] = read_bytes(raw_path(fixture_files[i]));
        EXPECT_GT(first[i].size(), 40u) << fixture_files[i];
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
    changed.replace(changed.find("N:83:down shaft"), 15, "N:83:deep shaft");
    write_bytes(edit_path("terrain"), changed);

    // Edited, but dated before its cache: the cache still serves.
    auto cached = fs::last_write_time(raw_path("terrain"));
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
    EXPECT_TRUE(data_caches_stale) << "limits read from their text";
    free_listed_data_files();
    EXPECT_FALSE(data_caches_stale);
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
    EXPECT_THROW(load_named_data_file("terrain"), quit_called);
    game_limits = nullptr;
}

struct corruption {
    const char *what;
    void (*apply)(std::string *bytes);
};

void put32(std::string *b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; i++) (*b)[at + i] = static_cast<char>(v >> (8 * i));
}
std::uint32_t get32(const std::string &b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; i--) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

TEST_F(CacheFiles, ACacheThatDoesNotHoldUpIsRebuiltSilently)
{
    install_all_fixtures();
    load_all();
    const std::string good = read_bytes(raw_path("terrain"));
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
        set_time(edit_path("terrain"), fs::last_write_time(raw_path("terrain")) - std::chrono::seconds(10));
        load_all();
        EXPECT_STREQ(terrain_names + terrain_info[5].name, "broken door");
        EXPECT_EQ(terrain_info[7].mimic, 7);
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
    EXPECT_STREQ(terrain_names + terrain_info[83].name, "down shaft");
    EXPECT_STREQ(terrain_names + terrain_info[1].japanese_name, "床");
    std::string warnings = take_test_warnings();
    EXPECT_NE(warnings.find("terrain.raw'"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("ファイルに書き込めません！"), std::string::npos) << warnings;
    EXPECT_FALSE(fs::exists(raw_path("terrain").string() + ".new"));
    EXPECT_TRUE(fs::exists(raw_path("vault")));

    // Next time the same: parsed again, still no half cache.
    reload_all();
    EXPECT_STREQ(terrain_names + terrain_info[83].name, "down shaft");
    EXPECT_NE(take_test_warnings(), "");
}

TEST_F(CacheFiles, AFileWithoutNamesHasNoNameBlock)
{
    install_all_fixtures();
    load_all();
    EXPECT_EQ(p_hist_header.name_size, 0u);
    EXPECT_GT(p_hist_header.text_size, 0u);
    std::string bytes = read_bytes(raw_path("p_hist"));
    EXPECT_EQ(bytes.size(), 40u + p_hist_header.info_size + p_hist_header.text_size);
    EXPECT_EQ(names_header.name_size, 0u);
    EXPECT_EQ(names_header.text_size, 0u);
    EXPECT_EQ(read_bytes(raw_path("names")).size(), 40u + 40824u);
    // Offset 0 of an absent block still reads as the empty string.
    EXPECT_STREQ(quest_names + 0, "");
}

}  // namespace
