// The monster recall: the text of a fixed race at three levels of knowledge against
// reviewed golden text (tests/golden/monster_recall.txt; TARNWELKIN_UPDATE_GOLDEN=1 to
// rewrite it after review), the sentences the recall's edge cases turn on, the knowledge
// tests, the stored memory left as it was, the word tables, and the heading, screen and
// visible-monster sub-window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/random.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "frontend/headless/headless_term.h"
#include "frontend/headless/headless_utf8.h"
#include "monsters/monster_list.h"
#include "monsters/monster_recall.h"
#include "monsters/monster_recall_tables.h"
#include "monsters/monsters_state.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "support/data_test_support.h"
#include "support/golden_files.h"
#include "world/world_state.h"

namespace {

// Checks what the monster recall writes, using a small set of races built in memory instead of the
// game's data files. The fixture points the game's global tables at its own arrays; a test then
// changes the stored memory, the options or a race and asks for the recall again. Sentence tests
// swap the text output hook for one that collects the pieces in a string, while the heading,
// screen and window tests read the rows of a headless terminal. Text is collected as CP932 and
// compared as UTF-8, so expected Japanese literals go through the same conversion.
enum race_index { R_NONE, R_WYRM, R_TOWN_DOG, R_SLUG, R_QUEEN, R_COUNT };

// The pieces of text the recall wrote, the coloured ones marked "{attr|text}".
std::string recalled;

// Stands in for the on-screen output hook. White text goes in bare and any other attribute is
// written as a number, so text in attribute 2 becomes "{2|text}" and a test can check wording and
// colour in one search.
void capture_text(byte attr, const char *text)
{
    if (attr == TEXT_ATTR_WHITE) {
        recalled += text;
    } else {
        recalled += "{" + std::to_string(attr) + "|" + text + "}";
    }
}

// Owns every table the recall reads. The globals hold bare pointers into these members, so they
// are valid only between SetUp and TearDown.
class MonsterRecall : public ::testing::Test {
protected:
    scoped_headless_terminal screen{80, 24};
    limits_entry limits{};
    std::vector<monster_entry> races = std::vector<monster_entry>(R_COUNT);
    std::vector<monster_memory> lore = std::vector<monster_memory>(R_COUNT);
    std::vector<monster_instance> monsters = std::vector<monster_instance>(8);
    // Both string pools start with a NUL, so offset 0 is an empty string. A race whose text is
    // left at 0, such as the queen, therefore has an empty description.
    std::string names = std::string(1, '\0');
    std::string texts = std::string(1, '\0');
    text_wrap_settings_record saved_wrap{};

    // Returns an offset and not a pointer, because the pool may move as it grows. The first name
    // lands at 1; "Ash wyrm" takes eight bytes and a NUL, so the next starts at 10.
    std::uint32_t add_name(const char *text)
    {
        const std::uint32_t at = static_cast<std::uint32_t>(names.size());
        names += text;
        names += '\0';
        return at;
    }

    void SetUp() override
    {
        *player = player_record{};
        player->level = 10;
        // Options are cleared before one is switched on, so no setting left by another test can
        // change the sentences.
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
        player_settings.option_bytes[OPT_show_details] = 1;
        random_state.quick_mode = 0;
        seed_random_state(77);

        // A deep, fast, spell-casting dragon that leads an escort and carries treasure.
        monster_entry &wyrm = races[R_WYRM];
        wyrm.name = add_name("Ash wyrm");
        wyrm.japanese_name = add_name("灰の古竜");
        // The offset must be taken before the text is appended, since it is the pool's size at
        // that moment.
        wyrm.text = static_cast<std::uint32_t>(texts.size());
        texts += "灰色の鱗に覆われた古い竜。翼の一振りで谷の霧を払う。";
        texts += '\0';
        wyrm.symbol = wyrm.shown_symbol = 'd';
        wyrm.color = wyrm.shown_color = 2;
        wyrm.level = 36;
        wyrm.speed = 120;
        wyrm.hit_dice = 30;
        wyrm.hit_sides = 10;
        wyrm.ac = 80;
        wyrm.sleep = 70;
        wyrm.vision = 20;
        wyrm.experience = 1200;
        wyrm.spell_percent = 20;
        wyrm.max_mana = 40;
        wyrm.spell_power = 42;
        wyrm.max_alive = 100;
        wyrm.flags[0] = RF1_FEMALE | RF1_ESCORTS | RF1_FORCE_MAXHP | RF1_DROP_2D2 | RF1_DROP_GOOD | RF1_ONLY_ITEM;
        wyrm.flags[1] = RF2_SMART | RF2_BASH_DOOR | RF2_KILL_BODY | RF2_TAKE_ITEM | RF2_REGENERATE | RF2_POWERFUL;
        wyrm.flags[2] = RF3_DRAGON | RF3_EVIL | RF3_HURT_COLD | RF3_IM_FIRE | RF3_IM_POIS | RF3_RES_NEXUS | RF3_NO_SLEEP |
                        RF3_NO_CONF;
        wyrm.flags[3] = RF4_SHRIEK | RF4_BOULDER | RF4_BRTH_FIRE | RF4_BRTH_POIS;
        wyrm.flags[4] = RF5_BALL_FIRE | RF5_BOLT_MANA;
        wyrm.flags[5] = RF6_BLINK | RF6_SCARE | RF6_WOUND;
        wyrm.flags[6] = RF7_S_KIN | RF7_S_DRAGON;
        wyrm.blows[0] = monster_blow{5, 1, 2, 8};    // claw to hurt
        wyrm.blows[1] = monster_blow{5, 1, 2, 8};
        wyrm.blows[2] = monster_blow{6, 16, 4, 10};  // bite to burn

        monster_entry &dog = races[R_TOWN_DOG];
        dog.name = add_name("Mongrel");
        dog.japanese_name = add_name("野良犬");
        dog.symbol = dog.shown_symbol = 'C';
        dog.color = dog.shown_color = 7;
        dog.speed = 110;
        dog.max_alive = 100;
        dog.flags[2] = RF3_ANIMAL;
        dog.blows[0] = monster_blow{6, 1, 1, 3};

        monster_entry &slug = races[R_SLUG];
        slug.name = add_name("Pale slug");
        slug.japanese_name = add_name("青白いナメクジ");
        slug.symbol = slug.shown_symbol = 'w';
        slug.color = slug.shown_color = 1;
        slug.level = 3;
        slug.speed = 90;
        slug.max_alive = 100;
        slug.flags[0] = RF1_NEVER_BLOW | RF1_RAND_50 | RF1_RAND_25;
        slug.flags[1] = RF2_CLOUD_SURROUND | RF2_MULTIPLY;
        slug.flags[3] = RF4_BRTH_POIS;
        // Replaces the colour 1 set above and leaves the shown colour at 1, which makes the slug
        // the one race here whose two colours differ.
        slug.color = 5;

        monster_entry &queen = races[R_QUEEN];
        queen.name = add_name("Vesmira, Queen of Moths");
        queen.japanese_name = add_name("蛾の女王ヴェスミラ");
        queen.symbol = queen.shown_symbol = 'I';
        queen.color = queen.shown_color = 10;
        queen.level = 20;
        queen.speed = 130;
        queen.max_alive = 1;
        queen.flags[0] = RF1_UNIQUE | RF1_QUESTOR | RF1_FEMALE;
        queen.blows[0] = monster_blow{2, 34, 0, 0};   // a touch that drains experience

        limits.monster_count = R_COUNT;
        game_limits = &limits;
        monster_info = races.data();
        // The pool pointers are taken only after the last name and text are added; an earlier
        // pointer could dangle once the string reallocates.
        monster_names = names.data();
        monster_texts = texts.data();
        monster_memory_table = lore.data();
        monster_list = monsters.data();
        // The mark is one past the last used slot and slot 0 is not used, so 1 means an empty
        // monster list.
        monster_high_mark = 1;

        // Saved before any recall runs, because recall_of changes the output hook and does not put
        // the earlier one back.
        saved_wrap = text_wrap_settings;
        recalled.clear();
    }

    void TearDown() override
    {
        text_wrap_settings = saved_wrap;
        // The arrays die with the fixture, so the globals are cleared to keep them from pointing
        // at freed memory.
        game_limits = nullptr;
        monster_info = nullptr;
        monster_names = nullptr;
        monster_texts = nullptr;
        monster_memory_table = nullptr;
        monster_list = nullptr;
        monster_high_mark = 1;
        *player = player_record{};
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
    }

    // The recall of the race as UTF-8, with its colours marked.
    static std::string recall_of(int race, bool brief = false)
    {
        // Each call starts from an empty string, so a result never holds text from the recall
        // before it.
        recalled.clear();
        text_wrap_settings.text_output_hook = capture_text;
        write_monster_recall(race, brief);
        text_wrap_settings.text_output_hook = emit_wrapped_on_screen;
        // Converted only once the whole text is collected. The colour marks are plain ASCII and
        // pass through unchanged.
        return convert_cp932_to_utf8(recalled);
    }

    // What a character of the line has seen of the wyrm over a few fights.
    void learn_some_of_the_wyrm()
    {
        // Leaves deliberate gaps. Five kills are below the eight that reveal a level 36 race's
        // armour, 31 casts are just enough for a rough chance, the second claw is unseen, and
        // nothing of the sixth flag word is learned, so fear and wounds stay unknown.
        monster_memory &l = lore[R_WYRM];
        l.sightings = 12;
        l.kills_this_life = 2;
        l.kills_all_lives = 5;
        l.deaths_caused = 1;
        l.wakes_seen = 9;
        l.casts_seen = 31;
        l.blows_seen[0] = 40;
        l.blows_seen[2] = 3;
        l.most_items_dropped = 3;
        l.learned[1] = RF2_BASH_DOOR | RF2_SMART;
        l.learned[2] = RF3_IM_FIRE | RF3_HURT_COLD;
        l.learned[3] = RF4_BRTH_FIRE | RF4_SHRIEK;
        l.learned[4] = RF5_BALL_FIRE;
        l.learned[6] = RF7_S_KIN;
    }
};

TEST_F(MonsterRecall, RecallOfAFixedRaceAtThreeLevelsOfKnowledgeMatchesTheGoldenText)
{
    std::string text = "== Ash wyrm: never met ==\n" + recall_of(R_WYRM);
    // The three recalls build on one another, so their order matters: the blank memory must be
    // read before this call fills it, and cheat_know comes last because it shows everything.
    learn_some_of_the_wyrm();
    text += "== Ash wyrm: met and fought ==\n" + recall_of(R_WYRM);
    player_settings.option_bytes[OPT_cheat_know] = 1;
    text += "== Ash wyrm: everything (cheat_know) ==\n" + recall_of(R_WYRM);

    expect_matches_golden_file("monster_recall.txt", text);
}

// Does the recall's text hold the piece (UTF-8 both)?
::testing::AssertionResult holds(const std::string &text, const std::string &piece)
{
    if (text.find(piece) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << piece << "\" not in: " << text;
}

std::string utf8(const char *cp932) { return convert_cp932_to_utf8(cp932); }

TEST_F(MonsterRecall, EdgeCasesOfTheSentences)
{
    // A town race reads its home without any kill knowledge.
    EXPECT_TRUE(holds(recall_of(R_TOWN_DOG), utf8("は{2|町に住み}、{5|普通の速さで}動いている。")));
    // A slow race has no speed words; erratic moves and a known cloud and breeding are told.
    lore[R_SLUG].learned[0] = RF1_RAND_50 | RF1_RAND_25 | RF1_NEVER_BLOW;
    lore[R_SLUG].learned[1] = RF2_CLOUD_SURROUND | RF2_MULTIPLY;
    const std::string slug = recall_of(R_SLUG);
    EXPECT_TRUE(holds(slug, utf8("このモンスターはかなり不規則に、かつ動いている。")));
    EXPECT_TRUE(holds(slug, utf8("それは爆発的に増殖する。それは有毒ガスに包まれている。")));
    EXPECT_TRUE(holds(slug, utf8("それは物理的な攻撃方法を持たない。")));
    // A unique that killed one of the line and still lives; the quest foe's line.
    lore[R_QUEEN].deaths_caused = 2;
    const std::string queen = recall_of(R_QUEEN);
    EXPECT_TRUE(holds(queen, utf8("彼女はあなたの先祖を 2 人葬っているのに、まだ仇討ちを果たしていない。")));
    EXPECT_TRUE(holds(queen, utf8("あなたはこのモンスターを殺したいという強い欲望を感じている...")));
    // No more of the unique may live, which is how the recall knows it is dead. The deaths it
    // caused are cleared too, so the sentence is the one for a foe that killed nobody of the line.
    races[R_QUEEN].max_alive = 0;
    lore[R_QUEEN].deaths_caused = 0;
    EXPECT_TRUE(holds(recall_of(R_QUEEN), utf8("あなたはこの仇敵をすでに葬り去っている。")));
    // A death of the line without any kill back, in the never-killed colour.
    lore[R_TOWN_DOG].deaths_caused = 1;
    EXPECT_TRUE(holds(recall_of(R_TOWN_DOG), utf8("葬っている{4|が、まだそれを倒したことはない。}")));
    // Depth in feet.
    lore[R_WYRM].kills_all_lives = 1;
    player_settings.option_bytes[OPT_depth_in_feet] = 1;
    // Level 36 at 50 feet a level gives 1800 feet.
    EXPECT_TRUE(holds(recall_of(R_WYRM), utf8("{2|通常地下 1800 フィートで出現し}")));
}

TEST_F(MonsterRecall, CastChanceIsRoughUntilManyCastsAreSeen)
{
    struct chance_case {
        int casts, percent;
        const char *shown;   // nothing when no chance is told
    };
    // The told chance closes in on the real one as casts add up. At 31 casts, 20 is told as 26 and
    // 21 as 15; at 74 casts 20 is told as 22, and at 75 casts 21 is exact. The ends of the range,
    // 1 and 100, are told unchanged even at 40 casts.
    const chance_case cases[] = {
        {30, 20, nullptr}, {31, 20, "(確率:26%)"}, {31, 21, "(確率:15%)"}, {74, 20, "(確率:22%)"},
        {75, 21, "(確率:21%)"}, {40, 1, "(確率:1%)"}, {40, 99, "(確率:93%)"}, {40, 100, "(確率:100%)"},
    };
    // One learned spell gives the recall a spell sentence to put the chance in. Kills stay at
    // zero, so only the casts seen decide how exact it is.
    lore[R_WYRM].learned[4] = RF5_BALL_FIRE;
    for (const chance_case &k : cases) {
        lore[R_WYRM].casts_seen = static_cast<byte>(k.casts);
        races[R_WYRM].spell_percent = static_cast<byte>(k.percent);
        const std::string text = recall_of(R_WYRM);
        if (k.shown) {
            EXPECT_TRUE(holds(text, utf8(k.shown))) << k.casts << " casts, " << k.percent << "%";
        } else {
            // Searches for the word alone, so a chance of any value would fail the case.
            EXPECT_FALSE(holds(text, utf8("確率"))) << k.casts << " casts";
        }
    }
}

TEST_F(MonsterRecall, ManaAndPowerAreToldOnceEnoughOfTheRaceWereKilled)
{
    lore[R_WYRM].learned[4] = RF5_BALL_FIRE;
    lore[R_WYRM].kills_all_lives = 7;   // 304 / (36 + 4) = 7: not yet
    EXPECT_FALSE(holds(recall_of(R_WYRM), "MP:"));
    lore[R_WYRM].kills_all_lives = 8;
    // No casts are seen yet, so the bracket opens with a space and the mana. With 80 casts, below,
    // the exact chance comes first in the same bracket.
    EXPECT_TRUE(holds(recall_of(R_WYRM), utf8("ることがある( MP:40, パワー:42)。")));
    lore[R_WYRM].casts_seen = 80;
    EXPECT_TRUE(holds(recall_of(R_WYRM), utf8("ることがある(確率:20%,  MP:40, パワー:42)。")));
}

TEST_F(MonsterRecall, KnowledgeThresholds)
{
    // Armour: more kills than 304 / (level + 4); uniques sooner.
    EXPECT_FALSE(knows_monster_armour(R_WYRM, 7));
    EXPECT_TRUE(knows_monster_armour(R_WYRM, 8));
    // A unique's level counts as five quarters of itself, so level 20 enters the sum as 25.
    EXPECT_FALSE(knows_monster_armour(R_QUEEN, 4));   // 304 / 24 = 12, but 304 / (25 + 38) = 4
    EXPECT_TRUE(knows_monster_armour(R_QUEEN, 5));
    // The kills must exceed the quotient, not just reach it: 304 / 4 is 76, so 76 kills are too
    // few and 77 are enough.
    EXPECT_FALSE(knows_monster_armour(R_TOWN_DOG, 76));   // level 0: 304 / 4
    EXPECT_TRUE(knows_monster_armour(R_TOWN_DOG, 77));
    // R_COUNT is one past the last race, and such a number is refused however many kills are
    // given.
    EXPECT_FALSE(knows_monster_armour(R_COUNT, 1000));
    // A blow's damage: 80 x min(dice x sides, 100) against the blows seen x (level + 4).
    monster_memory seen{};
    seen.blows_seen[0] = 31;   // 80 x 16 = 1280 against 31 x 40 = 1240
    EXPECT_FALSE(knows_blow_damage(R_WYRM, &seen, 0));
    // 33 x 40 = 1320 passes 1280. The 16 is the most a 2d8 claw can do, and the 40 is level 36
    // plus 4.
    seen.blows_seen[0] = 33;
    EXPECT_TRUE(knows_blow_damage(R_WYRM, &seen, 0));
    // The count for blow 0 is now high enough, so these two refusals come from the blow number and
    // from the missing memory.
    EXPECT_FALSE(knows_blow_damage(R_WYRM, &seen, 4));
    EXPECT_FALSE(knows_blow_damage(R_WYRM, nullptr, 0));
}

TEST_F(MonsterRecall, EverythingShownUnderCheatKnowLeavesTheStoredMemoryAsItWas)
{
    learn_some_of_the_wyrm();
    const monster_memory before = lore[R_WYRM];
    player_settings.option_bytes[OPT_cheat_know] = 1;
    const std::string text = recall_of(R_WYRM);
    // Fear was never learned above, so it can only come from cheat_know.
    EXPECT_TRUE(holds(text, utf8("{12|恐怖}の呪文を唱え")));
    // 300 is 30 dice of 10 sides, told as a full total because the race has RF1_FORCE_MAXHP.
    EXPECT_TRUE(holds(text, utf8("AC80 の防御力と 300 の体力がある。")));
    EXPECT_EQ(std::memcmp(&before, &lore[R_WYRM], sizeof before), 0);
    // The brief form tells everything but the kills, the experience and the armour.
    player_settings.option_bytes[OPT_cheat_know] = 0;
    // With cheat_know off again, whatever is told beyond the learned facts comes from the brief
    // form itself.
    const std::string brief = recall_of(R_WYRM, true);
    EXPECT_FALSE(holds(brief, utf8("葬っている")));
    EXPECT_FALSE(holds(brief, utf8("ポイントの経験")));
    EXPECT_FALSE(holds(brief, utf8("防御力")));
    // The wound spell is not learned either. Its spell power of 42 falls in the top band, which
    // starts at 35.
    EXPECT_TRUE(holds(brief, utf8("{12|瀕死傷}")));
}

TEST_F(MonsterRecall, WordTablesAreWhole)
{
    for (const recall_flag_word &entry : recall_spell_words) {
        // A zero bit could never match a learned flag, so such a row would be dead.
        EXPECT_NE(entry.bit, 0u);
        // Powers 0 and 255 lie at the two ends of the byte range, so the lowest and the highest
        // band must both have a word.
        EXPECT_STRNE(pick_recall_power_word(entry, 0), "");
        EXPECT_STRNE(pick_recall_power_word(entry, 255), "");
    }
    for (const recall_summon_word &entry : recall_summon_words) EXPECT_NE(entry.bit, 0u);
    // Starts at 1 because 0 stands for no blow. The table must have a null verb for exactly the
    // methods named here, so a row added or moved fails on its own number.
    for (int method = 1; method < RECALL_METHOD_COUNT; method++) {
        const bool verbless = method == 9 || method == 20 || method >= 23;
        EXPECT_EQ(recall_method_verbs[method] == nullptr, verbless) << method;
    }
    for (int effect = 1; effect < RECALL_EFFECT_COUNT; effect++) EXPECT_NE(recall_effect_texts[effect], nullptr) << effect;
    // Two rows are checked by their wording, because a table shifted by one place could still be
    // free of nulls.
    EXPECT_EQ(utf8(recall_effect_texts[30]), utf8("全ステータスを減少させる"));
    EXPECT_EQ(utf8(recall_effect_texts[34]), utf8("経験値を減少(80d6+)させる"));
    // The wound spell's five bands.
    const recall_flag_word *wound = nullptr;
    // Flag words count from 0 at RF1, so 5 is RF6. The bit alone is not enough, as the same bit
    // value means another spell in another word.
    for (const recall_flag_word &entry : recall_spell_words)
        if (entry.flag_word == 5 && entry.bit == RF6_WOUND) wound = &entry;
    // Stops the test here if the row is missing, since the loop below dereferences the pointer.
    ASSERT_NE(wound, nullptr);
    const struct {
        int power;
        const char *word;
    } bands[] = {{3, "軽傷"}, {4, "負傷"}, {19, "重傷"}, {20, "致命傷"}, {34, "致命傷"}, {35, "瀕死傷"}};
    // The powers stand on both sides of the steps at 4, 20 and 35, so moving one of these limits
    // by one changes a word.
    for (const auto &b : bands) EXPECT_STREQ(pick_recall_power_word(*wound, b.power), b.word) << b.power;
}

TEST_F(MonsterRecall, ScreenShowsTheRecallUnderItsHeading)
{
    show_monster_recall(R_QUEEN);
    EXPECT_EQ(read_wanted_row(0), std::string("蛾の女王ヴェスミラ ('I')/('I'):"));
    // No kills to tell of a living unique, an empty description, then what it is.
    EXPECT_EQ(read_wanted_row(1), std::string());
    // rfind with position 0 can only match at the start, so this asks whether the row begins with
    // these words.
    EXPECT_EQ(read_wanted_row(2).rfind("このモンスターは", 0), 0u) << read_wanted_row(2);
    // The recall's own text output is put back for whoever wrote before it.
    EXPECT_EQ(text_wrap_settings.text_output_hook, saved_wrap.text_output_hook);

    // The option switches the heading to the English name with its article. It overwrites the
    // longer row above, so the exact comparison also shows that the old end was erased.
    player_settings.option_bytes[OPT_english_monster] = 1;
    write_monster_recall_heading(R_WYRM);
    EXPECT_EQ(read_wanted_row(0), std::string("The Ash wyrm ('d')/('d'):"));
    byte attr = 0;
    char ch = 0;
    // Column 15 holds the first symbol: "The Ash wyrm" fills columns 0 to 11, then come a space, a
    // bracket and a quote. It must be drawn in the race's own colour, 2.
    query_cell(15, 0, &attr, &ch);
    EXPECT_EQ(ch, 'd');
    EXPECT_EQ(attr, 2);
}

TEST_F(MonsterRecall, VisibleMonsterWindowListsEachRaceOnceWithItsCount)
{
    const struct {
        int race;
        byte visible;
        std::int16_t mimic;
    } placed[] = {{R_WYRM, 1, 0}, {R_TOWN_DOG, 1, 0}, {R_WYRM, 1, 0}, {R_SLUG, 0, 0}, {R_TOWN_DOG, 1, 5}};
    // Filling starts at slot 1. Five monsters leave m at 6, which is the high mark the list needs,
    // one past the last.
    int m = 1;
    for (const auto &p : placed) {
        monsters[m].race = static_cast<std::int16_t>(p.race);
        monsters[m].visible = p.visible;
        monsters[m].mimic_kind = p.mimic;
        m++;
    }
    monster_high_mark = static_cast<std::int16_t>(m);
    // Leftover text on a row the list does not reach; the last check below proves that the whole
    // window is cleared.
    draw_text("old text", 5, 0);
    list_visible_monsters_in_window();
    EXPECT_EQ(read_wanted_row(0), std::string("灰の古竜 ('d')/('d'):[2]"));
    // Two dogs are placed and visible, but the one with a mimic kind is left out of the count. The
    // unseen slug gets no row at all.
    EXPECT_EQ(read_wanted_row(1), std::string("野良犬 ('C')/('C'):[1]"));
    EXPECT_EQ(read_wanted_row(2), std::string());
    EXPECT_EQ(read_wanted_row(5), std::string());
}

}  // namespace
