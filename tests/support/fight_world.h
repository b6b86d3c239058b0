// The world the fighting tests run in: the small level of the level tests with a
// bestiary of its own (races built in code with names, symbols, flags and blows), coin
// and weapon kinds, monster memories, an optional quest table, and helpers that lay out
// an open room, place monsters and read the message log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/flag_bits.h"
#include "monsters/monster_lore.h"
#include "monsters/monsters_state.h"
#include "objects/inventory.h"
#include "support/level_test_support.h"

namespace fight_world {

enum race_index {
    R_NONE,
    R_ORC,        // o level 10, exp 30, plain fighter
    R_WOLF,       // C level 8, FRIENDS ANIMAL
    R_GHOUL,      // z level 15, UNDEAD EVIL
    R_IMP,        // u level 12, DEMON EVIL NO_FEAR
    R_SNAKE,      // J level 3, never moves
    R_STATUE,     // g level 20, "Living silver statue"
    R_KING,       // P level 30, unique, exp 100
    R_RAT,        // r level 1, breeds
    R_THIEF,      // p level 5, opens doors, steals
    R_DRAGON,     // d level 30, DRAGON EVIL IM_FIRE
    R_SPIRIT,     // G level 20, PASS_WALL INVISIBLE
    R_COUNT
};

constexpr int KIND_COIN_FIRST = 20;   // gold svals 1..18 at kinds 20..37
constexpr int KIND_DAGGER = 40;
constexpr int KIND_ARROW = 41;
constexpr int KIND_BOW = 42;
constexpr int KIND_FLASK = 43;
constexpr int KIND_FOOD = 44;
constexpr int KIND_TORCH = 45;
constexpr int KIND_STAFF = 46;
constexpr int KIND_MAIL = 47;
constexpr int KIND_POTION_CONFUSE = 48;

class FightFixture : public level_test::LevelFixture {
protected:
    std::vector<monster_entry> races = std::vector<monster_entry>(R_COUNT);
    std::string names = std::string(1, '\0');
    std::vector<quest_entry> quests;
    data_file_header saved_monster_header{};

    void SetUp() override
    {
        LevelFixture::SetUp();
        struct spec {
            int index;
            char symbol;
            int level, experience;
            std::uint32_t rf1, rf2, rf3;
            const char *english, *japanese;
        };
        const spec specs[] = {
            {R_ORC, 'o', 10, 30, RF1_MALE, RF2_OPEN_DOOR | RF2_BASH_DOOR, RF3_ORC | RF3_EVIL, "Cave orc", "洞窟オーク"},
            {R_WOLF, 'C', 8, 30, RF1_FRIENDS, 0, RF3_ANIMAL, "Grey wolf", "灰色狼"},
            {R_GHOUL, 'z', 15, 95, 0, 0, RF3_UNDEAD | RF3_EVIL, "Ghoul", "グール"},
            {R_IMP, 'u', 12, 55, 0, 0, RF3_DEMON | RF3_EVIL | RF3_NO_FEAR, "Imp", "インプ"},
            {R_SNAKE, 'J', 3, 4, RF1_NEVER_MOVE, 0, RF3_ANIMAL, "Garden snake", "庭の蛇"},
            {R_STATUE, 'g', 20, 40, RF1_ONLY_GOLD | RF1_DROP_90 | RF1_DROP_2D2, 0, 0, "Living silver statue",
             "銀の像"},
            {R_KING, 'P', 30, 100, RF1_UNIQUE | RF1_MALE, 0, RF3_GIANT, "Grak the Hill King", "丘の王グラク"},
            {R_RAT, 'r', 1, 1, 0, RF2_MULTIPLY, RF3_ANIMAL, "Sewer rat", "下水ネズミ"},
            {R_THIEF, 'p', 5, 10, RF1_MALE, RF2_OPEN_DOOR, RF3_EVIL, "Cutpurse", "すり"},
            {R_DRAGON, 'd', 30, 300, 0, 0, RF3_DRAGON | RF3_EVIL | RF3_IM_FIRE, "Red drake", "赤い竜"},
            {R_SPIRIT, 'G', 20, 50, 0, RF2_PASS_WALL | RF2_INVISIBLE, RF3_UNDEAD, "Poltergeist", "ポルターガイスト"},
        };
        for (const spec &s : specs) {
            monster_entry &r = races[s.index];
            r.symbol = r.shown_symbol = static_cast<byte>(s.symbol);
            r.color = r.shown_color = 1;
            r.level = static_cast<byte>(s.level);
            r.experience = s.experience;
            r.flags[0] = s.rf1;
            r.flags[1] = s.rf2;
            r.flags[2] = s.rf3;
            r.speed = 110;
            r.vision = 20;
            r.hit_dice = 5;
            r.hit_sides = 8;
            r.ac = 20;
            r.max_alive = (s.rf1 & RF1_UNIQUE) ? 1 : 100;
            r.name = add_name(s.english);
            r.japanese_name = add_name(s.japanese);
        }
        // Race 0 is how the map draws the player.
        races[R_NONE].symbol = races[R_NONE].shown_symbol = '@';
        races[R_NONE].color = races[R_NONE].shown_color = 1;
        monster_info = races.data();
        monster_names = names.data();
        saved_monster_header = monster_header;
        monster_header.record_count = R_COUNT;
        map_test::tables.limits.monster_count = R_COUNT;
        allocate_monster_memory();

        auto &kinds = map_test::tables.kinds;
        for (int s = 1; s <= 18; s++) {
            object_entry &coin = kinds[KIND_COIN_FIRST + s - 1];
            coin.tval = TVAL_GOLD;
            coin.sval = static_cast<byte>(s);
            coin.cost = 10 * s;
            coin.japanese_name = level_test::object_name_block.add("金");
        }
        make_kind(KIND_DAGGER, TVAL_SWORD, 1, "短剣", 12, 1, 4);
        make_kind(KIND_ARROW, TVAL_ARROW, 1, "矢", 2, 1, 4);
        make_kind(KIND_BOW, TVAL_LAUNCHER, 2, "短弓", 30, 0, 0);
        make_kind(KIND_FLASK, TVAL_FLASK, 0, "油", 10, 2, 6);
        make_kind(KIND_FOOD, TVAL_FOOD, 1, "食料", 5, 0, 0);
        make_kind(KIND_TORCH, TVAL_LIGHT, 0, "松明", 30, 1, 1);
        make_kind(KIND_STAFF, TVAL_STAFF, 1, "杖", 50, 1, 2);
        make_kind(KIND_MAIL, TVAL_SOFT_ARMOR, 1, "鎧", 100, 0, 0);
        make_kind(KIND_POTION_CONFUSE, TVAL_POTION, 9, "混乱", 4, 1, 1);
        object_names = level_test::object_name_block.text.data();

        player->level = player->max_level = 1;
        player->exp_percent = 100;
        player->max_hp = player->hp = 50;
        player->speed = 110;
        player->food = 5000;   // fed: the upkeep's hunger neither hurts nor disturbs
        player->dungeon_level = 5;
        object_level = monster_level = 5;
        for (int s = 0; s < STAT_COUNT; s++) {
            player->stat_current[s] = player->stat_maximum[s] = 15;
            player->stat_in_use[s] = player->stat_top[s] = 15;
            player->stat_index[s] = 12;
        }
        player_noise = pending_noise = 0;
        game_turn = 1;
        lay_out_room(9, 15);
        map_test::move_player_to(4, 7);
    }

    void TearDown() override
    {
        free_monster_memory();
        quest_info = nullptr;
        monster_names = nullptr;
        monster_header = saved_monster_header;
        LevelFixture::TearDown();
    }

    std::uint32_t add_name(const char *text)
    {
        const std::uint32_t offset = static_cast<std::uint32_t>(names.size());
        names += text;
        names += '\0';
        monster_names = names.data();
        return offset;
    }

    static void make_kind(int kind, int tval, int sval, const char *name, int weight, int dice, int sides)
    {
        object_entry &k = map_test::tables.kinds[kind];
        k.tval = static_cast<byte>(tval);
        k.sval = static_cast<byte>(sval);
        k.weight = static_cast<std::int16_t>(weight);
        k.damage_dice = static_cast<byte>(dice);
        k.damage_sides = static_cast<byte>(sides);
        k.aware = 1;
        k.cost = 10;
        k.japanese_name = level_test::object_name_block.add(name);
        k.symbol = k.shown_symbol = '|';
        k.color = k.shown_color = 1;
    }

    // A room of floor inside a granite border, every grid known and seen.
    static void lay_out_room(int height, int width)
    {
        std::vector<std::string> rows;
        for (int y = 0; y < height; y++) {
            std::string row;
            for (int x = 0; x < width; x++) row += (y == 0 || x == 0 || y == height - 1 || x == width - 1) ? '#' : '.';
            rows.push_back(row);
        }
        rows[1][1] = '@';
        lay_out(rows);
    }

    // A monster of the race, awake, with full hit points and its race's speed, in a
    // slot of the list as the game claims one (so freed slots are used again).
    int spawn(int race, int y, int x, int hp = 30)
    {
        const int m = claim_monster_slot();
        EXPECT_GT(m, 0) << "the monster list is full";
        monster_instance &monster = monster_list[m];
        monster = monster_instance{};
        monster.race = static_cast<std::int16_t>(race);
        monster.y = static_cast<byte>(y);
        monster.x = static_cast<byte>(x);
        monster.hp = monster.max_hp = static_cast<std::int16_t>(hp);
        monster.visible = 1;
        monster.speed = races[race].speed;
        monster.distance = static_cast<byte>(measure_grid_distance(y, x, player->grid_y, player->grid_x));
        level_map.monster_index[y][x] = static_cast<std::int16_t>(m);
        races[race].alive++;
        return m;
    }

    // An object of the kind made as init_object_from_kind would make it.
    static object_instance make_object(int kind, int number = 1)
    {
        const object_entry &k = map_test::tables.kinds[kind];
        object_instance o{};
        o.kind = static_cast<std::int16_t>(kind);
        o.tval = k.tval;
        o.sval = k.sval;
        o.number = static_cast<byte>(number);
        o.weight = k.weight;
        o.damage_dice = k.damage_dice;
        o.damage_sides = k.damage_sides;
        o.pval = k.pval;
        o.ident = IDENT_KNOWN;
        return o;
    }

    static object_instance &carry(int slot, const object_instance &object)
    {
        inventory[slot] = object;
        if (slot < INVENTORY_PACK_SLOTS) player->pack_count++;
        else player->equipment_count++;
        player->pack_weight += object.weight * object.number;
        return inventory[slot];
    }

    void use_quests(const std::vector<quest_entry> &table)
    {
        quests = table;
        quest_info = quests.data();
        map_test::tables.limits.quest_count = static_cast<std::uint16_t>(quests.size());
    }

    static bool logged(const std::string &text)
    {
        const auto all = messages();
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    static bool logged_containing(const std::string &part)
    {
        for (const std::string &m : messages()) {
            if (m.find(part) != std::string::npos) return true;
        }
        return false;
    }

    static int count_objects_on_level()
    {
        int n = 0;
        for (int o = 1; o < object_high_mark; o++) n += object_list[o].kind != 0;
        return n;
    }
};

}  // namespace fight_world
