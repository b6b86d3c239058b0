// What a projection does to the monster on one of its grids: resistances, damage, the
// one side effect it takes, what the player sees and learns, and the engine's counters.
// Also the unmasking of mimics, which missiles, melee and monster spells share.
#pragma once

#include <cstdint>

// The projection of the type with damage (that of the grid's distance) on the monster
// standing on (y, x); who is -1 for the player, else the source monster. True when the
// player noticed.
bool project_on_monster(int who, int y, int x, int damage, int type, std::uint32_t flags);

// What the player's charisma adds to a charming projection against the monster on
// (y, x): nothing against mindless or stupid races, rarely anything against weird minds.
int get_charisma_power_bonus(int y, int x);

// The monster on (y, x) drops its disguise; with announce, "ミミックだ！".
void reveal_mimic(int y, int x, bool announce);
