// The spell commands: browsing, study (chosen or at random), casting and praying with
// their refusals, mana, fainting and first-cast experience; then a new mage and a new
// priest of the shipped classes playing their first spells.
#include "magic/spell_casting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/message_log.h"
#include "core/random.h"
#include "core/repeat_queue.h"
#include "magic/spell_lists.h"
#include "monsters/monster_names.h"
#include "monsters/monster_placement.h"
#include "player/birth.h"
#include "player/pending_work.h"
#include "support/pack_test_support.h"
#include "support/spell_test_support.h"

namespace {

using namespace fight_world;

// Clears energy and experience after the base setup, so a test can read both as plain totals:
// energy_used is 100 after a command that took a turn and 0 after one that was refused or
// cancelled, and experience holds just what the test's own casts earned.
class SpellCommands : public spell_test::CasterFixture {
protected:
    void SetUp() override
    {
        CasterFixture::SetUp();
        player->energy_used = 0;
        player->experience = player->max_experience = 0;
    }

    // Resets the mode and the index along with the seed, so the draws that follow do not hang on
    // what an earlier test left in random_state.
    static void seed(std::uint32_t value)
    {
        random_state.quick_mode = 0;
        random_state.random_index = 0;
        seed_random_state(value);
    }

    // The message of type the log holds newest.
    static int newest_message_type() { return fetch_message_type(0); }
};

// --- browsing ---

TEST_F(SpellCommands, BrowsingShowsTheBookAndTakesNoTime)
{
    carry_book(TVAL_MAGIC_BOOK, 0);
    // The first key answers the book prompt; the second is typed while the book is on show and
    // must come out as the next command.
    keys("ai");
    view_spellbook_command();
    ASSERT_GE(prompts().size(), 2u);
    // rfind with position 0 matches only at the very start, so this is a prefix test. The range
    // reads a-a because the one book carried is the only choice.
    EXPECT_EQ(prompts()[0].rfind("(持ち物:a-a", 0), 0u) << prompts()[0];
    EXPECT_NE(prompts()[0].find("どの本を読みますか?"), std::string::npos);
    EXPECT_EQ(player->next_command_key, 'i');
    EXPECT_EQ(player->energy_used, 0);

    // Without a realm the refusal must come before any prompt, so no keys are queued for this
    // call.
    become(0, 0);
    view_spellbook_command();
    EXPECT_TRUE(said("本を読むことができない！"));
}

// --- study ---

TEST_F(SpellCommands, StudyIsRefusedWhileTheCharacterCannotRead)
{
    carry_book(TVAL_MAGIC_BOOK, 0);
    // Each case below switches on one obstacle and clears the others, so a refusal can only have
    // the cause under test.
    enum why { NO_REALM, BLIND, DARK, CONFUSED, NOTHING_TO_LEARN };
    const struct {
        why what;
        const char *message;
    } cases[] = {
        {NO_REALM, "本を読むことができない！"},
        {BLIND, "目が見えない！"},
        {DARK, "目が見えない！"},
        {CONFUSED, "混乱して読めない！"},
        {NOTHING_TO_LEARN, "新しい呪文を覚えることはできない！"},
    };
    for (const auto &c : cases) {
        become(c.what == NO_REALM ? 0 : TVAL_MAGIC_BOOK, CF_CHOOSE_SPELLS);
        // Two spells may be learnt in all cases but the last; otherwise an empty allowance could
        // hide the other refusals.
        player->learnable_spells = c.what == NOTHING_TO_LEARN ? 0 : 2;
        player->timed_effects[TIMED_BLIND] = c.what == BLIND ? 5 : 0;
        player->timed_effects[TIMED_CONFUSED] = c.what == CONFUSED ? 5 : 0;
        std::uint16_t &grid = level_map.grid_info[player->grid_y][player->grid_x];
        // Darkness is made by clearing GRID_SEEN on the character's own grid, and the next case
        // sets it again. The cast trims the complement to 16 bits, as ~ works on a promoted int
        // and would set the high bits too.
        grid = c.what == DARK ? grid & static_cast<std::uint16_t>(~GRID_SEEN) : grid | GRID_SEEN;
        forget_messages();
        learn_spell_command();
        EXPECT_TRUE(said(c.message)) << c.message;
        // No key is queued, so the refusal has to come before the book is asked for; learning
        // nothing and spending no energy follow from that.
        EXPECT_TRUE(prompts().empty()) << c.message;
        EXPECT_EQ(player->spell_state_bits[0], 0) << c.message;
        EXPECT_EQ(player->energy_used, 0) << c.message;
    }
}

TEST_F(SpellCommands, AChosenSpellIsLearntAndTakesATurn)
{
    carry_book(TVAL_MAGIC_BOOK, 0);
    player->learnable_spells = 2;
    // Book a, then spell b: the second slot of the first book, which is spell 1.
    keys("ab");
    learn_spell_command();
    EXPECT_EQ(player->spell_state_bits[1], SPELL_LEARNED);
    // The order list stores spell numbers by the time of learning, so entry 0 now holds 1.
    EXPECT_EQ(player->spell_learn_order[0], 1);
    EXPECT_EQ(player->learnable_spells, 1);
    EXPECT_TRUE(said("モンスター感知の呪文を学んだ。"));
    EXPECT_TRUE(said("まだ 1 個の呪文を学べる。"));
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_TRUE(player->pending_redraw & REDRAW_STUDY);

    // A cancelled choice takes no time; the last spell learnt says nothing of more.
    player->energy_used = 0;
    // The book is chosen and the escape comes at the spell prompt, so the command is left halfway
    // and must not touch the allowance, still 1.
    keys("a");
    key(ESCAPE_KEY);
    learn_spell_command();
    EXPECT_EQ(player->energy_used, 0);
    forget_messages();
    keys("aa");
    learn_spell_command();
    // Spell 0 goes into entry 1, which also shows that the cancelled try used up no entry.
    EXPECT_EQ(player->spell_learn_order[1], 0);
    // Comparing the whole log, not searching it, is what proves that no line about further spells
    // follows once the allowance has reached 0.
    EXPECT_EQ(messages(), std::vector<std::string>{"マジック・ミサイルの呪文を学んだ。"});
    EXPECT_EQ(newest_message_type(), MESSAGE_STUDY);
}

TEST_F(SpellCommands, APriestLearnsEachSpellOfTheBookInTurnAtRandom)
{
    // Without CF_CHOOSE_SPELLS the prayer is picked for the player, so each study below needs only
    // the key for the book.
    become(TVAL_PRAYER_BOOK, 0);
    carry_book(TVAL_PRAYER_BOOK, 0);
    job.spells[7].level = 30;   // beyond the character
    // The allowance is well above the seven prayers within reach, so the refusal at the end must
    // come from the book having none left: 20 - 7 still leaves 13.
    player->learnable_spells = 20;
    // The seed is fixed because a random order could by chance come out ascending, which would
    // fail the comparison with the sorted copy. A new seed has to be checked for that.
    seed(7);
    std::vector<int> order;
    for (int i = 0; i < 7; i++) {
        keys("a");
        learn_spell_command();
        order.push_back(player->spell_learn_order[i]);
    }
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Equality with 0 to 6 fails on a repeated prayer as well as on a missing one, and on prayer 7
    // should the level limit be ignored.
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "each of the learnable prayers once";
    EXPECT_NE(order, sorted) << "in a random order";

    player->energy_used = 0;
    forget_messages();
    keys("a");
    learn_spell_command();
    EXPECT_TRUE(said("その本には学ぶべき祈りがない。"));
    EXPECT_EQ(player->energy_used, 0);
}

TEST_F(SpellCommands, TheLearnOrderTakesTheFirstEntryNamingNoSpell)
{
    carry_book(TVAL_MAGIC_BOOK, 0);
    learn(5);
    player->spell_learn_order[0] = 5;
    // 70 names no spell but is not SPELL_ORDER_FREE either. A search for the free mark alone would
    // skip this entry and write to entry 2, while the new spell belongs in entry 1.
    player->spell_learn_order[1] = 70;   // as a damaged savefile may leave it
    keys("ac");
    learn_spell_command();
    EXPECT_EQ(player->spell_learn_order[0], 5);
    EXPECT_EQ(player->spell_learn_order[1], 2);
    // Entry 2 staying free shows that the bad entry was overwritten and not stepped over.
    EXPECT_EQ(player->spell_learn_order[2], SPELL_ORDER_FREE);
}

// --- casting ---

TEST_F(SpellCommands, AMagicMissileFliesAtTheMonsterAndTeachesItsWorthOnce)
{
    carry_book(TVAL_MAGIC_BOOK, 0);
    // With false the spell is learnt but not yet cast, so the first cast can still earn
    // experience.
    learn(0, false);
    // Level 1, 2 mana, base failure 22 and 4 experience per level. The checks rest on these: mana
    // goes 100, 98, 96, and the first cast is worth 1 x 4.
    job.spells[0] = {1, 2, 22, 4};
    const int m = spawn_sturdy(R_ORC, 4, 11);
    // A delay is needed for the flight to pause at its grids; the call log is cleared next so that
    // sleeps() counts only the pauses of this cast.
    player_settings.delay_setting = 1;
    clear_call_log(screen);
    // Book a, spell a, direction 6, which is east along the row where the orc stands.
    keys("aa6");
    cast_arcane_spell_command();

    EXPECT_LT(monster_list[m].hp, 30000);
    EXPECT_GE(monster_list[m].hp, 30000 - 12);   // 3d4
    EXPECT_GE(sleeps().size(), 4u) << "drawn at each grid on its way";
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(player->mana, 98);
    EXPECT_EQ(player->spell_state_bits[0], SPELL_LEARNED | SPELL_CAST_ONCE);
    EXPECT_EQ(player->experience, 4);   // level 1 x 4
    EXPECT_TRUE(player->pending_redraw & REDRAW_MANA);

    // The second cast pays its 2 mana again but earns nothing, since SPELL_CAST_ONCE is already
    // set.
    keys("aa6");
    cast_arcane_spell_command();
    EXPECT_EQ(player->experience, 4);
    EXPECT_EQ(player->mana, 96);
}

TEST_F(SpellCommands, CancellingTheDirectionCostsNothing)
{
    carry_book(TVAL_MAGIC_BOOK, 0);
    learn(0, false);
    keys("aa");
    key(ESCAPE_KEY);
    cast_arcane_spell_command();
    // The direction is asked inside the spell's effect, so the turn, the mana and the first-cast
    // mark must all wait for its answer. If the mark were set here, the later real cast would earn
    // no experience.
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(player->mana, 100);
    EXPECT_EQ(player->experience, 0);
    EXPECT_EQ(player->spell_state_bits[0], SPELL_LEARNED);
}

TEST_F(SpellCommands, TooLittleManaAsksAndTheCasterFaints)
{
    carry_book(TVAL_MAGIC_BOOK, 0);
    learn(1);
    job.spells[1] = {1, 8, 10, 2};
    // Exactly the cost of the spell, so no penalty for missing mana enters this value. With 3 mana
    // five points are missing, which adds 5 x 5 = 25, yet level and stat outweigh even that.
    player->mana = 8;
    const int enough = compute_spell_failure(1);
    player->mana = 3;
    EXPECT_EQ(compute_spell_failure(1), enough);   // this class never fails: the floor is 0
    job.flags = CF_CHOOSE_SPELLS;
    player->stat_index[STAT_INT] = 20;   // failure 10 less 10: the floor 5, and 25 for the missing mana
    // The penalty is added before the floor is applied: 10 - 10 + 25 = 25, already above 5.
    // Raising to the floor first would give 30.
    EXPECT_EQ(compute_spell_failure(1), 25);
    job.flags = CF_CHOOSE_SPELLS | CF_ZERO_FAIL;
    player->stat_index[STAT_INT] = spell_test::BEST_STAT_ROW;

    // The n answers the question about the missing mana. Saying no must leave the turn and the 3
    // points untouched.
    keys("abn");
    cast_arcane_spell_command();
    EXPECT_TRUE(said("その呪文を唱えるのに十分なマジックポイントがない。"));
    EXPECT_EQ(prompts().back(), "それでも挑戦しますか? [y/n]");
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(player->mana, 3);

    // Whether the constitution suffers is a matter of chance, so the cast is repeated until both
    // outcomes have been seen, at most 30 times.
    bool sickened = false, spared = false;
    for (int i = 0; i < 30 && !(sickened && spared); i++) {
        player->mana = 3;
        // Paralysis, mana and constitution are put back each round, so the limits below measure a
        // single faint and not a sum of several.
        player->timed_effects[TIMED_PARALYZED] = 0;
        player->stat_current[STAT_CON] = player->stat_maximum[STAT_CON] = 15;
        forget_messages();
        keys("aby");
        cast_arcane_spell_command();
        // All the mana left is used up, the fraction included, as the cost of 8 is more than the 3
        // held.
        EXPECT_EQ(player->mana, 0);
        EXPECT_EQ(player->mana_frac, 0);
        EXPECT_TRUE(said("精神を集中しすぎて気を失ってしまった！"));
        EXPECT_GE(player->timed_effects[TIMED_PARALYZED], 1);
        EXPECT_LE(player->timed_effects[TIMED_PARALYZED], 26);   // rand(5 x 5 + 1) + 1
        if (said("体を悪くしてしまった！")) {
            sickened = true;
            EXPECT_LT(player->stat_current[STAT_CON], 15);
        } else {
            spared = true;
            EXPECT_EQ(player->stat_current[STAT_CON], 15);
        }
    }
    EXPECT_TRUE(sickened);
    EXPECT_TRUE(spared);
}

TEST_F(SpellCommands, AFailedCastTakesTheTurnAndTheManaButNothingElse)
{
    carry_book(TVAL_MAGIC_BOOK, 0);
    learn(1, false);
    // Dropping CF_ZERO_FAIL makes failure possible at all; base 95 and the lowest stat row then
    // make it likely.
    job.flags = CF_CHOOSE_SPELLS;
    job.spells[1] = {1, 4, 95, 5};
    player->stat_index[STAT_INT] = 0;
    seed(3);
    bool failed = false;
    // Stops at the first failure. The seed must let that come on the first try, since a success
    // before it would leave experience and SPELL_CAST_ONCE behind and upset the last two checks.
    for (int i = 0; i < 20 && !failed; i++) {
        player->mana = 10;
        forget_messages();
        keys("ab");
        cast_arcane_spell_command();
        failed = said("呪文を唱えるのに失敗した！");
    }
    ASSERT_TRUE(failed);
    // A failed cast still pays in full: 10 - 4 = 6.
    EXPECT_EQ(player->mana, 6);
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(player->experience, 0);
    EXPECT_EQ(player->spell_state_bits[1], SPELL_LEARNED);
}

TEST_F(SpellCommands, CastingAndPrayingAreRefusedWithTheirRealmsTexts)
{
    // The first three cases have the wrong realm for the command, the next two carry no book, and
    // the last two carry one from which nothing has been learnt.
    struct refusal {
        int realm;
        bool pray;
        int book;   // the realm of the book carried, 0 none
        const char *message;
    } cases[] = {
        {TVAL_MAGIC_BOOK, true, TVAL_MAGIC_BOOK, "心から唱えれば、祈りが神に届くこともある。"},
        {TVAL_PRAYER_BOOK, false, TVAL_PRAYER_BOOK, "呪文を唱えられない！"},
        {0, false, 0, "呪文を唱えられない！"},
        {TVAL_MAGIC_BOOK, false, 0, "呪文書がない！"},
        {TVAL_PRAYER_BOOK, true, 0, "祈祷書がない！"},
        {TVAL_MAGIC_BOOK, false, TVAL_MAGIC_BOOK, "その呪文書には知っている呪文がない。"},
        {TVAL_PRAYER_BOOK, true, TVAL_PRAYER_BOOK, "その祈祷書には唱えられる祈りがない。"},
    };
    for (const refusal &c : cases) {
        become(c.realm, 0);
        // Empties the slot and the count together, or the book of the case before would still be
        // found by the cases that want none.
        inventory[0] = object_instance{};
        player->pack_count = 0;
        if (c.book) carry_book(c.book, 0);
        forget_messages();
        // Only the cases that get as far as choosing a book need this key.
        keys("a");
        if (c.pray) {
            recite_prayer_command();
        } else {
            cast_arcane_spell_command();
        }
        EXPECT_TRUE(said(c.message)) << c.message;
        EXPECT_EQ(player->energy_used, 0) << c.message;
    }

    // Reading needs light and a clear head.
    become(TVAL_MAGIC_BOOK, 0);
    learn(0);
    // The loop ended with a prayer book and no magic book is added, so the blindness must be
    // noticed before a book is looked for.
    player->timed_effects[TIMED_BLIND] = 3;
    cast_arcane_spell_command();
    EXPECT_TRUE(said("目が見えない！"));
    // Blindness is lifted before confusion is set, so that the second text has one possible cause.
    player->timed_effects[TIMED_BLIND] = 0;
    player->timed_effects[TIMED_CONFUSED] = 3;
    cast_arcane_spell_command();
    EXPECT_TRUE(said("混乱して唱えられない！"));
    EXPECT_EQ(player->energy_used, 0);
}

TEST_F(SpellCommands, APriestPraysForHealing)
{
    become(TVAL_PRAYER_BOOK, CF_ZERO_FAIL);
    carry_book(TVAL_PRAYER_BOOK, 0);
    learn(1);
    player->max_hp = 100;
    player->hp = 40;
    player->timed_effects[TIMED_CUT] = 30;
    keys("ab");
    recite_prayer_command();
    // 3d8 heals 3 to 24, so 40 becomes 43 to 64, well below the maximum of 100 that would
    // otherwise cut the roll short.
    EXPECT_GE(player->hp, 43);
    EXPECT_LE(player->hp, 64);   // 3d8
    // The cut shrinks by 10 and is not healed outright.
    EXPECT_EQ(player->timed_effects[TIMED_CUT], 20);
    EXPECT_TRUE(said("気分が良くなった。") || said("とても気分が良くなった。")) << messages().back();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_EQ(player->mana, 99);
}

TEST_F(SpellCommands, NoSpellOutsideTheRealmIsEverCast)
{
    // Calls the effects directly, without the chooser that keeps such numbers out. -1 and
    // REALM_SPELL_COUNT lie just outside the two ends of the range.
    for (int spell : {-1, REALM_SPELL_COUNT, 255, 100000}) {
        EXPECT_EQ(apply_spell_effect_by_realm(TVAL_MAGIC_BOOK, spell), 0) << spell;
        EXPECT_EQ(apply_spell_effect_by_realm(TVAL_PRAYER_BOOK, spell), 0) << spell;
    }
    EXPECT_TRUE(prompts().empty());
}

// --- new characters of the shipped classes ---

class NewCaster : public objects_test::ScreenPackFixture {
protected:
    // The shipped data is loaded once for the whole suite, so a test that edits a shared table
    // such as monster_info has to put it back.
    static void SetUpTestSuite() { start_game(object_world::data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    // A fresh character of the first class of the realm, with its starting kit, in a lit
    // corridor, its mana full and its spells counted.
    void start_as(int realm)
    {
        player->class_index = class_with_book(realm);
        player->level = player->max_level = 1;
        player->exp_percent = 100;
        player->hp = player->max_hp = 20;
        for (int s = 0; s < STAT_COUNT; s++) {
            player->stat_current[s] = player->stat_maximum[s] = 18;
            player->stat_index[s] = 15;
        }
        // The order list has to be empty before the spells are counted below, so that no entry
        // stands for a spell this character never learnt.
        for (std::uint8_t &entry : player->spell_learn_order) entry = SPELL_ORDER_FREE;
        lay_out_level({"###########", "#@........#", "###########"});
        // Marks the whole 11 x 3 layout, walls included, as seen, in view and in the line of fire,
        // because no view update is asked for here.
        for (int x = 0; x < 11; x++)
            for (int y = 0; y < 3; y++) level_map.grid_info[y][x] |= GRID_SEEN | GRID_IN_VIEW | GRID_LINE_OF_FIRE;
        give_starting_kit();
        // Level, stats and class must be set by now, as the maximum mana and the number of spells
        // are worked out from them. Only after that can the mana be filled.
        player->pending_update |= UPDATE_MAX_MANA | UPDATE_SPELLS;
        process_pending_updates();
        player->mana = player->max_mana;
    }

    static bool logged_containing(const std::string &part)
    {
        for (const std::string &m : logged_messages())
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(NewCaster, ANewMageLearnsAMagicMissileAndCastsItAtAMonster)
{
    start_as(TVAL_MAGIC_BOOK);
    ASSERT_EQ(inventory[0].tval, TVAL_MAGIC_BOOK) << "the mage starts with a book";
    ASSERT_GT(player->learnable_spells, 0);
    ASSERT_GT(player->mana, 0);

    keys("a");
    keys("\x1b");
    view_spellbook_command();
    // The listing is judged by the last screen shown while waiting for a key: the heading in row 1
    // and the first spell in row 2.
    ASSERT_FALSE(screens_at_waits.empty());
    EXPECT_NE(screens_at_waits.back()[2].find("マジック・ミサイル"), std::string::npos) << screens_at_waits.back()[2];
    EXPECT_NE(screens_at_waits.back()[1].find("Lv   MP 失率 効果"), std::string::npos);

    keys("aa");
    learn_spell_command();
    EXPECT_TRUE(message_logged("マジック・ミサイルの呪文を学んだ。"));

    set_depth(5);
    // Looks for the first race from 1 that is neither unique nor of level 0, stopping at the last
    // entry if none fits.
    int race = 1;
    while (race < game_limits->monster_count - 1 &&
           ((monster_info[race].flags[0] & RF1_UNIQUE) || monster_info[race].level == 0))
        race++;
    // The limit on living monsters is changed for the spawn, so the entry is copied here and
    // written back at the end.
    monster_entry saved_race = monster_info[race];
    monster_info[race].max_alive = 1;
    // Row 1, column 6 is five grids east of the character at column 1, in line with direction 6.
    ASSERT_TRUE(spawn_single_monster(1, 6, race, false));
    const int m = level_map.monster_index[1][6];
    ASSERT_GT(m, 0);
    // Enough hit points to survive the missile, so the loss can be read from a monster that is
    // still there.
    monster_list[m].hp = monster_list[m].max_hp = 500;
    char name[80];
    // The name is taken before the cast, to be searched for in the messages the cast leaves.
    describe_monster_name(name, sizeof name, m, 0);
    keys("aa6");
    cast_arcane_spell_command();
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_LT(monster_list[m].hp, 500) << "the missile hit";
    EXPECT_TRUE(logged_containing(name)) << "and the hit was told";
    monster_info[race] = saved_race;
}

TEST_F(NewCaster, ANewPriestPraysForHealing)
{
    start_as(TVAL_PRAYER_BOOK);
    ASSERT_EQ(inventory[0].tval, TVAL_PRAYER_BOOK);
    // Sets the allowance by hand, so that both studies below go through whatever number the class
    // grants at level 1.
    player->learnable_spells = 2;
    keys("a");
    learn_spell_command();
    keys("a");
    learn_spell_command();
    // The prayers come in random order, so prayer 1 is certain only after both studies. The cast
    // below needs it, as b stands for it.
    ASSERT_TRUE(player->spell_state_bits[1] & SPELL_LEARNED) << "both first prayers are learnt";

    player->hp = 5;
    keys("ab");
    recite_prayer_command();
    EXPECT_GT(player->hp, 5);
    EXPECT_EQ(player->energy_used, 100);
}

}  // namespace
