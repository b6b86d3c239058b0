// Spell casting. Not yet: every command here does nothing and takes no time.
#include "magic/spell_casting.h"

// Does nothing yet: shows nothing and uses no energy.
void view_spellbook_command() {}

// Does nothing yet: shows nothing and uses no energy.
void learn_spell_command() {}

// Does nothing yet: shows nothing and uses no energy.
void cast_arcane_spell_command() {}

// Does nothing yet: shows nothing and uses no energy.
void recite_prayer_command() {}
