// The shipped object kinds, ego items and artifacts, loaded with the rest of the shipped
// content (the converted runtime tree) through the real loaders, and held to what the
// game's rules ask of them: every sub-kind that an effect, a store, a service or an
// activation names (the starting kits are checked with the classes), enough flavours, the dragon types and the fixed
// ego items, the artifacts the last lord leaves and those the random artifacts keep.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "data/data_file_list.h"
#include "data/data_records.h"
#include "data/data_state.h"
#include "data/parse_artifact.h"
#include "data/parse_ego_item.h"
#include "data/parse_flavor.h"
#include "data/parse_limits.h"
#include "data/parse_object.h"
#include "support/data_test_support.h"
#include "support/test_hooks.h"

namespace {

namespace fs = std::filesystem;

// Flag bits the checks read.
constexpr std::uint32_t TR1_BRAND_POIS = 1u << 31;
constexpr std::uint32_t TR1_BRAND_FIRE = 1u << 29;
constexpr std::uint32_t TR1_BRAND_COLD = 1u << 30;
// The TR3 masks belong to flags[2] and the TR1 brand masks to flags[0]. TR1_BRAND_FIRE and
// TR3_LIGHT_CURSE are both bit 29, so a mask used on the wrong word still compiles and tests
// another flag.
constexpr std::uint32_t TR3_IGNORE_FIRE = 1u << 18;
constexpr std::uint32_t TR3_ACTIVATE = 1u << 23;
constexpr std::uint32_t TR3_INSTA_ART = 1u << 24;
constexpr std::uint32_t TR3_LIGHT_CURSE = 1u << 29;

// Activation numbers run from 0 to 54. This total both sizes the tally of carriers and bounds its
// index, so an added activation needs it raised.
constexpr int ACTIVATION_TOTAL = 55;
constexpr int SQUELCH_MARK_KIND = 440;
// Sval 31 is the last that counts and 32 the first left out, so the food effects at svals 35 to 37
// need no flavour.
constexpr int FIRST_FLAVOURED_FOOD_PAST = 32;   // only mushrooms below this sval wear a flavour


// Each test gets a fresh fixture whose SetUp fills the global tables, so a test body can read the
// kinds, artifacts, egos and flavours straight away.
class ShippedObjectContent : public data_test::scratch_lib_test {
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so it is called by hand before anything is
        // installed. A fatal failure in SetUp keeps the test body from running on half-filled
        // tables.
        scratch_lib_test::SetUp();
        ASSERT_TRUE(fs::exists(data_test::shipped_edit_folder() / "limits.txt")) << "the shipped content has no limits.txt";
        install_shipped_files();
        // A broken file ends the game, which the test hooks turn into an exception.
        ASSERT_NO_THROW(load_named_data_file("limits"));
        // -1 stands for a load that has given no result yet. The loop below accepts nothing but 0,
        // so a loader that returns an error code instead of throwing fails the test as well.
        int loaded[4] = {-1, -1, -1, -1};
        ASSERT_NO_THROW(loaded[0] = load_named_data_file("object"));
        ASSERT_NO_THROW(loaded[1] = load_named_data_file("artifact"));
        ASSERT_NO_THROW(loaded[2] = load_named_data_file("ego_item"));
        ASSERT_NO_THROW(loaded[3] = load_named_data_file("flavor"));
        for (int result : loaded) ASSERT_EQ(result, 0);
    }

    static int kind_count() { return object_header.record_count; }

    // A linear scan in which the lowest index wins when two kinds share a tval and sval. It starts
    // at 1, which leaves 0 free to mean "not found"; a caller that indexes with the result has to
    // rule out 0 first if kind 0 would mislead it.
    static int find_kind(int tval, int sval)
    {
        for (int i = 1; i < kind_count(); i++)
            if (object_info[i].tval == tval && object_info[i].sval == sval) return i;
        return 0;
    }

    // A kind holds offsets into one shared block of text, not pointers. The result points into
    // that block and is good for as long as the tables stay loaded.
    static const char *kind_name(int k) { return object_names + object_info[k].name; }
    static const char *kind_japanese_name(int k) { return object_names + object_info[k].japanese_name; }

    // One slot is enough, and the depth limit is inclusive. A slot with chance 0 is unused, so its
    // depth says nothing: chance 0 at depth 0 does not count, while chance 1 at depth 5 passes for
    // a limit of 100 and fails for a limit of 1.
    static bool has_allocation_at_or_below(const object_entry &k, int depth)
    {
        for (int slot = 0; slot < OBJECT_ALLOCATION_SLOTS; slot++)
            if (k.allocation_chance[slot] > 0 && k.allocation_depth[slot] <= depth) return true;
        return false;
    }

    // Each range pairs one tval with its own span of svals, inclusive at both ends, and a single
    // matching range is enough. A range of tval 23 with svals 4 to 12 admits 12 and refuses 13.
    static bool ego_fits(const ego_item_entry &e, int tval, int sval)
    {
        for (int r = 0; r < EGO_ITEM_RANGE_COUNT; r++)
            if (e.tval[r] == tval && e.min_sval[r] <= sval && sval <= e.max_sval[r]) return true;
        return false;
    }

    // The normal artifacts are the half-open span from first_normal() up to, but not including,
    // quest_slot(). Both bounds come from the loaded limits, so they have no meaning before SetUp
    // has run.
    static int first_normal() { return game_limits->first_normal_artifact; }
    static int quest_slot() { return game_limits->quest_artifact_index; }

    // The names of one file's lines with the given prefix ("N:" after the index, "J:N:"),
    // as the game reads them (CP932), before any cut the loader makes.
    std::vector<std::string> raw_artifact_names(bool japanese) const
    {
        std::vector<std::string> names;
        // The text is taken as raw bytes and split by hand, which is why a carriage return left at
        // the end of a line has to be removed below.
        std::string text = data_test::read_bytes(edit_path("artifact"));
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            // A last line without a newline still counts: its end becomes the text's size, and the
            // next start lies past it, which ends the loop.
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (japanese && line.compare(0, 4, "J:N:") == 0) names.push_back(line.substr(4));
            // The index is skipped by looking for the second colon: in "N:12:Foo" it stands at 4,
            // so the name starts at 5. Japanese lines begin with "J:" and so cannot match here.
            if (!japanese && line.compare(0, 2, "N:") == 0) names.push_back(line.substr(line.find(':', 2) + 1));
            at = end + 1;
        }
        return names;
    }
};

// One group of svals within a single tval. The label goes into the failure messages, and the stock
// test also compares it to pick out the temple's services.
struct sval_set {
    const char *what;
    int tval;
    std::vector<int> svals;
};

// Both ends are included, so sval_range(0, 3) gives 0, 1, 2 and 3. A first above last gives an
// empty list.
std::vector<int> sval_range(int first, int last)
{
    std::vector<int> v;
    for (int s = first; s <= last; s++) v.push_back(s);
    return v;
}

// Appends the parts in the order given and drops no duplicates; {38} as a part is the one value
// 38, not 38 zeros. So joined({sval_range(0, 3), {38}}) gives 0, 1, 2, 3, 38.
std::vector<int> joined(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> v;
    for (const auto &p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Every sub-kind that the rules name by its number.
const std::vector<sval_set> &named_svals()
{
    // Built on the first call and shared afterwards. Groups may overlap, as ring svals 16 and 23
    // do between the enchantments and the magic shop; a repeat just checks the same kind twice.
    static const std::vector<sval_set> sets = {
        {"food effects", 80, joined({sval_range(0, 19), sval_range(35, 37)})},
        {"potion effects", 75, sval_range(0, 63)},
        {"scroll effects", 70, sval_range(0, 47)},
        {"staff effects", 55, sval_range(0, 30)},
        {"wand effects", 65, sval_range(0, 28)},
        {"rod effects", 66, sval_range(0, 29)},
        {"magic books", 90, sval_range(0, 8)},
        {"prayer books", 91, sval_range(0, 8)},
        {"ring enchantments and activations", 45, joined({sval_range(0, 3), sval_range(16, 19), sval_range(23, 31), {38}})},
        {"amulet enchantments", 40, joined({{0}, sval_range(5, 8), {13}, sval_range(18, 21)})},
        {"torch and lantern", 39, {0, 1}},
        {"launchers", 19, {2, 12, 13, 23, 24}},
        {"shots", 16, {0, 1}},
        {"arrows", 17, {0, 1}},
        {"bolts", 18, {0, 1}},
        {"chests", 7, {1, 2, 3, 5, 6, 7, 8}},
        {"coins", 100, sval_range(1, 18)},
        {"general store", 20, {1, 4}},
        {"general store", 35, {1}},
        {"armoury", 30, {2, 3}},
        {"armoury", 31, {1, 2}},
        {"armoury", 32, {2, 5}},
        {"armoury", 34, {2, 3}},
        {"armoury", 36, {2, 4, 6, 7, 11}},
        {"armoury", 37, {3, 4, 6, 7, 9}},
        {"weaponsmith and temple", 21, {2, 3, 5, 6, 8, 10, 12, 13, 15}},
        {"weaponsmith", 22, {2, 4, 5, 8, 10, 11, 22}},
        {"weaponsmith", 23, {4, 5, 7, 8, 10, 11, 12, 16, 17, 18, 20, 21}},
        {"magic shop", 40, {3, 4, 7}},
        {"magic shop", 45, {7, 16, 23}},
        {"the last lord's drop", 21, {50}},
        {"the last lord's drop", 33, {50}},
    };
    return sets;
}

TEST_F(ShippedObjectContent, HoldsAWholeGameOfKindsEgosAndArtifacts)
{
    // A kind counts when it has a tval, which leaves out blank records and the squelch mark. The
    // totals are lower bounds, so content can be added without touching the test.
    int kinds = 0;
    for (int i = 1; i < kind_count(); i++)
        if (object_info[i].tval != 0) kinds++;
    EXPECT_GE(kinds, 450);

    // Egos are recognised by a name offset other than 0, since they have no single tval to go by.
    // The cursed ones are counted within the same total.
    int egos = 0, cursed = 0;
    for (int i = 1; i < ego_item_header.record_count; i++) {
        if (ego_item_info[i].name == 0) continue;
        egos++;
        if (ego_item_info[i].flags[2] & TR3_LIGHT_CURSE) cursed++;
    }
    EXPECT_GE(egos, 80);
    EXPECT_GT(cursed, 0);

    int normals = 0;
    for (int i = first_normal(); i < quest_slot(); i++)
        if (artifact_info[i].tval != 0) normals++;
    EXPECT_GE(normals, 60);

    // Kind 0 is the pile glyph and kind 440 the squelch mark; neither is ever made.
    EXPECT_NE(object_info[0].name, 0u);
    // Fatal, because the next two lines index the table at 440 and would read past its end if it
    // were shorter.
    ASSERT_GT(kind_count(), SQUELCH_MARK_KIND);
    EXPECT_NE(object_info[SQUELCH_MARK_KIND].name, 0u);
    EXPECT_EQ(object_info[SQUELCH_MARK_KIND].tval, 0);
}

TEST_F(ShippedObjectContent, EverySubKindTheRulesNameExists)
{
    for (const sval_set &set : named_svals())
        for (int sval : set.svals)
            EXPECT_NE(find_kind(set.tval, sval), 0) << set.what << ": tval " << set.tval << " sval " << sval;
    // find_kind never returns a negative number, so the sum is 0 just when both svals are missing.
    // These classes need a kind at sval 0 or 1, not at both.
    for (int tval : {5, 38, 41, 77})
        EXPECT_NE(find_kind(tval, 0) + find_kind(tval, 1), 0) << "no kind of tval " << tval;
}

TEST_F(ShippedObjectContent, StoreStockCanBeDrawnAndIsWorthSomething)
{
    // Stock is drawn at object level 100 among the kinds the store's filter admits.
    const std::vector<sval_set> stock = {
        {"general store", 80, {35}}, {"general store", 39, {0, 1}}, {"general store", 16, {0, 1}},
        {"general store", 17, {0, 1}}, {"general store", 18, {0, 1}}, {"general store", 20, {1, 4}},
        {"general store", 35, {1}}, {"armoury", 37, {3, 4, 6, 7, 9}}, {"weaponsmith", 19, {2, 12, 13, 23}},
        {"temple", 70, {12, 14, 33, 34}}, {"temple", 75, {28, 32, 34, 35, 36, 41}},
        {"temple", 91, sval_range(0, 3)},
        {"alchemist", 70, {8, 11, 12, 16, 17, 18, 22, 24, 25, 27, 28, 29, 30, 32, 36}},
        {"alchemist", 75, joined({{30, 31}, sval_range(42, 47), {60, 61}})},
        {"magic shop", 55, joined({{4, 5}, sval_range(8, 15)})}, {"magic shop", 65, {8, 9, 10, 14, 15, 24}},
        {"magic shop", 90, sval_range(0, 3)},
        {"temple service", 75, {37, 39}},
    };
    for (const sval_set &set : stock)
        for (int sval : set.svals) {
            // The lookup must succeed before the cost and the allocation are read; otherwise they
            // would be those of kind 0.
            int k = find_kind(set.tval, sval);
            ASSERT_NE(k, 0) << set.what << ": tval " << set.tval << " sval " << sval;
            EXPECT_GT(object_info[k].cost, 0) << set.what << ": " << kind_name(k);
            // The potions behind the temple's services need a price but no allocation, as they are
            // not drawn as stock. The exemption hangs on the label's exact text, so renaming that
            // group would bring the allocation check back for it.
            if (std::strcmp(set.what, "temple service") != 0) {
                EXPECT_TRUE(has_allocation_at_or_below(object_info[k], 100)) << set.what << ": " << kind_name(k);
            }
        }
    // Flasks and spikes are stocked whatever their sval.
    for (int tval : {5, 77}) {
        // Sval 0 stands for the whole class here: it has to exist, cost something and be drawable
        // at level 100.
        int k = find_kind(tval, 0);
        ASSERT_NE(k, 0);
        EXPECT_GT(object_info[k].cost, 0);
        EXPECT_TRUE(has_allocation_at_or_below(object_info[k], 100));
    }
    // Dungeon books are sold as a service and must be real kinds too.
    for (int tval : {90, 91})
        for (int sval = 4; sval <= 8; sval++) EXPECT_GT(object_info[find_kind(tval, sval)].cost, 0);
}

TEST_F(ShippedObjectContent, CoinsAreWorthSomethingAndRingsThatActivateSayItsTheirs)
{
    for (int sval = 1; sval <= 18; sval++) EXPECT_GT(object_info[find_kind(100, sval)].cost, 0) << "coin " << sval;
    for (int sval : {17, 18, 19, 38})
        EXPECT_TRUE(object_info[find_kind(45, sval)].flags[2] & TR3_ACTIVATE) << "ring " << sval;
    for (int tval : {38, 41})
        for (int i = 1; i < kind_count(); i++)
            if (object_info[i].tval == tval) {
                EXPECT_TRUE(object_info[i].flags[2] & TR3_ACTIVATE) << kind_name(i);
            }
    // The last lord's drop is never made on its own.
    for (int tval : {21, 33}) {
        // Both base kinds share sval 50: tval 21 is the maul's and tval 33 the crown's, the same
        // pairs that artifacts 139 and 138 are checked for.
        const object_entry &k = object_info[find_kind(tval, 50)];
        EXPECT_TRUE(k.flags[2] & TR3_INSTA_ART);
        // Allocation depths are held to 100 at most by the spread test, so a limit of 127 takes in
        // every valid slot. False therefore means that no slot has a chance at all.
        EXPECT_FALSE(has_allocation_at_or_below(k, 127));
        EXPECT_GT(k.cost, 0) << "a worthless base would make the artifact worthless";
    }
}

TEST_F(ShippedObjectContent, PotionAndMushroomNamesMeetTheJapaneseNamingRules)
{
    // The two sets are kept apart because the name for poison is expected among the potions and
    // among the mushrooms; a single set would let one hide the absence of the other.
    std::set<std::string> potions, mushrooms;
    for (int i = 1; i < kind_count(); i++) {
        if (object_info[i].tval == 75) potions.insert(kind_japanese_name(i));
        if (object_info[i].tval == 80 && object_info[i].sval < FIRST_FLAVOURED_FOOD_PAST)
            mushrooms.insert(kind_japanese_name(i));
    }
    // Names are compared byte for byte, so these literals must be compiled to the encoding the
    // tables hold. A set keeps one copy of a name, so a count of 1 shows that it is present, not
    // that a single kind bears it.
    for (const char *name : {"水", "塩水", "酒", "毒", "リンゴジュース", "ブドウジュース"})
        EXPECT_EQ(potions.count(name), 1u) << "no potion kind named as the naming rules expect: " << name;
    EXPECT_EQ(mushrooms.count("毒"), 1u);
    // Jewellery, devices and potions take their class word from the template.
    for (int i = 1; i < kind_count(); i++) {
        int tval = object_info[i].tval;
        if (tval != 40 && tval != 45 && tval != 55 && tval != 65 && tval != 66 && tval != 75) continue;
        if (object_info[i].flags[2] & TR3_INSTA_ART) continue;
        std::string name = kind_japanese_name(i);
        // The length test comes first because the start of the suffix is a subtraction of unsigned
        // sizes. A name of 2 bytes against a word of 4 would wrap to a huge position, and compare
        // would throw.
        for (const char *word : {"薬", "指輪", "アミュレット", "ロッド"})
            if (name.size() >= std::strlen(word)) {
                // A result other than 0 means the name does not end in the word. The word may
                // still stand elsewhere in the name.
                EXPECT_NE(name.compare(name.size() - std::strlen(word), std::strlen(word), word), 0)
                    << "the class word would be shown twice: " << kind_name(i);
            }
    }
}

TEST_F(ShippedObjectContent, EveryFlavouredClassHasEnoughFlavours)
{
    for (int tval : {45, 40, 55, 65, 66, 80, 75, 70}) {
        // A kind whose sval has a flavour of its own goes to fixed_kinds and draws nothing from
        // the common pool; the rest go to kinds and need a free flavour each.
        int kinds = 0, free_flavours = 0, fixed_kinds = 0;
        std::set<int> fixed_svals;
        for (int f = 0; f < flavor_header.record_count; f++) {
            if (flavor_info[f].tval != tval) continue;
            if (flavor_info[f].sval == FLAVOR_ANY_SVAL)
                free_flavours++;
            else
                fixed_svals.insert(flavor_info[f].sval);
        }
        for (int i = 1; i < kind_count(); i++) {
            if (object_info[i].tval != tval || object_info[i].name == 0) continue;
            if (tval == 80 && object_info[i].sval >= FIRST_FLAVOURED_FOOD_PAST) continue;
            if (fixed_svals.count(object_info[i].sval))
                fixed_kinds++;
            else
                kinds++;
        }
        // With 30 kinds of which 2 have fixed flavours, 28 need a free one: 28 free flavours pass
        // and 27 fail.
        EXPECT_LE(kinds, free_flavours) << "tval " << tval << " has " << kinds << " kinds for " << free_flavours
                                        << " free flavours";
        // Without this a class with no kinds at all would pass the check above as 0 against 0.
        EXPECT_GT(kinds + fixed_kinds, 0) << "tval " << tval;
    }
}

TEST_F(ShippedObjectContent, EveryArtifactStandsOnAKindAndTheQuestSlotsStayEmpty)
{
    for (int i = 1; i < artifact_header.record_count; i++) {
        const artifact_entry &a = artifact_info[i];
        // A record with neither tval nor sval is an empty slot. Whatever is left must lie below
        // the quest slot, which is how the quest and player-made slots are shown to be empty.
        if (a.tval == 0 && a.sval == 0) continue;
        EXPECT_LT(i, quest_slot()) << "artifact " << i << " lies in the quest or player-made slots";
        EXPECT_NE(find_kind(a.tval, a.sval), 0) << a.name;
        EXPECT_GT(a.cost, 0) << a.name;
    }
    const artifact_entry &crown = artifact_info[138];
    const artifact_entry &maul = artifact_info[139];
    EXPECT_EQ(crown.tval, 33);
    EXPECT_EQ(crown.sval, 50);
    EXPECT_EQ(maul.tval, 21);
    EXPECT_EQ(maul.sval, 50);
    EXPECT_GE(138, first_normal());
    EXPECT_LT(139, quest_slot());
}

TEST_F(ShippedObjectContent, TheArtifactsThatRandomArtifactsKeepAreThere)
{
    // An artifact is recognised by a piece of its name, and the tval narrows the match where other
    // classes might carry the same words.
    struct kept {
        const char *part;
        int tval;   // 0: any class
    };
    for (const kept &k : {kept{"Ring of Dominion", 45}, kept{"Earthsunder", 0}, kept{"of Azhrakul", 33}}) {
        // The search starts at 1, not at first_normal(), so artifacts ahead of the normal ones are
        // found too. Exactly one match is required: a second would be as wrong as none.
        int found = 0;
        for (int i = 1; i < quest_slot(); i++)
            if (std::strstr(artifact_info[i].name, k.part) && (k.tval == 0 || artifact_info[i].tval == k.tval)) found++;
        EXPECT_EQ(found, 1) << k.part;
    }
    // Two of the three are also tied to their indexes, the same 138 and 139 whose tvals and svals
    // are checked in the test before.
    EXPECT_NE(std::strstr(artifact_info[139].name, "Earthsunder"), nullptr);
    EXPECT_NE(std::strstr(artifact_info[138].name, "of Azhrakul"), nullptr);
}

TEST_F(ShippedObjectContent, ArtifactNamesFitTheirFieldsUncut)
{
    for (bool japanese : {false, true})
        for (const std::string &name : raw_artifact_names(japanese)) {
            EXPECT_FALSE(name.empty());
            // The last byte of the field is left for the terminating zero. Sizes are in bytes, so
            // a two-byte CP932 character uses up two of them.
            EXPECT_LE(name.size(), static_cast<std::size_t>(ARTIFACT_NAME_SIZE - 1)) << name;
        }
}

TEST_F(ShippedObjectContent, EveryActivationIsCarriedByANormalArtifact)
{
    // One counter per activation number, all starting at 0, so a number that no normal artifact
    // carries shows up as a counter still at 0.
    std::vector<int> carriers(ACTIVATION_TOTAL, 0);
    for (int i = first_normal(); i < quest_slot(); i++) {
        const artifact_entry &a = artifact_info[i];
        if (a.tval == 0 || !(a.flags[2] & TR3_ACTIVATE)) continue;
        // Fatal, since the activation is used as an index on the next line and one of 55 or more
        // would write outside the tally.
        ASSERT_LT(a.activation, ACTIVATION_TOTAL);
        carriers[a.activation]++;
    }
    for (int n = 0; n < ACTIVATION_TOTAL; n++) EXPECT_GT(carriers[n], 0) << "activation " << n;
    // An activating artifact must wait between uses.
    for (int i = 1; i < quest_slot(); i++) {
        // This loop starts at 1, so artifacts ahead of the normal ones must have a recharge time
        // too, although they are not counted as carriers above.
        const artifact_entry &a = artifact_info[i];
        if (a.tval != 0 && (a.flags[2] & TR3_ACTIVATE)) {
            EXPECT_GT(a.recharge_time, 0) << a.name;
        }
    }
}

TEST_F(ShippedObjectContent, EveryDragonKindHasItsBreathAndALevelZeroEgo)
{
    // The dragon types sit at 18..30 and fit both classes of scales.
    for (int e = 18; e <= 30; e++) {
        const ego_item_entry &ego = ego_item_info[e];
        EXPECT_NE(ego.name, 0u) << "dragon type " << e;
        EXPECT_FALSE(ego.flags[2] & TR3_LIGHT_CURSE) << "dragon type " << e;
    }
    int dragon_kinds = 0;
    for (int i = 1; i < kind_count(); i++) {
        int tval = object_info[i].tval;
        if (tval != 38 && tval != 41) continue;
        dragon_kinds++;
        int sval = object_info[i].sval;
        bool level_zero = false;
        for (int e = 1; e < ego_item_header.record_count; e++) {
            const ego_item_entry &ego = ego_item_info[e];
            // Egos of rarity 0 are passed over, so one of them may fit scales without failing the
            // test.
            if (ego.rarity == 0 || !ego_fits(ego, tval, sval)) continue;
            // The two directions are checked apart: here no other ego may fit a dragon kind, and
            // after the loop all thirteen types must fit it. An ego added elsewhere whose range
            // takes in tval 38 or 41 fails here.
            EXPECT_TRUE(e >= 18 && e <= 30) << kind_name(i) << " could be made with ego " << e;
            if (ego.level == 0 && ego.rarity > 0 && !(ego.flags[2] & TR3_LIGHT_CURSE)) level_zero = true;
        }
        EXPECT_TRUE(level_zero) << kind_name(i) << " has no plain ego at level 0";
        for (int e = 18; e <= 30; e++) EXPECT_TRUE(ego_fits(ego_item_info[e], tval, sval)) << kind_name(i) << " " << e;
    }
    // With no dragon kinds the loop above would check nothing and pass.
    EXPECT_GT(dragon_kinds, 0);
}

TEST_F(ShippedObjectContent, TheEgoItemsThatSpellsAndServicesGiveSitAtTheirIndexes)
{
    const ego_item_entry &brand = ego_item_info[41];
    EXPECT_EQ(brand.extra, 8);
    // Sval 1 is a probe of the ego's range. ego_fits reads the ego alone, so no kind of that tval
    // and sval has to exist for this to hold.
    for (int tval : {21, 22, 23}) EXPECT_TRUE(ego_fits(brand, tval, 1)) << tval;

    struct ammo_brand {
        int index;
        std::uint32_t flag;
    };
    // Each index is tied to its brand bit, so swapping two of these egos fails even though all
    // three fit the same ammunition.
    for (const ammo_brand &b : {ammo_brand{97, TR1_BRAND_POIS}, ammo_brand{99, TR1_BRAND_FIRE}, ammo_brand{100, TR1_BRAND_COLD}}) {
        EXPECT_TRUE(ego_item_info[b.index].flags[0] & b.flag) << b.index;
        for (int tval : {16, 17, 18}) EXPECT_TRUE(ego_fits(ego_item_info[b.index], tval, 1)) << b.index;
    }
    for (int tval : {21, 22, 23}) EXPECT_TRUE(ego_fits(ego_item_info[143], tval, 1));
    for (int tval : {36, 37}) EXPECT_TRUE(ego_fits(ego_item_info[144], tval, 1));

    // The fireproofing service looks for an ego whose English name says so.
    for (int tval : {90, 91}) {
        int found = 0;
        for (int e = 1; e < ego_item_header.record_count; e++) {
            const ego_item_entry &ego = ego_item_info[e];
            // One and the same ego must meet all the conditions: the name, a fit for the first
            // book at sval 0 and the last at sval 8, and the fire flag. The search is
            // case-sensitive.
            if (std::strstr(ego_item_names + ego.name, "Fireproof") && ego_fits(ego, tval, 0) && ego_fits(ego, tval, 8) &&
                (ego.flags[2] & TR3_IGNORE_FIRE))
                found++;
        }
        EXPECT_GE(found, 1) << "tval " << tval;
    }
}

TEST_F(ShippedObjectContent, EveryArtifactClassHasAPlainKindAtTheFirstLevel)
{
    // The classes a random artifact is built on, with the tvals their filters admit;
    // weapons must not start with a to-hit or to-dam below 0, armour with an armour bonus below 0.
    struct item_class {
        const char *what;
        std::vector<int> tvals;
        bool weapon;
    };
    const std::vector<item_class> classes = {
        {"swords", {23}, true},       {"polearms", {22}, true},       {"hafted weapons", {21}, true},
        {"diggers", {20}, true},      {"launchers", {19}, true},      {"body armour", {36, 37, 38}, false},
        {"dragon armour", {38, 41}, false}, {"cloaks", {35}, false},  {"shields", {34, 41}, false},
        {"helms and crowns", {32, 33}, false}, {"gloves", {31}, false}, {"boots", {30}, false},
    };
    // A single kind has to pass every test for its class; two kinds that each pass half do not add
    // up. Tvals 38 and 41 stand in more than one class, so one kind can serve several.
    for (const item_class &c : classes) {
        bool found = false;
        for (int i = 1; i < kind_count() && !found; i++) {
            const object_entry &k = object_info[i];
            bool in_class = false;
            for (int tval : c.tvals) in_class = in_class || k.tval == tval;
            if (!in_class || k.level > 1 || !has_allocation_at_or_below(k, 1)) continue;
            // For a weapon either penalty rules the kind out, so a to-hit of 0 with a to-dam of -1
            // is refused. Armour is judged by its armour bonus alone.
            if (c.weapon ? (k.to_h < 0 || k.to_d < 0) : k.to_a < 0) continue;
            found = true;
        }
        EXPECT_TRUE(found) << c.what;
    }
}

TEST_F(ShippedObjectContent, KindsSpreadFromTheTownToTheDeepestLevel)
{
    bool town = false;
    int deepest = 0;
    for (int i = 1; i < kind_count(); i++) {
        const object_entry &k = object_info[i];
        EXPECT_LE(k.level, 100) << kind_name(i);
        for (int slot = 0; slot < OBJECT_ALLOCATION_SLOTS; slot++) {
            // Unused slots are skipped before the depth is read; otherwise a depth of 0 in an
            // empty slot would pass for a kind of the town.
            if (k.allocation_chance[slot] == 0) continue;
            EXPECT_LE(k.allocation_depth[slot], 100) << kind_name(i);
            EXPECT_LE(k.allocation_chance[slot], 100) << kind_name(i);
            if (k.allocation_depth[slot] == 0) town = true;
            if (k.allocation_depth[slot] > deepest) deepest = k.allocation_depth[slot];
        }
    }
    EXPECT_TRUE(town) << "the town needs kinds of depth 0";
    EXPECT_GE(deepest, 90);
}

}  // namespace
