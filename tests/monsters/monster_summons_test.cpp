// Summoning spells: each brings its kind near the caster, kin share the caster's
// symbol, a caster with no room or on a themed level summons nothing and a blind player
// hears nothing then, and a unique summoner with no unique to call looks confused.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "core/format.h"
#include "monsters/monster_names.h"
#include "monsters/monster_spells.h"
#include "support/monster_magic_world.h"

namespace {

using namespace monster_magic;

constexpr int S_KIN = 192;
constexpr int S_MONSTER = 195;
constexpr int S_HOUND = 202;
constexpr int S_ANIMAL = 203;
constexpr int S_DEMON = 216;
constexpr int S_UNIQUE = 219;
constexpr int S_UNDEAD = 221;

class Summons : public MagicWorldFixture {
protected:
    // The races of the monsters other than the caster.
    static std::multiset<int> newcomers(int caster)
    {
        std::multiset<int> races_here;
        for (int m = 1; m < monster_high_mark; m++) {
            if (m != caster && monster_list[m].race) races_here.insert(monster_list[m].race);
        }
        return races_here;
    }
};

TEST_F(Summons, EachSummonBringsItsKindNearTheCaster)
{
    struct summon_case {
        int spell;
        const char *message;
        std::function<bool(const monster_entry &)> of_kind;
    };
    const summon_case cases[] = {
        {S_KIN, "%^sが魔法で%sを召喚した。", [](const monster_entry &r) { return r.symbol == 'o'; }},
        {S_HOUND, "%^sが魔法でハウンドを召喚した。", [](const monster_entry &r) { return r.symbol == 'C'; }},
        {S_ANIMAL, "%^sが魔法で自然界の生物を召喚した。",
         [](const monster_entry &r) { return (r.flags[2] & RF3_ANIMAL) != 0; }},
        {S_DEMON, "%^sが魔法で地獄の強敵を召喚した！", [](const monster_entry &r) { return (r.flags[2] & RF3_DEMON) != 0; }},
        {S_UNDEAD, "%^sが魔法でアンデッドの強敵を召喚した！",
         [](const monster_entry &r) { return (r.flags[2] & RF3_UNDEAD) != 0; }},
        {S_MONSTER, "%^sが魔法で仲間を召喚した！", [](const monster_entry &) { return true; }},
    };
    for (const summon_case &c : cases) {
        SCOPED_TRACE(c.message);
        clear_monster_list();
        give_spells({c.spell});
        races[R_CASTER].flags[1] = RF2_STUPID;
        const int m = spawn_caster(4, 10);
        clear_messages();
        cast(m, c.spell);
        EXPECT_TRUE(logged(named(c.message, m, "仲間")));
        const auto came = newcomers(m);
        ASSERT_FALSE(came.empty());
        for (int r : came) EXPECT_TRUE(c.of_kind(races[r])) << "race " << r;
        for (int i = 1; i < monster_high_mark; i++) {
            if (i == m || !monster_list[i].race) continue;
            EXPECT_TRUE(test_line_of_sight(4, 10, monster_list[i].y, monster_list[i].x));
            EXPECT_EQ(monster_list[i].sleep, 0);
        }
    }
}

TEST_F(Summons, AUniqueCallsItsServants)
{
    give_spells({S_KIN});
    races[R_CASTER].flags[0] |= RF1_UNIQUE;
    const int m = spawn_caster(4, 10);
    clear_messages();
    cast(m, S_KIN);
    EXPECT_TRUE(logged(named("%^sが魔法で%sを召喚した。", m, "下僕")));
}

TEST_F(Summons, WithNoRoomNothingComesAndABlindPlayerHearsNothing)
{
    // The caster in a closet of its own, the player beyond the wall.
    lay_out({
        "#######",
        "#@.####",
        "#..#.##",
        "#######"});
    give_spells({S_MONSTER});
    const int m = spawn_caster(2, 4);
    for (bool blind : {false, true}) {
        player->timed_effects[TIMED_BLIND] = blind ? 10 : 0;
        monster_list[m].mana = 100;
        clear_messages();
        EXPECT_EQ(cast(m, S_MONSTER), 1);
        EXPECT_TRUE(newcomers(m).empty());
        EXPECT_EQ(monster_list[m].mana, 100 - 10);
        EXPECT_FALSE(logged("何かが間近に現れた音がする。"));
        // Seen, the caster is still seen to try.
        EXPECT_EQ(logged(named("%^sが魔法で仲間を召喚した！", m)), !blind);
    }
}

TEST_F(Summons, ABlindPlayerHearsWhatCame)
{
    give_spells({S_MONSTER});
    const int m = spawn_caster(4, 10);
    player->timed_effects[TIMED_BLIND] = 10;
    monster_list[m].visible = 0;
    clear_messages();
    cast(m, S_MONSTER);
    ASSERT_FALSE(newcomers(m).empty());
    EXPECT_EQ(messages(), std::vector<std::string>{"何かが間近に現れた音がする。"});
}

TEST_F(Summons, NothingComesOnAThemedLevel)
{
    give_spells({S_MONSTER, S_HOUND});
    const int m = spawn_caster(4, 10);
    level_feeling_state = 12;
    cast(m, S_MONSTER);
    cast(m, S_HOUND);
    EXPECT_TRUE(newcomers(m).empty());
}

TEST_F(Summons, AUniqueSummonerWithNoUniqueToCallLooksConfused)
{
    give_spells({S_UNIQUE});
    races[R_KING].max_alive = 0;   // the only unique cannot come
    const int m = spawn_caster(4, 10);
    clear_messages();
    cast(m, S_UNIQUE);
    EXPECT_TRUE(newcomers(m).empty());
    EXPECT_TRUE(logged(named("%^sが横柄に身振りをした... そして一瞬困惑の表情を浮かべた。", m)));
    EXPECT_FALSE(logged(named("%^sが魔法で強敵を召喚した！", m)));

    // With the unique free to come, it comes and the success is told instead.
    races[R_KING].max_alive = 1;
    races[R_KING].level = 25;
    build_allocation();
    clear_messages();
    cast(m, S_UNIQUE);
    EXPECT_EQ(newcomers(m), std::multiset<int>{R_KING});
    EXPECT_TRUE(logged(named("%^sが魔法で強敵を召喚した！", m)));
}

}  // namespace
