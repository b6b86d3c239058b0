// The message line on row 0 of the active terminal: messages follow one another on the
// line, and the player confirms with "-続く-" before a message that does not fit.
// Owns message_line_state; each shown message is handed to the game (game_hooks), which
// logs it while a living character exists.
#include <cstdarg>
#include <cstring>

#include "core/core_state.h"
#include "core/format.h"
#include "core/japanese_text.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/message_log.h"
#include "core/terminal.h"

message_line_state_record message_line_state;

namespace {

constexpr const char *MORE_PROMPT = "-続く-";
constexpr byte MORE_PROMPT_COLOR = 14;
constexpr int MORE_PROMPT_ROOM = 8;        // columns kept free at the end of the line for the prompt
constexpr int LONGEST_SHOWN_TEXT = 1000;   // longer texts are not shown at all
constexpr int MESSAGE_BUFFER_SIZE = 1024;

int terminal_width()
{
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    return width;
}

// Bytes of text to show before the next "-続く-" on a line of limit columns. The piece
// must hold at least two bytes, because the rest starts again at its last byte: when
// the only break lies after the first character, it is cut at the width instead.
int cut_for_line(const char *text, int limit)
{
    int cut = find_wrap_length(text, limit, true);
    if (cut < 2) cut = find_wrap_length(text, limit, false);
    return cut;
}

}  // namespace

void show_message(const char *text) { write_message_line(0, text); }

void show_message_format(const char *format, ...)
{
    char buffer[MESSAGE_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    vstrnfmt(buffer, sizeof buffer, format, args);
    va_end(args);
    show_message(buffer);
}

void show_message_of_type(int type, int unused, const char *text)
{
    (void)unused;
    play_sound(type);
    write_message_line(type, text);
}

void show_message_of_type_format(int type, int unused, const char *format, ...)
{
    char buffer[MESSAGE_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    vstrnfmt(buffer, sizeof buffer, format, args);
    va_end(args);
    show_message_of_type(type, unused, buffer);
}

void write_message_line(int type, const char *text)
{
    if (active_terminal == nullptr) return;
    int limit = terminal_width() - MORE_PROMPT_ROOM;
    if (!message_line_state.text_on_line) message_line_state.column = 0;

    int length = text ? static_cast<int>(std::strlen(text)) : 0;
    if (message_line_state.column != 0 && (text == nullptr || message_line_state.column + length > limit)) {
        show_more_prompt(message_line_state.column);
        message_line_state.text_on_line = 0;
        message_line_state.column = 0;
    }
    if (text == nullptr || length > LONGEST_SHOWN_TEXT) return;

    if (game_hooks.message_shown) game_hooks.message_shown(text, type);

    char buffer[MESSAGE_BUFFER_SIZE];
    std::memcpy(buffer, text, length + 1);
    char *rest = buffer;
    byte color = look_up_type_color(type);

    // A text wider than the line is shown a line's worth at a time, each piece
    // confirmed; the next piece starts with a blank in place of the last byte shown.
    while (length > limit) {
        int cut = cut_for_line(rest, limit);
        if (cut < 2) break;   // a line too narrow to split on: show the text as it is
        write_text_at(0, 0, cut, color, rest);
        show_more_prompt(cut);
        rest += cut - 1;
        rest[0] = ' ';
        length -= cut - 1;
    }

    write_text_at(message_line_state.column, 0, length, color, rest);
    message_line_state.text_on_line = 1;
    // One blank column between messages on the line.
    message_line_state.column += length + 1;

    if (core_option_is_on(CORE_OPT_fresh_after)) refresh_terminal();
}

void show_more_prompt(int column)
{
    write_text_at(column, 0, static_cast<int>(std::strlen(MORE_PROMPT)), MORE_PROMPT_COLOR, MORE_PROMPT);
    if (!core_option_is_on(CORE_OPT_auto_more)) {
        for (;;) {
            char key = read_key();
            if (core_option_is_on(CORE_OPT_quick_messages)) break;
            if (key == KEY_ESCAPE || key == ' ' || key == '\r' || key == '\n') break;
            signal_error_bell("無効なキーです！");
        }
    }
    blank_cells(0, 0, terminal_width());
}

void settle_message_line() { write_message_line(0, nullptr); }

void set_cursor_row_col(int row, int col) { place_cursor(col, row); }

bool is_direct_key_input(bool check_marker)
{
    if (pending_keymap_text != nullptr && *pending_keymap_text != '\0') return false;
    if (!macro_mode) return true;
    if (!check_marker) return false;
    char key = 0;
    return fetch_queued_key(&key, false, false) == 0 && key == MACRO_END_MARKER;
}
