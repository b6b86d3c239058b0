// A small level to walk, rest, pick up and look around on: the map tests' world tables
// with Japanese names for the terrain, a few object kinds and monster races, a scripted
// 80x24 headless main window whose row 0 is recorded at each wait for a key, a message
// log to read back, and an empty pack. The screen counts as busy, so served pending work
// never redraws or recomputes the view behind a test's back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/message_log.h"
#include "data/data_state.h"
#include "objects/inventory.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/pref_files.h"
#include "support/map_test_support.h"
#include "support/screen_test_support.h"
#include "world/world_state.h"

namespace level_test {

using map_test::KIND_JUNK;
using map_test::KIND_POTION;
using map_test::KIND_SWORD;
using map_test::RACE_ORC;
constexpr int KIND_GOLD = 5;
constexpr int KIND_CHEST = 6;
constexpr int RACE_GHOUL = 2;   // undead

// The names the sentences and messages use, in one block as the data files keep them.
struct name_block {
    std::string text = std::string(1, '\0');
    std::uint32_t add(const char *name)
    {
        const std::uint32_t offset = static_cast<std::uint32_t>(text.size());
        text += name;
        text += '\0';
        return offset;
    }
};

inline name_block object_name_block, monster_name_block, terrain_name_block;

// Stands in for the recomputations that served pending work would run, so that the
// skills a test sets stay as set.
inline void skip_recomputation() {}

class LevelFixture : public map_test::MapFixture {
protected:
    scoped_headless_terminal screen{80, 24};

    void SetUp() override
    {
        reset_screen_globals();
        MapFixture::SetUp();
        screen_test = screen_test_record{};
        screen_test.headless_action = screen->term.hooks.hook_action;
        screen->term.hooks.hook_action = recording_action;
        set_option(OPT_auto_more, true);
        std::memset(inventory, 0, sizeof inventory);
        allocate_interned_strings();
        name_tables();
        character_exists = true;
        screen_busy_count = 1;
        allocate_message_log();
        message_line_state = message_line_state_record{};
        for (int i = 0; i < PENDING_UPDATE_WORK_COUNT; i++) {
            saved_update_work[i] = pending_update_work[i];
            pending_update_work[i].work = skip_recomputation;
        }
    }

    void TearDown() override
    {
        for (int i = 0; i < PENDING_UPDATE_WORK_COUNT; i++) pending_update_work[i] = saved_update_work[i];
        release_message_log();
        free_interned_strings();
        std::memset(inventory, 0, sizeof inventory);
        character_exists = false;
        screen_busy_count = 0;
        temp_grid_list.count = 0;
        object_names = monster_names = terrain_names = nullptr;
        free_macros_and_keymaps();
        MapFixture::TearDown();
    }

    static void name_tables()
    {
        object_name_block = name_block{};
        monster_name_block = name_block{};
        terrain_name_block = name_block{};
        auto &kinds = map_test::tables.kinds;
        // The potion has no flavour here, so it is aware from the start as a kind without
        // a flavour is in a real game, and is named by its kind: "回復の薬".
        kinds[KIND_POTION].japanese_name = object_name_block.add("回復");
        kinds[KIND_POTION].tval = TVAL_POTION;
        kinds[KIND_POTION].aware = 1;
        kinds[KIND_SWORD].japanese_name = object_name_block.add("長剣");
        kinds[KIND_SWORD].tval = TVAL_SWORD;
        kinds[KIND_SWORD].damage_dice = 2;
        kinds[KIND_SWORD].damage_sides = 5;
        kinds[KIND_JUNK].japanese_name = object_name_block.add("がらくた");
        kinds[KIND_JUNK].tval = TVAL_JUNK;
        kinds[KIND_GOLD].japanese_name = object_name_block.add("金貨");
        kinds[KIND_GOLD].tval = TVAL_GOLD;
        kinds[KIND_CHEST].japanese_name = object_name_block.add("小さな木箱");
        kinds[KIND_CHEST].tval = TVAL_CHEST;
        object_names = object_name_block.text.data();

        auto *races = map_test::tables.races;
        races[RACE_ORC].japanese_name = monster_name_block.add("オーク");
        races[RACE_ORC].flags[0] = 0x4;   // MALE
        races[RACE_GHOUL].japanese_name = monster_name_block.add("グール");
        races[RACE_GHOUL].flags[2] = 0x20;   // UNDEAD
        monster_names = monster_name_block.text.data();

        auto *terrain = map_test::tables.terrain;
        terrain[FEAT_FLOOR].japanese_name = terrain_name_block.add("床");
        terrain[FEAT_FLOOR].name = terrain_name_block.add("floor");
        terrain[FEAT_OPEN_DOOR].japanese_name = terrain_name_block.add("開いたドア");
        for (int f = FEAT_CLOSED_DOOR_FIRST; f <= FEAT_CLOSED_DOOR_LAST; f++) {
            terrain[f].japanese_name = terrain_name_block.add("ドア");
        }
        terrain[FEAT_SHOP_FIRST].japanese_name = terrain_name_block.add("雑貨屋");
        terrain[FEAT_GRANITE].japanese_name = terrain_name_block.add("花崗岩");
        terrain[FEAT_RUBBLE].japanese_name = terrain_name_block.add("瓦礫");
        terrain[FEAT_UP_STAIRCASE].japanese_name = terrain_name_block.add("上り階段");
        for (int f = FEAT_TRAP_FIRST; f <= FEAT_TRAP_LAST; f++) terrain[f].japanese_name = terrain_name_block.add("罠");
        terrain_names = terrain_name_block.text.data();
    }

    // The level from text (see map_test::lay_out_level), every grid remembered, in view,
    // seen and in the line of fire unless hidden is set.
    static void lay_out(const std::vector<std::string> &rows, bool hidden = false)
    {
        map_test::lay_out_level(rows);
        if (hidden) return;
        for (int y = 0; y < player->level_height; y++) {
            for (int x = 0; x < player->level_width; x++) {
                level_map.grid_info[y][x] |= GRID_REMEMBERED | GRID_IN_VIEW | GRID_SEEN | GRID_LINE_OF_FIRE;
            }
        }
    }

    static void forget_grid(int y, int x)
    {
        level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~(GRID_REMEMBERED | GRID_SEEN));
    }

    static int place_monster(int race, int y, int x, int hp = 10, int max_hp = 10)
    {
        const int m = map_test::place_monster(race, y, x);
        monster_list[m].hp = static_cast<std::int16_t>(hp);
        monster_list[m].max_hp = static_cast<std::int16_t>(max_hp);
        return m;
    }

    static int place_object(int kind, int y, int x, int number = 1)
    {
        const int o = map_test::place_object(kind, y, x);
        object_list[o].tval = map_test::tables.kinds[kind].tval;
        object_list[o].damage_dice = map_test::tables.kinds[kind].damage_dice;
        object_list[o].damage_sides = map_test::tables.kinds[kind].damage_sides;
        object_list[o].number = static_cast<byte>(number);
        object_list[o].weight = 10;
        object_live_count++;
        return o;
    }

    static int pile_size(int y, int x)
    {
        int n = 0;
        for (int o = level_map.object_index[y][x]; o != 0; o = object_list[o].next_in_pile) n++;
        return n;
    }

    static void set_option(int option, bool on) { map_test::set_option(option, on); }

    // Loads preference lines (keymaps, for instance) as a preference file would.
    static void apply_pref_lines(const std::vector<std::string> &lines)
    {
        for (std::string line : lines) ASSERT_EQ(apply_pref_line(line.data()), 0) << line;
    }

    // The keymaps of the shipped preference file that move the player: digits in both
    // keysets, hjklyubn in the rogue-like one.
    static void load_movement_keymaps()
    {
        apply_pref_lines({"A:;2", "C:0:2", "C:1:2", "A:;8", "C:0:8", "C:1:8", "A:;4", "C:1:h", "A:;2", "C:1:j",
                          "A:;8", "C:1:k", "A:;6", "C:1:l", "A:;7", "C:1:y", "A:;9", "C:1:u", "A:;1", "C:1:b",
                          "A:;3", "C:1:n", "A:,", "C:0:5", "C:1:5", "A:.4", "C:1:H"});
    }

    void keys(const char *text) { push_script_keys(screen, text); }
    void key(char k) { push_script_key(screen, k); }

    // Every message in the log, oldest first.
    static std::vector<std::string> messages()
    {
        std::vector<std::string> texts;
        for (int age = count_messages() - 1; age >= 0; age--) texts.push_back(fetch_message_text(age));
        return texts;
    }

    // Whether the log holds the message, alone or repeated ("text <3x>").
    static bool said(const std::string &text)
    {
        for (const std::string &m : messages())
            if (m == text || m.rfind(text + " <", 0) == 0) return true;
        return false;
    }

    static void forget_messages()
    {
        release_message_log();
        allocate_message_log();
        message_line_state = message_line_state_record{};
    }

    // Row 0 as the player saw it at each wait for a key.
    static const std::vector<std::string> &prompts() { return screen_test.rows_at_waits; }
    static std::string row(int y) { return read_wanted_row(y); }

private:
    pending_work_entry saved_update_work[PENDING_UPDATE_WORK_COUNT]{};
};

}  // namespace level_test
