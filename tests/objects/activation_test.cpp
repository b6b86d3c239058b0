// Activating worn equipment over the shipped artifacts, dragon armour and rings: an
// artifact recharges by its time and its random time (in full, however long), a running
// recharge only fizzles, a cancelled aim leaves no recharge, the dragon breaths with
// their strength and recharge, the rings, and objects that activate by their class alone.
#include "objects/activation.h"

#include <gtest/gtest.h>

#include <string>

#include "data/data_state.h"
#include "monsters/monster_list.h"
#include "objects/object_creation.h"
#include "support/use_world.h"
#include "world/world_upkeep.h"

namespace {

using object_world::data_set;

constexpr int ARTIFACT_ILLUMINATION = 1;        // recharge 10, random 10
constexpr int ARTIFACT_MASS_BANISHMENT = 6;     // recharge 500, random 500
constexpr int ARTIFACT_STINKING_CLOUD = 7;      // aimed, recharge 12
constexpr int DRAGON_ACID = 25;
constexpr int DRAGON_PRISM = 19;

class Activation : public use_test::UseFixture {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    static object_instance &wear_artifact(int artifact)
    {
        const artifact_entry &a = artifact_info[artifact];
        object_instance object = object_of(a.tval, a.sval);
        object.name1 = static_cast<byte>(artifact);
        init_object_from_artifact(&object, artifact);
        object.ident |= IDENT_KNOWN;
        const int slot = get_equipment_slot_for_object(&object);
        inventory[slot] = object;
        return inventory[slot];
    }

    static object_instance &wear_dragon_armour(int sval, int dragon_type)
    {
        object_instance armour = object_of(TVAL_DRAGON_ARMOR, sval);
        armour.name2 = static_cast<byte>(dragon_type);
        inventory[INVENTORY_BODY] = armour;
        return inventory[INVENTORY_BODY];
    }

    static object_instance &wear_ring(int sval)
    {
        inventory[INVENTORY_RIGHT_RING] = object_of(TVAL_RING, sval);
        return inventory[INVENTORY_RIGHT_RING];
    }
};

TEST_F(Activation, AnArtifactRechargesByItsTime)
{
    ASSERT_EQ(artifact_info[ARTIFACT_ILLUMINATION].activation, 0);
    object_instance &light = wear_artifact(ARTIFACT_ILLUMINATION);
    EXPECT_FALSE(activate_object(&light));
    EXPECT_TRUE(logged_containing("始動させた..."));
    EXPECT_TRUE(logged_containing("から澄んだ光があふれ出た..."));
    const int recharge = light.timeout;
    EXPECT_GE(recharge, 11);
    EXPECT_LE(recharge, 20);

    // While it recharges it only fizzles, and the recharge runs on.
    forget_messages();
    activate_object(&light);
    EXPECT_TRUE(logged_containing("それは微かに音を立て、輝き、消えた..."));
    EXPECT_FALSE(logged_containing("始動させた..."));
    EXPECT_EQ(light.timeout, recharge);

    // One tenth game turn takes one turn off it.
    int tenths = 0;
    for (game_turn = 10; light.timeout > 0 && tenths < 1000; game_turn++) {
        run_world_upkeep();
        if (game_turn % 10 == 0) tenths++;
    }
    EXPECT_EQ(tenths, recharge);
    forget_messages();
    activate_object(&light);
    EXPECT_TRUE(logged_containing("から澄んだ光があふれ出た..."));
    EXPECT_GT(light.timeout, 0);
}

TEST_F(Activation, ALongRandomTimeIsKeptWhole)
{
    object_instance &ring = wear_artifact(ARTIFACT_MASS_BANISHMENT);
    int longest = 0;
    for (std::uint32_t s = 1; s <= 30; s++) {
        seed(s);
        ring.timeout = 0;
        activate_object(&ring);
        EXPECT_GE(ring.timeout, 501);
        EXPECT_LE(ring.timeout, 1000);
        if (ring.timeout > longest) longest = ring.timeout;
    }
    EXPECT_GT(longest, 500 + 256) << "the random part is not cut to 8 bits";
}

TEST_F(Activation, ACancelledAimLeavesNoRecharge)
{
    object_instance &cloak = wear_artifact(ARTIFACT_STINKING_CLOUD);
    keys("\x1b");
    activate_object(&cloak);
    EXPECT_EQ(cloak.timeout, 0);
    keys("6");
    activate_object(&cloak);
    EXPECT_EQ(cloak.timeout, 12);
}

TEST_F(Activation, DragonArmourBreathesByItsStrength)
{
    // Sval 5 body armour breathes with a strength of 10: acid of 500, recharging in 500..999.
    object_instance &armour = wear_dragon_armour(5, DRAGON_ACID);
    keys("6");
    activate_object(&armour);
    EXPECT_TRUE(logged_containing("あなたは酸のブレスを吐いた。"));
    EXPECT_GE(armour.timeout, 500);
    EXPECT_LE(armour.timeout, 999);
    EXPECT_GE(timed(TIMED_RESIST_ACID), 11);
    EXPECT_LE(timed(TIMED_RESIST_ACID), 20);

    // The prism breathes one of five and steels against all five alike.
    reset_character();
    object_instance &prism = wear_dragon_armour(1, DRAGON_PRISM);
    keys("6");
    activate_object(&prism);
    EXPECT_TRUE(logged_containing("のブレスを吐いた。"));
    EXPECT_GE(timed(TIMED_RESIST_ELEC), 21);
    EXPECT_EQ(timed(TIMED_RESIST_ELEC), timed(TIMED_RESIST_FIRE));
    EXPECT_EQ(timed(TIMED_RESIST_ELEC), timed(TIMED_RESIST_POISON));
    EXPECT_GE(prism.timeout, 2 * 75 * 3 / 4);
    EXPECT_LT(prism.timeout, 2 * 2 * 75 * 3 / 4);

    // Without a dragon type there is only the question of where to aim.
    object_instance &plain = wear_dragon_armour(1, 0);
    keys("6");
    activate_object(&plain);
    EXPECT_EQ(plain.timeout, 0);
}

TEST_F(Activation, RingsOfTheElementsActivate)
{
    object_instance &ring = wear_ring(17);   // acid
    keys("6");
    activate_object(&ring);
    EXPECT_GE(ring.timeout, 50);
    EXPECT_LE(ring.timeout, 99);
    EXPECT_GE(timed(TIMED_RESIST_ACID), 21);

    // An artifact the player made activates as the ring it is.
    object_instance &made = wear_ring(18);   // fire
    made.name1 = static_cast<byte>(game_limits->quest_artifact_index + 1);
    keys("6");
    activate_object(&made);
    EXPECT_GE(made.timeout, 50);
    EXPECT_GE(timed(TIMED_RESIST_FIRE), 21);

    // Another ring asks where to aim and does nothing.
    object_instance &other = wear_ring(0);
    keys("6");
    activate_object(&other);
    EXPECT_EQ(other.timeout, 0);
}

TEST_F(Activation, EveryActivationNumberHasOneRowThatSaysWhatTheArtifactDoes)
{
    for (int n = 0; n < ACTIVATION_COUNT; n++) {
        const effect_step *row = find_effect_row(artifact_activations, n);
        ASSERT_NE(row, nullptr) << n;
        EXPECT_EQ(row[1].action, ACT_SAY_NAMED) << n;
        for (const effect_step *s = row + 1; s->action != ACT_END; s++)
            EXPECT_FALSE(s->action == ACT_ROW && s->a == n) << "activation " << n << " twice";
    }
    EXPECT_EQ(find_effect_row(artifact_activations, ACTIVATION_COUNT), nullptr);
}

TEST_F(Activation, AnythingElseCannotActivate)
{
    inventory[INVENTORY_AMULET] = object_of(TVAL_AMULET, 0);
    activate_object(&inventory[INVENTORY_AMULET]);
    EXPECT_TRUE(logged_containing("おっと、このアイテムは始動できない。"));
}

}  // namespace
