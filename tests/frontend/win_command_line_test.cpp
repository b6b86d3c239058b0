// Tests of the savefile named on the Windows command line. Literals are Shift-JIS bytes.
#include "frontend/win/win_command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct command_line_case {
    const char *line;
    command_line_savefile result;
    const char *name;
};

TEST(WinCommandLine, FindsTheSavefileName)
{
    const command_line_case cases[] = {
        {"", command_line_empty, ""},
        {"   ", command_line_empty, ""},
        {"\"\"", command_line_empty, ""},
        {"save\\PLAYER", command_line_named, "save\\PLAYER"},
        {"save\\PLAYER -n more words", command_line_named, "save\\PLAYER"},
        {"  save\\PLAYER\tmore", command_line_named, "save\\PLAYER"},
        // Windows quotes a path with blanks in it.
        {"\"C:\\My Games\\save\\PLAYER\"", command_line_named, "C:\\My Games\\save\\PLAYER"},
        {"\"C:\\My Games\\x\" trailing", command_line_named, "C:\\My Games\\x"},
        {"\"C:\\unclosed quote", command_line_named, "C:\\unclosed quote"},
        // "表" and "ソ" end in the byte of '\'; a pair is never taken apart.
        {"C:\\表\\ソ save", command_line_named, "C:\\表\\ソ"},
    };
    for (const command_line_case &c : cases) {
        char buffer[1024] = "junk";
        EXPECT_EQ(find_command_line_savefile(c.line, buffer, sizeof buffer), c.result) << c.line;
        EXPECT_STREQ(buffer, c.name) << c.line;
    }
    char buffer[8] = "junk";
    EXPECT_EQ(find_command_line_savefile(nullptr, buffer, sizeof buffer), command_line_empty);
    EXPECT_STREQ(buffer, "");
}

TEST(WinCommandLine, ANameTooLongIsNeverCutToAnotherName)
{
    const std::string name(1024, 'a');
    char buffer[1024];
    EXPECT_EQ(find_command_line_savefile(name.c_str(), buffer, sizeof buffer), command_line_too_long);
    EXPECT_EQ(std::string(buffer).size(), 1023u);

    // Cut short, the buffer never ends in half a character.
    char small[4];
    EXPECT_EQ(find_command_line_savefile("aaア", small, sizeof small), command_line_too_long);
    EXPECT_STREQ(small, "aa");
    EXPECT_EQ(find_command_line_savefile("aaa", small, sizeof small), command_line_named);
}

}  // namespace
