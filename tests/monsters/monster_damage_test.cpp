// Tests of damage to monsters: waking and fear, death with its message, noise and
// experience, drops and coins, a ghost's bones file, quest kills with the fixed quests
// and the win, and the exit stairs.
#include "monsters/monster_damage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/random.h"
#include "data/data_state.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/player_ghosts.h"
#include "objects/object_list.h"
#include "objects/objects_state.h"
#include "player/experience.h"
#include "records/bones_files.h"
#include "support/fight_world.h"

namespace {

using namespace fight_world;
namespace fs = std::filesystem;

// In the calls below the last argument says who did the damage: -1 is the player, other values are
// not. The fear pointer and the note may both be null.
class MonsterDamage : public FightFixture {};

TEST_F(MonsterDamage, NoDamageStillWakesButNeitherScaresNorMovesRanges)
{
    const int m = spawn(R_ORC, 2, 2);
    monster_list[m].sleep = 40;
    monster_list[m].min_range = 7;
    // Starting from true shows that the call writes false itself and does not merely leave the
    // variable alone.
    bool fear = true;
    EXPECT_FALSE(damage_monster(m, 0, &fear, nullptr, -1));
    EXPECT_FALSE(fear);
    EXPECT_EQ(monster_list[m].sleep, 0);
    EXPECT_TRUE(monster_list[m].state & MONSTER_STATE_ACTIVE);
    // Waking and activating the monster must not disturb the range it wants to keep, so the 7 set
    // above survives.
    EXPECT_EQ(monster_list[m].min_range, 7);
    EXPECT_EQ(monster_list[m].fear, 0);
}

TEST_F(MonsterDamage, ExactlyZeroHitPointsSurvivesAndBelowDies)
{
    const int m = spawn(R_ORC, 2, 2, 10);
    char name[MONSTER_NAME_SIZE];
    // The name is taken while the orc lives, because death empties its slot and leaves nothing to
    // describe.
    describe_monster_name(name, sizeof name, m, 0);
    // Ten damage against ten hit points leaves exactly 0, which still counts as alive. One more
    // point brings it to -1 and kills.
    EXPECT_FALSE(damage_monster(m, 10, nullptr, nullptr, -1));
    EXPECT_EQ(monster_list[m].hp, 0);
    player_noise = 100;
    // Computed before the blow: the kill raises the player's experience and level, and both enter
    // into the result.
    const int experience = compute_kill_experience(R_ORC);
    EXPECT_TRUE(damage_monster(m, 1, nullptr, nullptr, -1));
    EXPECT_EQ(monster_list[m].race, 0) << "the monster is gone";
    EXPECT_EQ(level_map.monster_index[2][2], 0);
    // The kill adds 300 to the noise of 100 set above.
    EXPECT_EQ(player_noise, 400);
    EXPECT_TRUE(logged(std::string(name) + "を葬り去った。"));
    // 30 x 10 / 1 = 300, shaved by the four levels crossed to 89.
    EXPECT_EQ(experience, 89);
    EXPECT_EQ(player->experience, 89);
    EXPECT_EQ(find_monster_memory(R_ORC)->kills_this_life, 1);
    EXPECT_EQ(player->recall_race, R_ORC);
}

TEST_F(MonsterDamage, KillMessagesByKindAndSight)
{
    struct kill_case {
        int race;
        bool seen;
        const char *note;
        const char *suffix;   // after the name; null: no message at all
    };
    const kill_case cases[] = {
        {R_ORC, true, nullptr, "を葬り去った。"},
        {R_GHOUL, true, nullptr, "を倒した。"},      // undead
        {R_IMP, true, nullptr, "を倒した。"},        // demon
        {R_STATUE, true, nullptr, "を倒した。"},     // "g" was never alive
        {R_ORC, false, nullptr, "を殺した。"},
        {R_ORC, true, "は死んだ。", "は死んだ。"},
        {R_ORC, true, "!", nullptr},                 // a one-byte note silences it
    };
    for (const kill_case &c : cases) {
        SCOPED_TRACE(c.suffix ? c.suffix : "silent");
        forget_messages();
        const int m = spawn(c.race, 2, 2, 5);
        // Sight is set before the name is taken, so that the name and the kill message are built
        // from the same state.
        monster_list[m].visible = c.seen;
        char name[MONSTER_NAME_SIZE];
        describe_monster_name(name, sizeof name, m, 0);
        ASSERT_TRUE(damage_monster(m, 100, nullptr, c.note, 0));
        if (c.suffix) {
            EXPECT_TRUE(logged(std::string(name) + c.suffix));
        } else {
            // Without a suffix to look for, the test makes sure that no message mentions the
            // monster at all.
            EXPECT_FALSE(logged_containing(name));
        }
    }
}

TEST_F(MonsterDamage, FearFromHeavyHits)
{
    // Left at 1% or less: always afraid, unless NO_FEAR or already afraid.
    for (std::uint32_t seed = 1; seed <= 50; seed++) {
        seed_random_state(seed);
        const int m = spawn(R_ORC, 2, 2, 100);
        bool fear = false;
        // 99 of 100 hit points are lost, which leaves exactly 1%. The orc must then be afraid on
        // every seed, with a timer of 20 to 30.
        damage_monster(m, 99, &fear, nullptr, -1);
        EXPECT_TRUE(fear);
        EXPECT_GE(monster_list[m].fear, 20);
        EXPECT_LE(monster_list[m].fear, 30);
        EXPECT_TRUE(monster_list[m].state & MONSTER_STATE_ACTIVE);
        remove_monster_by_index(m);

        const int imp = spawn(R_IMP, 2, 2, 100);
        // The imp takes the same blow but knows no fear. The variable is still true from the orc,
        // so the false below must have been written by this call.
        damage_monster(imp, 99, &fear, nullptr, -1);
        EXPECT_FALSE(fear);
        EXPECT_EQ(monster_list[imp].fear, 0);
        remove_monster_by_index(imp);
    }

    // Left at 10%: 1 time in 10 from the roll, or 4 in 5 when the hit was at least the
    // hit points left.
    auto frightened_share = [&](int damage, int left) {
        int frightened = 0;
        for (int t = 0; t < 2000; t++) {
            const int m = spawn(R_ORC, 2, 2, 100);
            // The spawned orc has 100 hit points at full health, so whatever is left after the hit
            // is also its percentage. Raising the current value by the damage makes every trial
            // end at that same point.
            monster_list[m].hp = static_cast<std::int16_t>(left + damage);
            bool fear = false;
            damage_monster(m, damage, &fear, nullptr, -1);
            frightened += fear;
            remove_monster_by_index(m);
        }
        // Over 2000 trials the share strays from its true value by about 0.01 or less as a rule,
        // so the tolerances below are wide enough for chance and still keep the two cases apart.
        return frightened / 2000.0;
    };
    // A hit of 5 is smaller than the 10 hit points left, so only the 1 in 10 roll can frighten.
    EXPECT_NEAR(frightened_share(5, 10), 0.1, 0.03);
    // A hit of 10 equals what is left, so the second chance applies too: 0.1 + 0.9 x 0.8 = 0.82.
    EXPECT_NEAR(frightened_share(10, 10), 0.82, 0.04);
}

TEST_F(MonsterDamage, HitsShortenFearAndEndIt)
{
    const int m = spawn(R_ORC, 2, 2, 100);
    monster_list[m].fear = 200;
    damage_monster(m, 1, nullptr, nullptr, -1);
    EXPECT_EQ(monster_list[m].fear, 199) << "1 + uniform(1) is always 1";
    monster_list[m].fear = 3;
    monster_list[m].min_range = 25;
    bool fear = true;
    // A hit of 50 takes fear 3 away 48 times in 50; with 150 hit points left the hit
    // frightens nobody anew.
    for (int t = 0; t < 100 && monster_list[m].fear; t++) {
        // Refilled before each hit, as repeated blows of 50 would otherwise wear the orc down
        // until it took fright again or died.
        monster_list[m].hp = 200;
        damage_monster(m, 50, &fear, nullptr, -1);
    }
    EXPECT_EQ(monster_list[m].fear, 0);
    EXPECT_FALSE(fear);
}

TEST_F(MonsterDamage, KillExperienceWithFractionsAndLevelShaving)
{
    // A level-30 race worth 100 at character level 10: 300 points, with no level to
    // cross for a character drained to nothing.
    player->level = player->max_level = 10;
    player->experience = 0;
    player->max_experience = get_experience_for_level(10);
    // The race's worth times its level over the character's level gives 100 x 30 / 10 = 300. The
    // character already has the maximum experience for level 10, so nothing is shaved off.
    EXPECT_EQ(compute_kill_experience(R_KING), 300);

    // From level 1 with nothing: 100 gained; level 2 (10) is crossed and the excess of
    // 90 halved to 45, giving 55; level 3 (25) is crossed and the excess of 30 loses a
    // third, giving 45, which just reaches level 4 (45) and stops.
    player->level = player->max_level = 1;
    player->experience = player->max_experience = 0;
    // The orc's race is of level 10, so a worth of 10 gives 10 x 10 / 1 = 100 points before the
    // shaving.
    races[R_ORC].experience = 10;
    EXPECT_EQ(compute_kill_experience(R_ORC), 45);

    // A race worth 3 at level 3 for a level-2 character: 4 points and half a point,
    // which two kills make whole.
    player->level = player->max_level = 2;
    // Ten points are just enough for level 2. The two kills bring the total to 19, short of the 25
    // for level 3, so no shaving interferes.
    player->experience = player->max_experience = 10;
    races[R_WOLF].experience = 3;
    races[R_WOLF].level = 3;
    const std::int32_t before = player->experience;
    damage_monster(spawn(R_WOLF, 2, 2, 1), 10, nullptr, nullptr, -1);
    // 3 x 3 / 2 is 4.5. The fraction is kept in units of 1/65536, so the half is stored as 0x8000.
    EXPECT_EQ(player->experience_frac, 0x8000);
    damage_monster(spawn(R_WOLF, 2, 2, 1), 10, nullptr, nullptr, -1);
    EXPECT_EQ(player->experience_frac, 0);
    // Each kill gives 4 whole points, and the two halves carry over into one more, 9 in all.
    EXPECT_EQ(player->experience - before, 4 + 4 + 1);
}

TEST_F(MonsterDamage, CoinsByTheEnglishName)
{
    EXPECT_EQ(pick_coin_kind_for_monster(R_STATUE), 6);   // " silver "
    EXPECT_EQ(pick_coin_kind_for_monster(R_ORC), 0) << "only $ and g races have coins";
    // The new name contains a coin word, but at its very start, where no blank precedes it, so the
    // search must miss it.
    races[R_STATUE].name = add_name("Gold dust heap");
    EXPECT_EQ(pick_coin_kind_for_monster(R_STATUE), 0) << "the words need a blank before them";
}

TEST_F(MonsterDamage, DropsAndCarriedObjectsFallNearTheMonster)
{
    // DROP_90 and DROP_2D2 of gold only: 2 to 5 piles of silver.
    int fewest = 99, most = 0;
    for (std::uint32_t seed = 1; seed <= 40; seed++) {
        seed_random_state(seed);
        // Emptied for each seed, so that the counts below cover this one death and not the piles
        // of earlier ones.
        clear_object_list();
        const int m = spawn(R_STATUE, 4, 4, 1);
        object_instance carried = make_object(KIND_DAGGER);
        carried.ident |= IDENT_MONSTER_START;
        // The link between monster and object runs both ways: the object names its holder here,
        // and the monster's list begins with the object's slot below. Both must be set for the
        // dagger to count as carried.
        carried.held_by_monster = static_cast<std::int16_t>(m);
        const int o = claim_object_slot();
        object_list[o] = carried;
        monster_list[m].first_object = static_cast<std::int16_t>(o);
        ASSERT_TRUE(damage_monster(m, 10, nullptr, nullptr, -1));
        int gold = 0, daggers = 0;
        // Slots are scanned from 1 up to the high mark, and those with kind 0 are empty and
        // skipped.
        for (int i = 1; i < object_high_mark; i++) {
            const object_instance &obj = object_list[i];
            if (obj.kind == 0) continue;
            EXPECT_LE(measure_grid_distance(obj.y, obj.x, 4, 4), 3);
            // Once on the floor an object must no longer name its dead holder, whose slot may be
            // given to another monster.
            EXPECT_EQ(obj.held_by_monster, 0);
            if (obj.tval == TVAL_GOLD) {
                EXPECT_EQ(obj.sval, 6);
                gold++;
            }
            if (obj.kind == KIND_DAGGER) {
                daggers++;
                EXPECT_FALSE(obj.ident & IDENT_MONSTER_START);
            }
        }
        EXPECT_EQ(daggers, 1);
        fewest = std::min(fewest, gold);
        most = std::max(most, gold);
    }
    // The 2d2 gives 2 to 4 piles and the 90% chance one more or none, hence 2 to 5. That the
    // smallest and largest counts differ shows that the seeds really vary the drop.
    EXPECT_GE(fewest, 2);
    EXPECT_LE(most, 5);
    EXPECT_LT(fewest, most);
    // The coin kind and the object level are globals. They must be back at their normal values
    // after the drop, or later gold and objects on the level would be made with the dead monster's
    // settings.
    EXPECT_EQ(forced_coin_kind, 0);
    EXPECT_EQ(object_level, player->dungeon_level);
}

TEST_F(MonsterDamage, UniquesNeverComeBackAndRaiseFame)
{
    player->level = 10;
    const int m = spawn(R_KING, 2, 2, 5);
    ASSERT_TRUE(damage_monster(m, 10, nullptr, nullptr, -1));
    // A limit of zero living copies is what keeps the unique from being generated again.
    EXPECT_EQ(races[R_KING].max_alive, 0);
    EXPECT_EQ(player->fame, 1);
}

TEST_F(MonsterDamage, AKilledGhostTakesItsOwnBonesFileButLeavesASharedOne)
{
    // The process id in the name keeps test runs at the same time from sharing a folder and
    // deleting each other's files.
    const fs::path folder = fs::temp_directory_path() / ("tarnwelkin-ghost-bones-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string folder_text = folder.string();
    char *saved_folder = bone_folder;
    // The global holds a bare pointer into this string's buffer, so the string must stay alive and
    // unchanged until the old pointer is put back at the end.
    bone_folder = folder_text.data();
    races[R_SPIRIT].flags[1] |= RF2_PLAYER_GHOST;
    // One number from the range up to the limit, whose file goes with the ghost, and the first
    // number beyond it, whose file is shared and must stay.
    for (const int number : {5, BONE_WRITTEN_LIMIT + 1}) {
        SCOPED_TRACE(number);
        char file[16];
        std::snprintf(file, sizeof file, "bone.%03d", number);
        // A file is created for each number, since its presence after the kill is what the test
        // examines.
        std::ofstream(folder / file) << "Eri\n0\n0\n0\n\n";
        ghost_bone_number = static_cast<byte>(number);
        // Read anew in each pass, because the first ghost's death has already raised it.
        const int fame = player->fame;
        const int m = spawn(R_SPIRIT, 2, 2, 5);
        ASSERT_TRUE(damage_monster(m, 10, nullptr, nullptr, -1));
        EXPECT_EQ(player->fame, fame + 1);
        EXPECT_EQ(fs::exists(folder / file), number > BONE_WRITTEN_LIMIT);
    }
    // The ghost number and the folder are globals, so both are reset before the folder disappears,
    // and no later test is left with a path that is gone.
    ghost_bone_number = 0;
    bone_folder = saved_folder;
    fs::remove_all(folder);
}

TEST_F(MonsterDamage, GuildKillQuestCountsDownAndEnds)
{
    quest_entry guild{};
    guild.quest_kind = 3;
    guild.active_level = 5;
    guild.race = R_WOLF;
    // Two kills are needed, so the first one reports 1 to go and the second ends the quest.
    guild.needed = 2;
    use_quests({guild});
    damage_monster(spawn(R_WOLF, 2, 2, 1), 5, nullptr, nullptr, -1);
    char name[64];
    copy_race_name(name, sizeof name, R_WOLF);
    EXPECT_TRUE(logged(std::string("クエストを達成するにはあと1体の") + name + "が残っている。"));
    EXPECT_EQ(quests[0].killed, 1);
    // A kill the player did not make counts for nothing.
    damage_monster(spawn(R_WOLF, 2, 2, 1), 5, nullptr, nullptr, 3);
    EXPECT_EQ(quests[0].killed, 1);
    damage_monster(spawn(R_WOLF, 2, 2, 1), 5, nullptr, nullptr, -1);
    // A finished quest is marked by an active level of 0.
    EXPECT_EQ(quests[0].active_level, 0);
    EXPECT_TRUE(logged("クエストを達成した！  ギルドに行って報酬を受け取ろう！"));
}

TEST_F(MonsterDamage, FixedQuestsLeaveStairsAndTheLastWinsTheGame)
{
    quest_entry guild{};
    quest_entry first{};
    first.quest_kind = QUEST_FIXED_UNIQUE;
    first.active_level = 5;
    first.race = R_KING;
    first.needed = 1;
    quest_entry last = first;
    last.active_level = 10;
    last.race = R_DRAGON;
    // The empty guild entry fills slot 0, which puts the two fixed quests in slots 1 and 2.
    use_quests({guild, first, last});
    const int king = spawn(R_KING, 3, 3, 1);
    ASSERT_TRUE(damage_monster(king, 5, nullptr, nullptr, -1));
    EXPECT_EQ(quests[1].active_level, 0);
    // The stairs appear on the very grid where the king died.
    EXPECT_EQ(level_map.feature[3][3], FEAT_DOWN_STAIRCASE);
    EXPECT_TRUE(logged("魔法の階段が現れた..."));
    EXPECT_EQ(player->fame, 10 + 1) << "the stairs, and a unique above the character's level";
    // One fixed quest is still open on level 10, so this kill must not win the game.
    EXPECT_FALSE(player->has_won);

    // The last quest belongs to level 10, so the player is moved there. Fame is cleared as well,
    // so the 50 checked below comes from the dragon alone.
    player->dungeon_level = 10;
    player->fame = 0;
    const int dragon = spawn(R_DRAGON, 5, 5, 1);
    ASSERT_TRUE(damage_monster(dragon, 5, nullptr, nullptr, -1));
    EXPECT_TRUE(player->has_won);
    EXPECT_EQ(player->fame, 50);
    EXPECT_EQ(level_map.feature[5][5], FEAT_DOWN_STAIRCASE);
    EXPECT_TRUE(logged("*** おめでとう ***"));
    EXPECT_TRUE(logged("あなたはゲームをコンプリートしました。"));
}

TEST_F(MonsterDamage, ExitStairsMoveTheObjectsAsideAndFindAGridFarAway)
{
    place_object(KIND_DAGGER, 4, 4);
    place_object(KIND_ARROW, 4, 4, 10);
    create_exit_stairs(4, 4);
    EXPECT_EQ(level_map.feature[4][4], FEAT_DOWN_STAIRCASE);
    // The stairs need the grid to themselves, so the dagger and the arrows are moved off it before
    // it changes.
    EXPECT_EQ(level_map.object_index[4][4], 0);
    // The ten arrows are one stack and count as one object, which makes two with the dagger.
    EXPECT_EQ(count_objects_on_level(), 2) << "nothing the foe dropped is lost";

    // A grid that cannot change (a staircase) hands the stairs to another grid.
    set_grid_feature(2, 2, FEAT_UP_STAIRCASE);
    create_exit_stairs(2, 2);
    EXPECT_EQ(level_map.feature[2][2], FEAT_UP_STAIRCASE);
    int stairs = 0;
    for (int y = 0; y < player->level_height; y++) {
        for (int x = 0; x < player->level_width; x++) stairs += level_map.feature[y][x] == FEAT_DOWN_STAIRCASE;
    }
    // One staircase is from the first call at (4, 4), the other from the second call, which had to
    // place it somewhere other than (2, 2).
    EXPECT_EQ(stairs, 2);
}

}  // namespace
