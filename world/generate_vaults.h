// The special rooms of a classic level: the monster room, the monster nest and the
// lesser, greater and quest vaults drawn from the vault pictures. Each builds around
// the centre grid it is given and says whether it built.
#pragma once

// Room type 5, 25 x 11 around (y, x).
bool build_monster_room(int y, int x);
// Room type 6, the same shape.
bool build_monster_nest(int y, int x);
// Room type 7 from a lesser vault picture.
bool build_lesser_vault(int y, int x);
// Room type 8 from a greater vault picture.
bool build_greater_vault(int y, int x);
// Room type 9: the guild's vault with the quest artifact.
bool build_quest_vault(int y, int x);

// The name of monster theme 0..24 as the player reads it (English with
// "english_monster"). Not yet: every theme is nameless.
const char *get_monster_theme_name(int theme);
