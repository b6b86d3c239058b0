// The world content that ships in lib/: the data files of the runtime tree (converted to
// CP932 by the build) load through the real loaders without an error or a warning, hold
// together across files, and give the rules what they count on: every terrain feature,
// vaults of each kind, full spell tables, owners of existing races, history charts that
// end, enough flavours, the fixed quests and the two screens of the file folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_file_list.h"
#include "data/data_state.h"
#include "data/flag_names.h"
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

// The folder comes from a macro that the build has to define as a string. Shipped files are read
// below it, and the copies are written through edit_path.
const fs::path runtime_lib = fs::path(TEST_RUNTIME_LIB_DIR);

// This helper adds the .txt ending itself, while the one for the text files expects a full file
// name such as "news.txt".
fs::path shipped_edit_file(const char *name) { return runtime_lib / "edit" / "jp" / (std::string(name) + ".txt"); }
fs::path shipped_text_file(const char *name) { return runtime_lib / "file" / "jp" / name; }

// The tables this content covers, in the order of the game's start-up.
const char *const world_files[] = {"limits", "terrain", "vault", "p_hist", "p_race", "p_class",
                                   "shop_own", "cost_adj", "flavor", "quest", "names"};

// Class flags are looked up by name in the CF set, so the tests hold no bit numbers that could
// drift from the loader's.
std::uint32_t class_flag(const char *name) { return find_flag_name_mask(FLAG_SET_CF, name); }

// The number of screen columns a CP932 line takes.
int count_columns(const std::string &line)
{
    int columns = 0;
    for (std::size_t i = 0; i < line.size(); i++) {
        // A plain char may be signed, and a byte of 0x81 or more would then be negative and fail
        // both range tests below.
        unsigned char c = static_cast<unsigned char>(line[i]);
        // Lead bytes lie in 0x81-0x9F and 0xE0-0xFC; the bytes between are half-width katakana,
        // one column wide. The trail byte is skipped because its value can look like a lead byte
        // or a letter. The bytes 93 FA 41 give 2 + 1 = 3 columns.
        bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        columns += lead ? 2 : 1;
        if (lead) i++;
    }
    return columns;
}

// Blank lines are kept, so an index into the result is the row of the screen counted from 0. A
// newline at the very end adds no empty line.
std::vector<std::string> split_lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// SetUp just puts the files in place. A test that reads the tables calls load_everything() first;
// the one for the screens reads the text files alone and loads nothing.
class ShippedWorldContent : public data_test::scratch_lib_test {
protected:
    void SetUp() override
    {
        scratch_lib_test::SetUp();
        // The object and monster files too: the kits, flavours and quests name them.
        for (const char *name : world_files) install_shipped_file(name);
        install_shipped_file("object");
        install_shipped_file("monster");
    }

    // Copies the bytes unchanged under the same name. A file that is not shipped stops the copy
    // with a message that names it.
    void install_shipped_file(const char *name)
    {
        ASSERT_TRUE(fs::exists(shipped_edit_file(name))) << name << ".txt is not shipped";
        data_test::write_bytes(edit_path(name), read_bytes(shipped_edit_file(name)));
    }

    // The loader's report must be empty. It is compared as text so that a failure prints the
    // report and not just a false.
    void load_everything() const { ASSERT_EQ(load_installed_files(), ""); }

    static int race_count() { return game_limits->p_race_count; }
    static int class_count() { return game_limits->p_class_count; }
    static const char *terrain_name(int f) { return terrain_names + terrain_info[f].name; }
    static const char *terrain_japanese_name(int f) { return terrain_names + terrain_info[f].japanese_name; }

    // A kind must also have a name to be found, so a nameless record with the right tval and sval
    // does not satisfy a starting kit. 0 means "not found", which is why the scan starts at 1.
    static int find_kind(int tval, int sval)
    {
        for (int i = 1; i < object_header.record_count; i++)
            if (object_info[i].tval == tval && object_info[i].sval == sval && object_info[i].name != 0) return i;
        return 0;
    }

    // The longest history (in bytes) that the charts can make from this chart on; -1
    // when the chain loops.
    static int longest_history(int chart, int depth = 0)
    {
        // Chart 0 ends a chain and is tested before the depth, so a chain that stops in time is
        // never taken for a loop.
        if (chart == 0) return 0;
        // A loop is recognised by depth alone: 33 charts in a row are followed, and a further one
        // gives -1. A longer chain would be reported as a loop even if it ended.
        if (depth > 32) return -1;
        int longest = 0;
        for (int i = 0; i < p_hist_header.record_count; i++) {
            const p_hist_entry &h = p_hist_info[i];
            if (h.chart != chart) continue;
            int rest = longest_history(h.next_chart, depth + 1);
            // The -1 has to be passed up at once. Added to this text's length it would turn into a
            // plausible number and the loop would be lost.
            if (rest < 0) return -1;
            // The text of this row plus the best that can follow it. A row of 40 bytes leading to
            // a chart with rows of 30 and 55 bytes, both final, gives 95.
            int here = static_cast<int>(std::strlen(p_hist_texts + h.text)) + rest;
            if (here > longest) longest = here;
        }
        return longest;
    }
};

TEST_F(ShippedWorldContent, TheFilesLoadWithoutAnErrorOrAWarning)
{
    ASSERT_NO_THROW(load_everything());
    EXPECT_EQ(take_test_warnings(), "");
    // Each world table must also have left its raw file after the load. The object and monster
    // files are loaded along with them but are not looked for here.
    for (const char *name : world_files) EXPECT_TRUE(fs::exists(raw_path(name))) << name;

    // Room to grow in the lists of a level and in the tables other content fills.
    EXPECT_GE(game_limits->object_list_size, 512);
    EXPECT_GE(game_limits->monster_list_size, 512);
    EXPECT_GE(game_limits->object_count, 450);
    EXPECT_GE(game_limits->ego_item_count, 145);   // the blighted egos sit at 143 and 144
    EXPECT_GE(game_limits->monster_count, 300);
    // Together with the next line this keeps indexes 138 and 139 inside the normal artifacts,
    // below the quest slot.
    EXPECT_LE(game_limits->first_normal_artifact, 138);
    EXPECT_GT(game_limits->quest_artifact_index, 139);
    EXPECT_GE(game_limits->artifact_count, 150);
    // The last two limits are exact, unlike the lower bounds above, so changing either in the
    // content means changing it here.
    EXPECT_EQ(game_limits->owners_per_store, 4);
    EXPECT_EQ(game_limits->bones_file_count, 0);
}

TEST_F(ShippedWorldContent, EveryTerrainFeatureHasItsNamesAndLooks)
{
    load_everything();
    // Fatal and exact, because the loops below run to 84 by number and would otherwise read past
    // the table or leave features unchecked.
    ASSERT_EQ(game_limits->terrain_count, 84);
    for (int f = 0; f < 84; f++) {
        SCOPED_TRACE(f);
        EXPECT_STRNE(terrain_name(f), "");
        EXPECT_STRNE(terrain_japanese_name(f), "");
        // The two names must differ, so a feature whose English name was merely copied into the
        // Japanese field is caught.
        EXPECT_STRNE(terrain_name(f), terrain_japanese_name(f));
        EXPECT_LT(terrain_info[f].mimic, 84);
    }
    // Features that look like others until they are found out.
    std::map<int, int> mimics = {{2, 1}, {48, 56}, {52, 50}, {53, 51}, {57, 56}, {58, 56}, {59, 56},
                                 {61, 60}, {62, 60}, {63, 60}};
    // Features 33 to 47 all pass for 32, so they are filled in by a loop and not listed one by
    // one.
    for (int f = 33; f <= 47; f++) mimics[f] = 32;
    for (int f = 0; f < 84; f++) {
        // A feature that is not in the map must look like itself: 48 expects 56, while 49 expects
        // 49. Asking count() first matters, since mimics[f] on a missing key would insert and
        // return 0.
        int expected = mimics.count(f) ? mimics[f] : f;
        EXPECT_EQ(terrain_info[f].mimic, expected) << "feature " << f;
    }
    // Store entrances are named by the store, the look command adds the entrance word;
    // each shows its store's digit.
    for (int store = 0; store < 9; store++) {
        // The nine stores sit at features 6 to 14 in store order: store 0 is feature 6 with '1',
        // and store 8 is feature 14 with '9'.
        int f = 6 + store;
        EXPECT_EQ(std::strstr(terrain_japanese_name(f), "の入口"), nullptr) << f;
        EXPECT_EQ(terrain_info[f].symbol, '1' + store) << f;
    }
    // Traps, floor and the player's own, show as traps.
    for (int f = 15; f <= 31; f++) EXPECT_EQ(terrain_info[f].symbol, '^') << f;
    for (int f = 64; f <= 79; f++) EXPECT_EQ(terrain_info[f].symbol, '^') << f;
    EXPECT_EQ(terrain_info[80].symbol, '<');
    EXPECT_EQ(terrain_info[81].symbol, '>');
    EXPECT_STREQ(terrain_japanese_name(14), "冒険者ギルド");
}

TEST_F(ShippedWorldContent, VaultsOfEveryKindFitTheirPictures)
{
    load_everything();
    std::map<int, int> kinds;
    // The leading blank is one of the permitted symbols. A new vault symbol has to be added here
    // as well as to the pictures.
    const std::string symbols = " .#%X+^*&,9@8~Q";
    for (int i = 0; i < vault_header.record_count; i++) {
        const vault_entry &v = vault_info[i];
        if (v.name == 0) continue;
        SCOPED_TRACE(vault_names + v.name);
        kinds[v.type]++;
        std::string picture = vault_texts + v.picture;
        // Rows follow one another without separators, so the picture has to hold exactly height
        // times width characters. It is fatal because the wall check indexes by y * width + x:
        // with a width of 10, row 2 and column 3 are character 23.
        ASSERT_EQ(picture.size(), static_cast<std::size_t>(v.height) * v.width);
        for (char c : picture) EXPECT_NE(symbols.find(c), std::string::npos) << c;
        if (v.type == VAULT_LESSER || v.type == VAULT_QUEST) {
            EXPECT_LE(v.width, 33);
            EXPECT_LE(v.height, 22);
        }
        if (v.type == VAULT_GREATER) {
            // The interior of a greater vault is marked only inside a whole outer wall.
            for (int y = 0; y < v.height; y++)
                for (int x = 0; x < v.width; x++)
                    if (y == 0 || x == 0 || y == v.height - 1 || x == v.width - 1) {
                        // Rows and columns of the outer edge are checked alike, corners included,
                        // and a single other symbol there fails the vault.
                        EXPECT_EQ(picture[y * v.width + x], '%') << y << "," << x;
                    }
        }
        if (v.type == VAULT_QUEST) {
            EXPECT_NE(picture.find('Q'), std::string::npos);
        }
    }
    // Looking up a type that no vault has gives 0 here, so a missing kind fails the lower bound in
    // the ordinary way.
    EXPECT_GE(kinds[VAULT_LESSER], 12);
    EXPECT_GE(kinds[VAULT_GREATER], 6);
    EXPECT_GE(kinds[VAULT_QUEST], 2);
}

TEST_F(ShippedWorldContent, RacesChooseClassesAndStartHistoriesThatEnd)
{
    load_everything();
    ASSERT_GE(race_count(), 8);
    for (int r = 0; r < race_count(); r++) {
        const p_race_entry &race = p_race_info[r];
        SCOPED_TRACE(p_race_names + race.name);
        EXPECT_STRNE(p_race_names + race.name, "");
        EXPECT_STRNE(p_race_names + race.japanese_name, p_race_names + race.name);
        EXPECT_NE(race.allowed_classes, 0);
        // Bit c stands for class c, so nothing may remain once the bits of the existing classes
        // are shifted out. With 6 classes, 32 >> 6 is 0 and passes, while 64 >> 6 is 1 and fails.
        EXPECT_EQ(race.allowed_classes >> class_count(), 0) << "a class that does not exist";
        EXPECT_GT(race.hit_die, 0);
        EXPECT_GE(race.experience_factor, 100);
        EXPECT_GT(race.male_height_base, 0);
        EXPECT_GT(race.female_weight_base, 0);
        // The background is read chart after chart into 250 bytes.
        ASSERT_NE(race.history_chart, 0);
        int longest = longest_history(race.history_chart);
        // Above 0 rules out both an empty history and the -1 of a looping chain; below 250 leaves
        // a byte for the terminating zero, so 249 is the longest that passes.
        EXPECT_GT(longest, 0);
        EXPECT_LT(longest, 250);
    }
    // Every chart takes any roll of 1..100 and leads to a chart that exists.
    std::set<int> charts;
    for (int i = 0; i < p_hist_header.record_count; i++)
        if (p_hist_info[i].chart != 0) charts.insert(p_hist_info[i].chart);
    EXPECT_GE(p_hist_header.record_count, 120);
    for (int i = 0; i < p_hist_header.record_count; i++) {
        const p_hist_entry &h = p_hist_info[i];
        if (h.chart == 0) continue;
        EXPECT_TRUE(h.next_chart == 0 || charts.count(h.next_chart)) << "line " << i;
        EXPECT_STRNE(p_hist_texts + h.text, "") << "line " << i;
    }
    for (int chart : charts) {
        int highest = 0;
        for (int i = 0; i < p_hist_header.record_count; i++)
            if (p_hist_info[i].chart == chart && p_hist_info[i].roll > highest) highest = p_hist_info[i].roll;
        // If the highest row of a chart were 90, a roll of 95 would find no row that reaches it. A
        // row above 100 fails as well.
        EXPECT_EQ(highest, 100) << "chart " << chart;
    }
}

TEST_F(ShippedWorldContent, ClassesCoverEveryWayOfPlayingAndCastersKnowEverySpell)
{
    load_everything();
    ASSERT_GE(class_count(), 6);
    ASSERT_LE(class_count(), 8);   // a race's allowed classes are one byte
    // Each way of playing is noted when some class answers to it. A way that was never noted reads
    // as false at the end, because the map creates a missing entry with that value.
    std::map<std::string, bool> ways;
    for (int c = 0; c < class_count(); c++) {
        const p_class_entry &k = p_class_info[c];
        SCOPED_TRACE(p_class_names + k.name);
        for (std::uint32_t title : k.titles) EXPECT_STRNE(p_class_texts + title, "");
        EXPECT_GT(k.max_blows, 0);
        EXPECT_GT(k.min_weapon_weight, 0);
        EXPECT_GT(k.blow_multiplier, 0);
        for (const class_start_item &item : k.start_items)
            if (item.tval != 0) {
                EXPECT_GE(item.minimum, 1);
                EXPECT_LE(item.minimum, item.maximum);
            }
        // A class without a spell book can count as the warrior, and then leaves the loop before
        // the spell checks, which would have nothing to look at.
        if (k.spell_book == 0) {
            if (k.flags & class_flag("EXTRA_ATTACK")) ways["warrior"] = true;
            continue;
        }
        ASSERT_TRUE(k.spell_book == 90 || k.spell_book == 91);
        EXPECT_EQ(k.spell_stat, k.spell_book == 90 ? 1 : 2);   // INT for the arcane, WIS for the divine
        if (k.spell_book == 90 && k.max_blows <= 4) ways["arcane"] = true;
        if (k.spell_book == 91 && (k.flags & class_flag("BLESS_WEAPON"))) ways["divine"] = true;
        // The hybrid is a caster that also fights well: 5 blows or more, a light minimum weight
        // and a high multiplier. The three flags are excluded so that a thief, an archer or a
        // divine caster with such numbers is not counted for it.
        if (k.max_blows >= 5 && k.min_weapon_weight <= 35 && k.blow_multiplier >= 3 &&
            !(k.flags & class_flag("ROGUE_COMBAT")) && !(k.flags & class_flag("EXTRA_ARROW")) &&
            !(k.flags & class_flag("BLESS_WEAPON")))
            ways["hybrid"] = true;
        // Every spell of the realm has its row: a learnable level of 1..50, or 99.
        int usable = 0, first = 99, last = 0;
        for (int s = 0; s < CLASS_SPELL_COUNT; s++) {
            const class_spell_entry &spell = k.spells[s];
            SCOPED_TRACE(s);
            if (spell.level == SPELL_NOT_AVAILABLE) continue;
            EXPECT_GE(spell.level, 1);
            EXPECT_LE(spell.level, 50);
            EXPECT_GT(spell.mana, 0);
            EXPECT_LE(spell.failure, 95);
            usable++;
            if (spell.level < first) first = spell.level;
            if (spell.level > last) last = spell.level;
        }
        EXPECT_GE(usable, 20);
        // The class stores its first spell level apart from the spells, so changing the lowest
        // spell level means changing both.
        EXPECT_EQ(first, k.first_spell_level);
        EXPECT_GE(last, 40);
        if (k.spell_book == 91) {
            // The divine realm uses spell rows 0 to 58; the rows from 59 on must stay unavailable.
            for (int s = 59; s < CLASS_SPELL_COUNT; s++) EXPECT_EQ(k.spells[s].level, SPELL_NOT_AVAILABLE) << s;
        }
    }
    // A second loop, because the first leaves early for classes without a book, while a thief or
    // an archer may be with or without one.
    for (int c = 0; c < class_count(); c++) {
        std::uint32_t f = p_class_info[c].flags;
        if ((f & class_flag("ROGUE_COMBAT")) && (f & class_flag("SET_TRAPS"))) ways["thief"] = true;
        if (f & class_flag("EXTRA_ARROW")) ways["archer"] = true;
    }
    for (const char *way : {"warrior", "arcane", "divine", "thief", "archer", "hybrid"}) EXPECT_TRUE(ways[way]) << way;
    // The pure arcane caster can learn the whole realm.
    int whole = 0;
    for (int c = 0; c < class_count(); c++) {
        const p_class_entry &k = p_class_info[c];
        if (k.spell_book != 90) continue;
        bool all = true;
        // One unavailable spell turns the flag off for good. The bool then adds 1 or 0 to the
        // count of casters that know the whole realm.
        for (const class_spell_entry &spell : k.spells) all &= spell.level != SPELL_NOT_AVAILABLE;
        whole += all;
    }
    EXPECT_GE(whole, 1);
}

TEST_F(ShippedWorldContent, StartingKitsAreKindsOfTheObjectFile)
{
    load_everything();
    for (int c = 0; c < class_count(); c++)
        for (const class_start_item &item : p_class_info[c].start_items)
            if (item.tval != 0) {
                // The casts to int make the message show numbers even if the fields are of a
                // character type, which a stream would print as letters.
                EXPECT_NE(find_kind(item.tval, item.sval), 0)
                    << p_class_names + p_class_info[c].name << ": " << int(item.tval) << "," << int(item.sval);
            }
    // A caster starts with the first book of its realm.
    for (int c = 0; c < class_count(); c++) {
        const p_class_entry &k = p_class_info[c];
        if (k.spell_book == 0) continue;
        bool book = false;
        // The result gathers over all the items, so the book may stand at any place in the kit.
        // Sval 0 is the first book of either realm.
        for (const class_start_item &item : k.start_items) book |= item.tval == k.spell_book && item.sval == 0;
        EXPECT_TRUE(book) << p_class_names + k.name;
    }
}

TEST_F(ShippedWorldContent, EveryStoreHasFourOwnersOfPlayableRacesAndFairPrices)
{
    load_everything();
    const int per_store = game_limits->owners_per_store;
    for (int store = 0; store < STORE_COUNT; store++)
        for (int owner = 0; owner < per_store; owner++) {
            // Owners lie store after store in one flat table: with 4 per store, owner 3 of store 2
            // is record 11. The stride must be the limit that the table was loaded with.
            const shop_own_entry &o = shop_own_info[store * per_store + owner];
            SCOPED_TRACE(store * per_store + owner);
            EXPECT_STRNE(shop_own_names + o.name, "");
            EXPECT_STRNE(shop_own_names + o.japanese_name, "");
            EXPECT_LT(o.owner_race, race_count());
            // Stores 7 and 8 still need named owners of an existing race; the checks on prices and
            // insults are all they are spared.
            if (store >= 7) continue;   // the home and the guild neither buy nor haggle
            EXPECT_GT(o.max_cost, 0);
            EXPECT_LT(o.max_inflation, 200);
            EXPECT_GE(o.min_inflation, 100);
            EXPECT_LE(o.min_inflation, o.max_inflation);
            EXPECT_GT(o.insult_max, 0);
        }
    // Prices never fall below the object's worth, whatever the charisma (its table goes
    // down to 80): services subtract 100 from the sum without a sign.
    for (int i = 0; i < race_count() * race_count(); i++) {
        // The table is square, one row of races after another, so this single loop visits every
        // pairing.
        EXPECT_GE(cost_adj_info[i], 100) << i;
        // At the lowest permitted value of 100 the sum is 180, so 80 is left when a service
        // subtracts its 100.
        EXPECT_GT(cost_adj_info[i] + 80, 100) << i;
    }
    // The diagonal, where both races are the same, must be exactly 100: with 8 races, race 2 is at
    // 2 * 8 + 2 = 18.
    for (int r = 0; r < race_count(); r++) EXPECT_EQ(cost_adj_info[r * race_count() + r], 100) << "race " << r;
}

TEST_F(ShippedWorldContent, FlavouredClassesHaveFlavoursToSpare)
{
    load_everything();
    // The kinds each flavoured class has (or, for the scrolls, its titles), with room.
    const std::map<int, int> least = {{45, 40}, {40, 22}, {55, 31}, {65, 29}, {66, 30}, {80, 20}, {75, 64}, {70, 48}};
    std::map<int, int> free_flavours;
    for (int i = 0; i < flavor_header.record_count; i++) {
        const flavor_entry &f = flavor_info[i];
        if (f.tval == 0) continue;
        EXPECT_TRUE(least.count(f.tval)) << "flavour " << i << " of tval " << int(f.tval);
        EXPECT_STRNE(flavor_names + f.name, "") << i;
        EXPECT_STRNE(flavor_names + f.japanese_name, flavor_names + f.name) << i;
        // A flavour tied to one sval cannot be given to another kind, so it does not count towards
        // the supply.
        if (f.sval == FLAVOR_ANY_SVAL) free_flavours[f.tval]++;
    }
    int total = 0;
    for (const auto &entry : least) {
        // Four more than the listed minimum are asked for, so tval 45 needs 44 free flavours.
        EXPECT_GE(free_flavours[entry.first], entry.second + 4) << "tval " << entry.first;
        total += free_flavours[entry.first];
        int kinds = 0;
        for (int i = 1; i < object_header.record_count; i++)
            if (object_info[i].tval == entry.first && object_info[i].name != 0 &&
                (entry.first != 80 || object_info[i].sval <= 31))
                kinds++;
        // Here the kinds come from the object file itself, with food counted up to sval 31. The
        // comparison is strict, so at least one flavour is left over.
        EXPECT_LT(kinds, free_flavours[entry.first]) << "tval " << entry.first;
    }
    // The minimums add up to 284, and four to spare in each of the eight classes make 316, so a
    // total of 300 is within what the checks per class demand.
    EXPECT_GE(total, 300);
}

TEST_F(ShippedWorldContent, TheWordListIsLargeAndMadeOfLetters)
{
    load_everything();
    int words = 0;
    // Two boundaries followed by a letter mark the start of a word, so the sum over the letters is
    // the number of words. The count stops short of the boundary itself, which would be a word
    // with no letters.
    for (int c = 0; c < TRIGRAM_BOUNDARY; c++) words += name_trigrams->counts[TRIGRAM_BOUNDARY][TRIGRAM_BOUNDARY][c];
    EXPECT_GE(words, 1000);

    // Random names stop at 5 to 9 letters, so most words should be that long.
    int middling = 0, listed = 0;
    // The lengths are taken from the shipped text, since the table keeps counts of letter triples
    // and not the words.
    for (const std::string &line : split_lines(read_bytes(shipped_edit_file("names")))) {
        if (line.compare(0, 2, "N:") != 0) continue;
        listed++;
        std::string word = line.substr(2);
        // The cast is needed because isalpha is undefined for a negative value, which a byte above
        // 0x7F can be in a signed char.
        for (char c : word) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << word;
        if (word.size() >= 5 && word.size() <= 9) middling++;
    }
    // The list and the loaded table must agree, so a word that was skipped or counted twice while
    // loading shows up here.
    EXPECT_EQ(listed, words);
    // More than half is required: with 1000 words, 500 of middling length fail and 501 pass.
    EXPECT_GT(middling * 2, listed);
}

TEST_F(ShippedWorldContent, TheFixedQuestsRiseToTheFinalFoe)
{
    load_everything();
    // At least three records: the empty one at 0 and the two quests that end the game.
    ASSERT_GE(quest_header.record_count, 3);
    EXPECT_EQ(quest_info[0].race, 0);
    EXPECT_EQ(quest_info[0].quest_kind, 0);
    int last = 0, level = 0;
    for (int q = 1; q < quest_header.record_count; q++) {
        if (quest_info[q].race == 0) continue;
        // Levels must rise strictly from quest to quest, with unused records passed over, so two
        // quests on the same level fail.
        EXPECT_GT(quest_info[q].active_level, level) << q;
        level = quest_info[q].active_level;
        EXPECT_EQ(quest_info[q].base_level, quest_info[q].active_level) << q;
        EXPECT_EQ(quest_info[q].quest_kind, QUEST_FIXED_UNIQUE) << q;
        last = q;
    }
    // This keeps last - 1 at 1 or above, away from the empty record 0. The two final quests must
    // be neighbours, so an unused record between them fails the check for level 99.
    ASSERT_GE(last, 2);
    EXPECT_EQ(quest_info[last].active_level, 100);
    EXPECT_EQ(quest_info[last - 1].active_level, 99);
    for (int q = last - 1; q <= last; q++) {
        const monster_entry &r = monster_info[quest_info[q].race];
        EXPECT_NE(r.name, 0u) << q;
        EXPECT_TRUE(r.flags[0] & RF1_UNIQUE) << q;
        // The quest's monster may be shallower than its quest level, but not deeper.
        EXPECT_LE(r.level, quest_info[q].active_level) << q;
    }
    const monster_entry &foe = monster_info[quest_info[last].race];
    EXPECT_STREQ(monster_names + foe.japanese_name, "アズラクル");
}

TEST_F(ShippedWorldContent, TheStartScreenAndTheTombstoneFitTheTerminal)
{
    std::vector<std::string> news = split_lines(read_bytes(shipped_text_file("news.txt")));
    EXPECT_LE(news.size(), 23u);
    bool title = false;
    for (const std::string &line : news) {
        EXPECT_LE(count_columns(line), 80) << line;
        // The title is searched for as raw bytes, so the literal must be compiled to the encoding
        // of the shipped file.
        title |= line.find("日本語版Tarnwelkin") != std::string::npos;
    }
    EXPECT_TRUE(title);

    // The tombstone's texts are drawn centred in 31 columns from column 11, on rows 6, 8,
    // 10 to 15 and 17: the picture leaves that box blank.
    std::vector<std::string> dead = split_lines(read_bytes(shipped_text_file("dead.txt")));
    // The highest row looked at is 17, counted from 0, so 18 lines are needed before the loop may
    // index them.
    ASSERT_GE(dead.size(), 18u);
    for (int row : {6, 8, 10, 11, 12, 13, 14, 15, 17}) {
        const std::string &line = dead[row];
        int column = 0;
        for (std::size_t i = 0; i < line.size(); i++) {
            unsigned char c = static_cast<unsigned char>(line[i]);
            bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
            int width = lead ? 2 : 1;
            // The box covers columns 11 to 41, which is 31 columns. A character counts when some
            // part of it lies inside: a wide one starting at column 10 reaches 12 and is checked,
            // a narrow one there ends at 11 and is not. A line that stops before the box leaves it
            // blank and passes.
            if (column + width > 11 && column <= 41) {
                EXPECT_EQ(c, ' ') << "row " << row << " column " << column;
            }
            column += width;
            if (lead) i++;
        }
    }
    for (const std::string &line : dead) EXPECT_LE(count_columns(line), 80);
}

}  // namespace
