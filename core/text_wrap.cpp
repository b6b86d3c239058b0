// Word-wrapped text output for information screens and text files: the screen
// target writes from the terminal cursor, the file target gathers lines of at most
// WRAP_FILE_LINE_LIMIT bytes. Owns text_wrap_settings.
#include "core/text_wrap.h"

#include <cassert>
#include <cstring>

#include "core/core_state.h"
#include "core/japanese_text.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"

text_wrap_settings_record text_wrap_settings = {
    emit_wrapped_on_screen, 0, 0, nullptr, {0}, 0, -1, 0,
};

namespace {

// Wider than any terminal: blank_cells cuts a run at the right edge.
const int WHOLE_ROW = 256;

bool is_printable_byte(unsigned char b) { return b >= 32 && b < 127; }

int wrap_indent_in_range()
{
    int indent = text_wrap_settings.wrap_indent;
    assert(indent >= 0 && indent <= WRAP_MAX_INDENT);
    if (indent < 0) return 0;
    if (indent > WRAP_MAX_INDENT) return WRAP_MAX_INDENT;
    return indent;
}

}  // namespace

void write_wrapped_colored_text(byte attr, const char *text)
{
    if (!text) return;
    text_output_routine hook = text_wrap_settings.text_output_hook;
    if (!hook) hook = emit_wrapped_on_screen;
    hook(attr, text);
}

void write_wrapped_text(const char *text)
{
    write_wrapped_colored_text(TEXT_ATTR_WHITE, text);
}

// --- the screen target ---

namespace {

// Looks left from the column before x for the cell where the line should break, so
// that an English word moves down whole, '(' stays with the word after it, and a
// character that may not begin a line takes the one before it along. -1 when the
// row offers no place.
int find_screen_break(int x, int y, bool is_double)
{
    int found = -1;
    bool right_is_double = is_double;
    for (int col = x - 1; col >= 0; col--) {
        byte attr, flags;
        char ch;
        if (query_cell_with_flags(col, y, &attr, &ch, &flags) != 0) break;
        if (flags & PAIR_SECOND) {
            if (right_is_double) continue;
            break;   // a single-byte word ends at a double-byte character
        }
        if (ch == ' ' || ch == '\0') break;   // a never-drawn cell is blank too
        found = col;
        bool first_of_pair = (flags & PAIR_FIRST) != 0;
        if (ch == '(') break;
        if (first_of_pair) {
            char pair[3] = {ch, 0, 0};
            byte second_attr;
            query_cell(col + 1, y, &second_attr, &pair[1]);
            if (!is_line_start_forbidden(pair)) break;
        }
        right_is_double = first_of_pair;
    }
    return found;
}

// Moves the cells from brk up to x of row y to the start of the next row (at the
// indent), blanking what they leave; returns the new column.
int carry_cells_down(int brk, int x, int y, int indent, int limit_w)
{
    struct carried_cell { byte attr; char ch; byte flags; };
    carried_cell cells[WHOLE_ROW];
    int count = 0;
    for (int col = brk; col < x && count < WHOLE_ROW; col++) {
        carried_cell &cell = cells[count];
        if (query_cell_with_flags(col, y, &cell.attr, &cell.ch, &cell.flags) != 0) break;
        count++;
    }
    blank_cells(brk, y, WHOLE_ROW);
    blank_cells(indent, y + 1, WHOLE_ROW);
    int nx = indent;
    for (int i = 0; i < count; i++) {
        const carried_cell &cell = cells[i];
        if (cell.flags & PAIR_SECOND) {
            // drawn with its first byte
        } else if ((cell.flags & PAIR_FIRST) && i + 1 < count) {
            char pair[2] = {cell.ch, cells[i + 1].ch};
            write_text_at(nx, y + 1, 2, cell.attr, pair);
        } else {
            write_char_at(nx, y + 1, cell.attr, cell.ch);
        }
        if (nx < limit_w) nx++;
    }
    return nx;
}

}  // namespace

void emit_wrapped_on_screen(byte attr, const char *text)
{
    int term_w = 0, term_h = 0;
    query_terminal_size(&term_w, &term_h);
    int margin = text_wrap_settings.wrap_margin;
    int w = (margin > 0 && margin < term_w) ? margin : term_w;
    int indent = wrap_indent_in_range();
    if (indent >= w) indent = 0;
    int x = 0, y = 0;
    query_cursor_position(&x, &y);

    for (const char *s = text; *s;) {
        unsigned char b = static_cast<unsigned char>(*s);
        if (b == '\n') {
            x = indent;
            y++;
            blank_cells(x, y, WHOLE_ROW);
            s++;
            continue;
        }
        char bytes[2];
        int width, limit;
        bool is_double = is_sjis_lead_byte(b) && s[1] != '\0';
        if (is_double) {
            bytes[0] = s[0];
            bytes[1] = s[1];
            width = 2;
            limit = w - 1;
        } else {
            bytes[0] = is_printable_byte(b) ? s[0] : ' ';
            width = 1;
            limit = w;
        }

        if (x >= limit - 1 && bytes[0] != ' ') {
            int brk = -1;
            if (x < w && (!is_double || is_line_start_forbidden(s))) brk = find_screen_break(x, y, is_double);
            // A break at the start of the line would only move the same overlong
            // word down a row and leave an empty line behind.
            if (brk <= indent) brk = w;
            x = carry_cells_down(brk, x, y, indent, w);
            y++;
        }

        write_text_at(x, y, width, attr, bytes);
        x += width;
        if (x > w) x = w;
        s += width;
    }
    place_cursor(x, y);
}

// --- the file target ---

namespace {

void write_file_line(const char *line, int length, int indent)
{
    std::FILE *file = text_wrap_settings.wrap_file;
    if (!file) return;
    for (int i = 0; i < indent; i++) std::fputc(' ', file);
    if (length > 0) std::fwrite(line, 1, static_cast<std::size_t>(length), file);
    std::fputc('\n', file);
}

void append_to_line(char byte)
{
    text_wrap_settings_record &tw = text_wrap_settings;
    if (tw.wrap_cursor < 0) tw.wrap_cursor = 0;
    if (tw.wrap_cursor < WRAP_LINE_BUFFER_SIZE - 1) tw.wrap_line[tw.wrap_cursor++] = byte;
}

}  // namespace

void emit_wrapped_into_file(byte attr, const char *text)
{
    (void)attr;
    text_wrap_settings_record &tw = text_wrap_settings;
    int indent = wrap_indent_in_range();
    int full = WRAP_FILE_LINE_LIMIT - indent;

    for (const char *s = text; *s;) {
        unsigned char b = static_cast<unsigned char>(*s);
        bool is_double = is_sjis_lead_byte(b) && s[1] != '\0';
        int width = is_double ? 2 : 1;
        bool due = b == '\n' || tw.wrap_cursor >= full || (b == ' ' && full - tw.wrap_cursor < 3);
        char ch = s[0];
        if (!is_double && !is_printable_byte(b)) ch = ' ';

        if (due) {
            bool cut = tw.wrap_last_break >= 0 && tw.wrap_last_break < tw.wrap_cursor &&
                       ((!is_double && ch != ' ') || (is_double && is_line_start_forbidden(s)));
            char carried[WRAP_LINE_BUFFER_SIZE];
            int carried_length = 0;
            int line_length = tw.wrap_cursor;
            if (cut) {
                int brk = tw.wrap_last_break;
                char taken = tw.wrap_line[brk];
                line_length = brk;
                if (taken != ' ') carried[carried_length++] = taken;
                for (int i = brk + 1; i < tw.wrap_cursor; i++) carried[carried_length++] = tw.wrap_line[i];
            }
            write_file_line(tw.wrap_line, line_length, indent);
            tw.wrap_cursor = 0;
            for (int i = 0; i < carried_length; i++) append_to_line(carried[i]);
            if (ch != ' ') {
                append_to_line(ch);
                if (is_double) append_to_line(s[1]);
            }
            tw.wrap_last_break = -1;
        } else {
            if (ch == ' ' || is_double || tw.wrap_after_double) tw.wrap_last_break = tw.wrap_cursor;
            append_to_line(ch);
            if (is_double) append_to_line(s[1]);
        }
        tw.wrap_after_double = is_double ? 1 : 0;
        s += width;
    }
}

void send_wrapped_output_to_file(std::FILE *file)
{
    text_wrap_settings.text_output_hook = emit_wrapped_into_file;
    text_wrap_settings.wrap_file = file;
    text_wrap_settings.wrap_cursor = 0;
    text_wrap_settings.wrap_last_break = -1;
    text_wrap_settings.wrap_after_double = 0;
}
