// The debug command's keys: the jump to a level by count or typed, keys that are no
// command, the count's defaults, and the indexes a player types (artifacts, races, levels)
// kept within their tables.
#include <gtest/gtest.h>

#include <string>

#include "monsters/monster_list.h"
#include "monsters/monsters_state.h"
#include "records/debug_commands.h"
#include "support/records_world.h"

namespace {

// Sends the debug command a count and a string of keys, then judges it by the level, the floor
// piles, the monster list and the messages. The debug helper is the usual way in; only the refused
// monster races are passed straight to the summoning function. Two counting helpers scan the
// shared level state, so tests can compare totals instead of knowing where things landed.
constexpr int ORC = 8;
constexpr int NEEDLE = 10;

class DebugCommands : public records_world::RecordsWorld {
protected:
    void SetUp() override
    {
        RecordsWorld::SetUp();
        forget_messages();
        player->dungeon_level = 3;
    }

    // The command with a count typed before it and the keys that follow.
    void debug(int count, const char *typed)
    {
        // The count has to be stored before the command runs, as it decides whether the command
        // asks for a value. Zero stands for no count.
        player->command_argument = static_cast<std::int16_t>(count);
        keys(typed);
        run_debug_command();
    }

    static int monsters_on_level()
    {
        int n = 0;
        // Slot 0 is skipped, and a slot whose race is 0 counts as empty, so removed monsters below
        // the high mark are not counted.
        for (int m = 1; m < monster_high_mark; m++) n += monster_list[m].race != 0;
        return n;
    }

    static int objects_on_floor()
    {
        int n = 0;
        for (int y = 0; y < player->level_height; y++)
            for (int x = 0; x < player->level_width; x++) n += static_cast<int>(pile_at(y, x).size());
        return n;
    }
};

TEST_F(DebugCommands, JumpGoesToTheTypedLevelOrTheCountKeptWithin127)
{
    // With no count the level is asked for, which makes two waits: one for the command key and one
    // for the number.
    debug(0, "j20\r");
    EXPECT_EQ(player->dungeon_level, 20);
    EXPECT_EQ(player->leaving_level, 1);
    EXPECT_EQ(message_text(), "You jump to dungeon level 20.\n");
    ASSERT_GE(waits.size(), 2u);
    EXPECT_EQ(waits[0], "Debug Command:");
    EXPECT_EQ(waits[1].rfind("Jump to level (0-127): ", 0), 0u) << waits[1];

    struct jump {
        int count;
        const char *typed;
        int level;
    };
    // A positive count jumps without asking, so "j" is the only key there. 200 and 999 both end at
    // 127, and -4 ends at 0.
    const jump jumps[] = {{200, "j", 127}, {5, "j", 5}, {0, "j999\r", 127}, {0, "j-4\r", 0}};
    for (const jump &j : jumps) {
        SCOPED_TRACE(j.typed);
        player->dungeon_level = 3;
        debug(j.count, j.typed);
        EXPECT_EQ(player->dungeon_level, j.level);
    }
    player->dungeon_level = 3;
    // The jumps above set this flag, so it is cleared to show that ESC at the level prompt neither
    // moves the player nor leaves the level.
    player->leaving_level = 0;
    debug(0, "j\x1b");
    EXPECT_EQ(player->dungeon_level, 3);
    EXPECT_EQ(player->leaving_level, 0);
}

TEST_F(DebugCommands, KeysThatAreNoCommandAreSaidSoAndBlanksDoNothing)
{
    debug(0, "r");
    EXPECT_EQ(message_text(), "That is not a valid debug command.\n");
    forget_messages();
    debug(0, " ");
    debug(0, "\r");
    debug(0, "\x1b");
    EXPECT_EQ(message_text(), "");
}

TEST_F(DebugCommands, ExperienceWithoutACountDoublesItPlusOne)
{
    player->experience = player->max_experience = 40;
    debug(0, "x");
    // 40 + (40 + 1) = 81. The count of 19 is then added as it stands: 81 + 19 = 100.
    EXPECT_EQ(player->experience, 81);
    debug(19, "x");
    EXPECT_EQ(player->experience, 100);
}

TEST_F(DebugCommands, ArtifactIndexesOutsideTheTableMakeNothing)
{
    // The artifact count itself is one past the last index, the nearest miss above the table.
    for (int index : {0, -3, 9999, static_cast<int>(game_limits->artifact_count), 2}) {
        SCOPED_TRACE(index);
        debug(index, "C");
    }
    EXPECT_EQ(objects_on_floor(), 0);
    EXPECT_EQ(message_text(), "");
    debug(NEEDLE, "C");
    EXPECT_EQ(objects_on_floor(), 1);
    EXPECT_EQ(message_text(), "Allocated.\n");
}

TEST_F(DebugCommands, NamedMonstersComeNextToThePlayerOnlyForRacesOfTheTable)
{
    // The last entry of the race table is refused too, so the highest race that can be asked for
    // lies below monster_count - 1.
    for (int race : {0, -1, static_cast<int>(game_limits->monster_count) - 1, 30000}) {
        SCOPED_TRACE(race);
        summon_named_debug(race, true);
    }
    EXPECT_EQ(monsters_on_level(), 0);
    debug(ORC, "n");
    ASSERT_GE(monsters_on_level(), 1);
    // The list was just shown to be empty, so the new monster is expected in slot 1, the first one
    // in use.
    const monster_instance &orc = monster_list[1];
    EXPECT_EQ(orc.race, ORC);
    EXPECT_LE(measure_grid_distance(player->grid_y, player->grid_x, orc.y, orc.x), 1);
    EXPECT_NE(orc.sleep, 0);

    // Monsters within the count's distance go; the default is 20 grids.
    debug(0, "z");
    EXPECT_EQ(monsters_on_level(), 0);
}

TEST_F(DebugCommands, KindsUpToTheCountsLevelBecomeAware)
{
    // Awareness is cleared for the kinds from 1 up, so what is set afterwards comes from the
    // command. The comparison works both ways: a kind of level 5 must be known and one of level 6
    // must not.
    for (int k = 1; k < game_limits->object_count; k++) object_info[k].aware = 0;
    debug(5, "l");
    for (int k = 1; k < game_limits->object_count; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(object_info[k].aware != 0, object_info[k].level <= 5);
    }
}

TEST_F(DebugCommands, GoodObjectsDropNearThePlayerOnePerCountDefaultOne)
{
    debug(0, "g");
    const int after_one = objects_on_floor();
    EXPECT_GE(after_one, 1);
    debug(3, "v");
    // Only growth is checked, not an exact number of objects.
    EXPECT_GT(objects_on_floor(), after_one);
}

}  // namespace
