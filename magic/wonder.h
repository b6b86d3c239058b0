// Wonder: one effect picked at random from a range that grows with the character's
// level, from cloning the target to smiting everything in view.
#pragma once

// Rolls rand(100) + level / 5 and casts that roll's effect in the direction (5: at the
// target).
void cast_wonder(int direction);
// The effect of one roll: below 100 a spell of the monster-charming, bolt, ball and
// drain kinds; 100 and up, the rarest and strongest.
void cast_wonder_roll(int roll, int direction);
