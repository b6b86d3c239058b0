// The store screens: entering a store, buying, selling and haggling. Only the command
// that enters a store exists so far, and it does nothing yet.
#pragma once

// Enters the store whose entrance is underfoot; takes time only when the screen is left.
void enter_store();
