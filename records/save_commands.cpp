// The base name and the savefile path made from it, the name prompt with the random
// name offer, the quit command with its confirmations and the save command.
#include "records/save_commands.h"

#include <cstddef>

#include "core/files.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "objects/random_names.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/close_game.h"
#include "records/savefile_writer.h"
#include "world/interrupt.h"
#include "world/world_state.h"

namespace {

// A base name is at most this many bytes; a Shift-JIS pair is never split.
constexpr std::size_t BASE_NAME_LIMIT = 8;
// The plain base name counts as the first variant, so the numbered ones start at 2.
constexpr int SAVEFILE_VARIANT_LIMIT = 99;
constexpr int RANDOM_NAME_SIZE = 32;

// Compares plain ASCII ranges, so the answer does not depend on the locale and any byte from 0x80
// up gives false.
bool is_ascii_alphanumeric(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The save folder's file of the base name; another character's savefile under that
// name is never taken over, so a free "<base>.N" is chosen instead.
void build_savefile_path()
{
    char path[SAVEFILE_PATH_SIZE];
    // On this early return savefile_path keeps whatever it held before, and derive_savefile_name
    // still returns it.
    if (!save_folder || join_path(path, sizeof path, save_folder, player_settings.base_name) != 0) return;
    copy_string_bounded(savefile_path, path, sizeof savefile_path);
    // Any nonzero probe counts as taken, including the negative result for a file whose presence
    // cannot be told. Each candidate is built from path, not from the previous candidate, so
    // suffixes do not pile up: with "Bob" and "Bob.2" present the result is "Bob.3".
    for (int n = 2; probe_file(savefile_path) != 0 && n <= SAVEFILE_VARIANT_LIMIT; n++) {
        format_bounded(savefile_path, sizeof savefile_path, "%s.%d", path, n);
    }
}

}  // namespace

// Works byte by byte into player_settings.base_name: "Bob the Great" gives "Bob_the_", cut at 8
// bytes. The result points at global storage, so the next call changes it. Without build_path,
// savefile_path is left alone.
const char *derive_savefile_name(bool build_path)
{
    const char *name = player_settings.full_name;
    char *out = player_settings.base_name;
    std::size_t n = 0;
    for (std::size_t i = 0; name[i] && i < sizeof player_settings.full_name; i++) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // The pair is copied before the alphanumeric test because a trail byte can fall in the
        // ASCII range and would be judged on its own. A lead byte with nothing after it drops
        // through and becomes "_".
        if (is_sjis_lead_byte(c) && i + 1 < sizeof player_settings.full_name && name[i + 1]) {
            // With 7 bytes kept, a pair would make 9, so the name ends at 7.
            if (n + 2 > BASE_NAME_LIMIT) break;
            out[n++] = name[i];
            out[n++] = name[++i];
            continue;
        }
        if (c < 0x20) show_message_format("無効なコントロールコード(0x%02X)があります", c);
        if (n + 1 > BASE_NAME_LIMIT) break;
        out[n++] = is_ascii_alphanumeric(c) ? static_cast<char>(c) : '_';
    }
    out[n] = '\0';
    if (n == 0) copy_string_bounded(out, "PLAYER", sizeof player_settings.base_name);
    if (!build_path) return out;
    build_savefile_path();
    return savefile_path;
}

void ask_character_name()
{
    erase_rows_from(23);
    draw_text("名前をランダムに決定しますか? (y/n)", 23, 10);
    char key;
    do {
        key = read_key();
    } while (key != 'y' && key != 'Y' && key != 'n' && key != 'N');

    bool type_name = key == 'n' || key == 'N';
    if (!type_name) {
        draw_text_clear_rest("(y) 決定, (m) 手入力, その他は再生成: ", 23, 1);
        // Only "y" stores the offer; a rejected name is overwritten by the next one and never
        // reaches player_settings.
        for (;;) {
            char name[RANDOM_NAME_SIZE];
            make_random_name(name, sizeof name);
            erase_rows_from(22);
            draw_text("名前:", 22, 10);
            draw_text(name, 22, 25);
            draw_text_clear_rest("(y) 決定, (m) 手入力, その他は再生成: ", 23, 1);
            key = read_key();
            if (key == 'y' || key == 'Y') {
                copy_string_bounded(player_settings.full_name, name, sizeof player_settings.full_name);
                break;
            }
            if (key == 'm' || key == 'M') {
                erase_rows_from(22);
                type_name = true;
                break;
            }
        }
    }
    if (type_name) {
        // Editing happens on a copy that starts from the current name, not the last random offer,
        // so a cancelled prompt changes nothing.
        char name[sizeof player_settings.full_name];
        copy_string_bounded(name, player_settings.full_name, sizeof name);
        if (prompt_for_text("キャラクターの名前を入力して下さい: ", name, sizeof name)) {
            copy_string_bounded(player_settings.full_name, name, sizeof player_settings.full_name);
        }
    }
    // Runs after a cancelled prompt too, so base_name always matches full_name on return.
    derive_savefile_name(false);
}

bool save_game_and_report()
{
    interrupt_player_action(1, 0);
    settle_message_line();
    process_all_pending_flags();
    draw_text_clear_rest("ゲームをセーブしています...", 0, 0);
    refresh_terminal();

    // This text stands only during the save; it is replaced below whether or not the save
    // succeeded.
    copy_string_bounded(player->death_cause, "(セーブ)", sizeof player->death_cause);
    enter_save_hook();
    const bool saved = save_character();
    draw_text_clear_rest(saved ? "ゲームをセーブしています... 終了" : "ゲームをセーブしています... 失敗！", 0, 0);
    leave_save_hook();
    refresh_terminal();
    copy_string_bounded(player->death_cause, "(元気に生きている)", sizeof player->death_cause);
    return saved;
}

void save_game_with_notice() { save_game_and_report(); }

void retire_or_quit_character()
{
    // Keys typed ahead must not answer the confirmation.
    discard_pending_keys();
    if (player->has_won) {
        if (!ask_yes_no("引退しますか? ")) return;
    } else {
        if (!ask_yes_no("本当に自殺するのですか? ")) return;
        draw_text_clear_rest("自殺の確認のため '@' を押して下さい: ", 0, 0);
        discard_pending_keys();
        const char key = read_key();
        draw_text_clear_rest("", 0, 0);
        if (key != '@') return;
    }
    // Reached only after the confirmations, so a refusal leaves the character untouched. These
    // fields only mark the end; nothing is saved or closed here.
    player->dead = 1;
    player->game_active = 0;
    player->leaving_level = 1;
    copy_string_bounded(player->death_cause, "途中終了", sizeof player->death_cause);
}
