// The game's start-up sequence: the news screen, the score file, the data files in
// their fixed order, the global arrays, the allocation tables and the start-up
// preference file, each step announced on the bottom row of the main terminal.
#include "game/startup.h"

#include <cstdio>
#include <cstring>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/files.h"
#include "core/format.h"
#include "core/interned_strings.h"
#include "core/macros.h"
#include "core/memory.h"
#include "core/message_log.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "data/data_file_list.h"
#include "data/data_state.h"
#include "game/game_hooks.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "objects/object_list.h"
#include "objects/random_artifacts.h"
#include "objects/squelch.h"
#include "objects/stores.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "records/pref_files.h"
#include "records/scores.h"
#include "world/depth_allocation.h"
#include "world/level_map.h"
#include "world/view.h"

namespace {

constexpr int STARTUP_NOTE_ROW = 23;
constexpr int STARTUP_NOTE_COL = 20;
constexpr std::size_t NEWS_LINE_SIZE = 1024;

// The steps after the data files: their note, the routine (0 when it went well) and
// the ending when it did not.
struct startup_step {
    const char *note;
    int (*run)();
    const char *failure;
};

const startup_step steps_after_data_files[] = {
    {"[データの初期化中... (その他)]", init_other_arrays, "その他のデータ初期化不能"},
    {"[データの初期化中... (アロケーション)]", init_allocation_tables, "アロケーション・スタッフ初期化不能"},
};

// 0, or DATA_LOAD_LIMITS_DOUBTED when the limits cache is to be dropped (allowed).
int load_startup_data_file(const data_file_entry &file, bool doubt_allowed)
{
    show_startup_note(file.startup_note);
    int result = load_listed_data_file(file);
    if (result == DATA_LOAD_LIMITS_DOUBTED && doubt_allowed) return result;
    if (result != 0) terminate_program(file.startup_failure);
    return 0;
}

// The data files read before the preference file, in the order of their list
// (data/data_file_list_tables.cpp). A text that does not fit limits taken from their
// cache makes that cache suspect: it is dropped and the files are read again from
// "limits" on, once, now every one of them from its text.
void load_data_files_before_preferences()
{
    for (int attempt = 0; attempt < 2; attempt++) {
        bool doubted = false;
        for (const data_file_entry &file : data_file_list) {
            if (file.read_with_random_artifacts) continue;
            if (load_startup_data_file(file, attempt == 0) != 0) {
                doubted = true;
                break;
            }
        }
        if (!doubted) return;
        drop_cached_limits();
    }
}

}  // namespace

void show_news_screen()
{
    char path[PATH_NAME_SIZE];
    if (!file_folder || join_path(path, sizeof path, file_folder, "news.txt") != 0) path[0] = '\0';
    std::FILE *news = path[0] ? open_text_file(path, "r") : nullptr;
    if (!news) quit_with_lib_hint(format_to_scratch("'%s'ファイルにアクセスできません!", path));

    blank_terminal();
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    char line[NEWS_LINE_SIZE];
    for (int row = 0; row < height && read_text_line(news, line, sizeof line) != TEXT_LINE_END; row++) {
        write_text_at(0, row, -1, TEXT_ATTR_WHITE, line);
    }
    close_text_file(news);
    refresh_terminal();
}

namespace {

// Without its score folder the lib tree is broken. A folder that is there but cannot be
// written (a tree installed read-only) is no reason to stop: only a death is entered in
// the score file, and the score screens get by without one.
void make_sure_score_file_exists()
{
    char path[PATH_NAME_SIZE];
    make_score_file_path(path, sizeof path);
    if (path[0] && ensure_score_file_exists(path) == 0) return;
    if (!path[0] || !is_existing_folder(apex_folder)) {
        quit_with_lib_hint(format_to_scratch("'%s'ファイルを作成できません!", path));
    }
    show_warning_format("'%s'ファイルを作成できません! '%s'フォルダに書き込めないので、スコアは記録されません。", path,
                        apex_folder);
}

// "pref.prf" of the pref folder names the special keys and gives the arrow and keypad
// keys their moves: the player is told, naming the file, when it cannot be read. A
// broken line of it is reported by its reader and skipped.
void load_startup_preferences()
{
    char path[PATH_NAME_SIZE];
    if (!pref_folder || join_path(path, sizeof path, pref_folder, "pref.prf") != 0) path[0] = '\0';
    // A folder of that name opens as a stream on some systems, but reads as nothing.
    std::FILE *shipped = path[0] && !is_existing_folder(path) ? open_text_file(path, "r") : nullptr;
    if (shipped) {
        close_text_file(shipped);
    } else {
        show_warning_format("'%s'ファイルを読み込めません。矢印キーやテンキーでは移動できないかもしれません。",
                            path[0] ? path : "pref.prf");
    }
    load_pref_file("pref.prf");
}

// A list of count zeroed records, made anew: slot 0 is never used.
void *remake_level_list(void *old, int count, std::size_t record_size)
{
    release_memory(old);
    return allocate_zeroed_memory(static_cast<std::size_t>(count) * record_size);
}

}  // namespace

void quit_with_lib_hint(const char *text)
{
    terminate_program(format_to_scratch(
        "%s\n\n%s", text,
        "'lib'ディレクトリが存在しないか壊れているようです。\nひょっとするとアーカイブが正しく解凍されていないのかもしれません。\n'README'ファイルを読んで確認してみて下さい。"));
}

void show_startup_note(const char *text)
{
    terminal *previous = active_terminal;
    terminal *main = window_terminals[0] ? window_terminals[0] : previous;
    if (!main) return;
    if (main != previous) select_terminal(main);
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    blank_cells(0, STARTUP_NOTE_ROW, width);
    write_text_at(STARTUP_NOTE_COL, STARTUP_NOTE_ROW, -1, TEXT_ATTR_WHITE, text);
    refresh_terminal();
    if (previous && main != previous) select_terminal(previous);
}

void free_auto_inscription_list() { autoinscription_table = autoinscription_table_record{}; }

void allocate_auto_inscription_list() { autoinscription_table = autoinscription_table_record{}; }

int init_other_arrays()
{
    if (!game_limits) return -1;

    // The level arrays, the view lists and the temporary grid list are fixed in size
    // for the largest level; they only need clearing, and so do the sound-flow counters.
    clear_level_map();

    object_list = static_cast<object_instance *>(
        remake_level_list(object_list, game_limits->object_list_size, sizeof(object_instance)));
    object_high_mark = 1;
    object_live_count = 0;

    monster_list = static_cast<monster_instance *>(
        remake_level_list(monster_list, game_limits->monster_list_size, sizeof(monster_instance)));
    monster_high_mark = 1;
    monster_live_count = 0;

    allocate_monster_memory();
    allocate_stores();

    allocate_macro_table();
    free_interned_strings();
    allocate_interned_strings();
    allocate_auto_inscription_list();
    allocate_message_log();

    build_view_tables();
    reset_options_to_defaults();
    std::memset(player_settings.window_content_flags, 0, sizeof player_settings.window_content_flags);
    return 0;
}

int init_game_data()
{
    install_game_hooks();
    show_news_screen();
    make_sure_score_file_exists();

    load_data_files_before_preferences();
    for (const startup_step &step : steps_after_data_files) {
        show_startup_note(step.note);
        if (step.run() != 0) terminate_program(step.failure);
    }

    show_startup_note("[ユーザ定義ファイルの読込中...]");
    load_startup_preferences();

    for (const data_file_entry &file : data_file_list) {
        if (file.read_with_random_artifacts) load_startup_data_file(file, false);
    }
    init_random_artifact_tables();

    show_startup_note("[初期化終了]");
    return 0;
}
