// Balls, bolts and beams: each ball's radius and words by the caster's power, the
// thunderbolt of strong lightning casters, the storm felt by the player, bolts that
// stop at the first monster and beams that go through, and the mana bolt's two names.
#include <gtest/gtest.h>

#include <string>

#include "core/format.h"
#include "monsters/monster_names.h"
#include "monsters/monster_spells.h"
#include "support/monster_magic_world.h"

namespace {

using namespace monster_magic;

constexpr int BALL_ACID = 128;
constexpr int BALL_ELEC = 129;
constexpr int BALL_POIS = 132;
constexpr int BALL_DARK = 134;
constexpr int BALL_STORM = 139;
constexpr int BALL_NETHR = 140;
constexpr int BALL_WATER = 143;
constexpr int BOLT_COLD = 147;
constexpr int BOLT_MANA = 153;
constexpr int BEAM_ELEC = 155;
constexpr int BEAM_NETHR = 157;
constexpr int HOLY_ORB = 159;
// Enough hit points for a wolf to outlive what is cast here. hurt() compares with this number, so
// it holds only for monsters spawned with it.
constexpr int TOUGH = 20000;

// Sets up a player who survives many casts and wolves that serve as markers: where a spell went is
// read from which of them lost hit points.
class BoltSpells : public MagicWorldFixture {
protected:
    void SetUp() override
    {
        // The common world must exist before the player and the wolf race can be changed.
        MagicWorldFixture::SetUp();
        player->hp = player->max_hp = 30000;
        // The tests count on the wolves they place themselves, so the race loses its flag for
        // coming in groups before any is spawned.
        races[R_WOLF].flags[0] &= ~RF1_FRIENDS;
    }

    static bool hurt(int monster) { return monster_list[monster].hp < TOUGH; }
};

TEST_F(BoltSpells, ABallsRadiusAndWordsGrowWithTheCastersPower)
{
    struct ball_case {
        int spell, power, radius;
        const char *message;
    };
    // The radius and the words change at different powers: the acid ball grows from 1 to 2 between
    // 5 and 20 under the same name, and is called a storm by 50. The bad-smelling cloud already
    // starts at radius 2.
    const ball_case cases[] = {
        {BALL_ACID, 5, 1, "%^sがアシッド・ボールの呪文を唱えた。"},
        {BALL_ACID, 20, 2, "%^sがアシッド・ボールの呪文を唱えた。"},
        {BALL_ACID, 50, 3, "%^sがアシッド・ストームの呪文を唱えた。"},
        {BALL_ACID, 90, 4, "%^sがアシッド・ストームの呪文を唱えた。"},
        {BALL_POIS, 5, 2, "%^sが悪臭雲の呪文を唱えた。"},
        {BALL_POIS, 90, 5, "%^sがポイズン・ストームの呪文を唱えた。"},
        {BALL_DARK, 20, 2, "%^sがダーク・ストームの呪文を唱えた。"},
        {BALL_DARK, 120, 4, "%^sが強力なダーク・ストームの呪文を唱えた。"},
        {BALL_WATER, 10, 1, "%^sが小さなウォーター・ボールの呪文を唱えた。"},
        {HOLY_ORB, 95, 3, "%^sが聖なる力のオーブの呪文を唱えた。"},
    };
    for (const ball_case &c : cases) {
        SCOPED_TRACE(c.message);
        clear_monster_list();
        player->timed_effects[TIMED_BLIND] = 0;   // the dark balls blind
        give_spells({c.spell}, c.power);
        // Assigned, not added, so no other flag of this word is left. A stupid caster doesn't fail
        // its spell, which the single cast below needs.
        races[R_CASTER].flags[1] = RF2_STUPID;
        const int m = spawn_caster(4, 13);
        // Wolves one to five grids beyond the player, away from the caster.
        int wolves[5];
        // wolves[0] stands on column 6 and wolves[4] on column 2, in one row behind the player on
        // column 7, so the index plus one is the distance from the centre of the ball.
        for (int d = 1; d <= 5; d++) wolves[d - 1] = spawn(R_WOLF, 4, 7 - d, TOUGH);
        clear_messages();
        cast(m, c.spell);
        EXPECT_TRUE(logged(named(c.message, m)));
        // Checks both sides of the edge: for radius 2 the first two wolves must be hurt and the
        // other three untouched.
        for (int d = 1; d <= 5; d++) EXPECT_EQ(hurt(wolves[d - 1]), d <= c.radius) << "a wolf " << d << " grids off";
    }
}

TEST_F(BoltSpells, StrongLightningCastersSometimesThrowAThunderbolt)
{
    give_spells({BALL_ELEC}, 60);
    races[R_CASTER].flags[1] = RF2_STUPID;
    const int m = spawn_caster(4, 13);
    // Right beside the player, so a ball of any radius reaches it while a strike at the player
    // alone leaves it whole.
    const int wolf = spawn(R_WOLF, 4, 6, TOUGH);
    int storms = 0, thunderbolts = 0;
    for (int i = 0; i < 300; i++) {
        // Mana and hit points are filled up before each cast, so the caster can't run dry over 300
        // casts and a wound from an earlier storm isn't taken for a new one.
        monster_list[m].mana = 100;
        monster_list[wolf].hp = TOUGH;
        player->hp = player->max_hp;
        clear_messages();
        cast(m, BALL_ELEC);
        if (logged(named("%^sが強力な雷の一撃をあなたにぶつけた！", m))) {
            thunderbolts++;
            EXPECT_FALSE(hurt(wolf)) << "a thunderbolt strikes the player alone";
        } else if (logged(named("%^sがサンダー・ストームの呪文を唱えた。", m))) {
            storms++;
            EXPECT_TRUE(hurt(wolf));
        }
    }
    // Each cast must give one of the two messages; a third outcome would leave the sum short.
    EXPECT_EQ(storms + thunderbolts, 300);
    // With 300 casts the standard error is about 0.027, so 0.08 allows three of them.
    EXPECT_NEAR(thunderbolts / 300.0, 1.0 / 3.0, 0.08);
}

TEST_F(BoltSpells, TheStormIsFeltAfterTheGesture)
{
    struct storm_case {
        int power;
        const char *felt;
    };
    // One power for each of the three wordings, weakest first. The gesture's message is the same
    // for all.
    const storm_case cases[] = {{10, "小さな嵐に包まれた。"},
                                {30, "あなたは渦巻きに飲み込まれた。"},
                                {60, "あなたは風と水の荒れくるう嵐に溺れた。"}};
    for (const storm_case &c : cases) {
        clear_monster_list();
        give_spells({BALL_STORM}, c.power);
        races[R_CASTER].flags[1] = RF2_STUPID;
        const int m = spawn_caster(4, 13);
        clear_messages();
        cast(m, BALL_STORM);
        EXPECT_TRUE(logged(named("%^sが流れるような身振りをした。", m)));
        EXPECT_TRUE(logged(c.felt));
    }
}

TEST_F(BoltSpells, BoltsStopAtTheFirstMonsterAndBeamsGoThrough)
{
    struct path_case {
        int spell;
        bool player_hit;
    };
    // The wolf on column 9 stands between the caster on 11 and the player on 7. It is hurt either
    // way, so the player's hit points alone tell a bolt from a beam.
    const path_case cases[] = {{BOLT_COLD, false}, {BOLT_MANA, false}, {BEAM_ELEC, true}, {BEAM_NETHR, true}};
    for (const path_case &c : cases) {
        clear_monster_list();
        give_spells({c.spell}, 20);
        races[R_CASTER].flags[1] = RF2_STUPID;
        const int m = spawn_caster(4, 11);
        const int wolf = spawn(R_WOLF, 4, 9, TOUGH);
        // The beams wound the player, and without this a later row would start with a loss that
        // isn't its own.
        player->hp = player->max_hp;
        cast(m, c.spell);
        EXPECT_TRUE(hurt(wolf)) << c.spell;
        EXPECT_EQ(player->hp < player->max_hp, c.player_hit) << c.spell;
    }
}

TEST_F(BoltSpells, NamesFollowThePower)
{
    struct name_case {
        int spell, power, level;
        bool blind;
        const char *message;
    };
    // The mana bolt's name depends on power against level, not on power alone: 5 at level 30 is a
    // sixth and gets the first name, while 3 at level 30 (a tenth) and 5 at level 60 (a twelfth)
    // get the other. The last rows are what a blind player hears from the nether ball.
    const name_case cases[] = {
        {BOLT_MANA, 5, 30, false, "%^sが魔力の矢の呪文を唱えた。"},
        {BOLT_MANA, 3, 30, false, "%^sがマジック・ミサイルの呪文を唱えた。"},
        {BOLT_MANA, 5, 60, false, "%^sがマジック・ミサイルの呪文を唱えた。"},
        {BEAM_NETHR, 30, 30, false, "%^sが地獄のランスの呪文を唱えた。"},
        {BEAM_NETHR, 60, 30, false, "%^sが死の光線の呪文を唱えた。"},
        {BALL_NETHR, 10, 30, true, "%^sが意地悪くつぶやいた。"},
        {BALL_NETHR, 30, 30, true, "%^sが死の言葉を唱えた。"},
        {BALL_NETHR, 50, 30, true, "%^sが死の脅威を詠唱した。"},
    };
    for (const name_case &c : cases) {
        clear_monster_list();
        give_spells({c.spell}, c.power, c.level);
        races[R_CASTER].flags[1] = RF2_STUPID;
        const int m = spawn_caster(4, 11);
        player->timed_effects[TIMED_BLIND] = c.blind ? 50 : 0;
        // The caster's visibility is set by hand to agree with the player's blindness.
        monster_list[m].visible = !c.blind;
        clear_messages();
        cast(m, c.spell);
        EXPECT_TRUE(logged(named(c.message, m))) << c.message;
    }
}

}  // namespace
