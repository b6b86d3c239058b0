// The global state of the records subsystem that more than one of its units reads,
// declared in one place. Each variable is defined in the unit named in its section.
#pragma once

#include <cstdint>

#include "core/types.h"

// --- the savefile (records/savefile_writer.cpp, records/savefile_reader.cpp) ---
// The savefile header's counters: the characters that have played on this savefile, the
// saves made of it and the time (seconds since 1970) of the last one.
struct savefile_header_record {
    std::uint16_t lives;
    std::uint16_t save_count;
    std::uint32_t save_time;
};
extern savefile_header_record savefile_header;
// The version of the savefile last loaded (major, minor, patch, extra); this game's own
// until a file is read.
extern byte loaded_savefile_version[4];
// The settings file's Fiddle start flag (set by the front end): a note after each block
// of a savefile that is loaded.
extern byte start_fiddle;

// --- scores and the death screens (records/scores.cpp, records/death_screens.cpp) ---
// The open score file, negative while closed.
extern int score_file_descriptor;
// Where the dead character's record went into the score file (0 the best), -1 when none.
extern int score_rank;
// When the character died (seconds since 1970), for its score record and its tombstone.
extern std::int64_t death_time;
