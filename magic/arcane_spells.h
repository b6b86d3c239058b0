// The spells of the magic books: what each of the 65 does when cast, and the info text
// the spell table shows for it.
#pragma once

#include <cstddef>

// Casts the arcane spell (0..64) at the character's level: 0 when the direction or item
// prompt it asks was cancelled (nothing happened), else non-zero.
int apply_arcane_spell(int spell);
// The spell's info text (its damage, range or duration) into out; empty for a spell
// without one.
void describe_arcane_spell(int spell, char *out, std::size_t size);
