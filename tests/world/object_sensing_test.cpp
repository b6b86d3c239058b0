// Pseudo-identification: the strong and weak judgements, which objects may be sensed,
// and the sensing of the pack and the equipment with its messages, the squelch it may
// bring, what is passed over, and a class whose sensing numbers would divide by zero.
#include "world/object_sensing.h"

#include <gtest/gtest.h>

#include <string>

#include "data/flag_bits.h"
#include "objects/inventory.h"
#include "objects/squelch.h"
#include "support/level_test_support.h"

namespace {

// Runs each test on a level with a single open grid and with a class record of its own in place of
// the class table. The record starts zeroed and is made a strong senser in SetUp; a test then
// changes its fields directly, since p_class_info points at it.
class ObjectSensing : public level_test::LevelFixture {
protected:
    p_class_entry job{};
    p_class_entry *saved_classes = nullptr;

    void SetUp() override
    {
        LevelFixture::SetUp();
        lay_out({"###", "#@#", "###"});
        saved_classes = p_class_info;
        // The single record acts as a table of length one, so the class limit is set to match. The
        // old pointer has to be saved before this line, or TearDown would put back the wrong one.
        p_class_info = &job;
        map_test::tables.limits.p_class_count = 1;
        job.flags = CF_PSEUDO_ID_HEAVY;
        job.pseudo_id_base = 0;   // every call senses
        player->level = 10;
        std::memset(squelch_level, 0, sizeof squelch_level);
    }

    void TearDown() override
    {
        // job ends with the fixture, so a pointer left on it would dangle in whatever test runs
        // next.
        p_class_info = saved_classes;
        std::memset(squelch_level, 0, sizeof squelch_level);
        LevelFixture::TearDown();
    }

    // Fields not set here are zero, so name1, name2, ident and discount start clear and a test
    // adds just what it is about.
    static object_instance sword(int to_h = 0)
    {
        object_instance o{};
        o.kind = map_test::KIND_SWORD;
        o.tval = TVAL_SWORD;
        o.number = 1;
        o.to_h = static_cast<std::int16_t>(to_h);
        return o;
    }

    // Senses until the pack slot has been sensed (a pack object is passed over 4 times
    // in 5); the number of calls.
    static int sense_until_sensed(int slot)
    {
        // At one chance in 5 a call, 200 misses in a row have odds of about 4 in 10^20, so a
        // result of 0 means the slot is not being sensed at all. An emptied slot counts as done
        // too, because sensing can destroy the object.
        for (int i = 1; i <= 200; i++) {
            sense_carried_objects();
            if (!inventory[slot].kind || (inventory[slot].ident & IDENT_SENSED)) return i;
        }
        return 0;
    }
};

TEST_F(ObjectSensing, StrongAndWeakJudgements)
{
    // Strong judgement tells apart what the weak one merges: an artifact, an ego item and a good
    // object give 109, 108 and 106 strongly but 107 weakly. A curse outranks bonuses, as the row
    // with +5 and +5 shows. Hit and damage bonuses are summed: 3 - 2 = 1 is good, while 3 - 3 = 0
    // is judged like the plain sword. A weak 0 means no feeling.
    const struct {
        const char *name;
        int name1, name2;
        std::uint32_t ident;
        int to_h, to_d, to_a;
        int strong, weak;
    } cases[] = {
        {"artifact", 5, 0, 0, 0, 0, 0, 109, 107},
        {"cursed artifact", 5, 0, IDENT_CURSED, 0, 0, 0, 101, 103},
        {"ego item", 0, 3, 0, 0, 0, 0, 108, 107},
        {"broken ego item", 0, 3, IDENT_BROKEN, 0, 0, 0, 102, 104},
        {"cursed", 0, 0, IDENT_CURSED, 5, 5, 0, 103, 103},
        {"broken", 0, 0, IDENT_BROKEN, 0, 0, 0, 104, 104},
        {"good armour", 0, 0, 0, 0, 0, 2, 106, 107},
        {"good weapon", 0, 0, 0, 3, -2, 0, 106, 107},
        {"balanced bonuses", 0, 0, 0, 3, -3, 0, 105, 0},
        {"plain", 0, 0, 0, 0, 0, 0, 105, 0},
    };
    for (const auto &c : cases) {
        object_instance o = sword();
        o.name1 = static_cast<byte>(c.name1);
        o.name2 = static_cast<byte>(c.name2);
        o.ident = c.ident;
        o.to_h = static_cast<std::int16_t>(c.to_h);
        o.to_d = static_cast<std::int16_t>(c.to_d);
        o.to_a = static_cast<std::int16_t>(c.to_a);
        EXPECT_EQ(judge_object_strongly(&o), c.strong) << c.name;
        EXPECT_EQ(judge_object_weakly(&o), c.weak) << c.name;
    }
}

TEST_F(ObjectSensing, WeaponsArmourAndLanternsAreSensable)
{
    // For light sources sval decides as well: 1 can be sensed and 0 cannot.
    const struct {
        int tval, sval;
        bool sensable;
    } cases[] = {
        {TVAL_SHOT, 0, true},       {TVAL_SWORD, 0, true},  {TVAL_BOOTS, 0, true}, {TVAL_DRAGON_ARMOR, 0, true},
        {TVAL_DRAGON_SHIELD, 0, true}, {TVAL_LIGHT, 1, true}, {TVAL_LIGHT, 0, false}, {TVAL_AMULET, 0, false},
        {TVAL_RING, 0, false},      {TVAL_POTION, 0, false}, {TVAL_SPIKE, 0, false}, {TVAL_CHEST, 0, false},
    };
    for (const auto &c : cases) {
        object_instance o{};
        o.tval = static_cast<byte>(c.tval);
        o.sval = static_cast<byte>(c.sval);
        EXPECT_EQ(is_object_sensable(&o), c.sensable) << c.tval << ":" << c.sval;
    }
}

TEST_F(ObjectSensing, ThePackAndTheEquipmentAreSensedWithTheirMessages)
{
    inventory[0] = sword(4);
    inventory[INVENTORY_WEAPON] = sword();
    inventory[INVENTORY_WEAPON].ident |= IDENT_CURSED;
    player->pack_count = 1;
    // The wait is for the pack slot alone and may end after one call, so the checks on the weapon
    // also require that a worn object is not subject to the pack's odds.
    ASSERT_GT(sense_until_sensed(0), 0);
    EXPECT_EQ(inventory[0].discount, OBJECT_FEELING_GOOD_STRONG);
    EXPECT_EQ(inventory[INVENTORY_WEAPON].discount, OBJECT_FEELING_CURSED);
    EXPECT_TRUE(inventory[INVENTORY_WEAPON].ident & IDENT_SENSED);

    bool pack_said = false, worn_said = false;
    for (const std::string &m : messages()) {
        // rfind at position 0 is a prefix test. The object's name, between the prefix and the slot
        // letter, is left unchecked.
        if (m.rfind("ザックの中の", 0) == 0 && m.find("(a)は上質という感じがする...  ") != std::string::npos) pack_said = true;
        if (m.rfind("打撃用に装備している", 0) == 0 && m.find("(a)は呪われているという感じがする...") != std::string::npos) {
            worn_said = true;
        }
    }
    EXPECT_TRUE(pack_said);
    EXPECT_TRUE(worn_said);

    // Once sensed, never again.
    forget_messages();
    // A worn object would speak on the first of these calls. A pack object still open to sensing
    // would stay silent through all 20 about once in 87 runs (0.8 to the 20th power).
    for (int i = 0; i < 20; i++) sense_carried_objects();
    EXPECT_TRUE(messages().empty());
}

TEST_F(ObjectSensing, WhatIsNotSensed)
{
    job.flags = 0;   // weak sensing
    inventory[INVENTORY_WEAPON] = sword();   // plain: a weak sense feels nothing
    inventory[INVENTORY_BODY] = sword(3);
    inventory[INVENTORY_BODY].ident |= IDENT_KNOWN;
    inventory[INVENTORY_SHIELD] = sword(3);
    inventory[INVENTORY_SHIELD].discount = 20;   // a store discount, not a feeling
    inventory[INVENTORY_FEET] = sword(3);
    // The discount field holds either a store discount, which blocks sensing, or a feeling. This
    // feeling is replaced, and by the strong judgement although the class senses weakly.
    inventory[INVENTORY_FEET].discount = OBJECT_FEELING_INDESTRUCTIBLE;   // sensed strongly even so
    for (int i = 0; i < 5; i++) sense_carried_objects();
    EXPECT_EQ(inventory[INVENTORY_WEAPON].discount, 0);
    EXPECT_FALSE(inventory[INVENTORY_WEAPON].ident & IDENT_SENSED);
    EXPECT_FALSE(inventory[INVENTORY_BODY].ident & IDENT_SENSED);
    EXPECT_EQ(inventory[INVENTORY_SHIELD].discount, 20);
    EXPECT_EQ(inventory[INVENTORY_FEET].discount, OBJECT_FEELING_GOOD_STRONG);

    player->timed_effects[TIMED_CONFUSED] = 3;
    // A curse is felt even weakly and the weapon still lacks IDENT_SENSED, so confusion is what
    // keeps the discount at 0.
    inventory[INVENTORY_WEAPON].ident |= IDENT_CURSED;
    for (int i = 0; i < 5; i++) sense_carried_objects();
    EXPECT_EQ(inventory[INVENTORY_WEAPON].discount, 0) << "not while confused";
}

TEST_F(ObjectSensing, ASensedPackObjectMayBeSquelched)
{
    squelch_level[0] = SQUELCH_LEVEL_AVERAGE;   // swords
    inventory[0] = sword();
    inventory[1] = sword();
    inventory[1].kind = map_test::KIND_JUNK;
    inventory[1].tval = TVAL_JUNK;
    player->pack_count = 2;
    // The helper's test will not do here: once the sword is destroyed, slot 0 holds the junk,
    // whose flags say nothing about the sword.
    for (int i = 0; i < 200 && inventory[0].tval == TVAL_SWORD; i++) sense_carried_objects();
    EXPECT_EQ(inventory[0].tval, TVAL_JUNK) << "the average sword is gone and the junk moved down";
    EXPECT_EQ(player->pack_count, 1);
    bool noted = false;
    for (const std::string &m : messages()) noted = noted || m.find("は並という感じがする...  (自動破壊)") != std::string::npos;
    EXPECT_TRUE(noted);

    // An inscribed one is kept and the report says so.
    inventory[0] = sword();
    inventory[0].inscription = 1;
    forget_messages();
    ASSERT_GT(sense_until_sensed(0), 0);
    EXPECT_EQ(inventory[0].tval, TVAL_SWORD);
    noted = false;
    for (const std::string &m : messages()) noted = noted || m.find("(自動破壊失敗)") != std::string::npos;
    EXPECT_TRUE(noted);
}

TEST_F(ObjectSensing, SensingNumbersThatCancelOutDoNotDivideByZero)
{
    // Nothing is expected after the calls; the test passes if both return. The divisor cancels the
    // level in the first call and the level squared in the second, the two forms that
    // CF_PSEUDO_ID_IMPROV chooses between.
    job.pseudo_id_base = 1000;
    job.pseudo_id_divisor = -10;   // level 10 + -10 = 0
    inventory[INVENTORY_WEAPON] = sword(2);
    sense_carried_objects();
    job.flags |= CF_PSEUDO_ID_IMPROV;
    job.pseudo_id_divisor = -100;   // 10 x 10 - 100
    sense_carried_objects();
}

}  // namespace
