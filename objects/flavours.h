// Flavours and visuals: which flavour each unaware object kind shows this game, and the
// colours and symbols of terrain, objects and monsters. Only the game start's entries
// exist so far.
#pragma once

// Gives each flavoured kind its flavour for this game, from flavour_seed.
void prepare_flavours();
// Every terrain, object kind, race and flavour gets its own colour and symbol back, then the
// visual preference file of the graphics mode is loaded.
void restore_default_visuals();
