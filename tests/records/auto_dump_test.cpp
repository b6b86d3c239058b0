// Auto-dump sections: which sections a removal takes out and which files it leaves alone,
// that everything else is kept byte for byte, and the file names a dump refuses.
#include <gtest/gtest.h>

#include <string>

#include "core/files.h"
#include "records/auto_dump.h"
#include "support/records_test_support.h"

namespace {

using records_test::RecordsFixture;
namespace fs = std::filesystem;

// Adds nothing to the records fixture, whose user folder the tests fill and inspect.
class AutoDump : public RecordsFixture {};

// Builds the opening line of a section as the dump code must write and recognise it: marker, word,
// name and a newline. The name has to match for a removal to take the section.
std::string begin(const char *name) { return std::string(AUTO_DUMP_MARKER) + " begin " + name + "\n"; }
std::string end(const char *name) { return std::string(AUTO_DUMP_MARKER) + " end " + name + "\n"; }

// A section is taken out only when its begin line is followed by its own end line. A begin without
// an end, or with another section's mark in between, leaves the whole file as it was.
TEST_F(AutoDump, RemovalTakesOutEverySectionOfTheNameAndLeavesBrokenFilesAlone)
{
    const std::string mine = "# mine\nY:always_pickup\n";
    const std::string other = begin("Macro Dump") + "A:x\nP:y\n" + end("Macro Dump");
    const std::string options = begin("Options Dump") + "X:quick_messages\n" + end("Options Dump");
    const struct {
        const char *what;
        std::string before, after;
    } cases[] = {
        {"one section", mine + options + other, mine + other},
        {"two sections", options + mine + options, mine},
        {"another section only", mine + other, mine + other},
        {"a begin line without its end", mine + begin("Options Dump") + "X:a\n", mine + begin("Options Dump") + "X:a\n"},
        {"another section's mark inside", begin("Options Dump") + end("Macro Dump") + end("Options Dump") + mine,
         begin("Options Dump") + end("Macro Dump") + end("Options Dump") + mine},
        {"carriage returns and a last line without a newline", "a\r\n" + options + "tail",  "a\r\ntail"},
        {"a line longer than any line reader", std::string(5000, 'x') + "\n" + options + "\tend\n",
         std::string(5000, 'x') + "\n\tend\n"},
    };
    for (const auto &c : cases) {
        write_user_file("test.prf", c.before);
        const std::string path = user_file("test.prf").string();
        remove_auto_dump_section(path.c_str(), "Options Dump");
        // Compared as raw bytes, so a changed carriage return or an added final newline would
        // show.
        EXPECT_EQ(data_test::read_bytes(user_file("test.prf")), c.after) << c.what;
        // The file must also be alone in the folder: no temporary or backup copy may stay behind
        // after a removal.
        EXPECT_EQ(user_files(), std::vector<std::string>{"test.prf"}) << c.what;
    }
    // A missing file is nothing to remove.
    remove_auto_dump_section(user_file("none.prf").string().c_str(), "Options Dump");
    EXPECT_FALSE(fs::exists(user_file("none.prf")));
}

TEST_F(AutoDump, SectionStartsOnALineOfItsOwn)
{
    // The text has no final newline, so opening the section has to add one; otherwise the begin
    // mark would continue the option's line.
    write_user_file("test.prf", "Y:always_pickup");
    std::FILE *file = open_auto_dump_section("test.prf", "Colors");
    ASSERT_NE(file, nullptr);
    std::fputs("V:1:0x00:0xFF:0xFF:0xFF\n", file);
    EXPECT_EQ(close_auto_dump_section(file, "Colors"), 0);
    const std::string text = read_user_text("test.prf");
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(text.rfind("Y:always_pickup\n" + begin("Colors"), 0), 0u) << text;
    // The distance from the last end mark to the end of the text equals the mark's own length, so
    // nothing follows it.
    EXPECT_EQ(text.size() - text.rfind(end("Colors")), end("Colors").size());
}

TEST_F(AutoDump, NamesThatWouldLeaveTheUserFolderAreRefused)
{
    const char *const refused[] = {"", "../x.prf", "..", "sub/x.prf", "sub\\x.prf", "C:x.prf", "C:\\x.prf",
                                   "~x.prf", ". .", "/etc/passwd"};
    for (const char *name : refused) {
        // Filled beforehand, so the empty string found after the refusal must have been put there
        // by the call.
        char path[PATH_NAME_SIZE] = "untouched";
        EXPECT_EQ(make_user_file_path(path, sizeof path, name), -1) << name;
        EXPECT_STREQ(path, "") << name;
        EXPECT_EQ(open_auto_dump_section(name, "Colors"), nullptr) << name;
    }
    // Ten names, each refused by both functions, make 20 equal messages, which the log folds into
    // one with a count.
    EXPECT_EQ(last_message(), std::string(NOT_A_PLAIN_FILE_NAME_TEXT) + " <20x>");   // once for each try
    EXPECT_TRUE(user_files().empty());

    char path[PATH_NAME_SIZE];
    // Characters outside ASCII are allowed in a name.
    EXPECT_EQ(make_user_file_path(path, sizeof path, "ゴロウ.prf"), 0);
    EXPECT_EQ(fs::path(path).parent_path(), root / "user");
}

}  // namespace
