// The shipped monster races, loaded with the rest of the shipped content (the converted
// runtime tree) through the real loaders, and held to what the game's rules look for in
// them: a town, races at every depth, the themes of rooms, nests and themed levels, the
// races each summoning spell calls, the fixed quests' foes, ghost templates, mimics and
// coin drops, sane speeds, and every blow, effect and spell somewhere at a fitting depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/data_file_list.h"
#include "data/data_records.h"
#include "data/data_state.h"
#include "data/flag_names.h"
#include "data/parse_artifact.h"
#include "data/parse_limits.h"
#include "data/parse_monster.h"
#include "data/parse_object.h"
#include "data/parse_quest.h"
#include "support/data_test_support.h"
#include "support/test_hooks.h"
#include "world/world_state.h"

namespace {

namespace fs = std::filesystem;


constexpr int RACE_WORDS = 7;      // RF1 .. RF7
constexpr int FIRST_SPELL_WORD = 3;
constexpr int GUARDIAN_RACE = 330;  // the quest file names these two
constexpr int FINAL_FOE_RACE = 331;
constexpr int FINAL_LEVEL = 100;

// The word and bits of a race flag or spell name; every name the checks use exists.
struct race_flag {
    int word;
    std::uint32_t mask;
};

race_flag flag_of(const char *name)
{
    for (int w = 0; w < RACE_WORDS; w++) {
        std::uint32_t mask = find_flag_name_mask(FLAG_SET_RF1 + w, name);
        if (mask != 0) return {w, mask};
    }
    ADD_FAILURE() << "no race flag " << name;
    return {0, 0};
}

bool has(const monster_entry &r, const char *name)
{
    race_flag f = flag_of(name);
    return (r.flags[f.word] & f.mask) != 0;
}

bool has_blow_effect(const monster_entry &r, const char *effect)
{
    int e = find_blow_effect(effect);
    for (const monster_blow &b : r.blows)
        if (b.method != 0 && b.effect == e) return true;
    return false;
}

const char *english(const monster_entry &r) { return monster_names + r.name; }
const char *japanese(const monster_entry &r) { return monster_names + r.japanese_name; }
bool is_ghost(const monster_entry &r) { return has(r, "PLAYER_GHOST"); }
bool is_unique(const monster_entry &r) { return has(r, "UNIQUE"); }

// The spells of the game: every named single bit of RF4 .. RF7 but the placeholders.
std::vector<std::string> named_spells()
{
    std::vector<std::string> names;
    for (int w = FIRST_SPELL_WORD; w < RACE_WORDS; w++)
        for (int bit = 0; bit < 32; bit++) {
            const char *name = find_flag_bit_name(FLAG_SET_RF1 + w, bit);
            if (name != nullptr && std::strstr(name, "XX") == nullptr) names.push_back(name);
        }
    return names;
}

class ShippedMonsterContent : public data_test::scratch_lib_test {
protected:
    void SetUp() override
    {
        scratch_lib_test::SetUp();
        ASSERT_TRUE(fs::exists(data_test::shipped_edit_folder() / "monster.txt")) << "the shipped content has no monster.txt";
        install_shipped_files();
        take_test_warnings();
        // A broken file ends the game, which the test hooks turn into an exception.
        ASSERT_NO_THROW(load_named_data_file("limits"));
        int loaded[4] = {-1, -1, -1, -1};
        ASSERT_NO_THROW(loaded[0] = load_named_data_file("object"));
        ASSERT_NO_THROW(loaded[1] = load_named_data_file("artifact"));
        ASSERT_NO_THROW(loaded[2] = load_named_data_file("monster"));
        ASSERT_NO_THROW(loaded[3] = load_named_data_file("quest"));
        for (int result : loaded) ASSERT_EQ(result, 0);
        EXPECT_EQ(take_test_warnings(), "");
    }

    static int record_count() { return monster_header.record_count; }

    // Races with a name, record 0 (the player's glyph) aside.
    static std::vector<int> races()
    {
        std::vector<int> list;
        for (int i = 1; i < record_count(); i++)
            if (monster_info[i].name != 0) list.push_back(i);
        return list;
    }

    static bool kind_exists(int tval, int sval)
    {
        for (int k = 1; k < object_header.record_count; k++)
            if (object_info[k].name != 0 && object_info[k].tval == tval && object_info[k].sval == sval) return true;
        return false;
    }

    static bool kind_of_tval_exists(int tval)
    {
        for (int k = 1; k < object_header.record_count; k++)
            if (object_info[k].name != 0 && object_info[k].tval == tval) return true;
        return false;
    }

    // The races a filter admits at or below a level (town races never come below it).
    template <typename Filter>
    static std::vector<int> admitted(Filter accepts, int deepest)
    {
        std::vector<int> list;
        for (int i : races()) {
            const monster_entry &r = monster_info[i];
            if (r.level >= 1 && r.level <= deepest && !is_ghost(r) && accepts(r)) list.push_back(i);
        }
        return list;
    }
};

TEST_F(ShippedMonsterContent, EveryRaceIsWholeAndThePlayerGlyphComesFirst)
{
    EXPECT_EQ(monster_info[0].symbol, '@');
    std::set<std::string> seen_english, seen_japanese;
    for (int i : races()) {
        const monster_entry &r = monster_info[i];
        EXPECT_NE(r.japanese_name, r.name) << i << " has no Japanese name";
        EXPECT_NE(r.text, 0u) << english(r) << " has no description";
        EXPECT_TRUE(seen_english.insert(english(r)).second) << english(r);
        EXPECT_TRUE(seen_japanese.insert(japanese(r)).second) << japanese(r);
        EXPECT_GE(r.rarity, 1) << english(r) << " never appears";
        EXPECT_GT(r.hit_dice * r.hit_sides, 0) << english(r);
        EXPECT_LE(r.hit_dice * r.hit_sides, 32767) << english(r) << " overflows its hit points";
        EXPECT_GT(r.symbol, ' ') << english(r);
        bool never_blow = has(r, "NEVER_BLOW");
        EXPECT_NE(r.blows[0].method != 0, never_blow) << english(r) << ": blows and NEVER_BLOW disagree";
        if (r.spell_percent == 0) {
            for (int w = FIRST_SPELL_WORD; w < RACE_WORDS; w++) EXPECT_EQ(r.flags[w], 0u) << english(r);
        } else {
            bool any = false;
            for (int w = FIRST_SPELL_WORD; w < RACE_WORDS; w++) any = any || r.flags[w] != 0;
            EXPECT_TRUE(any) << english(r) << " has a spell chance but no spell";
        }
    }
}

TEST_F(ShippedMonsterContent, RacesFillEveryBandFromTheTownToTheLastHall)
{
    std::vector<int> list = races();
    EXPECT_GE(list.size(), 300u);
    std::map<int, int> per_band;
    int uniques = 0, deepest = 0;
    for (int i : list) {
        const monster_entry &r = monster_info[i];
        EXPECT_LE(r.level, FINAL_LEVEL) << english(r);
        deepest = std::max<int>(deepest, r.level);
        if (is_ghost(r)) continue;
        per_band[std::min<int>(r.level, FINAL_LEVEL - 1) / 5]++;
        if (is_unique(r)) uniques++;
    }
    EXPECT_GE(uniques, 40);
    EXPECT_EQ(deepest, FINAL_LEVEL);
    for (int band = 0; band < FINAL_LEVEL / 5; band++)
        EXPECT_GE(per_band[band], 10) << "levels " << band * 5 << "-" << band * 5 + 4;
}

// The town needs level-0 races: harmless townspeople that wander (weak blows, no
// thieving, no spells) and animals, besides the rougher folk.
TEST_F(ShippedMonsterContent, TheTownHasHarmlessPeopleAndAnimals)
{
    int harmless = 0, people = 0, animals = 0;
    for (int i : races()) {
        const monster_entry &r = monster_info[i];
        if (r.level != 0) continue;
        EXPECT_FALSE(is_unique(r)) << english(r);
        if (r.symbol == 't') people++;
        if (has(r, "ANIMAL")) animals++;
        bool weak = r.spell_percent == 0;
        for (const monster_blow &b : r.blows) {
            if (b.method == 0) break;
            if (b.dice * b.sides > 2) weak = false;
        }
        if (r.symbol == 't' && weak && !has_blow_effect(r, "EAT_GOLD") && !has_blow_effect(r, "EAT_ITEM"))
            harmless++;
    }
    EXPECT_GE(harmless, 4);
    EXPECT_GE(people, 6);
    EXPECT_GE(animals, 2);
}

// Speeds index the energy table (0 .. 199); haste and speed variation add to them.
TEST_F(ShippedMonsterContent, SpeedsStayWellInsideTheEnergyTable)
{
    for (int i : races()) {
        const monster_entry &r = monster_info[i];
        EXPECT_GE(r.speed, 100) << english(r);
        EXPECT_LE(r.speed, 150) << english(r);
        EXPECT_LE(r.speed + 10 + energy_by_speed_table[r.speed] / 10, 199) << english(r);
    }
}

bool breathes_exactly(const monster_entry &r, const char *breath)
{
    return (r.symbol == 'D' || r.symbol == 'd') && r.flags[FIRST_SPELL_WORD] == flag_of(breath).mask;
}

bool breathes_five_elements(const monster_entry &r)
{
    return (r.symbol == 'D' || r.symbol == 'd') && r.flags[FIRST_SPELL_WORD] == flag_of("BRTH_ELEM").mask;
}

bool symbol_in(const monster_entry &r, const char *symbols)
{
    return r.symbol != 0 && std::strchr(symbols, r.symbol) != nullptr;
}

// Each theme of the monster rooms, nests and themed levels, with the race level by which
// it must have races: the shallowest depth at which any of the three choosers can pick
// it, plus the five to seven levels those rooms and levels draw their races above it.
TEST_F(ShippedMonsterContent, EveryThemeHasRacesByTheDepthItIsFirstChosen)
{
    struct theme {
        const char *name;
        int by_level;
        bool (*accepts)(const monster_entry &);
    };
    const theme themes[] = {
        {"creeping coins", 6, [](const monster_entry &r) { return r.symbol == '$'; }},
        {"orcs", 7, [](const monster_entry &r) { return r.symbol == 'o'; }},
        {"trolls", 23, [](const monster_entry &r) { return r.symbol == 'T'; }},
        {"ogres", 23, [](const monster_entry &r) { return r.symbol == 'O'; }},
        {"hounds", 35, [](const monster_entry &r) { return r.symbol == 'Z'; }},
        {"hydras", 26, [](const monster_entry &r) { return r.symbol == 'M'; }},
        {"giants", 47, [](const monster_entry &r) { return r.symbol == 'P'; }},
        {"young dragons", 26, [](const monster_entry &r) { return r.symbol == 'd'; }},
        {"acid dragons", 55, [](const monster_entry &r) { return breathes_exactly(r, "BRTH_ACID"); }},
        {"fire dragons", 55, [](const monster_entry &r) { return breathes_exactly(r, "BRTH_FIRE"); }},
        {"electric dragons", 55, [](const monster_entry &r) { return breathes_exactly(r, "BRTH_ELEC"); }},
        {"cold dragons", 55, [](const monster_entry &r) { return breathes_exactly(r, "BRTH_COLD"); }},
        {"poison dragons", 55, [](const monster_entry &r) { return breathes_exactly(r, "BRTH_POIS"); }},
        {"chromatic dragons", 55, breathes_five_elements},
        {"ancient dragons", 68, [](const monster_entry &r) { return r.symbol == 'D'; }},
        {"jellies", 6, [](const monster_entry &r) { return symbol_in(r, "ijm,"); }},
        {"lesser cave dwellers", 6, [](const monster_entry &r) { return symbol_in(r, "koyn"); }},
        {"animals", 46, [](const monster_entry &r) { return has(r, "ANIMAL") && r.symbol != 'Q'; }},
        {"humanoids", 46, [](const monster_entry &r) { return symbol_in(r, "ph"); }},
        {"minor demons", 8, [](const monster_entry &r) { return r.symbol == 'u'; }},
        {"demons", 36, [](const monster_entry &r) { return symbol_in(r, "Uu"); }},
        {"major demons", 68, [](const monster_entry &r) { return r.symbol == 'U'; }},
        {"cave dwellers", 23, [](const monster_entry &r) { return symbol_in(r, "ToOP"); }},
        {"undead", 48, [](const monster_entry &r) { return has(r, "UNDEAD"); }},
    };
    for (const theme &t : themes) {
        // Rooms and nests leave uniques out; give every theme two races to choose from.
        std::vector<int> found = admitted([&](const monster_entry &r) { return !is_unique(r) && t.accepts(r); },
                                          t.by_level);
        EXPECT_GE(found.size(), 2u) << t.name << " by level " << t.by_level;
    }
}

// The races each summoning spell calls (the summon filters), and the level it calls them
// at: one below the caster's, three above for the summoning masses "Q"; the troll kin
// come five levels deeper. A little room is left for the deeper draws of the chooser.
TEST_F(ShippedMonsterContent, EverySummonFindsRacesAtItsCastersLevel)
{
    struct summon {
        const char *spell;
        bool (*accepts)(const monster_entry &);
    };
    const summon summons[] = {
        {"S_ANT", [](const monster_entry &r) { return r.symbol == 'a' && !is_unique(r); }},
        {"S_SPIDER", [](const monster_entry &r) { return r.symbol == 'S' && !is_unique(r); }},
        {"S_HOUND", [](const monster_entry &r) { return symbol_in(r, "CZ") && !is_unique(r); }},
        {"S_HYDRA", [](const monster_entry &r) { return r.symbol == 'M' && !is_unique(r); }},
        {"S_CELESTIAL", [](const monster_entry &r) { return r.symbol == 'A' && !is_unique(r); }},
        {"S_DEMON", [](const monster_entry &r) { return has(r, "DEMON") && !is_unique(r); }},
        {"S_UNDEAD", [](const monster_entry &r) { return has(r, "UNDEAD") && !is_unique(r); }},
        {"S_DRAGON", [](const monster_entry &r) { return has(r, "DRAGON") && !is_unique(r); }},
        {"S_ANIMAL", [](const monster_entry &r) { return has(r, "ANIMAL") && !is_unique(r); }},
        {"S_HI_DEMON", [](const monster_entry &r) { return r.symbol == 'U'; }},
        {"S_HI_UNDEAD", [](const monster_entry &r) { return symbol_in(r, "LVW"); }},
        {"S_HI_DRAGON", [](const monster_entry &r) { return r.symbol == 'D'; }},
        {"S_WRAITH", [](const monster_entry &r) { return r.symbol == 'W' && is_unique(r); }},
        {"S_UNIQUE", [](const monster_entry &r) { return is_unique(r) && !has(r, "QUESTOR"); }},
        {"S_HI_UNIQUE", [](const monster_entry &r) { return is_unique(r) && !has(r, "QUESTOR") && r.level >= 65; }},
        {"S_THIEF", [](const monster_entry &r) { return has_blow_effect(r, "EAT_GOLD") || has_blow_effect(r, "EAT_ITEM"); }},
        {"S_TROLL_KIN",
         [](const monster_entry &r) {
             return r.symbol == 'T' && is_unique(r) &&
                    (std::strstr(english(r), "Grusk") || std::strstr(english(r), "Varn") ||
                     std::strstr(english(r), "Dolg"));
         }},
    };
    std::set<std::string> cast;
    for (int i : races()) {
        const monster_entry &caster = monster_info[i];
        int level = caster.level - 1 + (caster.symbol == 'Q' ? 3 : 0);
        for (const summon &s : summons) {
            if (!has(caster, s.spell)) continue;
            cast.insert(s.spell);
            int at = level + (std::strcmp(s.spell, "S_TROLL_KIN") == 0 ? 5 : 0);
            std::vector<int> found = admitted(s.accepts, at + 5);
            found.erase(std::remove(found.begin(), found.end(), i), found.end());
            EXPECT_FALSE(found.empty()) << english(caster) << " (" << int(caster.level) << ") casts " << s.spell;
        }
        if (has(caster, "S_KIN")) {
            char symbol = static_cast<char>(caster.symbol);
            std::vector<int> kin = admitted(
                [symbol](const monster_entry &r) { return r.symbol == symbol && !is_unique(r); }, caster.level);
            EXPECT_FALSE(kin.empty()) << english(caster) << " has no kin to call";
        }
    }
    EXPECT_EQ(cast.size(), sizeof summons / sizeof summons[0]) << "some summon is cast by no race";
}

// The troll kin are exactly the three brothers, and each can call the other two.
TEST_F(ShippedMonsterContent, TheTrollBrothersAnswerTheirKin)
{
    std::vector<int> brothers;
    for (const char *name : {"Grusk", "Varn", "Dolg"}) {
        int found = 0;
        for (int i : races()) {
            const monster_entry &r = monster_info[i];
            if (r.symbol == 'T' && is_unique(r) && std::strstr(english(r), name)) {
                found++;
                brothers.push_back(i);
            }
        }
        EXPECT_EQ(found, 1) << name;
    }
    ASSERT_EQ(brothers.size(), 3u);
    for (int i : brothers) {
        const monster_entry &r = monster_info[i];
        EXPECT_NE(std::strcmp(japanese(r), english(r)), 0) << english(r) << " has no Japanese name";
        EXPECT_TRUE(has(r, "S_TROLL_KIN")) << english(r);
        for (int j : brothers) EXPECT_LE(monster_info[j].level, r.level + 4) << english(r) << " cannot reach " << j;
    }
}

TEST_F(ShippedMonsterContent, TheFixedQuestsEndWithTheGuardianAndAzhrakul)
{
    int last = 0;
    for (int q = 1; q < quest_header.record_count; q++)
        if (quest_info[q].race != 0) last = q;
    ASSERT_GE(last, 2);
    EXPECT_EQ(quest_info[last].race, FINAL_FOE_RACE);
    EXPECT_EQ(quest_info[last - 1].race, GUARDIAN_RACE);

    const monster_entry &guardian = monster_info[GUARDIAN_RACE];
    EXPECT_EQ(guardian.level, 99);
    EXPECT_TRUE(is_unique(guardian) && has(guardian, "QUESTOR"));

    const monster_entry &foe = monster_info[FINAL_FOE_RACE];
    EXPECT_STREQ(english(foe), "Azhrakul");
    EXPECT_STREQ(japanese(foe), "アズラクル");
    EXPECT_EQ(foe.level, FINAL_LEVEL);
    EXPECT_TRUE(is_unique(foe) && has(foe, "QUESTOR") && has(foe, "DROP_CHOSEN"));

    // Only the quests' foes are quest races, and only the last one leaves the chosen pair.
    for (int i : races()) {
        const monster_entry &r = monster_info[i];
        if (i == GUARDIAN_RACE || i == FINAL_FOE_RACE) continue;
        EXPECT_FALSE(has(r, "QUESTOR")) << english(r);
        EXPECT_FALSE(has(r, "DROP_CHOSEN")) << english(r);
    }
}

// The chosen pair the last lord leaves: artifacts 138 and 139 on their own kinds.
TEST_F(ShippedMonsterContent, TheChosenDropIsAPairOfArtifactsThatExist)
{
    ASSERT_GT(artifact_header.record_count, 139);
    const struct {
        int artifact, tval, sval;
    } chosen[] = {{138, 33, 50}, {139, 21, 50}};
    for (const auto &c : chosen) {
        const artifact_entry &a = artifact_info[c.artifact];
        EXPECT_NE(a.name[0], '\0') << c.artifact;
        EXPECT_EQ(a.tval, c.tval) << c.artifact;
        EXPECT_EQ(a.sval, c.sval) << c.artifact;
        EXPECT_TRUE(kind_exists(c.tval, c.sval)) << c.tval << "/" << c.sval;
    }
}

// A ghost template is a race not yet given a sex; templates lie no more than five levels
// apart so that a ghost may appear at every depth below the first.
TEST_F(ShippedMonsterContent, GhostTemplatesAreSexlessAndCloseTogether)
{
    std::vector<int> levels;
    for (int i : races()) {
        const monster_entry &r = monster_info[i];
        if (!is_ghost(r)) continue;
        EXPECT_FALSE(has(r, "MALE") || has(r, "FEMALE")) << english(r);
        EXPECT_TRUE(is_unique(r)) << english(r);
        EXPECT_TRUE(has(r, "UNDEAD")) << english(r);
        levels.push_back(r.level);
    }
    ASSERT_GE(levels.size(), 10u);
    std::sort(levels.begin(), levels.end());
    EXPECT_LE(levels.front(), 5);
    EXPECT_GE(levels.back(), 95);
    for (std::size_t k = 1; k < levels.size(); k++) EXPECT_LE(levels[k] - levels[k - 1], 5) << levels[k];
}

// A mimic shows an object kind chosen by its symbol (and, for the devices and the coins,
// by a word of its English name); every one of those kinds must exist.
TEST_F(ShippedMonsterContent, MimicsAndCoinDroppersNameKindsThatExist)
{
    const struct {
        char symbol;
        int tval;
    } shown[] = {{'!', 75}, {'?', 70}, {'=', 45}, {'_', 55}};
    for (const auto &s : shown) {
        std::vector<int> found =
            admitted([&](const monster_entry &r) { return r.symbol == s.symbol && has(r, "CHAR_MIMIC"); }, 127);
        EXPECT_FALSE(found.empty()) << s.symbol;
        EXPECT_TRUE(kind_of_tval_exists(s.tval)) << s.tval;
    }
    bool wand = false, rod = false, chest = false;
    for (int i : races()) {
        const monster_entry &r = monster_info[i];
        if (!has(r, "CHAR_MIMIC")) continue;
        if (r.symbol == '-') {
            bool names_device = std::strstr(english(r), "Wand mimic") || std::strstr(english(r), "Rod mimic");
            EXPECT_TRUE(names_device) << english(r);
            wand = wand || std::strstr(english(r), "Wand mimic");
            rod = rod || std::strstr(english(r), "Rod mimic");
        }
        if (r.symbol == '~') chest = true;
    }
    EXPECT_TRUE(wand && kind_of_tval_exists(65));
    EXPECT_TRUE(rod && kind_of_tval_exists(66));
    EXPECT_TRUE(chest);
    for (int sval : {1, 2, 3, 5, 6, 7, 8}) EXPECT_TRUE(kind_exists(7, sval)) << "chest " << sval;

    // The coin words of mimics (what they show) and of "$" and "g" droppers (what they drop).
    const struct {
        const char *mimic_word, *drop_word;
        int sval;
    } coins[] = {{" copper ", " copper ", 3},   {" silver ", " silver ", 6}, {" gold", " gold ", 11},
                 {" platinum", " platinum ", 17}, {" opal", " opal", 12},   {" sapphire", " sapphire", 13},
                 {" ruby", " ruby", 14},          {" diamond", " diamond", 15}, {" adamantite ", " adamantite ", 18}};
    for (int i : races()) {
        const monster_entry &r = monster_info[i];
        if (r.symbol != '$' && r.symbol != 'g') continue;
        std::string name = english(r);
        bool mimic_named = false;
        for (const auto &c : coins) {
            if (r.symbol == '$' && has(r, "CHAR_MIMIC") && name.find(c.mimic_word) != std::string::npos) {
                mimic_named = true;
                EXPECT_TRUE(kind_exists(100, c.sval)) << english(r);
            }
            if (name.find(c.drop_word) != std::string::npos) {
                EXPECT_TRUE(kind_exists(100, c.sval)) << english(r);
            }
        }
        if (r.symbol == '$' && has(r, "CHAR_MIMIC")) {
            EXPECT_TRUE(mimic_named) << english(r) << " shows no coin";
        }
    }
}

TEST_F(ShippedMonsterContent, DragonsBreatheOneElementOrAllFive)
{
    for (const char *breath : {"BRTH_ACID", "BRTH_ELEC", "BRTH_FIRE", "BRTH_COLD", "BRTH_POIS"}) {
        std::vector<int> found =
            admitted([&](const monster_entry &r) { return !is_unique(r) && breathes_exactly(r, breath); }, 127);
        EXPECT_GE(found.size(), 2u) << breath;
    }
    EXPECT_GE(admitted([](const monster_entry &r) { return !is_unique(r) && breathes_five_elements(r); }, 127).size(),
              2u);
}

// Every blow method, blow effect and spell is used by some race, and the strongest of
// them only where the dungeon is deep.
TEST_F(ShippedMonsterContent, EveryBlowAndSpellIsUsedAtAFittingDepth)
{
    std::map<std::string, int> first_method, first_effect, first_spell;
    for (int i : races()) {
        const monster_entry &r = monster_info[i];
        for (const monster_blow &b : r.blows) {
            if (b.method == 0) break;
            std::string m = blow_method_names[b.method], e = blow_effect_names[b.effect];
            if (!first_method.count(m) || first_method[m] > r.level) first_method[m] = r.level;
            if (b.effect != 0 && (!first_effect.count(e) || first_effect[e] > r.level)) first_effect[e] = r.level;
        }
        for (const std::string &s : named_spells())
            if (has(r, s.c_str()) && (!first_spell.count(s) || first_spell[s] > r.level)) first_spell[s] = r.level;
    }
    for (int m = 1; m < BLOW_METHOD_COUNT; m++) {
        if (std::strstr(blow_method_names[m], "XXX")) continue;
        EXPECT_TRUE(first_method.count(blow_method_names[m])) << blow_method_names[m];
    }
    for (int e = 1; e < BLOW_EFFECT_COUNT; e++) EXPECT_TRUE(first_effect.count(blow_effect_names[e])) << blow_effect_names[e];
    for (const std::string &s : named_spells()) EXPECT_TRUE(first_spell.count(s)) << s;

    const struct {
        const char *name;
        int not_before;
    } deep_effects[] = {{"EXP_20", 20}, {"EXP_40", 35}, {"EXP_80", 60}, {"LOSE_ALL", 60}, {"SHATTER", 60}},
      deep_spells[] = {{"BRTH_PLAS", 40},   {"BRTH_NETHR", 40}, {"BRTH_CHAOS", 45},  {"BRTH_DISEN", 40},
                       {"BRTH_TIME", 60},   {"BRTH_MANA", 60},  {"BALL_MANA", 60},   {"BRAIN_SMASH", 35},
                       {"TELE_LEVEL", 40},  {"S_UNIQUE", 50},   {"S_HI_UNIQUE", 80}, {"S_HI_DRAGON", 60},
                       {"S_HI_DEMON", 60},  {"S_HI_UNDEAD", 60}, {"S_WRAITH", 70}};
    for (const auto &d : deep_effects) EXPECT_GE(first_effect[d.name], d.not_before) << d.name;
    for (const auto &d : deep_spells) EXPECT_GE(first_spell[d.name], d.not_before) << d.name;
}

// A race wrapped in a cloud needs one: a breath of the cloud's element in its own colour,
// or a symbol whose cloud is fixed (spores, darkness).
TEST_F(ShippedMonsterContent, CloudedRacesHaveACloudToRelease)
{
    const struct {
        const char *breath;
        int colour_a, colour_b;
    } clouds[] = {{"BRTH_POIS", 5, 5}, {"BRTH_ELEC", 6, 6}, {"BRTH_ACID", 2, 8},   {"BRTH_FIRE", 4, 12},
                  {"BRTH_COLD", 1, 9}, {"BRTH_SOUND", 11, 11}, {"BRTH_CONFU", 15, 15}};
    int clouded = 0;
    for (int i : races()) {
        const monster_entry &r = monster_info[i];
        if (!has(r, "CLOUD_SURROUND")) continue;
        clouded++;
        bool fits = symbol_in(r, "mWj");
        for (const auto &c : clouds)
            if (has(r, c.breath) && (r.color == c.colour_a || r.color == c.colour_b)) fits = true;
        EXPECT_TRUE(fits) << english(r);
    }
    EXPECT_GE(clouded, 3);
}

}  // namespace
