// The two-column menu box and the command menus offered in place of a command key.
// Owns command_menu_table: menu 0 and up to 12 submenus that its entries open, plus
// labels that replace an entry's label for one class.
#include "player/command_menu.h"

#include "core/core_state.h"
#include "core/key_reader.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "player/player_state.h"
#include "world/map_display.h"

// Being a global it starts zeroed, so a reset before any menu is loaded finds only null labels,
// and run_command_menu sees an empty menu 0.
command_menu_table_record command_menu_table;

namespace {

const char MENU_BORDER[] = "+----------------------------------------------------+";
const char MENU_ROW[] = "|                                                    |";
const char MENU_MARK[] = "》";
// The mark is drawn two columns left of a label, at offsets 2 and 26. A left label therefore has
// offsets 4 to 25 before it runs into the right-hand mark; nothing here cuts longer ones.
const int LEFT_LABEL_OFFSET = 4;
const int RIGHT_LABEL_OFFSET = 28;
const int MENU_COLUMN = 15;

}  // namespace

void reset_command_menus()
{
    command_menu_table_record &t = command_menu_table;
    for (int m = 0; m < COMMAND_MENU_COUNT; m++) {
        // Goes through every slot, not just the counted ones, and nulls each label after its
        // release, so a repeated reset frees nothing twice.
        for (int e = 0; e < COMMAND_MENU_ENTRIES; e++) {
            if (t.entries[m][e].label) release_string(t.entries[m][e].label);
            t.entries[m][e] = command_menu_entry{nullptr, 0, 0};
        }
        t.entry_count[m] = 0;
    }
    for (int i = 0; i < COMMAND_MENU_LABELS; i++) {
        if (t.labels[i].label) release_string(t.labels[i].label);
        t.labels[i] = command_menu_label{nullptr, 0, 0, 0, 0};
    }
    t.label_count = 0;
}

// The order of calls is the order on screen. Entry 0 of each menu serves as the way back in
// run_command_menu, so a command added first can never be chosen. A submenu number is not checked
// here but when it is opened.
bool add_command_menu_entry(int menu, const char *label, byte key, bool is_command)
{
    command_menu_table_record &t = command_menu_table;
    if (!label || menu < 0 || menu >= COMMAND_MENU_COUNT) return false;
    if (t.entry_count[menu] >= COMMAND_MENU_ENTRIES) return false;
    if (!is_command && menu != 0) return false;   // submenus open no further menus
    command_menu_entry &e = t.entries[menu][t.entry_count[menu]++];
    e.label = duplicate_string(label);
    e.key = key;
    e.is_command = is_command ? 1 : 0;
    return true;
}

bool add_command_menu_label(int menu, int entry, int kind, int value, const char *label)
{
    command_menu_table_record &t = command_menu_table;
    if (!label || t.label_count >= COMMAND_MENU_LABELS) return false;
    // Only the ranges are checked, so a label may be added before the entry it replaces.
    if (menu < 0 || menu >= COMMAND_MENU_COUNT || entry < 0 || entry >= COMMAND_MENU_ENTRIES) return false;
    command_menu_label &l = t.labels[t.label_count++];
    l.label = duplicate_string(label);
    l.menu = static_cast<byte>(menu);
    l.entry = static_cast<byte>(entry);
    l.kind = static_cast<byte>(kind);
    l.value = static_cast<byte>(value);
    return true;
}

const char *menu_entry_label(int menu, int entry)
{
    const command_menu_table_record &t = command_menu_table;
    if (menu < 0 || menu >= COMMAND_MENU_COUNT || entry < 0 || entry >= COMMAND_MENU_ENTRIES) return "";
    // The first matching label wins over later ones for the same entry and class. With no match
    // and no label of its own the entry shows as empty text, so the result is never null.
    for (int i = 0; i < t.label_count; i++) {
        const command_menu_label &l = t.labels[i];
        if (l.menu == menu && l.entry == entry && l.kind == MENU_LABEL_KIND_CLASS &&
            l.value == player->class_index && l.label)
            return l.label;
    }
    const char *own = t.entries[menu][entry].label;
    return own ? own : "";
}

namespace {

// Entries run left, right, then down: even ones on the left, odd ones on the right. Entry 5 stands
// on row + 3 at col + 28.
int label_column(int col, int entry) { return col + ((entry % 2 == 0) ? LEFT_LABEL_OFFSET : RIGHT_LABEL_OFFSET); }
int label_row(int row, int entry) { return row + entry / 2 + 1; }

}  // namespace

int draw_menu_box(int row, int col, const char *const *labels, int count, int start)
{
    if (count <= 0) return -1;
    draw_text(MENU_BORDER, row, col);
    for (int i = 0; i < count; i++) {
        // The blank row is drawn with the left entry only; drawing it for the right one too would
        // wipe out the left label.
        if (i % 2 == 0) draw_text(MENU_ROW, label_row(row, i), col);
        draw_text(labels[i] ? labels[i] : "", label_row(row, i), label_column(col, i));
    }
    draw_text(MENU_BORDER, row + (count + 1) / 2 + 1, col);

    // The bottom entry of each column, for wrapping upwards: 4 and 3 with five entries, 4 and 5
    // with six. With one entry last_right is -1, but the mark then never reaches the right column.
    int last_left = (count - 1) & ~1;
    int last_right = (count % 2 == 0) ? count - 1 : count - 2;
    int current = (start >= 0 && start < count) ? start : 0;
    for (;;) {
        int mark_row = label_row(row, current), mark_col = label_column(col, current) - 2;
        draw_text(MENU_MARK, mark_row, mark_col);
        move_cursor_to_grid(player->grid_y, player->grid_x);
        char key = read_key();
        // The mark is erased before the key is looked at, so moving and leaving both need no
        // cleaning up of their own.
        draw_text("  ", mark_row, mark_col);
        switch (key) {
        case 13: case 10: case ' ': case 'X': case 'x':
            return current;
        case KEY_ESCAPE: case '0': case 'Z': case 'z':
            return -1;
        case '2': case 'J': case 'j':
            // Past the bottom the mark wraps to the top of its own column: with five entries, 3
            // goes to 1.
            current = (current + 2 < count) ? current + 2 : current % 2;
            break;
        case '8': case 'K': case 'k':
            if (current >= 2) current -= 2;
            else if (current == 0) current = last_left;
            else current = last_right;
            break;
        case '4': case '6': case 'H': case 'L': case 'h': case 'l':
            // Left and right do the same thing, switching columns. A last left entry without a
            // partner steps back instead: with five entries, 4 goes to 3.
            if (current % 2 == 0 && current != count - 1) current++;
            else if (current > 0) current--;   // a lone entry stays where it is
            break;
        default:
            break;
        }
    }
}

namespace {

// A submenu number read from a menu file may name no menu at all: such an entry
// opens nothing, like an empty submenu.
bool is_openable_submenu(int menu)
{
    return menu >= 1 && menu < COMMAND_MENU_COUNT && command_menu_table.entry_count[menu] > 0;
}

}  // namespace

// Runs menu 0 and at most one submenu in a single loop; menu, entry, row and col say what the next
// pass draws. With no menu loaded it returns before touching the screen or the keymap text.
char run_command_menu()
{
    const command_menu_table_record &t = command_menu_table;
    if (t.entry_count[0] == 0) return 13;

    // Keeps the box off the character: more than 10 rows below the panel's top puts it at row 2,
    // otherwise at row 13.
    int row = (player->grid_y - player->panel_row > 10) ? 2 : 13;
    int col = MENU_COLUMN;
    draw_text_clear_rest("", 0, 0);
    push_screen();

    int menu = 0, entry = 0, opened_from = 0;
    char key = KEY_ESCAPE;
    for (;;) {
        const char *labels[COMMAND_MENU_ENTRIES];
        int count = t.entry_count[menu];
        for (int i = 0; i < count; i++) labels[i] = menu_entry_label(menu, i);
        int chosen = draw_menu_box(row, col, labels, count, entry);
        // Both -1 and entry 0 mean going back: out of menu 0 with ESC, or from a submenu to the
        // entry that opened it.
        if (chosen <= 0) {
            // The first entry of every menu stands for going back.
            if (menu == 0) {
                key = KEY_ESCAPE;
                break;
            }
            menu = 0;
            entry = opened_from;
            // Undoes the shift made on opening the submenu; the two pairs of numbers must stay
            // equal, or the box would wander.
            row -= 2;
            col -= 8;
            // Restoring removes the submenu's box, and saving again leaves one saved screen for
            // the final pop_screen. Opening a submenu saves nothing, so its box lies over menu 0.
            pop_screen();
            push_screen();
            continue;
        }
        const command_menu_entry &e = t.entries[menu][chosen];
        if (e.is_command) {
            key = static_cast<char>(e.key);
            break;
        }
        if (menu != 0 || !is_openable_submenu(e.key)) {
            // An entry that opens nothing just redraws the menu with the mark still on it.
            entry = chosen;
            continue;
        }
        opened_from = chosen;
        menu = e.key;
        entry = 0;
        row += 2;
        col += 8;
    }
    pop_screen();
    // The chosen key is a command as it stands: an empty keymap text keeps the
    // command reader from looking it up in the keymaps.
    if (!pending_keymap_text) pending_keymap_text = "";
    // ESC comes out this way too, so leaving the menu also bypasses the keymaps.
    return key;
}
