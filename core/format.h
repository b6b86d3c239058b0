// The game's own formatter and its wrappers. A bad conversion spec never fails
// loudly: the whole result is empty. '^' in a spec capitalises an English result.
#pragma once

#include <cstdarg>
#include <cstddef>

// Formats into buffer (max bytes with the terminator); returns the bytes written.
// max 0 ends the program. The buffer is always terminated.
std::size_t vstrnfmt(char *buffer, std::size_t max, const char *format, va_list args);

std::size_t format_bounded(char *buffer, std::size_t max, const char *format, ...);

// Formats at buffer + *position when *position < max and advances *position.
void append_format_at(char *buffer, std::size_t max, std::size_t *position, const char *format, ...);

// The shared scratch buffer holding the result, valid until the next call.
char *format_to_scratch(const char *format, ...);
char *format_to_scratch_va(const char *format, va_list args);
void free_scratch_buffer();

void show_warning_format(const char *format, ...);
[[noreturn]] void terminate_program_format(const char *format, ...);
