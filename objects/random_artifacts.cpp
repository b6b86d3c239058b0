// The random artifact builder's tables.
#include "objects/random_artifacts.h"

#include "world/world_state.h"

// Not yet: the per-artifact table, the monster power table and the class weights are
// not made, so there is nothing to free either.
void init_random_artifact_tables() {}

void free_random_artifact_tables() {}

void wipe_artifact_slot(int artifact, bool include_quest_slot)
{
    if (!artifact_info || !game_limits || artifact <= 0 || artifact >= game_limits->artifact_count) return;
    const int quest_slot = game_limits->quest_artifact_index;
    if (artifact > quest_slot || (artifact == quest_slot && include_quest_slot)) {
        artifact_info[artifact] = artifact_entry{};
    }
}
