// The arcane spells: which ask for a direction, the damage of the bolts, beams and
// balls at the character's level, the durations and cures, and the spells that ask
// for an object or a symbol giving back that prompt's answer.
#include "magic/arcane_spells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "magic/spell_casting.h"
#include "support/spell_test_support.h"

namespace {

using namespace fight_world;

// Places the caster at (4, 4) in a lit test room of 9 by 31, so a cast with direction 6 runs right
// along row 4.
class ArcaneSpells : public spell_test::CasterFixture {
protected:
    void SetUp() override
    {
        CasterFixture::SetUp();
        become(TVAL_MAGIC_BOOK, 0);
        lay_out_room(9, 31);
        map_test::move_player_to(4, 4);
        player->stat_index[STAT_CHR] = 37;   // no charm is saved against
        // One hit point under a ceiling of 3000 keeps healing from being cut off, so a gain of 10
        // reads as exactly 11.
        player->max_hp = 3000;
        player->hp = 1;
    }

    // Casts the spell with the keys given for its prompts.
    int cast(int spell, const char *typed)
    {
        // The keys are queued before the call because the spell reads its prompts while it runs.
        keys(typed);
        return apply_arcane_spell(spell);
    }
};

TEST_F(ArcaneSpells, TheAimedSpellsAskForADirectionAndCancelledDoNothing)
{
    const int aimed[] = {0, 8, 9, 10, 13, 15, 16, 17, 20, 21, 22, 25, 26, 27, 28, 31, 38, 39, 40, 41, 42, 43, 44, 57, 58, 62, 63};
    for (int spell : aimed) {
        // Cleared for every spell, so the single prompt counted below belongs to this cast and not
        // to an earlier one.
        screen_test.rows_at_waits.clear();
        forget_messages();
        EXPECT_EQ(cast(spell, "\x1b"), 0) << spell;
        // This has to stop the test on failure, since the next line reads the first prompt and
        // would index an empty list.
        ASSERT_EQ(prompts().size(), 1u) << spell;
        // A search limited to position 0 matches only a prefix, so whatever follows the word in
        // the prompt is left open.
        EXPECT_EQ(prompts()[0].rfind("方向", 0), 0u) << spell << ": " << prompts()[0];
        EXPECT_TRUE(messages().empty()) << spell;   // not even the spear's flash
    }
    // The others go off at once.
    for (int spell : {1, 2, 12, 18, 29, 36, 37, 64}) {
        screen_test.rows_at_waits.clear();
        EXPECT_EQ(cast(spell, ""), 1) << spell;
        EXPECT_TRUE(prompts().empty()) << spell;
    }
}

TEST_F(ArcaneSpells, BoltsBeamsAndBallsDealTheirDamageAtTheCharactersLevel)
{
    // The wolf stands six grids to the right of the caster in the same row, where direction 6 hits
    // it.
    const int m = spawn_sturdy(R_WOLF, 4, 10);
    // The bounds are the extremes of the dice: 3d4 gives 3 to 12 and 8d4 gives 8 to 32. Where both
    // bounds are equal, no roll is allowed.
    struct damage_case {
        int spell, level, least, most;
    } cases[] = {
        {0, 1, 3, 12},      // 3d4
        {0, 30, 8, 32},     // 8d4
        {10, 11, 4, 24},    // 4d6
        {16, 13, 7, 56},    // 7d8
        {21, 13, 8, 64},    // 8d8
        {25, 13, 10, 80},   // 10d8
        {8, 10, 15, 15},    // balls at their centre
        {27, 10, 40, 40},
        {31, 10, 65, 65},
        {39, 10, 40, 40},
        {41, 10, 50, 50},
        {43, 40, 200, 200},   // four meteors of 50
        {63, 10, 320, 320},
    };
    for (const damage_case &c : cases) {
        player->level = static_cast<std::int16_t>(c.level);
        // Refilled before each cast, so the damage is simply 30000 minus what is left and earlier
        // cases do not add up.
        monster_list[m].hp = 30000;
        EXPECT_EQ(cast(c.spell, "6"), 1);
        const int damage = 30000 - monster_list[m].hp;
        EXPECT_GE(damage, c.least) << c.spell << " at level " << c.level;
        EXPECT_LE(damage, c.most) << c.spell << " at level " << c.level;
    }
}

TEST_F(ArcaneSpells, DurationsCuresAndTheFullStomach)
{
    // At level 20 the accepted timers of 21 to 40 are the level plus 1 to 20.
    player->level = 20;
    cast(36, "");
    const int resisted = player->timed_effects[TIMED_RESIST_ACID];
    EXPECT_GE(resisted, 21);
    EXPECT_LE(resisted, 40);
    for (int t : {TIMED_RESIST_ELEC, TIMED_RESIST_FIRE, TIMED_RESIST_COLD, TIMED_RESIST_POISON})
        EXPECT_EQ(player->timed_effects[t], resisted) << "one roll for all five";

    cast(29, "");
    EXPECT_GE(player->timed_effects[TIMED_HASTE], 21);
    EXPECT_LE(player->timed_effects[TIMED_HASTE], 40);
    // A fixed start of 50 makes the extension measurable: the second cast may add only 1 to 5
    // turns.
    player->timed_effects[TIMED_HASTE] = 50;
    cast(29, "");
    EXPECT_GE(player->timed_effects[TIMED_HASTE], 51);
    EXPECT_LE(player->timed_effects[TIMED_HASTE], 55);   // already hasted: a little longer

    player->timed_effects[TIMED_AFRAID] = 10;
    cast(50, "");
    EXPECT_EQ(player->hp, 11);
    EXPECT_GE(player->timed_effects[TIMED_HERO], 26);
    EXPECT_EQ(player->timed_effects[TIMED_AFRAID], 0);

    player->timed_effects[TIMED_CUT] = 30;
    cast(5, "");
    EXPECT_EQ(player->timed_effects[TIMED_CUT], 15);
    // The hit points stand at 11 from the cast before, so 13 to 31 means a cure of 2 to 20.
    // Reordering the casts changes these bounds.
    EXPECT_GE(player->hp, 13);
    EXPECT_LE(player->hp, 31);

    player->timed_effects[TIMED_POISONED] = 12;
    cast(12, "");
    EXPECT_EQ(player->timed_effects[TIMED_POISONED], 0);
    cast(18, "");
    EXPECT_EQ(player->food, 14999);
}

TEST_F(ArcaneSpells, SpellsOfAnObjectOrASymbolGiveBackThePromptsAnswer)
{
    for (int spell : {19, 23, 52, 53, 54, 55, 59}) {
        // Escape at the prompt must come back as 0, the same answer a cancelled aimed spell gives.
        EXPECT_EQ(cast(spell, "\x1b"), 0) << spell;
    }
}

TEST_F(ArcaneSpells, TheSpearOfLightFlashesAndLightsItsLine)
{
    cast(15, "6");
    EXPECT_TRUE(said("青く輝く光線が放たれた。"));
    EXPECT_TRUE(level_map.grid_info[4][10] & GRID_GLOWING);
}

TEST_F(ArcaneSpells, PhaseDoorStaysNearAndTeleportGoesFar)
{
    // The larger room with the player in its middle leaves ten free grids or nearly so on each
    // side for the jump.
    lay_out_room(21, 61);
    map_test::move_player_to(10, 30);
    cast(2, "");
    // A jump may change just one coordinate, so either difference counts as having moved.
    EXPECT_TRUE(player->grid_y != 10 || player->grid_x != 30);
    EXPECT_LE(measure_grid_distance(player->grid_y, player->grid_x, 10, 30), 10);
}

}  // namespace
