// The character sheet and its pages, on the screen and in sub-windows, and the
// character dump. Only the sheet's drawing entry and the character's innate flags are
// here so far. Not yet: any page.
#pragma once

#include <cstdint>

constexpr int SHEET_PAGE_BASIC = 0;
constexpr int SHEET_PAGE_FLAGS = 1;

// Erases the active terminal and draws the page of the sheet.
void draw_character_sheet(int page);

// The flags the character has by nature (TR1, TR2, TR3): the race's three words, with
// RES_FEAR for a class of BRAVERY_30 from level 30 on. All zero without race data.
void get_player_innate_flags(std::uint32_t *f1, std::uint32_t *f2, std::uint32_t *f3);
