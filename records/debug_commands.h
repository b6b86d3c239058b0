// The debug commands of wizard mode: one key read after "Debug Command: " chooses the
// action, and the command's count (a default for some) is its argument. This unit owns
// the key table and the small actions; objects are made and edited in
// records/debug_object_editor.h, the character in records/debug_character.h, and the map
// displays are in records/debug_map_displays.h.
#pragma once

// Reads the key of a debug action and runs it with the command's count.
void run_debug_command();

// The artifact of that index (1 up to the last artifact, with a kind) dropped near the
// player; any other index does nothing.
void create_debug_artifact(int index);

// A monster of the race (1 up to the second-to-last race) with its group, on a grid next
// to the player that it can stand on; up to 10 grids are tried.
void summon_named_debug(int race, bool asleep);

// Every kind of at most that level becomes aware.
void make_kinds_aware_debug(int level);

// Every monster within distance grids of the player: shown as by detection, or removed.
void reveal_monsters_debug(int distance);
void remove_monsters_debug(int distance);

// The count's experience gained, or with no count the current experience plus one.
void gain_experience_debug(int count);
