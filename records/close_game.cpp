// Closing the game: the last step of every game. Stand-in until the scores and death
// screens come: a dead character is shown the tombstone and asked for a key; nothing is
// saved, no bones file is written and no score is entered.
#include "records/close_game.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/clock.h"
#include "core/files.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/option_table.h"

namespace {

constexpr int TOMBSTONE_COLUMN = 11;
constexpr int TOMBSTONE_WIDTH = 31;
constexpr int LINE_SIZE = 256;

// The text centred in the 31 columns of the stone.
void centre_text_31(char *buffer, std::size_t size, const char *text)
{
    const int length = static_cast<int>(std::strlen(text));
    const int left = std::max(TOMBSTONE_WIDTH / 2 - length / 2, 0);
    const int right = std::max(TOMBSTONE_WIDTH - left - length, 0);
    format_bounded(buffer, size, "%*s%s%*s", left, "", text, right, "");
}

void carve(int row, const char *text)
{
    char line[LINE_SIZE];
    centre_text_31(line, sizeof line, text);
    draw_text(line, row, TOMBSTONE_COLUMN);
}

void draw_dead_picture()
{
    char path[PATH_NAME_SIZE];
    if (!file_folder || join_path(path, sizeof path, file_folder, "dead.txt") != 0) return;
    std::FILE *picture = open_text_file(path, "r");
    if (!picture) return;
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    char line[LINE_SIZE];
    for (int row = 0; row < height && read_text_line(picture, line, sizeof line) != TEXT_LINE_END; row++) {
        draw_text(line, row, 0);
    }
    close_text_file(picture);
}

const p_class_entry *character_class()
{
    if (!p_class_info || !game_limits || player->class_index >= game_limits->p_class_count) return nullptr;
    return &p_class_info[player->class_index];
}

}  // namespace

void show_tombstone()
{
    blank_terminal();
    draw_dead_picture();
    const bool english = option_is_on(OPT_english_others);
    const p_class_entry *job = character_class();

    carve(6, player_settings.full_name);
    const char *title = "";
    if (player->has_won || player->level > PLAYER_MAX_LEVEL) {
        title = english ? "Magnificent" : "偉大";
    } else if (job && p_class_texts) {
        title = p_class_texts + job->titles[std::clamp((player->level - 1) / 5, 0, CLASS_TITLE_COUNT - 1)];
    }
    carve(8, title);
    const char *class_name = "";
    if (job && p_class_names) class_name = p_class_names + (english ? job->name : job->japanese_name);
    carve(10, class_name);

    char text[LINE_SIZE];
    format_bounded(text, sizeof text, "レベル: %d", player->level);
    carve(11, text);
    format_bounded(text, sizeof text, "経験値: %ld", static_cast<long>(player->experience));
    carve(12, text);
    format_bounded(text, sizeof text, "所持金: %ld", static_cast<long>(player->gold));
    carve(13, text);

    const bool quit = std::strcmp(player->death_cause, "途中終了") == 0;
    const bool retired = std::strcmp(player->death_cause, "Long Retirement") == 0;
    carve(14, quit ? "自殺>" : retired ? "引退後に天寿を全う" : player->death_cause);
    if (!retired) {
        if (player->dungeon_level > 0) {
            format_bounded(text, sizeof text, quit ? "地下 %d 階で死んだ" : "に地下 %d 階で殺された",
                           player->dungeon_level);
        } else {
            format_bounded(text, sizeof text, "%s", quit ? "町で死んだ" : "に町で殺された");
        }
        carve(15, text);
    }
    char when[32];
    format_clock_date(when, sizeof when, "%a %b %d %H:%M:%S %Y");
    format_bounded(text, sizeof text, "%-.24s", when);
    carve(17, text);
    refresh_terminal();
}

void close_game()
{
    process_all_pending_flags();
    settle_message_line();
    discard_pending_keys();
    if (!player->dead) return;
    show_tombstone();
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    wait_for_key_on_row(height > 0 ? height - 1 : 23);
}
