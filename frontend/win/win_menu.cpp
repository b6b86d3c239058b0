// The menu bar's states and commands.
#include "frontend/win/win_menu.h"

#include <commdlg.h>

#include <cstring>
#include <string>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/files.h"
#include "core/format.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "frontend/win/win_display.h"
#include "frontend/win/win_drawing.h"
#include "frontend/win/win_paths.h"
#include "frontend/win/win_menu_ids.h"
#include "frontend/win/win_menu_rules.h"
#include "frontend/win/win_state.h"
#include "frontend/win/win_text.h"
#include "frontend/win/win_windows.h"
#include "records/save_commands.h"
#include "game/game_runner.h"
#include "data/data_state.h"
#include "world/world_state.h"

namespace {

// Turns the menu bar into actions on the program's shared globals, chiefly window_records and the
// mode flags. Both entry points, update_menu_state and run_menu_command, begin with a snapshot
// from current_menu_state and leave the decision to the rules unit: one to gray and mark the
// items, the other to refuse a command before anything is changed. A command that passes is
// carried out here or, for the numbers of the window blocks, in run_window_command. New and a
// successful Open end in run_game, which never comes back, so the whole game then runs inside the
// menu command.
constexpr char REDRAW_KEY = 18;   // ^R: the game draws everything again
// The longest name in bytes without its terminator; choose_wallpaper adds the 1 back when it
// passes a buffer size.
constexpr std::size_t WALLPAPER_NAME_ROOM = WALLPAPER_PATH_SIZE - 1;

// Copies the globals by value, so the rules see one consistent state and need no access to the
// globals themselves.
menu_state current_menu_state()
{
    menu_state s{};
    s.front_end_ready = front_end_ready;
    s.game_in_progress = game_in_progress;
    s.character_exists = character_exists;
    s.waiting_for_command = key_command_mode;
    for (int i = 0; i < WIN_WINDOW_COUNT; i++) {
        s.visible[i] = window_records[i].visible;
        s.bizarre[i] = window_records[i].bizarre;
    }
    s.graphics_requested = graphics_mode_requested;
    s.graphics_mode = graphics_mode;
    s.big_tile = big_tile_mode;
    s.sound_requested = sound_requested;
    s.low_priority = low_priority_on;
    s.wallpaper_on = wallpaper_on;
    return s;
}

// ^R in front of every queued key, so that the game redraws at once.
void push_redraw_key()
{
    // The key has to go to the main window's terminal whichever one is active, so the selection is
    // switched and then put back; with no active terminal before, the main one stays selected.
    terminal *previous = active_terminal;
    select_terminal(&window_records[0].term);
    unread_key(REDRAW_KEY);
    if (previous) select_terminal(previous);
}

// The flag is set before play_game so that New and Open are refused from here on. When play_game
// returns, the program ends with it.
[[noreturn]] void run_game(bool new_game)
{
    game_in_progress = 1;
    select_terminal(&window_records[0].term);
    // Keys typed before the game started must not reach it as its first input.
    empty_key_ring();
    play_game(new_game);
    terminate_program(nullptr);
}

// The open-file dialog over the main window; the chosen path in CP932 (at most size - 1
// bytes), or false.
bool choose_file(const wchar_t *title, const wchar_t *filter, const char *folder, DWORD flags, char *path,
                 std::size_t size)
{
    // The dialog reads this buffer as the initial file name before it writes the choice there, so
    // it must hold a terminated string from the start.
    wchar_t chosen[PATH_NAME_SIZE] = L"";
    const std::wstring start = widen_cp932(folder);
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_records[0].window_handle;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = chosen;
    // This limit counts wide characters while size counts bytes. With size 10, nine double-byte
    // characters pass here but need 18 bytes in CP932, hence the second length test after
    // narrowing.
    dialog.nMaxFile = static_cast<DWORD>(size < PATH_NAME_SIZE ? size : PATH_NAME_SIZE);
    // The dialog keeps only the pointer, so start has to live until the call is over.
    dialog.lpstrInitialDir = folder ? start.c_str() : nullptr;
    dialog.lpstrTitle = title;
    dialog.Flags = flags;
    // Cancelling also returns zero, so it ends here without a warning.
    if (!GetOpenFileNameW(&dialog)) return false;
    // A name with no CP932 form, or too long, names no file the game can open.
    char narrowed[PATH_NAME_SIZE];
    // A length equal to size is already too long, because the terminator needs the last byte.
    if (!narrow_to_cp932(chosen, narrowed, sizeof narrowed) || std::strlen(narrowed) >= size) {
        char shown[PATH_NAME_SIZE];
        // Of the two failures only the missing CP932 form leaves nothing to show; a name that is
        // merely too long appears in full in the warning.
        if (!narrow_to_cp932(chosen, shown, sizeof shown)) copy_string_bounded(shown, "?", sizeof shown);
        char warning[PATH_NAME_SIZE + 64];
        format_bounded(warning, sizeof warning, "必要なファイル[%s]が見あたりません。", shown);
        warning_box(warning);
        return false;
    }
    copy_string_bounded(path, narrowed, size);
    return true;
}

void open_savefile()
{
    char chosen[SAVEFILE_PATH_SIZE];
    // The filter list must end in two null characters: the written one closes the last pattern and
    // the literal's own terminator closes the list.
    if (!choose_file(nullptr, L"Save Files (*.)\0*\0", save_folder, OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR, chosen,
                     sizeof chosen)) {
        return;
    }
    copy_string_bounded(savefile_path, chosen, sizeof savefile_path);
    // Ends the program when the file is missing. The test uses the narrowed path, so it covers the
    // name the game will open, not the wide one the dialog checked.
    require_file(savefile_path);
    run_game(false);
}

void choose_wallpaper()
{
    char chosen[WALLPAPER_PATH_SIZE];
    // The widened title is a temporary that lasts until the whole call has finished, so its
    // pointer stays valid while the dialog is open.
    if (!choose_file(widen_cp932("壁紙を選んでね。").c_str(), L"Bitmap Files (*.bmp)\0*.bmp\0", nullptr,
                     OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, chosen, WALLPAPER_NAME_ROOM + 1)) {
        return;
    }
    copy_string_bounded(wallpaper_path, chosen, sizeof wallpaper_path);
    wallpaper_on = 1;
    load_wallpaper();
}

// The in-game save command; true when the game was saved.
bool save_from_menu()
{
    message_line_state.text_on_line = 0;
    // The save reports its success only through this flag, so it is cleared first; a true left
    // from an earlier save would otherwise count as this one's result.
    character_saved = false;
    save_game_with_notice();
    refresh_terminal();
    return character_saved;
}

void switch_graphics(int mode)
{
    // Choosing the mode already requested costs no reload and no redraw.
    if (graphics_mode_requested == mode) return;
    graphics_mode_requested = static_cast<byte>(mode);
    apply_display_settings();
    push_redraw_key();
}

void toggle_low_priority()
{
    low_priority_on = !low_priority_on;
    SetPriorityClass(GetCurrentProcess(), low_priority_on ? IDLE_PRIORITY_CLASS : NORMAL_PRIORITY_CLASS);
}

// The commands of one window's block: 201-207 show or hide, 210-217 the font,
// 230-277 the display mode and the cell sizes. false when the number is none of them.
bool run_window_command(int command)
{
    // Splits the number into its block and the window's index: 243 gives block 240 and index 3. An
    // index past the last window, as in 208 or 249, belongs to no command.
    const int block = command / 10 * 10;
    const int i = command - block;
    if (i >= WIN_WINDOW_COUNT || block < MENU_SHOW_WINDOW || block > MENU_SHORTER_CELLS) return false;
    window_record *r = &window_records[i];
    if (block == MENU_SHOW_WINDOW) {
        // Index 0 does not get here from the menu, because find_menu_refusal turns command 200
        // away; the main window cannot be hidden.
        show_sub_window(i, !r->visible);
        return true;
    }
    // A hidden sub-window ignores its commands, yet they count as handled. The main window is
    // exempt whatever its flag says.
    if (!r->visible && i != 0) return true;
    switch (block) {
    case MENU_FONT:
        if (choose_window_font(r)) resize_window_for_cells(r);
        return true;
    case MENU_BIZARRE: r->bizarre = !r->bizarre; break;
    case MENU_WIDER_CELLS: r->cell_width++; break;
    case MENU_NARROWER_CELLS: r->cell_width--; break;
    case MENU_TALLER_CELLS: r->cell_height++; break;
    case MENU_SHORTER_CELLS: r->cell_height--; break;
    default: return false;
    }
    // Only the cases that changed a cell size or the display mode get here; the window must then
    // be fitted to the new cells.
    resize_window_for_cells(r);
    return true;
}

}  // namespace

void update_menu_state(HMENU menu)
{
    if (!menu) return;
    menu_item_state items[MENU_ITEM_COUNT];
    list_menu_item_states(current_menu_state(), items);
    // Both states are set for each listed item, so a mark or graying left from the last opening is
    // undone.
    for (const menu_item_state &item : items) {
        EnableMenuItem(menu, static_cast<UINT>(item.id), MF_BYCOMMAND | (item.enabled ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(menu, static_cast<UINT>(item.id), MF_BYCOMMAND | (item.checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

// Without a character there is nothing to save and the program ends at once. Otherwise the save
// comes first, and the question appears only when it failed; any answer but Yes keeps the program
// running, and No is the default button.
void close_program(const char *busy_refusal)
{
    if (game_in_progress && character_exists) {
        if (!key_command_mode) {
            warning_box(busy_refusal);
            return;
        }
        // Progress since the last save is never thrown away without asking.
        if (!save_from_menu() &&
            show_message_box("警告！", "セーブできませんでした。セーブせずに終了しますか？",
                             MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES) {
            return;
        }
    }
    terminate_program(nullptr);
}

void run_menu_command(int command)
{
    // Checked again even though the menu grays items: the wallpaper items, for example, stay
    // enabled while the game is busy but are refused here.
    const char *refusal = find_menu_refusal(command, current_menu_state());
    if (refusal) {
        warning_box(refusal);
        return;
    }
    switch (command) {
    // No return is needed, since run_game cannot come back and fall into the next case.
    case MENU_NEW: run_game(true);
    case MENU_OPEN: open_savefile(); return;
    case MENU_SAVE: save_from_menu(); return;
    case MENU_EXIT: close_program("キー入力待ちのときにセーブすることは出来ません。"); return;
    case MENU_GRAPHICS_NONE:
    case MENU_GRAPHICS_OLD:
    case MENU_GRAPHICS_NEW:
    // The four numbers are consecutive, so the difference is the mode: 402 - 400 gives 2.
    case MENU_GRAPHICS_LARGE: switch_graphics(command - MENU_GRAPHICS_NONE); return;
    case MENU_BIG_TILE:
        big_tile_mode = !big_tile_mode;
        push_redraw_key();
        return;
    case MENU_SOUND:
        sound_requested = !sound_requested;
        apply_display_settings();
        push_redraw_key();
        return;
    case MENU_LOW_PRIORITY: toggle_low_priority(); return;
    case MENU_SCREEN_SAVER: return;
    case MENU_LEVEL_MAP: show_whole_level_map(); return;
    case MENU_WALLPAPER:
        // The flag is flipped before load_wallpaper and the display settings follow, the same
        // order as after choosing a new bitmap.
        wallpaper_on = !wallpaper_on;
        load_wallpaper();
        apply_display_settings();
        push_redraw_key();
        return;
    case MENU_CHOOSE_WALLPAPER:
        choose_wallpaper();
        apply_display_settings();
        push_redraw_key();
        return;
    case MENU_HELP_CONTENTS: open_help_file("grimdel.hlp"); return;
    case MENU_HELP_SPOILERS: open_help_file("spoilers.hlp"); return;
    // The result is dropped, so a number that belongs to no command does nothing.
    default: run_window_command(command); return;
    }
}

void open_help_file(const char *name)
{
    char path[PATH_NAME_SIZE];
    if (join_path(path, sizeof path, winhelp_folder, name) == 0 && test_file_exists(path)) {
        // The viewer by its full path in the system folder, the file quoted: a blank in
        // the path or a program of that name beside the game cannot change what runs.
        wchar_t system_folder[MAX_PATH];
        const UINT length = GetWindowsDirectoryW(system_folder, MAX_PATH);
        // Zero means failure, and a value of MAX_PATH or more is the size needed, with no usable
        // path in the buffer.
        if (length > 0 && length < MAX_PATH) {
            const std::wstring viewer = std::wstring(system_folder) + L"\\winhlp32.exe";
            std::wstring line = L"\"" + viewer + L"\" \"" + widen_cp932(path) + L"\"";
            STARTUPINFOW startup = {};
            startup.cb = sizeof startup;
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = SW_SHOWNORMAL;
            PROCESS_INFORMATION process = {};
            // The call may write into its command line, which is why a modifiable string is passed
            // and not a literal.
            if (CreateProcessW(viewer.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process)) {
                // Closing the handles does not end the viewer; it runs on by itself and nothing
                // waits for it.
                CloseHandle(process.hThread);
                CloseHandle(process.hProcess);
                return;
            }
        }
        // The help file exists but the viewer did not start, so the system's error is shown and
        // not the warning about a missing file.
        show_system_error();
        return;
    }
    char warning[PATH_NAME_SIZE + 64];
    format_bounded(warning, sizeof warning, "ヘルプファイル[%s]が見付かりません。", path);
    warning_box(warning);
    warning_box("代わりにオンラインヘルプを使用してください。");
}
