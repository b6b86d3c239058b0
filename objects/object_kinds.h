// Object kinds and what the player knows of them: making an object of a kind, finding a
// kind by its class and sub-kind, and marking kinds aware or tried and objects known.
#pragma once

#include "objects/object_record.h"

// The lowest kind index from 1 up with that class and sub-kind; when there is none,
// "アイテムがない (%d,%d)" with the two numbers, and 0.
int find_kind_by_tval_sval(int tval, int sval);
// The same without a message: for callers to whom a missing kind is no fault.
int find_kind_silently(int tval, int sval);

// Clears the object, then gives it the kind's class, sub-kind, pval, weight, bonuses,
// armour and damage dice with a count of 1; a kind worth nothing makes it broken, a
// lightly cursed kind cursed, a perfectly balanced kind balanced. A kind outside the
// table leaves the object cleared.
void init_object_from_kind(object_instance *object, int kind);

// A feeling the object carried is forgotten, it is no longer taken for empty, and its
// bonuses and charges are known.
void mark_object_known(object_instance *object);

// The player knows what the object's kind is; when that makes a kind set to squelch
// squelchable, its objects on the level go to the ends of their piles.
void mark_kind_aware(const object_instance *object);

// The player has used an object of the kind without learning what it is.
void mark_kind_tried(const object_instance *object);
