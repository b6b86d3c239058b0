// The spoiler files over the test data set: the four files against their reviewed text,
// the rules of their lines (no INSTA_ART kind, cost then level, speeds, the quest mark,
// names cut between characters), the menu, and files that cannot be made or written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files.h"
#include "records/spoiler_files.h"
#include "support/golden_files.h"
#include "support/records_world.h"

namespace {

namespace fs = std::filesystem;
using records_world::utf8;

constexpr int WARDEN = 62;   // a unique quest monster
constexpr int COINS = 9;     // speed 100

class Spoilers : public records_world::RecordsWorld {
protected:
    // The file's text, "(none)" when it was not written.
    std::string spoiler(void (*writer)(const char *), const char *name)
    {
        writer(name);
        if (!fs::exists(user_file(name))) return "(none)";
        return read_user_file(name);
    }

    static std::string line_of(const std::string &text, const std::string &part)
    {
        const std::size_t at = text.find(part);
        if (at == std::string::npos) return "(none)";
        const std::size_t start = text.rfind('\n', at) + 1;
        return text.substr(start, text.find('\n', at) - start);
    }
};

TEST_F(Spoilers, TheFourFilesAreTheReviewedText)
{
    std::string all;
    void (*const writers[])(const char *) = {write_kind_spoilers, write_artifact_spoilers, write_monster_table_spoilers,
                                            write_monster_info_spoilers};
    for (int i = 0; i < SPOILER_FILE_COUNT; i++) {
        forget_messages();
        const std::string text = spoiler(writers[i], spoiler_files[i]);
        EXPECT_EQ(message_text(), "スポイラーファイルの作成に成功しました。\n");
        all += "======== " + std::string(spoiler_files[i]) + "\n" + utf8(text);
    }
    expect_matches_golden_file("spoiler_files.txt", all);
}

TEST_F(Spoilers, KindLinesFollowTheirRules)
{
    std::string text = spoiler(write_kind_spoilers, "obj-desc.spo");
    // The kinds that only artifacts are made of have no line.
    EXPECT_EQ(line_of(text, "大地砕きの槌"), "(none)");
    EXPECT_EQ(line_of(text, "黒鉄の冠"), "(none)");

    // Two kinds of the same cost in one section: the shallower first.
    object_entry &light = object_info[kind_of(TVAL_POTION, 1)];
    object_entry &heavy = object_info[kind_of(TVAL_POTION, 37)];
    const object_entry saved_light = light, saved_heavy = heavy;
    light.cost = heavy.cost = 700;
    light.level = 30;
    heavy.level = 10;
    text = spoiler(write_kind_spoilers, "equal.spo");
    light = saved_light;
    heavy = saved_heavy;
    const std::size_t healing = text.find("体力回復");
    const std::size_t juice = text.find("リンゴ");
    ASSERT_NE(healing, std::string::npos);
    ASSERT_NE(juice, std::string::npos);
    EXPECT_LT(healing, juice);
}

TEST_F(Spoilers, MonsterTableLinesShowSpeedsMarksAndCutNames)
{
    std::string text = spoiler(write_monster_table_spoilers, "mon-desc.spo");
    EXPECT_EQ(line_of(text, "這い回る銅貨").substr(48, 6), "   -10");
    EXPECT_EQ(line_of(text, "野良犬").substr(48, 6), "    +0");
    const std::string warden = line_of(text, "ヴォルガス");
    EXPECT_EQ(warden.rfind("[Q] ", 0), 0u) << utf8(warden);
    EXPECT_EQ(warden.find("[U]"), std::string::npos);

    // A name longer than its column is cut between characters, never inside one.
    monster_entry &race = monster_info[COINS];
    const monster_entry saved = race;
    std::string names(monster_names, monster_header.name_size);
    const std::uint32_t offset = static_cast<std::uint32_t>(names.size());
    names += std::string("    ") + "あいうえおかきくけこさしすせそたちつてと" + '\0';   // 4 + 40 bytes
    char *saved_names = monster_names;
    monster_names = names.data();
    race.japanese_name = offset + 4;
    text = spoiler(write_monster_table_spoilers, "long.spo");
    monster_names = saved_names;
    race = saved;
    const std::string line = line_of(text, "あいうえお");
    EXPECT_EQ(line.substr(0, 44), std::string("    ") + "あいうえおかきくけこさしすせそたちつ" + "   3") << utf8(line);
}

TEST_F(Spoilers, TheMenuWritesEachFileAndRefusesOtherKeys)
{
    keys("3x\x1b");
    run_spoiler_menu();
    EXPECT_TRUE(fs::exists(user_file("mon-desc.spo")));
    EXPECT_EQ(bells, 1);
    ASSERT_FALSE(screens_at_waits.empty());
    EXPECT_EQ(screens_at_waits[0][2], "スポイラーファイル作成");
    EXPECT_EQ(screens_at_waits[0][6], "     (2) 簡潔なアーティファクト情報 (artifact.spo)");
    EXPECT_EQ(screen_push_depth, 0);
}

TEST_F(Spoilers, FilesThatCannotBeMadeOrWrittenAreSaidSo)
{
    fs::create_directory(user_file("obj-desc.spo"));
    forget_messages();
    write_kind_spoilers("obj-desc.spo");
    EXPECT_EQ(message_text(), "スポイラーファイルを作成できません。\n");
#ifndef _WIN32
    fs::create_symlink("/dev/full", user_file("full.spo"));
    forget_messages();
    write_monster_info_spoilers("full.spo");
    EXPECT_EQ(message_text(), "スポイラーファイルをクローズできません。\n");
#endif
}

}  // namespace
