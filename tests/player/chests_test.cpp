// Chests: finding and counting them, the lock, disarming, every trap of the trap table
// in its order (deep chests read the last row), the contents scattered around the chest,
// and the opened chest that squelch destroys.
#include "player/chests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/object_creation.h"
#include "objects/squelch.h"
#include "player/grid_commands.h"
#include "support/level_test_support.h"

namespace {

using level_test::KIND_CHEST;
using level_test::KIND_GOLD;

// Each test starts from the same small room and the same globals: player, object_level,
// forced_coin_kind and squelch_level. The tests address chests by their index in object_list, and
// the sign of pval carries the state: positive is locked or trapped, negative is disarmed but
// still full, zero is empty.
class Chests : public level_test::LevelFixture {
protected:
    // The player at (2, 3) in a lit room, a chest east of the player.
    void SetUp() override
    {
        // The base set-up comes first, so the values written below are the ones the tests see.
        LevelFixture::SetUp();
        lay_out({
            "#######",
            "#.....#",
            "#..@..#",
            "#.....#",
            "#######"});
        map_test::light_area(1, 1, 3, 5);
        player->dungeon_level = 10;
        player->hp = player->max_hp = 5000;   // enough for every needle and explosion
        object_level = 10;
        auto &gold = map_test::tables.kinds[KIND_GOLD];
        gold.sval = 1;
        gold.cost = 10;
        forced_coin_kind = 1;
        std::memset(squelch_level, 0, sizeof squelch_level);
    }

    void TearDown() override
    {
        // These globals outlive the fixture, and one test raises a squelch level, so they are
        // cleared here or later tests would inherit them.
        forced_coin_kind = 0;
        std::memset(squelch_level, 0, sizeof squelch_level);
        LevelFixture::TearDown();
    }

    // Returns the object_list index that the chest functions take. The contents are set to gold,
    // so that count_gold() can measure what comes out.
    static int chest(int pval, int sval = 1, bool known = true, int y = 2, int x = 4)
    {
        const int o = place_object(KIND_CHEST, y, x);
        object_instance &c = object_list[o];
        c.pval = static_cast<std::int16_t>(pval);
        c.sval = static_cast<byte>(sval);
        c.extra_power_class = CHEST_CONTENTS_GOLD;
        if (known) c.ident |= IDENT_KNOWN;
        return o;
    }

    // Counts piles, not their value. Slots whose kind is 0 are free and are skipped; index 0 is
    // left out because find_chest_at() uses it for "no chest".
    static int count_gold()
    {
        int n = 0;
        for (int o = 1; o < object_high_mark; o++)
            if (object_list[o].kind && object_list[o].tval == TVAL_GOLD) n++;
        return n;
    }
};

TEST_F(Chests, FoundAndCountedWhenTheyHoldSomething)
{
    EXPECT_EQ(find_chest_at(2, 4), 0);
    const int trapped = chest(1);           // trap set 4, poison gas
    chest(-5, 1, true, 1, 2);               // disarmed, still full
    chest(0, 1, true, 3, 3);                // empty: not counted
    place_object(level_test::KIND_SWORD, 2, 4);
    EXPECT_EQ(find_chest_at(2, 4), trapped) << "the chest under the sword";

    // All three chests touch the player's grid. The last argument limits the count to known traps,
    // which drops the disarmed chest; with a single match left, y and x must be that chest's grid.
    int y = 0, x = 0;
    EXPECT_EQ(count_adjacent_chests(&y, &x, false), 2);
    EXPECT_EQ(count_adjacent_chests(&y, &x, true), 1);
    EXPECT_EQ(std::make_pair(y, x), std::make_pair(2, 4));
    // Only the knowledge is taken away; pval is still 1, so the trap itself remains.
    object_list[trapped].ident = 0;
    EXPECT_EQ(count_adjacent_chests(&y, &x, true), 0) << "traps not yet found are not counted";
}

TEST_F(Chests, ALockedChestResistsUntilPicked)
{
    const int c = chest(6);   // trap set 0: no traps at this level
    player->skill_disarm = 0;
    // open_chest_at() returns true while the lock holds and another try makes sense. The cap stops
    // an endless loop: at 2 in 100, about 0.00004 of runs would still be locked after 500 tries.
    int tries = 0;
    while (open_chest_at(2, 4, c) && tries < 500) tries++;
    EXPECT_GT(tries, 0) << "2 in 100";
    EXPECT_TRUE(said("鍵をはずせなかった。"));
    EXPECT_TRUE(said("鍵をはずした。"));
    EXPECT_EQ(player->experience, 1);
    EXPECT_EQ(object_list[c].pval, 0) << "opened and emptied";
    const int gold = count_gold();
    EXPECT_GE(gold, 3);
    EXPECT_LE(gold, 5);
}

TEST_F(Chests, LargeAndRichChestsHoldMore)
{
    const struct {
        int sval, least, most;
    } cases[] = {{1, 3, 5}, {5, 5, 7}, {8, 6, 10}};
    for (const auto &c : cases) {
        // Gold left from the previous case would be added to the next count, so the floor is
        // emptied first.
        for (int o = 1; o < object_high_mark; o++)
            if (object_list[o].kind) destroy_object_by_index(o);
        const int box = chest(-1, c.sval);
        drop_chest_contents(2, 4, box);
        EXPECT_GE(count_gold(), c.least) << c.sval;
        EXPECT_LE(count_gold(), c.most) << c.sval;
        EXPECT_EQ(object_list[box].pval, 0);
        EXPECT_EQ(object_list[box].extra_power_class, 0);
        // chest() has already set this flag, so the check is that emptying the chest keeps it.
        EXPECT_TRUE(object_list[box].ident & IDENT_KNOWN);
        EXPECT_EQ(object_level, 10) << "the depth's level is back";
        EXPECT_EQ(object_generation_mode, OBJECT_MODE_DUNGEON);
    }
}

TEST_F(Chests, ContentsThatCannotBeMadeAreGivenUp)
{
    // No object kinds can be drawn in this world: each item is tried a bounded number of
    // times, then skipped.
    const int box = chest(-3);
    object_list[box].extra_power_class = 5;
    drop_chest_contents(2, 4, box);
    EXPECT_EQ(object_list[box].pval, 0);
    // The one live object is the chest itself.
    EXPECT_EQ(object_live_count, 1);
}

TEST_F(Chests, SquelchDestroysAnOpenedChest)
{
    squelch_level[20] = 6;
    // A negative pval has no lock to pick, so one call opens it. The chest is then destroyed
    // within that call, and its index no longer names an object.
    const int box = chest(-2);
    EXPECT_FALSE(open_chest_at(2, 4, box));
    EXPECT_TRUE(said("空になった箱を破壊した。"));
    EXPECT_EQ(object_list[box].kind, 0);
}

TEST_F(Chests, DisarmingNeedsKnownTrapsAndSkill)
{
    // This chest does carry a trap; the refusal comes from the missing IDENT_KNOWN alone.
    const int unknown = chest(1, 1, false);
    EXPECT_FALSE(disarm_chest_at(2, 4, unknown));
    EXPECT_TRUE(said("トラップが見あたらない。"));

    // Three ways to have no trap: empty, already disarmed, and 6, which is locked but has trap set
    // 0.
    for (int pval : {0, -1, 6}) {
        const int box = chest(pval, 1, true, 1, 3);
        forget_messages();
        EXPECT_FALSE(disarm_chest_at(1, 3, box)) << pval;
        EXPECT_TRUE(said("箱にはトラップが仕掛けられていない。")) << pval;
    }

    player->skill_disarm = 300;
    const int box = chest(9);
    EXPECT_FALSE(disarm_chest_at(2, 4, box));
    EXPECT_TRUE(said("箱に仕掛けられていたトラップを解除した。"));
    // Disarming flips the sign and keeps the size, so 9 becomes -9 and the contents survive.
    EXPECT_EQ(object_list[box].pval, -9);
    EXPECT_EQ(player->experience, 9);

    // A poor hand fails, harmlessly now and then, else the gas comes out.
    player->skill_disarm = 8;
    forget_messages();
    int harmless = 0, sprung = 0;
    for (int i = 0; i < 100; i++) {
        // A successful try leaves -1, which the next round would refuse as untrapped, so the trap
        // is set again each time.
        object_list[box].pval = 1;   // poison gas
        // True means a harmless failure. False covers both success and a sprung trap, and the sign
        // tells them apart: -1 after disarming, still 1 after the gas.
        if (disarm_chest_at(2, 4, box)) harmless++;
        else if (object_list[box].pval > 0) sprung++;
    }
    EXPECT_GT(harmless, 10);
    EXPECT_GT(sprung, 10);
    EXPECT_TRUE(said("箱のトラップ解除に失敗した。"));
    EXPECT_TRUE(said("トラップを作動させてしまった！"));
    EXPECT_TRUE(said("突如吹き出した緑色のガスに包み込まれた！"));
}

TEST_F(Chests, EveryTrapOfTheTableInItsOrder)
{
    const std::string needle = "仕掛けられていた小さな針に刺されてしまった！";
    const std::string poison = "突如吹き出した緑色のガスに包み込まれた！";
    const std::string paralysis = "突如吹き出した黄色いガスに包み込まれた！";
    const std::string smoke = "突如吹き出した煙に包み込まれた！";
    const std::string boom = "突然、箱が爆発した！";
    const std::string shards = "箱の中の物はすべて粉々に砕け散った！";
    // Expected texts follow the order in which the traps fire, not the bit values: for 59 the
    // smoke (32) comes before the explosion (16).
    const struct {
        int pval;
        std::vector<std::string> said;
    } cases[] = {
        {2, {needle}},                                  // 1: strength needle
        {3, {needle}},                                  // 2: constitution needle
        {1, {poison}},                                  // 4
        {19, {paralysis}},                              // 8
        {25, {boom, shards}},                           // 16
        {33, {smoke}},                                  // 32
        {56, {needle, paralysis, boom, shards}},        // 1 + 8 + 16
        {59, {paralysis, smoke, boom, shards}},         // 8 + 16 + 32
        {53, {needle, needle, poison, paralysis}},      // 15
        {100, {paralysis, smoke, boom, shards}},        // beyond the table: its last row
        {-7, {}},                                       // disarmed
    };
    for (const auto &c : cases) {
        // Effects left by the previous case would blur the duration checks below.
        player->timed_effects[TIMED_POISONED] = 0;
        player->timed_effects[TIMED_PARALYZED] = 0;
        const int box = chest(c.pval);
        forget_messages();
        spring_chest_trap(2, 4, box);
        // The trap texts in order, leaving out what the timed effects say of themselves.
        std::vector<std::string> trap_texts;
        for (std::string m : messages()) {
            // A repeated message is stored once with the suffix " <2x>". For 53 the two needles
            // arrive as one text and are split into two entries again. The size test keeps the
            // unsigned subtraction from wrapping on short texts.
            int times = 1;
            if (m.size() > 5 && m.compare(m.size() - 5, 5, " <2x>") == 0) {
                m.resize(m.size() - 5);
                times = 2;
            }
            if (m != needle && m != poison && m != paralysis && m != smoke && m != boom && m != shards) continue;
            for (int i = 0; i < times; i++) trap_texts.push_back(m);
        }
        EXPECT_EQ(trap_texts, c.said) << c.pval;
        const int traps = get_chest_traps(c.pval);
        if (traps & CHEST_TRAP_POISON_GAS) {
            EXPECT_GE(player->timed_effects[TIMED_POISONED], 11) << c.pval;
            EXPECT_LE(player->timed_effects[TIMED_POISONED], 30) << c.pval;
        }
        if (traps & CHEST_TRAP_PARALYSIS_GAS) {
            EXPECT_GE(player->timed_effects[TIMED_PARALYZED], 11) << c.pval;
        }
        // An explosion leaves the chest in place but empty.
        if (traps & CHEST_TRAP_EXPLOSION) {
            EXPECT_EQ(object_list[box].pval, 0) << "the contents are gone";
            EXPECT_EQ(object_list[box].extra_power_class, 0);
        }
    }

    // Resistances keep the gases out, not their messages.
    player->timed_effects[TIMED_POISONED] = 0;
    // Both timers must start at zero, or the zeros checked at the end would prove nothing about
    // the resistances.
    player->timed_effects[TIMED_PARALYZED] = 0;
    player->ability_flags[ABILITY_RES_POIS] = 1;
    player->ability_flags[ABILITY_FREE_ACT] = 1;
    // Pval 53 holds both gases, so one chest tests both resistances.
    const int box = chest(53);
    spring_chest_trap(2, 4, box);
    EXPECT_EQ(player->timed_effects[TIMED_POISONED], 0);
    EXPECT_EQ(player->timed_effects[TIMED_PARALYZED], 0);
}

}  // namespace
