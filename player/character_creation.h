// Character creation: the birth screens (sex, race, class, options, statistics, name)
// until the player accepts a character, then the notes journal, the starting kit and the
// town's stores. The parts are in player/birth.h.
#pragma once

// Makes a new character in the player record.
void create_new_character();
