// The golden files under tests/golden/: a test compares the text it makes with its file.
// With TARNWELKIN_UPDATE_GOLDEN=1 (that value only) the file is rewritten instead and
// the test fails, so a rewrite never counts as a pass: review the diff, then run the
// test again without the variable.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/data_test_support.h"

inline std::filesystem::path golden_file_path(const char *name)
{
    return std::filesystem::path(TEST_FIXTURES_DIR).parent_path() / "golden" / name;
}

inline bool golden_rewrite_asked()
{
    const char *value = std::getenv("TARNWELKIN_UPDATE_GOLDEN");
    return value && std::strcmp(value, "1") == 0;
}

// Fails the test that has just rewritten the golden file.
inline void report_golden_rewrite(const std::filesystem::path &path)
{
    ADD_FAILURE() << path.string() << " rewritten (TARNWELKIN_UPDATE_GOLDEN=1): review the diff and run "
                  << "the test again without the variable";
}

inline void expect_matches_golden_file(const char *name, const std::string &text)
{
    const std::filesystem::path path = golden_file_path(name);
    if (golden_rewrite_asked()) {
        data_test::write_bytes(path, text);
        report_golden_rewrite(path);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path.string() << " is missing: make it with TARNWELKIN_UPDATE_GOLDEN=1";
    EXPECT_EQ(text, data_test::read_bytes(path)) << "the text differs from " << path.string();
}
