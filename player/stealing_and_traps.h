// Stealing from monsters and setting traps for them: the two class commands, the theft
// with the alarm it raises, the plain trap laid on bare floor (also by a scroll) and
// its change into one of the advanced kinds. What the traps do to monsters is
// monsters/monster_traps.h.
#pragma once

// Tries to steal from a visible monster next to the character (ROGUE_COMBAT classes).
void steal_command();
// Sets a trap for monsters on bare floor next to the character, or makes the
// character's plain trap there an advanced one (SET_TRAPS classes).
void set_monster_trap_command();

// The theft from the visible monster on (y, x): what may be taken, the contest of the
// character's skill against the monster's guard, its waking and the alarm of the level.
void steal_from_visible_monster(int y, int x);
// Lays the plain trap on (y, x); true when it was laid (never while blind, in the dark,
// confused or hallucinating).
bool place_monster_trap(int y, int x);
// The trap a scroll sets, in a direction, on bare floor and whatever the character's
// count of traps; true when a trap was laid.
bool place_monster_trap_by_scroll();
// The menu of the advanced kinds the character's level offers; false on ESC, else the
// kind (0..8) in *kind.
bool choose_advanced_trap(int *kind);
// Makes the plain trap on (y, x) an advanced one; true when it was changed.
bool modify_player_trap(int y, int x);

// --- tables (player/stealing_and_traps_tables.cpp) ---

// The advanced kinds: the heading of their menu and one line per kind, in the order of
// the features that follow the plain trap.
constexpr int ADVANCED_TRAP_COUNT = 9;
extern const char advanced_trap_menu_heading[];
extern const char *const advanced_trap_menu_lines[ADVANCED_TRAP_COUNT];
