// Auto-dump sections in the player's preference files: removing an old section by a safe
// rewrite, the header and footer lines, and the plain file names the dump prompts take.
#include "records/auto_dump.h"

#include <cstring>
#include <string>

#include "core/files.h"
#include "core/format.h"
#include "core/line_editor.h"
#include "core/message_line.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "player/player_state.h"

const char AUTO_DUMP_MARKER[] = "#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#";
const char NOT_A_PLAIN_FILE_NAME_TEXT[] = "ファイル名にはフォルダやドライブを含められません。";

namespace {

const char WARNING_BELOW[] = "# *警告！*  ここより下の行は自動的に出力されたものです。";
const char WARNING_ABOVE[] = "# *警告！*  ここより上の行は自動的に出力されたものです。";
const char DO_NOT_EDIT[] = "# 編集しないでください！変更は自動的に削除され、置き換えられます。";

std::string begin_line(const char *name) { return std::string(AUTO_DUMP_MARKER) + " begin " + name; }
std::string end_line(const char *name) { return std::string(AUTO_DUMP_MARKER) + " end " + name; }

// One line with its newline (none at the end of a file without one), byte for byte
// whatever it holds; false at the end of the file.
bool read_whole_line(std::FILE *file, std::string *line)
{
    line->clear();
    for (int c; (c = std::getc(file)) != EOF;) {
        line->push_back(static_cast<char>(c));
        if (c == '\n') return true;
    }
    return !line->empty();
}

// The line without its newline and a carriage return before it, for comparing with marks.
std::string bare_line(const std::string &line)
{
    std::size_t end = line.size();
    if (end > 0 && line[end - 1] == '\n') end--;
    if (end > 0 && line[end - 1] == '\r') end--;
    return line.substr(0, end);
}

// Does the file end in a newline (or is it empty or missing)?
bool ends_with_newline(const char *path)
{
    std::FILE *file = open_text_file(path, "rb");
    if (!file) return true;
    bool result = true;
    if (std::fseek(file, -1, SEEK_END) == 0) result = std::fgetc(file) == '\n';
    close_text_file(file);
    return result;
}

}  // namespace

int make_user_file_path(char *path, std::size_t size, const char *name)
{
    if (!user_folder || join_checked_path(path, size, user_folder, name) != 0) {
        if (size > 0) path[0] = '\0';
        show_message(NOT_A_PLAIN_FILE_NAME_TEXT);
        return -1;
    }
    return 0;
}

void remove_auto_dump_section(const char *path, const char *name)
{
    std::FILE *old_file = open_text_file(path, "rb");
    if (!old_file) return;
    char temp_path[PATH_NAME_SIZE];
    std::FILE *new_file = create_file_beside(path, temp_path, sizeof temp_path);
    if (!new_file) {
        close_text_file(old_file);
        show_message_format("一時ファイル'%s'の作成に失敗しました。", path);
        return;
    }

    const std::string begin = begin_line(name), end = end_line(name);
    bool inside = false, changed = false, broken = false;
    std::string line;
    while (read_whole_line(old_file, &line)) {
        const bool marked = line.compare(0, std::strlen(AUTO_DUMP_MARKER), AUTO_DUMP_MARKER) == 0;
        if (marked) {
            const std::string bare = bare_line(line);
            if (bare == (inside ? end : begin)) {
                if (!inside) changed = true;
                inside = !inside;
                continue;
            }
            // Another section's mark inside ours: its end line is not where we expect,
            // so nothing is taken out rather than too much.
            if (inside) {
                broken = true;
                break;
            }
        }
        if (!inside) std::fwrite(line.data(), 1, line.size(), new_file);
    }
    const bool read_failed = std::ferror(old_file) != 0;
    close_text_file(old_file);
    // A section still open at the end of the file had no end line.
    if (inside) broken = true;
    const bool write_failed = std::ferror(new_file) != 0;
    const bool closed = close_text_file(new_file) == 0;
    if (changed && !broken && !read_failed && !write_failed && closed && replace_file(temp_path, path) == 0) return;
    delete_file(temp_path);
}

void write_auto_dump_header(std::FILE *file, const char *name)
{
    std::fprintf(file, "%s begin %s\n", AUTO_DUMP_MARKER, name);
    std::fprintf(file, "%s\n%s\n", WARNING_BELOW, DO_NOT_EDIT);
}

void write_auto_dump_footer(std::FILE *file, const char *name)
{
    std::fprintf(file, "%s\n%s\n", WARNING_ABOVE, DO_NOT_EDIT);
    std::fprintf(file, "%s end %s\n", AUTO_DUMP_MARKER, name);
}

std::FILE *open_auto_dump_section(const char *name, const char *section)
{
    char path[PATH_NAME_SIZE];
    if (make_user_file_path(path, sizeof path, name) != 0) return nullptr;
    remove_auto_dump_section(path, section);
    // The begin line must stand on a line of its own, or the section is never found again.
    const bool needs_newline = !ends_with_newline(path);
    std::FILE *file = open_text_file(path, "a");
    if (!file) return nullptr;
    if (needs_newline) std::fputc('\n', file);
    write_auto_dump_header(file, section);
    return file;
}

int close_auto_dump_section(std::FILE *file, const char *section)
{
    if (!file) return -1;
    write_auto_dump_footer(file, section);
    const bool failed = std::ferror(file) != 0;
    return close_text_file(file) == 0 && !failed ? 0 : -1;
}

bool ask_dump_file_name(int row, char *name, std::size_t size, const char *suffix)
{
    draw_text_clear_rest("ファイル: ", row, 0);
    format_bounded(name, size, "%s%s", player_settings.base_name, suffix);
    place_cursor(10, row);
    return edit_line(name, static_cast<int>(size)) && name[0] != '\0';
}
