// The item selector and the object lists: the tester, floor piles as lists, the pack
// and equipment sub-windows, the lists drawn over the map, the confirmations that
// inscriptions ask for, and select_item with its keys.
#include "objects/item_selector.h"

#include <cstdio>
#include <cstring>

#include "core/core_state.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/repeat_queue.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "objects/inventory.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "records/pref_files.h"
#include "world/level_map.h"

// Lets the player choose one object from the pack, the equipment or the floor, and draws the lists
// of those objects. A choice travels as one int: a slot number from 0 up, or minus a floor
// object's index. select_item gathers the lists the mode asks for, takes a replayed choice if it
// still holds, and otherwise loops over drawing, prompting and reading a key. The global tester
// decides which objects count, in the selector as in the drawn lists, so a caller sets it before
// the call; select_item clears its tval and test before returning, but not accept_all.
item_tester_record item_tester;

namespace {

// Counts the terminator too. The largest limit passed to draw_overlay is 76 bytes, so a limit plus
// its terminator fits this buffer.
constexpr int NAME_SIZE = 80;            // a list name holds at most 79 bytes
constexpr int WEIGHT_TEXT_SIZE = 16;
constexpr int PACK_WINDOW_WEIGHT_COLUMN = 71;
// A weight text is normally 9 cells wide, so from column 52 it ends just before the arrow at
// column 61.
constexpr int LABELLED_WEIGHT_COLUMN = 52;
constexpr int SLOT_ARROW_COLUMN = 61;
constexpr int SLOT_NAME_COLUMN = 65;
constexpr int OVERLAY_WEIGHT_COLUMN = 70;
constexpr int OVERLAY_MIN_WIDTH = 29;
constexpr int OVERLAY_WIDE = 75;         // a list this wide starts at the left edge
constexpr int OVERLAY_RIGHT_EDGE = 79;
constexpr int OVERLAY_LAST_FULL_LINE = 22;
constexpr int EQUIPMENT_ROWS = INVENTORY_SLOTS - INVENTORY_FIRST_EQUIPMENT;
constexpr int PROMPT_SIZE = 160;

bool is_equipment_slot(int slot) { return slot >= INVENTORY_FIRST_EQUIPMENT && slot < INVENTORY_SLOTS; }

// The object a selector result names, or null when it names none.
const object_instance *object_of_slot(int slot)
{
    // Slot 0 is the first pack slot, so zero belongs with the carried objects and can't stand for
    // a floor object.
    if (slot >= 0) return slot < INVENTORY_SLOTS ? &inventory[slot] : nullptr;
    // Refused before the negation below, which would overflow for the lowest int.
    if (slot < -INT16_MAX) return nullptr;
    const int index = -slot;
    // Indexes at or above the high mark are refused, so a stale number gives null. The object
    // returned may still be an empty one with kind 0, which test_slot_acceptable checks for.
    if (!object_list || index >= object_high_mark) return nullptr;
    return &object_list[index];
}

byte list_color(const object_instance *object)
{
    // The remainder keeps the index inside the table whatever the tval. An entry of 0 means no
    // colour is set, and white is used.
    const byte color = tval_color_table[object->tval % TVAL_COLOR_COUNT];
    return color ? color : TEXT_ATTR_WHITE;
}

// One pound counts as half a kilogram.
void format_weight(char *out, const object_instance *object)
{
    // Weights are in tenths of a pound, so one unit is 5 hundredths of a kilogram. Two items of
    // weight 120 give 120 * 2 * 5 = 1200, shown as " 12.00 kg".
    const int value = object->weight * object->number * 5;
    std::snprintf(out, WEIGHT_TEXT_SIZE, "%3d.%02d kg", value / 100, value % 100);
}

int last_pack_object()
{
    // Stays -1 for an empty pack, so callers that loop up to the result do nothing. The whole pack
    // is scanned, so an empty slot in the middle would not end the list early.
    int last = -1;
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++)
        if (inventory[slot].kind) last = slot;
    return last;
}

// --- the lists over the map ---

struct overlay_line {
    // The key that picks this line. It comes from the entry's own slot or pile position, not from
    // its row, so letters may skip where entries were left out.
    char label;
    int slot;                      // equipment slot for the slot names, else -1
    const object_instance *object;
    // Left empty by the callers; draw_overlay fills it, because the name's limit depends on the
    // columns shown.
    char name[NAME_SIZE];
};

// Draws the gathered lines: name_limit bytes of name at most, extra columns for the
// weights and slot names.
void draw_overlay(overlay_line *lines, int count, int name_limit, bool slot_names)
{
    const bool weights = option_is_on(OPT_show_weights);
    int longest = 0;
    for (int i = 0; i < count; i++) {
        // Cut at a character boundary, so no half character swallows the next cell.
        format_object_name(lines[i].name, static_cast<std::size_t>(name_limit) + 1, lines[i].object, true, 3);
        const int length = static_cast<int>(std::strlen(lines[i].name));
        if (length > longest) longest = length;
    }
    // The width covers the label, the longest name and the extra columns, so that a right-aligned
    // list ends its names just before the weights. With weights and a longest name of 30: width
    // 42, col 37, names from column 40 to 69, weights from 70.
    int width = longest;
    if (slot_names) {
        width += 3 + (option_is_on(OPT_show_labels) ? 9 : 0) + (weights ? 9 : 0);
    } else {
        width += weights ? 12 : 3;
    }
    if (width < OVERLAY_MIN_WIDTH) width = OVERLAY_MIN_WIDTH;
    // A list too wide for the right side starts at column 0. The name limits are chosen so that it
    // still fits: 66 bytes from column 3 end at 68, before the weights at 70.
    const int col = width < OVERLAY_WIDE ? OVERLAY_RIGHT_EDGE - width : 0;
    // Two blank columns to the left keep the map from touching the labels.
    const int clear_col = col >= 2 ? col - 2 : 0;
    const bool labels = slot_names && option_is_on(OPT_show_labels);

    for (int i = 0; i < count; i++) {
        // Row 0 is left to the prompt, so entry i goes on row i + 1.
        const int row = i + 1;
        draw_text_clear_rest("", row, clear_col);
        const char label[3] = {lines[i].label, ')', '\0'};
        draw_text(label, row, col);
        int name_col = col + 3;
        if (labels) {
            char slot_text[32];
            std::snprintf(slot_text, sizeof slot_text, "%-7s: ", get_slot_short_name(lines[i].slot));
            draw_text(slot_text, row, col + 3);
            // 3 cells for the label and 9 for the slot name, which is padded to 7 and followed by
            // ": ". The 9 added to the width above is this same column.
            name_col = col + 12;
        }
        draw_colored_text(list_color(lines[i].object), lines[i].name, row, name_col);
        if (weights) {
            char weight[WEIGHT_TEXT_SIZE];
            format_weight(weight, lines[i].object);
            draw_text(weight, row, OVERLAY_WEIGHT_COLUMN);
        }
    }
    // A blank row closes the list off from the map below. With 22 entries it is row 23; a full
    // pack of 23 entries uses that row itself, and an empty list clears nothing.
    if (count >= 1 && count <= OVERLAY_LAST_FULL_LINE) draw_text_clear_rest("", count + 1, clear_col);
}

// Names start at column 3 when the list is at the left edge: 66 bytes stop short of the weights at
// column 70, and 76 bytes end at column 78.
int pack_name_limit() { return option_is_on(OPT_show_weights) ? 66 : 76; }

// The pack's limits, less the 9 columns of the slot names when those are shown: 66 becomes 57 and
// 76 becomes 67. Change these together with the columns in draw_overlay.
int equipment_name_limit()
{
    const bool weights = option_is_on(OPT_show_weights), labels = option_is_on(OPT_show_labels);
    if (weights) return labels ? 57 : 66;
    return labels ? 67 : 76;
}

// --- the selector ---

enum selector_list { LIST_PACK, LIST_EQUIPMENT, LIST_FLOOR };

// A list's acceptable span, first to last; empty when first is above last.
struct span {
    int first, last;
    bool open() const { return first <= last; }
};

// What one run of select_item knows. The ask flags say which lists the command allows, whether or
// not they hold anything acceptable. The pack and equipment spans hold slot numbers, while the
// floor span holds positions in floor_objects.
struct selector_state {
    bool ask_pack, ask_equipment, ask_floor;
    span pack, equipment, floor;
    int floor_objects[FLOOR_LIST_MAX];
    int floor_count;
    // Decides what letters, Enter and the prompt refer to. Digits and the floor key can pick from
    // another list.
    selector_list current;
    bool shown;
    // Flipped at each swap, so it is true just when the windows' contents are the reverse of what
    // they were at the start and have to be swapped back.
    bool windows_swapped;
};

// Trims unacceptable entries from both ends but not from the middle, so a letter inside the span
// still has to be tested. If none of slots 24..35 is acceptable, first runs on to 36 and the
// result {36, 35} is not open.
span narrow(int first, int last, bool (*acceptable)(const selector_state &, int), const selector_state &s)
{
    while (first <= last && !acceptable(s, first)) first++;
    while (first <= last && !acceptable(s, last)) last--;
    return {first, last};
}

// The state is unused here; the parameter is there so that slots and floor positions can share
// narrow.
bool slot_acceptable_at(const selector_state &, int slot) { return test_slot_acceptable(slot); }
bool floor_acceptable_at(const selector_state &s, int i) { return test_slot_acceptable(-s.floor_objects[i]); }

int list_mode(selector_list list)
{
    switch (list) {
    case LIST_EQUIPMENT: return SELECT_EQUIPMENT;
    case LIST_FLOOR: return SELECT_FLOOR;
    default: return SELECT_PACK;
    }
}

void draw_current_list(const selector_state &s)
{
    switch (s.current) {
    case LIST_PACK: overlay_pack_list(); break;
    case LIST_EQUIPMENT: overlay_equipment_list(); break;
    case LIST_FLOOR: overlay_floor_list(s.floor_objects, s.floor_count); break;
    }
}

// A list switch or a redraw starts from the saved screen again.
void redraw_shown_list(const selector_state &s)
{
    // Nothing is drawn here. The old list is wiped by restoring the saved screen, which is saved
    // again at once so that the final pop_screen still has its match; select_item draws the new
    // list on its next pass.
    if (!s.shown) return;
    pop_screen();
    push_screen();
}

void toggle_list(selector_state &s)
{
    // shown stands for one saved screen on the stack: set when it is pushed, cleared when it is
    // popped. Keep the two in step, since select_item pops at the end by this flag alone.
    if (s.shown) {
        pop_screen();
    } else {
        push_screen();
    }
    s.shown = !s.shown;
}

// The sub-windows follow the list: only pack windows while the equipment is asked for
// (or the other way round) are switched over.
void follow_with_windows(selector_state &s)
{
    if (!option_is_on(OPT_show_choices)) return;
    // Only open windows are counted. With one pack window and no equipment window, turning to the
    // equipment swaps them, and turning back to the pack finds the reverse and swaps again. If
    // both kinds are open, nothing needs switching.
    int pack_windows = 0, equipment_windows = 0;
    for (int i = 0; i < WINDOW_TERMINAL_COUNT; i++) {
        if (!window_terminals[i]) continue;
        if (player_settings.window_content_flags[i] & WINDOW_PACK) pack_windows++;
        if (player_settings.window_content_flags[i] & WINDOW_EQUIPMENT) equipment_windows++;
    }
    const bool on_equipment = s.current == LIST_EQUIPMENT, on_pack = s.current == LIST_PACK;
    if ((on_equipment && pack_windows && !equipment_windows) || (on_pack && equipment_windows && !pack_windows)) {
        swap_pack_equipment_windows();
        s.windows_swapped = !s.windows_swapped;
    }
    // Redrawn even without a swap, since the labels in these windows depend on the tester in
    // force.
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
    process_pending_window_updates();
}

void append_range(char *prompt, char first, char last)
{
    char range[8];
    std::snprintf(range, sizeof range, "%c-%c,", first, last);
    append_string_bounded(prompt, range, PROMPT_SIZE);
}

void show_selector_prompt(const selector_state &s, const char *caller_prompt)
{
    char choices[PROMPT_SIZE] = "";
    // The floor key is offered only when the pile has something acceptable, whereas '/' is offered
    // whenever the command allows the other list, even if nothing in it can be picked.
    const bool floor_open = s.ask_floor && s.floor.open();
    switch (s.current) {
    case LIST_PACK:
        append_string_bounded(choices, "持ち物:", PROMPT_SIZE);
        if (s.pack.open()) append_range(choices, get_slot_label(s.pack.first), get_slot_label(s.pack.last));
        if (!s.shown) append_string_bounded(choices, " '*'一覧,", PROMPT_SIZE);
        if (s.ask_equipment) append_string_bounded(choices, " '/'装備品,", PROMPT_SIZE);
        if (floor_open) append_string_bounded(choices, " '-'床上,", PROMPT_SIZE);
        break;
    case LIST_EQUIPMENT:
        append_string_bounded(choices, "装備品:", PROMPT_SIZE);
        if (s.equipment.open())
            append_range(choices, get_slot_label(s.equipment.first), get_slot_label(s.equipment.last));
        append_string_bounded(choices, " '*'一覧,", PROMPT_SIZE);
        if (s.ask_pack) append_string_bounded(choices, " '/'持ち物,", PROMPT_SIZE);
        if (floor_open) append_string_bounded(choices, " '-'床上,", PROMPT_SIZE);
        break;
    case LIST_FLOOR:
        append_string_bounded(choices, "床上:", PROMPT_SIZE);
        if (s.floor.open())
            append_range(choices, static_cast<char>('a' + s.floor.first), static_cast<char>('a' + s.floor.last));
        append_string_bounded(choices, " '*'一覧,", PROMPT_SIZE);
        if (s.ask_pack) {
            append_string_bounded(choices, " '/'持ち物,", PROMPT_SIZE);
        } else if (s.ask_equipment) {
            append_string_bounded(choices, " '/' 装備品,", PROMPT_SIZE);
        }
        break;
    }
    append_string_bounded(choices, " ESC", PROMPT_SIZE);
    char line[PROMPT_SIZE * 2];
    std::snprintf(line, sizeof line, "(%s) %s", choices, caller_prompt ? caller_prompt : "");
    // A long caller prompt may have been cut by bytes in the middle of a two-byte character; this
    // drops such a half at the end.
    line[sjis_whole_prefix(line, sizeof line - 1)] = '\0';
    draw_text_clear_rest(line, 0, 0);
}

const span &current_span(const selector_state &s)
{
    switch (s.current) {
    case LIST_EQUIPMENT: return s.equipment;
    case LIST_FLOOR: return s.floor;
    default: return s.pack;
    }
}

// The selector result for the current list's first..last entry i.
int result_in_list(const selector_state &s, int i) { return s.current == LIST_FLOOR ? -s.floor_objects[i] : i; }

// A floor object underfoot, by the floor key "-" without "easy_floor": the first
// acceptable one the player agrees to. 0 when none is taken.
int take_first_floor_object(const selector_state &s)
{
    for (int i = 0; i < s.floor_count; i++) {
        // Pile indexes are above 0, so the negated value is below 0 and can't be confused with the
        // 0 that means none was taken.
        const int slot = -s.floor_objects[i];
        if (!test_slot_acceptable(slot)) continue;
        if (option_is_on(OPT_floor_query_flag) && !confirm_item_action("本当に", slot)) continue;
        // The inscription is asked about here, so select_item takes the result without asking
        // again. A refusal moves on to the next object instead of ending the selection.
        if (!confirm_inscribed_command(slot)) continue;
        return slot;
    }
    return 0;
}

// What a letter key names in the current list; *error is set when it names nothing.
int slot_for_letter(const selector_state &s, char key, const char **error)
{
    switch (s.current) {
    case LIST_PACK: {
        // The letter may name a slot outside the shown span or one the tester refuses; only an
        // empty slot is an error here. The caller tests the rest.
        const int slot = pack_label_to_slot(key);
        if (slot < 0) *error = "不正なアイテム選択です(持ち物)！";
        return slot;
    }
    case LIST_EQUIPMENT: {
        const int slot = equipment_label_to_slot(key);
        if (slot < 0) *error = "不正なアイテム選択です(装備品)！";
        return slot;
    }
    case LIST_FLOOR: {
        // Letters count positions in the whole pile, as overlay_floor_list labels them. Success is
        // told by *error staying unset, as 0 is also a valid pack slot.
        const int i = key - 'a';
        if (i < 0 || i >= s.floor_count) {
            *error = "不正なアイテム選択です(床上)！";
            return 0;
        }
        return -s.floor_objects[i];
    }
    }
    return 0;
}

// For a slot found by its tag: the list it lies in must be allowed by the command and have
// something acceptable. Whether this very slot is acceptable is a separate test in select_item.
bool is_list_available(const selector_state &s, int slot)
{
    if (slot < 0) return s.ask_floor && s.floor.open();
    if (is_equipment_slot(slot)) return s.ask_equipment && s.equipment.open();
    return s.ask_pack && s.pack.open();
}

// A replayed choice must still name an acceptable object where the command looks.
bool replay_is_sound(const selector_state &s, int slot)
{
    // Has to come first: it also proves that the object list exists and that the index is in
    // range, which the floor branch relies on.
    if (!test_slot_acceptable(slot)) return false;
    if (slot < 0) {
        const object_instance &o = object_list[-slot];
        // The index may have passed to another object since the choice was recorded, so the object
        // must lie on the player's own grid and not be carried by a monster.
        return s.ask_floor && o.held_by_monster == 0 && o.y == player->grid_y && o.x == player->grid_x;
    }
    return is_equipment_slot(slot) ? s.ask_equipment : s.ask_pack;
}

selector_state gather_lists(int mode)
{
    selector_state s{};
    s.ask_equipment = mode & SELECT_EQUIPMENT;
    s.ask_pack = mode & SELECT_PACK;
    s.ask_floor = mode & SELECT_FLOOR;
    s.pack = s.ask_pack ? narrow(0, INVENTORY_PACK_SLOTS - 1, slot_acceptable_at, s) : span{0, -1};
    s.equipment = s.ask_equipment ? narrow(INVENTORY_FIRST_EQUIPMENT, INVENTORY_SLOTS - 1, slot_acceptable_at, s)
                                  : span{0, -1};
    s.floor = span{0, -1};
    if (s.ask_floor) {
        // Mode 0 takes unacceptable objects as well, so that positions, and with them the letters,
        // stay those of the pile. The pile must be gathered before narrow runs, because the floor
        // test reads floor_objects.
        s.floor_count = gather_floor_objects(s.floor_objects, FLOOR_LIST_MAX, player->grid_y, player->grid_x, 0);
        s.floor = narrow(0, s.floor_count - 1, floor_acceptable_at, s);
    }
    return s;
}

}  // namespace

// --- the tester ---

bool test_item_acceptable(const object_instance *object)
{
    // Comes before the null and kind checks, so with accept_all set even an empty slot passes.
    if (item_tester.accept_all) return true;
    if (!object || object->kind == 0 || object->tval == TVAL_GOLD) return false;
    // A tval of 0 means any class. When both a tval and a test function are set, the object has to
    // pass both.
    if (item_tester.tval && item_tester.tval != object->tval) return false;
    return !item_tester.test || item_tester.test(object);
}

bool test_slot_acceptable(int slot)
{
    const object_instance *object = object_of_slot(slot);
    if (!object) return false;
    // Needed for accept_all, which would let an emptied floor object through. An empty carried
    // slot is accepted in that case.
    if (slot < 0 && object->kind == 0) return false;
    return test_item_acceptable(object);
}

int gather_floor_objects(int *list, int max, int y, int x, int mode)
{
    if (!object_list || !check_grid_in_level(y, x)) return 0;
    int count = 0;
    // A pile is never longer than the object list; the bound keeps a broken link from looping.
    int guard = object_high_mark;
    // Index 0 ends a pile. The list stops at max without notice, so objects deeper in a long pile
    // are left out.
    for (int o = get_first_object_at_grid(y, x); o != 0 && count < max && guard-- > 0; o = get_next_object_in_pile(o)) {
        if ((mode & GATHER_ACCEPTABLE) && !test_item_acceptable(&object_list[o])) continue;
        if ((mode & GATHER_MARKED) && !object_list[o].marked) continue;
        list[count++] = o;
    }
    return count;
}

// --- sub-windows ---

void draw_pack_window()
{
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    const bool weights = option_is_on(OPT_show_weights);
    const int last = last_pack_object();
    for (int row = 0; row <= last; row++) {
        const object_instance &o = inventory[row];
        // An object the tester refuses keeps its row but loses its letter, so the window still
        // shows the whole pack while marking what can be chosen.
        const char label[4] = {test_item_acceptable(&o) ? get_slot_label(row) : ' ',
                               test_item_acceptable(&o) ? ')' : ' ', ' ', '\0'};
        draw_text(label, row, 0);
        char name[NAME_SIZE];
        format_object_name(name, sizeof name, &o, true, 3);
        draw_colored_text_clear_rest(list_color(&o), name, row, 3);
        if (weights && o.weight) {
            char weight[WEIGHT_TEXT_SIZE];
            format_weight(weight, &o);
            draw_text(weight, row, PACK_WINDOW_WEIGHT_COLUMN);
        }
    }
    // Clears rows left from a longer pack; with an empty pack, last is -1 and the whole window is
    // cleared.
    for (int row = last + 1; row < height; row++) draw_text_clear_rest("", row, 0);
}

void draw_equipment_window()
{
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    const bool weights = option_is_on(OPT_show_weights), labels = option_is_on(OPT_show_labels);
    for (int row = 0; row < EQUIPMENT_ROWS; row++) {
        // Each equipment slot has a fixed row, empty or not, unlike the list over the map, which
        // closes up around refused slots.
        const int slot = INVENTORY_FIRST_EQUIPMENT + row;
        const object_instance &o = inventory[slot];
        const bool acceptable = test_item_acceptable(&o);
        const char label[4] = {acceptable ? get_slot_label(slot) : ' ', acceptable ? ')' : ' ', ' ', '\0'};
        draw_text(label, row, 0);
        char name[NAME_SIZE];
        format_object_name(name, sizeof name, &o, true, 3);
        draw_colored_text_clear_rest(list_color(&o), name, row, 3);
        if (labels) {
            draw_text("<--", row, SLOT_ARROW_COLUMN);
            draw_text(get_slot_short_name(slot), row, SLOT_NAME_COLUMN);
        }
        if (weights && o.weight) {
            char weight[WEIGHT_TEXT_SIZE];
            format_weight(weight, &o);
            // With slot names shown the weight moves left of the arrow; otherwise it uses the same
            // column as the pack window.
            draw_text(weight, row, labels ? LABELLED_WEIGHT_COLUMN : PACK_WINDOW_WEIGHT_COLUMN);
        }
    }
    for (int row = EQUIPMENT_ROWS; row < height; row++) draw_text_clear_rest("", row, 0);
}

// --- the lists over the map ---

void overlay_pack_list()
{
    overlay_line lines[INVENTORY_PACK_SLOTS];
    int count = 0;
    const int last = last_pack_object();
    for (int slot = 0; slot <= last; slot++) {
        // Refused objects are left out but the others keep their slot letters: with slot 1
        // refused, the list reads a, c, d.
        if (!test_item_acceptable(&inventory[slot])) continue;
        lines[count++] = {get_slot_label(slot), -1, &inventory[slot], ""};
    }
    draw_overlay(lines, count, pack_name_limit(), false);
}

void overlay_equipment_list()
{
    overlay_line lines[EQUIPMENT_ROWS];
    int count = 0;
    for (int slot = INVENTORY_FIRST_EQUIPMENT; slot < INVENTORY_SLOTS; slot++) {
        if (!test_item_acceptable(&inventory[slot])) continue;
        lines[count++] = {get_slot_label(slot), slot, &inventory[slot], ""};
    }
    draw_overlay(lines, count, equipment_name_limit(), true);
}

void overlay_floor_list(const int *objects, int count)
{
    overlay_line lines[FLOOR_LIST_MAX];
    int shown = 0;
    // The second bound keeps the lines array from overrunning if a caller passes a longer list.
    for (int i = 0; i < count && i < FLOOR_LIST_MAX; i++) {
        const object_instance *o = object_of_slot(-objects[i]);
        if (!o || !test_item_acceptable(o)) continue;
        // The letter comes from the position in objects and not from the row, since
        // slot_for_letter turns it back into that position.
        lines[shown++] = {static_cast<char>('a' + i), -1, o, ""};
    }
    draw_overlay(lines, shown, pack_name_limit(), false);
}

void swap_pack_equipment_windows()
{
    for (int i = 0; i < WINDOW_TERMINAL_COUNT; i++) {
        if (!window_terminals[i]) continue;
        std::uint32_t &flags = player_settings.window_content_flags[i];
        // Both flags are read before either is cleared. A window showing both kinds therefore
        // keeps both, and calling this twice restores the first state.
        const bool pack = flags & WINDOW_PACK, equipment = flags & WINDOW_EQUIPMENT;
        flags &= ~(WINDOW_PACK | WINDOW_EQUIPMENT);
        if (pack) flags |= WINDOW_EQUIPMENT;
        if (equipment) flags |= WINDOW_PACK;
    }
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
}

// --- confirmations and tags ---

bool confirm_item_action(const char *prefix, int slot)
{
    const object_instance *object = object_of_slot(slot);
    if (!object) return false;
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, object, true, 3);
    char question[NAME_SIZE + 64];
    std::snprintf(question, sizeof question, "%s%sですか? ", prefix, name);
    return ask_yes_no(question);
}

// True means go ahead, also for an object without an inscription or a slot that names nothing.
// Each matching mark asks once: "!d!*" asks twice for the command 'd', once for any other, and the
// first no ends it.
bool confirm_inscribed_command(int slot)
{
    const object_instance *object = object_of_slot(slot);
    if (!object || !object->inscription) return true;
    const char *inscription = fetch_interned_string(object->inscription);
    const int command = player->command_key;
    for (const char *p = inscription ? find_char_sjis(inscription, '!') : nullptr; p; p = find_char_sjis(p + 1, '!')) {
        const int next = static_cast<unsigned char>(p[1]);
        // A '!' at the very end names no command and asks nothing.
        if (next == 0) break;
        if (next != command && next != '*') continue;
        if (!confirm_item_action("本当に", slot)) return false;
    }
    return true;
}

// Pack slots are searched before equipment, and the lowest matching slot wins. "@1" matches the
// digit 1 for any command, "@q1" only while the command key is 'q'. *slot is untouched when
// nothing matches.
bool find_inscribed_slot(int *slot, char digit)
{
    const int command = player->command_key;
    for (int i = 0; i < INVENTORY_SLOTS; i++) {
        const char *inscription = fetch_slot_inscription(i);
        for (const char *p = inscription ? find_char_sjis(inscription, '@') : nullptr; p; p = find_char_sjis(p + 1, '@')) {
            // The check that command is not 0 also guards the read of p[2]: without it, an '@' at
            // the end would match a command of 0 through its terminator, and p[2] would lie past
            // the string.
            if (p[1] == digit || (static_cast<unsigned char>(p[1]) == command && command && p[2] == digit)) {
                *slot = i;
                return true;
            }
        }
    }
    return false;
}

// --- the selector ---

bool select_item(int *slot, const char *prompt, const char *failure, int mode)
{
    // Built once from the tester as it is now; the spans are not recomputed inside the loop, so
    // the objects and the tester must stay as they are until a choice is made.
    selector_state s = gather_lists(mode);

    int replayed = 0;
    if (replay_repeat_value(&replayed)) {
        if (replay_is_sound(s, replayed)) {
            *slot = replayed;
            // The filter lasts for one selection, so it is cleared on this early return as well as
            // at the end; otherwise it would carry over to the next use of the tester.
            item_tester.tval = 0;
            item_tester.test = nullptr;
            return true;
        }
        // The remaining recorded values belonged to a choice that no longer holds, so they are
        // dropped and the player is asked instead.
        truncate_repeat_queue();
    }

    settle_message_line();
    const bool any_list = (s.ask_pack && s.pack.open()) || (s.ask_equipment && s.equipment.open()) ||
                          (s.ask_floor && s.floor.open());
    // Starts on the equipment if the list was left open on it; otherwise the first allowed of
    // pack, equipment and floor. The starting list may have nothing acceptable while another one
    // does.
    if (player->item_list_shown && player->item_list_mode == SELECT_EQUIPMENT && s.ask_equipment) {
        s.current = LIST_EQUIPMENT;
    } else if (s.ask_pack) {
        s.current = LIST_PACK;
    } else if (s.ask_equipment) {
        s.current = LIST_EQUIPMENT;
    } else if (s.ask_floor) {
        s.current = LIST_FLOOR;
    } else {
        s.current = LIST_PACK;
    }

    bool chosen = false;
    int choice = 0;
    if (any_list) {
        if (option_is_on(OPT_always_show_list) || player->item_list_shown) toggle_list(s);
        for (bool done = false; !done;) {
            // Kept up to date on each pass, so the list last looked at is remembered for the next
            // selection.
            player->item_list_mode = static_cast<std::int16_t>(list_mode(s.current));
            follow_with_windows(s);
            if (s.shown) draw_current_list(s);
            show_selector_prompt(s, prompt);

            // Asked before read_key takes the key, because it concerns the key about to be read.
            const bool direct = is_direct_key_input(false);
            const char key = read_key();
            const char *error = nullptr;
            int picked = 0;
            bool picked_any = false;
            bool verify = false;
            switch (key) {
            case KEY_ESCAPE:
                done = true;
                break;
            case '\r':
            case '\n': {
                const span &range = current_span(s);
                // Enter works only when a single entry is left. No further test is needed, since
                // narrow stopped at that entry because it was acceptable.
                if (range.open() && range.first == range.last) {
                    picked = result_in_list(s, range.first);
                    picked_any = true;
                } else {
                    error = "不正なアイテム選択です(デフォルト)！";
                }
                break;
            }
            case ' ':
            case '*':
            case '?':
                toggle_list(s);
                break;
            case '-':
                if (!s.ask_floor || !s.floor.open()) {
                    // With easy_floor and a key typed directly, '-' turns to the floor list, or
                    // takes the only acceptable object at once if the floor list is already
                    // current or no floor query is wanted. In other cases the objects are offered
                    // one by one; if none is taken, the loop goes on.
                    error = "床上を選択できません！";
                } else if (option_is_on(OPT_easy_floor) && direct) {
                    if (s.floor.first == s.floor.last &&
                        (s.current == LIST_FLOOR || !option_is_on(OPT_floor_query_flag))) {
                        picked = -s.floor_objects[s.floor.first];
                        picked_any = true;
                    } else {
                        s.current = LIST_FLOOR;
                        redraw_shown_list(s);
                    }
                } else if (const int taken = take_first_floor_object(s)) {
                    choice = taken;
                    chosen = true;
                    done = true;
                }
                break;
            case '/':
                // From the floor list this goes to the pack if it is allowed, else to the
                // equipment; from either of those it goes to the other.
                if (s.ask_pack && s.current != LIST_PACK) {
                    s.current = LIST_PACK;
                } else if (s.ask_equipment && s.current != LIST_EQUIPMENT) {
                    s.current = LIST_EQUIPMENT;
                } else {
                    error = "アイテム・セレクタをスイッチできません！";
                    break;
                }
                redraw_shown_list(s);
                break;
            default:
                if (key >= '0' && key <= '9') {
                    int tagged = 0;
                    // A tag may name an object in a list other than the current one, as long as
                    // the command allows that list.
                    if (!find_inscribed_slot(&tagged, key) || !is_list_available(s, tagged) ||
                        !test_slot_acceptable(tagged)) {
                        error = "不正なアイテム選択です(タグ)！";
                    } else {
                        picked = tagged;
                        picked_any = true;
                    }
                    break;
                }
                char letter = key;
                if (letter >= 'A' && letter <= 'Z') {
                    // A capital letter picks the same entry as the small one but asks for
                    // confirmation first: 'C' asks about entry c. Answering no ends the selection
                    // instead of returning to the prompt.
                    verify = true;
                    letter = static_cast<char>(letter - 'A' + 'a');
                }
                picked = slot_for_letter(s, letter, &error);
                if (error) break;
                if (!test_slot_acceptable(picked)) {
                    error = "不正なアイテム選択です(ノーマル)！";
                    break;
                }
                if (verify && !confirm_item_action("本当に", picked)) {
                    done = true;
                    break;
                }
                picked_any = true;
                break;
            }
            // An error only rings and the loop asks again, as neither done nor picked_any has been
            // set.
            if (error) signal_error_bell(error);
            if (picked_any) {
                if (confirm_inscribed_command(picked)) {
                    choice = picked;
                    chosen = true;
                }
                // Set even when the inscription's question was answered no; the selection then
                // ends with nothing chosen.
                done = true;
            }
        }
    }

    // Balances the push_screen of toggle_list, so the map returns before any message below is
    // shown.
    if (s.shown) pop_screen();
    player->item_list_shown = 0;
    // Cleared before the sub-windows are updated, so that whatever is redrawn there is no longer
    // labelled by this command's filter.
    item_tester.tval = 0;
    item_tester.test = nullptr;
    if (option_is_on(OPT_show_choices)) {
        if (s.windows_swapped) swap_pack_equipment_windows();
        player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
        process_pending_window_updates();
    }
    draw_text_clear_rest("", 0, 0);
    // The failure text is for having nothing to choose from. Leaving with escape or refusing a
    // confirmation returns false without it.
    if (!any_list && failure && *failure) show_message(failure);
    if (chosen) {
        *slot = choice;
        // Recorded in the same form that replay_repeat_value gives back, so a repeated command can
        // go through replay_is_sound. On failure neither *slot nor the record is touched.
        record_repeat_value(choice);
    }
    return chosen;
}
