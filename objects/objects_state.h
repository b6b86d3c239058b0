// The global state of the objects subsystem, declared in one place. Each variable is
// defined in the unit that owns it; every other unit reads it through here.
#pragma once

#include <cstdint>

#include "objects/object_record.h"

// --- object list (objects/object_list.cpp) ---
// Every object lying on the level or carried by a monster of it: the "limits" file's
// object-list size of records, slot 0 never used; null until start-up makes it.
extern object_instance *object_list;
extern std::int16_t object_high_mark;    // one past the highest slot handed out since the last wipe; 1 when empty
extern std::int16_t object_live_count;   // slots holding an object
