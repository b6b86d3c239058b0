// Stealing and monster traps from the character's side: who may steal and set traps,
// what a theft takes, when its victim wakes and how the level's alarm rises, the trap
// laid on bare floor with its limit, and the menu of advanced kinds by level.
#include "player/stealing_and_traps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/format.h"
#include "monsters/monster_names.h"
#include "support/monster_magic_world.h"

namespace {

using namespace monster_magic;

// The player stands at row 4, column 7, and the y coordinate comes first throughout.
constexpr int EAST_Y = 4, EAST_X = 8;   // the grid east of the player

// Adds a character who may both steal and set traps to the shared monster world. The commands act
// on the grid the direction names, so tests put a victim, a trap or an obstacle on the east grid,
// run a command, and check the messages, the energy used and the level's alarm or trap count.
class StealingAndTraps : public MagicWorldFixture {
protected:
    void SetUp() override
    {
        // The base has to build the world first, since the lines after it change the class, the
        // player and the wolf race it sets up.
        MagicWorldFixture::SetUp();
        job.flags = CF_ROGUE_COMBAT | CF_SET_TRAPS;
        // Directions follow the numeric keypad: 6 is east, 4 is west.
        player->command_direction = 6;
        player->energy_used = 0;
        // Without flags the wolf drops nothing, so there is nothing to steal from it until a test
        // gives it a drop.
        races[R_WOLF].flags[0] = 0;
    }

    static std::string object_name(const char *format, int monster)
    {
        char name[MONSTER_NAME_SIZE], text[256];
        // The name is built as the object of a sentence, the form the message uses, and put into
        // the given format. The result is copied into a string because both buffers are local.
        describe_monster_name(name, sizeof name, monster, MONSTER_NAME_OBJECT);
        format_bounded(text, sizeof text, format, name);
        return text;
    }

    // A thief no guard can match.
    static void make_master_thief()
    {
        player->level = 50;
        player->skill_disarm = 30000;
        player->skill_stealth = 30;
    }

    // The character's plain trap, known, on the grid east.
    static void lay_known_trap()
    {
        // The three settings belong together: the trap's feature on the grid, the mark that the
        // player knows of it, and the count of traps laid. With them in place the trap command
        // offers to change the trap instead of laying one.
        set_grid_feature(EAST_Y, EAST_X, FEAT_PLAYER_TRAP_FIRST);
        level_map.grid_info[EAST_Y][EAST_X] |= GRID_REMEMBERED;
        player_trap_count = 1;
    }
};

TEST_F(StealingAndTraps, OnlyTheirClassesStealAndSetTrapsAndNeverConfused)
{
    struct refusal_case {
        std::uint32_t class_flags;
        int timed;   // TIMED_COUNT: none
        void (*command)();
        const char *told;
    };
    const refusal_case cases[] = {
        {CF_SET_TRAPS, TIMED_COUNT, steal_command, "あなたには盗みの能力がない！"},
        {CF_ROGUE_COMBAT, TIMED_COUNT, set_monster_trap_command, "トラップを仕掛ける能力を持っていない！"},
        {CF_ROGUE_COMBAT, TIMED_CONFUSED, steal_command, "混乱していて盗めない！"},
        {CF_ROGUE_COMBAT, TIMED_HALLUCINATING, steal_command, "混乱していて盗めない！"},
        {CF_SET_TRAPS, TIMED_CONFUSED, set_monster_trap_command, "混乱していてトラップを仕掛けられない！"},
    };
    // A victim is in place, so a refused theft is due to the class or the timed effect and not to
    // an empty grid.
    spawn(R_STATUE, EAST_Y, EAST_X);
    for (const refusal_case &c : cases) {
        job.flags = c.class_flags;
        for (int t = 0; t < TIMED_COUNT; t++) player->timed_effects[t] = 0;
        // TIMED_COUNT means no effect and is one past the last index, so it must not be used to
        // write to the array.
        if (c.timed < TIMED_COUNT) player->timed_effects[c.timed] = 5;
        player->energy_used = 0;
        clear_messages();
        c.command();
        EXPECT_TRUE(logged(c.told)) << c.told;
        EXPECT_EQ(player->energy_used, 0) << c.told;
    }
    EXPECT_EQ(theft_alarm, 0);
    EXPECT_EQ(player_trap_count, 0);
}

TEST_F(StealingAndTraps, NobodyToStealFromTakesNoTime)
{
    steal_command();
    EXPECT_TRUE(logged("盗む相手が見あたらない。"));
    const int m = spawn(R_STATUE, EAST_Y, EAST_X);
    monster_list[m].visible = 0;   // unseen is as good as absent
    steal_command();
    EXPECT_EQ(player->energy_used, 0);
}

TEST_F(StealingAndTraps, AStolenFromMonsterWakesAndTheAlarmRises)
{
    struct theft_case {
        const char *name;
        bool asleep;
        bool witness;          // an awake wolf watches
        int depth;
        int alarm_before, alarm_after;
        bool woken;
        const char *told;      // null: none in particular
    };
    // A theft that is noticed adds 10 to the alarm: 25 becomes 35, and 45 stops at 50 instead of
    // reaching 55. A witness is enough to raise it even while the victim sleeps on. In the town
    // the alarm stays at 0 and a message of its own appears.
    const theft_case cases[] = {
        {"an awake victim always notices", false, false, 5, 0, 10, true, nullptr},
        {"a sleeper robbed unseen sleeps on", true, false, 5, 0, 0, false, nullptr},
        {"but a witness raises the alarm", true, true, 5, 0, 10, false, nullptr},
        {"the alarm holds at 50", false, false, 5, 45, 50, true, "グリムデルが怒りに満ちている！"},
        {"past 30 the level is angered", false, false, 5, 25, 35, true, "グリムデルが怒りに満ちている！"},
        {"in the town the people hunt the thief", false, false, 0, 0, 0, true, "怒った町の人々が泥棒を捜し始めた！"},
    };
    for (const theft_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the wolf of the witness case as well, which would otherwise watch the thefts
        // that follow.
        clear_monster_list();
        make_master_thief();
        player->dungeon_level = static_cast<std::int16_t>(c.depth);
        // Cleared for each case so that the final check sees the haste this theft gave.
        player->timed_effects[TIMED_HASTE] = 0;
        theft_alarm = static_cast<byte>(c.alarm_before);
        const int victim = spawn(R_STATUE, EAST_Y, EAST_X);
        monster_list[victim].sleep = c.asleep ? 50 : 0;
        if (c.witness) spawn(R_WOLF, 6, 12);
        const int gold = player->gold;
        clear_messages();
        steal_from_visible_monster(EAST_Y, EAST_X);
        // Past 35 nobody lets the thief near, but the attempt still angers.
        EXPECT_EQ(player->gold > gold, c.alarm_before < 36) << "the statue's gold";
        EXPECT_EQ(theft_alarm, c.alarm_after);
        // An awake victim starts with sleep at 0, so for it this says that it is still awake, and
        // for a sleeper that it was roused.
        EXPECT_EQ(monster_list[victim].sleep == 0, c.woken);
        EXPECT_EQ(logged(object_name("%sを怒らせた。", victim)), c.woken);
        if (c.woken) {
            EXPECT_GE(monster_list[victim].haste_timer, 100);
        }
        if (c.told) {
            EXPECT_TRUE(logged(c.told));
        }
        // The thief gets a head start.
        EXPECT_EQ(player->timed_effects[TIMED_HASTE], 2);
    }
}

TEST_F(StealingAndTraps, WhatCanBeTaken)
{
    struct loot_case {
        const char *name;
        std::uint32_t drops;
        int alarm;
        const char *told;
    };
    // An alarm of 36 is the first value at which the attempt is refused, so the wolf is given a
    // sure drop there: its gold must not be the reason for the failure.
    const loot_case cases[] = {
        {"nothing carried", 0, 0, "盗むものがなかった。"},
        {"everyone is on the watch", RF1_DROP_2D2 | RF1_ONLY_GOLD, 36, "誰もがあなたを警戒している。ここで盗みはできない。"},
    };
    for (const loot_case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_monster_list();
        make_master_thief();
        races[R_WOLF].flags[0] = c.drops;
        theft_alarm = static_cast<byte>(c.alarm);
        const int victim = spawn(R_WOLF, EAST_Y, EAST_X);
        const int gold = player->gold;
        clear_messages();
        steal_from_visible_monster(EAST_Y, EAST_X);
        EXPECT_TRUE(logged(c.told));
        EXPECT_EQ(player->gold, gold);
        // The victim must still be in its slot after a theft that yields nothing.
        EXPECT_EQ(monster_list[victim].race, R_WOLF);
    }
    // A drop of nine in ten leaves dust now and then.
    races[R_WOLF].flags[0] = RF1_DROP_90 | RF1_ONLY_GOLD;
    int dust = 0;
    for (int i = 0; i < 300; i++) {
        clear_monster_list();
        // Each noticed theft adds 10, so without this reset the alarm would pass 35 after four of
        // them and the remaining rounds would be refused.
        theft_alarm = 0;
        spawn(R_WOLF, EAST_Y, EAST_X);
        clear_messages();
        steal_from_visible_monster(EAST_Y, EAST_X);
        dust += logged("ほこりしか盗めなかった。");
    }
    // About 30 of the 300 rounds should give dust. The tolerance accepts roughly 15 to 45, since
    // the drop is random.
    EXPECT_NEAR(dust / 300.0, 0.1, 0.05);
}

TEST_F(StealingAndTraps, AClumsyTheftFromASleeperWithNothingToTakeStillWakesIt)
{
    player->level = 1;
    player->skill_disarm = 0;
    player->skill_stealth = 0;
    player->timed_effects[TIMED_BLIND] = 10;   // a skill of nothing at all is still a skill of 1
    const int wolf = spawn(R_WOLF, EAST_Y, EAST_X);
    // The victim has to be asleep at first, or its waking would prove nothing. The theft fails for
    // lack of loot, yet it is noticed, and the alarm goes from 0 to 10.
    monster_list[wolf].sleep = 50;
    steal_from_visible_monster(EAST_Y, EAST_X);
    EXPECT_TRUE(logged("盗むものがなかった。"));
    EXPECT_EQ(monster_list[wolf].sleep, 0);
    EXPECT_EQ(theft_alarm, 10);
}

// ---------------------------------------------------------------- traps

TEST_F(StealingAndTraps, ATrapIsLaidOnBareFloorUpToTheLimit)
{
    struct laying_case {
        const char *name;
        int level, traps_before;
        // Run after the room and the timers are reset, so that its change is still there when the
        // command starts. A null entry means an ordinary floor.
        std::function<void()> prepare;
        bool laid, turn_taken;
        const char *told;
    };
    const laying_case cases[] = {
        {"on bare floor", 10, 0, nullptr, true, true, "モンスターへのトラップを仕掛けた。"},
        {"one is the limit below level 26", 10, 1, nullptr, false, false, "前に仕掛けたトラップを解除しなければ道具がない。"},
        {"two from level 26", 26, 1, nullptr, true, true, "モンスターへのトラップを仕掛けた。"},
        {"blind, it costs a turn for nothing", 10, 0, [] { player->timed_effects[TIMED_BLIND] = 5; }, false, true,
         "目が見えないのでトラップを仕掛けられない。"},
        {"in the dark likewise", 10, 0,
         [] { level_map.grid_info[player->grid_y][player->grid_x] &= static_cast<std::uint16_t>(~GRID_SEEN); }, false,
         true, "目が見えないのでトラップを仕掛けられない。"},
        {"not on a wall", 10, 0, [] { set_grid_feature(EAST_Y, EAST_X, FEAT_GRANITE); }, false, false,
         "何もない床にしかトラップは仕掛けられない。"},
        {"not under an object", 10, 0, [] { map_test::place_object(KIND_DAGGER, EAST_Y, EAST_X); }, false, false,
         "何もない床にしかトラップは仕掛けられない。"},
    };
    for (const laying_case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new room for each case removes the trap, wall or object the previous one left on the
        // east grid.
        lay_out_room(9, 15);
        map_test::move_player_to(4, 7);
        for (int t = 0; t < TIMED_COUNT; t++) player->timed_effects[t] = 0;
        player->level = static_cast<std::int16_t>(c.level);
        // Only the counter is set. The limit is checked against it, so no other traps need to be
        // on the map.
        player_trap_count = static_cast<byte>(c.traps_before);
        player->energy_used = 0;
        if (c.prepare) c.prepare();
        clear_messages();
        set_monster_trap_command();
        EXPECT_TRUE(logged(c.told));
        EXPECT_EQ(level_map.feature[EAST_Y][EAST_X] == FEAT_PLAYER_TRAP_FIRST, c.laid);
        // The count goes up by one only when a trap is really laid. The turn is a separate matter:
        // blindness and darkness cost 100 energy with nothing laid, a bad grid or a reached limit
        // costs none.
        EXPECT_EQ(player_trap_count, c.traps_before + (c.laid ? 1 : 0));
        EXPECT_EQ(player->energy_used, c.turn_taken ? 100 : 0);
    }
}

TEST_F(StealingAndTraps, MonstersThatSeeATrapLaidGoOnGuard)
{
    // The wolf stands two rows down and four columns right of the trap's grid, in the same open
    // room.
    const int wolf = spawn(R_WOLF, 6, 12);
    set_monster_trap_command();
    EXPECT_TRUE(monster_list[wolf].state & MONSTER_STATE_ON_GUARD);
}

TEST_F(StealingAndTraps, TheMenuOffersTheKindsTheLevelAllows)
{
    struct menu_case {
        int level;
        const char *keys;
        int feature;           // the trap afterwards
        bool bell;
    };
    // Letter 'a' is the kind after the plain trap, so 'i' gives the ninth one on. A key the level
    // does not allow reports an invalid key and the menu waits for another, which is why "ba"
    // still ends with the first kind. Escape leaves the plain trap and costs no time.
    const menu_case cases[] = {
        {5, "a", FEAT_PLAYER_TRAP_FIRST + 1, false},
        {5, "ba", FEAT_PLAYER_TRAP_FIRST + 1, true},     // only the sturdy trap at level 5
        {6, "b", FEAT_PLAYER_TRAP_FIRST + 2, false},
        {48, "i", FEAT_PLAYER_TRAP_FIRST + 9, false},
        {48, "A\x1b", FEAT_PLAYER_TRAP_FIRST, true},     // capitals stand for kinds past z
        {48, "\x1b", FEAT_PLAYER_TRAP_FIRST, false},
    };
    for (const menu_case &c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.keys);
        // Each case needs the plain trap back, as the one before may have changed its kind.
        lay_known_trap();
        player->level = static_cast<std::int16_t>(c.level);
        player->energy_used = 0;
        clear_messages();
        // The keys are queued before the command, which reads them when its menu opens.
        keys(c.keys);
        set_monster_trap_command();
        EXPECT_EQ(level_map.feature[EAST_Y][EAST_X], c.feature);
        EXPECT_EQ(logged("無効なキーです！"), c.bell);
        const bool changed = c.feature != FEAT_PLAYER_TRAP_FIRST;
        EXPECT_EQ(logged("トラップを変更した。"), changed);
        EXPECT_EQ(player->energy_used, changed ? 100 : 0);
    }
}

TEST_F(StealingAndTraps, ATrapIsNotChangedBlindOrUnderAMonster)
{
    lay_known_trap();
    player->timed_effects[TIMED_BLIND] = 5;
    set_monster_trap_command();
    EXPECT_TRUE(logged("目が見えないのでトラップを変更できない。"));
    // Cured before the second attempt, as blindness would stop the command before it came to the
    // monster.
    player->timed_effects[TIMED_BLIND] = 0;
    spawn(R_WOLF, EAST_Y, EAST_X);
    set_monster_trap_command();
    EXPECT_TRUE(logged("モンスターが立ちふさがっている！"));
    EXPECT_EQ(level_map.feature[EAST_Y][EAST_X], FEAT_PLAYER_TRAP_FIRST);
    EXPECT_EQ(player->energy_used, 0);
}

TEST_F(StealingAndTraps, TheScrollLaysATrapWhateverTheCountButOnlyWhenOneIsLaid)
{
    // Well above the two traps the command allows at level 26, and the scroll still adds a sixth.
    player_trap_count = 5;
    EXPECT_TRUE(place_monster_trap_by_scroll());
    EXPECT_EQ(level_map.feature[EAST_Y][EAST_X], FEAT_PLAYER_TRAP_FIRST);
    EXPECT_EQ(player_trap_count, 6);

    // A hallucinating reader lays nothing, and keeps the scroll.
    player->command_direction = 4;
    player->timed_effects[TIMED_HALLUCINATING] = 5;
    EXPECT_FALSE(place_monster_trap_by_scroll());
    EXPECT_EQ(level_map.feature[4][6], FEAT_FLOOR);
    player->timed_effects[TIMED_HALLUCINATING] = 0;

    // Nor on anything but bare floor.
    player->command_direction = 6;
    EXPECT_FALSE(place_monster_trap_by_scroll());
    EXPECT_TRUE(logged("何もない床にしかトラップは仕掛けることはできない。"));
}

}  // namespace
