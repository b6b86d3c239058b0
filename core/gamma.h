// The gamma curve the front end applies to the colour table: a table of scaled
// logarithms and the 256-byte ramp built from it for a given gamma.
#pragma once

#include <cstdint>

constexpr int GAMMA_RAMP_SIZE = 256;

// Fills gamma_ramp for gamma (256 = no change): entry i is close to
// 255·(i/255)^(gamma/256); entries 0 and 255 stay 0 and 255, every entry 0-255.
void fill_gamma_ramp(int gamma);
