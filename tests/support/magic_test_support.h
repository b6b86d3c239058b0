// The magic tests' world: the small level of the level tests, with effect pictures for
// every shape and colour as the shipped font preferences give them, and readings of the
// level as a projection left it (which grids glow, which features stand where).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/headless/headless_term.h"
#include "magic/projection.h"
#include "monsters/monster_lore.h"
#include "support/level_test_support.h"

namespace magic_test {

class MagicFixture : public level_test::LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        allocate_monster_memory();
        const char shapes[5] = {'*', '|', '-', '/', '\\'};
        for (int s = 0; s < 5; s++) {
            for (int colour = 0; colour < 16; colour++) {
                effect_visual_table[EFFECT_PICTURE_BALL + 16 * s + colour] = {static_cast<byte>(colour),
                                                                              static_cast<byte>(shapes[s])};
            }
        }
    }

    void TearDown() override
    {
        for (effect_visual_entry &e : effect_visual_table) e = {0, 0};
        free_monster_memory();
        LevelFixture::TearDown();
    }

    // The level with each glowing grid as '*', other floors '.', anything else '#'.
    static std::vector<std::string> glow_map()
    {
        std::vector<std::string> rows;
        for (int y = 0; y < player->level_height; y++) {
            std::string row;
            for (int x = 0; x < player->level_width; x++) {
                if (level_map.grid_info[y][x] & GRID_GLOWING) {
                    row += '*';
                } else {
                    row += level_map.feature[y][x] == FEAT_FLOOR ? '.' : '#';
                }
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The level as its features stand: '#' granite, '.' floor, anything else '?'.
    static std::vector<std::string> feature_map()
    {
        std::vector<std::string> rows;
        for (int y = 0; y < player->level_height; y++) {
            std::string row;
            for (int x = 0; x < player->level_width; x++) {
                const int f = level_map.feature[y][x];
                row += f == FEAT_GRANITE ? '#' : f == FEAT_FLOOR ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The race's memory of the word (0 for RF1 .. 6 for RF7).
    static std::uint32_t learned(int race, int word) { return find_monster_memory(race)->learned[word]; }

    // Every sleep the projection asked the front end for, in order.
    std::vector<int> sleeps() const
    {
        std::vector<int> values;
        for (const headless_call &call : calls_of_kind(screen, call_action)) {
            if (call.code == action_sleep) values.push_back(call.value);
        }
        return values;
    }
};

}  // namespace magic_test
