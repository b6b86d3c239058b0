// The message history browser: the log from the newest message up, each message in its
// type's colour, with a sideways shift for long messages, a highlighted text and a
// search towards older messages. Also the last message shown again.
#include "records/message_history.h"

#include <cstring>
#include <string>

#include "core/format.h"
#include "core/japanese_text.h"
#include "core/key_reader.h"
#include "core/message_log.h"
#include "core/prompts.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "player/targeting.h"

namespace {

constexpr int TEXT_SIZE = 80;
constexpr byte HIGHLIGHT_ATTR = 11;

struct history_view {
    int offset = 0;   // age of the lowest message shown, 0 the newest
    int shift = 0;    // bytes of each message hidden on the left
    char search[TEXT_SIZE] = "";
    char highlight[TEXT_SIZE] = "";
};

// The part of the text from byte shift on, moved forward to a character's start.
const char *shifted_text(const char *text, int shift)
{
    int at = 0;
    while (text[at] && at < shift) at += static_cast<int>(sjis_char_length(text + at));
    return text + at;
}

void draw_history_line(const history_view &v, int age, int row)
{
    const char *text = shifted_text(fetch_message_text(age), v.shift);
    draw_colored_text(fetch_message_color(age), text, row, 0);
    if (!v.highlight[0]) return;
    const std::size_t length = std::strlen(v.highlight);
    for (const char *found = find_substring_sjis(text, v.highlight); found;
         found = find_substring_sjis(found + length, v.highlight)) {
        draw_colored_text(HIGHLIGHT_ATTR, v.highlight, row, static_cast<int>(found - text));
    }
}

void draw_history(const history_view &v, int height)
{
    blank_terminal();
    const int count = count_messages();
    int shown = 0;
    for (; shown < height - 4 && v.offset + shown < count; shown++) draw_history_line(v, v.offset + shown, height - shown - 3);
    char line[128];
    format_bounded(line, sizeof line, "以前のメッセージ %d-%d 全部で(%d) オフセット(%d)", v.offset, v.offset + shown - 1,
                   count, v.shift);
    draw_text(line, 0, 0);
    draw_text("[ 'p' で更に古いもの, 'n' で更に新しいもの, '/' で検索, ESC で中断 ]", height - 1, 0);
}

// The first message older than the offset that holds the text, or -1.
int find_older_message(const history_view &v)
{
    const int count = count_messages();
    for (int age = v.offset + 1; age < count; age++) {
        if (find_substring_sjis(fetch_message_text(age), v.search)) return age;
    }
    return -1;
}

// The digit a movement key stands for, through the keymap when it is not a digit.
char history_key(char key)
{
    if (std::strchr("pn+-=/", key) || key == KEY_ESCAPE || key == ' ' || key == 10 || key == 13) return key;
    if (key == ('P' & 0x1F) || key == ('N' & 0x1F)) return key;
    const int direction = map_key_to_direction(key);
    return direction ? static_cast<char>('0' + direction) : key;
}

}  // namespace

void show_last_message()
{
    char line[1024];
    format_bounded(line, sizeof line, "> %s", fetch_message_text(0));
    draw_colored_text_clear_rest(fetch_message_color(0), line, 0, 0);
}

void browse_message_history()
{
    int width = 80, height = 24;
    query_terminal_size(&width, &height);
    push_screen();
    history_view v;
    for (;;) {
        draw_history(v, height);
        const char key = history_key(read_key());
        if (key == KEY_ESCAPE) break;
        const int count = count_messages();
        const int before = v.offset;
        int older = 0, newer = 0;
        switch (key) {
        case '4': v.shift = v.shift > width / 2 ? v.shift - width / 2 : 0; continue;
        case '6': v.shift += width / 2; continue;
        case '=': prompt_for_text("強調: ", v.highlight, TEXT_SIZE); continue;
        case '/': {
            char search[TEXT_SIZE];
            copy_string_bounded(search, v.search, sizeof search);
            if (!prompt_for_text("検索: ", search, sizeof search)) continue;
            copy_string_bounded(v.search, search, sizeof v.search);
            copy_string_bounded(v.highlight, search, sizeof v.highlight);
            const int found = find_older_message(v);
            if (found >= 0) v.offset = found;
            break;
        }
        case 'p':
        case 'P' & 0x1F:
        case ' ': older = 20; break;
        case '+': older = 10; break;
        case '8':
        case 10:
        case 13: older = 1; break;
        case 'n':
        case 'N' & 0x1F: newer = 20; break;
        case '-': newer = 10; break;
        case '2': newer = 1; break;
        default: break;
        }
        if (older && v.offset + older < count) v.offset += older;
        if (newer) v.offset = v.offset > newer ? v.offset - newer : 0;
        if (v.offset == before) signal_error_bell(nullptr);
    }
    pop_screen();
}
