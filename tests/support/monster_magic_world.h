// The world of the monster magic tests: the fighting tests' room and bestiary with a
// spellcaster whose spells, mana, power and level each test sets, a race allocation
// table so that summons can come, a character class whose flags a test chooses (for
// stealing and traps), and counts of what stands on the level.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/random.h"
#include "data/flag_bits.h"
#include "monsters/monster_names.h"
#include "monsters/monster_spells.h"
#include "support/fight_world.h"
#include "world/depth_allocation.h"
#include "world/generate.h"

namespace monster_magic {

using namespace fight_world;

// The caster the tests dress up: an orc of the fixture, spells taken away until a test
// gives some.
constexpr int R_CASTER = R_ORC;

// The spell words' flag word indexes in monster_entry::flags.
constexpr int F4 = 3, F5 = 4, F6 = 5, F7 = 6;

class MagicWorldFixture : public FightFixture {
protected:
    std::vector<allocation_entry> allocation;
    p_class_entry job{};
    p_class_entry *saved_classes = nullptr;

    void SetUp() override
    {
        FightFixture::SetUp();
        seed_random_state(20260611u);
        for (monster_entry &r : races) {
            r.rarity = 1;
            r.max_mana = 0;
            r.spell_power = 0;
            r.spell_percent = 0;
            for (int w = F4; w <= F7; w++) r.flags[w] = 0;
        }
        build_allocation();
        saved_classes = p_class_info;
        p_class_info = &job;
        map_test::tables.limits.p_class_count = 1;
        player->level = player->max_level = 20;
        player->max_hp = player->hp = 5000;
        player->skill_save = 0;
        player->skill_disarm = 40;
        player->max_mana = player->mana = 0;
        player->speed = 110;
        for (int t = 0; t < TIMED_COUNT; t++) player->timed_effects[t] = 0;
        for (auto &flag : player->ability_flags) flag = 0;
        level_feeling_state = 0;
        theft_alarm = 0;
        player_trap_count = 0;
    }

    void TearDown() override
    {
        race_allocation_table = nullptr;
        race_allocation_count = 0;
        p_class_info = saved_classes;
        level_feeling_state = 0;
        theft_alarm = 0;
        player_trap_count = 0;
        FightFixture::TearDown();
    }

    // Every race of the bestiary may be drawn, by level as start-up sorts them.
    void build_allocation()
    {
        allocation.clear();
        for (int r = 1; r < R_COUNT; r++) {
            allocation_entry row{};
            row.index = static_cast<std::uint16_t>(r);
            row.level = races[r].level;
            row.base_probability = row.filtered_probability = row.final_probability = 100;
            allocation.push_back(row);
        }
        std::stable_sort(allocation.begin(), allocation.end(),
                         [](const allocation_entry &a, const allocation_entry &b) { return a.level < b.level; });
        race_allocation_table = allocation.data();
        race_allocation_count = static_cast<std::int16_t>(allocation.size());
        race_filter_hook = nullptr;
        filter_race_allocation();
    }

    // The caster's race knows exactly these spells (by number), with the mana, power and
    // level given; its other flags are kept.
    void give_spells(std::initializer_list<int> spells, int power = 20, int level = 30, int max_mana = 100)
    {
        monster_entry &r = races[R_CASTER];
        for (int w = F4; w <= F7; w++) r.flags[w] = 0;
        for (int s : spells) {
            const int row = s - MONSTER_SPELL_FIRST;
            r.flags[F4 + row / 32] |= 1u << (row % 32);
        }
        r.spell_power = static_cast<byte>(power);
        r.level = static_cast<byte>(level);
        r.max_mana = static_cast<byte>(max_mana);
        r.spell_percent = 100;
    }

    // The caster, awake and with full mana, distance grids east of the player (or on
    // the grid given).
    int spawn_caster(int y, int x, int hp = 300)
    {
        const int m = spawn(R_CASTER, y, x, hp);
        monster_list[m].mana = races[R_CASTER].max_mana;
        monster_list[m].state |= MONSTER_STATE_ACTIVE;
        return m;
    }

    // The caster casts the spell at the player's grid.
    static int cast(int m, int spell) { return cast_monster_spell(m, spell, player->grid_y, player->grid_x); }

    // A message with the monster's name as the player perceives it now for its first %s,
    // and the words given for the next ones.
    static std::string named(const char *format, int monster, const char *a = "", const char *b = "")
    {
        char name[MONSTER_NAME_SIZE], text[256];
        describe_monster_name(name, sizeof name, monster, MONSTER_NAME_SUBJECT);
        format_bounded(text, sizeof text, format, name, a, b);
        return text;
    }

    static int count_live_monsters()
    {
        int n = 0;
        for (int m = 1; m < monster_high_mark; m++) n += monster_list[m].race != 0;
        return n;
    }

    // The log afresh, so that a test reads only what followed.
    static void clear_messages()
    {
        release_message_log();
        allocate_message_log();
    }
};

}  // namespace monster_magic
