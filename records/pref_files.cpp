// Preference files: the line interpreter, the reader of one file (conditions,
// includes, reports of broken lines), the pair of copies in the pref and user
// folders, and the command menu file. Owns tval_color_table and macro_action_buffer.
#include "records/pref_files.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/colors.h"
#include "core/core_state.h"
#include "core/files.h"
#include "core/key_text.h"
#include "core/keymaps.h"
#include "core/macros.h"
#include "core/message_line.h"
#include "core/message_log.h"
#include "core/string_routines.h"
#include "data/data_state.h"
#include "magic/projection.h"
#include "objects/squelch.h"
#include "player/command_menu.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "records/pref_conditions.h"
#include "records/window_flags.h"

byte tval_color_table[TVAL_COLOR_COUNT];
char macro_action_buffer[MACRO_ACTION_SIZE];

namespace {

constexpr const char *TOO_MANY_TRIGGERS_TEXT = "Too many macro triggers!";
constexpr int LINE_ERROR = 1;
constexpr int SQUELCH_QUALITY_ROWS = SQUELCH_LEVEL_COUNT;
constexpr int LAST_SETTABLE_OPTION = 191;   // score marks and adult copies are not set by lines
constexpr int FIRST_CHEAT_OPTION = 160;

// --- numbers and small helpers ---

// A field as a number with automatic base ("0x" hexadecimal, leading 0 octal); text
// that is no number reads as 0, and huge values stay huge rather than wrapping into
// a valid index.
int read_number(const char *text)
{
    long long value = std::strtoll(text, nullptr, 0);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool is_in_range(int value, int low, int high) { return value >= low && value <= high; }

bool is_blank_byte(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The path of name in folder: 0, or -1 when the folder is not set or the name is not plain.
int build_pref_path(char *buffer, std::size_t size, const char *folder, const char *name)
{
    buffer[0] = '\0';
    if (!folder || !*folder) return -1;
    return join_checked_path(buffer, size, folder, name);
}

// --- the files being read, so that includes can neither loop nor nest without end ---

struct open_file_stack {
    char paths[PREF_INCLUDE_DEPTH][PATH_NAME_SIZE];
    int count;
};

open_file_stack pref_files_open;
open_file_stack menu_files_open;

bool is_open(const open_file_stack &stack, const char *path)
{
    for (int i = 0; i < stack.count; i++)
        if (std::strcmp(stack.paths[i], path) == 0) return true;
    return false;
}

void push_open(open_file_stack &stack, const char *path)
{
    copy_string_bounded(stack.paths[stack.count++], path, PATH_NAME_SIZE);
}

void pop_open(open_file_stack &stack) { stack.count--; }

// --- the work of one load, over all its includes ---

struct load_budget {
    int nesting;      // loads and reads under way; the outermost one starts the budget
    int files;        // files opened so far
    int lines;        // lines read so far
    bool exhausted;   // reported once; every reader of the load stops reading
};

load_budget budget;

// Marks a load or read under way for as long as it lives.
struct load_scope {
    load_scope()
    {
        if (budget.nesting++ == 0) budget = load_budget{1, 0, 0, false};
    }
    ~load_scope() { budget.nesting--; }
    load_scope(const load_scope &) = delete;
    load_scope &operator=(const load_scope &) = delete;
};

// Ends the load: shown once, naming the file where the work ran out.
void exhaust_budget(const char *path)
{
    if (budget.exhausted) return;
    budget.exhausted = true;
    show_message_format("取り込みが多すぎるので、'%s'から先は読みません。", path);
}

// Whether one more file may be opened (false once the load has run out of work).
bool take_file_from_budget(const char *path)
{
    if (budget.exhausted) return false;
    if (budget.files >= PREF_LOAD_FILE_LIMIT) {
        exhaust_budget(path);
        return false;
    }
    budget.files++;
    return true;
}

// Whether one more line may be read.
bool take_line_from_budget(const char *path)
{
    if (budget.exhausted) return false;
    if (budget.lines >= PREF_LOAD_LINE_LIMIT) {
        exhaust_budget(path);
        return false;
    }
    budget.lines++;
    return true;
}

enum include_check { INCLUDE_ALLOWED, INCLUDE_BAD_NAME, INCLUDE_TOO_DEEP, INCLUDE_LOOP };

// Whether a file being read may include name: a plain name, not too deep, and
// neither copy already open further up.
include_check check_include(const open_file_stack &stack, const char *name)
{
    if (!is_plain_file_name(name)) return INCLUDE_BAD_NAME;
    if (stack.count >= PREF_INCLUDE_DEPTH) return INCLUDE_TOO_DEEP;
    char path[PATH_NAME_SIZE];
    for (const char *folder : {pref_folder, user_folder}) {
        if (build_pref_path(path, sizeof path, folder, name) == 0 && is_open(stack, path)) return INCLUDE_LOOP;
    }
    return INCLUDE_ALLOWED;
}

void report_refused_include(include_check why, const char *name)
{
    switch (why) {
    case INCLUDE_BAD_NAME: show_message_format("'%s'は取り込めないファイル名です。", name); break;
    case INCLUDE_TOO_DEEP: show_message_format("取り込みが深すぎるので'%s'は読みません。", name); break;
    case INCLUDE_LOOP: show_message_format("'%s'は読み込み中なので取り込みません。", name); break;
    case INCLUDE_ALLOWED: break;
    }
}

// Reads a line that did not fit to its end, so that its rest is not taken for lines.
void skip_rest_of_long_line(std::FILE *stream)
{
    char piece[TEXT_LINE_SIZE];
    while (read_text_line(stream, piece, sizeof piece) == TEXT_LINE_TOO_LONG) {
    }
}

bool is_ignored_pref_line(const char *line)
{
    return !line[0] || is_blank_byte(static_cast<unsigned char>(line[0])) || line[0] == '#';
}

bool is_condition_line(const char *line) { return line[0] == '?' && line[1] == ':'; }
bool is_include_line(const char *line) { return line[0] == '%' && line[1] == ':'; }

bool evaluates_to_false(char *expression)
{
    char terminator = '\0';
    return std::strcmp(evaluate_pref_expression(&expression, &terminator), "0") == 0;
}

// --- the line commands ---

// A visual of a data-file record: a zero attr or char leaves that half as it is.
void replace_visual(byte *color, byte *symbol, int attr, int ch)
{
    if (attr) *color = static_cast<byte>(attr);
    if (ch) *symbol = static_cast<byte>(ch);
}

// Records in a data table, 0 before the limits are loaded.
int record_count(std::uint16_t limits_entry::*count)
{
    return game_limits ? game_limits->*count : 0;
}

// "R:", "K:", "F:", "L:": index:attr:char into a record's shown colour and symbol.
int apply_record_visual(char letter, char *text)
{
    char *f[3];
    if (split_pref_fields(text, 3, f) != 3) return LINE_ERROR;
    int index = read_number(f[0]), attr = read_number(f[1]), ch = read_number(f[2]);
    byte *color = nullptr, *symbol = nullptr;
    if (letter == 'R' && monster_info && is_in_range(index, 0, record_count(&limits_entry::monster_count) - 1)) {
        color = &monster_info[index].shown_color;
        symbol = &monster_info[index].shown_symbol;
    } else if (letter == 'K' && object_info && is_in_range(index, 0, record_count(&limits_entry::object_count) - 1)) {
        color = &object_info[index].shown_color;
        symbol = &object_info[index].shown_symbol;
    } else if (letter == 'F' && terrain_info && is_in_range(index, 0, record_count(&limits_entry::terrain_count) - 1)) {
        color = &terrain_info[index].shown_color;
        symbol = &terrain_info[index].shown_symbol;
    } else if (letter == 'L' && flavor_info && is_in_range(index, 0, record_count(&limits_entry::flavor_count) - 1)) {
        color = &flavor_info[index].shown_color;
        symbol = &flavor_info[index].shown_symbol;
    }
    if (!color) return LINE_ERROR;
    replace_visual(color, symbol, attr, ch);
    return 0;
}

int object_kind_count() { return object_info ? record_count(&limits_entry::object_count) : 0; }

// "S:index:attr:char": an effect picture, zero values too.
int apply_effect_visual(char *text)
{
    char *f[3];
    if (split_pref_fields(text, 3, f) != 3) return LINE_ERROR;
    int index = read_number(f[0]);
    if (!is_in_range(index, 0, EFFECT_VISUAL_COUNT - 1)) return LINE_ERROR;
    effect_visual_table[index].attr = static_cast<byte>(read_number(f[1]));
    effect_visual_table[index].ch = static_cast<byte>(read_number(f[2]));
    return 0;
}

// "E:tval:attr": the list colour of a tval.
int apply_tval_color(char *text)
{
    char *f[2];
    if (split_pref_fields(text, 2, f) != 2) return LINE_ERROR;
    int tval = read_number(f[0]) % TVAL_COLOR_COUNT;
    if (tval < 0) return LINE_ERROR;
    int attr = read_number(f[1]);
    if (attr) tval_color_table[tval] = static_cast<byte>(attr);
    return 0;
}

// "B:kind:text": the kind's autoinscription; an empty text removes it. The kind must
// be a real one, since its name is read back wherever the inscription is listed.
int apply_autoinscription(char *text)
{
    char *f[2];
    if (split_pref_fields(text, 2, f) != 2) return LINE_ERROR;
    int kind = read_number(f[0]);
    if (!is_in_range(kind, 1, object_kind_count() - 1)) return LINE_ERROR;
    store_autoinscription_entry(kind, f[1]);   // a full table says so itself
    return 0;
}

// The kind that a squelch line names: the one at index when it still has that tval
// and sval, else the first from 1 up that has them (kind files change order); -1.
int find_squelch_kind(int index, int tval, int sval)
{
    int count = object_kind_count();
    auto matches = [&](int k) { return object_info[k].tval == tval && object_info[k].sval == sval; };
    if (is_in_range(index, 0, count - 1) && matches(index)) return index;
    for (int k = 1; k < count; k++)
        if (matches(k)) return k;
    return -1;
}

// "Q:row:level" or "Q:index:tval:sval:setting". Values outside what the squelch
// menus and tests know are refused, since those index their letter tables with them.
int apply_squelch(char *text)
{
    char *f[4];
    int n = split_pref_fields(text, 4, f);
    if (n == 2) {
        int row = read_number(f[0]), level = read_number(f[1]);
        if (!is_in_range(row, 0, SQUELCH_QUALITY_ROWS - 1) || !is_in_range(level, 0, SQUELCH_LEVEL_MAX)) return LINE_ERROR;
        squelch_level[row] = static_cast<byte>(level);
        return 0;
    }
    if (n != 4) return LINE_ERROR;
    int setting = read_number(f[3]);
    if (!is_in_range(setting, 0, SQUELCH_SETTING_MAX)) return LINE_ERROR;
    int kind = find_squelch_kind(read_number(f[0]), read_number(f[1]), read_number(f[2]));
    if (kind < 0) return LINE_ERROR;
    object_info[kind].squelch = static_cast<byte>(setting);
    return 0;
}

// "P:trigger": a macro with the current action. A full macro table refuses it.
int apply_macro(const char *text)
{
    char trigger[MACRO_ACTION_SIZE];
    decode_key_text(trigger, sizeof trigger, text);
    int result = define_macro(trigger, macro_action_buffer);
    if (result == -2) show_message(TOO_MANY_MACROS_TEXT);
    return result == 0 ? 0 : LINE_ERROR;
}

// "C:mode:key": the key's keymap in that set gets the current action.
int apply_keymap(char *text)
{
    char *f[2];
    if (split_pref_fields(text, 2, f) != 2) return LINE_ERROR;
    int mode = read_number(f[0]);
    if (mode != KEYMAP_STANDARD && mode != KEYMAP_ROGUELIKE) return LINE_ERROR;
    char key[MACRO_ACTION_SIZE];
    decode_key_text(key, sizeof key, f[1]);
    if (std::strlen(key) != 1) return LINE_ERROR;
    set_keymap_action(mode, static_cast<byte>(key[0]), macro_action_buffer);
    return 0;
}

// "V:index:k:r:g:b": a colour-table entry.
int apply_color_value(char *text)
{
    char *f[5];
    if (split_pref_fields(text, 5, f) != 5) return LINE_ERROR;
    int index = read_number(f[0]);
    if (!is_in_range(index, 0, COLOR_TABLE_SIZE - 1)) return LINE_ERROR;
    color_table[index].text_index = static_cast<byte>(read_number(f[1]));
    color_table[index].red = static_cast<byte>(read_number(f[2]));
    color_table[index].green = static_cast<byte>(read_number(f[3]));
    color_table[index].blue = static_cast<byte>(read_number(f[4]));
    return 0;
}

// Drops each backslash of a trigger name, keeping the character after it.
void unescape_trigger_name(char *name)
{
    char *out = name;
    for (char *p = name; *p;) {
        if (*p == '\\' && p[1]) p++;
        std::size_t length = sjis_char_length(p);
        std::memmove(out, p, length);
        out += length;
        p += length;
    }
    *out = '\0';
}

// "T:template:modifiers:names..." starts the triggers afresh; "T:name:code[:shifted]"
// adds one.
int apply_trigger(char *text)
{
    char *f[PREF_MAX_FIELDS];
    int n = split_pref_fields(text, PREF_MAX_FIELDS, f);
    if (n >= 4) {
        free_trigger_definitions();
        if (!*f[0]) return 0;
        int modifiers = static_cast<int>(std::strlen(f[1]));
        if (n != 2 + modifiers) return LINE_ERROR;
        return set_trigger_template(f[0], f[1], f + 2) == 0 ? 0 : LINE_ERROR;
    }
    if (n < 2) return 0;
    unescape_trigger_name(f[0]);
    if (add_macro_trigger(f[0], f[1], n == 3 ? f[2] : nullptr) != 0) {
        show_message(TOO_MANY_TRIGGERS_TEXT);
        return LINE_ERROR;
    }
    return 0;
}

// "X:name" and "Y:name": an option by name; an unknown name is no error. Turning a
// cheat option on marks the score, whatever way it was turned on.
int apply_option(const char *name, bool on)
{
    int n = find_option_by_name(name);
    if (!is_in_range(n, 0, LAST_SETTABLE_OPTION)) return 0;
    player_settings.option_bytes[n] = on ? 1 : 0;
    if (on && n >= FIRST_CHEAT_OPTION) player_settings.option_bytes[n + SCORE_MARK_OFFSET] = 1;
    return 0;
}

// "W:terminal:flag:value": a sub-window content flag; unnamed flags are left alone.
int apply_window_flag(char *text)
{
    char *f[3];
    if (split_pref_fields(text, 3, f) != 3) return LINE_ERROR;
    int term = read_number(f[0]), flag = read_number(f[1]);
    if (!is_in_range(term, 1, WINDOW_TERMINAL_COUNT - 1) || !is_in_range(flag, 0, WINDOW_FLAG_COUNT - 1))
        return LINE_ERROR;
    if (!window_flag_names[flag]) return 0;
    std::uint32_t bit = std::uint32_t(1) << flag;
    if (read_number(f[2]))
        player_settings.window_content_flags[term] |= bit;
    else
        player_settings.window_content_flags[term] &= ~bit;
    return 0;
}

// "M:type:colour": a message type's colour by its colour letter.
int apply_message_color(char *text)
{
    char *f[2];
    if (split_pref_fields(text, 2, f) != 2) return LINE_ERROR;
    int color = parse_color_letter(static_cast<byte>(f[1][0]));
    if (color < 0) return LINE_ERROR;
    return set_message_type_color(read_number(f[0]), static_cast<byte>(color));
}

// --- reading one preference file ---

// The most of a broken line that its report quotes: the message line drops texts
// longer than it can show, and a line too long to read would lose its report.
constexpr std::size_t QUOTED_LINE_BYTES = 240;

void report_broken_line(const char *path, int line_number, int error, const char *line)
{
    show_message_format("ファイル'%s'の%d行でエラー番号%dのエラー.", path, line_number, error);
    int quoted = static_cast<int>(sjis_whole_prefix(line, QUOTED_LINE_BYTES));
    show_message_format("('%.*s'を解析中)", quoted, line);
}

}  // namespace

int split_pref_fields(char *text, int maximum, char **fields)
{
    if (!text || !fields || maximum < 1) return 0;
    int count = 0;
    char *s = text;
    while (count < maximum - 1) {
        char *t = s;
        while (*t && *t != ':' && *t != '/') {
            if (*t == '\'') {
                // 'x' or '\x': the character is ordinary and the next one closes the quote.
                t++;
                if (*t == '\\') t++;
                if (!*t) break;
                t += sjis_char_length(t);
                if (!*t) break;
                if (*t != '\'') *t = '\'';
                t++;
                continue;
            }
            if (*t == '\\') {
                t++;
                if (!*t) break;
            }
            // A Shift-JIS character is whole: a second byte of '\\' escapes nothing.
            t += sjis_char_length(t);
        }
        if (!*t) break;
        *t = '\0';
        fields[count++] = s;
        s = t + 1;
    }
    fields[count++] = s;
    return count;
}

int apply_pref_line(char *line)
{
    if (!line || !line[0] || line[1] != ':') return LINE_ERROR;
    char *text = line + 2;
    switch (line[0]) {
    case 'R':
    case 'K':
    case 'F':
    case 'L': return apply_record_visual(line[0], text);
    case 'S': return apply_effect_visual(text);
    case 'E': return apply_tval_color(text);
    case 'B': return apply_autoinscription(text);
    case 'Q': return apply_squelch(text);
    case 'A': decode_key_text(macro_action_buffer, sizeof macro_action_buffer, text); return 0;
    case 'P': return apply_macro(text);
    case 'C': return apply_keymap(text);
    case 'V': return apply_color_value(text);
    case 'T': return apply_trigger(text);
    case 'X': return apply_option(text, false);
    case 'Y': return apply_option(text, true);
    case 'W': return apply_window_flag(text);
    case 'M': return apply_message_color(text);
    default: return LINE_ERROR;
    }
}

int read_pref_file(const char *path)
{
    if (!path) return -1;
    load_scope scope;
    if (pref_files_open.count >= PREF_INCLUDE_DEPTH) {
        report_refused_include(INCLUDE_TOO_DEEP, path);
        settle_message_line();
        return LINE_ERROR;
    }
    std::FILE *stream = open_text_file(path, "r");
    if (!stream) return -1;
    if (!take_file_from_budget(path)) {
        close_text_file(stream);
        settle_message_line();
        return LINE_ERROR;
    }
    push_open(pref_files_open, path);

    char line[TEXT_LINE_SIZE];
    char line_as_read[TEXT_LINE_SIZE];
    int line_number = -1;
    bool skipping = false;
    bool reported = false;
    int result = 0;
    for (;;) {
        if (budget.exhausted) {
            // Here or in a file it included: the rest of this file is not read either.
            if (!result) result = LINE_ERROR;
            break;
        }
        int got = read_text_line(stream, line, sizeof line);
        if (got == TEXT_LINE_END) break;
        if (!take_line_from_budget(path)) {
            if (!result) result = LINE_ERROR;
            reported = true;
            break;
        }
        line_number++;
        if (is_ignored_pref_line(line)) {
            if (got == TEXT_LINE_TOO_LONG) skip_rest_of_long_line(stream);
            continue;
        }
        copy_string_bounded(line_as_read, line, sizeof line_as_read);

        int error = 0;
        if (got == TEXT_LINE_TOO_LONG) {
            // Half a line is never applied; a cut condition could not be trusted either.
            skip_rest_of_long_line(stream);
            if (skipping && !is_condition_line(line)) continue;
            error = LINE_ERROR;
        } else if (is_condition_line(line)) {
            skipping = evaluates_to_false(line + 2);
            continue;
        } else if (skipping) {
            continue;
        } else if (is_include_line(line)) {
            include_check why = check_include(pref_files_open, line + 2);
            if (why == INCLUDE_ALLOWED) {
                load_pref_file(line + 2);   // its own broken lines are reported by itself
            } else {
                report_refused_include(why, line + 2);
                error = LINE_ERROR;
            }
        } else {
            error = apply_pref_line(line);
        }

        if (error) {
            report_broken_line(path, line_number, error, line_as_read);
            reported = true;
            if (!result) result = error;
        }
    }

    close_text_file(stream);
    pop_open(pref_files_open);
    if (reported) settle_message_line();
    return result;
}

int load_pref_file(const char *name)
{
    if (!is_plain_file_name(name)) return -1;
    load_scope scope;
    char path[PATH_NAME_SIZE];

    int shipped = -1;
    if (build_pref_path(path, sizeof path, pref_folder, name) == 0) shipped = read_pref_file(path);
    if (shipped > 0 || budget.exhausted) return shipped;

    int own = -1;
    if (build_pref_path(path, sizeof path, user_folder, name) == 0) own = read_pref_file(path);
    // A file shipped but not copied by the player was still read: that is success.
    return own == -1 ? shipped : own;
}

void unescape_menu_text(char *text)
{
    if (!text) return;
    char *out = text;
    for (char *p = text; *p;) {
        if (*p == '\\') {
            p++;
            if (!*p) break;
        }
        std::size_t length = sjis_char_length(p);
        std::memmove(out, p, length);
        out += length;
        p += length;
    }
    *out = '\0';
}

namespace {

void report_menu_error(int line_number) { show_message_format("menuerr: %d", line_number); }

// "C:menu:label:type:key": false when the line does not split into its fields. Type 0
// (menu 0 only) opens the submenu numbered by the last field, which must exist.
bool read_menu_entry_line(char *text)
{
    char *f[4];
    if (split_pref_fields(text, 4, f) != 4) return false;
    int menu = read_number(f[0]), type = read_number(f[2]);
    if (!is_in_range(menu, 0, COMMAND_MENU_COUNT - 1)) return true;
    unescape_menu_text(f[1]);
    if (type != 0) {
        unescape_menu_text(f[3]);
        char keys[MACRO_ACTION_SIZE];
        decode_key_text(keys, sizeof keys, f[3]);
        add_command_menu_entry(menu, f[1], static_cast<byte>(keys[0]), true);   // full menu: ignored
        return true;
    }
    int submenu = read_number(f[3]);
    if (is_in_range(submenu, 1, COMMAND_MENU_COUNT - 1))
        add_command_menu_entry(menu, f[1], static_cast<byte>(submenu), false);   // refused outside menu 0
    return true;
}

// "S:menu:entry:kind:value:label", a label that replaces an entry's for one class:
// false when the line does not split into its fields.
bool read_menu_label_line(char *text)
{
    char *f[5];
    if (split_pref_fields(text, 5, f) != 5) return false;
    int menu = read_number(f[0]), entry = read_number(f[1]);
    if (!is_in_range(menu, 0, COMMAND_MENU_COUNT - 1) || !is_in_range(entry, 0, COMMAND_MENU_ENTRIES - 1)) return true;
    unescape_menu_text(f[4]);
    add_command_menu_label(menu, entry, read_number(f[2]), read_number(f[3]), f[4]);   // full table: ignored
    return true;
}

}  // namespace

int load_command_menu_file(const char *name)
{
    if (!is_plain_file_name(name) || menu_files_open.count >= PREF_INCLUDE_DEPTH) return -1;
    char path[PATH_NAME_SIZE];
    std::FILE *stream = nullptr;
    if (build_pref_path(path, sizeof path, user_folder, name) == 0) stream = open_text_file(path, "r");
    if (!stream && build_pref_path(path, sizeof path, pref_folder, name) == 0) stream = open_text_file(path, "r");
    if (!stream) return -1;
    load_scope scope;
    if (!take_file_from_budget(path)) {
        close_text_file(stream);
        settle_message_line();
        return 0;
    }
    push_open(menu_files_open, path);

    reset_command_menus();
    char line[TEXT_LINE_SIZE];
    int line_number = -1;
    bool skipping = false;
    bool reported = false;
    for (;;) {
        if (budget.exhausted) break;
        int got = read_text_line(stream, line, sizeof line);
        if (got == TEXT_LINE_END) break;
        if (!take_line_from_budget(path)) {
            reported = true;
            break;
        }
        line_number++;
        unsigned char first = static_cast<unsigned char>(line[0]);
        if (got == TEXT_LINE_TOO_LONG) skip_rest_of_long_line(stream);
        if (first <= ' ' || first == '#') continue;
        if (got == TEXT_LINE_TOO_LONG) {
            if (skipping && !is_condition_line(line)) continue;
            report_menu_error(line_number);
            reported = true;
            continue;
        }
        if (is_condition_line(line)) {
            skipping = evaluates_to_false(line + 2);
            continue;
        }
        if (skipping) continue;
        if (is_include_line(line)) {
            // The included file starts the menus afresh: what was read before it is dropped.
            include_check why = check_include(menu_files_open, line + 2);
            if (why == INCLUDE_ALLOWED) {
                load_command_menu_file(line + 2);
            } else {
                report_refused_include(why, line + 2);
                report_menu_error(line_number);
                reported = true;
            }
        } else if ((line[0] == 'C' && line[1] == ':' && !read_menu_entry_line(line + 2)) ||
                   (line[0] == 'S' && line[1] == ':' && !read_menu_label_line(line + 2))) {
            report_menu_error(line_number);
            reported = true;
        }
    }

    close_text_file(stream);
    pop_open(menu_files_open);
    if (reported) settle_message_line();
    return 0;
}
