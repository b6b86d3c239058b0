// A replayed fight: from a fixed seed, a key script plays a short fight through the game
// turns (the player's commands, the monsters' turns, the screen) to its end, and the
// final screen, the character and the messages are compared with the reviewed record in
// tests/golden/fight_replay.txt. Set TARNWELKIN_UPDATE_GOLDEN=1 to write it anew after a
// reviewed change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/core_state.h"
#include "core/message_log.h"
#include "core/random.h"
#include "frontend/headless/headless_utf8.h"
#include "game/game_runner.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "player/pending_work.h"
#include "support/data_test_support.h"
#include "support/fight_world.h"
#include "support/golden_files.h"

namespace {

namespace fs = std::filesystem;
using namespace fight_world;

class FightReplay : public FightFixture {
protected:
    void SetUp() override
    {
        FightFixture::SetUp();
        load_movement_keymaps();
        player_settings.option_bytes[OPT_quick_messages] = 1;
        lay_out({"####################",
                 "#..................#",
                 "#..@...............#",
                 "#..................#",
                 "#.............'....#",
                 "####################"});
        player->max_hp = player->hp = 40;
        player->skill_melee = 70;
        player->blows = 2;
        player->ac = 12;
        player->noise = 200;
        player->energy = 100;
        player->game_active = 1;
        player->dungeon_level = 1;
        carry(INVENTORY_WEAPON, make_object(KIND_DAGGER));
        // An orc on its way, a wolf fast asleep by the door.
        races[R_ORC].blows[0] = monster_blow{1, 1, 1, 8};
        races[R_ORC].blows[1] = monster_blow{6, 1, 1, 5};
        races[R_WOLF].blows[0] = monster_blow{6, 1, 1, 6};
        orc = spawn(R_ORC, 2, 8, 16);
        monster_list[orc].state |= MONSTER_STATE_ACTIVE;
        wolf = spawn(R_WOLF, 4, 16, 12);
        monster_list[wolf].sleep = 200;
        level_exists = true;
        screen_busy_count = 0;
        // The whole generator state, not only its words: the index left by earlier tests
        // would change every draw.
        random_state.quick_mode = 0;
        random_state.random_index = 0;
        seed_random_state(20261227);
        player->pending_redraw |= REDRAW_MAP | REDRAW_SIDE_PANEL;
    }

    void TearDown() override
    {
        level_exists = false;
        FightFixture::TearDown();
    }

    // What the record holds: the screen, the character, who is left, every message.
    std::string transcript() const
    {
        std::string text = "--- screen\n" + dump_headless_screen(screen.h);
        text += "--- character\n";
        text += "hp " + std::to_string(player->hp) + "/" + std::to_string(player->max_hp) + "  experience " +
                std::to_string(player->experience) + "  level " + std::to_string(player->level) + "  dead " +
                std::to_string(player->dead) + "  game turn " + std::to_string(game_turn) + "\n";
        text += "--- monsters\n";
        for (int m = 1; m < monster_high_mark; m++) {
            const monster_instance &monster = monster_list[m];
            if (monster.race == 0) continue;
            char name[MONSTER_NAME_SIZE];
            copy_race_name(name, sizeof name, monster.race);
            text += convert_cp932_to_utf8(name) + " at " + std::to_string(monster.y) + "," +
                    std::to_string(monster.x) + " hp " + std::to_string(monster.hp) + " sleep " +
                    std::to_string(monster.sleep) + "\n";
        }
        text += "--- messages\n";
        for (const std::string &message : messages()) text += convert_cp932_to_utf8(message) + "\n";
        return text;
    }

    int orc = 0, wolf = 0;
};

TEST_F(FightReplay, AShortFightPlaysToTheSameEnd)
{
    // Wait for the orc, then fight it: it is frightened, makes a stand and falls; the
    // wolf by the door sleeps through it.
    std::string script = ",,,";
    for (int i = 0; i < 9; i++) script += ";6";
    keys(script.c_str());
    run_until_script_exhausted([] {
        for (int turn = 0; turn < 400 && !player->leaving_level; turn++) run_game_turn();
    });
    EXPECT_EQ(monster_list[orc].race, 0) << "the orc fell";
    expect_matches_golden_file("fight_replay.txt", transcript());
}

}  // namespace
