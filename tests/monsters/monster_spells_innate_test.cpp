// The innate attacks: the shriek that hastens the monsters around, the lash with the
// element and words of the first blow and its strength against resistances, the spit
// at the eyes, the thrown and shot missiles that stop at the first monster, and the
// breaths of every element.
#include <gtest/gtest.h>

#include <string>

#include "core/format.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_names.h"
#include "monsters/monster_spells.h"
#include "support/monster_magic_world.h"

namespace {

using namespace monster_magic;

constexpr int SHRIEK = 96;
constexpr int LASH = 97;
constexpr int BOULDER = 98;
constexpr int PMISSL = 103;
constexpr int BRTH_GAP = 117;   // the unnamed bit between gravity and force

class InnateSpells : public MagicWorldFixture {
protected:
    // The caster's first blow carries the effect and rolls 10; a second rolls 4.
    void arm_lash(int effect)
    {
        races[R_CASTER].blows[0] = monster_blow{BLOW_HIT, static_cast<byte>(effect), 10, 1};
        races[R_CASTER].blows[1] = monster_blow{BLOW_HIT, EFFECT_HURT, 4, 1};
    }
};

TEST_F(InnateSpells, AShriekHastensTheMonstersThatSeeTheShrieker)
{
    give_spells({SHRIEK});
    const int m = spawn_caster(4, 10);
    const int wolf = spawn(R_WOLF, 6, 12);
    clear_messages();
    cast(m, SHRIEK);
    EXPECT_TRUE(logged(named("%^sがかん高い金切り声をあげた。", m)));
    EXPECT_GT(monster_list[wolf].haste_timer, 0);

    races[R_CASTER].flags[1] |= RF2_SMART;
    cast(m, SHRIEK);
    EXPECT_TRUE(logged(named("%^sは大声で助けを呼んだ。", m)));
}

TEST_F(InnateSpells, TheLashCarriesTheFirstBlowsElementAndWords)
{
    struct lash_case {
        int effect;
        bool animal;
        const char *message;   // with the caster's name, the words and "の"
        const char *words;
    };
    const lash_case cases[] = {
        {EFFECT_HURT, false, "%sに%s%sムチで打たれた。", ""},
        {EFFECT_FIRE, false, "%sに%s%sムチで打たれた。", "火炎"},
        {EFFECT_EXP_20, false, "%sに%s%sムチで打たれた。", "衰弱"},
        {EFFECT_LOSE_CON, false, "%sに%s%sムチで打たれた。", "破滅"},
        {EFFECT_UN_POWER, false, "%sに%s%sムチで打たれた。", "無魔法"},
        {EFFECT_PARALYZE, false, "%sに%s%sムチで打たれた。", "混乱"},
        {EFFECT_BLIND, false, "%sに%s%sムチで打たれた。", "暗黒"},
        {EFFECT_ACID, false, "%^sに%s%s唾を吐かれた。", "酸"},
        {EFFECT_COLD, true, "%^sに%s%s唾を吐かれた。", "冷気"},
        {EFFECT_BLIND, true, "%sがあなたの目をめがけて%s%s唾を吐いた。", "毒"},
    };
    for (const lash_case &c : cases) {
        SCOPED_TRACE(c.words);
        clear_monster_list();
        give_spells({LASH});
        races[R_CASTER].flags[2] = c.animal ? RF3_ANIMAL : 0;
        arm_lash(c.effect);
        const int m = spawn_caster(4, 9);
        player->timed_effects[TIMED_BLIND] = 0;
        clear_messages();
        cast(m, LASH);
        EXPECT_TRUE(logged(named(c.message, m, c.words, c.words[0] ? "の" : "")));
    }
    // The spit at the eyes blinds.
    EXPECT_GT(player->timed_effects[TIMED_BLIND], 10);
}

TEST_F(InnateSpells, TheLashStingsAResistantPlayerAllTheSame)
{
    struct strength_case {
        bool resists, temporary;
        int loss;
    };
    // 10 for the first blow and half of the second's 4, doubled for each resistance
    // that then divides it by three.
    const strength_case cases[] = {{false, false, 12}, {true, false, 8}, {true, true, 6}};
    give_spells({LASH});
    arm_lash(EFFECT_FIRE);
    const int m = spawn_caster(4, 10);
    for (const strength_case &c : cases) {
        player->ability_flags[ABILITY_RES_FIRE] = c.resists;
        player->timed_effects[TIMED_RESIST_FIRE] = c.temporary ? 50 : 0;
        player->hp = player->max_hp;
        cast(m, LASH);
        EXPECT_EQ(player->max_hp - player->hp, c.loss) << c.resists << c.temporary;
    }
    // A first blow that rolls nothing lashes with nothing at all.
    races[R_CASTER].blows[0] = monster_blow{BLOW_HIT, EFFECT_FIRE, 0, 0};
    races[R_CASTER].blows[1] = monster_blow{};
    clear_messages();
    cast(m, LASH);
    EXPECT_FALSE(logged_containing("ムチ"));
}

TEST_F(InnateSpells, MissilesAreBoltsThatStopAtTheFirstMonster)
{
    struct missile_case {
        int spell, power;
        const char *message;
    };
    const missile_case cases[] = {
        {BOULDER, 5, "%^sに岩石を投げつけられた。"},
        {BOULDER, 10, "%^sに巨岩を投げつけられた。"},
        {PMISSL, 5, "%^sに毒のダーツを投げつけられた。"},
    };
    for (const missile_case &c : cases) {
        clear_monster_list();
        give_spells({c.spell}, c.power);
        const int m = spawn_caster(4, 11);
        player->hp = player->max_hp;
        clear_messages();
        cast(m, c.spell);
        EXPECT_TRUE(logged(named(c.message, m))) << c.message;
        EXPECT_LT(player->hp, player->max_hp) << c.message;
        // With a monster in the way, it takes the missile instead.
        const int wolf = spawn(R_WOLF, 4, 9, 500);
        player->hp = player->max_hp;
        cast(m, c.spell);
        EXPECT_EQ(player->hp, player->max_hp) << c.message;
        EXPECT_LT(monster_list[wolf].hp, 500) << c.message;
    }
    // The poisoned dart poisons.
    EXPECT_EQ(player->timed_effects[TIMED_POISONED] > 0, true);
}

TEST_F(InnateSpells, EachBreathIsOfItsElement)
{
    struct breath_case {
        int spell;
        const char *word;
    };
    const breath_case cases[] = {
        {104, "酸"}, {105, "稲妻"}, {108, "ガス"}, {109, "プラズマ"}, {113, "轟音"},
        {116, "重力"}, {118, "フォース"}, {119, "因果混乱"}, {123, "時間逆転"}, {124, "純粋な魔力"},
    };
    player->hp = player->max_hp = 30000;
    for (const breath_case &c : cases) {
        clear_monster_list();
        // Gravity and nexus may have thrown the player about, and light blinded.
        map_test::move_player_to(4, 7);
        player->timed_effects[TIMED_BLIND] = 0;
        give_spells({c.spell});
        const int m = spawn_caster(4, 10, 60);
        clear_messages();
        cast(m, c.spell);
        EXPECT_TRUE(logged(named("%^sが%sのブレスを吐いた。", m, c.word))) << c.word;
    }
    // The unnamed bit breathes nothing.
    clear_monster_list();
    give_spells({BRTH_GAP});
    const int m = spawn_caster(4, 10, 60);
    const int hp = player->hp;
    clear_messages();
    cast(m, BRTH_GAP);
    EXPECT_FALSE(logged_containing("ブレス"));
    EXPECT_EQ(player->hp, hp);
}

}  // namespace
