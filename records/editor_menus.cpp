// The macro and keymap editor: the current action, macros looked up, made and deleted by
// their trigger keys, keymap entries of the keyset in use, and the two dump sections.
#include "records/editor_menus.h"

#include <cstdio>
#include <cstring>

#include "core/core_state.h"
#include "core/key_reader.h"
#include "core/key_text.h"
#include "core/keymaps.h"
#include "core/line_editor.h"
#include "core/macros.h"
#include "core/message_line.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "player/player_state.h"
#include "records/auto_dump.h"
#include "records/option_table.h"
#include "records/pref_files.h"
#include "records/small_commands.h"

namespace {

// Runs a menu that looks up, makes, deletes and dumps macros and keymap entries. The commands
// share macro_action_buffer, the current action: a query loads it, an edit changes it, and the
// create commands bind it to a key. Actions and triggers are held as raw keys and turned into key
// text for the screen, the line editor and the dump files, and edited text is decoded back. After
// each command the menu settles its messages and redraws everything.
const char INVALID_KEY_TEXT[] = "無効なキーです！";
const char MACRO_SECTION[] = "Macro Dump";
const char KEYMAP_SECTION[] = "Keymap Dump";

constexpr int COMMAND_ROW = 16;
constexpr int PROMPT_ROW = 18;
constexpr int ACTION_LABEL_ROW = 20;
constexpr int ACTION_ROW = 22;
// Key text takes up to four bytes a key, and a trigger name more.
constexpr std::size_t KEY_TEXT_SIZE = 4096;
constexpr int ACTION_EDIT_SIZE = 80;
constexpr std::size_t TRIGGER_SIZE = 1024;

const char *const macro_menu_lines[] = {
    "(1) ユーザー設定ファイルのロード", "(2) ファイルにマクロを追加", "(3) マクロの確認",
    "(4) マクロの作成",                 "(5) マクロの削除",           "(6) ファイルにキー配置を追加",
    "(7) キー配置の確認",               "(8) キー配置の作成",         "(9) キー配置の削除",
    "(0) マクロ行動の入力",
};

// The option is read at each call, so switching it changes which keymaps the queries, edits and
// dumps work on.
int edited_keymap_set() { return option_is_on(OPT_rogue_like_commands) ? KEYMAP_ROGUELIKE : KEYMAP_STANDARD; }

void encode_keys(char *text, std::size_t size, const char *keys) { encode_key_text(text, size, keys); }

void show_current_action()
{
    char text[KEY_TEXT_SIZE];
    encode_keys(text, sizeof text, macro_action_buffer);
    draw_text_clear_rest(text, ACTION_ROW, 0);
}

void draw_macro_menu()
{
    blank_terminal();
    draw_text("[ マクロの設定 ]", 2, 0);
    int row = 4;
    for (const char *line : macro_menu_lines) draw_text(line, row++, 5);
    draw_text("コマンド:", COMMAND_ROW, 0);
    draw_text("(あるなら)現在のマクロ行動が下に表示されています:", ACTION_LABEL_ROW, 0);
    show_current_action();
    place_cursor(10, COMMAND_ROW);
}

void show_command(const char *text) { draw_text_clear_rest(text, COMMAND_ROW, 0); }

// Edits the current action as key text from the cursor: false when cancelled.
bool edit_current_action()
{
    char text[KEY_TEXT_SIZE];
    encode_keys(text, sizeof text, macro_action_buffer);
    // The editor works on at most 79 bytes of key text. Until the edit is confirmed,
    // macro_action_buffer keeps its old action.
    text[ACTION_EDIT_SIZE - 1] = '\0';
    if (!edit_line(text, ACTION_EDIT_SIZE)) return false;
    decode_key_text(macro_action_buffer, sizeof macro_action_buffer, text);
    return true;
}

// The trigger of the command, read after its prompt on the prompt row.
void read_trigger_for(const char *command, char *trigger)
{
    show_command(command);
    draw_text_clear_rest("トリガーキー: ", PROMPT_ROW, 0);
    // Full-width characters take two columns, so the six in the prompt and the ": " after them end
    // at column 14.
    place_cursor(14, PROMPT_ROW);
    // The trigger arrives as a bare pointer, so callers must supply a buffer of TRIGGER_SIZE
    // bytes.
    read_macro_trigger(trigger, TRIGGER_SIZE);
}

// The cast to byte keeps keys above 127 from turning negative where char is signed, so the keymap
// calls get 0 to 255.
byte read_key_for(const char *command)
{
    show_command(command);
    draw_text_clear_rest("押すキー: ", PROMPT_ROW, 0);
    place_cursor(10, PROMPT_ROW);
    char key[2];
    read_keymap_key(key, sizeof key);
    return static_cast<byte>(key[0]);
}

// Both dumps go through here, differing in the append function. The done message appears only when
// that function returns 0.
void ask_and_append(const char *command, int (*append)(const char *), const char *done)
{
    show_command(command);
    char name[DUMP_FILE_NAME_SIZE];
    if (!ask_dump_file_name(PROMPT_ROW, name, sizeof name, ".prf")) return;
    if (append(name) == 0) show_message(done);
}

void query_macro()
{
    char trigger[TRIGGER_SIZE];
    read_trigger_for("コマンド: マクロの確認", trigger);
    const int n = find_macro(trigger);
    if (n < 0) {
        show_message("そのキーにはマクロは定義されていません。");
        return;
    }
    // The macro found becomes the current action, so it can be edited next or bound to another
    // trigger.
    copy_string_bounded(macro_action_buffer, macro_table.actions[n], sizeof macro_action_buffer);
    show_current_action();
    show_message("マクロを確認しました。");
}

void create_macro()
{
    char trigger[TRIGGER_SIZE];
    read_trigger_for("コマンド: マクロの作成", trigger);
    erase_rows_from(ACTION_LABEL_ROW);
    draw_text("マクロ行動: ", ACTION_LABEL_ROW, 0);
    place_cursor(12, ACTION_LABEL_ROW);
    if (!edit_current_action()) return;
    // The edited action stays current even if the macro table refuses it. Results other than -2
    // and 0 show no message here.
    const int result = define_macro(trigger, macro_action_buffer);
    if (result == -2) show_message("これ以上マクロを作れません。");
    if (result == 0) show_message("マクロを追加しました。");
}

// A macro whose action is its own trigger does nothing; a trigger without a macro is
// left without one, so deleting never fills the table.
void delete_macro()
{
    char trigger[TRIGGER_SIZE];
    read_trigger_for("コマンド: マクロの削除", trigger);
    // append_macro_dump recognises a deleted macro by this equality of trigger and action, and
    // leaves it out.
    if (find_macro(trigger) >= 0) define_macro(trigger, trigger);
    show_message("マクロを削除しました。");
}

void query_keymap()
{
    const byte key = read_key_for("コマンド: キー配置の確認");
    const char *action = find_keymap_action(edited_keymap_set(), key);
    if (!action) {
        show_message("キー配置は定義されていません。");
        return;
    }
    copy_string_bounded(macro_action_buffer, action, sizeof macro_action_buffer);
    show_current_action();
    show_message("キー配置を確認しました。");
}

void create_keymap()
{
    const byte key = read_key_for("コマンド: キー配置の作成");
    erase_rows_from(ACTION_LABEL_ROW);
    draw_text("行動: ", ACTION_LABEL_ROW, 0);
    place_cursor(6, ACTION_LABEL_ROW);
    if (!edit_current_action()) return;
    set_keymap_action(edited_keymap_set(), key, macro_action_buffer);
    show_message("キー配置を追加しました。");
}

void delete_keymap()
{
    const byte key = read_key_for("コマンド: キー配置の削除");
    // A null action stands for no entry, which is also how query_keymap and the dump read a null
    // result.
    set_keymap_action(edited_keymap_set(), key, nullptr);
    show_message("キー配置を削除しました。");
}

}  // namespace

void read_macro_trigger(char *buffer, std::size_t size)
{
    if (size == 0) return;
    std::size_t n = 0;
    // Keys typed ahead must not become part of the trigger. The second discard drops whatever did
    // not fit in the buffer.
    discard_pending_keys();
    key_raw = 1;
    char key = read_key();
    // The rest of a special key's sequence is already queued behind its first byte.
    while (key && n + 1 < size) {
        buffer[n++] = key;
        // The first read waits for a key. These later ones also set key_scan, so read_key returns
        // 0 once the queue is empty and the loop ends. Both flags are set again before each read.
        key_raw = 1;
        key_scan = 1;
        key = read_key();
    }
    buffer[n] = '\0';
    discard_pending_keys();
    char text[KEY_TEXT_SIZE];
    encode_keys(text, sizeof text, buffer);
    write_text_at_cursor(-1, TEXT_ATTR_WHITE, text);
}

// Takes a single key and, unlike read_macro_trigger, does not set key_raw. A buffer without room
// for the key and its terminator is left untouched.
void read_keymap_key(char *buffer, std::size_t size)
{
    if (size < 2) return;
    discard_pending_keys();
    buffer[0] = read_key();
    buffer[1] = '\0';
    char text[16];
    encode_keys(text, sizeof text, buffer);
    write_text_at_cursor(-1, TEXT_ATTR_WHITE, text);
    discard_pending_keys();
}

int append_macro_dump(const char *name)
{
    std::FILE *file = open_auto_dump_section(name, MACRO_SECTION);
    if (!file) return -1;
    std::fputs("\n\n# 自動マクロセーブ\n\n", file);
    char text[KEY_TEXT_SIZE];
    for (int i = 0; i < macro_table.macro_count; i++) {
        const char *pattern = macro_table.patterns[i], *action = macro_table.actions[i];
        if (!pattern || !action || std::strcmp(pattern, action) == 0) continue;
        std::fprintf(file, "# マクロ '%d'\n\n", i);
        encode_keys(text, sizeof text, action);
        // The same text buffer serves action and trigger, so the action must be written out before
        // the trigger is encoded over it.
        std::fprintf(file, "A:%s\n", text);
        encode_keys(text, sizeof text, pattern);
        std::fprintf(file, "P:%s\n\n\n", text);
    }
    std::fputs("\n\n\n\n", file);
    return close_auto_dump_section(file, MACRO_SECTION);
}

int append_keymap_dump(const char *name)
{
    std::FILE *file = open_auto_dump_section(name, KEYMAP_SECTION);
    if (!file) return -1;
    std::fputs("\n\n# 自動キー配置セーブ\n\n", file);
    const int set = edited_keymap_set();
    char text[KEY_TEXT_SIZE];
    // Starts at 1 because key 0 would make the one-character string below empty.
    for (int k = 1; k < 256; k++) {
        const char *action = find_keymap_action(set, static_cast<byte>(k));
        if (!action) continue;
        encode_keys(text, sizeof text, action);
        std::fprintf(file, "A:%s\n", text);
        const char key[2] = {static_cast<char>(k), '\0'};
        encode_keys(text, sizeof text, key);
        std::fprintf(file, "C:%d:%s\n\n", set, text);
    }
    std::fputs("\n\n\n", file);
    return close_auto_dump_section(file, KEYMAP_SECTION);
}

void run_macro_menu()
{
    push_screen();
    for (;;) {
        draw_macro_menu();
        const char key = read_key();
        if (key == KEY_ESCAPE) break;
        switch (key) {
        case '0':
            show_command("コマンド: マクロ行動の入力");
            // edit_current_action edits wherever the cursor stands, so it is placed on the
            // action's row first.
            place_cursor(0, ACTION_ROW);
            edit_current_action();
            break;
        case '1': ask_and_load_pref_file(COMMAND_ROW); break;
        case '2': ask_and_append("コマンド: マクロをファイルに追加する", append_macro_dump, "マクロを追加しました。"); break;
        case '3': query_macro(); break;
        case '4': create_macro(); break;
        case '5': delete_macro(); break;
        case '6':
            ask_and_append("コマンド: キー配置をファイルに追加する", append_keymap_dump, "キー配置を追加しました。");
            break;
        case '7': query_keymap(); break;
        case '8': create_keymap(); break;
        case '9': delete_keymap(); break;
        default: signal_error_bell(INVALID_KEY_TEXT); break;
        }
        // Messages must be settled before the next pass, because draw_macro_menu blanks the
        // terminal.
        settle_message_line();
    }
    pop_screen();
}
