// Character creation: the birth screens (sex, race, class, options, statistics,
// name) and the character's starting kit. Only the entry exists so far.
#pragma once

// Makes a new character in the player record.
void create_new_character();
