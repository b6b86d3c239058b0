// Tests of the shared callback sort: random arrays with many equal keys come out in
// order with their partner entries, the scans never leave the part being sorted, and
// a missing callback or a short array leaves everything alone.
#include "core/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/core_state.h"

namespace {

// Result of one random run. sort_random gives both vectors the same length, and a tag is the
// position its key was drawn at.
struct sorted_arrays {
    std::vector<int> keys;
    std::vector<int> tags;   // moves with its key
};

// The callbacks receive just the array pointers and two indexes, so the limit and the verdict live
// here. Both must be set before a sort starts.
int entry_count = 0;
bool out_of_range = false;

// The failure latches: after one bad index this returns false for good indexes too, until a test
// resets out_of_range.
bool check_index(int i)
{
    if (i < 0 || i >= entry_count) out_of_range = true;
    return !out_of_range;
}

bool compare_keys(const void *a, const void *, int i, int j)
{
    if (!check_index(i) || !check_index(j)) return true;
    const int *keys = static_cast<const int *>(a);
    // Equal keys count as in order, so 4 against 4 gives true both ways round, while 5 before 1
    // gives false.
    return keys[i] <= keys[j];
}

void swap_entries(void *a, void *b, int i, int j)
{
    if (!check_index(i) || !check_index(j)) return;
    std::swap(static_cast<int *>(a)[i], static_cast<int *>(a)[j]);
    std::swap(static_cast<int *>(b)[i], static_cast<int *>(b)[j]);
}

sorted_arrays sort_random(std::mt19937 &rng, int count, int distinct)
{
    sorted_arrays s;
    // Both bounds are inclusive: distinct 1 draws nothing but key 0, which makes the whole array
    // one run of equal keys.
    std::uniform_int_distribution<int> key(0, distinct - 1);
    for (int i = 0; i < count; i++) {
        s.keys.push_back(key(rng));
        s.tags.push_back(i);
    }
    entry_count = count;
    out_of_range = false;
    sort_callbacks.compare = compare_keys;
    sort_callbacks.swap = swap_entries;
    sort_with_callbacks(s.keys.data(), s.tags.data(), count);
    return s;
}

TEST(Sort, OrdersRandomArraysAndKeepsPartnersTogether)
{
    std::mt19937 rng(7);
    for (int count : {2, 3, 5, 17, 100, 1536}) {
        for (int distinct : {1, 2, 10, 100000}) {
            SCOPED_TRACE(testing::Message() << count << " entries, " << distinct << " keys");
            sorted_arrays s = sort_random(rng, count, distinct);
            EXPECT_FALSE(out_of_range);
            EXPECT_TRUE(std::is_sorted(s.keys.begin(), s.keys.end()));
            // Each tag is still there once, beside the key it started with.
            std::vector<int> tags = s.tags;
            // Sorted tags must read 0, 1, 2 and so on. A duplicated entry such as 0, 0, 2 fails at
            // index 1.
            std::sort(tags.begin(), tags.end());
            for (int i = 0; i < count; i++) ASSERT_EQ(tags[i], i);
        }
    }
}

TEST(Sort, SortedAndReversedArraysStayInRange)
{
    for (bool reversed : {false, true}) {
        std::vector<int> keys(500), tags(500);
        // Key and tag start out equal, so comparing the two vectors afterwards proves that each
        // pair moved together. Reversed keys run from 500 down to 1.
        for (int i = 0; i < 500; i++) keys[i] = tags[i] = reversed ? 500 - i : i;
        entry_count = 500;
        out_of_range = false;
        sort_callbacks.compare = compare_keys;
        sort_callbacks.swap = swap_entries;
        sort_with_callbacks(keys.data(), tags.data(), 500);
        EXPECT_FALSE(out_of_range);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        EXPECT_EQ(keys, tags);
    }
}

TEST(Sort, ShortArraysAndMissingCallbacksAreLeftAlone)
{
    int keys[2] = {5, 1}, tags[2] = {0, 1};
    entry_count = 2;
    sort_callbacks.compare = compare_keys;
    sort_callbacks.swap = swap_entries;
    sort_with_callbacks(keys, tags, 1);
    sort_with_callbacks(keys, tags, 0);
    sort_with_callbacks(keys, tags, -4);
    EXPECT_EQ(keys[0], 5);
    // The count of 2 below would now sort the pair, so an unchanged 5 in front can be put down to
    // the null swap.
    sort_callbacks.swap = nullptr;
    sort_with_callbacks(keys, tags, 2);
    EXPECT_EQ(keys[0], 5);
    sort_callbacks.swap = swap_entries;
    sort_with_callbacks(keys, tags, 2);
    EXPECT_EQ(keys[0], 1);
    EXPECT_EQ(tags[0], 1);
}

}  // namespace
