// The game's side of the core services' hooks (core/game_hooks.h): the options they obey
// and what a shown message, an error bell and a quantity prompt do to the character.
#pragma once

// Fills every slot of game_hooks. The start-up does this first; tests do it before each
// test, as the game would have.
void install_game_hooks();
