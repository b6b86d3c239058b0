// Storage of the game runner's globals (world/world_state.h): kept below the runner,
// because the level, the player, the monsters and the objects read them too. The game
// runner and the start-up set them; they stay as here until a game starts.
#include "world/world_state.h"

bool character_exists = false;
bool level_exists = false;
std::int32_t game_turn = 0;
bool character_loaded = false;
std::uint16_t silent_update_count = 0;
std::uint32_t flavour_seed = 0;
std::uint32_t town_seed = 0;
std::uint32_t random_artifact_seed = 0;
std::int16_t object_level = 0;
std::int16_t monster_level = 0;
std::int16_t player_noise = 0;
std::int16_t pending_noise = 0;
byte exploration_counter = 0;
char greater_vault_name[GREATER_VAULT_NAME_SIZE] = "";
bool monster_shimmer_pending = false;
bool monster_mark_repair_pending = false;
bool monster_show_repair_pending = false;
byte start_wizard = 0;
byte force_standard_keyset = 0;
byte force_roguelike_keyset = 0;
char savefile_path[SAVEFILE_PATH_SIZE] = "";
