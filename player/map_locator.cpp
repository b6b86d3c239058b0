// The map locator and the symbol command. The locator moves the panel a sector (11 rows
// by a panel's column step) at a time and says where the shown sector lies from the
// player's own; the symbol command names a symbol from the symbol tables, gathers the
// known races that match it (or a name, or every race) and browses their recall.
#include "player/map_locator.h"

#include <cstdint>
#include <vector>

#include "core/core_state.h"
#include "core/format.h"
#include "core/japanese_text.h"
#include "core/key_reader.h"
#include "core/prompts.h"
#include "core/screen_text.h"
#include "core/sort.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_recall.h"
#include "monsters/monsters_state.h"
#include "player/movement.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "records/option_table.h"
#include "world/interrupt.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {

constexpr int SECTOR_ROWS = 11;
constexpr int SECTOR_COLUMNS = 33;
constexpr int SECTOR_COLUMNS_BIG_TILES = 16;
// The name search takes this many bytes, terminator included.
constexpr int NAME_SEARCH_SIZE = 70;
constexpr int LINE_SIZE = 160;
constexpr int BROWSE_PROMPT_COLUMN = 32;

constexpr char control(char c) { return static_cast<char>(c & 0x1F); }

int sector_columns() { return big_tile_mode ? SECTOR_COLUMNS_BIG_TILES : SECTOR_COLUMNS; }

// Where the shown panel lies from the one the locator started at: "真上" when it is the
// same, else north or south followed by west or east.
void describe_panel_direction(int start_row, int start_col, char *text, int size)
{
    const int row = player->panel_row, col = player->panel_col;
    if (row == start_row && col == start_col) {
        copy_string_bounded(text, "真上", static_cast<std::size_t>(size));
        return;
    }
    format_bounded(text, static_cast<std::size_t>(size), "%s%s", row < start_row ? "北" : row > start_row ? "南" : "",
                   col < start_col ? "西" : col > start_col ? "東" : "");
}

void format_locator_prompt(const char *where, char *prompt, int size)
{
    const int row = player->panel_row, col = player->panel_col, step = sector_columns();
    if (option_is_on(OPT_center_player)) {
        format_bounded(prompt, static_cast<std::size_t>(size), "マップ位置 [%d(%02d),%d(%02d)] (プレイヤーの%s)  方向?",
                       row / SECTOR_ROWS, row % SECTOR_ROWS, col / step, col % step, where);
    } else {
        format_bounded(prompt, static_cast<std::size_t>(size), "マップ位置 [%d,%d] (プレイヤーの%s)  方向?",
                       row / SECTOR_ROWS, col / step, where);
    }
}

// --- the races of the symbol command ---

struct race_selection {
    bool every_race;       // ^A, ^U, ^N and the name search
    bool uniques_only;
    bool others_only;
    char symbol;           // a plain symbol
    const char *name_part; // lower-cased, or null
};

bool is_known_race(const monster_entry &race, int index)
{
    if (option_is_on(OPT_cheat_know)) return !(race.flags[1] & RF2_PLAYER_GHOST);
    return monster_memory_table && monster_memory_table[index].sightings > 0;
}

bool race_name_matches(const monster_entry &race, const char *part)
{
    char english[LINE_SIZE];
    copy_string_bounded(english, monster_names + race.name, sizeof english);
    lowercase_sjis(english);
    return find_substring_sjis(english, part) || find_substring_sjis(monster_names + race.japanese_name, part);
}

bool race_is_selected(int index, const race_selection &selection)
{
    const monster_entry &race = monster_info[index];
    if (!is_known_race(race, index)) return false;
    const bool unique = (race.flags[0] & RF1_UNIQUE) != 0;
    if (selection.uniques_only && !unique) return false;
    if (selection.others_only && unique) return false;
    if (selection.name_part && !race_name_matches(race, selection.name_part)) return false;
    if (!selection.every_race && race.symbol != static_cast<byte>(selection.symbol)) return false;
    return true;
}

// The last race and the player ghost templates past it are never listed.
int gather_races(const race_selection &selection, std::uint16_t *races)
{
    int count = 0;
    if (!monster_info || !monster_names || !game_limits) return 0;
    for (int index = 1; index < game_limits->monster_count - 1; index++) {
        if (race_is_selected(index, selection)) races[count++] = static_cast<std::uint16_t>(index);
    }
    return count;
}

void sort_races(std::uint16_t *races, int count, std::uint16_t mode)
{
    sort_callbacks.compare = compare_monster_races;
    sort_callbacks.swap = swap_monster_races;
    sort_with_callbacks(races, &mode, count);
}

// The heading of the race and the keys, or its full recall on a saved screen, until a
// key; 'r' switches between the two. The first key that is not 'r'.
char show_race_until_key(int race)
{
    bool full_recall = false;
    for (;;) {
        if (full_recall) {
            push_screen();
            show_monster_recall(race);
        } else {
            write_monster_recall_heading(race);
            write_text_at_cursor(-1, TEXT_ATTR_WHITE, " ['r'思い出, ESC]");
        }
        const char key = read_key();
        if (full_recall) pop_screen();
        if (key != 'r') return key;
        full_recall = !full_recall;
    }
}

// From the last race, '-' to the next and any other key to the previous, wrapping round
// only with "expand_list"; ESC ends.
void browse_races(const std::uint16_t *races, int count)
{
    int i = count - 1;
    for (;;) {
        const int race = races[i];
        track_recall_race(race);
        process_all_pending_flags();
        const char key = show_race_until_key(race);
        if (key == KEY_ESCAPE) return;
        if (key == '-') {
            if (++i == count) {
                i = 0;
                if (!option_is_on(OPT_expand_list)) return;
            }
        } else if (i-- == 0) {
            i = count - 1;
            if (!option_is_on(OPT_expand_list)) return;
        }
    }
}

}  // namespace

const char *describe_map_symbol(char symbol)
{
    const char *const *table = option_is_on(OPT_english_monster) ? english_symbol_table : japanese_symbol_table;
    for (int i = 0; i < SYMBOL_TABLE_SIZE; i++) {
        if (table[i][0] == symbol) return table[i] + 2;
    }
    return nullptr;
}

void locate_map_command()
{
    const int start_row = player->panel_row, start_col = player->panel_col;
    for (;;) {
        char where[16], prompt[LINE_SIZE];
        describe_panel_direction(start_row, start_col, where, sizeof where);
        format_locator_prompt(where, prompt, sizeof prompt);
        char key;
        if (!prompt_for_key(prompt, &key)) break;
        const int direction = map_key_to_direction(key);
        if (direction == 0) {
            signal_error_bell("無効なキーです！");
            continue;
        }
        const int row = player->panel_row + direction_dy[direction] * SECTOR_ROWS;
        const int col = player->panel_col + direction_dx[direction] * sector_columns();
        if (set_map_panel(row, col)) process_all_pending_flags();
    }
    // The player in view again.
    player->pending_update |= UPDATE_PANEL;
    process_all_pending_flags();
}

void identify_symbol_command()
{
    char key;
    if (!prompt_for_key("知りたい文字を入力して下さい(記号 or ^A全,^Uユ,^N非ユ,^M名前): ", &key)) return;

    race_selection selection{};
    char name_part[NAME_SEARCH_SIZE] = "";
    char line[LINE_SIZE];
    if (key == control('A')) {
        selection.every_race = true;
        copy_string_bounded(line, "全モンスターのリスト", sizeof line);
    } else if (key == control('U')) {
        selection.every_race = selection.uniques_only = true;
        copy_string_bounded(line, "ユニーク・モンスターのリスト", sizeof line);
    } else if (key == control('N')) {
        selection.every_race = selection.others_only = true;
        copy_string_bounded(line, "ユニーク外モンスターのリスト", sizeof line);
    } else if (key == control('M')) {
        if (!prompt_for_text("名前で検索(英語の場合小文字で可):", name_part, sizeof name_part)) return;
        lowercase_sjis(name_part);
        selection.every_race = true;
        selection.name_part = name_part;
        format_bounded(line, sizeof line, "名前:%sにマッチ", name_part);
    } else {
        selection.symbol = key;
        const char *description = describe_map_symbol(key);
        format_bounded(line, sizeof line, "%c - %s.", key, description ? description : "無効な文字");
    }
    draw_text_clear_rest(line, 0, 0);

    if (!monster_info || !game_limits || game_limits->monster_count < 2) return;
    std::vector<std::uint16_t> list(game_limits->monster_count);
    std::uint16_t *races = list.data();
    const int count = gather_races(selection, races);
    if (count > 0) {
        draw_text_clear_rest("思い出を見ますか? (k:殺害順/p:階数順/y/n): ", 0, BROWSE_PROMPT_COLUMN);
        const char answer = read_key();
        bool browse = true;
        if (answer == 'k') {
            sort_races(races, count, 4);
        } else if (answer == 'p') {
            sort_races(races, count, 2);
        } else if (answer != 'y') {
            browse = false;
        }
        if (browse) browse_races(races, count);
        draw_text_clear_rest(line, 0, 0);
    }
}
