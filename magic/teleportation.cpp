// Teleportation: a monster or the player sent far away, the player or a monster put
// beside a grid, and the player carried one level up or down. Every search is bounded:
// where no grid qualifies at all, whoever was to move stays where they are.
#include "magic/teleportation.h"

#include <algorithm>

#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/message_log.h"
#include "core/random.h"
#include "data/data_state.h"
#include "monsters/monster_grid_moves.h"
#include "monsters/monsters_state.h"
#include "objects/guild_quests.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/generate_classic.h"
#include "world/world_state.h"

namespace {

constexpr int SOUND_TELEPORT = 9;
constexpr int SOUND_TELEPORT_OTHER = 14;

constexpr int MONSTER_AWAY_LIMIT = 200;
constexpr int MONSTER_AWAY_TRIES = 500;
constexpr int MONSTER_AWAY_WIDEST_ROUNDS = 20;   // rounds of the widest search before giving up
constexpr int PLAYER_AWAY_TRIES = 10000;
constexpr int PLAYER_AWAY_CANDIDATES = 20;
constexpr int PLAYER_AWAY_ENOUGH = 3;       // a pass with more candidates than this ends the search
constexpr int MONSTER_NEAR_FAILURES = 16;   // failed picks before the ring widens
constexpr int MONSTER_NEAR_START = 4;
constexpr int MONSTER_NEAR_CLOSEST = 2;
constexpr int MONSTER_NEAR_ANY_DISTANCE = 5;   // beyond this ring the nearest grids are taken too
constexpr int DEEPEST_SHIFT_LEVEL = 127;

// Picks of a glyph of warding are drawn again without counting; this many draws in all
// end the search whatever happens.
constexpr long DRAW_LIMIT = 1000000;

int level_diagonal() { return measure_grid_distance(get_level_height(), get_level_width(), 0, 0); }

int pick_between(int low, int high) { return low + pick_random_below(static_cast<std::uint32_t>(high - low + 1)); }

// A uniform pick of the square of the spread around (y, x), grids outside the rows
// first..last and columns first..last drawn again; drawing inside the part of the
// square that lies there does the same in one draw.
void pick_in_square(int y, int x, int spread, int edge, int *out_y, int *out_x)
{
    *out_y = pick_between(std::max(y - spread, edge), std::min(y + spread, get_level_height() - 1 - edge));
    *out_x = pick_between(std::max(x - spread, edge), std::min(x + spread, get_level_width() - 1 - edge));
}

void move_player_to_grid(int y, int x)
{
    play_sound(SOUND_TELEPORT);
    exchange_grid_occupants(player->grid_y, player->grid_x, y, x);
    process_all_pending_flags();
}

// One pass over the box around the player: candidates carry over between passes.
void gather_away_candidates(int min, int max, int *ys, int *xs, int *count)
{
    const int y0 = player->grid_y, x0 = player->grid_x;
    const int top = std::max(y0 - max, 0), bottom = std::min(y0 + max, get_level_height() - 1);
    const int left = std::max(x0 - max, 0), right = std::min(x0 + max, get_level_width() - 1);
    for (int tries = 0; tries < PLAYER_AWAY_TRIES && *count < PLAYER_AWAY_CANDIDATES; tries++) {
        const int y = top + pick_random_below(static_cast<std::uint32_t>(bottom - top + 1));
        const int x = left + pick_random_below(static_cast<std::uint32_t>(right - left + 1));
        const int d = measure_grid_distance(y0, x0, y, x);
        if (d <= min || d >= max) continue;
        if (!check_grid_empty_floor(y, x) || (level_map.grid_info[y][x] & GRID_VAULT)) continue;
        ys[*count] = y;
        xs[*count] = x;
        (*count)++;
    }
}

}  // namespace

void send_monster_away(int monster, int distance)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark || monster_list[monster].race == 0) return;
    monster_instance &m = monster_list[monster];
    const int y0 = m.y, x0 = m.x;
    int dis = distance, min = distance / 2;
    int widest_rounds = MONSTER_AWAY_WIDEST_ROUNDS;
    for (;;) {
        dis = std::min(dis, MONSTER_AWAY_LIMIT);
        for (int tries = 0; tries < MONSTER_AWAY_TRIES; tries++) {
            int y, x;
            pick_in_square(y0, x0, dis, 1, &y, &x);
            const int d = measure_grid_distance(y0, x0, y, x);
            if (d < min || d > dis) continue;
            if (check_grid_blocks_sight(y, x) || level_map.monster_index[y][x] != 0) continue;
            const int feature = level_map.feature[y][x];
            if (feature == FEAT_GLYPH || is_player_trap_feature(feature)) continue;
            play_sound(SOUND_TELEPORT_OTHER);
            m.target_y = m.target_x = 0;
            exchange_grid_occupants(y0, x0, y, x);
            return;
        }
        // The widest search keeps finding nothing: there is nowhere to go.
        if (min == 0 && dis >= MONSTER_AWAY_LIMIT && --widest_rounds == 0) return;
        min /= 2;
        dis *= 2;
    }
}

void teleport_player_away(int distance)
{
    const int diagonal = level_diagonal();
    int min = std::min(distance / 2, diagonal * 4 / 10);
    int max = std::min(diagonal, distance);
    int ys[PLAYER_AWAY_CANDIDATES], xs[PLAYER_AWAY_CANDIDATES];
    int count = 0;
    for (;;) {
        gather_away_candidates(min, max, ys, xs, &count);
        if (count > PLAYER_AWAY_ENOUGH) break;
        // Once the box holds the whole level with no lower bound, there is no more to find.
        if (min == 0 && max > diagonal) break;
        min = min * 6 / 10;
        max = std::min(max * 2, 2 * diagonal + 2);
    }
    if (count == 0) return;
    const int pick = pick_random_below(static_cast<std::uint32_t>(count));
    move_player_to_grid(ys[pick], xs[pick]);
}

void teleport_player_near(int y, int x)
{
    const int widest = level_diagonal();
    if (!check_grid_in_level(y, x)) return;
    int spread = 0, tries = 0;
    while (spread <= widest) {
        int ty, tx;
        pick_in_square(y, x, spread, 0, &ty, &tx);
        if (check_grid_empty_floor(ty, tx)) {
            move_player_to_grid(ty, tx);
            return;
        }
        if (++tries > 4 * spread + 4 * spread * spread + 1) {
            spread++;
            tries = 0;
        }
    }
}

void teleport_monster_near(int monster_y, int monster_x, int target_y, int target_x)
{
    if (!check_grid_in_level(monster_y, monster_x) || level_map.monster_index[monster_y][monster_x] <= 0) return;
    const int widest = level_diagonal();
    int range = MONSTER_NEAR_START, closest = MONSTER_NEAR_CLOSEST, failures = 0;
    if (!check_grid_in_level(target_y, target_x)) return;
    for (long draws = 0; draws < DRAW_LIMIT && range <= widest; draws++) {
        int y, x;
        pick_in_square(target_y, target_x, range, 0, &y, &x);
        if (level_map.feature[y][x] == FEAT_GLYPH) continue;
        const int d = measure_grid_distance(target_y, target_x, y, x);
        if (!check_grid_blocks_sight(y, x) && level_map.monster_index[y][x] == 0 &&
            !is_player_trap_feature(level_map.feature[y][x]) && d >= closest && d <= range) {
            play_sound(SOUND_TELEPORT_OTHER);
            exchange_grid_occupants(monster_y, monster_x, y, x);
            process_all_pending_flags();
            return;
        }
        if (++failures > MONSTER_NEAR_FAILURES) {
            range++;
            failures = 0;
            if (range > MONSTER_NEAR_ANY_DISTANCE) closest = 0;
        }
    }
}

void shift_player_level(int who)
{
    if (option_is_on(OPT_adult_ironman)) {
        show_message("何も起こらなかった。");
        return;
    }
    const int depth = player->dungeon_level;
    bool down = depth <= 0;
    const int kind_here = get_quest_type_at_level(depth);
    bool up = kind_here == QUEST_FIXED || kind_here == QUEST_FIXED_UNIQUE || depth >= DEEPEST_SHIFT_LEVEL;

    // A monster that throws the player off a guild quest's level does not make the
    // player fail it for leaving.
    const int guild_level = player->guild_quest_level;
    if (who > 0 && guild_level != 0 && guild_level == depth && quest_info) {
        const int guild_kind = get_quest_type_at_level(guild_level);
        quest_entry &quest = quest_info[find_quest_at_level(guild_level)];
        if (guild_kind == QUEST_KIND_VAULT) {
            if (find_quest_item_in_pack() == -1) quest.started = 0;
            else up = true;
        } else if (guild_kind >= 3 && guild_kind <= 8) {
            quest.started = 0;
            up = true;
        }
    }
    if (!up && !down) up = pick_random_below(2) == 0;

    if (up) {
        show_message_of_type(MESSAGE_TPLEVEL, 0, "あなたは天井を突き破って宙へ浮いていく。");
        player->dungeon_level = static_cast<std::int16_t>(depth - 1);
    } else {
        show_message_of_type(MESSAGE_TPLEVEL, 0, "あなたは床を突き破って沈んでいく。");
        player->dungeon_level = static_cast<std::int16_t>(depth + 1);
    }
    player->leaving_level = 1;
}
