// CP932 and UTF-16, message boxes and window titles.
#include "frontend/win/win_text.h"

#include "frontend/win/win_state.h"

namespace {

constexpr UINT CP932_CODE_PAGE = 932;

}  // namespace

std::wstring widen_cp932(const char *text, int length)
{
    // A negative length means up to the terminator. Null and empty input stop here, because
    // MultiByteToWideChar treats a length of 0 as an error.
    if (!text || length == 0 || (length < 0 && !*text)) return std::wstring();
    // The first call only measures, the second fills a string of exactly that size.
    const int needed = MultiByteToWideChar(CP932_CODE_PAGE, 0, text, length, nullptr, 0);
    if (needed <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP932_CODE_PAGE, 0, text, length, &wide[0], needed);
    // With a negative length the count includes the terminator: "ab" measures 3, and dropping the
    // last character leaves 2.
    if (length < 0 && !wide.empty() && wide.back() == L'\0') wide.pop_back();
    return wide;
}

bool narrow_to_cp932(const wchar_t *text, char *buffer, std::size_t size)
{
    if (size == 0) return false;
    buffer[0] = '\0';
    BOOL lost = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a character missing from CP932 could turn into a similar one
    // without setting the lost flag. A buffer that is too small gives 0.
    const int written = WideCharToMultiByte(CP932_CODE_PAGE, WC_NO_BEST_FIT_CHARS, text, -1, buffer,
                                            static_cast<int>(size), nullptr, &lost);
    if (written <= 0 || lost) {
        buffer[0] = '\0';
        return false;
    }
    return true;
}

int show_message_box(const char *title, const char *text, UINT flags)
{
    const std::wstring wide_title = widen_cp932(title);
    const std::wstring wide_text = widen_cp932(text);
    OutputDebugStringW((wide_title + L": " + wide_text + L"\n").c_str());
    HWND owner = window_records[0].window_handle;
    return MessageBoxW(owner, wide_text.c_str(), wide_title.c_str(), flags);
}

void warning_box(const char *text)
{
    if (text) show_message_box("警告！", text, MB_OK | MB_ICONEXCLAMATION);
}

void show_system_error()
{
    wchar_t *text = nullptr;
    // Read before the next system call, which could replace the error code.
    const DWORD error = GetLastError();
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is really the address of a pointer.
    // The system allocates the text, and LocalFree has to release it; on failure the pointer stays
    // null and "?" is shown.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    MessageBoxW(window_records[0].window_handle, text ? text : L"?", L"Error", MB_OK | MB_ICONEXCLAMATION);
    if (text) LocalFree(text);
}
