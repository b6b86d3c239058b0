// Tests of the interned-string table that inscriptions are stored in.
#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "core/interned_strings.h"

namespace {

// Each test gets a newly allocated table, which is why the indexes expected below can be counted
// from 1.
struct InternedStrings : ::testing::Test {
    void SetUp() override { allocate_interned_strings(); }
    void TearDown() override { free_interned_strings(); }
};

}  // namespace

TEST_F(InternedStrings, EqualTextsShareOneIndex)
{
    char text[] = "@r1";
    std::uint16_t first = intern_string(text);
    EXPECT_EQ(first, 1);
    // Changing the caller's array must give the new text its own index and leave "@r1" findable
    // under the old one.
    text[2] = '2';
    std::uint16_t second = intern_string(text);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(intern_string("@r1"), first);

    // The table keeps copies, not the caller's storage.
    EXPECT_STREQ(fetch_interned_string(first), "@r1");
    EXPECT_STREQ(fetch_interned_string(second), "@r2");
    EXPECT_NE(fetch_interned_string(second), text);

    EXPECT_EQ(intern_string("呪われている"), 3);
    EXPECT_STREQ(fetch_interned_string(3), "呪われている");
    EXPECT_EQ(intern_string(nullptr), 0);
}

TEST_F(InternedStrings, UnusedIndexesGiveNoText)
{
    intern_string("x");
    // Index 2 is the next free slot after one text; 0 is the value returned when nothing is
    // stored.
    for (int index : {-1, 0, 2, 511, 512, 70000}) EXPECT_EQ(fetch_interned_string(index), nullptr) << index;
}

TEST_F(InternedStrings, FullTableGivesZeroButStillFindsOldTexts)
{
    for (int i = 1; i < INTERNED_STRING_SLOTS; i++) {
        ASSERT_EQ(intern_string(("text " + std::to_string(i)).c_str()), i);
    }
    EXPECT_EQ(intern_string("one too many"), 0);
    EXPECT_EQ(intern_string("text 511"), 511);
    EXPECT_STREQ(fetch_interned_string(511), "text 511");
    // count includes slot 0, which holds no text, so the loop fills the table with one text fewer
    // than it has slots.
    EXPECT_EQ(interned_string_table.count, INTERNED_STRING_SLOTS);
}

TEST_F(InternedStrings, FreedTableStartsAgainAtOne)
{
    intern_string("a");
    intern_string("b");
    free_interned_strings();
    EXPECT_EQ(fetch_interned_string(1), nullptr);
    EXPECT_EQ(intern_string("a"), 0);   // no table, nothing stored
    // TearDown frees this table. "b" had index 2 before; getting 1 now shows that no old entry
    // survived.
    allocate_interned_strings();
    EXPECT_EQ(intern_string("b"), 1);
}
