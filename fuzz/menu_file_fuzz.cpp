// Fuzzes the command menu file with its conditions and includes: the input is a small
// file set (fuzz_support.h) whose first file, a.prf, is read as "menu.prf" is, the
// player's copy before the shipped one. Every label the menus then hold is read whole.
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "player/command_menu.h"
#include "records/pref_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    start_fuzzing();
    set_up_small_tables();
    reset_preferences();
    write_pref_file_set(data, size);
    try {
        load_command_menu_file("a.prf");
    } catch (const fuzz_quit &) {
        __builtin_trap();
    }
    volatile std::size_t sum = 0;
    for (int menu = 0; menu < COMMAND_MENU_COUNT; menu++)
        for (int entry = 0; entry < COMMAND_MENU_ENTRIES; entry++) {
            const char *label = menu_entry_label(menu, entry);
            if (label) sum = sum + std::strlen(label);
        }
    return 0;
}
