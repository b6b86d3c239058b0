// The random artifact builder's tables.
#include "objects/random_artifacts.h"

#include "data/data_state.h"
#include "objects/object_creation.h"
#include "world/generate.h"

// Not yet: the per-artifact table, the monster power table and the class weights are
// not made, so there is nothing to free either.
void init_random_artifact_tables() {}

void free_random_artifact_tables() {}

void generate_random_artifacts(std::uint32_t seed, bool rebuild)
{
    (void)seed;
    (void)rebuild;
}

void wipe_artifact_slot(int artifact, bool include_quest_slot)
{
    if (!artifact_info || !game_limits || artifact <= 0 || artifact >= game_limits->artifact_count) return;
    const int quest_slot = game_limits->quest_artifact_index;
    if (artifact > quest_slot || (artifact == quest_slot && include_quest_slot)) {
        artifact_info[artifact] = artifact_entry{};
    }
}

bool test_artifact_base_tval(const object_instance *object) { return is_artifact_tval(object->tval); }

bool create_artifact_from_object(object_instance *object, int power, bool ask_name)
{
    (void)object;
    (void)power;
    (void)ask_name;
    return false;
}

bool apply_quest_artifact(object_instance *object)
{
    if (!artifact_info || !game_limits) return false;
    const int slot = game_limits->quest_artifact_index;
    // name1 is a byte: a quest slot beyond it could never be named by an object.
    if (slot <= 0 || slot >= game_limits->artifact_count || slot > 255) return false;
    artifact_entry &artifact = artifact_info[slot];
    if (artifact.tval == 0 && artifact.sval == 0) return false;
    const int kind = find_kind_by_tval_sval(artifact.tval, artifact.sval);
    if (kind == 0) return false;
    init_object_from_kind(object, kind);
    artifact.created = 1;
    object->name1 = static_cast<byte>(slot);
    init_object_from_artifact(object, slot);
    mark_kind_aware(object);
    mark_object_known(object);
    object->ident |= IDENT_FULLY_KNOWN | IDENT_QUEST_ITEM;
    level_is_special = true;
    return true;
}
