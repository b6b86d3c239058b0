// What the player remembers of monster races: the table's storage, flag learning
// within what the race has, the counters and their limits, probing, drops, and the
// complete knowledge shown under "cheat_know".
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/core_state.h"
#include "core/random.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_lore.h"
#include "monsters/monsters_state.h"
#include "player/player_state.h"
#include "records/option_table.h"

namespace {


// Race 0 is left blank and stands for "no race" in the tests below, while RACE_COUNT doubles as
// the first index past the end of the table.
constexpr int RACE_HOARDER = 1;   // drops items and gold, good ones, chests
constexpr int RACE_MISER = 2;     // gold only
constexpr int RACE_SHADE = 3;     // a player-ghost template
constexpr int RACE_COUNT = 4;

// The fixture points the game's global tables at vectors it owns, so a test can set up a record
// through `lore` or `races` and the code under test sees the same memory. Each test gets a new
// fixture object, so the vectors start zeroed.
class MonsterLore : public ::testing::Test {
protected:
    limits_entry limits{};
    std::vector<monster_entry> races = std::vector<monster_entry>(RACE_COUNT);
    std::vector<monster_memory> lore = std::vector<monster_memory>(RACE_COUNT);
    std::vector<monster_instance> monsters = std::vector<monster_instance>(4);

    void SetUp() override
    {
        *player = player_record{};
        // Options are global and TearDown leaves them alone, so they are cleared here; otherwise
        // "cheat_know" could stay on from one test to the next.
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
        random_state.quick_mode = 0;
        // A fixed seed makes the random probes repeat exactly from run to run.
        seed_random_state(4242);
        monster_entry &hoarder = races[RACE_HOARDER];
        hoarder.flags[0] = RF1_UNIQUE | RF1_DROP_60 | RF1_DROP_1D2 | RF1_DROP_4D2 | RF1_DROP_GOOD | RF1_DROP_CHEST;
        hoarder.flags[1] = RF2_SMART | RF2_HAS_LITE;
        // Every one of the seven flag words has some bit set. The probing test tells a learnt word
        // from an unknown one by its being non-zero, so an empty word here would upset its counts.
        hoarder.flags[2] = 0x00000041;
        hoarder.flags[3] = 0x00000401;
        hoarder.flags[4] = 0x00010000;
        hoarder.flags[5] = 0x00000020;
        hoarder.flags[6] = 0x00000100;
        hoarder.blows[0] = {1, 1, 2, 6};
        hoarder.blows[2] = {0, 5, 0, 0};   // an effect without a method still counts as a blow slot
        races[RACE_MISER].flags[0] = RF1_ONLY_GOLD | RF1_DROP_90 | RF1_DROP_2D2;
        races[RACE_SHADE].flags[1] = RF2_PLAYER_GHOST | RF2_SMART;
        limits.monster_count = RACE_COUNT;
        game_limits = &limits;
        monster_info = races.data();
        monster_memory_table = lore.data();
        monster_list = monsters.data();
        // Monsters 1 and 2 are the live ones. Index 3 lies at the mark and has race 0, which makes
        // it the bad index in later tests.
        monster_high_mark = 3;
        monsters[1].race = RACE_HOARDER;
        monsters[2].race = RACE_MISER;
    }

    void TearDown() override
    {
        // The globals are unhooked because the vectors behind them die with the fixture.
        game_limits = nullptr;
        monster_info = nullptr;
        monster_memory_table = nullptr;
        monster_list = nullptr;
        monster_high_mark = 1;
        *player = player_record{};
    }
};

TEST_F(MonsterLore, TableIsMadeZeroedForEveryRaceAndFreed)
{
    // The vector's memory belongs to `lore`, so the global lets go of it before the allocate and
    // free calls work on the pointer.
    monster_memory_table = nullptr;
    // SetUp does not reset this header, so the old count is kept and put back at the end.
    const std::uint16_t file_races = monster_header.record_count;
    monster_header.record_count = 2;   // the limits count more races than the file: the larger wins
    allocate_monster_memory();
    ASSERT_NE(monster_memory_table, nullptr);
    for (int r = 0; r < RACE_COUNT; r++) EXPECT_EQ(monster_memory_table[r].sightings, 0);
    // Race 3 fits only if the table was sized by the limit of 4 and not by the header's 2.
    count_monster_sighting(RACE_COUNT - 1);
    EXPECT_EQ(monster_memory_table[RACE_COUNT - 1].sightings, 1);
    allocate_monster_memory();
    EXPECT_EQ(monster_memory_table[RACE_COUNT - 1].sightings, 0) << "a new table starts afresh";
    free_monster_memory();
    EXPECT_EQ(monster_memory_table, nullptr);
    // The pointer is already null here; a repeated free has to cope with that.
    free_monster_memory();
    monster_header.record_count = file_races;
}

TEST_F(MonsterLore, OnlyFlagsTheRaceHasAreLearnt)
{
    learn_race_flags(RACE_HOARDER, 1, 0xFFFFFFFFu);
    EXPECT_EQ(lore[RACE_HOARDER].learned[1], RF2_SMART | RF2_HAS_LITE);
    // The miser's word 1 is empty, so masking the request with the race's own flags leaves nothing
    // to store.
    learn_race_flags(RACE_MISER, 1, RF2_SMART);
    EXPECT_EQ(lore[RACE_MISER].learned[1], 0u);
    // Bad words and races change nothing.
    learn_race_flags(RACE_HOARDER, 7, 0xFFFFFFFFu);
    // Race 4 is one past a table of four, so without a range check this would write outside
    // `lore`.
    learn_race_flags(RACE_COUNT, 0, 0xFFFFFFFFu);
    learn_race_flags(0, 0, 0xFFFFFFFFu);
    EXPECT_EQ(lore[0].learned[0], 0u);
}

TEST_F(MonsterLore, CountersStopAtTheirLimits)
{
    monster_memory &m = lore[RACE_HOARDER];
    // Most counters start at their limit or one below it. Two rounds then show both the last step
    // up and the refusal to go further: 32766 becomes 32767 and stays there.
    m.sightings = 32766;
    m.kills_this_life = 32767;
    m.kills_all_lives = 10;
    m.deaths_caused = 32766;
    m.wakes_seen = 254;
    m.ignores_seen = 255;
    m.casts_seen = 0;
    m.blows_seen[3] = 255;
    for (int i = 0; i < 2; i++) {
        count_monster_sighting(RACE_HOARDER);
        // One call feeds two counters. The count for this life is already full, yet the one for
        // all lives must still go from 10 to 12.
        count_monster_kill(RACE_HOARDER);
        count_character_death_by(RACE_HOARDER);
        count_monster_wake(RACE_HOARDER);
        count_monster_ignore(RACE_HOARDER);
        count_monster_cast(RACE_HOARDER);
        count_monster_blow(RACE_HOARDER, 3);
    }
    // Blow slots run from 0 to 3, so 4 and -1 must be ignored.
    count_monster_blow(RACE_HOARDER, 4);
    count_monster_blow(RACE_HOARDER, -1);
    EXPECT_EQ(m.sightings, 32767);
    EXPECT_EQ(m.kills_this_life, 32767);
    EXPECT_EQ(m.kills_all_lives, 12);
    EXPECT_EQ(m.deaths_caused, 32767);
    EXPECT_EQ(m.wakes_seen, 255);
    EXPECT_EQ(m.ignores_seen, 255);
    EXPECT_EQ(m.casts_seen, 2);
    EXPECT_EQ(m.blows_seen[3], 255);
    EXPECT_EQ(m.unused_counters[0], 0);
}

TEST_F(MonsterLore, FullKnowledgeCountsEveryDropFlag)
{
    byte items = 0, gold = 0;
    compute_full_drop_counts(RACE_HOARDER, &items, &gold);
    // Dice flags count at their highest roll, 2 for 1D2 and 8 for 4D2, and the percentage flag
    // adds 1 however likely it is.
    EXPECT_EQ(items, 2 + 8 + 1);
    EXPECT_EQ(gold, 2 + 8 + 1);
    compute_full_drop_counts(RACE_MISER, &items, &gold);
    EXPECT_EQ(items, 0) << "ONLY_GOLD drops no items";
    EXPECT_EQ(gold, 4 + 1);
    // The exclusive or flips both bits at once: ONLY_GOLD was set and goes, ONLY_ITEM was clear
    // and comes.
    races[RACE_MISER].flags[0] ^= RF1_ONLY_GOLD | RF1_ONLY_ITEM;
    compute_full_drop_counts(RACE_MISER, &items, &gold);
    EXPECT_EQ(items, 4 + 1);
    EXPECT_EQ(gold, 0);

    monster_memory full{};
    fill_full_monster_knowledge(RACE_HOARDER, &full);
    EXPECT_EQ(full.sightings, 32767);
    EXPECT_EQ(full.casts_seen, 255);
    EXPECT_EQ(full.wakes_seen, 255);
    EXPECT_EQ(full.blows_seen[0], 255);
    EXPECT_EQ(full.blows_seen[1], 0) << "an empty blow slot stays unknown";
    EXPECT_EQ(full.blows_seen[2], 255);
    for (int w = 0; w < 7; w++) EXPECT_EQ(full.learned[w], races[RACE_HOARDER].flags[w]) << "word " << w;
}

TEST_F(MonsterLore, CheatKnowShowsEverythingButStoresNothing)
{
    lore[RACE_HOARDER].sightings = 3;
    monster_memory copy{};
    copy_monster_knowledge(RACE_HOARDER, &copy);
    EXPECT_EQ(copy.sightings, 3);
    EXPECT_EQ(copy.learned[0], 0u);

    player_settings.option_bytes[OPT_cheat_know] = 1;
    copy_monster_knowledge(RACE_HOARDER, &copy);
    EXPECT_EQ(copy.sightings, 32767);
    EXPECT_EQ(copy.learned[0], races[RACE_HOARDER].flags[0]);
    // The full knowledge goes into the caller's copy alone. If it reached the table, turning the
    // option off would no longer bring back what was really learnt.
    EXPECT_EQ(lore[RACE_HOARDER].sightings, 3);
    EXPECT_EQ(lore[RACE_HOARDER].learned[0], 0u);

    // A ghost is always known through and through.
    player_settings.option_bytes[OPT_cheat_know] = 0;
    copy_monster_knowledge(RACE_SHADE, &copy);
    EXPECT_EQ(copy.learned[1], RF2_PLAYER_GHOST | RF2_SMART);
    // The same copy is used again, so a bad race has to clear it and not leave the ghost's
    // knowledge behind.
    copy_monster_knowledge(RACE_COUNT, &copy);
    EXPECT_EQ(copy.sightings, 0);
}

TEST_F(MonsterLore, ProbingLearnsWholeWordsAndRaisesCounts)
{
    int blow_draws = 0, sleep_draws = 0, drop_draws = 0;
    for (int probe = 0; probe < 60; probe++) {
        // Each probe starts from a blank record, so whatever is found afterwards came from that
        // one call.
        lore[RACE_HOARDER] = monster_memory{};
        lore[RACE_HOARDER].sightings = 67;
        learn_random_monster_facts(RACE_HOARDER);
        const monster_memory &m = lore[RACE_HOARDER];
        // A hundredth of the distance to the limit is added: (32767 - 67) / 100 = 327, giving 394.
        EXPECT_EQ(m.sightings, 67 + (32767 - 67) / 100);
        EXPECT_EQ(m.casts_seen, 51);

        // Words 0 to 2 and words 3 to 6 are drawn from separately: each probe teaches two of the
        // first group and one of the second.
        int kind_words = 0, spell_words = 0;
        for (int w = 0; w < 7; w++) {
            if (m.learned[w] == 0) continue;
            EXPECT_EQ(m.learned[w], races[RACE_HOARDER].flags[w]) << "word " << w << " is learnt whole";
            (w < 3 ? kind_words : spell_words)++;
        }
        EXPECT_EQ(kind_words, 2);
        EXPECT_EQ(spell_words, 1);

        // Each probe also teaches one of three further things, recognised by the field it raises:
        // blows at 127 (255 / 2, rounded down), sleep at 255, or else the drop counts. The empty
        // blow slot 1 stays 0.
        if (m.blows_seen[0] == 127) {
            blow_draws++;
            EXPECT_EQ(m.blows_seen[1], 0);
            EXPECT_EQ(m.blows_seen[2], 127);
        } else if (m.wakes_seen == 255) {
            sleep_draws++;
            EXPECT_EQ(m.ignores_seen, 255);
        } else {
            drop_draws++;
            EXPECT_EQ(m.most_items_dropped, 11);
            EXPECT_EQ(m.most_gold_dropped, 11);
        }
    }
    // Without these checks a kind of fact that was never drawn would go untested unnoticed.
    EXPECT_GT(blow_draws, 0);
    EXPECT_GT(sleep_draws, 0);
    EXPECT_GT(drop_draws, 0);

    // Probing a monster also refreshes the recall window when it shows that race.
    player->recall_race = RACE_HOARDER;
    probe_monster_lore(1);
    EXPECT_TRUE(player->pending_window & WINDOW_MONSTER_RECALL);
    // The flag is cleared so that the next check sees only what probing monster 2 does; its race
    // is not the one in the window.
    player->pending_window = 0;
    probe_monster_lore(2);
    EXPECT_FALSE(player->pending_window & WINDOW_MONSTER_RECALL);
}

TEST_F(MonsterLore, DropsKeepTheLargestCountsAndLearnTheirKind)
{
    learn_monster_drops(1, 3, 1);
    // Items and gold keep their maxima separately: 3 items from the first call, 4 gold from the
    // second.
    learn_monster_drops(1, 2, 4);
    const monster_memory &m = lore[RACE_HOARDER];
    EXPECT_EQ(m.most_items_dropped, 3);
    EXPECT_EQ(m.most_gold_dropped, 4);
    EXPECT_EQ(m.learned[0], RF1_DROP_GOOD | RF1_DROP_CHEST);
    // 900 is cut to 255, and -5 is below the stored 4 and so changes nothing.
    learn_monster_drops(1, 900, -5);
    EXPECT_EQ(m.most_items_dropped, 255);
    EXPECT_EQ(m.most_gold_dropped, 4);

    learn_monster_drops(2, 0, 2);
    EXPECT_EQ(lore[RACE_MISER].learned[0], 0u) << "a race without good drops learns none";
    // Monsters 0 and 3 both have race 0, so a missing check would show up in the record of race 0.
    learn_monster_drops(0, 5, 5);
    learn_monster_drops(3, 5, 5);
    EXPECT_EQ(lore[0].most_items_dropped, 0);
}

TEST_F(MonsterLore, ARevealedDisguiseTeachesNothing)
{
    EXPECT_TRUE(test_monster_teaches_lore(1));
    monsters[1].state |= MONSTER_STATE_DETECTED;
    EXPECT_FALSE(test_monster_teaches_lore(1));
    // Plain assignment drops the DETECTED bit set above; the two bits put in its place do not stop
    // the learning.
    monsters[1].state = MONSTER_STATE_SHOWN_BY_DETECTION | MONSTER_STATE_DETECTED_NOW;
    EXPECT_TRUE(test_monster_teaches_lore(1));
    EXPECT_FALSE(test_monster_teaches_lore(0));
    EXPECT_FALSE(test_monster_teaches_lore(3));
}

}  // namespace
