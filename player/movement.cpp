// Moving the character. Not yet: every command here does nothing and takes no time.
#include "player/movement.h"

// Does nothing yet: shows nothing and uses no energy.
void walk_command() {}

// Does nothing yet: shows nothing and uses no energy.
void jump_command() {}

// Does nothing yet: shows nothing and uses no energy.
void hold_command() {}

// Does nothing yet: shows nothing and uses no energy.
void hold_inverted_pickup_command() {}

// Does nothing yet: shows nothing and uses no energy.
void rest_command() {}

// Does nothing yet: shows nothing and uses no energy.
void pick_up_items_command() {}
