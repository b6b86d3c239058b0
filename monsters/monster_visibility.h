// Which monsters the player perceives, by sight, telepathy or infravision, and their
// distances. Only the refresh that pending work serves is here so far. Not yet: the
// visibility rules, disturbance and the visible-monster count.
#pragma once

// Refreshes whether each monster of the level is perceived; with full, their distances
// to the player first.
void refresh_all_monsters(bool full);
