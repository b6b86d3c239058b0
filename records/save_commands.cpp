// The savefile name and the save and quit commands. Not yet: no savefile path, no
// saving, no retiring or quitting; the commands say so, and the game asks before it ends
// unsaved.
#include "records/save_commands.h"

#include <cctype>
#include <cstddef>

#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/string_routines.h"
#include "player/player_state.h"

namespace {

// A base name is at most this many bytes; a Shift-JIS pair is never split.
const std::size_t BASE_NAME_LIMIT = 8;

}  // namespace

// Derives the base name; builds no savefile path yet, so the base name is returned either way.
const char *derive_savefile_name(bool build_path)
{
    (void)build_path;
    const char *name = player_settings.full_name;
    char *out = player_settings.base_name;
    std::size_t n = 0;
    for (std::size_t i = 0; name[i] && i < sizeof player_settings.full_name; i++) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (is_sjis_lead_byte(c) && i + 1 < sizeof player_settings.full_name && name[i + 1]) {
            if (n + 2 > BASE_NAME_LIMIT) break;
            out[n++] = name[i];
            out[n++] = name[++i];
            continue;
        }
        if (c < 0x20) show_message_format("無効なコントロールコード(0x%02X)があります", c);
        if (n + 1 > BASE_NAME_LIMIT) break;
        out[n++] = std::isalnum(c) ? static_cast<char>(c) : '_';
    }
    out[n] = '\0';
    if (n == 0) copy_string_bounded(out, "PLAYER", sizeof player_settings.base_name);
    return out;
}

void ask_character_name()
{
    char name[sizeof player_settings.full_name];
    copy_string_bounded(name, player_settings.full_name, sizeof name);
    if (prompt_for_text("キャラクターの名前を入力して下さい: ", name, sizeof name)) {
        copy_string_bounded(player_settings.full_name, name, sizeof player_settings.full_name);
    }
    derive_savefile_name(false);
}

// Writes no savefile yet: says so on the message line and uses no energy.
void save_game_with_notice() { show_message("ゲームのセーブはまだできません。"); }

// Ends nothing yet: says so and uses no energy.
void retire_or_quit_character() { show_message("引退や自殺はまだできません。"); }

bool confirm_quit_while_unsaved()
{
    discard_pending_keys();
    return ask_yes_no("ゲームはまだセーブできません。セーブせずに終了しますか? ");
}
