// The object information text: what an object is and does as far as the player knows,
// on its own screen. Only the screen's entry is here so far.
#pragma once

#include "objects/object_record.h"

// Shows what the player knows of the object on a screen of its own and waits for a key.
// Not yet: only its name is shown, with a note that the description is still to come.
void show_object_info_screen(const object_instance *object);
