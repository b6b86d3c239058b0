// The store screens: entering a store, the home or the Adventurer's Guild from its
// entrance, the screen's own command loop with its hints, the stock pages, buying and
// taking, selling and leaving, examining, and pack overflow inside. Owns
// store_page_top, services_view, services_offered and leave_store_flag (objects_state.h).
#pragma once

// Stock lines on one page.
constexpr int STOCK_PAGE_LINES = 12;

// The store command: enters the store whose entrance is underfoot; takes a turn only
// when the screen is left.
void enter_store();
// One command of the store screen (in_guild: the guild's own refusals).
void handle_store_command(bool in_guild);

// The whole view: the service list, the guild's quest screen or the stock.
void redraw_store_view();
void draw_store_stock_view();
// The lines of the page from store_page_top, with the page number when there are more.
void draw_stock_page();
// The line of one stock entry, on its page's row.
void draw_stock_line(int slot);
// "手持ちのお金" and the gold.
void draw_store_purse();

// Asks for an entry of the page shown: its index on the page (callers add
// store_page_top) in *slot; false on ESC.
bool choose_stock_slot(int *slot, const char *prompt);
// The page index a letter names, -1 for a key that is no letter of a page.
int stock_letter_to_index(int key);
// The letter of the n-th line of a page.
char get_stock_slot_letter(int n);

// Buying (taking, in the home), selling (leaving) and examining.
void store_purchase_command();
void store_sale_command();
void store_examine_command();
