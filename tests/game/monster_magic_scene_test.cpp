// Monster magic with the shipped bestiary, deep down: a caster of the depth blinks,
// throws a bolt and calls its kin through its own turns; a young dragon's breath burns
// the character and the pack; and a blind character hears what is cast rather than
// seeing it. The game is started over the shipped data files, and the level is a lit
// hall laid out by hand at the depth, since no command takes a character there yet.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/format.h"
#include "data/flag_bits.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_spells.h"
#include "monsters/monster_turn.h"
#include "objects/inventory.h"
#include "support/object_world.h"
#include "world/view.h"

namespace {

constexpr int DEPTH = 58;
constexpr int SPELL_BOLT_NETHR = 152;

class MonsterMagicScene : public object_world::started_game {
protected:
    static void SetUpTestSuite()
    {
        start_game(object_world::data_set::shipped);
        // As a new character finds the races: a hundred of each may live, one of a unique.
        for (int race = 0; race < game_limits->monster_count; race++) {
            monster_info[race].max_alive = (monster_info[race].flags[0] & RF1_UNIQUE) ? 1 : 100;
        }
    }
    static void TearDownTestSuite() { stop_game(); }

    void SetUp() override
    {
        started_game::SetUp();
        seed(58);
        set_depth(DEPTH);
        monster_level = DEPTH;
        player->level = player->max_level = 40;
        player->max_hp = player->hp = 9000;
        player->speed = 110;
        player->infravision = 20;       // monsters stay in sight when the hall goes dark
        player->food = 5000;
        std::memset(inventory, 0, sizeof inventory);
        std::vector<std::string> rows(13, "#" + std::string(38, '.') + "#");
        rows.front() = rows.back() = std::string(40, '#');
        rows[6][10] = '@';
        lay_out_level(rows);
        for (int y = 0; y < 13; y++) {
            for (int x = 0; x < 40; x++) level_map.grid_info[y][x] |= GRID_GLOWING | GRID_ROOM;
        }
        clear_monster_list();
        recompute_view();
        level_exists = true;
    }

    void TearDown() override
    {
        clear_monster_list();
        std::memset(inventory, 0, sizeof inventory);
        started_game::TearDown();
    }

    static int race_named(const char *english)
    {
        for (int r = 1; r < game_limits->monster_count; r++) {
            if (std::strcmp(monster_names + monster_info[r].name, english) == 0) return r;
        }
        ADD_FAILURE() << "no race " << english;
        return 0;
    }

    static int place(const char *english, int y, int x)
    {
        const int race = race_named(english);
        EXPECT_TRUE(spawn_single_monster(y, x, race, false)) << english;
        const int m = level_map.monster_index[y][x];
        monster_list[m].sleep = 0;
        monster_list[m].state |= MONSTER_STATE_ACTIVE;
        return m;
    }

    static std::string name_of(int monster)
    {
        char name[MONSTER_NAME_SIZE];
        describe_monster_name(name, sizeof name, monster, MONSTER_NAME_SUBJECT);
        return name;
    }

    static bool logged_containing(const std::string &part)
    {
        for (const std::string &m : logged_messages()) {
            if (m.find(part) != std::string::npos) return true;
        }
        return false;
    }

    static int first_kind_of(int tval)
    {
        for (int k = 1; k < game_limits->object_count; k++) {
            if (object_info[k].tval == tval) return k;
        }
        ADD_FAILURE() << "no kind of tval " << tval;
        return 0;
    }
};

TEST_F(MonsterMagicScene, ADeepCasterBlinksThrowsABoltAndCallsItsKin)
{
    // Defences that keep the hall in plain sight, and the character as made, while the
    // caster does its worst.
    player->ability_flags[ABILITY_RES_BLIND] = 1;
    player->ability_flags[ABILITY_FREE_ACT] = 1;
    player->ability_flags[ABILITY_RES_NETHR] = 1;
    player->ability_flags[ABILITY_HOLD_LIFE] = 1;
    const int caster = place("Vaelith Duskcrown", 6, 16);
    const std::string name = name_of(caster);
    bool blinked = false, bolted = false, summoned = false;
    for (int turn = 0; turn < 400 && !(blinked && bolted && summoned); turn++) {
        if (!monster_list[caster].race) break;
        player->hp = player->max_hp;
        monster_list[caster].mana = monster_info[monster_list[caster].race].max_mana;
        monster_list[caster].state |= MONSTER_STATE_SURE_SPELL;   // its turn is a cast
        release_message_log();
        allocate_message_log();
        take_monster_turn(caster);
        blinked = blinked || message_logged(name + "が瞬時に消えた。");
        bolted = bolted || message_logged(name + "が強力な地獄の矢の呪文を唱えた。");
        summoned = summoned || message_logged(name + "が魔法で下僕を召喚した。");

    }
    EXPECT_TRUE(blinked);
    EXPECT_TRUE(bolted);
    EXPECT_TRUE(summoned);
    // Its kin came: the hall holds more than the caster.
    EXPECT_GT(monster_live_count, 1);
}

TEST_F(MonsterMagicScene, ADragonsBreathBurnsTheCharacterAndThePack)
{
    const int arrows = first_kind_of(TVAL_ARROW);
    for (int slot = 0; slot < 4; slot++) {
        inventory[slot] = object_of(object_info[arrows].tval, object_info[arrows].sval);
        inventory[slot].number = 60;
        player->pack_count++;
    }
    const int dragon = place("Young cinder dragon", 6, 12);
    monster_list[dragon].hp = monster_list[dragon].max_hp = 900;
    ASSERT_EQ(cast_monster_spell(dragon, 106, player->grid_y, player->grid_x), 1);
    EXPECT_TRUE(message_logged(name_of(dragon) + "が火炎のブレスを吐いた。"));
    EXPECT_EQ(player->max_hp - player->hp, 300);   // a third of its 900 hit points
    int left = 0;
    for (int slot = 0; slot < 4; slot++) left += inventory[slot].number;
    EXPECT_LT(left, 240);
    EXPECT_TRUE(logged_containing("破壊された！"));
}

TEST_F(MonsterMagicScene, ABlindCharacterHearsTheSpellsInstead)
{
    const int caster = place("Vaelith Duskcrown", 6, 16);
    player->timed_effects[TIMED_BLIND] = 50;
    monster_list[caster].visible = 0;   // as the view leaves it for a blind character
    ASSERT_EQ(cast_monster_spell(caster, SPELL_BOLT_NETHR, player->grid_y, player->grid_x), 1);
    const std::string unseen = name_of(caster);
    EXPECT_EQ(unseen, "何か");
    EXPECT_FALSE(logged_containing("地獄の矢"));
    EXPECT_TRUE(message_logged(unseen + "が陰気な声で何かをささやいた。") ||
                message_logged(unseen + "は呪文を唱えようとしたが失敗した。"));
}

}  // namespace
