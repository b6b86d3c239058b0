// The world the character dump, knowledge menu, spoiler file and debug command tests run
// in: the started game over the test data set (objects_test::ScreenPackFixture) with an
// empty user folder, empty stores, no lore and no journal; a character rolled from a
// fixed seed; and the user files and messages read back (CP932, as the test's own
// literals are).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/message_log.h"
#include "core/random.h"
#include "frontend/headless/headless_utf8.h"
#include "monsters/monsters_state.h"
#include "objects/flavours.h"
#include "objects/inventory.h"
#include "objects/object_kinds.h"
#include "objects/stores.h"
#include "objects/object_creation.h"
#include "player/birth.h"
#include "player/experience.h"
#include "player/pending_work.h"
#include "records/notes_journal.h"
#include "support/pack_test_support.h"

namespace records_world {

namespace fs = std::filesystem;

inline std::string utf8(const std::string &cp932) { return convert_cp932_to_utf8(cp932.data(), cp932.size()); }

class RecordsWorld : public objects_test::ScreenPackFixture {
protected:
    static void SetUpTestSuite()
    {
        start_game(object_world::data_set::fixtures);
        restore_default_visuals();   // the symbols the sheets and lists show
    }
    static void TearDownTestSuite() { stop_game(); }

    void SetUp() override
    {
        ScreenPackFixture::SetUp();
        // A new character (every unique alive, nothing known or killed) in the room.
        reset_player_record();
        player->class_index = class_with_book(0);
        player->stat_index[STAT_STR] = 15;
        lay_out_level({"#####", "#...#", "#.@.#", "#...#", "#####"});
        for (const auto &entry : fs::directory_iterator(root / "user")) fs::remove_all(entry.path());
        for (int s = 0; s < STORE_COUNT; s++) get_store(s)->stock_count = 0;
        for (int r = 0; r < game_limits->monster_count; r++) monster_memory_table[r] = monster_memory{};
        std::memset(player_settings.full_name, 0, sizeof player_settings.full_name);
        std::strcpy(player_settings.base_name, "Mirel");
        option(OPT_quick_messages, false);
    }

    void TearDown() override
    {
        if (notes_file) {
            close_text_file(notes_file);
            delete_file(notes_file_path);
            notes_file = nullptr;
        }
        for (int s = 0; s < STORE_COUNT; s++) get_store(s)->stock_count = 0;
        ScreenPackFixture::TearDown();
    }

    // Row y of what the next refresh shows.
    static std::string row(int y) { return read_wanted_row(y); }

    static fs::path user_file(const char *name) { return root / "user" / name; }
    // A text file of the user folder (the game's dumps), line ends as '\n'.
    static std::string read_user_file(const char *name) { return data_test::read_text(user_file(name)); }

    // Every message logged, oldest first, one a line.
    static std::string message_text()
    {
        std::string text;
        for (int age = count_messages() - 1; age >= 0; age--) text += std::string(fetch_message_text(age)) + "\n";
        return text;
    }

    // The bonuses, hit points and mana of the character as the game computes them.
    static void settle_character()
    {
        player->pending_update |= UPDATE_BONUSES | UPDATE_MAX_HP | UPDATE_MAX_MANA | UPDATE_LIGHT_RADIUS;
        process_pending_updates();
        player->hp = player->max_hp;
        player->mana = player->max_mana;
    }

    // A Fenwalker Swordhand rolled from the seed as birth rolls one, with the class's kit,
    // food and torches, and levels of experience.
    static void roll_fixed_character(std::uint32_t value)
    {
        seed(value);
        reset_player_record();
        player->sex_index = 0;
        player->race_index = 1;
        player->class_index = 0;
        std::strcpy(player_settings.full_name, "ミレル");
        roll_birth_stats();
        for (int s = 0; s < STAT_COUNT; s++) player->stat_current[s] = player->stat_maximum[s];
        roll_hit_points();
        roll_background_history();
        roll_age_height_weight();
        roll_starting_gold();
        give_starting_kit();
        give_starting_food_and_torches();
        player->experience = player->max_experience = 300;
        player->level = player->max_level = 1;
        recheck_player_level();
        game_turn = 12345;
        player->deepest_level = 3;
        settle_character();
    }

    // A copy of the object in the home's next place.
    static void keep_at_home(const object_instance &object)
    {
        store_record *home = get_store(HOME_STORE);
        home->stock[home->stock_count++] = object;
    }

    // The object made of the artifact, fully known.
    static object_instance known_artifact(int artifact)
    {
        object_instance object{};
        const artifact_entry &a = artifact_info[artifact];
        init_object_from_kind(&object, find_kind_silently(a.tval, a.sval));
        init_object_from_artifact(&object, artifact);
        object.name1 = static_cast<byte>(artifact);
        object_info[object.kind].aware = 1;
        object.ident |= IDENT_KNOWN | IDENT_FULLY_KNOWN;
        return object;
    }
};

}  // namespace records_world
