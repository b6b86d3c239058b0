// The test data set of tests/fixtures/edit, loaded whole through the real loaders: it
// meets what the game needs of its object, artifact, ego-item and monster files before
// a game can start, and its caches read back to the very bytes they were written as.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/files.h"
#include "data/cache_files.h"
#include "data/data_file_list.h"
#include "data/data_records.h"
#include "data/data_state.h"
#include "data/flag_names.h"
#include "data/parse_artifact.h"
#include "data/parse_ego_item.h"
#include "data/parse_flavor.h"
#include "data/parse_limits.h"
#include "data/parse_monster.h"
#include "data/parse_names.h"
#include "data/parse_object.h"
#include "data/parse_quest.h"
#include "data/parse_race_class_history.h"
#include "data/parse_stores.h"
#include "data/parse_terrain.h"
#include "data/parse_vault.h"
#include "support/data_test_support.h"
#include "support/test_hooks.h"

namespace {

namespace fs = std::filesystem;
using data_test::read_bytes;
using data_test::write_bytes;

// Each name is installed before every test and has its cache checked in the first one. The
// read-back test deletes its text, so a name missing here escapes all three.
const char *const all_files[] = {"limits", "terrain",  "object",   "artifact", "ego_item", "monster", "vault", "p_hist",
                                 "p_race", "p_class",  "shop_own", "cost_adj", "flavor",   "quest",   "names"};

// Flag bits the checks read.
constexpr std::uint32_t RF1_DROP_CHOSEN = 1u << 31;
// The number in a flag's prefix is one more than the index of the word it is tested in: RF2 bits
// go with flags[1], RF3 and TR3 bits with flags[2].
constexpr std::uint32_t RF2_PLAYER_GHOST = 1u << 14;
constexpr std::uint32_t RF3_UNDEAD = 1u << 5;
constexpr std::uint32_t RF3_ANIMAL = 1u << 7;
constexpr std::uint32_t TR3_LIGHT_CURSE = 1u << 29;
// Blow effects are plain numbers compared with ==, not bits to be masked like the flags above.
constexpr int EAT_GOLD = 8, EAT_ITEM = 9;

// Every test starts with the fixture texts installed but has to call load_everything itself before
// it reads a table. The helpers look straight into the global tables and headers, so their answers
// hold only between a load and the next free.
class EditFixtures : public data_test::scratch_lib_test {
protected:
    void SetUp() override
    {
        scratch_lib_test::SetUp();
        for (const char *name : all_files) install_fixture(name);
    }

    // Has to return void, because ASSERT_EQ leaves the enclosing function with a bare return when
    // it fails.
    void load_everything() const { ASSERT_EQ(load_installed_files(), ""); }

    // The count includes record 0, which is why the loops over kinds and races start at 1 and stop
    // below it.
    static int kind_count() { return object_header.record_count; }
    static int race_count() { return monster_header.record_count; }

    // The search starts at 1, which frees 0 to mean that no kind has this tval and sval. If two
    // kinds share the pair, the lower index wins.
    static int find_kind(int tval, int sval)
    {
        for (int i = 1; i < kind_count(); i++)
            if (object_info[i].tval == tval && object_info[i].sval == sval) return i;
        return 0;
    }

    // "Above" means shallower. A slot with chance 0 is ignored whatever its depth, or an empty
    // slot with depth 0 would pass as a town allocation. A slot at depth 5 with a chance counts
    // for depth 5 but not for depth 1.
    static bool is_allocated_at_or_above(const object_entry &k, int depth)
    {
        for (int slot = 0; slot < OBJECT_ALLOCATION_SLOTS; slot++)
            if (k.allocation_chance[slot] != 0 && k.allocation_depth[slot] <= depth) return true;
        return false;
    }

    // Races a level may draw: not unique, not a ghost template, with a rarity.
    static bool is_drawable(const monster_entry &r)
    {
        return r.rarity != 0 && !(r.flags[0] & RF1_UNIQUE) && !(r.flags[1] & RF2_PLAYER_GHOST);
    }
};

TEST_F(EditFixtures, TheWholeSetLoadsWithoutAWarning)
{
    load_everything();
    EXPECT_EQ(take_test_warnings(), "");
    for (const char *name : all_files) EXPECT_TRUE(fs::exists(raw_path(name))) << name;
}

TEST_F(EditFixtures, ObjectKindsTheRulesNameExist)
{
    load_everything();
    // Fatal, since index 440 is read below and exists only when the count is at least 441.
    ASSERT_GT(kind_count(), 440);
    // Kind 0 is the pile glyph, kind 440 the squelch mark of the tile modes.
    EXPECT_EQ(object_info[0].symbol, '&');
    EXPECT_NE(object_info[440].symbol, 0);

    bool town_kind = false;
    for (int i = 1; i < kind_count(); i++)
        if (is_allocated_at_or_above(object_info[i], 0)) town_kind = true;
    EXPECT_TRUE(town_kind) << "the town needs a kind at depth 0";

    // Food and torches of a new character, the potions of the services and rewards, and
    // the bases of the last lord's two artifacts.
    const int named[][2] = {{80, 35}, {39, 0}, {39, 1}, {75, 37}, {75, 39}, {75, 55}, {21, 50}, {33, 50}};
    for (const auto &n : named) EXPECT_NE(find_kind(n[0], n[1]), 0) << n[0] << "," << n[1];
    for (int sval = 1; sval <= 18; sval++) {
        int k = find_kind(100, sval);
        // Stops here on a missing coin kind, as index 0 would otherwise have the cost of the pile
        // glyph checked in its place.
        ASSERT_NE(k, 0) << "coins " << sval;
        EXPECT_GT(object_info[k].cost, 0) << "coins " << sval;
    }
    // Every class's starting kit.
    for (int c = 0; c < p_class_header.record_count; c++)
        for (const class_start_item &item : p_class_info[c].start_items) {
            // A tval of 0 marks an unused slot in the kit and names no kind to look up.
            if (item.tval != 0) {
                EXPECT_NE(find_kind(item.tval, item.sval), 0) << item.tval << "," << item.sval;
            }
        }
    // Launchers exist only at the svals their multipliers know.
    for (int i = 1; i < kind_count(); i++)
        if (object_info[i].tval == 19) {
            int s = object_info[i].sval;
            EXPECT_TRUE(s == 2 || s == 12 || s == 13 || s == 23 || s == 24) << "launcher sval " << s;
        }
}

TEST_F(EditFixtures, EveryArtifactClassHasAPlainShallowKind)
{
    load_everything();
    // The base classes a random artifact may be made on, each needing a kind at level 1
    // or less without a negative base bonus.
    const std::vector<std::vector<int>> classes = {{23}, {22}, {21}, {20}, {19}, {36, 37},
                                                   {35}, {34}, {32, 33}, {31}, {30}};
    // Each inner list is one class, and a kind of any of its tvals will do: {36, 37} is met by a
    // single good kind of either.
    for (const std::vector<int> &tvals : classes) {
        bool found = false;
        for (int i = 1; i < kind_count(); i++) {
            const object_entry &k = object_info[i];
            bool in_class = false;
            for (int t : tvals) in_class |= k.tval == t;
            bool armour = k.tval >= 30;
            // Armour, tval 30 and up, is judged by to_a alone; the rest need both to_h and to_d at
            // 0 or more. A tval 23 kind with to_h 0 and to_d -1 is not plain, while a tval 31 kind
            // with to_a 0 is, whatever its to_h.
            bool plain = armour ? k.to_a >= 0 : k.to_h >= 0 && k.to_d >= 0;
            // One kind has to meet all the conditions at once. A shallow kind with a penalty and a
            // plain but deep one do not add up to a match.
            if (in_class && plain && k.level <= 1 && is_allocated_at_or_above(k, 1)) found = true;
        }
        EXPECT_TRUE(found) << "tval " << tvals[0];
    }
}

TEST_F(EditFixtures, FlavouredKindsHaveEnoughFlavours)
{
    load_everything();
    for (int tval : {45, 40, 55, 65, 66, 80, 75, 70}) {
        int kinds = 0, free_flavours = 0;
        // Of tval 80 only svals up to 31 are counted, so the food at sval 35 needs no flavour.
        for (int i = 1; i < kind_count(); i++)
            if (object_info[i].tval == tval && (tval != 80 || object_info[i].sval <= 31)) kinds++;
        for (int i = 0; i < flavor_header.record_count; i++)
            if (flavor_info[i].tval == tval && flavor_info[i].sval == FLAVOR_ANY_SVAL) free_flavours++;
        // Flavours tied to one sval are left out of the supply, yet their kinds still count as
        // demand. Three kinds with two free flavours and one tied flavour therefore fail, 3
        // against 2.
        EXPECT_LE(kinds, free_flavours) << "tval " << tval;
    }
}

TEST_F(EditFixtures, TheLastLordsArtifactsAndEveryDragonArmourEgo)
{
    load_everything();
    // Together these two limits put 138 and 139 among the normal artifacts and below the quest's
    // slot.
    ASSERT_GT(game_limits->quest_artifact_index, 139);
    ASSERT_LE(game_limits->first_normal_artifact, 138);
    EXPECT_EQ(artifact_info[138].tval, 33);
    EXPECT_EQ(artifact_info[138].sval, 50);
    EXPECT_EQ(artifact_info[139].tval, 21);
    EXPECT_EQ(artifact_info[139].sval, 50);
    for (int i = 1; i < artifact_header.record_count; i++) {
        const artifact_entry &a = artifact_info[i];
        // A record with both tval and sval 0 is an empty slot with no base kind to find.
        if (a.tval == 0 && a.sval == 0) continue;
        EXPECT_NE(find_kind(a.tval, a.sval), 0) << "artifact " << i;
        EXPECT_LT(i, game_limits->quest_artifact_index) << "the slots from the quest's on are filled in play";
    }

    // Dragon armour is always made with an ego: one that is not cursed must be there at
    // level 0.
    for (int i = 1; i < kind_count(); i++) {
        const object_entry &k = object_info[i];
        if (k.tval != 38 && k.tval != 41) continue;
        bool found = false;
        for (int e = 1; e < ego_item_header.record_count; e++) {
            const ego_item_entry &ego = ego_item_info[e];
            if (ego.level != 0 || ego.rarity == 0 || (ego.flags[2] & TR3_LIGHT_CURSE)) continue;
            // One matching range is enough, and both its ends are included: a range from 1 to 3
            // covers svals 1, 2 and 3.
            for (int r = 0; r < EGO_ITEM_RANGE_COUNT; r++)
                if (ego.tval[r] == k.tval && ego.min_sval[r] <= k.sval && k.sval <= ego.max_sval[r]) found = true;
        }
        EXPECT_TRUE(found) << "dragon armour kind " << i;
    }
    // The weapon brand of the brand spells.
    EXPECT_EQ(ego_item_info[41].extra, 8);
}

TEST_F(EditFixtures, MonstersForThePlayerTheTownAndTheQuests)
{
    load_everything();
    // Record 0 stands for the player, so the race loops below leave it out.
    EXPECT_EQ(monster_info[0].symbol, '@');

    int town = 0, harmless = 0;
    for (int i = 1; i < race_count(); i++) {
        const monster_entry &r = monster_info[i];
        if (r.level != 0 || r.rarity == 0) continue;
        town++;
        bool mild = true;
        for (const monster_blow &b : r.blows) {
            // Method 0 ends the list of blows. A race with no blows at all therefore stays mild.
            if (b.method == 0) break;
            // Dice times sides is the most a blow can do: 1d2 gives 2 and stays mild, 1d3 gives 3
            // and does not. Stealing gold or items rules a race out at any damage.
            if (b.dice * b.sides > 2 || b.effect == EAT_GOLD || b.effect == EAT_ITEM) mild = false;
        }
        // A 't' with a nonzero spell_percent counts even when its blows are not mild.
        if (r.symbol == 't' && (mild || r.spell_percent != 0)) harmless++;
    }
    EXPECT_GE(town, 3);
    EXPECT_GE(harmless, 2);

    int last = 0;
    for (int q = 1; q < quest_header.record_count; q++) {
        // Quest slots without a race are passed over, so last ends as the highest quest that has
        // one.
        if (quest_info[q].race == 0) continue;
        const monster_entry &r = monster_info[quest_info[q].race];
        EXPECT_NE(r.name, 0u) << "quest " << q;
        EXPECT_EQ(quest_info[q].quest_kind, QUEST_FIXED_UNIQUE) << "quest " << q;
        EXPECT_LE(r.level, quest_info[q].active_level) << "quest " << q;
        last = q;
    }
    // Still 0 if no quest names a race; the lookup below would then take its lord from quest 0.
    ASSERT_NE(last, 0);
    const monster_entry &lord = monster_info[quest_info[last].race];
    EXPECT_TRUE(lord.flags[0] & RF1_DROP_CHOSEN);
    EXPECT_EQ(std::string(monster_names + lord.japanese_name), "アズラクル");
}

TEST_F(EditFixtures, EveryMonsterThemeHasRaces)
{
    load_everything();
    auto symbol_in = [](const char *symbols) {
        // strchr also finds the terminating zero of its string, so without the first test a race
        // with symbol 0 would match every theme.
        return [symbols](const monster_entry &r) { return r.symbol != 0 && std::strchr(symbols, r.symbol) != nullptr; };
    };
    auto dragon_breathing = [](std::uint32_t rf4) {
        // The whole flag word has to be equal, so a dragon with one more bit set there is no
        // match. 0x1F00 is bits 8 to 12 together, the five single-breath themes in one race.
        return [rf4](const monster_entry &r) { return (r.symbol == 'D' || r.symbol == 'd') && r.flags[3] == rf4; };
    };
    // The position in the array is the theme number reported on failure. std::function lets
    // lambdas of different types share the array and gives the unused theme 14 an empty entry that
    // can be tested for.
    const std::function<bool(const monster_entry &)> themes[] = {
        symbol_in("$"), symbol_in("o"), symbol_in("T"), symbol_in("O"), symbol_in("Z"), symbol_in("M"),
        symbol_in("P"), symbol_in("d"), dragon_breathing(1u << 8), dragon_breathing(1u << 10),
        dragon_breathing(1u << 9), dragon_breathing(1u << 11), dragon_breathing(1u << 12), dragon_breathing(0x1F00),
        nullptr,   // "dragon" is never chosen
        symbol_in("D"), symbol_in("ijm,"), symbol_in("koyn"),
        [](const monster_entry &r) { return (r.flags[2] & RF3_ANIMAL) && r.symbol != 'Q'; }, symbol_in("ph"),
        symbol_in("u"), symbol_in("Uu"), symbol_in("U"), symbol_in("ToOP"),
        [](const monster_entry &r) { return (r.flags[2] & RF3_UNDEAD) != 0; },
    };
    static_assert(sizeof themes / sizeof themes[0] == 25, "every theme");
    for (int t = 0; t < 25; t++) {
        // Calling an empty std::function throws, so the unused theme is skipped first.
        if (!themes[t]) continue;
        bool found = false;
        for (int i = 1; i < race_count(); i++)
            if (is_drawable(monster_info[i]) && themes[t](monster_info[i])) found = true;
        EXPECT_TRUE(found) << "theme " << t;
    }
}

TEST_F(EditFixtures, CachesReadBackToTheBytesTheyWereWrittenAs)
{
    load_everything();
    const char *mine[] = {"object", "artifact", "ego_item", "monster"};
    std::string written[4];
    // Keeps the bytes from the first load, made while the texts were still there, to compare with
    // the copies written after the second.
    for (int i = 0; i < 4; i++) written[i] = read_bytes(raw_path(mine[i]));

    // With the texts gone every table can only come from its cache.
    data_test::free_all_data_files();
    for (const char *name : all_files) fs::remove(edit_path(name));
    load_everything();
    // Same order as the names in mine, since one index picks the name, the header and the saved
    // bytes.
    data_file_header *heads[] = {&object_header, &artifact_header, &ego_item_header, &monster_header};
    for (int i = 0; i < 4; i++) {
        // The copy goes to a name of its own, leaving the cache that was just loaded untouched.
        fs::path again = root / (std::string(mine[i]) + ".again");
        int fd = create_file_descriptor(again.string().c_str(), FILE_MODE_SHARED);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(write_raw_data_file(fd, heads[i]), 0);
        close_file_descriptor(fd);
        EXPECT_EQ(read_bytes(again), written[i]) << mine[i];
    }
    EXPECT_EQ(object_info[1].tval, 23);
    EXPECT_EQ(std::string(monster_names + monster_info[63].japanese_name), "アズラクル");
}

TEST_F(EditFixtures, ACacheWithAValueOutOfRangeIsRebuiltFromItsText)
{
    struct spoiled_cache {
        const char *name;
        int record_size, record, offset;
        byte value;
    } cases[] = {
        {"object", OBJECT_RECORD_SIZE, 1, 52, 200},       // level
        {"artifact", ARTIFACT_RECORD_SIZE, 10, 100, 90},  // activation
        {"ego_item", EGO_ITEM_RECORD_SIZE, 1, 44, 12},    // extra-power class
        {"monster", MONSTER_RECORD_SIZE, 10, 19, 250},    // speed
    };
    load_everything();
    for (const spoiled_cache &c : cases) {
        std::string good = read_bytes(raw_path(c.name));
        std::string bad = good;
        // The spoiled byte lies past the file header and the records before it: for the object
        // case, the header size plus one record plus 52.
        bad[DATA_FILE_HEADER_SIZE + c.record * c.record_size + c.offset] = static_cast<char>(c.value);
        write_bytes(raw_path(c.name), bad);

        // The tables have to be dropped before the load, so that it goes back to the files and
        // meets the spoiled cache.
        data_test::free_all_data_files();
        load_everything();
        // The texts are still installed here, so the rebuilt cache has to equal the one from
        // before the damage, and the next case starts from sound files again.
        EXPECT_EQ(read_bytes(raw_path(c.name)), good) << c.name;
        EXPECT_EQ(take_test_warnings(), "") << c.name;
    }
    // The spoiled monster cache held 250 in this field; 110 shows that the table in memory was
    // rebuilt as well as the file.
    EXPECT_EQ(monster_info[10].speed, 110);
}

}  // namespace
