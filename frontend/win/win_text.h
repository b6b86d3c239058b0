// Text between the game (CP932 bytes) and Windows (UTF-16): conversions, and the
// message boxes (warnings, the system's errors) shown with the wide calls, so that Japanese shows right
// whatever code page the system runs with.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// CP932 bytes as UTF-16; a byte that is no character becomes U+30FB.
std::wstring widen_cp932(const char *text, int length = -1);

// UTF-16 as CP932 bytes: false (buffer emptied) when a character has no CP932 form
// or the result does not fit.
bool narrow_to_cp932(const wchar_t *text, char *buffer, std::size_t size);

// A modal box over the main window (when it exists) with the CP932 texts; returns
// what MessageBox returns. The text also goes to the debug output, where a debugger
// (or Wine with WINEDEBUG=+debugstr) shows it.
int show_message_box(const char *title, const char *text, UINT flags);

// A box titled "警告！" with the text; null shows nothing.
void warning_box(const char *text);

// A box titled "Error" with the system's text for the last error.
void show_system_error();
