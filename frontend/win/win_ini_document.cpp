// The settings-file document: lines in, lines out, lookups and changes by section and
// key, and the file read and the replacing write.
#include "frontend/win/win_ini_document.h"

#include <cstdio>
#include <cstring>

#include "core/files.h"
#include "core/string_routines.h"

namespace {

// Keeps a settings file as plain lines and interprets them afresh at each lookup or change, so no
// index has to be kept in step with the text. Lookups and changes both go through find_section for
// the range of lines and read_entry for each line in it, and so agree on what counts as a match.
// Reading splits a file into lines through load_ini_text; writing joins them again through
// format_ini_text and swaps the finished file into place.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string trim_blanks(const std::string &text)
{
    // The two ends close in on the text; for a line of blanks they meet and the result is empty.
    std::size_t first = 0, last = text.size();
    while (first < last && is_blank(text[first])) first++;
    while (last > first && is_blank(text[last - 1])) last--;
    return text.substr(first, last - first);
}

bool same_name(const std::string &a, const char *b) { return compare_text_nocase(a.c_str(), b) == 0; }

// The section a "[name]" line opens; false for any other line.
bool read_section_header(const std::string &line, std::string *name)
{
    const std::string text = trim_blanks(line);
    if (text.size() < 2 || text[0] != '[') return false;
    // The first ']' ends the name and whatever follows is ignored, so "[ Main ] x" opens the
    // section "Main".
    const std::size_t close = text.find(']');
    if (close == std::string::npos) return false;
    *name = trim_blanks(text.substr(1, close - 1));
    return true;
}

// The key and value of a "key=value" line; false for comments and other lines.
bool read_entry(const std::string &line, std::string *key, std::string *value)
{
    const std::string text = trim_blanks(line);
    if (text.empty() || text[0] == ';' || text[0] == '[') return false;
    // Only the first '=' separates, so "a=b=c" is the key "a" with the value "b=c".
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return false;
    *key = trim_blanks(text.substr(0, equals));
    if (key->empty()) return false;
    std::string rest = trim_blanks(text.substr(equals + 1));
    // The length test keeps a lone quote mark from counting as both ends of a pair. Blanks inside
    // the quotes survive, because the trimming is done before the quotes are removed.
    if (rest.size() >= 2 && (rest[0] == '"' || rest[0] == '\'') && rest.back() == rest[0]) {
        rest = rest.substr(1, rest.size() - 2);
    }
    *value = rest;
    return true;
}

// Where the section's lines are: [*first, *end) after its header; false when missing.
bool find_section(const ini_document &doc, const char *section, std::size_t *first, std::size_t *end)
{
    std::string name;
    for (std::size_t i = 0; i < doc.lines.size(); i++) {
        // The name is compared only after a header was read, since other lines leave it unchanged
        // from an earlier one.
        if (!read_section_header(doc.lines[i], &name) || !same_name(name, section)) continue;
        std::size_t j = i + 1;
        while (j < doc.lines.size() && !read_section_header(doc.lines[j], &name)) j++;
        *first = i + 1;
        *end = j;
        return true;
    }
    return false;
}

}  // namespace

void load_ini_text(ini_document *doc, const std::string &text)
{
    doc->lines.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        std::size_t end = stop;
        if (end > start && text[end - 1] == '\r') end--;
        doc->lines.push_back(text.substr(start, end - start));
        // Starting after the line end means a final "\n" adds no empty line, while "a\n\nb" keeps
        // its empty middle line.
        start = stop + 1;
    }
}

std::string format_ini_text(const ini_document &doc)
{
    std::string text;
    for (const std::string &line : doc.lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool find_ini_value(const ini_document &doc, const char *section, const char *key, std::string *value)
{
    std::size_t first, end;
    if (!find_section(doc, section, &first, &end)) return false;
    std::string name, text;
    for (std::size_t i = first; i < end; i++) {
        if (read_entry(doc.lines[i], &name, &text) && same_name(name, key)) {
            *value = text;
            return true;
        }
    }
    return false;
}

void set_ini_value(ini_document *doc, const char *section, const char *key, const std::string &value)
{
    const std::string line = std::string(key) + "=" + value;
    std::size_t first, end;
    if (!find_section(*doc, section, &first, &end)) {
        // A blank line sets the new section apart, unless the document is empty or already ends
        // with one.
        if (!doc->lines.empty() && !trim_blanks(doc->lines.back()).empty()) doc->lines.emplace_back();
        doc->lines.push_back(std::string("[") + section + "]");
        doc->lines.push_back(line);
        return;
    }
    std::string name, text;
    // Starting at the first line after the header puts the entry directly below it when the
    // section is empty.
    std::size_t after_last = first;
    for (std::size_t i = first; i < end; i++) {
        if (!read_entry(doc->lines[i], &name, &text)) {
            // Comments move the insertion point too, but blank lines do not. For "[A]", "x=1", an
            // empty line and "[B]", a new key of A goes in at index 2, ahead of the empty line.
            if (!trim_blanks(doc->lines[i]).empty()) after_last = i + 1;
            continue;
        }
        if (same_name(name, key)) {
            // The whole line is replaced, so the key takes the caller's spelling and old quotes or
            // spacing go.
            doc->lines[i] = line;
            return;
        }
        after_last = i + 1;
    }
    doc->lines.insert(doc->lines.begin() + static_cast<std::ptrdiff_t>(after_last), line);
}

bool read_ini_file(const char *path, ini_document *doc)
{
    doc->lines.clear();
    std::FILE *stream = open_text_file(path, "rb");
    if (!stream) return true;
    std::string text;
    char chunk[4096];
    bool ok = true;
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, stream);
        if (got == 0) break;
        // Tested before appending, so the text never grows past the limit; a file of exactly the
        // limit is still accepted.
        if (text.size() + got > INI_FILE_SIZE_LIMIT) {
            ok = false;
            break;
        }
        text.append(chunk, got);
    }
    // fread returns 0 both at the end and on an error, and only ferror tells them apart.
    if (std::ferror(stream)) ok = false;
    close_text_file(stream);
    if (!ok) return false;
    load_ini_text(doc, text);
    return true;
}

bool write_ini_file(const char *path, const ini_document &doc)
{
    char temporary[PATH_NAME_SIZE];
    // The 5 is ".new" and the terminating zero; a longer path is refused, since a shortened name
    // could be another file.
    if (std::strlen(path) + 5 > sizeof temporary) return false;
    copy_string_bounded(temporary, path, sizeof temporary);
    append_string_bounded(temporary, ".new", sizeof temporary);

    std::FILE *stream = open_text_file(temporary, "wb");
    if (!stream) return false;
    const std::string text = format_ini_text(doc);
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    // The close stands first in the condition so that it happens even after a short write. Its
    // result counts as well, because buffered data may fail to reach the disk only then.
    if (close_text_file(stream) != 0 || !written) {
        delete_file(temporary);
        return false;
    }
    if (replace_file(temporary, path) != 0) {
        delete_file(temporary);
        return false;
    }
    return true;
}
