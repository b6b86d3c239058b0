// Interrupting the player's repeated actions (repeats, resting, running, searching), and
// the trackers that choose which monster's health bar and which race and object kind the
// recall sub-windows show.
#pragma once

// Stops a repeated command, resting and running; with stop_search set, search mode too.
// The second argument is not read.
void interrupt_player_action(int stop_search, int unused);

// The side panel's health bar follows this monster (0 none).
void track_monster_health(int monster);
// The monster recall sub-window shows this race.
void track_recall_race(int race);
// The object recall sub-window shows this kind.
void track_recall_kind(int kind);
