// Tests of the gap text buffer the squelch menus build their lines in.
#include <gtest/gtest.h>

#include <string>

#include "core/text_buffer.h"

namespace {

std::string text_of(const text_buffer &buffer)
{
    // Larger than any text the tests build, so the bounded copy does not cut what they compare.
    char out[256];
    copy_text_buffer_out(&buffer, out, sizeof out);
    return out;
}

}  // namespace

TEST(TextBuffer, InsertStopsWhenTheGapRunsOut)
{
    text_buffer buffer;
    // One of the eight bytes is kept back, so the capacity is 7, and the five letters leave a gap
    // of 2: of "fghij" just 'f' and 'g' go in.
    init_text_buffer(&buffer, "abcde", 8);
    EXPECT_EQ(buffer.cursor, 5u);
    EXPECT_EQ(buffer.gap, 2u);
    EXPECT_EQ(buffer.capacity, 7u);

    EXPECT_EQ(insert_text_in_text_buffer(&buffer, "fghij", -1), 2);
    EXPECT_EQ(text_of(buffer), "abcdefg");
    EXPECT_EQ(insert_char_in_text_buffer(&buffer, 'z'), 0);
    EXPECT_EQ(insert_text_in_text_buffer(&buffer, "z", -1), 0);
    EXPECT_EQ(text_of(buffer), "abcdefg");
    free_text_buffer(&buffer);
}

TEST(TextBuffer, MaxLimitsTheBytesStored)
{
    text_buffer buffer;
    init_text_buffer(&buffer, nullptr, 100);
    EXPECT_EQ(buffer.gap, 99u);
    // A maximum of -1 takes the whole text, and the result is the number of bytes stored. The
    // inserts store 4, 3, 0 and 1 bytes, which moves the cursor to 8 and cuts the gap from 99 to
    // 91.
    EXPECT_EQ(insert_text_in_text_buffer(&buffer, "[ ] ", -1), 4);
    EXPECT_EQ(insert_text_in_text_buffer(&buffer, "swords", 3), 3);
    EXPECT_EQ(insert_text_in_text_buffer(&buffer, "xyz", 0), 0);
    EXPECT_EQ(insert_char_in_text_buffer(&buffer, '!'), 1);
    EXPECT_EQ(text_of(buffer), "[ ] swo!");
    EXPECT_EQ(buffer.cursor, 8u);
    EXPECT_EQ(buffer.gap, 91u);
    free_text_buffer(&buffer);
}

TEST(TextBuffer, DoubleByteCharactersAreNeverSplit)
{
    text_buffer buffer;
    init_text_buffer(&buffer, "abcdef", 8);   // one byte of room left
    EXPECT_EQ(insert_text_in_text_buffer(&buffer, "表", -1), 0);
    // The 'x' uses the last free byte and the pair after it is dropped whole, so a partial insert
    // ends between characters.
    EXPECT_EQ(insert_text_in_text_buffer(&buffer, "x表", -1), 1);
    EXPECT_EQ(text_of(buffer), "abcdefx");
    free_text_buffer(&buffer);

    init_text_buffer(&buffer, "", 8);
    EXPECT_EQ(insert_text_in_text_buffer(&buffer, "剣と盾", 3), 2);   // max falls inside "と"
    EXPECT_EQ(text_of(buffer), "剣");
    free_text_buffer(&buffer);

    init_text_buffer(&buffer, "ab表", 4);   // too long for the room: cut before the pair
    EXPECT_EQ(text_of(buffer), "ab");
    EXPECT_EQ(buffer.gap, 1u);
    free_text_buffer(&buffer);
}

TEST(TextBuffer, CopyOutIsBoundedAndWhole)
{
    text_buffer buffer;
    init_text_buffer(&buffer, "a表b", 16);
    char out[8] = "unset";
    // With a size of 0 there is no room even for the terminator, so the output is left untouched.
    copy_text_buffer_out(&buffer, out, 0);
    EXPECT_STREQ(out, "unset");
    // The size counts the terminator: 3 leaves two bytes, enough for 'a' and half of "表", so the
    // pair is left out. A size of 4 holds it.
    copy_text_buffer_out(&buffer, out, 3);
    EXPECT_STREQ(out, "a");
    copy_text_buffer_out(&buffer, out, 4);
    EXPECT_STREQ(out, "a表");
    copy_text_buffer_out(&buffer, out, 1);
    EXPECT_STREQ(out, "");
    free_text_buffer(&buffer);
    free_text_buffer(&buffer);   // a second free finds nothing to free
    free_text_buffer(nullptr);
    // A freed buffer still reads as an empty text.
    EXPECT_EQ(text_of(buffer), "");
}
