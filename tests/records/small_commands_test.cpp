// The small commands: the level feelings, the version, the quest status, a typed
// preference line, loading a preference file by a typed name, the character sheet's
// pages and its dump name, the player ghost without a name, and the whole-screen redraw.
#include <gtest/gtest.h>

#include <string>

#include "core/keymaps.h"
#include "data/data_state.h"
#include "monsters/player_ghosts.h"
#include "records/auto_dump.h"
#include "records/small_commands.h"
#include "support/records_test_support.h"
#include "world/generate.h"

namespace {

using records_test::RecordsFixture;
namespace fs = std::filesystem;

// Runs each command against a small in-memory world and checks what it leaves behind: the last
// message, an option, the prompts seen or a changed global. The fixture points the game's global
// tables at its own arrays, so a test sets a quest or race by writing to a member. Tests that need
// input queue their keys before calling the command, since the command reads them while it runs.
// TearDown detaches the globals again before the arrays go away with the fixture.
class SmallCommands : public RecordsFixture {
protected:
    limits_entry limits{};
    quest_entry quests[2]{};
    monster_entry races[2]{};
    // Names are found by byte offset: 0 is an empty string, "Moth queen" fills 1 to 10 with its
    // terminator at 11, and the Japanese name starts at 12. Changing a name moves the offsets set
    // in SetUp.
    char race_names[32] = "\0Moth queen\0蛾の女王";
    limits_entry *saved_limits = nullptr;

    void SetUp() override
    {
        RecordsFixture::SetUp();
        // Taken after the base set-up, so TearDown hands the base back the same pointer it left
        // here.
        saved_limits = game_limits;
        // Both counts must match the lengths of the arrays above.
        limits.quest_count = 2;
        limits.monster_count = 2;
        game_limits = &limits;
        races[1].name = 1;
        races[1].japanese_name = 12;
        races[1].flags[0] = 0x1;   // unique
        monster_info = races;
        monster_names = race_names;
        quest_info = quests;
        level_feeling_known = false;
        level_feeling_state = 0;
    }

    void TearDown() override
    {
        quest_info = nullptr;
        monster_info = nullptr;
        monster_names = nullptr;
        game_limits = saved_limits;
        level_feeling_known = false;
        level_feeling_state = 0;
        RecordsFixture::TearDown();
    }
};

// The first two rows share state 5 and still differ: the town has its own text, and an unknown
// feeling hides the state.
TEST_F(SmallCommands, LevelFeelingByPlaceAndState)
{
    const struct {
        int depth;
        bool known;
        int state;
        const char *text;
    } cases[] = {
        {0, true, 5, "典型的な町のようだ。"},
        {3, false, 5, "まだこの階について確信がもてない..."},
        {3, true, 0, "この階の雰囲気を感じとれなかった..."},
        {3, true, 2, "この階はこの上なく素晴らしい感じがする。"},
        {3, true, 10, "なんて退屈なところだ..."},
    };
    for (const auto &c : cases) {
        player->dungeon_level = static_cast<std::int16_t>(c.depth);
        level_feeling_known = c.known;
        level_feeling_state = static_cast<byte>(c.state);
        show_level_feeling();
        EXPECT_EQ(last_message(), std::string(c.text)) << c.depth << " " << c.state;
    }
    // Depth 3 and the known flag still hold from the last row of the loop.
    level_feeling_state = 11;
    show_level_feeling();
    EXPECT_NE(last_message().find("の要塞に入った。"), std::string::npos) << last_message();
}

TEST_F(SmallCommands, VersionAndQuestStatus)
{
    show_version();
    EXPECT_EQ(last_message(), std::string("日本語版Tarnwelkin 0.4.1-j0.2.0"));

    show_quest_status();
    EXPECT_EQ(last_message(), std::string("現在、クエストを遂行していない。"));
    // Matches the quest's level of 10, which ties the quest to the player's guild quest.
    player->guild_quest_level = 10;
    quests[0] = quest_entry{};
    quests[0].quest_kind = 4;
    quests[0].race = 1;
    quests[0].needed = 1;
    quests[0].active_level = 10;
    quests[0].base_level = 10;
    show_quest_status();
    EXPECT_EQ(last_message(), std::string("任務を達成するには地下 10 階で蛾の女王を倒さなければならない。"));
    // Only the active level is cleared; the guild quest level stays 10, and that pairing turns the
    // task text into the call to fetch the reward.
    quests[0].active_level = 0;
    show_quest_status();
    EXPECT_EQ(last_message(), std::string("ギルドに行って報酬を受け取ろう！"));
}

TEST_F(SmallCommands, TypedPreferenceLineTakesEffect)
{
    keys("Y:always_pickup\r");
    enter_pref_line();
    EXPECT_TRUE(option_is_on(OPT_always_pickup));
    // Escape alone must end the prompt and let the call return.
    keys("\x1b");
    enter_pref_line();
}

TEST_F(SmallCommands, LoadingAPreferenceFileByItsTypedName)
{
    data_test::write_bytes(root / "pref" / "shared.prf", "Y:easy_open\n");
    write_user_file("Goro.prf", "Y:easy_alter\n");
    keys("\r");                    // the offered name: Goro.prf
    ask_and_load_pref_file(16);
    EXPECT_TRUE(option_is_on(OPT_easy_alter));
    EXPECT_EQ(last_message(), std::string("'Goro.prf'をロードしました"));

    keys("shared.prf\r");          // only in the pref folder: loaded, and said so
    ask_and_load_pref_file(16);
    EXPECT_TRUE(option_is_on(OPT_easy_open));
    EXPECT_EQ(last_message(), std::string("'shared.prf'をロードしました"));

    keys("none.prf\r");
    ask_and_load_pref_file(16);
    EXPECT_EQ(last_message(), std::string("'none.prf'のロードに失敗しました。"));

    // This path leads to the shared.prf written above, so the refusal comes from the form of the
    // name and not from a missing file.
    keys("../pref/shared.prf\r");
    ask_and_load_pref_file(16);
    EXPECT_EQ(last_message(), std::string(NOT_A_PLAIN_FILE_NAME_TEXT));
}

TEST_F(SmallCommands, CharacterSheetPagesWrapOverTheBasicPagesWhileTheHomeIsEmpty)
{
    screen_test.watched_row = 2;
    // l: page 1; l: back to 0; h: to 1; f with a name outside the user folder; ESC.
    keys("llh");
    keys("f../sheet.txt\r");
    keys("\x1b");
    browse_character_sheet();
    const std::vector<std::string> &seen = prompts();
    // The first four prompts show pages 0, 1, 0, 1, so equal pairs prove the wrap both forwards
    // and backwards. The size is asserted first because the indexing below relies on it.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]);
    EXPECT_EQ(seen[1], seen[3]);
    EXPECT_NE(messages().find(NOT_A_PLAIN_FILE_NAME_TEXT), std::string::npos) << messages();
    EXPECT_FALSE(fs::exists(root / "sheet.txt"));
    EXPECT_EQ(screen_push_depth, 0);
    EXPECT_EQ(screen_test.bells, 0);
}

// The bone number starts at 7, so the zero afterwards can only come from the call.
TEST_F(SmallCommands, GhostWithoutANameForgetsItsBonesFile)
{
    ghost_name[0] = '\0';
    ghost_bone_number = 7;
    announce_player_ghost();
    EXPECT_EQ(ghost_bone_number, 0);
}

TEST_F(SmallCommands, RedrawThrowsAwayTypedKeysAndRepaintsTheWindow)
{
    push_script_event(screen, "abc");
    char key = 0;
    fetch_queued_key(&key, true, false);   // the three keys now wait in the ring
    // Cleared after the keys are queued, so the counts below cover the redraw alone.
    clear_call_log(screen);
    terminal *saved = window_terminals[0];
    window_terminals[0] = &screen->term;
    redraw_whole_screen();
    // Put back before the checks, so the global is restored whatever they find.
    window_terminals[0] = saved;
    // A result of 1 means no key was waiting.
    EXPECT_EQ(fetch_queued_key(&key, false, true), 1) << "a key survived";
    EXPECT_GE(count_actions(screen, action_discard_input), 1);
    EXPECT_GE(count_actions(screen, action_settings_changed), 1);
}

}  // namespace
