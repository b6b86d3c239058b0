// Targeting and looking: choosing a monster or a grid as the target and describing
// what the character sees. Only what other units call so far; none of it acts yet.
#pragma once

// Chooses a target.
void target_command();
// Looks around at what the character sees.
void look_command();
// A targetable monster becomes the target; anything else clears the target.
void set_monster_target(int monster);
