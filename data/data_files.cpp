// The data-file framework: the line driver, the error messages and report, and the
// loader that decides between a file's cache and its text. A cache is written under a
// temporary name and put in place only when whole, so a failed write never leaves a
// half cache behind; the game then runs on the parsed tables.
#include "data/data_files.h"

#include <cstring>

#include "core/exits.h"
#include "core/files.h"
#include "core/format.h"
#include "core/memory.h"
#include "core/message_line.h"
#include "data/cache_files.h"
#include "data/data_lines.h"
#include "data/data_state.h"

namespace {

const char *const error_messages[] = {
    "文法エラー",
    "古いファイル",
    "記録ヘッダがない",
    "不連続レコード",
    "おかしなフラグ存在",
    "未定義命令",
    "メモリ不足",
    "設定値範囲外",
    "引数不足",
    "引数過剰",
    "配置エントリ過剰",
    "不正な魔法頻度",
    "不正なアイテム数(0-99)",
    "エントリ過剰",
    "巨大な地下室",
    "不連続なクエストレベル",
};
constexpr int ERROR_MESSAGE_COUNT = sizeof error_messages / sizeof error_messages[0];

constexpr std::size_t REPORT_LINE_SIZE = 1024;

// Whether "V:major.minor.patch" names the version of this header.
bool is_version_line_current(const char *line, const data_file_header *head)
{
    std::int32_t v[3];
    if (scan_data_numbers(line + 2, "%d.%d.%d", v) != 3) return false;
    return v[0] == head->version_major && v[1] == head->version_minor && v[2] == head->version_patch;
}

// The cache and text paths of a data file.
struct data_file_paths {
    char raw[PATH_NAME_SIZE];
    char text[PATH_NAME_SIZE];
    char temporary[PATH_NAME_SIZE];
};

bool make_data_file_paths(const char *name, data_file_paths *paths)
{
    char file[PATH_NAME_SIZE];
    format_bounded(file, sizeof file, "%s.raw", name);
    if (join_path(paths->raw, sizeof paths->raw, data_folder ? data_folder : "", file) != 0) return false;
    format_bounded(file, sizeof file, "%s.txt", name);
    if (join_path(paths->text, sizeof paths->text, edit_folder ? edit_folder : "", file) != 0) return false;
    if (std::strlen(paths->raw) + 5 > sizeof paths->temporary) return false;
    format_bounded(paths->temporary, sizeof paths->temporary, "%s.new", paths->raw);
    return true;
}

// The blocks a parse of this file may fill: every file but "limits" gets the block
// sizes that "limits" names.
void set_block_capacities(data_file_header *head)
{
    bool sized = head != &limits_header && game_limits != nullptr;
    head->name_capacity = sized ? game_limits->name_block_size : 0;
    head->text_capacity = sized ? game_limits->text_block_size : 0;
}

void release_blocks(data_file_header *head)
{
    head->info = release_memory(head->info);
    head->names = static_cast<char *>(release_memory(head->names));
    head->texts = static_cast<char *>(release_memory(head->texts));
}

// Takes the cache when it is there, not older than the text, and sound. 0 when taken.
int try_cached_file(const data_file_paths &paths, data_file_header *head)
{
    if (data_caches_stale && head != &limits_header) return -1;
    int fd = open_file_descriptor(paths.raw, FILE_OPEN_READ);
    if (fd < 0) return -1;
    int result = -1;
    if (check_raw_file_date(fd, paths.text) == 0) result = read_raw_data_file(fd, head);
    close_file_descriptor(fd);
    return result;
}

// Writes the cache of a freshly parsed file and, when it reads back whole, takes the
// tables from it (sized to what they hold rather than to the limits). On any failure
// the parsed tables stay and a warning is shown.
void write_cache(const data_file_paths &paths, data_file_header *head)
{
    delete_file(paths.temporary);
    int fd = create_file_descriptor(paths.temporary, FILE_MODE_SHARED);
    if (fd < 0) {
        show_warning_format("'%s'ファイルを作成できません！", paths.raw);
        return;
    }
    int written = write_raw_data_file(fd, head);
    close_file_descriptor(fd);
    if (written != 0 || replace_file(paths.temporary, paths.raw) != 0) {
        delete_file(paths.temporary);
        show_warning_format("'%s'ファイルに書き込めません！", paths.raw);
        return;
    }

    data_file_header reread = *head;
    reread.info = nullptr;
    reread.names = nullptr;
    reread.texts = nullptr;
    fd = open_file_descriptor(paths.raw, FILE_OPEN_READ);
    int read = fd < 0 ? -1 : read_raw_data_file(fd, &reread);
    close_file_descriptor(fd);
    if (read != 0) {
        delete_file(paths.raw);
        show_warning_format("'%s'ファイルに書き込めません！", paths.raw);
        return;
    }
    release_blocks(head);
    head->info = reread.info;
    head->names = reread.names;
    head->texts = reread.texts;
}

}  // namespace

void init_data_file_header(data_file_header *head, int count, int size)
{
    std::memset(head, 0, sizeof *head);
    head->version_major = DATA_VERSION_MAJOR;
    head->version_minor = DATA_VERSION_MINOR;
    head->version_patch = DATA_VERSION_PATCH;
    head->version_extra = DATA_VERSION_EXTRA;
    head->record_count = static_cast<std::uint16_t>(count);
    head->record_size = static_cast<std::uint16_t>(size);
    head->header_size = DATA_FILE_HEADER_SIZE;
    head->info_size = static_cast<std::uint32_t>(head->record_count) * head->record_size;
}

int parse_data_file(std::FILE *stream, char *buffer, data_file_header *head, data_line_parser parser)
{
    data_file_error_record = -1;
    data_file_line_number = 0;
    head->name_size = 0;
    head->text_size = 0;
    head->parse_counter = 0;
    bool version_seen = false;

    for (;;) {
        int read = read_text_line(stream, buffer, DATA_LINE_BUFFER_SIZE);
        if (read == TEXT_LINE_END) break;
        data_file_line_number++;
        // A line too long to read whole would otherwise lose the rest of the file.
        if (read != TEXT_LINE_READ) return DATA_ERROR_SYNTAX;
        if (buffer[0] == '\0' || buffer[0] == '#') continue;
        if (buffer[1] != ':') return DATA_ERROR_SYNTAX;
        if (buffer[0] == 'V') {
            if (!is_version_line_current(buffer, head)) return DATA_ERROR_OLD_FILE;
            version_seen = true;
            continue;
        }
        if (!version_seen) return DATA_ERROR_OLD_FILE;
        int error = parser(buffer, head);
        if (error != 0) return error;
    }

    if (head->name_size) head->name_size++;
    if (head->text_size) head->text_size++;
    if (!version_seen) return DATA_ERROR_OLD_FILE;
    return head->finish_parse ? head->finish_parse(head) : 0;
}

const char *data_file_error_message(int code)
{
    if (code < 1 || code > ERROR_MESSAGE_COUNT) return "未知";
    return error_messages[code - 1];
}

void format_data_file_error(char *where, char *what, char *syntax, std::size_t size, const char *name, int code,
                            const char *line)
{
    format_bounded(where, size, "'%s.txt'ファイルの %d 行目にエラー", name, data_file_line_number);
    format_bounded(what, size, "レコード %d に '%s' のエラーがあります。", data_file_error_record,
                   data_file_error_message(code));
    format_bounded(syntax, size, "構文 '%s'。", line);
}

void report_data_file_error(const char *name, int code, const char *line)
{
    char where[REPORT_LINE_SIZE], what[REPORT_LINE_SIZE], syntax[REPORT_LINE_SIZE];
    format_data_file_error(where, what, syntax, REPORT_LINE_SIZE, name, code, line);
    show_message(where);
    show_message(what);
    show_message(syntax);
    settle_message_line();
    terminate_program_format("'%s.txt'ファイルにエラー。", name);
}

int load_data_file(const char *name, data_file_header *head)
{
    data_file_paths paths;
    if (!make_data_file_paths(name, &paths)) terminate_program_format("'%s.txt'ファイルをオープンできません。", name);
    set_block_capacities(head);

    if (try_cached_file(paths, head) == 0) {
        if (head == &limits_header) {
            data_caches_stale = false;
            // Without its text a doubted cache could not be rebuilt, and stays trusted.
            data_limits_from_cache = does_path_exist(paths.text);
        }
        return 0;
    }

    head->info = allocate_zeroed_memory(head->info_size ? head->info_size : 1);
    head->names = static_cast<char *>(allocate_zeroed_memory(head->name_capacity ? head->name_capacity : 1));
    head->texts = static_cast<char *>(allocate_zeroed_memory(head->text_capacity ? head->text_capacity : 1));

    std::FILE *stream = open_text_file(paths.text, "r");
    if (stream == nullptr) terminate_program_format("'%s.txt'ファイルをオープンできません。", name);
    char buffer[DATA_LINE_BUFFER_SIZE];
    buffer[0] = '\0';
    int error = parse_data_file(stream, buffer, head, head->parse_line);
    if (error == 0 && head->check_records) error = head->check_records(head);
    close_text_file(stream);
    if (error != 0 && head->sized_by_limits && data_limits_from_cache) {
        // Limits lowered in their cache make a sound text overflow its table.
        release_blocks(head);
        return DATA_LOAD_LIMITS_DOUBTED;
    }
    if (error != 0) report_data_file_error(name, error, buffer);

    // Every other table is sized or checked by "limits": a new "limits" renews them all.
    if (head == &limits_header) {
        data_caches_stale = true;
        data_limits_from_cache = false;
    }
    write_cache(paths, head);
    return 0;
}

void drop_data_file_cache(const char *name)
{
    data_file_paths paths;
    if (make_data_file_paths(name, &paths)) delete_file(paths.raw);
}

void free_data_file(data_file_header *head)
{
    release_blocks(head);
    // A freed table has no records: a loop over record_count finds nothing to touch.
    head->record_count = 0;
    head->info_size = 0;
    head->name_size = 0;
    head->text_size = 0;
}
