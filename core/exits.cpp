// The warning, quit and core exits of the program and the hooks through which a
// front end takes them over. Owns `service_hooks`.
#include "core/exits.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/core_state.h"

service_hooks_record service_hooks = {};

void show_warning(const char *text)
{
    if (service_hooks.warning_hook) {
        service_hooks.warning_hook(text);
        return;
    }
    const char *name = service_hooks.program_name ? service_hooks.program_name : "?";
    std::fprintf(stderr, "%s: %s\n", name, text ? text : "");
}

int exit_code_of(const char *text)
{
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<int>(value);
}

void terminate_program(const char *text)
{
    // The front end's handler shows the text, shuts down and exits. Should a hook
    // ever come back, the program still ends below rather than run on.
    if (service_hooks.quit_hook) service_hooks.quit_hook(text);

    if (!text) std::exit(0);
    if (text[0] == '-' || text[0] == '+') std::exit(exit_code_of(text));
    show_warning(text);
    std::exit(1);
}

void core(const char *text)
{
    if (service_hooks.core_hook) service_hooks.core_hook(text);

    if (text) show_warning(text);
    terminate_program("core() failed");
}
