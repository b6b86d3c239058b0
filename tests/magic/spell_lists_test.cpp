// The spell lists: failure and beam chances, which spells may be cast or learnt, the
// books' slots, the names and info texts, the spell table, the book's window and menu,
// and the chooser with its keys and repeats.
#include "magic/spell_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/repeat_queue.h"
#include "core/terminal.h"
#include "support/spell_test_support.h"

namespace {

using spell_test::KIND_MAGIC_BOOK;
using spell_test::KIND_PRAYER_BOOK;

// Adds to the caster fixture a way to read colours, which the table uses, next to its texts, to
// mark what the character knows of a spell.
class SpellLists : public spell_test::CasterFixture {
protected:
    // The colour of the cell at row y, column x of the screen as drawn.
    static int color_at(int y, int x)
    {
        byte attr = 0;
        char ch = 0;
        // query_cell takes the column first, the reverse of this helper's own row and column.
        query_cell(x, y, &attr, &ch);
        return attr;
    }
};

// --- chances ---

TEST_F(SpellLists, FailureFollowsLevelStatManaWeaponAndStun)
{
    // The spell is of level 5 with base 40. Each level above takes off 3 and row 12 another 2: 40
    // - 30 - 2 = 8, then raised to 9. The weapon's 25 joins before the floor, giving 8 + 25 = 33
    // and not 34. Stun joins after it: at level 25 the sum is below 0, is raised to 0, and only
    // then gets 15 or 25. The cap of 95 comes last.
    struct failure_case {
        const char *what;
        int level, row, mana;
        std::uint32_t flags;
        bool unsuitable;
        int stun, expected;
    } cases[] = {
        {"at the spell's level", 5, 12, 50, 0, false, 0, 38},            // 40 - 2
        {"ten levels above", 15, 12, 50, 0, false, 0, 9},                 // 8, raised to the row's floor
        {"floor of 5", 25, 37, 50, 0, false, 0, 5},
        {"no floor", 25, 37, 50, CF_ZERO_FAIL, false, 0, 0},
        {"five mana short", 5, 12, 3, 0, false, 0, 63},                  // + 5 per point
        {"unsuitable weapon", 15, 12, 50, 0, true, 0, 33},
        {"light stun", 25, 37, 50, CF_ZERO_FAIL, false, 10, 15},
        {"heavy stun", 25, 37, 50, CF_ZERO_FAIL, false, 51, 25},
        {"never above 95", 5, 0, 0, 0, true, 200, 95},
    };
    for (const failure_case &c : cases) {
        become(TVAL_MAGIC_BOOK, c.flags);
        // The cost of 8 is what makes 3 mana five points short: 38 + 5 x 5 = 63.
        job.spells[0] = {5, 8, 40, 1};
        player->level = static_cast<std::int16_t>(c.level);
        player->stat_index[STAT_INT] = static_cast<std::int16_t>(c.row);
        player->mana = static_cast<std::int16_t>(c.mana);
        player->weapon_unsuitable = c.unsuitable;
        player->timed_effects[TIMED_STUN] = static_cast<std::int16_t>(c.stun);
        EXPECT_EQ(compute_spell_failure(0), c.expected) << c.what;
    }

    // No realm, or no such spell: it can only fail.
    EXPECT_EQ(compute_spell_failure(-1), 100);
    // 100 lies above the cap of 95, so a spell that cannot be cast at all is told apart from the
    // worst chance of a real one.
    EXPECT_EQ(compute_spell_failure(REALM_SPELL_COUNT), 100);
    become(0, 0);
    EXPECT_EQ(compute_spell_failure(0), 100);
}

TEST_F(SpellLists, ASpellIsCastOnceLearntAndLearntOnlyBefore)
{
    job.spells[3].level = 10;
    job.spells[4].level = SPELL_NOT_AVAILABLE;
    // Equal to the level of spell 3, so the cases also show that the limit itself is enough; level
    // 9 is tried after them.
    player->level = 10;
    // The two results are the answers of can_use_spell with true, may it be cast, and with false,
    // may it be learnt. A forgotten spell gets no to both.
    struct use_case {
        int spell;
        std::uint8_t bits;
        bool cast, study;
    } cases[] = {
        {3, 0, false, true},
        {3, SPELL_LEARNED, true, false},
        {3, SPELL_LEARNED | SPELL_CAST_ONCE, true, false},
        {3, SPELL_FORGOTTEN, false, false},
        {4, 0, false, false},   // never for this class
    };
    for (const use_case &c : cases) {
        // Overwrites all the bits of the spell, so nothing carries over from the case before.
        player->spell_state_bits[c.spell] = c.bits;
        EXPECT_EQ(can_use_spell(c.spell, true), c.cast) << c.spell << " " << int(c.bits);
        EXPECT_EQ(can_use_spell(c.spell, false), c.study) << c.spell << " " << int(c.bits);
    }
    player->level = 9;
    // The last case for spell 3 left it forgotten, which would refuse the cast by itself. It is
    // marked learnt again so that only the level can be the reason.
    player->spell_state_bits[3] = SPELL_LEARNED;
    EXPECT_FALSE(can_use_spell(3, true));   // below the spell's level
    for (int spell : {-1, REALM_SPELL_COUNT, 1000}) EXPECT_FALSE(can_use_spell(spell, false)) << spell;
}

TEST_F(SpellLists, ABeamingClassBeamsAtItsLevelOthersAtHalf)
{
    player->level = 30;
    become(TVAL_MAGIC_BOOK, 0);
    // Half of level 30 is 15, against the full 30 for a beaming class. The missile takes 10 off
    // either: 15 - 10 = 5 and 30 - 10 = 20.
    EXPECT_EQ(compute_bolt_beam_percent(), 15);   // a magic missile beams 5 times in 100
    become(TVAL_MAGIC_BOOK, CF_BEAM);
    EXPECT_EQ(compute_bolt_beam_percent(), 30);   // and 20 times
}

// --- books, names and info ---

TEST_F(SpellLists, BookSlotsNameSpellsOnlyInsideTheTables)
{
    const object_instance arcane = book_of(TVAL_MAGIC_BOOK, 3);
    EXPECT_EQ(get_spell_in_book_slot(&arcane, 6), 64);
    // Slot 7 is a valid slot that this book leaves empty, and it gives the same -1 as a slot
    // outside the table.
    EXPECT_EQ(get_spell_in_book_slot(&arcane, 7), -1);
    const object_instance divine = book_of(TVAL_PRAYER_BOOK, 4);
    EXPECT_EQ(get_spell_in_book_slot(&divine, 0), 52);
    int spells[SPELL_BOOK_SLOTS];
    EXPECT_EQ(list_book_spells(&divine, spells), 7);
    // Seven spells from 52 on would end at 58 if the numbers ran on without a gap. The last is 57,
    // so a slot has to be looked up and cannot be reckoned from the first spell.
    EXPECT_EQ(spells[6], 57);

    for (int slot : {-1, SPELL_BOOK_SLOTS, 200}) EXPECT_EQ(get_spell_in_book_slot(&arcane, slot), -1) << slot;
    object_instance odd = arcane;
    // One past the last book, so the book table must not be read with it.
    odd.sval = SPELL_BOOK_COUNT;
    EXPECT_EQ(get_spell_in_book_slot(&odd, 0), -1);
    EXPECT_EQ(list_book_spells(&odd, spells), 0);
    // An object that is no spell book, and below it no object at all, give -1 as well.
    odd = make_object(fight_world::KIND_DAGGER);
    EXPECT_EQ(get_spell_in_book_slot(&odd, 0), -1);
    EXPECT_EQ(get_spell_in_book_slot(nullptr, 0), -1);
}

TEST_F(SpellLists, NamesInJapaneseOrEnglishAndNothingOutsideTheRealms)
{
    EXPECT_STREQ(get_spell_name(TVAL_MAGIC_BOOK, 0), "マジック・ミサイル");
    EXPECT_STREQ(get_spell_name(TVAL_MAGIC_BOOK, 64), "大量鑑定");
    EXPECT_STREQ(get_spell_name(TVAL_PRAYER_BOOK, 0), "邪悪存在感知");
    EXPECT_STREQ(get_spell_name(TVAL_PRAYER_BOOK, 58), "大量鑑定");
    // An unused entry inside the prayer table has a placeholder name, while a number past its end
    // gives an empty string. Callers get a string to print in both cases.
    EXPECT_STREQ(get_spell_name(TVAL_PRAYER_BOOK, 61), "(空白)");
    EXPECT_STREQ(get_spell_name(TVAL_PRAYER_BOOK, 64), "");
    set_option(OPT_english_others, true);
    EXPECT_STREQ(get_spell_name(TVAL_MAGIC_BOOK, 17), "Wonder");
    EXPECT_STREQ(get_spell_name(TVAL_PRAYER_BOOK, 63), "(blank)");
    // Switched back before the checks outside the realms; a sword's tval is no realm and has no
    // names in either language.
    set_option(OPT_english_others, false);
    EXPECT_STREQ(get_spell_name(TVAL_SWORD, 0), "");
    EXPECT_STREQ(get_spell_name(TVAL_MAGIC_BOOK, -1), "");
    EXPECT_STREQ(get_spell_name(TVAL_PRAYER_BOOK, REALM_SPELL_COUNT), "");
}

TEST_F(SpellLists, InfoTellsTheNumbersOfTheCharactersLevel)
{
    // The missile's dice grow by one for every five levels after the first: 3 at level 1, and 3 +
    // 29 / 5 = 8 at level 30. CF_BLESS_WEAPON raises the fixed part of two prayers, 15 against 10
    // at level 30 and 60 against 50 at level 40.
    struct info_case {
        int realm, spell, level;
        std::uint32_t flags;
        const char *expected;
    } cases[] = {
        {TVAL_MAGIC_BOOK, 0, 1, 0, " 損傷:3d4"},
        {TVAL_MAGIC_BOOK, 0, 30, 0, " 損傷:8d4"},
        {TVAL_MAGIC_BOOK, 1, 30, 0, ""},
        {TVAL_MAGIC_BOOK, 10, 1, 0, " 損傷:3d6"},        // no fewer dice below level 5
        {TVAL_MAGIC_BOOK, 14, 20, 0, " 範囲:100"},
        {TVAL_MAGIC_BOOK, 29, 20, 0, " 期間:20+d20"},
        {TVAL_MAGIC_BOOK, 43, 40, 0, " 損傷:50x4"},
        {TVAL_MAGIC_BOOK, 44, 40, 0, " 損傷:40+40d7"},
        {TVAL_MAGIC_BOOK, 63, 40, 0, " 損傷:380"},
        {TVAL_PRAYER_BOOK, 6, 30, CF_BLESS_WEAPON, " 15+2d4"},
        {TVAL_PRAYER_BOOK, 6, 30, 0, " 10+2d4"},
        {TVAL_PRAYER_BOOK, 17, 40, CF_BLESS_WEAPON, " 60+3d6"},
        {TVAL_PRAYER_BOOK, 17, 40, 0, " 50+3d6"},
        {TVAL_PRAYER_BOOK, 20, 10, 0, " 期間:30+d25"},
        {TVAL_PRAYER_BOOK, 41, 10, 0, " 損傷:d40"},
        {TVAL_PRAYER_BOOK, 53, 10, 0, " 範囲:80"},
        {TVAL_PRAYER_BOOK, 64, 10, 0, ""},
        {TVAL_PRAYER_BOOK, 70, 10, 0, ""},
    };
    for (const info_case &c : cases) {
        become(c.realm, c.flags);
        player->level = static_cast<std::int16_t>(c.level);
        // Filled beforehand, so a spell without numbers has to write an empty string; leaving the
        // buffer alone would show up as junk.
        char info[40] = "junk";
        get_spell_info_text(c.realm, c.spell, info, sizeof info);
        EXPECT_STREQ(info, c.expected) << c.realm << ":" << c.spell;
    }
}

// --- the table ---

TEST_F(SpellLists, TheTableShowsLevelManaFailureAndWhatTheCharacterKnows)
{
    player->level = 10;
    player->stat_index[STAT_INT] = 12;   // failure less 2, never below 9
    // Without CF_ZERO_FAIL the floor of the stat row applies, which the first line of the table
    // depends on.
    job.flags = 0;
    // With the character at level 10 the failures work out as 22 - 27 - 2, raised to 9; 30 - 15 -
    // 2 = 13; 24 - 3 - 2 = 19; 26 + 3 - 2 = 27, as spell 3 is one level too high; and 25 - 3 - 2 =
    // 20.
    job.spells[0] = {1, 1, 22, 4};
    job.spells[1] = {5, 2, 30, 4};
    job.spells[2] = {9, 3, 24, 4};
    job.spells[3] = {11, 5, 26, 4};
    job.spells[4] = {9, 3, 25, 4};
    job.spells[5] = {SPELL_NOT_AVAILABLE, 0, 0, 0};
    // Together with the levels above this gives each spell a state of its own: known and cast,
    // known but not cast, forgotten, too hard, open to learning, and unavailable to the class.
    learn(0);
    learn(1, false);
    player->spell_state_bits[2] = SPELL_FORGOTTEN;
    const int spells[] = {0, 1, 2, 3, 4, 5};
    // The heading takes row 1 and the six spells rows 2 to 7, so this text stands in the first row
    // below the list and must be wiped.
    draw_text_clear_rest("old text", 8, 20);
    draw_spell_table(spells, 6, 1, 20);

    EXPECT_EQ(row(1), std::string(25, ' ') + "名前" + std::string(26, ' ') + "Lv   MP 失率 効果");
    const struct {
        int y;
        std::string text;
        int color;
    } lines[] = {
        {2, "  a) マジック・ミサイル             1    1   9% 損傷:4d4", ATTR_WHITE},
        {3, "  b) モンスター感知                 5    2  13% 未経験", ATTR_LIGHT_GREEN},
        {4, "  c) フェイズ・ドア                 9    3  19% 忘却", ATTR_YELLOW},
        {5, "  d) ライト・エリア                11    5  27% 困難", ATTR_RED},
        {6, "  e) 財宝感知                       9    3  20% 未知", ATTR_LIGHT_BLUE},
        {7, "  f) (判読不能)", ATTR_LIGHT_DARK},
    };
    for (const auto &line : lines) {
        EXPECT_EQ(row(line.y), std::string(20, ' ') + line.text) << line.y;
        // The table starts at column 20 and indents by two, so column 22 holds the letter of the
        // line.
        EXPECT_EQ(color_at(line.y, 22), line.color) << line.y;
    }
    EXPECT_EQ(row(8), "");   // the row after the list is cleared
}

TEST_F(SpellLists, TheBookWindowShowsTheKindAndForItsRealmTheSpells)
{
    show_book_in_window(KIND_MAGIC_BOOK);
    EXPECT_NE(row(0).find("初級魔術"), std::string::npos) << row(0);
    EXPECT_NE(row(2).find("名前"), std::string::npos);
    EXPECT_NE(row(3).find("a) マジック・ミサイル"), std::string::npos);

    // Another realm's book shows its name only; no kind, or one past the table, nothing.
    show_book_in_window(KIND_PRAYER_BOOK);
    EXPECT_NE(row(0).find("初級祈祷"), std::string::npos);
    // Row 2 held the heading of the magic book's table a moment ago, so this also shows that the
    // window was cleared first.
    EXPECT_EQ(row(2), "");
    for (int kind : {0, 100000}) {
        show_book_in_window(kind);
        // All 24 rows are looked at, because a name left over from the book before would otherwise
        // pass unseen.
        for (int y = 0; y < 24; y++) EXPECT_EQ(row(y), "") << kind << " row " << y;
    }
}

TEST_F(SpellLists, TheBookMenuTakesOneKeyAsTheNextCommand)
{
    const object_instance book = book_of(TVAL_MAGIC_BOOK, 0);
    keys("m");
    show_book_spell_menu(&book);
    ASSERT_FALSE(screen_test.rows_at_waits.empty());
    EXPECT_EQ(prompts().back(), "(読書) コマンド:");
    EXPECT_EQ(player->next_command_key, 'm');
    EXPECT_EQ(player->recall_kind, KIND_MAGIC_BOOK);
    // Depth 0 means that the screen saved for the menu was taken back once for each time it was
    // saved.
    EXPECT_EQ(screen_push_depth, 0);
    EXPECT_EQ(row(2).find("マジック・ミサイル"), std::string::npos);   // the map is back

    key(ESCAPE_KEY);
    show_book_spell_menu(&book);
    // Escape is turned into 0, which also clears the m kept from the first call, so no old command
    // is run.
    EXPECT_EQ(player->next_command_key, 0);
}

// --- the chooser ---

class SpellChooser : public SpellLists {
protected:
    // The first magic book, from which SetUp makes spells 0 and 1 castable and leaves spell 2
    // above the character's level.
    object_instance book{};

    void SetUp() override
    {
        SpellLists::SetUp();
        book = book_of(TVAL_MAGIC_BOOK, 0);
        learn(0);
        learn(1);
        job.spells[2].level = 20;   // not yet
    }

    // Asks for a spell to cast; false in the last place would ask for one to learn. The book is
    // handed in, so the keys of these tests start at the spell prompt.
    int choose() { return choose_spell_from_book(&book, "唱える", true); }
};

TEST_F(SpellChooser, ALetterPicksTheSpellAndIsKeptForTheRepeat)
{
    keys("b");
    EXPECT_EQ(choose(), 1);
    EXPECT_EQ(prompts().back(), "(呪文 a-i, '*'で一覧, ESCで中断) どの呪文を唱えますか?");
    ASSERT_GE(repeat_queue.count, 1);
    // The queue keeps the spell number, not the letter typed, so a repeat can be checked against
    // the book again.
    EXPECT_EQ(repeat_queue.values[repeat_queue.count - 1], 1);

    key(ESCAPE_KEY);
    EXPECT_EQ(choose(), -1);
}

TEST_F(SpellChooser, AnUpperCaseLetterAsksFirstAndANoKeepsThePromptOpen)
{
    // B asks for confirmation and n turns it down, then A asks again and y accepts. That makes
    // four prompts: list, question, list, question.
    keys("BnA");
    key('y');
    EXPECT_EQ(choose(), 0);
    const std::vector<std::string> &asked = prompts();
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[1], "モンスター感知(MP1, 失敗率0%)を唱えますか? [y/n]");
    EXPECT_EQ(asked[2].rfind("(呪文 a-i", 0), 0u);   // asked again after the no
}

TEST_F(SpellChooser, KeysOutsideTheListRingAndUnusableSpellsAreRefused)
{
    // z lies outside a-i, and c is a spell above the character's level. Neither ends the prompt,
    // so an escape is needed to leave it.
    keys("zc");
    key(ESCAPE_KEY);
    EXPECT_EQ(choose(), -1);
    EXPECT_TRUE(said("無効なキーです！"));
    EXPECT_TRUE(said("その呪文を唱えることはできません。"));
    EXPECT_EQ(screen_test.bells, 0);   // the bell itself only with "ring_bell"
}

TEST_F(SpellChooser, ABookWithoutAUsableSpellAsksNothing)
{
    const object_instance later = book_of(TVAL_MAGIC_BOOK, 8);
    // -2 says that the book has nothing to offer, as against -1 for a choice the player broke off.
    EXPECT_EQ(choose_spell_from_book(&later, "唱える", true), -2);
    EXPECT_TRUE(prompts().empty());
    // The unknown spells of the first book may be learnt, and only they.
    keys("c");
    // Raised to the level of spell 2, which makes it learnable; a and b are already known and are
    // no choices here.
    player->level = 20;
    // The verb is given in its plain form and the prompt turns it into the polite one: 学ぶ becomes
    // 学びます, as 唱える became 唱えます above.
    EXPECT_EQ(choose_spell_from_book(&book, "学ぶ", false), 2);
    EXPECT_EQ(prompts().back(), "(呪文 a-i, '*'で一覧, ESCで中断) どの呪文を学びますか?");
}

TEST_F(SpellChooser, TheTableIsShownOnAskOrAtOnceWithTheOption)
{
    keys("*");
    key(ESCAPE_KEY);
    EXPECT_EQ(choose(), -1);
    // One wait for the star and one for the escape: showing the table does not end the prompt.
    ASSERT_EQ(screen_test.rows_at_waits.size(), 2u);
    EXPECT_EQ(screen_push_depth, 0);
    EXPECT_EQ(row(2).find("マジック・ミサイル"), std::string::npos);   // taken away again

    set_option(OPT_always_show_list, true);
    // Lets prompts() report row 2, where the table puts its first spell, so the list can be seen
    // at the very first wait, without a star.
    screen_test.watched_row = 2;
    keys("a");
    EXPECT_EQ(choose(), 0);
    EXPECT_NE(prompts().back().find("a) マジック・ミサイル"), std::string::npos);
    EXPECT_EQ(screen_push_depth, 0);
}

TEST_F(SpellChooser, ARepeatTakesAReplayedSpellOnlyWhenTheBookStillOffersIt)
{
    // Only spell 1 is both in the book and castable, so it alone is taken from the queue without a
    // prompt. The others must fall back to asking, where the key a gives 0.
    struct replay_case {
        int replayed, expected;
        bool asked;
    } cases[] = {
        {1, 1, false},
        {2, 0, true},     // not castable yet: the player is asked
        {40, 0, true},    // not in this book
        {200, 0, true},   // no spell at all
        {-5, 0, true},
    };
    for (const replay_case &c : cases) {
        repeat_queue = repeat_queue_record{};
        repeat_queue.values[0] = 'm';
        repeat_queue.values[1] = c.replayed;
        repeat_queue.count = 2;
        // Entry 0 stands for the command already replayed, so reading goes on at entry 1, the
        // spell.
        repeat_queue.position = 1;
        screen_test.rows_at_waits.clear();
        // No key is queued for the case that should not ask, so its answer can only come from the
        // queue.
        if (c.asked) keys("a");
        EXPECT_EQ(choose(), c.expected) << c.replayed;
        EXPECT_EQ(!prompts().empty(), c.asked) << c.replayed;
        // The value that was turned down must not stay, or the next repeat would meet it again and
        // ask once more.
        EXPECT_EQ(repeat_queue.values[1], c.expected) << c.replayed;   // the new answer replaces it
    }
}

}  // namespace
