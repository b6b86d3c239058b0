// Store screens. Not yet: no store is ever entered.
#include "objects/store_screens.h"

// Does nothing yet: shows nothing and uses no energy.
void enter_store() {}
