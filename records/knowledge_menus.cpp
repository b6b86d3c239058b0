// The knowledge menu and the lists it shows through the text viewer (kills, the home),
// the members each browser group offers, and the display objects of artifacts and kinds
// that the information screens describe.
#include "records/knowledge_menus.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/colors.h"
#include "core/core_state.h"
#include "core/key_reader.h"
#include "core/files.h"
#include "core/message_line.h"
#include "core/screen_text.h"
#include "core/sort.h"
#include "core/terminal.h"
#include "core/text_wrap.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "monsters/monster_names.h"
#include "monsters/monsters_state.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/objects_state.h"
#include "objects/stores.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "records/help_viewer.h"
#include "records/knowledge_browsers.h"
#include "records/notes_journal.h"
#include "records/option_table.h"
#include "records/scores.h"
#include "records/spoiler_files.h"

namespace {

constexpr int HOME_LIST_PAGE = 12;   // objects per page of the home list, lettered a to l
constexpr std::size_t NAME_SIZE = 160;
constexpr std::uint16_t KILL_COUNT_ORDER = 4;   // the shared race order by kills first

bool cheat_knowledge() { return option_is_on(OPT_cheat_know); }

// Gives one pointer to test: null when there is no home store and also when it has no stock array,
// so callers may index stock once the result is not null.
const store_record *home_store()
{
    const store_record *home = get_store(HOME_STORE);
    return home && home->stock ? home : nullptr;
}

// A missing home counts as empty, so the menu greys the entry and refuses the key in the same way
// for both.
int home_object_count()
{
    const store_record *home = home_store();
    return home ? home->stock_count : 0;
}

// The last race that the lists count: the table's last race is left out.
int last_counted_race() { return game_limits ? game_limits->monster_count - 2 : 0; }

// An object that carries the artifact and whose bonuses the player does not know.
bool hides_artifact(const object_instance &object, int artifact)
{
    // The kind test comes first because array slots with no kind hold no object, and their other
    // fields must not count as a match.
    return object.kind && object.name1 == artifact && !test_object_known(&object);
}

// Whether a copy of the artifact lies on the level, is carried or is at home unknown.
bool has_unknown_copy(int artifact)
{
    // Slot 0 of the level list is passed over, and object_high_mark is one past the last slot
    // looked at. A single unknown copy in any of the three places is enough to answer true.
    if (object_list) {
        for (int o = 1; o < object_high_mark; o++)
            if (hides_artifact(object_list[o], artifact)) return true;
    }
    for (const object_instance &object : inventory)
        if (hides_artifact(object, artifact)) return true;
    if (const store_record *home = home_store()) {
        // Bounded by the capacity as well as the count, so a count larger than the array cannot
        // lead past its end.
        for (int j = 0; j < home->stock_count && j < home->stock_capacity; j++)
            if (hides_artifact(home->stock[j], artifact)) return true;
    }
    return false;
}

// The ident bits of the first object in the list that carries the artifact, or -1.
long first_carrier_ident(const object_instance *objects, int count, int artifact)
{
    // The search stops at the first match, so array order decides which copy speaks for the
    // artifact.
    for (int i = 0; i < count; i++)
        if (objects[i].kind && objects[i].name1 == artifact) return static_cast<long>(objects[i].ident);
    return -1;
}

void write_menu_line(byte attr, const char *text, int row) { draw_colored_text(attr, text, row, 5); }

// Entries 6 and 7 turn slate under the same tests that run_knowledge_menu applies to their keys; a
// change to one must be made in the other.
void draw_knowledge_menu()
{
    blank_terminal();
    draw_text("現在の知識を確認する", 2, 0);
    write_menu_line(ATTR_WHITE, "(1) 既知の アーティファクト     の一覧", 4);
    write_menu_line(ATTR_WHITE, "(2) 既知の モンスター           の一覧", 5);
    write_menu_line(ATTR_WHITE, "(3) 既知の アイテム             の一覧", 6);
    write_menu_line(ATTR_WHITE, "(4) 勇者の殿堂                  の一覧", 7);
    write_menu_line(ATTR_WHITE, "(5) 倒したモンスター            の一覧", 8);
    write_menu_line(option_is_on(OPT_adult_take_notes) ? ATTR_WHITE : ATTR_SLATE,
                    "(6) メモファイル                の表示", 9);
    write_menu_line(home_object_count() ? ATTR_WHITE : ATTR_SLATE, "(7) 我が家のアイテム            の一覧", 10);
    draw_text("コマンド: ", 12, 0);
}

// The object's known powers into the open file through the wrapped text output.
void write_powers_into_file(std::FILE *file, const object_instance *object)
{
    // The wrap settings are global, and the next call points them at the file. The copy puts them
    // back afterwards, so that later wrapped text does not go to a file that has been closed.
    const text_wrap_settings_record saved = text_wrap_settings;
    send_wrapped_output_to_file(file);
    write_known_powers_text(object);
    text_wrap_settings = saved;
}

}  // namespace

void run_knowledge_menu()
{
    // Saved once for the whole visit and matched by the pop after the loop. ESC is the only way
    // out, so a new case must not return from inside the switch.
    push_screen();
    for (;;) {
        // Drawn anew on each pass because the browsers leave their own screen behind.
        draw_knowledge_menu();
        const char key = read_key();
        if (key == KEY_ESCAPE) break;
        switch (key) {
        case '1': browse_artifact_knowledge(); break;
        case '2': browse_monster_knowledge(); break;
        case '3': browse_object_knowledge(); break;
        case '4': show_hall_of_fame(); break;
        case '5': show_kill_counts(); break;
        case '6':
            if (option_is_on(OPT_adult_take_notes)) view_notes_file();
            else show_message("無効なキーです！");
            break;
        case '7':
            if (home_object_count()) show_home_list();
            else show_message("無効なキーです！");
            break;
        default: show_message("無効なキーです！"); break;
        }
        settle_message_line();
    }
    pop_screen();
}

void show_kill_counts()
{
    char path[PATH_NAME_SIZE];
    std::FILE *file = create_temp_text_file(path, sizeof path);
    if (!file) return;
    std::vector<std::uint16_t> races;
    // With a monster_count of 100 this runs over races 1 to 98. Without game_limits the bound is 0
    // and no race is visited.
    for (int r = 1; r <= last_counted_race(); r++) {
        const monster_entry *race = lookup_monster_race(r);
        const monster_memory *lore = find_monster_memory(r);
        // Uniques are left out, and so is a race with no kills in this life.
        if (!race || !lore || (race->flags[0] & RF1_UNIQUE) || lore->kills_this_life <= 0) continue;
        races.push_back(static_cast<std::uint16_t>(r));
    }
    std::uint16_t order = KILL_COUNT_ORDER;
    // The sort works through shared callbacks, so both must be set before the call. The order
    // value is handed over by address beside the race indexes.
    sort_callbacks.compare = compare_monster_races;
    sort_callbacks.swap = swap_monster_races;
    sort_with_callbacks(races.data(), &order, static_cast<int>(races.size()));
    // Read from the back, since the sort leaves the largest kill counts last and the list shows
    // them first.
    for (auto r = races.rbegin(); r != races.rend(); ++r) {
        char name[MONSTER_NAME_SIZE];
        copy_race_name(name, sizeof name, *r);
        // The memory record needs no null test here: only races that had one were collected above.
        std::fprintf(file, "     %-40s  %5d\n", name, find_monster_memory(*r)->kills_this_life);
    }
    // Closed before the viewer opens the path, so that buffered lines are in the file; the file is
    // deleted only once the viewer returns.
    close_text_file(file);
    view_text_file(path, "倒したモンスター", 0);
    delete_file(path);
}

void show_home_list()
{
    char path[PATH_NAME_SIZE];
    std::FILE *file = create_temp_text_file(path, sizeof path);
    if (!file) {
        show_message("我が家のアイテムを表示するための一時ファイルのオープンに失敗しました。");
        return;
    }
    const store_record *home = home_store();
    const int count = home_object_count();
    // The home may be null here, but then the count is 0 and the first test ends the loop before
    // the pointer is used.
    for (int j = 0; j < count && j < home->stock_capacity; j++) {
        // A powered-up home holds 240 objects: letters start again on each page of 12,
        // which is then named, as the home's own screen shows them.
        if (count > HOME_LIST_PAGE && j % HOME_LIST_PAGE == 0)
            std::fprintf(file, "\n ( %d ページ )\n", j / HOME_LIST_PAGE + 1);
        char name[NAME_SIZE];
        format_object_name(name, sizeof name, &home->stock[j], true, 3);
        // With 15 objects, the one at j = 14 falls under page 2 and gets the letter c, as 14 % 12
        // is 2.
        std::fprintf(file, "%c) %s\n", 'a' + j % HOME_LIST_PAGE, name);
        write_powers_into_file(file, &home->stock[j]);
    }
    if (count == 0) std::fputs("[我が家には何も置いてありません]\n\n", file);
    close_text_file(file);
    view_text_file(path, "我が家のアイテム", 0);
    delete_file(path);
}

// Appends to the list without clearing it, so a caller that reuses a vector must empty it first;
// the returned count covers this call alone. The artifact and race collectors work the same way.
int collect_group_kinds(int group, std::vector<int> *list)
{
    if (group < 0 || group >= KNOWLEDGE_OBJECT_GROUP_COUNT || !object_info || !game_limits) return 0;
    const int tval = knowledge_object_groups[group].tval;
    int count = 0;
    for (int k = 1; k < game_limits->object_count; k++) {
        const object_entry &kind = object_info[k];
        if (!kind.name || kind.tval != tval) continue;
        bool allocated = false;
        // A kind whose allocation chances are all 0 is left out, even under the cheat option.
        for (byte chance : kind.allocation_chance) allocated = allocated || chance > 0;
        if (!allocated) continue;
        if (!cheat_knowledge() && (!kind.aware || !(kind.runtime_flags & KIND_SEEN_MARK))) continue;
        if (list) list->push_back(k);
        count++;
    }
    return count;
}

int collect_group_artifacts(int group, std::vector<int> *list)
{
    if (group < 0 || group >= KNOWLEDGE_OBJECT_GROUP_COUNT || !artifact_info || !game_limits) return 0;
    const int tval = knowledge_object_groups[group].tval;
    int count = 0;
    for (int a = 1; a < game_limits->artifact_count; a++) {
        const artifact_entry &artifact = artifact_info[a];
        if (!artifact.tval || !artifact.sval || artifact.tval != tval) continue;
        // An artifact that has been created stays off the list while has_unknown_copy finds an
        // unidentified copy, so the list does not give away what that object is.
        if (!cheat_knowledge() && (!artifact.created || has_unknown_copy(a))) continue;
        if (list) list->push_back(a);
        count++;
    }
    return count;
}

int collect_group_races(int group, std::vector<int> *list, bool first_only)
{
    if (group < 0 || group >= KNOWLEDGE_MONSTER_GROUP_COUNT || !monster_info || !game_limits) return 0;
    const char *symbols = knowledge_monster_groups[group].symbols;
    int count = 0;
    // Unlike the kill list, this takes in the last race of the table.
    for (int r = 1; r < game_limits->monster_count; r++) {
        const monster_entry &race = monster_info[r];
        const monster_memory *lore = find_monster_memory(r);
        if (!race.name || !lore) continue;
        // A ghost is known only while it walks the level.
        if ((race.flags[1] & RF2_PLAYER_GHOST) && race.alive == 0) continue;
        if (!cheat_knowledge() && lore->sightings <= 0) continue;
        // The symbols of this group are not consulted. Uniques are not barred from the other
        // branch, so a unique also appears in each group that holds its symbol.
        if (group == KNOWLEDGE_UNIQUES_GROUP) {
            if (!(race.flags[0] & RF1_UNIQUE)) continue;
        } else if (!race.symbol || !std::strchr(symbols, race.symbol)) {
            // The zero test before strchr matters: strchr finds the terminator when asked for 0,
            // which would put a race without a symbol into every symbol group.
            continue;
        }
        if (list) list->push_back(r);
        count++;
        if (first_only) break;
    }
    return count;
}

bool is_artifact_copy_known(int artifact)
{
    long ident = -1;
    // Starts at slot 1 and shortens the count to match: a high mark of 50 gives 49 objects, slots
    // 1 to 49.
    if (object_list) ident = first_carrier_ident(object_list + 1, object_high_mark - 1, artifact);
    if (ident < 0) ident = first_carrier_ident(inventory, INVENTORY_SLOTS, artifact);
    // Runs only while nothing has been found, so a copy on the level or carried wins over one in a
    // store. HOME_STORE itself is included.
    for (int s = 0; s <= HOME_STORE && ident < 0; s++) {
        const store_record *store = get_store(s);
        if (store && store->stock) ident = first_carrier_ident(store->stock, store->stock_count, artifact);
    }
    // A negative value still means that no carrier turned up, which counts as known.
    return ident < 0 || (ident & IDENT_FULLY_KNOWN);
}

bool make_artifact_display_object(object_instance *object, int artifact)
{
    if (!make_artifact_spoiler_object(object, artifact)) return false;
    object->ident |= IDENT_KNOWN | IDENT_STORE_KNOWN;
    if (is_artifact_copy_known(artifact)) object->ident |= IDENT_FULLY_KNOWN;
    return true;
}

void prepare_kind_display_object(object_instance *object)
{
    // The first row that fits the class and sub-kind wins, so the order of overlapping rows
    // matters. A 0 in a row leaves the object's own value alone, which means a row cannot set a
    // value to 0.
    for (const kind_display_values &row : kind_display_table) {
        if (row.tval != object->tval || object->sval < row.first_sval || object->sval > row.last_sval) continue;
        object->ident |= row.ident;
        if (row.pval) object->pval = row.pval;
        if (row.to_h) object->to_h = row.to_h;
        if (row.to_d) object->to_d = row.to_d;
        if (row.to_a) object->to_a = row.to_a;
        if (row.timeout) object->timeout = row.timeout;
        break;
    }
    // Done for every kind, whether or not a row matched.
    mark_object_known(object);
    object->ident |= IDENT_KNOWN;
}
