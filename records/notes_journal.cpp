// The notes journal: entries with their turn, place and level, cut into lines that fit
// the journal's width, and the journal shown in the text viewer.
#include "records/notes_journal.h"

#include <cstring>

#include "core/format.h"
#include "core/japanese_text.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/string_routines.h"
#include "player/player_state.h"
#include "records/help_viewer.h"
#include "records/option_table.h"
#include "world/world_state.h"

// Turns a note into one or more lines of a text file and lets the player read that file back.
// write_note_entry gets or trims the text, builds the columns that stand before it and hands both
// to write_note_lines, which wraps the text and writes it piece by piece. Everything goes through
// the one stream notes_file; while that is null, notes appear only as messages.
char notes_file_path[PATH_NAME_SIZE];
std::FILE *notes_file = nullptr;

namespace {

constexpr int ASKED_NOTE_SIZE = 70;
constexpr int NOTE_TEXT_SIZE = 120;
constexpr int CHEST_DEPTH = 130;
constexpr int QUEST_DEPTH = 131;
const char CONTINUED_PREFIX[] = "|  継続...        |     |  ";

void format_place(char *place, std::size_t size, int depth)
{
    // Each branch gives five columns for depths of up to four digits, so the bars of the journal
    // line up: depth 10 gives "   10", or "  500" when depths are in feet.
    if (depth == 0) {
        copy_string_bounded(place, " Town", size);
    } else if (depth == CHEST_DEPTH) {
        copy_string_bounded(place, "Chest", size);
    } else if (depth == QUEST_DEPTH) {
        copy_string_bounded(place, "Quest", size);
    } else {
        format_bounded(place, size, " %4d", option_is_on(OPT_depth_in_feet) ? depth * 50 : depth);
    }
}

// The bytes of one piece as the journal keeps them: whole Shift-JIS characters, and
// a blank for a single byte that cannot be printed.
void write_note_piece(const char *text, int length)
{
    for (int i = 0; i < length;) {
        const int n = static_cast<int>(sjis_char_length(text + i));
        if (n == 2) {
            std::fwrite(text + i, 1, 2, notes_file);
        } else {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            std::fputc(c >= 32 && c < 127 ? c : ' ', notes_file);
        }
        i += n;
    }
    std::fputc('\n', notes_file);
}

void write_note_lines(const char *prefix, const char *text)
{
    const int prefix_length = static_cast<int>(std::strlen(prefix));
    // With a 26-byte prefix, a text of up to 49 bytes stays on one line, since 26 + 49 = 75 is
    // below the width of 76; 50 bytes go to the wrapping loop.
    if (prefix_length + static_cast<int>(std::strlen(text)) < NOTE_LINE_WIDTH) {
        std::fputs(prefix, notes_file);
        write_note_piece(text, static_cast<int>(std::strlen(text)));
        return;
    }
    const char *line_prefix = prefix;
    // Each piece takes at least one character, so this ends.
    while (*text) {
        std::fputs(line_prefix, notes_file);
        const int width = NOTE_LINE_WIDTH - static_cast<int>(std::strlen(line_prefix));
        int length = find_wrap_length(text, width, true);
        // Without a usable break, one whole character is taken so that the text still moves
        // forward.
        if (length <= 0) length = static_cast<int>(sjis_char_length(text));
        write_note_piece(text, length);
        text += length;
        while (*text == ' ') text++;
        line_prefix = CONTINUED_PREFIX;
    }
}

}  // namespace

void write_note_entry(const char *text, int depth)
{
    char note[NOTE_TEXT_SIZE] = "";
    if (!text || !*text) {
        if (!prompt_for_text("メモ: ", note, ASKED_NOTE_SIZE)) return;
    } else {
        std::size_t length = std::strlen(text);
        if (length >= sizeof note) length = sjis_cut_length(text, sizeof note - 1);
        std::memcpy(note, text, length);
        note[length] = '\0';
    }
    if (!note[0] || note[0] == ' ') return;
    if (!option_is_on(OPT_adult_take_notes) || !notes_file) {
        show_message_format("メモ: %s", note);
        return;
    }
    char place[16];
    format_place(place, sizeof place, depth);
    char prefix[64];
    format_bounded(prefix, sizeof prefix, "|%9lu| %s | %2d  | ", static_cast<unsigned long>(game_turn), place,
                   player->level);
    write_note_lines(prefix, note);
    // Flushed per entry, so a note does not wait in the stream's buffer if the program ends
    // abruptly.
    std::fflush(notes_file);
}

void view_notes_file()
{
    if (!notes_file) return;
    // Closing first writes out what is buffered, so the viewer can read the latest entries. While
    // the stream is null, write_note_entry falls back to messages; reopening with "a" keeps the
    // old entries.
    close_text_file(notes_file);
    notes_file = nullptr;
    view_text_file(notes_file_path, "メモ", 0);
    notes_file = open_text_file(notes_file_path, "a");
}
