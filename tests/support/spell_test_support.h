// The spell tests' world: the fighting tests' level and bestiary with a class of either
// realm made in memory (each spell level 1, mana 1, failure 10, experience factor 2
// unless a test says otherwise), a book kind of every sval of both realms, the effect
// pictures of every shape and colour, and a caster whose failure is the class's floor.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/data_state.h"
#include "data/flag_bits.h"
#include "data/parse_object.h"
#include "magic/magic_state.h"
#include "magic/projection.h"
#include "magic/spell_lists.h"
#include "support/fight_world.h"

namespace spell_test {

constexpr int KIND_MAGIC_BOOK = 50;    // kinds 50..58: magic books of sval 0..8
constexpr int KIND_PRAYER_BOOK = 60;   // kinds 60..68: prayer books of sval 0..8
constexpr int BEST_STAT_ROW = 37;      // the casting statistic's row: failure down to the floor

class CasterFixture : public fight_world::FightFixture {
protected:
    p_class_entry job{};

    void SetUp() override
    {
        FightFixture::SetUp();
        saved_classes = p_class_info;
        saved_class_count = p_class_header.record_count;
        p_class_info = &job;
        p_class_header.record_count = 1;
        map_test::tables.limits.p_class_count = 1;
        player->class_index = 0;
        become(TVAL_MAGIC_BOOK, CF_CHOOSE_SPELLS | CF_ZERO_FAIL);

        const char *const magic_names[SPELL_BOOK_COUNT] = {"初級魔術", "魔術二", "魔術三", "魔術四", "魔術五",
                                                           "魔術六",   "魔術七", "魔術八", "魔術九"};
        const char *const prayer_names[SPELL_BOOK_COUNT] = {"初級祈祷", "祈祷二", "祈祷三", "祈祷四", "祈祷五",
                                                            "祈祷六",   "祈祷七", "祈祷八", "祈祷九"};
        for (int sval = 0; sval < SPELL_BOOK_COUNT; sval++) {
            make_kind(KIND_MAGIC_BOOK + sval, TVAL_MAGIC_BOOK, sval, magic_names[sval], 30, 1, 1);
            make_kind(KIND_PRAYER_BOOK + sval, TVAL_PRAYER_BOOK, sval, prayer_names[sval], 30, 1, 1);
        }
        object_names = level_test::object_name_block.text.data();

        const char shapes[5] = {'*', '|', '-', '/', '\\'};
        for (int s = 0; s < 5; s++) {
            for (int colour = 0; colour < 16; colour++) {
                effect_visual_table[EFFECT_PICTURE_BALL + 16 * s + colour] = {static_cast<byte>(colour),
                                                                              static_cast<byte>(shapes[s])};
            }
        }
        player->mana = player->max_mana = 100;
        player->stat_index[STAT_INT] = player->stat_index[STAT_WIS] = BEST_STAT_ROW;
        player->learnable_spells = 5;
    }

    void TearDown() override
    {
        for (effect_visual_entry &e : effect_visual_table) e = {0, 0};
        p_class_info = saved_classes;
        p_class_header.record_count = saved_class_count;
        FightFixture::TearDown();
    }

    // The class draws its spells from the realm of books of that tval (0: none); every
    // spell is fresh to the character.
    void become(int realm, std::uint32_t flags)
    {
        job = p_class_entry{};
        job.spell_book = static_cast<std::int16_t>(realm);
        job.spell_stat = realm == TVAL_PRAYER_BOOK ? STAT_WIS : STAT_INT;
        job.first_spell_level = 1;
        job.flags = flags;
        for (class_spell_entry &spell : job.spells) spell = {1, 1, 10, 2};
        std::memset(player->spell_state_bits, 0, sizeof player->spell_state_bits);
        std::memset(player->spell_learn_order, SPELL_ORDER_FREE, sizeof player->spell_learn_order);
    }

    static void learn(int spell, bool cast_before = true)
    {
        player->spell_state_bits[spell] |= SPELL_LEARNED;
        if (cast_before) player->spell_state_bits[spell] |= SPELL_CAST_ONCE;
    }

    // A book of the realm and sval into pack slot 0.
    static object_instance &carry_book(int realm, int sval)
    {
        const int base = realm == TVAL_PRAYER_BOOK ? KIND_PRAYER_BOOK : KIND_MAGIC_BOOK;
        return carry(0, make_object(base + sval));
    }

    static object_instance book_of(int realm, int sval)
    {
        return make_object((realm == TVAL_PRAYER_BOOK ? KIND_PRAYER_BOOK : KIND_MAGIC_BOOK) + sval);
    }

    // A monster of the race that lives through anything a test casts at it.
    int spawn_sturdy(int race, int y, int x) { return spawn(race, y, x, 30000); }

    // Every sleep the drawing of projections asked the front end for.
    std::vector<int> sleeps() const
    {
        std::vector<int> values;
        for (const headless_call &call : calls_of_kind(screen, call_action)) {
            if (call.code == action_sleep) values.push_back(call.value);
        }
        return values;
    }

private:
    p_class_entry *saved_classes = nullptr;
    std::uint16_t saved_class_count = 0;
};

}  // namespace spell_test
