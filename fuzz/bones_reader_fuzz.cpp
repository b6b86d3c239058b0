// Fuzzes the bones files: the input is a bones file, read as such and then made into
// the ghost of a template race, whose name and numbers come from it.
#include <cstdint>
#include <cstdio>

#include "data/flag_bits.h"
#include "fuzz_game_world.h"
#include "records/bones_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz_world::start_game_once();
    fuzz_world::wipe_world();
    char path[PATH_NAME_SIZE];
    if (!make_bone_file_path(path, sizeof path, 1)) return 0;
    std::FILE *file = std::fopen(path, "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    bone_record bones;
    read_bone_file(1, &bones);
    // The last race stands in for a ghost template; its record is made anew each run.
    const int race = game_limits->monster_count - 1;
    static monster_entry template_race = monster_info[race];
    monster_info[race] = template_race;
    monster_info[race].flags[1] |= RF2_PLAYER_GHOST;
    monster_info[race].flags[0] &= ~(RF1_MALE | RF1_FEMALE);
    ghost_bone_number = 1;
    load_player_ghost(race, true);
    // A repaired ghost was copied to a free number: the next run starts without it.
    for (int n = 1; n <= BONE_WRITTEN_LIMIT; n++) {
        if (make_bone_file_path(path, sizeof path, n)) std::remove(path);
    }
    return 0;
}
