// What the fuzz targets of the player's files share: the whole game started once over
// the test data set in a scratch lib tree, on a headless screen, and the wipe that
// leaves the world as a fresh program finds it before each input.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/files.h"
#include "core/message_log.h"
#include "data/data_folders.h"
#include "data/data_state.h"
#include "frontend/headless/headless_term.h"
#include "game/startup.h"
#include "monsters/monster_list.h"
#include "monsters/monsters_state.h"
#include "monsters/player_ghosts.h"
#include "objects/inventory.h"
#include "objects/object_list.h"
#include "objects/objects_state.h"
#include "objects/stores.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/world_state.h"

namespace fuzz_world {

namespace fs = std::filesystem;

inline fs::path root;

// Nothing the game does for these files may end the program.
[[noreturn]] inline void fuzz_quit(const char *text)
{
    std::fprintf(stderr, "the game quit: %s\n", text ? text : "");
    std::abort();
}

inline void quiet(const char *) {}

inline void start_game_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    service_hooks.quit_hook = fuzz_quit;
    service_hooks.core_hook = fuzz_quit;
    service_hooks.warning_hook = quiet;
    root = fs::temp_directory_path() / ("tarnwelkin-fuzz-" + std::to_string(getpid()));
    fs::remove_all(root);
    for (const char *folder : {"edit/jp", "data/jp", "file/jp", "apex", "pref", "user", "save", "bone", "help/jp"}) {
        fs::create_directories(root / folder);
    }
    for (const auto &entry : fs::directory_iterator(fs::path(FUZZ_FIXTURES_DIR) / "edit")) {
        fs::copy_file(entry.path(), root / "edit" / "jp" / entry.path().filename());
    }
    std::FILE *news = std::fopen((root / "file" / "jp" / "news.txt").c_str(), "w");
    if (news) {
        std::fputs("news\n", news);
        std::fclose(news);
    }
    const std::string lib = root.string() + "/";
    if (!set_data_folders(lib.c_str())) fuzz_quit("no lib tree");
    make_headless_terminal(80, 24);
    init_game_data();
    player_settings.option_bytes[OPT_auto_more] = 1;
    std::atexit([] { fs::remove_all(root); });
}

inline void wipe_world()
{
    clear_object_list();
    clear_monster_list();
    clear_level_map();
    level_exists = false;
    character_loaded = false;
    std::memset(inventory, 0, sizeof inventory);
    for (int s = 0; s < STORE_COUNT; s++) get_store(s)->stock_count = 0;
    release_message_log();
    allocate_message_log();
    *player = player_record{};
    ghost_bone_number = 0;
    game_turn = 0;
    message_line_state = message_line_state_record{};
}

}  // namespace fuzz_world
