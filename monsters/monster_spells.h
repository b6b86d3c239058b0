// Monster spells: choosing a spell by weighted usefulness and casting it at the player.
#pragma once

// The spell number (96..223) the monster casts, or 0 for none; the target is the
// player's grid unless a grid next to the player was chosen for a ball.
int choose_monster_spell(int monster, int *target_y, int *target_x);
// Casts the spell; 1 (also after a failed cast), 0 for numbers outside 96..223.
int cast_monster_spell(int monster, int spell, int target_y, int target_x);

// The cloud round a monster: a ball of the type centred on its own grid that reaches
// the grids, objects and the player but no monster. True when the player noticed.
bool project_monster_aura(int monster, int type, int damage, int radius);
