// The world the pack, item selector, pack command and object information tests run in:
// a started game (object_world::started_game) with an empty pack and equipment, an
// empty monster list, no class book chosen, and helpers that make the objects those
// tests carry; and, for the tests that talk to the player, a small room, a key script
// and row 0 as the player saw it at each wait for a key.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/message_log.h"
#include "core/repeat_queue.h"
#include "data/data_state.h"
#include "frontend/headless/headless_term.h"
#include "monsters/monsters_state.h"
#include "objects/floor_piles.h"
#include "objects/inventory.h"
#include "objects/item_selector.h"
#include "records/option_table.h"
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

// The player in a lit 3x3 room with a key script, the options that change lists off.
class ScreenPackFixture : public PackFixture {
protected:
    static inline std::vector<std::string> waits;   // row 0 at each wait for a key
    static inline std::vector<std::vector<std::string>> screens_at_waits;   // every row then
    static inline std::vector<std::uint32_t> window_one_at_waits;   // what sub-window 1 showed then
    static inline int bells = 0;
    static inline int (*headless_action)(int, int) = nullptr;

    static int recording_action(int code, int value)
    {
        if (code == action_wait_event && value == 1) {
            waits.push_back(read_wanted_row(0));
            std::vector<std::string> rows;
            for (int y = 0; y < 24; y++) rows.push_back(read_wanted_row(y));
            screens_at_waits.push_back(rows);
            window_one_at_waits.push_back(player_settings.window_content_flags[1]);
        }
        if (code == action_bell) bells++;
        return headless_action(code, value);
    }

    void SetUp() override
    {
        PackFixture::SetUp();
        waits.clear();
        screens_at_waits.clear();
        window_one_at_waits.clear();
        bells = 0;
        headless_action = screen->term.hooks.hook_action;
        screen->term.hooks.hook_action = recording_action;
        screen->key_script.clear();
        repeat_queue = repeat_queue_record{};
        item_tester = item_tester_record{};
        player->command_key = 'w';
        lay_out_level({"#####", "#...#", "#.@.#", "#...#", "#####"});
        blank_terminal();
        for (int o : {OPT_show_weights, OPT_show_labels, OPT_easy_floor, OPT_floor_query_flag, OPT_always_show_list,
                      OPT_show_choices})
            option(o, false);
    }

    void TearDown() override
    {
        screen->term.hooks.hook_action = headless_action;
        screen->key_script.clear();
        item_tester = item_tester_record{};
        PackFixture::TearDown();
    }

    static void keys(const char *typed) { push_script_keys(screen, typed); }

    // An object of the kind into the pack; its slot.
    static int carry(int tval, int sval)
    {
        const object_instance object = object_of(tval, sval);
        return add_object_to_pack(&object);
    }

    static int drop_underfoot(int tval, int sval)
    {
        const object_instance object = object_of(tval, sval);
        return put_object_on_grid(player->grid_y, player->grid_x, &object);
    }

    static void wear(const object_instance &object)
    {
        inventory[get_equipment_slot_for_object(&object)] = object;
        player->equipment_count++;
        player->pack_weight += object.weight;
    }
    static void wear(int tval, int sval) { wear(object_of(tval, sval)); }
};

}  // namespace objects_test
