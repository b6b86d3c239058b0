// The item selector and the object lists.
#include "objects/item_selector.h"

#include <cstring>

#include "core/message_line.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "records/pref_files.h"

item_tester_record item_tester;

// Not yet: the sub-windows are left as they are.
void draw_pack_window() {}
void draw_equipment_window() {}

void swap_pack_equipment_windows() {}

bool select_item(int *slot, const char *prompt, const char *failure, int mode)
{
    (void)prompt;
    (void)mode;
    if (slot) *slot = 0;
    item_tester = item_tester_record{};
    if (failure && *failure) show_message(failure);
    return false;
}

void overlay_floor_list(const int *objects, int count)
{
    constexpr int NAME_LIMIT = 76;
    constexpr int LIST_MAX = 23;
    if (count > LIST_MAX) count = LIST_MAX;
    char names[LIST_MAX][NAME_LIMIT + 1];
    int width = 0;
    for (int i = 0; i < count; i++) {
        format_object_name(names[i], sizeof names[i], &object_list[objects[i]], true, 3);
        const int length = static_cast<int>(std::strlen(names[i]));
        if (length + 3 > width) width = length + 3;
    }
    if (width < 29) width = 29;
    const int col = width < 75 ? 79 - width : 0;
    const int clear_col = col >= 2 ? col - 2 : 0;
    for (int i = 0; i < count; i++) {
        char label[4] = {static_cast<char>('a' + i), ')', '\0', '\0'};
        draw_text_clear_rest("", i + 1, clear_col);
        draw_text(label, i + 1, col);
        const byte color = tval_color_table[object_list[objects[i]].tval % TVAL_COLOR_COUNT];
        draw_colored_text(color ? color : TEXT_ATTR_WHITE, names[i], i + 1, col + 3);
    }
    if (count >= 1 && count <= 22) draw_text_clear_rest("", count + 1, clear_col);
}
