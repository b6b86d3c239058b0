// The object-use commands over the shipped kinds, played through the key script: an
// unknown potion of cure light wounds heals and is known by its use, an unknown scroll's
// flavour gives way to its name, the refusals to read, what learning a kind is worth,
// the turn and the item spent or kept, staff and wand charges, rods charging, the
// messages when there is nothing to use, and activation with its device roll.
#include "player/object_use_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "data/data_state.h"
#include "objects/object_creation.h"
#include "objects/object_list.h"
#include "player/experience.h"
#include "support/use_world.h"

namespace {

using object_world::data_set;

// These numbers identify a kind only together with its tval, as in kind_of(TVAL_POTION,
// POTION_CURE_LIGHT_WOUNDS).
constexpr int POTION_CURE_LIGHT_WOUNDS = 34;
constexpr int POTION_NEUTRALIZE_POISON = 27;
constexpr int SCROLL_IDENTIFY = 12;
constexpr int SCROLL_MAGIC_MAPPING = 25;
constexpr int STAFF_CURE_LIGHT_WOUNDS = 16;
constexpr int WAND_MAGIC_MISSILE = 15;
constexpr int ROD_TREASURE_LOCATION = 0;

class ObjectUseCommands : public use_test::UseFixture {
protected:
    // The game is started once for the whole suite and not for each test, so the tests share one
    // running game and its tables.
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    // The name the pack shows for the object of a slot, as the player sees it now.
    static std::string shown_name(int slot)
    {
        // The buffer is local, but returning it builds a std::string, so names taken before and
        // after a use can be kept and compared.
        char name[160];
        format_object_name(name, sizeof name, &inventory[slot], true, 3);
        return name;
    }

    // Awareness belongs to the kind and not to the single object, so this can still be asked after
    // the last item has been used up.
    static bool aware_of(int tval, int sval) { return object_info[kind_of(tval, sval)].aware != 0; }
};

TEST_F(ObjectUseCommands, AnUnknownPotionOfCureLightWoundsHealsAndIsKnownByUse)
{
    const int slot = carry_unknown(TVAL_POTION, POTION_CURE_LIGHT_WOUNDS);
    // With two potions, one is left after the drink, and its name shows what the player has
    // learnt.
    inventory[slot].number = 2;
    const std::string unknown = shown_name(slot);
    const int hp = player->hp;
    keys("a");
    drink_potion_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_GT(player->hp, hp);
    EXPECT_TRUE(aware_of(TVAL_POTION, POTION_CURE_LIGHT_WOUNDS));
    EXPECT_EQ(inventory[0].number, 1);
    const std::string known = shown_name(0);
    EXPECT_NE(known, unknown);
    // The known name must contain the words for the cure and the earlier name must not, so the
    // test fails if the unknown potion already gave itself away.
    EXPECT_NE(known.find("軽傷治癒"), std::string::npos) << known;
    EXPECT_EQ(unknown.find("軽傷治癒"), std::string::npos) << unknown;
    EXPECT_TRUE(logged_containing("まだ"));
}

TEST_F(ObjectUseCommands, AnUnknownScrollIsReadAndItsFlavourGivesWayToItsName)
{
    const int slot = carry_unknown(TVAL_SCROLL, SCROLL_MAGIC_MAPPING);
    inventory[slot].number = 3;
    const std::string flavour = shown_name(slot);
    keys("a");
    read_scroll_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(inventory[0].number, 2);
    const std::string named = shown_name(0);
    EXPECT_EQ(flavour.find("魔法の地図"), std::string::npos) << flavour;
    EXPECT_NE(named.find("魔法の地図"), std::string::npos) << named;
}

TEST_F(ObjectUseCommands, NoReadingWhileBlindInTheDarkOrConfused)
{
    struct refusal {
        int blind, dark, confused;
        const char *message;
    };
    // The rows fix the order of the checks. In the first row all three hindrances hold and
    // blindness must be the one reported; in the second, darkness comes before confusion.
    const refusal refusals[] = {
        {1, 1, 1, "目が見えない。"},
        {0, 1, 1, "明かりがないので、暗くて読めない。"},
        {0, 0, 1, "混乱していて読めない。"},
    };
    carry_unknown(TVAL_SCROLL, SCROLL_MAGIC_MAPPING);
    for (const refusal &r : refusals) {
        SCOPED_TRACE(r.message);
        reset_character();
        forget_messages();
        player->timed_effects[TIMED_BLIND] = static_cast<std::int16_t>(r.blind);
        player->timed_effects[TIMED_CONFUSED] = static_cast<std::int16_t>(r.confused);
        // Darkness is made by taking GRID_SEEN from the cell the player stands on. The flag is put
        // back at the end of the round, so the confusion case is not refused for darkness.
        if (r.dark) level_map.grid_info[player->grid_y][player->grid_x] &= ~GRID_SEEN;
        // No keys are queued, because the refusal must come before the command asks which scroll
        // to read. The scroll and the turn are both kept.
        read_scroll_command();
        EXPECT_TRUE(logged_containing(r.message));
        EXPECT_EQ(player->energy_used, 0);
        EXPECT_EQ(inventory[0].number, 1);
        level_map.grid_info[player->grid_y][player->grid_x] |= GRID_SEEN;
    }
}

TEST_F(ObjectUseCommands, LearningAKindIsWorthItsDepthAgainstTheCharactersLevel)
{
    struct worth {
        int level;
        int gained;
    };
    const int kind = kind_of(TVAL_POTION, POTION_CURE_LIGHT_WOUNDS);
    const int kind_level = object_info[kind].level;
    // The depth is set to 30 to give clear results: at level 1 the gain is 30 / 1 = 30, and at
    // level 30 it is 30 / 30 = 1. The old value is put back after the loop because the table
    // outlives this test.
    object_info[kind].level = 30;
    for (const worth w : {worth{1, 30}, worth{30, 1}}) {
        SCOPED_TRACE("level " + std::to_string(w.level));
        free_inventory();
        player->pack_count = 0;
        player->level = player->max_level = static_cast<std::int16_t>(w.level);
        // Experience is set to the threshold of the level, so that the two fields agree before the
        // gain is measured.
        player->experience = player->max_experience = get_experience_for_level(w.level);
        // With a single hit point the healing is sure to show, and a potion that shows no effect
        // would not be learnt.
        player->hp = 1;
        // The first round has taught the player this kind, so it has to be made unknown again for
        // the second round to gain anything.
        carry_unknown(TVAL_POTION, POTION_CURE_LIGHT_WOUNDS);
        const int before = player->experience;
        keys("a");
        drink_potion_command();
        EXPECT_EQ(player->experience - before, w.gained);
    }
    object_info[kind].level = static_cast<byte>(kind_level);
}

TEST_F(ObjectUseCommands, APotionThatShowsNothingIsTriedNotLearnt)
{
    carry_unknown(TVAL_POTION, POTION_NEUTRALIZE_POISON);
    // Saved before drinking, because the slot is empty afterwards and can no longer tell the kind.
    const int kind = inventory[0].kind;
    object_info[kind].tried = 0;
    keys("a");
    drink_potion_command();
    EXPECT_EQ(player->pack_count, 0) << "drunk all the same";
    EXPECT_FALSE(object_info[kind].aware);
    EXPECT_TRUE(object_info[kind].tried);
}

TEST_F(ObjectUseCommands, CancellingAnIdentifyScrollTakesTheTurnAndKeepsTheScroll)
{
    object_info[kind_of(TVAL_SCROLL, SCROLL_IDENTIFY)].aware = 1;
    carry(TVAL_SCROLL, SCROLL_IDENTIFY);
    object_instance sword = object_of(TVAL_SWORD, 1);
    add_object_to_pack(&sword);
    // The a picks the scroll and Escape then declines to choose an item. The turn is already spent
    // by that point, but the scroll must stay in the pack.
    keys("a\x1b");
    read_scroll_command();
    EXPECT_EQ(player->energy_used, 100);
    ASSERT_EQ(inventory[0].tval, TVAL_SCROLL);
    EXPECT_EQ(inventory[0].number, 1);

    // Chosen this time: the sword is known and the scroll gone.
    keys("ab");
    read_scroll_command();
    EXPECT_EQ(player->pack_count, 1);
    EXPECT_EQ(inventory[0].tval, TVAL_SWORD);
    EXPECT_TRUE(inventory[0].ident & IDENT_KNOWN);
}

TEST_F(ObjectUseCommands, AStaffSpendsOneChargePerUseAndAnEmptyOneIsKnownEmpty)
{
    const int slot = carry(TVAL_STAFF, STAFF_CURE_LIGHT_WOUNDS);
    inventory[slot].pval = 2;
    inventory[slot].ident |= IDENT_KNOWN;
    keys("a");
    use_staff_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(inventory[0].pval, 1);
    EXPECT_TRUE(logged_containing("あと 1 回分の魔力が残っている。"));

    // Emptied by hand. The second use still costs the turn but must not heal, and it is this
    // attempt that sets IDENT_KNOWN_EMPTY.
    inventory[0].pval = 0;
    player->energy_used = 0;
    const int hp = player->hp;
    keys("a");
    use_staff_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(player->hp, hp);
    EXPECT_TRUE(inventory[0].ident & IDENT_KNOWN_EMPTY);
    EXPECT_TRUE(logged_containing("この杖にはもう魔力が残っていない。"));
}

TEST_F(ObjectUseCommands, AFailedDeviceRollTakesTheTurnButNoCharge)
{
    const int slot = carry(TVAL_STAFF, STAFF_CURE_LIGHT_WOUNDS);
    inventory[slot].pval = 2;
    int failures = 0;
    for (int i = 0; i < 10; i++) {
        // No chance at all, bar the rare fair try; nothing pending recomputes it.
        player->pending_update = 0;
        player->skill_device = -100;
        // Without this, the failure message of an earlier try would be counted again for a try
        // that succeeded.
        forget_messages();
        player->energy_used = 0;
        keys("a");
        use_staff_command();
        EXPECT_EQ(player->energy_used, 100);
        failures += logged_containing("杖をうまく使えなかった。");
    }
    // One success in the ten tries is tolerated. It would spend one charge, taking 2 down to 1,
    // which is why the last check accepts 1 or more.
    EXPECT_GE(failures, 9);
    EXPECT_GE(inventory[0].pval, 1);
}

TEST_F(ObjectUseCommands, AWandLosesAChargeOnlyWhenItFires)
{
    const int slot = carry(TVAL_WAND, WAND_MAGIC_MISSILE);
    inventory[slot].pval = 3;
    // Escape answers the direction prompt. Unlike the cancelled identify scroll, this gives up the
    // command before any time or charge is spent.
    keys("a\x1b");
    aim_wand_command();
    EXPECT_EQ(player->energy_used, 0) << "the direction was cancelled";
    EXPECT_EQ(inventory[0].pval, 3);

    // The a picks the wand and 6 gives the direction. This time it fires, so one charge goes from
    // 3 to 2 and the kind becomes known.
    keys("a6");
    aim_wand_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(inventory[0].pval, 2);
    EXPECT_TRUE(aware_of(TVAL_WAND, WAND_MAGIC_MISSILE));
}

TEST_F(ObjectUseCommands, ARodChargesAfterItIsZapped)
{
    object_info[kind_of(TVAL_ROD, ROD_TREASURE_LOCATION)].aware = 1;
    carry(TVAL_ROD, ROD_TREASURE_LOCATION);
    // The charging time comes from the kind and not from the rod carried, and is compared with the
    // timeout of the rod after the zap.
    const int time = object_info[inventory[0].kind].pval;
    keys("a");
    zap_rod_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(inventory[0].timeout, time);

    // The second zap finds the rod still charging. It costs a turn but leaves the timeout as it
    // was, neither restarted nor added to.
    player->energy_used = 0;
    keys("a");
    zap_rod_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(inventory[0].timeout, time);
    EXPECT_TRUE(logged_containing("このロッドはまだ魔力を充填している最中だ。"));
}

TEST_F(ObjectUseCommands, EatingFromTheFloorLeavesTheRestThere)
{
    const int food = drop_underfoot(TVAL_FOOD, 35);
    ASSERT_GT(food, 0);
    // With two pieces on the floor, eating one leaves the object in the list, so its number can
    // still be read through the same index.
    object_list[food].number = 2;
    // The minus key switches the choice from the pack to the floor.
    keys("-");
    eat_food_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(object_list[food].number, 1);
    EXPECT_TRUE(logged_containing("床上には、まだ "));
}

TEST_F(ObjectUseCommands, NothingToUseSaysSoAndTakesNoTime)
{
    struct nothing {
        void (*command)();
        const char *message;
    };
    const nothing cases[] = {
        {eat_food_command, "食べ物がない。"},
        {drink_potion_command, "飲める薬がない。"},
        {read_scroll_command, "読める巻物がない。"},
        {use_staff_command, "使える杖がない。"},
        {aim_wand_command, "使える魔法棒がない。"},
        {zap_rod_command, "使えるロッドがない。"},
        {activate_equipment_command, "始動できるアイテムを装備していない。"},
    };
    // A sword activates nothing even when worn.
    wear(object_of(TVAL_SWORD, 1));
    // Energy is not reset between the cases, so a command that wrongly took time would also fail
    // the ones after it. No keys are queued either, as each command must end before asking for an
    // item.
    for (const nothing &c : cases) {
        SCOPED_TRACE(c.message);
        forget_messages();
        c.command();
        EXPECT_TRUE(logged_containing(c.message));
        EXPECT_EQ(player->energy_used, 0);
    }
}

TEST_F(ObjectUseCommands, ActivatingAWornArtifact)
{
    const artifact_entry &a = artifact_info[1];   // a light that lights the room
    object_instance light = object_of(a.tval, a.sval);
    // Setting name1 makes the plain light an artifact, and the call below fills in the properties
    // from the same entry 1. Both must be done before the copy is worn.
    light.name1 = 1;
    init_object_from_artifact(&light, 1);
    wear(light);
    // Not known yet: it is not offered.
    activate_equipment_command();
    EXPECT_TRUE(logged_containing("始動できるアイテムを装備していない。"));

    // The knowledge flag is the only thing changed, so it alone decides whether the worn light is
    // offered.
    inventory[INVENTORY_LIGHT].ident |= IDENT_KNOWN;
    keys("f");
    activate_equipment_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_TRUE(logged_containing("始動させた..."));
    // The exact charging time is left open; it is enough that the activation has started it.
    EXPECT_GT(inventory[INVENTORY_LIGHT].timeout, 0);
}

}  // namespace
