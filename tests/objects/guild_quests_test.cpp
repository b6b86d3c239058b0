// Guild quests over the shipped bestiary: the quest level and the offers, kill quests
// with their counts and rewards, the vault quest, the quest text and the form of
// address, failure with its fame and the freed artifact, and the whole round: a quest
// taken at the guild, its monster killed on its level, the quest handed in.
#include <gtest/gtest.h>

#include <string>

#include "core/message_log.h"
#include "core/terminal.h"
#include "data/flag_bits.h"
#include "frontend/headless/headless_term.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_placement.h"
#include "objects/guild_quests.h"
#include "objects/guild_screen.h"
#include "objects/inventory.h"
#include "objects/objects_state.h"
#include "objects/power_ratings.h"
#include "objects/random_artifacts.h"
#include "support/object_world.h"
#include "world/depth_allocation.h"
#include "world/generate_themes.h"

namespace {

using object_world::data_set;

// Drives the guild's quests through one game started for the whole suite. The quest makers write
// what they choose into quest entry 0 and the player's guild_quest_level, so the tests read both,
// or fill the entry by hand when they need a fixed quest. Completion zeroes the entry's active
// level, while handing in or failing clears its kind and the player's quest level. Since the game
// outlives each test, SetUp and TearDown both empty the quest, the monster list and the inventory.
class ShippedGuild : public object_world::started_game {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    void SetUp() override
    {
        started_game::SetUp();
        // As a new character's game has it: each unique once, the others in crowds.
        for (int race = 1; race < game_limits->monster_count; race++) {
            // The 100 lies above the 63 monsters a kill quest may ask for, so a crowd race is not
            // full before its quest is done; nothing is alive yet, so no unique counts as used up.
            monster_info[race].max_alive = (monster_info[race].flags[0] & RF1_UNIQUE) ? 1 : 100;
            monster_info[race].alive = 0;
        }
        player->level = 1;
        player->max_level = 1;
        // A quest left in hand would make the guild refuse the next one, so each test has to start
        // without one.
        clear_guild_quest();
        for (int slot = 0; slot < INVENTORY_SLOTS; slot++) inventory[slot] = object_instance{};
        clear_monster_list();
    }
    void TearDown() override
    {
        clear_guild_quest();
        clear_monster_list();
        for (int slot = 0; slot < INVENTORY_SLOTS; slot++) inventory[slot] = object_instance{};
        started_game::TearDown();
    }

    // Returns a reference into the live table: writing through it edits the real quest, and a
    // reference kept across calls shows what they changed. A test that needs the old values must
    // copy them.
    static quest_entry &guild() { return quest_info[0]; }

    // Empties the log by freeing and allocating it again, so that a later search finds only what
    // was logged from here on.
    static void forget_messages()
    {
        release_message_log();
        allocate_message_log();
    }
};

TEST_F(ShippedGuild, QuestLevelsFollowTheDeepestLevel)
{
    player->deepest_level = 0;
    // No key is queued here, unlike in the loop below: at depth 0 a character without fame is
    // offered the monster quest alone.
    take_guild_quest();
    EXPECT_EQ(player->guild_quest_level, 1);
    EXPECT_EQ(guild().active_level, 1);
    for (int round = 0; round < 20; round++) {
        clear_guild_quest();
        player->deepest_level = 30;
        push_script_keys(screen, "a");   // the monster quest among the offers
        take_guild_quest();
        // The level lies two or three beyond the deepest one, so 30 gives 32 or 33. The step is
        // drawn at random, hence twenty rounds instead of one.
        ASSERT_TRUE(player->guild_quest_level == 32 || player->guild_quest_level == 33) << player->guild_quest_level;
    }
    // Only one quest at a time.
    forget_messages();
    // The quest of the last round is still in hand, because the loop clears at the start of a
    // round and not at its end.
    take_guild_quest();
    EXPECT_TRUE(message_logged("先に現在引き受けているクエストを終了してください！"));
}

TEST_F(ShippedGuild, OffersByDepthAndFame)
{
    struct offer_case {
        int deepest, fame;
        bool nest, level, vault;
    };
    // Depth opens the nest between levels 3 and 5 and the level quest between 5 and 10. The vault
    // goes by fame, which has to match and not just be high enough: at depth 10 it is offered at
    // 13 but at neither 12 nor 14, and at depth 3 fame 18 opens it although the nest is still
    // closed.
    const offer_case cases[] = {
        {0, 0, false, false, false},  {5, 0, true, false, false},   {10, 0, true, true, false},
        {10, 13, true, true, true},   {10, 12, true, true, false},  {10, 14, true, true, false},
        {3, 18, false, false, true},  {3, 8, false, false, false},
    };
    for (const offer_case &c : cases) {
        player->deepest_level = static_cast<std::int16_t>(c.deepest);
        player->fame = static_cast<std::uint16_t>(c.fame);
        // The monster quest has no column in the table because it is on offer in every row.
        EXPECT_TRUE(is_quest_kind_available(OFFER_MONSTER));
        EXPECT_EQ(is_quest_kind_available(OFFER_NEST), c.nest) << c.deepest << "/" << c.fame;
        EXPECT_EQ(is_quest_kind_available(OFFER_LEVEL), c.level) << c.deepest << "/" << c.fame;
        EXPECT_EQ(is_quest_kind_available(OFFER_VAULT), c.vault) << c.deepest << "/" << c.fame;
    }
}

TEST_F(ShippedGuild, KillQuestsAskForFiveToSixtyThreeOfARaceOrOneUnique)
{
    for (int level = 1; level <= 100; level += 3) {
        clear_guild_quest();
        // Calls the maker directly, past the guild's menu, so the level is exactly the one asked
        // for.
        ASSERT_TRUE(make_kill_quest(level)) << level;
        const quest_entry &quest = guild();
        const monster_entry &race = monster_info[quest.race];
        EXPECT_FALSE(race.flags[1] & RF2_PLAYER_GHOST);
        EXPECT_FALSE(race.flags[0] & RF1_FORCE_DEPTH);
        EXPECT_EQ(quest.active_level, level);
        EXPECT_EQ(player->guild_quest_level, level);
        EXPECT_GE(quest.reward_level, REWARD_GOLD);
        EXPECT_LE(quest.reward_level, REWARD_ARTIFACT);
        // Kind, race and count must agree: a unique exists once, so its quest needs 1 kill, while
        // a crowd race needs 5 to 63.
        if (race.flags[0] & RF1_UNIQUE) {
            EXPECT_EQ(quest.quest_kind, QUEST_KIND_KILL_UNIQUE);
            EXPECT_EQ(quest.needed, 1);
        } else {
            EXPECT_EQ(quest.quest_kind, QUEST_KIND_KILL_RACE);
            EXPECT_GE(quest.needed, 5);
            EXPECT_LE(quest.needed, 63);
        }
    }
}

TEST_F(ShippedGuild, AFamelessFirstQuestPaysGoldAboutThreeTimesInFour)
{
    int gold = 0, quests = 0;
    for (int i = 0; i < 2000; i++) {
        clear_guild_quest();
        // Levels that yield no quest and quests for a unique are left out, so the share is taken
        // over race quests only.
        if (!make_kill_quest(1)) continue;
        if (guild().quest_kind != QUEST_KIND_KILL_RACE) continue;
        quests++;
        if (guild().reward_level == REWARD_GOLD) gold++;
    }
    ASSERT_GT(quests, 1000);
    // The band runs from 0.69 to 0.77. With the 1000 quests asserted above, the share's standard
    // deviation is about 0.014, so the tolerance is nearly three of them, and wider still when
    // more of the 2000 tries count.
    EXPECT_NEAR(static_cast<double>(gold) / quests, 0.73, 0.04);
}

TEST_F(ShippedGuild, QuestTextInEveryForm)
{
    ASSERT_TRUE(make_kill_quest(5));
    quest_entry &quest = guild();
    // The maker supplies a real race, then the kind and counts are fixed by hand, so that a unique
    // drawn by chance cannot change the wording. Seven needed less two killed leaves the 5 that
    // the texts below name.
    quest.quest_kind = QUEST_KIND_KILL_RACE;
    quest.needed = 7;
    quest.killed = 2;
    char race[MONSTER_NAME_SIZE];
    copy_race_name(race, sizeof race, quest.race);
    char text[256];
    // The last argument picks the form: 1 is the line without a closing stop, 2 the level alone, 3
    // the full sentence and 4 the sentence with the level in it.
    compose_quest_text(text, sizeof text, 5, 1);
    EXPECT_EQ(std::string(text), std::string("任務を達成するには ") + race + "を 5 体 倒さなければならない");
    compose_quest_text(text, sizeof text, 5, 2);
    EXPECT_STREQ(text, "地下 5 階");
    compose_quest_text(text, sizeof text, 5, 3);
    EXPECT_EQ(std::string(text), std::string("任務を達成するには") + race + "を 5 体倒さなければならない。");
    // In feet a level counts as 50, so level 5 reads as 250. The option is switched back right
    // after, because the later texts would otherwise run under it.
    option(OPT_depth_in_feet, true);
    compose_quest_text(text, sizeof text, 5, 4);
    EXPECT_EQ(std::string(text), std::string("任務を達成するには地下 250 フィートで") + race + "を 5 体倒さなければならない。");
    option(OPT_depth_in_feet, false);
    // Six of seven killed leaves one, and the sentence then drops the count altogether.
    quest.killed = 6;
    compose_quest_text(text, sizeof text, 5, 3);
    EXPECT_EQ(std::string(text), std::string("任務を達成するには") + race + "を倒さなければならない。");
    // Done (or never taken), the quest reads as none.
    quest.active_level = 0;
    compose_quest_text(text, sizeof text, 5, 1);
    EXPECT_STREQ(text, "なし");
    // A nest: once started it counts what is left.
    quest = quest_entry{};
    quest.quest_kind = QUEST_KIND_NEST;
    quest.active_level = 12;
    quest.needed = 9;
    quest.killed = 4;
    compose_quest_text(text, sizeof text, 12, 3);
    // Only the end of the sentence is compared, since the name of the theme stands before it. No
    // number appears yet, though 9 needed and 4 killed are already set; the count of 5 shows once
    // started is set.
    EXPECT_NE(std::string(text).find("の巣を掃蕩する。"), std::string::npos) << text;
    quest.started = 1;
    compose_quest_text(text, sizeof text, 12, 3);
    EXPECT_NE(std::string(text).find("の巣に残る 5 体のモンスターを掃蕩する。"), std::string::npos) << text;
}

TEST_F(ShippedGuild, TheGuildAddressesTheCharacterByFame)
{
    struct address_case {
        int fame, sex;
        std::string address;
    };
    // The bracket from 11 to 25 uses the character's own name, so it has to be filled in before
    // the table is run.
    std::strcpy(player_settings.full_name, "Ailith");
    // Most rows sit on the edge of a bracket: 10 is the last fame addressed by race and 11 the
    // first by name, and likewise 25 and 26, 50 and 51, 80 and 81, 110 and 111. Sex matters only
    // from 26 to 80, where each bracket has two titles.
    const address_case cases[] = {
        {10, 1, get_player_race_name(player->race_index)},
        {11, 1, "Ailith"}, {25, 0, "Ailith"},
        {26, 1, "サー"}, {50, 0, "マダム"},
        {51, 1, "マイロード"}, {80, 0, "マイレディ"},
        {81, 0, "偉大なお方"}, {110, 1, "偉大なお方"},
        {111, 0, "栄光あるお方"},
    };
    for (const address_case &c : cases) {
        player->fame = static_cast<std::uint16_t>(c.fame);
        player->sex_index = static_cast<std::uint8_t>(c.sex);
        char address[80];
        make_patron_address(address, sizeof address);
        EXPECT_EQ(address, c.address) << c.fame;
    }
    // With an empty name, fame 20 is still in the name bracket, and the class name steps in.
    player_settings.full_name[0] = '\0';
    player->fame = 20;
    char address[80];
    make_patron_address(address, sizeof address);
    EXPECT_STREQ(address, get_player_class_name(player->class_index));
}

TEST_F(ShippedGuild, NestPitAndFortressQuestsTakeAThemeTheirLevelCanFill)
{
    int nests = 0, pits = 0, fortresses = 0;
    for (int level = 6; level <= 100; level += 2) {
        clear_guild_quest();
        // A level may have no theme that fits, so a failed try is passed over; the totals at the
        // end keep the test from passing with hardly any quests made.
        if (make_nest_quest(level)) {
            const quest_entry &quest = guild();
            EXPECT_TRUE(quest.quest_kind == QUEST_KIND_NEST || quest.quest_kind == QUEST_KIND_PIT);
            (quest.quest_kind == QUEST_KIND_NEST ? nests : pits)++;
            EXPECT_NE(quest.theme, QUEST_SKIPPED_THEME);
            EXPECT_LT(quest.theme, MONSTER_THEME_COUNT);
            EXPECT_TRUE(check_nest_theme(level, quest.theme));
            EXPECT_EQ(player->guild_quest_level, level);
            EXPECT_GE(quest.reward_level, REWARD_BETTER_OBJECT);
        }
        // Both makers fill the same entry, so the nest or pit must be gone before the level quest
        // is tried.
        clear_guild_quest();
        if (make_level_quest(level)) {
            fortresses++;
            EXPECT_EQ(guild().quest_kind, QUEST_KIND_FORTRESS);
            EXPECT_NE(guild().theme, QUEST_SKIPPED_THEME);
            EXPECT_TRUE(check_level_theme(level, guild().theme));
        }
    }
    // The loop visits 48 levels, from 6 to 100 in steps of two. The floors stay well below that,
    // as which kind a level gets varies from run to run.
    EXPECT_GT(nests, 5);
    EXPECT_GT(pits, 5);
    EXPECT_GT(fortresses, 20);
    // No filter is left in force.
    EXPECT_EQ(race_filter_hook, nullptr);
}

TEST_F(ShippedGuild, FailingCutsFameByTheKindOfQuest)
{
    struct failure_case {
        int kind, fame, left;
    };
    // What is kept depends on the kind. Of 25 fame a race quest leaves 10, a vault quest 12 and a
    // fortress 15. The unique's 9 becomes 3, as two fifths is 3.6 and the fraction is dropped.
    // Fame 0 stays 0 and does not wrap round in its unsigned field.
    const failure_case cases[] = {
        {QUEST_KIND_KILL_RACE, 25, 10},
        {QUEST_KIND_KILL_UNIQUE, 9, 3},
        {QUEST_KIND_VAULT, 25, 12},
        {QUEST_KIND_FORTRESS, 25, 15},
        {QUEST_KIND_KILL_RACE, 0, 0},
    };
    for (const failure_case &c : cases) {
        guild() = quest_entry{};
        guild().quest_kind = static_cast<byte>(c.kind);
        guild().active_level = guild().base_level = 20;
        player->guild_quest_level = 20;
        player->fame = static_cast<std::uint16_t>(c.fame);
        fail_guild_quest();
        EXPECT_EQ(player->fame, c.left) << c.kind << "/" << c.fame;
        EXPECT_EQ(player->guild_quest_level, 0);
        EXPECT_EQ(guild().quest_kind, 0);
    }
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the words and ignores what follows them.
    EXPECT_EQ(logged_messages().front().rfind("クエストに失敗した！", 0), 0u);
}

TEST_F(ShippedGuild, AFailedVaultQuestFreesItsArtifactEvenWithoutNotes)
{
    option(OPT_adult_take_notes, false);
    set_depth(0);
    ASSERT_TRUE(make_vault_quest(20));
    const int slot = game_limits->quest_artifact_index;
    // A tval other than 0 marks the slot as taken. Without this check the last one would pass even
    // if no artifact had ever been made.
    ASSERT_NE(artifact_info[slot].tval, 0);
    fail_guild_quest();
    EXPECT_EQ(artifact_info[slot].tval, 0);
}

TEST_F(ShippedGuild, AQuestOnAFixedQuestsLevelIsRefused)
{
    player->deepest_level = 97;   // quest level 99 or 100: both fixed quests
    take_guild_quest();
    EXPECT_TRUE(message_logged("偉大な任務があなたを待ち受けています！"));
    EXPECT_EQ(player->guild_quest_level, 0);
    // Two or three beyond 126 is 128 or 129, and the guild answers with a different refusal.
    // Neither refusal leaves a quest level behind.
    player->deepest_level = 126;
    take_guild_quest();
    EXPECT_TRUE(message_logged("あなたはすでにダンジョンを完全に征服しています！"));
    EXPECT_EQ(player->guild_quest_level, 0);
}

TEST_F(ShippedGuild, AKillQuestIsDoneWhenItsMonstersDieAndHandedInForFameAndReward)
{
    player->deepest_level = 0;
    take_guild_quest();
    ASSERT_EQ(player->guild_quest_level, 1);
    // A copy, not a reference: completion and handing in both change the entry, while the race,
    // the count and the reward are needed to the end.
    const quest_entry quest = guild();
    ASSERT_TRUE(quest.quest_kind == QUEST_KIND_KILL_RACE || quest.quest_kind == QUEST_KIND_KILL_UNIQUE);

    // The player goes down to the quest's level and kills what it asks for.
    set_depth(1);
    lay_out_level({"#######", "#.....#", "#..@..#", "#.....#", "#######"});
    for (int kill = 0; kill < quest.needed; kill++) {
        // Checked before each kill, so the quest may close on the last one required and not
        // sooner.
        ASSERT_NE(guild().active_level, 0) << "done after " << kill << " of " << quest.needed;
        ASSERT_TRUE(spawn_single_monster(1, 1, quest.race, false));
        const int m = level_map.monster_index[1][1];
        ASSERT_GT(m, 0);
        // The damage is far more than a level 1 monster can bear, and the true result says that it
        // died. Its grid is then free for the next one, which is placed on the same spot.
        ASSERT_TRUE(damage_monster(m, 30000, nullptr, nullptr, -1));
    }
    EXPECT_EQ(guild().active_level, 0);
    EXPECT_TRUE(message_logged("クエストを達成した！  ギルドに行って報酬を受け取ろう！"));

    // Back at the guild the quest is handed in.
    set_depth(0);
    // Both are read before the screen opens, because showing it at depth 0 is what hands the quest
    // in and pays for it.
    const int gold = player->gold;
    const int fame = player->fame;
    show_guild_screen();
    EXPECT_GE(player->fame, fame + 1);
    EXPECT_LE(player->fame, fame + 2);
    EXPECT_EQ(player->guild_quest_level, 0);
    EXPECT_EQ(guild().quest_kind, 0);
    if (quest.reward_level == REWARD_GOLD) {
        EXPECT_GT(player->gold, gold);
    } else {
        bool rewarded = false;
        // SetUp emptied the inventory, so anything in a pack slot now must be the reward.
        for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) rewarded = rewarded || inventory[slot].kind != 0;
        EXPECT_TRUE(rewarded);
    }
    // The text is looked up on the headless screen, so what has been drawn must be flushed to it
    // first.
    refresh_terminal();
    EXPECT_TRUE(find_headless_text(screen, "冒険者ギルドへようこそ"));
    EXPECT_TRUE(find_headless_text(screen, "引き受けることの出来るクエスト:"));
}

TEST_F(ShippedGuild, EveryRewardLevelGivesSomething)
{
    for (int level = REWARD_OBJECT; level <= REWARD_ARTIFACT; level++) {
        for (int fame : {0, 40, 120}) {
            // The pack is emptied every round, or the reward of the round before would count for
            // this one.
            for (int slot = 0; slot < INVENTORY_SLOTS; slot++) inventory[slot] = object_instance{};
            player->fame = static_cast<std::uint16_t>(fame);
            player->stat_index[STAT_STR] = 20;
            player_settings.option_bytes[OPT_quick_messages] = 0;
            push_script_keys(screen, "n");   // no name for an artifact
            set_depth(0);
            lay_out_level({"#####", "#.@.#", "#####"});
            const int gold = player->gold;
            give_item_reward(level);
            // More gold also counts as a reward, so a level that pays in coin passes as well as
            // one that puts an object into the pack.
            bool rewarded = player->gold > gold;
            for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) rewarded = rewarded || inventory[slot].kind != 0;
            EXPECT_TRUE(rewarded) << "level " << level << " fame " << fame;
            // Handing out a reward may switch the generation mode while it works, but the dungeon
            // mode must be in force again afterwards.
            EXPECT_EQ(object_generation_mode, OBJECT_MODE_DUNGEON);
        }
    }
}

// Needs no started game and so no fixture: the slot class is read from an object with nothing but
// its tval set.
TEST(GuildRewards, SlotClassesAndDropTypes)
{
    const std::pair<int, int> classes[] = {
        {TVAL_SWORD, 0}, {TVAL_DIGGER, 0}, {TVAL_LAUNCHER, 1}, {TVAL_RING, 2}, {TVAL_AMULET, 3},
        {TVAL_LIGHT, 4}, {TVAL_DRAGON_ARMOR, 5}, {TVAL_CLOAK, 6}, {TVAL_DRAGON_SHIELD, 7}, {TVAL_CROWN, 8},
        {TVAL_GLOVES, 9}, {TVAL_BOOTS, 10}, {TVAL_POTION, REWARD_SLOT_NONE}, {TVAL_ARROW, REWARD_SLOT_NONE},
    };
    for (const auto &c : classes) {
        object_instance object{};
        object.tval = static_cast<byte>(c.first);
        EXPECT_EQ(get_reward_slot_class(&object), c.second) << c.first;
    }
    for (int i = 0; i < 200; i++) {
        // The drop type is random, so 200 draws are checked against the permitted set: 5 to 11, 13
        // and 14, with 12 left out.
        const int drop = pick_reward_drop_type();
        EXPECT_TRUE((drop >= 5 && drop <= 11) || drop == 13 || drop == 14) << drop;
    }
}

}  // namespace
