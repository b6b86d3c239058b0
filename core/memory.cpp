// The allocation routines every block of the game passes through. A failed
// allocation ends the program, so callers never test for null.
#include "core/memory.h"

#include <cstdlib>
#include <cstring>

#include "core/core_state.h"

void *allocate_memory(std::size_t size)
{
    if (size == 0) return nullptr;
    void *block = service_hooks.allocate_hook ? service_hooks.allocate_hook(size) : std::malloc(size);
    if (!block) return handle_out_of_memory(size);
    return block;
}

void *release_memory(void *block)
{
    if (!block) return nullptr;
    if (service_hooks.release_hook) {
        service_hooks.release_hook(block);
    } else {
        std::free(block);
    }
    return nullptr;
}

void *handle_out_of_memory(std::size_t size)
{
    // A hook that cannot find memory either must not hand a null block back to a
    // caller that never checks for one.
    if (service_hooks.out_of_memory_hook) {
        void *block = service_hooks.out_of_memory_hook(size);
        if (block) return block;
    }
    core("Out of Memory!");
}

void *allocate_zeroed_memory(std::size_t size)
{
    void *block = allocate_memory(size);
    if (block) std::memset(block, 0, size);
    return block;
}
