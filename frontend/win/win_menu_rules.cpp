// The enable, mark and refusal rules of the menu bar.
#include "frontend/win/win_menu_rules.h"

#include "frontend/win/win_menu_ids.h"

namespace {

// Decides from a menu_state alone, without touching any global, how each menu item looks and
// whether a command may run. list_menu_item_states fills the caller's table in a fixed order, and
// find_menu_refusal answers for one command with a text or null. The two are separate rule sets
// and do not always agree: the wallpaper items are enabled at all times, but their commands are
// refused while the game is not waiting for a key.
const char *const NOT_WHILE_BUSY = "キー入力待ちのときに切り替ることは出来ません。";
const char *const NOT_WHILE_BUSY_2 = "キー入力待ちのときに切り替えることは出来ません。";
const char *const NOT_RIGHT_NOW = "You may not do that right now.";

}  // namespace

void list_menu_item_states(const menu_state &s, menu_item_state items[MENU_ITEM_COUNT])
{
    const bool switches = s.waiting_for_command && s.front_end_ready;
    int n = 0;
    // Nothing checks n against the table's size, so the calls must add up to exactly
    // MENU_ITEM_COUNT: 4, then 8 windows of 7 items, 4 graphics modes, 2, 5 and 1, which makes 72.
    // One more item needs a higher count; one fewer leaves an unset entry for the caller to read.
    auto add = [&](int id, bool enabled, bool checked) { items[n++] = {id, enabled, checked}; };

    add(MENU_NEW, !s.character_exists, false);
    add(MENU_OPEN, !s.character_exists, false);
    add(MENU_SAVE, s.game_in_progress && s.character_exists && s.waiting_for_command, false);
    add(MENU_EXIT, !s.game_in_progress || !s.character_exists || s.waiting_for_command, false);
    for (int i = 0; i < WIN_WINDOW_COUNT; i++) {
        // The main window counts as shown whatever its flag says, so its font and cell items never
        // go gray.
        const bool shown = s.visible[i] || i == 0;
        add(MENU_SHOW_WINDOW + i, true, shown);
        add(MENU_FONT + i, shown, false);
        add(MENU_BIZARRE + i, shown, s.bizarre[i]);
        add(MENU_WIDER_CELLS + i, shown, false);
        add(MENU_NARROWER_CELLS + i, shown, false);
        add(MENU_TALLER_CELLS + i, shown, false);
        add(MENU_SHORTER_CELLS + i, shown, false);
    }
    for (int mode = 0; mode <= 3; mode++) add(MENU_GRAPHICS_NONE + mode, switches, s.graphics_requested == mode);
    add(MENU_BIG_TILE, switches, s.big_tile);
    add(MENU_SOUND, switches, s.sound_requested);
    add(MENU_LOW_PRIORITY, true, s.low_priority);
    add(MENU_SCREEN_SAVER, false, false);
    // Looks at the mode in force, not the requested one, which may differ from it.
    add(MENU_LEVEL_MAP, switches && s.graphics_mode != 0, false);
    add(MENU_WALLPAPER, true, s.wallpaper_on);
    add(MENU_CHOOSE_WALLPAPER, true, false);
    add(MENU_HELP_CONTENTS, true, false);
}

const char *find_menu_refusal(int command, const menu_state &s)
{
    const bool switches = s.waiting_for_command && s.front_end_ready;
    switch (command) {
    case MENU_NEW:
        // Tested first, so during start-up this text wins over the one about a running game.
        if (!s.front_end_ready) return "まだ初期化中です...";
        if (s.game_in_progress) return "プレイ中は新しいゲームを始めることができません！";
        return nullptr;
    case MENU_OPEN:
        if (!s.front_end_ready) return "まだ初期化中です...";
        if (s.game_in_progress) return "プレイ中はゲームをロードすることができません！";
        return nullptr;
    case MENU_SAVE:
        if (!(s.game_in_progress && s.character_exists && s.waiting_for_command)) return "今、セーブすることは出来ません。";
        return nullptr;
    case MENU_EXIT:
        // The exact opposite of the condition that enables Exit in the list.
        if (s.game_in_progress && s.character_exists && !s.waiting_for_command) {
            return "キー入力待ちのときにセーブすることは出来ません。";
        }
        return nullptr;
    // Refused in every state. The sub-windows' numbers, 201 to 207, match no case and get null.
    case MENU_SHOW_WINDOW: return "メインウィンドウは非表示にできません！";
    case MENU_GRAPHICS_NONE: return switches ? nullptr : NOT_WHILE_BUSY;
    case MENU_GRAPHICS_OLD: return switches ? nullptr : NOT_WHILE_BUSY_2;
    case MENU_GRAPHICS_NEW: return switches ? nullptr : NOT_WHILE_BUSY;
    case MENU_GRAPHICS_LARGE: return switches ? nullptr : NOT_RIGHT_NOW;
    case MENU_BIG_TILE: return switches ? nullptr : NOT_RIGHT_NOW;
    case MENU_SOUND: return switches ? nullptr : NOT_WHILE_BUSY;
    case MENU_LEVEL_MAP: return switches ? nullptr : NOT_WHILE_BUSY_2;
    case MENU_WALLPAPER:
    case MENU_CHOOSE_WALLPAPER: return s.waiting_for_command ? nullptr : NOT_WHILE_BUSY_2;
    default: break;
    }
    return nullptr;
}
