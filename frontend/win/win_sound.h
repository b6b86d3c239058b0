// Sound of the Windows program: the table of "sound.cfg", read once when sound is
// first turned on, and the sound events the game asks for, played without waiting.
#pragma once

// Reads "sound.cfg" the first time it is called; true.
bool load_sound_config_once();

// Fills the sound table from "sound.cfg" in the sound folder.
void read_sound_config();

// Plays one of the event's files: 1 when nothing was played (sound off, an event
// outside 1-29, or none of its files there), else what the player returned.
int play_sound_event(int event);

// Forgets the table's file names.
void free_sound_table();
