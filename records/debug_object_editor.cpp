// The debug object commands: the kind chooser, object creation, and the object editor
// working on a copy (re-roll, tweak, quantity, statistics) with its information screen.
// Every number typed is kept within what the object record holds.
#include "records/debug_object_editor.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/colors.h"
#include "core/core_state.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "objects/floor_piles.h"
#include "objects/inventory.h"
#include "objects/item_selector.h"
#include "objects/object_creation.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_values.h"
#include "objects/objects_state.h"
#include "player/player_state.h"
#include "world/world_state.h"

namespace {

// Builds an object of a chosen kind, or edits an existing one without touching it until the end.
// edit_object_debug copies the selected object, passes the copy to the statistics, re-roll, tweak
// and quantity steps, and writes it back on acceptance. The information screen is drawn from that
// copy, so it shows what would be stored. The chooser menus draw and read entries through one
// label string, in which a label's position is its entry number.
constexpr int MENU_COLUMN_ROWS = 20;
constexpr int MENU_COLUMN_WIDTH = 30;
constexpr std::size_t NAME_SIZE = 160;
constexpr long STATISTICS_ROLLS = 100000;
constexpr int QUANTITY_LIMIT = 99;

// The labelled menu entries from row 2, in columns of 20.
void draw_menu_entry(int entry, const char *text)
{
    // Entry 25 has the label F and lands on row 2 + 25 % 20 = 7, column 30 * (25 / 20) = 30.
    char line[NAME_SIZE];
    format_bounded(line, sizeof line, "[%c] %s", debug_menu_labels[entry], text);
    draw_text(line, 2 + entry % MENU_COLUMN_ROWS, MENU_COLUMN_WIDTH * (entry / MENU_COLUMN_ROWS));
}

// The entry a key labels among count entries, or -1.
int find_menu_entry(char key, int count)
{
    // A zero key is ruled out first, because strchr would find the string's terminator and give
    // 60.
    const char *label = key ? std::strchr(debug_menu_labels, key) : nullptr;
    if (!label) return -1;
    const int entry = static_cast<int>(label - debug_menu_labels);
    // A label beyond the drawn entries is no choice: with 35 classes, O is entry 34 and P gives
    // -1.
    return entry < count ? entry : -1;
}

// A number typed at the prompt with the current value offered; false on ESC. The value is
// kept within low..high.
bool ask_debug_number(const char *prompt, int size, long low, long high, long *value)
{
    char text[16];
    format_bounded(text, sizeof text, "%ld", *value);
    if (!prompt_for_text(prompt, text, std::min<int>(size + 1, sizeof text))) return false;
    *value = std::clamp(std::strtol(text, nullptr, 10), low, high);
    return true;
}

// The clamp comes before the narrowing to 16 bits, so 40000 becomes 32767 and does not wrap to a
// negative number.
bool ask_bonus(const char *prompt, std::int16_t *field)
{
    long value = *field;
    if (!ask_debug_number(prompt, 5, INT16_MIN, INT16_MAX, &value)) return false;
    *field = static_cast<std::int16_t>(value);
    return true;
}

// ESC ends the series of prompts, but the values confirmed before it stay in the object. An
// artifact, which has name1 set, is left as it is.
void tweak_object(object_instance *object)
{
    if (object->name1) return;
    if (!ask_bonus("Enter new 'pval' setting: ", &object->pval)) return;
    show_object_debug_info(object);
    if (!ask_bonus("Enter new 'to_a' setting: ", &object->to_a)) return;
    show_object_debug_info(object);
    if (!ask_bonus("Enter new 'to_h' setting: ", &object->to_h)) return;
    show_object_debug_info(object);
    if (!ask_bonus("Enter new 'to_d' setting: ", &object->to_d)) return;
    show_object_debug_info(object);
}

// A new object of the same kind with the magic of the current depth.
void remake_object(object_instance *object, bool good, bool great)
{
    const int kind = object->kind;
    init_object_from_kind(object, kind);
    add_magic_to_object(object, player->dungeon_level, true, good, great);
}

// Re-rolls a second copy, so leaving the prompt keeps the object as it was before. An unlisted key
// just shows the trial again.
void reroll_object(object_instance *object)
{
    if (object->name1) return;
    object_instance trial = *object;
    for (;;) {
        show_object_debug_info(&trial);
        char key = 0;
        if (!prompt_for_key("[a]ccept, [n]ormal, [g]ood, [e]xcellent? ", &key)) return;
        if (key == 'a' || key == 'A') {
            // The new object takes the edited one's place, in its pile.
            trial.y = object->y;
            trial.x = object->x;
            // edit_object_debug later stores the whole record over the original, so a link lost
            // here would cut off the rest of a floor pile.
            trial.next_in_pile = object->next_in_pile;
            trial.marked = object->marked;
            *object = trial;
            return;
        }
        if (key == 'n' || key == 'N') remake_object(&trial, false, false);
        else if (key == 'g' || key == 'G') remake_object(&trial, true, false);
        else if (key == 'e' || key == 'E') remake_object(&trial, true, true);
    }
}

// The prompt lets 0 through, and set_debug_object_quantity then raises it to 1.
void ask_quantity(object_instance *object)
{
    if (object->name1) return;
    long quantity = object->number;
    if (!ask_debug_number("Quantity: ", 2, 0, QUANTITY_LIMIT, &quantity)) return;
    set_debug_object_quantity(object, static_cast<int>(quantity));
}

// The rolls are compared with the edited copy, tweaks included. A key other than n, g or e returns
// before anything is rolled.
void run_statistics(const object_instance *object)
{
    char key = 0;
    if (!prompt_for_key("Roll for [n]ormal, [g]ood, or [e]xcellent treasure? ", &key)) return;
    bool good = false, great = false;
    const char *quality = "normal";
    if (key == 'g' || key == 'G') {
        good = true;
        quality = "good";
    } else if (key == 'e' || key == 'E') {
        good = great = true;
        quality = "excellent";
    } else if (key != 'n' && key != 'N') {
        return;
    }
    show_message_format("Creating a lot of %s items. Base level = %d.", quality, player->dungeon_level);
    settle_message_line();
    const debug_roll_counts counts = roll_debug_statistics(object, good, great, STATISTICS_ROLLS);
    show_message_format("Rolls: %ld, Matches: %ld, Better: %ld, Worse: %ld, Other: %ld", counts.rolls, counts.matches,
                        counts.better, counts.worse, counts.other);
    settle_message_line();
}

void draw_number_line(int row, const char *format, ...) __attribute__((format(printf, 2, 3)));
void draw_number_line(int row, const char *format, ...)
{
    char text[NAME_SIZE];
    va_list args;
    va_start(args, format);
    vstrnfmt(text, sizeof text, format, args);
    va_end(args);
    draw_text(text, row, 0);
}

void draw_heading_rows(const char *const *rows, int count, int row, int col)
{
    for (int i = 0; i < count; i++) draw_text(rows[i], row + i, col);
}

}  // namespace

int choose_debug_kind()
{
    blank_terminal();
    for (int i = 0; i < DEBUG_OBJECT_TYPE_COUNT; i++) draw_menu_entry(i, debug_object_types[i].name);
    char key = 0;
    if (!prompt_for_key("Get what type of object? ", &key)) return 0;
    const int type = find_menu_entry(key, DEBUG_OBJECT_TYPE_COUNT);
    if (type < 0) return 0;

    blank_terminal();
    int kinds[DEBUG_MENU_LIMIT];
    int count = 0;
    // Record 0 is left out because 0 is the answer for no choice. DEBUG_MENU_LIMIT is also the
    // size of kinds, so matching records beyond it are not offered.
    for (int k = 1; k < game_limits->object_count && count < DEBUG_MENU_LIMIT; k++) {
        const object_entry &kind = object_info[k];
        if (kind.tval != debug_object_types[type].tval || (kind.flags[2] & TR3_INSTA_ART)) continue;
        char name[NAME_SIZE];
        copy_plain_kind_name(name, sizeof name, k);
        draw_menu_entry(count, name);
        // Entry and kind numbers differ because records are skipped: if records 4 and 9 are the
        // first to match, entries 0 and 1 hold 4 and 9.
        kinds[count++] = k;
    }
    char prompt[64];
    format_bounded(prompt, sizeof prompt, "What Kind of %s? ", debug_object_types[type].name);
    if (!prompt_for_key(prompt, &key)) return 0;
    const int entry = find_menu_entry(key, count);
    return entry < 0 ? 0 : kinds[entry];
}

// The screen is restored before the kind is tested, so leaving the menu without a choice gives the
// map back too.
void create_debug_object()
{
    push_screen();
    const int kind = choose_debug_kind();
    pop_screen();
    if (!kind) return;
    object_instance object{};
    init_object_from_kind(&object, kind);
    add_magic_to_object(&object, player->dungeon_level, true, false, false);
    scatter_object_near(&object, 0, player->grid_y, player->grid_x);
    show_message("Allocated.");
}

void edit_object_debug()
{
    int slot = 0;
    if (!select_item(&slot, "Play with which object? ", "You have nothing to play with.",
                     SELECT_EQUIPMENT | SELECT_PACK | SELECT_FLOOR))
        return;
    object_instance *original = get_selected_object(slot);
    if (!original || !original->kind) return;
    // A slot of 0 or more is in the pack or equipment and counts toward pack_weight; a floor
    // object does not. Turning a carried stack of 2 at weight 50 into 5 adds 250 - 100 = 150.
    const bool carried = slot >= 0;
    object_instance copy = *original;

    push_screen();
    bool accepted = false;
    for (;;) {
        show_object_debug_info(&copy);
        char key = 0;
        if (!prompt_for_key("[a]ccept [s]tatistics [r]eroll [t]weak [q]uantity? ", &key)) break;
        if (key == 'a' || key == 'A') {
            accepted = true;
            break;
        }
        if (key == 's' || key == 'S') run_statistics(&copy);
        else if (key == 'r' || key == 'R') reroll_object(&copy);
        else if (key == 't' || key == 'T') tweak_object(&copy);
        else if (key == 'q' || key == 'Q') ask_quantity(&copy);
    }
    pop_screen();

    if (!accepted) {
        show_message("Changes ignored.");
        return;
    }
    show_message("Changes accepted.");
    // The pack's weight follows what the copy now weighs, whatever was changed on it.
    if (carried) player->pack_weight += copy.number * copy.weight - original->number * original->weight;
    *original = copy;
    // The changed object may alter the player's bonuses, match another stack or belong elsewhere
    // in the pack's order.
    player->pending_update |= UPDATE_BONUSES;
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
}

void set_debug_object_quantity(object_instance *object, int quantity)
{
    if (object->name1) return;
    quantity = std::clamp(quantity, 1, QUANTITY_LIMIT);
    const int old = object->number;
    // A wand's pval covers the whole stack: 7 charges on 2 wands made into 3 give 7 * 3 / 2 = 10,
    // where dividing first would give 9. Testing old avoids a division by zero.
    if (object->tval == TVAL_WAND && old > 0) object->pval = static_cast<std::int16_t>(object->pval * quantity / old);
    object->number = static_cast<byte>(quantity);
}

// A failed creation or an object of another kind counts as a roll but enters none of the four
// other counts. The limit and a key press leave the loop by the same way, so object_level is
// restored in both cases.
debug_roll_counts roll_debug_statistics(const object_instance *object, bool good, bool great, long limit)
{
    debug_roll_counts counts{};
    const std::int16_t saved_level = object_level;
    object_level = player->dungeon_level;
    while (counts.rolls < limit) {
        counts.rolls++;
        // Progress is drawn for rolls 1 to 99, then at every hundredth, and a key press is noticed
        // at those rolls alone.
        if (counts.rolls < 100 || counts.rolls % 100 == 0) {
            char text[NAME_SIZE];
            format_bounded(text, sizeof text, "Rolls: %ld, Matches: %ld, Better: %ld, Worse: %ld, Other: %ld",
                           counts.rolls, counts.matches, counts.better, counts.worse, counts.other);
            draw_text_clear_rest(text, 0, 0);
            refresh_terminal();
            // Makes the next read_key return 0 when no key is waiting, where it would otherwise
            // hold up the run.
            key_scan = 1;
            if (read_key() != 0) break;
        }
        object_instance rolled{};
        if (!create_random_object(&rolled, good, great, 0)) continue;
        // What was only rolled here may still be found.
        if (rolled.name1 && artifact_info) artifact_info[rolled.name1].created = 0;
        if (rolled.tval != object->tval || rolled.sval != object->sval) continue;
        // With pval and to_a equal and the object at to_h 5, to_d 5, a roll of 7 and 5 is better,
        // while 7 and 3 differs both ways and falls under other.
        const int differences[4] = {rolled.pval - object->pval, rolled.to_a - object->to_a, rolled.to_h - object->to_h,
                                    rolled.to_d - object->to_d};
        bool all_equal = true, all_higher = true, all_lower = true;
        for (int d : differences) {
            all_equal = all_equal && d == 0;
            all_higher = all_higher && d >= 0;
            all_lower = all_lower && d <= 0;
        }
        // Four zero differences satisfy all three flags, so equality has to be tested first.
        if (all_equal) counts.matches++;
        else if (all_higher) counts.better++;
        else if (all_lower) counts.worse++;
        else counts.other++;
    }
    object_level = saved_level;
    // The loop clears the created mark of artifacts it rolls, which may include the one being
    // edited, so that mark is set again.
    if (object->name1 && artifact_info) artifact_info[object->name1].created = 1;
    return counts;
}

void show_object_debug_info(const object_instance *object)
{
    blank_terminal();
    char name[NAME_SIZE];
    format_object_name_fully_known(name, sizeof name, object, true, 3);
    draw_text(name, 2, 0);
    const int level = object->kind > 0 && object->kind < game_limits->object_count ? object_info[object->kind].level : 0;
    draw_number_line(4, "kind = %-5d  level = %-4d  tval = %-5d  sval = %-5d", object->kind, level, object->tval,
                     object->sval);
    draw_number_line(5, "number = %-3d  wgt = %-6d  ac = %-5d    damage = %dd%d", object->number, object->weight,
                     object->ac, object->damage_dice, object->damage_sides);
    draw_number_line(6, "pval = %-5d  toac = %-5d  tohit = %-4d  todam = %-4d", object->pval, object->to_a,
                     object->to_h, object->to_d);
    draw_number_line(7, "name1 = %-4d  name2 = %-4d  cost = %ld", object->name1, object->name2,
                     static_cast<long>(compute_object_value(object)));
    draw_number_line(8, "ident = %04x  timeout = %-d", static_cast<unsigned>(object->ident), object->timeout);

    std::uint32_t f1, f2, f3;
    get_full_object_flags(object, &f1, &f2, &f3);
    // Six heading rows from row 10 put the first word's bits on 16, and six from 17 put the
    // second's on 23. The third word's nine rows go beside them at column 32, with its bits on 19.
    draw_heading_rows(flags1_heading, FLAGS1_HEADING_ROWS, 10, 0);
    draw_flag_bits_row(f1, 16, 0);
    draw_heading_rows(flags2_heading, FLAGS2_HEADING_ROWS, 17, 0);
    draw_flag_bits_row(f2, 23, 0);
    draw_heading_rows(flags3_heading, FLAGS3_HEADING_ROWS, 10, 32);
    draw_flag_bits_row(f3, 19, 32);
}

// Bit n is drawn at col + n, under column n of the 32-wide headings. The word 5 begins with *-*
// and continues with dashes.
void draw_flag_bits_row(std::uint32_t word, int row, int col)
{
    for (int bit = 0; bit < 32; bit++) {
        const bool set = (word >> bit) & 1u;
        write_char_at(col + bit, row, set ? ATTR_BLUE : ATTR_WHITE, set ? '*' : '-');
    }
}
