// The game's clean-up: everything the start-up sequence made, freed in turn. Each step
// passes over what was never made, so a start-up that ended half-way is cleaned too.
#include "game/cleanup.h"

#include "core/format.h"
#include "core/interned_strings.h"
#include "core/key_text.h"
#include "core/macros.h"
#include "core/memory.h"
#include "core/message_log.h"
#include "data/data_file_list.h"
#include "data/data_folders.h"
#include "game/startup.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "objects/inventory.h"
#include "objects/object_list.h"
#include "objects/random_artifacts.h"
#include "objects/stores.h"
#include "player/command_menu.h"
#include "world/depth_allocation.h"

void cleanup_game_data()
{
    free_macros_and_keymaps();
    free_trigger_definitions();
    free_allocation_tables();
    free_stores();
    free_inventory();
    free_auto_inscription_list();
    free_monster_memory();

    monster_list = static_cast<monster_instance *>(release_memory(monster_list));
    monster_high_mark = 1;
    monster_live_count = 0;
    object_list = static_cast<object_instance *>(release_memory(object_list));
    object_high_mark = 1;
    object_live_count = 0;

    // The level arrays, the view lists and the scent map are not made at start-up but
    // fixed in size, so there is nothing of theirs to free.
    release_message_log();
    free_interned_strings();
    free_random_artifact_tables();
    free_listed_data_files();

    // The command menus come from a file read when a game starts.
    reset_command_menus();
    free_scratch_buffer();
    free_data_folders();
}
