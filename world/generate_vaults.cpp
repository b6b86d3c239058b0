// Vaults: the lesser, greater and quest vaults of a classic level, each a random
// picture of its type from the vault file, drawn mirrored or not, with its monsters and
// treasures deeper than the level; and the greater vault's hidden heart. A file without
// a vault of a type simply builds none of it.
#include "world/generate_vaults.h"

#include <cstring>

#include "core/message_line.h"
#include "core/random.h"
#include "core/string_routines.h"
#include "data/data_state.h"
#include "monsters/monster_grid_moves.h"
#include "monsters/monster_placement.h"
#include "objects/floor_piles.h"
#include "objects/object_creation.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/generate.h"
#include "world/generate_classic.h"
#include "world/world_state.h"

namespace {

// The wall a vault's 'X' stands for, which its heart's sight test sees past.
constexpr int FEAT_VAULT_PERMANENT = 61;
// Vaults make a level special down to this depth, and more rarely deeper.
constexpr int SPECIAL_VAULT_DEPTH = 50;
constexpr int SPECIAL_VAULT_BASE = 40;
constexpr int SPECIAL_VAULT_ODDS = 399;
constexpr int OBJECT_CHANCE = 75;   // in 100 for '*', else a trap

// How much deeper than the level each symbol's monster and object are.
constexpr int DEPTH_CROWD = 4;        // '&'
constexpr int DEPTH_MAYBE_MONSTER = 3, DEPTH_MAYBE_OBJECT = 5;   // ','
constexpr int DEPTH_GUARD = 7;        // '9', both
constexpr int DEPTH_STRONG_GUARD = 8; // '@'
constexpr int DEPTH_WARDEN = 20, DEPTH_WARDEN_OBJECT = 15;   // '8' and '~'
constexpr int DEPTH_QUEST_GUARD = 10, DEPTH_QUEST_OBJECT = 7;   // 'Q'

int current_depth() { return player->dungeon_level; }

const vault_entry *vault_record(int index) { return &vault_info[index]; }
const char *vault_name(const vault_entry &v) { return vault_names + v.name; }
const char *vault_picture(const vault_entry &v) { return vault_texts + v.picture; }

bool roll_special_vault()
{
    const int depth = current_depth();
    if (depth <= SPECIAL_VAULT_DEPTH) return true;
    const int over = depth - SPECIAL_VAULT_BASE;
    return pick_random_below(static_cast<std::uint32_t>(over * over + 1)) < SPECIAL_VAULT_ODDS;
}

// Where picture grid (i, j) lands once mirrored as chosen.
struct vault_placement {
    int top, left;
    int height, width;
    bool flip_rows, flip_columns;
};

void locate_vault_grid(const vault_placement &p, int i, int j, int *y, int *x)
{
    *y = p.top + (p.flip_rows ? p.height - 1 - i : i);
    *x = p.left + (p.flip_columns ? p.width - 1 - j : j);
}

// A random monster for the level raised by bonus, asleep and with its company.
void place_vault_monster(int y, int x, int bonus)
{
    const std::int16_t level = monster_level;
    monster_level = static_cast<std::int16_t>(current_depth() + bonus);
    spawn_random_monster_at(y, x, true, true);
    monster_level = level;
}

void place_vault_object(int y, int x, int bonus, bool good, bool great, int drop_type)
{
    const std::int16_t level = object_level;
    object_level = static_cast<std::int16_t>(current_depth() + bonus);
    spawn_object_on_grid(y, x, good, great, drop_type);
    object_level = level;
}

void draw_vault_terrain(int y, int x, char symbol)
{
    set_grid_feature(y, x, FEAT_FLOOR);
    level_map.grid_info[y][x] |= GRID_ROOM | GRID_VAULT;
    switch (symbol) {
    case '#': set_grid_feature(y, x, FEAT_INNER_WALL); break;
    case '%': set_grid_feature(y, x, FEAT_OUTER_WALL); break;
    case 'X': set_grid_feature(y, x, FEAT_VAULT_PERMANENT); break;
    case '+': place_hidden_door(y, x); break;
    case '^': place_hidden_trap(y, x); break;
    case '*':
        if (pick_random_below(100) < OBJECT_CHANCE) {
            spawn_object_on_grid(y, x, false, false, 0);
        } else {
            place_hidden_trap(y, x);
        }
        break;
    default: break;
    }
}

// quest_symbols_left counts the 'Q' grids still to come while the artifact is unplaced
// (0 once it is): the last of them always takes it.
void draw_vault_contents(int y, int x, char symbol, int *quest_symbols_left)
{
    switch (symbol) {
    case '&': place_vault_monster(y, x, DEPTH_CROWD); break;
    case ',':
        if (pick_random_below(100) < 50) place_vault_monster(y, x, DEPTH_MAYBE_MONSTER);
        if (pick_random_below(100) < 50) place_vault_object(y, x, DEPTH_MAYBE_OBJECT, false, false, 0);
        break;
    case '9':
        place_vault_monster(y, x, DEPTH_GUARD);
        place_vault_object(y, x, DEPTH_GUARD, true, false, 0);
        break;
    case '@': place_vault_monster(y, x, DEPTH_STRONG_GUARD); break;
    case '8':
        place_vault_monster(y, x, DEPTH_WARDEN);
        place_vault_object(y, x, DEPTH_WARDEN_OBJECT, true, true, 0);
        break;
    case '~':
        place_vault_monster(y, x, DEPTH_WARDEN);
        place_vault_object(y, x, DEPTH_WARDEN_OBJECT, false, false, DROP_TYPE_CHEST);
        break;
    case 'Q':
        place_vault_monster(y, x, DEPTH_QUEST_GUARD);
        if (*quest_symbols_left != 0 && pick_random_below(static_cast<std::uint32_t>(*quest_symbols_left)) == 0) {
            place_quest_artifact(y, x);
            *quest_symbols_left = 0;
        } else {
            if (*quest_symbols_left > 0) (*quest_symbols_left)--;
            place_vault_object(y, x, DEPTH_QUEST_OBJECT, true, false, 0);
        }
        break;
    default: break;
    }
}

// A monster made on a treasure's grid starts out carrying it (gold stays on the floor).
void hand_object_to_monster(int y, int x)
{
    const int m = level_map.monster_index[y][x];
    const int o = get_first_object_at_grid(y, x);
    if (m <= 0 || o <= 0 || object_list[o].tval == TVAL_GOLD) return;
    object_instance copy = object_list[o];
    copy.ident |= IDENT_MONSTER_START;
    // When the monster cannot take it, the object stays where it lies.
    if (give_object_to_monster(m, &copy) != 0) destroy_object_by_index(o);
}

// Whether the ray from (y, x) toward (dy, dx) reaches the vault's wall or a grid already
// known to see out, before anything but floor stops it.
bool check_ray_sees_out(int y, int x, int dy, int dx)
{
    for (;;) {
        y += dy;
        x += dx;
        if (!check_grid_in_level(y, x)) return false;
        const int feature = level_map.feature[y][x];
        if (feature == FEAT_OUTER_WALL) return true;
        if (feature != FEAT_FLOOR) return false;
        if (!(level_map.grid_info[y][x] & GRID_GREATER_VAULT)) return true;
    }
}

bool build_vault_of_type(int type, int y, int x, const char *announcement, bool may_be_special, int *index)
{
    const int chosen = pick_vault_of_type(type);
    if (chosen < 0) return false;
    const vault_entry &v = *vault_record(chosen);
    if (!check_vault_fits(y, x, v.height, v.width, vault_picture(v))) return false;
    if (option_is_on(OPT_cheat_room)) show_message_format(announcement, vault_name(v));
    level_rating = static_cast<std::int16_t>(level_rating + v.rating);
    if (may_be_special && roll_special_vault()) level_is_special = true;
    build_vault_from_template(y, x, v.height, v.width, vault_picture(v));
    *index = chosen;
    return true;
}

}  // namespace

int pick_vault_of_type(int type)
{
    if (!vault_info || !vault_names || !vault_texts || !game_limits) return -1;
    const int count = game_limits->vault_count;
    int matching = 0;
    for (int i = 0; i < count; i++) {
        if (vault_info[i].type == type && vault_info[i].height > 0 && vault_info[i].width > 0) matching++;
    }
    if (matching == 0) return -1;
    int k = pick_random_below(static_cast<std::uint32_t>(matching));
    for (int i = 0; i < count; i++) {
        if (vault_info[i].type != type || vault_info[i].height == 0 || vault_info[i].width == 0) continue;
        if (k-- == 0) return i;
    }
    return -1;
}

bool check_vault_fits(int y, int x, int height, int width, const char *picture)
{
    if (!picture || height <= 0 || width <= 0) return false;
    if (std::strlen(picture) < static_cast<std::size_t>(height) * width) return false;
    const int top = y - height / 2, left = x - width / 2;
    // Mirroring keeps the picture's rectangle, so the rectangle of drawn grids decides.
    for (int i = 0; i < height; i++) {
        for (int j = 0; j < width; j++) {
            if (picture[i * width + j] == ' ') continue;
            if (!check_grid_in_interior(top + i, left + j) || !check_grid_in_interior(top + height - 1 - i, left + j) ||
                !check_grid_in_interior(top + i, left + width - 1 - j)) {
                return false;
            }
        }
    }
    return true;
}

void build_vault_from_template(int y, int x, int height, int width, const char *picture)
{
    vault_placement p;
    p.top = y - height / 2;
    p.left = x - width / 2;
    p.height = height;
    p.width = width;
    p.flip_rows = pick_random_below(2) == 0;
    p.flip_columns = pick_random_below(2) == 0;

    int quest_symbols = 0;
    for (int i = 0; i < height * width; i++) quest_symbols += picture[i] == 'Q';

    for (int i = 0; i < height; i++) {
        for (int j = 0; j < width; j++) {
            const char symbol = picture[i * width + j];
            if (symbol == ' ') continue;
            int ty, tx;
            locate_vault_grid(p, i, j, &ty, &tx);
            if (check_grid_in_interior(ty, tx)) draw_vault_terrain(ty, tx, symbol);
        }
    }
    for (int i = 0; i < height; i++) {
        for (int j = 0; j < width; j++) {
            const char symbol = picture[i * width + j];
            if (symbol == ' ') continue;
            int ty, tx;
            locate_vault_grid(p, i, j, &ty, &tx);
            if (!check_grid_in_interior(ty, tx)) continue;
            draw_vault_contents(ty, tx, symbol, &quest_symbols);
            hand_object_to_monster(ty, tx);
        }
    }
}

bool mark_greater_vault_interior(int y, int x, int height, int width)
{
    const int y1 = y - height / 2, x1 = x - width / 2;
    const int y2 = y1 + height - 1, x2 = x1 + width - 1;
    if (!check_grid_in_level(y1, x1) || !check_grid_in_level(y2, x2)) return false;
    for (int ty = y1; ty <= y2; ty++) {
        for (int tx = x1; tx <= x2; tx++) {
            const bool outline = ty == y1 || ty == y2 || tx == x1 || tx == x2;
            if (outline && level_map.feature[ty][tx] != FEAT_OUTER_WALL) return false;
        }
    }
    for (int ty = y1 + 1; ty < y2; ty++) {
        for (int tx = x1 + 1; tx < x2; tx++) level_map.grid_info[ty][tx] |= GRID_GREATER_VAULT;
    }
    // In reading order, so a grid that sees out lets the grids behind it see out too.
    for (int ty = y1 + 1; ty < y2; ty++) {
        for (int tx = x1 + 1; tx < x2; tx++) {
            if (level_map.feature[ty][tx] == FEAT_VAULT_PERMANENT) continue;
            for (int d = 0; d < 8; d++) {
                if (check_ray_sees_out(ty, tx, direction_dy[keypad_neighbours[d]], direction_dx[keypad_neighbours[d]])) {
                    level_map.grid_info[ty][tx] &= static_cast<std::uint16_t>(~GRID_GREATER_VAULT);
                    break;
                }
            }
        }
    }
    return true;
}

bool build_lesser_vault(int y, int x)
{
    int chosen;
    return build_vault_of_type(VAULT_LESSER, y, x, "小さな地下室(%s)", true, &chosen);
}

bool build_greater_vault(int y, int x)
{
    int chosen;
    if (!build_vault_of_type(VAULT_GREATER, y, x, "巨大な地下室(%s)", true, &chosen)) return false;
    const vault_entry &v = *vault_record(chosen);
    if (mark_greater_vault_interior(y, x, v.height, v.width)) {
        const char *name = vault_name(v);
        const std::size_t length = sjis_whole_prefix(name, GREATER_VAULT_NAME_SIZE - 1);
        std::memcpy(greater_vault_name, name, length);
        greater_vault_name[length] = '\0';
    }
    return true;
}

bool build_quest_vault(int y, int x)
{
    int chosen;
    return build_vault_of_type(VAULT_QUEST, y, x, "巨大な地下室(%s)", false, &chosen);
}

