// Tests of damage to the player: invulnerability, death and its cause, the low
// hit-point warning, the elements with resistances, armour and pack damage, holy force,
// statistics raised and lowered, disease and the weakening of equipment.
#include "magic/player_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/random.h"
#include "objects/inventory.h"
#include "objects/object_names.h"
#include "support/level_test_support.h"
#include "player/player_state.h"

namespace {

using level_test::LevelFixture;

// These numbers are rows of the test's own kind table, filled in by SetUp(). A new one must not
// fall on a row already in use, or its entry would be overwritten.
constexpr int KIND_WAND = 10;
constexpr int KIND_ARROW = 11;
constexpr int KIND_SCROLL = 12;
constexpr int KIND_ARMOUR = 13;
constexpr int KIND_ROD = 14;

// A small closed room, five named object kinds, 100 hit points and statistics of 15 are the common
// ground. Tests place objects with give(), hurt the player, and compare whole log lines. Objects
// are written into slots directly, bypassing the pack functions, so the test itself must keep
// pack_count in step with what it places.
class PlayerDamage : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        lay_out({"#####", "#.@.#", "#####"});
        auto &kinds = map_test::tables.kinds;
        const struct {
            int kind, tval;
            const char *name;
        } made[] = {{KIND_WAND, TVAL_WAND, "火炎の魔法棒"}, {KIND_ARROW, TVAL_ARROW, "矢"},
                    {KIND_SCROLL, TVAL_SCROLL, "巻物"},     {KIND_ARMOUR, TVAL_SOFT_ARMOR, "革鎧"},
                    {KIND_ROD, TVAL_ROD, "ロッド"}};
        for (const auto &m : made) {
            kinds[m.kind].tval = static_cast<byte>(m.tval);
            kinds[m.kind].japanese_name = level_test::object_name_block.add(m.name);
            kinds[m.kind].aware = 1;
        }
        // Taken only after all names have been added, because adding text may move the block and
        // leave an earlier pointer dangling.
        object_names = level_test::object_name_block.text.data();
        player->max_hp = player->hp = 100;
        // Current and maximum are equal, so every statistic starts undamaged.
        for (int s = 0; s < STAT_COUNT; s++) player->stat_current[s] = player->stat_maximum[s] = 15;
    }

    // Overwrites the slot and counts it if it belongs to the pack. Filling the same pack slot
    // twice counts it twice, so tests that refill in a loop set pack_count themselves.
    static object_instance &give(int slot, int kind, int number = 1)
    {
        object_instance &o = inventory[slot];
        o = object_instance{};
        o.kind = static_cast<std::int16_t>(kind);
        o.tval = map_test::tables.kinds[kind].tval;
        o.number = static_cast<byte>(number);
        o.weight = 10;
        o.ident = IDENT_KNOWN;
        if (slot < INVENTORY_PACK_SLOTS) player->pack_count++;
        return o;
    }

    // Compares the whole line, not a part of it. A message that was repeated carries a counter
    // such as <3x> and no longer matches its bare text.
    static bool logged(const std::string &text)
    {
        const auto all = messages();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

TEST_F(PlayerDamage, InvulnerabilityStopsAllButHugeDamage)
{
    player->max_hp = player->hp = 20000;
    player->timed_effects[TIMED_INVULNERABLE] = 5;
    hurt_player(8999, "炎");
    EXPECT_EQ(player->hp, 20000);
    // At 9000 the protection gives way altogether: the full amount is taken, 20000 - 9000 = 11000,
    // not just the part above the limit.
    hurt_player(9000, "炎");
    EXPECT_EQ(player->hp, 11000);
}

TEST_F(PlayerDamage, DeathRecordsItsCauseCutBetweenCharacters)
{
    // 41 two-byte characters are 82 bytes: the cause keeps whole characters in 79.
    std::string killer;
    for (int i = 0; i < 41; i++) killer += "鬼";
    hurt_player(100, killer.c_str());
    EXPECT_EQ(player->hp, 0);
    EXPECT_FALSE(player->dead) << "exactly 0 hit points is alive";
    // Set so that the check below can see death take the victory away.
    player->has_won = 1;
    hurt_player(1, killer.c_str());
    EXPECT_EQ(player->dead, 1);
    EXPECT_EQ(player->leaving_level, 1);
    EXPECT_EQ(player->has_won, 0);
    // 79 bytes hold 39 characters of two bytes, which is 78; the 79th byte would be half a
    // character and is dropped.
    EXPECT_EQ(std::string(player->death_cause), killer.substr(0, 78));
    EXPECT_TRUE(logged("あなたは死にました。"));

    const int hp = player->hp;
    hurt_player(50, "もう一度");
    EXPECT_EQ(player->hp, hp) << "the dead take no more damage";
}

TEST_F(PlayerDamage, LowHitPointBellOnlyWhenTheThresholdIsCrossed)
{
    // The setting counts tenths of the maximum, so 5 with 100 hit points puts the threshold at 50.
    player_settings.low_hp_warning = 5;   // below 50 of 100
    hurt_player(40, "x");                 // 60: above
    EXPECT_FALSE(logged("*** 警告:低ヒット・ポイント！ ***"));
    hurt_player(20, "x");                 // 40: crossed
    hurt_player(5, "x");                  // 35: still below
    hurt_player(5, "x");
    // The bell's reason is logged once; the starred warning on each of the three hits.
    EXPECT_EQ(messages(), (std::vector<std::string>{"警告:低ヒット・ポイント！", "*** 警告:低ヒット・ポイント！ *** <3x>"}));
}

TEST_F(PlayerDamage, ElementImmunityResistanceAndTemporaryResistance)
{
    struct element_case {
        const char *name;
        // The four elements share one signature, so a single loop can drive them all through this
        // pointer.
        void (*hurt)(int, const char *);
        int immunity, resistance, timer;
    };
    const element_case cases[] = {
        {"acid", hurt_player_with_acid, ABILITY_IM_ACID, ABILITY_RES_ACID, TIMED_RESIST_ACID},
        {"lightning", hurt_player_with_lightning, ABILITY_IM_ELEC, ABILITY_RES_ELEC, TIMED_RESIST_ELEC},
        {"fire", hurt_player_with_fire, ABILITY_IM_FIRE, ABILITY_RES_FIRE, TIMED_RESIST_FIRE},
        {"cold", hurt_player_with_cold, ABILITY_IM_COLD, ABILITY_RES_COLD, TIMED_RESIST_COLD},
    };
    for (const element_case &c : cases) {
        SCOPED_TRACE(c.name);
        player->hp = 100;
        player->ability_flags[c.immunity] = 1;
        // Three full stacks give 297 objects; the sum after the hit shows any single loss.
        give(0, KIND_SCROLL, 99);
        give(1, KIND_ARROW, 99);
        give(2, KIND_WAND, 99);
        // Immunity must stop the blow before both the hit points and the pack are touched.
        c.hurt(90, "e");
        EXPECT_EQ(player->hp, 100);
        EXPECT_EQ(inventory[0].number + inventory[1].number + inventory[2].number, 3 * 99) << "nothing lost";
        player->ability_flags[c.immunity] = 0;

        player->ability_flags[c.resistance] = 1;
        player->timed_effects[c.timer] = 10;
        // The two resistances apply one after the other, each rounding up, and 100 - 6 leaves 94.
        c.hurt(50, "e");   // (50 + 2) / 3 = 17, (17 + 2) / 3 = 6
        EXPECT_EQ(player->hp, 94);
        player->ability_flags[c.resistance] = 0;
        player->timed_effects[c.timer] = 0;
        // Emptied along with the count, because give() adds to pack_count again in the next round.
        std::fill(std::begin(inventory), std::end(inventory), object_instance{});
        player->pack_count = 0;
    }
}

TEST_F(PlayerDamage, AcidDestroysWhatItHurtsAndSparesTheRest)
{
    // Fifty hits of at most 100 cost no more than 5000, so the player outlives the loop.
    player->max_hp = player->hp = 30000;
    constexpr int KIND_IGNORING_ARROW = 15;
    auto &kinds = map_test::tables.kinds;
    kinds[KIND_IGNORING_ARROW] = kinds[KIND_ARROW];
    // The copy differs from the common arrow only in this flag, so the flag alone explains why it
    // is spared.
    kinds[KIND_IGNORING_ARROW].flags[2] = TR3_IGNORE_ACID;
    int scrolls_lost = 0;
    for (int t = 0; t < 50; t++) {
        std::fill(std::begin(inventory), std::end(inventory), object_instance{});
        player->pack_count = 0;
        give(0, KIND_SCROLL, 99);
        give(1, map_test::KIND_POTION, 99);
        give(2, KIND_IGNORING_ARROW, 99);
        hurt_player_with_acid(100, "酸");
        for (int slot = 0; slot < 3; slot++) {
            const object_instance &o = inventory[slot];
            if (o.kind == KIND_SCROLL) scrolls_lost += 99 - o.number;
            else EXPECT_EQ(o.number, 99) << "potions and acid-proof arrows are spared";
        }
    }
    // Strength 3 of 125 for each of 99 scrolls, fifty times: about 119.
    EXPECT_GT(scrolls_lost, 60);
    // No seed is set in this test. Both bounds lie more than five standard deviations from 119, so
    // a chance failure is very unlikely.
    EXPECT_LT(scrolls_lost, 190);
}

TEST_F(PlayerDamage, AcidOnArmourThatIgnoresItIsStillHalved)
{
    // Every armour slot holds the same piece, so the random pick always finds one.
    for (int slot : {INVENTORY_BODY, INVENTORY_SHIELD, INVENTORY_CLOAK, INVENTORY_HANDS, INVENTORY_HEAD,
                     INVENTORY_FEET}) {
        object_instance &armour = give(slot, KIND_ARMOUR);
        armour.ac = 8;
    }
    // The flag belongs to the kind, so this one line protects all six worn pieces at once.
    map_test::tables.kinds[KIND_ARMOUR].flags[2] = TR3_IGNORE_ACID;
    player->max_hp = player->hp = 500;
    hurt_player_with_acid(100, "酸");
    // Armour that takes the blow halves it even when it is unharmed itself: 100 becomes 50, and
    // 500 - 50 = 450.
    EXPECT_EQ(player->hp, 450);
    char name[160];
    format_object_name(name, sizeof name, &inventory[INVENTORY_BODY], false, 0);
    EXPECT_TRUE(logged(std::string("しかし") + name + "には効果がなかった！"));
    EXPECT_EQ(inventory[INVENTORY_BODY].to_a, 0);

    map_test::tables.kinds[KIND_ARMOUR].flags[2] = 0;
    hurt_player_with_acid(10, "酸");
    int damaged = 0;
    for (int slot = INVENTORY_BODY; slot <= INVENTORY_FEET; slot++) damaged += inventory[slot].to_a == -1;
    // One hit damages one piece only, by one point. The damage is halved as before, 10 to 5, which
    // leaves 445.
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(player->hp, 445);
}

TEST_F(PlayerDamage, DoubleResistanceDestroysAtThreeFifthsTheRate)
{
    auto average_loss = [&](bool double_resistance, int kind) {
        // Each measurement starts from the same seed, so the averages repeat from run to run.
        seed_random_state(7);
        long lost = 0;
        constexpr int trials = 4000;
        for (int t = 0; t < trials; t++) {
            give(0, kind, 99);
            // give() has just raised the count again; it is put back to the one stack that is
            // really there.
            player->pack_count = 1;
            lost += damage_pack_by_element(kind == KIND_ROD ? can_lightning_destroy : can_fire_destroy, 3,
                                           double_resistance);
        }
        return static_cast<double>(lost) / trials;
    };
    const double plain = average_loss(false, KIND_ARROW);    // 99 x 3 / 125 = 2.38
    // Three fifths of the rate comes from the larger die: 125 x 5 / 3 is about 208.
    const double twice = average_loss(true, KIND_ARROW);     // 99 x 3 / 208 = 1.43
    const double rod = average_loss(false, KIND_ROD);        // a rod alone is also hit at 3/5
    // Over 4000 trials the mean strays by about 0.02, so these tolerances are roughly six times
    // the expected error.
    EXPECT_NEAR(plain, 2.38, 0.15);
    EXPECT_NEAR(twice, 1.43, 0.12);
    EXPECT_NEAR(rod, 1.43, 0.12);
}

TEST_F(PlayerDamage, DestroyedWandsTakeTheirShareOfTheCharges)
{
    // Find a roll that destroys exactly two of five wands.
    for (std::uint32_t seed = 1; seed < 20000; seed++) {
        // Stack and charges are rebuilt for every seed, since a failed attempt may already have
        // destroyed some wands.
        object_instance &wands = give(0, KIND_WAND, 5);
        wands.pval = 10;
        player->pack_count = 1;
        // Kept from before the damage, because the message is compared with a name made from the
        // old stack.
        object_instance copy = wands;
        seed_random_state(seed);
        if (damage_pack_by_element(can_lightning_destroy, 3, false) != 2) continue;
        EXPECT_EQ(inventory[0].number, 3);
        // Ten charges among five wands are two each, so two destroyed wands take 4 and leave 6.
        EXPECT_EQ(inventory[0].pval, 6);
        copy.pval = 4;
        char name[160];
        format_object_name(name, sizeof name, &copy, false, 3);
        EXPECT_TRUE(logged(std::string(name) + "(a)がいくつか破壊された！")) << name;
        // One matching seed is enough; the failure below is reached only when none was found.
        return;
    }
    FAIL() << "no seed destroyed exactly two wands";
}

TEST_F(PlayerDamage, EveryStackGetsItsRollWhenTheOneBelowIsDestroyed)
{
    // Holy force with a chance of 100 destroys every cursed stack; the second moves down
    // into the first one's slot when that empties and must not escape.
    give(0, KIND_SCROLL).ident |= IDENT_CURSED;
    give(1, KIND_ARROW, 20).ident |= IDENT_CURSED;
    give(2, KIND_WAND);
    give(3, KIND_ARMOUR).ident |= IDENT_CURSED;
    // Cursed like the two lost stacks, so only its being an artifact can save it.
    inventory[3].name1 = 1;   // an artifact is spared
    destroy_cursed_pack_items(100);
    EXPECT_EQ(player->pack_count, 2);
    // The survivors have closed up: the wand moved from the third slot to the first, the armour
    // from the fourth to the second.
    EXPECT_EQ(inventory[0].kind, KIND_WAND);
    EXPECT_EQ(inventory[1].kind, KIND_ARMOUR);
    char name[160];
    // The real stack is gone, so its name is made from a rebuilt copy with the same kind, count
    // and marks. The letter (a) below fits because the arrows had moved into the first slot by the
    // time they were destroyed.
    object_instance arrows{};
    arrows.kind = KIND_ARROW;
    arrows.tval = TVAL_ARROW;
    arrows.number = 20;
    arrows.ident = IDENT_KNOWN | IDENT_CURSED;
    format_object_name(name, sizeof name, &arrows, false, 3);
    EXPECT_TRUE(logged(std::string(name) + "(a)が全て破壊された！"));
}

TEST_F(PlayerDamage, RaisingStatistics)
{
    // 118 is the ceiling, written 18/100 in the game's notation; there a raise is refused and
    // returns false.
    player->stat_current[STAT_STR] = player->stat_maximum[STAT_STR] = 118;
    EXPECT_FALSE(raise_stat(STAT_STR));

    // From 17 the rise is 1 or 2: 18 says "1", 18/01 says "1/01".
    bool saw_18 = false, saw_18_01 = false;
    // Tries seeds until both results have turned up, so each wording of the message is really
    // checked.
    for (std::uint32_t seed = 1; seed < 200 && !(saw_18 && saw_18_01); seed++) {
        seed_random_state(seed);
        // Without this, the message from an earlier seed could satisfy the check for this one.
        forget_messages();
        player->stat_current[STAT_INT] = player->stat_maximum[STAT_INT] = 17;
        ASSERT_TRUE(raise_stat(STAT_INT));
        const int v = player->stat_current[STAT_INT];
        ASSERT_TRUE(v == 18 || v == 19) << v;
        EXPECT_EQ(player->stat_maximum[STAT_INT], v);
        if (v == 18) saw_18 |= logged("知能が 1 上がった！");
        if (v == 19) saw_18_01 |= logged("知能が 1/01 上がった！");
    }
    EXPECT_TRUE(saw_18 && saw_18_01);

    for (int v = 18; v <= 117; v++) {
        player->stat_current[STAT_DEX] = static_cast<std::int16_t>(v);
        player->stat_maximum[STAT_DEX] = 118;
        ASSERT_TRUE(raise_stat(STAT_DEX));
        EXPECT_GT(player->stat_current[STAT_DEX], v);
        // Only a raise from 117 reaches 118; from anywhere lower it stops at 117 at the latest,
        // however large the roll.
        EXPECT_LE(player->stat_current[STAT_DEX], v == 117 ? 118 : 117);
        EXPECT_EQ(player->stat_maximum[STAT_DEX], 118) << "a higher maximum stays";
    }
}

TEST_F(PlayerDamage, LoweringStatistics)
{
    struct lower_case {
        // Up to 18 the loss depends only on the band of the amount: 10, 21, 51 and 91 take 1, 2, 3
        // and 4 points from 16. Above 18 it is rolled from the amount, so 118 by 50 loses 25 or 26
        // and lands on 93 or 92.
        int value, amount;
        int lowest, highest;
    };
    const lower_case cases[] = {
        {68, 10, 63, 63},     // the roll is below half the amount: exactly 5
        {118, 50, 92, 93},    // 25 or 26
        {16, 10, 15, 15},
        {16, 21, 14, 14},
        {16, 51, 13, 13},
        {16, 91, 12, 12},
        {4, 91, 3, 3},        // never below 3
        {20, 30, 17, 17},     // a big loss below 18 lands on 17
        {20, 10, 18, 18},     // a small one on 18
    };
    for (const lower_case &c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " by " + std::to_string(c.amount));
        // Repeated over 29 seeds, so that the bounds hold for many rolls and not for one lucky
        // one.
        for (std::uint32_t seed = 1; seed < 30; seed++) {
            seed_random_state(seed);
            player->stat_current[STAT_WIS] = player->stat_maximum[STAT_WIS] = static_cast<std::int16_t>(c.value);
            EXPECT_TRUE(lower_stat(STAT_WIS, c.amount, false));
            EXPECT_GE(player->stat_current[STAT_WIS], c.lowest);
            EXPECT_LE(player->stat_current[STAT_WIS], c.highest);
            EXPECT_EQ(player->stat_maximum[STAT_WIS], c.value) << "a temporary loss keeps the maximum";
        }
    }
    player->stat_current[STAT_WIS] = player->stat_maximum[STAT_WIS] = 3;
    // At the floor of 3 there is nothing left to lose, so even a permanent loss reports false.
    EXPECT_FALSE(lower_stat(STAT_WIS, 50, true));

    // A permanent loss of a full statistic takes the maximum along.
    player->stat_current[STAT_CON] = player->stat_maximum[STAT_CON] = 16;
    EXPECT_TRUE(lower_stat(STAT_CON, 10, true));
    EXPECT_EQ(player->stat_current[STAT_CON], 15);
    EXPECT_EQ(player->stat_maximum[STAT_CON], 15);
    // Current and maximum are both 15 now, so there is nothing to restore.
    EXPECT_TRUE(reset_stat_to_max(STAT_CON) == false);
    player->stat_current[STAT_CON] = 10;
    EXPECT_TRUE(reset_stat_to_max(STAT_CON));
    // Restoring goes up to the lowered maximum of 15; the original 16 is gone for good.
    EXPECT_EQ(player->stat_current[STAT_CON], 15);
}

TEST_F(PlayerDamage, DiseaseByConstitution)
{
    struct disease_case {
        // The amount is scaled by constitution: doubled at 5, unchanged at 10, two thirds at 15,
        // half at 40, a third at 100 and a quarter at 118, where 30 / 4 rounds down to 7.
        int con, amount, after;
        const char *text;
    };
    const disease_case cases[] = {
        {5, 10, 20, "致死の病にかかったようだ。"},     {10, 10, 10, "重い病にかかったようだ。"},
        {15, 30, 20, "かなりの病気にかかったようだ。"}, {40, 30, 15, "病気にかかったようだ。"},
        {100, 30, 10, "気分が悪くなった。"},            {118, 30, 7, "少し気分が悪くなった。"},
    };
    for (const disease_case &c : cases) {
        SCOPED_TRACE(c.text);
        player->stat_current[STAT_CON] = static_cast<std::int16_t>(c.con);
        // Cleared so that poison from the previous case does not add to this one.
        player->timed_effects[TIMED_POISONED] = 0;
        int amount = c.amount;
        // The amount is passed by address because the scaled value is handed back to the caller.
        infect_player(&amount);
        EXPECT_EQ(amount, c.after);
        EXPECT_TRUE(logged(c.text));
        // The poison lasts one turn longer than the scaled amount: 20 gives 21.
        EXPECT_EQ(player->timed_effects[TIMED_POISONED], c.after + 1);
    }
    player->ability_flags[ABILITY_IM_POIS] = 1;
    player->timed_effects[TIMED_POISONED] = 0;
    int amount = 10;
    infect_player(&amount);
    // Immunity to poison keeps the timer at 0.
    EXPECT_EQ(player->timed_effects[TIMED_POISONED], 0);
}

TEST_F(PlayerDamage, WeakeningEquipment)
{
    // Every slot that can be picked holds a piece, so the random choice cannot land on an empty
    // one.
    for (int slot : {INVENTORY_WEAPON, INVENTORY_BOW, INVENTORY_BODY, INVENTORY_CLOAK, INVENTORY_SHIELD,
                     INVENTORY_HEAD, INVENTORY_HANDS, INVENTORY_FEET}) {
        object_instance &o = give(slot, KIND_ARMOUR);
        o.to_h = 3;
        o.to_d = 0;
        o.to_a = 10;
    }
    EXPECT_TRUE(weaken_random_equipment());
    int weakened = 0;
    for (int slot = INVENTORY_WEAPON; slot <= INVENTORY_FEET; slot++) {
        const object_instance &o = inventory[slot];
        // A to_h still at 3 marks a piece that was not chosen; slots without an object are passed
        // over.
        if (o.kind == 0 || o.to_h == 3) continue;
        weakened++;
        EXPECT_EQ(o.to_h, 2);
        EXPECT_EQ(o.to_d, 0) << "a bonus of 0 stays";
        // A bonus of 10 loses one point, or sometimes two.
        EXPECT_TRUE(o.to_a == 9 || o.to_a == 8);
    }
    EXPECT_EQ(weakened, 1);

    // to_d is already 0 everywhere, so clearing the other two leaves no bonus above 0 on any
    // piece.
    for (int slot = INVENTORY_WEAPON; slot <= INVENTORY_FEET; slot++) inventory[slot].to_h = inventory[slot].to_a = 0;
    EXPECT_FALSE(weaken_random_equipment()) << "nothing to weaken";
}

}  // namespace
