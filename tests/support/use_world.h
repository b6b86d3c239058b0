// The world the tests of using objects run in: the pack world over the shipped content
// (objects_test::ScreenPackFixture) with a lit room of 11 x 21 grids at depth 5, a
// mage of level 10 who is hurt, has spent mana and has a sure hand with devices, and
// helpers that make objects of unknown kinds and reset the character between cases.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_log.h"
#include "data/flag_bits.h"
#include "player/pending_work.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "support/pack_test_support.h"
#include "world/level_map.h"
#include "world/world_state.h"

namespace use_test {

constexpr int ROOM_HEIGHT = 11;
constexpr int ROOM_WIDTH = 21;
constexpr int USE_DEPTH = 5;

class UseFixture : public objects_test::ScreenPackFixture {
protected:
    void SetUp() override
    {
        ScreenPackFixture::SetUp();
        lay_out_room({});
        level_exists = true;
        set_depth(USE_DEPTH);
        player->deepest_level = USE_DEPTH;
        player->class_index = class_with_book(TVAL_MAGIC_BOOK);
        reset_character();
        player->command_key = 0;
    }

    void TearDown() override
    {
        level_exists = false;
        ScreenPackFixture::TearDown();
    }

    // The room, every grid of it lit and seen, the player in its middle; extra rows of
    // text may replace the room's own (same size).
    static void lay_out_room(const std::vector<std::string> &rows)
    {
        std::vector<std::string> room = rows;
        if (room.empty()) {
            for (int y = 0; y < ROOM_HEIGHT; y++) {
                std::string line;
                for (int x = 0; x < ROOM_WIDTH; x++)
                    line += (y == 0 || x == 0 || y == ROOM_HEIGHT - 1 || x == ROOM_WIDTH - 1) ? '#' : '.';
                room.push_back(line);
            }
            room[ROOM_HEIGHT / 2][ROOM_WIDTH / 2] = '@';
        }
        lay_out_level(room);
        for (int y = 0; y < player->level_height; y++)
            for (int x = 0; x < player->level_width; x++)
                level_map.grid_info[y][x] |= GRID_REMEMBERED | GRID_GLOWING | GRID_IN_VIEW | GRID_SEEN | GRID_LINE_OF_FIRE;
    }

    // Level 10 with 1000 experience (none lost), at half of the hit points and a quarter
    // of the mana the game gives such a character, every statistic 15 and whole, fed, no
    // timed effect, no target, and a hand so sure with devices that they work.
    static void reset_character()
    {
        player->level = player->max_level = 10;
        player->exp_percent = 100;
        player->experience = player->max_experience = 1000;
        for (int level = 1; level <= PLAYER_MAX_LEVEL; level++)
            player->level_hp[level - 1] = static_cast<std::int16_t>(10 * level);
        for (int s = 0; s < STAT_COUNT; s++) player->stat_current[s] = player->stat_maximum[s] = 15;
        for (std::int16_t &t : player->timed_effects) t = 0;
        player->food = 5000;
        player->confusing_touch = 0;
        player->recall_timer = 0;
        player->target_set = 0;
        player->energy_used = 0;
        player->leaving_level = 0;
        player->dead = 0;
        // The game's own figures for such a character: each timed effect's setter has
        // them recomputed anyway.
        player->pending_update |= UPDATE_BONUSES | UPDATE_MAX_HP | UPDATE_MAX_MANA;
        process_pending_updates();
        player->hp = static_cast<std::int16_t>(player->max_hp / 2);
        player->mana = static_cast<std::int16_t>(player->max_mana / 4);
        player->skill_device = 3000;
        // Monsters may come as they do in a game just begun.
        for (int r = 1; r < game_limits->monster_count; r++) {
            monster_info[r].max_alive = (monster_info[r].flags[0] & RF1_UNIQUE) ? 1 : 100;
            monster_info[r].alive = 0;
        }
    }

    static int half_hp() { return player->max_hp / 2; }

    // The kind of that class and sub-kind is unknown to the player.
    static void forget_kind(int tval, int sval) { object_info[kind_of(tval, sval)].aware = 0; }

    // An object of the kind in the pack, its kind unknown; its slot.
    static int carry_unknown(int tval, int sval)
    {
        forget_kind(tval, sval);
        return carry(tval, sval);
    }

    static std::string name_of(const object_instance &object)
    {
        char name[160];
        format_object_name(name, sizeof name, &object, false, 0);
        return name;
    }

    static bool logged_containing(const std::string &part)
    {
        for (const std::string &m : logged_messages())
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    static int timed(int counter) { return player->timed_effects[counter]; }
};

}  // namespace use_test
