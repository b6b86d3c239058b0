// Commands on the pack and the equipment: lists, wielding, taking off, dropping,
// destroying, examining, inscribing and refuelling. Only the commands exist so far;
// none acts yet.
#pragma once

// Shows the pack.
void show_inventory_command();
// Shows the equipment.
void show_equipment_command();
// Wields or wears an object.
void wield_command();
// Takes off a piece of equipment.
void take_off_command();
// Drops an object.
void drop_command();
// Destroys an object.
void destroy_item_command();
// Describes an object.
void examine_item_command();
// Inscribes an object.
void inscribe_command();
// Removes an object's inscription.
void uninscribe_command();
// Refuels the light source.
void refuel_light_command();
