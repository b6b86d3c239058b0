// The folders of the Windows program: the module's path, the settings file's path, the
// lib tree beside the executable with the folders the game needs, and the tests that
// end the program when one of them is missing.
#pragma once

// The module's path, the settings file beside it and the lib tree with its folders;
// ends the program when a required folder or "news.txt" is missing.
void set_up_paths();

// True when the path names an existing file that is not a folder.
bool test_file_exists(const char *path);
// True when the path names an existing folder; a trailing '\' is ignored.
bool test_folder_exists(const char *path);
// End the program with "必要なファイル[%s]が見あたりません。" or
// "必要なディレクトリ[%s]が見あたりません。" when the path is missing.
void require_file(const char *path);
void require_folder(const char *path);
