// The seeded flavour assignment and scroll titles over kinds and flavours built here:
// fixed flavours kept, the same seed giving the same looks, no look shared within a
// class, unflavoured kinds made aware, and the ending when a class runs short of looks.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "data/data_state.h"
#include "objects/flavours.h"
#include "objects/object_record.h"
#include "support/test_hooks.h"
#include "world/world_state.h"

namespace {

constexpr int KINDS = 12;
constexpr int FLAVOURS = 14;

class Flavours : public ::testing::Test {
protected:
    limits_entry limits{};
    object_entry kinds[KINDS]{};
    flavor_entry flavours[FLAVOURS]{};
    limits_entry *saved_limits = nullptr;
    object_entry *saved_objects = nullptr;
    flavor_entry *saved_flavours = nullptr;
    std::uint32_t saved_seed = 0;
    random_state_record saved_random{};

    void SetUp() override
    {
        saved_limits = game_limits;
        saved_objects = object_info;
        saved_flavours = flavor_info;
        saved_seed = flavour_seed;
        saved_random = random_state;
        limits.object_count = KINDS;
        limits.flavor_count = FLAVOURS;
        game_limits = &limits;
        object_info = kinds;
        flavor_info = flavours;
        build(FLAVOURS);
    }

    void TearDown() override
    {
        game_limits = saved_limits;
        object_info = saved_objects;
        flavor_info = saved_flavours;
        flavour_seed = saved_seed;
        random_state = saved_random;
    }

    // Kinds 1-4 potions, 5-6 rings (ring sval 1 has a fixed look), 7 a sword, 8-9
    // mushrooms and food above the mushrooms, 10-11 scrolls. Flavours: potions 1-6,
    // rings 7-9 (9 fixed to sval 1), food 10-11, scrolls 12-13, given a limit.
    void build(int flavour_limit)
    {
        std::memset(kinds, 0, sizeof kinds);
        std::memset(flavours, 0, sizeof flavours);
        const byte kind_tvals[KINDS] = {0, 75, 75, 75, 75, 45, 45, 23, 80, 80, 70, 70};
        const byte kind_svals[KINDS] = {0, 0, 1, 2, 3, 0, 1, 0, 0, 40, 0, 1};
        for (int k = 1; k < KINDS; k++) {
            kinds[k].tval = kind_tvals[k];
            kinds[k].sval = kind_svals[k];
            kinds[k].name = static_cast<std::uint32_t>(k);   // every kind has a name
        }
        const byte flavour_tvals[FLAVOURS] = {0, 75, 75, 75, 75, 75, 75, 45, 45, 45, 80, 80, 70, 70};
        limits.flavor_count = static_cast<std::uint16_t>(flavour_limit);
        for (int f = 1; f < FLAVOURS; f++) {
            flavours[f].tval = flavour_tvals[f];
            flavours[f].sval = FLAVOUR_FREE;
        }
        flavours[9].sval = 1;
    }

    std::vector<int> assignment() const
    {
        std::vector<int> result;
        for (int k = 1; k < KINDS; k++) result.push_back(kinds[k].flavor);
        return result;
    }
};

TEST_F(Flavours, TheSameSeedGivesTheSameLooksAndTitles)
{
    flavour_seed = 12345;
    prepare_flavours();
    std::vector<int> first = assignment();
    std::vector<std::string> titles(scroll_titles_english, scroll_titles_english + SCROLL_TITLE_COUNT);
    std::string japanese = scroll_titles_japanese[7];
    EXPECT_EQ(random_state.quick_mode, 0);

    build(FLAVOURS);
    flavour_seed = 12345;
    prepare_flavours();
    EXPECT_EQ(assignment(), first);
    for (int i = 0; i < SCROLL_TITLE_COUNT; i++) EXPECT_EQ(titles[i], scroll_titles_english[i]);
    EXPECT_EQ(japanese, scroll_titles_japanese[7]);

    // Another seed deals the potions differently in some draw.
    bool differs = false;
    for (std::uint32_t seed = 1; seed < 20 && !differs; seed++) {
        build(FLAVOURS);
        flavour_seed = seed;
        prepare_flavours();
        differs = assignment() != first;
    }
    EXPECT_TRUE(differs);
}

TEST_F(Flavours, EveryFlavouredKindGetsALookOfItsOwnClass)
{
    for (std::uint32_t seed : {1u, 77u, 99999u}) {
        build(FLAVOURS);
        flavour_seed = seed;
        prepare_flavours();
        std::set<int> taken;
        for (int k = 1; k < KINDS; k++) {
            const object_entry &kind = kinds[k];
            bool flavoured = kind.tval == 75 || kind.tval == 45 || kind.tval == 70 || (kind.tval == 80 && kind.sval <= 31);
            if (!flavoured) {
                EXPECT_EQ(kind.flavor, 0) << k;
                EXPECT_EQ(kind.aware, 1) << k;
                continue;
            }
            ASSERT_NE(kind.flavor, 0) << k;
            EXPECT_EQ(kind.aware, 0) << k;
            EXPECT_EQ(flavours[kind.flavor].tval, kind.tval) << k;
            EXPECT_EQ(flavours[kind.flavor].sval, kind.sval) << k;
            EXPECT_TRUE(taken.insert(kind.flavor).second) << "shared look " << kind.flavor;
        }
        EXPECT_EQ(kinds[6].flavor, 9);   // the fixed ring look
    }
}

TEST_F(Flavours, ScrollTitlesAreShortAndDistinct)
{
    flavour_seed = 4242;
    prepare_flavours();
    for (int i = 0; i < SCROLL_TITLE_COUNT; i++) {
        const char *title = scroll_titles_english[i];
        ASSERT_GT(std::strlen(title), 0u);
        EXPECT_LE(std::strlen(title), 14u) << title;   // 15 bytes with the blank before it
        EXPECT_NE(title[0], ' ');
        EXPECT_GT(std::strlen(scroll_titles_japanese[i]), 0u);
        for (int j = 0; j < i; j++) EXPECT_NE(std::strncmp(title, scroll_titles_english[j], 4), 0) << title;
    }
}

TEST_F(Flavours, TooFewLooksForAClassEndTheGame)
{
    build(5);   // four potions, four potion looks, no ring looks at all
    flavour_seed = 1;
    try {
        prepare_flavours();
        FAIL() << "no ending";
    } catch (const quit_called &ending) {
        EXPECT_NE(std::string(ending.what()).find("tval 45"), std::string::npos) << ending.what();
    }
    EXPECT_EQ(random_state.quick_mode, 0);
}

}  // namespace
