// Tests of the savefile reader: a golden savefile of the reviewed state loads to that
// state, one table of damaged files each ends with the game's message and never a crash,
// the version window, a missing or unreadable savefile, the ".old" left by a cut-off
// save, and pack objects packed from the first slot.
#include "records/savefile_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/golden_files.h"
#include "support/savefile_world.h"

namespace {

using namespace savefile_test;

using SavefileReader = SavefileWorld;

std::string decode(const std::string &file)
{
    std::string plain = file.substr(0, 4);
    byte previous = static_cast<byte>(file[3]);
    for (std::size_t i = 4; i < file.size(); i++) {
        plain += static_cast<char>(static_cast<byte>(file[i]) ^ previous);
        previous = static_cast<byte>(file[i]);
    }
    return plain;
}

// The plain bytes encoded again, with both checksums made anew.
std::string encode(std::string plain)
{
    std::uint32_t plain_sum = 0;
    for (std::size_t i = 4; i + 8 < plain.size(); i++) plain_sum += static_cast<byte>(plain[i]);
    for (int k = 0; k < 4; k++) plain[plain.size() - 8 + k] = static_cast<char>((plain_sum >> (8 * k)) & 0xFF);
    std::string file = plain.substr(0, 4);
    byte state = static_cast<byte>(plain[3]);
    std::uint32_t stored_sum = 0;
    for (std::size_t i = 4; i < plain.size(); i++) {
        if (i == plain.size() - 4) {
            for (int k = 0; k < 4; k++) plain[i + k] = static_cast<char>((stored_sum >> (8 * k)) & 0xFF);
        }
        state = static_cast<byte>(state ^ static_cast<byte>(plain[i]));
        file += static_cast<char>(state);
        if (i < plain.size() - 4) stored_sum += state;
    }
    return file;
}

void put_u16(std::string &plain, std::size_t at, int value)
{
    plain[at] = static_cast<char>(value & 0xFF);
    plain[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// The messages shown and every row of the screen, to look for a message or a note in.
std::string messages_shown;
void (*plain_message_hook)(const char *, int) = nullptr;

void recording_message_hook(const char *text, int type)
{
    messages_shown += std::string(text) + "\n";
    if (plain_message_hook) plain_message_hook(text, type);
}

std::string screen_text()
{
    std::string text = messages_shown;
    for (int y = 0; y < 24; y++) text += read_wanted_row(y) + "\n";
    return text;
}

TEST_F(SavefileReader, GoldenSavefileLoadsToTheReviewedState)
{
    if (golden_rewrite_asked()) {
        make_game_state();
        ASSERT_TRUE(save_character());
        fs::copy_file(savefile_path, golden_file_path("savefile_state.sav"), fs::copy_options::overwrite_existing);
        ASSERT_TRUE(load_fresh());
        data_test::write_bytes(golden_file_path("savefile_state.txt"), describe_state());
        report_golden_rewrite(golden_file_path("savefile_state.sav"));
        return;
    }
    fs::copy_file(golden_file_path("savefile_state.sav"), savefile_path, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(load_fresh());
    EXPECT_TRUE(character_loaded);
    EXPECT_TRUE(level_exists);
    EXPECT_EQ(describe_state(), data_test::read_bytes(golden_file_path("savefile_state.txt")));
}

TEST_F(SavefileReader, EveryDamagedFileGivesItsMessageAndNeverACrash)
{
    make_game_state();
    ASSERT_TRUE(save_character());
    const std::string good = savefile_bytes();
    const std::string plain = decode(good);
    const std::size_t end = plain.size() - 8;
    // Known places: the lore count follows the last message; the player block starts
    // with the name and the death cause; the last monster ends before the checksums;
    // the inventory follows the end of the notes.
    const std::string last_message = std::string("洞窟オークを倒した。") + '\0';
    const std::size_t lore = plain.find(last_message) + last_message.size() + 2;
    const std::string player_head = std::string("Mirel") + '\0' + "(元気に生きている)" + '\0';
    const std::size_t player_block = plain.find(player_head);
    const std::size_t history = plain.find('\0', player_block + player_head.size()) + 1;
    const std::size_t notes_end = plain.find(std::string(SAVE_NOTES_END) + '\0') + sizeof SAVE_NOTES_END;
    const std::size_t last_monster = end - 33;
    const std::size_t monster_count = end - 33 * (monster_high_mark - 1) - 2;
    ASSERT_NE(plain.find(last_message), std::string::npos);
    ASSERT_NE(player_block, std::string::npos);

    struct damage_case {
        const char *name;
        std::function<std::string()> make;
        const char *message;
    };
    auto edited = [&](std::function<void(std::string &)> edit) {
        return [&plain, edit] {
            std::string p = plain;
            edit(p);
            return encode(p);
        };
    };
    const damage_case cases[] = {
        {"a byte flipped", [&] { std::string f = good; f[good.size() / 2] ^= 0x10; return f; }, "解析できません"},
        {"the plain checksum", [&] { std::string f = good; f[good.size() - 8] ^= 1; return f; }, "チェックサムがおかしい"},
        {"the stored checksum", [&] { std::string f = good; f[good.size() - 1] ^= 1; return f; },
         "エンコードされたチェックサムがおかしい"},
        {"too many races in the lore", edited([&](std::string &p) { put_u16(p, lore, 60000); }), "モンスターの種族が多すぎる"},
        {"an unknown player race", edited([&](std::string &p) { p[history] = 99; }), "無効なプレイヤーの種族(99)"},
        {"an unknown player class", edited([&](std::string &p) { p[history + 1] = 99; }), "無効なプレイヤーの職業(99)"},
        {"a sex of neither", edited([&](std::string &p) { p[history + 2] = 7; }), "無効なプレイヤーの性別(7)"},
        {"an unknown kind in the pack", edited([&](std::string &p) { put_u16(p, notes_end + 2, 30000); }),
         "アイテム情報読み込みエラー"},
        {"too many monsters", edited([&](std::string &p) { put_u16(p, monster_count, 60000); }),
         "モンスターの配列が大きすぎる"},
        {"an unknown monster race", edited([&](std::string &p) { put_u16(p, last_monster, 9999); }),
         "無効なモンスターの種族(9999)"},
        {"a monster outside the level", edited([&](std::string &p) { p[last_monster + 2] = static_cast<char>(250); }),
         "モンスターを配置できない"},
        {"the future", [&] { std::string f = good; f[1] = 9; return f; }, "未来のバージョン"},
        {"the distant past", [&] { std::string f = good; f[1] = 3; f[2] = 8; return f; }, "古すぎます"},
        {"four bytes only", [&] { return good.substr(0, 4); }, "解析できません"},
        {"three bytes only", [&] { return good.substr(0, 3); }, "読めません"},
    };
    plain_message_hook = game_hooks.message_shown;
    game_hooks.message_shown = recording_message_hook;
    for (const damage_case &c : cases) {
        SCOPED_TRACE(c.name);
        data_test::write_bytes(savefile_path, c.make());
        blank_terminal();
        messages_shown.clear();
        EXPECT_FALSE(load_fresh());
        EXPECT_FALSE(character_loaded);
        EXPECT_NE(screen_text().find(c.message), std::string::npos) << screen_text();
    }
    game_hooks.message_shown = plain_message_hook;

    // Cut anywhere, in every block: refused, never a crash or an endless read.
    for (std::size_t size = 4; size < good.size(); size += 1 + size / 40) {
        SCOPED_TRACE(size);
        data_test::write_bytes(savefile_path, good.substr(0, size));
        EXPECT_FALSE(load_fresh());
    }
}

TEST_F(SavefileReader, AMissingSavefileMakesANewCharacterAndAnUnreadableOneIsRefused)
{
    EXPECT_TRUE(restore_saved_game());
    EXPECT_FALSE(character_loaded);
    // Something that is there but cannot be read is never taken for a missing file.
    fs::create_directory(savefile_path);
    EXPECT_FALSE(load_fresh());
    fs::remove(savefile_path);
}

TEST_F(SavefileReader, TheOldFileOfASaveCutOffBetweenItsRenamesIsTakenBack)
{
    make_game_state();
    ASSERT_TRUE(save_character());
    fs::rename(savefile_path, std::string(savefile_path) + ".old");
    ASSERT_TRUE(load_fresh());
    EXPECT_TRUE(character_loaded);
    EXPECT_EQ(player->gold, 1234);
}

TEST_F(SavefileReader, PackObjectsComeBackFromTheFirstSlotOn)
{
    make_game_state();
    inventory[5] = inventory[1];
    inventory[9] = inventory[2];
    inventory[1] = inventory[2] = object_instance{};
    inventory[9] = inventory[INVENTORY_WEAPON];
    const int second = inventory[5].kind, third = inventory[9].kind;
    ASSERT_NE(second, 0);
    ASSERT_NE(third, 0);
    ASSERT_TRUE(save_character());
    ASSERT_TRUE(load_fresh());
    EXPECT_EQ(inventory[1].kind, second);
    EXPECT_EQ(inventory[2].kind, third);
    EXPECT_EQ(inventory[5].kind, 0);
    EXPECT_EQ(inventory[9].kind, 0);
    EXPECT_EQ(player->pack_count, 3);
}

TEST_F(SavefileReader, LoreOfAFlagTheRaceLacksIsDroppedButAGhostKeepsWhatItsGhostsShowed)
{
    // A ghost's flags are those of the ghost that walked when the lore was learnt: the
    // play soak found a ghost's spell forgotten by the load, so the file loaded and saved
    // again differed.
    struct lore_case {
        bool ghost;
        bool kept;
    } cases[] = {{false, false}, {true, true}};
    constexpr int race = 2;
    monster_entry &entry = monster_info[race];
    const monster_entry saved_entry = entry;
    for (const lore_case &c : cases) {
        make_game_state();
        entry = saved_entry;
        entry.flags[1] = c.ghost ? (entry.flags[1] | RF2_PLAYER_GHOST) : (entry.flags[1] & ~RF2_PLAYER_GHOST);
        entry.flags[4] &= ~RF5_BALL_POIS;
        monster_memory_table[race].learned[4] = RF5_BALL_POIS;
        ASSERT_TRUE(save_character());
        ASSERT_TRUE(load_fresh());
        EXPECT_EQ(monster_memory_table[race].learned[4] == RF5_BALL_POIS, c.kept) << "ghost " << c.ghost;
    }
    entry = saved_entry;
}

TEST_F(SavefileReader, AWizardRevivesADeadCharacterWhoThenNeverScores)
{
    make_game_state();
    player->dead = 1;
    player->hp = -5;
    ASSERT_TRUE(save_character());
    start_wizard = 1;
    ASSERT_TRUE(load_fresh());
    EXPECT_TRUE(character_loaded);
    EXPECT_EQ(player->dead, 0);
    EXPECT_GT(player->hp, 0);
    EXPECT_TRUE(player->score_exclusions & EXCLUDED_REVIVED);
}

}  // namespace
