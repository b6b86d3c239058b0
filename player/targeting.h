// Directions and targets: the direction prompts every command asks through, the target
// (a monster or a grid) and its checks, the look and target commands that walk the
// player through what the map panel shows, and the shared order of monster races.
// The target itself lives in the player record (target_set .. target_x).
#pragma once

#include <cstdint>

// Modes of choose_target_interactively: aiming (only monsters that can be targeted are
// candidates, and the path of a shot is drawn) or looking around.
constexpr int TARGET_MODE_AIM = 1;
constexpr int TARGET_MODE_LOOK = 2;

// The keypad directions in the order random directions are picked from: the first 8
// are the neighbours, the last is 5 (here).
constexpr int NEIGHBOR_DIRECTION_COUNT = 9;
extern const int neighbor_directions[NEIGHBOR_DIRECTION_COUNT];

// A direction for a step (1..9 without 5) in *direction: replayed by ^V, else the
// command's own, else asked "方向 (ESCで中断)? ". false on ESC.
bool prompt_step_direction(int *direction);
// A direction to aim in, 5 meaning the target: replayed, the command's own, the old
// target with "use_old_target", else asked (with '*' choosing a target). A confused
// player gets a random direction. false on ESC.
bool prompt_aim_direction(int *direction);
// While confused a direction may become a random one; true (with "あなたは混乱している。")
// when it changed.
bool scramble_direction_if_confused(int *direction);

// The direction a key stands for: a digit itself, any other key the last digit of its
// keymap action in the current keyset; 0 for 5 and for keys without one.
int map_key_to_direction(char key);
// The keypad direction from the first grid toward the second, 5 when they are equal.
int direction_between(int y1, int x1, int y2, int x2);

// A monster that exists, is seen, shows no disguise, stands in the line of fire, while
// the player does not hallucinate.
bool check_monster_targetable(int monster);
// Is there a target still worth shooting at? A monster target's grid is refreshed.
bool check_target_valid();
// A targetable monster becomes the target; anything else clears the target.
void set_monster_target(int monster);
// A grid strictly inside the level's outer wall becomes the target; anything else clears
// the target.
void set_grid_target(int y, int x);

// The interactive look (TARGET_MODE_LOOK) or targeting (TARGET_MODE_AIM); the old target
// is cleared first. true when a target is set at the end. The sentences it shows come
// from player/look_description.h.
bool choose_target_interactively(int mode);

// The shared order of races for sort_with_callbacks: races is a std::uint16_t array of
// race indexes, mode points at a std::uint16_t sort mode 0..4. The order rises by kills
// in this life (mode 4 and up), kills in all lives (3 and up), native depth (2 and up),
// experience value (1 and up), and last the race index.
bool compare_monster_races(const void *races, const void *mode, int i, int j);
void swap_monster_races(void *races, void *mode, int i, int j);

// Chooses a target.
void target_command();
// Looks around at what the character sees.
void look_command();
