// The cache files of the Windows program in the Linux build. When TARNWELKIN_WINDOWS_LIB
// names a lib tree into which the Windows program wrote its caches (the Wine run of
// scripts/wine-test.sh does), each of them must be byte for byte the cache this build
// writes from the same data files, and this build must take it as it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/headless/headless_term.h"
#include "support/test_hooks.h"
#include "support/data_test_support.h"
#include "game/startup.h"
#include "world/world_state.h"

namespace {

namespace fs = std::filesystem;

const char *const data_file_names[] = {"limits",   "terrain",  "object", "artifact", "ego_item",
                                       "monster",  "vault",    "p_hist", "p_race",   "p_class",
                                       "shop_own", "cost_adj", "flavor", "quest",    "names"};

class WinCacheExchange : public ::testing::Test {
protected:
    fs::path foreign;
    fs::path root;
    scoped_headless_terminal screen{80, 24};

    void SetUp() override
    {
        const char *windows_lib = std::getenv("TARNWELKIN_WINDOWS_LIB");
        if (!windows_lib || !*windows_lib) GTEST_SKIP() << "TARNWELKIN_WINDOWS_LIB names no Windows lib tree";
        foreign = windows_lib;
        root = fs::temp_directory_path() / ("tarnwelkin_cache_exchange_" + std::to_string(::getpid()));
        fs::remove_all(root);
        // The whole tree but its caches: the same data files, news and preference files.
        fs::copy(foreign, root, fs::copy_options::recursive);
        for (const char *name : data_file_names) fs::remove(raw_path(name));
        std::string lib = root.string() + static_cast<char>(fs::path::preferred_separator);
        ASSERT_TRUE(set_data_folders(lib.c_str()));
    }

    void TearDown() override
    {
        if (root.empty()) return;
        cleanup_game_data();
        data_test::free_all_data_files();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path raw_path(const char *name) const { return root / "data" / "jp" / (std::string(name) + ".raw"); }
    fs::path foreign_raw_path(const char *name) const
    {
        return foreign / "data" / "jp" / (std::string(name) + ".raw");
    }
    void start_again()
    {
        cleanup_game_data();
        data_test::free_all_data_files();
        std::string lib = root.string() + static_cast<char>(fs::path::preferred_separator);
        ASSERT_TRUE(set_data_folders(lib.c_str()));
    }
};

TEST_F(WinCacheExchange, WineWrittenCachesAreTheLinuxOnesAndAreTaken)
{
    for (const char *name : data_file_names) ASSERT_TRUE(fs::exists(foreign_raw_path(name))) << name;

    // This build's caches from the data files: the same bytes as the Windows program's.
    ASSERT_EQ(init_game_data(), 0);
    for (const char *name : data_file_names) {
        EXPECT_EQ(data_test::read_bytes(raw_path(name)), data_test::read_bytes(foreign_raw_path(name))) << name;
    }

    // The Windows program's own caches, newer than their texts, are read as they are.
    start_again();
    const auto newer = fs::file_time_type::clock::now() + std::chrono::seconds(60);
    for (const char *name : data_file_names) {
        fs::copy_file(foreign_raw_path(name), raw_path(name), fs::copy_options::overwrite_existing);
        fs::last_write_time(raw_path(name), newer);
    }
    ASSERT_EQ(init_game_data(), 0);
    EXPECT_EQ(take_test_warnings(), "");
    for (const char *name : data_file_names) {
        EXPECT_EQ(fs::last_write_time(raw_path(name)), newer) << name << " was written again";
    }
    EXPECT_GT(monster_header.record_count, 0);
    EXPECT_GT(object_header.record_count, 0);
}

}  // namespace
