// Tests of the game runner: the order of a game turn (faster monsters,
// the player, the other monsters), player turns with cancelled commands, keymaps, the
// pack's overflow slot, resting and aborts, noise, the arrival staircase, the level
// records, detection marks, the recall sub-window, and whole games played headlessly
// from the set-up checks to a refused death and the quit.
#include "game/game_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/message_log.h"
#include "game/command_dispatcher.h"
#include "monsters/monsters_state.h"
#include "objects/inventory.h"
#include "objects/object_list.h"
#include "objects/objects_state.h"
#include "player/pending_work.h"
#include "records/pref_files.h"
#include "support/map_test_support.h"
#include "support/screen_test_support.h"
#include "support/test_hooks.h"

namespace {

using namespace map_test;

// What the commands under watch saw when they ran.
struct command_watch {
    int calls = 0;
    std::vector<std::int32_t> turns;        // game_turn at each call
    int monster = 0;                        // a monster whose energy is noted, or 0
    std::vector<int> monster_energy;        // its energy at each call
    bool overflow_seen = false;             // the pack's overflow slot still held an object
    int deaths = 0;
    std::string cause_at_quit;              // the death cause when ^X was pressed
};
// A single global holds the observations because the command table stores plain handler functions
// that receive no test object. SetUp replaces it with a fresh one, and tests that loop over cases
// do so again for each case where counts matter.
command_watch watch;

// A command that completes an action and takes a turn.
void timed_command()
{
    watch.calls++;
    watch.turns.push_back(game_turn);
    // Index 0 stands for no monster to watch, so tests that leave the field alone record nothing
    // here. The energy is taken while the command runs, which shows whether the monster acted
    // before the player in the same game turn.
    if (watch.monster) watch.monster_energy.push_back(monster_list[watch.monster].energy);
    // A kind left in the slot means the overflow was not dropped before this command ran. The flag
    // stays set once raised, so later calls cannot hide an earlier sighting.
    if (inventory[INVENTORY_OVERFLOW_SLOT].kind) watch.overflow_seen = true;
    // The cost of one whole turn: a player who starts at 100 is left at 0, which many of the tests
    // use to tell that the turn was really spent.
    player->energy_used = 100;
}

// A command after which the level is left (a staircase).
void leaving_command()
{
    watch.calls++;
    player->energy_used = 100;
    // This flag is what makes run_dungeon_level return after one command, so the level tests need
    // no more than one key per level.
    player->leaving_level = 1;
}

// ^X, noting the death cause before the close of the game saves over it.
void noting_quit_command()
{
    watch.cause_at_quit = player->death_cause;
    quit_without_dying_command();
}

// The character dies of its action; the first death is of a character of some standing.
void dying_command()
{
    // The count goes up at every death but the old value is compared, so social class and age are
    // set at the first death alone. The second death then meets whatever the first refusal left in
    // them.
    if (watch.deaths++ == 0) {
        player->social_class = 5;
        player->age = 30;
    }
    // The poison, the recall timer and the negative hit points are leftovers that a revival has to
    // clear; the refused-death test checks each of them afterwards.
    player->timed_effects[TIMED_POISONED] = 20;
    player->recall_timer = 15;
    player->max_hp = 12;
    player->hp = -3;
    player->dead = 1;
    player->leaving_level = 1;
    player->energy_used = 100;
}

// Fixture for tests that drive the runner with scripted keys. It puts the global game state into a
// known condition, places the player in a small walled room and lets chosen command codes run the
// watch routines above. Handlers live in the shared command table, so each swap is recorded and
// undone at the end.
class GameRunner : public ScreenFixture {
protected:
    // The handler that was in the entry before the swap, kept with the entry so that TearDown can
    // put it back.
    struct swapped_handler {
        command_entry *entry;
        command_handler handler;
    };
    std::vector<swapped_handler> swapped;
    // Storage for quest_info while a test uses quests. It belongs to the fixture, so TearDown must
    // clear the global pointer before the object goes away.
    quest_entry quests[3]{};

    void SetUp() override
    {
        ScreenFixture::SetUp();
        make_world_tables();
        allocate_message_log();
        // With auto_more on, message pauses need take no key from the script, so the keys a test
        // queues go to the commands and questions it means to answer.
        option(OPT_auto_more, true);
        watch = command_watch{};
        for (object_instance &o : inventory) o = object_instance{};
        // Seven by three floor squares inside a wall, with the player at row 2, column 4. Tests
        // put monsters in row 1, from column 1 on, so they are clear of the player's square.
        lay_out_level({"#########",
                       "#.......#",
                       "#...@...#",
                       "#.......#",
                       "#########"});
        player->speed = 110;
        player->level = 1;
        player->max_hp = player->hp = 10;
        player->max_mana = player->mana = 5;
        player->food = 5000;   // well fed: hunger plays no part in these turns
        // Exactly enough for one turn, so a test may call run_player_turn at once without first
        // running game turns to gather energy.
        player->energy = 100;
        player->game_active = 1;
        game_turn = 1;
        player_noise = pending_noise = 0;
        exploration_counter = 0;
        greater_vault_name[0] = '\0';
        monster_shimmer_pending = monster_mark_repair_pending = monster_show_repair_pending = false;
        start_wizard = force_standard_keyset = force_roguelike_keyset = 0;
        level_exists = true;
        // The key ; becomes the standard timed command of these tests. Its real handler never
        // runs, so watch.calls counts exactly the times the dispatcher reached it.
        use_command(';', timed_command);
    }

    void TearDown() override
    {
        // Undone from the newest to the oldest. If a test swaps one code twice, the second record
        // holds the first replacement, and only the reverse order ends with the original handler
        // in place.
        for (auto it = swapped.rbegin(); it != swapped.rend(); ++it) it->entry->handler = it->handler;
        for (object_instance &o : inventory) o = object_instance{};
        window_terminals[0] = nullptr;
        quest_info = nullptr;
        level_exists = false;
        character_exists = false;
        release_message_log();
        release_world_tables();
        ScreenFixture::TearDown();
    }

    // The command of that code runs the routine instead, for this test.
    void use_command(char code, command_handler routine)
    {
        // The code is compared as a byte because char may be signed, which would make codes above
        // 127 negative and keep them from matching the table.
        for (int i = 0; i < command_table_size; i++) {
            if (command_table[i].code != static_cast<byte>(code)) continue;
            swapped.push_back({&command_table[i], command_table[i].handler});
            command_table[i].handler = routine;
            return;
        }
        // FAIL returns from this helper and not from the calling test, which goes on with the
        // original handler but is already marked as failed.
        FAIL() << "no command " << code;
    }

    // Quests of the data file: entry 0 the guild's, 1 and 2 free.
    void use_quests(int count)
    {
        // The count covers entry 0 as well: a count of 2 makes entries 0 and 1 visible. The array
        // has three entries, so 3 is the highest count it can back.
        tables.limits.quest_count = static_cast<std::uint16_t>(count);
        quest_info = quests;
    }

    static bool was_logged(const char *text)
    {
        // Age 0 is the newest message. The whole text has to match, and messages from earlier
        // cases count too, so loops that check the log release and allocate it again for every
        // case.
        for (int age = 0; age < count_messages(); age++) {
            if (std::strcmp(fetch_message_text(age), text) == 0) return true;
        }
        return false;
    }

    // A whole game on the test's terminal, until it returns or the keys run out.
    bool play(bool new_game = true)
    {
        window_terminals[0] = &screen->term;
        // True means the game asked for a key after the script had run out; false means play_game
        // returned by itself. Tests of a finished game therefore expect false.
        return run_until_script_exhausted([&] { play_game(new_game); });
    }
};

// ---------------------------------------------------------------- game turns

TEST_F(GameRunner, DoubleSpeedActsTwiceAsOftenAsNormalSpeed)
{
    const int m = place_monster(RACE_ORC, 1, 1);
    monster_live_count = 1;
    monster_list[m].speed = 120;
    // As after one game turn from nothing: 10 and 20.
    monster_list[m].energy = 20;
    player->energy = 10;
    // Twelve keys for the ten turns expected: one or two turns too many would show up in
    // watch.calls instead of running the script dry.
    keys(";;;;;;;;;;;;");

    int monster_turns = 0;
    for (int turn = 0; turn < 100; turn++) {
        const int before = monster_list[m].energy;
        run_game_turn();
        // The energy gained in a game turn is 20, so what is missing from before + 20 was spent on
        // actions. From 100 to 20 gives (100 + 20 - 20) / 100 = 1; from 20 to 40 gives 0. Over 100
        // game turns the monster gains 2000, enough for 20 actions.
        monster_turns += (before + 20 - monster_list[m].energy) / 100;
    }
    EXPECT_EQ(game_turn, 101);
    EXPECT_EQ(monster_turns, 20);
    // Starting at 10 and gaining 10, the player reaches 100 after nine game turns and acts in the
    // tenth, then in every tenth up to turn 100. That makes ten calls, the first at game_turn 10.
    ASSERT_EQ(watch.calls, 10);
    for (std::size_t i = 1; i < watch.turns.size(); i++) EXPECT_EQ(watch.turns[i] - watch.turns[i - 1], 10);
}

// A monster acts before the player only with strictly more energy, and at most once in that phase.
// With 250 it acts at once and has 150 left, still more than the player's 100, yet the player
// comes next; the second action follows, leaving 50, and the gain makes it 60.
TEST_F(GameRunner, MonstersWithMoreEnergyThanThePlayerActFirst)
{
    struct order_case {
        const char *name;
        int monster_energy;
        int seen_by_player;   // the monster's energy when the player's command ran
        int after_turn;       // and at the end of the game turn (+10 at speed 110)
    };
    const order_case cases[] = {
        {"equal energy: the player first, the monster after", 100, 100, 10},
        {"one point more: the monster first", 101, 1, 11},
        {"more: the monster first", 150, 50, 60},
        {"enough for two turns: one before the player and one after", 250, 150, 60},
        {"too little: the monster waits", 90, 90, 100},
    };
    for (const order_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty monster list, so the monster of the case before does not
        // act alongside the new one.
        monster_high_mark = 1;
        const int m = place_monster(RACE_ORC, 1, 1);
        monster_list[m].speed = 110;
        // Energy is stored in a byte, so a case may not go above 255; 250 still fits, with room
        // for the 10 gained at the end if nothing were spent.
        monster_list[m].energy = static_cast<byte>(c.monster_energy);
        player->energy = 100;
        watch = command_watch{};
        watch.monster = m;
        key(';');
        run_game_turn();
        ASSERT_EQ(watch.calls, 1);
        EXPECT_EQ(watch.monster_energy[0], c.seen_by_player);
        EXPECT_EQ(monster_list[m].energy, c.after_turn);
        // The player spends 100 of its 100 in every case and then gains 10, whatever the monster
        // did.
        EXPECT_EQ(player->energy, 10);
    }
}

TEST_F(GameRunner, LeavingTheLevelEndsTheGameTurnAtOnce)
{
    use_command('>', leaving_command);
    const int m = place_monster(RACE_ORC, 1, 1);
    monster_list[m].speed = 110;
    // Equal energy puts the monster after the player, so it would act in the phase that must be
    // skipped. Acting would leave it below 100 and a mere energy gain would raise it to 110; an
    // unchanged 100 rules out both.
    monster_list[m].energy = 100;
    key('>');
    run_game_turn();
    EXPECT_EQ(watch.calls, 1);
    // Neither the other monsters' phase nor the energy and the turn counter.
    EXPECT_EQ(monster_list[m].energy, 100);
    EXPECT_EQ(game_turn, 1);
}

// ---------------------------------------------------------------- player turns

TEST_F(GameRunner, CommandsThatTakeNoTimeLeaveTheTurnOpen)
{
    // ESC, space and an unknown key use no energy; the walk then takes the turn.
    keys("\x1b x;");
    run_player_turn();
    EXPECT_EQ(watch.calls, 1);
    EXPECT_EQ(player->energy, 0);
    // An empty script shows that all four keys were read within the single call, so the turn
    // really stayed open over the first three.
    EXPECT_EQ(count_script_events(screen), 0u);
}

TEST_F(GameRunner, ACancelledCommandUsesNoEnergy)
{
    keys("\x1b");
    // After the escape the turn is still open and another key is wanted, but none is left. The
    // helper reports that as true; false would mean that the escape had ended the turn.
    EXPECT_TRUE(run_until_script_exhausted(run_player_turn));
    EXPECT_EQ(player->energy, 100);
    EXPECT_EQ(player->energy_used, 0);
}

TEST_F(GameRunner, KeymapsTurnKeysIntoTheCommandsTheyStandFor)
{
    struct keymap_case {
        const char *name;
        bool rogue_like;
        int set;
        char key;
    };
    const keymap_case cases[] = {
        {"standard keys", false, KEYMAP_STANDARD, 'h'},
        {"rogue-like keys", true, KEYMAP_ROGUELIKE, 'j'},
    };
    for (const keymap_case &c : cases) {
        SCOPED_TRACE(c.name);
        watch = command_watch{};
        // Drops the mapping of the case before, so that each key can reach the command through the
        // keyset under test and no other.
        clear_keymaps();
        option(OPT_rogue_like_commands, c.rogue_like);
        set_keymap_action(c.set, static_cast<byte>(c.key), ";");
        player->energy = 100;
        key(c.key);
        run_player_turn();
        EXPECT_EQ(watch.calls, 1);
        // The command key holds the result of the mapping, not the key that was pressed, so the
        // dispatcher works on ; in both keysets.
        EXPECT_EQ(player->command_key, ';');
    }
}

TEST_F(GameRunner, KeymapLinesOfAPreferenceFileReachTheDispatcher)
{
    char action[] = "A:;";
    char keymap[] = "C:0:k";
    ASSERT_EQ(apply_pref_line(action), 0);
    // The order of the two lines matters: the first sets the current action, the second binds that
    // action to k in keymap set 0. Swapped, k would be bound before the action is known.
    ASSERT_EQ(apply_pref_line(keymap), 0);
    key('k');
    run_player_turn();
    EXPECT_EQ(watch.calls, 1);
}

TEST_F(GameRunner, PackOverflowFallsToTheFloorBeforeTheNextCommand)
{
    character_exists = true;   // so that the messages are logged
    object_instance &overflow = inventory[INVENTORY_OVERFLOW_SLOT];
    overflow.kind = KIND_POTION;
    overflow.number = 3;
    key(';');
    run_player_turn();
    EXPECT_EQ(watch.calls, 1);
    // The drop has to come before the command, not just within the same turn: the command looked
    // at the slot while it ran and must have found it empty.
    EXPECT_FALSE(watch.overflow_seen);
    EXPECT_EQ(inventory[INVENTORY_OVERFLOW_SLOT].kind, 0);
    const int dropped = get_first_object_at_grid(player->grid_y, player->grid_x);
    ASSERT_NE(dropped, 0);
    EXPECT_EQ(object_list[dropped].kind, KIND_POTION);
    EXPECT_EQ(object_list[dropped].number, 3);
    EXPECT_TRUE(was_logged("ザックからアイテムがあふれた！"));
}

TEST_F(GameRunner, PackOverflowStopsARepeatedCommandBeforeItRunsAgain)
{
    player->command_key = ';';
    // With repeats outstanding the command would normally run again without reading a key, which
    // is what makes the key check at the end of this test meaningful.
    player->command_repeat = 3;
    inventory[INVENTORY_OVERFLOW_SLOT].kind = KIND_POTION;
    inventory[INVENTORY_OVERFLOW_SLOT].number = 1;
    // The drop disturbs: the repeat ends and the next command is read from the keys.
    key(';');
    run_player_turn();
    EXPECT_EQ(watch.calls, 1);
    EXPECT_FALSE(watch.overflow_seen);
    EXPECT_EQ(player->command_repeat, 0);
    // One call alone would not tell a fresh command from a repeat, since both run the same
    // handler. The consumed key does: a repeat would have left it in the script.
    EXPECT_EQ(count_script_events(screen), 0u);
}

TEST_F(GameRunner, ParalysisAndAKnockOutSpendTheTurn)
{
    const int effects[] = {TIMED_PARALYZED, TIMED_STUN};
    const int values[] = {5, 100};
    for (int i = 0; i < 2; i++) {
        // Both effects are cleared first so that each pass tests one of them. A stun of 100 is
        // already a knock-out; no key is queued, so a turn that tried to read a command would fail
        // here.
        player->timed_effects[TIMED_PARALYZED] = player->timed_effects[TIMED_STUN] = 0;
        player->timed_effects[effects[i]] = static_cast<std::int16_t>(values[i]);
        player->energy = 100;
        run_player_turn();
        EXPECT_EQ(player->energy, 0);
    }
    EXPECT_EQ(watch.calls, 0);
}

TEST_F(GameRunner, RestingCountsDownItsTurns)
{
    player->rest_count = 2;
    // No key is queued: a resting turn must be spent without asking for a command.
    run_player_turn();
    EXPECT_EQ(player->rest_count, 1);
    EXPECT_EQ(player->energy, 0);
    EXPECT_TRUE(player->pending_redraw & REDRAW_STATE);
}

// The negative counts are modes, not numbers of turns: -2 rests until nothing in the list is left
// to wait for, -1 until hit points and mana are full. That is why poison holds back the first mode
// but not the second, and why a mode that continues keeps its value instead of counting down.
TEST_F(GameRunner, RestingAsNeededWaitsForEveryListedEffect)
{
    struct rest_case {
        const char *name;
        int rest_count;
        int effect;         // a timed effect left running, or -1
        bool recall;        // the recall timer running
        bool hurt;          // hit points below the maximum
        bool keeps_resting;
    };
    const rest_case cases[] = {
        {"as needed, nothing left", -2, -1, false, false, false},
        {"as needed, blind", -2, TIMED_BLIND, false, false, true},
        {"as needed, confused", -2, TIMED_CONFUSED, false, false, true},
        {"as needed, poisoned", -2, TIMED_POISONED, false, false, true},
        {"as needed, afraid", -2, TIMED_AFRAID, false, false, true},
        {"as needed, stunned", -2, TIMED_STUN, false, false, true},
        {"as needed, cut", -2, TIMED_CUT, false, false, true},
        {"as needed, slowed", -2, TIMED_SLOW, false, false, true},
        {"as needed, hallucinating", -2, TIMED_HALLUCINATING, false, false, true},
        {"as needed, recall coming", -2, -1, true, false, true},
        {"as needed, hasted (not waited for)", -2, TIMED_HASTE, false, false, false},
        {"until healed, poisoned", -1, TIMED_POISONED, false, false, false},
        {"until healed, hurt", -1, -1, false, true, true},
    };
    for (const rest_case &c : cases) {
        SCOPED_TRACE(c.name);
        watch = command_watch{};
        std::memset(player->timed_effects, 0, sizeof player->timed_effects);
        if (c.effect >= 0) player->timed_effects[c.effect] = 10;
        player->recall_timer = c.recall ? 10 : 0;
        player->hp = c.hurt ? 5 : player->max_hp;
        player->rest_count = static_cast<std::int16_t>(c.rest_count);
        player->energy = 100;
        // A rest that ends does so before the turn is used, and the same turn then reads a
        // command. The key is queued for those cases alone; a rest that goes on would leave it
        // behind for the next case.
        if (!c.keeps_resting) key(';');
        run_player_turn();
        EXPECT_EQ(player->rest_count, c.keeps_resting ? c.rest_count : 0);
        EXPECT_EQ(watch.calls, c.keeps_resting ? 0 : 1);
        // Zero in both outcomes: either the rest or the command that replaced it used up the turn.
        EXPECT_EQ(player->energy, 0);
    }
}

TEST_F(GameRunner, AKeyPressInterruptsRestingOnceIn128GameTurns)
{
    struct abort_case {
        const char *name;
        std::int32_t turn;
        bool avoid_abort;
        bool interrupted;
    };
    // At normal speed the player acts every tenth game turn: the check falls on the
    // first of those at or after each multiple of 128.
    const abort_case cases[] = {
        {"a multiple of 128", 256, false, true},
        {"the first turn after a multiple", 265, false, true},
        {"a multiple of 64 only", 192, false, false},
        {"ten turns after a multiple", 266, false, false},
        {"an odd turn", 301, false, false},
        {"with avoid_abort", 256, true, false},
    };
    // The remainder by 128 decides. 256 leaves 0 and 265 leaves 9, both within the first ten game
    // turns, so the key is noticed; 266 leaves 10, 301 leaves 45 and 192 leaves 64, so the rest
    // goes on.
    for (const abort_case &c : cases) {
        SCOPED_TRACE(c.name);
        release_message_log();
        allocate_message_log();
        character_exists = true;
        // A case without interruption leaves its z unread. Both the script and the key ring are
        // emptied so that this key cannot interrupt the next case.
        screen->key_script.clear();
        empty_key_ring();
        // Lets a mere check for waiting keys see the script, as a real key press would be seen,
        // and not just a read that waits for a key.
        screen->poll_delivers_keys = true;
        option(OPT_avoid_abort, c.avoid_abort);
        game_turn = c.turn;
        player->rest_count = 5;
        player->energy = 100;
        key('z');
        // After an interruption the next command is read, and the keys are gone.
        EXPECT_EQ(run_until_script_exhausted(run_player_turn), c.interrupted);
        EXPECT_EQ(was_logged("中断しました。"), c.interrupted);
        // Without interruption the turn counts as rested, taking 5 down to 4; an interruption
        // clears the count altogether.
        EXPECT_EQ(player->rest_count, c.interrupted ? 0 : 4);
    }
}

TEST_F(GameRunner, AKeyPressStopsARestWhicheverGameTurnsThePlayerActsOn)
{
    // Acting on odd game turns only, the player never acts on a multiple of 128.
    for (int speed : {110, 100, 120, 140}) {
        SCOPED_TRACE(speed);
        release_message_log();
        allocate_message_log();
        character_exists = true;
        screen->key_script.clear();
        empty_key_ring();
        screen->poll_delivers_keys = true;
        game_turn = 1;
        player->speed = static_cast<byte>(speed);
        // From no energy at game turn 1, normal speed gives 100 at turn 11, then at 21, 31 and so
        // on. The first action at or after 128 is at turn 131, which is where the key must be
        // noticed.
        player->energy = 0;
        player->mana = 0;   // nothing brings it back here
        // Rest as needed, with mana short of its maximum: the rest has a reason to go on, so it is
        // the key that ends it.
        player->rest_count = -2;
        key(ESCAPE_KEY);
        // The limit of 1000 stops the loop if the key is never noticed. The lambda would then
        // return normally and the expectation fail, instead of the test hanging.
        EXPECT_TRUE(run_until_script_exhausted([] {
            while (player->rest_count && game_turn < 1000) run_game_turn();
        }));
        EXPECT_EQ(player->rest_count, 0);
        EXPECT_TRUE(was_logged("中断しました。"));
        // At speed 100 the actions fall on turns 21, 41 and so on up to 141, the first one past
        // 128. The bound works out at 149, so every speed in the list has to stop the rest at its
        // first chance.
        EXPECT_LE(game_turn, 1 + 128 + 20);   // the slowest acts every twentieth turn
    }
}

TEST_F(GameRunner, ARestThatNothingCanEndStopsByItself)
{
    character_exists = true;
    player->food = 5000;   // fed, so that hunger neither ends the rest nor changes it
    player->max_mana = 10;
    for (int rest : {-1, -2}) {
        SCOPED_TRACE(rest);
        release_message_log();
        allocate_message_log();
        game_turn = 1;
        player->energy = 0;
        player->mana = 0;
        player->rest_count = static_cast<std::int16_t>(rest);
        // Mana that never comes back: without any key the next command is read once the
        // rest is over.
        EXPECT_TRUE(run_until_script_exhausted([] {
            while (player->rest_count && game_turn < 100000) {
                // Mana and its fraction are both reset before each game turn. Clearing mana alone
                // would let the fraction build up until a point came back, and the rest would then
                // see progress.
                player->mana = 0;
                player->mana_frac = 0;
                run_game_turn();
            }
        }));
        EXPECT_EQ(player->rest_count, 0);
        EXPECT_TRUE(was_logged("休んでも何も変わらないので、休憩をやめた。"));
        // Far below the loop's own limit of 100000, so it is the runner that gives up the rest and
        // not the test that stops waiting.
        EXPECT_LT(game_turn, 12000);
    }
    // A rest that sees its hit points come back, however slowly, goes on until healed.
    release_message_log();
    allocate_message_log();
    game_turn = 1;
    player->energy = 0;
    player->hp = 1;
    // Full mana leaves the hit points as the one thing the rest waits for.
    player->mana = player->max_mana;
    player->rest_count = -1;
    EXPECT_TRUE(run_until_script_exhausted([] {
        while (player->rest_count && game_turn < 100000) {
            // Even if nothing else healed the player, these steps alone would need nine points
            // from 1 to 10 and finish at game turn 45000, well within the loop. The gaps of 5000
            // turns must not be taken for a rest without progress.
            if (game_turn % 5000 == 0) player->hp++;
            run_game_turn();
        }
    }));
    EXPECT_EQ(player->hp, player->max_hp);
    EXPECT_FALSE(was_logged("休んでも何も変わらないので、休憩をやめた。"));
}

TEST_F(GameRunner, AKeyPressInterruptsARepeatedCommand)
{
    character_exists = true;
    screen->poll_delivers_keys = true;
    player->command_key = ';';
    player->command_repeat = 5;
    key('z');
    // The repeat ends and the next command is read; the key pressed is gone.
    EXPECT_TRUE(run_until_script_exhausted(run_player_turn));
    EXPECT_TRUE(was_logged("中断しました。"));
    EXPECT_EQ(player->command_repeat, 0);
    // The key is noticed before the repeated command runs, so none of the five remaining runs
    // takes place.
    EXPECT_EQ(watch.calls, 0);
}

TEST_F(GameRunner, NoiseIsAddedUpAfterEachTurnAndCapped)
{
    struct noise_case {
        const char *name;
        int base, before, pending;
        bool resting;
        int after;
    };
    const noise_case cases[] = {
        {"the base noise", 100, 0, 0, false, 100},
        {"plus the action's own", 100, 40, 300, false, 440},
        {"halved while resting, toward zero", 101, 0, 0, true, 50},
        {"never above 10000", 2000, 9500, 3000, false, 10000},
    };
    // The total is the old noise plus the base noise plus the pending noise. 40 + 100 + 300 gives
    // 440; 101 halved in integers adds 50; 9500 + 2000 + 3000 would be 14500 and is cut to 10000.
    for (const noise_case &c : cases) {
        SCOPED_TRACE(c.name);
        player->noise = static_cast<std::int16_t>(c.base);
        player_noise = static_cast<std::int16_t>(c.before);
        pending_noise = static_cast<std::int16_t>(c.pending);
        player->rest_count = c.resting ? 3 : 0;
        player->energy = 100;
        if (!c.resting) key(';');
        run_player_turn();
        EXPECT_EQ(player_noise, c.after);
        // Pending noise belongs to one action: it is cleared once added, otherwise the next turn
        // would count it again.
        EXPECT_EQ(pending_noise, 0);
    }
}

TEST_F(GameRunner, FeelingSquaresAndGreaterVaultsCountOnce)
{
    // A reference into the live map, so the later check sees the flag as the runner left it.
    std::uint16_t &info = level_map.grid_info[player->grid_y][player->grid_x];
    info |= GRID_FEELING | GRID_GREATER_VAULT;
    copy_string_bounded(greater_vault_name, "大迷宮", sizeof greater_vault_name);
    exploration_counter = 90;
    // One key for each of the two turns; the second turn is there to show that nothing is counted
    // twice.
    keys(";;");
    run_player_turn();
    // Standing on the square adds 10 to the 90 and takes the flag off the grid. With the flag
    // gone, the second turn leaves the counter at 100.
    EXPECT_EQ(exploration_counter, 100);
    EXPECT_FALSE(info & GRID_FEELING);
    EXPECT_STREQ(greater_vault_name, "");
    player->energy = 100;
    run_player_turn();
    EXPECT_EQ(exploration_counter, 100);
}

TEST_F(GameRunner, DetectionMarksLastUntilThePlayersNextAction)
{
    const int seen_before = place_monster(RACE_ORC, 1, 1);
    const int seen_now = place_monster(RACE_ORC, 1, 2);
    const int shimmering = place_monster(RACE_DRAGON, 1, 3);
    // Three states are compared: 0x80 alone goes at the end of the player's turn, 0x80 with 0x40
    // falls back to 0x80, and that remainder goes one turn later. Keeping both bits apart is what
    // gives a fresh detection its extra turn.
    monster_list[seen_before].state = 0x80;
    monster_list[seen_now].state = 0x80 | 0x40;
    monster_shimmer_pending = monster_mark_repair_pending = monster_show_repair_pending = true;
    key(';');
    run_player_turn();
    EXPECT_EQ(monster_list[seen_before].state, 0u);
    // Detected in this turn: shown one turn more, though the mark of this turn goes.
    EXPECT_EQ(monster_list[seen_now].state, 0x80u);
    // Stays pending because a monster still carries 0x80 and needs another pass; it is cleared in
    // the next turn, when no marks are left.
    EXPECT_TRUE(monster_mark_repair_pending);
    EXPECT_FALSE(monster_show_repair_pending);
    EXPECT_TRUE(monster_shimmer_pending);
    (void)shimmering;

    // Taking the race away removes the last shimmering monster from the list. The flag stayed set
    // while one was there and must drop once a pass finds none.
    monster_list[shimmering].race = 0;
    player->energy = 100;
    key(';');
    run_player_turn();
    EXPECT_FALSE(monster_shimmer_pending);
    EXPECT_EQ(monster_list[seen_now].state, 0u);
    EXPECT_FALSE(monster_mark_repair_pending);
}

// ---------------------------------------------------------------- recall sub-window

int recall_draws = 0;
// Stands in for the routine that draws the recall window, so redraws can be counted without
// looking at the screen.
void count_recall_draw() { recall_draws++; }

TEST_F(GameRunner, RecallWindowIsRedrawnWhenItsRaceOrItsLoreChanges)
{
    scoped_headless_terminal recall_window(40, 10);
    // The main terminal is made current again after the second one is set up, so later output does
    // not go to the small window.
    select_terminal(&screen->term);
    window_terminals[1] = &recall_window->term;
    player_settings.window_content_flags[1] = WINDOW_MONSTER_RECALL;
    pending_work_entry *entry = nullptr;
    // The entry is found by its window bit and not by position, so the test does not depend on the
    // order of the table.
    for (pending_work_entry &e : pending_window_work) {
        if (e.bit == WINDOW_MONSTER_RECALL) entry = &e;
    }
    ASSERT_NE(entry, nullptr);
    void (*saved)() = entry->work;
    entry->work = count_recall_draw;
    // Blank lore for every race. The global table points into this local vector, so it must be set
    // back to null before the test ends and the vector is freed.
    std::vector<monster_memory> lore(RACE_COUNT);
    monster_memory_table = lore.data();
    recall_draws = 0;

    player->recall_race = 0;
    refresh_recall_if_lore_changed();
    EXPECT_EQ(recall_draws, 0) << "no race shown";
    player->recall_race = RACE_ORC;
    refresh_recall_if_lore_changed();
    EXPECT_EQ(recall_draws, 1) << "a new race";
    // No change since the last call, so no redraw: the function remembers the race and the lore it
    // last drew and compares against them.
    refresh_recall_if_lore_changed();
    EXPECT_EQ(recall_draws, 1) << "nothing changed";
    // The count of sightings is left out of the comparison; blows, flags and spells seen are part
    // of it, as the following steps show one at a time.
    lore[RACE_ORC].sightings = 4;
    refresh_recall_if_lore_changed();
    EXPECT_EQ(recall_draws, 1) << "sightings are not shown as they change";
    lore[RACE_ORC].blows_seen[2] = 1;
    refresh_recall_if_lore_changed();
    EXPECT_EQ(recall_draws, 2) << "a blow seen";
    lore[RACE_ORC].learned[5] |= 0x10;
    refresh_recall_if_lore_changed();
    EXPECT_EQ(recall_draws, 3) << "a flag learned";
    lore[RACE_ORC].casts_seen = 1;
    refresh_recall_if_lore_changed();
    EXPECT_EQ(recall_draws, 4) << "a spell seen";
    player->recall_race = RACE_DRAGON;
    refresh_recall_if_lore_changed();
    EXPECT_EQ(recall_draws, 5) << "another race";

    // The work table and the window slots outlive the test and TearDown does not reset them, so
    // they are put back here.
    entry->work = saved;
    monster_memory_table = nullptr;
    window_terminals[1] = nullptr;
    player_settings.window_content_flags[1] = 0;
    player->recall_race = 0;
}

// ---------------------------------------------------------------- confirmations

TEST_F(GameRunner, WizardAndDebugModesAskFirstAndMarkTheCharacter)
{
    struct confirm_case {
        const char *name;
        bool debug;
        bool verify;
        std::uint16_t marks;
        bool dead;
        const char *answer;   // "" when nothing is asked
        bool agreed;
    };
    const confirm_case cases[] = {
        {"wizard: yes", false, true, 0, false, "y", true},
        {"wizard: no", false, true, 0, false, "n", false},
        {"wizard: without verify_special", false, false, 0, false, "", true},
        {"wizard: used before", false, true, EXCLUDED_WIZARD, false, "", true},
        {"wizard: dead", false, true, 0, true, "", true},
        {"debug: yes", true, true, 0, false, "y", true},
        {"debug: no", true, true, 0, false, "n", false},
        {"debug: used before", true, true, EXCLUDED_DEBUG, false, "", true},
        {"debug: dead still asks", true, true, 0, true, "n", false},
    };
    for (const confirm_case &c : cases) {
        SCOPED_TRACE(c.name);
        option(OPT_verify_special, c.verify);
        player->score_exclusions = c.marks;
        player->dead = c.dead ? 1 : 0;
        keys(c.answer);
        // The two modes differ for a dead character: wizard mode then agrees without asking, debug
        // mode still asks. A mark already set skips the question in both, and switching off
        // verify_special skips it for wizard mode.
        const bool agreed = c.debug ? confirm_debug_mode() : confirm_wizard_mode();
        EXPECT_EQ(agreed, c.agreed);
        // Nothing may be left over: an answer still in the script would mean that an expected
        // question was never asked.
        EXPECT_EQ(count_script_events(screen), 0u);
        const std::uint16_t mark = c.debug ? EXCLUDED_DEBUG : EXCLUDED_WIZARD;
        // The mark follows the answer: a refusal must leave the character unmarked, and agreement
        // without a question marks it all the same.
        EXPECT_EQ((player->score_exclusions & mark) != 0, c.agreed);
    }
}

// ---------------------------------------------------------------- level start

TEST_F(GameRunner, ArrivalStaircaseIsPlacedWhereTheLevelAllowsOne)
{
    struct stair_case {
        const char *name;
        int depth;
        int stair;
        bool dungeon_stair;
        int quest_kind;   // a quest of this kind at the depth, or 0
        bool placed;
    };
    const stair_case cases[] = {
        {"down staircase in the dungeon", 3, FEAT_DOWN_STAIRCASE, true, 0, true},
        {"up shaft in the dungeon", 3, FEAT_UP_SHAFT, true, 0, true},
        {"the town never has one", 0, FEAT_UP_STAIRCASE, true, 0, false},
        {"without dungeon_stair", 3, FEAT_DOWN_STAIRCASE, false, 0, false},
        {"fixed quest: no way down", 3, FEAT_DOWN_STAIRCASE, true, QUEST_FIXED, false},
        {"fixed unique quest: no shaft down", 3, FEAT_DOWN_SHAFT, true, QUEST_FIXED_UNIQUE, false},
        {"fixed quest: the way up stays", 3, FEAT_UP_STAIRCASE, true, QUEST_FIXED, true},
        {"guild quest level: down stays", 3, FEAT_DOWN_STAIRCASE, true, 3, true},
        {"not a staircase", 3, FEAT_GRANITE, true, 0, false},
    };
    use_command('>', leaving_command);
    use_quests(2);
    for (const stair_case &c : cases) {
        SCOPED_TRACE(c.name);
        const int y = player->grid_y, x = player->grid_x;
        set_grid_feature(y, x, FEAT_FLOOR);
        level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_REMEMBERED);
        // The object list and the grid's pile index are reset together. Clearing the list alone
        // would leave the grid pointing at an entry that the next object reuses.
        object_high_mark = 1;
        level_map.object_index[y][x] = 0;
        place_object(KIND_POTION, y, x);
        quests[1] = quest_entry{};
        quests[1].quest_kind = static_cast<byte>(c.quest_kind);
        // The quest is active at the depth of the case; without a quest the entry gets level 0 and
        // kind 0, so it has no bearing on the staircase.
        quests[1].active_level = static_cast<byte>(c.quest_kind ? c.depth : 0);
        option(OPT_dungeon_stair, c.dungeon_stair);
        player->dungeon_level = static_cast<std::int16_t>(c.depth);
        player->arrival_stair = static_cast<std::int16_t>(c.stair);
        player->energy = 100;
        key('>');
        run_dungeon_level();
        // The request is used up even when no staircase could be placed, so it cannot turn up on a
        // later level.
        EXPECT_EQ(player->arrival_stair, 0);
        EXPECT_EQ(level_map.feature[y][x], c.placed ? c.stair : FEAT_FLOOR);
        EXPECT_EQ((level_map.grid_info[y][x] & GRID_REMEMBERED) != 0, c.placed);
        EXPECT_EQ(get_first_object_at_grid(y, x) == 0, c.placed) << "the pile gives way to the staircase";
    }
}

TEST_F(GameRunner, LevelStartRaisesTheRecordsAndMarksTheQuestVisited)
{
    use_command('>', leaving_command);
    use_quests(2);
    quests[0].quest_kind = 3;
    quests[0].active_level = 7;
    player->guild_quest_level = 7;
    // The depth of 7 is chosen between the two records: it raises the deepest level from 5 to 7
    // but leaves the recall level at 9, which must not be lowered.
    player->dungeon_level = 7;
    player->deepest_level = 5;
    player->recall_level = 9;
    player->level = 4;
    player->max_level = 3;
    // A leftover repeat and direction from the previous level. Kept, the repeat would run without
    // reading the key and the direction could steer the first command here.
    player->command_repeat = 4;
    player->command_direction = 6;
    key('>');
    run_dungeon_level();
    EXPECT_EQ(player->deepest_level, 7);
    EXPECT_EQ(player->recall_level, 9);
    EXPECT_EQ(player->max_level, 4);
    EXPECT_EQ(quests[0].started, 1);
    EXPECT_EQ(object_level, 7);
    EXPECT_EQ(monster_level, 7);
    EXPECT_EQ(player->command_direction, 0);
    EXPECT_EQ(watch.calls, 1) << "the repeat was cleared, so the key was read";
}

TEST_F(GameRunner, ADeadArrivalPlaysNoTurn)
{
    player->dead = 1;
    player->game_active = 1;
    run_dungeon_level();
    // Still the starting value: the level ended before a single game turn was completed, and
    // without reading a key.
    EXPECT_EQ(game_turn, 1);
    EXPECT_EQ(watch.calls, 0);
}

// ---------------------------------------------------------------- whole games

TEST_F(GameRunner, GameNeedsAMainWindowOfAtLeast80By24)
{
    struct window_case {
        const char *name;
        int width, height;   // 0: no main window
        const char *quit;
    };
    const window_case cases[] = {
        {"no main window", 0, 0, "メイン・ウィンドウが存在しません"},
        {"too narrow", 79, 24, "メイン・ウィンドウが小さすぎます"},
        {"too low", 80, 23, "メイン・ウィンドウが小さすぎます"},
    };
    for (const window_case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left play_game through an exception, which skips whatever the function
        // would have done on its way out, so the counter starts from 0 again.
        screen_busy_count = 0;
        headless_terminal *small = c.width ? make_headless_terminal(c.width, c.height) : nullptr;
        window_terminals[0] = small ? &small->term : nullptr;
        try {
            play_game(true);
            // A failure that does not leave the test, so the small terminal is still freed and the
            // main one selected again.
            ADD_FAILURE() << "the game started";
        } catch (const quit_called &q) {
            // In these tests quitting the program throws, and the exception carries the quit
            // message. That is how the reason for the refusal can be compared.
            EXPECT_STREQ(q.what(), c.quit);
        }
        if (small) free_headless_terminal(small);
        select_terminal(&screen->term);
    }
}

TEST_F(GameRunner, NewGameStartsInTheTownAndQuitsAlive)
{
    // The timed command, then ^X to quit, then n to turn down another attempt at the save that
    // fails at the close.
    keys(";\x18" "n\x1b");
    EXPECT_FALSE(play());
    EXPECT_EQ(watch.calls, 1);
    EXPECT_TRUE(character_exists);
    EXPECT_TRUE(level_exists);
    EXPECT_EQ(player->dungeon_level, 0);
    EXPECT_EQ(player->game_active, 0);
    EXPECT_EQ(player->dead, 0);
    EXPECT_GE(watch.turns[0], 1);
    EXPECT_LT(flavour_seed, 0x10000000u);
    EXPECT_LT(town_seed, 0x10000000u);
    EXPECT_LT(random_artifact_seed, 0x10000000u);
    // A character without a name of its own gets this base name; the preference file test below
    // relies on it for its file name.
    EXPECT_STREQ(player_settings.base_name, "PLAYER");
    // Every raise of the counter during the game must have been matched by a lowering, or the
    // screen would still count as busy after the game.
    EXPECT_EQ(screen_busy_count, 0);
    EXPECT_EQ(object_generation_mode, 0);
}

TEST_F(GameRunner, AFailedSaveAtTheCloseIsOfferedAgainUntilThePlayerLeaves)
{
    // There is no savefile to write here: the save fails, is tried again, then left.
    keys("\x18" "yn" "\x1b");
    EXPECT_FALSE(play());
    int offers = 0;
    for (const std::string &prompt : prompts()) offers += prompt.find("もう一度試しますか?") != std::string::npos;
    // The first failed save brings an offer, y tries again and fails, and the second offer is
    // declined with n. Each prompt that contains the question adds one.
    EXPECT_EQ(offers, 2);
    EXPECT_EQ(player->game_active, 0);
    EXPECT_EQ(player->dead, 0);
}

// Row 0 at each refresh of the screen.
std::vector<std::string> refreshed_rows;
// Holds the terminal's own hook while the watcher is installed. The watcher passes each call on to
// it, so it must be set before the hook is replaced.
int (*action_before_refresh_watch)(int, int);
int watch_refreshes(int code, int value)
{
    // Row 0 is read when a frame is finished, so the list holds what the player could see at each
    // refresh and not the steps in between.
    if (code == action_frame_done) refreshed_rows.push_back(read_wanted_row(0));
    return action_before_refresh_watch(code, value);
}

TEST_F(GameRunner, TheWaitNoteOfANewGameStandsAloneOnItsRow)
{
    // What the character's creation left on the message line, still unconfirmed.
    draw_text("ヒーローの道具(b)を射撃用に装備した。", 0, 0);
    message_line_state.text_on_line = 1;
    message_line_state.column = 41;
    refreshed_rows.clear();
    action_before_refresh_watch = screen->term.hooks.hook_action;
    screen->term.hooks.hook_action = watch_refreshes;
    keys("\x18" "n\x1b");
    EXPECT_FALSE(play());
    // The hook goes back before the checks, so that refreshes made later do not reach the watcher.
    screen->term.hooks.hook_action = action_before_refresh_watch;
    // The search compares whole rows, so a wait note that shares its row with older text would not
    // be found.
    EXPECT_NE(std::find(refreshed_rows.begin(), refreshed_rows.end(), "お待ち下さい..."), refreshed_rows.end());
    for (const std::string &row : refreshed_rows) {
        EXPECT_EQ(row.find("装備した"), std::string::npos) << row;
        EXPECT_EQ(row.find("-続く-"), std::string::npos) << row;
    }
    EXPECT_EQ(message_line_state.text_on_line, 0);
}

TEST_F(GameRunner, RefusedDeathsReviveTheCharacterInTheTown)
{
    use_command('k', dying_command);
    use_command('\x18', noting_quit_command);
    // This option makes the game ask whether the character should die; without it the n keys would
    // have no question to answer.
    option(OPT_cheat_live, true);
    // Die, refuse; die again, refuse; then quit.
    keys("kn" "kn" "\x18" "n\x1b");
    EXPECT_FALSE(play());
    EXPECT_EQ(watch.deaths, 2);
    EXPECT_EQ(player->dead, 0);
    // The first refusal of a character of standing starts its age anew.
    EXPECT_EQ(player->age, 2);
    EXPECT_EQ(player->social_class, 0);
    EXPECT_TRUE(player->score_exclusions & EXCLUDED_REVIVED);
    EXPECT_EQ(player->hp, player->max_hp);   // revived at full health
    EXPECT_EQ(player->timed_effects[TIMED_POISONED], 0);
    EXPECT_EQ(player->food, 14999);
    EXPECT_EQ(player->recall_timer, 0);
    // The cause is read when ^X is pressed, before the close replaces it, so it shows what the
    // revival itself had written.
    EXPECT_EQ(watch.cause_at_quit, "死の欺き");
    EXPECT_EQ(player->dungeon_level, 0);
}

TEST_F(GameRunner, AcceptedDeathEndsTheGame)
{
    use_command('k', dying_command);
    option(OPT_cheat_live, true);
    // The character dies at k and y accepts the death. The remaining keys belong to the close of
    // the game after it.
    keys("ky" "\x1by");
    EXPECT_FALSE(play());
    EXPECT_EQ(player->dead, 1);
    // Still the age set at the death: accepting it must not touch the character as a revival
    // would.
    EXPECT_EQ(player->age, 30);
}

TEST_F(GameRunner, DeathWithoutWizardModeOrCheatLiveIsNotQuestioned)
{
    use_command('k', dying_command);
    // Here k is followed directly by the keys of the close. A question in between would have to
    // take one of them as its answer.
    keys("k" "\x1by");
    EXPECT_FALSE(play());
    EXPECT_EQ(player->dead, 1);
}

TEST_F(GameRunner, StartFlagsForceTheKeysetAndOfferWizardMode)
{
    struct flag_case {
        const char *name;
        bool rogue_like_before, standard, roguelike;
        bool rogue_like_after;
    };
    const flag_case cases[] = {
        {"force_original", true, true, false, false},
        {"force_roguelike", false, false, true, true},
        {"both: rogue-like wins", false, true, true, true},
        {"neither", true, false, false, true},
    };
    // Each case plays a whole game, so the option and both flags are set afresh every time. When
    // both flags are on, the rogue-like one decides; when neither is, the option keeps its earlier
    // value.
    for (const flag_case &c : cases) {
        SCOPED_TRACE(c.name);
        option(OPT_rogue_like_commands, c.rogue_like_before);
        force_standard_keyset = c.standard;
        force_roguelike_keyset = c.roguelike;
        keys("\x18" "n\x1b");
        EXPECT_FALSE(play());
        EXPECT_EQ(option_is_on(OPT_rogue_like_commands), c.rogue_like_after);
    }

    force_standard_keyset = force_roguelike_keyset = 0;
    option(OPT_rogue_like_commands, false);
    option(OPT_verify_special, true);
    start_wizard = 1;
    // The y answers the wizard mode question, which comes before the first command because
    // verify_special is on; ^X is then the first command.
    keys("y\x18" "n\x1b");
    EXPECT_FALSE(play());
    EXPECT_EQ(player->wizard_mode, 1);
    EXPECT_TRUE(player->score_exclusions & EXCLUDED_WIZARD);
}

TEST_F(GameRunner, CharactersOwnPreferenceFileIsLoadedAtGameStart)
{
    static int run = 0;
    namespace fs = std::filesystem;
    // The process number keeps test processes running at the same time apart, and the counter does
    // the same for repeated runs within one process.
    const fs::path root =
        fs::temp_directory_path() / ("tarnwelkin_runner_" + std::to_string(getpid()) + "_" + std::to_string(run++));
    fs::create_directories(root);
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the game reads it.
    std::ofstream(root / "PLAYER.prf") << "A:;\nC:0:h\n";
    std::string folder = root.string();
    char *saved_pref = pref_folder;
    // The global points straight into the local string, so the string must stay unchanged during
    // the game and the old pointer must be back before it is destroyed.
    pref_folder = &folder[0];

    keys("h\x18" "n\x1b");
    EXPECT_FALSE(play());
    // Nothing but the file binds h to the timed command, so a single call shows that the file was
    // read before the first command.
    EXPECT_EQ(watch.calls, 1);

    pref_folder = saved_pref;
    fs::remove_all(root);
}

}  // namespace
