// The world the object creation and floor pile tests run in: the whole game started once
// per suite over a data set (the test data set of tests/fixtures/edit, or the shipped
// content of the runtime lib tree) in a scratch lib tree, every per-test global put back
// before each test, and small levels laid out from map text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/message_log.h"
#include "core/random.h"
#include "data/data_state.h"
#include "frontend/headless/headless_term.h"
#include "game/startup.h"
#include "objects/object_creation.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "support/data_test_support.h"
#include "support/test_hooks.h"
#include "world/depth_allocation.h"
#include "world/generate.h"
#include "world/world_state.h"

namespace object_world {

namespace fs = std::filesystem;

inline const char *const data_files[] = {"limits", "terrain",  "object",   "artifact", "ego_item",
                                         "monster", "vault",   "p_hist",   "p_race",   "p_class",
                                         "shop_own", "cost_adj", "flavor", "quest",    "names"};

enum class data_set { fixtures, shipped };

// The game started over one data set for a whole suite.
class started_game : public ::testing::Test {
protected:
    static inline fs::path root;
    static inline headless_terminal *screen = nullptr;
    std::uint8_t saved_options[256];

    static void start_game(data_set set)
    {
        install_test_service_hooks();
        screen = make_headless_terminal(80, 24);
        static int serial = 0;
        root = fs::temp_directory_path() /
               ("tarnwelkin-objects-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::remove_all(root);
        for (const char *folder : {"edit/jp", "data/jp", "file/jp", "apex", "pref", "user"}) {
            fs::create_directories(root / folder);
        }
        for (const char *name : data_files) {
            const std::string file = std::string(name) + ".txt";
            if (set == data_set::fixtures) {
                data_test::write_bytes(root / "edit" / "jp" / file,
                                       data_test::to_cp932(data_test::read_bytes(data_test::fixture_path(name))));
            } else {
                // The runtime tree is converted to CP932 already.
                const fs::path shipped = fs::path(TEST_RUNTIME_LIB_DIR) / "edit" / "jp" / file;
                ASSERT_TRUE(fs::exists(shipped)) << shipped;
                fs::copy_file(shipped, root / "edit" / "jp" / file);
            }
        }
        data_test::write_bytes(root / "file" / "jp" / "news.txt", "news\n");
        const std::string lib = root.string() + static_cast<char>(fs::path::preferred_separator);
        ASSERT_TRUE(set_data_folders(lib.c_str()));
        ASSERT_EQ(init_game_data(), 0);
    }

    static void stop_game()
    {
        cleanup_game_data();
        data_test::free_all_data_files();
        free_headless_terminal(screen);
        screen = nullptr;
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void SetUp() override
    {
        std::memcpy(saved_options, player_settings.option_bytes, sizeof saved_options);
        player_settings.option_bytes[OPT_auto_more] = 1;
        *player = player_record{};
        character_exists = true;
        level_exists = false;
        object_generation_mode = OBJECT_MODE_DUNGEON;
        forced_coin_kind = 0;
        exploration_counter = 0;
        level_rating = 0;
        level_is_special = false;
        level_feeling_state = 0;
        remove_kind_filter();
        forget_artifacts();
        for (int k = 0; k < game_limits->object_count; k++) {
            object_info[k].aware = 0;
            object_info[k].squelch = 0;
        }
        clear_object_list();
        clear_level_map();
        release_message_log();
        allocate_message_log();
        set_depth(0);
        seed(1);
    }

    void TearDown() override
    {
        std::memcpy(player_settings.option_bytes, saved_options, sizeof saved_options);
        object_generation_mode = OBJECT_MODE_DUNGEON;
        forced_coin_kind = 0;
        exploration_counter = 0;
        remove_kind_filter();
        clear_object_list();
        clear_level_map();
        character_exists = false;
        level_exists = false;
        *player = player_record{};
    }

    static void seed(std::uint32_t value)
    {
        // Seeding keeps the generator's index, so it is set too: a seed then always
        // gives the same draws.
        random_state.quick_mode = 0;
        random_state.random_index = 0;
        seed_random_state(value);
    }

    static void option(int n, bool on) { player_settings.option_bytes[n] = on ? 1 : 0; }

    // The player stands at that depth and objects are made for it.
    static void set_depth(int depth)
    {
        player->dungeon_level = static_cast<std::int16_t>(depth);
        object_level = static_cast<std::int16_t>(depth);
    }

    // No artifact has been made: the standard ones may come again and the player-made
    // slots (and the quest slot) are empty.
    static void forget_artifacts()
    {
        for (int a = 0; a < game_limits->artifact_count; a++) {
            if (a >= game_limits->quest_artifact_index) artifact_info[a] = artifact_entry{};
            artifact_info[a].created = 0;
        }
    }

    static int kind_of(int tval, int sval)
    {
        for (int k = 1; k < game_limits->object_count; k++) {
            if (object_info[k].tval == tval && object_info[k].sval == sval) return k;
        }
        ADD_FAILURE() << "no kind " << tval << ":" << sval;
        return 0;
    }

    static object_instance object_of(int tval, int sval)
    {
        object_instance object{};
        init_object_from_kind(&object, kind_of(tval, sval));
        return object;
    }

    static bool message_logged(const std::string &text)
    {
        for (int age = 0; age < count_messages(); age++) {
            if (text == fetch_message_text(age)) return true;
        }
        return false;
    }

    static std::vector<std::string> logged_messages()
    {
        std::vector<std::string> texts;
        for (int age = count_messages() - 1; age >= 0; age--) texts.push_back(fetch_message_text(age));
        return texts;
    }

    // A level drawn from rows of text: '#' permanent wall, '.' floor, '+' closed door,
    // '@' the player on floor. Nothing of it is seen, so nothing is remembered or drawn.
    static void lay_out_level(const std::vector<std::string> &rows)
    {
        clear_level_map();
        player->level_height = static_cast<std::uint8_t>(rows.size());
        player->level_width = static_cast<std::uint8_t>(rows[0].size());
        for (int y = 0; y < static_cast<int>(rows.size()); y++) {
            for (int x = 0; x < static_cast<int>(rows[y].size()); x++) {
                const char c = rows[y][x];
                int feature = FEAT_PERMANENT_FIRST;
                if (c == '.' || c == '@') feature = FEAT_FLOOR;
                if (c == '+') feature = FEAT_CLOSED_DOOR_FIRST;
                set_grid_feature(y, x, feature);
                if (c == '@') {
                    player->grid_y = static_cast<std::int16_t>(y);
                    player->grid_x = static_cast<std::int16_t>(x);
                    level_map.monster_index[y][x] = -1;
                }
            }
        }
    }

    // The objects of the pile on (y, x), first to last.
    static std::vector<int> pile_at(int y, int x)
    {
        std::vector<int> pile;
        for (int o = get_first_object_at_grid(y, x); o != 0 && pile.size() < 1000; o = get_next_object_in_pile(o)) {
            pile.push_back(o);
        }
        return pile;
    }
};

}  // namespace object_world
