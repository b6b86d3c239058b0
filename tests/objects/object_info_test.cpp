// The object information text, gathered from the wrapped text output: one sentence per
// group of powers for a table of flag sets, the artifact, ring and dragon activations,
// the blows a weapon would give, the description of what is not yet known, and the
// information screen with its key prompt.
#include "objects/object_info.h"

#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "data/flag_bits.h"
#include "objects/object_creation.h"
#include "objects/object_flags.h"
#include "objects/objects_state.h"
#include "player/bonuses.h"
#include "support/pack_test_support.h"

namespace {

using object_world::data_set;

// What the wrapped text output was given, in order.
std::string gathered;
// Matches the signature text_output_hook expects. The byte argument is dropped and only the text
// is kept. It appends, so one sentence may arrive in several pieces, and whoever wants a single
// text must clear gathered first.
void gather_text(byte, const char *text) { gathered += text; }

// The flags a case describes, whatever the object.
std::uint32_t case_flags[3];
// Replaces get_known_object_flags through info_flag_source. It ignores the object, so one piece of
// junk can stand for any set of flags in the table cases.
void case_flag_source(const object_instance *, std::uint32_t *f1, std::uint32_t *f2, std::uint32_t *f3)
{
    *f1 = case_flags[0];
    *f2 = case_flags[1];
    *f3 = case_flags[2];
}

// Routes wrapped text into gathered for the length of each test and puts the global hooks back
// afterwards. The game is started once for the whole suite, so a test that changes the loaded
// tables must restore them itself.
class ObjectInfo : public objects_test::ScreenPackFixture {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    // A full copy of the global settings, used by TearDown and by the one test that needs real
    // screen output.
    text_wrap_settings_record saved_wrap{};

    void SetUp() override
    {
        ScreenPackFixture::SetUp();
        // Copied after the base SetUp, so what is restored later includes anything that step
        // changed.
        saved_wrap = text_wrap_settings;
        text_wrap_settings.text_output_hook = gather_text;
        gathered.clear();
        info_paragraph_pending = false;
    }

    void TearDown() override
    {
        text_wrap_settings = saved_wrap;
        // Reset here and not in the tests that replace it, so that a case which stops early cannot
        // leave its fixed flags behind for the next test.
        info_flag_source = get_known_object_flags;
        info_paragraph_pending = false;
        ScreenPackFixture::TearDown();
    }

    // Clears the gathered text, describes the powers and returns a copy, so two results can be
    // held and compared within one test.
    static std::string powers_of(const object_instance &object)
    {
        gathered.clear();
        describe_object_powers(&object);
        return gathered;
    }

    // Builds the artifact on its base kind, found from the tval and sval of its table entry, then
    // marks it both known and fully known so that its powers may be told in full. The index is
    // narrowed to a byte for name1, so it must not exceed 255.
    static object_instance artifact_object(int artifact)
    {
        const artifact_entry &a = artifact_info[artifact];
        object_instance object = object_of(a.tval, a.sval);
        object.name1 = static_cast<byte>(artifact);
        init_object_from_artifact(&object, artifact);
        object.ident |= IDENT_KNOWN | IDENT_FULLY_KNOWN;
        return object;
    }
};

TEST_F(ObjectInfo, EachGroupOfPowersIsOneSentence)
{
    struct sentence_case {
        std::uint32_t f1, f2, f3;
        int pval;
        const char *text;
    };
    // Besides plain lists, the rows pin down how flags combine. A kill flag silences the slay for
    // the same foe, and an immunity silences the matching resistance: fire and cold resistance
    // with fire immunity names only cold as resisted. A pval of -3 is worded as a decrease of 3,
    // without the sign. A complete set of stats has its own phrase, while five of the six are
    // listed one by one.
    const sentence_case cases[] = {
        {TR1_STR | TR1_DEX, 0, 0, 2, "それは腕力、器用さを 2 増加させる。"},
        {TR1_ALL_STATS, 0, 0, -3, "それはすべてのステータスを 3 減少させる。"},
        {TR1_STEALTH | TR1_SPEED, 0, 0, 4, "それは隠密能力、速度を 4 増加させる。"},
        {TR1_SLAY_ORC, 0, 0, 0, "それはオークに大きなダメージを与える。"},
        {TR1_SLAY_EVIL | TR1_SLAY_DRAGON | TR1_KILL_DRAGON, 0, 0, 0,
         "それはすべての邪悪な生物に大きなダメージを与え、ドラゴンに対して特に恐るべき力を発揮する。"},
        {TR1_KILL_UNDEAD, 0, 0, 0, "それはアンデッドに対して特に恐るべき力を発揮する。"},
        {TR1_BRAND_FIRE | TR1_BRAND_COLD, 0, 0, 0, "それは火炎、冷気の属性が付与されている。"},
        {0, TR2_IM_FIRE | TR2_RES_FIRE | TR2_RES_COLD, 0, 0,
         "それは火炎に対する完全な免疫を授ける。それは冷気への耐性を授ける。"},
        {0, TR2_RES_NEXUS, TR3_HOLD_LIFE, 0, "それは因果混乱、生命力吸収への耐性を授ける。"},
        {0, TR2_SUST_STATS, 0, 0, "それはすべてのステータスを維持する。"},
        {0, TR2_SUST_STATS & ~TR2_SUST_CHR, 0, 0, "それは腕力、知能、賢さ、器用さ、耐久力を維持する。"},
        {0, 0, TR3_FREE_ACT | TR3_SEE_INVIS, 0, "それは麻痺に対する免疫、透明なものを見る能力を授ける。"},
        {0, 0, TR3_FREE_ACT | TR3_AGGRAVATE, 0, "それは麻痺に対する免疫を授けるが、周囲のモンスターを怒らせる。"},
        {0, 0, TR3_IGNORE_ALL, 0, "それは四元素の攻撃では傷つかない。"},
        {0, 0, TR3_IGNORE_ACID | TR3_IGNORE_COLD, 0, "それは酸、冷気では傷つかない。"},
        {0, 0, 0, 0, ""},
    };
    info_flag_source = case_flag_source;
    object_instance junk = object_of(TVAL_JUNK, 1);
    for (const sentence_case &c : cases) {
        SCOPED_TRACE(c.text);
        case_flags[0] = c.f1;
        case_flags[1] = c.f2;
        case_flags[2] = c.f3;
        junk.pval = static_cast<std::int16_t>(c.pval);
        gathered.clear();
        // The return value must agree with the text: true when a sentence was written, false for
        // the last row, where no flag is set and nothing is expected.
        EXPECT_EQ(describe_object_powers(&junk), c.text[0] != '\0');
        EXPECT_EQ(gathered, c.text);
    }
}

TEST_F(ObjectInfo, VerbPhrasesAreJoinedInTheirContinuativeForm)
{
    info_flag_source = case_flag_source;
    object_instance junk = object_of(TVAL_JUNK, 1);
    case_flags[0] = case_flags[1] = 0;
    case_flags[2] = TR3_SLOW_DIGEST | TR3_REGEN;
    const std::string text = powers_of(junk);
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // text begins.
    EXPECT_EQ(text.rfind("それは", 0), 0u);
    EXPECT_NE(text.find("、再生速度を速める。"), std::string::npos) << text;
    EXPECT_EQ(text.find("新陳代謝を遅くする、"), std::string::npos) << text;   // not the plain form before "、"

    // A cursed object that is identified says so among its drawbacks.
    case_flags[2] = TR3_TELEPORT;
    // These marks stay on the object for the permanent curse below, where only the flag word
    // changes.
    junk.ident |= IDENT_CURSED | IDENT_KNOWN;
    const std::string cursed = powers_of(junk);
    EXPECT_NE(cursed.find("、呪われている。"), std::string::npos) << cursed;
    case_flags[2] = TR3_TELEPORT | TR3_PERMA_CURSE;
    EXPECT_NE(powers_of(junk).find("永遠の呪いがかけられている。"), std::string::npos);
}

TEST_F(ObjectInfo, AnArtifactTellsEveryPowerAndItsActivation)
{
    const object_instance phial = artifact_object(1);   // a light: search, light, see invisible
    EXPECT_EQ(powers_of(phial), "それは探索能力を 2 増加させる。それは閃光への耐性を授ける。"
                                "それは周囲のダンジョンを照らす。それは透明なものを見る能力を授ける。"
                                "それは発動可能だ: イルミネーション : 10+d10 ターン毎。"
                                "それは四元素の攻撃では傷つかない。");

    // Before full identification the artifact may hide more; the hint comes last.
    object_instance partly = phial;
    // Only the full knowledge is taken away. IDENT_KNOWN stays set, so this is an identified
    // artifact and not an unknown one.
    partly.ident &= ~IDENT_FULLY_KNOWN;
    const std::string hinted = powers_of(partly);
    EXPECT_NE(hinted.find("それは隠された力を持っているかもしれない。"), std::string::npos) << hinted;

    char activation[160] = "";
    const object_instance wakefire = artifact_object(3);
    describe_activation(&wakefire, activation, sizeof activation);
    EXPECT_STREQ(activation, "生命力復活 : 450 ターン毎");
}

TEST_F(ObjectInfo, RingsAndDragonArmourHaveFixedActivations)
{
    char activation[160] = "";
    object_instance ring = known(object_of(TVAL_RING, 18), 0);
    describe_activation(&ring, activation, sizeof activation);
    EXPECT_STREQ(activation, "耐火 (20+d20ターン), ファイア・ボール (80) : 50+d50 ターン毎");

    object_instance mail = known(object_of(TVAL_DRAGON_ARMOR, 2), 0);
    // The expected wait of 225 is three quarters of the 300 given for the breath.
    mail.name2 = 19;   // a prism wyrm: N = 4, a time of three quarters
    activation[0] = '\0';
    describe_activation(&mail, activation, sizeof activation);
    EXPECT_STREQ(activation, "全耐性 (20+d20ターン), 万色のブレス (300) : 225+d225 ターン毎");

    object_instance shield = known(object_of(TVAL_DRAGON_SHIELD, 3), 0);
    shield.name2 = 28;
    activation[0] = '\0';
    describe_activation(&shield, activation, sizeof activation);
    EXPECT_STREQ(activation, "耐火 (10+d10ターン), 火炎のブレス (150) : 150+d150 ターン毎");

    object_instance plain = object_of(TVAL_SWORD, 8);
    // Emptied so that the shield's text cannot linger. The check then holds whether the call
    // writes an empty string or leaves the buffer alone.
    activation[0] = '\0';
    describe_activation(&plain, activation, sizeof activation);
    EXPECT_STREQ(activation, "");
}

TEST_F(ObjectInfo, TheBlowsOfAWeaponAreThoseTheCharacterWouldHaveWieldingIt)
{
    player->class_index = class_with_book(0);
    player->level = 30;
    // Maximum and current values are set alike, so no stat counts as drained when the bonuses are
    // computed.
    for (int stat = 0; stat < STAT_COUNT; stat++) player->stat_maximum[stat] = player->stat_current[stat] = 18 + 70;
    // The prediction is taken while the weapon is not yet wielded, then the weapon is put in hand
    // and the real bonuses are computed for comparison. The slot is emptied at the end of each
    // pass so the next prediction also starts with an empty hand.
    for (int sval : {1, 8, 12}) {
        SCOPED_TRACE(sval);
        object_instance weapon = known(object_of(TVAL_SWORD, sval), 0);
        const int promised = count_blows_with_weapon(&weapon, 0);
        inventory[INVENTORY_WEAPON] = weapon;
        recompute_bonuses();
        EXPECT_EQ(promised, player->blows);
        inventory[INVENTORY_WEAPON] = object_instance{};
    }
    object_instance feather = known(object_of(TVAL_SWORD, 1), 0);
    feather.weight = 0;
    EXPECT_GE(count_blows_with_weapon(&feather, 0), 1);   // no division by a weight of 0
}

TEST_F(ObjectInfo, WhatIsNotYetKnownIsOnlyNamed)
{
    object_instance potion = object_of(TVAL_POTION, 3);   // flavoured, unaware
    gathered.clear();
    // False means nothing was told beyond the name, which is what the missing line break confirms.
    EXPECT_FALSE(write_object_description(&potion));
    EXPECT_EQ(gathered.find("\n"), std::string::npos);   // the name line alone
    EXPECT_EQ(powers_of(potion), "");

    const object_instance phial = artifact_object(1);
    gathered.clear();
    EXPECT_TRUE(write_object_description(&phial));
    // A blank line and an indent of three spaces part the name from the description that follows
    // it.
    EXPECT_NE(gathered.find("\n\n   "), std::string::npos);
}

TEST_F(ObjectInfo, TheScreenTellsOfAnUnknownObjectAndWaitsForAKey)
{
    // The saved settings return here because this test reads the screen. With the gathering hook
    // still in place the text would go to the string instead.
    text_wrap_settings = saved_wrap;
    object_instance potion = object_of(TVAL_POTION, 3);
    // The key must be queued before the call, since the wait for it happens inside.
    keys(" ");
    show_object_info_screen(&potion);
    // Fatal on failure, because the first captured screen is indexed just below.
    ASSERT_EQ(screens_at_waits.size(), 1u);
    std::string shown;
    // Rows are joined with line breaks, so a phrase is found only if it stands whole within one
    // row.
    for (const std::string &row : screens_at_waits[0]) shown += row + "\n";
    EXPECT_NE(shown.find("このアイテムはまだ鑑定されていない。"), std::string::npos) << shown;
    EXPECT_NE(shown.find("[何かキーを押して下さい]"), std::string::npos);
    EXPECT_EQ(screen_push_depth, 0);

    // A plain object the player knows all about, of a kind without a description, has
    // nothing special.
    object_instance junk = known(object_of(TVAL_JUNK, 1), 0);
    // The kind table is shared by the whole suite, so its text offset is saved, zeroed for this
    // one call and put back before anything is checked.
    const std::uint32_t text = object_info[junk.kind].text;
    object_info[junk.kind].text = 0;
    keys(" ");
    show_object_info_screen(&junk);
    object_info[junk.kind].text = text;
    shown.clear();
    for (const std::string &row : screens_at_waits.back()) shown += row + "\n";
    EXPECT_NE(shown.find("このアイテムは特殊な能力を持っていないようだ。"), std::string::npos) << shown;

    // A book of the character's own realm asks for no key of its own: its spell list
    // follows, and the one key read there is the next command.
    player->class_index = class_with_book(TVAL_MAGIC_BOOK);
    const object_instance book = known(object_of(TVAL_MAGIC_BOOK, 0), 0);
    // Screens pile up through the test, so the book is judged by the increase: exactly one more
    // wait, not one for the description and another for the spell list.
    const std::size_t waited = screens_at_waits.size();
    keys("i");
    show_object_info_screen(&book);
    ASSERT_EQ(screens_at_waits.size(), waited + 1);
    EXPECT_EQ(screens_at_waits.back()[0], "(読書) コマンド:");
    EXPECT_EQ(player->next_command_key, 'i');
    // Cleared so that the pending command does not reach a later test.
    player->next_command_key = 0;
}

TEST_F(ObjectInfo, KnownPowersForTheDumpAreIndentedAndEndTheLine)
{
    const object_instance phial = artifact_object(1);
    gathered.clear();
    write_known_powers_text(&phial);
    // Fatal on failure, because asking an empty string for its last character is undefined.
    ASSERT_FALSE(gathered.empty());
    EXPECT_EQ(gathered.back(), '\n');
    EXPECT_EQ(text_wrap_settings.wrap_indent, 0);   // put back afterwards
    gathered.clear();
    const object_instance potion = object_of(TVAL_POTION, 3);
    write_known_powers_text(&potion);
    // With no known powers nothing at all is written, not even the closing line break.
    EXPECT_EQ(gathered, "");
}

}  // namespace
