// The divine prayers: which ask for a direction, the heals and cures, the holy orbs
// of classes that bless their weapons and of others, the durations, banishing evil,
// altering reality under the ironman rule, and the blank pages.
#include "magic/divine_spells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/spell_test_support.h"

namespace {

using namespace fight_world;

// Every test starts from the same scene: a prayer-book caster in a room of 9 by 31 at row 4,
// column 4, with room to the east for targets. A test sets level, class flags or monsters itself,
// then casts through pray(), which queues the answers before the prayer asks for them.
class DivineSpells : public spell_test::CasterFixture {
protected:
    void SetUp() override
    {
        CasterFixture::SetUp();
        become(TVAL_PRAYER_BOOK, 0);
        lay_out_room(9, 31);
        map_test::move_player_to(4, 4);
        player->stat_index[STAT_CHR] = 37;
    }

    // The keys must be queued before the call, because the prayer reads them while it runs. The
    // result is 1 when the prayer was carried out and 0 when it was cancelled or the number is out
    // of range. Prayers that ask nothing get an empty string.
    int pray(int spell, const char *typed)
    {
        keys(typed);
        return apply_divine_spell(spell);
    }
};

TEST_F(DivineSpells, TheAimedPrayersAskForADirectionAndCancelledDoNothing)
{
    for (int spell : {6, 8, 17, 45, 54}) {
        // Cleared for each prayer so that the single prompt counted below belongs to this one
        // alone.
        screen_test.rows_at_waits.clear();
        EXPECT_EQ(pray(spell, "\x1b"), 0) << spell;
        ASSERT_EQ(prompts().size(), 1u) << spell;
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // the prompt begins with this word.
        EXPECT_EQ(prompts()[0].rfind("方向", 0), 0u) << spell;
    }
}

TEST_F(DivineSpells, HealsAndCuresByThePrayer)
{
    // least and most bound the hit points regained; where they are equal the heal is a fixed
    // amount.
    struct heal_case {
        int spell, least, most;
        int cut_before, cut_after;
        bool clears_stun;
    } cases[] = {
        {1, 3, 24, 30, 20, false},
        {10, 5, 50, 60, 10, false},     // the cut halved, less 20
        {18, 8, 80, 60, 0, false},
        {23, 12, 120, 60, 0, true},
        {27, 325, 325, 60, 0, true},
        {36, 5, 75, 60, 0, false},
        {37, 12, 180, 60, 0, true},
        {38, 2000, 2000, 60, 0, true},
        {30, 1500, 1500, 60, 0, true},
    };
    for (const heal_case &c : cases) {
        // The maximum lies far above the largest heal of 2000, so nothing is clipped, and starting
        // from 1 makes hp - 1 the amount healed.
        player->max_hp = 5000;
        player->hp = 1;
        player->timed_effects[TIMED_CUT] = static_cast<std::int16_t>(c.cut_before);
        player->timed_effects[TIMED_STUN] = 20;
        EXPECT_EQ(pray(c.spell, ""), 1);
        EXPECT_GE(player->hp - 1, c.least) << c.spell;
        EXPECT_LE(player->hp - 1, c.most) << c.spell;
        EXPECT_EQ(player->timed_effects[TIMED_CUT], c.cut_after) << c.spell;
        EXPECT_EQ(player->timed_effects[TIMED_STUN] == 0, c.clears_stun) << c.spell;
    }
    // The holy word also ends fear and poison.
    player->timed_effects[TIMED_AFRAID] = player->timed_effects[TIMED_POISONED] = 9;
    pray(30, "");
    EXPECT_EQ(player->timed_effects[TIMED_AFRAID], 0);
    EXPECT_EQ(player->timed_effects[TIMED_POISONED], 0);
    player->timed_effects[TIMED_POISONED] = 9;
    pray(7, "");
    // 9 turns of poison become 4, a half rounded down, where the holy word above left none.
    EXPECT_EQ(player->timed_effects[TIMED_POISONED], 4);
}

TEST_F(DivineSpells, HolyOrbsAreStrongerFromClassesThatBlessTheirWeapons)
{
    // The wolf stands in the player's row, six columns east, so the direction key 6 sends every
    // orb into it.
    const int m = spawn_sturdy(R_WOLF, 4, 10);
    player->level = 30;
    struct orb_case {
        int spell;
        std::uint32_t flags;
        // The bounds are the lowest and highest rolls plus the bonus at level 30: 2d4 + 15 runs
        // from 2 + 15 = 17 to 8 + 15 = 23.
        int least, most;
    } cases[] = {
        {6, CF_BLESS_WEAPON, 17, 23},   // 2d4 + 15
        {6, 0, 12, 18},                 // 2d4 + 10
        {17, CF_BLESS_WEAPON, 48, 63},  // 3d6 + 45 at the centre
        {17, 0, 40, 55},                // 3d6 + 37
    };
    for (const orb_case &c : cases) {
        job.flags = c.flags;
        // Refilled before each orb, so 30000 minus what remains is the damage of this cast alone.
        monster_list[m].hp = 30000;
        pray(c.spell, "6");
        EXPECT_GE(30000 - monster_list[m].hp, c.least) << c.spell << " " << c.flags;
        EXPECT_LE(30000 - monster_list[m].hp, c.most) << c.spell << " " << c.flags;
    }
}

TEST_F(DivineSpells, TheOrbOfDrainingWidensAtLevelThirty)
{
    const int centre = spawn_sturdy(R_WOLF, 4, 10);
    const int aside = spawn_sturdy(R_WOLF, 7, 10);   // three grids from the centre
    for (int level : {29, 30}) {
        player->level = static_cast<std::int16_t>(level);
        monster_list[centre].hp = monster_list[aside].hp = 30000;
        pray(17, "6");
        EXPECT_LT(monster_list[centre].hp, 30000);
        // One comparison checks both sides: at level 29 the wolf three rows away must be unhurt,
        // at level 30 it must be hit.
        EXPECT_EQ(monster_list[aside].hp < 30000, level == 30) << level;
    }
}

TEST_F(DivineSpells, BlessingsAndWardsLastTheirTurns)
{
    player->level = 10;
    pray(2, "");
    EXPECT_GE(player->timed_effects[TIMED_BLESSED], 13);
    EXPECT_LE(player->timed_effects[TIMED_BLESSED], 24);
    pray(20, "");
    EXPECT_GE(player->timed_effects[TIMED_PROTECT_EVIL], 31);
    EXPECT_LE(player->timed_effects[TIMED_PROTECT_EVIL], 55);
    pray(15, "");
    // One prayer has to set both timers, each to between 11 and 20 turns.
    for (int t : {TIMED_RESIST_FIRE, TIMED_RESIST_COLD}) {
        EXPECT_GE(player->timed_effects[t], 11) << t;
        EXPECT_LE(player->timed_effects[t], 20) << t;
    }
}

TEST_F(DivineSpells, BanishingEvilIsToldOnlyWhenEvilWasThere)
{
    // The wolf is the creature that does not count as evil. This silent case comes first because
    // the log is not cleared between the two prayers.
    spawn_sturdy(R_WOLF, 4, 8);
    pray(43, "");
    EXPECT_FALSE(said("神の御力が邪悪を打ち倒した！"));
    const int orc = spawn_sturdy(R_ORC, 4, 9);
    pray(43, "");
    EXPECT_TRUE(said("神の御力が邪悪を打ち倒した！"));
    // Either outcome passes: the monster's entry is free, shown by race 0, or it no longer stands
    // at row 4, column 9.
    EXPECT_TRUE(monster_list[orc].race == 0 || monster_list[orc].y != 4 || monster_list[orc].x != 9);
}

TEST_F(DivineSpells, RealityChangesUnderTheIronmanRuleOnlyForAWinner)
{
    struct reality_case {
        bool ironman, won;
        const char *message;
        int leaving;
    } cases[] = {
        {false, false, "世界が変わった！", 1},
        {true, false, "何も起きなかった。", 0},
        {true, true, "世界が変わった！", 1},
    };
    for (const reality_case &c : cases) {
        set_option(OPT_adult_ironman, c.ironman);
        player->has_won = c.won;
        // The flag and the log are reset so that a change of level in one case cannot make the
        // next one pass.
        player->leaving_level = 0;
        forget_messages();
        EXPECT_EQ(pray(57, ""), 1);
        EXPECT_TRUE(said(c.message)) << c.ironman << c.won;
        EXPECT_EQ(player->leaving_level, c.leaving) << c.ironman << c.won;
    }
    // Switched off again so that the rule does not reach into later tests.
    set_option(OPT_adult_ironman, false);
}

TEST_F(DivineSpells, TheBlankPagesDoNothingYetCount)
{
    for (int spell = 59; spell < REALM_SPELL_COUNT; spell++) {
        forget_messages();
        EXPECT_EQ(pray(spell, ""), 1) << spell;
        EXPECT_TRUE(messages().empty()) << spell;
    }
    EXPECT_TRUE(prompts().empty());
    // The count itself is one past the last prayer and is refused with 0, unlike the blank pages
    // before it.
    EXPECT_EQ(pray(REALM_SPELL_COUNT, ""), 0);
}

}  // namespace
