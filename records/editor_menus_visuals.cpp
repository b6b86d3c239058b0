// The visuals editor: the shown colour and symbol of monster races, object kinds, terrain
// and flavours, stepped through record by record, reset to the data files' own, and
// written to the player's preference files as one section per kind of record.
#include "records/editor_menus.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "objects/flavours.h"
#include "player/player_state.h"
#include "records/auto_dump.h"
#include "records/option_table.h"
#include "records/small_commands.h"

namespace {

// Changes, writes out and resets the shown colour and symbol of four kinds of records with one set
// of functions. A visual_table value picks both the texts in visual_tables and the data array, and
// get_visual_record brings a record of either kind into one common form. Its pointers lead into
// the live data, so the editor's steps hold at once and a later dump reads the same fields. Both
// the editor and the dump ask visual_count first, since the record lookup itself checks neither
// the index nor the array.
const char INVALID_KEY_TEXT[] = "無効なキーです！";
constexpr int COMMAND_ROW = 15;
constexpr int NAME_WIDTH = 40;

// One kind of record as the editor and its dump see it.
struct visual_table_entry {
    const char *label;        // "モンスター" in "モンスター = %d"
    const char *menu_label;   // in the dump's and the editor's command lines
    const char *section;
    const char *dump_title;
    // Starts each dumped line of the kind, which keeps the four kinds apart in a preference file.
    char line_letter;
    // Chooses between a record's two names; items and flavours share one option.
    int english_option;
};
// Indexed by visual_table, so the rows must stay in the order of that type. The menu's key
// arithmetic depends on the same order.
const visual_table_entry visual_tables[VISUAL_TABLE_COUNT] = {
    {"モンスター", "モンスター", "Monster attr/chars", "# モンスターの[色/文字]の設定", 'R', OPT_english_monster},
    {"アイテム", "アイテム", "Object attr/chars", "# アイテムの[色/文字]の設定", 'K', OPT_english_object},
    {"地形", "地形", "Feature attr/chars", "# 地形の[色/文字]の設定", 'F', OPT_english_others},
    {"外見", "外見", "Flavor attr/chars", "# 外見の[色/文字]の設定", 'L', OPT_english_object},
};

const char *const visual_menu_lines[] = {
    "(1) ユーザー設定ファイルのロード",
    "(2) モンスターの 色/文字 をファイルに書き出す",
    "(3) アイテムの   色/文字 をファイルに書き出す",
    "(4) 地形の       色/文字 をファイルに書き出す",
    "(5) 外見の       色/文字 をファイルに書き出す",
    "(6) モンスターの 色/文字 を変更する",
    "(7) アイテムの   色/文字 を変更する",
    "(8) 地形の       色/文字 を変更する",
    "(9) 外見         色/文字 を変更する",
    "(0) 画面表示方法の初期化",
};

// The record being edited in each table, kept between uses.
int edited_index[VISUAL_TABLE_COUNT];

// A record's two visuals: the data file's own and the one shown.
struct visual_record {
    byte data_color, data_symbol;
    // These point into the record in the data array, so a write through them changes what the game
    // shows. They hold only while that array stays in place.
    byte *shown_color, *shown_symbol;
    const char *name;   // as the dump and the editor name it; null for a record without one
};

// Gives 0 when the limits or the kind's array are not there, which keeps both callers from looking
// up a record.
int visual_count(visual_table table)
{
    if (!game_limits) return 0;
    switch (table) {
    case VISUAL_MONSTERS: return monster_info ? game_limits->monster_count : 0;
    case VISUAL_OBJECTS: return object_info ? game_limits->object_count : 0;
    case VISUAL_TERRAIN: return terrain_info ? game_limits->terrain_count : 0;
    case VISUAL_FLAVORS: return flavor_info ? game_limits->flavor_count : 0;
    default: return 0;
    }
}

template <typename Entry>
visual_record record_of(Entry &entry, const char *names, bool english, bool always_named)
{
    const std::uint32_t offset = english ? entry.name : entry.japanese_name;
    // The English offset decides whether a record has a name, even when the Japanese one is shown.
    // Flavours pass always_named and skip this test.
    const bool named = always_named || entry.name != 0;
    // A missing block of names gives an empty string, not null, so a named record is still dumped.
    return visual_record{entry.color, entry.symbol, &entry.shown_color, &entry.shown_symbol,
                         named ? (names ? names + offset : "") : nullptr};
}

visual_record get_visual_record(visual_table table, int index)
{
    const bool english = option_is_on(visual_tables[table].english_option);
    switch (table) {
    case VISUAL_MONSTERS: return record_of(monster_info[index], monster_names, english, false);
    case VISUAL_OBJECTS: return record_of(object_info[index], object_names, english, false);
    case VISUAL_TERRAIN: return record_of(terrain_info[index], terrain_names, english, false);
    default: return record_of(flavor_info[index], flavor_names, english, true);
    }
}

// The name cut to the editor's column width between characters, then padded.
void format_record_name(char *out, std::size_t size, const char *name)
{
    char cut[NAME_WIDTH + 1];
    // At most 40 bytes are taken, which leaves room for the terminator in the 41 of cut. A
    // two-byte character that would straddle the limit is left out whole, and the padding fills
    // its place.
    const std::size_t length = sjis_cut_length(name, std::min(std::strlen(name), std::size_t(NAME_WIDTH)));
    std::memcpy(cut, name, length);
    cut[length] = '\0';
    format_bounded(out, size, "%-40s", cut);
}

void draw_visual_pair(int row, const char *label, byte color, byte symbol, bool wide_number)
{
    char line[128];
    format_bounded(line, sizeof line, wide_number ? "%s  色 / 文字 = %3u / %3u" : "%s  色 / 文字 = %3d / %3d", label,
                   color, symbol);
    draw_text_clear_rest(line, row, 10);
    draw_text("<< ? >>", row, 40);
    // The sample replaces the question mark, which stands at column 43 of the text drawn from 40.
    // A symbol of 0 is shown as a blank.
    write_cell_at(43, row, color, static_cast<char>(symbol ? symbol : ' '));
}

void edit_visuals(visual_table table)
{
    const visual_table_entry &t = visual_tables[table];
    char line[256];
    format_bounded(line, sizeof line, "コマンド: %sの[色/文字]を変更します", t.menu_label);
    draw_text_clear_rest(line, COMMAND_ROW, 0);
    const int count = visual_count(table);
    // With no records the remainders taken for n and N below would divide by zero.
    if (count <= 0) return;
    // A reference into the kept positions, so the editor opens next time at the record where it
    // was left.
    int &index = edited_index[table];
    // The kept index may not fit the present count, so it is checked before its first use.
    if (index < 0 || index >= count) index = 0;
    for (;;) {
        // Fetched again on each pass, because n and N move the index and the old pointers would
        // still lead to the previous record.
        const visual_record r = get_visual_record(table, index);
        char name[NAME_WIDTH * 2 + 1];
        format_record_name(name, sizeof name, r.name ? r.name : "");
        format_bounded(line, sizeof line, "%s = %d, 名前 = %s", t.label, index, name);
        draw_text_clear_rest(line, 17, 5);
        draw_visual_pair(19, "初期値", r.data_color, r.data_symbol, table == VISUAL_MONSTERS);
        draw_visual_pair(20, "現在値", *r.shown_color, *r.shown_symbol, table == VISUAL_MONSTERS);
        draw_text_clear_rest(table == VISUAL_FLAVORS ? "コマンド (n/N/a/A/c/C): " : "コマンド (n/N/a/A/c/C/'s'hade): ", 22,
                             0);
        const char key = read_key();
        switch (key) {
        // Leaves without restoring anything; the changes are already in the records.
        case 27: return;
        case 'n': index = (index + 1) % count; break;
        // Adding count first keeps the value from going negative: with 5 records, N at 0 gives (0
        // + 5 - 1) % 5 = 4.
        case 'N': index = (index + count - 1) % count; break;
        // Colour and symbol are bytes and wrap, from 255 to 0 upward and from 0 to 255 downward.
        case 'a': (*r.shown_color)++; break;
        case 'A': (*r.shown_color)--; break;
        case 'c': (*r.shown_symbol)++; break;
        case 'C': (*r.shown_symbol)--; break;
        // ESC in the chooser gives back the old colour, so the result can be stored without a
        // test.
        case 's': *r.shown_color = choose_color_attr(*r.shown_color, 22); break;
        default: signal_error_bell(INVALID_KEY_TEXT); break;
        }
    }
}

void ask_and_dump_visuals(visual_table table)
{
    char line[256];
    format_bounded(line, sizeof line, "コマンド: %sの[色/文字]をファイルに書き出します", visual_tables[table].menu_label);
    draw_text_clear_rest(line, COMMAND_ROW, 0);
    char name[DUMP_FILE_NAME_SIZE];
    if (!ask_dump_file_name(17, name, sizeof name, ".prf")) return;
    // A dump that did not return 0 ends here, without the message of success.
    if (append_visuals_dump(table, name) != 0) return;
    show_message_format("%sの[色/文字]をファイルに書き出しました。", visual_tables[table].menu_label);
}

void draw_visuals_menu()
{
    blank_terminal();
    draw_text("画面表示の設定", 2, 0);
    int row = 4;
    for (const char *line : visual_menu_lines) draw_text(line, row++, 5);
    draw_text("コマンド: ", COMMAND_ROW, 0);
    place_cursor(10, COMMAND_ROW);
}

}  // namespace

int append_visuals_dump(visual_table table, const char *name)
{
    const visual_table_entry &t = visual_tables[table];
    std::FILE *file = open_auto_dump_section(name, t.section);
    if (!file) return -1;
    std::fprintf(file, "\n\n%s\n\n", t.dump_title);
    const int count = visual_count(table);
    for (int i = 0; i < count; i++) {
        const visual_record r = get_visual_record(table, i);
        // Records without a name are left out, but i still counts them, so the number in each line
        // remains the record's own index.
        if (!r.name) continue;
        std::fprintf(file, "# %s\n", r.name);
        // The shown values are written, not those of the data file: monster 12 with colour 4 and
        // symbol 'a' becomes R:12:0x04:0x61.
        std::fprintf(file, "%c:%d:0x%02X:0x%02X\n\n", t.line_letter, i, *r.shown_color, *r.shown_symbol);
    }
    std::fputs("\n\n\n\n", file);
    return close_auto_dump_section(file, t.section);
}

void run_visuals_menu()
{
    push_screen();
    for (;;) {
        draw_visuals_menu();
        const char key = read_key();
        if (key == KEY_ESCAPE) break;
        // Keys 2 to 5 and 6 to 9 go through the kinds in the same order: '4' - '2' and '8' - '6'
        // both give 2, the terrain.
        if (key >= '2' && key <= '5') {
            ask_and_dump_visuals(static_cast<visual_table>(key - '2'));
        } else if (key >= '6' && key <= '9') {
            edit_visuals(static_cast<visual_table>(key - '6'));
        } else if (key == '1') {
            ask_and_load_pref_file(COMMAND_ROW);
        } else if (key == '0') {
            restore_default_visuals();
            show_message("画面上の[色/文字]を初期値にリセットしました。");
        } else {
            signal_error_bell(INVALID_KEY_TEXT);
        }
        settle_message_line();
    }
    pop_screen();
}
