// A scripted screen with a scratch lib tree (pref/ and user/ folders) for the tests of
// the option menus, the editors, the dumps and the small commands: messages are logged
// and never wait for a key, so a test reads back what the player was told.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/core_state.h"
#include "core/message_log.h"
#include "data/data_state.h"
#include "frontend/headless/headless_utf8.h"
#include "support/data_test_support.h"
#include "support/screen_test_support.h"

namespace records_test {

namespace fs = std::filesystem;

class RecordsFixture : public ScreenFixture {
protected:
    fs::path root;
    std::string pref_text, user_text;
    char *saved_pref_folder = nullptr, *saved_user_folder = nullptr;
    player_settings_record saved_settings{};

    void SetUp() override
    {
        ScreenFixture::SetUp();
        static int run = 0;
        root = fs::temp_directory_path() / ("tarnwelkin_records_" + std::to_string(getpid()) + "_" + std::to_string(run++));
        fs::create_directories(root / "pref");
        fs::create_directories(root / "user");
        pref_text = (root / "pref").string();
        user_text = (root / "user").string();
        saved_pref_folder = pref_folder;
        saved_user_folder = user_folder;
        pref_folder = &pref_text[0];
        user_folder = &user_text[0];
        saved_settings = player_settings;
        std::strcpy(player_settings.base_name, "Goro");
        option(OPT_auto_more, true);
        option(OPT_ring_bell, true);
        allocate_message_log();
        character_exists = true;
    }

    void TearDown() override
    {
        character_exists = false;
        release_message_log();
        player_settings = saved_settings;
        pref_folder = saved_pref_folder;
        user_folder = saved_user_folder;
        std::error_code ignored;
        fs::remove_all(root, ignored);
        ScreenFixture::TearDown();
    }

    fs::path user_file(const char *name) const { return root / "user" / name; }
    std::string read_user_file(const char *name) const { return data_test::read_bytes(user_file(name)); }
    // A file the game wrote as text, with Windows line ends read as plain newlines.
    std::string read_user_text(const char *name) const { return as_plain_text(read_user_file(name)); }
    static std::string as_plain_text(std::string bytes)
    {
#ifdef _WIN32
        for (std::size_t at; (at = bytes.find("\r\n")) != std::string::npos;) bytes.erase(at, 1);
#endif
        return bytes;
    }
    void write_user_file(const char *name, const std::string &bytes) const { data_test::write_bytes(user_file(name), bytes); }
    // The files of the user folder, by name.
    std::vector<std::string> user_files() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(root / "user")) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every message logged, newest last, each on a line of its own (CP932).
    static std::string messages()
    {
        std::string text;
        for (int age = count_messages() - 1; age >= 0; age--) text += std::string(fetch_message_text(age)) + "\n";
        return text;
    }
    static std::string last_message() { return count_messages() ? fetch_message_text(0) : ""; }
};

}  // namespace records_test
