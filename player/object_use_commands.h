// Using objects: eating, drinking, reading, using staffs, aiming wands, zapping rods
// and activating equipment. Each command chooses the object, takes the turn, runs its
// effect (objects/use_effects.h, objects/activation.h), learns the kind when the effect
// showed itself, and spends an item, a charge or nothing.
#pragma once

struct object_instance;

// Eats something of the pack or the floor.
void eat_food_command();
// Drinks a potion.
void drink_potion_command();
// Reads a scroll: not while blind, confused or in the dark.
void read_scroll_command();
// Uses a staff.
void use_staff_command();
// Aims a wand.
void aim_wand_command();
// Zaps a rod.
void zap_rod_command();
// Activates a piece of worn equipment.
void activate_equipment_command();

// Whether the player knows the object and it activates: what the activation command offers.
bool is_activatable_known(const object_instance *object);
