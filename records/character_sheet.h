// The character sheet and its pages, on the screen and in sub-windows, and the
// character dump. Only the sheet's drawing entry is here so far. Not yet: any page.
#pragma once

constexpr int SHEET_PAGE_BASIC = 0;
constexpr int SHEET_PAGE_FLAGS = 1;

// Erases the active terminal and draws the page of the sheet.
void draw_character_sheet(int page);
