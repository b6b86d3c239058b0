// The help viewer: a file's shown lines with its hidden link and anchor lines gathered
// first, then pages of it with searching, highlighting, jumps and the linked files.
// Names from links and from the file prompt are plain file names of the help and info
// folders only.
#include "records/help_viewer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/colors.h"
#include "core/files.h"
#include "core/format.h"
#include "core/japanese_text.h"
#include "core/key_reader.h"
#include "core/line_editor.h"
#include "core/message_line.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "records/option_table.h"

namespace {

constexpr char HIDDEN_LINE_MARK[] = "***** ";
constexpr int HIDDEN_MARK_LENGTH = 6;
constexpr int LINK_NAME_SIZE = 32;
constexpr int EDIT_TEXT_SIZE = 80;
constexpr int FILE_NAME_SIZE = 80;
constexpr int SHOWN_LINE_LIMIT = 100000;   // a file longer than this is shown up to here
constexpr int NESTING_LIMIT = 16;          // links followed within links

struct text_view {
    std::vector<std::string> lines;            // the shown lines
    char letter_links[26][LINK_NAME_SIZE] = {};
    char digit_links[10][LINK_NAME_SIZE] = {};
    bool menu = false;
    int anchor_line = -1;
};

int nesting = 0;   // views open, the outermost included

// One more view open for its lifetime; the count comes back down even when a test's
// quit hook or key script throws through the view.
struct open_view {
    open_view() { nesting++; }
    ~open_view() { nesting--; }
    open_view(const open_view &) = delete;
    open_view &operator=(const open_view &) = delete;
};

bool view_file(const char *name, const char *caption, int line, bool game_path);

// The link's file name: the rest of the line, up to 31 bytes.
void copy_link_name(char (&link)[LINK_NAME_SIZE], const char *text)
{
    copy_string_bounded(link, text, sizeof link);
    link[sjis_whole_prefix(text, sizeof link - 1)] = '\0';
}

// A hidden line: a link "[x] file", a digit link "[d] file" or an anchor "<tag>".
void read_hidden_line(text_view &view, const char *text, const char *tag)
{
    if (text[0] == '[' && text[1] && text[2] == ']' && text[3] == ' ') {
        const char key = text[1];
        if (key >= 'a' && key <= 'z') {
            view.menu = true;
            copy_link_name(view.letter_links[key - 'a'], text + 4);
        } else if (key >= 'A' && key <= 'Z') {
            view.menu = true;
        } else if (key >= '0' && key <= '9') {
            view.menu = true;
            copy_link_name(view.digit_links[key - '0'], text + 4);
        }
    } else if (text[0] == '<' && tag && tag[0] && view.anchor_line < 0) {
        const std::size_t length = std::strlen(tag);
        if (std::strncmp(text + 1, tag, length) == 0 && text[1 + length] == '>') {
            view.anchor_line = static_cast<int>(view.lines.size());
        }
    }
}

bool load_view(std::FILE *file, const char *tag, text_view &view)
{
    char line[TEXT_LINE_SIZE];
    int result;
    while ((result = read_text_line(file, line, sizeof line)) != TEXT_LINE_END) {
        if (std::strncmp(line, HIDDEN_LINE_MARK, HIDDEN_MARK_LENGTH) == 0) {
            read_hidden_line(view, line + HIDDEN_MARK_LENGTH, tag);
        } else if (static_cast<int>(view.lines.size()) < SHOWN_LINE_LIMIT) {
            view.lines.emplace_back(line);
        }
        // The rest of a line wider than any screen is dropped.
        while (result == TEXT_LINE_TOO_LONG) result = read_text_line(file, line, sizeof line);
    }
    return true;
}

// The file under its own name (a path the game made), or in the help or info folder.
std::FILE *open_view_file(const char *file, const char *caption, bool game_path, char *shown_caption, int size)
{
    char path[PATH_NAME_SIZE];
    if (caption && game_path) {
        if (std::FILE *f = open_text_file(file, "r")) {
            copy_string_bounded(shown_caption, caption, static_cast<std::size_t>(size));
            return f;
        }
    }
    struct folder_choice {
        const char *folder;
        const char *caption_format;
    };
    const folder_choice folders[] = {{help_folder, "ヘルプ・ファイル'%s'"}, {info_folder, "スポイラー・ファイル'%s'"}};
    for (const folder_choice &choice : folders) {
        if (!choice.folder || join_checked_path(path, sizeof path, choice.folder, file) != 0) continue;
        if (std::FILE *f = open_text_file(path, "r")) {
            format_bounded(shown_caption, static_cast<std::size_t>(size), choice.caption_format, file);
            return f;
        }
    }
    return nullptr;
}

void lower_unless(bool case_matters, char *text)
{
    if (!case_matters) lowercase_sjis(text);
}

// Every occurrence of the highlight in the lower-cased copy drawn again in yellow.
void draw_highlights(const char *shown, const char *copy, const char *highlight, int row)
{
    if (!highlight[0]) return;
    const std::size_t length = std::strlen(highlight);
    for (const char *at = find_substring_sjis(copy, highlight); at; at = find_substring_sjis(at + length, highlight)) {
        const std::size_t column = static_cast<std::size_t>(at - copy);
        write_text_at(static_cast<int>(column), row, static_cast<int>(length), ATTR_YELLOW, shown + column);
    }
}

// The edited answer of a prompt on the last row; false on ESC.
bool edit_on_last_row(const char *prompt, char *buffer, int size, int row)
{
    draw_text_clear_rest(prompt, row, 0);
    return edit_line(buffer, size);
}

// A linked file; "j_com.txt" is the command list of the keyset in use.
const char *resolve_link(const char *link)
{
    if (std::strcmp(link, "j_com.txt") == 0) {
        return option_is_on(OPT_rogue_like_commands) ? "j_com_r.txt" : "j_com_o.txt";
    }
    return link;
}

bool run_view(text_view &view, const char *caption, int start)
{
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    const int page = height - 4 > 1 ? height - 4 : 1;
    const int size = static_cast<int>(view.lines.size());
    bool case_matters = false;
    char search[EDIT_TEXT_SIZE] = "", highlight[EDIT_TEXT_SIZE] = "";
    bool search_pending = false;
    int search_back = 0;

    for (;;) {
        blank_terminal();
        if (start > size - page) start = size - page;
        if (start < 0) start = 0;

        char wanted[EDIT_TEXT_SIZE];
        copy_string_bounded(wanted, search, sizeof wanted);
        lower_unless(case_matters, wanted);
        if (search_pending) {
            int found = -1;
            for (int i = start; i < size && found < 0; i++) {
                std::string copy = view.lines[i];
                lower_unless(case_matters, &copy[0]);
                if (find_substring_sjis(copy.c_str(), wanted)) found = i;
            }
            search_pending = false;
            if (found < 0) {
                // The bell's own reason would log the message a second time.
                signal_error_bell(nullptr);
                show_message("検索対象文字列は見つかりませんでした！");
                settle_message_line();
                start = search_back;
                continue;
            }
            start = found;
        }

        char lit[EDIT_TEXT_SIZE];
        copy_string_bounded(lit, highlight, sizeof lit);
        lower_unless(case_matters, lit);
        for (int i = 0; i < page && start + i < size; i++) {
            const std::string &line = view.lines[start + i];
            draw_colored_text(ATTR_WHITE, line.c_str(), i + 2, 0);
            std::string copy = line;
            lower_unless(case_matters, &copy[0]);
            draw_highlights(line.c_str(), copy.c_str(), lit, i + 2);
        }
        draw_text(format_to_scratch("[%s %s の %s %d-%d/%d 行]", "日本語版Tarnwelkin", "0.4.1-j0.2.0", caption, start,
                                    start + page, size),
                  0, 0);
        if (view.menu) draw_text("[ 番号を入力して下さい( ESCで終了 ) ]", height - 1, 0);
        else if (size > page)
            draw_text("[キー:(RET/スペース)↓ (-)↑ (?)メニュー (/)検索 (#)行 (%)ファイル (ESC)終了]", height - 1, 1);
        else draw_text("[ ESC で終了 ]", height - 1, 0);

        const char key = read_key();
        switch (key) {
        case '?': return false;
        case KEY_ESCAPE: return true;
        case '!': case_matters = !case_matters; break;
        case '&': edit_on_last_row("強調: ", highlight, sizeof highlight, height - 1); break;
        case '/': {
            char text[EDIT_TEXT_SIZE];
            copy_string_bounded(text, search, sizeof text);
            if (edit_on_last_row("検索: ", text, sizeof text, height - 1)) {
                copy_string_bounded(search, text, sizeof search);
                copy_string_bounded(highlight, text, sizeof highlight);
                search_pending = true;
                search_back = start;
                start++;
            }
            break;
        }
        case '#': {
            char text[16] = "";
            if (edit_on_last_row("行: ", text, sizeof text, height - 1)) start = std::atoi(text);
            break;
        }
        case '%': {
            char text[FILE_NAME_SIZE] = "help.hlp";
            if (edit_on_last_row("ファイル・ネーム: ", text, sizeof text, height - 1) &&
                !view_file(text, nullptr, 0, false)) {
                return true;
            }
            break;
        }
        case '8': case '=': start = start > 0 ? start - 1 : 0; break;
        case '_': start -= page / 2; break;
        case '9': case '-': start -= page; break;
        case '7': start = 0; break;
        case '2': case '\n': case '\r': start++; break;
        case '+': start += page / 2; break;
        case '3': case ' ': start += page; break;
        case '1': start = size; break;
        default: break;
        }
        if (view.menu) {
            const char *link = nullptr;
            if (key >= 'a' && key <= 'z' && view.letter_links[key - 'a'][0]) link = view.letter_links[key - 'a'];
            if (key >= '0' && key <= '9' && view.digit_links[key - '0'][0]) link = resolve_link(view.digit_links[key - '0']);
            if (link && !view_file(link, nullptr, 0, false)) return true;
        }
    }
}

bool view_file(const char *name, const char *caption, int line, bool game_path)
{
    if (nesting >= NESTING_LIMIT) return true;
    char file[PATH_NAME_SIZE];
    copy_string_bounded(file, name ? name : "", sizeof file);
    char *tag = find_char_sjis(file, '#');
    if (tag) *tag++ = '\0';

    char shown_caption[PATH_NAME_SIZE];
    std::FILE *stream = open_view_file(file, caption, game_path, shown_caption, sizeof shown_caption);
    if (!stream) {
        show_message_format("'%s'をオープンできません。", name ? name : "");
        settle_message_line();
        return true;
    }
    text_view view;
    load_view(stream, tag, view);
    close_text_file(stream);
    if (view.anchor_line >= 0) line = view.anchor_line;

    const open_view counted;
    return run_view(view, shown_caption, line);
}

}  // namespace

bool view_text_file(const char *name, const char *caption, int line) { return view_file(name, caption, line, true); }

void show_help_index()
{
    push_screen();
    view_text_file("help.hlp", nullptr, 0);
    pop_screen();
}
