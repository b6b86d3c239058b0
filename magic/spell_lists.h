// The spell lists of the two realms and casting. Only the object recall sub-window's
// content (the book being looked at, with its spells) and the spell names' entry are
// here so far, and a book menu that only says it is not there. Not yet: the spell
// tables, learning and casting.
#pragma once

// The spells of each book: realm 0 arcane, 1 divine; book sval 0..8; its nine slots,
// -1 for a slot with no spell.
constexpr int SPELL_REALM_COUNT = 2;
constexpr int SPELL_BOOK_COUNT = 9;
constexpr int SPELL_BOOK_SLOTS = 9;
extern const signed char spell_book_slots[SPELL_REALM_COUNT][SPELL_BOOK_COUNT][SPELL_BOOK_SLOTS];

// Blanks the active terminal; with a kind, writes its name and, for a book of the
// character's realm, its spell table.
void show_book_in_window(int kind);

// The book's spell list over the map, with one key then read as the next command.
// Not yet: only says that the list cannot be shown.
struct object_instance;
void show_book_spell_menu(const object_instance *book);

// The name of a spell (0..64) of the realm of books of that tval (90 arcane, 91
// divine), English with "english_others". Never null.
const char *get_spell_name(int realm_tval, int spell);
