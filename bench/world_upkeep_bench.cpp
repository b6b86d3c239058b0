// Cost of the world's upkeep: one game turn on average (nine of ten only let the noise
// die down) and one tenth game turn, the one that runs the whole clockwork, on a level
// at depth 30 made from the shipped data files, for a character with a lantern, a full
// pack of weapons and rods to sense and recharge, wounds to regenerate and timed effects
// wearing off. The character is kept fed and hurt so that every step has work to do.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "core/core_state.h"
#include "data/data_state.h"
#include "objects/inventory.h"
#include "objects/object_kinds.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/generate.h"
#include "world/world_state.h"
#include "world/world_upkeep.h"

namespace {

// The first kind of that class, or 0.
int first_kind_of(int tval)
{
    for (int k = 1; k < game_limits->object_count; k++)
        if (object_info[k].tval == tval) return k;
    return 0;
}

void prepare_character()
{
    random_state.quick_mode = 0;
    random_state.random_index = 0;
    seed_random_state(31337u);
    *player = player_record{};
    player_settings.option_bytes[OPT_auto_more] = 1;   // messages never wait for a key
    player->class_index = 0;
    player->level = 20;
    player->speed = 110;
    player->dungeon_level = player->deepest_level = 30;
    player->max_hp = 400;
    player->max_mana = 100;
    player->stat_in_use[STAT_CON] = 16;
    player->skill_search = 30;
    character_exists = true;
    generate_new_level();

    for (object_instance &o : inventory) o = object_instance{};
    const int sword = first_kind_of(TVAL_SWORD), rod = first_kind_of(TVAL_ROD), light = first_kind_of(TVAL_LIGHT);
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) {
        init_object_from_kind(&inventory[slot], slot % 2 ? rod : sword);
        inventory[slot].number = 1;
    }
    player->pack_count = INVENTORY_PACK_SLOTS;
    init_object_from_kind(&inventory[INVENTORY_LIGHT], light);
    init_object_from_kind(&inventory[INVENTORY_WEAPON], sword);
    player->equipment_count = 2;
}

// What the clockwork uses up is given back, so that every call does the same work.
void refresh_character()
{
    player->food = 5000;
    player->hp = 200;
    player->mana = 50;
    player->dead = 0;
    player->leaving_level = 0;
    player->timed_effects[TIMED_POISONED] = 10;
    player->timed_effects[TIMED_BLESSED] = 10;
    player->timed_effects[TIMED_HERO] = 10;
    inventory[INVENTORY_LIGHT].timeout = 5000;
    for (int slot = 1; slot < INVENTORY_PACK_SLOTS; slot += 2) inventory[slot].timeout = 50;
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot += 2) inventory[slot].ident &= ~IDENT_SENSED;
}

void BM_UpkeepGameTurn(benchmark::State &state)
{
    if (!start_shipped_game_once("upkeep")) {
        state.SkipWithError("the shipped data files do not start a game");
        return;
    }
    prepare_character();
    game_turn = 1;
    for (auto _ : state) {
        if (game_turn % 10 == 0) refresh_character();
        run_world_upkeep();
        game_turn++;
        benchmark::DoNotOptimize(player->hp);
    }
}
BENCHMARK(BM_UpkeepGameTurn)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_UpkeepTenthGameTurn(benchmark::State &state)
{
    if (!start_shipped_game_once("upkeep")) {
        state.SkipWithError("the shipped data files do not start a game");
        return;
    }
    prepare_character();
    game_turn = 10;
    for (auto _ : state) {
        refresh_character();
        run_world_upkeep();
        game_turn += 10;
        benchmark::DoNotOptimize(player->hp);
    }
}
BENCHMARK(BM_UpkeepTenthGameTurn)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
