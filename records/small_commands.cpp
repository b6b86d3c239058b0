// Small commands: the whole-screen redraw, the character sheet browser, preference lines
// and files, the version, the level feeling, the ghost's challenge and the quest status.
#include "records/small_commands.h"

#include <cstring>

#include "core/core_state.h"
#include "core/files.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/line_editor.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/random.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_names.h"
#include "monsters/monsters_state.h"
#include "monsters/player_ghosts.h"
#include "objects/guild_quests.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/auto_dump.h"
#include "records/character_dump.h"
#include "records/character_sheet.h"
#include "records/option_table.h"
#include "records/pref_files.h"
#include "records/save_commands.h"
#include "world/generate.h"
#include "world/generate_themes.h"

namespace {

// Carries out short player commands that mostly read shared game state and answer with a message
// or a prompt. The redraw marks work in the player's pending flags and then has it processed
// before repainting each window. The character sheet is a key loop over a saved screen, from which
// renaming and the file dump are reached. The feeling, ghost and quest reports each pick their
// text from the current state and handle the case with nothing to tell.
const char INVALID_KEY_TEXT[] = "無効なキーです！";

// Level feelings 0 to 10; from 11 on the level is a theme's fortress.
const char *const level_feeling_texts[THEMED_FEELING_FIRST] = {
    "この階の雰囲気を感じとれなかった...",
    "この階には何か特別なものがあるような気がする。",
    "この階はこの上なく素晴らしい感じがする。",
    "素晴らしい感じがする...",
    "とても良い感じがする...",
    "良い感じがする...",
    "ちょっと幸運な感じがする...",
    "多少は運が向いてきたか...",
    "見た感じ悪くはない...",
    "全然駄目ということはないが...",
    "なんて退屈なところだ...",
};

// Also the bound of the random pick in announce_player_ghost(). It must equal the number of texts:
// with fewer, the remaining entries would be null pointers.
constexpr int GHOST_CHALLENGE_COUNT = 14;
const char *const ghost_challenge_texts[GHOST_CHALLENGE_COUNT] = {
    "地獄の底から挑戦してきた！",
    "叫んだ！「実力で生き残ってきたことを示すか・・・無力を恥じて死ね！」",
    "あなたの勇気を試しにきた！",
    "あなたに試練を与えるために蘇った！",
    "吼えている！「戦え、さもなくば臆病者たることを知れ！」",
    "生者と死者の決闘のためあなたを呼び寄せた！",
    "太古の覇者と対峙している事を知らしめようとした！",
    "あなたの力を示す事を要求した！",
    "あなたの一族を恥さらしだと呼ばわった！",
    "血闘を挑んできた！",
    "再びこの地上に現れた！",
    "あなたの手腕を試すために挑戦してきた！",
    "あなたという存在の証明をすることを求めた！",
    "尋ねた！「汝の一族が出会ったなかで、最強の相手と対峙できるかね？」",
};

// The sheet's pages run 0 to 3; the two home pages only while the home holds something.
int last_sheet_page()
{
    // One object in any of the 24 places is enough to open both home pages, so the second can be
    // reached even when it has nothing to show.
    for (int j = 0; j < 24; j++)
        if (get_home_object_for_sheet(j)) return SHEET_PAGE_HOME_SECOND;
    return SHEET_PAGE_FLAGS;
}

void ask_and_write_character_dump()
{
    char name[DUMP_FILE_NAME_SIZE];
    format_bounded(name, sizeof name, "%s.txt", player_settings.base_name);
    // A cancelled prompt, an empty name or one that starts with a blank ends the command without a
    // message.
    if (!prompt_for_text("ファイル名: ", name, sizeof name) || !name[0] || name[0] == ' ') return;
    char path[PATH_NAME_SIZE];
    // The path is built only to test the name; write_character_dump() is given the name itself.
    if (make_user_file_path(path, sizeof path, name) != 0) return;
    if (write_character_dump(name) == 0) {
        show_message("キャラクタ情報のファイルへの書き出しに成功しました。");
    } else {
        show_message("キャラクタ情報のファイルへの書き出しに失敗しました！");
    }
}

// The race of the player ghost on the level, 0 when none is there.
int find_ghost_race_on_level()
{
    // Either table can be absent, in which case there is no ghost to find. The search starts at
    // index 1 and stops at the first monster whose race carries the ghost flag.
    if (!monster_list || !monster_info) return 0;
    for (int m = 1; m < monster_high_mark; m++) {
        const monster_entry *race = lookup_monster_race(monster_list[m].race);
        if (race && (race->flags[1] & RF2_PLAYER_GHOST)) return monster_list[m].race;
    }
    return 0;
}

}  // namespace

void redraw_whole_screen()
{
    // Keys typed ahead are dropped first, so that none of them acts on the screen about to be
    // rebuilt.
    empty_key_ring();
    discard_pending_keys();
    send_terminal_action(action_settings_changed, 0);
    // The flags are added with OR, which keeps work that was already pending. Nothing is
    // recomputed until the two process calls after the screen is blanked.
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_update |= UPDATE_LIGHT_RADIUS | UPDATE_BONUSES | UPDATE_MAX_HP | UPDATE_MAX_MANA | UPDATE_SPELLS |
                              UPDATE_FORGET_VIEW | UPDATE_VIEW | UPDATE_MONSTERS;
    player->pending_redraw |= REDRAW_MAP | REDRAW_SIDE_PANEL | REDRAW_STATUS_LINE | REDRAW_TIMED_RESISTS |
                              REDRAW_EQUIPMENT_GLYPHS;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT | WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS |
                              WINDOW_MESSAGES | WINDOW_OVERVIEW | WINDOW_MONSTER_RECALL | WINDOW_OBJECT_RECALL;
    blank_terminal();
    process_pending_notices();
    process_all_pending_flags();
    // The loop below leaves the last window selected, so the main one is noted here and selected
    // again at the end. Windows that do not exist are null and are skipped.
    terminal *main = window_terminals[0] ? window_terminals[0] : active_terminal;
    for (terminal *t : window_terminals) {
        if (!t) continue;
        select_terminal(t);
        repaint_terminal();
        refresh_terminal();
    }
    if (main) select_terminal(main);
}

void browse_character_sheet()
{
    push_screen();
    int page = SHEET_PAGE_BASIC;
    for (;;) {
        draw_character_sheet(page);
        draw_text("[(c)名前変更, (f)ファイルへ書出, (h/-)前のモード, (l/+)次のモード, ESCで終了]", 23, 1);
        const char key = read_key();
        if (key == KEY_ESCAPE) break;
        // Asked again at each key instead of once before the loop, so the range follows what the
        // home holds at that moment.
        const int last = last_sheet_page();
        if (key == 'l' || key == '+') {
            // Paging wraps at both ends: with 3 as the last page, "l" on page 3 goes to the first
            // and "h" on the first goes to 3. The >= test also brings back a page that lies beyond
            // a last page that has become smaller.
            page = page >= last ? SHEET_PAGE_BASIC : page + 1;
        } else if (key == 'h' || key == '-') {
            page = page <= SHEET_PAGE_BASIC ? last : page - 1;
        } else if (key == 'c') {
            ask_character_name();
        } else if (key == 'f') {
            ask_and_write_character_dump();
        } else {
            signal_error_bell(INVALID_KEY_TEXT);
        }
        // Messages from renaming, dumping or a wrong key are settled before the next turn of the
        // loop draws the sheet over them.
        settle_message_line();
    }
    pop_screen();
}

void enter_pref_line()
{
    char line[80] = "";
    if (!prompt_for_text("設定変更コマンド: ", line, sizeof line)) return;
    apply_pref_line(line);
}

void ask_and_load_pref_file(int row)
{
    draw_text_clear_rest("コマンド: ユーザー設定ファイルをロードします", row, 0);
    char name[DUMP_FILE_NAME_SIZE];
    // The name is asked for two rows below the heading, so the caller must leave room under row.
    if (!ask_dump_file_name(row + 2, name, sizeof name, ".prf")) return;
    // Only a plain name goes on to load_pref_file(); anything else is refused with a message and
    // nothing is loaded.
    if (!is_plain_file_name(name)) {
        show_message(NOT_A_PLAIN_FILE_NAME_TEXT);
        return;
    }
    if (load_pref_file(name) != 0) {
        show_message_format("'%s'のロードに失敗しました。", name);
    } else {
        show_message_format("'%s'をロードしました", name);
    }
}

void show_version()
{
    show_message_format("%s %s", "日本語版Tarnwelkin", "0.4.1-j0.2.0");
}

void show_level_feeling()
{
    // The order of the tests matters. The town has its own answer whatever the feeling is, and an
    // unsensed feeling must not be given away by the texts that follow.
    if (player->dungeon_level == 0) {
        show_message("典型的な町のようだ。");
    } else if (!level_feeling_known) {
        show_message("まだこの階について確信がもてない...");
    } else if (level_feeling_state < THEMED_FEELING_FIRST) {
        show_message(level_feeling_texts[level_feeling_state]);
    } else {
        // Themes count from 0 behind the ordinary feelings, so with 11 as the first themed value,
        // a state of 13 names theme 2.
        show_message_format("%sの要塞に入った。", get_monster_theme_name(level_feeling_state - THEMED_FEELING_FIRST));
    }
}

void announce_player_ghost()
{
    // Without a name there is no one to announce, and clearing the number drops the link to the
    // bones file.
    if (!ghost_name[0]) {
        ghost_bone_number = 0;
        return;
    }
    const char *phrase = ghost_challenge_texts[pick_random_below(GHOST_CHALLENGE_COUNT)];
    char race[128];
    // The race is looked up among the monsters on the level; 0 is passed on when no ghost is among
    // them.
    copy_race_name(race, sizeof race, find_ghost_race_on_level());
    show_message_format("%^s『%^s』が%s", race, ghost_name, phrase);
    settle_message_line();
}

void show_quest_status()
{
    // Three states are told apart: level 0 means no quest was taken, a level that still has a
    // quest type means it is under way, and a level without one means it is finished and the
    // reward is waiting at the guild.
    const int level = player->guild_quest_level;
    if (level == 0) {
        show_message("現在、クエストを遂行していない。");
    } else if (get_quest_type_at_level(level) != 0) {
        char text[256];
        compose_quest_text(text, sizeof text, level, 4);
        show_message(text);
    } else {
        show_message("ギルドに行って報酬を受け取ろう！");
    }
}
