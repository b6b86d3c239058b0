// The recall text of a monster kind: what the player knows of it, on the screen, in
// the monster recall sub-window and in spoiler files. Only the sub-window's entry is
// here so far. Not yet: the text itself.
#pragma once

// The race's heading on the top row of the active terminal, the cursor left after it.
// Not yet: only the race's name, without its glyphs.
void write_monster_recall_heading(int race);

// The race's recall over the map: the message line settled, row 1 blanked, the text
// and then its heading on the top row. Not yet: only the heading, the race's name.
void show_monster_recall(int race);

// Blanks the active terminal and writes the race's recall with its heading.
void show_monster_recall_in_window(int race);
