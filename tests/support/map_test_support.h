// A small world for the level map, view and flow tests: a terrain table of all 84
// features, a few object kinds and monster races, the object and monster lists, and
// levels laid out from a few lines of map text. Every global these units read is put
// back to a known state before each test and the tables are let go after it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace map_test {

constexpr int KIND_PILE = 0;
constexpr int KIND_POTION = 1;
constexpr int KIND_SWORD = 2;
constexpr int KIND_JUNK = 3;          // aware and set to be squelched
constexpr int KIND_FLAVOURED = 4;     // shown by its flavour
constexpr int KIND_SQUELCH_MARK = 440;
constexpr int KIND_COUNT = 441;

constexpr int RACE_PLAYER = 0;
constexpr int RACE_ORC = 1;
constexpr int RACE_LANTERN = 2;       // HAS_LITE
constexpr int RACE_DRAGON = 3;        // shimmers; breathes fire and cold
constexpr int RACE_CHAOS_DRAKE = 4;   // shimmers; breathes chaos
constexpr int RACE_GHOST = 5;         // ATTR_CLEAR
constexpr int RACE_MIRAGE = 6;        // CHAR_CLEAR
constexpr int RACE_EMBER = 7;         // shimmers; red
constexpr int RACE_COUNT = 8;


constexpr int OBJECT_SLOTS = 128;
constexpr int MONSTER_SLOTS = 64;

struct world_tables {
    limits_entry limits{};
    terrain_entry terrain[84]{};
    std::vector<object_entry> kinds = std::vector<object_entry>(KIND_COUNT);
    monster_entry races[RACE_COUNT]{};
    flavor_entry flavors[2]{};
    // Large enough that the start of a game turn never finds the lists short of free
    // slots (fewer than 32), which would compact away the test's own monsters.
    object_instance objects[OBJECT_SLOTS]{};
    monster_instance monsters[MONSTER_SLOTS]{};
};

inline world_tables tables;

inline void set_terrain(int feature, byte color, char symbol)
{
    terrain_entry &t = tables.terrain[feature];
    t.mimic = static_cast<byte>(feature);
    t.color = t.shown_color = color;
    t.symbol = t.shown_symbol = static_cast<byte>(symbol);
}

inline void make_world_tables()
{
    tables = world_tables{};
    tables.limits.terrain_count = 84;
    tables.limits.object_count = KIND_COUNT;
    tables.limits.monster_count = RACE_COUNT;
    tables.limits.flavor_count = 2;
    tables.limits.object_list_size = OBJECT_SLOTS;
    tables.limits.monster_list_size = MONSTER_SLOTS;

    set_terrain(FEAT_NONE, 0, ' ');
    set_terrain(FEAT_FLOOR, 1, '.');
    set_terrain(FEAT_HIDDEN_TRAP, 1, '.');
    tables.terrain[FEAT_HIDDEN_TRAP].mimic = FEAT_FLOOR;
    set_terrain(FEAT_GLYPH, 11, ';');
    set_terrain(FEAT_OPEN_DOOR, 7, '\'');
    set_terrain(FEAT_BROKEN_DOOR, 7, '\'');
    for (int f = FEAT_SHOP_FIRST; f <= FEAT_SHOP_LAST; f++) set_terrain(f, 1, static_cast<char>('1' + f - FEAT_SHOP_FIRST));
    for (int f = FEAT_TRAP_FIRST; f <= FEAT_TRAP_LAST; f++) set_terrain(f, 4, '^');
    for (int f = FEAT_CLOSED_DOOR_FIRST; f <= FEAT_CLOSED_DOOR_LAST; f++) set_terrain(f, 7, '+');
    set_terrain(FEAT_SECRET_DOOR, 1, '#');
    tables.terrain[FEAT_SECRET_DOOR].mimic = FEAT_GRANITE;
    set_terrain(FEAT_RUBBLE, 7, ':');
    set_terrain(FEAT_MAGMA, 2, '%');
    set_terrain(FEAT_QUARTZ, 1, '%');
    set_terrain(FEAT_MAGMA_HIDDEN_TREASURE, 2, '%');
    tables.terrain[FEAT_MAGMA_HIDDEN_TREASURE].mimic = FEAT_MAGMA;
    set_terrain(FEAT_QUARTZ_HIDDEN_TREASURE, 1, '%');
    tables.terrain[FEAT_QUARTZ_HIDDEN_TREASURE].mimic = FEAT_QUARTZ;
    set_terrain(FEAT_MAGMA_TREASURE, 3, '*');
    set_terrain(FEAT_QUARTZ_TREASURE, 3, '*');
    for (int f = FEAT_GRANITE; f <= FEAT_PERMANENT_LAST; f++) set_terrain(f, 1, '#');
    for (int f = FEAT_PLAYER_TRAP_FIRST; f <= FEAT_PLAYER_TRAP_LAST; f++) set_terrain(f, 5, '^');
    set_terrain(FEAT_UP_STAIRCASE, 1, '<');
    set_terrain(FEAT_DOWN_STAIRCASE, 1, '>');
    set_terrain(FEAT_UP_SHAFT, 11, '<');
    set_terrain(FEAT_DOWN_SHAFT, 11, '>');

    auto set_kind = [](int kind, byte color, char symbol) {
        object_entry &k = tables.kinds[kind];
        k.color = k.shown_color = color;
        k.symbol = k.shown_symbol = static_cast<byte>(symbol);
    };
    set_kind(KIND_PILE, 1, '&');
    set_kind(KIND_POTION, 6, '!');
    set_kind(KIND_SWORD, 1, '|');
    set_kind(KIND_JUNK, 7, '~');
    tables.kinds[KIND_JUNK].aware = 1;
    tables.kinds[KIND_JUNK].squelch = 3;
    set_kind(KIND_FLAVOURED, 1, '=');
    tables.kinds[KIND_FLAVOURED].flavor = 1;
    tables.flavors[1].color = tables.flavors[1].shown_color = 13;
    tables.flavors[1].symbol = tables.flavors[1].shown_symbol = '=';
    set_kind(KIND_SQUELCH_MARK, 0x81, static_cast<char>(0x82));

    auto set_race = [](int race, byte color, char symbol) {
        monster_entry &r = tables.races[race];
        r.color = r.shown_color = color;
        r.symbol = r.shown_symbol = static_cast<byte>(symbol);
        r.level = 5;
    };
    set_race(RACE_PLAYER, 1, '@');
    set_race(RACE_ORC, 7, 'o');
    set_race(RACE_LANTERN, 11, 'p');
    tables.races[RACE_LANTERN].flags[1] = RF2_HAS_LITE;
    set_race(RACE_DRAGON, 10, 'd');
    tables.races[RACE_DRAGON].flags[0] = RF1_ATTR_MULTI;
    tables.races[RACE_DRAGON].spell_percent = 20;
    tables.races[RACE_DRAGON].flags[3] = RF4_BRTH_FIRE | RF4_BRTH_COLD;
    set_race(RACE_CHAOS_DRAKE, 10, 'd');
    tables.races[RACE_CHAOS_DRAKE].flags[0] = RF1_ATTR_MULTI;
    tables.races[RACE_CHAOS_DRAKE].spell_percent = 20;
    tables.races[RACE_CHAOS_DRAKE].flags[3] = RF4_BRTH_FIRE | RF4_BRTH_CHAOS;
    set_race(RACE_GHOST, 9, 'G');
    tables.races[RACE_GHOST].flags[0] = RF1_ATTR_CLEAR;
    set_race(RACE_MIRAGE, 14, 'x');
    tables.races[RACE_MIRAGE].flags[0] = RF1_CHAR_CLEAR;
    set_race(RACE_EMBER, 4, 'e');
    tables.races[RACE_EMBER].flags[0] = RF1_ATTR_MULTI;

    game_limits = &tables.limits;
    terrain_info = tables.terrain;
    object_info = tables.kinds.data();
    monster_info = tables.races;
    flavor_info = tables.flavors;
    // Some routines count a table by its data file's header: a count left by a test
    // that loaded the real files would run past these tables.
    terrain_header.record_count = 84;
    object_header.record_count = KIND_COUNT;
    monster_header.record_count = RACE_COUNT;
    flavor_header.record_count = 2;
    object_list = tables.objects;
    object_high_mark = 1;
    monster_list = tables.monsters;
    monster_high_mark = 1;
}

inline void release_world_tables()
{
    game_limits = nullptr;
    terrain_info = nullptr;
    object_info = nullptr;
    monster_info = nullptr;
    flavor_info = nullptr;
    terrain_header.record_count = object_header.record_count = 0;
    monster_header.record_count = flavor_header.record_count = 0;
    object_list = nullptr;
    object_high_mark = 1;
    object_live_count = 0;
    monster_list = nullptr;
    monster_high_mark = 1;
    monster_live_count = 0;
}

inline void set_option(int option, bool on) { player_settings.option_bytes[option] = on ? 1 : 0; }

// '#' granite, '.' floor, '+' closed door, '\'' open door, '%' magma, '<' and '>'
// staircases, ':' rubble, 'S' secret door, ' ' nothing; '@' the player on a floor.
inline void lay_out_level(const std::vector<std::string> &rows)
{
    clear_level_map();
    player->level_height = static_cast<byte>(rows.size());
    player->level_width = static_cast<byte>(rows[0].size());
    for (int y = 0; y < static_cast<int>(rows.size()); y++) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); x++) {
            int feature = FEAT_FLOOR;
            switch (rows[y][x]) {
            case '#': feature = FEAT_GRANITE; break;
            case '+': feature = FEAT_CLOSED_DOOR_FIRST; break;
            case '\'': feature = FEAT_OPEN_DOOR; break;
            case '%': feature = FEAT_MAGMA; break;
            case '<': feature = FEAT_UP_STAIRCASE; break;
            case '>': feature = FEAT_DOWN_STAIRCASE; break;
            case ':': feature = FEAT_RUBBLE; break;
            case 'S': feature = FEAT_SECRET_DOOR; break;
            case ' ': feature = FEAT_NONE; break;
            case '@':
                player->grid_y = static_cast<std::int16_t>(y);
                player->grid_x = static_cast<std::int16_t>(x);
                level_map.monster_index[y][x] = -1;
                break;
            default: break;
            }
            set_grid_feature(y, x, feature);
        }
    }
    player->pending_update = 0;
}

inline void light_area(int y1, int x1, int y2, int x2)
{
    for (int y = y1; y <= y2; y++) {
        for (int x = x1; x <= x2; x++) level_map.grid_info[y][x] |= GRID_GLOWING | GRID_ROOM;
    }
}

inline void move_player_to(int y, int x)
{
    level_map.monster_index[player->grid_y][player->grid_x] = 0;
    player->grid_y = static_cast<std::int16_t>(y);
    player->grid_x = static_cast<std::int16_t>(x);
    level_map.monster_index[y][x] = -1;
}

inline int place_monster(int race, int y, int x)
{
    const int m = monster_high_mark++;
    monster_instance &monster = monster_list[m];
    monster = monster_instance{};
    monster.race = static_cast<std::int16_t>(race);
    monster.y = static_cast<byte>(y);
    monster.x = static_cast<byte>(x);
    monster.visible = 1;
    level_map.monster_index[y][x] = static_cast<std::int16_t>(m);
    return m;
}

// Puts a new object on top of the grid's pile.
inline int place_object(int kind, int y, int x, bool marked = true)
{
    const int o = object_high_mark++;
    object_instance &object = object_list[o];
    object = object_instance{};
    object.kind = static_cast<std::int16_t>(kind);
    object.y = static_cast<byte>(y);
    object.x = static_cast<byte>(x);
    object.marked = marked ? 1 : 0;
    object.next_in_pile = level_map.object_index[y][x];
    level_map.object_index[y][x] = static_cast<std::int16_t>(o);
    return o;
}

// The level as the player's view marks it: 'S' seen, 'v' in view only, '-' neither.
inline std::vector<std::string> render_view()
{
    std::vector<std::string> rows;
    for (int y = 0; y < player->level_height; y++) {
        std::string row;
        for (int x = 0; x < player->level_width; x++) {
            const std::uint16_t info = level_map.grid_info[y][x];
            row += (info & GRID_SEEN) ? 'S' : (info & GRID_IN_VIEW) ? 'v' : '-';
        }
        rows.push_back(row);
    }
    return rows;
}

inline std::string join_rows(const std::vector<std::string> &rows)
{
    std::string text;
    for (const std::string &row : rows) text += row + "\n";
    return text;
}

// Every global the map units read, as at the start of a level, with the small world's
// tables in place.
class MapFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        *player = player_record{};
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
        graphics_mode = 0;
        graphics_mode_requested = 0;
        big_tile_mode = 0;
        level_exists = false;
        // The same draws whatever ran before: seeding alone keeps the word index.
        random_state.quick_mode = 0;
        random_state.random_index = 0;
        seed_random_state(12345);
        make_world_tables();
        clear_level_map();
        build_view_tables();
    }

    void TearDown() override
    {
        release_world_tables();
        clear_level_map();
        *player = player_record{};
    }
};

}  // namespace map_test
