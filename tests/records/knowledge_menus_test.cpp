// The knowledge menus: the monsters seen with their kills, the uniques group and its
// counts, artifacts found but not yet known, what "cheat_know" adds, a player ghost's
// name, the cursors of the browsers, the kill list's order, the home list's pages and
// the display values of kinds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files.h"
#include "monsters/player_ghosts.h"
#include "objects/object_names.h"
#include "objects/objects_state.h"
#include "records/knowledge_browsers.h"
#include "records/knowledge_menus.h"
#include "support/records_world.h"

namespace {

namespace fs = std::filesystem;
using records_world::utf8;

constexpr int ORC = 8;          // 'o', Stonefist orc
constexpr int HOUND = 4;        // 'C', Stray hound
constexpr int WARDEN = 62;      // 'p', the unique warden
constexpr int WRAITH = 26;      // 'G', Mourning wraith
constexpr int NEEDLE = 10;      // the dagger artifact

// Matches the whole symbol string of a group, not one letter within it. Entries with null symbols
// are skipped, because building a std::string from null is undefined. The -1 for no match is not
// an index, so pass only strings the group table holds.
int group_of_symbols(const char *symbols)
{
    for (int g = 0; g < KNOWLEDGE_MONSTER_GROUP_COUNT; g++)
        if (knowledge_monster_groups[g].symbols && std::string(knowledge_monster_groups[g].symbols) == symbols) return g;
    return -1;
}

// Returns the first group carrying this tval, or -1 when none does. Should two groups share a
// tval, the later one cannot be reached through here.
int object_group_of(int tval)
{
    for (int g = 0; g < KNOWLEDGE_OBJECT_GROUP_COUNT; g++)
        if (knowledge_object_groups[g].tval == tval) return g;
    return -1;
}

class Knowledge : public records_world::RecordsWorld {
protected:
    // The option is set after the base set-up and starts off, because cheat_know adds unseen races
    // and artifacts to the lists and would break the exact counts below.
    void SetUp() override
    {
        RecordsWorld::SetUp();
        option(OPT_cheat_know, false);
    }

    void TearDown() override
    {
        option(OPT_cheat_know, false);
        RecordsWorld::TearDown();
    }

    // Writes the monster memory directly, with no fight behind it. The sightings are what make a
    // race count as seen, so zero kills is a valid call: the warden is listed that way.
    static void see(int race, int kills)
    {
        monster_memory_table[race].sightings = 3;
        monster_memory_table[race].kills_this_life = static_cast<std::int16_t>(kills);
    }

    // The screen as the player saw it at the last wait for a key, row by row (CP932).
    static const std::vector<std::string> &last_screen() { return screens_at_waits.back(); }
    static bool screen_shows(const std::vector<std::string> &rows, const std::string &text)
    {
        for (const std::string &row : rows)
            if (row.find(text) != std::string::npos) return true;
        return false;
    }
    // Passes false to get the full list. With true the collector stops at the first member found,
    // which answers only whether the group has any.
    static std::vector<int> races_of(int group)
    {
        std::vector<int> list;
        collect_group_races(group, &list, false);
        return list;
    }
};

TEST_F(Knowledge, TheMonsterBrowserListsTheMonstersSeenWithTheirKills)
{
    see(ORC, 12);
    see(HOUND, 3);
    // '2': the browser opens on the uniques; down to the hounds, then ESC twice.
    keys("2");
    // The first "2" is taken by the menu and this one by the browser, so the waits run: 0 the
    // menu, 1 the browser on the uniques, 2 the browser one group lower.
    keys("2");
    keys("\x1b\x1b");
    run_knowledge_menu();
    ASSERT_GE(screens_at_waits.size(), 3u);
    const std::vector<std::string> &menu = screens_at_waits[0];
    EXPECT_TRUE(screen_shows(menu, "(2) 既知の モンスター           の一覧"));
    const std::vector<std::string> &uniques = screens_at_waits[1];
    EXPECT_EQ(uniques[2], "知識 - モンスター");
    EXPECT_EQ(uniques[6].substr(0, 8), "ユニーク");
    // The hounds and the orcs follow directly on the uniques because groups without a seen member
    // are left out.
    EXPECT_EQ(uniques[7].substr(0, 12), "イヌ科の動物");
    EXPECT_EQ(uniques[8].substr(0, 6), "オーク");
    EXPECT_EQ(uniques[22], "既知のユニークモンスター:   0, すでに倒したユニークモンスター:   0.");
    const std::vector<std::string> &hounds = screens_at_waits[2];
    EXPECT_NE(hounds[6].find("野良犬"), std::string::npos) << utf8(hounds[6]);
    EXPECT_EQ(hounds[6].substr(68, 1), "C");
    // The kills stand right-aligned in five columns, so 3 is preceded by four spaces.
    EXPECT_EQ(hounds[6].substr(73), "    3");
    // The total covers every group, not just the one under the cursor: 12 orcs and 3 hounds make
    // 15.
    EXPECT_EQ(hounds[22], "倒したモンスターの数:       15.");
    EXPECT_EQ(player->recall_race, HOUND);
    // Each screen saved on the way in must have been restored on the way out, both by the browser
    // and by the menu.
    EXPECT_EQ(screen_push_depth, 0);
}

TEST_F(Knowledge, GroupsAreOfferedOnlyWithMembersButTheUniquesAlways)
{
    // Nothing has been seen yet, so even the uniques group has no members, though the browser
    // still offers it.
    EXPECT_EQ(races_of(KNOWLEDGE_UNIQUES_GROUP), std::vector<int>{});
    see(WARDEN, 0);
    see(ORC, 1);
    EXPECT_EQ(races_of(KNOWLEDGE_UNIQUES_GROUP), std::vector<int>{WARDEN});
    // A unique belongs to two groups at once, the uniques and the one of its symbol.
    EXPECT_EQ(races_of(group_of_symbols("p")), std::vector<int>{WARDEN});
    EXPECT_EQ(races_of(group_of_symbols("o")), std::vector<int>{ORC});
    EXPECT_EQ(collect_group_races(group_of_symbols("d"), nullptr, true), 0);

    // Without cheat_know nothing unseen comes; with it every race of the group does.
    option(OPT_cheat_know, true);
    EXPECT_EQ(collect_group_races(group_of_symbols("d"), nullptr, false), 5);
    // The same group of five now gives 1, since the last argument ends the search at the first
    // hit.
    EXPECT_EQ(collect_group_races(group_of_symbols("d"), nullptr, true), 1);
}

TEST_F(Knowledge, CheatKnowShowsUnseenMonstersWithTheirIndexes)
{
    option(OPT_cheat_know, true);
    keys("2");     // from the uniques to the ants... the second group offered
    keys("\x1b");
    browse_monster_knowledge();
    // The browser is called without the menu here, so the first wait already shows the uniques,
    // before the "2" is read.
    const std::vector<std::string> &uniques = screens_at_waits[0];
    EXPECT_EQ(uniques[4].substr(60, 3), "Idx");
    EXPECT_NE(uniques[6].find("深き門の番人ヴォルガス"), std::string::npos) << utf8(uniques[6]);
    EXPECT_EQ(uniques[6].substr(60, 2), "62");
    // For a unique, the column that holds the kills of other monsters tells whether it is alive or
    // dead.
    EXPECT_EQ(uniques[6].substr(73, 4), "生存");
}

TEST_F(Knowledge, APlayerGhostWalkingTheLevelIsListedWithItsName)
{
    monster_entry &race = monster_info[WRAITH];
    // The race table is global, so the whole entry is kept here and put back at the end, together
    // with an emptied ghost name.
    const monster_entry saved = race;
    race.flags[1] |= RF2_PLAYER_GHOST;
    see(WRAITH, 0);
    std::strcpy(ghost_name, "ゴロウ");
    const int group = group_of_symbols("G");
    EXPECT_EQ(races_of(group), std::vector<int>{}) << "no ghost on the level";
    // Having been seen is not enough for a ghost race: one must be alive on the level, as the name
    // shown belongs to the present ghost.
    race.alive = 1;
    EXPECT_EQ(races_of(group), std::vector<int>{WRAITH});

    // Down from the uniques to the ghosts' group, then ESC.
    keys("2\x1b");
    browse_monster_knowledge();
    EXPECT_TRUE(screen_shows(screens_at_waits.back(), "嘆きの亡霊『ゴロウ』"));
    race = saved;
    ghost_name[0] = '\0';
}

TEST_F(Knowledge, AnArtifactIsListedOnceItsCopyIsKnown)
{
    const int daggers = object_group_of(TVAL_SWORD);
    object_instance dagger = known_artifact(NEEDLE);
    // Clears the known flag, so the pack holds an artifact that has been created but not
    // identified.
    dagger.ident = 0;
    artifact_info[NEEDLE].created = 1;
    add_object_to_pack(&dagger);
    std::vector<int> listed;
    EXPECT_EQ(collect_group_artifacts(daggers, &listed), 0) << "found but not identified";
    // The pack's own entry has to change, as the collector looks there and not at the local
    // dagger.
    inventory[0].ident |= IDENT_KNOWN;
    EXPECT_EQ(collect_group_artifacts(daggers, &listed), 1);
    EXPECT_EQ(listed, std::vector<int>{NEEDLE});

    object_instance shown{};
    ASSERT_TRUE(make_artifact_display_object(&shown, NEEDLE));
    EXPECT_EQ(shown.to_h, 6);
    // The display object takes its fully-known flag from the copy in the pack, so it changes only
    // after that copy does.
    EXPECT_FALSE(shown.ident & IDENT_FULLY_KNOWN) << "the copy carried is not fully known";
    inventory[0].ident |= IDENT_FULLY_KNOWN;
    ASSERT_TRUE(make_artifact_display_object(&shown, NEEDLE));
    EXPECT_TRUE(shown.ident & IDENT_FULLY_KNOWN);

    // With cheat_know every artifact of the group comes, made or not.
    inventory[0] = object_instance{};
    artifact_info[NEEDLE].created = 0;
    EXPECT_EQ(collect_group_artifacts(daggers, nullptr), 0);
    option(OPT_cheat_know, true);
    EXPECT_EQ(collect_group_artifacts(daggers, nullptr), 1);
}

TEST_F(Knowledge, CursorsMoveWithinTheirListsAndANewGroupStartsAtItsFirstMember)
{
    // One key and the state expected after it. The steps build on each other, so inserting or
    // reordering one changes what all later rows must expect.
    struct step {
        char key;
        bool member_column;
        int group, member;
    };
    // With 5 groups and 10 members the last indexes are 4 and 9. From member 2, '3' pages down to
    // 9 and a second '3' stays there; in the group column '3' goes from 3 to 4.
    const step steps[] = {
        {'6', true, 2, 1},  {'2', true, 2, 2},   {'3', true, 2, 9},  {'3', true, 2, 9}, {'9', true, 2, 0},
        {'8', true, 2, 0},  {'4', false, 2, 0},  {'2', false, 3, 0}, {'3', false, 4, 0}, {'9', false, 0, 0},
        {'8', false, 0, 0}, {'x', false, 0, 0},
    };
    bool member_column = false;
    int group = 2, member = 1;
    for (const step &s : steps) {
        SCOPED_TRACE(s.key);
        move_knowledge_cursor(s.key, &member_column, &group, 5, &member, 10);
        EXPECT_EQ(member_column, s.member_column);
        EXPECT_EQ(group, s.group);
        EXPECT_EQ(member, s.member);
    }
}

TEST_F(Knowledge, KillsAreListedMostFirstWithoutTheUniques)
{
    see(ORC, 5);
    see(HOUND, 12);
    // Race 7 ties with the orcs at 5 kills, which puts the order of equals to the test.
    see(7, 5);
    see(WARDEN, 1);
    keys("\x1b");
    show_kill_counts();
    ASSERT_FALSE(screens_at_waits.empty());
    const std::vector<std::string> &rows = screens_at_waits.back();
    std::vector<std::string> listed;
    // Picks out the monster lines by their five-space indent and their length, so titles and
    // totals do not enter the count.
    for (const std::string &row : rows)
        if (row.rfind("     ", 0) == 0 && row.size() > 45) listed.push_back(row);
    ASSERT_EQ(listed.size(), 3u) << utf8(rows[0]) << "\n" << utf8(rows[1]);
    EXPECT_EQ(listed[0], "     野良犬                                       12");
    EXPECT_EQ(listed[1].rfind("     岩拳オーク ", 0), 0u) << utf8(listed[1]);   // equal kills: the deeper race first
    EXPECT_EQ(listed[2].rfind("     洞窟小鬼 ", 0), 0u) << utf8(listed[2]);
    // Showing the list must leave no file behind in the user folder.
    EXPECT_TRUE(fs::is_empty(root / "user"));
}

TEST_F(Knowledge, TheHomeListNamesItsPagesOnceItHoldsMoreThanOne)
{
    keep_at_home(object_of(TVAL_FOOD, 35));
    keys("\x1b");
    show_home_list();
    EXPECT_FALSE(screen_shows(screens_at_waits.back(), "ページ"));
    EXPECT_TRUE(screen_shows(screens_at_waits.back(), "a) "));

    // Brings the home to 14 entries, each potion keeping a slot of its own; merged into one pile
    // they would not fill a second page.
    for (int i = 0; i < 13; i++) keep_at_home(object_of(TVAL_POTION, 1));
    keys("\x1b");
    show_home_list();
    const std::vector<std::string> &rows = screens_at_waits.back();
    EXPECT_TRUE(screen_shows(rows, " ( 1 ページ )"));
    EXPECT_TRUE(screen_shows(rows, " ( 2 ページ )"));
    // 'm' would be the thirteenth label, so a page holds at most twelve items and the letters
    // start again at 'a' on the next.
    EXPECT_FALSE(screen_shows(rows, "m) "));
}

TEST_F(Knowledge, MenuKeysThatLeadNowhereAreRefused)
{
    option(OPT_adult_take_notes, false);
    keys("7");   // the home is empty
    keys("6");   // no journal
    keys("x");
    keys("\x1b");
    run_knowledge_menu();
    // All three keys are refused with the same text, and the repeats are folded into one message
    // with a count.
    EXPECT_EQ(message_text(), "無効なキーです！ <3x>\n");
    const std::vector<std::string> &menu = screens_at_waits[0];
    EXPECT_EQ(menu[12], "コマンド:");
}

TEST_F(Knowledge, KindDisplayObjectsShowTheKindsPowers)
{
    object_instance ring{};
    ring.tval = TVAL_RING;
    ring.sval = 0;
    prepare_kind_display_object(&ring);
    EXPECT_EQ(ring.pval, -1);
    EXPECT_EQ(ring.to_a, -1);
    EXPECT_EQ(ring.ident & (IDENT_BROKEN | IDENT_CURSED | IDENT_KNOWN), IDENT_BROKEN | IDENT_CURSED | IDENT_KNOWN);

    object_instance amulet{};
    amulet.tval = TVAL_AMULET;
    amulet.sval = 19;
    prepare_kind_display_object(&amulet);
    EXPECT_EQ(amulet.to_h, 1);
    EXPECT_EQ(amulet.to_d, 1);
    EXPECT_EQ(amulet.pval, 1);

    object_instance wand{};
    wand.tval = TVAL_WAND;
    wand.sval = 12;
    prepare_kind_display_object(&wand);
    EXPECT_EQ(wand.pval, 1);

    // A kind without a case of its own: its pval must stay as it was, and it is still marked
    // known.
    object_instance potion = object_of(TVAL_POTION, 37);
    const object_instance before = potion;
    prepare_kind_display_object(&potion);
    EXPECT_EQ(potion.pval, before.pval);
    EXPECT_TRUE(potion.ident & IDENT_KNOWN);
}

TEST_F(Knowledge, TheKindBrowserListsTheKindsSeenAndRecallsThem)
{
    const int healing = kind_of(TVAL_POTION, 37);
    object_info[healing].aware = 1;
    object_info[healing].runtime_flags |= KIND_SEEN_MARK;
    const int potions = object_group_of(TVAL_POTION);
    std::vector<int> listed;
    collect_group_kinds(potions, &listed);
    // Only the kind marked as seen is collected; the other potions stay out.
    EXPECT_EQ(listed, std::vector<int>{healing});

    // Right into the members, 'r' for the information screen, a key, then ESC.
    keys("6r");
    keys(" ");
    keys("\x1b");
    browse_object_knowledge();
    ASSERT_GE(screens_at_waits.size(), 3u);
    EXPECT_EQ(screens_at_waits[0][2], "知識 - アイテム");
    EXPECT_EQ(screens_at_waits[0][6].substr(0, 2), "薬");
    EXPECT_NE(screens_at_waits[0][6].find("体力回復"), std::string::npos) << utf8(screens_at_waits[0][6]);
    // The recall leaves the chosen kind as the one tracked by the player.
    EXPECT_EQ(player->recall_kind, healing);
    // The kind table outlives the test, so the mark is taken off again. The cast is there because
    // ~ yields an int.
    object_info[healing].runtime_flags &= static_cast<byte>(~KIND_SEEN_MARK);
}

}  // namespace
