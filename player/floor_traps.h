// Floor traps sprung by the player: pits, trap doors, runes, darts and gases, each with
// its damage, timed effects and messages. Only the entry point exists so far.
#pragma once

// Applies the trap feature of (y, x) to the player (who need not stand on it). Not yet:
// no trap does anything.
void trigger_trap_at(int y, int x);
