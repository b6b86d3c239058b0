// Tests of the file routines: path joining on the platform separator and the checked
// join for outside names, the Shift-JIS line reader, temporary files, delete, rename
// and replace results, descriptor I/O and the cache date test. Each test works in a
// fresh folder of its own under the temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/files.h"

namespace {

namespace fs = std::filesystem;

const std::string SEP(1, PATH_SEPARATOR);

// One result of read_text_line with the text it left in the buffer.
struct read_step { int result; std::string text; };
bool operator==(const read_step &a, const read_step &b) { return a.result == b.result && a.text == b.text; }
std::ostream &operator<<(std::ostream &out, const read_step &s) { return out << "{" << s.result << ", \"" << s.text << "\"}"; }

class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tarnwelkin-files-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder = name.data();
        const char *tmpdir = std::getenv("TMPDIR");
        had_tmpdir = tmpdir != nullptr;
        if (had_tmpdir)
            saved_tmpdir = tmpdir;
    }
    void TearDown() override
    {
        if (had_tmpdir)
            setenv("TMPDIR", saved_tmpdir.c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string path(const std::string &file) const { return folder + "/" + file; }
    void write_bytes(const std::string &file, const std::string &bytes) const
    {
        std::ofstream out(path(file), std::ios::binary);
        out << bytes;
    }
    std::string read_bytes(const std::string &file) const
    {
        std::ifstream in(path(file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Every result and line read_text_line gives for the file, until the end.
    std::vector<read_step> read_all_lines(const std::string &bytes, std::size_t size = 1024)
    {
        write_bytes("lines.txt", bytes);
        std::FILE *stream = open_text_file(path("lines.txt").c_str(), "r");
        EXPECT_NE(stream, nullptr);
        std::vector<read_step> steps;
        std::vector<char> buffer(size + 1, 'x');
        for (int guard = 0; stream && guard < 100; guard++) {
            int result = read_text_line(stream, buffer.data(), size);
            steps.push_back({result, buffer.data()});
            if (result == TEXT_LINE_END)
                break;
        }
        close_text_file(stream);
        return steps;
    }

    std::string folder;
    bool had_tmpdir = false;
    std::string saved_tmpdir;
};

TEST_F(Files, JoinPathUsesThePlatformSeparator)
{
    struct join_case { const char *folder; std::string file; std::string expected; };
    const join_case cases[] = {
        {"lib", "PLAYER", "lib" + SEP + "PLAYER"},
        {nullptr, "PLAYER", "PLAYER"},
        {"", "PLAYER", "PLAYER"},
        {"lib", SEP + "abs" + SEP + "x", SEP + "abs" + SEP + "x"},
        {"lib", "~name", "~name"},
    };
    char buffer[PATH_NAME_SIZE];
    for (const join_case &c : cases) {
        EXPECT_EQ(join_path(buffer, sizeof buffer, c.folder, c.file.c_str()), 0);
        EXPECT_EQ(std::string(buffer), c.expected);
    }
    std::string save_folder = "lib" + SEP + "save";
    EXPECT_EQ(join_path(buffer, sizeof buffer, save_folder.c_str(), "PLAYER"), 0);
    EXPECT_EQ(std::string(buffer), "lib" + SEP + "save" + SEP + "PLAYER");

    // A joined path that does not fit is refused whole, never cut into another name.
    char small[12];
    EXPECT_EQ(join_path(small, sizeof small, "abcde", "fghij"), 0);   // 11 bytes fit
    EXPECT_EQ(join_path(small, sizeof small, "abcde", "fghijk"), -1);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(join_path(small, sizeof small, "", "0123456789ab"), -1);
    EXPECT_STREQ(small, "");
}

TEST_F(Files, CheckedJoinRefusesNamesThatLeaveTheFolder)
{
    const char *refused[] = {
        "", "..", ".", "...", ". .", ".. ", "../save/PLAYER", "..\\save\\PLAYER", "a/b", "a\\b",
        "/etc/passwd", "\\windows", "C:boot.ini", "C:\\x", "file:stream", "~", "~root",
        "\x81/x",   // a first byte that makes no pair with '/' hides nothing
    };
    char buffer[PATH_NAME_SIZE];
    for (const char *name : refused) {
        std::strcpy(buffer, "old");
        EXPECT_EQ(join_checked_path(buffer, sizeof buffer, "user", name), -1) << name;
        EXPECT_STREQ(buffer, "") << name;
        EXPECT_FALSE(is_plain_file_name(name)) << name;
    }
    EXPECT_FALSE(is_plain_file_name(nullptr));

    // "表" and "ソ" end in the byte of '\' and are still plain names.
    const char *accepted[] = {"dump.txt", "a..b", ".hidden", "表.txt", "ソード", "name~", "ｱｲｳ"};
    for (const char *name : accepted) {
        EXPECT_TRUE(is_plain_file_name(name)) << name;
        EXPECT_EQ(join_checked_path(buffer, sizeof buffer, "user", name), 0) << name;
        EXPECT_EQ(std::string(buffer), "user" + SEP + name);
    }
}

TEST_F(Files, ResolvedNamesAreNeverCut)
{
    std::string longest(PATH_NAME_SIZE - 1, 'a');
    char buffer[PATH_NAME_SIZE + 10];
    EXPECT_EQ(resolve_path_name(buffer, sizeof buffer, longest.c_str()), 0);
    EXPECT_EQ(std::string(buffer), longest);
    std::string too_long(PATH_NAME_SIZE, 'a');
    EXPECT_EQ(resolve_path_name(buffer, sizeof buffer, too_long.c_str()), -1);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(resolve_path_name(buffer, 4, "abcd"), -1);
    EXPECT_EQ(resolve_path_name(buffer, 5, "abcd"), 0);

    // A too-long name reaches no file at all.
    EXPECT_EQ(open_text_file((folder + "/" + std::string(PATH_NAME_SIZE, 'b')).c_str(), "w"), nullptr);
}

TEST_F(Files, LinesAtTheLengthLimit)
{
    const std::string a1022(1022, 'a'), a1023(1023, 'a'), a1024(1024, 'a');
    EXPECT_EQ(read_all_lines(a1022 + "\nnext\n"),
              (std::vector<read_step>{{TEXT_LINE_READ, a1022}, {TEXT_LINE_READ, "next"}, {TEXT_LINE_END, ""}}));
    // The part that fitted is kept and the rest of the line follows as the next read.
    EXPECT_EQ(read_all_lines(a1023 + "\nnext\n"),
              (std::vector<read_step>{{TEXT_LINE_TOO_LONG, a1023}, {TEXT_LINE_READ, ""},
                                      {TEXT_LINE_READ, "next"}, {TEXT_LINE_END, ""}}));
    EXPECT_EQ(read_all_lines(a1024 + "\n"),
              (std::vector<read_step>{{TEXT_LINE_TOO_LONG, a1023}, {TEXT_LINE_READ, "a"}, {TEXT_LINE_END, ""}}));
    // A larger buffer does not raise the limit; a smaller one lowers it.
    EXPECT_EQ(read_all_lines(a1023 + "\n", 4096).front().result, TEXT_LINE_TOO_LONG);
    EXPECT_EQ(read_all_lines("abcdefghij\n", 8),
              (std::vector<read_step>{{TEXT_LINE_TOO_LONG, "abcdefg"}, {TEXT_LINE_READ, "hij"}, {TEXT_LINE_END, ""}}));
}

TEST_F(Files, ShiftJisPairsAreNeverSplit)
{
    const std::string pair = "表";   // 0x95 0x5C
    ASSERT_EQ(pair.size(), 2u);
    // One byte of room left: the pair waits for the next read.
    const std::string a1020(1020, 'a'), a1021(1021, 'a'), a1022(1022, 'a');
    EXPECT_EQ(read_all_lines(a1022 + pair + "z\n"),
              (std::vector<read_step>{{TEXT_LINE_TOO_LONG, a1022}, {TEXT_LINE_READ, pair + "z"}, {TEXT_LINE_END, ""}}));
    // Two bytes of room: the pair goes in whole, and the line is then too long.
    EXPECT_EQ(read_all_lines(a1021 + pair + "z\n"),
              (std::vector<read_step>{{TEXT_LINE_TOO_LONG, a1021 + pair}, {TEXT_LINE_READ, "z"}, {TEXT_LINE_END, ""}}));
    EXPECT_EQ(read_all_lines(a1020 + pair + "\n"),
              (std::vector<read_step>{{TEXT_LINE_READ, a1020 + pair}, {TEXT_LINE_END, ""}}));
    // The second byte is never taken for a control byte or a separator of its own.
    EXPECT_EQ(read_all_lines("能力" + pair + "\n"),
              (std::vector<read_step>{{TEXT_LINE_READ, "能力" + pair}, {TEXT_LINE_END, ""}}));

}

TEST_F(Files, AFirstByteWithoutItsSecondByteIsDropped)
{
    // Before a newline: the newline still ends the line, and the next line is whole.
    EXPECT_EQ(read_all_lines("abc\x88\nN:2:next\n"),
              (std::vector<read_step>{{TEXT_LINE_READ, "abc"}, {TEXT_LINE_READ, "N:2:next"}, {TEXT_LINE_END, ""}}));
    EXPECT_EQ(read_all_lines("\x88\n\x88\r\nz\n"),
              (std::vector<read_step>{{TEXT_LINE_READ, ""}, {TEXT_LINE_READ, ""}, {TEXT_LINE_READ, "z"},
                                      {TEXT_LINE_END, ""}}));
    // Before a tab or another control byte, which keep their meaning.
    EXPECT_EQ(read_all_lines("ab\x88\tc\x81\x01" "d\n"),
              (std::vector<read_step>{{TEXT_LINE_READ, "ab      cd"}, {TEXT_LINE_END, ""}}));
    // At the end of the file: the last line is kept without it.
    EXPECT_EQ(read_all_lines("ok\nabc\x88"),
              (std::vector<read_step>{{TEXT_LINE_READ, "ok"}, {TEXT_LINE_READ, "abc"}, {TEXT_LINE_END, ""}}));
    EXPECT_EQ(read_all_lines("\x88"), (std::vector<read_step>{{TEXT_LINE_END, ""}}));
}

TEST_F(Files, TabsCarriageReturnsAndControlBytes)
{
    EXPECT_EQ(read_all_lines("abcde\tX\n\tY\nabcdefgh\tZ\n"),
              (std::vector<read_step>{{TEXT_LINE_READ, "abcde   X"}, {TEXT_LINE_READ, "        Y"},
                                      {TEXT_LINE_READ, "abcdefgh        Z"}, {TEXT_LINE_END, ""}}));
    EXPECT_EQ(read_all_lines("one\r\ntwo\r\n\r\n"),
              (std::vector<read_step>{{TEXT_LINE_READ, "one"}, {TEXT_LINE_READ, "two"}, {TEXT_LINE_READ, ""},
                                      {TEXT_LINE_END, ""}}));
    // Control bytes, DEL and the unused high bytes go; half-width katakana stays.
    EXPECT_EQ(read_all_lines("a\x01" "b\x7f" "c\x80\xfd\xff" "d\xb1\xdf\n"),
              (std::vector<read_step>{{TEXT_LINE_READ, "abcd\xb1\xdf"}, {TEXT_LINE_END, ""}}));
    // A last line without its newline is still a line.
    EXPECT_EQ(read_all_lines("first\nlast"),
              (std::vector<read_step>{{TEXT_LINE_READ, "first"}, {TEXT_LINE_READ, "last"}, {TEXT_LINE_END, ""}}));
    EXPECT_EQ(read_all_lines(""), (std::vector<read_step>{{TEXT_LINE_END, ""}}));

    // A tab that would reach the limit starts the next read instead.
    EXPECT_EQ(read_all_lines("abcdefghi\tZ\n", 16),
              (std::vector<read_step>{{TEXT_LINE_TOO_LONG, "abcdefghi"}, {TEXT_LINE_READ, "        Z"},
                                      {TEXT_LINE_END, ""}}));

    char buffer[4] = "xyz";
    EXPECT_EQ(read_text_line(nullptr, buffer, sizeof buffer), TEXT_LINE_END);
    EXPECT_STREQ(buffer, "");
}

TEST_F(Files, LongLinesCanBeCopiedInPieces)
{
    std::string line;
    for (int i = 0; i < 700; i++)
        line += (i % 3 == 0) ? "表" : "x";
    const std::string text = "short\n" + line + "\n" + std::string(1023, 'q') + "\nend\n";
    write_bytes("long.txt", text);

    std::FILE *stream = open_text_file(path("long.txt").c_str(), "r");
    ASSERT_NE(stream, nullptr);
    std::string copy;
    char buffer[1024];
    int result;
    while ((result = read_text_line(stream, buffer, sizeof buffer)) != TEXT_LINE_END) {
        copy += buffer;
        if (result == TEXT_LINE_READ)
            copy += "\n";
    }
    close_text_file(stream);
    EXPECT_EQ(copy, text);
}

TEST_F(Files, TemporaryFilesAreFreshAndPrivate)
{
    setenv("TMPDIR", folder.c_str(), 1);
    char first[PATH_NAME_SIZE], second[PATH_NAME_SIZE];
    ASSERT_EQ(make_temp_name(first, sizeof first), 0);
    ASSERT_EQ(make_temp_name(second, sizeof second), 0);
    EXPECT_STRNE(first, second);
    EXPECT_EQ(std::string(first).rfind(folder + SEP, 0), 0u) << first;
    // The name is taken: the file exists, empty and for the owner only.
    EXPECT_TRUE(fs::is_regular_file(first));
    EXPECT_EQ(fs::file_size(first), 0u);
#ifndef _WIN32   // Windows keeps no permissions for a group or for others
    EXPECT_EQ(fs::status(first).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
#endif

    char name[PATH_NAME_SIZE];
    std::FILE *stream = create_temp_text_file(name, sizeof name);
    ASSERT_NE(stream, nullptr);
    std::fputs("memo\n", stream);
    EXPECT_EQ(close_text_file(stream), 0);
    EXPECT_EQ(std::string(name).rfind(folder + SEP, 0), 0u) << name;
    std::ifstream in(name);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "memo");

    // No name can be made in a missing folder, nor in a buffer too small for it.
    char small[8];
    EXPECT_EQ(make_temp_name(small, sizeof small), -1);
    setenv("TMPDIR", path("missing").c_str(), 1);
    EXPECT_EQ(make_temp_name(first, sizeof first), -1);
    EXPECT_EQ(create_temp_text_file(name, sizeof name), nullptr);
    EXPECT_STREQ(name, "");
}

TEST_F(Files, DeleteRenameAndReplaceReportFailures)
{
    EXPECT_EQ(delete_file(path("missing").c_str()), -1);
    EXPECT_EQ(rename_file(path("missing").c_str(), path("other").c_str()), -1);

    write_bytes("a", "first");
    EXPECT_EQ(rename_file(path("a").c_str(), path("no-folder/a").c_str()), -1);
    EXPECT_EQ(read_bytes("a"), "first");
    EXPECT_EQ(rename_file(path("a").c_str(), path("b").c_str()), 0);
    EXPECT_FALSE(fs::exists(path("a")));
    EXPECT_EQ(read_bytes("b"), "first");

    // The savefile writer's step: the new file takes the place of the old one.
    write_bytes("new", "second");
    EXPECT_EQ(replace_file(path("new").c_str(), path("b").c_str()), 0);
    EXPECT_EQ(read_bytes("b"), "second");
    EXPECT_FALSE(fs::exists(path("new")));
    // Without a source the target is left alone.
    EXPECT_EQ(replace_file(path("new").c_str(), path("b").c_str()), -1);
    EXPECT_EQ(read_bytes("b"), "second");
    EXPECT_EQ(replace_file(path("b").c_str(), path("b").c_str()), 0);
    EXPECT_EQ(read_bytes("b"), "second");
    EXPECT_EQ(replace_file(path("b").c_str(), path("no-folder/b").c_str()), -1);
    EXPECT_EQ(read_bytes("b"), "second");

    EXPECT_EQ(delete_file(path("b").c_str()), 0);
    EXPECT_FALSE(fs::exists(path("b")));
    EXPECT_EQ(delete_file(std::string(PATH_NAME_SIZE, 'c').c_str()), -1);
}

TEST_F(Files, DescriptorsMoveBytesUntranslated)
{
    std::string data;
    for (int i = 0; i < 40000; i++)
        data += static_cast<char>((i * 7) & 0xFF);   // every byte, "\r\n" and ^Z among them
    int fd = create_file_descriptor(path("save.raw").c_str(), FILE_MODE_PRIVATE);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(lock_file_descriptor(fd, FILE_LOCK_WRITE), 0);
    EXPECT_EQ(write_file_descriptor(fd, data.data(), data.size()), 0);
    EXPECT_EQ(close_file_descriptor(fd), 0);
    EXPECT_EQ(fs::file_size(path("save.raw")), 40000u);
#ifndef _WIN32
    EXPECT_EQ(fs::status(path("save.raw")).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
#endif

    // Creation is exclusive.
    EXPECT_EQ(create_file_descriptor(path("save.raw").c_str(), FILE_MODE_SHARED), -1);
    EXPECT_EQ(create_file_descriptor(path("no-folder/x").c_str(), FILE_MODE_SHARED), -1);

    fd = open_file_descriptor(path("save.raw").c_str(), FILE_OPEN_READ);
    ASSERT_GE(fd, 0);
    std::string back(40000, '\0');
    EXPECT_EQ(read_file_descriptor(fd, &back[0], back.size()), 0);
    EXPECT_EQ(back, data);
    char byte_read;
    EXPECT_EQ(read_file_descriptor(fd, &byte_read, 1), 1);   // past the end

    EXPECT_EQ(seek_file_descriptor(fd, 16390), 0);
    char part[10];
    EXPECT_EQ(read_file_descriptor(fd, part, sizeof part), 0);
    EXPECT_EQ(std::string(part, sizeof part), data.substr(16390, 10));
    EXPECT_EQ(seek_file_descriptor(fd, -1), 1);
    // A read that runs past the end in its second chunk comes short.
    EXPECT_EQ(seek_file_descriptor(fd, 10000), 0);
    std::vector<char> rest(40000);
    EXPECT_EQ(read_file_descriptor(fd, rest.data(), rest.size()), 1);
    // Writing to a descriptor opened for reading goes short.
    EXPECT_EQ(write_file_descriptor(fd, "x", 1), 1);
    EXPECT_EQ(close_file_descriptor(fd), 0);

    fd = open_file_descriptor(path("save.raw").c_str(), FILE_OPEN_WRITE | FILE_OPEN_APPEND);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write_file_descriptor(fd, "tail", 4), 0);
    close_file_descriptor(fd);
    EXPECT_EQ(read_bytes("save.raw"), data + "tail");

    fd = open_file_descriptor(path("save.raw").c_str(), FILE_OPEN_READ_WRITE | FILE_OPEN_TRUNCATE);
    ASSERT_GE(fd, 0);
    close_file_descriptor(fd);
    EXPECT_EQ(fs::file_size(path("save.raw")), 0u);

    EXPECT_EQ(open_file_descriptor(path("missing").c_str(), FILE_OPEN_READ), -1);
}

TEST_F(Files, NegativeDescriptorsAreRefused)
{
    char buffer[4] = {};
    EXPECT_EQ(lock_file_descriptor(-1, FILE_LOCK_READ), -1);
    EXPECT_EQ(seek_file_descriptor(-1, 0), -1);
    EXPECT_EQ(read_file_descriptor(-1, buffer, sizeof buffer), -1);
    EXPECT_EQ(write_file_descriptor(-1, buffer, sizeof buffer), -1);
    EXPECT_EQ(close_file_descriptor(-1), -1);
    EXPECT_EQ(check_raw_file_date(-1, path("x.txt").c_str()), -1);
    EXPECT_EQ(close_text_file(nullptr), -1);
}

TEST_F(Files, CacheDateAgainstTheTextFile)
{
    write_bytes("k_info.raw", "cache");
    int fd = open_file_descriptor(path("k_info.raw").c_str(), FILE_OPEN_READ);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(check_raw_file_date(fd, path("k_info.txt").c_str()), 0);   // no text file

    const auto cache_time = fs::last_write_time(path("k_info.raw"));
    write_bytes("k_info.txt", "text");
    fs::last_write_time(path("k_info.txt"), cache_time - std::chrono::hours(1));
    EXPECT_EQ(check_raw_file_date(fd, path("k_info.txt").c_str()), 0);
    fs::last_write_time(path("k_info.txt"), cache_time);
    EXPECT_EQ(check_raw_file_date(fd, path("k_info.txt").c_str()), 0);
    fs::last_write_time(path("k_info.txt"), cache_time + std::chrono::hours(1));
    EXPECT_EQ(check_raw_file_date(fd, path("k_info.txt").c_str()), -1);
    close_file_descriptor(fd);
}

}  // namespace
