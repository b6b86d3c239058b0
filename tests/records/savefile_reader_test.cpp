// Tests of the savefile reader: a golden savefile of the reviewed state loads to that
// state, one table of damaged files each ends with the game's message and never a crash,
// the version window, a missing or unreadable savefile, the ".old" left by a cut-off
// save, pack objects packed from the first slot, and the files of the older versions
// the game still reads: what each lacks, what each keeps, and each damaged or cut.
#include "records/savefile_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/format.h"
#include "records/bones_files.h"

#include "support/golden_files.h"
#include "support/savefile_bytes.h"
#include "support/savefile_world.h"

namespace {

using namespace savefile_test;

using SavefileReader = SavefileWorld;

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
    const std::string plain = decode_savefile(good);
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
            return encode_savefile(p);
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

// Files of the older versions, made from a save of the reviewed state with the ghost of
// the level (its bones file there when saved) and a random artifact wielded.
class OlderSavefile : public SavefileWorld {
protected:
    static constexpr int GHOST_BONES = 5;
    int random_slot = 0;
    artifact_entry artifact_before{};
    std::string player_head;

    void SetUp() override
    {
        SavefileWorld::SetUp();
        random_slot = game_limits->quest_artifact_index + 1;
        ASSERT_LT(random_slot, game_limits->artifact_count);
        artifact_before = artifact_info[random_slot];
        plain_message_hook = game_hooks.message_shown;
        game_hooks.message_shown = recording_message_hook;
        messages_shown.clear();
    }

    void TearDown() override
    {
        game_hooks.message_shown = plain_message_hook;
        artifact_info[random_slot] = artifact_before;
        SavefileWorld::TearDown();
    }

    static fs::path ghost_bones_path() { return root / "bone" / format_to_scratch("bone.%03d", GHOST_BONES); }

    // The reviewed state with the ghost and the artifact, saved: its plain bytes.
    std::string save_old_version_state()
    {
        make_game_state();
        ghost_bone_number = GHOST_BONES;
        copy_string_bounded(ghost_name, "Tavik", sizeof ghost_name);
        EXPECT_TRUE(create_bone_file(GHOST_BONES, "Tavik", 1, 2, 3));
        object_instance &weapon = inventory[INVENTORY_WEAPON];
        artifact_entry &a = artifact_info[random_slot];
        a = artifact_entry{};
        copy_string_bounded(a.name, "Orsimbel", sizeof a.name);
        a.tval = weapon.tval;
        a.sval = weapon.sval;
        a.pval = 2;
        a.to_h = 6;
        a.weight = weapon.weight;
        a.damage_dice = weapon.damage_dice;
        a.damage_sides = weapon.damage_sides;
        a.cost = 9000;
        weapon.name1 = static_cast<byte>(random_slot);
        weapon.pval = 2;
        player_head = std::string(player_settings.full_name) + '\0' + player->death_cause + '\0';
        EXPECT_TRUE(save_character());
        return decode_savefile(savefile_bytes());
    }

    // The savefile as the version 0.minor.patch wrote it, its fourth version byte extra.
    void write_version(std::string plain, int minor, int patch, int extra = 0)
    {
        ASSERT_TRUE(make_older_savefile(&plain, player_head, minor, patch)) << "the layout was not found";
        plain[3] = static_cast<char>(extra);
        data_test::write_bytes(savefile_path, encode_savefile(plain));
    }

    // A load with a clean screen and no messages yet, the ghost's bones file gone, and
    // nothing of the random artifact left in its slot.
    bool load_afresh()
    {
        fs::remove(ghost_bones_path());
        artifact_info[random_slot] = artifact_entry{};
        blank_terminal();
        messages_shown.clear();
        return load_fresh();
    }
};

TEST_F(OlderSavefile, EachVersionLoadsWithWhatItLacksTakenFromTheGame)
{
    const std::string plain = save_old_version_state();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(load_afresh());
    const std::string current_state = describe_state();

    struct version_case {
        int minor, patch, extra;   // the fourth version byte is no part of the version
        bool autoinscriptions;     // written from 0.4.1 on
        bool ghost_fields;         // the ghost's name, sex, race and class, from 0.4.0 on
    } cases[] = {{3, 9, 0, false, false}, {4, 0, 0, false, true}, {4, 1, 0, true, true}, {4, 1, 3, true, true}};
    for (const version_case &c : cases) {
        SCOPED_TRACE(format_to_scratch("0.%d.%d.%d", c.minor, c.patch, c.extra));
        ASSERT_NO_FATAL_FAILURE(write_version(plain, c.minor, c.patch, c.extra));
        ASSERT_TRUE(load_afresh()) << screen_text();
        EXPECT_TRUE(character_loaded);
        EXPECT_TRUE(level_exists);
        const bool current = c.minor == 4 && c.patch == 1;
        const std::string conversion =
            format_to_scratch("バージョン 0.%d.%d 用のセーブ・ファイルを変換しました。", c.minor, c.patch);
        EXPECT_EQ(messages_shown.find(conversion) != std::string::npos, !current) << messages_shown;
        EXPECT_EQ(messages_shown.find("変換しました") != std::string::npos, !current) << messages_shown;
        EXPECT_EQ(describe_state(), current_state);

        // Autoinscriptions come only from files of 0.4.1 on.
        ASSERT_EQ(autoinscription_table.count, c.autoinscriptions ? 1 : 0);
        if (c.autoinscriptions) {
            EXPECT_EQ(autoinscription_table.entries[0].kind, inventory[1].kind);
            EXPECT_STREQ(fetch_interned_string(autoinscription_table.entries[0].text), "@e1");
        }
        // The ghost's bone number is in every version; its fields, and the bones file
        // made again from them, only from 0.4.0 on.
        EXPECT_EQ(ghost_bone_number, GHOST_BONES);
        EXPECT_STREQ(ghost_name, c.ghost_fields ? "Tavik" : "");
        if (c.ghost_fields) {
            EXPECT_EQ(data_test::read_bytes(ghost_bones_path()), "Tavik\n1\n2\n3\n\n");
        } else {
            EXPECT_FALSE(fs::exists(ghost_bones_path()));
        }
        // A file without the first random index is taken to share the game's: its random
        // artifacts, and the objects that are one, stay in their slots.
        EXPECT_STREQ(artifact_info[random_slot].name, "Orsimbel");
        EXPECT_EQ(artifact_info[random_slot].to_h, 6);
        EXPECT_EQ(inventory[INVENTORY_WEAPON].name1, random_slot);
        EXPECT_EQ(inventory[INVENTORY_WEAPON].pval, 2);
    }
}

TEST_F(OlderSavefile, ADamagedOrCutFileOfAnOlderVersionIsRefusedWithItsVersion)
{
    const std::string plain = save_old_version_state();
    ASSERT_FALSE(HasFailure());
    struct version_case {
        int minor, patch;
    } versions[] = {{3, 9}, {4, 0}};
    for (const version_case &v : versions) {
        SCOPED_TRACE(format_to_scratch("0.%d.%d", v.minor, v.patch));
        savefile_version_fields fields;
        std::string older = plain;
        ASSERT_TRUE(make_older_savefile(&older, player_head, v.minor, v.patch, &fields));
        const std::string file = encode_savefile(older);
        const std::string refused =
            format_to_scratch("0.%d.%d 用のセーブ・ファイル読み込み中にエラー発生(", v.minor, v.patch);

        struct damage_case {
            const char *name;
            std::string file;
            std::string message;
        };
        std::string beyond_table = older;
        put_u16(beyond_table, fields.random_artifacts + 2, game_limits->artifact_count + 1);
        std::string newer_fields = plain;
        newer_fields[1] = static_cast<char>(v.minor);
        newer_fields[2] = static_cast<char>(v.patch);
        std::string flipped = file;
        flipped[file.size() / 2] ^= 0x10;
        std::string bad_sum = file;
        bad_sum[file.size() - 8] ^= 1;
        const damage_case cases[] = {
            {"a byte flipped", flipped, "セーブ・ファイルを解析できません"},
            {"the plain checksum", bad_sum, "チェックサムがおかしい"},
            {"random artifacts past the table", encode_savefile(beyond_table),
             format_to_scratch("アーティファクトが多すぎる(%d)", game_limits->artifact_count + 1)},
            {"the fields of a later version", encode_savefile(newer_fields), "セーブ・ファイルを解析できません"},
        };
        for (const damage_case &c : cases) {
            SCOPED_TRACE(c.name);
            data_test::write_bytes(savefile_path, c.file);
            EXPECT_FALSE(load_afresh());
            EXPECT_FALSE(character_loaded);
            EXPECT_NE(screen_text().find(refused), std::string::npos) << screen_text();
            EXPECT_NE(screen_text().find(c.message), std::string::npos) << screen_text();
        }

        // Cut in every byte about the fields the version lacks, and across the file.
        std::vector<std::size_t> sizes;
        for (std::size_t size = fields.autoinscriptions - 4; size < fields.random_artifacts + 8; size++) {
            sizes.push_back(size);
        }
        for (std::size_t size = 4; size < file.size(); size += 1 + size / 40) sizes.push_back(size);
        for (std::size_t size : sizes) {
            SCOPED_TRACE(size);
            data_test::write_bytes(savefile_path, file.substr(0, size));
            EXPECT_FALSE(load_afresh());
            EXPECT_FALSE(character_loaded);
            EXPECT_NE(messages_shown.find(std::string(refused) + "セーブ・ファイルを解析できません"), std::string::npos)
                << messages_shown;
        }
    }
}

}  // namespace
