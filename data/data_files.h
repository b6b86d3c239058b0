// The data-file framework: the control record of one data file, the line driver into
// which every file's line parser plugs, the parse error codes with their messages and
// report, and the loader that takes a file from its cache or parses it and caches it.
// A file plugs in with a line parser, a record codec and a record check (below).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/types.h"

constexpr int DATA_FILE_HEADER_SIZE = 40;   // bytes of the header at the start of a cache
constexpr int DATA_LINE_BUFFER_SIZE = 1024;

// The version every data file names on its "V:" line and every cache carries.
constexpr byte DATA_VERSION_MAJOR = 0;
constexpr byte DATA_VERSION_MINOR = 4;
constexpr byte DATA_VERSION_PATCH = 1;
constexpr byte DATA_VERSION_EXTRA = 0;

// Parse error codes; each has its message (data_file_error_message).
enum data_file_error {
    DATA_ERROR_SYNTAX = 1,              // "文法エラー"; also a line too long to read
    DATA_ERROR_OLD_FILE = 2,            // no or a wrong version line
    DATA_ERROR_NO_RECORD_HEADER = 3,
    DATA_ERROR_NON_SEQUENTIAL = 4,
    DATA_ERROR_UNKNOWN_FLAG = 5,
    DATA_ERROR_UNDEFINED_DIRECTIVE = 6,
    DATA_ERROR_OUT_OF_MEMORY = 7,       // a full name or text block
    DATA_ERROR_OUT_OF_BOUNDS = 8,
    DATA_ERROR_TOO_FEW_ARGUMENTS = 9,
    DATA_ERROR_TOO_MANY_ARGUMENTS = 10,
    DATA_ERROR_TOO_MANY_ALLOCATIONS = 11,
    DATA_ERROR_BAD_SPELL_FREQUENCY = 12,
    DATA_ERROR_BAD_ITEM_COUNT = 13,
    DATA_ERROR_TOO_MANY_ENTRIES = 14,
    DATA_ERROR_VAULT_TOO_BIG = 15,
    DATA_ERROR_NON_SEQUENTIAL_LEVELS = 16,
};

struct data_file_header;

// A file's line parser: gets every line after the driver has skipped comments and
// checked the version; returns 0 or an error code.
typedef int (*data_line_parser)(char *line, data_file_header *head);

// How a file's records go to and from the bytes of its cache: encode writes one record
// (record size bytes), decode fills one zeroed record from them.
typedef void (*data_record_encoder)(const void *record, byte *out);
typedef void (*data_record_decoder)(const byte *in, void *record);

// Checks every record of a parsed file or of a cache just read: offsets inside their
// blocks, indexes inside the tables they index. Returns 0 or an error code, and sets
// data_file_error_record to the record at fault. Null when a file needs none.
typedef int (*data_record_check)(const data_file_header *head);

// Checks, once the last line of a parse is read, what only the whole file shows (the
// rows of its last record, the number of values it gave). 0 or an error code.
typedef int (*data_parse_finisher)(data_file_header *head);

// The control record of one data file. The first fields are the 40-byte header of its
// cache (the four pointer slots are written as zero and never read back).
struct data_file_header {
    byte version_major, version_minor, version_patch, version_extra;
    std::uint16_t record_count;
    std::uint16_t record_size;     // bytes per record, in memory and in the cache
    std::uint32_t header_size;     // 40
    std::uint32_t info_size;       // record_count x record_size
    std::uint32_t name_size;       // bytes of the name block in use (0 = none)
    std::uint32_t text_size;       // bytes of the text block in use (0 = none)
    void *info;                    // the records
    char *names;                   // zero-terminated names; offset 0 is the empty string
    char *texts;                   // zero-terminated descriptions
    data_line_parser parse_line;

    // Not part of the cache:
    data_record_encoder encode_record;
    data_record_decoder decode_record;
    data_record_check check_records;
    data_parse_finisher finish_parse;   // null when a file needs none
    std::uint32_t name_capacity;   // bytes the name block was made with while parsing
    std::uint32_t text_capacity;
    std::int32_t parse_counter;    // kept by a parser across the lines of one parse; 0 at its start
    bool sized_by_limits;          // its record count or blocks come from "limits"
};

// load_data_file's result when a file sized by "limits" does not fit limits that were
// taken from their cache: that cache may be what is wrong, not the text.
constexpr int DATA_LOAD_LIMITS_DOUBTED = 1;

// Version 0.4.1.0, the count and size, header size 40, info size count x size; clears
// the blocks, the codec and the parser.
void init_data_file_header(data_file_header *head, int count, int size);

// The line driver: reads the stream line by line and hands each record line to the
// parser. 0, or an error code with data_file_line_number at the line (left in buffer,
// which holds DATA_LINE_BUFFER_SIZE bytes). Used block sizes end with their terminator.
int parse_data_file(std::FILE *stream, char *buffer, data_file_header *head, data_line_parser parser);

// The message of an error code ("未知" for a code it does not know).
const char *data_file_error_message(int code);

// The three lines of an error report, each into its own buffer of size bytes:
// the file and line, the record and the error, the line's text.
void format_data_file_error(char *where, char *what, char *syntax, std::size_t size,
                            const char *name, int code, const char *line);

// Shows the report of a parse error on the message line and ends the program.
[[noreturn]] void report_data_file_error(const char *name, int code, const char *line);

// Takes the named file ("terrain") from its cache "%s.raw" when that is valid and not
// older than "%s.txt"; otherwise parses the text (fatal on errors) and writes the cache,
// warning when it cannot. The header must carry its parser and codec. 0; or, with
// nothing loaded and nothing reported, DATA_LOAD_LIMITS_DOUBTED for a broken text of a
// file sized by limits that came from their cache.
int load_data_file(const char *name, data_file_header *head);

// Removes the cache "%s.raw" of the named file, so that the next load parses its text.
void drop_data_file_cache(const char *name);

// Releases the info block and the name and text blocks; the header then counts no records.
void free_data_file(data_file_header *head);
