// Floor traps sprung by the player: pits, the trap door, the summoning rune, the
// teleport rune, fire and acid, the darts and the gases, each with its damage, timed
// effects and messages. The player's own monster traps never go off on the player.
#pragma once

// Applies the trap feature of (y, x) to the player (who need not stand on it, as when
// a disarming attempt goes wrong).
void trigger_trap_at(int y, int x);
// Whether a dart of that power hits the player's armour.
bool check_trap_hits_player(int power);
// Whether poison leaves the player alone: a resistance, a temporary one or immunity.
bool check_player_resists_poison();
