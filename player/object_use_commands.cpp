// Object-use commands. Not yet: every command here does nothing and takes no time.
#include "player/object_use_commands.h"

// Does nothing yet: shows nothing and uses no energy.
void eat_food_command() {}

// Does nothing yet: shows nothing and uses no energy.
void drink_potion_command() {}

// Does nothing yet: shows nothing and uses no energy.
void read_scroll_command() {}

// Does nothing yet: shows nothing and uses no energy.
void use_staff_command() {}

// Does nothing yet: shows nothing and uses no energy.
void aim_wand_command() {}

// Does nothing yet: shows nothing and uses no energy.
void zap_rod_command() {}

// Does nothing yet: shows nothing and uses no energy.
void activate_equipment_command() {}
