// Random artifacts over the shipped artifacts: the rebuild from a seed (the same seed
// the same artifacts, names that fit their fields, the kept artifacts kept, the random
// generator untouched, an end even when no class can spend its quota), the building
// blocks on hand-made records, artifacts made from objects and the quest artifact.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/string_routines.h"
#include "data/flag_bits.h"
#include "frontend/headless/headless_term.h"
#include "objects/artifact_abilities.h"
#include "objects/object_kinds.h"
#include "objects/power_ratings.h"
#include "objects/random_artifacts.h"
#include "support/object_world.h"

namespace {

using object_world::data_set;

// Runs the random artifact code on the shipped data: whole rebuilds from a seed first, then the
// building blocks on single records, artifacts made from objects and the quest artifact. The game
// is started once for the suite and the tests write straight into the shared artifact_info, so
// SetUp takes a snapshot of the table and TearDown writes it back. The snapshot also serves as the
// yardstick for rebuilt records. Class weights and the tables derived from the artifacts lie
// outside it, so a test that alters them on purpose has to put them back itself.
class ShippedRandomArtifacts : public object_world::started_game {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    std::vector<artifact_entry> data_file;

    void SetUp() override
    {
        started_game::SetUp();
        // Covers the whole table, with the quest slot and the slots of player-made artifacts
        // behind it, because tests fill those too.
        data_file.assign(artifact_info, artifact_info + game_limits->artifact_count);
    }
    void TearDown() override
    {
        // Runs after a failed ASSERT as well, so a test that stops halfway leaves no changed
        // record to the next one.
        std::copy(data_file.begin(), data_file.end(), artifact_info);
        started_game::TearDown();
    }

    // Standard artifacts have the slots from 1 up to, but not including, this index. The quest
    // artifact has the index itself and player-made ones come after it. Slot 0 means no artifact,
    // which is why the loops start at 1.
    int standard_end() const { return game_limits->quest_artifact_index; }

    std::vector<artifact_entry> rebuilt(std::uint32_t seed)
    {
        // Rebuilds the shared table in place; the caller gets a copy, so a later rebuild cannot
        // change an earlier result.
        generate_random_artifacts(seed, true);
        return std::vector<artifact_entry>(artifact_info, artifact_info + standard_end());
    }

    static std::string describe(const artifact_entry &a)
    {
        return std::string(a.name) + " (" + std::to_string(a.tval) + "," + std::to_string(a.sval) + ")";
    }
};

// Compares all bytes, also those after the end of a name, so a record counts as the same only if
// it was left alone or rebuilt exactly alike.
bool same_artifact(const artifact_entry &a, const artifact_entry &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The field holds a terminated text that ends between characters.
bool fits_field(const char *field)
{
    // strnlen stops at the size of the field, so a text without a terminator gives
    // ARTIFACT_NAME_SIZE and fails without a read past the end. A Shift-JIS character can take two
    // bytes; if the text were cut after the first, the whole prefix would be shorter than the
    // length.
    const std::size_t length = strnlen(field, ARTIFACT_NAME_SIZE);
    return length < ARTIFACT_NAME_SIZE && sjis_whole_prefix(field, length) == length;
}

TEST_F(ShippedRandomArtifacts, TheSameSeedRebuildsTheSameArtifacts)
{
    const auto first = rebuilt(1234567);
    // Starts from the table the first rebuild left behind, not from the shipped records, so the
    // result must not depend on what the table held before.
    const auto again = rebuilt(1234567);
    const auto other = rebuilt(7654321);
    int differing = 0;
    for (int a = 1; a < standard_end(); a++) {
        EXPECT_TRUE(same_artifact(first[a], again[a])) << a << " " << describe(first[a]);
        if (!same_artifact(first[a], other[a])) differing++;
    }
    EXPECT_GT(differing, standard_end() / 2);
}

TEST_F(ShippedRandomArtifacts, RebuiltArtifactsHaveNewNamesThatFitAndStayWithinReach)
{
    generate_random_artifacts(99, true);
    int present = 0, renamed = 0, near_target = 0, normal = 0;
    for (int a = 1; a < standard_end(); a++) {
        const artifact_entry &artifact = artifact_info[a];
        const artifact_entry &old = data_file[a];
        // Empty slots and records kept byte for byte are passed over; they have no new name and
        // would upset the comparison of renamed with present.
        if (old.tval == 0 || same_artifact(artifact, old)) continue;
        present++;
        EXPECT_TRUE(fits_field(artifact.name)) << a;
        EXPECT_TRUE(fits_field(artifact.japanese_name)) << a;
        if (std::strcmp(artifact.name, old.name) != 0) renamed++;
        const int power = rate_artifact_record(artifact);
        EXPECT_LT(power, ARTIFACT_POWER_TOO_STRONG) << describe(artifact);
        EXPECT_TRUE(artifact.flags[2] & TR3_INSTA_ART) << describe(artifact);
        EXPECT_TRUE(artifact.flags[2] & TR3_IGNORE_ALL) << describe(artifact);
        if ((old.flags[2] & TR3_ACTIVATE) && std::strstr(old.name, "Earthsunder") == nullptr) {
            EXPECT_TRUE(artifact.flags[2] & TR3_ACTIVATE) << describe(artifact);
        }
        if (a >= game_limits->first_normal_artifact && power > 0) {
            normal++;
            const int target = rate_artifact_record(old);
            // From 95% to just under 110% of the target, in whole numbers so that nothing is
            // rounded. For a target of 40, 38 passes (760 against 760) and 44 fails (880 is not
            // below 880).
            if (power * 20 >= target * 19 && power * 20 < target * 22) near_target++;
            EXPECT_EQ(artifact.cost, 1000 * power) << describe(artifact);
        }
        // A rebuilt artifact is made of an existing kind.
        EXPECT_NE(find_kind_silently(artifact.tval, artifact.sval), 0) << describe(artifact);
    }
    EXPECT_EQ(renamed, present);
    // A heavy base object can overshoot a small target, and a small one can fall short.
    EXPECT_GT(near_target, normal / 2);
}

TEST_F(ShippedRandomArtifacts, TheDarkLordsArtifactsAreKeptWhole)
{
    generate_random_artifacts(5, true);
    int kept = 0;
    for (int a = 1; a < standard_end(); a++) {
        const char *name = data_file[a].name;
        if (std::strstr(name, "Ring of Dominion") || std::strstr(name, "Earthsunder") ||
            std::strstr(name, "of Azhrakul")) {
            EXPECT_TRUE(same_artifact(artifact_info[a], data_file[a])) << name;
            // The count proves that the three names were found; if one stopped matching, the loop
            // would check less and still pass.
            kept++;
        }
    }
    EXPECT_EQ(kept, 3);
}

TEST_F(ShippedRandomArtifacts, TheRebuildLeavesTheRandomGeneratorAsItWas)
{
    seed(77);
    // The rebuild gets a seed of its own while the game stands at seed 77. The whole state is
    // compared, so a generator left even one draw further on would show.
    const random_state_record before = random_state;
    generate_random_artifacts(31337, true);
    EXPECT_EQ(std::memcmp(&before, &random_state, sizeof before), 0);
}

TEST_F(ShippedRandomArtifacts, TheRebuildEndsWhenNoArtifactCanSpendTheQuotas)
{
    // Without normal artifacts no class weight ever falls below its quota.
    for (int a = game_limits->first_normal_artifact; a < standard_end(); a++) artifact_info[a] = artifact_entry{};
    // Run again so that the tables are taken from the emptied records and not from the full set.
    init_random_artifact_tables();
    generate_random_artifacts(3, true);
    // Reaching this line is the main check: the rebuild ended although class 0 still holds at
    // least one step of unspent quota.
    EXPECT_GE(artifact_class_weights[0], ARTIFACT_CLASS_STEP);
    // TearDown restores the records but not the tables taken from them, so both are put back here,
    // records first.
    std::copy(data_file.begin(), data_file.end(), artifact_info);
    init_random_artifact_tables();
}

// --- building blocks ---

artifact_entry artifact_of_kind(int tval, int sval, int level)
{
    artifact_entry a{};
    a.level = static_cast<byte>(level);
    // The lookup gives 0 if no kind has this tval and sval; the tests here pass an sval found by
    // first_sval_of.
    copy_kind_to_artifact(find_kind_silently(tval, sval), a);
    return a;
}

int first_sval_of(int tval)
{
    // Starts at 1 because kind 0 stands for no kind. The result is the first match in table order,
    // which need not be the lowest sval; -1 means there is none.
    for (int k = 1; k < game_limits->object_count; k++) {
        if (object_info[k].tval == tval) return object_info[k].sval;
    }
    return -1;
}

TEST_F(ShippedRandomArtifacts, BootsBoostedWithSpeedGetSixToNinePlusThreeD2)
{
    const int boots = first_sval_of(TVAL_BOOTS);
    ASSERT_GE(boots, 0);
    int boosted = 0;
    // The boost is random, so it is tried 400 times and boosts other than speed are passed over.
    // 3d2 gives 3 to 6, so pval lies between 6 + 3 = 9 and 9 + 6 = 15.
    for (int i = 0; i < 400; i++) {
        artifact_entry a = artifact_of_kind(TVAL_BOOTS, boots, 100);
        add_artifact_major_boost(a, 2000);
        if (!(a.flags[0] & TR1_SPEED)) continue;
        boosted++;
        EXPECT_GE(a.pval, 9);
        EXPECT_LE(a.pval, 15);
    }
    // Without this count the test would pass even if speed never came up.
    EXPECT_GT(boosted, 300);
}

TEST_F(ShippedRandomArtifacts, ArmourNeverLosesItsBaseArmourToAbilities)
{
    const int tvals[] = {TVAL_BOOTS, TVAL_GLOVES, TVAL_HELM, TVAL_SHIELD, TVAL_CLOAK, TVAL_SOFT_ARMOR, TVAL_HARD_ARMOR};
    for (int tval : tvals) {
        const int sval = first_sval_of(tval);
        ASSERT_GE(sval, 0) << tval;
        for (int round = 0; round < 20; round++) {
            artifact_entry a = artifact_of_kind(tval, sval, 40);
            // Read after the kind is copied, so it is the armour of the base object. Sixty
            // abilities are then piled on the same record, as a loss might show only after many
            // steps.
            const int base_ac = a.ac;
            load_artifact_class_weights(a);
            for (int step = 0; step < 60; step++) {
                add_random_artifact_ability(a);
                ASSERT_GE(a.ac, base_ac) << tval;
            }
        }
    }
}

TEST_F(ShippedRandomArtifacts, ContradictionsAreRemoved)
{
    // Pairs that exclude each other are planted here: stealth and aggravation, slaying and killing
    // dragons, resistance and immunity to fire, blessing and curse, holding life and draining
    // experience. With a pval of -2 strength stays, but its sustain and the extra blows go.
    // Resistance to cold stays, as the only immunity is to fire.
    artifact_entry a{};
    a.tval = TVAL_SWORD;
    a.pval = -2;
    a.flags[0] = TR1_STR | TR1_STEALTH | TR1_BLOWS | TR1_KILL_DRAGON | TR1_SLAY_DRAGON;
    a.flags[1] = TR2_SUST_STR | TR2_IM_FIRE | TR2_RES_FIRE | TR2_RES_COLD;
    a.flags[2] = TR3_AGGRAVATE | TR3_LIGHT_CURSE | TR3_BLESSED | TR3_DRAIN_EXP | TR3_HOLD_LIFE;
    remove_artifact_contradictions(a);
    EXPECT_EQ(a.flags[0], TR1_STR | TR1_KILL_DRAGON);
    EXPECT_EQ(a.flags[1], TR2_IM_FIRE | TR2_RES_COLD);
    EXPECT_EQ(a.flags[2], TR3_AGGRAVATE | TR3_LIGHT_CURSE | TR3_DRAIN_EXP);
}

TEST_F(ShippedRandomArtifacts, ClassQuotasRaiseEachClassAndTheDrawsSpendThem)
{
    // The weights are global, so the test begins by setting them to their initial values; 140
    // artifacts then put ten steps on top of the 15 of class 0.
    reset_artifact_class_weights();
    set_artifact_class_quotas(140);
    EXPECT_EQ(artifact_class_weights[0], 15 + 10 * ARTIFACT_CLASS_STEP);
    EXPECT_EQ(artifact_class_weights[6], 0);   // dragon armour is never a normal artifact
    // The class drawn is ignored, only the spending counts. The draws far outnumber the 140
    // artifacts, to show that the weights stop at their initial values and sink no further.
    for (int draw = 0; draw < 2000; draw++) pick_artifact_item_class(nullptr);
    for (int c = 0; c < ARTIFACT_ITEM_CLASS_COUNT; c++) {
        EXPECT_EQ(artifact_class_weights[c], artifact_item_classes[c].initial_weight) << c;
    }
    // Too few normal artifacts for the quotas: the classes are lowered evenly.
    reset_artifact_class_weights();
    set_artifact_class_quotas(10);
    EXPECT_LT(artifact_class_weights[0], 15 + 10 * ARTIFACT_CLASS_STEP);
    reset_artifact_class_weights();
}

// --- artifacts made from objects ---

TEST_F(ShippedRandomArtifacts, AnObjectBecomesAPlayerMadeArtifactOfAboutThePower)
{
    object_instance sword = object_of(TVAL_SWORD, first_sval_of(TVAL_SWORD));
    // The artifact takes its level from the depth, so the depth is set before the object is turned
    // into one.
    set_depth(30);
    ASSERT_TRUE(create_artifact_from_object(&sword, 60, false));
    const int slot = sword.name1;
    EXPECT_GT(slot, game_limits->quest_artifact_index);
    const artifact_entry &artifact = artifact_info[slot];
    EXPECT_EQ(artifact.created, 1);
    EXPECT_EQ(artifact.level, 30);
    EXPECT_TRUE(fits_field(artifact.name));
    EXPECT_TRUE(fits_field(artifact.japanese_name));
    EXPECT_EQ(artifact.cost, 1000 * rate_artifact_record(artifact));
    // At most 5% above the power asked for: 60 x 21 / 20 = 63, and the + 1 lets 63 itself pass. No
    // lower bound is checked.
    EXPECT_LT(rate_artifact_record(artifact), 60 * 21 / 20 + 1);
    EXPECT_EQ(sword.to_h, artifact.to_h);
    EXPECT_TRUE(level_is_special);

    // The next one takes the next slot; ammunition can never be one.
    object_instance mace = object_of(TVAL_HAFTED, first_sval_of(TVAL_HAFTED));
    ASSERT_TRUE(create_artifact_from_object(&mace, 40, false));
    EXPECT_EQ(mace.name1, slot + 1);
    object_instance arrows = object_of(TVAL_ARROW, first_sval_of(TVAL_ARROW));
    EXPECT_FALSE(create_artifact_from_object(&arrows, 40, false));
    // A refused object must keep name1 at 0, or it would point at an artifact slot.
    EXPECT_EQ(arrows.name1, 0);
}

TEST_F(ShippedRandomArtifacts, AnObjectWithoutAKindGetsOneFirst)
{
    // A zeroed object has neither kind nor tval, so the call has to choose a base object itself,
    // and a digger must not be the choice.
    object_instance blank{};
    set_depth(10);
    ASSERT_TRUE(create_artifact_from_object(&blank, 50, false));
    EXPECT_NE(blank.kind, 0);
    EXPECT_TRUE(is_artifact_tval(blank.tval));
    EXPECT_NE(blank.tval, TVAL_DIGGER);
    EXPECT_GT(blank.name1, game_limits->quest_artifact_index);
}

TEST_F(ShippedRandomArtifacts, NoFreeSlotMakesNoArtifact)
{
    // Occupies all slots behind the quest artifact, since a slot whose tval is 0 counts as free.
    // TearDown puts the old records back.
    for (int a = game_limits->quest_artifact_index + 1; a < game_limits->artifact_count; a++) {
        artifact_info[a].tval = TVAL_SWORD;
        artifact_info[a].sval = 1;
    }
    object_instance sword = object_of(TVAL_SWORD, first_sval_of(TVAL_SWORD));
    const object_instance before = sword;
    EXPECT_FALSE(create_artifact_from_object(&sword, 50, false));
    // The refusal has to leave the object untouched, so all of it is compared and not just name1.
    EXPECT_EQ(std::memcmp(&before, &sword, sizeof sword), 0);
}

TEST_F(ShippedRandomArtifacts, ATypedNameIsQuotedAndCutToFit)
{
    player_settings.option_bytes[OPT_quick_messages] = 0;
    // Keys are read in the order they are pushed: y answers the question that comes before the
    // name, and the \r below ends the name.
    push_script_keys(screen, "y");
    // Far longer than the field: the line editor stops at what the name may hold.
    push_script_keys(screen, "Stormbringer of the Endless Northern Wastes\r");
    object_instance sword = object_of(TVAL_SWORD, first_sval_of(TVAL_SWORD));
    ASSERT_TRUE(create_artifact_from_object(&sword, 50, true));
    const artifact_entry &artifact = artifact_info[sword.name1];
    EXPECT_EQ(artifact.name[0], '\'');
    // Thirteen characters are the opening quote and the twelve letters of the first word, which
    // the cut must leave whole.
    EXPECT_EQ(std::string(artifact.name).substr(0, 13), "'Stormbringer");
    // The closing quote has to survive the cut, so the typed text must leave room for it.
    EXPECT_EQ(artifact.name[std::strlen(artifact.name) - 1], '\'');
    EXPECT_TRUE(fits_field(artifact.name));
    EXPECT_TRUE(fits_field(artifact.japanese_name));
}

TEST_F(ShippedRandomArtifacts, TheQuestArtifactTakesTheQuestSlotAndIsMadeKnown)
{
    set_depth(20);
    make_quest_artifact(20);
    const int slot = game_limits->quest_artifact_index;
    const artifact_entry &artifact = artifact_info[slot];
    // Asserted first because an empty record would also pass the checks on the digger, the cost
    // and the flags.
    ASSERT_NE(artifact.tval, 0);
    EXPECT_NE(artifact.tval, TVAL_DIGGER);
    EXPECT_EQ(artifact.level, 20);
    EXPECT_EQ(artifact.cost, 0);
    EXPECT_EQ(artifact.flags[0] & (TR1_SLAY_EVIL | TR1_SPEED), 0u);
    EXPECT_TRUE(fits_field(artifact.name));

    object_instance object{};
    // Needs the quest slot filled by make_quest_artifact above. The blank object is tied to that
    // slot through name1 and is fully known from the start.
    ASSERT_TRUE(apply_quest_artifact(&object));
    EXPECT_EQ(object.name1, slot);
    EXPECT_TRUE(object.ident & IDENT_QUEST_ITEM);
    EXPECT_TRUE(object.ident & IDENT_FULLY_KNOWN);

    // Wiping keeps the quest slot unless asked to free it too.
    wipe_artifact_slot(slot, false);
    EXPECT_NE(artifact_info[slot].tval, 0);
    wipe_artifact_slot(slot, true);
    EXPECT_EQ(artifact_info[slot].tval, 0);
}

}  // namespace
