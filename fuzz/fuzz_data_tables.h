// What both data-file fuzz targets share: small limits and a monster table that the
// parsers check against, and the files they can pick by the first input byte.
#pragma once

#include <cstring>

#include "core/core_state.h"
#include "core/exits.h"
#include "data/data_file_list.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "data/parse_terrain.h"
#include "data/parse_vault.h"

// The files the first input byte picks from: the rows of the game's list of data files,
// with the record counts of the small limits below.
constexpr int FUZZ_FILE_KIND_COUNT = DATA_FILE_COUNT;
constexpr std::uint32_t FUZZ_BLOCK_SIZE = 2048;

inline limits_entry fuzz_limits;
inline monster_entry fuzz_monsters[8];

// Warnings and messages go nowhere; a quit would end the run, and no parser calls one.
inline void fuzz_quiet(const char *) {}

inline void set_up_fuzz_tables()
{
    service_hooks.warning_hook = fuzz_quiet;
    std::memset(&fuzz_limits, 0, sizeof fuzz_limits);
    fuzz_limits.terrain_count = 16;
    fuzz_limits.object_count = 16;
    fuzz_limits.artifact_count = 8;
    fuzz_limits.ego_item_count = 8;
    fuzz_limits.monster_count = 8;
    fuzz_limits.vault_count = 4;
    fuzz_limits.p_race_count = 2;
    fuzz_limits.p_hist_count = 8;
    fuzz_limits.owners_per_store = 2;
    fuzz_limits.p_class_count = 2;
    fuzz_limits.quest_count = 3;
    fuzz_limits.flavor_count = 8;
    fuzz_limits.name_block_size = FUZZ_BLOCK_SIZE;
    fuzz_limits.text_block_size = FUZZ_BLOCK_SIZE;
    game_limits = &fuzz_limits;
    fuzz_monsters[5].flags[0] = RF1_UNIQUE;
    monster_info = fuzz_monsters;
    monster_header.record_count = 8;
}
