// The spell lists of the two realms: which spells each book holds, their names and
// info texts, the failure and beam chances, the spell table drawn over the map and in
// the object recall sub-window, the book's menu and the spell chooser every spell
// command asks through.
#pragma once

#include <cstddef>

struct object_instance;

// The spells of each book: realm 0 arcane, 1 divine; book sval 0..8; its nine slots,
// -1 for a slot with no spell.
constexpr int SPELL_REALM_COUNT = 2;
constexpr int SPELL_BOOK_COUNT = 9;
constexpr int SPELL_BOOK_SLOTS = 9;
extern const signed char spell_book_slots[SPELL_REALM_COUNT][SPELL_BOOK_COUNT][SPELL_BOOK_SLOTS];

// The spells of one realm are numbered 0..REALM_SPELL_COUNT-1.
constexpr int REALM_SPELL_COUNT = 65;

// The names of every spell: the arcane realm's 65, then the divine realm's 65.
struct spell_name_entry {
    const char *japanese;
    const char *english;   // shown with "english_others"
};
extern const spell_name_entry spell_name_table[SPELL_REALM_COUNT * REALM_SPELL_COUNT];

// The character's realm: the tval of its class's books (90 arcane, 91 divine), 0 for a
// class without spells.
int get_class_realm();
// 0 for arcane books (90), 1 for divine books (91), -1 for any other tval.
int get_realm_index(int realm_tval);
// The noun the messages use for a spell of the realm: "呪文" or "祈り".
const char *get_spell_noun(int realm_tval);

// The chance in 100 that casting the spell of the character's realm fails: 5..95 (0..95
// for a class that may cast without fail); 100 without a realm or for a spell outside
// the realm.
int compute_spell_failure(int spell);
// Whether the character may cast (for_casting) or learn the spell now: its level is
// reached and it is not forgotten; a learnt spell may only be cast, another only learnt.
// False for a spell outside the realm.
bool can_use_spell(int spell, bool for_casting);
// The chance in 100 that a spell that may beam does so.
int compute_bolt_beam_percent();

// The spell of the book's slot (0..8), -1 for an empty slot, a slot outside the book or
// an object that is no book.
int get_spell_in_book_slot(const object_instance *book, int slot);
// The spells the book lists, in slot order, into spells (room for SPELL_BOOK_SLOTS);
// their number.
int list_book_spells(const object_instance *book, int *spells);
// The name of a spell (0..64) of the realm of books of that tval, English with
// "english_others"; the empty text for a spell or realm there is not. Never null.
const char *get_spell_name(int realm_tval, int spell);
// The info column of the spell table for the spell of the realm at the character's
// level, into out (size bytes); the empty text for spells without one.
void get_spell_info_text(int realm_tval, int spell, char *out, std::size_t size);

// The table of the listed spells of the character's realm: a head line on row, then
// spell i ('a' + i) on row + i + 1, each drawn from column col to the end of its row;
// the row after the last is cleared.
void draw_spell_table(const int *spells, int count, int row, int col);
// The object recall sub-window: blanks the active terminal; with a kind, writes its
// name and, for a book of the character's realm, its spell table.
void show_book_in_window(int kind);
// The book's spell table over the map, with one key then read as the next command.
void show_book_spell_menu(const object_instance *book);

// Asks for a spell of the book to cast (for_casting) or learn, with the verb (dictionary
// form) in the prompt. A spell, -1 when cancelled, -2 when the book holds no spell the
// character may use so. A spell replayed by ^V is taken when it is one of the book's
// and usable.
int choose_spell_from_book(const object_instance *book, const char *verb, bool for_casting);
