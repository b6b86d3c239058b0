// The random artifact builder: its tables made at start-up and freed at shut-down.
// Only those two steps, the freeing of a player-made artifact's slot, the class test and
// the placing of the quest artifact are here so far. Not yet: the builder itself, the
// monster power table and the class weights it reads.
#pragma once

#include <cstdint>

#include "objects/object_record.h"

// Makes the builder's tables (start-up).
void init_random_artifact_tables();

// Makes the random artifacts of this game from the seed (rebuild: from scratch).
// Not yet: none are made.
void generate_random_artifacts(std::uint32_t seed, bool rebuild);

// Frees them (shut-down); nothing when they were never made.
void free_random_artifact_tables();

// Empties the record of a player-made artifact (an index above the quest artifact's),
// and the quest artifact's own slot when include_quest_slot is set; the artifacts of
// the data file keep their records.
void wipe_artifact_slot(int artifact, bool include_quest_slot);

// Whether the object's class may become an artifact (launchers, diggers, melee weapons,
// body wear).
bool test_artifact_base_tval(const object_instance *object);

// Makes the object a new random artifact of about that power (asking the player for its
// name with ask_name). Not yet: no random artifact can be made, so false.
bool create_artifact_from_object(object_instance *object, int power, bool ask_name);

// Makes the object the guild's vault-quest artifact (the quest slot): made of its kind,
// marked made, known in full and marked as the quest item; the level becomes special.
// false while the quest slot is empty or its kind is missing.
bool apply_quest_artifact(object_instance *object);
