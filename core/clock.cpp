// The clock service (core/clock.h): the one place that asks the platform for the time.
#include "core/clock.h"

#include <ctime>

#include "core/core_state.h"

std::int64_t read_clock_seconds()
{
    if (service_hooks.clock_hook) return service_hooks.clock_hook();
    return static_cast<std::int64_t>(std::time(nullptr));
}

void format_clock_date(char *buffer, std::size_t size, const char *format)
{
    if (!buffer || size == 0) return;
    buffer[0] = '\0';
    const std::time_t now = static_cast<std::time_t>(read_clock_seconds());
    if (const std::tm *local = std::localtime(&now)) {
        if (std::strftime(buffer, size, format, local) == 0) buffer[0] = '\0';
    }
}
