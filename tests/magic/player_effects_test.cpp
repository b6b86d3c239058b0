// Effects on the player: the healing grades, glyphs, sustained statistics, knowing and
// uncursing what is carried, forgetting, the recall countdown and the self-knowledge
// screen with its pages.
#include "magic/player_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/flag_bits.h"
#include "objects/inventory.h"
#include "support/magic_test_support.h"

namespace {

using strings = std::vector<std::string>;
using level_test::KIND_SWORD;

// Fixture on a one-row room where the player stands at row 1, column 2, with floor on both sides.
// Tests change player, inventory and kind tables directly, then read back the fields and messages.
class PlayerEffects : public magic_test::MagicFixture {
protected:
    void SetUp() override
    {
        MagicFixture::SetUp();
        lay_out({"#####", "#.@.#", "#####"});
    }

    // Wipes the slot before filling it, so no flag or discount of an earlier object survives. The
    // kind must be an index into the kinds table, because tval is copied from there. The reference
    // points into inventory itself, so a test sees what later calls do to the object.
    static object_instance &wear(int slot, int kind)
    {
        object_instance &o = inventory[slot];
        o = object_instance{};
        o.kind = static_cast<std::int16_t>(kind);
        o.tval = map_test::tables.kinds[kind].tval;
        o.number = 1;
        return o;
    }
};

TEST_F(PlayerEffects, HealingSaysHowMuchBetterThePlayerFeels)
{
    // The amounts sit on both sides of each change of wording: 4 and 5, 14 and 15, 34 and 35.
    const struct {
        int amount;
        const char *said;
    } cases[] = {{1, "少し気分が良くなった。"},      {4, "少し気分が良くなった。"},
                 {5, "気分が良くなった。"},          {14, "気分が良くなった。"},
                 {15, "とても気分が良くなった。"},   {34, "とても気分が良くなった。"},
                 {35, "ひじょうに気分が良くなった。"}, {300, "ひじょうに気分が良くなった。"}};
    for (const auto &c : cases) {
        forget_messages();
        // Starting at 100 of 500, even the largest case ends at 400, so the maximum never clips a
        // gain in this loop.
        player->max_hp = 500;
        player->hp = 100;
        EXPECT_TRUE(restore_player_hp(c.amount));
        EXPECT_EQ(player->hp, 100 + c.amount);
        EXPECT_EQ(messages(), strings{c.said}) << c.amount;
    }
    // To the maximum and no further; at the maximum nothing at all.
    player->hp = 490;
    // A fraction other than zero is set so that its clearing can be seen: 490 + 50 would be 540,
    // which is held to 500 with the fraction dropped.
    player->hp_frac = 1234;
    restore_player_hp(50);
    EXPECT_EQ(player->hp, 500);
    EXPECT_EQ(player->hp_frac, 0);
    forget_messages();
    EXPECT_FALSE(restore_player_hp(50));
    EXPECT_EQ(messages(), strings{});
}

TEST_F(PlayerEffects, GlyphNeedsBareFloor)
{
    create_glyph_here();
    EXPECT_EQ(level_map.feature[1][2], FEAT_GLYPH);
    EXPECT_EQ(messages(), strings{});

    // The staircase and the object below are refused with the same words, which is why the log
    // holds one line ending in <2x>.
    set_grid_feature(1, 2, FEAT_UP_STAIRCASE);
    create_glyph_here();
    EXPECT_EQ(level_map.feature[1][2], FEAT_UP_STAIRCASE);
    // Back to floor first, so that the sword alone can be the reason for the refusal.
    set_grid_feature(1, 2, FEAT_FLOOR);
    place_object(KIND_SWORD, 1, 2);
    create_glyph_here();
    EXPECT_EQ(level_map.feature[1][2], FEAT_FLOOR);
    EXPECT_EQ(messages(), strings{"床上のアイテムが呪文を跳ね返した。 <2x>"});
}

TEST_F(PlayerEffects, SustainedStatisticOnlySeemsToDrain)
{
    player->ability_flags[ABILITY_SUST_DEX] = 1;
    player->stat_current[3] = player->stat_maximum[3] = 16;
    // The call returns true although the value stays at 16: the result reports that something was
    // felt, not that a point was lost.
    EXPECT_TRUE(drain_stat_with_message(3));
    EXPECT_EQ(player->stat_current[3], 16);
    EXPECT_EQ(messages(), strings{"一瞬とても不器用になった気がしたが、気のせいだったようだ。"});
    // A statistic number from a bad file is refused.
    EXPECT_FALSE(drain_stat_with_message(6));
    EXPECT_FALSE(gain_stat_with_message(-1));
    EXPECT_FALSE(restore_stat_with_message(99));
}

TEST_F(PlayerEffects, StatisticsAreDrainedRestoredAndRaisedWithTheirWords)
{
    player->stat_current[3] = player->stat_maximum[3] = 16;
    EXPECT_TRUE(drain_stat_with_message(3));
    // The size of the loss is left open; the restore below must still return to exactly 16, the
    // untouched maximum.
    EXPECT_LT(player->stat_current[3], 16);
    EXPECT_TRUE(restore_stat_with_message(3));
    EXPECT_EQ(player->stat_current[3], 16);
    // With current and maximum equal again there is nothing to restore, so the second call returns
    // false.
    EXPECT_FALSE(restore_stat_with_message(3));
    EXPECT_TRUE(gain_stat_with_message(3));
    EXPECT_GT(player->stat_current[3], 16);
    const strings said = messages();
    // Stops the test here if messages are lacking, since the lines below index into the list.
    ASSERT_GE(said.size(), 3u);
    EXPECT_EQ(said[0], "ひどく不器用になった気がする。");
    EXPECT_EQ(said[1], "元通りに器用になった気がする。");
    EXPECT_EQ(said.back(), "君はとても器用になった！");
}

TEST_F(PlayerEffects, CursesLiftByTheirStrength)
{
    auto &kinds = map_test::tables.kinds;
    // The curse flags pile up: the heavy kind has the light flag too, and the permanent kind has
    // all three. A check of the light flag alone would therefore free all of them.
    kinds[10].flags[2] = TR3_LIGHT_CURSE;
    kinds[11].flags[2] = TR3_LIGHT_CURSE | TR3_HEAVY_CURSE;
    kinds[12].flags[2] = TR3_LIGHT_CURSE | TR3_HEAVY_CURSE | TR3_PERMA_CURSE;
    object_instance &light = wear(INVENTORY_WEAPON, 10);
    object_instance &heavy = wear(INVENTORY_BODY, 11);
    object_instance &perma = wear(INVENTORY_FEET, 12);
    for (object_instance *o : {&light, &heavy, &perma}) o->ident = IDENT_CURSED;
    light.discount = OBJECT_FEELING_CURSED;

    // The result counts the objects freed. A plain lifting frees the light curse and leaves the
    // other two.
    EXPECT_EQ(lift_equipment_curses(false), 1);
    EXPECT_FALSE(light.ident & IDENT_CURSED);
    EXPECT_EQ(light.discount, OBJECT_FEELING_UNCURSED);
    EXPECT_TRUE(light.ident & IDENT_SENSED);
    EXPECT_TRUE(heavy.ident & IDENT_CURSED);

    // The light object is already free and is not counted again, so 1 stands for the heavy one;
    // the permanent curse resists even this.
    EXPECT_EQ(lift_equipment_curses(true), 1);
    EXPECT_FALSE(heavy.ident & IDENT_CURSED);
    EXPECT_TRUE(perma.ident & IDENT_CURSED);

    // A store discount is kept; only a feeling is replaced.
    object_instance bargain{};
    bargain.ident = IDENT_CURSED;
    // Feelings and store discounts share this field, so lifting a curse has to tell a price cut of
    // 25 from a feeling before it overwrites anything.
    bargain.discount = 25;
    lift_object_curse(&bargain);
    EXPECT_EQ(bargain.discount, 25);
}

TEST_F(PlayerEffects, KnowingAndForgettingWhatIsCarried)
{
    object_instance &sword = wear(INVENTORY_WEAPON, KIND_SWORD);
    object_instance &potion = wear(0, level_test::KIND_POTION);
    object_instance &known = wear(1, KIND_SWORD);
    // Fully known from the start: this is the object that must come through the forgetting
    // unchanged, while the sword of the same kind does not.
    known.ident = IDENT_KNOWN | IDENT_FULLY_KNOWN;
    // Identifying must also make the kind itself known, so that mark is cleared beforehand.
    map_test::tables.kinds[KIND_SWORD].aware = 0;

    identify_all_carried();
    EXPECT_TRUE(sword.ident & IDENT_KNOWN);
    EXPECT_TRUE(potion.ident & IDENT_KNOWN);
    EXPECT_EQ(map_test::tables.kinds[KIND_SWORD].aware, 1);

    // A feeling is planted by hand, because forgetting has to remove it together with the known
    // and sensed marks.
    sword.discount = OBJECT_FEELING_EXCELLENT;
    sword.ident |= IDENT_SENSED;
    EXPECT_TRUE(forget_knowledge());
    EXPECT_EQ(sword.ident & (IDENT_KNOWN | IDENT_SENSED), 0u);
    EXPECT_EQ(sword.discount, 0);
    EXPECT_TRUE(known.ident & IDENT_KNOWN);
    EXPECT_FALSE(level_map.grid_info[1][1] & GRID_REMEMBERED);
}

TEST_F(PlayerEffects, RecallStartsAsksAndIsCancelled)
{
    // Level 10 is shallower than the recorded 15, which is what brings up the question. Answering
    // y lowers the recall level to 10.
    player->dungeon_level = 10;
    player->recall_level = 15;
    key('y');
    toggle_recall();
    EXPECT_EQ(player->recall_level, 10);
    EXPECT_GE(player->recall_timer, 15);
    EXPECT_LE(player->recall_timer, 34);
    EXPECT_EQ(prompts().back(), "ここは最深到達階より浅い階です。この階に戻って来ますか？ [y/n]");

    // A running countdown makes the same call a cancellation: the timer returns to 0.
    toggle_recall();
    EXPECT_EQ(player->recall_timer, 0);
    // In the town nothing is asked.
    player->dungeon_level = 0;
    toggle_recall();
    EXPECT_NE(player->recall_timer, 0);
    EXPECT_EQ(messages(), (strings{"回りの大気が張りつめてきた...", "張りつめた大気が流れ去った...",
                                   "回りの大気が張りつめてきた..."}));

    forget_messages();
    // The timer is still running from the town call. Without this reset the next call could be
    // taken for a cancellation instead of a refused start.
    player->recall_timer = 0;
    set_option(OPT_adult_ironman, true);
    toggle_recall();
    EXPECT_EQ(player->recall_timer, 0);
    EXPECT_EQ(messages(), strings{"何もおきなかった。"});
}

TEST_F(PlayerEffects, SelfKnowledgeListsInOrderAndPagesAfterTwentyLines)
{
    // Together with the settings below these give 26 lines: 20 fill the first page and 6 are left
    // for the second. The fire timer and the fire ability share one line, told as a strong
    // resistance, while the confusion ability takes two lines.
    for (int t : {TIMED_BLIND, TIMED_CONFUSED, TIMED_AFRAID, TIMED_CUT, TIMED_STUN, TIMED_POISONED,
                  TIMED_HALLUCINATING, TIMED_BLESSED, TIMED_HERO, TIMED_BERSERK, TIMED_PROTECT_EVIL, TIMED_SHIELD,
                  TIMED_INVULNERABLE, TIMED_RESIST_FIRE}) {
        player->timed_effects[t] = 5;
    }
    for (int a : {ABILITY_AGGRAVATE, ABILITY_TELEPORT, ABILITY_SLOW_DIGEST, ABILITY_FEATHER, ABILITY_LITE,
                  ABILITY_REGEN, ABILITY_RES_FIRE, ABILITY_RES_CONFU, ABILITY_RES_DISEN, ABILITY_SUST_CON}) {
        player->ability_flags[a] = 1;
    }
    player->search_mode = 1;
    player->infravision = 3;
    screen_test.watched_row = 22;
    // One key turns the first page. The second page then waits with no key left, which ends the
    // run with that page still on the screen to be read.
    key(' ');
    EXPECT_TRUE(run_until_script_exhausted(list_player_powers));
    EXPECT_EQ(prompts(), (strings{"-- 続く --", ""}));
    // The second page: the heading again, then the lines left.
    EXPECT_EQ(row(1), "      あなたの状態:");
    EXPECT_EQ(row(2), "あなたは素早く体力を回復する。");
    EXPECT_EQ(row(3), "あなた火への強力な耐性を持っている。");
    EXPECT_EQ(row(4), "あなたは混乱の攻撃への耐性を持っている。");
    EXPECT_EQ(row(5), "あなたは混乱への耐性を持っている。");
    EXPECT_EQ(row(6), "あなたは劣化への耐性を持っている。");
    EXPECT_EQ(row(7), "あなたの耐久力は維持されている。");
    EXPECT_EQ(row(8), "[何かキーを押すとゲームに戻ります]");
    EXPECT_EQ(row(22), "");
}

TEST_F(PlayerEffects, SelfKnowledgeTellsOfWornPowersAndTheWeapon)
{
    auto &kinds = map_test::tables.kinds;
    // The slay is put on the boots and the blessing on the amulet, so neither belongs to a weapon.
    kinds[10].flags[0] = TR1_SPEED | TR1_SLAY_EVIL;
    kinds[11].flags[2] = TR3_BLESSED;
    wear(INVENTORY_FEET, 10);
    wear(INVENTORY_AMULET, 11);
    key(' ');
    // False means the single key was enough: the list came to its end after one wait.
    EXPECT_FALSE(run_until_script_exhausted(list_player_powers));
    // Without a weapon the slays and blessings of other objects are not told.
    EXPECT_EQ(screen_test.rows_at_waits.size(), 1u);

    // The sword has neither flag set here, yet once a weapon is wielded the flags of the boots and
    // amulet are told as the weapon's.
    wear(INVENTORY_WEAPON, KIND_SWORD);
    screen_test.rows_at_waits.clear();
    key(' ');
    // The first call uses up the key and the second stops at its wait, leaving its lines on the
    // screen for the checks below.
    EXPECT_TRUE(run_until_script_exhausted([] {
        list_player_powers();
        list_player_powers();
    }));
    EXPECT_EQ(row(2), "あなたのスピードは装備によって影響を受けている。");
    EXPECT_EQ(row(3), "あなたの武器は邪悪なる存在に対して強い力を発揮する。");
    EXPECT_EQ(row(4), "あなたの武器は神の祝福を受けている。");
}

}  // namespace
