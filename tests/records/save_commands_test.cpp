// Tests of the save commands: the base name keeps letters, digits and whole Shift-JIS
// characters in 8 bytes and so never leaves the save folder; another character's
// savefile is not taken over; the quit command ends a life only after both answers.
#include "records/save_commands.h"

#include <gtest/gtest.h>

#include "support/savefile_world.h"

namespace {

using namespace savefile_test;

using SaveCommands = SavefileWorld;

TEST_F(SaveCommands, TheBaseNameStaysInTheSaveFolder)
{
    struct name_case {
        const char *name;
        const char *base;
    };
    // The limit counts bytes, not characters: "abcdefgあ" is 7 + 2 = 9 bytes, so the kana is
    // dropped whole instead of leaving its lead byte, and four of the five kana fill the 8 bytes
    // exactly. Dots, slashes, colons, backslashes and spaces each turn into one underscore, and an
    // empty name falls back to PLAYER.
    const name_case cases[] = {
        {"Mirel", "Mirel"}, {"a b", "a_b"}, {"", "PLAYER"}, {"ninelongs", "ninelong"}, {"../../x", "______x"},
        {"/etc/pw", "_etc_pw"}, {"C:\\boot", "C__boot"}, {"abcdefgあ", "abcdefg"}, {"あいうえお", "あいうえ"},
    };
    for (const name_case &c : cases) {
        SCOPED_TRACE(c.name);
        copy_string_bounded(player_settings.full_name, c.name, sizeof player_settings.full_name);
        // Emptied for each case, so that no path from the case before is left when the name is
        // derived.
        savefile_path[0] = '\0';
        const std::string path = derive_savefile_name(true);
        EXPECT_STREQ(player_settings.base_name, c.base);
        // A separator left in the base name would change the parent folder, even where the name
        // itself looked harmless.
        EXPECT_EQ(fs::path(path).parent_path(), root / "save");
    }
}

TEST_F(SaveCommands, AnotherCharactersSavefileIsNotTakenOver)
{
    // These bytes are no savefile of this character, so the name counts as taken and the path gets
    // ".2" added.
    data_test::write_bytes(save_path("Mirel"), "someone else");
    copy_string_bounded(player_settings.full_name, "Mirel", sizeof player_settings.full_name);
    savefile_path[0] = '\0';
    EXPECT_EQ(std::string(derive_savefile_name(true)), save_path("Mirel").string() + ".2");
}

TEST_F(SaveCommands, SuicideNeedsBothAnswers)
{
    struct quit_case {
        const char *keys;
        bool dies;
    };
    // "n" refuses at the first question, "yx" agrees but fails the second, and only "y" followed
    // by "@" ends the life.
    for (const quit_case &c : {quit_case{"n", false}, quit_case{"yx", false}, quit_case{"y@", true}}) {
        SCOPED_TRACE(c.keys);
        *player = player_record{};
        push_script_keys(screen, c.keys);
        run_until_script_exhausted(retire_or_quit_character);
        EXPECT_EQ(player->dead, c.dies ? 1 : 0);
        if (c.dies) {
            EXPECT_STREQ(player->death_cause, "途中終了");
        }
    }
}

TEST_F(SaveCommands, TheSaveCommandSaysWhetherTheSaveStands)
{
    make_game_state();
    EXPECT_TRUE(save_game_and_report());
    EXPECT_STREQ(player->death_cause, "(元気に生きている)");
    // With no path to write to, the save must return false and say so on the top row.
    savefile_path[0] = '\0';
    EXPECT_FALSE(save_game_and_report());
    EXPECT_EQ(read_wanted_row(0), "ゲームをセーブしています... 失敗！");
}

}  // namespace
