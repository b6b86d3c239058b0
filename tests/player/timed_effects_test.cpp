// The timed-effect setters: each on/off effect's two messages and what it notices, the
// pending work a noticed change asks for, the bounds of the counters, disturbing, the
// temporary resistances against immunities and permanent resistances, the grades of
// stun, cuts and food, and confusability.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/bonuses.h"
#include "player/timed_effects.h"
#include "support/character_test_support.h"

namespace {

using strings = std::vector<std::string>;

// Fixture for calling the setters directly on a prepared character. The tests read a setter's
// effect from four places: its returned notice, the messages it logs, the counter it stores, and
// the work bits on the player. SetUp and clear_pending bring those bits to zero, so whatever is
// found afterwards was asked for by the call under test.
class TimedEffects : public character_test::character_fixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the recomputations and assignments below work
        // on the character it prepares.
        character_fixture::SetUp();
        // The derived values settled once, so a setter's recomputation asks only for
        // what it changed.
        recompute_light_radius();
        recompute_bonuses();
        // Zeroed after the recomputations, not before, because they may ask for redrawing of their
        // own, which would then be counted against the first setter a test calls.
        player->pending_update = player->pending_redraw = player->pending_window = 0;
    }

    // Used between steps of one test. The work bits and windows_served gather over several calls,
    // so without this a bit from an earlier case could satisfy a later case that never asked for
    // it.
    void clear_pending()
    {
        player->pending_update = player->pending_redraw = player->pending_window = 0;
        character_test::windows_served = 0;
    }
};

// The level-update and redraw bits stay pending on the busy screen; the sub-window
// contents are served at once.
constexpr std::uint32_t WAITING_UPDATES = UPDATE_FORGET_VIEW | UPDATE_VIEW | UPDATE_MONSTERS;

// Takes each effect through four calls: 0 to 10 starts it, 10 to 25 only lengthens it, 25 to 0
// ends it, and -3 on an ended effect does nothing. Only the first and third may speak and return
// true, because only they cross between zero and non-zero.
TEST_F(TimedEffects, EachOnOffEffectTellsItsStartAndEndOnly)
{
    const struct {
        const char *what;
        bool (*setter)(int);
        // Index into player->timed_effects. It has to belong to the setter in the same row, since
        // the counter is read back directly and not through the setter.
        int counter;
        const char *start, *end;
        // The least that has to be asked for when the effect starts, as bit masks. A zero demands
        // nothing and does not forbid other bits, so a row with 0 passes whatever the setter
        // leaves there.
        std::uint32_t updates_left, redraw, window;
    } cases[] = {
        {"blindness", change_blindness_timer, TIMED_BLIND, "目が見えなくなってしまった！",
         "やっと目が見えるようになった！", WAITING_UPDATES, REDRAW_MAP | REDRAW_BLIND, WINDOW_OVERVIEW},
        {"confusion", change_confusion_timer, TIMED_CONFUSED, "あなたは混乱した！", "やっと混乱がおさまった。", 0,
         REDRAW_CONFUSED, 0},
        {"poison", change_poison_timer, TIMED_POISONED, "毒に侵されてしまった！", "やっと毒の痛みがなくなった。", 0,
         REDRAW_POISONED, 0},
        {"fear", change_fear_timer, TIMED_AFRAID, "何もかも恐くなってきた！", "やっと恐怖を振り払った。", 0,
         REDRAW_AFRAID, 0},
        {"paralysis", change_paralysis_timer, TIMED_PARALYZED, "体が麻痺してしまった！", "やっと動けるようになった。",
         0, REDRAW_STATE, 0},
        {"hallucination", change_hallucination_timer, TIMED_HALLUCINATING, "薬物に侵されてしまった！",
         "やっとはっきりと物が見えるようになった。", 0, REDRAW_MAP, WINDOW_OVERVIEW},
        {"haste", change_haste_timer, TIMED_HASTE, "素早く動けるようになった！", "動きの素早さがなくなったようだ。", 0,
         REDRAW_SPEED, 0},
        {"slowness", change_slowness_timer, TIMED_SLOW, "体の動きが遅くなってしまった！",
         "動きの遅さがなくなったようだ。", 0, REDRAW_SPEED, 0},
        {"shield", change_shield_timer, TIMED_SHIELD, "神秘のシールドに体が覆われた！", "神秘のシールドが砕け散った。",
         0, REDRAW_ARMOR, 0},
        {"blessing", change_blessing_timer, TIMED_BLESSED, "高潔な気分になった！", "高潔な気分が消え失せた。", 0,
         REDRAW_ARMOR, 0},
        {"heroism", change_heroism_timer, TIMED_HERO, "ヒーローになった気がする！", "ヒーローの気分が消え失せた。", 0,
         0, 0},
        {"berserk", change_berserk_timer, TIMED_BERSERK, "殺戮マシーンになった気がする！",
         "野蛮な気持ちが消え失せた。", 0, REDRAW_ARMOR, 0},
        {"protection from evil", change_evil_protection_timer, TIMED_PROTECT_EVIL,
         "邪悪なる存在から守られているような感じがする！", "邪悪なる存在から守られている感じがなくなった。", 0, 0, 0},
        {"invulnerability", change_invulnerability_timer, TIMED_INVULNERABLE, "誰からも傷つけられない気がする！",
         "傷つけられない感じがなくなった。", 0, REDRAW_ARMOR, 0},
        {"see invisible", change_see_invisible_timer, TIMED_SEE_INVISIBLE, "目が非常に敏感になった気がする！",
         "目の敏感さがなくなったようだ。", UPDATE_MONSTERS, 0, 0},
        {"infravision", change_infravision_timer, TIMED_INFRAVISION, "目がランランと輝き始めた！",
         "目の輝きがなくなった。", UPDATE_MONSTERS, 0, 0},
    };
    for (const auto &c : cases) {
        clear_pending();
        bool noticed = true;
        // The whole message list is compared, so a second message or a repeated one fails just as
        // a wrong text does.
        EXPECT_EQ(messages_of([&] { noticed = c.setter(10); }), strings{c.start}) << c.what;
        EXPECT_TRUE(noticed) << c.what;
        EXPECT_EQ(player->timed_effects[c.counter], 10) << c.what;
        // Masking with the wanted bits and comparing with the same mask requires all of them and
        // ignores extra ones. A plain non-zero test would accept one bit out of the three in
        // WAITING_UPDATES.
        EXPECT_EQ(player->pending_update & c.updates_left, c.updates_left) << c.what;
        // The opposite check: this bit must already be gone, which shows that the setter had the
        // bonuses recomputed before it returned.
        EXPECT_EQ(player->pending_update & UPDATE_BONUSES, 0u) << c.what << ": the bonuses are served at once";
        EXPECT_EQ(player->pending_redraw & c.redraw, c.redraw) << c.what;
        // Window contents are looked for in windows_served and not in pending_window, because they
        // have already been served when the setter returns.
        EXPECT_EQ(character_test::windows_served & c.window, c.window) << c.what;

        // Needed for the strict test below, where the whole redraw word must be zero. The bits
        // from the start of the effect would still be waiting there.
        clear_pending();
        // Both 10 and 25 are non-zero, so the effect stays on. The new length has to be stored all
        // the same, though nothing is told and no redraw is asked for.
        EXPECT_EQ(messages_of([&] { noticed = c.setter(25); }), strings{}) << c.what;
        EXPECT_FALSE(noticed) << c.what;
        EXPECT_EQ(player->timed_effects[c.counter], 25) << c.what;
        EXPECT_EQ(player->pending_redraw, 0u) << c.what;

        EXPECT_EQ(messages_of([&] { noticed = c.setter(0); }), strings{c.end}) << c.what;
        EXPECT_TRUE(noticed) << c.what;
        EXPECT_EQ(player->timed_effects[c.counter], 0) << c.what;

        // A negative value is raised to 0 before it is compared with the counter. The effect is
        // off before and after, so there is no second end message and -3 is never stored.
        EXPECT_EQ(messages_of([&] { noticed = c.setter(-3); }), strings{}) << c.what;
        EXPECT_FALSE(noticed) << c.what;
        EXPECT_EQ(player->timed_effects[c.counter], 0) << c.what;
    }
}

// Reads the derived values straight after the setters, with no update call between them. Haste
// adds 10 to the normal speed of 110, and heroism gives 12 to hit along with resistance to fear;
// ending both must take everything back.
TEST_F(TimedEffects, BonusEffectsAreInForceOnceTheSetterReturns)
{
    change_haste_timer(20);
    EXPECT_EQ(player->speed, 120);
    change_heroism_timer(20);
    EXPECT_EQ(player->to_h, 12);
    EXPECT_EQ(player->ability_flags[ABILITY_RES_FEAR], 1);
    change_haste_timer(0);
    change_heroism_timer(0);
    EXPECT_EQ(player->speed, 110);
    EXPECT_EQ(player->to_h, 0);
    EXPECT_EQ(player->ability_flags[ABILITY_RES_FEAR], 0);
}

// Timers and cuts are held within 0 to 10000 and food within 0 to 20000. Values outside are moved
// to the nearer bound and not rejected.
TEST_F(TimedEffects, CountersStayWithinTheirBounds)
{
    change_blindness_timer(25000);
    EXPECT_EQ(player->timed_effects[TIMED_BLIND], 10000);
    // 40000 is more than a signed 16-bit counter can hold, so the bound has to be applied while
    // the value is still an int. Narrowed first it would become -25536 and end as 0, not 10000.
    change_cut_level(40000);
    EXPECT_EQ(player->timed_effects[TIMED_CUT], 10000);
    change_food_counter(20001);
    EXPECT_EQ(player->food, 20000);
    change_food_counter(-1);
    EXPECT_EQ(player->food, 0);
}

// rest_count serves as the probe: disturbing the player sets it to 0, so a count still at 50 means
// that no disturbance took place.
TEST_F(TimedEffects, NoticedChangesDisturbOnlyWithTheOption)
{
    player->rest_count = 50;
    // This start is a noticed change, yet the rest goes on because the option has not been turned
    // on.
    change_confusion_timer(5);
    EXPECT_EQ(player->rest_count, 50);

    set_option(OPT_disturb_state, true);
    change_confusion_timer(8);   // not noticed: no disturbing
    EXPECT_EQ(player->rest_count, 50);
    change_confusion_timer(0);
    EXPECT_EQ(player->rest_count, 0);

    player->rest_count = 50;
    change_cut_level(5);
    // The new cut is itself a noticed change and the option is now on, so the count is set again.
    // Otherwise a zero left by the wound could pass for the effect of the recovery.
    player->rest_count = 50;
    change_cut_level(0);   // the recovery
    EXPECT_EQ(player->rest_count, 0);
}

// Runs every case against each of the five elements, which must follow the same rules and differ
// only in their texts, counters and ability flags.
TEST_F(TimedEffects, TemporaryResistances)
{
    // The values index the texts arrays below, so the order here and the order of the strings must
    // be changed together. NONE stands for an empty message list, and its string is not compared.
    enum text_kind { NONE, NO_CHANGE, STRENGTHENED, GAINED, FADED };
    const struct {
        const char *what;
        // Immunity is considered before resistance: the row with both set expects the no-change
        // text. Under an immunity that text comes whenever the timer grows, even from 10 to 20,
        // whereas without one only a start from 0 speaks.
        bool immune, resistant;
        int before, value;
        text_kind text;
    } cases[] = {
        {"gained", false, false, 0, 10, GAINED},
        {"lengthened", false, false, 10, 20, NONE},
        {"shortened", false, false, 20, 10, NONE},
        {"on a permanent resistance", false, true, 0, 10, STRENGTHENED},
        {"lengthened on a permanent resistance", false, true, 10, 20, NONE},
        {"on an immunity", true, false, 0, 10, NO_CHANGE},
        {"lengthened on an immunity", true, true, 10, 20, NO_CHANGE},
        {"shortened on an immunity", true, false, 20, 10, NONE},
        {"faded", false, true, 10, 0, FADED},
        {"ended under an immunity", true, false, 10, 0, NONE},
        {"nothing to end", false, false, 0, 0, NONE},
    };
    // One row per element. The setter, the counter and the two ability indexes must all name the
    // same element, or the flags set in the loop would not be the ones the setter looks at.
    const struct {
        bool (*setter)(int);
        int counter, immunity, resistance;
        const char *texts[5];
    } elements[] = {
        {change_acid_resist_timer, TIMED_RESIST_ACID, ABILITY_IM_ACID, ABILITY_RES_ACID,
         {"", "酸への耐性には全く変化がないようだ。", "酸への耐性が強化された気がする！", "酸への耐性がついた気がする！",
          "酸への耐性が薄れた気がする。"}},
        {change_lightning_resist_timer, TIMED_RESIST_ELEC, ABILITY_IM_ELEC, ABILITY_RES_ELEC,
         {"", "電撃への耐性には全く変化がないようだ。", "電撃への耐性が強化された気がする！",
          "電撃への耐性がついた気がする！", "電撃への耐性が薄れた気がする。"}},
        {change_fire_resist_timer, TIMED_RESIST_FIRE, ABILITY_IM_FIRE, ABILITY_RES_FIRE,
         {"", "火への耐性には全く変化がないようだ。", "火への耐性が強化された気がする！", "火への耐性がついた気がする！",
          "火への耐性が薄れた気がする。"}},
        {change_cold_resist_timer, TIMED_RESIST_COLD, ABILITY_IM_COLD, ABILITY_RES_COLD,
         {"", "冷気への耐性には全く変化がないようだ。", "冷気への耐性が強化された気がする！",
          "冷気への耐性がついた気がする！", "冷気への耐性が薄れた気がする。"}},
        {change_poison_resist_timer, TIMED_RESIST_POISON, ABILITY_IM_POIS, ABILITY_RES_POIS,
         {"", "毒への耐性には全く変化がないようだ。", "毒への耐性が強化された気がする！", "毒への耐性がついた気がする！",
          "毒への耐性が薄れた気がする。"}},
    };
    for (const auto &e : elements) {
        for (const auto &c : cases) {
            clear_pending();
            // The flags are written directly and no bonuses are recomputed before the setter runs,
            // so it sees exactly this combination. No equipment or race is needed to produce it.
            player->ability_flags[e.immunity] = c.immune;
            player->ability_flags[e.resistance] = c.resistant;
            // Written past the setter, so that bringing the timer to its starting value logs no
            // message and leaves no redraw bit behind.
            player->timed_effects[e.counter] = static_cast<std::int16_t>(c.before);
            bool noticed = false;
            const strings said = messages_of([&] { noticed = e.setter(c.value); });
            // texts[3], the text for a gained resistance, is added to the failure output because
            // it names the element; c.what alone would be the same for all five.
            EXPECT_EQ(said, c.text == NONE ? strings{} : strings{e.texts[c.text]}) << e.texts[3] << c.what;
            // For resistances notice and message go together, so the expected return value follows
            // from the text kind and needs no column of its own.
            EXPECT_EQ(noticed, c.text != NONE) << e.texts[3] << c.what;
            // The timer is stored in every case, even where an immunity makes the player hear that
            // nothing changes.
            EXPECT_EQ(player->timed_effects[e.counter], c.value) << e.texts[3] << c.what;
            EXPECT_EQ((player->pending_redraw & REDRAW_TIMED_RESISTS) != 0, c.text != NONE) << e.texts[3] << c.what;
        }
        // Leaves the element without immunity or resistance whichever case came last, so the order
        // of the case table can be changed without affecting the next element.
        player->ability_flags[e.immunity] = player->ability_flags[e.resistance] = 0;
    }
}

// Notice depends on the grade and not on the number: 10 to 50 stays in the first grade and is
// silent, 10 to 51 enters the second. A rise tells the text of the grade reached, a fall above
// zero is noticed without words, and reaching zero tells the recovery.
TEST_F(TimedEffects, StunByGrade)
{
    const struct {
        int before, value;
        bool noticed;
        const char *text;   // null: none
        // Kept apart from value because a character at 150 who is stunned further stays at 150,
        // while lowering to 120 is stored as given.
        int stored;
    } cases[] = {
        {0, 10, true, "意識がもうろうとしてきた。", 10},
        {10, 50, false, nullptr, 50},
        {10, 51, true, "意識がひどくもうろうとしてきた。", 51},
        {0, 101, true, "頭がクラクラして意識が遠のいてきた。", 101},
        {60, 150, true, "頭がクラクラして意識が遠のいてきた。", 150},
        {150, 200, false, nullptr, 150},   // knocked out: no further
        {150, 150, false, nullptr, 150},
        {150, 120, false, nullptr, 120},
        {150, 80, true, nullptr, 80},      // lower grade: noticed without a word
        {30, 0, true, "やっと朦朧状態から回復した。", 0},
        {100, 101, true, "頭がクラクラして意識が遠のいてきた。", 101},
    };
    for (const auto &c : cases) {
        player->timed_effects[TIMED_STUN] = static_cast<std::int16_t>(c.before);
        // Starts as the opposite of what is expected, so the comparison cannot succeed on the
        // initial value.
        bool noticed = !c.noticed;
        const strings said = messages_of([&] { noticed = change_stun_level(c.value); });
        // A null text has to be turned into an empty list here, since a std::string cannot be
        // built from a null pointer.
        EXPECT_EQ(said, c.text ? strings{c.text} : strings{}) << c.before << " to " << c.value;
        EXPECT_EQ(noticed, c.noticed) << c.before << " to " << c.value;
        EXPECT_EQ(player->timed_effects[TIMED_STUN], c.stored) << c.before << " to " << c.value;
    }

    // The stun's to-hit penalty is in force at once.
    change_stun_level(0);
    // The table leaves the stun at 101, so it was brought to 0 first. That makes 20 a rise into
    // the first grade, which is a noticed change and brings the bonuses up to date.
    change_stun_level(20);
    EXPECT_EQ(player->to_h, -5);
    EXPECT_TRUE(player->pending_redraw & REDRAW_STUN);
}

// The rows step over the bounds at 11, 26, 51, 101, 201 and 1001. As with stun only a rise or a
// full stop speaks: 300 to 50 drops from grade 6 to grade 3 and is noticed silently, while 1001 to
// 5000 stays in the highest grade.
TEST_F(TimedEffects, CutsByGrade)
{
    const struct {
        int before, value;
        bool noticed;
        const char *text;
    } cases[] = {
        {0, 5, true, "かすり傷を負ってしまった。"},
        {5, 10, false, nullptr},
        {5, 11, true, "軽い傷を負ってしまった。"},
        {11, 26, true, "ひどい傷を負ってしまった。"},
        {0, 51, true, "大変な傷を負ってしまった。"},
        {51, 101, true, "重大な傷を負ってしまった。"},
        {101, 201, true, "ひどい深手を負ってしまった。"},
        {201, 1001, true, "致命的な傷を負ってしまった。"},
        {1001, 5000, false, nullptr},
        {300, 50, true, nullptr},
        {5, 0, true, "やっと出血が止まった。"},
        {0, 0, false, nullptr},
    };
    for (const auto &c : cases) {
        player->timed_effects[TIMED_CUT] = static_cast<std::int16_t>(c.before);
        bool noticed = !c.noticed;
        const strings said = messages_of([&] { noticed = change_cut_level(c.value); });
        EXPECT_EQ(said, c.text ? strings{c.text} : strings{}) << c.before << " to " << c.value;
        EXPECT_EQ(noticed, c.noticed) << c.before << " to " << c.value;
        // The values all lie within 0 and 10000, so the counter must hold exactly what was asked
        // for, also where the change went unnoticed.
        EXPECT_EQ(player->timed_effects[TIMED_CUT], c.value) << c.before << " to " << c.value;
    }
}

// Unlike stun and cuts, food speaks in both directions, with one set of texts for rising and
// another for falling. The text is that of the grade reached, and grades passed on the way are
// skipped: 100 to 10000 only tells that the character is full.
TEST_F(TimedEffects, FoodByGrade)
{
    const struct {
        int before, value;
        bool noticed;
        const char *text;
        // Differs from value only where 20001 is cut down to 20000; the grade is then that of the
        // bounded number.
        int stored;
    } cases[] = {
        {100, 499, false, nullptr, 499},
        {100, 500, true, "まだ空腹で倒れそうだ。", 500},
        {600, 1000, true, "まだ空腹だ。", 1000},
        {1500, 2000, true, "空腹感がおさまった。", 2000},
        {100, 10000, true, "満腹だ！", 10000},
        {9000, 20001, true, "食べ過ぎだ！", 20000},
        {15000, 14999, true, "やっとお腹がきつくなくなった。", 14999},
        {12000, 9999, true, "満腹感がなくなった。", 9999},
        {2500, 1500, true, "お腹が空いてきた。", 1500},
        {1500, 999, true, "お腹が空いて倒れそうだ。", 999},
        {600, 400, true, "あまりにも空腹で気を失ってしまった！", 400},
        {5000, 3000, false, nullptr, 3000},
    };
    for (const auto &c : cases) {
        // Food has a field of its own on the player and is not one of the timed_effects counters.
        // Its bound of 20000 still fits in 16 bits.
        player->food = static_cast<std::int16_t>(c.before);
        bool noticed = !c.noticed;
        const strings said = messages_of([&] { noticed = change_food_counter(c.value); });
        EXPECT_EQ(said, c.text ? strings{c.text} : strings{}) << c.before << " to " << c.value;
        EXPECT_EQ(noticed, c.noticed) << c.before << " to " << c.value;
        EXPECT_EQ(player->food, c.stored) << c.before << " to " << c.value;
    }

    // Gorged slows at once.
    change_food_counter(16000);
    // The last row left 3000, so 16000 enters the highest grade. Its penalty of 10 takes the
    // normal speed of 110 down to 100 before the setter returns.
    EXPECT_EQ(player->speed, 100);
    EXPECT_TRUE(player->pending_redraw & REDRAW_HUNGER);
}

// Feeds one number to all three grade functions, so each row shows how differently they divide the
// same range: 1000 is stun grade 3, cut grade 6 and food grade 2. Zero and negative values give
// grade 0 in all of them.
TEST_F(TimedEffects, Grades)
{
    const struct {
        int value, stun, cut, food;
    } cases[] = {
        {-5, 0, 0, 0},   {0, 0, 0, 0},     {1, 1, 1, 0},     {10, 1, 1, 0},     {11, 1, 2, 0},
        {50, 1, 3, 0},   {51, 2, 4, 0},    {100, 2, 4, 0},   {101, 3, 5, 0},    {200, 3, 5, 0},
        {201, 3, 6, 0},  {500, 3, 6, 1},   {1000, 3, 6, 2},  {1001, 3, 7, 2},   {2000, 3, 7, 3},
        {10000, 3, 7, 4}, {15000, 3, 7, 5}, {20000, 3, 7, 5},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(get_stun_grade(c.value), c.stun) << c.value;
        EXPECT_EQ(get_cut_grade(c.value), c.cut) << c.value;
        EXPECT_EQ(get_food_grade(c.value), c.food) << c.value;
    }
}

// Either resistance alone is enough to prevent confusion. The flags are read at the time of the
// call, so setting them by hand works without recomputing the bonuses.
TEST_F(TimedEffects, Confusability)
{
    EXPECT_TRUE(check_player_confusable());
    player->ability_flags[ABILITY_RES_CONFU] = 1;
    EXPECT_FALSE(check_player_confusable());
    // Taken away before chaos is tried, so that the second refusal can come only from the
    // resistance to chaos.
    player->ability_flags[ABILITY_RES_CONFU] = 0;
    player->ability_flags[ABILITY_RES_CHAOS] = 1;
    EXPECT_FALSE(check_player_confusable());
}

}  // namespace
