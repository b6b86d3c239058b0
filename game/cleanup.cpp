// The game's clean-up: everything the start-up sequence made, freed in turn. Each step
// passes over what was never made, so a start-up that ended half-way is cleaned too.
#include "game/cleanup.h"

#include "core/format.h"
#include "core/interned_strings.h"
#include "core/key_text.h"
#include "core/macros.h"
#include "core/memory.h"
#include "core/message_log.h"
#include "data/data_folders.h"
#include "data/data_state.h"
#include "game/startup.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "objects/inventory.h"
#include "objects/object_list.h"
#include "objects/random_artifacts.h"
#include "objects/stores.h"
#include "player/command_menu.h"
#include "world/allocation_tables.h"

namespace {

// The data files, in the order they are freed; the quest file last.
data_file_header *const data_files_in_freeing_order[] = {
    &flavor_header, &cost_adj_header, &shop_own_header, &p_class_header, &p_race_header,
    &p_hist_header, &vault_header,    &monster_header,  &ego_item_header, &artifact_header,
    &object_header, &terrain_header,  &limits_header,   &names_header,    &quest_header,
};

void free_data_tables()
{
    for (data_file_header *head : data_files_in_freeing_order) free_data_file(head);

    // The table pointers point into the freed blocks.
    game_limits = nullptr;
    terrain_info = nullptr;
    terrain_names = terrain_texts = nullptr;
    object_info = nullptr;
    object_names = object_texts = nullptr;
    artifact_info = nullptr;
    artifact_texts = nullptr;
    ego_item_info = nullptr;
    ego_item_names = ego_item_texts = nullptr;
    monster_info = nullptr;
    monster_names = monster_texts = nullptr;
    vault_info = nullptr;
    vault_names = vault_texts = nullptr;
    p_race_info = nullptr;
    p_race_names = p_race_texts = nullptr;
    p_class_info = nullptr;
    p_class_names = p_class_texts = nullptr;
    p_hist_info = nullptr;
    p_hist_texts = nullptr;
    shop_own_info = nullptr;
    shop_own_names = shop_own_texts = nullptr;
    cost_adj_info = nullptr;
    cost_adj_names = cost_adj_texts = nullptr;
    quest_info = nullptr;
    quest_names = nullptr;
    name_trigrams = nullptr;
    flavor_info = nullptr;
    flavor_names = flavor_texts = nullptr;
}

}  // namespace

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
    free_data_tables();

    // The command menus come from a file read when a game starts.
    reset_command_menus();
    free_scratch_buffer();
    free_data_folders();
}
