// The memory routines through which every allocation of the game passes. A failed
// allocation never returns to the caller: it ends the program through core().
#pragma once

#include <cstddef>

// Null for size 0; otherwise a block, or the program ends.
void *allocate_memory(std::size_t size);

// Nothing for null; returns null so that callers write p = release_memory(p).
void *release_memory(void *block);

// The out-of-memory hook's result when set, else core("Out of Memory!").
void *handle_out_of_memory(std::size_t size);

// A zeroed block of size bytes through allocate_memory (null for size 0).
void *allocate_zeroed_memory(std::size_t size);
