// The tile sets of the Windows program: our own terrain and player pictures drawn at
// 8, 16 and 32 pixels, the masks of the two larger sets, and the preference file
// "graf.prf" that tells the game which tile shows which terrain in each set.
#pragma once

#include <string>

// Writes "8X8.BMP", "16X16.BMP", "mask.bmp", "32x32.bmp" and "mask32.bmp" into the
// folder. false when a file cannot be written.
bool write_tile_sets(const std::string &graf_folder);

// The text of "graf.prf" (CP932).
std::string make_graf_pref_text();
