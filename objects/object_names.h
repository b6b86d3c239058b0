// Object names as the player sees them: the kind's name with count, flavour, bonuses and
// inscription, by mode 0 (base name) to 3 (everything). Only the entry exists so far.
#pragma once

#include <cstddef>

#include "objects/object_list.h"

// Writes the object's name into buffer (size bytes, never splitting a Shift-JIS pair).
void format_object_name(char *buffer, std::size_t size, const object_instance *object, bool with_count, int mode);

// The name of a kind without any object (what a disguised monster shows). Not yet: only
// the kind's own name, as format_object_name gives it.
void format_kind_name(char *buffer, std::size_t size, int kind);
