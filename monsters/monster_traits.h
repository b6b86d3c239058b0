// A monster's speed and its haste and slowness timers, the object a mimic passes for,
// and whether a town race is harmless enough to wander the streets: the small traits
// that placement gives a new monster and that spells and the turn loop change.
#pragma once

// The speed of the monster on (y, x), worked out anew (nothing when none stands there):
// its race's speed, moved at random by up to a tenth of that speed's energy either way
// for a monster whose speed varies, then 10 faster while hasted and 10 slower while
// slowed. It stays within the speeds the energy table knows (0..199).
void recompute_monster_speed(int y, int x);

// Sets the monster's haste timer (or its slowness timer) to turns, held within
// 0..32767. A running timer only takes the new count, or ends at 0; a stopped one
// starts at a positive count. Only with show are the end and the start told:
// "%^sはもう速くない。" and "%^sの動きが速くなった。" for haste,
// "%^sはもう遅くない。" and "%^sの動きが遅くなった。" for slowness.
// The speed is worked out again whenever the effect starts or ends.
void set_monster_haste(int monster, int turns, bool show);
void set_monster_slowness(int monster, int turns, bool show);

// The object kind a mimic of the race shows, by the race's symbol: an unknown flavour of
// potion, scroll, ring, staff, wand or rod ("-" by "Wand mimic" or "Rod mimic" in its
// English name), coins of the metal or gem its English name tells, a chest, 0 for none
// (a floor mimic, or nothing fitting) and 1 for a mimic that shows its own glyph.
int pick_mimic_kind(int race);

// Whether a town race is harmless: it casts at all, or each of its blows does at most
// 2 (dice times sides) and steals neither gold nor items.
bool test_harmless_town_race(int race);
