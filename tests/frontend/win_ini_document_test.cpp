// Tests of the settings-file document: lookups as Windows does them (any case, blanks
// and quotes dropped), changes that keep every other line, and the file read and write.
#include "frontend/win/win_ini_document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

ini_document document_of(const char *text)
{
    ini_document doc;
    load_ini_text(&doc, text);
    return doc;
}

std::string value_of(const ini_document &doc, const char *section, const char *key)
{
    std::string value;
    return find_ini_value(doc, section, key, &value) ? value : "(missing)";
}

TEST(WinIniDocument, LooksUpValuesAsWindowsDoes)
{
    // The text mixes both line endings and puts blanks around a key, a value and a section name,
    // so each lookup below also tests how the line was taken apart.
    const ini_document doc = document_of(
        "; comment\r\n"
        "[Grimdel]\r\n"
        "  Graphics = 3  \r\n"
        "Sound=1\r\n"
        "sound=0\r\n"
        "Quoted=\"two words\"\r\n"
        "Empty=\r\n"
        "no equals sign\r\n"
        "[ Term-1 ]\n"
        "NumCols=40\n");
    EXPECT_EQ(value_of(doc, "Grimdel", "Graphics"), "3");
    EXPECT_EQ(value_of(doc, "GRIMDEL", "graphics"), "3");
    EXPECT_EQ(value_of(doc, "Grimdel", "Sound"), "1") << "the first of two lines wins";
    EXPECT_EQ(value_of(doc, "Grimdel", "Quoted"), "two words");
    EXPECT_EQ(value_of(doc, "Grimdel", "Empty"), "");
    EXPECT_EQ(value_of(doc, "Grimdel", "NumCols"), "(missing)") << "keys belong to their own section";
    // Found although the heading has blanks inside its brackets and its lines end in a bare line
    // feed.
    EXPECT_EQ(value_of(doc, "Term-1", "NumCols"), "40");
    EXPECT_EQ(value_of(doc, "Term-2", "NumCols"), "(missing)");
}

TEST(WinIniDocument, ChangesKeepEveryOtherLine)
{
    ini_document doc = document_of(
        "[Grimdel]\r\n"
        "; keep me\r\n"
        "Wizard=1\r\n"
        "Graphics=2\r\n"
        "\r\n"
        "[Term-0]\r\n"
        "NumCols=80\r\n");
    // The section is matched in any case, and the line is changed where it stands; the heading
    // keeps its own spelling.
    set_ini_value(&doc, "grimdel", "Graphics", "0");
    // A new key goes after the last key of its section and before the blank line that closes it,
    // so it does not drift towards the next heading.
    set_ini_value(&doc, "Grimdel", "Sound", "1");
    set_ini_value(&doc, "Term-0", "NumRows", "30");
    // A section that does not exist yet is added at the end, with a blank line before its heading.
    set_ini_value(&doc, "Term-3", "Visible", "1");
    EXPECT_EQ(format_ini_text(doc),
              "[Grimdel]\r\n"
              "; keep me\r\n"
              "Wizard=1\r\n"
              "Graphics=0\r\n"
              "Sound=1\r\n"
              "\r\n"
              "[Term-0]\r\n"
              "NumCols=80\r\n"
              "NumRows=30\r\n"
              "\r\n"
              "[Term-3]\r\n"
              "Visible=1\r\n");
}

TEST(WinIniDocument, AnEmptyDocumentGetsItsSections)
{
    ini_document doc;
    set_ini_value(&doc, "Grimdel", "Graphics", "2");
    set_ini_value(&doc, "Grimdel", "Bigtile", "0");
    // The first section of an empty document gets no blank line before it, and its keys stay in
    // the order they were set.
    EXPECT_EQ(format_ini_text(doc), "[Grimdel]\r\nGraphics=2\r\nBigtile=0\r\n");
}

class WinIniFile : public ::testing::Test {
protected:
    // Each test has a folder of its own, named by process and test, so TearDown can delete it
    // whole with any file left in it.
    fs::path folder = fs::temp_directory_path() /
                      ("tarnwelkin_win_ini_" + std::to_string(::getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path path = folder / "TARNWELKIN.INI";
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
    std::string contents() const
    {
        // Binary mode leaves the carriage returns in, so the tests can compare line endings
        // exactly.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(WinIniFile, AMissingFileIsAnEmptyDocument)
{
    // The document starts with a line in it, so the test shows that reading clears it and does not
    // merely leave it alone.
    ini_document doc = document_of("[x]\n");
    EXPECT_TRUE(read_ini_file(path.string().c_str(), &doc));
    EXPECT_TRUE(doc.lines.empty());
}

TEST_F(WinIniFile, WritesAndReadsBack)
{
    ini_document doc;
    set_ini_value(&doc, "Grimdel", "Graphics", "1");
    ASSERT_TRUE(write_ini_file(path.string().c_str(), doc));
    EXPECT_EQ(contents(), "[Grimdel]\r\nGraphics=1\r\n");
    EXPECT_FALSE(fs::exists(path.string() + ".new")) << "the temporary file is gone";

    set_ini_value(&doc, "Grimdel", "Graphics", "3");
    ASSERT_TRUE(write_ini_file(path.string().c_str(), doc)) << "an existing file is replaced";
    ini_document again;
    // Reads into a second document, so that the value can only have come from the file.
    ASSERT_TRUE(read_ini_file(path.string().c_str(), &again));
    EXPECT_EQ(value_of(again, "Grimdel", "Graphics"), "3");
}

TEST_F(WinIniFile, AnOversizedFileIsNotRead)
{
    {
        // The stream lives in a block of its own, so it is flushed and closed before the file is
        // read.
        std::ofstream out(path, std::ios::binary);
        // The two lines alone put the size 23 bytes over the limit. They are valid, so a reader
        // that took just the start of the file would leave lines behind and fail the last check.
        out << "[Grimdel]\r\nGraphics=1\r\n" << std::string(INI_FILE_SIZE_LIMIT, ';');
    }
    ini_document doc = document_of("[x]\n");
    EXPECT_FALSE(read_ini_file(path.string().c_str(), &doc));
    EXPECT_TRUE(doc.lines.empty());
}

TEST_F(WinIniFile, AFolderInTheWayFailsTheWrite)
{
    // A folder with the file's own name cannot be replaced by a file, which makes the write fail
    // on purpose.
    fs::create_directories(path);
    ini_document doc;
    set_ini_value(&doc, "Grimdel", "Graphics", "1");
    EXPECT_FALSE(write_ini_file(path.string().c_str(), doc));
    // A failed write must take its temporary file away as well.
    EXPECT_FALSE(fs::exists(path.string() + ".new"));
}

}  // namespace
