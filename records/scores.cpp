// The high-score file: its records, finding and inserting a place, and the pages of the
// list. Owns score_file_descriptor.
#include "records/scores.h"

#include <cstdio>
#include <cstring>

#include "core/clock.h"
#include "core/colors.h"
#include "core/files.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "objects/guild_quests.h"
#include "player/player_state.h"
#include "records/records_state.h"
#include "records/shared_file_access.h"
#include "world/world_state.h"

// Keeps a ranked list of fixed-size records in one file and draws it in pages. Every read, write
// and seek goes through the shared score_file_descriptor, which is negative while no file is open,
// so open_score_file() must come before them. A new entry is filled by make_score_record(), placed
// by find_score_slot() and written by insert_score_record(), which moves the later records down.
// For display the same slot search places an unsaved record, and draw_score_pages() merges it into
// the pages without touching the file.
int score_file_descriptor = -1;

namespace {

constexpr int SCORE_CAUSE_LIMIT = 31;
constexpr int SCORE_NAME_LIMIT = 15;

// Fields copied with their size: the last byte stays NUL, and a Shift-JIS character is
// never cut in half.
void put_field(char *field, std::size_t size, const char *text)
{
    // Clearing the whole field first leaves no stale bytes behind a short text, so the bytes
    // written to the file depend on the text alone.
    std::memset(field, 0, size);
    std::memcpy(field, text, sjis_whole_prefix(text, size - 1));
}

template <std::size_t N>
void put_number(char (&field)[N], const char *format, long value)
{
    char text[32];
    format_bounded(text, sizeof text, format, value);
    put_field(field, N, text);
}

// The field's text without its leading blanks.
const char *trimmed(const char *field)
{
    while (*field == ' ') field++;
    return field;
}

int field_number(const char *field)
{
    // The 0 stays when the field holds no number, so a blank or damaged field reads as 0. Leading
    // blanks from the padded formats are skipped by sscanf.
    long value = 0;
    std::sscanf(field, "%ld", &value);
    return static_cast<int>(value);
}

// Puts a NUL in the last byte of each field. Records come from a file that may hold anything, and
// the strcmp, sscanf and "%s" uses elsewhere would run past a field that has no end. A field added
// to score_entry must be added to both arrays, in the same position.
void end_every_field(score_entry *r)
{
    char *fields[] = {r->version, r->points, r->gold, r->turns, r->date, r->name, r->user, r->sex,
                      r->race, r->player_class, r->level, r->depth, r->max_level, r->max_depth, r->death_cause};
    const std::size_t sizes[] = {sizeof r->version, sizeof r->points, sizeof r->gold, sizeof r->turns,
                                 sizeof r->date, sizeof r->name, sizeof r->user, sizeof r->sex,
                                 sizeof r->race, sizeof r->player_class, sizeof r->level, sizeof r->depth,
                                 sizeof r->max_level, sizeof r->max_depth, sizeof r->death_cause};
    for (std::size_t i = 0; i < sizeof sizes / sizeof sizes[0]; i++) fields[i][sizes[i] - 1] = '\0';
}

// Counts by reading from the start until a read fails or the limit is reached. This moves the file
// position, so callers must seek before their next read.
int count_score_records()
{
    score_entry record;
    int count = 0;
    if (seek_score_record(0) != 0) return 0;
    while (count < SCORE_RECORD_LIMIT && read_score_record(&record) == 0) count++;
    return count;
}

// Draws one record on three rows starting at row. The place counts from 0 and is printed from 1.
void draw_score_line(const score_entry &r, int place, int row, byte attr)
{
    const int level = field_number(r.level), max_level = field_number(r.max_level);
    const int depth = field_number(r.depth), max_depth = field_number(r.max_depth);
    char line[160];
    format_bounded(line, sizeof line, "%3d.%9s  %sという名の%sの%s (レベル %d)", place + 1, r.points, r.name,
                   get_player_race_name(field_number(r.race)), get_player_class_name(field_number(r.player_class)),
                   level);
    if (max_level > level) append_string_bounded(line, format_to_scratch(" (最高%dレベル)", max_level), sizeof line);
    draw_colored_text(attr, line, row, 0);

    // These two causes are markers matched letter for letter, not killers. show_predicted_score()
    // passes the first one, so a changed spelling must be changed in both places.
    const bool alive = std::strcmp(r.death_cause, "nobody (yet!)") == 0;
    const bool retired = std::strcmp(r.death_cause, "Long Retirement") == 0;
    if (depth == 0) {
        if (alive) format_bounded(line, sizeof line, "               まだ生きている (町)");
        else if (retired) format_bounded(line, sizeof line, "               勝利の後に引退 (町)");
        else format_bounded(line, sizeof line, "               %sに殺された (町)", r.death_cause);
    } else {
        if (alive) format_bounded(line, sizeof line, "               まだ生きている (%d%s)", depth, "階");
        else if (retired) format_bounded(line, sizeof line, "               勝利の後に引退 (%d%s)", depth, "階");
        else format_bounded(line, sizeof line, "               %sに殺された (%d%s)", r.death_cause, depth, "階");
    }
    if (max_depth > depth) append_string_bounded(line, format_to_scratch(" (最高%d階)", max_depth), sizeof line);
    draw_colored_text(attr, line, row + 1, 0);

    char date[16];
    const char *d = trimmed(r.date);
    // The stored form is "@" and eight digits. The year is taken from offset 1, the month from 5
    // and the day from 7, giving YYYY-MM-DD. Anything else, such as the word for today in a
    // predicted record, is shown as it stands.
    if (d[0] == '@' && std::strlen(d) == 9) format_bounded(date, sizeof date, "%.4s-%.2s-%.2s", d + 1, d + 5, d + 7);
    else copy_string_bounded(date, d, sizeof date);
    format_bounded(line, sizeof line, "        (ユーザー:%s, 日付:%s, 所持金:%s, ターン:%s)", trimmed(r.user), date,
                   trimmed(r.gold), trimmed(r.turns));
    draw_colored_text(attr, line, row + 2, 0);
}

}  // namespace

int make_score_file_path(char *buffer, std::size_t size)
{
    if (size == 0) return -1;
    if (!apex_folder) {
        buffer[0] = '\0';
        return -1;
    }
    return join_path(buffer, size, apex_folder, "scores.raw");
}

int ensure_score_file_exists(const char *path)
{
    // An existing file is only opened for reading, so its records are left alone; creation is
    // tried only when that fails. Each file operation has its own begin and end pair.
    begin_shared_file_access();
    int descriptor = open_file_descriptor(path, FILE_OPEN_READ);
    end_shared_file_access();
    if (descriptor < 0) {
        begin_shared_file_access();
        descriptor = create_file_descriptor(path, FILE_MODE_SHARED);
        end_shared_file_access();
    }
    if (descriptor < 0) return -1;
    close_file_descriptor(descriptor);
    return 0;
}

void open_score_file(bool writable)
{
    // Closing first keeps an earlier descriptor from leaking and sets it to -1, so a path that
    // cannot be made leaves the file closed.
    close_score_file();
    char path[PATH_NAME_SIZE];
    if (make_score_file_path(path, sizeof path) != 0) return;
    begin_shared_file_access();
    score_file_descriptor = open_file_descriptor(path, writable ? FILE_OPEN_READ_WRITE : FILE_OPEN_READ);
    end_shared_file_access();
}

void close_score_file()
{
    if (score_file_descriptor >= 0) close_file_descriptor(score_file_descriptor);
    // The reset makes a second close harmless and lets the other functions test for a negative
    // value.
    score_file_descriptor = -1;
}

std::uint32_t compute_score_points()
{
    // With 5000 maximum experience and a deepest level of 12 this gives 5000 + 1200 = 6200.
    return static_cast<std::uint32_t>(player->max_experience) + 100u * static_cast<std::uint32_t>(player->deepest_level);
}

void make_score_record(score_entry *record, const char *date, const char *death_cause)
{
    score_entry &r = *record;
    std::memset(&r, 0, sizeof r);
    put_field(r.version, sizeof r.version, "0.4.1");
    // Points are padded with blanks to nine places so that find_score_slot() can compare them as
    // text. A blank sorts below any digit, so "      950" comes before "     1000" just as 950 is
    // below 1000.
    put_number(r.points, "%9lu", static_cast<long>(compute_score_points()));
    put_number(r.gold, "%9lu", static_cast<long>(player->gold));
    put_number(r.turns, "%9lu", static_cast<long>(game_turn));
    put_field(r.date, sizeof r.date, date);
    put_field(r.name, SCORE_NAME_LIMIT + 1, player_settings.full_name);
    put_number(r.user, "%7u", 0);
    put_field(r.sex, sizeof r.sex, player->sex_index ? "m" : "f");
    put_number(r.race, "%2d", player->race_index);
    put_number(r.player_class, "%2d", player->class_index);
    put_number(r.level, "%3d", player->level);
    put_number(r.depth, "%3d", player->dungeon_level);
    put_number(r.max_level, "%3d", player->max_level);
    put_number(r.max_depth, "%3d", player->deepest_level);
    put_field(r.death_cause, SCORE_CAUSE_LIMIT + 1, death_cause ? death_cause : player->death_cause);
}

int seek_score_record(int index)
{
    // Records lie back to back with no header, so index 5 starts at byte 5 * 128 = 640.
    return seek_file_descriptor(score_file_descriptor, index * static_cast<std::int32_t>(sizeof(score_entry)));
}

int read_score_record(score_entry *record)
{
    const int result = read_file_descriptor(score_file_descriptor, record, sizeof *record);
    if (result == 0) end_every_field(record);
    return result;
}

int write_score_record(const score_entry *record)
{
    return write_file_descriptor(score_file_descriptor, record, sizeof *record);
}

// Walks down from the best record while the old points are at least the new ones, so a tie goes
// below the earlier entries. With 900, 700, 700, 500 in the file, a new 700 gets slot 3. An empty
// file gives slot 0, and running out of records gives the slot just past the last.
int find_score_slot(const score_entry *record)
{
    if (score_file_descriptor < 0 || seek_score_record(0) != 0) return -1;
    score_entry old;
    int slot = 0;
    while (slot < SCORE_RECORD_LIMIT && read_score_record(&old) == 0 && std::strcmp(old.points, record->points) >= 0) {
        slot++;
    }
    // A full list of records at least as good: the new one would not stay on it.
    return slot >= SCORE_RECORD_LIMIT ? -1 : slot;
}

// Carries one displaced record at a time down the file. Entering X at slot 1 of A, B, C writes X
// over B, then B over C, then C at the end. The file must be open for writing.
int insert_score_record(const score_entry *record)
{
    const int slot = find_score_slot(record);
    if (slot < 0) return -1;
    score_entry held = *record, old;
    for (int i = slot; i < SCORE_RECORD_LIMIT; i++) {
        const bool more = seek_score_record(i) == 0 && read_score_record(&old) == 0;
        // The read moved the position past record i, so a second seek is needed to write over that
        // same record.
        if (seek_score_record(i) != 0 || write_score_record(&held) != 0) return -1;
        if (!more) break;
        held = old;
    }
    return slot;
}

void draw_score_pages(int from, int to, int highlight, const score_entry *extra)
{
    if (score_file_descriptor < 0) return;
    if (from < 0) from = 0;
    // A negative end asks for the first ten places.
    if (to < 0) to = 10;
    if (to > SCORE_RECORD_LIMIT) to = SCORE_RECORD_LIMIT;
    int count = count_score_records();
    // The extra record lengthens the list by one, but only when its place lies within the list or
    // directly after it.
    if (extra && highlight >= 0 && highlight <= count) count++;
    if (to > count) to = count;

    for (int first = from; first < to; first += SCORE_PAGE_LINES) {
        blank_terminal();
        draw_text("                       グリムデル : 勇者の殿堂", 0, 0);
        if (first > 0) draw_text(format_to_scratch("( %d 位以下 )", first + 1), 0, 52);
        for (int j = 0; j < SCORE_PAGE_LINES && first + j < to; j++) {
            const int place = first + j;
            score_entry record;
            byte attr = place == highlight ? ATTR_YELLOW : ATTR_WHITE;
            if (extra && place == highlight) {
                record = *extra;
                attr = ATTR_LIGHT_GREEN;
            } else {
                // Below the inserted record each place is one ahead of the file. With highlight 3,
                // place 3 shows the extra record and place 4 reads file index 3.
                const int index = extra && highlight >= 0 && place > highlight ? place - 1 : place;
                if (seek_score_record(index) != 0 || read_score_record(&record) != 0) break;
            }
            // Each entry takes three rows and a blank one, so the five start at rows 2, 6, 10, 14
            // and 18, clear of the prompt on row 23.
            draw_score_line(record, place, 4 * j + 2, attr);
        }
        draw_text("[ ESCで中断, その他のキーで続けます ]", 23, 21);
        if (read_key() == KEY_ESCAPE) return;
    }
}

void draw_score_pages_about(int place, const score_entry *extra)
{
    // For place 20 this shows places 0 to 4 and then 18 to 26, which keeps the record third on its
    // own page.
    if (place > 9) {
        draw_score_pages(0, 5, place, extra);
        draw_score_pages(place - 2, place + 7, place, extra);
    } else {
        draw_score_pages(0, 15, place, extra);
    }
}

void show_predicted_score()
{
    if (score_file_descriptor < 0) {
        draw_text("スコア・ファイルが使用できません。", 0, 0);
        read_key();
        return;
    }
    score_entry record;
    make_score_record(&record, "今日", "nobody (yet!)");
    const int slot = find_score_slot(&record);
    // With no slot the character would not make the list, so the top fifteen are shown without an
    // added record.
    if (slot < 0) draw_score_pages(0, 15, -1, nullptr);
    else draw_score_pages_about(slot, &record);
}

void show_hall_of_fame()
{
    // Reading is enough here, since the predicted record is only drawn. The open is tested before
    // push_screen(), so the early return has no saved screen to restore.
    open_score_file(false);
    if (score_file_descriptor < 0) {
        draw_text_clear_rest("スコア・ファイルが使用できません。", 0, 0);
        read_key();
        return;
    }
    push_screen();
    blank_terminal();
    if (character_exists) show_predicted_score();
    else draw_score_pages(0, SCORE_RECORD_LIMIT, -1, nullptr);
    close_score_file();
    pop_screen();
    refresh_terminal();
}
