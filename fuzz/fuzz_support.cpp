// The fuzz targets' shared set-up: see fuzz_support.h.
#include "fuzz_support.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/colors.h"
#include "core/core_state.h"
#include "core/exits.h"
#include "core/interned_strings.h"
#include "core/key_text.h"
#include "core/macros.h"
#include "core/message_log.h"
#include "data/data_folders.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "frontend/headless/headless_term.h"
#include "game/game_hooks.h"
#include "magic/magic_state.h"
#include "objects/squelch.h"
#include "player/command_menu.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "records/pref_files.h"

namespace fs = std::filesystem;

namespace {

// Ends in a slash once start_fuzzing has set it, so scratch_path can append a relative name
// directly. It has static storage because the captureless exit handler reads it after
// start_fuzzing has returned.
std::string lib_path;
// Doubles as the "already started" mark: it stays null until start_fuzzing has made the terminal.
headless_terminal *screen;

void quiet(const char *) {}
// Throwing instead of returning keeps the process alive for the next input; a target whose input
// can make the game quit has to catch fuzz_quit.
[[noreturn]] void unwind(const char *) { throw fuzz_quit{}; }

limits_entry small_limits;
monster_entry small_monsters[8];
object_entry small_objects[16];
terrain_entry small_terrains[16];
flavor_entry small_flavors[8];
p_race_entry small_races[2];
p_class_entry small_classes[2];
// One block serves both the race and the class names. Offset 0 holds an empty string and offset 1
// "Dwarf", which is why the records below set name to 1.
char small_names[16] = "\0Dwarf";

}  // namespace

// Every target may call this at the start of each input: the first call does the work and later
// ones return at once. The terminal, macro table and scratch tree therefore outlive an input, and
// whatever an input changes in them must be reset separately.
void start_fuzzing()
{
    if (screen) return;
    service_hooks.warning_hook = quiet;
    service_hooks.quit_hook = unwind;
    service_hooks.core_hook = unwind;
    install_game_hooks();   // the game's options reach the message line
    screen = make_headless_terminal(80, 24);
    screen->log_calls = false;   // the grid is enough, and the log would grow run after run
    player_settings.option_bytes[OPT_auto_more] = 1;   // messages never wait for a key
    allocate_message_log();
    allocate_macro_table();
    allocate_interned_strings();

    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps fuzzers running side by side out of each other's files.
    const fs::path root = base / ("tarnwelkin-fuzz-" + std::to_string(getpid()));
    for (const char *folder : {"edit/jp", "data/jp", "file/jp", "help/jp", "info", "pref", "user", "apex"})
        fs::create_directories(root / folder);
    lib_path = root.string() + "/";
    set_data_folders(lib_path.c_str());
    // Registered after lib_path was constructed, so it runs before that string is destroyed. The
    // error code keeps a failed removal from throwing during exit.
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(fs::path(lib_path), ignored);
    });
}

const std::string &scratch_lib() { return lib_path; }

std::string scratch_path(const std::string &relative) { return lib_path + relative; }

// Truncation matters because names are reused: a shorter input must not keep the tail of a longer
// one. With n at 0 the file still exists, but empty.
void write_scratch_file(const std::string &relative, const std::uint8_t *bytes, std::size_t n)
{
    if (relative.empty()) return;
    std::ofstream out(scratch_path(relative), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes), static_cast<std::streamsize>(n));
}

// Passes the length along, so zero bytes inside the string reach the file.
void write_scratch_file(const std::string &relative, const std::string &bytes)
{
    write_scratch_file(relative, reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
}

// A file that is already absent is no error, so callers can remove names without checking first.
void remove_scratch_file(const std::string &relative)
{
    std::error_code ignored;
    fs::remove(scratch_path(relative), ignored);
}

// Cuts at zero bytes until max_pieces exist; later zeros are kept as data in the last piece. With
// max_pieces 2, the bytes a 0 b 0 c give "a" and "b 0 c". Empty input gives one empty piece, so a
// caller that needs a fixed number must resize the result.
std::vector<std::string> split_input(const std::uint8_t *data, std::size_t size, std::size_t max_pieces)
{
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < size; i++) {
        if (data[i] == 0 && pieces.size() < max_pieces) {
            pieces.emplace_back();
            continue;
        }
        pieces.back().push_back(static_cast<char>(data[i]));
    }
    return pieces;
}

// Run before each input, as loading a file may repoint the game's tables. It also clears the two
// cache flags, so a target that wants them set must do so afterwards.
void set_up_small_tables()
{
    std::memset(&small_limits, 0, sizeof small_limits);
    // The terrain, object, monster, race, class and flavor counts equal the lengths of the arrays
    // above; change them together, or an index within the limits could run past its array.
    small_limits.terrain_count = 16;
    small_limits.object_count = 16;
    small_limits.artifact_count = 8;
    small_limits.last_artifact_index = 7;
    small_limits.ego_item_count = 8;
    small_limits.monster_count = 8;
    small_limits.vault_count = 4;
    small_limits.p_race_count = 2;
    small_limits.p_hist_count = 8;
    small_limits.owners_per_store = 2;
    small_limits.p_class_count = 2;
    small_limits.quest_count = 3;
    small_limits.flavor_count = 8;
    small_limits.object_list_size = 256;
    small_limits.monster_list_size = 512;
    small_limits.name_block_size = FUZZ_BLOCK_SIZE;
    small_limits.text_block_size = FUZZ_BLOCK_SIZE;
    game_limits = &small_limits;

    std::memset(small_monsters, 0, sizeof small_monsters);
    // Just one monster is unique, so checks on that flag can go either way depending on the index
    // an input names.
    small_monsters[5].flags[0] = RF1_UNIQUE;
    monster_info = small_monsters;
    monster_header.record_count = 8;
    std::memset(small_objects, 0, sizeof small_objects);
    small_objects[2].tval = 10;
    small_objects[2].sval = 5;
    object_info = small_objects;
    object_header.record_count = 0;   // artifacts and the like do not look kinds up
    std::memset(small_terrains, 0, sizeof small_terrains);
    terrain_info = small_terrains;
    std::memset(small_flavors, 0, sizeof small_flavors);
    flavor_info = small_flavors;
    std::memset(small_races, 0, sizeof small_races);
    small_races[0].name = 1;
    p_race_info = small_races;
    p_race_names = small_names;
    std::memset(small_classes, 0, sizeof small_classes);
    small_classes[0].name = 1;
    p_class_info = small_classes;
    p_class_names = small_names;
    p_hist_info = nullptr;
    data_caches_stale = false;
    data_limits_from_cache = false;
}

void reset_preferences()
{
    // Each table is freed before it is allocated anew, which keeps memory from growing over many
    // inputs; start_fuzzing made the first ones.
    free_macros_and_keymaps();
    allocate_macro_table();
    free_trigger_definitions();
    free_interned_strings();
    allocate_interned_strings();
    reset_command_menus();
    std::memset(&player_settings, 0, sizeof player_settings);
    // Has to follow the memset, which has just cleared the option that start_fuzzing set.
    player_settings.option_bytes[OPT_auto_more] = 1;
    std::memset(squelch_level, 0, sizeof squelch_level);
    autoinscription_table = autoinscription_table_record{};
    std::memset(effect_visual_table, 0, sizeof effect_visual_table);
    std::memset(tval_color_table, 0, sizeof tval_color_table);
    std::memset(macro_action_buffer, 0, sizeof macro_action_buffer);
    reset_color_table();
}

// Piece i of the input becomes file i of the list. Two zero bytes make three pieces: pref/a.prf to
// pref/c.prf are written and the other five removed.
void write_pref_file_set(const std::uint8_t *data, std::size_t size)
{
    static const char *const names[] = {"pref/a.prf", "pref/b.prf", "pref/c.prf", "pref/d.prf",
                                        "user/a.prf", "user/b.prf", "user/c.prf", "user/d.prf"};
    constexpr std::size_t file_count = sizeof names / sizeof names[0];
    std::vector<std::string> pieces = split_input(data, size, file_count);
    for (std::size_t i = 0; i < file_count; i++) {
        if (i < pieces.size()) write_scratch_file(names[i], pieces[i]);
        else remove_scratch_file(names[i]);
    }
}
