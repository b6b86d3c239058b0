// Copies source files for a compiler that keeps string literals in UTF-8 (clang, which
// builds the fuzz targets): every non-ASCII character inside a string or character
// literal becomes the hexadecimal escapes of its CP932 bytes, so the copies hold the
// same bytes as the game's own build with -fexec-charset=CP932. Comments and the rest
// of the code are copied as they are. A file is rewritten only when its copy changes.
// Usage: cp932_literals SOURCE_ROOT COPY_ROOT RELATIVE_FILE...
#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

bool read_whole_file(const fs::path &p, std::string *out)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The CP932 bytes of a run of UTF-8 characters; false when one has no CP932 form.
bool to_cp932(iconv_t cd, const std::string &utf8, std::string *out)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *in = const_cast<char *>(utf8.data());
    std::size_t in_left = utf8.size();
    std::string buffer(utf8.size() * 2 + 4, '\0');
    char *dst = &buffer[0];
    std::size_t dst_left = buffer.size();
    if (iconv(cd, &in, &in_left, &dst, &dst_left) == static_cast<std::size_t>(-1)) return false;
    out->assign(buffer.data(), buffer.size() - dst_left);
    return true;
}

const char HEX[] = "0123456789ABCDEF";

// Rewrites the literals of one file. False, with a message, on a character that has
// no CP932 form.
bool rewrite_literals(iconv_t cd, const std::string &name, const std::string &text, std::string *out)
{
    enum { code, line_comment, block_comment, string_literal, char_literal } state = code;
    int line = 1;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\n') line++;
        switch (state) {
        case code:
            if (c == '/' && next == '/') state = line_comment;
            else if (c == '/' && next == '*') state = block_comment;
            else if (c == '"') state = string_literal;
            else if (c == '\'') state = char_literal;
            if (state == line_comment || state == block_comment) {
                out->append(text, i, 2);
                i += 2;
                continue;
            }
            break;
        case line_comment:
            if (c == '\n') state = code;
            break;
        case block_comment:
            if (c == '*' && next == '/') {
                out->append("*/");
                i += 2;
                state = code;
                continue;
            }
            break;
        case string_literal:
        case char_literal: {
            const char quote = state == string_literal ? '"' : '\'';
            if (c == '\\') {
                out->append(text, i, 2);
                i += 2;
                continue;
            }
            if (c == quote) {
                state = code;
                break;
            }
            if (static_cast<unsigned char>(c) < 0x80) break;
            std::size_t end = i;
            while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) end++;
            std::string bytes;
            if (!to_cp932(cd, text.substr(i, end - i), &bytes)) {
                std::cerr << name << ":" << line << ": character with no CP932 form in a literal\n";
                return false;
            }
            for (unsigned char b : bytes) {
                out->append("\\x");
                out->push_back(HEX[b >> 4]);
                out->push_back(HEX[b & 15]);
            }
            // A hexadecimal escape goes on while digits follow: end it with a new literal.
            if (state == string_literal && end < text.size() && text[end] != '"') out->append("\"\"");
            i = end;
            continue;
        }
        }
        out->push_back(c);
        i++;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: cp932_literals SOURCE_ROOT COPY_ROOT RELATIVE_FILE...\n";
        return 2;
    }
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "cp932_literals: no UTF-8 to CP932 conversion\n";
        return 1;
    }
    const fs::path source_root = argv[1], copy_root = argv[2];
    int status = 0;
    for (int n = 3; n < argc; n++) {
        const fs::path source = source_root / argv[n], copy = copy_root / argv[n];
        std::string text, rewritten, existing;
        if (!read_whole_file(source, &text)) {
            std::cerr << source.string() << ": cannot be read\n";
            status = 1;
            continue;
        }
        if (!rewrite_literals(cd, source.string(), text, &rewritten)) {
            status = 1;
            continue;
        }
        if (read_whole_file(copy, &existing) && existing == rewritten) continue;
        fs::create_directories(copy.parent_path());
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out << rewritten;
        if (!out) {
            std::cerr << copy.string() << ": cannot be written\n";
            status = 1;
        }
    }
    iconv_close(cd);
    return status;
}
