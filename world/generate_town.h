// The town: a walled square with the nine stores in a 2 x 5 grid of plots and one down
// staircase in the tenth. Its layout comes from the town seed alone, so it is the same
// on every return; light and monsters follow the time of day.
#pragma once

constexpr int TOWN_PLOT_ROWS = 2;
constexpr int TOWN_PLOT_COLUMNS = 5;
constexpr int TOWN_DAY_LENGTH = 100000;     // game turns of a day and a night
constexpr int TOWN_DAYLIGHT_TURNS = 50000;  // the first half is day
constexpr int TOWN_MONSTERS_BY_DAY = 4;
constexpr int TOWN_MONSTERS_BY_NIGHT = 8;

// The whole town level, with the player on its staircase.
void build_town_level();

// Stores, staircase and the player, from the town seed on the one-word generator.
void lay_out_town();

// The building of the store (0..8) in the plot, with its entrance.
void build_store(int store, int plot_row, int plot_column);
