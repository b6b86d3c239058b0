// The random artifact builder: its tables made at start-up and freed at shut-down.
// Only those two steps and the freeing of a player-made artifact's slot are here so far.
// Not yet: the builder itself, the monster power table and the class weights it reads.
#pragma once

// Makes the builder's tables (start-up).
void init_random_artifact_tables();

// Frees them (shut-down); nothing when they were never made.
void free_random_artifact_tables();

// Empties the record of a player-made artifact (an index above the quest artifact's),
// and the quest artifact's own slot when include_quest_slot is set; the artifacts of
// the data file keep their records.
void wipe_artifact_slot(int artifact, bool include_quest_slot);
