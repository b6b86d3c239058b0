// The pack and the equipment over the shipped object kinds: filling the pack up to its
// overflow slot, stacking and the pack order, merging and re-sorting, taking off and
// dropping with the charges of split stacks, the slot names, the what-is-left messages,
// the values the order reads, and theft from a monster.
#include "objects/inventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/interned_strings.h"
#include "data/flag_bits.h"
#include "monsters/monster_list.h"
#include "monsters/monsters_state.h"
#include "objects/floor_piles.h"
#include "objects/object_values.h"
#include "objects/squelch.h"
#include "support/pack_test_support.h"
#include "player/stat_tables.h"

namespace {

using object_world::data_set;

// Runs the pack and equipment routines on one shipped game shared by the suite. The slots and the
// counters beside them, pack_count, equipment_count and pack_weight, are separate state, so a test
// that writes a slot directly must set the count to match before it calls anything. Using an
// object up takes separate steps: change the count, tell what is left, then remove the slot if it
// is empty. Messages are part of the behaviour checked, so tests drop old ones before they look
// for new ones. The theft tests at the end build on the same fixture.
class Inventory : public objects_test::PackFixture {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    // Gives the sub-kind of the first flask among the object kinds, for tests that need some flask
    // and do not care which. The scan starts at 1, since kind 0 stands for an empty slot, and
    // falls back to 0 when there is none.
    static int first_flask_sval()
    {
        for (int k = 1; k < game_limits->object_count; k++)
            if (object_info[k].tval == TVAL_FLASK) return object_info[k].sval;
        return 0;
    }
};

// --- filling the pack ---

TEST_F(Inventory, TwentyThreeKindsFillThePackAndTheNextGoesToTheOverflowSlot)
{
    // Scrolls of 24 sub-kinds: none stacks with another.
    for (int sval = 0; sval < INVENTORY_PACK_SLOTS; sval++) {
        const object_instance scroll = object_of(TVAL_SCROLL, sval);
        // Asks for room before each add, so the last free slot must still count as room.
        ASSERT_TRUE(test_pack_has_room(&scroll)) << sval;
        ASSERT_GE(add_object_to_pack(&scroll), 0) << sval;
    }
    EXPECT_EQ(player->pack_count, INVENTORY_PACK_SLOTS);
    // Added in rising sub-kind order, the scrolls must also end in that order, one to a slot.
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) EXPECT_EQ(inventory[slot].sval, slot);

    // A potion sorts before every scroll, yet the overflow slot takes it unsorted.
    const object_instance potion = object_of(TVAL_POTION, 0);
    EXPECT_FALSE(test_pack_has_room(&potion));
    // A twelfth scroll of a kind already carried still has room: it joins its stack.
    const object_instance twin = object_of(TVAL_SCROLL, 11);
    EXPECT_TRUE(test_pack_has_room(&twin));
    // Having no room and being refused are two things: the test above says no, yet the add still
    // succeeds by using the overflow slot. The count then stands one above the pack's size.
    EXPECT_EQ(add_object_to_pack(&potion), INVENTORY_OVERFLOW_SLOT);
    EXPECT_EQ(inventory[0].tval, TVAL_SCROLL);
    EXPECT_EQ(player->pack_count, INVENTORY_PACK_SLOTS + 1);

    const object_instance refused = object_of(TVAL_FOOD, 35);
    // With the overflow slot taken as well, an object that stacks with nothing is turned away.
    EXPECT_EQ(add_object_to_pack(&refused), -1);
    // Joining a stack needs no slot, so the twin still gets in and makes the count in slot 11 two.
    EXPECT_EQ(add_object_to_pack(&twin), 11);
    EXPECT_EQ(inventory[11].number, 2);
}

TEST_F(Inventory, AStackingObjectJoinsItsStackAndLeavesTheOrderAlone)
{
    for (int sval = 0; sval < 8; sval++) {
        object_instance potion = object_of(TVAL_POTION, sval);
        add_object_to_pack(&potion);
    }
    const std::vector<int> before = pack_svals();
    const int weight = player->pack_weight;
    object_instance more = object_of(TVAL_POTION, 5);
    more.number = 3;
    EXPECT_EQ(add_object_to_pack(&more), 5);
    EXPECT_EQ(inventory[5].number, 4);
    EXPECT_EQ(pack_svals(), before);
    EXPECT_EQ(player->pack_count, 8);
    // One potion plus three makes four in slot 5. The load grows by the three added and the number
    // of slots in use stays at eight.
    EXPECT_EQ(player->pack_weight, weight + 3 * more.weight);
}

// --- the pack order ---

TEST_F(Inventory, EachRuleOfThePackOrderDecidesInTurn)
{
    // The class is picked by its book, so that the magic book is of its own realm and must lead
    // the prayer book.
    player->class_index = class_with_book(TVAL_MAGIC_BOOK);
    // Three kinds are made aware, and potion 3 is left out on purpose: by sub-kind it would come
    // before potion 20, so only awareness can put it after.
    object_info[kind_of(TVAL_POTION, 20)].aware = 1;
    object_info[kind_of(TVAL_SCROLL, 8)].aware = 1;
    object_info[kind_of(TVAL_SCROLL, 12)].aware = 1;

    struct entry {
        const char *why;
        object_instance object;
    };
    // In the order the pack must end in.
    std::vector<entry> expected = {
        {"a book of the class's realm comes first", object_of(TVAL_MAGIC_BOOK, 1)},
        {"higher class first", object_of(TVAL_PRAYER_BOOK, 0)},
        {"aware before unaware, despite its higher sub-kind", object_of(TVAL_POTION, 20)},
        {"the unaware potion", object_of(TVAL_POTION, 3)},
        {"lower sub-kind first", object_of(TVAL_SCROLL, 8)},
        {"the higher sub-kind", object_of(TVAL_SCROLL, 12)},
        {"more fuel first", light_with_fuel(3000)},
        {"the light with less fuel", light_with_fuel(1000)},
        {"worth more first", known(object_of(TVAL_SWORD, 8), 5)},
        {"worth less", known(object_of(TVAL_SWORD, 8), 0)},
        {"known before unknown", object_of(TVAL_SWORD, 8)},
    };

    // Put into the pack backwards, bypassing the insertion: the re-sort must mend it.
    for (int i = 0; i < static_cast<int>(expected.size()); i++) {
        // Slot 0 gets the last entry and slot 10 the first. Writing slots directly leaves the
        // counter alone, hence the increment beside it.
        inventory[i] = expected[expected.size() - 1 - i].object;
        player->pack_count++;
    }
    sort_pack_items();
    EXPECT_TRUE(message_logged("ザックの中のアイテムを並べ直した。"));
    for (int i = 0; i < static_cast<int>(expected.size()); i++) {
        SCOPED_TRACE(expected[i].why);
        // Several entries share a kind, so the kind alone would not show a wrong order. The
        // timeout tells the two lights apart, the to-hit bonus the better sword from the other
        // two, and the known flag the last two swords.
        EXPECT_EQ(inventory[i].kind, expected[i].object.kind);
        EXPECT_EQ(inventory[i].timeout, expected[i].object.timeout);
        EXPECT_EQ(inventory[i].to_h, expected[i].object.to_h);
        EXPECT_EQ(inventory[i].ident & IDENT_KNOWN, expected[i].object.ident & IDENT_KNOWN);
    }

    // Adding them one by one, in any order, builds the same pack.
    free_inventory();
    // The count is set to zero along with the slots, so that the insertions below start from an
    // empty pack.
    player->pack_count = 0;
    // The list names each index from 0 to 10 once in a jumbled order, so objects have to be
    // inserted before, between and after those already there.
    for (int i : {4, 10, 0, 7, 2, 9, 5, 1, 8, 3, 6}) ASSERT_GE(add_object_to_pack(&expected[i].object), 0);
    for (int i = 0; i < static_cast<int>(expected.size()); i++) {
        SCOPED_TRACE(expected[i].why);
        EXPECT_EQ(inventory[i].kind, expected[i].object.kind);
        EXPECT_EQ(inventory[i].to_h, expected[i].object.to_h);
    }

    forget_messages();
    // A pack in order is left alone without a word. The old message has to be dropped first, or
    // the one from the earlier sort would be found.
    sort_pack_items();
    EXPECT_FALSE(message_logged("ザックの中のアイテムを並べ直した。"));
}

TEST_F(Inventory, MergingJoinsStacksThatMayStackAndClosesTheGaps)
{
    inventory[0] = object_of(TVAL_POTION, 1);
    inventory[1] = object_of(TVAL_SCROLL, 2);
    inventory[2] = object_of(TVAL_POTION, 1);
    inventory[2].number = 4;
    inventory[3] = object_of(TVAL_FOOD, 35);
    player->pack_count = 4;
    // The later potions join the earlier stack, 1 and 4 making 5 in slot 0, and the food moves
    // from slot 3 to slot 2. Merging does not sort: the food stays behind the scroll, though the
    // pack order would put it in front.
    merge_pack_stacks();
    EXPECT_EQ(player->pack_count, 3);
    EXPECT_EQ(inventory[0].number, 5);
    EXPECT_EQ(inventory[1].tval, TVAL_SCROLL);
    EXPECT_EQ(inventory[2].tval, TVAL_FOOD);
    EXPECT_EQ(inventory[3].kind, 0);
    EXPECT_TRUE(message_logged("ザックの中のアイテムをまとめ直した。"));
}

TEST_F(Inventory, AFollowedSlotKeepsToItsObjectThroughShiftsMergesAndSorts)
{
    // The followed scroll sits between a potion to be merged away and food out of order.
    inventory[0] = object_of(TVAL_POTION, 1);
    inventory[1] = object_of(TVAL_POTION, 1);
    inventory[1].number = 2;
    inventory[2] = object_of(TVAL_SCROLL, 2);
    inventory[3] = object_of(TVAL_FOOD, 35);
    player->pack_count = 4;
    // Marks the object now in slot 2, not the slot number; find_followed_slot then tells where
    // that object has gone.
    follow_pack_slot(2);
    int slot = -1;
    merge_pack_stacks();
    ASSERT_TRUE(find_followed_slot(&slot));
    // The second potion joined the first and its slot closed, so the scroll slid from 2 to 1.
    EXPECT_EQ(slot, 1);
    sort_pack_items();   // the food goes first
    ASSERT_TRUE(find_followed_slot(&slot));
    EXPECT_EQ(inventory[slot].tval, TVAL_SCROLL);
    EXPECT_EQ(slot, 2);

    // An object added before it moves it up; the slot closing below it moves it down.
    const object_instance flask = object_of(TVAL_FLASK, first_flask_sval());
    add_object_to_pack(&flask);
    ASSERT_TRUE(find_followed_slot(&slot));
    EXPECT_EQ(inventory[slot].tval, TVAL_SCROLL);
    // Taking the whole count away only leaves a stack of zero; the removal that follows is what
    // closes the slot and shifts the others down.
    change_pack_item_count(0, -inventory[0].number);
    remove_empty_pack_item(0);
    ASSERT_TRUE(find_followed_slot(&slot));
    EXPECT_EQ(inventory[slot].tval, TVAL_SCROLL);

    // Once it is gone there is nothing to find; and a floor object is followed by its index.
    change_pack_item_count(slot, -1);
    remove_empty_pack_item(slot);
    EXPECT_FALSE(find_followed_slot(&slot));
    lay_out_level({"###", "#.#", "###"});
    const int floor = put_object_on_grid(1, 1, &flask);
    ASSERT_GT(floor, 0);
    // A floor object is named by its index negated, so one integer can hold a pack slot or a floor
    // object without mixing them up. The index must be above 0 for this, as asserted just before.
    follow_pack_slot(-floor);
    ASSERT_TRUE(find_followed_slot(&slot));
    EXPECT_EQ(slot, -floor);
    EXPECT_TRUE(find_object_slot(&object_list[floor], &slot));
    EXPECT_EQ(slot, -floor);
    EXPECT_TRUE(find_object_slot(&inventory[INVENTORY_LIGHT], &slot));
    EXPECT_EQ(slot, INVENTORY_LIGHT);
    // The copy has the same contents as the flask on the floor, yet it is not found: what counts
    // is where the object is stored, not what it is.
    object_instance loose = flask;
    EXPECT_FALSE(find_object_slot(&loose, &slot));
    // The flask still counts one here, so there is nothing empty to remove. Only after the count
    // drops to zero does the second call delete it, and the followed object is then gone.
    remove_empty_floor_item(floor);
    change_floor_item_count(floor, -1);
    remove_empty_floor_item(floor);
    EXPECT_FALSE(find_followed_slot(&slot));
}

// --- counts ---

TEST_F(Inventory, CountsStayWithinTheirRangeAndEmptySlotsClose)
{
    object_instance potion = object_of(TVAL_POTION, 1);
    potion.number = 250;
    inventory[0] = potion;
    inventory[1] = object_of(TVAL_SCROLL, 2);
    player->pack_count = 2;
    change_pack_item_count(0, 10);
    EXPECT_EQ(inventory[0].number, PACK_COUNT_LIMIT);
    // Of the ten asked for only five fit, 250 to 255, and the weight grows by those five. Weighing
    // the full ten would leave the load too high for good.
    EXPECT_EQ(player->pack_weight, 5 * potion.weight);

    // Asking for 300 out of 255 stops at zero, where a plain subtraction would wrap round in an
    // unsigned count.
    change_pack_item_count(0, -300);
    EXPECT_EQ(inventory[0].number, 0);
    // The report has to come before the removal: once the slot closes, slot 0 holds the scroll and
    // the potion can no longer be named.
    show_pack_item_count(0);
    remove_empty_pack_item(0);
    EXPECT_EQ(inventory[0].tval, TVAL_SCROLL);
    EXPECT_EQ(inventory[1].kind, 0);
    EXPECT_EQ(player->pack_count, 1);

    inventory[INVENTORY_LIGHT] = light_with_fuel(100);
    player->equipment_count = 1;
    change_pack_item_count(INVENTORY_LIGHT, -1);
    remove_empty_pack_item(INVENTORY_LIGHT);
    // Equipment slots have fixed meanings, so an emptied one just stays empty and nothing slides
    // into it. The equipment count falls instead of the pack count, and the glyphs are marked to
    // be drawn again.
    EXPECT_EQ(inventory[INVENTORY_LIGHT].kind, 0);
    EXPECT_EQ(player->equipment_count, 0);
    EXPECT_TRUE(player->pending_redraw & REDRAW_EQUIPMENT_GLYPHS);
}

TEST_F(Inventory, WhatIsLeftIsToldForThePackTheFloorAndCharges)
{
    inventory[0] = known(object_of(TVAL_WAND, 15), 0);
    inventory[0].pval = 3;
    inventory[0].number = 2;
    show_pack_item_count(0);
    show_pack_item_charges(0);
    inventory[0].pval = 0;
    show_pack_item_charges(0);
    inventory[0].ident &= ~IDENT_KNOWN;
    // Drops what the calls above logged, so that the silence checked next is that of the unknown
    // wand alone.
    forget_messages();
    show_pack_item_charges(0);   // charges of an unknown wand are not told
    EXPECT_TRUE(logged_messages().empty());

    inventory[0].ident |= IDENT_KNOWN;
    forget_messages();
    inventory[0].pval = 3;
    show_pack_item_count(0);
    show_pack_item_charges(0);
    // With the count at zero the message changes to the one for having no more, without a slot
    // label. The charges still set on the wand go on showing in its name.
    inventory[0].number = 0;
    show_pack_item_count(0);
    const std::vector<std::string> expected = {"まだ2本の マジック・ミサイルの魔法棒(3回分)(a)を持っている。",
                                               "あと 3 回分の魔力が残っている。",
                                               "もうマジック・ミサイルの魔法棒(3回分)を持っていない。"};
    // The whole log is compared, so an extra message or a different order fails as well.
    EXPECT_EQ(logged_messages(), expected);
}

// --- taking off and dropping ---

TEST_F(Inventory, TakingOffARingShiftsNoOtherEquipmentAndSortsItIntoThePack)
{
    inventory[0] = object_of(TVAL_POTION, 1);
    inventory[1] = object_of(TVAL_FOOD, 35);
    player->pack_count = 2;
    inventory[INVENTORY_LEFT_RING] = known(object_of(TVAL_RING, 24), 0);
    inventory[INVENTORY_RIGHT_RING] = known(object_of(TVAL_RING, 5), 0);
    player->equipment_count = 2;
    // The load starts at zero without counting the rings, so any change in it must come from the
    // taking off itself.
    player->pack_weight = 0;

    // The amount 255 is far more than the single ring worn and is cut down to what is there.
    const int slot = take_off_equipment(INVENTORY_LEFT_RING, 255);
    EXPECT_EQ(slot, 2);   // rings (45) come after potions (75) and food (80)
    EXPECT_EQ(inventory[INVENTORY_LEFT_RING].kind, 0);
    // The other ring stays where it is: unlike pack slots, equipment slots do not close up behind
    // what leaves.
    EXPECT_EQ(inventory[INVENTORY_RIGHT_RING].sval, 5);
    EXPECT_EQ(player->equipment_count, 1);
    EXPECT_EQ(player->pack_count, 3);
    EXPECT_EQ(player->pack_weight, 0);   // off the body, into the pack: the same load
    const std::vector<std::string> logged = logged_messages();
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), "腕力の指輪 (+0)(c)を装備からはずした。");

    // An amount of zero takes nothing off. The result is -1 and the ring stays on.
    EXPECT_EQ(take_off_equipment(INVENTORY_RIGHT_RING, 0), -1);
    EXPECT_EQ(inventory[INVENTORY_RIGHT_RING].sval, 5);
}

TEST_F(Inventory, WhatComesOffIntoAPackWithNoRoomFallsAtThePlayersFeet)
{
    lay_out_level({"#####", "#...#", "#.@.#", "#...#", "#####"});
    // The bound includes the overflow slot, so 24 different scrolls leave not even that for what
    // comes off.
    for (int sval = 0; sval <= INVENTORY_OVERFLOW_SLOT; sval++) inventory[sval] = object_of(TVAL_SCROLL, sval);
    player->pack_count = INVENTORY_PACK_SLOTS + 1;
    inventory[INVENTORY_LIGHT] = light_with_fuel(500);
    player->equipment_count = 1;

    // The same -1 as for an amount of zero, but here the light did leave its slot. The result says
    // only that the object has no place in the pack, so a caller cannot read it as nothing having
    // happened.
    EXPECT_EQ(take_off_equipment(INVENTORY_LIGHT, 1), -1);
    EXPECT_EQ(inventory[INVENTORY_LIGHT].kind, 0);
    // Counts over the player's grid and the eight around it, so the test does not depend on which
    // of them the light lands on.
    int on_floor = 0;
    for (int y = 1; y <= 3; y++)
        for (int x = 1; x <= 3; x++)
            for (int o : pile_at(y, x)) on_floor += object_list[o].tval == TVAL_LIGHT;
    EXPECT_EQ(on_floor, 1);
    EXPECT_TRUE(message_logged("松明(500ターンの寿命)を光源からはずした。"));
}

TEST_F(Inventory, DroppingPartOfAStackTakesItsShareOfTheCharges)
{
    lay_out_level({"#####", "#...#", "#.@.#", "#...#", "#####"});
    inventory[0] = known(object_of(TVAL_WAND, 15), 0);
    inventory[0].number = 5;
    inventory[0].pval = 10;
    player->pack_count = 1;
    // The two wands that go carry their share, 10 * 2 / 5 = 4 charges, and the three that stay
    // keep 6. None is lost or made by the split.
    drop_pack_item(0, 2);
    EXPECT_EQ(inventory[0].number, 3);
    EXPECT_EQ(inventory[0].pval, 6);
    const std::vector<int> pile = pile_at(2, 2);
    ASSERT_EQ(pile.size(), 1u);
    EXPECT_EQ(object_list[pile[0]].number, 2);
    EXPECT_EQ(object_list[pile[0]].pval, 4);
    EXPECT_TRUE(message_logged("2本の マジック・ミサイルの魔法棒(4回分)(a)を落とした。"));
    EXPECT_TRUE(message_logged("まだ3本の マジック・ミサイルの魔法棒(6回分)(a)を持っている。"));

    // The amount is cut to the three left, and as the stack is then empty its slot closes and the
    // pack count falls to zero.
    drop_pack_item(0, 99);   // more than there are: all of them
    EXPECT_EQ(player->pack_count, 0);
    EXPECT_EQ(inventory[0].kind, 0);
}

TEST_F(Inventory, RodStacksShareTheirRechargeWhenSplit)
{
    object_instance rods = known(object_of(TVAL_ROD, 4), 0);   // recharge 30 each
    rods.number = 3;
    rods.pval = 90;
    rods.timeout = 50;
    object_instance part = rods;
    part.number = 1;
    // The charge share is 90 * 1 / 3 = 30, which leaves 60. The recharge time is handed over only
    // up to what one rod can hold: of 50 turns the part takes 30 and the source keeps 20.
    split_stack_charges(&rods, &part, 1);
    EXPECT_EQ(part.pval, 30);
    EXPECT_EQ(part.timeout, 30);
    EXPECT_EQ(rods.pval, 60);
    EXPECT_EQ(rods.timeout, 20);

    rods.number = 2;   // as the pack lowers the count after the split
    object_instance all = rods;
    split_stack_charges(&rods, &all, 2);   // the whole stack: the source is emptied anyway
    EXPECT_EQ(all.pval, 60);
    EXPECT_EQ(rods.pval, 60);

    object_instance wands = known(object_of(TVAL_WAND, 15), 0);
    wands.number = 4;
    wands.pval = 9;
    // The share lost is 9 * 2 / 4, or 4 with the half dropped, so the two wands that stay keep 5.
    // The odd charge remains with the stack.
    shrink_stack_charges(&wands, 2);
    EXPECT_EQ(wands.pval, 5);
    // The routine has not lowered the count, which is why all four wands can go here; that step is
    // left to the caller.
    shrink_stack_charges(&wands, 4);   // all of them go: nothing to keep
    EXPECT_EQ(wands.pval, 5);
}

// --- slot words ---

TEST_F(Inventory, AWeaponTooHeavyToHoldIsOnlyCarried)
{
    EXPECT_STREQ(get_slot_short_name(3), "ザック");
    EXPECT_STREQ(get_slot_phrase(INVENTORY_CLOAK), "身にまとっている");
    inventory[INVENTORY_WEAPON] = object_of(TVAL_SWORD, 8);
    // The strength table is compared with a tenth of the weight, so ten times one more than the
    // lowest row's limit is just too heavy at strength index 0.
    inventory[INVENTORY_WEAPON].weight = static_cast<std::int16_t>(10 * (hold_by_str_table[0] + 1));
    player->stat_index[STAT_STR] = 0;
    EXPECT_STREQ(get_slot_short_name(INVENTORY_WEAPON), "運搬中");
    EXPECT_STREQ(get_slot_phrase(INVENTORY_WEAPON), "持つだけで精一杯の");
    // With the table's last row the same sword can be held, and both texts go back to those of a
    // wielded weapon. They depend on the strength of the moment, not just on the slot.
    player->stat_index[STAT_STR] = STAT_TABLE_ROWS - 1;
    EXPECT_STREQ(get_slot_short_name(INVENTORY_WEAPON), "打撃用");
    EXPECT_STREQ(get_slot_phrase(INVENTORY_WEAPON), "打撃用に装備している");
}

TEST_F(Inventory, LabelsNameOnlySlotsThatHoldSomething)
{
    inventory[0] = object_of(TVAL_POTION, 1);
    inventory[INVENTORY_BOW] = object_of(TVAL_LAUNCHER, 2);
    EXPECT_EQ(pack_label_to_slot('a'), 0);
    // A label in range whose slot is empty gives -1, just as one beyond the last slot does.
    EXPECT_EQ(pack_label_to_slot('b'), -1);
    EXPECT_EQ(pack_label_to_slot('y'), -1);
    // Equipment labels start again at 'a' with the weapon, so the bow is 'b'. They end at 'l' for
    // the feet, which puts 'm' out of range, as 'y' is in the pack, where the overflow slot has
    // 'x'.
    EXPECT_EQ(equipment_label_to_slot('b'), INVENTORY_BOW);
    EXPECT_EQ(equipment_label_to_slot('a'), -1);
    EXPECT_EQ(equipment_label_to_slot('m'), -1);
    EXPECT_EQ(get_slot_label(INVENTORY_OVERFLOW_SLOT), 'x');
    EXPECT_EQ(get_slot_label(INVENTORY_FEET), 'l');
}

// --- values ---

TEST_F(Inventory, ValuesFollowWhatThePlayerKnows)
{
    const int sword_kind = kind_of(TVAL_SWORD, 8);
    const int potion_kind = kind_of(TVAL_POTION, 3);
    const int cost = object_info[sword_kind].cost;
    const object_instance sword = object_of(TVAL_SWORD, 8);
    const object_instance potion = object_of(TVAL_POTION, 3);
    // Before the kinds are aware, only the guesses for their classes count.
    EXPECT_EQ(compute_object_value(&sword), 0);
    EXPECT_EQ(compute_object_value(&potion), 20);
    object_info[potion_kind].aware = 1;
    EXPECT_EQ(get_base_object_value(&potion), object_info[potion_kind].cost);

    // These copies are made after the checks above, since those need an unaware kind, while the
    // rows below expect the plain sword at its full cost.
    object_instance cursed = known(sword, 3);
    cursed.ident |= IDENT_CURSED;
    object_instance sensed_broken = sword;
    sensed_broken.ident |= IDENT_SENSED | IDENT_BROKEN;
    object_instance discounted = known(sword, 0);
    discounted.discount = 30;
    object_instance feeling = known(sword, 0);
    // The discount field also holds feelings. Such a value must not be taken as a percentage, so
    // the sword keeps its full cost.
    feeling.discount = OBJECT_FEELING_EXCELLENT;
    object_instance ring = known(object_of(TVAL_RING, 24), 0);
    ring.pval = -1;
    struct value_case {
        const char *why;
        object_instance object;
        std::int32_t value;
    };
    // A bonus of +3 adds 300 once known. The 30 percent discount is worked out in whole numbers,
    // multiplied before it is divided, so the expected value has to round the same way.
    const value_case cases[] = {
        {"an unknown weapon of an aware kind: the kind's cost", sword, cost},
        {"bonuses count once known", known(sword, 3), cost + 300},
        {"a known cursed object is worthless", cursed, 0},
        {"sensed as broken is worthless", sensed_broken, 0},
        {"a discount comes off", discounted, cost - cost * 30 / 100},
        {"a feeling is no discount", feeling, cost},
        {"a negative pval makes jewellery worthless", ring, 0},
    };
    for (const value_case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(compute_object_value(&c.object), c.value);
    }

    object_instance empty_stack = known(object_of(TVAL_WAND, 15), 0);
    // Charges are shared out over the number of wands, so a stack of zero must not reach that
    // division.
    empty_stack.number = 0;
    empty_stack.pval = 4;
    EXPECT_GE(get_real_object_value(&empty_stack), 0);   // no count: no division by it
}

TEST_F(Inventory, ChargesAndAbilitiesRaiseTheRealValue)
{
    object_instance wand = known(object_of(TVAL_WAND, 15), 0);
    const std::int32_t cost = object_info[wand.kind].cost;
    wand.pval = 10;
    // A charge adds a twentieth of the cost. The division comes first and drops its remainder, so
    // doing the multiplication first could give another result.
    EXPECT_EQ(get_real_object_value(&wand), cost + 10 * (cost / 20));
    wand.number = 2;
    // The value is that of one wand: ten charges over two wands count as five each.
    EXPECT_EQ(get_real_object_value(&wand), cost + 5 * (cost / 20));

    // Far beyond any real ring: the sum is held to the gold range, not wrapped.
    object_instance ring = known(object_of(TVAL_RING, 31), 0);   // speed
    ring.pval = INT16_MAX;
    const std::int32_t ring_cost = object_info[ring.kind].cost;
    // With the cost only 10 below the limit, the worth of the huge bonus pushes the sum over it,
    // and the result must stop at the largest value instead of turning negative.
    object_info[ring.kind].cost = INT32_MAX - 10;
    EXPECT_EQ(get_real_object_value(&ring), INT32_MAX);
    // The kind table is shared, so the real cost is put back before anything else reads it.
    object_info[ring.kind].cost = ring_cost;
}

// --- theft ---

class Theft : public Inventory {
protected:
    // The base set-up comes first, then a small room with the player in the middle at depth 5. The
    // flags of the chosen race are saved because each test overwrites them.
    void SetUp() override
    {
        Inventory::SetUp();
        lay_out_level({"#####", "#...#", "#.@.#", "#...#", "#####"});
        set_depth(5);
        race = race_with_level_at_least(1);
        saved_flags = monster_info[race].flags[0];
    }

    void TearDown() override
    {
        // The race belongs to the shared tables, so its flags are restored before the base tears
        // down.
        monster_info[race].flags[0] = saved_flags;
        Inventory::TearDown();
    }

    // The monster robbed: of the first race of level 1 or more, north of the player.
    void place_thief_mark(std::uint32_t drop_flags)
    {
        // Replaces all the flags in this word, not just the drop ones, so nothing else the race
        // carried there can affect the theft.
        monster_info[race].flags[0] = drop_flags;
        const int m = claim_monster_slot();
        monster_list[m].race = static_cast<std::int16_t>(race);
        monster_list[m].y = 1;
        monster_list[m].x = 2;
        // The monster's own position and the map's index must agree, since the theft is asked for
        // by grid and has to find the monster from it.
        level_map.monster_index[1][2] = static_cast<std::int16_t>(m);
    }

    int race = 0;
    std::uint32_t saved_flags = 0;
};

TEST_F(Theft, AStolenObjectGoesIntoThePackAndItsDropIsLearnt)
{
    place_thief_mark(RF1_ONLY_ITEM);
    steal_from_monster(1, 2);
    EXPECT_EQ(player->pack_count, 1);
    EXPECT_EQ(object_level, player->dungeon_level);
    bool told = false;
    // What is stolen is random, so only the end of the message can be checked. The label (a) shows
    // it reached the first slot.
    for (const std::string &m : logged_messages()) told |= m.find("(a)を持っている。") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(Theft, GoldIsStolenFromARaceThatCarriesOnlyGold)
{
    place_thief_mark(RF1_ONLY_GOLD);
    // From an empty purse, any gold afterwards must be what was stolen.
    player->gold = 0;
    steal_from_monster(1, 2);
    EXPECT_GT(player->gold, 0);
    EXPECT_EQ(player->pack_count, 0);
    EXPECT_TRUE(player->pending_redraw & REDRAW_GOLD);
}

TEST_F(Theft, WithAFullPackTheObjectFallsOnTheMonstersGrid)
{
    // Unidentified swords: nothing stolen can join their stacks.
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) inventory[slot] = object_of(TVAL_SWORD, 1 + slot);
    player->pack_count = INVENTORY_PACK_SLOTS;
    place_thief_mark(RF1_ONLY_ITEM);
    steal_from_monster(1, 2);
    EXPECT_EQ(player->pack_count, INVENTORY_PACK_SLOTS);
    // Theft does not fall back on the overflow slot, although a plain add would have used it. The
    // object lands on the monster's grid, not at the player's feet.
    EXPECT_EQ(inventory[INVENTORY_OVERFLOW_SLOT].kind, 0);
    EXPECT_EQ(pile_at(1, 2).size(), 1u);
    bool told = false;
    for (const std::string &m : logged_messages()) told |= m.find("は床に落ちた。") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(Theft, AStolenObjectOfASquelchedKindIsLost)
{
    // Rules artifacts out, so that what is stolen is an ordinary object of one of the kinds marked
    // below.
    option(OPT_adult_no_artifacts, true);
    // Each kind is marked, because which one will be stolen is not known beforehand.
    for (int k = 1; k < game_limits->object_count; k++) {
        object_info[k].aware = 1;
        object_info[k].squelch = SQUELCH_SETTING_MAX;
    }
    place_thief_mark(RF1_ONLY_ITEM);
    steal_from_monster(1, 2);
    EXPECT_EQ(player->pack_count, 0);
    // The object is in neither the pack nor the monster's pile: the theft succeeds and is told
    // with the mark for destruction, but nothing of it remains.
    EXPECT_TRUE(pile_at(1, 2).empty());
    bool told = false;
    for (const std::string &m : logged_messages()) told |= m.find("を盗んだ。{自動破壊}") != std::string::npos;
    EXPECT_TRUE(told);
}

}  // namespace
