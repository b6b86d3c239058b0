// The random artifact builder: its tables made at start-up and freed at shut-down.
// Only those two steps are here so far. Not yet: the builder itself, the monster
// power table and the class weights it reads.
#pragma once

// Makes the builder's tables (start-up).
void init_random_artifact_tables();

// Frees them (shut-down); nothing when they were never made.
void free_random_artifact_tables();
