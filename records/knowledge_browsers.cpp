// The knowledge browsers: one driver for the shared two-column layout and its cursors,
// and for each browser its headings, member rows, recall target and full description.
#include "records/knowledge_browsers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/colors.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "monsters/monster_names.h"
#include "monsters/monster_recall.h"
#include "monsters/monsters_state.h"
#include "monsters/player_ghosts.h"
#include "objects/object_info.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "records/knowledge_menus.h"
#include "records/option_table.h"
#include "world/interrupt.h"

namespace {

// Shows a list of groups beside the members of the chosen one and lets the player move through
// both. run_browser owns the loop and the cursors and reaches the records only through the
// functions of a browser_definition; each public browse function passes its own. A pass collects
// the members if the group has changed, draws the whole screen, reports the member under the
// cursor and then waits for a key. Members are plain record numbers, with 0 standing for none. The
// cheat_know option adds number columns, and names are cut shorter to make room for them.
constexpr int FIRST_ROW = 6;
constexpr int FOOTER_ROW = 22;
constexpr int SCREEN_COLUMNS = 80;
constexpr std::size_t NAME_SIZE = 160;

// One browser: its title, its groups and what it shows of a member.
struct browser_definition {
    const char *title;
    int group_total;
    const char *(*group_name)(int group);
    // Asked once for each group before the loop starts; a refused group does not appear in the
    // list.
    bool (*offers_group)(int group);
    // Appends record numbers to a vector that the driver has emptied beforehand.
    void (*collect)(int group, std::vector<int> *members);
    void (*draw_headings)(int name_col);
    void (*draw_member)(int member, int row, int name_col, bool current);
    void (*draw_footer)(int group);        // may be null
    // Called when the cursor comes to a member other than the one last reported, not on every
    // pass. It is called without a null test, so each browser must supply one.
    void (*follow_cursor)(int member);     // the member now under the cursor
    void (*describe)(int member);          // the full recall or description, up to a key
};

bool cheat_knowledge() { return option_is_on(OPT_cheat_know); }

// The text cut between characters so that it ends before the column limit.
void draw_cut_text(byte attr, const char *text, int row, int col, int limit)
{
    const int room = limit - col;
    if (room <= 0) return;
    // Bytes count as screen cells here: from column 20 to a limit of 67 there is room for 47, and
    // a two-byte character that would cross the limit is dropped whole.
    std::string shown(text, sjis_whole_prefix(text, static_cast<std::size_t>(room)));
    draw_colored_text(attr, shown.c_str(), row, col);
}

void draw_number(const char *format, int value, int row, int col)
{
    char text[16];
    format_bounded(text, sizeof text, format, value);
    draw_text(text, row, col);
}

// The top row of a column scrolled so that its cursor stays shown.
int scroll_to_cursor(int top, int cursor)
{
    // Scrolls no further than needed. If ten rows were shown, a cursor at 12 with top 0 would give
    // 12 - 10 + 1 = 3, which puts it on the last row.
    if (cursor < top) return cursor;
    if (cursor >= top + KNOWLEDGE_BROWSER_ROWS) return cursor - KNOWLEDGE_BROWSER_ROWS + 1;
    return top;
}

void draw_browser_frame(const browser_definition &b, int width)
{
    erase_rows_from(0);
    draw_text(b.title, 2, 0);
    draw_text("グループ", 4, 0);
    draw_text("名前", 4, width + 3);
    b.draw_headings(width + 3);
    draw_text(std::string(78, '=').c_str(), 5, 0);
    // The bar has a blank cell on each side: group names end before column width, the bar stands
    // at width + 1 and member names start at width + 3.
    for (int i = 0; i < KNOWLEDGE_BROWSER_ROWS; i++) draw_text("|", FIRST_ROW + i, width + 1);
    draw_text("<方向>, 'r'で思い出を見る, ESC", 23, 0);
}

void run_browser(const browser_definition &b)
{
    std::vector<int> groups;
    // Indexed by group number and so as long as group_total, while groups lists only the numbers
    // offered. The column drawing joins the two as names[groups[index]].
    std::vector<const char *> names(static_cast<std::size_t>(b.group_total));
    int width = 0;
    for (int g = 0; g < b.group_total; g++) {
        names[g] = b.group_name(g);
        if (!b.offers_group(g)) continue;
        groups.push_back(g);
        // Only offered groups widen the column, since the refused ones are passed over above.
        width = std::max(width, static_cast<int>(std::strlen(names[g])));
    }

    bool member_column = false;
    int group_cursor = 0, member_cursor = 0, group_top = 0, member_top = 0;
    // No cursor position and no member is -1, so the first pass both collects and reports.
    int collected_group = -1, followed = -1;
    std::vector<int> members;
    for (;;) {
        // The cursor is a position in groups, not a group number. The members are gathered again
        // only when it moves; when no group is offered, the list stays empty.
        if (!groups.empty() && collected_group != group_cursor) {
            members.clear();
            b.collect(groups[group_cursor], &members);
            collected_group = group_cursor;
            member_top = 0;
        }
        const int member_count = static_cast<int>(members.size());
        // For an empty list the inner max keeps the upper bound at 0; std::clamp is undefined when
        // the upper bound lies below the lower one.
        member_cursor = std::clamp(member_cursor, 0, std::max(0, member_count - 1));
        group_top = scroll_to_cursor(group_top, group_cursor);
        member_top = scroll_to_cursor(member_top, member_cursor);

        draw_browser_frame(b, width);
        draw_knowledge_group_column(0, FIRST_ROW, width, KNOWLEDGE_BROWSER_ROWS, groups, names.data(), group_cursor,
                                    group_top);
        for (int i = 0; i < KNOWLEDGE_BROWSER_ROWS && member_top + i < member_count; i++)
            b.draw_member(members[member_top + i], FIRST_ROW + i, width + 3, member_top + i == member_cursor);
        if (b.draw_footer && !groups.empty()) b.draw_footer(groups[group_cursor]);

        // An empty list gives 0, which turns off both the report and the description below.
        const int member = member_count ? members[member_cursor] : 0;
        if (member && member != followed) {
            b.follow_cursor(member);
            // Work that the report has left pending is done now, before read_key holds up the
            // loop.
            process_all_pending_flags();
            followed = member;
        }

        const char key = read_key();
        if (key == KEY_ESCAPE) break;
        if (key == 'r' || key == 'R') {
            if (member) b.describe(member);
            // Skips the cursor handling; the next pass draws the full screen again over what the
            // description has shown.
            continue;
        }
        move_knowledge_cursor(key, &member_column, &group_cursor, static_cast<int>(groups.size()), &member_cursor,
                              member_count);
    }
}

// --- artifacts ---

const char *object_group_name(int group) { return knowledge_object_groups[group].name; }
// Called without a vector, the collector serves for its count alone.
bool offers_artifact_group(int group) { return collect_group_artifacts(group, nullptr) > 0; }
void collect_artifacts(int group, std::vector<int> *members) { collect_group_artifacts(group, members); }

// The columns 68, 72 and 76 must match those in draw_artifact_member.
void draw_artifact_headings(int)
{
    if (!cheat_knowledge()) return;
    draw_text("Idx", 4, 68);
    draw_text("Dep", 4, 72);
    draw_text("Rar", 4, 76);
}

void draw_artifact_member(int artifact, int row, int name_col, bool current)
{
    object_instance object{};
    char name[NAME_SIZE] = "";
    // When no display object can be made, the name stays empty and the row still shows its
    // numbers.
    if (make_artifact_display_object(&object, artifact)) format_object_name(name, sizeof name, &object, true, 3);
    const bool cheat = cheat_knowledge();
    // The name ends before column 67 when numbers follow at 68, otherwise at the edge of the
    // screen.
    draw_cut_text(current ? ATTR_LIGHT_BLUE : ATTR_WHITE, name, row, name_col, cheat ? 67 : SCREEN_COLUMNS);
    if (!cheat) return;
    const artifact_entry &a = artifact_info[artifact];
    draw_number("%3d", artifact, row, 68);
    draw_number("%3d", a.level, row, 72);
    draw_number("%3d", a.rarity, row, 76);
}

// Fills the follow_cursor place for artifacts, for which this browser tracks no recall.
void follow_nothing(int) {}

void describe_artifact(int artifact)
{
    object_instance object{};
    if (!make_artifact_display_object(&object, artifact)) return;
    show_object_info_screen(&object);
}

// --- monsters ---

const char *monster_group_name(int group) { return knowledge_monster_groups[group].name; }
bool offers_monster_group(int group)
{
    // The uniques are offered even when the group is empty; the other groups need at least one
    // race.
    return group == KNOWLEDGE_UNIQUES_GROUP || collect_group_races(group, nullptr, true) > 0;
}
void collect_races(int group, std::vector<int> *members) { collect_group_races(group, members, false); }

void draw_monster_headings(int)
{
    if (cheat_knowledge()) draw_text("Idx", 4, 60);
    draw_text("文字 殺した数", 4, 67);
}

void draw_monster_member(int r, int row, int name_col, bool current)
{
    const monster_entry *race = lookup_monster_race(r);
    const monster_memory *lore = find_monster_memory(r);
    // A race without its entry or its memory leaves the row blank, though it still takes up a
    // place under the cursor.
    if (!race || !lore) return;
    char name[MONSTER_NAME_SIZE];
    copy_race_name(name, sizeof name, r);
    std::string shown = name;
    // The ghost's own name is added in brackets, and only while there is one.
    if ((race->flags[1] & RF2_PLAYER_GHOST) && ghost_name[0]) shown += std::string("『") + ghost_name + "』";
    const bool cheat = cheat_knowledge();
    draw_cut_text(current ? ATTR_LIGHT_BLUE : ATTR_WHITE, shown.c_str(), row, name_col, cheat ? 59 : 67);
    if (cheat) draw_number("%d", r, row, 60);
    write_char_at(68, row, race->shown_color, static_cast<char>(race->shown_symbol));
    // A unique shows whether it is dead or alive in place of a count; a max_alive of 0 marks it as
    // dead.
    if (race->flags[0] & RF1_UNIQUE) draw_text(race->max_alive == 0 ? "死亡" : "生存", row, 73);
    else draw_number("%5d", lore->kills_this_life, row, 73);
}

// Counts over all races on each call, not over the members of the group; the group only decides
// which of the two lines is shown.
void draw_monster_footer(int group)
{
    int known = 0, killed = 0, kills = 0;
    const int last = game_limits->monster_count - 2;
    // Record 0 and the last record are left out: with a monster_count of 1000, r runs from 1 to
    // 998.
    for (int r = 1; r <= last; r++) {
        const monster_entry *race = lookup_monster_race(r);
        const monster_memory *lore = find_monster_memory(r);
        if (!race || !lore || !race->name) continue;
        if (race->flags[0] & RF1_UNIQUE) {
            if (lore->sightings > 0) known++;
            // A dead unique adds one to both totals, whatever its sightings, so more uniques can
            // be shown as killed than as known.
            if (race->max_alive == 0) {
                killed++;
                kills++;
            }
        } else {
            kills += lore->kills_this_life;
        }
    }
    char text[128];
    if (group == KNOWLEDGE_UNIQUES_GROUP)
        format_bounded(text, sizeof text, "既知のユニークモンスター: %3d, すでに倒したユニークモンスター: %3d.", known,
                       killed);
    else
        format_bounded(text, sizeof text, "倒したモンスターの数: %8d.", kills);
    draw_colored_text(ATTR_LIGHT_BLUE, text, FOOTER_ROW, 0);
}

void follow_race(int race) { track_recall_race(race); }

void describe_race(int race)
{
    show_monster_recall_in_window(race);
    // Holds the recall on the screen until a key is pressed; that key is dropped and does not
    // reach the browser.
    read_key();
}

// --- object kinds ---

bool offers_kind_group(int group) { return collect_group_kinds(group, nullptr) > 0; }
void collect_kinds(int group, std::vector<int> *members) { collect_group_kinds(group, members); }

void draw_kind_headings(int)
{
    if (cheat_knowledge()) draw_text("Idx", 4, 70);
    draw_text("文字", 4, 75);
}

void draw_kind_member(int k, int row, int name_col, bool current)
{
    const object_entry &kind = object_info[k];
    char name[NAME_SIZE];
    copy_plain_kind_name(name, sizeof name, k);
    byte attr = current ? ATTR_LIGHT_BLUE : ATTR_WHITE;
    // Kinds whose aware flag is not set get their own pair of colours, so the cursor can still be
    // told apart among them.
    if (!kind.aware) attr = current ? ATTR_BLUE : ATTR_SLATE;
    const bool cheat = cheat_knowledge();
    draw_cut_text(attr, name, row, name_col, cheat ? 69 : 75);
    if (cheat) draw_number("%d", k, row, 70);
    byte symbol_attr = kind.color;
    byte symbol = kind.symbol;
    // A kind with a flavour is shown with the flavour's colour and symbol. The test against
    // flavor_count keeps the index inside flavor_info; if it fails, the kind's own pair remains.
    if (kind.flavor != 0 && flavor_info && kind.flavor < game_limits->flavor_count) {
        symbol_attr = flavor_info[kind.flavor].shown_color;
        symbol = flavor_info[kind.flavor].shown_symbol;
    }
    write_char_at(76, row, symbol_attr, static_cast<char>(symbol));
}

void follow_kind(int kind) { track_recall_kind(kind); }

void describe_kind(int kind)
{
    object_instance object{};
    init_object_from_kind(&object, kind);
    // Works on the object that init_object_from_kind has just filled in, so the two calls must
    // stay in this order.
    prepare_kind_display_object(&object);
    show_object_info_screen(&object);
}

}  // namespace

// Takes names by group number, while current and top are positions in groups. It stops at the end
// of the list and leaves the remaining rows untouched.
void draw_knowledge_group_column(int col, int row, int width, int rows, const std::vector<int> &groups,
                                 const char *const *names, int current, int top)
{
    for (int i = 0; i < rows && top + i < static_cast<int>(groups.size()); i++) {
        const int index = top + i;
        draw_cut_text(index == current ? ATTR_LIGHT_BLUE : ATTR_WHITE, names[groups[index]], row + i, col, col + width);
    }
}

bool move_knowledge_cursor(char key, bool *member_column, int *group_cursor, int group_count, int *member_cursor,
                           int member_count)
{
    const int direction = map_key_to_direction(key);
    // False means that the key is no direction at all. A direction gives true even when no cursor
    // moves, as at the end of a list.
    if (direction == 0) return false;
    if (direction == 4) {
        *member_column = false;
        return true;
    }
    if (direction == 6) {
        *member_column = true;
        return true;
    }
    int step = 0;
    // 2 and 8 step by one and 3 and 9 by a full page; the directions left over keep a step of 0.
    if (direction == 2) step = 1;
    else if (direction == 8) step = -1;
    else if (direction == 3) step = KNOWLEDGE_BROWSER_ROWS;
    else if (direction == 9) step = -KNOWLEDGE_BROWSER_ROWS;
    if (*member_column) {
        *member_cursor = std::clamp(*member_cursor + step, 0, std::max(0, member_count - 1));
    } else {
        const int moved = std::clamp(*group_cursor + step, 0, std::max(0, group_count - 1));
        // The member cursor goes back to the top only when the group really changes, so pressing
        // up on the first group keeps the player's place among its members.
        if (moved != *group_cursor) *member_cursor = 0;
        *group_cursor = moved;
    }
    return true;
}

void browse_artifact_knowledge()
{
    // The values go by position and must follow the field order of browser_definition; the nullptr
    // stands for draw_footer, which the driver tests before calling.
    static const browser_definition artifacts = {
        "知識 - アーティファクト", KNOWLEDGE_OBJECT_GROUP_COUNT, object_group_name, offers_artifact_group,
        collect_artifacts, draw_artifact_headings, draw_artifact_member, nullptr, follow_nothing, describe_artifact};
    run_browser(artifacts);
}

void browse_monster_knowledge()
{
    static const browser_definition monsters = {
        "知識 - モンスター", KNOWLEDGE_MONSTER_GROUP_COUNT, monster_group_name, offers_monster_group, collect_races,
        draw_monster_headings, draw_monster_member, draw_monster_footer, follow_race, describe_race};
    run_browser(monsters);
}

void browse_object_knowledge()
{
    // Uses the same groups and group names as the artifact browser, but fills them with object
    // kinds.
    static const browser_definition kinds = {
        "知識 - アイテム", KNOWLEDGE_OBJECT_GROUP_COUNT, object_group_name, offers_kind_group, collect_kinds,
        draw_kind_headings, draw_kind_member, nullptr, follow_kind, describe_kind};
    run_browser(kinds);
}
