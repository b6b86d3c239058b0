// The Windows program from WinMain to ExitProcess: the two window classes, the early
// and final warning and quit handlers, the lib tree beside the executable, the
// settings file, the windows, the game's start-up, the command line's savefile or the
// message loop until the menu starts a game, and the clean-up of every ending.
#include "frontend/win/win_main.h"

#include <cstdlib>
#include <cstring>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/files.h"
#include "core/format.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "frontend/win/win_colours.h"
#include "frontend/win/win_command_line.h"
#include "frontend/win/win_display.h"
#include "frontend/win/win_keys.h"
#include "frontend/win/win_sound.h"
#include "frontend/win/win_state.h"
#include "frontend/win/win_text.h"
#include "frontend/win/win_windows.h"
#include "records/pref_conditions.h"
#include "game/cleanup.h"
#include "data/data_folders.h"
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

// Where the last character of the path starts; a '\' that ends a pair is no separator.
const char *last_character(const char *path)
{
    const char *last = nullptr;
    for (const char *p = path; *p; p += sjis_char_length(p)) last = p;
    return last;
}

// The folder part of the path, ending in its last separator; empty when it has none.
void take_folder_part(const char *path, char *folder, std::size_t size)
{
    const char *after = path;
    for (const char *p = path; *p; p += sjis_char_length(p)) {
        if (*p == '\\' || *p == '/') after = p + 1;
    }
    const std::size_t length = static_cast<std::size_t>(after - path);
    if (length >= size) {
        folder[0] = '\0';
        return;
    }
    std::memcpy(folder, path, length);
    folder[length] = '\0';
}

void require_sub_folder(const char *folder, const char *name, char *path, std::size_t size, bool required)
{
    if (join_path(path, size, folder, name) != 0) require_folder(folder);
    if (required) require_folder(path);
}

// The module's path, the settings file beside it and the lib tree with its folders.
void set_up_paths()
{
    const DWORD length = GetModuleFileNameA(nullptr, program_path, sizeof program_path);
    // A name cut to fit the buffer is no path to go on with, nor is one too short
    // to carry an extension.
    if (length == 0 || length >= sizeof program_path) {
        program_path[0] = '\0';
        show_system_error();
        terminate_program("+1");
    }
    program_path[length] = '\0';
    service_hooks.program_name = program_path;
    if (length < 5) terminate_program(format_to_scratch("必要なディレクトリ[%s]が見あたりません。", program_path));

    copy_string_bounded(settings_file_path, program_path, sizeof settings_file_path);
    std::memcpy(settings_file_path + length - 4, ".INI", 5);

    char lib[PATH_NAME_SIZE];
    take_folder_part(program_path, lib, sizeof lib);
    if (append_string_bounded(lib, "lib\\", sizeof lib) >= sizeof lib) {
        terminate_program(format_to_scratch("必要なディレクトリ[%s]が見あたりません。", program_path));
    }
    require_folder(lib);
    if (!set_data_folders(lib)) terminate_program(format_to_scratch("必要なディレクトリ[%s]が見あたりません。", lib));

    const char *folders[] = {apex_folder, bone_folder, data_folder, edit_folder, file_folder, help_folder,
                             info_folder, pref_folder, save_folder, user_folder, xtra_folder};
    for (const char *folder : folders) require_folder(folder);

    char news[PATH_NAME_SIZE];
    require_sub_folder(file_folder, "news.txt", news, sizeof news, false);
    require_file(news);

    require_sub_folder(xtra_folder, "graf", graf_folder, sizeof graf_folder, true);
    require_sub_folder(xtra_folder, "sound", sound_folder, sizeof sound_folder, true);
    require_sub_folder(xtra_folder, "help", winhelp_folder, sizeof winhelp_folder, false);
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

void copy_window_settings(const window_settings &w, window_record *r)
{
    r->visible = w.visible;
    r->maximized = w.maximized;
    r->bizarre = w.bizarre;
    copy_string_bounded(r->font_name, w.font_name, sizeof r->font_name);
    r->logfont.lfWidth = w.font_width;
    r->logfont.lfHeight = w.font_height;
    r->logfont.lfWeight = w.font_weight;
    r->cell_width = w.cell_width;
    r->cell_height = w.cell_height;
    r->cols = static_cast<byte>(w.columns);
    r->rows = static_cast<byte>(w.rows);
    r->pos_x = w.pos_x;
    r->pos_y = w.pos_y;
}

// The window as the settings file keeps it: the normal (restored) position, and
// maximised however Windows reports it.
void take_window_settings(const window_record &r, window_settings *w)
{
    w->visible = r.visible;
    w->bizarre = r.bizarre;
    copy_string_bounded(w->font_name, r.font_name, sizeof w->font_name);
    w->font_width = r.logfont.lfWidth;
    w->font_height = r.logfont.lfHeight;
    w->font_weight = r.logfont.lfWeight;
    w->cell_width = r.cell_width;
    w->cell_height = r.cell_height;
    w->columns = r.cols;
    w->rows = r.rows;
    w->pos_x = r.pos_x;
    w->pos_y = r.pos_y;
    w->maximized = r.maximized;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (r.window_handle && GetWindowPlacement(r.window_handle, &placement)) {
        w->pos_x = placement.rcNormalPosition.left;
        w->pos_y = placement.rcNormalPosition.top;
        w->maximized = IsZoomed(r.window_handle) || placement.showCmd == SW_SHOWMAXIMIZED ||
                       (placement.flags & WPF_RESTORETOMAXIMIZED);
    }
}

}  // namespace

bool test_file_exists(const char *path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool test_folder_exists(const char *path)
{
    char folder[PATH_NAME_SIZE];
    if (copy_string_bounded(folder, path, sizeof folder) >= sizeof folder) return false;
    const char *last = last_character(folder);
    if (last && *last == '\\' && last > folder) folder[last - folder] = '\0';
    const DWORD attributes = GetFileAttributesA(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void require_file(const char *path)
{
    if (!test_file_exists(path)) terminate_program(format_to_scratch("必要なファイル[%s]が見あたりません。", path));
}

void require_folder(const char *path)
{
    if (!test_folder_exists(path)) terminate_program(format_to_scratch("必要なディレクトリ[%s]が見あたりません。", path));
}

void read_settings()
{
    front_end_settings s;
    set_default_settings(&s, graf_folder);
    ini_document doc;
    // A settings file that cannot be read leaves the defaults; it is written anew at the end.
    read_ini_file(settings_file_path, &doc);
    read_settings_document(doc, &s);

    graphics_mode_requested = s.graphics;
    big_tile_mode = s.big_tile;
    sound_requested = s.sound;
    start_fiddle = s.fiddle;
    start_wizard = s.wizard;
    force_roguelike_keyset = s.force_roguelike;
    force_standard_keyset = s.force_original;
    gamma_setting = s.gamma;
    show_backslash_mirrored = s.show_backslash;
    wallpaper_on = s.background;
    copy_string_bounded(wallpaper_path, s.background_bitmap, sizeof wallpaper_path);
    for (int i = 0; i < WIN_WINDOW_COUNT; i++) copy_window_settings(s.windows[i], &window_records[i]);
}

void write_settings()
{
    if (!settings_file_path[0]) return;
    front_end_settings s;
    set_default_settings(&s, graf_folder);
    s.graphics = graphics_mode_requested;
    s.big_tile = big_tile_mode;
    s.sound = sound_requested;
    s.show_backslash = show_backslash_mirrored;
    s.background = wallpaper_on;
    copy_string_bounded(s.background_bitmap, wallpaper_path, sizeof s.background_bitmap);
    bool exists[WIN_WINDOW_COUNT];
    for (int i = 0; i < WIN_WINDOW_COUNT; i++) {
        exists[i] = window_records[i].window_handle != nullptr;
        if (exists[i]) take_window_settings(window_records[i], &s.windows[i]);
    }
    ini_document doc;
    read_ini_file(settings_file_path, &doc);
    write_settings_document(&doc, s, exists);
    write_ini_file(settings_file_path, doc);
}

void show_system_error()
{
    wchar_t *text = nullptr;
    const DWORD error = GetLastError();
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    MessageBoxW(window_records[0].window_handle, text ? text : L"?", L"Error", MB_OK | MB_ICONEXCLAMATION);
    if (text) LocalFree(text);
}

void warning_box(const char *text)
{
    if (text) show_message_box("警告！", text, MB_OK | MB_ICONEXCLAMATION);
}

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
