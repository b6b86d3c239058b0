// The spell lists of the two realms and casting. Only the object recall sub-window's
// content (the book being looked at, with its spells) is here so far. Not yet: the
// spell tables, learning and casting.
#pragma once

// Blanks the active terminal; with a kind, writes its name and, for a book of the
// character's realm, its spell table.
void show_book_in_window(int kind);
