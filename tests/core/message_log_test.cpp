// Tests of the message log: repeat counts, text sharing, the slot ring and the text
// ring that is reclaimed 8 KB at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "core/core_state.h"
#include "core/message_log.h"
#include "core/string_routines.h"

namespace {

struct MessageLog : ::testing::Test {
    void SetUp() override { allocate_message_log(); }
    void TearDown() override { release_message_log(); }

    // Every held entry's text, newest first.
    static std::deque<std::string> held_texts()
    {
        std::deque<std::string> texts;
        for (int age = 0; age < count_messages(); age++) texts.push_back(fetch_message_text(age));
        return texts;
    }
};

std::string numbered_text(int n, std::size_t length)
{
    std::string text = "message " + std::to_string(n) + " ";
    text.resize(length, static_cast<char>('a' + n % 26));
    return text;
}

TEST(MessageLogBeforeAllocation, ReadsAsEmptyAndIgnoresLogging)
{
    log_message("誰もいない。", 0);
    EXPECT_EQ(count_messages(), 0);
    EXPECT_STREQ(fetch_message_text(0), "");
    EXPECT_EQ(fetch_message_type(0), 0);
}

TEST_F(MessageLog, SameTextTwiceInARowRaisesTheRepeatCount)
{
    log_message("扉が開いた。", MESSAGE_OPENDOOR);
    log_message("扉が開いた。", MESSAGE_PLAIN);
    EXPECT_EQ(count_messages(), 1);
    EXPECT_STREQ(fetch_message_text(0), "扉が開いた。 <2x>");
    EXPECT_EQ(fetch_message_type(0), MESSAGE_OPENDOOR);   // the first type stays
    log_message("扉が開いた。", MESSAGE_PLAIN);
    EXPECT_STREQ(fetch_message_text(0), "扉が開いた。 <3x>");
}

TEST_F(MessageLog, RepeatCountStopsAt65535)
{
    struct repeat_case {
        int times;
        const char *text;
    } cases[] = {
        {1, "扉が開いた。"},
        {65534, "扉が開いた。 <65534x>"},
        {65535, "扉が開いた。 <65535x>"},
        {65536, "扉が開いた。 <65535x>"},
        {70000, "扉が開いた。 <65535x>"},
    };
    for (const repeat_case &c : cases) {
        SCOPED_TRACE(c.times);
        release_message_log();
        allocate_message_log();
        for (int i = 0; i < c.times; i++) log_message("扉が開いた。", MESSAGE_PLAIN);
        EXPECT_EQ(count_messages(), 1);
        EXPECT_STREQ(fetch_message_text(0), c.text);
    }
}

TEST_F(MessageLog, AgesCountBackFromTheNewest)
{
    log_message("一", 1);
    log_message("二", 2);
    log_message("三", 3);
    ASSERT_EQ(count_messages(), 3);
    EXPECT_STREQ(fetch_message_text(0), "三");
    EXPECT_STREQ(fetch_message_text(2), "一");
    EXPECT_EQ(fetch_message_type(1), 2);
    EXPECT_EQ(find_message_slot(0), 2);
    EXPECT_EQ(find_message_slot(2), 0);
    for (int bad_age : {-1, 3, 5000}) {
        EXPECT_STREQ(fetch_message_text(bad_age), "") << bad_age;
        EXPECT_EQ(fetch_message_type(bad_age), 0) << bad_age;
    }
}

TEST_F(MessageLog, NullAndOverlongTextsAreNotLogged)
{
    log_message(nullptr, 0);
    log_message(std::string(8192, 'x').c_str(), 0);
    EXPECT_EQ(count_messages(), 0);
    std::string longest(8191, 'y');
    log_message(longest.c_str(), 0);
    ASSERT_EQ(count_messages(), 1);
    EXPECT_EQ(fetch_message_text(0), longest);
}

TEST_F(MessageLog, HoldsAtMost2047Entries)
{
    for (int i = 0; i < 2048; i++) log_message(("m" + std::to_string(i)).c_str(), 0);
    EXPECT_EQ(count_messages(), 2047);
    EXPECT_STREQ(fetch_message_text(2046), "m1");   // the first one is gone
    EXPECT_STREQ(fetch_message_text(0), "m2047");
    for (int i = 2048; i < 5000; i++) log_message(("m" + std::to_string(i)).c_str(), 0);
    EXPECT_EQ(count_messages(), 2047);
    EXPECT_STREQ(fetch_message_text(2046), "m2953");
}

// Texts of 1000 bytes with their terminators: 32 fill the ring to 32000; the 33rd goes
// to the start of the ring and reclaims the first 8 KB, dropping the nine entries whose
// texts started at 0, 1000, ... 8000.
TEST_F(MessageLog, FullTextRingIsReclaimedEightKilobytesAtATime)
{
    for (int i = 0; i < 32; i++) log_message(numbered_text(i, 999).c_str(), 0);
    EXPECT_EQ(count_messages(), 32);
    log_message(numbered_text(32, 999).c_str(), 0);
    EXPECT_EQ(count_messages(), 24);
    EXPECT_EQ(fetch_message_text(23), numbered_text(9, 999));

    // The next chunk is taken only when a text would pass the end of the free zone at
    // 8192: seven more texts fit (up to 8000); the eighth reclaims 8192..16383, where the
    // texts of entries 9 to 16 lie.
    for (int i = 33; i < 40; i++) log_message(numbered_text(i, 999).c_str(), 0);
    EXPECT_EQ(count_messages(), 31);
    log_message(numbered_text(40, 999).c_str(), 0);
    EXPECT_EQ(count_messages(), 24);
    EXPECT_EQ(fetch_message_text(23), numbered_text(17, 999));
}

TEST_F(MessageLog, HeldTextsStayIntactWhileTheRingTurnsOver)
{
    // Mixed lengths, with repeats of recent texts so that shared texts are reclaimed too.
    std::deque<std::string> expected;
    for (int i = 0; i < 3000; i++) {
        std::string text = (i % 7 == 3 && !expected.empty() && expected.size() > 10)
                               ? expected[5]
                               : numbered_text(i, 20 + (i * 37) % 900);
        log_message(text.c_str(), 0);
        expected.push_front(text);
        if (expected.size() > 2047) expected.pop_back();
        int held = count_messages();
        ASSERT_LE(held, 2047);
        ASSERT_GT(held, 0);
        if (i % 50 == 0 || i > 2990) {
            std::deque<std::string> got = held_texts();
            ASSERT_LE(got.size(), expected.size());
            for (std::size_t age = 0; age < got.size(); age++) ASSERT_EQ(got[age], expected[age]) << "step " << i << " age " << age;
        }
    }
}

TEST_F(MessageLog, RecentEqualTextIsShared)
{
    for (int i = 0; i < 8; i++) log_message(("filler " + std::to_string(i)).c_str(), 0);
    log_message("矢が当たった。", MESSAGE_HIT);
    log_message("矢は外れた。", MESSAGE_MISS);
    std::uint16_t head = message_log.text_head;
    log_message("矢が当たった。", MESSAGE_SHOOT);
    EXPECT_EQ(count_messages(), 11);
    EXPECT_EQ(message_log.text_head, head);   // nothing written
    EXPECT_EQ(message_log.text_offsets[find_message_slot(0)], message_log.text_offsets[find_message_slot(2)]);
    EXPECT_STREQ(fetch_message_text(0), "矢が当たった。");
    EXPECT_EQ(fetch_message_type(0), MESSAGE_SHOOT);
    EXPECT_EQ(fetch_message_type(2), MESSAGE_HIT);
}

// Only a quarter of the entries held (at most 32) are searched, and only texts written
// less than 8 KB ago.
TEST_F(MessageLog, SharingLooksBackOnlySoFar)
{
    struct share_case {
        const char *what;
        int fillers;           // short entries logged first
        int between;           // entries between the two equal texts
        std::size_t between_length;
        bool shared;
    };
    const share_case cases[] = {
        {"A, B, A in a small log: nothing to search", 0, 1, 5, false},
        {"within a quarter of the entries", 40, 9, 10, true},
        {"beyond a quarter of the entries", 0, 9, 10, false},
        {"more than 8 KB of text ago", 40, 9, 1000, false},
        {"beyond 32 entries back", 200, 40, 10, false},
    };
    for (const share_case &c : cases) {
        allocate_message_log();
        for (int i = 0; i < c.fillers; i++) log_message(("filler " + std::to_string(i)).c_str(), 0);
        log_message("同じ文", 0);
        for (int i = 0; i < c.between; i++) log_message(numbered_text(i, c.between_length).c_str(), 0);
        std::uint16_t head = message_log.text_head;
        log_message("同じ文", 0);
        EXPECT_EQ(message_log.text_head == head, c.shared) << c.what;
        EXPECT_STREQ(fetch_message_text(0), "同じ文") << c.what;
        EXPECT_STREQ(fetch_message_text(c.between + 1), "同じ文") << c.what;
    }
}

TEST_F(MessageLog, RepeatedLongTextIsCutAtACharacterBoundary)
{
    std::string text;
    text += 'a';
    while (text.size() < 1500) text += "表";   // odd start: a byte cut at 1023 would split a pair
    log_message(text.c_str(), 0);
    log_message(text.c_str(), 0);
    const char *shown = fetch_message_text(0);
    std::size_t length = std::strlen(shown);
    EXPECT_LE(length, 1023u);
    EXPECT_EQ(std::string(shown, length), text.substr(0, length));
    std::size_t i = 0;
    while (i < length) i += is_sjis_lead_byte(static_cast<unsigned char>(shown[i])) ? 2 : 1;
    EXPECT_EQ(i, length) << "the text ends inside a pair";
}

TEST_F(MessageLog, TypeColours)
{
    log_message("炎に包まれた！", 5);
    EXPECT_EQ(look_up_type_color(5), 1);   // white at first
    EXPECT_EQ(set_message_type_color(5, 4), 0);
    EXPECT_EQ(look_up_type_color(5), 4);
    EXPECT_EQ(fetch_message_color(0), 4);
    EXPECT_EQ(set_message_type_color(29, 0), 0);
    EXPECT_EQ(look_up_type_color(29), 1);   // 0 in the table reads as white
    EXPECT_EQ(set_message_type_color(30, 4), 1);
    EXPECT_EQ(set_message_type_color(-1, 4), 1);
    EXPECT_EQ(look_up_type_color(30), 1);
    EXPECT_EQ(fetch_message_color(7), 1);   // a bad age: type 0
}

// The savefile keeps the log by reading it from the oldest entry and logging the texts
// again; repeat counts come back through the repeated logging of the same text.
TEST_F(MessageLog, ReadingFromTheOldestAndLoggingAgainGivesTheSameLog)
{
    for (int i = 0; i < 100; i++) log_message(numbered_text(i, 10 + i % 40).c_str(), i % 30);
    std::deque<std::string> before = held_texts();
    std::deque<std::pair<std::string, int>> saved;
    for (int age = count_messages() - 1; age >= 0; age--) saved.emplace_back(fetch_message_text(age), fetch_message_type(age));
    allocate_message_log();
    for (auto &entry : saved) log_message(entry.first.c_str(), entry.second);
    EXPECT_EQ(held_texts(), before);
    EXPECT_EQ(fetch_message_type(3), saved[saved.size() - 4].second);
}

}  // namespace
