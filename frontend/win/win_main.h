// The Windows program's entry point and its last step: the window classes, the folder
// checks, the settings file read and written back, the savefile of the command line,
// and the warning and quit handlers that the core's exits call.
#pragma once

#include <windows.h>

// The program (WinMain calls it); ends only through terminate_program.
[[noreturn]] void win_main(HINSTANCE instance, HINSTANCE previous, const char *command_line, int show);

// True when the path names an existing file that is not a folder.
bool test_file_exists(const char *path);
// True when the path names an existing folder; a trailing '\' is ignored.
bool test_folder_exists(const char *path);
// End the program with "必要なファイル[%s]が見あたりません。" or
// "必要なディレクトリ[%s]が見あたりません。" when the path is missing.
void require_file(const char *path);
void require_folder(const char *path);

// The settings file into the globals and the window records (called while the windows
// are set up), and the kept keys back into it.
void read_settings();
void write_settings();

// A box titled "Error" with the system's text for the last error.
void show_system_error();

// A box titled "警告！" with the text; null shows nothing.
void warning_box(const char *text);
