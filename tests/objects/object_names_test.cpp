// Object names in both languages and every mode over a small set of kinds, flavours, an
// artifact and an ego item built here; the power letters of inscriptions; and the
// object-flag collection the names and the bonuses read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/core_state.h"
#include "core/interned_strings.h"
#include "data/data_state.h"
#include "objects/flavours.h"
#include "objects/object_flags.h"
#include "objects/object_names.h"
#include "player/player_state.h"
#include "records/option_table.h"

namespace {

// K_NONE is the blank kind 0, which has a name of its own in the last test. K_COUNT sizes the
// table, the blank kind included.
enum kind_index { K_NONE, K_HEALING, K_WATER, K_ARROW, K_RING, K_SWORD, K_SCROLL, K_POISON_MUSHROOM, K_WAND,
                  K_ROD, K_CHEST, K_COUNT };

// SetUp() fills this by position from one braced list, so a field added or moved here must be
// added or moved there as well.
struct saved_world {
    limits_entry *limits;
    object_entry *objects;
    char *names;
    flavor_entry *flavours;
    char *flavour_names;
    int flavour_records;
    artifact_entry *artifacts;
    ego_item_entry *egos;
    char *ego_names;
    player_settings_record settings;
};

// Builds small tables as members, points the game's globals at them and puts the old values back
// afterwards. Tests change awareness, flags and options directly and read the result through
// name_of(), so the lines within a test build on each other and their order matters.
class ObjectNames : public ::testing::Test {
protected:
    limits_entry limits{};
    object_entry kinds[K_COUNT]{};
    flavor_entry flavours[3]{};
    artifact_entry artifacts[2]{};
    ego_item_entry egos[2]{};
    // One text block serves kinds, flavours and egos alike. Their records hold offsets into it,
    // not pointers.
    char names[2048]{};
    // Offset 0 stays an empty string, which is what a blank record with a name of 0 refers to.
    std::uint32_t used = 1;
    saved_world saved{};
    bool own_interned = false;

    // Appends the text with its closing zero and returns where it starts. The first call stores
    // "Blue" at 1 and moves the next free offset to 6.
    std::uint32_t add_name(const char *text)
    {
        std::uint32_t at = used;
        std::strcpy(names + at, text);
        used += static_cast<std::uint32_t>(std::strlen(text)) + 1;
        return at;
    }

    void kind(int k, int tval, int sval, const char *english, const char *japanese, int flavour = 0)
    {
        kinds[k].tval = static_cast<byte>(tval);
        kinds[k].sval = static_cast<byte>(sval);
        kinds[k].name = add_name(english);
        kinds[k].japanese_name = add_name(japanese);
        kinds[k].flavor = static_cast<std::uint16_t>(flavour);
        // A kind with a flavour starts out unaware, so its name shows only the look until a test
        // sets the flag. Kinds without one are known from the start.
        kinds[k].aware = flavour ? 0 : 1;
    }

    void SetUp() override
    {
        // Has to come before the assignments further down, or the fixture's own tables would be
        // saved and restored.
        saved = {game_limits, object_info, object_names, flavor_info, flavor_names, flavor_header.record_count,
                 artifact_info, ego_item_info, ego_item_names, player_settings};
        limits.object_count = K_COUNT;
        limits.artifact_count = 2;
        limits.ego_item_count = 2;
        limits.flavor_count = 3;
        flavours[1].name = add_name("Blue");
        flavours[1].japanese_name = add_name("青い");
        flavours[1].tval = 75;
        flavours[2].name = add_name("Ruby");
        flavours[2].japanese_name = add_name("ルビーの");
        flavours[2].tval = 45;
        kind(K_HEALING, TVAL_POTION, 0, "Cure Light Wounds", "軽傷の治癒", 1);
        kind(K_WATER, TVAL_POTION, 1, "Water", "水", 1);
        // In the English names "&" marks the place of the article or number and "~" that of the
        // plural ending: one gives "an Arrow", three give "3 Arrows".
        kind(K_ARROW, TVAL_ARROW, 1, "& Arrow~", "矢");
        kind(K_RING, TVAL_RING, 0, "Protection", "守り", 2);
        kind(K_SWORD, TVAL_SWORD, 1, "& Long Sword~", "ロング・ソード");
        kind(K_SCROLL, TVAL_SCROLL, 0, "Light", "光", 1);
        kind(K_POISON_MUSHROOM, TVAL_FOOD, 2, "Poison", "毒", 1);
        kind(K_WAND, TVAL_WAND, 0, "Magic Missile", "マジック・ミサイル", 1);
        kind(K_ROD, TVAL_ROD, 0, "Treasure Location", "財宝感知", 1);
        kind(K_CHEST, TVAL_CHEST, 1, "& Small wooden chest~", "小さな木箱");
        // The charging time of a single rod, from which the number of rods still charging is
        // worked out.
        kinds[K_ROD].pval = 10;
        // Artifact names are stored in the record itself, unlike the ego names below, which are
        // offsets into the text block.
        std::strcpy(artifacts[1].name, "of Tarn");
        std::strcpy(artifacts[1].japanese_name, "ターンの");
        artifacts[1].tval = TVAL_RING;
        artifacts[1].flags[1] = 0x00040000;   // RES_FIRE
        egos[1].name = add_name("of Flame");
        egos[1].japanese_name = add_name("炎の");
        egos[1].flags[0] = 0x20000000;        // BRAND_FIRE
        std::strcpy(scroll_titles_english[0], "lumos");
        std::strcpy(scroll_titles_japanese[0], "ルモス");

        game_limits = &limits;
        object_info = kinds;
        object_names = names;
        flavor_info = flavours;
        flavor_names = names;
        flavor_header.record_count = 3;
        artifact_info = artifacts;
        ego_item_info = egos;
        ego_item_names = names;
        // The reset comes first, since it would undo the three settings made after it. They are
        // written out so that the tests do not depend on the defaults.
        reset_options_to_defaults();
        set_option(OPT_show_flavors, true);
        set_option(OPT_english_object, false);
        set_option(OPT_old_way_of_counting, false);
        // Allocated only if no table exists yet. The flag makes TearDown() free it only in that
        // case and leave a table made elsewhere alone.
        if (!interned_string_table.entries) {
            allocate_interned_strings();
            own_interned = true;
        }
    }

    void TearDown() override
    {
        // The tables are members and die with the fixture, so the globals must be turned away from
        // them here.
        game_limits = saved.limits;
        object_info = saved.objects;
        object_names = saved.names;
        flavor_info = saved.flavours;
        flavor_names = saved.flavour_names;
        flavor_header.record_count = saved.flavour_records;
        artifact_info = saved.artifacts;
        ego_item_info = saved.egos;
        ego_item_names = saved.ego_names;
        player_settings = saved.settings;
        if (own_interned) free_interned_strings();
    }

    static void set_option(int n, bool on) { player_settings.option_bytes[n] = on ? 1 : 0; }

    // The identification bits stay 0, so a new object is unidentified. The type fields are copied
    // because an object carries its own.
    object_instance make(int k, int number = 1)
    {
        object_instance o{};
        o.kind = static_cast<std::int16_t>(k);
        o.tval = kinds[k].tval;
        o.sval = kinds[k].sval;
        o.number = static_cast<byte>(number);
        return o;
    }

    // The size is what the formatter is told, so a smaller one tests cutting. It must not exceed
    // the 200 bytes of the buffer.
    static std::string name_of(const object_instance &o, int mode, bool with_count = true, std::size_t size = 200)
    {
        char buffer[200];
        format_object_name(buffer, size, &o, with_count, mode);
        return buffer;
    }
};

TEST_F(ObjectNames, FlavouredPotionsAndScrollsByAwarenessAndLanguage)
{
    object_instance potion = make(K_HEALING);
    object_instance scroll = make(K_SCROLL);
    EXPECT_EQ(name_of(potion, 0), "青い薬");
    EXPECT_EQ(name_of(scroll, 0), "\"ルモス\"と書かれた巻物");
    set_option(OPT_english_object, true);
    EXPECT_EQ(name_of(potion, 0), "a Blue Potion");
    EXPECT_EQ(name_of(make(K_HEALING, 2), 0), "2 Blue Potions");
    EXPECT_EQ(name_of(scroll, 0), "a Scroll titled \"lumos\"");

    // Awareness belongs to the kind, so the objects made earlier change their names without being
    // touched.
    kinds[K_HEALING].aware = kinds[K_SCROLL].aware = 1;
    EXPECT_EQ(name_of(potion, 0), "a Blue Potion of Cure Light Wounds");
    EXPECT_EQ(name_of(scroll, 0), "a Scroll titled \"lumos\" of Light");
    set_option(OPT_english_object, false);
    EXPECT_EQ(name_of(potion, 0), "青い軽傷の治癒の薬");
    EXPECT_EQ(name_of(scroll, 0), "\"ルモス\"と書かれた光の巻物");
    // Formatting a name has a side effect: it marks the kind as seen, even though the object
    // itself is passed as const.
    EXPECT_TRUE(kinds[K_HEALING].runtime_flags & KIND_SEEN_MARK);
    // Once the kind is known, turning the option off drops the flavour and the scroll's title from
    // the name.
    set_option(OPT_show_flavors, false);
    EXPECT_EQ(name_of(potion, 0), "軽傷の治癒の薬");
    EXPECT_EQ(name_of(scroll, 0), "光の巻物");
    set_option(OPT_english_object, true);
    EXPECT_EQ(name_of(potion, 0), "a Potion of Cure Light Wounds");
}

TEST_F(ObjectNames, SpecialJapaneseKindsChangeTheTemplateOrDropTheConnector)
{
    set_option(OPT_show_flavors, false);
    kinds[K_WATER].aware = kinds[K_POISON_MUSHROOM].aware = 1;
    EXPECT_EQ(name_of(make(K_WATER), 0), "水の入ったビン");
    // The usual connector would give 毒のキノコ; for this mushroom it is left out.
    EXPECT_EQ(name_of(make(K_POISON_MUSHROOM), 0), "毒キノコ");
    struct special { const char *japanese; const char *expected; } cases[] = {
        {"毒", "毒薬"}, {"塩水", "塩水の入ったビン"}, {"酒", "酒の入ったビン"},
        {"リンゴジュース", "リンゴジュース"}, {"ブドウジュース", "ブドウジュース"},
    };
    for (const special &c : cases) {
        // Only the Japanese name changes while type and subtype stay the same, so the name itself
        // must select the template: a bottle of something, a plain juice, or poison without the
        // connector.
        kinds[K_WATER].japanese_name = add_name(c.japanese);
        EXPECT_EQ(name_of(make(K_WATER), 0), c.expected) << c.expected;
    }
    set_option(OPT_show_flavors, true);
    // The last name set by the loop is still in place, so the flavour is now tested in front of a
    // juice.
    EXPECT_EQ(name_of(make(K_WATER), 0), "青いブドウジュース");
    // The unaware bottle shows only its look.
    kinds[K_WATER].aware = 0;
    // The special template would give the contents away, so an unaware kind gets the ordinary word
    // for a potion.
    EXPECT_EQ(name_of(make(K_WATER), 0), "青い薬");
}

TEST_F(ObjectNames, CountsAndCounterWords)
{
    object_instance arrows = make(K_ARROW, 3);
    arrows.damage_dice = 1;
    arrows.damage_sides = 4;
    EXPECT_EQ(name_of(arrows, 0), "3本の 矢");
    // Without the count both the number and its counter word disappear.
    EXPECT_EQ(name_of(arrows, 0, false), "矢");
    // Mode 1 adds the damage dice to what mode 0 shows.
    EXPECT_EQ(name_of(arrows, 1), "3本の 矢(1d4)");
    // The old way of counting keeps the number but drops the counter word.
    set_option(OPT_old_way_of_counting, true);
    EXPECT_EQ(name_of(arrows, 0), "3 矢");
    set_option(OPT_english_object, true);
    EXPECT_EQ(name_of(arrows, 0), "3 Arrows");
    EXPECT_EQ(name_of(make(K_ARROW), 0), "an Arrow");

    // The word depends on the type and, for food, also on the number: 9 takes つ and 10 takes 個.
    struct counter { int tval, number; const char *word; } words[] = {
        {TVAL_ARROW, 2, "本"}, {TVAL_ROD, 2, "本"}, {TVAL_SWORD, 2, "振"}, {TVAL_LAUNCHER, 2, "振"},
        {TVAL_BOOTS, 2, "足"}, {TVAL_GLOVES, 2, "組"}, {TVAL_SOFT_ARMOR, 2, "着"}, {TVAL_CLOAK, 2, "着"},
        {TVAL_SCROLL, 2, "巻"}, {TVAL_POTION, 2, "服"}, {TVAL_PRAYER_BOOK, 2, "冊"}, {TVAL_FOOD, 9, "つ"},
        {TVAL_FOOD, 10, "個"}, {TVAL_SHOT, 2, "つ"},
    };
    for (const counter &c : words) EXPECT_STREQ(get_counter_word(c.tval, c.number), c.word) << c.tval;
}

TEST_F(ObjectNames, ArtifactsAndEgoItemsWhenKnown)
{
    kinds[K_RING].aware = 1;
    object_instance ring = make(K_RING);
    ring.name1 = 1;
    EXPECT_EQ(name_of(ring, 0), "守り");   // not yet identified: no artifact name, no flavour
    ring.ident |= IDENT_KNOWN;
    // Identification brings out the star and the artifact's name, which stands before the base
    // name in Japanese and after it in English.
    EXPECT_EQ(name_of(ring, 0), "★ターンの守り");
    set_option(OPT_english_object, true);
    EXPECT_EQ(name_of(ring, 0), "The Protection of Tarn");
    set_option(OPT_english_object, false);

    object_instance sword = make(K_SWORD);
    sword.name2 = 1;
    sword.damage_dice = 2;
    sword.damage_sides = 5;
    sword.to_h = 3;
    sword.to_d = 4;
    // The dice show on an unidentified weapon, but its bonuses and ego name do not, and the ego is
    // not marked as seen.
    EXPECT_EQ(name_of(sword, 1), "ロング・ソード(2d5)");
    EXPECT_EQ(egos[1].seen, 0);
    sword.ident |= IDENT_KNOWN;
    EXPECT_EQ(name_of(sword, 1), "炎のロング・ソード(2d5)(+3,+4)");
    // Naming the identified sword is what sets this mark, as it does for kinds.
    EXPECT_EQ(egos[1].seen, 1);
    set_option(OPT_english_object, true);
    EXPECT_EQ(name_of(sword, 1), "a Long Sword of Flame (2d5) (+3,+4)");
    // With two swords the number takes the place of the article, and the balance word goes between
    // it and the base name.
    sword.ident |= IDENT_PERFECT_BALANCE;
    sword.number = 2;
    EXPECT_EQ(name_of(sword, 0), "2 Well-balanced Long Swords of Flame");

    // A bracketed Japanese title follows the base name.
    std::strcpy(artifacts[1].japanese_name, "『ターン』");
    // The record described a ring until now, so its type is changed to match the sword that is
    // about to carry it.
    artifacts[1].tval = TVAL_SWORD;
    sword.name1 = 1;
    // Ego, count and balance are reset so that only the artifact's title is left to affect the
    // name.
    sword.name2 = 0;
    sword.number = 1;
    sword.ident &= ~IDENT_PERFECT_BALANCE;
    set_option(OPT_english_object, false);
    EXPECT_EQ(name_of(sword, 0), "★ロング・ソード『ターン』");
}

TEST_F(ObjectNames, ChargesChargingAndChests)
{
    kinds[K_WAND].aware = kinds[K_ROD].aware = 1;
    set_option(OPT_show_flavors, false);
    object_instance wand = make(K_WAND);
    wand.pval = 5;
    EXPECT_EQ(name_of(wand, 2), "マジック・ミサイルの魔法棒");   // charges unknown
    wand.ident |= IDENT_KNOWN;
    EXPECT_EQ(name_of(wand, 2), "マジック・ミサイルの魔法棒(5回分)");
    // Charges belong to mode 2, so mode 1 leaves them out even when they are known.
    EXPECT_EQ(name_of(wand, 1), "マジック・ミサイルの魔法棒");
    set_option(OPT_english_object, true);
    EXPECT_EQ(name_of(wand, 2), "a Wand of Magic Missile (5 charges)");
    // A single charge must drop the plural ending.
    wand.pval = 1;
    EXPECT_EQ(name_of(wand, 2), "a Wand of Magic Missile (1 charge)");

    object_instance rods = make(K_ROD, 3);
    rods.ident |= IDENT_KNOWN;
    // Each rod takes 10, so a timeout of 15 is one full rod and part of another, rounded up to 2.
    rods.timeout = 15;   // two of the three rods still charging
    EXPECT_EQ(name_of(rods, 2), "3 Rods of Treasure Location (2 charging)");
    set_option(OPT_english_object, false);
    EXPECT_EQ(name_of(rods, 2), "3本の 財宝感知のロッド(2本 充填中)");
    // With a single rod the note needs no number, so only the word for charging is left.
    rods.number = 1;
    EXPECT_EQ(name_of(rods, 2), "財宝感知のロッド(充填中)");

    object_instance chest = make(K_CHEST);
    chest.ident |= IDENT_KNOWN;
    // A pval of 0 on an identified chest means that it is empty.
    EXPECT_EQ(name_of(chest, 1), "小さな木箱(空)");
    chest.pval = 1;
    EXPECT_EQ(name_of(chest, 0), "小さな木箱");
    // Once the chest is no longer identified, its state must stay out of the name even in a mode
    // that would show it.
    chest.ident = 0;
    EXPECT_EQ(name_of(chest, 1), "小さな木箱");
}

TEST_F(ObjectNames, InscriptionsNotesAndFeelings)
{
    object_instance sword = make(K_SWORD);
    sword.damage_dice = 2;
    sword.damage_sides = 5;
    // Mode 3 adds the notes. With no inscription or discount, an unidentified weapon shows 未知,
    // "unknown", in angle brackets.
    EXPECT_EQ(name_of(sword, 3), "ロング・ソード(2d5)<未知>");
    // An inscription and a discount share one pair of braces, and the note for an unknown item
    // gives way to them. English puts a space after the comma and Japanese does not.
    sword.discount = 20;
    sword.inscription = static_cast<std::int16_t>(intern_string("@w1"));
    EXPECT_EQ(name_of(sword, 3), "ロング・ソード(2d5){@w1,20%引き}");
    set_option(OPT_english_object, true);
    EXPECT_EQ(name_of(sword, 3), "a Long Sword (2d5) {@w1, 20% off}");
    // The same field holds either a discount in percent or a feeling, so storing the feeling
    // replaces the 20% note.
    sword.discount = OBJECT_FEELING_EXCELLENT;
    EXPECT_EQ(name_of(sword, 3), "a Long Sword (2d5) {@w1, excellent}");
    set_option(OPT_english_object, false);
    EXPECT_EQ(name_of(sword, 3), "ロング・ソード(2d5){@w1,高級品}");

    object_instance potion = make(K_HEALING);
    // Tried but still unaware: the note 未判明 says that the effect has not been worked out.
    kinds[K_HEALING].tried = 1;
    EXPECT_EQ(name_of(potion, 3), "青い薬{未判明}");
}

TEST_F(ObjectNames, CutsKeepWholeCharactersAndClosingBraces)
{
    object_instance potion = make(K_HEALING);
    // Each of these characters takes two bytes and the closing zero one. Size 6 leaves five bytes,
    // enough for two characters; size 7 leaves exactly the six that three need.
    EXPECT_EQ(name_of(potion, 0, true, 6), "青い");   // "薬" would not fit whole
    EXPECT_EQ(name_of(potion, 0, true, 7), "青い薬");

    potion.inscription = static_cast<std::int16_t>(intern_string("あいうえおかきくけこさしすせそ"));
    // At sizes 24 and 25 six characters of the inscription fit, and 26 admits a seventh. The odd
    // byte at 25 stays unused instead of holding half a character, and the closing brace is kept
    // each time.
    EXPECT_EQ(name_of(potion, 3, true, 24), "青い薬{あいうえおか}");
    EXPECT_EQ(name_of(potion, 3, true, 25), "青い薬{あいうえおか}");
    EXPECT_EQ(name_of(potion, 3, true, 26), "青い薬{あいうえおかき}");
}

TEST_F(ObjectNames, InscriptionPercentShowsKnownPowerLetters)
{
    object_instance ring = make(K_RING);
    // The marker is "%all" and the final y is ordinary text, which shows that whatever follows the
    // marker is kept.
    ring.inscription = static_cast<std::int16_t>(intern_string("x%ally"));
    char text[64];
    expand_inscription(text, sizeof text, &ring);
    EXPECT_STREQ(text, "x y");   // nothing known yet
    ring.ident |= IDENT_KNOWN;
    kinds[K_RING].flags[1] = 0x00080000;   // RES_COLD
    // Unlike classes 1 to 4, this one is not held back until full identification, so its fire
    // resistance joins the kind's cold resistance in the letters.
    ring.extra_power_class = 9;
    ring.extra_power_bits = 0x4;           // RES_FIRE among the base resistances
    expand_inscription(text, sizeof text, &ring);
    EXPECT_STREQ(text, "xr火冷y");

    // The r introduces the resistances. The semicolon only separates groups: free action alone
    // gives 麻, but after a resistance it gives ;麻.
    struct letters { std::uint32_t f1, f2, f3; const char *text; } cases[] = {
        {0, 0, 0, " "},
        {0x00001001, 0, 0, "+速腕"},
        {0, 0x00010800, 0, "*酸"},                    // immunity hides the plain resistance
        {0, 0x00100000, 0x00000040, "r毒;麻"},
        {0, 0, 0x00000040, "麻"},
        {0x05040000, 0, 0, "/X龍死"},                 // kills hide the matching slays
        {0x00090000, 0x00000001, 0x00008010, "/動デ~感(腕-経"},
    };
    for (const letters &c : cases) {
        build_flag_abbreviations(text, c.f1, c.f2, c.f3);
        EXPECT_STREQ(text, c.text) << c.text;
    }
}

TEST_F(ObjectNames, FullAndKnownFlags)
{
    object_instance ring = make(K_RING);
    // Artifact and ego are both set on one ring, so the expected bits show how the sources
    // combine.
    ring.name1 = 1;
    ring.name2 = 1;
    kinds[K_RING].flags[1] = 0x00000001;   // SUST_STR
    artifacts[1].flags[0] = 0x00010004;    // WIS and SLAY_ANIMAL
    artifacts[1].flags[2] = 0x00000040;    // FREE_ACT
    std::uint32_t f1, f2, f3;
    get_full_object_flags(&ring, &f1, &f2, &f3);
    EXPECT_EQ(f1, 0x20010004u);            // artifact and ego brand
    EXPECT_EQ(f2, 0x00040000u);            // the kind's sustain is replaced by the artifact's resistance
    EXPECT_EQ(f3, 0x00040040u);            // FREE_ACT and the fire ignore of RES_FIRE

    // Nothing is identified yet, so all three words must be empty although the full set is not.
    get_known_object_flags(&ring, &f1, &f2, &f3);
    EXPECT_EQ(f1 | f2 | f3, 0u);
    ring.ident |= IDENT_KNOWN;
    get_known_object_flags(&ring, &f1, &f2, &f3);
    EXPECT_EQ(f1, 0x00000004u);            // only the pval abilities of the artifact
    // The kind's own sustain, which the artifact replaced in the full set, does appear among the
    // known flags.
    EXPECT_EQ(f2, 0x00000001u);
    EXPECT_EQ(f3, 0u);
    // Full identification adds the artifact's remaining bits. The ego's brand, 0x20000000, is
    // still not in the first word.
    ring.ident |= IDENT_FULLY_KNOWN;
    get_known_object_flags(&ring, &f1, &f2, &f3);
    EXPECT_EQ(f1, 0x00010004u);
    EXPECT_EQ(f3, 0x00040040u);

    // Random powers by class, hidden from the known flags until fully identified.
    struct spread { int power_class; std::uint32_t bits, f1, f2, f3; } spreads[] = {
        {1, 0x3, 0, 0x3, 0},
        {2, 0x1, 0, 0x00100000, 0},
        {3, 0x80, 0, 0, 0x80},
        {4, 0x1, 0, 0x800, 0},
        {5, 0x2, 0x2, 0x2, 0},
        {6, 0x1, 0x00010000, 0, 0},
        {7, 0x4, 0x04000000, 0, 0},
        {8, 0x2, 0x10000000, 0x00020000, 0x00020000},
        {9, 0x8, 0, 0x00080000, 0x00080000},
    };
    // This kind has no flags and the object no artifact or ego number, so every bit found comes
    // from the random power.
    object_instance sword = make(K_SWORD);
    for (const spread &s : spreads) {
        sword.extra_power_class = static_cast<byte>(s.power_class);
        sword.extra_power_bits = s.bits;
        // The class picks the target words and the bits the power within it. Class 5 with 0x2 sets
        // 0x2 in both the first and the second word; class 9 with 0x8 sets cold resistance and the
        // matching bit of the third.
        get_full_object_flags(&sword, &f1, &f2, &f3);
        EXPECT_EQ(f1, s.f1) << s.power_class;
        EXPECT_EQ(f2, s.f2) << s.power_class;
        EXPECT_EQ(f3, s.f3) << s.power_class;
        sword.ident = IDENT_KNOWN;
        // The object has to be identified for this check. Classes 1 to 4 then still hold something
        // back, while the higher ones do not.
        EXPECT_EQ(test_object_hides_power(&sword), s.power_class <= 4);
        sword.ident = 0;
    }
    // A chest must ignore these fields. Class 1 filled the second word for the sword, but here it
    // gives no flags and nothing to hide.
    object_instance chest = make(K_CHEST);
    chest.extra_power_class = 1;
    chest.extra_power_bits = 0x3f;
    get_full_object_flags(&chest, &f1, &f2, &f3);
    EXPECT_EQ(f2, 0u);
    EXPECT_FALSE(test_object_hides_power(&chest));
}

TEST_F(ObjectNames, KindNamesAndPlainNames)
{
    char text[80];
    format_kind_name(text, sizeof text, K_HEALING);
    // No object is involved, so only the kind's awareness decides, and an unaware potion shows its
    // look alone.
    EXPECT_STREQ(text, "青い薬");
    format_kind_name(text, sizeof text, K_SWORD);
    EXPECT_STREQ(text, "ロング・ソード");
    format_kind_name(text, sizeof text, 0);
    // The blank kind 0 gets the word for "none" in parentheses.
    EXPECT_STREQ(text, "(なし)");
    set_option(OPT_english_object, true);
    format_kind_name(text, sizeof text, K_ARROW);
    EXPECT_STREQ(text, "an Arrow");
    // Unlike the formatted name, this one has neither an article nor the "&" and "~" marks.
    copy_plain_kind_name(text, sizeof text, K_SWORD);
    EXPECT_STREQ(text, "Long Sword");

    // A name with neither a leading "of" nor quotes comes back unchanged.
    EXPECT_STREQ(translate_random_artifact_name("Sting"), "Sting");
    std::string of_name = translate_random_artifact_name("of Kaku");
    // The connector takes two bytes, so the last two are compared. The syllables before it are not
    // checked.
    EXPECT_EQ(of_name.substr(of_name.size() - 2), "の");
    std::string quoted = translate_random_artifact_name("'Kaku'");
    // Searching backwards from position 0 can only match at the very start, so this tests for the
    // opening bracket as a prefix.
    EXPECT_EQ(quoted.rfind("『", 0), 0u);
    EXPECT_EQ(quoted.substr(quoted.size() - 2), "』");
}

}  // namespace
