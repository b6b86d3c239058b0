// The notes journal: the prefix of an entry with its turn, place and level, the places
// of the depth codes, long entries cut into continued lines that keep Shift-JIS whole,
// typed notes, and notes without a journal.
#include <gtest/gtest.h>

#include <string>

#include "core/files.h"
#include "frontend/headless/headless_utf8.h"
#include "records/notes_journal.h"
#include "support/records_test_support.h"
#include "world/world_state.h"

namespace {

using records_test::RecordsFixture;

// Checks note entries by writing them to a real temporary journal and comparing the text that
// arrives there. SetUp pins the turn at 4321 and the level at 12, which show in a prefix, and
// opens the file through the global notes_file. The tests call write_note_entry and read the
// result with journal(); entries of one test share the file, so expected text accumulates.
class NotesJournal : public RecordsFixture {
protected:
    std::int32_t saved_turn = 0;

    void SetUp() override
    {
        RecordsFixture::SetUp();
        saved_turn = game_turn;
        game_turn = 4321;
        player->level = 12;
        option(OPT_adult_take_notes, true);
        notes_file = create_temp_text_file(notes_file_path, sizeof notes_file_path);
        ASSERT_NE(notes_file, nullptr);
    }

    void TearDown() override
    {
        // TearDown runs even when the assertion in SetUp failed, so the file can be null here.
        if (notes_file) close_text_file(notes_file);
        notes_file = nullptr;
        delete_file(notes_file_path);
        game_turn = saved_turn;
        RecordsFixture::TearDown();
    }

    static std::string journal()
    {
        // The journal is still open for writing, so its buffered text must be flushed before the
        // path is read separately.
        std::fflush(notes_file);
        return as_plain_text(data_test::read_bytes(notes_file_path));
    }
};

TEST_F(NotesJournal, EntryPrefixNamesTurnPlaceAndLevel)
{
    const struct {
        int depth;
        bool feet;
        const char *line;
    } cases[] = {
        {0, false, "|     4321|  Town | 12  | 町で\n"},
        {5, false, "|     4321|     5 | 12  | 町で\n"},
        {5, true, "|     4321|   250 | 12  | 町で\n"},
        {130, false, "|     4321| Chest | 12  | 町で\n"},
        {131, false, "|     4321| Quest | 12  | 町で\n"},
    };
    std::string expected;
    for (const auto &c : cases) {
        // With the option on, depth 5 is written as 250, at 50 feet a level.
        option(OPT_depth_in_feet, c.feet);
        write_note_entry("町で", c.depth);
        expected += c.line;
    }
    EXPECT_EQ(journal(), expected);
}

TEST_F(NotesJournal, LongEntriesContinueOnLinesOfTheirOwnWithCharactersKeptWhole)
{
    // 50 double-byte characters: 100 bytes of text after a 26-byte prefix.
    std::string text;
    for (int i = 0; i < 50; i++) text += "竜";
    write_note_entry(text.c_str(), 3);
    const std::string written = journal();
    std::vector<std::string> lines;
    for (std::size_t at = 0, next; (next = written.find('\n', at)) != std::string::npos; at = next + 1)
        lines.push_back(written.substr(at, next - at));
    ASSERT_GE(lines.size(), 2u) << written;
    EXPECT_EQ(lines[0].rfind("|     4321|     3 | 12  | 竜", 0), 0u);
    std::string rejoined = lines[0].substr(26);
    for (std::size_t i = 1; i < lines.size(); i++) {
        EXPECT_EQ(lines[i].rfind("|  継続...        |     |  ", 0), 0u) << i;
        rejoined += lines[i].substr(std::string("|  継続...        |     |  ").size());
    }
    // After the 26-byte prefix a 76-byte line has room for 50 bytes, so 25 of the 50 characters
    // fit at most.
    for (const std::string &line : lines) EXPECT_LE(line.size(), 76u);
    EXPECT_EQ(rejoined, text);
    EXPECT_EQ(convert_cp932_to_utf8(written).find("\xEF\xBF\xBD"), std::string::npos) << "a split character";
}

TEST_F(NotesJournal, TypedNotesBlankNotesAndNotesWithoutAJournal)
{
    // Empty text asks for a typed note. Escape at that prompt, or a given text that starts with a
    // blank, must leave the journal unchanged.
    keys("hello\r");
    write_note_entry("", 1);
    write_note_entry(" begins with a blank", 1);
    keys("\x1b");
    write_note_entry("", 1);
    EXPECT_EQ(journal(), "|     4321|     1 | 12  | hello\n");

    option(OPT_adult_take_notes, false);
    write_note_entry("見えない", 1);
    EXPECT_EQ(last_message(), std::string("メモ: 見えない"));
    EXPECT_EQ(journal(), "|     4321|     1 | 12  | hello\n");
}

TEST_F(NotesJournal, UnprintableBytesAreWrittenAsBlanks)
{
    // The literal is split because a hex escape would otherwise take the following c as another
    // digit.
    write_note_entry("a\tb\x7f" "c", 2);
    EXPECT_EQ(journal(), "|     4321|     2 | 12  | a b c\n");
}

}  // namespace
