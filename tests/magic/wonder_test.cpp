// Wonder: what each band of the roll does to the monster aimed at, to everything in
// view and to the caster, and how far up the bands the character's level reaches.
#include "magic/wonder.h"

#include <gtest/gtest.h>

#include "core/random.h"
#include "support/spell_test_support.h"

namespace {

using namespace fight_world;

class Wonder : public spell_test::CasterFixture {
protected:
    int target = 0;

    void SetUp() override
    {
        CasterFixture::SetUp();
        lay_out_room(9, 31);
        map_test::move_player_to(4, 4);
        player->stat_index[STAT_CHR] = 37;   // no charm is saved against
        player->level = 20;
        target = spawn_sturdy(R_WOLF, 4, 10);
        monster_list[target].hp = 20000;
    }

    int monsters_of(int race) const
    {
        int n = 0;
        for (int m = 1; m < monster_high_mark; m++) n += monster_list[m].race == race;
        return n;
    }
};

TEST_F(Wonder, EachBandDoesItsOwnThing)
{
    cast_wonder_roll(0, 6);
    EXPECT_EQ(monsters_of(R_WOLF), 2) << "cloned";

    cast_wonder_roll(12, 6);
    EXPECT_GT(monster_list[target].haste_timer, 0);

    monster_list[target].hp = 20000;
    cast_wonder_roll(24, 6);
    EXPECT_GE(monster_list[target].hp, 20004);   // healed 4d6
    EXPECT_LE(monster_list[target].hp, 20024);

    cast_wonder_roll(35, 6);
    EXPECT_GT(monster_list[target].confusion, 0);

    monster_list[target].hp = 20000;
    cast_wonder_roll(70, 6);
    EXPECT_EQ(monster_list[target].hp, 20000 - 75);

    monster_list[target].hp = 20000;
    cast_wonder_roll(99, 6);
    EXPECT_EQ(monster_list[target].hp, 20000 - 120);   // level + 100
}

TEST_F(Wonder, TheTopBandsStrikeEverythingInView)
{
    const int aside = spawn_sturdy(R_ORC, 7, 20);
    monster_list[target].hp = monster_list[aside].hp = 20000;
    cast_wonder_roll(107, 6);
    EXPECT_EQ(monster_list[target].hp, 20000 - 120);
    EXPECT_EQ(monster_list[aside].hp, 20000 - 120);

    player->max_hp = 1000;
    player->hp = 100;
    monster_list[target].hp = 20000;
    cast_wonder_roll(109, 6);
    EXPECT_EQ(monster_list[target].hp, 20000 - 150);
    EXPECT_GT(monster_list[target].slow_timer, 0);
    EXPECT_EQ(player->hp, 400);

    // Banishment asks which symbol.
    key('\x1b');
    cast_wonder_roll(105, 6);
    EXPECT_NE(prompts().back().find("追放"), std::string::npos) << prompts().back();
}

TEST_F(Wonder, OnlyAHighLevelFeelsThePowerOverflow)
{
    random_state.quick_mode = 0;
    seed_random_state(11);
    for (int i = 0; i < 150; i++) {
        player->level = 1;   // the kills of the casts would raise it
        monster_list[target].hp = 20000;
        cast_wonder(6);
    }
    EXPECT_FALSE(said("力があふれ出るのを感じる！"));

    player->level = 50;
    bool overflowed = false;
    for (int i = 0; i < 300 && !overflowed; i++) {
        if (monster_list[target].race == 0) target = spawn_sturdy(R_WOLF, 4, 10);
        monster_list[target].hp = 20000;
        key('\x1b');   // for a banishment's question
        cast_wonder(6);
        overflowed = said("力があふれ出るのを感じる！");
    }
    EXPECT_TRUE(overflowed);
}

}  // namespace
