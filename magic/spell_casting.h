// Spell books and casting: browsing a book, learning a spell, casting arcane spells
// and reciting prayers. Only the commands exist so far; none acts yet.
#pragma once

// Shows the spells of a book.
void view_spellbook_command();
// Learns a new spell or prayer.
void learn_spell_command();
// Casts an arcane spell.
void cast_arcane_spell_command();
// Recites a divine prayer.
void recite_prayer_command();
