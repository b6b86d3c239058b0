// The level-generation fixture: the whole game started once over the test data set,
// with helpers that seed the generator, make a level at a depth, lay out a bare granite
// level, find the first thing wrong with a finished level and describe a level in the
// words of the seed catalogue (tests/golden/levels.txt).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <queue>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/core_state.h"
#include "core/message_log.h"
#include "data/data_state.h"
#include "frontend/headless/headless_term.h"
#include "game/startup.h"
#include "monsters/monsters_state.h"
#include "objects/objects_state.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "support/test_hooks.h"
#include "support/data_test_support.h"
#include "world/generate.h"
#include "world/generate_classic.h"
#include "world/generate_town.h"
#include "world/world_state.h"

namespace generation_test {

namespace fs = std::filesystem;

const char *const data_files[] = {"limits", "terrain",  "object",   "artifact", "ego_item", "monster", "vault", "p_hist",
                                  "p_race", "p_class",  "shop_own", "cost_adj", "flavor",   "quest",   "names"};

// Depths of the fixed quests of the test data set (both against a unique).
constexpr int QUEST_DEPTH_A = 30;
constexpr int QUEST_DEPTH_B = 40;

inline bool environment_flag(const char *name)
{
    const char *value = std::getenv(name);
    return value && std::strcmp(value, "1") == 0;
}

// Room types as the catalogue names them.
inline const char *const room_type_names[ROOM_TYPE_COUNT] = {
    "", "simple", "overlapping", "cross", "inner", "pit", "nest", "lesser vault", "greater vault", "quest vault",
    "starburst", "large starburst"};

// The whole game started once over the test data set, for every test of the suite.
class LevelGeneration : public ::testing::Test {
protected:
    static inline fs::path root;
    static inline headless_terminal *screen = nullptr;
    static inline player_settings_record settings_before;   // the start-up puts every option at its default
    std::uint8_t saved_options[256];

    static void SetUpTestSuite()
    {
        install_test_service_hooks();
        settings_before = player_settings;
        screen = make_headless_terminal(80, 24);
        root = fs::temp_directory_path() / ("tarnwelkin-generate-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char *folder : {"edit/jp", "data/jp", "file/jp", "apex", "pref", "user"}) {
            fs::create_directories(root / folder);
        }
        for (const char *name : data_files) {
            data_test::write_bytes(root / "edit" / "jp" / (std::string(name) + ".txt"),
                                   data_test::to_cp932(data_test::read_bytes(data_test::fixture_path(name))));
        }
        data_test::write_bytes(root / "file" / "jp" / "news.txt", "news\n");
        const std::string lib = root.string() + static_cast<char>(fs::path::preferred_separator);
        ASSERT_TRUE(set_data_folders(lib.c_str()));
        ASSERT_EQ(init_game_data(), 0);
        // As a new character finds the races: a hundred of each may live, one of a unique.
        for (int race = 0; race < game_limits->monster_count; race++) {
            monster_info[race].max_alive = (monster_info[race].flags[0] & RF1_UNIQUE) ? 1 : 100;
        }
    }

    static void TearDownTestSuite()
    {
        cleanup_game_data();
        data_test::free_all_data_files();
        free_headless_terminal(screen);
        screen = nullptr;
        player_settings = settings_before;
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void SetUp() override
    {
        std::memcpy(saved_options, player_settings.option_bytes, sizeof saved_options);
        player_settings.option_bytes[OPT_auto_more] = 1;
        *player = player_record{};
        game_turn = 1;
        exploration_counter = 0;
        theft_alarm = 0;
        town_seed = 0x0123456;
        character_exists = false;
        level_exists = false;
    }

    void TearDown() override
    {
        std::memcpy(player_settings.option_bytes, saved_options, sizeof saved_options);
        character_exists = false;
        level_exists = false;
        clear_level_map();
    }

    static void option(int n, bool on) { player_settings.option_bytes[n] = on ? 1 : 0; }

    // The generator's whole state from the value (seeding alone keeps the word index).
    static void seed(std::uint32_t value)
    {
        random_state.quick_mode = 0;
        random_state.random_index = 0;
        seed_random_state(value);
    }

    static void generate_at(int depth, std::uint32_t value)
    {
        seed(value);
        player->dungeon_level = static_cast<std::int16_t>(depth);
        player->deepest_level = static_cast<std::int16_t>(depth);
        generate_new_level();
    }

    // An empty full-size level of granite at the depth, with its blocks all free.
    static void prepare_granite_level(int depth)
    {
        clear_level_map();
        player->dungeon_level = static_cast<std::int16_t>(depth);
        player->grid_y = player->grid_x = 0;
        player->level_height = LEVEL_MAX_HEIGHT;
        player->level_width = LEVEL_MAX_WIDTH;
        fill_level_with_granite();
        level_builder = level_builder_scratch_record{};
        level_builder.block_rows = LEVEL_MAX_HEIGHT / BLOCK_SIZE;
        level_builder.block_columns = LEVEL_MAX_WIDTH / BLOCK_SIZE;
    }

    static void carve(int y1, int x1, int y2, int x2)
    {
        for (int y = y1; y <= y2; y++) {
            for (int x = x1; x <= x2; x++) set_grid_feature(y, x, FEAT_FLOOR);
        }
    }

    static int feature_at(int y, int x) { return level_map.feature[y][x]; }

    // Rooms of the type on the level just laid out.
    static int count_rooms_of_type(int type)
    {
        int count = 0;
        for (int i = 0; i < level_builder.centre_count; i++) count += level_builder.centre_type[i] == type;
        return count;
    }

    static int count_features(int first, int last)
    {
        int count = 0;
        for (int y = 0; y < get_level_height(); y++) {
            for (int x = 0; x < get_level_width(); x++) {
                if (feature_at(y, x) >= first && feature_at(y, x) <= last) count++;
            }
        }
        return count;
    }

    // The first thing wrong with the level just made at that depth, or "".
    static std::string find_level_fault(int depth)
    {
        const int height = player->level_height, width = player->level_width;
        std::ostringstream fault;
        // A themed level (feeling 11 and up) is 5 x 10 blocks; a classic one a whole
        // number of 1 x 3 block strips, at least 2 x 2 of them.
        const bool themed = level_feeling_state >= 11;
        const bool classic_size = height % BLOCK_SIZE == 0 && height >= 2 * BLOCK_SIZE && height <= LEVEL_MAX_HEIGHT &&
                                  width % (3 * BLOCK_SIZE) == 0 && width >= 6 * BLOCK_SIZE && width <= LEVEL_MAX_WIDTH;
        const bool themed_size = height == 5 * BLOCK_SIZE && width == 10 * BLOCK_SIZE;
        if (themed ? !themed_size : !classic_size) {
            fault << "size " << height << "x" << width;
            return fault.str();
        }
        int players = 0, up = 0, down = 0, up_shafts = 0, down_shafts = 0;
        for (int y = 0; y < LEVEL_MAX_HEIGHT; y++) {
            for (int x = 0; x < LEVEL_MAX_WIDTH; x++) {
                const int feature = feature_at(y, x);
                const std::uint16_t info = level_map.grid_info[y][x];
                if (y >= height || x >= width) {
                    if (feature || info || level_map.monster_index[y][x]) {
                        fault << "written outside the level at " << y << "," << x;
                        return fault.str();
                    }
                    continue;
                }
                const bool edge = y == 0 || x == 0 || y == height - 1 || x == width - 1;
                if (edge && feature != FEAT_PERMANENT_LAST) {
                    fault << "open edge at " << y << "," << x;
                    return fault.str();
                }
                const bool blocks = feature >= FEAT_CLOSED_DOOR_FIRST && feature <= FEAT_PERMANENT_LAST;
                if (blocks != ((info & GRID_BLOCKS_SIGHT) != 0)) {
                    fault << "sight bit out of step at " << y << "," << x;
                    return fault.str();
                }
                if (level_map.monster_index[y][x] < 0) players++;
                const int m = level_map.monster_index[y][x];
                if (m > 0) {
                    const monster_instance &monster = monster_list[m];
                    if (m >= monster_high_mark || monster.race == 0 || monster.y != y || monster.x != x) {
                        fault << "monster " << m << " out of step with its grid " << y << "," << x;
                        return fault.str();
                    }
                    if (blocks) {
                        fault << "monster in a wall at " << y << "," << x;
                        return fault.str();
                    }
                }
                up += feature == FEAT_UP_STAIRCASE;
                down += feature == FEAT_DOWN_STAIRCASE;
                up_shafts += feature == FEAT_UP_SHAFT;
                down_shafts += feature == FEAT_DOWN_SHAFT;
            }
        }
        const int py = player->grid_y, px = player->grid_x;
        if (players != 1 || !check_grid_in_interior(py, px) || level_map.monster_index[py][px] != -1 ||
            feature_at(py, px) != FEAT_FLOOR) {
            fault << "player at " << py << "," << px << " (" << players << " marked)";
            return fault.str();
        }
        if (level_builder.centre_count < 2) return "fewer than two rooms";
        // 1..10 by the rating, 11 and more a themed level (11 + one of the 25 themes).
        if (level_feeling_state < 1 || level_feeling_state > 35) {
            fault << "feeling " << int(level_feeling_state);
            return fault.str();
        }
        const bool only_up = depth > 126 || depth == QUEST_DEPTH_A || depth == QUEST_DEPTH_B;
        if (only_up) {
            if (down + down_shafts != 0 || up + up_shafts == 0) return "a quest level or the deepest with a way down";
        } else if (up == 0 || down == 0) {
            fault << "staircases: " << up << " up, " << down << " down";
            return fault.str();
        }
        if (depth == 1 && up_shafts != 0) return "an up shaft from the first level";
        return "";
    }

    static std::uint32_t hash_level()
    {
        std::uint32_t hash = 2166136261u;
        auto mix = [&](std::uint32_t value) {
            for (int i = 0; i < 4; i++) {
                hash ^= (value >> (8 * i)) & 0xFF;
                hash *= 16777619u;
            }
        };
        for (int y = 0; y < player->level_height; y++) {
            for (int x = 0; x < player->level_width; x++) {
                mix(feature_at(y, x));
                mix(level_map.grid_info[y][x] & (GRID_ROOM | GRID_GLOWING | GRID_VAULT | GRID_FEELING));
            }
        }
        return hash;
    }

    // The feeling state in words: what the rating reached, or why it was set otherwise.
    static std::string describe_feeling()
    {
        const int state = level_feeling_state;
        std::ostringstream text;
        text << "feeling " << state;
        if (state == 0) text << " (none in the town)";
        else if (state == 1) text << " (a special level)";
        else if (state >= 11) text << " (a themed level)";
        else text << " (rating " << level_rating << ")";
        return text.str();
    }

    // "name", or "name xN" for N of them, for each name in the order first met.
    static std::string list_names(const std::vector<std::string> &names)
    {
        std::vector<std::pair<std::string, int>> counted;
        for (const std::string &name : names) {
            auto it = std::find_if(counted.begin(), counted.end(), [&](const auto &c) { return c.first == name; });
            if (it == counted.end()) counted.emplace_back(name, 1);
            else it->second++;
        }
        std::string text;
        for (const auto &[name, count] : counted) {
            text += text.empty() ? " " : ", ";
            text += name;
            if (count > 1) text += " x" + std::to_string(count);
        }
        return text;
    }

    // A text of the level just made that a reviewer can check: size, feeling, where the
    // player stands, each room's centre and type, the kinds of room built (and the
    // greater vault's name), the staircases (the town's store entrances), the monsters
    // by race and the objects by kind, and a hash of the map.
    static std::string describe_level(int depth, std::uint32_t value)
    {
        std::ostringstream text;
        text << "seed " << value << " depth " << depth << ": " << int(player->level_height) << "x"
             << int(player->level_width) << ", " << describe_feeling() << ", player at " << player->grid_y << ","
             << player->grid_x << "\n";
        if (depth > 0) {
            std::vector<std::tuple<int, int, int>> rooms;
            for (int i = 0; i < level_builder.centre_count; i++) {
                rooms.emplace_back(level_builder.centre_y[i], level_builder.centre_x[i], level_builder.centre_type[i]);
            }
            std::sort(rooms.begin(), rooms.end());
            text << "  rooms " << rooms.size() << ":";
            for (const auto &[y, x, type] : rooms) text << " " << y << "," << x << " " << room_type_names[type] << ";";
            text << "\n";
            text << "  kinds:";
            for (int type = ROOM_SIMPLE; type < ROOM_TYPE_COUNT; type++) {
                if (const int count = count_rooms_of_type(type)) text << " " << room_type_names[type] << " " << count;
            }
            if (greater_vault_name[0]) text << " (" << greater_vault_name << ")";
            text << "\n";
        }
        text << "  stairs:";
        for (int y = 0; y < player->level_height; y++) {
            for (int x = 0; x < player->level_width; x++) {
                const int feature = feature_at(y, x);
                const char *mark = feature == FEAT_UP_STAIRCASE     ? "<"
                                   : feature == FEAT_DOWN_STAIRCASE ? ">"
                                   : feature == FEAT_UP_SHAFT       ? "<<"
                                   : feature == FEAT_DOWN_SHAFT     ? ">>"
                                                                    : nullptr;
                if (mark) text << " " << mark << y << "," << x;
            }
        }
        text << "\n";
        if (depth == 0) {
            text << "  stores:";
            for (int store = 0; store <= FEAT_SHOP_LAST - FEAT_SHOP_FIRST; store++) {
                for (int y = 0; y < TOWN_HEIGHT; y++) {
                    for (int x = 0; x < TOWN_WIDTH; x++) {
                        if (feature_at(y, x) == FEAT_SHOP_FIRST + store) text << " " << store << "@" << y << "," << x;
                    }
                }
            }
            text << "\n";
        }
        std::vector<std::string> races, kinds;
        for (int m = 1; m < monster_high_mark; m++) {
            if (monster_list[m].race) races.push_back(monster_names + monster_info[monster_list[m].race].name);
        }
        for (int o = 1; o < object_high_mark; o++) {
            if (object_list[o].kind) kinds.push_back(object_names + object_info[object_list[o].kind].name);
        }
        text << "  monsters " << monster_live_count << ":" << list_names(races) << "\n";
        text << "  objects " << object_live_count << ":" << list_names(kinds) << "\n";
        char hash[16];
        std::snprintf(hash, sizeof hash, "%08x", hash_level());
        text << "  map " << hash << "\n";
        return text.str();
    }

    // Sum of the repeats of every logged message with exactly this text.
    static int count_logged(const std::string &text)
    {
        int total = 0;
        for (int age = 0; age < count_messages(); age++) {
            const std::string logged = fetch_message_text(age);
            if (logged == text) {
                total += 1;
            } else if (logged.compare(0, text.size() + 2, text + " <") == 0) {
                total += std::atoi(logged.c_str() + text.size() + 2);
            }
        }
        return total;
    }
};

}  // namespace generation_test
