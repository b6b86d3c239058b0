// The level's monster list: claiming and freeing its slots, moving records between
// slots, compaction when the list runs short and the wipe when the level is left; it
// keeps the grid's monster index, the race's alive count and the breeder count in step.
// The list itself is in monsters_state.h.
#pragma once

#include "monsters/monster_record.h"
#include "monsters/monsters_state.h"

// A free slot for a new monster: the high mark while it is below the list's size (the
// mark then rises), else the lowest free slot. The live count rises. 0 when the list is
// full, with "モンスターが多すぎる！" once a level exists; the caller then places nothing.
int claim_monster_slot();

// Deletes the monster with everything it carries: its race's alive count (and the
// breeder count) fall, the target and the health bar let go of it, a ghost's memory is
// reset, its grid is cleared and redrawn. Nothing for a free slot or an index outside
// the list.
void remove_monster_by_index(int monster);

// The monster standing on (y, x): 0 outside the level, where no monster stands, or
// where the grid holds an index outside the list's live part.
int monster_at_grid(int y, int x);

// remove_monster_by_index for the monster standing on (y, x); nothing outside the level
// or where no monster stands.
void remove_monster_at_grid(int y, int x);

// Moves the monster in slot from to slot to (a free slot): its grid, its carried
// objects, the target and the health bar follow it, and slot from is zeroed.
void move_monster_record(int from, int to);

// With n above 0 (at most half the list), deletes the n least important entries, free
// slots and slot 0 counting among them, with "モンスター情報を圧縮しています...";
// then, whatever n is, closes every hole below the high mark.
void compress_monster_list(int n);

// Wipes every monster of the level (leaving it), without messages; their objects go with
// the object list's own wipe. A ghost left behind while playing never comes back.
void clear_monster_list();

// The race a polymorphed monster becomes: a different, non-unique race of about its
// level (within a fifth either way), likelier the nearer its level and when it shares
// the symbol, through the race filter in force. A unique or a quest-room monster, or a
// monster for which no race qualifies, keeps its own race.
int pick_polymorph_race(int monster);

// Fills the active terminal with the visible monsters (those disguised as objects left
// out), one row per race in the order of their first monster: the name, the race's own
// glyph and the one the player sees, and how many are in sight; the rows below cleared.
void list_visible_monsters_in_window();
