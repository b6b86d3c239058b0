// The program's warning, quit and core exits, and the service hooks by which a front end
// takes them over (and the memory and the clock, core/memory.h and core/clock.h). Every
// fatal ending of the game passes through here.
#pragma once

#include <cstddef>
#include <cstdint>

struct service_hooks_record {
    const char *program_name;                 // shown by show_warning without a warning hook
    void (*warning_hook)(const char *text);   // a front end's warning box
    void (*quit_hook)(const char *text);      // the front end's quit handler; does not return
    void (*core_hook)(const char *text);      // the same handler as quit, in the front ends
    void *(*out_of_memory_hook)(std::size_t size);
    void *(*allocate_hook)(std::size_t size);
    void (*release_hook)(void *block);
    std::int64_t (*clock_hook)();             // seconds since 1970 now; null: the standard clock
};

// Writes "%s: %s\n" (program name, text) to standard error unless a warning hook is set.
void show_warning(const char *text);

// The exit code a "-n" or "+n" text spells. Numbers beyond an int are clamped, so that
// a bad text still gives a failing code rather than undefined behaviour.
int exit_code_of(const char *text);

// Ends the program. Without a quit hook: null exits 0, "-n"/"+n" exits n, any other
// text is shown as a warning and exits 1.
[[noreturn]] void terminate_program(const char *text);

// An unrecoverable internal failure: the core hook, else a warning and terminate.
[[noreturn]] void core(const char *text);
