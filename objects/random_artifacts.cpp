// The random artifact builder's tables.
#include "objects/random_artifacts.h"

// Not yet: the per-artifact table, the monster power table and the class weights are
// not made, so there is nothing to free either.
void init_random_artifact_tables() {}

void free_random_artifact_tables() {}
