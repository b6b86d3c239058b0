// Helpers of the data-file tests: a scratch lib tree in a temporary folder, the test
// data set of tests/fixtures/edit converted from UTF-8 to CP932 as the build converts
// lib/, parsing a text held in memory (and the fixture of every parse test), and
// freeing every table between tests.
#pragma once

#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/memory.h"
#include "data/data_file_list.h"
#include "data/data_files.h"
#include "data/data_folders.h"
#include "data/data_state.h"

namespace data_test {

namespace fs = std::filesystem;

// A file byte for byte: for the binary formats and for bytes the test wrote itself. A
// text file the game writes has CR LF line ends on Windows: read it with read_text.
inline std::string read_bytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A text file the game wrote, with the platform's line ends (CR LF on Windows) read as
// '\n', as the game's own readers take them.
inline std::string read_text(const fs::path &path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const fs::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// UTF-8 text in CP932, as the game reads its files.
inline std::string to_cp932(const std::string &utf8)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string out(utf8.size() * 2 + 8, '\0');
    char *in = const_cast<char *>(utf8.data());
    std::size_t in_left = utf8.size();
    char *dst = &out[0];
    std::size_t dst_left = out.size();
    std::size_t done = iconv(cd, &in, &in_left, &dst, &dst_left);
    EXPECT_NE(done, static_cast<std::size_t>(-1)) << "fixture text without a CP932 form";
    iconv_close(cd);
    out.resize(out.size() - dst_left);
    return out;
}

inline fs::path fixture_path(const char *name)
{
    return fs::path(TEST_FIXTURES_DIR) / "edit" / (std::string(name) + ".txt");
}

// The shipped data files, as the build lays them out in CP932.
inline fs::path shipped_edit_folder() { return fs::path(TEST_RUNTIME_LIB_DIR) / "edit" / "jp"; }

inline void free_table(data_file_header *head) { free_data_file(head); }

// Frees every table the tests may have loaded and forgets their pointers.
inline void free_all_data_files() { free_listed_data_files(); }

// A lib tree of its own for each test, with the folder paths pointing into it.
class scratch_lib_test : public ::testing::Test {
protected:
    fs::path root;

    void SetUp() override
    {
        static int serial = 0;
        root = fs::temp_directory_path() /
               ("tarnwelkin-data-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::remove_all(root);
        fs::create_directories(root / "edit" / "jp");
        fs::create_directories(root / "data" / "jp");
        std::string lib = root.string() + static_cast<char>(fs::path::preferred_separator);
        ASSERT_TRUE(set_data_folders(lib.c_str()));
        free_all_data_files();
    }

    void TearDown() override
    {
        free_all_data_files();
        free_data_folders();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path edit_path(const char *name) const { return root / "edit" / "jp" / (std::string(name) + ".txt"); }
    fs::path raw_path(const char *name) const { return root / "data" / "jp" / (std::string(name) + ".raw"); }

    // The named file of the test data set, in CP932.
    void install_fixture(const char *name) const { write_bytes(edit_path(name), to_cp932(read_bytes(fixture_path(name)))); }

    // Every shipped data file, as the game would find it.
    void install_shipped_files() const
    {
        for (const auto &entry : fs::directory_iterator(shipped_edit_folder())) {
            if (entry.path().extension() != ".txt") continue;
            fs::copy_file(entry.path(), root / "edit" / "jp" / entry.path().filename());
        }
    }

    // Loads, in the order of the game's start-up, every data file of the list whose text
    // or cache this tree holds; the others are passed over, so a test of a few files sets
    // up the tables it stands in for itself. The names of those that did not load, each
    // followed by a space: "" when every one did.
    std::string load_installed_files() const
    {
        std::string failed;
        for (const data_file_entry &file : data_file_list) {
            if (!fs::exists(edit_path(file.name)) && !fs::exists(raw_path(file.name))) continue;
            if (load_listed_data_file(file) != 0) failed += std::string(file.name) + ' ';
        }
        return failed;
    }

    // A data file written from a literal of the test source (already CP932).
    void write_edit_file(const char *name, const std::string &text) const { write_bytes(edit_path(name), text); }

    // Moves a file's time back, so that what is written next is plainly newer.
    static void age_file(const fs::path &path, int seconds)
    {
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(seconds));
    }
};

// A header with blocks of the given capacities, as load_data_file prepares it.
inline void prepare_header(data_file_header *head, int count, int size, std::uint32_t names = 4096,
                           std::uint32_t texts = 4096)
{
    init_data_file_header(head, count, size);
    head->info = allocate_zeroed_memory(head->info_size ? head->info_size : 1);
    head->name_capacity = names;
    head->text_capacity = texts;
    head->names = static_cast<char *>(allocate_zeroed_memory(names ? names : 1));
    head->texts = static_cast<char *>(allocate_zeroed_memory(texts ? texts : 1));
}

// Runs the line driver over a text (CP932 bytes); the last line read is left in line.
inline int parse_text(const std::string &text, data_file_header *head, data_line_parser parser,
                      std::string *line = nullptr)
{
    std::FILE *stream = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), stream);
    std::rewind(stream);
    char buffer[DATA_LINE_BUFFER_SIZE] = {};
    int result = parse_data_file(stream, buffer, head, parser);
    std::fclose(stream);
    if (line) *line = buffer;
    return result;
}

// Parses a text as load_data_file does: the header's own parser, then its record check.
inline int parse_like_loader(const std::string &text, data_file_header *head, std::string *line = nullptr)
{
    int result = parse_text(text, head, head->parse_line, line);
    if (result == 0 && head->check_records) result = head->check_records(head);
    return result;
}

// The fixture of a parse test: the header of one data file, made as load_data_file
// makes it, and texts parsed into it in memory. The header is freed after each test.
class data_file_parse_test : public ::testing::Test {
protected:
    data_file_header head{};

    void TearDown() override { free_data_file(&head); }

    // A fresh header (the one before freed) of count records of size bytes, with blocks
    // of the given capacities and the file's parser, codec and checks.
    void make_file_header(void (*install_hooks)(data_file_header *), int count, int size,
                          std::uint32_t names = 4096, std::uint32_t texts = 4096)
    {
        free_data_file(&head);
        prepare_header(&head, count, size, names, texts);
        install_hooks(&head);
    }

    // A whole text as the loader parses it; the last line read is left in line.
    int parse_file(const std::string &text, std::string *line = nullptr) { return parse_like_loader(text, &head, line); }

    // The lines of a file after its version line.
    int parse(const std::string &body) { return parse_file("V:0.4.1\n" + body); }
};

}  // namespace data_test
