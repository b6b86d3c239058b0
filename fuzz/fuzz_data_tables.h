// What both data-file fuzz targets share: small limits and a monster table that the
// parsers check against, and the files they can pick by the first input byte.
#pragma once

#include <cstring>

#include "core/core_state.h"
#include "core/exits.h"
#include "data/data_files.h"
#include "data/data_state.h"
#include "data/parse_artifact.h"
#include "data/parse_ego_item.h"
#include "data/parse_flavor.h"
#include "data/parse_limits.h"
#include "data/parse_monster.h"
#include "data/parse_names.h"
#include "data/parse_object.h"
#include "data/parse_player_tables.h"
#include "data/parse_quest.h"
#include "data/parse_stores.h"
#include "data/parse_terrain.h"
#include "data/parse_vault.h"

struct fuzz_file_kind {
    void (*install)(data_file_header *head);
    int count;
    int size;
};

inline const fuzz_file_kind fuzz_file_kinds[] = {
    {install_limits_hooks, 1, sizeof(limits_entry)},
    {install_terrain_hooks, 16, sizeof(terrain_entry)},
    {install_vault_hooks, 4, sizeof(vault_entry)},
    {install_names_hooks, 1, sizeof(name_trigram_table)},
    {install_p_race_hooks, 2, sizeof(p_race_entry)},
    {install_p_class_hooks, 2, sizeof(p_class_entry)},
    {install_p_hist_hooks, 8, sizeof(p_hist_entry)},
    {install_shop_own_hooks, 18, sizeof(shop_own_entry)},
    {install_cost_adj_hooks, 4, 1},
    {install_quest_hooks, 3, sizeof(quest_entry)},
    {install_flavor_hooks, 8, sizeof(flavor_entry)},
    {install_object_hooks, 16, sizeof(object_entry)},
    {install_artifact_hooks, 8, sizeof(artifact_entry)},
    {install_ego_item_hooks, 8, sizeof(ego_item_entry)},
    {install_monster_hooks, 8, sizeof(monster_entry)},
};
constexpr int FUZZ_FILE_KIND_COUNT = sizeof fuzz_file_kinds / sizeof fuzz_file_kinds[0];
constexpr std::uint32_t FUZZ_BLOCK_SIZE = 2048;

inline limits_entry fuzz_limits;
inline monster_entry fuzz_monsters[8];

// Warnings and messages go nowhere; a quit would end the run, and no parser calls one.
inline void fuzz_quiet(const char *) {}

inline void set_up_fuzz_tables()
{
    service_hooks.warning_hook = fuzz_quiet;
    std::memset(&fuzz_limits, 0, sizeof fuzz_limits);
    fuzz_limits.p_race_count = 2;
    fuzz_limits.owners_per_store = 2;
    fuzz_limits.monster_count = 8;
    fuzz_limits.name_block_size = FUZZ_BLOCK_SIZE;
    fuzz_limits.text_block_size = FUZZ_BLOCK_SIZE;
    game_limits = &fuzz_limits;
    fuzz_monsters[5].flags[0] = RF1_UNIQUE;
    monster_info = fuzz_monsters;
    monster_header.record_count = 8;
}
