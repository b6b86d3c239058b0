// Themed levels: a smaller level of starburst caverns joined by tunnels and filled, up
// to a budget, with sleeping monsters of one theme measured against the average power
// of their depth; now and then instead of a classic level, and always for the guild's
// fortress quest.
#pragma once

// How many of the race (of that power) a themed level at the current depth may hold,
// against the average power of the non-uniques it is measured by.
int rate_theme_race_count(int race, unsigned average_power);

// A whole themed level at the current depth; true when it is acceptable. Its feeling is
// 11 + its theme.
bool build_themed_level();
