// The prayers of the prayer books: what each of the 65 does when recited, and the info
// text the spell table shows for it.
#pragma once

#include <cstddef>

// Recites the divine spell (0..64) at the character's level: 0 when the direction or
// item prompt it asks was cancelled (nothing happened), else non-zero.
int apply_divine_spell(int spell);
// The prayer's info text (its damage, healing, range or duration) into out; empty for a
// prayer without one.
void describe_divine_spell(int spell, char *out, std::size_t size);
