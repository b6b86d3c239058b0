// What the player hears or feels when a monster casts a spell while the player cannot
// see it: one message per spell, by spell number (96 + 32 x word + bit over the words
// RF4 .. RF7). The table itself lives in monster_spell_blind_tables.cpp.
#pragma once

// The message for a spell cast out of the player's sight, or null for a number that is
// no spell. A message may name the caster once with "%^s" (its unseen name, "何か" and
// the like), so callers always pass that name. Spells whose sound changes with the
// caster's power (the missiles, and the balls, bolts and curses that step by power)
// get their weakest form here.
const char *monster_spell_blind_message(int spell_number);
