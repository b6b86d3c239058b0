// The spell commands: browsing a book, learning a spell or prayer, casting an arcane
// spell and reciting a prayer, with the mana they cost, fainting from too little of
// it, and the experience of a spell's first cast.
#pragma once

// Shows the spells of a book of the character's realm; takes no time.
void view_spellbook_command();
// Learns a new spell or prayer from a book: chosen, or at random for classes that do not
// choose.
void learn_spell_command();
// Casts an arcane spell.
void cast_arcane_spell_command();
// Recites a divine prayer.
void recite_prayer_command();

// The effect of the spell (0..64) of the realm of books of that tval (90 arcane, any
// other divine): 0 when a direction or item prompt was cancelled or there is no such
// spell, else non-zero.
int apply_spell_effect_by_realm(int realm_tval, int spell);
