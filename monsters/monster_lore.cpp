// What the player has learnt of each monster kind: its storage.
#include "monsters/monster_lore.h"

#include "core/memory.h"
#include "world/runner_standins.h"   // the memory record and its table, until they move here
#include "world/world_state.h"

void allocate_monster_memory()
{
    free_monster_memory();
    monster_memory_table =
        static_cast<monster_memory *>(allocate_zeroed_memory(monster_header.record_count * sizeof(monster_memory)));
}

void free_monster_memory()
{
    monster_memory_table = static_cast<monster_memory *>(release_memory(monster_memory_table));
}
