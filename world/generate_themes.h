// Monster themes: the 25 kinds of company that monster rooms, nests, themed levels and
// the guild's nest, pit and fortress quests are filled with, the race filter of each,
// their names, and the choice of a theme for a depth. Owns the filter in force.
#pragma once

constexpr int MONSTER_THEME_COUNT = 25;

// The themes by number; the names and the races each accepts are in
// world/generate_theme_tables.cpp and accept_theme_race.
enum monster_theme {
    THEME_CREEPING_COIN, THEME_ORC, THEME_TROLL, THEME_OGRE, THEME_HOUND, THEME_HYDRA, THEME_GIANT,
    THEME_YOUNG_DRAGON, THEME_ACID_DRAGON, THEME_FIRE_DRAGON, THEME_ELECTRIC_DRAGON, THEME_COLD_DRAGON,
    THEME_POISON_DRAGON, THEME_CHROMATIC_DRAGON, THEME_DRAGON, THEME_ANCIENT_DRAGON, THEME_JELLY,
    THEME_LESSER_CAVE_DWELLER, THEME_ANIMAL, THEME_HUMANOID, THEME_MINOR_DEMON, THEME_DEMON, THEME_MAJOR_DEMON,
    THEME_CAVE_DWELLER, THEME_UNDEAD
};

// English names of themes 0..24, then the Japanese names at 25..49.
extern const char *const monster_theme_names[2 * MONSTER_THEME_COUNT];

// The theme's name as the player reads it: English with "english_monster", else
// Japanese; "" for a number outside 0..24.
const char *get_monster_theme_name(int theme);

// Whether the theme admits the race: never a player ghost, never a unique while
// allow_unique_monsters is cleared, never a race outside the monster table.
bool accept_theme_race(int theme, int race);

// Puts the theme's filter in force as the race filter and rebuilds the race allocation
// through it. The caller draws its races, then takes it away with remove_race_filter.
void select_theme_race_filter(int theme);

// The theme of a monster room (pit), of a nest and of a themed level for the depth:
// shallow depths favour the weaker themes, deep ones dragons, demons and the undead.
// None of them ever gives theme 14.
int choose_monster_room_theme(int depth);
int choose_monster_nest_theme(int depth);
int choose_level_theme(int depth);
