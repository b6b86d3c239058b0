// What the fuzz targets share: a quiet headless screen, quits that unwind instead of
// ending the run, a scratch lib tree in memory (/dev/shm where it exists) for the
// readers that open files by name, inputs cut into the files of a small file set, and
// the small data tables the parsers and preference lines check against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/data_records.h"

// Thrown by the quit hook: a reader ended the program, as it may on a broken data file.
struct fuzz_quit {};

// Sets up the screen, the hooks and the scratch lib tree once; later calls do nothing.
void start_fuzzing();

// The scratch lib tree, ending in a separator, and a path below it ("pref/a.prf").
const std::string &scratch_lib();
std::string scratch_path(const std::string &relative);

// Writes the bytes to the file below the scratch lib tree; an empty relative name does
// nothing. remove_scratch_file takes it away again (a missing file is no error).
void write_scratch_file(const std::string &relative, const std::uint8_t *bytes, std::size_t n);
void write_scratch_file(const std::string &relative, const std::string &bytes);
void remove_scratch_file(const std::string &relative);

// The input cut at every zero byte into at most max_pieces pieces (the last takes the rest).
std::vector<std::string> split_input(const std::uint8_t *data, std::size_t size, std::size_t max_pieces);

// Small limits and tables the data parsers and preference lines check against, set anew
// for each input: game_limits, monster_info and the other table pointers point at them.
void set_up_small_tables();

// The small limits' block sizes.
constexpr std::uint32_t FUZZ_BLOCK_SIZE = 2048;

// Everything a preference or menu file may have set, back as it was at the start: the
// macros, keymaps, triggers, options, colours, visuals, squelch settings,
// autoinscriptions and command menus.
void reset_preferences();

// The file set of a preference load: each piece of the input becomes one of the files
// a.prf, b.prf, c.prf, d.prf, first in the pref folder and then in the user folder
// (eight pieces at most); a file without a piece is taken away.
void write_pref_file_set(const std::uint8_t *data, std::size_t size);
