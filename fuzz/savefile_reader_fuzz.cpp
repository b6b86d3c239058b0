// Fuzzes the savefile reader: the input is a whole savefile, its first four bytes the
// version. Whatever it holds, the reader must refuse it or load it without reading
// outside the tables, the level or the file.
#include <cstdint>
#include <cstring>

#include "fuzz_game_world.h"
#include "records/records_state.h"
#include "records/savefile_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz_world::start_game_once();
    fuzz_world::wipe_world();
    if (size < 4) return 0;
    std::memcpy(loaded_savefile_version, data, sizeof loaded_savefile_version);
    read_save_contents(data, size);
    return 0;
}
