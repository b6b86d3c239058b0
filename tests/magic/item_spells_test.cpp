// The item spells over the shipped kinds and ego items: the enchantment failure rules
// (by bonus, for artifacts, for bundles of ammunition, curses broken), identifying with
// its reports and the squelch rules, identify-all, recharging with its backfires and the
// charges a recharge adds, brands and blights.
#include "magic/item_spells.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/data_state.h"
#include "objects/object_list.h"
#include "objects/squelch.h"
#include "support/use_world.h"

namespace {

using object_world::data_set;

// The row of squelch_level that governs swords. The tests that condemn a sword depend on it and on
// the shipped sword kind falling under this row.
constexpr int SWORD_SQUELCH_ROW = 0;

// The shipped data is loaded once for the whole suite, while the pack, the log and the squelch
// levels are prepared per test. Object kinds are therefore shared: an aware flag set by one test
// is still there in the next, and a test that depends on it must set it first. Most tests begin
// with empty_pack(), so that the key "a" picks the object they put in.
class ItemSpells : public use_test::UseFixture {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    void SetUp() override
    {
        UseFixture::SetUp();
        std::memset(squelch_level, 0, sizeof squelch_level);
    }

    void TearDown() override
    {
        // Cleared on the way out as well, so that a test which condemned swords leaves no rule
        // behind for other fixtures.
        std::memset(squelch_level, 0, sizeof squelch_level);
        UseFixture::TearDown();
    }

    // Takes the first kind of the class in table order, so the tests need no fixed subtype
    // numbers. A class without kinds is recorded as a failure, but the test runs on with 0.
    static int first_sval_of(int tval)
    {
        // Starts at 1 because kind 0 marks an empty slot.
        for (int k = 1; k < game_limits->object_count; k++)
            if (object_info[k].tval == tval) return object_info[k].sval;
        ADD_FAILURE() << "no kind of class " << tval;
        return 0;
    }

    // A known object of the first kind in its class. Tests that need something unidentified call
    // object_of() directly instead.
    static object_instance plain(int tval)
    {
        object_instance object = object_of(tval, first_sval_of(tval));
        object.ident |= IDENT_KNOWN;
        return object;
    }

    // How many of n single tries at a bonus of that size raise it.
    static int rises_out_of(int n, int tval, int bonus, int artifact, int number)
    {
        int rises = 0;
        for (int i = 0; i < n; i++) {
            // A fresh object for every try keeps the bonus, and with it the odds, the same
            // throughout; a raised one would face the next row of the failure table.
            object_instance object = plain(tval);
            object.to_h = static_cast<std::int16_t>(bonus);
            // A nonzero name1 makes the object an artifact.
            object.name1 = static_cast<byte>(artifact);
            object.number = static_cast<byte>(number);
            if (enchant_object(&object, 1, ENCHANT_TO_HIT)) {
                // A success must add exactly one point, so a single try that jumps further is
                // caught here for every caller.
                EXPECT_EQ(object.to_h, bonus + 1);
                rises++;
            }
        }
        return rises;
    }

    // Takes its argument by value so that a temporary can be passed although the pack function
    // wants an address. Returns the slot the object went to.
    static int carry_copy(object_instance object) { return add_object_to_pack(&object); }

    // Frees pack and equipment alike, then sets the counts and the weight to match the emptied
    // slots, since later additions and checks rely on pack_count.
    static void empty_pack()
    {
        free_inventory();
        player->pack_count = player->equipment_count = 0;
        player->pack_weight = 0;
    }
};

// --- enchanting ---

TEST_F(ItemSpells, EnchantingFollowsTheFailureTable)
{
    struct rule {
        int bonus;
        // The bounds leave room for chance around the expected number: 150 failures per mille give
        // about 850 rises, 990 give about 10. A certain outcome has equal bounds.
        int low, high;   // rises out of 1000
    };
    const rule rules[] = {
        {-5, 1000, 1000},   // a negative bonus never fails
        {0, 1000, 1000},
        {3, 800, 900},      // 150 per mille fail
        {9, 1, 30},         // 990 per mille fail
        {10, 0, 0},         // and from +10 on nothing rises, +15 no more than +10
        {15, 0, 0},
    };
    // A fixed seed makes the counts repeat from run to run.
    seed(11);
    for (const rule &r : rules) {
        const int rises = rises_out_of(1000, TVAL_SWORD, r.bonus, 0, 1);
        EXPECT_GE(rises, r.low) << "bonus " << r.bonus;
        EXPECT_LE(rises, r.high) << "bonus " << r.bonus;
    }
    EXPECT_EQ(enchant_failure_table[9], 990);
}

TEST_F(ItemSpells, ArtifactsAndBundlesOfAmmunitionTakeEnchantmentHalfAsWell)
{
    seed(12);
    // A bonus of 0 never fails on an ordinary sword, so every failure here comes from the artifact
    // rule. Half of 1000 is 500, and the bounds lie more than four standard deviations from it.
    const int artifact = rises_out_of(1000, TVAL_SWORD, 0, 1, 1);
    EXPECT_GT(artifact, 430);
    EXPECT_LT(artifact, 570);
    // 40 arrows count as 200 against the hundred of a single try.
    const int bundle = rises_out_of(1000, TVAL_ARROW, 0, 0, 40);
    EXPECT_GT(bundle, 430);
    EXPECT_LT(bundle, 570);
    EXPECT_EQ(rises_out_of(200, TVAL_ARROW, 0, 0, 1), 200);
    // At the same rate of five per arrow, a bundle of five counts as 25, still under the hundred
    // of one try, so none of the 200 tries may fail.
    EXPECT_EQ(rises_out_of(200, TVAL_ARROW, 0, 0, 5), 200);
}

TEST_F(ItemSpells, ARiseToZeroMayBreakACurse)
{
    seed(13);
    int broken = 0;
    for (int i = 0; i < 400; i++) {
        object_instance sword = plain(TVAL_SWORD);
        // A bonus of -1 never fails to rise, so each try surely reaches 0 and only the breaking of
        // the curse is left to chance.
        sword.to_h = -1;
        sword.ident |= IDENT_CURSED;
        ASSERT_TRUE(enchant_object(&sword, 1, ENCHANT_TO_HIT));
        if (!(sword.ident & IDENT_CURSED)) broken++;
    }
    // The bounds centre on 100 of 400, a chance of one in four for each rise.
    EXPECT_GT(broken, 60);
    EXPECT_LT(broken, 140);
    EXPECT_TRUE(logged_containing("かけられていた呪いが打ち破られた！"));
}

TEST_F(ItemSpells, TheEnchantPromptSaysWhatHappened)
{
    empty_pack();
    EXPECT_EQ(enchant_item_prompt(1, 0, 0), 0);
    EXPECT_TRUE(logged_containing("強化できるアイテムがない。"));

    object_instance sword = plain(TVAL_SWORD);
    // At +12 no try can succeed, so all three fail whatever the dice say and no seed is needed.
    sword.to_h = 12;
    add_object_to_pack(&sword);
    keys("a");
    // The result is 1 although nothing rose: an object was chosen, and the failure is only told in
    // the log.
    EXPECT_EQ(enchant_item_prompt(3, 0, 0), 1);
    EXPECT_TRUE(logged_containing("が明るく輝いた！"));
    EXPECT_TRUE(logged_containing("強化に失敗した。"));
    EXPECT_EQ(inventory[0].to_h, 12);

    // Armour scrolls look for armour only.
    forget_messages();
    // The sword in the pack does not qualify, so the refusal comes without a prompt and no key is
    // queued. The log was emptied first because the same refusal was already written at the top of
    // the test.
    EXPECT_EQ(enchant_item_prompt(0, 0, 1), 0);
    EXPECT_TRUE(logged_containing("強化できるアイテムがない。"));
}

// --- identifying ---

TEST_F(ItemSpells, IdentifyAllMarksEveryCarriedObject)
{
    empty_pack();
    for (int tval : {TVAL_SWORD, TVAL_SOFT_ARMOR, TVAL_RING, TVAL_AMULET, TVAL_WAND, TVAL_BOOTS})
        carry_copy(object_of(tval, first_sval_of(tval)));
    // Awareness belongs to the kind, not to the object, and may be left over from another test;
    // clearing it makes the later check mean something.
    for (int slot = 0; slot < player->pack_count; slot++) object_info[inventory[slot].kind].aware = 0;
    wear(object_of(TVAL_CLOAK, first_sval_of(TVAL_CLOAK)));
    wear(object_of(TVAL_HELM, first_sval_of(TVAL_HELM)));
    const int carried = player->pack_count;

    identify_all_reporting();
    // Runs over every slot, pack and equipment together, so the worn cloak and helm are checked
    // too.
    for (int slot = 0; slot < INVENTORY_SLOTS; slot++) {
        if (!inventory[slot].kind) continue;
        EXPECT_TRUE(test_object_known(&inventory[slot])) << "slot " << slot;
        EXPECT_TRUE(object_info[inventory[slot].kind].aware) << "slot " << slot;
    }
    // With no squelch level set, identifying must not remove anything.
    EXPECT_EQ(player->pack_count, carried);
    EXPECT_TRUE(logged_containing("ザック中: "));
    EXPECT_TRUE(logged_containing(std::string(get_slot_phrase(INVENTORY_CLOAK)) + ": "));
}

TEST_F(ItemSpells, IdentifyAllRemovesWhatSquelchNowCondemnsAndLooksAtTheNextInItsSlot)
{
    empty_pack();
    // Two swords in a row, both condemned once known: the second slides into the first's
    // slot and must be looked at too.
    const int sword = first_sval_of(TVAL_SWORD);
    for (int i = 0; i < 2; i++) {
        object_instance s = object_of(TVAL_SWORD, sword);
        s.to_h = static_cast<std::int16_t>(i);   // they do not stack
        s.to_d = static_cast<std::int16_t>(-i);
        const int slot = add_object_to_pack(&s);
        ASSERT_GE(slot, 0);
    }
    carry_copy(object_of(TVAL_BOOTS, first_sval_of(TVAL_BOOTS)));
    // Guards the setup: if the two swords had merged into one stack, there would be no second one
    // to slide down.
    ASSERT_EQ(player->pack_count, 3);
    squelch_level[SWORD_SQUELCH_ROW] = SQUELCH_LEVEL_ALL;

    identify_all_reporting();
    // Skipping the slot after a removal would leave the second sword in the pack and a count of 2.
    EXPECT_EQ(player->pack_count, 1);
    EXPECT_EQ(inventory[0].tval, TVAL_BOOTS);
    EXPECT_TRUE(test_object_known(&inventory[0]));
    EXPECT_TRUE(logged_containing("(自動破壊)"));
}

TEST_F(ItemSpells, IdentifyingReportsWhereTheObjectIs)
{
    empty_pack();
    const int slot = carry_copy(object_of(TVAL_SWORD, first_sval_of(TVAL_SWORD)));
    keys("a");
    EXPECT_EQ(identify_item_prompt(), 1);
    EXPECT_TRUE(inventory[slot].ident & IDENT_KNOWN);
    EXPECT_TRUE(logged_containing("ザック中: "));
    // The report ends with the letter of the pack slot, here the first.
    EXPECT_TRUE(logged_containing("(a)。"));

    // A floor object says so.
    const int floor = drop_underfoot(TVAL_BOOTS, first_sval_of(TVAL_BOOTS));
    // Floor objects are passed as negative indices. An index of 0 would have no sign and would
    // read as the first pack slot, so a failed drop must stop the test.
    ASSERT_GT(floor, 0);
    EXPECT_EQ(identify_and_report(-floor, &object_list[floor]), SQUELCH_KEEP);
    EXPECT_TRUE(logged_containing("床上: "));

    // Nothing left to identify.
    forget_messages();
    empty_pack();
    clear_object_list();
    EXPECT_EQ(identify_item_prompt(), 0);
    EXPECT_TRUE(logged_containing("鑑定できるアイテムがない。"));
}

TEST_F(ItemSpells, FullIdentificationShowsTheObjectAndKnowsItAll)
{
    empty_pack();
    carry_copy(object_of(TVAL_SWORD, first_sval_of(TVAL_SWORD)));
    // The first key chooses the sword, the escape closes the information screen.
    keys("a\x1b");
    EXPECT_EQ(fully_identify_item_prompt(), 1);
    EXPECT_TRUE(inventory[0].ident & IDENT_FULLY_KNOWN);
    EXPECT_TRUE(waits.size() >= 2) << "the information screen waited for a key";

    // A condemned object goes without its screen.
    empty_pack();
    carry_copy(object_of(TVAL_SWORD, first_sval_of(TVAL_SWORD)));
    squelch_level[SWORD_SQUELCH_ROW] = SQUELCH_LEVEL_ALL;
    // One key is enough here, because the sword is destroyed before any screen could wait for a
    // second.
    keys("a");
    EXPECT_EQ(fully_identify_item_prompt(), 1);
    EXPECT_EQ(player->pack_count, 0);
}

// --- recharging ---

TEST_F(ItemSpells, RechargingWithoutBackfireAlwaysAddsCharges)
{
    empty_pack();
    object_instance wand = plain(TVAL_WAND);
    wand.pval = 30;   // far too full for a safe recharge
    add_object_to_pack(&wand);
    for (int i = 0; i < 20; i++) {
        const int before = inventory[0].pval;
        keys("a");
        // The second argument rules out a backfire; even a wand holding 30 charges must then
        // survive all twenty rounds.
        EXPECT_EQ(recharge_item_prompt(150, true), 1);
        ASSERT_EQ(inventory[0].tval, TVAL_WAND);
        EXPECT_GE(inventory[0].pval, before + 2);
        EXPECT_LE(inventory[0].pval, before + 12);
        EXPECT_FALSE(inventory[0].ident & IDENT_KNOWN) << "the count of charges is no longer known";
        // Marked known again so that the next round shows anew that a recharge takes the knowledge
        // away.
        inventory[0].ident |= IDENT_KNOWN;
    }
    // Escaping from the choice returns 0, so it can be told from a recharge that took place.
    keys("\x1b");
    EXPECT_EQ(recharge_item_prompt(150, true), 0);
}

TEST_F(ItemSpells, ABackfireDestroysASingleWandAndNothingElse)
{
    empty_pack();
    object_instance wand = plain(TVAL_WAND);
    wand.pval = 40;   // a backfire is certain
    add_object_to_pack(&wand);
    carry_copy(plain(TVAL_SWORD));
    keys("a");
    // The key "a" is meant for the wand, so the test stops unless the pack order put it ahead of
    // the sword.
    ASSERT_EQ(inventory[0].tval, TVAL_WAND);
    EXPECT_EQ(recharge_item_prompt(60, false), 1);
    EXPECT_EQ(player->pack_count, 1);
    // The sword has moved up into the emptied first slot.
    EXPECT_EQ(inventory[0].tval, TVAL_SWORD);
    EXPECT_TRUE(logged_containing("激しい閃光が発生した。"));
}

TEST_F(ItemSpells, SeveralFlashesMeanSeveralDevicesLost)
{
    // The number of wands lost is random, so forty seeds are tried and each one has to satisfy the
    // same rules.
    for (std::uint32_t s = 1; s <= 40; s++) {
        empty_pack();
        forget_messages();
        seed(s);
        object_instance wands = plain(TVAL_WAND);
        wands.number = 5;
        wands.pval = 200;
        add_object_to_pack(&wands);
        keys("a");
        recharge_item_prompt(60, false);
        // An empty first slot means the whole stack of five is gone.
        const int lost = 5 - (inventory[0].kind ? inventory[0].number : 0);
        EXPECT_GE(lost, 1) << "seed " << s;
        // The message for several flashes contains the text of the message for one, so only the
        // longer text can tell the two apart. It must appear exactly when two or more wands are
        // lost.
        EXPECT_EQ(logged_containing("いくつもの激しい閃光が発生した。"), lost >= 2) << "seed " << s << ", lost " << lost;
        if (inventory[0].kind) {
            // Whatever survives a backfire has lost its charges.
            EXPECT_EQ(inventory[0].pval, 0);
        }
    }
}

TEST_F(ItemSpells, ABackfiringRodIsDrainedAndOneOfAStackMayBeLost)
{
    empty_pack();
    object_instance rod = plain(TVAL_ROD);
    // For a rod, pval holds the recharge time, and a stack holds the sum of its rods.
    const int time = rod.pval;
    ASSERT_GT(time, 0);
    add_object_to_pack(&rod);
    keys("a");
    // With no power above the rod's level every recharge backfires.
    EXPECT_EQ(recharge_item_prompt(0, false), 1);
    // A single rod is not destroyed; it must wait its full time again.
    EXPECT_EQ(inventory[0].timeout, time);
    EXPECT_TRUE(logged_containing("魔力が逆噴射して、ロッドの魔力が完全に失われた！"));

    // A stack is drained or loses one rod, its recharge shared out to what is left.
    empty_pack();
    object_instance rods = plain(TVAL_ROD);
    rods.number = 3;
    rods.pval = static_cast<std::int16_t>(3 * time);
    add_object_to_pack(&rods);
    keys("a");
    recharge_item_prompt(0, false);
    // Both outcomes are allowed and each is checked on its own. With a time of 10, a stack of
    // three starts at a pval of 30; losing one rod leaves 20, draining it sets the timeout to 30.
    if (inventory[0].number == 2) {
        EXPECT_EQ(inventory[0].pval, 2 * time);
        EXPECT_TRUE(logged_containing("激しい閃光が発生した。"));
    } else {
        EXPECT_EQ(inventory[0].timeout, 3 * time);
        EXPECT_TRUE(logged_containing("全てのロッドの魔力が完全に失われた！"));
    }

    // With power to spare the recharge only shortens the wait.
    empty_pack();
    // The rod starts with its full wait ahead of it, and the large power brings that down to
    // exactly 0, not below.
    rod.timeout = static_cast<std::int16_t>(time);
    add_object_to_pack(&rod);
    keys("a");
    recharge_item_prompt(1000, true);
    EXPECT_EQ(inventory[0].timeout, 0);
}

TEST_F(ItemSpells, AddedChargesStayWithinWhatAStackMayGain)
{
    seed(21);
    for (int i = 0; i < 200; i++) {
        object_instance wands = plain(TVAL_WAND);
        wands.number = 10;
        wands.pval = 0;
        // The gain is held by the size of the stack: even with 1000 passed in, ten wands end with
        // between 1 and 12 charges.
        add_charges(&wands, 0, 1000);
        EXPECT_GE(wands.pval, 1);
        EXPECT_LE(wands.pval, 12);
        object_instance staffs = plain(TVAL_STAFF);
        staffs.number = 10;
        staffs.pval = 0;
        // Both marks are set beforehand. The recharge must drop the one for a device known to be
        // empty, while full knowledge protects the ordinary known mark that a plain wand loses.
        staffs.ident |= IDENT_FULLY_KNOWN | IDENT_KNOWN_EMPTY;
        add_charges(&staffs, 0, 1000);
        EXPECT_LE(staffs.pval, 18);
        EXPECT_TRUE(staffs.ident & IDENT_KNOWN) << "a fully known device stays known";
        EXPECT_FALSE(staffs.ident & IDENT_KNOWN_EMPTY);
    }
}

// --- brands and blights ---

TEST_F(ItemSpells, BrandsGoOnlyOnPlainObjects)
{
    empty_pack();
    wear(plain(TVAL_SWORD));
    brand_wielded_weapon(false);
    const object_instance &weapon = inventory[INVENTORY_WEAPON];
    // This and the other ego numbers in these tests are indices into the shipped data and must
    // follow it when ego items are renumbered.
    EXPECT_EQ(weapon.name2, 41);
    EXPECT_EQ(weapon.extra_power_class, 8);
    // Exactly one of two power bits may be set, since the brand is picked at random between them.
    EXPECT_TRUE(weapon.extra_power_bits == (1u << 2) || weapon.extra_power_bits == (1u << 3));
    EXPECT_TRUE(logged_containing("オーラに包まれた！"));

    // Once branded it is an ego item: a second brand fails.
    forget_messages();
    EXPECT_EQ(set_object_brand(&inventory[INVENTORY_WEAPON], 3, false), 0);
    EXPECT_TRUE(logged_containing("強化に失敗した。"));

    object_instance artifact = plain(TVAL_SWORD);
    artifact.name1 = 1;
    // Artifacts and cursed objects are refused like ego items, each with a result of 0.
    EXPECT_EQ(set_object_brand(&artifact, 3, false), 0);
    object_instance cursed = plain(TVAL_SWORD);
    cursed.ident |= IDENT_CURSED;
    EXPECT_EQ(set_object_brand(&cursed, 3, false), 0);

    // Ammunition takes the ego of its brand, and with enchanting its bonuses rise.
    object_instance arrows = plain(TVAL_ARROW);
    arrows.number = 1;
    add_object_to_pack(&arrows);
    keys("a");
    EXPECT_EQ(brand_chosen_ammo(true), 1);
    EXPECT_TRUE(inventory[0].name2 == 97 || inventory[0].name2 == 99 || inventory[0].name2 == 100);
    // A single arrow with a bonus of 0 cannot fail its enchantment, so a rise is certain without a
    // seed.
    EXPECT_GT(inventory[0].to_h, 0);
    // Arrows do not count as bolts, so the search finds nothing and no key is needed.
    EXPECT_EQ(set_fire_brand_on_chosen_bolts(false), 0);
    EXPECT_TRUE(logged_containing("強化できるクロスボウの矢がない。"));
}

TEST_F(ItemSpells, TheBlightsRuinWhatIsWorn)
{
    empty_pack();
    // With nothing worn there is nothing to ruin, and both blights report false.
    EXPECT_FALSE(blight_body_armour());
    EXPECT_FALSE(blight_wielded_weapon());

    object_instance armour = plain(TVAL_SOFT_ARMOR);
    armour.to_a = 10;
    wear(armour);
    EXPECT_TRUE(blight_body_armour());
    const object_instance &body = inventory[INVENTORY_BODY];
    EXPECT_EQ(body.name2, 144);
    // The old bonus of 10 is replaced, not merely reduced: the result must be -2 or worse.
    EXPECT_LE(body.to_a, -2);
    EXPECT_EQ(body.ac, 0);
    EXPECT_TRUE(body.ident & IDENT_CURSED);
    EXPECT_TRUE(body.ident & IDENT_BROKEN);

    object_instance sword = plain(TVAL_SWORD);
    sword.to_h = sword.to_d = 5;
    wear(sword);
    EXPECT_TRUE(blight_wielded_weapon());
    const object_instance &weapon = inventory[INVENTORY_WEAPON];
    EXPECT_EQ(weapon.name2, 143);
    EXPECT_LE(weapon.to_h, -2);
    EXPECT_LE(weapon.to_d, -2);
    EXPECT_EQ(weapon.damage_dice, 0);

    // An artifact shakes it off half the time; when it does not, its making depth does
    // not linger as the powers of an ego item.
    int escaped = 0;
    for (std::uint32_t s = 1; s <= 40; s++) {
        seed(s);
        // The relic is written straight into the slot for each seed, replacing what the last round
        // left there. That way every round starts with an intact artifact.
        object_instance relic = plain(TVAL_SOFT_ARMOR);
        relic.name1 = 1;
        relic.extra_power_class = 3;
        inventory[INVENTORY_BODY] = relic;
        blight_body_armour();
        // name1 survives only when the blight was shaken off, so it tells the two outcomes apart.
        if (inventory[INVENTORY_BODY].name1) {
            escaped++;
        } else {
            EXPECT_EQ(inventory[INVENTORY_BODY].extra_power_class, 0);
            EXPECT_EQ(inventory[INVENTORY_BODY].extra_power_bits, 0u);
        }
    }
    // About 20 escapes in 40 are expected; the bounds accept 9 to 31.
    EXPECT_GT(escaped, 8);
    EXPECT_LT(escaped, 32);
    EXPECT_TRUE(logged_containing("はそれを跳ね返した！"));
}

}  // namespace
