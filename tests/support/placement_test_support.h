// A small bestiary for the placement and summoning tests: a score of races built in
// code (breeders, packs, an escorted captain, uniques, a quest foe, a ghost template,
// town folk, summon kinds), their names and allocation table, on the hand-made levels
// of the map test world, with a message log for the cheat messages.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/message_log.h"
#include "data/flag_bits.h"
#include "frontend/headless/headless_term.h"
#include "monsters/monster_placement.h"
#include "monsters/summoning.h"
#include "support/map_test_support.h"
#include "world/depth_allocation.h"
#include "world/generate.h"

namespace placement_test {

constexpr std::uint32_t RF1_UNIQUE_BIT = 0x1;
constexpr int BLOW_HIT = 1;
constexpr int EFFECT_HURT = 1;
constexpr int EFFECT_EAT_GOLD = 8;
constexpr int EFFECT_EAT_ITEM = 9;

enum race_index {
    R_NONE,
    R_RAT,          // r  1  breeds
    R_ORC,          // o  5  FRIENDS
    R_CAPTAIN,      // o  8  ESCORTS
    R_SCOUT,        // o  3  FRIEND: an escort that brings a friend
    R_WARLORD,      // o 10  unique: never an escort
    R_WOLF,         // C  6  FRIENDS, ANIMAL
    R_DRAKE,        // d 20  DRAGON
    R_IMP,          // u 12  DEMON, NO_FEAR
    R_GHOST,        // G 10  PLAYER_GHOST, unique
    R_CUTPURSE,     // p  2  steals gold
    R_SHADE,        // G  4  PASS_WALL, UNDEAD
    R_DEEP_ONE,     // x 30  FORCE_DEPTH
    R_QUEST_LORD,   // P 15  unique, the fixed quest at depth 15
    R_TOWNSMAN,     // t  0  harmless
    R_THUG,         // t  0  hits hard
    R_CUR,          // C  0  town dog
    R_GRUSK,        // T 25  unique troll brother
    R_BERT,         // T 25  unique troll, not a brother
    R_ANCIENT,      // D 70  unique
    R_FLASK,        // !  3  CHAR_MIMIC
    R_KOBOLD_CHIEF, // k  6  ESCORT
    R_KOBOLD,       // k  2
    R_BIG,          // h 40  FORCE_MAXHP 255d255
    R_WISP,         // w  0d0 hit dice, level 2
    R_COUNT
};

struct race_spec {
    int index;
    char symbol;
    int level;
    std::uint32_t rf1, rf2, rf3;
    const char *name;
};

inline const race_spec race_specs[] = {
    {R_RAT, 'r', 1, 0, RF2_MULTIPLY, RF3_ANIMAL, "Cellar rat"},
    {R_ORC, 'o', 5, RF1_FRIENDS, 0, 0, "Pit orc"},
    {R_CAPTAIN, 'o', 8, RF1_ESCORTS, 0, 0, "Orc captain"},
    {R_SCOUT, 'o', 3, RF1_FRIEND, 0, 0, "Orc scout"},
    {R_WARLORD, 'o', 10, RF1_UNIQUE_BIT, 0, 0, "Urgash the Warlord"},
    {R_WOLF, 'C', 6, RF1_FRIENDS, 0, RF3_ANIMAL, "Grey wolf"},
    {R_DRAKE, 'd', 20, 0, 0, RF3_DRAGON, "Ash drake"},
    {R_IMP, 'u', 12, 0, 0, RF3_DEMON | RF3_NO_FEAR, "Soot imp"},
    {R_GHOST, 'G', 10, RF1_UNIQUE_BIT, RF2_PLAYER_GHOST, RF3_UNDEAD, "Lost soul"},
    {R_CUTPURSE, 'p', 2, 0, 0, 0, "Cutpurse"},
    {R_SHADE, 'G', 4, 0, RF2_PASS_WALL, RF3_UNDEAD, "Wall shade"},
    {R_DEEP_ONE, 'x', 30, RF1_FORCE_DEPTH, 0, 0, "Deep one"},
    {R_QUEST_LORD, 'P', 15, RF1_UNIQUE_BIT, 0, 0, "Lord of the Gate"},
    {R_TOWNSMAN, 't', 0, 0, 0, 0, "Idle townsman"},
    {R_THUG, 't', 0, 0, 0, 0, "Dock thug"},
    {R_CUR, 'C', 0, 0, 0, RF3_ANIMAL, "Mangy cur"},
    {R_GRUSK, 'T', 25, RF1_UNIQUE_BIT, 0, 0, "Grusk the Stout"},
    {R_BERT, 'T', 25, RF1_UNIQUE_BIT, 0, 0, "Bolder the Troll"},
    {R_ANCIENT, 'D', 70, RF1_UNIQUE_BIT, 0, RF3_DRAGON, "Ancient of Days"},
    {R_FLASK, '!', 3, RF1_CHAR_MIMIC, 0, 0, "Potion mimic"},
    {R_KOBOLD_CHIEF, 'k', 6, RF1_ESCORT, 0, 0, "Kobold chieftain"},
    {R_KOBOLD, 'k', 2, 0, 0, 0, "Kobold"},
    {R_BIG, 'h', 40, RF1_FORCE_MAXHP, 0, 0, "Mountain"},
    {R_WISP, 'w', 2, 0, 0, 0, "Wisp"},
};

constexpr int QUEST_LORD_DEPTH = 15;

// Every race but the ones each test asks for may be kept out of the draws.
inline std::vector<bool> drawable(R_COUNT, true);
inline bool test_drawable(int race) { return race >= 0 && race < R_COUNT && drawable[race]; }

class PlacementFixture : public map_test::MapFixture {
protected:
    scoped_headless_terminal screen{80, 24};
    std::vector<monster_entry> races = std::vector<monster_entry>(R_COUNT);
    std::string names = std::string(1, '\0');
    std::vector<allocation_entry> table;
    std::vector<monster_instance> big_list;
    quest_entry quests[2]{};
    data_file_header saved_monster_header{};

    void SetUp() override
    {
        MapFixture::SetUp();
        player_settings.option_bytes[OPT_auto_more] = 1;
        message_line_state = message_line_state_record{};
        allocate_message_log();
        character_exists = true;
        player->level = 1;
        player->dungeon_level = 5;
        monster_level = 5;
        level_rating = 0;
        level_feeling_state = 0;
        theft_alarm = 0;
        monster_shimmer_pending = false;
        breeder_count = 0;
        monster_live_count = 0;
        summon_type = SUMMON_ANY;
        summon_kin_symbol = 0;
        drawable.assign(R_COUNT, true);

        for (const race_spec &spec : race_specs) {
            monster_entry &r = races[spec.index];
            r.symbol = r.shown_symbol = static_cast<byte>(spec.symbol);
            r.level = static_cast<byte>(spec.level);
            r.rarity = 1;
            r.flags[0] = spec.rf1;
            r.flags[1] = spec.rf2;
            r.flags[2] = spec.rf3;
            r.speed = 110;
            r.hit_dice = 3;
            r.hit_sides = 8;
            r.sleep = 20;
            r.max_mana = 7;
            r.max_alive = (spec.rf1 & RF1_UNIQUE_BIT) ? 1 : 100;
            r.name = static_cast<std::uint32_t>(names.size());
            r.japanese_name = r.name;
            names += spec.name;
            names += '\0';
            r.blows[0] = monster_blow{BLOW_HIT, EFFECT_HURT, 1, 2};
        }
        races[R_THUG].blows[0] = monster_blow{BLOW_HIT, EFFECT_HURT, 1, 4};
        races[R_CUTPURSE].blows[1] = monster_blow{BLOW_HIT, EFFECT_EAT_GOLD, 1, 1};
        races[R_BIG].hit_dice = 255;
        races[R_BIG].hit_sides = 255;
        races[R_WISP].hit_dice = 0;
        races[R_WISP].hit_sides = 0;
        races[R_DRAKE].flags[0] |= RF1_FORCE_SLEEP | RF1_ATTR_MULTI;

        quests[1].quest_kind = QUEST_FIXED_UNIQUE;
        quests[1].active_level = QUEST_LORD_DEPTH;
        quests[1].base_level = QUEST_LORD_DEPTH;
        quests[1].race = R_QUEST_LORD;

        saved_monster_header = monster_header;
        monster_header.record_count = R_COUNT;
        map_test::tables.limits.monster_count = R_COUNT;
        map_test::tables.limits.quest_count = 2;
        monster_info = races.data();
        monster_names = names.data();
        quest_info = quests;
        build_table();
        race_filter_hook = nullptr;
        filter_race_allocation();
    }

    void TearDown() override
    {
        race_filter_hook = nullptr;
        race_allocation_table = nullptr;
        race_allocation_count = 0;
        monster_names = nullptr;
        quest_info = nullptr;
        monster_header = saved_monster_header;
        release_message_log();
        character_exists = false;
        level_feeling_state = 0;
        theft_alarm = 0;
        level_rating = 0;
        breeder_count = 0;
        MapFixture::TearDown();
    }

    // The rows of every race, by level and then by index, as start-up sorts them.
    void build_table()
    {
        table.clear();
        for (int r = 1; r < R_COUNT; r++) {
            allocation_entry row{};
            row.index = static_cast<std::uint16_t>(r);
            row.level = races[r].level;
            row.base_probability = row.filtered_probability = row.final_probability = 100;
            table.push_back(row);
        }
        std::stable_sort(table.begin(), table.end(),
                         [](const allocation_entry &a, const allocation_entry &b) { return a.level < b.level; });
        race_allocation_table = table.data();
        race_allocation_count = static_cast<std::int16_t>(table.size());
    }

    // Draws only from the races named (a filter of the test's own, like a nest's).
    void allow_only(std::initializer_list<int> list)
    {
        drawable.assign(R_COUNT, false);
        for (int r : list) drawable[r] = true;
        install_race_filter(test_drawable);
    }

    // Only the races named may come at all, whatever filter a routine puts in force
    // (summons install their own).
    void let_only_come(std::initializer_list<int> list)
    {
        for (int r = 1; r < R_COUNT; r++) races[r].max_alive = 0;
        for (int r : list) races[r].max_alive = (races[r].flags[0] & RF1_UNIQUE_BIT) ? 1 : 100;
    }

    // A larger list, for tests that place many monsters at once.
    void use_list_of(int size)
    {
        big_list.assign(static_cast<std::size_t>(size), monster_instance{});
        monster_list = big_list.data();
        map_test::tables.limits.monster_list_size = static_cast<std::uint16_t>(size);
        monster_high_mark = 1;
        monster_live_count = 0;
    }

    // A room of floor with a granite border, the player in a corner.
    static void lay_out_room(int height, int width)
    {
        std::vector<std::string> rows;
        for (int y = 0; y < height; y++) {
            std::string row;
            for (int x = 0; x < width; x++) {
                row += (y == 0 || x == 0 || y == height - 1 || x == width - 1) ? '#' : '.';
            }
            rows.push_back(row);
        }
        rows[1][1] = '@';
        map_test::lay_out_level(rows);
    }

    static std::vector<int> live_monsters()
    {
        std::vector<int> list;
        for (int m = 1; m < monster_high_mark; m++) {
            if (monster_list[m].race != 0) list.push_back(m);
        }
        return list;
    }

    static int count_of_race(int race)
    {
        int n = 0;
        for (int m : live_monsters()) n += monster_list[m].race == race;
        return n;
    }

    static void remove_all_monsters()
    {
        for (int m : live_monsters()) remove_monster_by_index(m);
        monster_high_mark = 1;
    }

    // Every monster stands on an open grid of the level that names it, never on the player.
    static void expect_every_monster_sound()
    {
        for (int m : live_monsters()) {
            const monster_instance &monster = monster_list[m];
            SCOPED_TRACE("monster " + std::to_string(m) + " at " + std::to_string(monster.y) + "," +
                         std::to_string(monster.x));
            ASSERT_TRUE(check_grid_in_level(monster.y, monster.x));
            EXPECT_FALSE(check_grid_blocks_sight(monster.y, monster.x));
            EXPECT_EQ(level_map.monster_index[monster.y][monster.x], m);
            EXPECT_FALSE(monster.y == player->grid_y && monster.x == player->grid_x);
            EXPECT_NE(level_map.feature[monster.y][monster.x], FEAT_GLYPH);
        }
    }

    static bool logged(const char *text)
    {
        for (int age = 0; age < count_messages(); age++) {
            if (std::string(fetch_message_text(age)) == text) return true;
        }
        return false;
    }
};

}  // namespace placement_test
