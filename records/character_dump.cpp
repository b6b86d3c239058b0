// The character dump: the sheet's pages are drawn on the active terminal and copied row
// by row into the file, the grids of the equipment and the home are written as text of
// their own, and every object carried or kept goes in with its known powers through the
// file target of the wrapped text output.
#include "records/character_dump.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/core_state.h"
#include "core/files.h"
#include "core/format.h"
#include "core/message_log.h"
#include "core/prompts.h"
#include "core/terminal.h"
#include "core/text_wrap.h"
#include "data/data_state.h"
#include "objects/guild_quests.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "objects/object_names.h"
#include "objects/stores.h"
#include "player/player_state.h"
#include "player/side_panel.h"
#include "records/auto_dump.h"
#include "records/character_sheet.h"
#include "records/notes_journal.h"
#include "records/option_table.h"

namespace {

constexpr int EQUIPMENT_PLACES = INVENTORY_SLOTS - INVENTORY_FIRST_EQUIPMENT;
constexpr int HOME_GRID_PLACES = 24;
constexpr int HOME_LIST_PAGE = 12;    // objects per page of the home list, lettered a to l
constexpr int LAST_MESSAGES = 15;     // what a dead character's dump recalls of the end
constexpr std::size_t NAME_SIZE = 160;
constexpr std::uint32_t STAT_FLAG_BITS = 0x3F;   // TR1 bits of the six statistics
constexpr int JOURNAL_RULE_LENGTH = 60;

// The gap written into a copied grid row between two flag groups, so that they do not
// run together in the file.
const char GRID_GAP[] = "       ";

// The sheet's grid rows copied into the file: the ability grid of the flag page, and the
// grids of the two home pages, each from its heading letters to its symbol row.
constexpr int FLAG_GRID_FIRST_ROW = 11, FLAG_GRID_LAST_ROW = 21;
constexpr int HOME_GRID_FIRST_ROW = 9, HOME_GRID_LAST_ROW = 19;
constexpr int BASIC_FIRST_ROW = 2, BASIC_LAST_ROW = 22;
constexpr int LAST_DUMP_COLUMN = 78;

// The object in place j of the equipment (0..11) or the home (0..23), null when empty.
const object_instance *object_in_place(bool home, int j)
{
    if (home) return get_home_object_for_sheet(j);
    const object_instance *object = &inventory[INVENTORY_FIRST_EQUIPMENT + j];
    byte attr;
    char ch;
    return get_sheet_object_symbol(object, &attr, &ch) ? object : nullptr;
}

// The text of columns first..last of a row of the active terminal: a cell never drawn,
// and half a Shift-JIS pair cut off by the range, are blanks.
std::string read_screen_text(int row, int first, int last)
{
    std::string text;
    for (int col = first; col <= last; col++) {
        byte attr = 0, pair = 0;
        char ch = ' ';
        if (query_cell_with_flags(col, row, &attr, &ch, &pair) != 0 || ch == '\0') ch = ' ';
        if ((col == first && (pair & PAIR_SECOND)) || (col == last && (pair & PAIR_FIRST))) ch = ' ';
        text += ch;
    }
    return text;
}

void write_trimmed_line(std::FILE *file, std::string text)
{
    const std::size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    std::fprintf(file, "%s\n", text.c_str());
}

// Rows of the screen copied whole.
void write_screen_rows(std::FILE *file, int first_row, int last_row)
{
    for (int row = first_row; row <= last_row; row++) write_trimmed_line(file, read_screen_text(row, 0, LAST_DUMP_COLUMN));
}

// Rows of two flag groups side by side, the gap written before the second group.
void write_split_rows(std::FILE *file, int first_row, int last_row, int left, int second, int right)
{
    for (int row = first_row; row <= last_row; row++)
        write_trimmed_line(file, read_screen_text(row, left, second - 1) + GRID_GAP + read_screen_text(row, second, right));
}

// The mark of a statistic for the object: the digit of its pval from all its flags.
char stat_mark(const object_instance *object, int stat)
{
    if (!object) return '.';
    std::uint32_t f1, f2, f3;
    get_full_object_flags(object, &f1, &f2, &f3);
    if (!(f1 & (1u << stat))) return '.';
    const int pval = object->pval;
    if (pval == 0) return '.';
    if (pval >= 1 && pval <= 9) return static_cast<char>('0' + pval);
    if (pval <= -1 && pval >= -9) return static_cast<char>('0' - pval);
    return '*';
}

char sustain_mark(const object_instance *object, int stat)
{
    if (!object) return '.';
    std::uint32_t f1, f2, f3;
    get_known_object_flags(object, &f1, &f2, &f3);
    return (f2 & (1u << stat)) ? 's' : '.';
}

// Whether the object's pval raises (+) or lowers (-) a statistic the player knows of.
char pval_sign(const object_instance *object)
{
    if (!object || object->pval == 0) return ' ';
    std::uint32_t f1, f2, f3;
    get_known_object_flags(object, &f1, &f2, &f3);
    if (!(f1 & STAT_FLAG_BITS)) return ' ';
    return object->pval > 0 ? '+' : '-';
}

// The statistic modifiers and sustains of the equipment (with the innate sustains) or of
// the home's first 24 objects, as text.
void write_stat_block(std::FILE *file, bool home)
{
    const int places = home ? HOME_GRID_PLACES : EQUIPMENT_PLACES;
    std::string signs, symbols;
    for (int j = 0; j < places; j++) {
        const object_instance *object = object_in_place(home, j);
        signs += pval_sign(object);
        byte attr;
        char ch = ' ';
        if (!object || !get_sheet_object_symbol(object, &attr, &ch)) ch = ' ';
        symbols += ch;
    }
    std::fprintf(file, home ? "(+/-)  %s" : "(+/-) %s", signs.c_str());
    std::fprintf(file, home ? "\n       %s        %s\n" : "\n      %s               %s\n", symbols.c_str(),
                 symbols.c_str());
    std::fputs(home ? "       abcdefghijklmnopqrstuvwx        abcdefghijklmnopqrstuvwx\n"
                    : "      abcdefghijkl@              abcdefghijkl@\n",
               file);
    std::uint32_t f1, f2, f3;
    get_player_innate_flags(&f1, &f2, &f3);
    for (int stat = 0; stat < STAT_COUNT; stat++) {
        const char *label = reduced_stat_labels[stat];
        std::fprintf(file, home ? "%6s " : "%6s", label);
        for (int j = 0; j < places; j++) std::fputc(stat_mark(object_in_place(home, j), stat), file);
        std::fprintf(file, home ? "  %5s " : ".      %7s ", label);
        for (int j = 0; j < places; j++) std::fputc(sustain_mark(object_in_place(home, j), stat), file);
        if (!home) std::fputc((f2 & (1u << stat)) ? 's' : '.', file);
        std::fputc('\n', file);
    }
}

// "%c) %s" with the object's full name, then its known powers through the file target.
void write_object_entry(std::FILE *file, char letter, const object_instance *object)
{
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, object, true, 3);
    std::fprintf(file, "%c) %s\n", letter, name);
    write_known_powers_text(object);
}

void write_messages_section(std::FILE *file)
{
    std::fputs("  [ 死ぬ直前のメッセージ ]\n\n", file);
    int count = count_messages();
    if (count > LAST_MESSAGES) count = LAST_MESSAGES;
    for (int age = count - 1; age >= 0; age--) std::fprintf(file, "> %s\n", fetch_message_text(age));
    std::fputs("\n", file);
}

void write_equipment_section(std::FILE *file)
{
    std::fputs("  [ キャラクタの装備のステータス修正、維持、フラグ ]\n\n", file);
    write_stat_block(file, false);
    draw_character_sheet(SHEET_PAGE_FLAGS);
    write_split_rows(file, FLAG_GRID_FIRST_ROW, FLAG_GRID_LAST_ROW, 0, 20, 39);
    write_split_rows(file, FLAG_GRID_FIRST_ROW, FLAG_GRID_LAST_ROW, 40, 60, LAST_DUMP_COLUMN);

    if (player->equipment_count > 0) {
        std::fputs("\n  [ キャラクタの装備 ]\n\n", file);
        for (int slot = INVENTORY_FIRST_EQUIPMENT; slot < INVENTORY_SLOTS; slot++)
            write_object_entry(file, static_cast<char>('a' + slot - INVENTORY_FIRST_EQUIPMENT), &inventory[slot]);
        std::fputs("\n\n", file);
    }

    std::fputs("  [ キャラクタの持ち物 ]\n\n", file);
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS && inventory[slot].kind; slot++)
        write_object_entry(file, static_cast<char>('a' + slot), &inventory[slot]);
    std::fputs("\n", file);
}

void write_home_section(std::FILE *file)
{
    const store_record *home = get_store(HOME_STORE);
    const int count = home && home->stock ? home->stock_count : 0;
    if (count == 0) {
        std::fputs("[ 我が家は空です ]\n\n", file);
        return;
    }
    std::fputs("  [ 我が家のアイテムのステータス修正、維持、フラグ ]\n\n", file);
    write_stat_block(file, true);
    draw_character_sheet(SHEET_PAGE_HOME_FIRST);
    write_screen_rows(file, HOME_GRID_FIRST_ROW, HOME_GRID_LAST_ROW);
    draw_character_sheet(SHEET_PAGE_HOME_SECOND);
    write_screen_rows(file, HOME_GRID_FIRST_ROW, HOME_GRID_LAST_ROW);
    draw_character_sheet(SHEET_PAGE_BASIC);
    std::fputs("\n", file);

    std::fputs("  [ 我が家のアイテム ]\n\n", file);
    for (int j = 0; j < count && j < home->stock_capacity; j++) {
        // Letters start again on each page, as the home's own screen shows them.
        if (j % HOME_LIST_PAGE == 0) std::fprintf(file, "\n ( %d ページ )\n", j / HOME_LIST_PAGE + 1);
        write_object_entry(file, static_cast<char>('a' + j % HOME_LIST_PAGE), &home->stock[j]);
    }
    std::fputs("\n", file);
}

void write_quest_section(std::FILE *file)
{
    const int level = player->guild_quest_level;
    if (level == 0 || get_quest_type_at_level(level) == 0) return;
    char text[256];
    compose_quest_text(text, sizeof text, level, 4);
    std::fputs("  [ 現在のクエスト ]\n\n", file);
    std::fprintf(file, "%s\n", text);
    std::fputs("\n\n", file);
}

// The journal is copied whole; its stream is closed meanwhile and opened again for
// appending, as the journal keeps it. Both are text files: read in text mode, its line
// ends come out as the dump's own (raw CR LF would be written as CR CR LF on Windows).
void write_journal_section(std::FILE *file)
{
    if (!option_is_on(OPT_adult_take_notes) || !notes_file) return;
    close_text_file(notes_file);
    notes_file = nullptr;
    if (std::FILE *journal = open_text_file(notes_file_path, "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, journal)) > 0) std::fwrite(buffer, 1, n, file);
        close_text_file(journal);
    }
    for (int i = 0; i < JOURNAL_RULE_LENGTH; i++) std::fputc('=', file);
    std::fputs("\n\n\n", file);
    notes_file = open_text_file(notes_file_path, "a");
}

void write_options_section(std::FILE *file)
{
    std::fputs("  [ オプション ]\n", file);
    for (int n = 0; n < OPTION_COUNT; n++) {
        if (n < OPT_auto_haggle || (n > 47 && n < 192)) continue;
        if (n == 32) std::fputs("\nゲームプレイオプション:\n\n", file);
        if (n == 192) std::fputs("\n初期オプション:\n\n", file);
        if (n == 224) std::fputs("\n詐欺オプション:\n\n", file);
        const option_entry &entry = option_table[n];
        if (!entry.name) continue;
        std::fprintf(file, "%-45s: %s (%s)\n", entry.text ? entry.text : "", player_settings.option_bytes[n] ? "yes" : "no ",
                     entry.name);
    }
    std::fputs("\n\n", file);
}

void write_dump_contents(std::FILE *file)
{
    std::fprintf(file, "  [ %s %s キャラクタ情報 ]\n\n", "日本語版Tarnwelkin", "0.4.1-j0.2.0");
    draw_character_sheet(SHEET_PAGE_BASIC);
    write_screen_rows(file, BASIC_FIRST_ROW, BASIC_LAST_ROW);
    std::fputs("\n\n", file);
    if (player->dead) write_messages_section(file);
    write_equipment_section(file);
    write_home_section(file);
    write_quest_section(file);
    write_journal_section(file);
    write_options_section(file);
}

}  // namespace

int write_character_dump(const char *name)
{
    char path[PATH_NAME_SIZE];
    if (make_user_file_path(path, sizeof path, name) != 0) return -1;
    if (does_path_exist(path)) {
        char question[PATH_NAME_SIZE + 64];
        format_bounded(question, sizeof question, "現存するファイル %s に上書きしますか? ", name);
        if (!ask_yes_no(question)) return -1;
    }
    std::FILE *file = open_text_file(path, "w");
    if (!file) return -1;

    // Object powers go into the file through the wrapped text output.
    const text_wrap_settings_record saved = text_wrap_settings;
    send_wrapped_output_to_file(file);
    write_dump_contents(file);
    text_wrap_settings = saved;

    // A full disk is a failure, not a dump.
    const bool failed = std::ferror(file) != 0;
    return close_text_file(file) == 0 && !failed ? 0 : -1;
}
