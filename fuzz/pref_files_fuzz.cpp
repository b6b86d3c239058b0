// Fuzzes preference files with their conditions and includes: the input is a small file
// set (fuzz_support.h) whose first file, a.prf, is loaded as the game loads "pref.prf",
// its shipped copy first and then the player's. Includes may name any file of the set,
// themselves and each other.
#include <cstdint>

#include "fuzz_support.h"
#include "records/pref_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    start_fuzzing();
    set_up_small_tables();
    reset_preferences();
    write_pref_file_set(data, size);
    try {
        load_pref_file("a.prf");
    } catch (const fuzz_quit &) {
        // Nothing a preference line says may end the game.
        __builtin_trap();
    }
    return 0;
}
