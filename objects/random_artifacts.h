// The random artifact builder: rebuilding every standard artifact from the game's seed
// with new names and abilities, making an artifact of a given object on demand, the
// guild's vault-quest artifact, and freeing player-made artifact slots. Owns the
// record of each standard artifact's power that a rebuild aims at.
#pragma once

#include <cstdint>

#include "data/data_records.h"
#include "objects/object_record.h"

// A player may name an artifact with up to this many bytes: with its quotes it still
// fits the 30-byte name field.
constexpr int ARTIFACT_TYPED_NAME_SIZE = 27;

// Start-up: the builder's tables, the monster power table and the class weights, and
// a copy of the data file's standard artifacts that every rebuild starts from. A word
// list that cannot make a name ends the program.
void init_random_artifact_tables();
// Shut-down; nothing when they were never made.
void free_random_artifact_tables();

// With rebuild, every standard artifact gets a new name and new abilities of about its
// old power (normal ones also a new base object), all from the seed on the quick
// stream: the same seed makes the same artifacts. The random generator is left as it was.
void generate_random_artifacts(std::uint32_t seed, bool rebuild);

// Makes the object a new artifact of about that power in the first free player-made
// slot (an object without a kind first gets one). With ask_name the player may name it.
// false, with nothing changed, when no slot is free or its class cannot be an artifact.
bool create_artifact_from_object(object_instance *object, int power, bool ask_name);

// Makes the guild's vault-quest artifact for a quest at that level: a new kind and name
// in the quest slot, no abilities.
void make_quest_artifact(int level);

// Makes the object the guild's vault-quest artifact (the quest slot): made of its kind,
// marked made, known in full and marked as the quest item; the level becomes special.
// false while the quest slot is empty or its kind is missing.
bool apply_quest_artifact(object_instance *object);

// Empties the record of a player-made artifact (an index above the quest artifact's),
// and the quest artifact's own slot when include_quest_slot is set; the artifacts of
// the data file keep their records.
void wipe_artifact_slot(int artifact, bool include_quest_slot);

// Whether the object's class may become an artifact (launchers, diggers, melee weapons,
// body wear).
bool test_artifact_base_tval(const object_instance *object);

// Gives the record the English name and its Japanese form, each cut on a character
// boundary to fit its field.
void set_artifact_names(artifact_entry &artifact, const char *english);
