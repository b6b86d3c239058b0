// A monster's speed, varied and changed by haste and slowness, the timers with what the
// player is told, the object kinds mimics pass for, and the harmless-town-race test, on
// a small hand-made level and object table.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/message_line.h"
#include "core/message_log.h"
#include "data/flag_bits.h"
#include "frontend/headless/headless_term.h"
#include "monsters/monster_traits.h"
#include "monsters/monsters_state.h"
#include "support/map_test_support.h"

using namespace map_test;

namespace {

// The tests put a single orc on a tiny level, change its race, its timers or the object kinds in
// the shared tables, call one trait function and compare the result. The fixture supplies what
// those functions reach for: a terminal, a message log and a name buffer that the race entries
// point into by offset. Random results are drawn hundreds or thousands of times and judged by
// their limits or their shares. Table-driven tests reset the monster list, the name buffer or the
// blows for each row, because all of these outlive a row.
constexpr int BLOW_HIT = 1;
constexpr int EFFECT_HURT = 1;
constexpr int EFFECT_EAT_GOLD = 8;
constexpr int EFFECT_EAT_ITEM = 9;

constexpr int ROW = 2;
constexpr int COL = 4;

// Fixture for the trait tests. What SetUp allocates or points at fixture memory is let go in
// TearDown, so nothing is left dangling for the next test.
class MonsterTraits : public MapFixture {
protected:
    scoped_headless_terminal screen{80, 24};
    // All names in one buffer, each ended by a zero byte. The leading zero keeps offset 0 free, so
    // that no real name ever starts there.
    std::string names = std::string(1, '\0');

    void SetUp() override
    {
        MapFixture::SetUp();
        select_terminal(&screen->term);
        // Lets messages pass without waiting for a key, which nobody would press here.
        player_settings.option_bytes[OPT_auto_more] = 1;
        message_line_state = message_line_state_record{};
        allocate_message_log();
        // Needed before any test counts messages; without it the log would stay empty and the
        // checks for silence would pass for the wrong reason.
        character_exists = true;   // messages are logged only while a character lives
        lay_out_level({
            "##########",
            "#@.......#",
            "#........#",
            "##########",
        });
        name_race(RACE_ORC, "Cave orc", "洞窟オーク");
        tables.races[RACE_ORC].speed = 110;
    }

    void TearDown() override
    {
        // The buffer belongs to the fixture and dies with it, so the global pointer must not
        // outlive this test.
        monster_names = nullptr;
        character_exists = false;
        release_message_log();
        MapFixture::TearDown();
    }

    // Appends both names to the buffer and stores their offsets in the race. The global pointer is
    // set again on every call because appending may move the string's memory; the offsets stay
    // good.
    void name_race(int race, const char *english, const char *japanese)
    {
        tables.races[race].name = static_cast<std::uint32_t>(names.size());
        names += english;
        names += '\0';
        tables.races[race].japanese_name = static_cast<std::uint32_t>(names.size());
        names += japanese;
        names += '\0';
        monster_names = names.data();
    }

    static int orc_on_grid()
    {
        const int m = place_monster(RACE_ORC, ROW, COL);
        // Fixes the speed at the race's plain 110, so that any later change comes from the
        // function under test.
        monster_list[m].speed = 110;
        return m;
    }

    // Index 0 is the newest message; an empty log gives an empty string instead of a fetch from
    // nothing.
    static std::string last_message() { return count_messages() > 0 ? fetch_message_text(0) : ""; }

    // A kind of the class and sub-kind, named, not yet known to the player.
    static void make_kind(int kind, int tval, int sval)
    {
        object_entry &k = tables.kinds[kind];
        k.tval = static_cast<byte>(tval);
        k.sval = static_cast<byte>(sval);
        // Any offset but 0 counts as having a name; the text itself is not read by these tests.
        k.name = 1;
    }
};

// One row of the speed table: the race's speed, whether it varies, both timers, and the lowest and
// highest speed that must turn up.
struct speed_case {
    const char *what;
    int race_speed;
    bool varies;
    int haste, slow;
    int low, high;
};

TEST_F(MonsterTraits, SpeedIsTheRacesVariedThenHastedOrSlowed)
{
    // The variation is a tenth of the energy the race's own speed gives, to either side. The
    // expected limits are worked out from the same table the game uses, not written as fixed
    // numbers.
    const int varied_110 = energy_by_speed_table[110] / 10;
    const int varied_130 = energy_by_speed_table[130] / 10;
    const int varied_top = energy_by_speed_table[ENERGY_TABLE_SIZE - 1] / 10;
    // Haste adds a flat 10 and slowness takes 10, however long the timer. The spread follows the
    // race's speed before haste: the hasted 130 race gives 140 give or take varied_130. The result
    // is then held to 0 to 199, so 195 + 10 = 205 becomes 199 and 5 - 10 becomes 0. A varied 250
    // stays at 199, as its variation never brings it below the limit.
    const speed_case cases[] = {
        {"plain", 110, false, 0, 0, 110, 110},
        {"hasted", 110, false, 5, 0, 120, 120},
        {"slowed", 110, false, 0, 5, 100, 100},
        {"hasted and slowed", 110, false, 5, 5, 110, 110},
        {"a timer below 0 does not run", 110, false, -3, -3, 110, 110},
        {"varied", 110, true, 0, 0, 110 - varied_110, 110 + varied_110},
        {"varied, fast race", 130, true, 0, 0, 130 - varied_130, 130 + varied_130},
        {"varied and hasted", 130, true, 9, 0, 140 - varied_130, 140 + varied_130},
        {"a race beyond the energy table", 250, true, 0, 0, 199, 199},
        {"hasted past the table", 195, false, 5, 0, 199, 199},
        {"slowed below nothing", 5, false, 0, 5, 0, 0},
        {"varied at the top of the table", 199, true, 0, 0, 199 - varied_top, 199},
    };
    for (const speed_case &c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the list so that every row's orc takes slot 1 again; the check after the loop
        // relies on that slot.
        monster_high_mark = 1;
        tables.races[RACE_ORC].speed = static_cast<byte>(c.race_speed);
        const int m = orc_on_grid();
        monster_list[m].state = c.varies ? MONSTER_STATE_SPEED_VARIES_HIGH : 0;
        monster_list[m].haste_timer = static_cast<std::int16_t>(c.haste);
        monster_list[m].slow_timer = static_cast<std::int16_t>(c.slow);
        std::set<int> seen;
        for (int i = 0; i < 300; i++) {
            recompute_monster_speed(ROW, COL);
            seen.insert(monster_list[m].speed);
        }
        // Both ends of the spread must actually be drawn, not merely respected, which is why the
        // speed is worked out 300 times.
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
        if (c.high - c.low < 10) {
            EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "every speed of the spread comes up";
        }
    }
    // Works on the orc of the last row, whose timers are both 0, so only the variation can move
    // the speed from 110.
    monster_list[1].state = MONSTER_STATE_SPEED_VARIES_LOW;
    tables.races[RACE_ORC].speed = 110;
    recompute_monster_speed(ROW, COL);
    EXPECT_NEAR(monster_list[1].speed, 110, varied_110) << "the low variation bit varies it too";
}

TEST_F(MonsterTraits, SpeedNeedsAMonsterOnTheGrid)
{
    const int m = orc_on_grid();
    // 77 is a marker: working the speed out again would give 110, so an unchanged 77 shows the orc
    // was not touched. The calls cover an empty grid, the player's grid and places off the map.
    monster_list[m].speed = 77;
    recompute_monster_speed(ROW, COL + 1);
    recompute_monster_speed(1, 1);   // the player's grid
    recompute_monster_speed(-1, COL);
    recompute_monster_speed(ROW, 200);
    EXPECT_EQ(monster_list[m].speed, 77);
}

// One row of the timer table: the timer before, the turns asked for, whether the player is to be
// told, and the timer, speed and message afterwards.
struct timer_case {
    const char *what;
    bool haste;
    int before;
    int turns;
    bool show;
    int after;
    int speed;              // 77 where the speed is not worked out again
    const char *message;    // null: nothing is told
};

TEST_F(MonsterTraits, HasteAndSlownessStartChangeAndEnd)
{
    // The speed is worked out again, and a message given, only when the timer passes between zero
    // and running. Going from 10 to 25 just stores 25 and leaves the marker speed 77. Turns below
    // 0 count as 0, so -5 ends haste, and 40000 is held to 32767, the most a 16-bit timer can
    // store.
    const timer_case cases[] = {
        {"haste starts", true, 0, 10, true, 10, 120, "洞窟オークの動きが速くなった。"},
        {"haste starts unseen", true, 0, 10, false, 10, 120, nullptr},
        {"no haste for 0", true, 0, 0, true, 0, 77, nullptr},
        {"no haste for less", true, 0, -4, true, 0, 77, nullptr},
        {"haste only lasts longer", true, 10, 25, true, 25, 77, nullptr},
        {"haste ends", true, 10, 0, true, 0, 110, "洞窟オークはもう速くない。"},
        {"haste ends unseen", true, 10, 0, false, 0, 110, nullptr},
        {"haste ends below 0", true, 10, -5, true, 0, 110, "洞窟オークはもう速くない。"},
        {"haste held within its field", true, 0, 40000, false, 32767, 120, nullptr},
        {"slowness starts", false, 0, 10, true, 10, 100, "洞窟オークの動きが遅くなった。"},
        {"slowness only lasts longer", false, 3, 50, true, 50, 77, nullptr},
        {"slowness ends", false, 3, 0, true, 0, 110, "洞窟オークはもう遅くない。"},
        {"no slowness for 0", false, 0, 0, true, 0, 77, nullptr},
        {"slowness held within its field", false, 32000, 33000, true, 32767, 77, nullptr},
    };
    for (const timer_case &c : cases) {
        SCOPED_TRACE(c.what);
        monster_high_mark = 1;
        const int m = orc_on_grid();
        monster_list[m].visible = 1;
        monster_list[m].speed = 77;
        // A reference, so that the check after the call reads the changed timer and not a copy.
        std::int16_t &timer = c.haste ? monster_list[m].haste_timer : monster_list[m].slow_timer;
        timer = static_cast<std::int16_t>(c.before);
        release_message_log();   // a fresh log: a repeated message would be folded into the last
        allocate_message_log();
        const int messages = count_messages();

        if (c.haste) {
            set_monster_haste(m, c.turns, c.show);
        } else {
            set_monster_slowness(m, c.turns, c.show);
        }

        EXPECT_EQ(timer, c.after);
        EXPECT_EQ(monster_list[m].speed, c.speed);
        if (c.message) {
            EXPECT_EQ(count_messages(), messages + 1);
            EXPECT_EQ(last_message(), c.message);
        } else {
            EXPECT_EQ(count_messages(), messages);
        }
    }
}

TEST_F(MonsterTraits, TimersOfAMonsterNotInTheListAreLeftAlone)
{
    const int m = orc_on_grid();
    set_monster_haste(0, 10, true);
    // m + 1 is the slot just past the only monster, the nearest index that must be refused.
    set_monster_slowness(m + 1, 10, true);
    set_monster_haste(-3, 10, true);
    EXPECT_EQ(count_messages(), 0);
    EXPECT_EQ(monster_list[m].haste_timer, 0);
    EXPECT_EQ(monster_list[m].speed, 110);
}

struct mimic_case {
    char symbol;
    const char *english;
    int kind;
};

// Potions 11, 12 and 13 each break one condition for a disguise, which leaves 10 as the only
// possible answer. The other symbols have one suitable kind each, or are told apart by a word in
// the race's name.
TEST_F(MonsterTraits, AMimicPassesForAnObjectOfItsSymbol)
{
    make_kind(10, TVAL_POTION, 1);
    make_kind(11, TVAL_POTION, 2);
    tables.kinds[11].aware = 1;                   // its flavour is known
    make_kind(12, TVAL_POTION, 3);
    tables.kinds[12].name = 0;                    // no name
    make_kind(13, TVAL_POTION, 4);
    tables.kinds[13].flags[2] = TR3_INSTA_ART;   // only ever an artifact
    make_kind(20, TVAL_SCROLL, 1);
    make_kind(30, TVAL_RING, 1);
    make_kind(40, TVAL_STAFF, 1);
    make_kind(50, TVAL_WAND, 1);
    make_kind(60, TVAL_ROD, 1);
    const int coin_svals[] = {3, 6, 11, 12, 13, 14, 15, 17, 18};
    // The kind number carries the sub-kind, so the answer 103 in the table below means the coin of
    // sub-kind 3.
    for (int sval : coin_svals) make_kind(100 + sval, TVAL_GOLD, sval);

    // The same symbol leads to different kinds by name: '-' gives the wand or the rod, and '$'
    // goes by the metal or gem. A name without a known word gives 0, and so does "coppercoins",
    // where the word is run together with the next.
    const mimic_case cases[] = {
        {'!', "Potion mimic", 10},
        {'?', "Scroll mimic", 20},
        {'=', "Ring mimic", 30},
        {'_', "Staff mimic", 40},
        {'-', "Wand mimic", 50},
        {'-', "Rod mimic", 60},
        {'-', "Pipe mimic", 0},
        {'$', "Creeping copper coins", 103},
        {'$', "Creeping silver coins", 106},
        {'$', "Creeping gold coins", 111},
        {'$', "Creeping platinum coins", 117},
        {'$', "Glittering opal hoard", 112},
        {'$', "Hoard of sapphire", 113},
        {'$', "Living ruby hoard", 114},
        {'$', "Living diamond hoard", 115},
        {'$', "Creeping adamantite coins", 118},
        {'$', "Creeping coppercoins", 0},
        {'$', "Creeping tin coins", 0},
        {'.', "Lurker", 0},
        {'#', "Wall mimic", 1},
        {']', "Armour mimic", 1},
    };
    for (const mimic_case &c : cases) {
        SCOPED_TRACE(c.english);
        tables.races[RACE_ORC].symbol = static_cast<byte>(c.symbol);
        // Starts the buffer again for each row. The Japanese name is the same throughout, so the
        // choice can only come from the English one.
        names = std::string(1, '\0');
        name_race(RACE_ORC, c.english, "ミミック");
        // Repeated because the pick is random; one lucky answer would not show that the barred
        // kinds stay out.
        for (int i = 0; i < 20; i++) ASSERT_EQ(pick_mimic_kind(RACE_ORC), c.kind);
    }

    // Potion 10 was the last one left, so now no candidate remains and the answer is 0. The race
    // numbers below and beyond the table give 0 as well.
    tables.kinds[10].aware = 1;
    tables.races[RACE_ORC].symbol = '!';
    EXPECT_EQ(pick_mimic_kind(RACE_ORC), 0) << "every potion's flavour is known";
    EXPECT_EQ(pick_mimic_kind(0), 0);
    EXPECT_EQ(pick_mimic_kind(RACE_COUNT), 0);
}

TEST_F(MonsterTraits, LaterCandidatesReplaceTheFirstOneTimeInThree)
{
    make_kind(20, TVAL_SCROLL, 1);
    make_kind(21, TVAL_SCROLL, 2);
    make_kind(22, TVAL_SCROLL, 3);
    tables.races[RACE_ORC].symbol = '?';
    std::map<int, int> counts;
    const int draws = 9000;
    for (int i = 0; i < draws; i++) counts[pick_mimic_kind(RACE_ORC)]++;
    EXPECT_EQ(counts.size(), 3u);
    // The last survives its own draw (1/3); the second also the third's (2/9); the first both (4/9).
    EXPECT_NEAR(counts[20], draws * 4 / 9, 250);
    EXPECT_NEAR(counts[21], draws * 2 / 9, 250);
    EXPECT_NEAR(counts[22], draws * 3 / 9, 250);
}

TEST_F(MonsterTraits, AChestMimicIsMostlyASmallChest)
{
    // Sub-kind 4 is left out on purpose: no kind is made for it, so a pick of 4 would show up in
    // the checks below.
    const int svals[] = {1, 2, 3, 5, 6, 7, 8};
    for (int sval : svals) make_kind(200 + sval, TVAL_CHEST, sval);
    tables.races[RACE_ORC].symbol = '~';
    std::map<int, int> counts;
    const int draws = 10000;
    for (int i = 0; i < draws; i++) counts[pick_mimic_kind(RACE_ORC)]++;
    EXPECT_EQ(counts.size(), 7u) << "only the seven chests";
    // Each small chest takes a fifth and each of the other four a tenth: 3 x 2000 + 4 x 1000 =
    // 10000, so small ones make up six in ten.
    for (int sval : {1, 2, 3}) EXPECT_NEAR(counts[200 + sval], draws / 5, 300) << "small chest " << sval;
    for (int sval : {5, 6, 7, 8}) EXPECT_NEAR(counts[200 + sval], draws / 10, 250) << "chest " << sval;
    EXPECT_EQ(count_messages(), 0) << "every kind looked up was found";
}

struct town_case {
    const char *what;
    int spell_percent;
    std::vector<monster_blow> blows;
    bool harmless;
};

TEST_F(MonsterTraits, AHarmlessTownRaceHitsLightlyAndStealsNothing)
{
    // A blow is light while dice times sides is at most 2: 1d2 and 2d1 pass, 1d3 does not. Theft
    // counts whatever the dice, even 0d0. The blows are read up to the first empty slot, so the
    // 9d9 thief behind one is never reached.
    const town_case cases[] = {
        {"no blows", 0, {}, true},
        {"a 1d2 blow", 0, {{BLOW_HIT, EFFECT_HURT, 1, 2}}, true},
        {"a 2d1 blow", 0, {{BLOW_HIT, EFFECT_HURT, 2, 1}}, true},
        {"a 1d3 blow", 0, {{BLOW_HIT, EFFECT_HURT, 1, 3}}, false},
        {"a light blow, then a heavy one", 0, {{BLOW_HIT, EFFECT_HURT, 1, 1}, {BLOW_HIT, EFFECT_HURT, 2, 2}}, false},
        {"steals gold", 0, {{BLOW_HIT, EFFECT_EAT_GOLD, 1, 1}}, false},
        {"steals items", 0, {{BLOW_HIT, EFFECT_HURT, 1, 1}, {BLOW_HIT, EFFECT_EAT_ITEM, 0, 0}}, false},
        {"blows after an empty slot do not count", 0,
         {{BLOW_HIT, EFFECT_HURT, 1, 2}, {0, 0, 0, 0}, {BLOW_HIT, EFFECT_EAT_GOLD, 9, 9}}, true},
        {"a caster, whatever its blows", 5, {{BLOW_HIT, EFFECT_EAT_GOLD, 4, 4}}, true},
    };
    for (const town_case &c : cases) {
        SCOPED_TRACE(c.what);
        monster_entry &race = tables.races[RACE_ORC];
        race.spell_percent = static_cast<byte>(c.spell_percent);
        // Clears every slot first, since a row with fewer blows would otherwise inherit those of
        // the row before.
        for (monster_blow &blow : race.blows) blow = monster_blow{};
        for (std::size_t i = 0; i < c.blows.size(); i++) race.blows[i] = c.blows[i];
        EXPECT_EQ(test_harmless_town_race(RACE_ORC), c.harmless);
    }
    // Numbers outside the race table are answered with false, not looked up.
    EXPECT_FALSE(test_harmless_town_race(0));
    EXPECT_FALSE(test_harmless_town_race(RACE_COUNT));
}

}  // namespace
