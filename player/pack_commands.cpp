// Pack and equipment commands. Not yet: every command here does nothing and takes no time.
#include "player/pack_commands.h"

// Does nothing yet: shows nothing and uses no energy.
void show_inventory_command() {}

// Does nothing yet: shows nothing and uses no energy.
void show_equipment_command() {}

// Does nothing yet: shows nothing and uses no energy.
void wield_command() {}

// Does nothing yet: shows nothing and uses no energy.
void take_off_command() {}

// Does nothing yet: shows nothing and uses no energy.
void drop_command() {}

// Does nothing yet: shows nothing and uses no energy.
void destroy_item_command() {}

// Does nothing yet: shows nothing and uses no energy.
void examine_item_command() {}

// Does nothing yet: shows nothing and uses no energy.
void inscribe_command() {}

// Does nothing yet: shows nothing and uses no energy.
void uninscribe_command() {}

// Does nothing yet: shows nothing and uses no energy.
void refuel_light_command() {}
