// Using objects: eating, drinking, reading, using staffs, aiming wands, zapping rods
// and activating equipment. Only the commands exist so far; none acts yet.
#pragma once

// Eats something.
void eat_food_command();
// Drinks a potion.
void drink_potion_command();
// Reads a scroll.
void read_scroll_command();
// Uses a staff.
void use_staff_command();
// Aims a wand.
void aim_wand_command();
// Zaps a rod.
void zap_rod_command();
// Activates a piece of equipment.
void activate_equipment_command();
