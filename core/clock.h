// The clock: the time now, read through service_hooks.clock_hook when a front end or a
// test sets one, else from the standard library. Nothing else in the game reads time.
#pragma once

#include <cstddef>
#include <cstdint>

// Seconds since 1970 (UTC) now.
std::int64_t read_clock_seconds();

// The local date and time now in the strftime format, into buffer of size bytes; ""
// when the clock cannot be turned into a local date.
void format_clock_date(char *buffer, std::size_t size, const char *format);
