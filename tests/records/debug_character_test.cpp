// The debug character commands: typed statistics, gold and experience kept within their
// ranges, ESC ending the editor, the cure of everything, and the hit-point re-roll's band.
#include <gtest/gtest.h>

#include <string>

#include "player/experience.h"
#include "records/debug_character.h"
#include "support/records_world.h"

namespace {

// Plays queued keys into the character debug commands, then checks the player record and the
// messages they leave. SetUp gives each test the same weak level 1 character, so a test sets only
// the values it is about. The editor is driven through its prompts from statistics to experience,
// while the cure and the re-roll run without keys.
class DebugCharacter : public records_world::RecordsWorld {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the lines below write through player and add
        // to its state.
        RecordsWorld::SetUp();
        forget_messages();
        for (int s = 0; s < STAT_COUNT; s++) player->stat_maximum[s] = player->stat_current[s] = 10;
        player->level = player->max_level = 1;
        player->exp_percent = 100;
    }
};

TEST_F(DebugCharacter, TypedValuesAreKeptWithinTheirRanges)
{
    // Strength 200, intelligence 1, the rest as offered (each prompt offers "10": a
    // backspace is not needed, typing replaces the offer).
    keys("200\r1\r\r\r\r\r");
    keys("-50\r");             // gold
    keys("999999999\r");       // experience, beyond what the rules allow
    keys("\r");                // the maximum as it now is
    edit_character_debug();
    // 200 is cut to 118 and the 1 typed for intelligence is raised to 3, the two ends of the range
    // the first prompt shows. Enter alone keeps the offered 10.
    EXPECT_EQ(player->stat_maximum[STAT_STR], 118);
    EXPECT_EQ(player->stat_current[STAT_STR], 118);
    EXPECT_EQ(player->stat_maximum[STAT_INT], 3);
    EXPECT_EQ(player->stat_maximum[STAT_WIS], 10);
    EXPECT_EQ(player->gold, 0);
    EXPECT_EQ(player->experience, MAX_EXPERIENCE);
    EXPECT_EQ(player->max_experience, MAX_EXPERIENCE);
    // No level was typed: it has to follow from the experience just stored.
    EXPECT_EQ(player->level, PLAYER_MAX_LEVEL);
    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(waits[0].rfind("腕力 (3-118): ", 0), 0u) << records_world::utf8(waits[0]);
}

TEST_F(DebugCharacter, EscapeEndsTheEditorWhereverItIsPressed)
{
    player->gold = 77;
    // Strength is stored as soon as its Enter is read, so the ESC at the second prompt does not
    // undo the 15. The later prompts are skipped, which leaves gold at 77.
    keys("15\r\x1b");
    edit_character_debug();
    EXPECT_EQ(player->stat_maximum[STAT_STR], 15);
    EXPECT_EQ(player->stat_maximum[STAT_INT], 10);
    EXPECT_EQ(player->gold, 77);
}

TEST_F(DebugCharacter, CureAllEndsEveryIllAndFillsTheCharacter)
{
    player->max_hp = 50;
    player->hp = 3;
    player->max_mana = 9;
    player->mana = 0;
    player->food = 100;
    // Drained to 5 under the maximum of 10 from SetUp, which is the value the cure must bring
    // back. Experience likewise returns from 100 to its maximum of 500.
    player->stat_current[STAT_CON] = 5;
    player->max_experience = 500;
    player->experience = 100;
    for (int t : {TIMED_BLIND, TIMED_CONFUSED, TIMED_POISONED, TIMED_AFRAID, TIMED_PARALYZED, TIMED_HALLUCINATING,
                  TIMED_STUN, TIMED_CUT, TIMED_SLOW})
        player->timed_effects[t] = 20;
    cure_all_debug();
    EXPECT_EQ(player->hp, player->max_hp);
    EXPECT_EQ(player->mana, player->max_mana);
    EXPECT_EQ(player->food, 14999);
    EXPECT_EQ(player->stat_current[STAT_CON], 10);
    EXPECT_EQ(player->experience, 500);
    for (int t : {TIMED_BLIND, TIMED_CONFUSED, TIMED_POISONED, TIMED_AFRAID, TIMED_PARALYZED, TIMED_HALLUCINATING,
                  TIMED_STUN, TIMED_CUT, TIMED_SLOW})
        EXPECT_EQ(player->timed_effects[t], 0) << t;
}

TEST_F(DebugCharacter, RerolledLifeTablesEndWithinTheBandOfTheirDie)
{
    EXPECT_EQ(lowest_accepted_life(10), 218);
    EXPECT_EQ(highest_accepted_life(10), 331);
    // A die of 1 is the tightest case: each level can gain only 1 point.
    for (int die : {1, 4, 10, 19, 30}) {
        SCOPED_TRACE(die);
        player->hit_die = static_cast<std::uint8_t>(die);
        for (int roll = 0; roll < 20; roll++) {
            forget_messages();
            reroll_hit_points_debug();
            EXPECT_EQ(player->level_hp[0], die);
            for (int i = 1; i < PLAYER_MAX_LEVEL; i++) {
                EXPECT_GE(player->level_hp[i] - player->level_hp[i - 1], 1);
                EXPECT_LE(player->level_hp[i] - player->level_hp[i - 1], die);
            }
            const int last = player->level_hp[PLAYER_MAX_LEVEL - 1];
            EXPECT_GE(last, lowest_accepted_life(die));
            EXPECT_LE(last, highest_accepted_life(die));
            // The rating is an integer division. With a die of 10, a last entry of 218 gives 43600
            // / 500 = 87, and 331 gives 132. The whole message text is compared, hence the
            // clearing before each roll.
            EXPECT_EQ(message_text(), "Current Life Rating is " + std::to_string(last * 200 / (50 * die)) + "/100.\n");
        }
    }
}

}  // namespace
