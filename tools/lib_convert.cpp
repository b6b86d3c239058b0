// Lays out the runtime lib tree: copies lib/ from the source tree into the build,
// converting every text file from UTF-8 (as kept in the repository) to CP932 (as the
// game reads it). A character with no CP932 form fails the build, naming file and line.
// Usage: lib_convert SOURCE_LIB TARGET_LIB
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Matched exactly, leading dot and letter case included; a file with another extension is copied
// byte for byte.
const std::set<std::string> text_extensions = {".txt", ".hlp", ".prf", ".cfg", ".spo", ".squ", ".html"};

// Files that only keep an empty folder in the repository.
bool is_placeholder(const fs::path &p) { return p.filename() == ".keep"; }

bool read_whole_file(const fs::path &p, std::string *out)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Converts one line; false with *bad_column set when a character has no CP932 form.
bool convert_line(iconv_t cd, const std::string &line, std::string *out, std::size_t *bad_column)
{
    // One descriptor serves every line of every file, so any state left by the previous call, a
    // failed one included, is cleared first.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *in = const_cast<char *>(line.data());
    std::size_t in_left = line.size();
    // CP932 needs at most two bytes a character and never more than UTF-8 does, so this cannot run
    // short; the extra 4 keeps the buffer non-empty for an empty line.
    std::string buffer(line.size() * 2 + 4, '\0');
    char *dst = &buffer[0];
    std::size_t dst_left = buffer.size();
    // iconv lowers in_left as it consumes input and stops at the character it rejects, so the
    // column counts bytes from 1: a 10-byte line with 7 bytes left gives column 4.
    if (iconv(cd, &in, &in_left, &dst, &dst_left) == static_cast<std::size_t>(-1)) {
        *bad_column = line.size() - in_left + 1;
        return false;
    }
    out->append(buffer.data(), buffer.size() - dst_left);
    return true;
}

bool convert_text_file(iconv_t cd, const fs::path &src, const fs::path &dst)
{
    std::string text;
    if (!read_whole_file(src, &text)) {
        std::cerr << src.string() << ": cannot be read\n";
        return false;
    }
    // The byte order mark has no CP932 form and would fail the first line; columns there count
    // from after it.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);

    // The whole text is converted in memory first, so a bad character leaves the target file
    // untouched.
    std::string converted;
    std::size_t start = 0, line_number = 1;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The newline stays with its line, and a last line without one runs to the end: "ab\ncd"
        // gives 0..3 and 3..5. Bytes of multibyte UTF-8 characters are all 0x80 or above, so no
        // cut splits one.
        std::size_t stop = end == std::string::npos ? text.size() : end + 1;
        std::size_t bad_column = 0;
        if (!convert_line(cd, text.substr(start, stop - start), &converted, &bad_column)) {
            std::cerr << src.string() << ":" << line_number << ":" << bad_column
                      << ": character with no CP932 form (or not UTF-8)\n";
            return false;
        }
        start = stop;
        line_number++;
    }

    fs::path temporary = dst;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(converted.data(), static_cast<std::streamsize>(converted.size()));
        if (!out) {
            std::cerr << dst.string() << ": cannot be written\n";
            return false;
        }
    }
    // The stream is closed by now, and the target takes its name only after the write check.
    fs::rename(temporary, dst);
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: lib_convert SOURCE_LIB TARGET_LIB\n";
        return 2;
    }
    const fs::path source = argv[1], target = argv[2];
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "lib_convert: this system's iconv has no CP932\n";
        return 1;
    }

    bool ok = true;
    std::error_code ec;
    fs::create_directories(target, ec);
    for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), source);
        const fs::path out = target / relative;
        // Folders are made even when nothing in them is copied, which lets placeholders be skipped
        // below.
        if (it->is_directory()) {
            fs::create_directories(out, ec);
            continue;
        }
        if (is_placeholder(it->path())) continue;
        fs::create_directories(out.parent_path(), ec);
        if (text_extensions.count(it->path().extension().string())) {
            // A failure is remembered and the walk goes on, so one run reports each failing file.
            if (!convert_text_file(cd, it->path(), out)) ok = false;
        } else {
            // copy_file sets ec afresh, so an earlier folder error is not mistaken for a copy
            // error.
            fs::copy_file(it->path(), out, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                std::cerr << it->path().string() << ": cannot be copied: " << ec.message() << "\n";
                ok = false;
            }
        }
    }
    iconv_close(cd);
    return ok ? 0 : 1;
}
