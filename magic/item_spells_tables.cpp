// The constant table of the item spells: how often raising a bonus fails.
#include "magic/item_spells.h"

// Per mille, by the bonus before the try (0..9).
const int enchant_failure_table[ENCHANT_FAILURE_STEPS] = {0, 20, 50, 150, 300, 450, 600, 750, 900, 990};
