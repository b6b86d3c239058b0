// Owns data_file_list: every data file of the game, one row each, in the order the
// start-up loads them. "limits" comes first because it sizes every other table; the
// quest file checks its races against "monster", and "p_race" its history charts
// against "p_hist". Above the table, each file's record count and table pointers.
#include "data/data_file_list.h"

#include "data/data_state.h"
#include "data/parse_artifact.h"
#include "data/parse_ego_item.h"
#include "data/parse_flavor.h"
#include "data/parse_limits.h"
#include "data/parse_monster.h"
#include "data/parse_names.h"
#include "data/parse_object.h"
#include "data/parse_quest.h"
#include "data/parse_race_class_history.h"
#include "data/parse_stores.h"
#include "data/parse_terrain.h"
#include "data/parse_vault.h"

namespace {

// --- record counts (game_limits is loaded before any of these is asked) ---
int one_record() { return 1; }
// While game_limits is null, load_listed_data_file turns away every row but "limits" before it
// calls count_records, so these functions read it without a check.
int terrain_count() { return game_limits->terrain_count; }
int object_count() { return game_limits->object_count; }
int artifact_count() { return game_limits->artifact_count; }
int ego_item_count() { return game_limits->ego_item_count; }
// A changed count also retires an old cache: when the cache header says 100 records and 101 are
// expected here, matches_header fails and read_raw_data_file returns -1.
int monster_count() { return game_limits->monster_count; }
int vault_count() { return game_limits->vault_count; }
int p_hist_count() { return game_limits->p_hist_count; }
int p_race_count() { return game_limits->p_race_count; }
int p_class_count() { return game_limits->p_class_count; }
// The table is flat: 4 owners per store make 4 * STORE_COUNT records.
int shop_own_count() { return game_limits->owners_per_store * STORE_COUNT; }
// One record for each ordered pair of races, so 10 races give 100. The cache header keeps a count
// in two bytes: 255 races (65025) still fit, 256 (65536) would not.
int cost_adj_count() { return game_limits->p_race_count * game_limits->p_race_count; }
int flavor_count() { return game_limits->flavor_count; }
int quest_count() { return game_limits->quest_count; }

// --- table pointers ---
void point_limits_tables() { game_limits = static_cast<limits_entry *>(limits_header.info); }

// The globals only borrow the header's blocks. The loader calls this before and after
// load_data_file, and the clean-up after free_data_file, because a change of blocks in the header
// does not reach these copies by itself.
void point_terrain_tables()
{
    terrain_info = static_cast<terrain_entry *>(terrain_header.info);
    // Base for the byte offsets that append_record_name hands out. With name_size at 0, "abc" goes
    // to offset 1 and name_size becomes 4; the next name starts at 5, leaving byte 4 as the
    // terminator.
    terrain_names = terrain_header.names;
    // Pieces of one record's text run together: from text_size 0, "ab" then "cd" give the single
    // string "abcd" at offset 1.
    terrain_texts = terrain_header.texts;
}

void point_object_tables()
{
    // Records are decoded at multiples of the row's record_size but indexed here by
    // sizeof(object_entry), so the two must agree. With 100 against 104, record 2 would be written
    // at byte 200 and read at byte 208.
    object_info = static_cast<object_entry *>(object_header.info);
    object_names = object_header.names;
    object_texts = object_header.texts;
}

void point_artifact_tables()
{
    // No global is set for the names block, which stays reachable through artifact_header.
    artifact_info = static_cast<artifact_entry *>(artifact_header.info);
    artifact_texts = artifact_header.texts;
}

void point_ego_item_tables()
{
    ego_item_info = static_cast<ego_item_entry *>(ego_item_header.info);
    ego_item_names = ego_item_header.names;
    ego_item_texts = ego_item_header.texts;
}

void point_monster_tables()
{
    monster_info = static_cast<monster_entry *>(monster_header.info);
    monster_names = monster_header.names;
    monster_texts = monster_header.texts;
}

void point_vault_tables()
{
    vault_info = static_cast<vault_entry *>(vault_header.info);
    vault_names = vault_header.names;
    vault_texts = vault_header.texts;
}

void point_p_hist_tables()
{
    // As with the artifacts, only the info and text blocks get a global.
    p_hist_info = static_cast<p_hist_entry *>(p_hist_header.info);
    p_hist_texts = p_hist_header.texts;
}

void point_p_race_tables()
{
    p_race_info = static_cast<p_race_entry *>(p_race_header.info);
    p_race_names = p_race_header.names;
    p_race_texts = p_race_header.texts;
}

void point_p_class_tables()
{
    p_class_info = static_cast<p_class_entry *>(p_class_header.info);
    p_class_names = p_class_header.names;
    p_class_texts = p_class_header.texts;
}

void point_shop_own_tables()
{
    shop_own_info = static_cast<shop_own_entry *>(shop_own_header.info);
    shop_own_names = shop_own_header.names;
    shop_own_texts = shop_own_header.texts;
}

void point_cost_adj_tables()
{
    // A record is a single byte, matching the record size of 1 in this file's row.
    cost_adj_info = static_cast<byte *>(cost_adj_header.info);
    cost_adj_names = cost_adj_header.names;
    cost_adj_texts = cost_adj_header.texts;
}

void point_flavor_tables()
{
    flavor_info = static_cast<flavor_entry *>(flavor_header.info);
    flavor_names = flavor_header.names;
    flavor_texts = flavor_header.texts;
}

void point_quest_tables()
{
    // The text block gets no global here; it stays in quest_header.
    quest_info = static_cast<quest_entry *>(quest_header.info);
    quest_names = quest_header.names;
}

// The file has one record, so this points at a single table, not at an array to be indexed by
// record.
void point_names_tables() { name_trigrams = static_cast<name_trigram_table *>(names_header.info); }

}  // namespace

// Rows are filled by position, so their values must follow the field order of data_file_entry.
// DATA_FILE_COUNT must equal the number of rows: one too few does not compile, while one too many
// adds a zeroed row whose null name find_data_file would pass to strcmp. Clean-up walks the rows
// backwards, which frees "limits" last. "names" has a fixed count and is not marked as sized by
// "limits", yet load_listed_data_file still refuses it until game_limits is set.
const data_file_entry data_file_list[DATA_FILE_COUNT] = {
    {"limits", &limits_header, sizeof(limits_entry), one_record, install_limits_hooks, point_limits_tables,
     "[データサイズの初期化中...]", "データサイズ初期化不能", false, false},
    {"terrain", &terrain_header, sizeof(terrain_entry), terrain_count, install_terrain_hooks, point_terrain_tables,
     "[データの初期化中... (地形)]", "地形初期化不能", true, false},
    {"object", &object_header, OBJECT_RECORD_SIZE, object_count, install_object_hooks, point_object_tables,
     "[データの初期化中... (アイテム)]", "アイテム初期化不能", true, false},
    {"artifact", &artifact_header, ARTIFACT_RECORD_SIZE, artifact_count, install_artifact_hooks,
     point_artifact_tables, "[データの初期化中... (アーティファクト)]", "アーティファクト初期化不能", true, false},
    {"ego_item", &ego_item_header, EGO_ITEM_RECORD_SIZE, ego_item_count, install_ego_item_hooks,
     point_ego_item_tables, "[データの初期化中... (エゴアイテム)]", "エゴアイテム初期化不能", true, false},
    {"monster", &monster_header, MONSTER_RECORD_SIZE, monster_count, install_monster_hooks, point_monster_tables,
     "[データの初期化中... (モンスター)]", "モンスター初期化不能", true, false},
    {"vault", &vault_header, sizeof(vault_entry), vault_count, install_vault_hooks, point_vault_tables,
     "[データの初期化中... (建築物)]", "建築物初期化不能", true, false},
    {"p_hist", &p_hist_header, sizeof(p_hist_entry), p_hist_count, install_p_hist_hooks, point_p_hist_tables,
     "[データの初期化中... (生い立ち)]", "生い立ち初期化不能", true, false},
    {"p_race", &p_race_header, sizeof(p_race_entry), p_race_count, install_p_race_hooks, point_p_race_tables,
     "[データの初期化中... (種族)]", "種族初期化不能", true, false},
    {"p_class", &p_class_header, sizeof(p_class_entry), p_class_count, install_p_class_hooks, point_p_class_tables,
     "[データの初期化中... (職業)]", "職業初期化不能", true, false},
    {"shop_own", &shop_own_header, sizeof(shop_own_entry), shop_own_count, install_shop_own_hooks,
     point_shop_own_tables, "[データの初期化中... (店主)]", "店主初期化不能", true, false},
    {"cost_adj", &cost_adj_header, 1, cost_adj_count, install_cost_adj_hooks, point_cost_adj_tables,
     "[データの初期化中... (価格)]", "価格初期化不能", true, false},
    {"flavor", &flavor_header, sizeof(flavor_entry), flavor_count, install_flavor_hooks, point_flavor_tables,
     "[データの初期化中... (外見)]", "外見初期化不能", true, false},
    {"quest", &quest_header, sizeof(quest_entry), quest_count, install_quest_hooks, point_quest_tables,
     "[データの初期化中... (クエスト)]", "クエスト初期化不能", true, false},
    {"names", &names_header, sizeof(name_trigram_table), one_record, install_names_hooks, point_names_tables,
     "[ランダムアーティファクトテーブルの初期化中...]", "ランダム名生成関連初期化不能", false, true},
};
