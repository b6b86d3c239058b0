// Detection: traps, doors, stairs, treasure, objects, magic objects and monsters in the
// part of the level the map panel shows (never beyond the level itself). Each routine
// marks what it finds so the map shows it, says so once, and returns whether it found
// anything.
#pragma once

bool sense_traps_nearby();
bool sense_doors_nearby();
bool sense_stairs_nearby();
// Veins with treasure, hidden or not.
bool sense_buried_gold_nearby();
// Gold on the floor, and monsters disguised as gold.
bool sense_gold_objects_nearby();
// Other floor objects, and monsters disguised as objects.
bool sense_objects_nearby();
// Artifacts, ego items, jewellery, devices, scrolls, potions, books and objects with
// magical bonuses, and monsters disguised as such.
bool sense_magic_objects_nearby();
// Monsters that are neither invisible nor disguised.
bool sense_monsters_nearby();
bool sense_invisible_nearby();
bool sense_evil_nearby();
// Traps, doors, stairs, buried gold, gold, objects, invisible monsters and monsters.
bool sense_everything_nearby();
