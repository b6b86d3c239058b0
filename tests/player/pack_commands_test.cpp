// The pack and equipment commands over the shipped object kinds, played through the
// key script: the two lists and the next command they hand on, wielding and the old
// object going back, curses, rings, taking off, dropping, destroying with its
// questions and artifacts, inscriptions, examining, and refuelling both lights.
#include "player/pack_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/interned_strings.h"
#include "data/data_state.h"
#include "objects/object_names.h"
#include "objects/squelch.h"
#include "player/birth.h"
#include "support/pack_test_support.h"

namespace {

using object_world::data_set;

// The game is started once for the whole suite, while SetUp and TearDown run around each test. A
// test that needs a kind to be aware, or a list to be open, therefore sets that up itself.
class PackCommands : public objects_test::ScreenPackFixture {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    void SetUp() override
    {
        // The base fixture comes first, so that the options below are set on top of whatever it
        // prepares. The key scripts depend on them: OPT_allow_quantity makes a stack ask for a
        // number, and OPT_verify_destroy brings up the question that "y", "n" or "s" answers.
        ScreenPackFixture::SetUp();
        option(OPT_verify_destroy, true);
        option(OPT_allow_quantity, true);
        option(OPT_quick_messages, false);
        // The table is global and the inscribe command can write a kind's text into it, so it is
        // emptied on both sides of a test. Otherwise an inscription such as "@q1" could turn up in
        // another test.
        autoinscription_table = autoinscription_table_record{};
    }

    void TearDown() override
    {
        autoinscription_table = autoinscription_table_record{};
        ScreenPackFixture::TearDown();
    }

    // Formats into a local buffer and returns a copy as a string, so the text outlives the buffer.
    // The list test compares these names with the screen.
    static std::string name_of(const object_instance &object)
    {
        char name[160];
        format_object_name(name, sizeof name, &object, true, 3);
        return name;
    }

    // Searches the whole log for a fragment, for messages that also carry an object's name or
    // label. Where the full text is fixed, the tests use message_logged instead.
    static bool logged_containing(const std::string &part)
    {
        for (const std::string &m : logged_messages())
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
};

// --- the lists ---

TEST_F(PackCommands, TheInventoryListsTheStartingKitSortedWithCounterWords)
{
    // The class is chosen by its book before the kit is given, because the test expects that book
    // in slot 0.
    player->class_index = class_with_book(TVAL_MAGIC_BOOK);
    give_starting_kit();
    give_starting_food_and_torches();
    // The order check below starts at slot 2, so with fewer than three objects it would pass
    // without comparing anything.
    ASSERT_GE(player->pack_count, 3);

    // The list waits for one key and passes it on as the next command, so "w" must come back in
    // next_command_key rather than be lost.
    keys("w");
    show_inventory_command();
    EXPECT_EQ(player->next_command_key, 'w');
    EXPECT_EQ(player->item_list_shown, 1);
    EXPECT_EQ(player->item_list_mode, SELECT_PACK);
    // An ASSERT, because waits[0] and screens_at_waits[0] are indexed below and would be out of
    // range if nothing had waited.
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0], "(持ち物) コマンド:");

    // The screen as the player saw it while the key was awaited: the pack in its order,
    // the realm's book first, each line its label and its name with the counter word.
    EXPECT_EQ(inventory[0].tval, TVAL_MAGIC_BOOK);
    const std::vector<std::string> &shown = screens_at_waits[0];
    bool counted = false;
    for (int slot = 0; slot < player->pack_count; slot++) {
        // Slot 0 is exempt because the realm's book leads whatever its tval is. From slot 2 on,
        // each tval may equal the one before it but not exceed it.
        if (slot > 1) {
            EXPECT_LE(inventory[slot].tval, inventory[slot - 1].tval) << "slot " << slot;
        }
        // Builds the label from the slot number: slot 0 gives "a) " and is looked for on row 1,
        // slot 2 gives "c) " on row 3.
        const std::string line = std::string(1, static_cast<char>('a' + slot)) + ") " + name_of(inventory[slot]);
        EXPECT_NE(shown[slot + 1].find(line), std::string::npos) << line;
        if (inventory[slot].number > 1) {
            const std::string counter = get_counter_word(inventory[slot].tval, inventory[slot].number);
            // Gathers over all stacks, so one line with number, counter word and "の" is enough.
            // Single objects carry no such prefix and are skipped.
            counted |= line.find(std::to_string(inventory[slot].number) + counter + "の ") != std::string::npos;
        }
    }
    EXPECT_TRUE(counted);
    EXPECT_EQ(read_wanted_row(1), "");   // the screen came back once the key was read

    // Escape closes the list without starting a command, so 0 is handed on and not the escape
    // character.
    keys("\x1b");
    show_equipment_command();
    EXPECT_EQ(player->next_command_key, 0);
    EXPECT_EQ(player->item_list_mode, SELECT_EQUIPMENT);
}

TEST_F(PackCommands, TheNextCommandOpensWithTheListShown)
{
    carry(TVAL_SWORD, 8);
    // Any command key would do here. What matters is that the list is left marked as shown, which
    // the wield command then finds when it asks for its object.
    keys("w");
    show_inventory_command();
    // Escape cancels the choice. The two waits are the list's own and this prompt's; the cancelled
    // command costs no energy and also clears the shown-list mark.
    keys("\x1b");
    wield_command();
    // While the list was shown the prompt did not offer to show it.
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[1].find("'*'"), std::string::npos);
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(player->item_list_shown, 0);
}

// --- wielding and taking off ---

TEST_F(PackCommands, WieldingFromThePackPutsTheOldWeaponBack)
{
    wear(known(object_of(TVAL_SWORD, 1), 0));   // a dagger
    carry(TVAL_SWORD, 8);
    // Taken with one sword worn and the other carried. The swap only exchanges their places, so
    // the total must come out the same; a difference would mean one of them was counted twice or
    // not at all.
    const int weight = player->pack_weight;
    keys("a");
    wield_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(inventory[INVENTORY_WEAPON].sval, 8);
    // The new weapon leaves slot 0 and the old one fills it, so both counts stay at 1.
    EXPECT_EQ(inventory[0].sval, 1);
    EXPECT_EQ(player->pack_count, 1);
    EXPECT_EQ(player->equipment_count, 1);
    EXPECT_EQ(player->pack_weight, weight);
    EXPECT_TRUE(logged_containing("(a)を装備からはずした。"));
    EXPECT_TRUE(logged_containing("(a)を打撃用に装備した。"));
    // The command only has to leave the bit set; the bonuses themselves are worked out when
    // pending updates are next processed.
    EXPECT_TRUE(player->pending_update & UPDATE_BONUSES);
}

TEST_F(PackCommands, WieldingTakesOneOfAStackFromTheFloor)
{
    // The return value is an index into object_list, through which the test sets up the pile and
    // later reads what is left of it.
    const int torches = drop_underfoot(TVAL_LIGHT, 0);
    object_list[torches].number = 3;
    object_list[torches].timeout = 1000;
    // "-" chooses the object underfoot instead of a pack slot.
    keys("-");
    wield_command();
    // One torch of the three goes into the light slot and two stay on the floor; wielding must not
    // move the whole stack.
    EXPECT_EQ(inventory[INVENTORY_LIGHT].number, 1);
    EXPECT_EQ(object_list[torches].number, 2);
    EXPECT_TRUE(logged_containing("を光源にした。"));
}

TEST_F(PackCommands, CursesRefuseTheSwapAndMakeThemselvesFelt)
{
    // Three cases follow: a worn curse blocks the swap, the same curse blocks taking off, and a
    // cursed sword from the pack can be wielded but shows its curse at once. The two refusals cost
    // no energy.
    object_instance cursed = object_of(TVAL_SWORD, 1);
    cursed.ident |= IDENT_CURSED;
    wear(cursed);
    carry(TVAL_SWORD, 8);
    keys("a");
    wield_command();
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(inventory[INVENTORY_WEAPON].sval, 1);
    EXPECT_TRUE(logged_containing("打撃用に装備している"));
    EXPECT_TRUE(logged_containing("は呪われているようだ。"));

    keys("a");
    take_off_command();
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_TRUE(message_logged("ふーむ、どうやら呪われているようだ。"));

    free_inventory();
    // The counts are reset together with the slots, so that the next object lands in slot 0 and
    // "a" picks it.
    player->pack_count = player->equipment_count = 0;
    object_instance new_curse = object_of(TVAL_SWORD, 8);
    new_curse.ident |= IDENT_CURSED;
    // The discount field holds the feeling here. Starting from "average" shows that wielding
    // overwrites an existing feeling with the cursed one, not just an empty field.
    new_curse.discount = OBJECT_FEELING_AVERAGE;
    add_object_to_pack(&new_curse);
    keys("a");
    wield_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_TRUE(message_logged("うわ！ すさまじく冷たい！"));
    EXPECT_EQ(inventory[INVENTORY_WEAPON].discount, OBJECT_FEELING_CURSED);
    EXPECT_TRUE(inventory[INVENTORY_WEAPON].ident & IDENT_SENSED);
}

TEST_F(PackCommands, ANewRingAsksWhichToReplaceWhenBothHandsAreFull)
{
    wear(known(object_of(TVAL_RING, 24), 0));   // right hand first
    wear(known(object_of(TVAL_RING, 5), 0));    // then left
    carry(TVAL_RING, 7);
    // Adjacent literals join into one script: the first key answers which object to wield, the
    // second which ring gives way. The ring in the other hand must stay where it is.
    keys("a" "c");   // the ring in the pack, then the left hand's
    wield_command();
    EXPECT_EQ(inventory[INVENTORY_LEFT_RING].sval, 7);
    EXPECT_EQ(inventory[INVENTORY_RIGHT_RING].sval, 24);
    EXPECT_EQ(inventory[0].sval, 5);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_NE(waits[1].find("どの指輪と取り替えますか?"), std::string::npos);

    // The same choice again, but with Escape at the question about the rings. Backing out there
    // must cost nothing, although the object was already chosen.
    keys("a\x1b");
    player->energy_used = 0;
    wield_command();
    EXPECT_EQ(player->energy_used, 0);
}

TEST_F(PackCommands, TakingOffCostsHalfATurn)
{
    wear(light_with_fuel(800));
    // Equipment letters follow the slot and not the number of things worn: the light is "f" even
    // when it is the only object, as the weapon is "a" and the left ring "c".
    keys("f");
    take_off_command();
    // Half of the 100 that wielding costs.
    EXPECT_EQ(player->energy_used, 50);
    EXPECT_EQ(inventory[INVENTORY_LIGHT].kind, 0);
    EXPECT_EQ(inventory[0].tval, TVAL_LIGHT);

    // No key is scripted, since the refusal must come before any choice is offered.
    keys("");
    player->energy_used = 0;
    take_off_command();   // nothing left to take off
    EXPECT_TRUE(message_logged("はずせる装備がない。"));
    EXPECT_EQ(player->energy_used, 0);
}

// --- dropping and destroying ---

TEST_F(PackCommands, DroppingAsksHowMany)
{
    const int slot = carry(TVAL_POTION, 1);
    inventory[slot].number = 5;
    // First the object, then the number ended by Return. From five potions, two go to the floor
    // and three stay.
    keys("a" "2\r");
    drop_command();
    EXPECT_EQ(player->energy_used, 50);
    EXPECT_EQ(inventory[slot].number, 3);
    EXPECT_EQ(object_list[get_first_object_at_grid(player->grid_y, player->grid_x)].number, 2);

    player->energy_used = 0;
    // A quantity of 0 counts as backing out: the stack keeps its three potions and no energy is
    // spent.
    keys("a" "0\r");
    drop_command();
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(inventory[slot].number, 3);
}

TEST_F(PackCommands, DestroyingAsksAndCanSquelchTheKind)
{
    carry(TVAL_POTION, 1);
    // Awareness is stored with the kind and not with the object, so it still holds for the new
    // potion carried later in this test.
    object_info[inventory[0].kind].aware = 1;
    keys("a" "n");
    destroy_item_command();
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(player->pack_count, 1);
    // "n" is one of the offered answers, so it must be taken without a bell as for a wrong key.
    EXPECT_EQ(bells, 0);
    ASSERT_EQ(waits.size(), 2u);   // the choice, then the question with the squelch answer
    EXPECT_NE(waits[1].find("を壊しますか? [y/n/s]"), std::string::npos);

    keys("a" "y");
    destroy_item_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(player->pack_count, 0);
    EXPECT_TRUE(logged_containing("を壊した。"));

    carry(TVAL_POTION, 1);
    keys("a" "s");
    destroy_item_command();
    // The emptied slot has kind 0. A command that read the kind from the slot after destroying the
    // potion would set squelch on that entry, so it has to take the kind beforehand. The next
    // check therefore looks the potion up by kind_of.
    EXPECT_EQ(object_info[inventory[0].kind].squelch, 0);   // the pack slot is empty now
    EXPECT_EQ(object_info[kind_of(TVAL_POTION, 1)].squelch, SQUELCH_SETTING_MAX);
    EXPECT_TRUE(logged_containing("自動的に破壊されます。"));
}

TEST_F(PackCommands, DecliningToDestroyPartOfAWandStackLeavesItsCharges)
{
    // A stack of wands keeps its charges as one sum in pval: four wands with 12 charges have 3
    // each. The question must name one wand with 3, yet answering "n" must leave the full 12 on
    // the stack.
    object_instance wands = known(object_of(TVAL_WAND, 15), 0);
    wands.number = 4;
    wands.pval = 12;
    add_object_to_pack(&wands);
    keys("a" "1\r" "n");
    destroy_item_command();
    EXPECT_EQ(inventory[0].pval, 12);
    EXPECT_EQ(inventory[0].number, 4);
    // The question named the one wand with its share of the charges.
    bool asked = false;
    // The quantity prompt is recorded among the waits too, so all of them are searched rather than
    // one fixed position.
    for (const std::string &w : waits) asked |= w.find("(3回分)を壊しますか?") != std::string::npos;
    EXPECT_TRUE(asked);

    keys("a" "1\r" "y");
    destroy_item_command();
    EXPECT_EQ(inventory[0].number, 3);
    // The destroyed wand takes its share along: 12 - 3 = 9 for the three that remain.
    EXPECT_EQ(inventory[0].pval, 9);
}

TEST_F(PackCommands, AnUnidentifiedArtifactResistsAndIsSensed)
{
    object_instance artifact = object_of(TVAL_SWORD, 8);
    // A nonzero name1 makes the sword an artifact. It is not passed through known(), so the player
    // has no way to tell before trying.
    artifact.name1 = 1;
    add_object_to_pack(&artifact);
    keys("a" "y");
    destroy_item_command();
    // The attempt costs a full turn although the object survives, because the player learns
    // something from it.
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(player->pack_count, 1);
    EXPECT_EQ(inventory[0].discount, OBJECT_FEELING_INDESTRUCTIBLE);
    EXPECT_TRUE(logged_containing("は破壊不可能だ。"));

    // Now that it is sensed as indestructible it is no longer offered.
    player->energy_used = 0;
    // No keys are needed: with the artifact left out there is nothing to choose from, and the
    // command ends with a message before any prompt.
    destroy_item_command();
    EXPECT_TRUE(message_logged("壊せるアイテムを持っていない。"));
    EXPECT_EQ(player->energy_used, 0);
}

// --- inscriptions and examining ---

TEST_F(PackCommands, InscribingAndUninscribingWithTheKindsInscription)
{
    carry(TVAL_POTION, 1);
    object_info[inventory[0].kind].aware = 1;
    // Three answers: the object, the text ended by Return, and "y" to give the whole kind the same
    // inscription.
    keys("a" "@q1\r" "y");
    inscribe_command();
    ASSERT_NE(fetch_slot_inscription(0), nullptr);
    EXPECT_STREQ(fetch_slot_inscription(0), "@q1");
    EXPECT_STREQ(get_autoinscription_text(inventory[0].kind), "@q1");
    EXPECT_EQ(player->energy_used, 0);

    // Here "y" also removes the kind's inscription, so both the slot and the table must read as
    // null afterwards.
    keys("a" "y");
    uninscribe_command();
    EXPECT_EQ(fetch_slot_inscription(0), nullptr);
    EXPECT_EQ(get_autoinscription_text(inventory[0].kind), nullptr);
    EXPECT_TRUE(message_logged("銘を消した。"));

    // One key is enough, because an object without an inscription is refused before the question
    // about its kind.
    keys("a");
    uninscribe_command();
    EXPECT_TRUE(message_logged("このアイテムには消すべき銘がない。"));

    // ESC keeps the old inscription; an emptied one is no inscription.
    inscribe_slot(0, "keep");
    keys("a" "\x1b");
    inscribe_command();
    EXPECT_STREQ(fetch_slot_inscription(0), "keep");
    // The prompt opens with the old text. Four backspaces remove the four letters of "keep", and
    // Return then accepts an empty string, which must be stored as no inscription.
    keys("a" "\x08\x08\x08\x08\r");
    inscribe_command();
    EXPECT_EQ(fetch_slot_inscription(0), nullptr);
}

TEST_F(PackCommands, ExaminingShowsTheInformationScreenAndWaitsForAKey)
{
    carry(TVAL_SWORD, 8);
    inventory[0] = known(inventory[0], 3);
    // "a" picks the sword and the space dismisses the information screen; these are the two waits
    // counted below.
    keys("a" " ");
    examine_item_command();
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(read_wanted_row(0), "");   // the screen came back
}

// --- refuelling ---

TEST_F(PackCommands, ALanternTakesOilFromAFlaskUpToItsLimit)
{
    object_instance lantern = known(object_of(TVAL_LIGHT, 1), 0);
    // 1000 below the limit of 15000, less than a flask gives, so the refill has to be cut off at
    // the limit. One whole flask of the two is used up all the same.
    lantern.timeout = 14000;
    wear(lantern);
    carry(TVAL_FLASK, 0);
    inventory[0].number = 2;
    keys("a");
    refuel_light_command();
    EXPECT_EQ(player->energy_used, 50);
    EXPECT_EQ(inventory[INVENTORY_LIGHT].timeout, 15000);
    EXPECT_TRUE(message_logged("ランプの油は一杯だ。"));
    EXPECT_EQ(inventory[0].number, 1);
}

TEST_F(PackCommands, RefuellingFromAStackOfLanternsLeavesOneEmptyBesideIt)
{
    object_instance lantern = known(object_of(TVAL_LIGHT, 1), 0);
    lantern.timeout = 1000;
    wear(lantern);
    // The same local object serves twice: it was worn with 1000 turns of fuel and is now turned
    // into a stack of three with 3000 each.
    lantern.timeout = 3000;
    lantern.number = 3;
    add_object_to_pack(&lantern);
    const int weight = player->pack_weight;
    keys("a");
    refuel_lantern();
    // 1000 + 3000 = 4000, the fuel of a single lantern from the stack.
    EXPECT_EQ(inventory[INVENTORY_LIGHT].timeout, 4000);
    ASSERT_EQ(player->pack_count, 2);
    // A stack has one timeout for all its objects, so the drained lantern cannot stay in it. Two
    // remain with 3000 and the empty one takes a slot of its own.
    EXPECT_EQ(inventory[0].number, 2);
    EXPECT_EQ(inventory[0].timeout, 3000);
    EXPECT_EQ(inventory[1].number, 1);
    EXPECT_EQ(inventory[1].timeout, 0);
    // Splitting the stack neither adds nor removes a lantern, so the carried weight must not
    // change.
    EXPECT_EQ(player->pack_weight, weight);
}

TEST_F(PackCommands, ATorchIsStrengthenedByAnother)
{
    wear(light_with_fuel(4000));
    // 4000 and 1500 together pass the torch limit of 5000, so the result is cut to 5000, and the
    // spare is used up completely.
    object_instance spare = light_with_fuel(1500);
    add_object_to_pack(&spare);
    keys("a");
    refuel_light_command();
    EXPECT_EQ(inventory[INVENTORY_LIGHT].timeout, 5000);
    EXPECT_TRUE(message_logged("松明の寿命は十分だ。"));
    EXPECT_EQ(player->pack_count, 0);

    free_inventory();
    player->pack_count = player->equipment_count = 0;
    // With the light slot empty the command refuses before asking for fuel, so no key is scripted.
    refuel_light_command();
    EXPECT_TRUE(message_logged("光源を装備していない。"));
}

}  // namespace
