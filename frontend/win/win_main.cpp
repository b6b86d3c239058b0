// The Windows program from WinMain to ExitProcess: the two window classes, the early
// and final quit handlers, the folders, the settings file and the windows set up, the
// game's start-up, the command line's savefile or the message loop until the menu
// starts a game, and the clean-up of every ending.
#include "frontend/win/win_main.h"

#include <cstdlib>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/format.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "frontend/win/win_colours.h"
#include "frontend/win/win_command_line.h"
#include "frontend/win/win_display.h"
#include "frontend/win/win_keys.h"
#include "frontend/win/win_paths.h"
#include "frontend/win/win_settings_file.h"
#include "frontend/win/win_sound.h"
#include "frontend/win/win_state.h"
#include "frontend/win/win_text.h"
#include "frontend/win/win_windows.h"
#include "records/pref_conditions.h"
#include "game/cleanup.h"
#include "data/data_folders.h"
#include "data/data_state.h"
#include "game/game_runner.h"
#include "game/startup.h"
#include "world/world_state.h"

namespace {

const wchar_t *const MAIN_CLASS_NAME = L"GRIMDEL";
const wchar_t *const SUB_CLASS_NAME = L"GrmList";
const wchar_t *const RESOURCE_NAME = L"GRIMDEL";
constexpr UINT CLASS_STYLE = CS_CLASSDC;   // one drawing context shared by every window
constexpr int WINDOW_EXTRA_BYTES = sizeof(LONG_PTR);   // the window's record
constexpr int EXIT_MAIN_CLASS_FAILED = 1;
constexpr int EXIT_SUB_CLASS_FAILED = 2;

HICON program_icon;

// The exit code of an ending: 0 without a text, the number of a "-n" or "+n" text,
// 1 for any other text (a failure is never reported as success).
int exit_code_of(const char *text)
{
    if (!text) return 0;
    if (text[0] != '-' && text[0] != '+') return 1;
    return std::atoi(text);
}

bool is_exit_code_text(const char *text) { return text && (text[0] == '-' || text[0] == '+'); }

void show_error_box(const char *text)
{
    if (text && text[0] && !is_exit_code_text(text)) show_message_box("エラー！", text, MB_OK | MB_ICONEXCLAMATION);
}

// Until the windows exist: show the text and leave.
[[noreturn]] void quit_before_windows(const char *text)
{
    static bool quitting;
    if (!quitting) {
        quitting = true;
        show_error_box(text);
        UnregisterClassW(SUB_CLASS_NAME, program_instance);
        UnregisterClassW(MAIN_CLASS_NAME, program_instance);
    }
    ExitProcess(static_cast<UINT>(exit_code_of(text)));
}

// Every ending once the windows exist: the settings are saved and everything is freed.
// A failure during the clean-up comes back here, and then only leaves.
[[noreturn]] void quit_and_clean_up(const char *text)
{
    static bool quitting;
    if (quitting) ExitProcess(static_cast<UINT>(exit_code_of(text) ? exit_code_of(text) : 1));
    quitting = true;

    show_error_box(text);
    write_settings();
    destroy_windows();
    release_display_objects();
    free_sound_table();
    UnregisterClassW(SUB_CLASS_NAME, program_instance);
    UnregisterClassW(MAIN_CLASS_NAME, program_instance);
    cleanup_game_data();
    ExitProcess(static_cast<UINT>(exit_code_of(text)));
}

bool register_window_class(const wchar_t *name, WNDPROC procedure, const wchar_t *menu)
{
    WNDCLASSW c = {};
    c.style = CLASS_STYLE;
    c.lpfnWndProc = procedure;
    c.cbWndExtra = WINDOW_EXTRA_BYTES;
    c.hInstance = program_instance;
    c.hIcon = program_icon;
    c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));   // the arrow
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    c.lpszMenuName = menu;
    c.lpszClassName = name;
    return RegisterClassW(&c) != 0;
}

void read_screen_capabilities()
{
    HDC screen = GetDC(nullptr);
    screen_has_16_colours = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES) == 4;
    screen_has_palette = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
    ReleaseDC(nullptr, screen);
}

void play_command_line_savefile(const char *command_line)
{
    const command_line_savefile found = find_command_line_savefile(command_line, savefile_path, sizeof savefile_path);
    if (found == command_line_empty) return;
    if (found == command_line_too_long) {
        terminate_program(format_to_scratch("必要なファイル[%s]が見あたりません。", command_line));
    }
    require_file(savefile_path);
    game_in_progress = 1;
    select_terminal(&window_records[0].term);
    refresh_terminal();
    play_game(false);
    terminate_program(nullptr);
}

}  // namespace

void win_main(HINSTANCE instance, HINSTANCE previous, const char *command_line, int)
{
    program_instance = instance;
    program_icon = LoadIconW(instance, RESOURCE_NAME);
    if (!previous) {
        if (!register_window_class(MAIN_CLASS_NAME, main_window_procedure, RESOURCE_NAME)) {
            ExitProcess(EXIT_MAIN_CLASS_FAILED);
        }
        if (!register_window_class(SUB_CLASS_NAME, sub_window_procedure, nullptr)) ExitProcess(EXIT_SUB_CLASS_FAILED);
    }

    service_hooks.warning_hook = warning_box;
    service_hooks.quit_hook = quit_before_windows;
    service_hooks.core_hook = quit_before_windows;

    set_up_paths();
    mark_special_keys();
    read_screen_capabilities();
    copy_vga_map_to_color_table();
    compute_window_colours();

    set_up_windows();
    if (wallpaper_on) load_wallpaper();

    service_hooks.quit_hook = quit_and_clean_up;
    service_hooks.core_hook = quit_and_clean_up;
    system_name = "win";

    init_game_data();
    front_end_ready = 1;

    play_command_line_savefile(command_line);

    select_terminal(&window_records[0].term);
    draw_text("[ファイル] メニューの [新規] または [開く] を選択してください。", 23, 8);
    refresh_terminal();

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    terminate_program(nullptr);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show)
{
    win_main(instance, previous, command_line, show);
}
