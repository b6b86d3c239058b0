// Closing the game: a living character is saved; a dead one gets the death screens,
// the bones file and the score entry. Not yet: only the tombstone is shown.
#pragma once

// The last step of every game. Not yet: a dead character sees the tombstone and is
// asked for a key; nothing is saved and no score is entered.
void close_game();
// The tombstone of "dead.txt" with the character's name, title, class, level,
// experience, gold, the cause of death, the place and the time.
void show_tombstone();
