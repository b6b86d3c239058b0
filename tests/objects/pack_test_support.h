// The world the pack, item selector, pack command and object information tests run in:
// a started game (object_world::started_game) with an empty pack and equipment, an
// empty monster list, no class book chosen, and helpers that make the objects those
// tests carry.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/message_log.h"
#include "data/data_state.h"
#include "monsters/monsters_state.h"
#include "objects/inventory.h"
#include "support/object_world.h"

namespace objects_test {

class PackFixture : public object_world::started_game {
protected:
    void SetUp() override
    {
        started_game::SetUp();
        free_inventory();
        std::memset(monster_list, 0, sizeof(monster_instance) * game_limits->monster_list_size);
        monster_high_mark = 1;
        monster_live_count = 0;
        player->class_index = class_with_book(0);
        player->stat_index[STAT_STR] = 15;   // strength 18: every weapon of a test is held
    }

    void TearDown() override
    {
        free_inventory();
        std::memset(monster_list, 0, sizeof(monster_instance) * game_limits->monster_list_size);
        monster_high_mark = 1;
        monster_live_count = 0;
        started_game::TearDown();
    }

    // A class whose books are of that tval (0: a class without books).
    static std::uint8_t class_with_book(int tval)
    {
        for (int c = 0; c < p_class_header.record_count; c++)
            if (p_class_info[c].spell_book == tval) return static_cast<std::uint8_t>(c);
        ADD_FAILURE() << "no class with books of tval " << tval;
        return 0;
    }

    static int race_with_level_at_least(int level)
    {
        for (int r = 1; r < game_limits->monster_count; r++)
            if (monster_info[r].level >= level) return r;
        ADD_FAILURE() << "no race of level " << level;
        return 1;
    }

    // The object identified, with a to-hit bonus; its kind becomes aware, as
    // identifying an object makes it.
    static object_instance known(object_instance object, int to_h)
    {
        object_info[object.kind].aware = 1;
        object.ident |= IDENT_KNOWN;
        object.to_h = static_cast<std::int16_t>(to_h);
        return object;
    }

    // A known torch with that much fuel.
    static object_instance light_with_fuel(int fuel)
    {
        object_instance torch = known(object_of(TVAL_LIGHT, 0), 0);
        torch.timeout = static_cast<std::int16_t>(fuel);
        return torch;
    }

    // The sub-kinds of the pack's objects, slot by slot.
    static std::vector<int> pack_svals()
    {
        std::vector<int> svals;
        for (int slot = 0; slot < INVENTORY_PACK_SLOTS && inventory[slot].kind; slot++) svals.push_back(inventory[slot].sval);
        return svals;
    }

    static void forget_messages()
    {
        release_message_log();
        allocate_message_log();
    }
};

}  // namespace objects_test
