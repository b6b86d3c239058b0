// The character dump: the whole file of a character rolled from a fixed seed against its
// reviewed text, names that would leave the user folder, the question before a file is
// replaced, the sections that come and go (last messages, home pages, the journal) and a
// file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/message_log.h"
#include "records/auto_dump.h"
#include "records/character_dump.h"
#include "records/small_commands.h"
#include "support/golden_files.h"
#include "support/records_world.h"

namespace {

namespace fs = std::filesystem;
using records_world::utf8;

// Adds one helper to the records world, which supplies the rolled character, the queued keys and
// the recorded prompts. Tests that care about the return value call write_character_dump
// themselves; those that only read the text go through dump.
class CharacterDump : public records_world::RecordsWorld {
protected:
    // The dump's text in UTF-8, or "(none)" when nothing was written.
    std::string dump(const char *name = "Mirel.txt")
    {
        // A failed dump gives a text that contains no section, so the searches in the tests fail
        // with a readable value.
        if (write_character_dump(name) != 0) return "(none)";
        return read_user_file(name);
    }
};

// The comparison covers the whole file, so any change of wording, layout or order in the dump
// shows up here. The artifacts and the potion give the pack and the home something to list.
TEST_F(CharacterDump, AFixedSeedCharacterDumpsAsTheReviewedText)
{
    // The reviewed text depends on this seed and on the order of the steps after it; changing
    // either calls for a new golden file.
    roll_fixed_character(20250711);
    const object_instance dagger = known_artifact(10);
    add_object_to_pack(&dagger);
    keep_at_home(known_artifact(11));
    object_info[kind_of(TVAL_POTION, 37)].aware = 1;
    keep_at_home(object_of(TVAL_POTION, 37));
    settle_character();
    expect_matches_golden_file("character_dump.txt", utf8(dump()));
    // Every screen saved during the dump must have been restored.
    EXPECT_EQ(screen_push_depth, 0);
}

TEST_F(CharacterDump, NamesThatWouldLeaveTheUserFolderAreRefused)
{
    roll_fixed_character(1);
    for (const char *name : {"../escape.txt", "/tmp/escape.txt", "C:escape.txt", "sub/escape.txt", "..", "~escape",
                             "a\\escape.txt", ""}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the text below has to be one refusal exactly and not the sum
        // of the earlier ones.
        forget_messages();
        EXPECT_EQ(write_character_dump(name), -1);
        EXPECT_EQ(message_text(), std::string(NOT_A_PLAIN_FILE_NAME_TEXT) + "\n");
    }
    EXPECT_TRUE(fs::is_empty(root / "user"));
    // This is where the first name would have landed, one folder above the user folder, so the
    // check on the user folder alone would not notice it.
    EXPECT_FALSE(fs::exists(root / "escape.txt"));
}

TEST_F(CharacterDump, AnExistingFileIsReplacedOnlyWhenThePlayerAgrees)
{
    roll_fixed_character(1);
    data_test::write_bytes(user_file("Mirel.txt"), "old notes\n");
    // The answer is queued before the call, because the question is asked and read inside
    // write_character_dump.
    keys("n");
    EXPECT_EQ(write_character_dump("Mirel.txt"), -1);
    ASSERT_FALSE(waits.empty());
    // The prompt must name the existing file as the reason, so the refusal is known to come from
    // this question.
    EXPECT_NE(waits.back().find("現存するファイル"), std::string::npos) << utf8(waits.back());
    EXPECT_EQ(read_user_file("Mirel.txt"), "old notes\n");

    keys("y");
    EXPECT_EQ(write_character_dump("Mirel.txt"), 0);
    // The heading stands at the very start, so the old notes were replaced and not added to.
    EXPECT_EQ(read_user_file("Mirel.txt").rfind("  [ 日本語版Tarnwelkin 0.4.1-j0.2.0 キャラクタ情報 ]\n\n", 0), 0u);
}

// With 20 messages logged, the last 15 are numbers 6 to 20. The same log is dumped for the living
// character first, which shows that the section depends on death and not on there being messages.
TEST_F(CharacterDump, OnlyADeadCharacterRecallsItsLast15MessagesOldestFirst)
{
    roll_fixed_character(1);
    // Removes whatever rolling the character logged, so the numbered messages are the only ones.
    forget_messages();
    for (int i = 1; i <= 20; i++) log_message(("message " + std::to_string(i)).c_str(), MESSAGE_PLAIN);
    EXPECT_EQ(dump("living.txt").find("死ぬ直前のメッセージ"), std::string::npos);

    player->dead = 1;
    const std::string text = dump("dead.txt");
    std::string expected = "  [ 死ぬ直前のメッセージ ]\n\n";
    for (int i = 6; i <= 20; i++) expected += "> message " + std::to_string(i) + "\n";
    // Joining the next heading to the expected text shows that the list ends right after message
    // 20.
    EXPECT_NE(text.find(expected + "\n  [ キャラクタの装備のステータス修正"), std::string::npos) << text;
}

TEST_F(CharacterDump, HomeListLettersStartAgainOnEachPageOfTwelve)
{
    roll_fixed_character(1);
    EXPECT_NE(dump("empty.txt").find("[ 我が家は空です ]\n\n"), std::string::npos);
    // Fourteen entries fill the first page of twelve, lettered a to l, and leave two for the
    // second, lettered a and b.
    for (int i = 0; i < 14; i++) keep_at_home(object_of(TVAL_FOOD, 35));
    const std::string text = dump("full.txt");
    EXPECT_EQ(text.find("[ 我が家は空です ]"), std::string::npos);
    const std::size_t first = text.find("\n ( 1 ページ )\na) ");
    const std::size_t second = text.find("\n ( 2 ページ )\na) ");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_NE(text.find("\nl) ", first), std::string::npos);
    // Searched from the first page to the end of the file, so no page may reach a thirteenth
    // letter.
    EXPECT_EQ(text.find("\nm) ", first), std::string::npos);
    EXPECT_NE(text.find("\nb) ", second), std::string::npos);
}

TEST_F(CharacterDump, TheJournalIsCopiedWholeAndStaysOpenForAppending)
{
    roll_fixed_character(1);
    option(OPT_adult_take_notes, true);
    notes_file = create_temp_text_file(notes_file_path, sizeof notes_file_path);
    ASSERT_NE(notes_file, nullptr);
    std::fputs("| 最初の記録 |\n", notes_file);
    // The line could still sit in the stream's buffer; flushing puts it in the file, where a copy
    // made through another handle can find it.
    std::fflush(notes_file);

    const std::string text = dump();
    EXPECT_NE(text.find("| 最初の記録 |\n" + std::string(60, '=') + "\n\n\n  [ オプション ]"), std::string::npos) << text;
    ASSERT_NE(notes_file, nullptr);
    // Writing again through the same global handle shows that the dump left it open and positioned
    // at the end: the file must then hold both lines in order.
    std::fputs("next\n", notes_file);
    std::fflush(notes_file);
    EXPECT_EQ(data_test::read_text(notes_file_path), std::string("| 最初の記録 |\nnext\n"));
}

TEST_F(CharacterDump, OptionsAreListedByGroupWithTheirNames)
{
    roll_fixed_character(1);
    option(OPT_auto_haggle, true);
    const std::string text = dump();
    const std::size_t play = text.find("\nゲームプレイオプション:\n\n");
    const std::size_t birth = text.find("\n初期オプション:\n\n");
    const std::size_t cheat = text.find("\n詐欺オプション:\n\n");
    ASSERT_NE(play, std::string::npos);
    EXPECT_LT(play, birth);
    EXPECT_LT(birth, cheat);
    // One option that was turned on and one left off show both forms of the value; the no is
    // padded with a blank so that the names line up.
    EXPECT_NE(text.find(": yes (auto_haggle)\n", play), std::string::npos);
    EXPECT_NE(text.find(": no  (score_know)\n", cheat), std::string::npos);
    EXPECT_EQ(text.find("(rogue_like_commands)"), std::string::npos);
}

#ifndef _WIN32
// On Linux /dev/full can be opened but refuses written data for lack of space. The error may
// appear only when the buffer is flushed or the file closed, so the dump has to check those
// results too.
TEST_F(CharacterDump, AFileThatCannotBeWrittenIsReportedAsAFailure)
{
    roll_fixed_character(1);
    // The link lets the dump use a plain name inside the user folder and still write to the
    // device.
    fs::create_symlink("/dev/full", user_file("full.txt"));
    // The link counts as an existing file, so the question about replacing it has to be answered
    // first.
    keys("y");
    EXPECT_EQ(write_character_dump("full.txt"), -1);
}
#endif

TEST_F(CharacterDump, TheSheetsFileKeyWritesTheDumpUnderTheOfferedName)
{
    roll_fixed_character(1);
    // The f asks for the file, return accepts the offered name unchanged, and escape leaves the
    // sheet; without the last key the browser would go on waiting for input.
    keys("f\r\x1b");
    browse_character_sheet();
    EXPECT_TRUE(fs::exists(user_file("Mirel.txt")));
    EXPECT_NE(message_text().find("キャラクタ情報のファイルへの書き出しに成功しました。"), std::string::npos) << message_text();
    EXPECT_EQ(screen_push_depth, 0);
}

}  // namespace
