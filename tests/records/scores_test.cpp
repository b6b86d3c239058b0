// Tests of the score file: a record goes after every one at least as good and the file
// keeps 128-byte records in order; a full list of better records takes no more; and
// the pages show a record's date and death as the list words them.
#include "records/scores.h"

#include <gtest/gtest.h>

#include "core/terminal.h"
#include "records/records_state.h"
#include "support/savefile_world.h"

namespace {

using namespace savefile_test;

// Each test starts with an empty score file already open and works through the game's global
// descriptor. The fixture closes that descriptor before the world it builds on is torn down.
class Scores : public SavefileWorld {
protected:
    fs::path score_path() const { return root / "apex" / "scores.raw"; }

    void SetUp() override
    {
        SavefileWorld::SetUp();
        fs::remove(score_path());
        // Creates the file at zero length and closes it again at once, so opening finds a file
        // with no records.
        std::ofstream(score_path()).close();
        open_score_file(true);
        ASSERT_GE(score_file_descriptor, 0);
    }

    void TearDown() override
    {
        close_score_file();
        SavefileWorld::TearDown();
    }

    // Builds the record from the global player, so a call overwrites the experience, level and
    // name a test set before. With a deepest level of 0 the points equal the experience: 1234 is
    // stored as "     1234", nine characters wide.
    static score_entry record_of(int points, const char *name)
    {
        player->max_experience = points;
        player->deepest_level = 0;
        player->level = 1;
        copy_string_bounded(player_settings.full_name, name, sizeof player_settings.full_name);
        score_entry r;
        make_score_record(&r, "@20240613", "オーク");
        return r;
    }

    std::vector<std::string> names_in_file() const
    {
        const std::string bytes = data_test::read_bytes(score_path());
        std::vector<std::string> names;
        // The name starts 48 bytes into a record and is read up to its zero byte. A tail shorter
        // than 128 bytes is not counted as a record.
        for (std::size_t at = 0; at + 128 <= bytes.size(); at += 128) names.emplace_back(bytes.c_str() + at + 48);
        return names;
    }
};

TEST_F(Scores, ARecordGoesAfterEveryOneAtLeastAsGoodAndTheFileKeepsItsRecordSize)
{
    for (auto [points, name] : {std::pair{2000, "A"}, {1234, "B"}, {1000, "C"}}) {
        const score_entry r = record_of(points, name);
        insert_score_record(&r);
    }
    // D ties with B at 1234, so it lands behind B and ahead of C with its 1000: slot 2, counted
    // from 0.
    const score_entry tie = record_of(1234, "D");
    EXPECT_EQ(insert_score_record(&tie), 2);
    EXPECT_EQ(fs::file_size(score_path()), 4u * 128u);
    EXPECT_EQ(names_in_file(), (std::vector<std::string>{"A", "B", "D", "C"}));
    EXPECT_STREQ(tie.points, "     1234");
}

TEST_F(Scores, AFullListOfBetterRecordsTakesNoMore)
{
    for (int i = 0; i < SCORE_RECORD_LIMIT; i++) {
        const score_entry r = record_of(5000, "Old");
        // With equal points each record goes behind all the earlier ones, so the slot returned is
        // the number already stored.
        ASSERT_EQ(insert_score_record(&r), i);
    }
    const std::string before = data_test::read_bytes(score_path());
    const score_entry worse = record_of(10, "New");
    EXPECT_EQ(find_score_slot(&worse), -1);
    EXPECT_EQ(insert_score_record(&worse), -1);
    EXPECT_EQ(data_test::read_bytes(score_path()), before);
}

TEST_F(Scores, LongNamesAndCausesAreCutBetweenCharactersAndEveryFieldEnds)
{
    player->max_experience = 1;
    copy_string_bounded(player_settings.full_name, "あいうえおかきくけこ", sizeof player_settings.full_name);
    score_entry r;
    make_score_record(&r, "@20240613", "とてもとてもとてもとても長い名前の怪物");
    EXPECT_EQ(std::strlen(r.name), 14u) << "seven characters fit in 15 bytes";
    // The cause is made of two-byte characters only, so an odd length would mean one was cut in
    // half.
    EXPECT_EQ(std::strlen(r.death_cause) % 2, 0u);
    EXPECT_LE(std::strlen(r.death_cause), 31u);

    // A damaged file: no field ends inside its width, yet every one is read as ended.
    std::ofstream(score_path(), std::ios::binary) << std::string(128, 'x');
    open_score_file(false);
    score_entry read;
    ASSERT_EQ(seek_score_record(0), 0);
    ASSERT_EQ(read_score_record(&read), 0);
    EXPECT_EQ(std::strlen(read.death_cause), 31u);
    EXPECT_EQ(std::strlen(read.name), 15u);
}

TEST_F(Scores, PagesShowTheDateWithHyphensAndTheDeath)
{
    // Set before the record is made, because the record takes the death's level from the player:
    // this 5 is the one in "(5階)".
    player->dungeon_level = 5;
    const score_entry r = record_of(300, "Mirel");
    insert_score_record(&r);
    // Escape is the single key given to the pages, which show the one record over rows 2 to 4.
    push_script_keys(screen, "\x1b");
    run_until_script_exhausted([] { draw_score_pages(0, 10, -1, nullptr); });
    EXPECT_NE(read_wanted_row(2).find("Mirelという名の"), std::string::npos) << read_wanted_row(2);
    EXPECT_NE(read_wanted_row(3).find("オークに殺された (5階)"), std::string::npos) << read_wanted_row(3);
    EXPECT_NE(read_wanted_row(4).find("日付:2024-06-13"), std::string::npos) << read_wanted_row(4);
}

}  // namespace
