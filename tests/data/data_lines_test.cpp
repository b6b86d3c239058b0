// The rules the record-file parsers share: cutting a token out of a line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/data_lines.h"

namespace {

TEST(DataLines, ATokenIsCutAtACharacterBoundaryAndKeepsAStrayFirstByte)
{
    struct token_case {
        const char *what;
        std::string line;
        std::size_t span;   // bytes of the line that make the token
        std::size_t size;
        std::string token;
    };
    const token_case cases[] = {
        {"whole", "SLAY_EVIL | CURSED", 9, 64, "SLAY_EVIL"},
        {"cut to fit its terminator", "ABCDEFGH", 8, 5, "ABCD"},
        {"a pair that would not fit is left out", "AB\x88\x9f", 4, 4, "AB"},
        {"a pair that fits is kept", "AB\x88\x9f", 4, 5, "AB\x88\x9f"},
        {"a first byte whose second lies past the token", "ABC\x88|D", 4, 64, "ABC\x88"},
        {"empty", "|X", 0, 64, ""},
    };
    for (const token_case &c : cases) {
        SCOPED_TRACE(c.what);
        char token[64];
        std::memset(token, 'z', sizeof token);
        copy_data_token(token, c.size, c.line.data(), c.line.data() + c.span);
        EXPECT_EQ(std::string(token), c.token);
    }
}

}  // namespace
