// Rules shared by the line parsers of the record files: reading numbers, the "N:" line
// that begins a record, the "G:" glyph line and flag lists. Each returns 0 or the error
// code of the line (data/data_files.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/types.h"
#include "data/data_files.h"

// The flag words that flag names belong to, as indexes of the word pointers handed to
// lookup_flag_name.
enum flag_set_number {
    FLAG_SET_TR1 = 0,
    FLAG_SET_TR2 = 1,
    FLAG_SET_TR3 = 2,
    FLAG_SET_RF1 = 3,
    FLAG_SET_RF7 = 9,
    FLAG_SET_CF = 10,
    FLAG_SET_COUNT = 11,
};

// Words naming a kind of flag in the message for an unknown flag.
constexpr const char *OBJECT_FLAG_KIND = "アイテム・";
constexpr const char *MONSTER_FLAG_KIND = "モンスター・";
constexpr const char *PLAYER_FLAG_KIND = "プレイヤー・";

// Finds the name among the flags of the words whose pointer is set and ORs its bits into
// that word: 0. Otherwise shows "未知の%sフラグ '%s'." and returns -1.
int lookup_flag_name(std::uint32_t *flag_words[FLAG_SET_COUNT], const char *kind_word, const char *name);

// Reads numbers as the format asks: "%d" is a signed decimal number (leading blanks
// skipped), any other byte must stand in the text. The count of numbers read; values
// beyond 32 bits are held at the nearest 32-bit value.
int scan_data_numbers(const char *text, const char *format, std::int32_t *values);

// The signed decimal number at the start of the text (after blanks); 0 without digits.
std::int32_t read_data_number(const char *text);

// Reads the line "N:index:name" that begins a record: the index must be above the last
// record begun and below the record count. 0 with the index (now the error record) and
// the name; 1 without a name, 4 for an index out of order, 14 for one past the table.
int read_record_header_line(char *line, const data_file_header *head, int *index, char **name);

// The name as a new name-block string: 0 with its offset, or 7 when the block is full.
int append_name_or_fail(data_file_header *head, const char *text, std::uint32_t *offset);

// The line "G:symbol:colour": a colour letter or a colour name with an optional shade.
int parse_glyph_line(const char *line, byte *color, byte *symbol);

// Copies the bytes from start up to end into a token of size bytes and its terminator,
// cut short at a character boundary. A first byte whose second would lie past end stays
// as it is: "NAME" with a stray byte after it is not the name "NAME".
void copy_data_token(char *token, std::size_t size, const char *start, const char *end);

// A list of flag names separated by blanks and '|', each looked up among the words
// whose pointers are set; 5 for the first name not found.
int parse_flag_list(const char *text, std::uint32_t *flag_words[FLAG_SET_COUNT], const char *kind_word);

// Whether a number read fits the field that stores it; a value that does not is
// error 8 at its line rather than a wrapped value.
inline bool fits_byte(std::int32_t v) { return v >= 0 && v <= 0xFF; }
inline bool fits_s16(std::int32_t v) { return v >= -0x8000 && v <= 0x7FFF; }
// The same for each of n numbers.
bool all_fit_byte(const std::int32_t *values, int n);
bool all_fit_s16(const std::int32_t *values, int n);

// Whether a level or depth is one the level tables hold.
constexpr int DEEPEST_LEVEL = 127;
inline bool is_level_in_range(std::int32_t level) { return level >= 0 && level <= DEEPEST_LEVEL; }
