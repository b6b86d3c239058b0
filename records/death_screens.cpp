// The death screens: the winner's crown, the tombstone drawn from "dead.txt" with the
// character's details centred on it, the identification of everything it owned, its
// entry into the score file and the death menu.
#include "records/death_screens.h"

#include <cstdio>
#include <cstring>

#include "core/clock.h"
#include "core/colors.h"
#include "core/core_state.h"
#include "core/files.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "objects/guild_quests.h"
#include "objects/inventory.h"
#include "objects/item_selector.h"
#include "objects/object_info.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/stores.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/bones_files.h"
#include "records/character_dump.h"
#include "records/character_sheet.h"
#include "records/message_history.h"
#include "records/notes_journal.h"
#include "records/option_table.h"
#include "records/pref_files.h"
#include "records/records_state.h"
#include "records/savefile_writer.h"
#include "records/scores.h"
#include "world/world_state.h"

// Takes a finished character through its end and stays in a menu until leaving is confirmed.
// run_death_menu fixes the order: bones, crown for a winner, save, tombstone, identification,
// score entry, then the menu. The crown rewrites cause, depth, level and gold in the shared player
// record, so the later steps work on the retired character. enter_score_record leaves its result
// in score_rank, which show_final_scores uses to choose its pages. The menu's looks run through
// look_with_screen_saved, so they may blank the terminal freely.
std::int64_t death_time = 0;
// Below 0 while the character has no place in the list; refuse_score puts it back to -1.
int score_rank = -1;

namespace {

constexpr int TOMBSTONE_COLUMN = 11;
constexpr int CENTRE_WIDTH = 31;
constexpr std::int32_t WINNER_GOLD = 10000000;
constexpr int HOME_PAGE_LINES = 12;
constexpr std::uint16_t WIZARD_EXCLUSIONS = 0x0F;
constexpr std::uint16_t SCRIPT_EXCLUSIONS = 0xF0;
constexpr int SCORE_MARK_FIRST = 224;
constexpr int SCORE_MARK_LAST = 255;

struct crown_line {
    int row, column;
    const char *text;
};
const crown_line crown_lines[] = {
    {1, 34, "#"},
    {2, 32, "#####"},
    {3, 34, "#"},
    {4, 28, ",,,  $$$  ,,,"},
    {5, 24, ",,=$   \"$$$$$\"   $=,,"},
    {6, 22, ",$$        $$$        $$,"},
    {7, 22, "*>         <*>         <*"},
    {8, 22, "$$         $$$         $$"},
    {9, 22, "\"$$        $$$        $$\""},
    {10, 23, "\"$$       $$$       $$\""},
    {11, 24, "*#########*#########*"},
    {12, 24, "*#########*#########*"},
    {15, 26, "Veni, Vidi, Vici!"},
    {16, 25, "来た、見た、勝った！"},
};

// What a winner of each sex is hailed as.
const char *const winner_titles[2] = {"女王", "王"};

const char *class_title()
{
    const bool english = option_is_on(OPT_english_others);
    // Settled before the table checks, so a winner gets this title even when the class tables are
    // not loaded.
    if (player->has_won || player->level > PLAYER_MAX_LEVEL) return english ? "Magnificent" : "偉大";
    if (!p_class_info || !p_class_texts || !game_limits || player->class_index >= game_limits->p_class_count) return "";
    // Titles change every five levels: levels 1 to 5 give index 0, level 6 gives 1 and level 50
    // gives 9. The clamps keep an odd level from indexing outside the class's titles.
    int index = (player->level - 1) / 5;
    if (index < 0) index = 0;
    if (index >= CLASS_TITLE_COUNT) index = CLASS_TITLE_COUNT - 1;
    return p_class_texts + p_class_info[player->class_index].titles[index];
}

void draw_centred(const char *text, int row)
{
    // The padded text is 31 columns wide from column 11, so its blanks also overwrite the part of
    // the picture beneath them. The spare bytes leave room for the terminator.
    char line[CENTRE_WIDTH + 8];
    centre_text_31(line, sizeof line, text);
    draw_text(line, row, TOMBSTONE_COLUMN);
}

void draw_dead_picture()
{
    char path[PATH_NAME_SIZE];
    // A missing folder or picture is no error: the tombstone's details are then drawn on a blank
    // terminal.
    if (!file_folder || join_path(path, sizeof path, file_folder, "dead.txt") != 0) return;
    std::FILE *file = open_text_file(path, "r");
    if (!file) return;
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    char line[TEXT_LINE_SIZE];
    for (int row = 0; row < height; row++) {
        int result = read_text_line(file, line, sizeof line);
        if (result == TEXT_LINE_END) break;
        draw_text(line, row, 0);
        // What is left of a line wider than any screen is not drawn.
        while (result == TEXT_LINE_TOO_LONG) result = read_text_line(file, line, sizeof line);
    }
    close_text_file(file);
}

void identify_object(object_instance *object)
{
    // Empty inventory slots have kind 0 and are passed over, which lets identify_all_at_death walk
    // the whole array without checking.
    if (!object || object->kind == 0) return;
    mark_kind_aware(object);
    mark_object_known(object);
    object->ident |= IDENT_FULLY_KNOWN;
}

bool any_score_mark()
{
    for (int i = SCORE_MARK_FIRST; i <= SCORE_MARK_LAST; i++) {
        if (player_settings.option_bytes[i]) return true;
    }
    return false;
}

void refuse_score(const char *text)
{
    show_message(text);
    settle_message_line();
    score_rank = -1;
}

void write_dump_from_menu()
{
    char name[80];
    format_bounded(name, sizeof name, "%s.txt", player_settings.base_name);
    if (!prompt_for_text("ファイルネーム: ", name, sizeof name)) return;
    // An emptied name or one starting with a space ends the command without writing or saying
    // anything.
    if (!name[0] || name[0] == ' ') return;
    push_screen();
    // The result is kept across pop_screen so that the message goes on the restored menu screen
    // and not on the one about to be thrown away.
    const bool written = write_character_dump(name) == 0;
    pop_screen();
    show_message(written ? "キャラクタ情報のファイルへの書き出しに成功しました。"
                         : "キャラクタ情報のファイルへの書き出しに失敗しました！");
    settle_message_line();
}

// One of the menu's looks, with the screen put back after it.
void look_with_screen_saved(void (*look)())
{
    push_screen();
    look();
    pop_screen();
}

bool wait_for_more(const char *prompt, int row)
{
    draw_text_clear_rest(prompt, row, 0);
    return read_key() != KEY_ESCAPE;
}

}  // namespace

void centre_text_31(char *buffer, std::size_t size, const char *text)
{
    char kept[CENTRE_WIDTH + 1];
    copy_string_bounded(kept, text ? text : "", sizeof kept);
    // The copy above may have cut a two-byte character in half, so the end is moved back to the
    // last whole one. If such a character would start at byte 31, 30 bytes are kept.
    kept[sjis_whole_prefix(text ? text : "", CENTRE_WIDTH)] = '\0';
    const int length = static_cast<int>(std::strlen(kept));
    // The two margins and the text add up to 31 for any length. Four bytes give 13 + 4 + 14 and
    // five give 13 + 5 + 13; at 31 both margins are 0. Counting bytes works because a two-byte
    // character also takes two columns.
    int before = 15 - length / 2;
    int after = length / 2 - length + 16;
    if (before < 0) before = 0;
    if (after < 0) after = 0;
    format_bounded(buffer, size, "%*s%s%*s", before, "", kept, after, "");
}

void show_winner_crown()
{
    player->dungeon_level = 0;
    // show_tombstone compares the cause with this exact text to recognise a retirement, so the two
    // strings must stay the same.
    copy_string_bounded(player->death_cause, "Long Retirement", sizeof player->death_cause);
    player->experience = player->max_experience;
    player->level = player->max_level;
    // This adds to the gold instead of setting it, so a second call would pay again;
    // run_death_menu calls it once, before the save and the score.
    player->gold += WINNER_GOLD;

    blank_terminal();
    for (const crown_line &line : crown_lines) draw_text(line.text, line.row, line.column);
    draw_text(format_to_scratch("偉大なる%s万歳！", winner_titles[player->sex_index ? 1 : 0]), 17, 22);
    // Keys typed during the last fight would otherwise dismiss the crown before it is seen.
    discard_pending_keys();
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    wait_for_key_on_row(height - 1);
}

void show_tombstone()
{
    blank_terminal();
    draw_dead_picture();
    draw_centred(player_settings.full_name, 6);
    draw_centred(class_title(), 8);
    const bool english = option_is_on(OPT_english_others);
    const char *class_name = "";
    // The names are offsets into one block of text. Without the tables, or with a class index past
    // the end, the name stays empty and its row is drawn as blanks.
    if (p_class_info && game_limits && player->class_index < game_limits->p_class_count) {
        const p_class_entry &job = p_class_info[player->class_index];
        class_name = english ? p_class_names + job.name : p_class_names + job.japanese_name;
    }
    draw_centred(class_name, 10);
    draw_centred(format_to_scratch("レベル: %d", player->level), 11);
    draw_centred(format_to_scratch("経験値: %ld", static_cast<long>(player->experience)), 12);
    draw_centred(format_to_scratch("所持金: %ld", static_cast<long>(player->gold)), 13);

    const char *cause = player->death_cause;
    const bool quit = std::strcmp(cause, "途中終了") == 0;
    const bool retired = std::strcmp(cause, "Long Retirement") == 0;
    // Rows 14 and 15 read as one sentence. An ordinary cause is continued by a row 15 that begins
    // with a particle, while quitting has its own wording without it. A retirement is complete on
    // row 14, so row 15 is left out.
    draw_centred(quit ? "自殺>" : retired ? "引退後に天寿を全う" : cause, 14);
    if (!retired) {
        const int depth = player->dungeon_level;
        const char *where;
        if (depth > 0) where = format_to_scratch(quit ? "地下 %d 階で死んだ" : "に地下 %d 階で殺された", depth);
        else where = quit ? "町で死んだ" : "に町で殺された";
        draw_centred(where, 15);
    }
    char when[32];
    // This format gives 24 characters in the C locale, such as "Thu Jan  1 00:00:00 1970"; the
    // precision below holds the text to that length.
    format_clock_date(when, sizeof when, "%a %b %e %H:%M:%S %Y");
    draw_centred(format_to_scratch("%-.24s", when), 17);
}

void identify_all_at_death()
{
    for (object_instance &object : inventory) identify_object(&object);
    if (store_record *home = get_store(HOME_STORE)) {
        for (int i = 0; i < home->stock_count; i++) identify_object(&home->stock[i]);
    }
    // Processed at once, so the bonuses are worked out again with everything known before the menu
    // can show the character sheet.
    player->pending_update |= UPDATE_BONUSES;
    process_all_pending_flags();
}

int enter_score_record()
{
    // Without an open score file there is nothing to lock or write. That counts as success, and
    // score_rank keeps its value.
    if (score_file_descriptor < 0) return 0;
    const bool won = player->has_won != 0;
    // The low four bits are tested before the high four, so a value of 0x11 gets the first message
    // and 0x20 the second. The refusals return 0 because 1 is kept for a failed lock.
    if (player->score_exclusions & WIZARD_EXCLUSIONS) {
        refuse_score("ウィザード・モードではスコアが記録されません。");
        return 0;
    }
    if (player->score_exclusions & SCRIPT_EXCLUSIONS) {
        refuse_score("ヴァルム・モードではスコアが記録されません。");
        return 0;
    }
    if (any_score_mark()) {
        refuse_score("詐欺をやった人はスコアが記録されません。");
        return 0;
    }
    // A winner passes this test and the next whatever the cause says, so ending the game after
    // winning still earns a place.
    if (!won && std::strcmp(player->death_cause, "強制終了") == 0) {
        refuse_score("強制終了のためスコアが記録されません。");
        return 0;
    }
    if (!won && std::strcmp(player->death_cause, "途中終了") == 0) {
        refuse_score("途中終了のためスコアが記録されません。");
        return 0;
    }
    char date[16];
    format_clock_date(date, sizeof date, "@%Y%m%d");
    score_entry record;
    make_score_record(&record, date, nullptr);
    // The lock is held across the insertion, so that other processes taking the same lock cannot
    // change the list while the place is found and written. A failed unlock returns 1 although
    // score_rank is already set.
    if (lock_file_descriptor(score_file_descriptor, FILE_LOCK_WRITE) != 0) return 1;
    score_rank = insert_score_record(&record);
    if (lock_file_descriptor(score_file_descriptor, FILE_LOCK_NONE) != 0) return 1;
    return 0;
}

void show_final_scores()
{
    blank_terminal();
    if (score_file_descriptor < 0) {
        draw_text("スコア・ファイルが使用できません。", 0, 0);
        // The caller restores the screen as soon as this returns, so the key keeps the notice
        // visible.
        read_key();
        return;
    }
    if (score_rank < 0) draw_score_pages(0, 10, -1, nullptr);
    else draw_score_pages_about(score_rank, nullptr);
}

void show_death_info_pages()
{
    draw_character_sheet(SHEET_PAGE_BASIC);
    if (!wait_for_more("何かキーを押すとさらに情報が続きます (ESCで中断): ", 23)) return;
    // A filter left from an earlier item prompt would hide things from the two lists below, so it
    // is cleared first.
    item_tester = item_tester_record{};
    if (player->equipment_count) {
        blank_terminal();
        overlay_equipment_list();
        if (!wait_for_more("装備していたアイテム: -続く-", 0)) return;
    }
    if (player->pack_count) {
        blank_terminal();
        overlay_pack_list();
        if (!wait_for_more("持っていたアイテム: -続く-", 0)) return;
    }
    const store_record *home = get_store(HOME_STORE);
    if (!home) return;
    // With 25 things at home, first takes the values 0, 12 and 24: two full pages and a third with
    // one line. The letters start again at 'a' on each page, and an empty home shows no page.
    for (int first = 0, page = 1; first < home->stock_count; first += HOME_PAGE_LINES, page++) {
        blank_terminal();
        for (int j = 0; j < HOME_PAGE_LINES && first + j < home->stock_count; j++) {
            const object_instance &object = home->stock[first + j];
            char name[80];
            format_object_name(name, sizeof name, &object, true, 3);
            draw_text(format_to_scratch("%c) ", 'a' + j), j + 2, 4);
            // The remainder keeps the type number inside the colour table.
            draw_colored_text(tval_color_table[object.tval % TVAL_COLOR_COUNT], name, j + 2, 7);
        }
        if (!wait_for_more(format_to_scratch("我が家に置いてあったアイテム ( %d ページ): -続く-", page), 0)) return;
    }
}

void examine_items_after_death()
{
    for (;;) {
        int slot = -1;
        item_tester = item_tester_record{};
        if (!select_item(&slot, "どのアイテムを調べますか? ", "調べられるアイテムがない。",
                         SELECT_EQUIPMENT | SELECT_PACK)) {
            return;
        }
        // Guards the array access below against a selection that is not an inventory slot, such as
        // the -1 that slot starts with.
        if (slot < 0 || slot >= INVENTORY_SLOTS) return;
        object_instance &object = inventory[slot];
        object.ident |= IDENT_FULLY_KNOWN;
        show_object_info_screen(&object);
    }
}

void run_death_menu()
{
    // Comes before the crown, which sets the depth to 0 and replaces the cause of death; the bones
    // are written while the record still holds the real ones.
    write_bone_file();
    if (player->has_won) show_winner_crown();
    if (!save_character()) {
        show_message("セーブ失敗！");
        settle_message_line();
    }
    death_time = read_clock_seconds();
    show_tombstone();
    // Follows the save above, so what is made known here reaches the savefile only if a note leads
    // to the second save.
    identify_all_at_death();
    enter_score_record();
    discard_pending_keys();
    settle_message_line();

    const bool notes = option_is_on(OPT_adult_take_notes);
    bool noted = false;
    // The prompts are drawn again on each round, since messages and looks may have covered them.
    // The one way out is ESC followed by yes; answering no returns to the menu.
    for (;;) {
        if (notes) draw_text("['a'メモファイルにコメントを追加]", 22, 1);
        draw_text("['i'情報, 'm'メッセージ, 'f'ファイル, 'v'スコア, 'x' アイテム, or ESC]", 23, 1);
        const char key = read_key();
        switch (key) {
        case KEY_ESCAPE:
            if (!ask_yes_no("終了しますか？ ")) break;
            // Notes written here would otherwise never reach the savefile.
            if (noted && !save_character()) {
                show_message("セーブ失敗！");
                settle_message_line();
            }
            return;
        case 'a':
        case 'A':
            if (notes) {
                write_note_entry("", player->dungeon_level);
                noted = true;
            }
            break;
        case 'f':
        case 'F':
            write_dump_from_menu();
            break;
        case 'i':
        case 'I':
            look_with_screen_saved(show_death_info_pages);
            break;
        case 'm':
        case 'M':
            look_with_screen_saved(browse_message_history);
            break;
        case 'v':
        case 'V':
            look_with_screen_saved(show_final_scores);
            break;
        case 'x':
        case 'X':
            look_with_screen_saved(examine_items_after_death);
            break;
        default:
            break;
        }
    }
}
