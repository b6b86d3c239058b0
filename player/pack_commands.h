// Commands on the pack and the equipment: the two lists, wielding, taking off,
// dropping, destroying, examining, inscribing and uninscribing, and refuelling the
// light. Each asks for its object through the item selector; a cancelled choice
// takes no time.
#pragma once

// Shows the pack over the map; the key pressed then becomes the next command.
void show_inventory_command();
// Shows the equipment over the map; the key pressed then becomes the next command.
void show_equipment_command();
// Wields or wears an object of the pack or the floor; what was in its slot goes back
// into the pack. Refused over a cursed object.
void wield_command();
// Takes off a piece of equipment that is not cursed.
void take_off_command();
// Drops some of an object of the pack or the equipment.
void drop_command();
// Destroys some of an object of the pack or the floor, after asking; an artifact
// resists and is sensed instead.
void destroy_item_command();
// Shows everything the player knows of an object.
void examine_item_command();
// Inscribes an object, and perhaps every object of its kind.
void inscribe_command();
// Removes an object's inscription, and perhaps its kind's.
void uninscribe_command();
// Refuels the lantern from a flask or another lantern, or strengthens the torch with
// another torch.
void refuel_light_command();
// The two forms of refuelling for the light worn.
void refuel_lantern();
void refuel_torch();
