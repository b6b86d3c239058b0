// The town's stores: their storage.
#include "objects/stores.h"

// Not yet: without the store record there is no storage to make or free.
void allocate_stores() {}

void free_stores() {}

void reset_store(int store) { (void)store; }

void turn_over_store(int store) { (void)store; }
