// The high-score file "scores.raw" in the apex folder: at most 100 records of 128 bytes,
// best first, each field text padded with NUL bytes; finding a record's place, entering
// it, and the pages of the list with a record of the living character shown among them.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int SCORE_RECORD_LIMIT = 100;
constexpr int SCORE_PAGE_LINES = 5;

// One record of the file, exactly as it lies there.
struct score_entry {
    char version[8];
    char points[10];      // "%9lu": text order is number order
    char gold[10];
    char turns[10];
    char date[10];        // "@%Y%m%d"
    char name[16];
    char user[8];
    char sex[2];          // "m" or "f"
    char race[3];
    char player_class[3];
    char level[4];
    char depth[4];
    char max_level[4];
    char max_depth[4];
    char death_cause[32];
};
static_assert(sizeof(score_entry) == 128, "a score record is 128 bytes");

// The path of "scores.raw" in the apex folder: 0, or -1 (buffer emptied) when it does
// not fit or the folders are not set.
int make_score_file_path(char *buffer, std::size_t size);

// Opens the score file at path and closes it again; when it does not exist, creates it
// empty (mode 0644). 0, or -1 when it can neither be opened nor created.
int ensure_score_file_exists(const char *path);

// Opens "scores.raw" as score_file_descriptor (for reading and writing, or reading
// only); closing it again. Opening fails quietly: the descriptor stays negative.
void open_score_file(bool writable);
void close_score_file();

// Maximum experience plus 100 for each level of the deepest depth.
std::uint32_t compute_score_points();
// The record of the character as it stands, dated and with the cause given (the
// character's own death cause when null).
void make_score_record(score_entry *record, const char *date, const char *death_cause);

// Score file access on score_file_descriptor: each 0 on success. A record read has
// every field ended within its size, whatever the file held.
int seek_score_record(int index);
int read_score_record(score_entry *record);
int write_score_record(const score_entry *record);

// The index at which the record goes: after every record at least as good. -1 without a
// file, and when a full list holds only records at least as good (it would not stay).
int find_score_slot(const score_entry *record);
// Puts the record at its slot, the later ones one place down and the 100th off the
// list: the slot, or -1 when it was not entered.
int insert_score_record(const score_entry *record);

// Pages of five records from index from up to (not including) to, the one at highlight
// in yellow; an extra record is shown at highlight in light green in place of the
// file's, which follow it one place further down. ESC after a page stops.
void draw_score_pages(int from, int to, int highlight, const score_entry *extra);

// The places about a record: the first five and the nine about it when it is lower
// than tenth, else the first fifteen.
void draw_score_pages_about(int place, const score_entry *extra);

// The list from the knowledge menu: the living character's predicted place, or the
// whole list.
void show_hall_of_fame();
// Where the living character would stand.
void show_predicted_score();
