// The pending-work dispatchers: every bit served in its fixed order, cleared before its
// work, later bits set by a work served in the same call and earlier ones left for the
// next; the view, flow, monster, panel and redraw bits waiting while no character
// exists or an overlay holds the screen; the whole panel and status line standing for
// their fields; sub-window contents drawn only into the windows that show them; and the
// message sub-window itself.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/core_state.h"
#include "core/message_log.h"
#include "frontend/headless/headless_term.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "world/world_state.h"

namespace {

// Indexes every array in these tests that has one element per dispatch table, and the letters in
// note_work as well. A new table needs its place in all of them, before TABLE_COUNT.
enum table_number { NOTICES, UPDATES, LEVEL_UPDATES, REDRAWS, WINDOWS, TABLE_COUNT };

// These point at the live tables the dispatchers read, so a recorder written through them replaces
// the real work until TearDown puts it back.
pending_work_entry *const tables[TABLE_COUNT] = {pending_notice_work, pending_update_work, pending_level_update_work,
                                                pending_redraw_work, pending_window_work};
const int table_sizes[TABLE_COUNT] = {PENDING_NOTICE_WORK_COUNT, PENDING_UPDATE_WORK_COUNT,
                                      PENDING_LEVEL_UPDATE_WORK_COUNT, PENDING_REDRAW_WORK_COUNT,
                                      PENDING_WINDOW_WORK_COUNT};

// Both update tables share one word, pending_update. That is why their records carry the same
// letter "u" and their bit numbers do not clash.
std::uint32_t *word_of(int table)
{
    switch (table) {
    case NOTICES: return &player->pending_notice;
    case UPDATES:
    case LEVEL_UPDATES: return &player->pending_update;
    case REDRAWS: return &player->pending_redraw;
    default: return &player->pending_window;
    }
}

// What each recorded work saw: its word letter and bit number, with "!" when its bit
// was still set, and for sub-window contents the terminal it drew into.
struct recorder_state {
    // One entry for each work served, in the order of the calls.
    std::vector<std::string> served;
    // Looked up by table and then by bit, so a test can make one particular work raise further
    // bits while it runs.
    std::map<std::uint32_t, std::function<void()>> side_effects[TABLE_COUNT];
};
// A global, because the installed works take no arguments and have no other way to reach the state
// of the running test.
recorder_state recorder;

// Counts the shifts needed to bring the bit down to 1: 0x10 takes four and gives 4. Zero also
// gives 0, so it is meant for values with exactly one bit set.
int bit_number(std::uint32_t bit)
{
    int n = 0;
    while (bit > 1) {
        bit >>= 1;
        n++;
    }
    return n;
}

// Empty window entries are skipped, so a null active terminal cannot match one of them. The result
// is -1 when no window holds the active terminal.
int active_window_number()
{
    for (int i = 0; i < WINDOW_TERMINAL_COUNT; i++)
        if (window_terminals[i] && window_terminals[i] == active_terminal) return i;
    return -1;
}

// Writes one record and then runs the side effect, if the test asked for one. Bit 0 of the update
// word gives "u0", or "u0!" if it is still set; window content 6 drawn into window 2 gives "w6@2".
void note_work(int table, int index)
{
    // Installing the recorders replaces only the work of an entry. Its bit is still the real one,
    // so the records show the order of the actual tables.
    const std::uint32_t bit = tables[table][index].bit;
    const char letters[] = "nuurw";
    std::string entry(1, letters[table]);
    entry += std::to_string(bit_number(bit));
    // Checked before the side effect runs, so a bit the effect raises is not mistaken for one the
    // dispatcher failed to clear.
    if (*word_of(table) & bit) entry += "!";
    if (table == WINDOWS) entry += "@" + std::to_string(active_window_number());
    recorder.served.push_back(entry);
    auto effect = recorder.side_effects[table].find(bit);
    if (effect != recorder.side_effects[table].end()) effect->second();
}

// Each pair of numbers makes a separate function without arguments, which thus knows its own table
// entry.
template <int Table, int Index>
void record_work()
{
    note_work(Table, Index);
}

// The fold expression makes one assignment per entry, for indexes 0 up to the table size less one.
// An ordinary loop could not do it, since the index is a template argument and must be a constant.
template <int Table, int... Index>
void install_recorders(std::integer_sequence<int, Index...>)
{
    ((tables[Table][Index].work = &record_work<Table, Index>), ...);
}

// Joins the records with single spaces, such as "u0 u17"; the result is empty when nothing was
// served.
std::string served_text()
{
    std::string s;
    for (const std::string &e : recorder.served) s += (s.empty() ? "" : " ") + e;
    return s;
}

// Saves the player, the settings and all five work tables, runs a test with recorders in place of
// the real works, and restores them afterwards. The works are never the genuine ones inside these
// tests.
class PendingWork : public ::testing::Test {
protected:
    scoped_headless_terminal main_screen{80, 24};
    std::vector<pending_work_entry> saved[TABLE_COUNT];
    player_record saved_player;
    player_settings_record saved_settings;

    void SetUp() override
    {
        // Saved before anything is blanked below, since TearDown restores from these copies.
        saved_player = *player;
        saved_settings = player_settings;
        *player = player_record{};
        // With no content flags set, no window shows anything; a test that expects window records
        // has to switch its contents on itself.
        std::memset(player_settings.window_content_flags, 0, sizeof player_settings.window_content_flags);
        for (terminal *&t : window_terminals) t = nullptr;
        window_terminals[0] = &main_screen->term;
        character_exists = true;
        screen_busy_count = 0;
        // This also drops the side effects of the previous test.
        recorder = recorder_state{};

        // Whole entries are copied, and this must come before the recorders go in, or the
        // recorders themselves would be saved and put back.
        for (int t = 0; t < TABLE_COUNT; t++) saved[t].assign(tables[t], tables[t] + table_sizes[t]);
        install_recorders<NOTICES>(std::make_integer_sequence<int, PENDING_NOTICE_WORK_COUNT>{});
        install_recorders<UPDATES>(std::make_integer_sequence<int, PENDING_UPDATE_WORK_COUNT>{});
        install_recorders<LEVEL_UPDATES>(std::make_integer_sequence<int, PENDING_LEVEL_UPDATE_WORK_COUNT>{});
        install_recorders<REDRAWS>(std::make_integer_sequence<int, PENDING_REDRAW_WORK_COUNT>{});
        install_recorders<WINDOWS>(std::make_integer_sequence<int, PENDING_WINDOW_WORK_COUNT>{});
    }

    void TearDown() override
    {
        for (int t = 0; t < TABLE_COUNT; t++)
            for (int i = 0; i < table_sizes[t]; i++) tables[t][i] = saved[t][i];
        // The pointers are cleared while the terminals still exist; main_screen is a member and is
        // destroyed only after TearDown.
        for (terminal *&t : window_terminals) t = nullptr;
        *player = saved_player;
        player_settings = saved_settings;
        character_exists = false;
        screen_busy_count = 0;
    }

    // The effect stays installed until the next SetUp; clearing recorder.served does not remove
    // it.
    static void on_work(int table, std::uint32_t bit, std::function<void()> effect)
    {
        recorder.side_effects[table][bit] = std::move(effect);
    }
};

TEST_F(PendingWork, NoticesAreServedInTheirOrder)
{
    player->pending_notice = NOTICE_AUTOINSCRIBE | NOTICE_SORT_PACK | NOTICE_COMBINE_PACK;
    process_pending_notices();
    EXPECT_EQ(served_text(), "n0 n1 n2");
    EXPECT_EQ(player->pending_notice, 0u);
}

TEST_F(PendingWork, UpdatesServeTheLightRadiusBeforeTheBonusesAndTheFullMonsterUpdateAlone)
{
    // With every bit set, bit 28 is missing from the records: the full monster update, served as
    // u29, covers the partial one, whose bit is still cleared. Bit 1 comes ahead of bit 0, so the
    // order is that of the table and not of the bit numbers.
    player->pending_update = 0xFFFFFFFF;
    process_pending_updates();
    EXPECT_EQ(served_text(), "u1 u0 u4 u5 u6 u16 u17 u18 u19 u29 u31");
    // Bits no work serves are never set by the game; a redraw-everything leaves them.
    EXPECT_EQ(player->pending_update & (UPDATE_MONSTERS | UPDATE_BONUSES | UPDATE_PANEL), 0u);
}

TEST_F(PendingWork, AMonsterUpdateAloneIsServed)
{
    // Without the full update beside it, the partial one does get its turn.
    player->pending_update = UPDATE_MONSTERS;
    process_pending_updates();
    EXPECT_EQ(served_text(), "u28");
}

TEST_F(PendingWork, EachBitIsClearedBeforeItsWork)
{
    player->pending_update = UPDATE_BONUSES | UPDATE_VIEW;
    player->pending_redraw = REDRAW_MAP | REDRAW_GOLD;
    player->pending_notice = NOTICE_SORT_PACK;
    // The combined dispatcher does not touch notices, so they are processed by a call of their own
    // first.
    process_pending_notices();
    process_all_pending_flags();
    for (const std::string &e : recorder.served) EXPECT_EQ(e.find('!'), std::string::npos) << e;
    EXPECT_EQ(served_text(), "n1 u0 u17 r27 r8");
}

TEST_F(PendingWork, WorkThatAsksForALaterBitIsServedInTheSameCallAndAnEarlierOneWaits)
{
    // Of the two bits raised, max mana (5) stands after the bonuses in the table and is reached in
    // the same pass. The light radius (1) stands before them, so its place has already gone by and
    // it stays pending.
    on_work(UPDATES, UPDATE_BONUSES, [] { player->pending_update |= UPDATE_MAX_MANA | UPDATE_LIGHT_RADIUS; });
    player->pending_update = UPDATE_BONUSES;
    process_pending_updates();
    EXPECT_EQ(served_text(), "u0 u5");
    EXPECT_EQ(player->pending_update, UPDATE_LIGHT_RADIUS);

    // The effect is still installed, but the bonuses are no longer pending, so it does not run
    // again.
    recorder.served.clear();
    process_pending_updates();
    EXPECT_EQ(served_text(), "u1");
}

TEST_F(PendingWork, WithoutACharacterOrWithTheScreenHeldOnlyTheCharacterIsRecomputed)
{
    struct wait_case {
        bool exists;
        int busy;
    };
    // Either condition is enough by itself: first no character with a free screen, then a
    // character with the screen held.
    for (const wait_case c : {wait_case{false, 0}, wait_case{true, 1}}) {
        recorder.served.clear();
        character_exists = c.exists;
        screen_busy_count = c.busy;
        // Bonuses and spells (0 and 6) concern the character and are served. View, flow map and
        // panel (17, 19 and 31) have to wait.
        player->pending_update = UPDATE_BONUSES | UPDATE_SPELLS | UPDATE_VIEW | UPDATE_FLOW_MAP_1 | UPDATE_PANEL;
        player->pending_redraw = REDRAW_HP | REDRAW_MAP;
        process_all_pending_flags();
        EXPECT_EQ(served_text(), "u0 u6");
        // What waits must keep its bits, since they are the only record that the work is still
        // owed. The redraw word is left as it was.
        EXPECT_EQ(player->pending_update, UPDATE_VIEW | UPDATE_FLOW_MAP_1 | UPDATE_PANEL);
        EXPECT_EQ(player->pending_redraw, REDRAW_HP | REDRAW_MAP);
    }

    // Once the screen is free again, the next dispatch serves what waited.
    recorder.served.clear();
    character_exists = true;
    screen_busy_count = 0;
    // Nothing is raised again before this call; it works purely from the bits left over by the
    // loop.
    process_all_pending_flags();
    EXPECT_EQ(served_text(), "u17 u19 u31 r27 r6");
    EXPECT_EQ(player->pending_update | player->pending_redraw, 0u);
}

TEST_F(PendingWork, RedrawsFollowTheirOrder)
{
    // The two bits that stand for whole groups are left out, as they would absorb the single
    // fields whose order is under test.
    player->pending_redraw = 0xFFFFFFFF & ~(REDRAW_SIDE_PANEL | REDRAW_STATUS_LINE);
    process_pending_redraws();
    // The numbers do not simply rise: 27 comes first, 23 sits between 4 and 5, 10 precedes 9 and
    // 15 precedes 12. Sorting the table by bit would break this.
    EXPECT_EQ(served_text(),
              "r27 r0 r1 r2 r3 r4 r23 r5 r6 r7 r8 r10 r9 r11 r15 r12 r13 r14 r16 r17 r18 r19 r20 r21 r22");
}

TEST_F(PendingWork, TheWholePanelStandsForItsFieldsButNotForTheEquipmentGlyphs)
{
    // HP, timed resists and health belong to the side panel and vanish into r25. The equipment
    // glyphs (r10) are drawn separately, and so is the cut (r12), which is part of the status
    // line.
    player->pending_redraw = REDRAW_SIDE_PANEL | REDRAW_HP | REDRAW_TIMED_RESISTS | REDRAW_HEALTH |
                             REDRAW_EQUIPMENT_GLYPHS | REDRAW_CUT;
    process_pending_redraws();
    EXPECT_EQ(served_text(), "r25 r10 r12");
    // The absorbed fields must lose their bits as well, or the next call would draw them a second
    // time.
    EXPECT_EQ(player->pending_redraw, 0u);
}

TEST_F(PendingWork, TheWholeStatusLineStandsForItsFieldsButNotForTheDepth)
{
    // Cut, hunger and study are covered by r24. The depth is not, and it is drawn first, as r9.
    player->pending_redraw = REDRAW_STATUS_LINE | REDRAW_CUT | REDRAW_HUNGER | REDRAW_STUDY | REDRAW_DEPTH;
    process_pending_redraws();
    EXPECT_EQ(served_text(), "r9 r24");
}

TEST_F(PendingWork, SubWindowContentsNoWindowShowsAreDroppedForGood)
{
    headless_terminal *sub = make_headless_terminal(40, 10);
    // The main terminal is made active so that the last check can tell whether the dispatcher puts
    // the active terminal back after drawing elsewhere.
    select_terminal(&main_screen->term);
    window_terminals[2] = &sub->term;
    // Terminal 5 would show the pack, but it does not exist.
    player_settings.window_content_flags[2] = WINDOW_MESSAGES;
    player_settings.window_content_flags[5] = WINDOW_PACK;

    // Three situations at once: messages have a window, the pack is wanted only by a window that
    // does not exist, and object recall is wanted by none. Only the first is drawn, but all three
    // bits are cleared, so nothing stays pending for a window opened later.
    player->pending_window = WINDOW_PACK | WINDOW_MESSAGES | WINDOW_OBJECT_RECALL;
    process_pending_window_updates();
    EXPECT_EQ(served_text(), "w6@2");
    EXPECT_EQ(player->pending_window, 0u);
    EXPECT_EQ(active_terminal, &main_screen->term);

    // The entry is cleared before the terminal is freed, so the window list never points at
    // released memory.
    window_terminals[2] = nullptr;
    free_headless_terminal(sub);
    select_terminal(&main_screen->term);
}

TEST_F(PendingWork, EachContentIsDrawnIntoEveryWindowShowingItInItsOrder)
{
    headless_terminal *one = make_headless_terminal(40, 10);
    headless_terminal *two = make_headless_terminal(40, 10);
    select_terminal(&main_screen->term);
    window_terminals[1] = &one->term;
    window_terminals[3] = &two->term;
    player_settings.window_content_flags[1] = WINDOW_EQUIPMENT | WINDOW_MONSTER_RECALL;
    player_settings.window_content_flags[3] = WINDOW_PACK | WINDOW_MONSTER_LIST | WINDOW_MONSTER_RECALL;

    // Also raises contents that neither window shows; they must leave no record.
    player->pending_window = 0x7CF;
    process_pending_window_updates();
    // Contents form the outer order and windows the inner one: content 8 goes to window 1 and then
    // to window 3 before the pass ends. Content 10 comes between 0 and 1, by its place in the
    // table.
    EXPECT_EQ(served_text(), "w0@3 w10@3 w1@1 w8@1 w8@3");

    for (int i : {1, 3}) window_terminals[i] = nullptr;
    free_headless_terminal(one);
    free_headless_terminal(two);
    select_terminal(&main_screen->term);
}

TEST_F(PendingWork, TheCombinedDispatcherLeavesTheNotices)
{
    window_terminals[0] = &main_screen->term;
    // Window 0, the main terminal, is treated like the others when it has a content flag, hence
    // the "@0" in the record.
    player_settings.window_content_flags[0] = WINDOW_OVERVIEW;
    player->pending_notice = NOTICE_COMBINE_PACK;
    player->pending_update = UPDATE_MAX_HP;
    player->pending_redraw = REDRAW_GOLD;
    player->pending_window = WINDOW_OVERVIEW;
    process_all_pending_flags();
    // Updates come first, then redraws, then windows, so what is drawn can rely on values already
    // recomputed.
    EXPECT_EQ(served_text(), "u4 r8 w7@0");
    EXPECT_EQ(player->pending_notice, NOTICE_COMBINE_PACK);
}

// The message sub-window with its own content routine (not a recorder).
class MessageWindow : public ::testing::Test {
protected:
    // Four rows for three messages, which leaves one row that the routine has to blank.
    scoped_headless_terminal window{30, 4};

    void SetUp() override { allocate_message_log(); }
    void TearDown() override { release_message_log(); }
};

TEST_F(MessageWindow, ShowsTheNewestMessageOnTheBottomRowAndClearsTheRest)
{
    // Put on row 0, which no message reaches, so it disappears only if the routine clears unused
    // rows too.
    write_text_at(0, 0, -1, 1, "an old row that is long");
    log_message("first", 0);
    log_message("second", 0);
    // The colour belongs to the message type: "third" has type 3 and must appear with attribute 4,
    // while "second", of type 0, keeps attribute 1.
    set_message_type_color(3, 4);
    log_message("third", 3);
    draw_message_window();
    refresh_terminal();
    EXPECT_EQ(headless_row_text(window, 3), "third");
    EXPECT_EQ(headless_row_text(window, 2), "second");
    EXPECT_EQ(headless_row_text(window, 1), "first");
    EXPECT_EQ(headless_row_text(window, 0), "");
    EXPECT_EQ(headless_cell_at(window, 0, 3).attr, 4);
    EXPECT_EQ(headless_cell_at(window, 0, 2).attr, 1);
}

}  // namespace
