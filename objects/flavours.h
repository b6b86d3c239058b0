// Flavours and visuals: which flavour each unaware object kind shows this game, the
// scroll titles of this game, and the colours and symbols of terrain, objects and
// monsters. Owns the scroll title tables, rebuilt at every start and never saved.
#pragma once

#include <cstddef>

#include "data/parse_object.h"   // SCROLL_TITLE_COUNT: the object file holds scroll svals below it

constexpr std::size_t SCROLL_TITLE_SIZE = 48;
constexpr int FLAVOUR_FREE = 255;           // the sval of a flavour no kind has taken

extern char scroll_titles_english[SCROLL_TITLE_COUNT][SCROLL_TITLE_SIZE];
extern char scroll_titles_japanese[SCROLL_TITLE_COUNT][SCROLL_TITLE_SIZE];

// Gives each flavoured kind its flavour for this game and draws the scroll titles, all
// from flavour_seed, so a saved game sees the same looks again; then every kind without
// a flavour is aware. Too few flavours for a class end the program.
void prepare_flavours();
// Every terrain, object kind, race and flavour gets its own colour and symbol back, then the
// visual preference file of the graphics mode is loaded.
void restore_default_visuals();
